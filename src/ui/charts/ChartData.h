#pragma once

// One point of a dashboard chart: its category (the label), its value and the
// colour it is drawn in. The account, lead, tenant, budget and overview
// dashboards hand their charts lists of these.

#include "ui/Theme.h"
#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace orvane::ui {

struct ChartData {
    QString label;
    double value = 0;
    QColor color;
};

// One series of a grouped column chart ("In" and "Out" per month).
struct ChartSeries {
    QString name;
    QColor color;
    QList<double> values; // one per category
};

// Grouped columns as points: every series' values, series after series, as
// drawn (a missing or non-finite value is 0).
inline QList<ChartData> groupedChartPoints(const QStringList &categories, const QList<ChartSeries> &series)
{
    QList<ChartData> out;
    for (const ChartSeries &s : series)
        for (int i = 0; i < categories.size(); ++i) {
            const double v = s.values.value(i, 0);
            out.append(ChartData{categories.at(i), std::isfinite(v) ? v : 0.0, s.color});
        }
    return out;
}

// How a chart looks (see ChartView).
struct ChartOptions {
    bool legend = false;
    QColor legendColor = Qt::black;
    bool tooltips = true;

    // Data labels: the text of a point (default: its value, "3", "2.5").
    bool dataLabels = true;
    std::function<QString(const ChartData &point)> dataLabel;
    QColor dataLabelColor = Qt::white;
    int dataLabelPx = 11;

    // Axes (columns, bars, spline).
    QColor axisLabelColor = Theme::color(Role::DarkInk);
    int axisLabelPx = 11;
    bool axisLabelsBold = false;
    QString categoryTitle; // "(Slab)"
    QString valueTitle;    // "(Days)"
    int categoryLabelWidth = 0; // > 0: category labels cut to this many pixels
    std::optional<std::pair<double, double>> valueRange; // fixed value axis (0..40)
    int valueTicks = 0;         // with valueRange: the number of ticks (5 for steps of 10)

    // Columns and bars: the share of its category a bar takes.
    qreal barWidth = 0.5;

    // Pie and doughnut: sizes as shares of the room, angles in degrees
    // clockwise from 12 o'clock (a half ring: -90 .. 90).
    qreal pieSize = 0.85;
    qreal holeSize = 0; // > 0: a doughnut
    qreal startAngle = 0;
    qreal endAngle = 360;
    QColor sliceBorderColor = Qt::white;
    int sliceBorderWidth = 1;

    // Spline.
    QColor lineColor = Theme::color(Role::ChartLine);
    int lineWidth = 2;
    qreal markerSize = 8;

    QColor background = Qt::transparent;
    QMargins margins{4, 4, 4, 4}; // around the plot
    int animationMs = 0; // > 0: the series grow in
};

// The text of a number for a label or tooltip: "3", "2.5", "0.1".
inline QString chartNumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', 12);
}

} // namespace orvane::ui
