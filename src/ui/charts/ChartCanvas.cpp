/*
 * Turns a chart request into a Qt Charts view. make() creates the canvas, stores the points and
 * runs the builder for the kind, which adds the series, the axes if it has any, and the label and
 * marker items. Those items are drawn over the chart by this code, not by the series, so
 * placeValueLabels() has to move them whenever the plot area or the view's size changes. Hovers
 * and clicks are reduced to a point and a series number, from which the tooltip text is looked up.
 */
#include "ui/charts/ChartCanvas.h"
#include "ui/Look.h"
#include "ui/PlainText.h"
#include "ui/TapAccessible.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QtMath>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

namespace orvane::ui {

namespace {
// NaN and the infinities become 0, so that one bad value cannot spoil the axis range or the bars
// and labels placed by it.
double chartFinite(double v) { return std::isfinite(v) ? v : 0.0; }

// The program's font family, handed over with the first chart.
QString &chartFontFamily()
{
    // Shared by all canvases. make() fills it while it is empty, so the first family that is not
    // empty stays for later charts.
    static QString family;
    return family;
}

QFont chartFont(int px, bool bold = false)
{
    QFont f(chartFontFamily());
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
} // namespace

ChartCanvas::ChartCanvas(Kind kind, const ChartOptions &options, QWidget *parent)
    : QChartView(parent), m_kind(kind), m_options(options)
{
    setObjectName(QStringLiteral("chartCanvas"));
    TapAccessible::setRole(this, QAccessible::Chart);
    setAccessibleName(options.categoryTitle.isEmpty() ? QStringLiteral("Chart") : QStringLiteral("Chart ") + options.categoryTitle);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::transparent);
    setLook(this, Look().clear());
    // Hovering needs mouse moves while no button is held.
    setMouseTracking(true);
    setUpChart();
}

void ChartCanvas::setUpChart()
{
    auto *c = new QChart;
    c->setBackgroundBrush(m_options.background);
    c->setBackgroundPen(Qt::NoPen);
    c->setBackgroundRoundness(0);
    c->setMargins(m_options.margins);
    c->legend()->setVisible(m_options.legend);
    c->legend()->setLabelColor(m_options.legendColor);
    c->legend()->setFont(chartFont(12));
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setAnimationOptions(m_options.animationMs > 0 ? QChart::SeriesAnimations : QChart::NoAnimation);
    if (m_options.animationMs > 0)
        c->setAnimationDuration(m_options.animationMs);
    setChart(c);
    // The plot area also changes without a resize, for example when axis labels or the legend take
    // more room, and the labels drawn here must follow it.
    connect(c, &QChart::plotAreaChanged, this, [this] { placeValueLabels(); });
}

QFont ChartCanvas::dataLabelFont() const { return chartFont(m_options.dataLabelPx); }

QString ChartCanvas::labelText(const ChartData &p) const
{
    // Uses the request's own formatter when there is one, otherwise the plain number text.
    return m_options.dataLabel ? m_options.dataLabel(p) : chartNumberText(p.value);
}

QStringList ChartCanvas::shownCategories(const QStringList &labels) const
{
    // A category axis takes each text once: equal labels are kept apart by
    // invisible zero-width spaces.
    const QFontMetrics fm(chartFont(m_options.axisLabelPx, m_options.axisLabelsBold));
    QStringList out;
    for (QString l : labels) {
        // Texts are shortened before they are compared, because two different long labels can
        // become equal once cut.
        if (m_options.categoryLabelWidth > 0)
            l = fm.elidedText(l, Qt::ElideRight, m_options.categoryLabelWidth);
        // Three labels "A" come out as "A", "A" with one invisible space and "A" with two, so
        // categoryLabels() can return texts longer than they look.
        while (out.contains(l))
            l += QChar(0x200B);
        out.append(l);
    }
    return out;
}

static void styleChartAxis(QAbstractAxis *axis, const ChartOptions &o, const QString &title)
{
    axis->setGridLineVisible(false);
    axis->setMinorGridLineVisible(false);
    axis->setLabelsColor(o.axisLabelColor);
    axis->setLabelsFont(chartFont(o.axisLabelPx, o.axisLabelsBold));
    axis->setLinePenColor(o.axisLabelColor.lighter(150));
    if (!title.isEmpty()) {
        axis->setTitleText(title);
        axis->setTitleBrush(o.axisLabelColor);
        axis->setTitleFont(chartFont(o.axisLabelPx));
    }
}

// Sets the axis range and returns the one in effect. A range given in the options is used as it
// is; otherwise it is worked out from the values.
static std::pair<double, double> chartValueRange(const QList<double> &values, const ChartOptions &o, QValueAxis *axis)
{
    if (o.valueRange) {
        axis->setRange(o.valueRange->first, o.valueRange->second);
        // An axis needs at least two ticks, one for each end, so smaller counts leave the default.
        if (o.valueTicks > 1)
            axis->setTickCount(o.valueTicks);
        return *o.valueRange;
    }
    // Starting both ends at 0 keeps the zero line on the axis, from which the bars grow, even if
    // all the values lie on one side of it.
    double lo = 0, hi = 0;
    for (double v : values) {
        lo = qMin(lo, chartFinite(v));
        hi = qMax(hi, chartFinite(v));
    }
    // No values, or only zeros, would give an empty range; this makes it 0 to 1.
    if (hi <= lo)
        hi = lo + 1;
    // A tenth of the span is added above: values 10 and 40 give 0 to 44, and -20 alone gives -20
    // to 2. Rounding to nice numbers can then move both ends, so the result is read back from the
    // axis.
    axis->setRange(lo, hi + (hi - lo) * 0.1);
    axis->applyNiceNumbers();
    return {axis->min(), axis->max()};
}

// The category axis (the labels) and the value axis of a bar, grouped or line
// chart; a horizontal chart has its categories at the left.
void ChartCanvas::addAxes(QAbstractSeries *series, const QStringList &labels, const QList<double> &values,
                          bool horizontal)
{
    QChart *c = chart();
    auto *categories = new QBarCategoryAxis;
    m_categories = shownCategories(labels);
    categories->append(m_categories);
    styleChartAxis(categories, m_options, m_options.categoryTitle);
    auto *valueAxis = new QValueAxis;
    // %g drops trailing zeros: 40 reads "40" and 2.5 reads "2.5".
    valueAxis->setLabelFormat(QStringLiteral("%g"));
    styleChartAxis(valueAxis, m_options, m_options.valueTitle);
    m_range = chartValueRange(values, m_options, valueAxis);
    c->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    c->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // A series can be attached only to an axis of the chart it is already in. The builders
    // therefore add the series before they call this method, and the axes are added just above.
    series->attachAxis(categories);
    series->attachAxis(valueAxis);
}

// Columns and horizontal bars share this path: the series type, the axis sides and the order of
// the label coordinates are what differ.
void ChartCanvas::buildBars(bool horizontal)
{
    const int n = int(m_points.size());
    m_categoryCount = n;
    QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QStackedBarSeries);
    // One set per point, so that each bar has its own colour; the other
    // categories of a set are 0, stacked under the next sets' bars.
    QStringList labels;
    QList<double> values;
    // Points 5, 8 and 2 become the sets (5, 0, 0), (0, 8, 0) and (0, 0, 2). Stacking puts each bar
    // alone in its category at full width, where side-by-side sets would leave gaps.
    for (int i = 0; i < n; ++i) {
        const ChartData &p = m_points.at(i);
        auto *set = new QBarSet(p.label);
        set->setColor(p.color);
        set->setBorderColor(p.color);
        for (int k = 0; k < n; ++k)
            set->append(k == i ? chartFinite(p.value) : 0.0);
        series->append(set);
        labels.append(p.label);
        values.append(p.value);
    }
    series->setBarWidth(m_options.barWidth);
    // The index is the category, which here equals the point's index, so the set is not needed.
    connect(series, &QAbstractBarSeries::hovered, this,
            [this](bool status, int index, QBarSet *) { pointHovered(status, index, 0); });
    connect(series, &QAbstractBarSeries::clicked, this, [this](int index, QBarSet *) { pointClicked(index, 0); });
    chart()->addSeries(series);
    addAxes(series, labels, values, horizontal);

