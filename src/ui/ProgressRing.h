#pragma once

// A small progress ring: a grey circle and, over it, a green arc from the top
// going clockwise for the share done (0 to 100 per cent; out-of-range values
// are held at the ends). The hub's module tiles and the contract cards use it.

#include "ui/Theme.h"

#include <QColor>
#include <QWidget>

namespace orvane::ui {

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(double percent = 0, QWidget *parent = nullptr, int diameter = 24, int lineWidth = 4);

    void setPercent(double percent);
    double percent() const { return m_fraction * 100.0; }
    // The share drawn, 0 .. 1.
    double fraction() const { return m_fraction; }
    void setColors(const QColor &done, const QColor &track);
    QColor doneColor() const { return m_done; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_fraction = 0;
    int m_diameter;
    int m_line;
    QColor m_done = Theme::color(Role::BrightSuccess);
    QColor m_track = Theme::color(Role::RingTrack);
};

} // namespace orvane::ui
