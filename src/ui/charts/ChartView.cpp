/*
 * Wraps a ChartCanvas in a plain widget and gives one factory per kind of chart. Each factory
 * builds its request through chartRequest() and passes it to the private constructor, which makes
 * the canvas and lets it fill the widget. The view keeps its own kind and points, while questions
 * about what is drawn, and tooltip calls, go straight to the canvas.
 */
#include "ui/charts/ChartView.h"

#include "ui/kit/Kit.h"

#include <QVBoxLayout>

namespace orvane::ui {

ChartView::ChartView(const ChartRequest &request, QWidget *parent)
    : QWidget(parent), m_kind(request.kind), m_points(request.points)
{
    setObjectName(QStringLiteral("ChartView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // The forwarding methods below use m_canvas without a null check, so it has to be set here,
    // before anything can call them.
    m_canvas = ChartCanvas::make(request, this);
    lay->addWidget(m_canvas);
    // The request's points are empty for this kind, so they are derived here. With categories Jan
    // and Feb, In {3, 5} and Out {2}, they become 3, 5, 2, 0: category c of series s stands at s *
    // 2 + c.
    if (m_kind == Kind::GroupedColumns)
        m_points = groupedChartPoints(request.categories, request.series);
}

static ChartRequest chartRequest(ChartKind kind, const QList<ChartData> &points, const ChartOptions &options)
{
    ChartRequest r;
    r.kind = kind;
    r.points = points;
    r.options = options;
    r.fontFamily = appFontFamily();
    return r;
}

// As with the other factories, a parent owns the returned view; without one, the caller has to
// delete it or give it a parent.
ChartView *ChartView::column(const QList<ChartData> &points, const ChartOptions &options, QWidget *parent)
{
    return new ChartView(chartRequest(Kind::Column, points, options), parent);
}

ChartView *ChartView::bar(const QList<ChartData> &points, const ChartOptions &options, QWidget *parent)
{
    return new ChartView(chartRequest(Kind::Bar, points, options), parent);
}

ChartView *ChartView::pie(const QList<ChartData> &points, const ChartOptions &options, QWidget *parent)
{
    return new ChartView(chartRequest(Kind::Pie, points, options), parent);
}

ChartView *ChartView::groupedColumns(const QStringList &categories, const QList<ChartSeries> &series,
                                     const ChartOptions &options, QWidget *parent)
{
    ChartRequest r = chartRequest(Kind::GroupedColumns, {}, options);
    r.categories = categories;
    r.series = series;
    return new ChartView(r, parent);
}

ChartView *ChartView::spline(const QList<ChartData> &points, const ChartOptions &options, QWidget *parent)
{
    return new ChartView(chartRequest(Kind::Spline, points, options), parent);
}

QChart *ChartView::chart() const { return m_canvas->chart(); }
QChartView *ChartView::chartView() const { return m_canvas; }
QStringList ChartView::dataLabelTexts() const { return m_canvas->dataLabelTexts(); }
QString ChartView::tooltipFor(int point, int series) const { return m_canvas->tooltipFor(point, series); }
QString ChartView::shownTooltip() const { return m_canvas->shownTooltip(); }
void ChartView::showTooltip(int point, int series, const QPoint &globalPos) { m_canvas->showTooltip(point, series, globalPos); }
void ChartView::hideTooltip() { m_canvas->hideTooltip(); }
std::pair<double, double> ChartView::valueAxisRange() const { return m_canvas->valueAxisRange(); }
QStringList ChartView::categoryLabels() const { return m_canvas->categoryLabels(); }

} // namespace orvane::ui
