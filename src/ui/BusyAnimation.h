#pragma once

#include "ui/DrawnAhead.h"

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace orvane::ui {

// Our own looping busy animation: a small figure running on a moving ground
// line. The light variant (black figure on a pale disc) suits light screens,
// the dark variant (white figure) dark ones. It lays itself out 100 high.
class BusyAnimation : public QWidget {
    Q_OBJECT
public:
    explicit BusyAnimation(bool dark = false, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {100, 100}; }
    bool isDark() const { return m_dark; }
    bool isRunning() const { return m_timer.isActive(); }
    // Draws the figure at a point of its stride (0..1), e.g. for a still picture.
    void paintFrame(QPainter &p, const QRectF &box, qreal phase) const;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void paintRunner(QPainter &p, qreal phase) const;

    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_dark;
    DrawnAhead m_disc; // the still disc behind the runner, drawn for the widget's size
};

// A ring spinner: an arc running round a faint track, one turn per period.
class RingSpinner : public QWidget {
    Q_OBJECT
public:
    explicit RingSpinner(const QColor &color = Qt::black, QWidget *parent = nullptr, int diameter = 50, int lineWidth = 5,
                         int periodMs = 1200);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }
    int periodMs() const { return m_period; }
    bool isRunning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QColor m_color;
    int m_diameter;
    int m_line;
    int m_period;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace orvane::ui