    if (m_options.dataLabels)
        for (int i = 0; i < n; ++i) {
            const double value = chartFinite(m_points.at(i).value);
            if (value == 0)
                continue; // nothing to write in a bar of no height
            // The label's centre is half way along the bar: value 8 at index 1 goes to (1, 4), or
            // to (4, 1) when horizontal, since x is then the value axis.
            addValueLabel(horizontal ? QPointF(value / 2, i) : QPointF(i, value / 2), labelText(m_points.at(i)),
                          series);
        }
}

// Draws one set per series, side by side in each category. The points are kept in one flat list,
// series after series, and point i of series s is read at s * m_categoryCount + i.
void ChartCanvas::buildGrouped(const QStringList &categoryLabels, const QList<ChartSeries> &seriesList)
{
    m_categoryCount = int(categoryLabels.size());
    auto *series = new QBarSeries;
    QList<double> values;
    for (const ChartSeries &s : seriesList) {
        m_seriesNames.append(s.name);
        auto *set = new QBarSet(s.name);
        set->setColor(s.color);
        set->setBorderColor(s.color);
        for (int i = 0; i < m_categoryCount; ++i) {
            // A series shorter than the category list is filled up with 0, so that each set has a
            // bar for each category.
            const double v = chartFinite(s.values.value(i, 0));
            set->append(v);
            values.append(v);
        }
        series->append(set);
    }
    m_points = groupedChartPoints(categoryLabels, seriesList);
    series->setBarWidth(m_options.barWidth);
    // Sets are appended in the order of seriesList, so a set's position is its series number, as
    // tooltipFor() expects it.
    auto setIndex = [series](QBarSet *set) { return int(series->barSets().indexOf(set)); };
    connect(series, &QAbstractBarSeries::hovered, this, [this, setIndex](bool status, int index, QBarSet *set) {
        pointHovered(status, index, setIndex(set));
    });
    connect(series, &QAbstractBarSeries::clicked, this,
            [this, setIndex](int index, QBarSet *set) { pointClicked(index, setIndex(set)); });
    chart()->addSeries(series);
    addAxes(series, categoryLabels, values, false);

    if (m_options.dataLabels && !seriesList.isEmpty()) {
        // The group's width is shared equally. With bar width 0.6 and two series each bar takes
        // 0.3, and in category 1 the label centres are 1 - 0.3 + 0.15 = 0.85 and 1.15.
        const qreal each = m_options.barWidth / seriesList.size();
        for (int s = 0; s < seriesList.size(); ++s)
            for (int i = 0; i < m_categoryCount; ++i) {
                const ChartData &p = m_points.at(s * m_categoryCount + i);
                if (p.value == 0)
                    continue;
                const qreal x = i - m_options.barWidth / 2 + (s + 0.5) * each;
                addValueLabel(QPointF(x, p.value / 2), labelText(p), series);
            }
    }
}

