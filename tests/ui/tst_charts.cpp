// The charts kit: each kind of chart with its colours, labels, axes and
// tooltips, and the three-dot waiting mark.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/ThreeDotIndicator.h"
#include "ui/Theme.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/Kit.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplineSeries>
#include <QTest>
#include <QValueAxis>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// Each test builds a chart through one of ChartView's static factories, usually sets it in a small
// titled card, and then checks it from two sides: the Qt Charts series and axes underneath, and
// what is on screen. chartPosOf ties the two together by turning chart values into pixels, so
// colour samples and mouse events land on a known bar or marker. Those checks need a laid-out
// chart, so the window is shown, waited for and given a moment before any position is read. Tests
// that read only texts, series or axis limits skip the window.
const QColor kChartBlue(0xFF42A5F5u);
const QColor kChartOrange(0xFFFF9800u);
const QColor kChartGreen(0xFF4CAF50u);
const QColor kChartPurple(0xFF9C27B0u);
const QColor kChartYellow(0xFFFFEB3Bu);
const QColor kChartRed(0xFFEF5350u);

// The order matters, since the tests address these points by index. The third value is 0 on
// purpose: that point keeps its place on the axis but has no bar to sample and no label to read.
QList<ChartData> chartDeliveryPoints()
{
    return {{"Quote Received", 3, kChartBlue}, {"Pending Delivery", 5, kChartOrange}, {"Partially Delivered", 0, kChartGreen},
            {"Delivered", 7, kChartPurple}};
}

// Compares channel by channel and ignores alpha. The limit is strict: at the default tolerance a
// channel may differ by 29 but not by 30. The slack absorbs blending at edges, yet still tells
// orange from yellow, whose green channels are 83 apart (152 and 235).
bool chartColourNear(const QColor &a, const QColor &b, int tolerance = 30)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance &&
           qAbs(a.blue() - b.blue()) < tolerance;
}

// The view position of value point (x, y) of the chart's first series.
QPoint chartPosOf(ChartView *v, const QPointF &value)
{
    // Goes from value to chart item, to scene, to viewport. On a category axis the value is the
    // index, so bar 0 is centred on 0 and bar 1 on 1. The chart needs at least one series, and the
    // result holds only until the next resize.
    QChart *c = v->chart();
    const QPointF inChart = c->mapToPosition(value, c->series().first());
    return v->chartView()->mapFromScene(c->mapToScene(inChart));
}

// A card as the dashboards place charts: a title over the chart.
QWidget *chartTestCard(const QString &title, ChartView *chart, QWidget *parent, const QColor &background = Qt::white)
{
    // The card takes over the chart, so a caller that passes no parent owns the card alone and
    // must not delete the chart as well.
    auto *card = new QWidget(parent);
    // A plain child widget does not paint its palette background by itself, so without this the
    // dark cards inside a host would show the host's colour.
    card->setAutoFillBackground(true);
    QPalette pal = card->palette();
    pal.setColor(QPalette::Window, background);
    card->setPalette(pal);
    auto *l = new QVBoxLayout(card);
    auto *t = new QLabel(title, card);
    // Any background other than white is treated as dark and gets a white title.
    t->setStyleSheet(background == Qt::white ? QStringLiteral("font-weight:700;color:#000;")
                                             : QStringLiteral("font-weight:700;color:#fff;"));
    l->addWidget(t);
    chart->setParent(card);
    chart->setMinimumSize(340, 220);
    // The stretch gives the chart the height left over, while the title keeps to its own.
    l->addWidget(chart, 1);
    return card;
}
} // namespace

