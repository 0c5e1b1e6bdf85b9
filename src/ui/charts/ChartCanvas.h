/*
 * Declares the widget that draws one chart, and the request that describes it. A ChartRequest
 * gathers the kind, data, options and font in one value, and since the constructor is private,
 * other code gets its canvas from make(). The canvas remembers each scene item it adds together
 * with the series point or slice it belongs to, so that labels and markers can be found and placed
 * again.
 */
#pragma once

// The chart of a ChartView, drawn with Qt Charts (see ui/charts/ChartView.h
// for what each kind looks like).

#include "ui/charts/ChartData.h"

#include <QChartView>
#include <QFont>
#include <QStringList>
#include <utility>

class QAbstractSeries;
class QGraphicsEllipseItem;
class QGraphicsPathItem;
class QGraphicsSimpleTextItem;
class QPieSlice;

namespace orvane::ui {

enum class ChartKind { Column, Bar, Pie, GroupedColumns, Spline };

// What a chart shows: the points (or, for grouped columns, categories and series).
struct ChartRequest {
    ChartKind kind = ChartKind::Column;
    // ChartView fills this for every kind except GroupedColumns, which leaves it empty and fills
    // categories and series instead.
    QList<ChartData> points;
    QStringList categories;
    QList<ChartSeries> series;
    ChartOptions options;
    QString fontFamily; // the program's font
};

class ChartCanvas : public QChartView {
    Q_OBJECT
public:
    using Kind = ChartKind;

    static ChartCanvas *make(const ChartRequest &request, QWidget *parent);

    QStringList dataLabelTexts() const;
    // The point comes first and the series second, both as ints, so swapping them compiles without
    // a warning.
    QString tooltipFor(int point, int series) const;
    QString shownTooltip() const { return m_tooltip; }
    void showTooltip(int point, int series, const QPoint &globalPos);
    void hideTooltip();
    std::pair<double, double> valueAxisRange() const;
    QStringList categoryLabels() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void pointHovered(bool on, int point, int series);
    void pointClicked(int point, int series);
    ChartCanvas(Kind kind, const ChartOptions &options, QWidget *parent);
    void setUpChart();
    void addAxes(QAbstractSeries *series, const QStringList &labels, const QList<double> &values, bool horizontal);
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
    // Starts as 0 to 1, so the span is not zero before a real range is stored.
    std::pair<double, double> m_range{0, 1};
    // The place is kept as a value point, not in pixels, because the pixels of a value shift
    // whenever the plot changes size.
    struct ValueLabel {
        QGraphicsSimpleTextItem *item;
        QPointF at;
        QAbstractSeries *series;
        qreal lift;
    };
    QList<ValueLabel> m_valueLabels;
    // Tied to a slice instead of a value point, since a pie has no axes to map a value with.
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

} // namespace orvane::ui