void ChartCanvas::buildPie()
{
    auto *series = new QPieSeries;
    series->setPieSize(m_options.pieSize);
    series->setHoleSize(m_options.holeSize);
    series->setPieStartAngle(m_options.startAngle);
    series->setPieEndAngle(m_options.endAngle);
    if (m_options.dataLabels && !m_points.isEmpty()) {
        // The labels stand outside the ring: leave them room around the pie.
        const QFontMetrics fm(dataLabelFont());
        int lines = 1, widest = 0;
        for (const ChartData &p : std::as_const(m_points)) {
            const QStringList parts = labelText(p).split(QLatin1Char('\n'));
            lines = qMax(lines, int(parts.size()));
            for (const QString &part : parts)
                widest = qMax(widest, fm.horizontalAdvance(part));
        }
        // A label's middle is carried 12 px out from the ring and half its text height lies beyond
        // that; 14 leaves 2 px over. Two lines of height 16 give 16 + 14 = 30.
        const int v = lines * fm.height() / 2 + 14;
        // The cap of 110 keeps a very long label from squeezing the pie: a widest line of 60 gives
        // 72, one of 200 gives 110.
        const int h = qMin(widest + 12, 110);
        chart()->setMargins(QMargins(h, v, h, v));
    }
    for (int i = 0; i < m_points.size(); ++i) {
        const ChartData &p = m_points.at(i);
        // A share has a size, not a sign.
        auto *slice = new QPieSlice(p.label, std::fabs(chartFinite(p.value)));
        slice->setColor(p.color);
        slice->setBorderColor(m_options.sliceBorderColor);
        slice->setBorderWidth(m_options.sliceBorderWidth);
        // A share of 0 has no arc to point at and gets no label, so the labels can be fewer than
        // the points. The slice itself is still added.
        if (m_options.dataLabels && slice->value() > 0)
            addPieLabel(slice, labelText(p));
        // The slice's signals carry no index, so each connection captures its own.
        connect(slice, &QPieSlice::hovered, this, [this, i](bool state) { pointHovered(state, i, 0); });
        connect(slice, &QPieSlice::clicked, this, [this, i] { pointClicked(i, 0); });
        series->append(slice);
    }
    chart()->addSeries(series);
}