// Qt Test runs each private slot as a separate test. A failed QVERIFY or QCOMPARE returns from the
// slot at once, so top-level widgets sit on the stack or in a unique_ptr and are freed on that
// path too.
class TstCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so the theme is on the application before any chart is
    // built.
    void initTestCase()
    {
        isolateEnvironment();
        applyTheme(*qApp);
    }

    void columnsKeepTheirOwnColours()
    {
        ChartView *v = ChartView::column(chartDeliveryPoints());
        std::unique_ptr<QWidget> card(chartTestCard(QStringLiteral("DELIVERY"), v, nullptr));
        card->resize(420, 300);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QCOMPARE(v->kind(), ChartView::Kind::Column);
        // One set per point, stacked: every bar in its point's colour, all of one width.
        auto *series = qobject_cast<QAbstractBarSeries *>(v->chart()->series().first());
        QVERIFY(series);
        // Here count() is the number of bar sets, not of bars: four points make four sets.
        QCOMPARE(series->count(), 4);
        QCOMPARE(series->barSets().at(1)->color(), kChartOrange);
        QCOMPARE(series->barWidth(), 0.5);
        // An exposed window may still have layout and paint events pending; the wait lets them run
        // before pixels are read.
        QTest::qWait(50);
        const QImage img = v->grab().toImage();
        // Point 2 is left out because its value is 0 and there is no bar to sample.
        for (int i : {0, 1, 3}) {
            // Samples a quarter of the way up the bar, at 0.75, 1.25 and 1.75 for the values 3, 5
            // and 7, which keeps clear of the bar's edges and its middle.
            const QPoint at = chartPosOf(v, QPointF(i, chartDeliveryPoints().at(i).value / 4));
            QVERIFY2(chartColourNear(img.pixelColor(at), chartDeliveryPoints().at(i).color),
                     qPrintable(QStringLiteral("bar %1 at %2,%3").arg(i).arg(at.x()).arg(at.y())));
        }
        // White labels inside, none for a bar of no height.
        QCOMPARE(v->dataLabelTexts(), (QStringList{"3", "5", "7"}));
        // No grid lines, no legend.
        for (QAbstractAxis *axis : v->chart()->axes())
            QVERIFY(!axis->isGridLineVisible());
        QVERIFY(!v->chart()->legend()->isVisible());
        // All four names are here, against three data labels: a zero point loses its label but not
        // its category.
        QCOMPARE(v->categoryLabels(), (QStringList{"Quote Received", "Pending Delivery", "Partially Delivered", "Delivered"}));
        // The lower end is exact, while the upper end only has to reach the tallest bar, 7, so the
        // axis is free to round up.
        QCOMPARE(v->valueAxisRange().first, 0.0);
        QVERIFY(v->valueAxisRange().second >= 7);
        screenshot(card.get(), QStringLiteral("chart_column"));
    }

    void tooltipOnHoverAndTap()
    {
        ChartView *v = ChartView::column(chartDeliveryPoints());
        std::unique_ptr<QWidget> card(chartTestCard(QStringLiteral("DELIVERY"), v, nullptr));
        card->resize(420, 300);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QTest::qWait(50);
        // tooltipFor gives the text without any mouse event, so the wording is checked apart from
        // the hovering.
        QCOMPARE(v->tooltipFor(1), QStringLiteral("Pending Delivery : 5"));
        // Graphics views take mouse events on their viewport, so the events go there. The point
        // (3, 3) is inside the last bar, which is 7 high.
        QTest::mouseMove(v->chartView()->viewport(), chartPosOf(v, QPointF(3, 3)));
        QTRY_COMPARE(v->shownTooltip(), QStringLiteral("Delivered : 7"));
        QTest::mouseMove(v->chartView()->viewport(), QPoint(2, 2)); // off the bars
        QTRY_COMPARE(v->shownTooltip(), QString());
        QTest::mouseClick(v->chartView()->viewport(), Qt::LeftButton, {}, chartPosOf(v, QPointF(0, 1)));
        QTRY_COMPARE(v->shownTooltip(), QStringLiteral("Quote Received : 3"));

        // Switched off: nothing shows.
        ChartOptions quiet;
        quiet.tooltips = false;
        // This chart joins a card that is already visible and is not in its layout, so it has to
        // be given a geometry and shown by hand.
        ChartView *q = ChartView::column(chartDeliveryPoints(), quiet, card.get());
        q->setGeometry(0, 0, 400, 260);
        q->show();
        QTest::qWait(50);
        QTest::mouseClick(q->chartView()->viewport(), Qt::LeftButton, {}, chartPosOf(q, QPointF(3, 3)));
        // A fixed wait, because a retrying check for an empty text would pass at once, before a
        // late tooltip could appear.
        QTest::qWait(20);
        QCOMPARE(q->shownTooltip(), QString());
    }

    void barsStartAtTheBottom()
    {
        // The vendors' chart is handed the first five in reverse, so entry 1 is the top bar.
        const QList<ChartData> vendors{{"Acme Builders", 12, QColor(0xFF42A5F5u)},
                                       {"Shree Ganesh Contractors and Engineers", 9, QColor(0xFF26A69Au)},
                                       {"Acme Builders", 4, QColor(0xFF4CAF50u)}};
        ChartOptions o;
        o.categoryLabelWidth = 80;
        ChartView *v = ChartView::bar(vendors, o);
        std::unique_ptr<QWidget> card(chartTestCard(QStringLiteral("ACTIVE VENDORS"), v, nullptr));
        card->resize(420, 300);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QTest::qWait(50);
        // On a horizontal bar chart x is the value and y the category index. Only the heights are
        // compared, and screen y grows downwards, so the lower bar has the larger y.
        const QPoint first = chartPosOf(v, QPointF(6, 0));
        const QPoint second = chartPosOf(v, QPointF(4, 1));
        QVERIFY2(first.y() > second.y(), "the first point is the lowest bar");
        // Labels cut to 80 px; two vendors of one name both get a bar.
        const QStringList labels = v->categoryLabels();
        QCOMPARE(labels.size(), 3);
        QVERIFY(labels.at(1).endsWith(QChar(0x2026)));
        // The limit is in pixels, so the cut label is measured in the app font at 11 px rather
        // than by counting characters.
        QFont axisFont(appFontFamily());
        axisFont.setPixelSize(11);
        QVERIFY(QFontMetrics(axisFont).horizontalAdvance(labels.at(1)) <= 80);
        // A bar category axis needs unique categories and drops repeats, so the two equal names
        // must reach it as different strings or the third bar would lose its category.
        QVERIFY(labels.at(0) != labels.at(2));
        QCOMPARE(qobject_cast<QBarCategoryAxis *>(v->chart()->axes(Qt::Vertical).first())->count(), 3);
        // The tooltip keeps the whole name.
        QCOMPARE(v->tooltipFor(1), QStringLiteral("Shree Ganesh Contractors and Engineers : 9"));
        QCOMPARE(v->dataLabelTexts(), (QStringList{"12", "9", "4"}));
        screenshot(card.get(), QStringLiteral("chart_bar"));
    }

    void pieAndDoughnutLabelsOutside()
    {
        const QList<ChartData> approvals{{"Pending", 3, kChartOrange}, {"Verified", 5, kChartBlue}, {"Assigned", 1, kChartYellow},
                                         {"Issued", 6, kChartGreen}};
        ChartOptions pieOptions;
        // One fixed decimal, so the value 3 gives "3.0" over "Pending".
        pieOptions.dataLabel = [](const ChartData &p) -> QString { return QString::number(p.value, 'f', 1) + "\n" + p.label; };
        ChartView *pie = ChartView::pie(approvals, pieOptions);
        ChartOptions ringOptions;
        ringOptions.holeSize = 0.55;
        ringOptions.dataLabelPx = 10;
        // From 100000 up the value is shown in units of 100000, rounded: 150000 / 100000 is 1.5,
        // which rounds to "2L". Smaller values such as 60000 are written out in full.
        ringOptions.dataLabel = [](const ChartData &p) -> QString {
            return (p.value >= 100000 ? QStringLiteral("%1L").arg(std::round(p.value / 100000))
                                      : QString::number(p.value)) + "\n" + p.label;
        };
        ChartView *ring = ChartView::pie({{"Total Due", 150000, kChartBlue}, {"Overdue", 60000, kChartRed}, {"Balance", 90000, kChartOrange}},
                                         ringOptions);
        QWidget host;
        auto *grid = new QGridLayout(&host);
        grid->addWidget(chartTestCard(QStringLiteral("APPROVALS"), pie, &host, QColor(0x22, 0x22, 0x22)), 0, 0);
        grid->addWidget(chartTestCard(QStringLiteral("DUE AND OVERDUE"), ring, &host, QColor(0x22, 0x22, 0x22)), 0, 1);
        host.resize(840, 320);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::qWait(50);
        auto *ps = qobject_cast<QPieSeries *>(pie->chart()->series().first());
        QVERIFY(ps);
        // pieOptions sets neither size, so 0.85 and no hole are the defaults.
        QCOMPARE(ps->pieSize(), 0.85);
        QCOMPARE(ps->holeSize(), 0.0);
        QCOMPARE(ps->count(), 4);
        QCOMPARE(ps->slices().at(0)->color(), kChartOrange);
        QCOMPARE(pie->dataLabelTexts(), (QStringList{"3.0\nPending", "5.0\nVerified", "1.0\nAssigned", "6.0\nIssued"}));
        // Every label lies outside the pie and inside the chart, in white.
        const QImage img = pie->grab().toImage();
        const QRectF area = pie->chart()->plotArea();
        // pieSize is a share of the shorter side of the plot area, and half of that is the radius:
        // a 300 x 200 area gives 0.85 * 200 / 2 = 85.
        const qreal radius = 0.85 * qMin(area.width(), area.height()) / 2;
        for (auto *item : pie->chart()->childItems()) {
            // The chart has other child items as well, so the cast picks out the plain text items
            // and passes over the rest.
            auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item);
            if (!text || !text->isVisible())
                continue;
            // Brings the text's rectangle into chart coordinates, the ones plotArea uses. Without
            // this the distance from the pie's centre would mean nothing.
            const QRectF r = text->mapRectToParent(text->boundingRect());
            QVERIFY2(pie->rect().contains(pie->chartView()->mapFromScene(pie->chart()->mapToScene(r.topLeft()))), qPrintable(text->text()));
            QVERIFY2(pie->rect().contains(pie->chartView()->mapFromScene(pie->chart()->mapToScene(r.bottomRight()))), qPrintable(text->text()));
            // Measures from the pie's centre to the label's centre, so it is the label's middle
            // that must lie beyond the rim.
            const QPointF c = r.center() - area.center();
            QVERIFY(std::hypot(c.x(), c.y()) > radius);
            QCOMPARE(text->brush().color(), QColor(Qt::white));
        }
        auto *rs = qobject_cast<QPieSeries *>(ring->chart()->series().first());
        QCOMPARE(rs->holeSize(), 0.55);
        QCOMPARE(ring->dataLabelTexts().first(), QStringLiteral("2L\nTotal Due"));
        // The tooltip keeps the exact value; the rounding in the label callback does not reach it.
        QCOMPARE(ring->tooltipFor(0), QStringLiteral("Total Due : 150000"));
        screenshot(&host, QStringLiteral("chart_pie_doughnut"));
    }

    void pieTextIsNotMarkup()
    {
        // A server text in a slice label is shown as typed, never read as markup.
        ChartOptions o;
        o.dataLabel = [](const ChartData &p) -> QString { return p.label; };
        // No card takes this chart over, so the unique_ptr owns it directly. It is never shown, as
        // the label texts can be read without a window.
        std::unique_ptr<ChartView> v(ChartView::pie({{"<b>R&D</b>", 1, kChartBlue}}, o));
        auto *s = qobject_cast<QPieSeries *>(v->chart()->series().first());
        QCOMPARE(v->dataLabelTexts(), QStringList{"<b>R&D</b>"});
        QVERIFY(!s->slices().first()->isLabelVisible()); // the slice's own (rich text) label is not used
    }

    void halfRingGauge()
    {
        // A half ring from 9 o'clock over the top to 3 o'clock; no labels, no tooltip.
        ChartOptions o;
        o.pieSize = 0.8;
        o.holeSize = 0.5;
        o.startAngle = -90;
        o.endAngle = 90;
        o.dataLabels = false;
        o.tooltips = false;
        o.sliceBorderColor = Qt::black;
        o.sliceBorderWidth = 2;
        // The second value is 40 - 100 = -60. A pie cannot draw a negative share, so the series is
        // expected to hold its size, 60.
        ChartView *v = ChartView::pie({{"2nd", 40, kChartGreen}, {"3rd", 40 - 100, kChartYellow}}, o);
        std::unique_ptr<QWidget> card(chartTestCard(QStringLiteral("BUDGET"), v, nullptr, Qt::black));
        card->resize(420, 300);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QTest::qWait(50);
        auto *s = qobject_cast<QPieSeries *>(v->chart()->series().first());
        QCOMPARE(s->pieStartAngle(), -90.0);
        QCOMPARE(s->pieEndAngle(), 90.0);
        // The slices are the sizes of the shares: 40 and 60 of the half ring.
        QCOMPARE(s->slices().at(1)->value(), 60.0);
        // The share is of the sum of the slices: 40 / (40 + 60) = 0.4. It is a floating-point
        // quotient, hence the small margin.
        QVERIFY(qAbs(s->slices().at(0)->percentage() - 0.4) < 1e-9);
        QVERIFY(!s->slices().at(0)->isLabelVisible());
        QVERIFY(v->dataLabelTexts().isEmpty());
        QTest::mouseClick(v->chartView()->viewport(), Qt::LeftButton, {}, v->rect().center() - QPoint(0, 40));
        QTest::qWait(20);
        QCOMPARE(v->shownTooltip(), QString());
        screenshot(card.get(), QStringLiteral("chart_half_ring"));
    }

    void groupedColumnsWithLegend()
    {
        ChartOptions o;
        o.legend = true;
        o.legendColor = Qt::white;
        o.barWidth = 0.7;
        o.axisLabelColor = Qt::white;
        ChartView *v = ChartView::groupedColumns({"Jan", "Feb", "Mar"},
                                                 {{"In", kChartGreen, {120, 80, 0}}, {"Out", kChartRed, {60, 95, 40}}}, o);
        std::unique_ptr<QWidget> card(chartTestCard(QStringLiteral("CEMENT"), v, nullptr, QColor(0x22, 0x22, 0x22)));
        card->resize(420, 320);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QTest::qWait(50);
        QVERIFY(v->chart()->legend()->isVisible());
        QCOMPARE(v->chart()->legend()->labelColor(), QColor(Qt::white));
        auto *series = qobject_cast<QAbstractBarSeries *>(v->chart()->series().first());
        // One bar set for each series here, unlike the plain column chart with its one set for
        // each point.
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->barSets().at(0)->label(), QStringLiteral("In"));
        // Labels come series by series, not month by month. Six values give five labels because
        // the 0 for March in the first series has none.
        QCOMPARE(v->dataLabelTexts(), (QStringList{"120", "80", "60", "95", "40"}));
        // The first argument is the point, as in the calls with one argument, and the second is
        // the series. The series name goes on a line above.
        QCOMPARE(v->tooltipFor(1, 1), QStringLiteral("Out\nFeb : 95"));
        // Each series in its colour, side by side in its month.
        const QImage img = v->grab().toImage();
        // Two sets share a bar width of 0.7, so each is 0.35 wide and its centre lies 0.175 to
        // either side of the month's index. The height 20 is well inside both February bars, 80
        // and 95.
        QVERIFY(chartColourNear(img.pixelColor(chartPosOf(v, QPointF(1 - 0.175, 20))), kChartGreen));
        QVERIFY(chartColourNear(img.pixelColor(chartPosOf(v, QPointF(1 + 0.175, 20))), kChartRed));
        screenshot(card.get(), QStringLiteral("chart_grouped"));
    }

    void splineWithMarkersAndTitles()
    {
        ChartOptions o;
        o.categoryTitle = QStringLiteral("(Slab)");
        o.valueTitle = QStringLiteral("(Days)");
        o.axisLabelColor = Qt::white;
        o.axisLabelsBold = true;
        o.axisLabelPx = 12;
        o.dataLabelColor = QColor(0xFF, 0xC1, 0x07);
        o.dataLabelPx = 12;
        // The points carry no colour of their own; the line is checked below against the chart's
        // yellow.
        ChartView *v = ChartView::spline({{"Slab 1", 12, {}}, {"Slab 2", 9, {}}, {"Slab 3", 14, {}}, {"Slab 4", 0, {}}}, o);
        std::unique_ptr<QWidget> card(chartTestCard(QStringLiteral("RCC"), v, nullptr, Qt::black));
        card->resize(420, 300);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QTest::qWait(50);
        auto *s = qobject_cast<QSplineSeries *>(v->chart()->series().first());
        QVERIFY(s);
        QCOMPARE(s->count(), 4);
        // A zero is labelled here, unlike on the bar charts, since a point on a line has a place
        // even at 0.
        QCOMPARE(v->dataLabelTexts(), (QStringList{"12", "9", "14", "0"}));
        QCOMPARE(s->pen().color(), QColor(0xFF, 0xEB, 0x3B));
        QCOMPARE(v->chart()->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("(Slab)"));
        QCOMPARE(v->chart()->axes(Qt::Vertical).first()->titleText(), QStringLiteral("(Days)"));
        for (QAbstractAxis *axis : v->chart()->axes())
            QVERIFY(!axis->isGridLineVisible());
        {
            // The markers are 8 across (with the line running through them a little more).
            const QImage img = v->grab().toImage();
            const QPoint c = chartPosOf(v, QPointF(0, 12));
            int across = 0;
            // Scans 13 pixel rows around the first marker, counts the yellow pixels in a 31-pixel
            // stretch of each, and keeps the largest count as the marker's width.
            for (int dy = -6; dy <= 6; ++dy) {
                int run = 0;
                // The wider tolerance of 60 also counts edge pixels that are partly blended with
                // the black background.
                for (int x = c.x() - 15; x <= c.x() + 15; ++x)
                    run += chartColourNear(img.pixelColor(x, c.y() + dy), QColor(0xFF, 0xEB, 0x3B), 60) ? 1 : 0;
                across = qMax(across, run);
            }
            QVERIFY2(across >= 7 && across <= 12, qPrintable(QString::number(across)));
        }
        QCOMPARE(v->tooltipFor(2), QStringLiteral("Slab 3 : 14"));
        QTest::mouseClick(v->chartView()->viewport(), Qt::LeftButton, {}, chartPosOf(v, QPointF(2, 14)));
        QTRY_COMPARE(v->shownTooltip(), QStringLiteral("Slab 3 : 14"));
        screenshot(card.get(), QStringLiteral("chart_spline"));
    }

    void fixedValueAxis()
    {
        // The lead budget bands: 0 to 40 in steps of 10 whatever the values.
        ChartOptions o;
        // The second value, 55, lies above this range on purpose: the axis must still end at 40.
        o.valueRange = std::make_pair(0.0, 40.0);
        // Ticks include both ends, so five ticks make four steps of 10: 0, 10, 20, 30 and 40.
        o.valueTicks = 5;
        o.dataLabels = false;
        std::unique_ptr<ChartView> v(ChartView::column({{"< 50L", 12.5, kChartBlue}, {"50L - 1Cr", 55, kChartBlue}}, o));
        auto *axis = qobject_cast<QValueAxis *>(v->chart()->axes(Qt::Vertical).first());
        QCOMPARE(axis->min(), 0.0);
        QCOMPARE(axis->max(), 40.0);
        QCOMPARE(axis->tickCount(), 5);
        QVERIFY(v->dataLabelTexts().isEmpty());
        // Empty and odd inputs draw an empty chart, not a broken one.
        std::unique_ptr<ChartView> empty(ChartView::bar({}));
        QCOMPARE(empty->categoryLabels(), QStringList{});
        QCOMPARE(empty->valueAxisRange().first, 0.0);
        // A value that is not a number gets no label, while a negative one keeps its label and
        // pulls the lower end of the axis down to at least -5.
        std::unique_ptr<ChartView> odd(ChartView::column({{"x", qQNaN(), kChartBlue}, {"y", -5, kChartRed}}));
        QCOMPARE(odd->dataLabelTexts(), QStringList{"-5"});
        QVERIFY(odd->valueAxisRange().first <= -5);
    }

    void threeDotsAnimateWhileShown()
    {
        QWidget host;
        auto *l = new QHBoxLayout(&host);
        auto *dots = new ThreeDotIndicator(QStringLiteral("Calculating"), &host);
        l->addWidget(dots);
        QVERIFY(!dots->isAnimating());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(dots->isAnimating());
        const int before = dots->phase();
        // The phase moves on with time, so the check waits up to two seconds for any change and
        // does not depend on a particular phase.
        QTRY_VERIFY_WITH_TIMEOUT(dots->phase() != before, 2000);
        // The hint must be wider than the text alone, which leaves room for the dots.
        QVERIFY(dots->sizeHint().width() > QFontMetrics(QFont(appFontFamily())).horizontalAdvance("Calculating"));
        screenshot(&host, QStringLiteral("three_dots"));
        dots->hide();
        // Checked with no wait in between, so hiding has to stop the animation at once.
        QVERIFY(!dots->isAnimating());
    }
};

// The test class has Q_OBJECT and is declared in a source file, so moc's output is included below,
// after the full class.
ORVANE_TEST_MAIN(TstCharts)
#include "tst_charts.moc"
