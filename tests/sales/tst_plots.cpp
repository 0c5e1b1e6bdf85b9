// The plot map (colours, labels, hit test under zoom and pan, selection,
// booking), the plot details with their photographs, and the brochure.

#include "TestMain.h"
#include "SalesTestSupport.h"

#include "core/Preferences.h"
#include "modules/sales/PlotDetailsView.h"
#include "modules/sales/PlotDisplayView.h"
#include "modules/sales/PlotMap.h"
#include "modules/sales/SalesBrochure.h"
#include "modules/sales/SalesRules.h"
#include "ui/Alerts.h"
#include "ui/DocumentOpener.h"
#include "ui/RemoteImage.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using namespace orvane;
using namespace orvane::sales;
using namespace orvane::salestest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Checks the plot map, the plot details and the brochure against a fake backend whose answers are
// built from the JSON helpers below. The sample corners, the taps and the pixel checks share one
// system of box coordinates, so a test can name a point without knowing the zoom or scroll
// position. Pure rules such as hit test, fill and label are tested directly, and the screens then
// show the same rules at work through clicks. Opened screens are recorded in m_opened and opened
// documents in m_docs, and both are emptied before each test.
const QString kPlotsOp = QStringLiteral("ws-get-plot-flat");
const QString kPlotImagesOp = QStringLiteral("ws-flat-plot-drawing");
const QString kBrochureOp = QStringLiteral("ws-sell-brochure-plan");

// Writes the coordinates as JSON strings, not numbers, so the screens have to convert them when
// they read the outline.
QJsonArray corners(std::initializer_list<QPointF> pts)
{
    QJsonArray out;
    for (const QPointF &p : pts)
        out << QJsonObject{{"x", QString::number(p.x())}, {"y", QString::number(p.y())}};
    return out;
}

// Derives the texts of a plot from its id: "14" gives "Plot 14", "P-14" and the buyer id "B14".
// Without a booking the buyer list stays empty, which is the case of a sold plot that has no
// record to open.
QJsonObject plotJson(const QString &id, const QJsonArray &points, const QString &status, const QString &area = "150",
                     bool withBooking = true)
{
    QJsonArray bookings;
    if (withBooking)
        bookings << QJsonObject{{"flat_buyer_id", QString("B" + id)}, {"flat_buyer_name", "Neha Gupta"}};
    return {{"plot_no", id},        {"flat_id", id},          {"move", QJsonObject{}},      {"plot_points", points},
            {"available_status", status}, {"flat_name", QString("Plot " + id)}, {"inventry_flat_name", QString("P-" + id)}, {"flat_area", area},
            {"floor_number", "0"},  {"flat_details", QJsonArray{QJsonObject{{"flat_name", QString("Plot " + id)}, {"flat_buyer_details", bookings},
                                                                            {"custom_charges", QJsonArray{}}}}}};
}

// Wraps the plots in the response envelope that the map loads.
QByteArray listing(const QJsonArray &plots, const QString &drawing = {})
{
    QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"plot_drawing", drawing}, {"plot_details", plots}, {"floor_details", QJsonArray{}}};
    return QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact);
}

// Four plots: two side by side, one overlapping the first, one sold, one reserved.
QJsonArray samplePlots()
{
    // The positions matter, since tests use at(2) and at(3). Plot 13 overlaps plot 11 from 60 to
    // 110 on both axes. Statuses "0", "" and "2" are available, "1" is sold and "3" is reserved,
    // and plot 16 is sold without a booking.
    return {plotJson("11", corners({{10, 10}, {110, 10}, {110, 110}, {10, 110}}), "0", "150"),
            plotJson("12", corners({{120, 10}, {220, 10}, {220, 110}, {120, 110}}), "", "100"),
            plotJson("13", corners({{60, 60}, {160, 60}, {160, 160}, {60, 160}}), "2", "80.5"),
            plotJson("14", corners({{300, 10}, {400, 10}, {400, 110}, {300, 110}}), "1"),
            plotJson("15", corners({{300, 200}, {400, 200}, {400, 300}, {300, 300}}), "3"),
            plotJson("16", corners({{450, 200}, {550, 200}, {550, 300}, {450, 300}}), "1", "90", false)};
}

