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
    if (const ViewerEntry *lib = viewerLibrary()) {
        m_surface = lib->makeChart(request, this);
        lay->addWidget(m_surface->widget());
    }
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

QChart *ChartView::chart() const { return m_surface ? m_surface->chart() : nullptr; }
QChartView *ChartView::chartView() const { return m_surface ? m_surface->chartView() : nullptr; }
QStringList ChartView::dataLabelTexts() const { return m_surface ? m_surface->dataLabelTexts() : QStringList(); }
QString ChartView::tooltipFor(int point, int series) const { return m_surface ? m_surface->tooltipFor(point, series) : QString(); }
QString ChartView::shownTooltip() const { return m_surface ? m_surface->shownTooltip() : QString(); }

void ChartView::showTooltip(int point, int series, const QPoint &globalPos)
{
    if (m_surface)
        m_surface->showTooltip(point, series, globalPos);
}

void ChartView::hideTooltip()
{
    if (m_surface)
        m_surface->hideTooltip();
}

std::pair<double, double> ChartView::valueAxisRange() const
{
    return m_surface ? m_surface->valueAxisRange() : std::pair<double, double>{0, 1};
}

QStringList ChartView::categoryLabels() const { return m_surface ? m_surface->categoryLabels() : QStringList(); }

} // namespace orvane::ui
