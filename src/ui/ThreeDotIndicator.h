#pragma once

// The small waiting mark of a value that is still being worked out: an
// optional text ("Calculating") followed by three dots that grow and fade in
// turn. It animates only while shown. Used by the account-management hub's
// payment rows.

#include <QBasicTimer>
#include <QColor>
#include <QWidget>

namespace orvane::ui {

class ThreeDotIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ThreeDotIndicator(const QString &text = {}, QWidget *parent = nullptr, const QColor &color = Qt::black,
                               int dotSize = 6, int textPx = 14);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // 0, 1 or 2: the dot that is at its largest now.
    int phase() const { return m_phase; }
    bool isAnimating() const { return m_timer.isActive(); }
    static constexpr int stepMs = 250;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void timerEvent(QTimerEvent *e) override;

private:
    QFont textFont() const;
    QString m_text;
    QColor m_color;
    int m_dot;
    int m_textPx;
    int m_phase = 0;
    QBasicTimer m_timer;
};

} // namespace orvane::ui