// Reads the colour from the rendered box and not from the screen, so the point is given in the
// same coordinates as the corners.
QColor pixelAt(PlotMapView *map, const QPointF &box) { return map->renderBox().pixelColor(box.toPoint()); }

} // namespace

// Runs the rule checks and the screen tests on one harness that init resets before each test
// function and each data row.
class TstPlots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        m_opened = recordScreens<PlotDetailsArgs>(recordOtherModules());
        // The observer notes what was opened, so the brochure test can compare kind, title and
        // address.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_docs << o; });
        ui::SystemOpener::setHandler([](const QUrl &) { return true; });
    }
    // Closes dialogs before the screens and clears the recordings last, so that whatever the old
    // screens still do during the 50 ms wait does not reach the next test.
    void init()
    {
        closeAllDialogs();
        m_h->reset();
        QTest::qWait(50);
        m_h->backend().clearRequests();
        m_opened->clear();
        m_docs.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase()
    {
        closeAllDialogs();
        m_h.reset();
    }

    // The hit test on outlines: first outline wins, non-zero winding, outside nothing.
    void hitTest_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("plot");
        QTest::newRow("inside the first") << QPointF(20, 20) << 0;
        QTest::newRow("inside the second") << QPointF(200, 50) << 1;
        // The point (80, 80) lies in the first outline, 10 to 110, and in the third, 60 to 160.
        // The lower index is returned.
        QTest::newRow("the overlap goes to the earlier plot") << QPointF(80, 80) << 0;
        QTest::newRow("the later plot outside the overlap") << QPointF(150, 150) << 2;
        QTest::newRow("between plots") << QPointF(115, 50) << -1;
        QTest::newRow("outside every plot") << QPointF(590, 450) << -1;
    }
    void hitTest()
    {
        QFETCH(QPointF, point);
        QFETCH(int, plot);
        // The result is an index into this list, or -1 for no hit, so the order of the outlines
        // decides who gets the overlap.
        const QList<QPainterPath> outlines{plots::outlineOf({{10, 10}, {110, 10}, {110, 110}, {10, 110}}),
                                           plots::outlineOf({{120, 10}, {220, 10}, {220, 110}, {120, 110}}),
                                           plots::outlineOf({{60, 60}, {160, 60}, {160, 160}, {60, 160}})};
        QCOMPARE(plots::hitTest(outlines, point), plot);
    }

    void fills_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QColor>("fill");
        // Picked has no effect on a reserved plot: the status is looked at first, and yellow is
        // left to available plots.
        QTest::newRow("reserved") << "3" << "true" << QColor(0xFF709FE6);
        QTest::newRow("sold") << "1" << "" << QColor(0xFFE65E43);
        QTest::newRow("available, picked") << "0" << "true" << QColor(0xFFFFEB3B);
        QTest::newRow("available") << "0" << "" << QColor(0xFF81D164);
        QTest::newRow("status 2 counts as available") << "2" << "" << QColor(0xFF81D164);
        QTest::newRow("empty status counts as available") << "" << "" << QColor(0xFF81D164);
    }
    void fills()
    {
        QFETCH(QString, status);
        QFETCH(QString, selected);
        QFETCH(QColor, fill);
        plotlisting::PlotDetail p;
        p.available_status = status;
        // The picked state is the text "true" and not a bool; an empty text means not picked.
        p.selected = selected;
        QCOMPARE(plots::fillOf(p), fill);
    }

    void labelOfASquare()
    {
        // The middle of this square is (50, 50). The label starts 4 to the left and 3 above it,
        // which gives (46, 47).
        QCOMPARE(plots::labelPosition({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), QPointF(46, 47));
        plots::PlotSelection a{"1", "Plot 1", "150", "0"}, b{"2", "Plot 2", "100", "0"};
        // The areas are texts that are added as numbers and written with one decimal, so 150 and
        // 100 give "250.0" and not "250".
        QCOMPARE(plots::totalAreaText({a, b}), QStringLiteral("250.0"));
        QCOMPARE(plots::selectedIds({a, b}), (QStringList{"1", "2"}));
    }

    // Starts with a failed load, retries, and then works on one map throughout. The selection
    // built by the taps is carried on to the booking, the details and the last checks, so a
    // changed tap early on alters the values expected later.
    void plotMap()
    {
        auto &b = m_h->backend();
        // The first request fails and the standing reply below it answers the retry.
        b.onNext(kPlotsOp, Reply{500, "down"});
        b.on(kPlotsOp, FakeBackend::json(listing(samplePlots())));
        auto *map = new PlotDisplayView(skyline(QString(), QString()), QStringLiteral("0"));
        m_h->show(map);
        // A failed load offers Retry; the bars still work (nothing picked: the alert).
        QVERIFY(waitUntil([&] { return map->body() == PlotDisplayView::Body::Failed; }));
        QCOMPARE(b.last(kPlotsOp).fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        // With nothing picked, proceeding shows an alert and opens no form, even while the map has
        // not loaded.
        QVERIFY(clickButton(map, QStringLiteral("PROCEED FOR BOOKING")));
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Please select a Plot."));
        QVERIFY(alert->press(QStringLiteral("CLOSE")));
        QVERIFY(noAlertOpen(300));
        QVERIFY(clickButton(map, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return map->body() == PlotDisplayView::Body::Map; }));
        QCOMPARE(map->outlines().size(), 6);
        QCOMPARE(map->title(), QStringLiteral("SKYLINE HEIGHTS"));

        // Taps in the view hit plots in box coordinates, also zoomed and panned.
        PlotMapView *view = map->map();
        // Converts the box point to a view point at the moment of the click, so the same
        // coordinates still hit the same plot after zooming and scrolling.
        auto tapBox = [&](const QPointF &p) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewPointOf(p)); };
        tapBox({20, 20});  // plot 11
        tapBox({150, 150}); // plot 13 (outside the overlap)
        tapBox({200, 50});  // plot 12
        // The ids stand in the order of the taps, not in the order of the listing, where 12 comes
        // before 13.
        QCOMPARE(plots::selectedIds(*map->selection()), (QStringList{"11", "13", "12"}));
        QCOMPARE(pixelAt(view, {30, 30}), QColor(0xFFFFEB3B));
        view->zoomBy(2.0);
        // Scrolls part of the way in both directions, so that the conversion has an offset to deal
        // with as well as a scale.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 3);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 4);
        // Lets the zoom and the scrolling take effect before the next click is worked out.
        QCoreApplication::processEvents();
        tapBox({150, 150}); // plot 13 again: untapped
        // A second tap takes plot 13 out and leaves the others in the order they were picked.
        QCOMPARE(plots::selectedIds(*map->selection()), (QStringList{"11", "12"}));
        QCOMPARE(map->plots().at(2).selected, QString());
        tapBox({590, 450}); // nothing
        QCOMPARE(map->selection()->size(), 2);
        screenshot(m_h->window(), QStringLiteral("plots-map-zoomed"));
        // Halving undoes the doubling above.
        view->zoomBy(0.5);
        QCoreApplication::processEvents();
        screenshot(m_h->window(), QStringLiteral("plots-map-selected"));
        // The fills are opaque over the red edges, the label in the middle.
        QCOMPARE(pixelAt(view, {350, 250}), QColor(0xFF709FE6));
        QCOMPARE(pixelAt(view, {320, 20}), QColor(0xFFE65E43));

        // Proceed: the ids in the order picked and the area text.
        QVERIFY(clickButton(map, QStringLiteral("PROCEED FOR BOOKING")));
        QCOMPARE(m_opened->last().key, QStringLiteral("BookaSaleFormView"));
        // The area is 150 + 100 for plots 11 and 12. Plot 13 with its 80.5 was put back and does
        // not count.
        QCOMPARE(argsOf(m_opened->last().door),
                 argsOf(booking::BookaSaleFormArgs{.mode = "InventoryNew", .flatNoIds = QStringList{"11", "12"}, .totalflatAreaCount = "250.0"}));
        closeTop();
        QVERIFY(clickButton(map, QStringLiteral("VIEW DETAILS")));
        QCOMPARE(m_opened->last().key, QStringLiteral("PlotDetailsView"));
        // Compares the pointers, so the details page has to receive the map's own list and not a
        // copy with the same content.
        QCOMPARE(m_opened->last().args<PlotDetailsArgs>()->selection.value(), map->selection()); // the same list
        closeTop();

        // Sold and reserved plots open their booking; without a record nothing opens.
        m_opened->clear();
        // Calls the tap directly with a box point, without a mouse click. Plot 14 is sold, so its
        // booking opens and the selection is left alone.
        map->tapAt({350, 50});
        QCOMPARE(m_opened->last().key, QStringLiteral("BookingDetailsView"));
        QCOMPARE(m_opened->last().args<bookings::BookingDetailsArgs>()->title, QStringLiteral("Neha Gupta Plot 14"));
        QCOMPARE(recordOf(m_opened->last().door), map->plots().at(3).booking());
        // The booking to load is the record's own.
        QCOMPARE(m_opened->last().args<bookings::BookingDetailsArgs>()->flatBuyerId.value(), QStringLiteral("B14"));
        closeTop();
        map->tapAt({350, 250});
        QCOMPARE(m_opened->last().key, QStringLiteral("BookaSaleFormView"));
        // The reservation goes on with its buyer, as the inventory grid's does.
        QCOMPARE(argsOf(m_opened->last().door),
                 argsOf(booking::BookaSaleFormArgs{.mode = "Reserve", .strBuyerID = "B15", .flatbuyerid = "B15", .flatidfk = "15"}));
        closeTop();
        map->tapAt({500, 250});
        // The recording was cleared before these three taps. Plots 14 and 15 each opened a screen,
        // and plot 16 has no booking record, so its tap added none.
        QCOMPARE(m_opened->size(), 2);
        QCOMPARE(map->selection()->size(), 2); // neither passed on nor changed
    }

    // Here the page is made with "1" where plotMap passes "0", and both the reserved plot and the
    // proceed step lead to the membership form instead of the sale form.
    void membershipPlots()
    {
        m_h->backend().on(kPlotsOp, FakeBackend::json(listing(samplePlots())));
        auto *map = new PlotDisplayView(lakeview(), QStringLiteral("1"));
        m_h->show(map);
        QVERIFY(waitUntil([&] { return map->loaded(); }));
        map->tapAt({350, 250});
        QCOMPARE(m_opened->last().key, QStringLiteral("MembershipFormView"));
        // The reserved plot travels in flatNoIds with its buyer id, whereas the sale form gets it
        // in flatidfk.
        QCOMPARE(argsOf(m_opened->last().door), argsOf(booking::MembershipFormArgs{.mode = "Reserve", .flatNoIds = QStringList{"15"}, .strBuyerID = "B15"}));
        closeTop();
        map->tapAt({20, 20});
        // The reservation opened before did not join the selection, so plot 11 goes on alone.
        map->proceedForBooking();
        QCOMPARE(argsOf(m_opened->last().door), argsOf(booking::MembershipFormArgs{.mode = "InventoryNew", .flatNoIds = QStringList{"11"}}));
        closeTop();
    }

    // Starts from a ready selection of three plots, as the map would hand it over, and follows the
    // photographs and the booking from there.
    void plotDetails()
    {
        auto &b = m_h->backend();
        Reply slow = FakeBackend::json(
            "{\"Response\":{\"error_code\":\"0\",\"plot_details\":["
            "{\"name\":\"Plot 12\",\"description\":\"East facing, 30 ft road.\",\"images\":[{\"name\":\"a.jpg\",\"title\":\"East\"},"
            "{\"name\":\"b.jpg\",\"title\":\"West\"},{\"name\":\"/c.jpg\",\"title\":\"North\"}]},"
            "{\"name\":\"Plot 15\",\"description\":\"Corner plot.\",\"images\":[]}]}}");
        // The delay leaves time to look at the page before the answer is in.
        slow.delayMs = 300;
        b.on(kPlotImagesOp, slow);
        auto selection = std::make_shared<QList<plots::PlotSelection>>(QList<plots::PlotSelection>{
            {"12", "Plot 12", "1800", "0"}, {"15", "Plot 15", "1200.5", "0"}, {"9", "Plot 9", "900", "0"}});
        auto *details = new PlotDetailsView(lakeview(), QStringLiteral("0"), selection);
        m_h->show(details);
        // While it waits the app bar is there to leave by.
        QVERIFY(showsText(details, QStringLiteral("LAKEVIEW PLOTS")));
        QVERIFY(b.waitFor(kPlotImagesOp));
        const auto req = b.last(kPlotImagesOp);
        QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "flat_id"}));
        // The ids are joined with commas in the order they were picked.
        QCOMPARE(req.field("flat_id"), QStringLiteral("12,15,9"));
        QVERIFY(waitUntil([&] { return details->loaded(); }));
        // Strips follow the answer and not the selection: three plots were asked for and two came
        // back.
        QCOMPARE(details->strips().size(), 2);
        // A plot without photographs keeps the full strip height and has no tiles.
        QCOMPARE(details->strips().at(1)->height(), 250);
        QCOMPARE(details->strips().at(1)->tiles().size(), 0);
        const auto tiles = details->strips().at(0)->tiles();
        QCOMPARE(tiles.size(), 3);
        // The name is appended to the path as it stands. A name with a leading slash, like the
        // third, ends up inside the folder, and one without runs on from the folder's name.
        QVERIFY(tiles.at(0)->property("url").toUrl().path().endsWith(QLatin1String("/media/backend/images/plot-direction-imga.jpg")));
        QVERIFY(tiles.at(2)->property("url").toUrl().path().endsWith(QLatin1String("/media/backend/images/plot-direction-img/c.jpg")));
        QCOMPARE(plotPhotoUrl(QStringLiteral("/../../secret.jpg")), QUrl()); // never out of the media folder
        screenshot(m_h->window(), QStringLiteral("plots-details"));

        // The third photograph first, then back to the first two.
        tapWidget(tiles.at(2));
        auto *full = waitForScreen<FullScreenImageDisplay>();
        QVERIFY(full);
        // The index counts from 0 and opens at the tapped photograph.
        QCOMPARE(full->current(), 2);
        QVERIFY(showsText(full, QStringLiteral("Lakeview Plots"))); // the title as given
        full->previous();
        full->previous();
        QCOMPARE(full->current(), 0);
        full->previous();
        // Going back from the first photograph stays there and does not wrap round to the last.
        QCOMPARE(full->current(), 0);
        closeTop();
        QVERIFY(clickButton(details, QStringLiteral("PROCEED FOR BOOKING")));
        // The area is 1800 + 1200.5 + 900 = 3900.5, including plot 9, for which the answer had no
        // details.
        QCOMPARE(argsOf(m_opened->last().door),
                 argsOf(booking::BookaSaleFormArgs{.mode = "InventoryNew", .flatNoIds = QStringList{"12", "15", "9"}, .totalflatAreaCount = "3900.5"}));
        closeTop();
        QCOMPARE(selection->size(), 3); // the map's list is not changed here
    }

    void brochureKinds_data()
    {
        QTest::addColumn<QString>("file");
        // The kind is passed as an int, which a data column takes without registering the enum as
        // a metatype.
        QTest::addColumn<int>("kind");
        QTest::newRow("plan.pdf") << "plan.pdf" << int(ui::DocumentKind::Pdf);
        QTest::newRow("plan.PDF ignores the case") << "plan.PDF" << int(ui::DocumentKind::Pdf);
        QTest::newRow("the last extension decides") << "tour.mp4.pdf.mp4" << int(ui::DocumentKind::Video);
        QTest::newRow("walkthrough.MP4") << "walkthrough.MP4" << int(ui::DocumentKind::Video);
        QTest::newRow("a picture") << "floor-plan.png" << int(ui::DocumentKind::Image);
    }
    void brochureKinds()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QCOMPARE(int(SalesBrochure::kindOf(file)), kind);
    }

    // Shows the page twice: first with an answer that has no list at all, then with four entries
    // of different kinds.
    void brochure()
    {
        auto &b = m_h->backend();
        b.onNext(kBrochureOp, FakeBackend::envelope("0", "ok"));
        auto *empty = new SalesBrochure(skyline(QString(), QString()));
        m_h->show(empty);
        QCOMPARE(empty->title(), QStringLiteral("SKYLINE HEIGHTS - "));
        QVERIFY(waitUntil([&] { return empty->loaded(); }));
        QVERIFY(showsText(empty, QStringLiteral("No Records Found")));
        // Each entry tests a case: a PDF with capitals in its extension, a video, a picture
        // without a name, and a spreadsheet.
        b.on(kBrochureOp, FakeBackend::envelope("0", "ok",
                                                "\"sell_brochure_plan\":[{\"brochure_plan_image\":\"plan.PDF\",\"plan_name\":\"Price sheet\"},"
                                                "{\"brochure_plan_image\":\"walk.mp4\",\"plan_name\":\"Walkthrough\",\"created_at\":\"2025-01-02 10:00:00\"},"
                                                "{\"brochure_plan_image\":\"floor.png\"},"
                                                "{\"brochure_plan_image\":\"costing.xlsx\",\"plan_name\":\"Costing\"}]"));
        auto *brochure = new SalesBrochure(skyline());
        m_h->show(brochure);
        QVERIFY(waitUntil([&] { return brochure->tiles().size() == 4; }));
        // The PDF sheet, the video camera (200) and the sheet of a spreadsheet, never the camera.
        const QStringList pictures{QStringLiteral("tilePdf"), QStringLiteral("tileVideo"), QString(), QStringLiteral("tileSpreadsheet")};
        for (int i = 0; i < 4; ++i) {
            // The third tile is a picture and has no fixed symbol to look for, so its empty name
            // skips the check.
            if (pictures.at(i).isEmpty())
                continue;
            auto *picture = brochure->tiles().at(i)->findChild<QLabel *>(pictures.at(i));
            QVERIFY2(picture, qPrintable(pictures.at(i)));
            QCOMPARE(picture->size(), QSize(200, 200));
        }
        QVERIFY(!brochure->tiles().at(3)->findChild<QLabel *>(QStringLiteral("tileVideo")));
        QCOMPARE(b.last(kBrochureOp).fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        screenshot(m_h->window(), QStringLiteral("plots-brochure"));
        tapWidget(brochure->tiles().at(0));
        tapWidget(brochure->tiles().at(1));
        QCOMPARE(m_docs.size(), 2);
        QCOMPARE(m_docs.at(0).kind, ui::DocumentKind::Pdf);
        QCOMPARE(m_docs.at(0).title, QStringLiteral("Price sheet"));
        QVERIFY(m_docs.at(0).address.path().endsWith(QLatin1String("/media/backend/images/brochure-plan/plan.PDF")));
        QCOMPARE(m_docs.at(1).kind, ui::DocumentKind::Video);
        // The tile tapped next belongs to the brochure, so the page has to be back in front first.
        ui::Navigator::instance().pop(); // the PDF page
        QVERIFY(waitForScreen<SalesBrochure>());
        tapWidget(brochure->tiles().at(2));
        QCOMPARE(m_docs.last().kind, ui::DocumentKind::Image);
        QCOMPARE(m_docs.last().title, QString()); // no name: an empty title
    }

private:
    std::unique_ptr<ScreenHarness> m_h;
    // The recorder writes to this same list, so it is cleared in init and not replaced.
    std::shared_ptr<QList<Opened>> m_opened;
    QList<ui::DocumentOpener::Opened> m_docs;
};

ORVANE_TEST_MAIN(TstPlots)
#include "tst_plots.moc"
