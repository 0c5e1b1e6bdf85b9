#pragma once

// The frame of this module's form dialogs (expiry and remark, notify dates,
// payment approval): a white card with a black title band in the middle of
// the dimmed window. It opens non-blocking, follows the window, deletes itself
// when closed, and a tap outside the card (or Escape) closes it when allowed.

#include <QDialog>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace orvane::legal {

class OverlayDialog : public QDialog {
    Q_OBJECT
public:
    // The title band is left out for an empty title.
    OverlayDialog(QWidget *context, const QString &title, bool closeOnOutsideTap, QWidget *extraHeader = nullptr);

    QWidget *card() const { return m_card; }
    QVBoxLayout *body() const { return m_body; }
    QString title() const;
    // Opens it (non-blocking) over the window.
    void present();
    // Closes it without a result; safe to call twice.
    void finish();
    bool finished() const { return m_done; }

Q_SIGNALS:
    void closed();

public Q_SLOTS:
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    QWidget *m_card = nullptr;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_body = nullptr;
    bool m_outside;
    bool m_done = false;
};

} // namespace orvane::legal
