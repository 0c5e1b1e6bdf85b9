#pragma once

// A horizontal bar filled to a fraction (0..1) of its length on a grey
// track: the sales card's sold and reserved bars, the contracts' and the
// tenant dashboard's progress bars. A new fraction is clamped to 0..1 (a
// value that is not a number counts as 0) and the fill moves to it linearly
// over two seconds.

#include "ui/Theme.h"
#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace orvane::ui {

class FractionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 2000;

    explicit FractionBar(const QColor &fill, QWidget *parent = nullptr, int height = 10);

    // The fraction the bar moves to (clamped), animated from the one shown.
    void setFraction(double fraction);
    // The fraction it moves to, and the one drawn at this moment.
    double fraction() const { return m_target; }
    double shownFraction() const { return m_shown; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    QColor fillColor() const { return m_fill; }
    void setTrackColor(const QColor &c);
    // The fraction a percentage text gives: its number / 100, clamped; 0 when not a number.
    static double fromPercentText(const QString &percent);
    static double clamped(double fraction);

    QSize sizeHint() const override { return {200, m_height}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_fill;
    QColor m_track = Theme::color(Role::SecondaryInk);
    int m_height;
    double m_target = 0;
    double m_shown = 0;
    QVariantAnimation m_animation;
};

} // namespace orvane::ui
