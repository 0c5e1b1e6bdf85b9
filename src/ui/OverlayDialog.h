#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>

namespace orvane::ui {

// A modal dialog laid over its whole window: frameless and translucent, the window dimmed
// behind a card, following the window when it moves or is resized. A press beside the card
// goes to outsideTapped(); what that does (nothing, close, finish with no choice) is the
// dialog's own rule. Every card-over-the-screen dialog of the client builds on this one.
class OverlayDialog : public QDialog {
    Q_OBJECT
public:
    // `window` is the top-level widget to cover (a context's window()); without one the
    // dialog stands alone at `standAloneSize`.
    explicit OverlayDialog(QWidget *window, QSize standAloneSize = QSize(800, 600));

protected:
    // The card a press must miss to count as a tap outside.
    void setCard(QWidget *card) { m_overlayCard = card; }
    // How dark the window behind shows (alpha of black, 0-255).
    void setScrimAlpha(int alpha);
    int scrimAlpha() const { return m_scrimAlpha; }

    virtual void outsideTapped() {}
    // After the dialog followed its window (to re-place a card sized by the window).
    virtual void windowChanged() {}

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_overlayCard;
    int m_scrimAlpha = 150;
};

} // namespace orvane::ui