void ChartCanvas::buildSpline()
{
    m_categoryCount = int(m_points.size());
    auto *series = new QSplineSeries;
    QStringList labels;
    QList<double> values;
    for (int i = 0; i < m_points.size(); ++i) {
        // The index serves as x, which matches the category axis: category i is centred on i.
        series->append(i, chartFinite(m_points.at(i).value));
        labels.append(m_points.at(i).label);
        values.append(m_points.at(i).value);
    }
    series->setPen(QPen(m_options.lineColor, m_options.lineWidth));
    series->setPointsVisible(false); // the markers are drawn here, at their size
    // The reported position is where the mouse is on the line, not a data point. Rounding x picks
    // the nearest one: 1.6 gives point 2.
    auto indexOf = [](const QPointF &p) { return int(std::lround(p.x())); };
    connect(series, &QXYSeries::hovered, this,
            [this, indexOf](const QPointF &p, bool state) { pointHovered(state, indexOf(p), 0); });
    connect(series, &QXYSeries::clicked, this, [this, indexOf](const QPointF &p) { pointClicked(indexOf(p), 0); });
    chart()->addSeries(series);
    addAxes(series, labels, values, false);
    if (m_options.markerSize > 0)
        for (int i = 0; i < m_points.size(); ++i) {
            // The chart is the parent, so the chart owns the item and its coordinates are those
            // mapToPosition() returns. The same holds for the labels.
            auto *marker = new QGraphicsEllipseItem(chart());
            marker->setPen(Qt::NoPen);
            marker->setBrush(m_options.lineColor);
            // Markers lie at 8, pie connectors at 9 and texts at 10, so that a text is not covered
            // by either.
            marker->setZValue(8);
            marker->setAcceptedMouseButtons(Qt::NoButton);
            // The data position is stored, not the pixel position, because the latter changes with
            // each layout.
            m_markers.append({marker, QPointF(i, chartFinite(m_points.at(i).value)), series});
        }
    // The values above their markers (the series' own labels would sit on them).
    if (m_options.dataLabels)
        for (int i = 0; i < m_points.size(); ++i)
            addValueLabel(QPointF(i, chartFinite(m_points.at(i).value)), labelText(m_points.at(i)), series,
                          -(m_options.markerSize / 2 + 9));
}

