#pragma once

// The charts of the dashboards, drawn with Qt Charts: columns, horizontal bars (the
// first point lowest), pie and doughnut (also a half ring), grouped columns of
// several series, and a spline through points. One point type (ChartData);
// each point keeps its own colour (a bar series colours whole sets, so every
// point has a set of its own, stacked so that the bars keep their width).
// Axes have no grid lines; the legend is hidden unless asked for; a hover or
// a tap on a point shows its tooltip ("label : value"). Data labels sit
// inside columns and bars, outside pie slices on arms.
//
// Users: the account dashboard, the lead and tenant dashboards, the budget
// and project overview cards.

#include "ui/charts/ChartCanvas.h"
#include "ui/charts/ChartData.h"

#include <QWidget>

namespace orvane::ui {

// The chart itself is drawn by a ChartCanvas inside it.
class ChartView : public QWidget {
    Q_OBJECT
public:
    using Kind = ChartKind;

    static ChartView *column(const QList<ChartData> &points, const ChartOptions &options = {},
                             QWidget *parent = nullptr);
    // Horizontal bars; the first point is the lowest bar.
    static ChartView *bar(const QList<ChartData> &points, const ChartOptions &options = {}, QWidget *parent = nullptr);
    // A pie, or a doughnut when options.holeSize > 0.
    static ChartView *pie(const QList<ChartData> &points, const ChartOptions &options = {}, QWidget *parent = nullptr);
    // One column per series side by side in each category, each series its colour.
    static ChartView *groupedColumns(const QStringList &categories, const QList<ChartSeries> &series,
                                     const ChartOptions &options = {}, QWidget *parent = nullptr);
    // A spline through the points (categories along x), markers and value labels.
    static ChartView *spline(const QList<ChartData> &points, const ChartOptions &options = {},
                             QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The points as given (for grouped columns: every series' values, series after series).
    const QList<ChartData> &points() const { return m_points; }
    // The Qt Charts chart and the view that draws it.
    QChart *chart() const;
    QChartView *chartView() const;
    // The data labels as drawn now, in point order.
    QStringList dataLabelTexts() const;
    // The tooltip of point `point` (of series `series` for grouped columns).
    QString tooltipFor(int point, int series = 0) const;
    // The tooltip shown last ("" when none is shown).
    QString shownTooltip() const;
    // What a hover or a tap on a point does: shows its tooltip at `globalPos`.
    void showTooltip(int point, int series, const QPoint &globalPos);
    void hideTooltip();

    // The value axis range as it is drawn (columns, bars, spline).
    std::pair<double, double> valueAxisRange() const;
    // The category axis labels as shown (cut to categoryLabelWidth, made unique).
    QStringList categoryLabels() const;

    QSize sizeHint() const override { return {360, 220}; }

private:
    ChartView(const ChartRequest &request, QWidget *parent);

    Kind m_kind;
    QList<ChartData> m_points;
    ChartCanvas *m_canvas = nullptr;
};

} // namespace orvane::ui
