#pragma once

// The charts of the dashboards, on Qt Charts: columns, horizontal bars (the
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

#include "ui/charts/ChartData.h"

#include <QChartView>
#include <QFont>
#include <functional>
#include <optional>

class QGraphicsEllipseItem;
class QGraphicsPathItem;
class QGraphicsSimpleTextItem;
class QPieSlice;
class QAbstractSeries;

namespace orvane::ui {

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
    QColor axisLabelColor = QColor(0x42, 0x42, 0x42);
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
    QColor lineColor = QColor(0xFF, 0xEB, 0x3B);
    int lineWidth = 2;
    qreal markerSize = 8;

    QColor background = Qt::transparent;
    int animationMs = 0; // > 0: the series grow in
};

class ChartView : public QChartView {
    Q_OBJECT
public:
    enum class Kind { Column, Bar, Pie, GroupedColumns, Spline };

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
    // The data labels as drawn now, in point order.
    QStringList dataLabelTexts() const;
    // The tooltip of point `point` (of series `series` for grouped columns).
    QString tooltipFor(int point, int series = 0) const;
    // The tooltip shown last ("" when none is shown).
    QString shownTooltip() const { return m_tooltip; }
    // What a hover or a tap on a point does: shows its tooltip at `globalPos`.
    void showTooltip(int point, int series, const QPoint &globalPos);
    void hideTooltip();

    // The value axis range as it is drawn (columns, bars, spline).
    std::pair<double, double> valueAxisRange() const;
    // The category axis labels as shown (cut to categoryLabelWidth, made unique).
    QStringList categoryLabels() const;

    QSize sizeHint() const override { return {360, 220}; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    ChartView(Kind kind, const ChartOptions &options, QWidget *parent);
    void setUpChart();
    void buildBars(bool horizontal);
    void buildGrouped(const QStringList &categories, const QList<ChartSeries> &series);
    void buildPie();
    void buildSpline();
    QStringList shownCategories(const QStringList &labels) const;
    // A label centred on value point `at`, `lift` pixels above it (negative: up).
    void addValueLabel(const QPointF &at, const QString &text, QAbstractSeries *series, qreal lift = 0);
    void addPieLabel(QPieSlice *slice, const QString &text);
    void placeValueLabels();
    QFont dataLabelFont() const;
    QString labelText(const ChartData &p) const;

    Kind m_kind;
    ChartOptions m_options;
    QList<ChartData> m_points;
    QStringList m_seriesNames;
    int m_categoryCount = 0;
    QStringList m_categories;
    std::pair<double, double> m_range{0, 1};
    struct ValueLabel {
        QGraphicsSimpleTextItem *item;
        QPointF at;
        QAbstractSeries *series;
        qreal lift;
    };
    QList<ValueLabel> m_valueLabels;
    struct PieLabel {
        QGraphicsSimpleTextItem *item;
        QGraphicsPathItem *arm;
        QPieSlice *slice;
    };
    QList<PieLabel> m_pieLabels;
    struct Marker {
        QGraphicsEllipseItem *item;
        QPointF at;
        QAbstractSeries *series;
    };
    QList<Marker> m_markers;
    QString m_tooltip;
};

// The text of a number for a label or tooltip: "3", "2.5", "0.1".
QString chartNumberText(double value);

} // namespace orvane::ui