void ChartCanvas::addPieLabel(QPieSlice *slice, const QString &text)
{
    // Drawn here rather than as the slice's own label: that one is rich text
    // and is cut to the plot area, which can break it.
    auto *arm = new QGraphicsPathItem(chart());
    arm->setPen(QPen(slice->color(), 1));
    arm->setZValue(9);
    auto *item = new QGraphicsSimpleTextItem(text, chart());
    item->setFont(dataLabelFont());
    item->setBrush(m_options.dataLabelColor);
    item->setZValue(10);
    item->setAcceptedMouseButtons(Qt::NoButton);
    // Only recorded here: the slice is not in the series yet, and its angles depend on all the
    // slices. placeValueLabels() reads them once the layout is known.
    m_pieLabels.append({item, arm, slice});
}

// `at` is in axis values and `lift` in pixels, negative upwards, so the distance from a marker
// stays the same at any chart size.
void ChartCanvas::addValueLabel(const QPointF &at, const QString &text, QAbstractSeries *series, qreal lift)
{
    auto *item = new QGraphicsSimpleTextItem(text, chart());
    item->setFont(dataLabelFont());
    item->setBrush(m_options.dataLabelColor);
    item->setZValue(10);
    // The text lies over the bars; without hover and mouse buttons it lets both reach the bar
    // beneath, which shows the tooltip.
    item->setAcceptHoverEvents(false);
    item->setAcceptedMouseButtons(Qt::NoButton);
    m_valueLabels.append({item, at, series, lift});
    placeValueLabels();
}

// Moves the markers, pie labels and value labels to where their data is now. Positions are worked
// out afresh from the stored data, so it can run at any time and any number of times.
void ChartCanvas::placeValueLabels()
{
    const qreal m = m_options.markerSize;
    for (const Marker &k : std::as_const(m_markers)) {
        const QPointF at = chart()->mapToPosition(k.at, k.series);
        k.item->setRect(QRectF(at.x() - m / 2, at.y() - m / 2, m, m));
        // A fixed value range can put a point outside the plot. Its marker is then hidden, with
        // one marker size of tolerance so that those on the edge stay whole.
        k.item->setVisible(chart()->plotArea().adjusted(-m, -m, m, m).contains(at));
    }
    if (!m_pieLabels.isEmpty()) {
        const QRectF area = chart()->plotArea();
        // Must agree with how the pie is drawn: its size is a share of the shorter side. Size 0.7
        // in an area of 300 x 200 gives 0.7 * 200 / 2 = 70.
        const qreal radius = m_options.pieSize * qMin(area.width(), area.height()) / 2;
        const QPointF centre = area.center();
        for (const PieLabel &l : std::as_const(m_pieLabels)) {
            const qreal angle = qDegreesToRadians(l.slice->startAngle() + l.slice->angleSpan() / 2);
            // Pie angles start at the top and run clockwise, while y grows downwards, hence sine
            // for x and minus cosine for y. A slice from 0 to 180 has its middle at 90 and points
            // to (1, 0), straight right.
            const QPointF dir(std::sin(angle), -std::cos(angle));
            const QPointF edge = centre + dir * radius;
            const QPointF knee = centre + dir * (radius + 12);
            const bool right = dir.x() >= 0;
            const QPointF end = knee + QPointF(right ? 10 : -10, 0);
            // A curved connector from the slice out to the label.
            QPainterPath path(edge);
            path.quadTo(knee, end);
            l.arm->setPath(path);
            const QRectF r = l.item->boundingRect();
            // On the right the text starts 3 px after the connector. On the left it has to end 3
            // px before it, so its width is subtracted as well.
            l.item->setPos(right ? end.x() + 3 : end.x() - 3 - r.width(), end.y() - r.height() / 2);
        }
    }
    for (const ValueLabel &l : std::as_const(m_valueLabels)) {
        const QPointF centre = chart()->mapToPosition(l.at, l.series);
        const QRectF r = l.item->boundingRect();
        // Centres the text on the mapped point after the lift. Above a line with markers of size 8
        // the lift is -(4 + 9) = -13.
        l.item->setPos(centre + QPointF(0, l.lift) - QPointF(r.width() / 2, r.height() / 2)); // chart coordinates
    }
}

void ChartCanvas::resizeEvent(QResizeEvent *e)
{
    // The base class goes first because it gives the chart its new size, on which the mapping of
    // the labels depends.
    QChartView::resizeEvent(e);
    placeValueLabels();
}

QStringList ChartCanvas::dataLabelTexts() const
{
    QStringList out;
    if (m_kind == Kind::Pie) {
        for (const PieLabel &l : m_pieLabels)
            out.append(l.item->text());
        return out;
    }
    for (const ValueLabel &l : m_valueLabels)
        out.append(l.item->text());
    return out;
}

QString ChartCanvas::tooltipFor(int point, int series) const
{
    // With 4 categories, point 2 of series 1 is entry 1 * 4 + 2 = 6. An index outside the list
    // gives an empty text, which showTooltip() takes as nothing to show.
    const int i = m_kind == Kind::GroupedColumns ? series * m_categoryCount + point : point;
    if (i < 0 || i >= m_points.size())
        return {};
    const ChartData &p = m_points.at(i);
    if (m_kind == Kind::GroupedColumns)
        return m_seriesNames.value(series) + QStringLiteral("\n") + p.label + QStringLiteral(" : ") +
               chartNumberText(p.value);
    return p.label + QStringLiteral(" : ") + chartNumberText(p.value);
}

void ChartCanvas::showTooltip(int point, int series, const QPoint &globalPos)
{
    const QString text = tooltipFor(point, series);
    if (text.isEmpty())
        return;
    // Remembered beside the on-screen tip, and cleared in hideTooltip() together with it.
    m_tooltip = text;
    QToolTip::showText(globalPos, plainToolTip(text), this);
}

// Hovering a bar, slice or point shows its tooltip (when the chart has them);
// leaving it hides it; a click shows it too, for a touch screen.
void ChartCanvas::pointHovered(bool on, int point, int series)
{
    if (!m_options.tooltips)
        return;
    if (on)
        showTooltip(point, series, QCursor::pos());
    else
        hideTooltip();
}

void ChartCanvas::pointClicked(int point, int series)
{
    if (m_options.tooltips)
        showTooltip(point, series, QCursor::pos());
}

void ChartCanvas::hideTooltip()
{
    m_tooltip.clear();
    QToolTip::hideText();
}

// The range and the shown categories are filled in by addAxes(), which buildPie() does not call.
std::pair<double, double> ChartCanvas::valueAxisRange() const { return m_range; }

QStringList ChartCanvas::categoryLabels() const { return m_categories; }

ChartCanvas *ChartCanvas::make(const ChartRequest &r, QWidget *parent)
{
    // Has to come before the constructor, which already sets the legend's font from it.
    if (chartFontFamily().isEmpty())
        chartFontFamily() = r.fontFamily;
    auto *v = new ChartCanvas(r.kind, r.options, parent);
    // The points are stored before the builder runs, because the builder reads them.
    // buildGrouped() is the exception: it makes its points from the categories and series.
    switch (r.kind) {
    case Kind::Column:
        v->m_points = r.points;
        v->buildBars(false);
        break;
    case Kind::Bar:
        v->m_points = r.points;
        v->buildBars(true);
        break;
    case Kind::Pie:
        v->m_points = r.points;
        v->buildPie();
        break;
    case Kind::Spline:
        v->m_points = r.points;
        v->buildSpline();
        break;
    case Kind::GroupedColumns:
        v->buildGrouped(r.categories, r.series);
        break;
    }
    return v;
}

} // namespace orvane::ui
