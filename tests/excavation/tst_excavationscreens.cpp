// The excavation log, its detail page and the add-vehicle form, driven as a
// person would against the fake backend: what is sent (fields in order), what
// a page, a filter, a pull and the form's return do to the list, the rows of
// each vehicle kind, the form's groups, pickers and checks, and the upload.

#include "TestMain.h"
#include "TestSupport.h"
#include "ExcavationTestData.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/excavation/AddVehicle.h"
#include "modules/excavation/Excavation.h"
#include "modules/excavation/ExcavationDetailPage.h"
#include "modules/excavation/ExcavationRows.h"
#include "modules/excavation/ExcavationScreen.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/TimePicker.h"
#include "ui/kit/Kit.h"

#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace orvane;
using namespace orvane::excavation;
using namespace excavationtest;
using orvane::testing::FakeBackend;

namespace {

// These service names are the keys under which the fake backend is given its replies and asked for
// the requests it received.
const QString kLists = QStringLiteral("ws-default-excavation-value");
const QString kPage = QStringLiteral("ws-excavation-list");
const QString kAdd = QStringLiteral("ws-excavation-add");

// Takes the first n field names in the order they were sent, so a test can check the order without
// listing the whole request. If there are fewer, mid() returns what there is and the comparison
// fails.
QStringList leadingKeys(const FakeBackend::Request &r, int n) { return r.fields.keys().mid(0, n); }

// Gives null when the page on top is of another kind. Tests use that to wait for the form to
// appear or to go away.
ExcavationScreen *currentLog() { return qobject_cast<ExcavationScreen *>(ui::Navigator::instance().current()); }
AddVehicle *currentForm() { return qobject_cast<AddVehicle *>(ui::Navigator::instance().current()); }

// Waits until no loading cover is left on the widget. A request is seen by the backend before its
// answer has been handled, so tests wait here before they act again or check what the answer did.
bool loadingGone(QWidget *w) { return testing::waitUntil([w] { return ui::CustomLoading::depth(w) == 0; }); }

// A wheel turn over the list, as a pull past the top (up) or the end (down).
void wheelPull(QWidget *viewport, int delta)
{
    // A positive delta turns the wheel up and a negative one down; 120 is one notch of a common
    // mouse. sendEvent() delivers at once, so the event may live on the stack.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent e(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &e);
    }
}

// The wait covers the time the dialog needs to appear. Callers that go on to use the result rely
// on it not being null.
ui::ChoiceDialog *openChoice() { return testing::waitForTopLevel<ui::ChoiceDialog>(); }

// Keeps just the labels, so the presence and order of rows can be compared apart from their
// values.
QStringList rowLabels(const QList<EntryRow> &rows)
{
    QStringList out;
    for (const EntryRow &r : rows)
        out << r.label;
    return out;
}

// Wraps the object in a full answer and sends it through the real reader, so the entry has the
// same defaults and conversions as one from the server. The result is used unchecked, so the
// object must be readable.
FinalExcavalionList entryOf(const QJsonObject &o)
{
    auto r = getExcavationListFromJson(QJsonDocument(QJsonObject{{"Response", QJsonObject{{"error_code", "0"},
                                                                                          {"final_excavalion_list", QJsonArray{o}}}}})
                                           .toJson(QJsonDocument::Compact));
    return r.value().Response->final_excavalion_list.at(0);
}

} // namespace

// One harness serves the whole run and is reset before each test. The list of opened documents is
// filled by an observer that stays installed, so it has to be emptied between tests as well.
class TstExcavationScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Holds the upload files that makeFile() writes. The directory is deleted together with this
    // object.
    QTemporaryDir files;
    QList<ui::DocumentOpener::Opened> opened;

    FakeBackend &backend() { return h->backend(); }

    // The project and tower a person would have chosen before opening the log. The ids come back
    // in the requests as project_id "101" and towar_id "201".
    ProjectContext context() const
    {
        ProjectContext c;
        c.projectId = QStringLiteral("101");
        c.towerId = QStringLiteral("201");
        c.projectName = QStringLiteral("Skyline Heights");
        c.towerName = QStringLiteral("Tower A");
        return c;
    }

    // Makes the log through the registry from its arguments, the way the application asks for a
    // screen, instead of calling a constructor. Returns null, with nothing shown, if the registry
    // gives another kind of widget.
    ExcavationScreen *showLog()
    {
        QWidget *w = ui::ScreenRegistry::instance().create(ExcavationArgs{.slabNo = QStringLiteral("Slab 1"), .slabId = QStringLiteral("201")}, context());
        auto *log = qobject_cast<ExcavationScreen *>(w);
        if (log)
            h->show(log);
        return log;
    }

    // A name ending in pdf, in either case, gets a minimal PDF text; other names get a small
    // image. The image data is PNG whatever the name says, so PHOTO.JPG holds PNG data.
    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        if (name.endsWith(QLatin1String("pdf"), Qt::CaseInsensitive)) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4\n%%EOF\n");
        } else {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(Qt::darkYellow);
            img.save(path, "PNG");
        }
        return path;
    }

    // A form opened straight with lists of our own.
    AddVehicle *showForm(const QStringList &vehicles, const QList<SlabDetail> &slabs = {},
                         std::shared_ptr<QList<SlabDetail>> shared = {})
    {
        // Ids count up from 1 by position, and the name "-" marks an entry without an id. {"JCB
        // 3DX", "-", "Truck / Dumper"} gives the ids "1", none and "3", which leaves the third
        // entry a truck.
        auto v = std::make_shared<QList<TruckSize>>();
        for (int i = 0; i < vehicles.size(); ++i)
            v->append(TruckSize{vehicles.at(i) == QLatin1String("-") ? std::nullopt : std::optional<QString>(QString::number(i + 1)),
                                vehicles.at(i), std::nullopt});
        auto sizes = std::make_shared<QList<TruckSize>>(QList<TruckSize>{{QStringLiteral("1"), QStringLiteral("10 Cum"), {}},
                                                                         {QStringLiteral("2"), QStringLiteral("16 Cum"), {}}});
        auto royalty = std::make_shared<QList<TruckSize>>(QList<TruckSize>{{QStringLiteral("5"), QStringLiteral("Hard Rock"), {}}});
        // A caller that passes its own list keeps hold of it and can see what the form writes
        // there. Otherwise the form gets a new list made from the slabs argument.
        if (!shared)
            shared = std::make_shared<QList<SlabDetail>>(slabs);
        auto *form = new AddVehicle(QStringLiteral("101"), QStringLiteral("Skyline Heights"), QStringLiteral("201"),
                                    QStringLiteral("Slab 1"), QStringLiteral("201"), QStringLiteral("Tower A"), sizes, royalty, v,
                                    shared);
        h->show(form);
        return form;
    }

    // Taps one line and then presses the closing button; an empty caption leaves the dialog open.
    // A failed QVERIFY here returns from this helper only, so the test that called it runs on,
    // though it is already marked as failed.
    void choose(ui::ChoiceDialog *d, int line, const QString &close = QStringLiteral("CLOSE"))
    {
        QVERIFY(d);
        QVERIFY(d->tapLine(line));
        if (!close.isEmpty())
            QVERIFY(d->press(close));
    }

    void fillTrip(AddVehicle *f)
    {
        f->field(AddVehicle::Field::VehicleNumber)->setText(QStringLiteral("MH 12 AB 4521"));
        f->openTruckSizePicker();
        choose(openChoice(), 1);
        f->field(AddVehicle::Field::CumLoaded)->setText(QStringLiteral("12.5"));
        f->openTypePicker();
        choose(openChoice(), 0, QStringLiteral("ADD"));
        f->field(AddVehicle::Field::ChallanNo)->setText(QStringLiteral("RC-0148"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        QVERIFY(files.isValid());
        // Comes before the first test because showLog() asks the registry for the screen.
        registerModule();
        // Records what would be opened, so detailDocuments() can check kind, title and address.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { opened << o; });
    }

    // Qt Test calls this before each test and again before each data row. The values below are set
    // after the reset so that it cannot undo them.
    void init()
    {
        h->reset();
        opened.clear();
        // This number is what the requests carry as user_id.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The upload sends this value in its Authorization header, which submission() checks.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("upload-value");
        // The truck is third among the vehicle types, where the form looks for its default. One
        // slab lacks "selected" and the other has it as null, so both must end up as not chosen.
        backend().on(kLists, pickLists(pickList({"JCB 3DX", "Poclain PC210", "Truck / Dumper"}),
                                       QJsonArray{QJsonObject{{"id", "201"}, {"name", "Slab 1"}},
                                                  QJsonObject{{"id", "202"}, {"name", "Slab 2"}, {"selected", QJsonValue()}}}));
    }

    // Runs after a failed test too. A dialog left open would otherwise be found by the next test
    // that waits for one of the same kind.
    void cleanup() { testing::closeAllDialogs(); }

    // ---- the log ----

    void logFieldsAndPages()
    {
        // Answers by the offset asked for: "0" gives two entries and the next offset "20", "20"
        // gives one entry and "21", and anything else gives an empty page that stays at "21".
        backend().on(kPage, [](const FakeBackend::Request &r) {
            if (r.field("offset") == QLatin1String("0"))
                return entryPage(QJsonArray{truckEntry("1", "MH 12 AB 4521"), shiftEntry("2")}, QStringLiteral("20"));
            if (r.field("offset") == QLatin1String("20"))
                return entryPage(QJsonArray{truckEntry("3", "MH 12 AB 4000")}, QStringLiteral("21"));
            return entryPage(QJsonArray{}, QStringLiteral("21"));
        });
        ExcavationScreen *log = showLog();
        QVERIFY(log);
        QVERIFY(backend().waitFor(kLists));
        QVERIFY(backend().waitFor(kPage));
        const FakeBackend::Request lists = backend().last(kLists);
        // The fake keeps the fields in the order they were sent, so this checks order as well as
        // names.
        QCOMPARE(leadingKeys(lists, 2), (QStringList{"user_id", "towar_id"}));
        QCOMPARE(lists.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(lists.field("towar_id"), QStringLiteral("201"));
        // The pick lists are asked for by tower alone, although the log was opened for one slab.
        QVERIFY(!lists.fields.keys().contains(QStringLiteral("slab_id")));
        const FakeBackend::Request first = backend().last(kPage);
        QCOMPARE(leadingKeys(first, 8),
                 (QStringList{"user_id", "project_id", "towar_id", "slab_id", "type_royality_id", "offset", "truck_id", "limit"}));
        QCOMPARE(first.field("project_id"), QStringLiteral("101"));
        QCOMPARE(first.field("slab_id"), QStringLiteral("201"));
        QCOMPARE(first.field("offset"), QStringLiteral("0"));
        QCOMPARE(first.field("limit"), QStringLiteral("20"));
        // The backend has the request before the screen has drawn the answer, so the cards are
        // waited for and not read at once.
        QVERIFY(testing::waitUntil([&] { return log->cards().size() == 2; }));
        QVERIFY(loadingGone(log));
        QVERIFY(testing::showsText(log, QStringLiteral("Slab 1 - Excavation")));
        QCOMPARE(log->tiles().size(), 3);
        // No filter entry with the empty id: empty parentheses and count.
        QCOMPARE(log->totalsText(), QStringLiteral("Total Number of Trucks () : "));
        // The pick lists come with a request of their own and may arrive later than the first
        // page.
        QVERIFY(testing::waitUntil([&] { return log->pickLists().slabs->size() == 2; }));
        // The server sent null for this slab; the log's own list already holds the "0" that the
        // reader put there.
        QCOMPARE(log->pickLists().slabs->at(1).selected.value_or(QString()), QStringLiteral("0"));
        testing::screenshot(log, QStringLiteral("excavation-log"));

        // Pull up: the next page replaces the shown one.
        wheelPull(log->findChild<QScrollArea *>()->viewport(), -120);
        QVERIFY(backend().waitFor(kPage, 2));
        QCOMPARE(backend().last(kPage).field("offset"), QStringLiteral("20"));
        QVERIFY(testing::waitUntil([&] { return log->cards().size() == 1; }));
        // The offset is the one the server returned, not a sum of what was asked and how many
        // entries came: one entry after "20" happens to give "21" here, but two entries after "0"
        // gave "20".
        QCOMPARE(log->offset(), QStringLiteral("21"));
        // Past the last page: the empty answer keeps everything.
        QVERIFY(loadingGone(log));
        // Calls the same step as a pull directly; what matters here is the empty answer and not
        // the gesture.
        log->loadMore();
        QVERIFY(backend().waitFor(kPage, 3));
        QCOMPARE(backend().last(kPage).field("offset"), QStringLiteral("21"));
        QVERIFY(loadingGone(log));
        // An empty page neither clears the cards nor moves the offset, so another pull asks for
        // "21" again.
        QCOMPARE(log->cards().size(), 1);
        QCOMPARE(log->offset(), QStringLiteral("21"));
        QCOMPARE(log->shownPage()->final_excavalion_list.at(0).vehicel_no.value_or(QString()), QStringLiteral("MH 12 AB 4000"));
    }

    void filtersAndPulls()
    {
        // Only truck size "3" has no entries. The other requests get the same single entry, so the
        // changes below come from the filters and not from new data.
        backend().on(kPage, [](const FakeBackend::Request &r) {
            if (r.field("truck_id") == QLatin1String("3"))
                return entryPage(QJsonArray{}, QStringLiteral("0")); // none booked
            return entryPage(QJsonArray{truckEntry("1", "MH 12 AB 4521")}, QStringLiteral("20"));
        });
        ExcavationScreen *log = showLog();
        QVERIFY(backend().waitFor(kPage));
        QVERIFY(testing::waitUntil([&] { return log->showsPage(); }));
        QVERIFY(loadingGone(log));

        // A tile: offset "0", its royalty type; the tile turns black.
        QTest::mouseClick(log->tiles().at(2), Qt::LeftButton);
        QVERIFY(backend().waitFor(kPage, 2));
        QCOMPARE(backend().last(kPage).field("type_royality_id"), QStringLiteral("3"));
        QCOMPARE(backend().last(kPage).field("offset"), QStringLiteral("0"));
        QVERIFY(loadingGone(log));
        // The mark is a dynamic property on the tile, so the test need not read colours. Checking
        // the first tile as well shows that the mark is not on both.
        QVERIFY(log->tiles().at(2)->property("chosen").toBool());
        QVERIFY(!log->tiles().at(0)->property("chosen").toBool());

        // The truck filter: a choice, then CLOSE sends nothing...
        QTest::mouseClick(log->filterButton(), Qt::LeftButton);
        ui::ChoiceDialog *d = openChoice();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("FILTER TRUCK SIZE"));
        QCOMPARE(d->lines(), (QStringList{"10 Cum", "16 Cum", "20 Cum"}));
        QCOMPARE(d->buttonTexts(), (QStringList{"CLOSE", "Filter"}));
        // Both buttons have a fixed width of 250, which is why the card has to grow to place them
        // side by side.
        for (const QString &caption : d->buttonTexts()) {
            QAbstractButton *b = testing::findButton(d, caption);
            QVERIFY(b);
            QCOMPARE(b->width(), 250);
        }
        // The card widens to hold both (once its layout has run).
        QTRY_VERIFY(testing::findButton(d, QStringLiteral("CLOSE"))->geometry().right()
                    < testing::findButton(d, QStringLiteral("Filter"))->geometry().left());
        testing::screenshot(d, QStringLiteral("excavation-truck-filter"));
        QVERIFY(d->tapLine(2));
        QCOMPARE(d->marks(), (QList<bool>{false, false, true}));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        // Nothing can be waited for when nothing should be sent, so a short pause gives a wrong
        // request time to show up. The count stays at 2: the first page and the tile.
        QTest::qWait(50);
        QCOMPARE(backend().count(kPage), 2);
        // ...and the choice goes with the next pull up; 20 Cum has no entry:
        // the page, the totals and the header stay.
        log->loadMore();
        QVERIFY(backend().waitFor(kPage, 3));
        // CLOSE did not drop the choice. The pull sends it with the running offset "20" and does
        // not start again from "0".
        QCOMPARE(backend().last(kPage).field("truck_id"), QStringLiteral("3"));
        QCOMPARE(backend().last(kPage).field("offset"), QStringLiteral("20"));
        QVERIFY(loadingGone(log));
        // The empty answer left the old page in place, while the filter itself remains set to "3".
        QVERIFY(log->showsPage());
        QCOMPARE(log->truckFilter(), QStringLiteral("3"));

        // "Filter": offset "0" and the chosen size; its count in the header.
        log->openTruckFilter();
        d = openChoice();
        QVERIFY(d->tapLine(1));
        QVERIFY(d->press(QStringLiteral("Filter")));
        QVERIFY(backend().waitFor(kPage, 4));
        // "Filter" sends at once and starts from the first page, with the id "2" of "16 Cum" in
        // place of the earlier choice.
        QCOMPARE(backend().last(kPage).field("truck_id"), QStringLiteral("2"));
        QCOMPARE(backend().last(kPage).field("offset"), QStringLiteral("0"));
        QVERIFY(loadingGone(log));
        // The name in the parentheses is the chosen size, and the number is the value of that
        // size's entry in the filter list.
        QCOMPARE(log->totalsText(), QStringLiteral("Total Number of Trucks (16 Cum) : 4"));

        // Pull down: first page, truck filter cleared, royalty type kept;
        // nothing shown until the answer.
        backend().onNext(kPage, [] {
            // The delay of 300 ms keeps the answer back long enough to see the log between request
            // and reply. An immediate answer could put the page back before the check that nothing
            // is shown. The lambda is called on the spot, so a reply and not a handler is passed.
            FakeBackend::Reply r = entryPage(QJsonArray{truckEntry("1", "MH 12 AB 4521")}, QStringLiteral("20"));
            r.delayMs = 300;
            return r;
        }());
        wheelPull(log->findChild<QScrollArea *>()->viewport(), 120);
        QVERIFY(backend().waitFor(kPage, 5));
        QVERIFY(!log->showsPage());
        const FakeBackend::Request pulled = backend().last(kPage);
        QCOMPARE(pulled.field("offset"), QStringLiteral("0"));
        // The two filters are treated differently by a pull down: the truck size is emptied, and
        // the royalty type from the tile tapped earlier is sent again.
        QCOMPARE(pulled.field("truck_id"), QString());
        QCOMPARE(pulled.field("type_royality_id"), QStringLiteral("3"));
        QVERIFY(testing::waitUntil([&] { return log->showsPage(); }));
        // The entry chosen before the pull still names the header.
        QCOMPARE(log->totalsText(), QStringLiteral("Total Number of Trucks (16 Cum) : 4"));
    }

    void emptySlabAndReturnFromForm()
    {
        // Here the very first page is empty. Unlike the empty answers in the tests above, there is
        // no earlier page to keep, so the empty state appears.
        backend().on(kPage, entryPage(QJsonArray{}, QStringLiteral("0")));
        ExcavationScreen *log = showLog();
        QVERIFY(backend().waitFor(kPage));
        QVERIFY(loadingGone(log));
        QVERIFY(!log->showsPage());
        QVERIFY(!log->filterButton()->isVisible());
        QVERIFY(testing::findButton(log, QStringLiteral("ADD VEHICLE")));
        testing::screenshot(log, QStringLiteral("excavation-log-empty"));
        // The form takes its lists from the log, so they must have arrived before it is opened.
        QVERIFY(testing::waitUntil([&] { return log->pickLists().vehicleTypes->size() == 3; }));

        // The empty state's box opens the form with the log's own lists.
        QVERIFY(testing::clickButton(log->findChild<QWidget *>(QStringLiteral("emptyState")), QStringLiteral("ADD VEHICLE")));
        AddVehicle *form = nullptr;
        // The condition stores the page as it tests it, so form is set once the wait succeeds.
        QVERIFY(testing::waitUntil([&] { return (form = currentForm()) != nullptr; }));
        // Compares the pointers, not the contents: the form works on the log's own slab list. With
        // a copy, slabs chosen in the form would be lost to the log.
        QCOMPARE(form->slabs().get(), log->pickLists().slabs.get());
        // Counted before the form closes, so the wait below can be met only by a new request.
        // Coming back loads the first page again without a truck filter.
        const int before = backend().count(kPage);
        ui::Navigator::instance().popPage(form);
        QVERIFY(backend().waitFor(kPage, before + 1));
        QCOMPARE(backend().last(kPage).field("offset"), QStringLiteral("0"));
        QCOMPARE(backend().last(kPage).field("truck_id"), QString());
    }

    // ---- rows of both kinds ----

    void entryRows_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QStringList>("card");
        QTest::addColumn<QStringList>("detail");
        QJsonObject noKind = shiftEntry("9");
        // With the kind gone, the entry must fall to the hired rows. With the charges gone too, it
        // tests the "₹ 0.00" shown in their place.
        noKind.remove(QStringLiteral("vehicel_type"));
        noKind.remove(QStringLiteral("hiring_charges"));
        const QStringList hiredCard{"Vehicle Type", "Hiring Charges", "Shift Required", "Used From", "Challan No", "Date"};
        const QStringList hiredDetail{"Vehicle Type", "Shift From", "Shift To", "Shift Required", "Hiring Charges",
                                      "Royality Challan No", "Used For", "Date", "Remark"};
        // The lists fix both the labels and their order. The card leaves out rows that the detail
        // page has, such as "Used For" and "Remark", and the two name the challan row differently.
        QTest::newRow("3: a truck") << truckEntry("1", "MH 12 AB 4521", {"a.pdf"})
                                    << QStringList{"Vehicle Type", "Vehicle Number", "Truck Size", "Challan No", "CUM Loaded", "Type", "Date"}
                                    << QStringList{"Vehicle Type", "Vehicle Number", "Truck Size", "Royality Challan No", "CUM Loaded",
                                                   "Type", "Upload Challan", "Used For", "Date", "Remark"};
        // The lambda runs at once to change the kind of a ready entry to "2".
        QTest::newRow("2: hired") << [] { QJsonObject o = shiftEntry("8"); o["vehicel_type"] = "2"; return o; }() << hiredCard << hiredDetail;
        QTest::newRow("missing: hired") << noKind << hiredCard << hiredDetail;
    }

    void entryRows()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QStringList, card);
        QFETCH(QStringList, detail);
        const FinalExcavalionList e = entryOf(entry);
        // The rows take the current day as an argument, so a fixed day keeps the results
        // independent of the clock.
        const QDate today(2024, 4, 1);
        QCOMPARE(rowLabels(cardRows(e, today)), card);
        QCOMPARE(rowLabels(detailRows(e, today)), detail);
        // Finds the first row with the label. "(none)" tells a row that is not there from a row
        // whose value is empty.
        const auto value = [](const QList<EntryRow> &rows, const QString &label) {
            for (const EntryRow &r : rows)
                if (r.label == label)
                    return r.value;
            return QStringLiteral("(none)");
        };
        if (e.isTruck()) {
            QCOMPARE(value(cardRows(e, today), "Date"), QStringLiteral("12-03-2024 by Ravi Kumar"));
            QCOMPARE(value(cardRows(e, today), "Vehicle Number"), QStringLiteral("MH 12 AB 4521"));
        } else {
            // The card's "Used From" and the detail page's "Used For" show different values of the
            // same entry, "Footing trench" and "Slab 2". They must not be merged because the
            // labels look alike.
            QCOMPARE(value(cardRows(e, today), "Used From"), QStringLiteral("Footing trench"));
            QCOMPARE(value(detailRows(e, today), "Used For"), QStringLiteral("Slab 2"));
            QCOMPARE(value(detailRows(e, today), "Shift From"), QStringLiteral("13-03-2024 - 8:00 AM"));
            QCOMPARE(value(cardRows(e, today), "Hiring Charges"),
                     entry.contains("hiring_charges") ? QStringLiteral("₹ 18,500.00") : QStringLiteral("₹ 0.00"));
        }
    }

    void missingValues()
    {
        // Starts from a complete truck entry and takes values away, so the entry keeps its truck
        // rows and index 1 is the vehicle number in both lists.
        QJsonObject o = truckEntry("1", "x");
        o.remove(QStringLiteral("vehicel_no"));
        o.remove(QStringLiteral("excavation_updated_at"));
        o.remove(QStringLiteral("user_name"));
        const FinalExcavalionList e = entryOf(o);
        const QDate today(2024, 4, 1);
        QCOMPARE(cardRows(e, today).at(1).value, QString());          // the card: empty
        QCOMPARE(detailRows(e, today).at(1).value, QStringLiteral("--")); // the detail page: "--"
        // Without an update date the row falls back to the day passed in, 1 April 2024. Without a
        // user name the text ends in "by " and a blank.
        QCOMPARE(cardRows(e, today).last().value, QStringLiteral("01-04-2024 by "));
        // Quantities get two decimals, and a missing one counts as zero.
        QCOMPARE(quantityText(QStringLiteral("12.5")), QStringLiteral("12.50"));
        QCOMPARE(quantityText(std::nullopt), QStringLiteral("0.00"));
        // Charges that are not a number are shown as they were sent and not turned into an amount.
        QCOMPARE(hiringChargesText(QStringLiteral("on request")), QStringLiteral("on request"));
    }

    void detailDocuments()
    {
        // Three endings matter here: lower case, upper case, and a dot with nothing after it.
        const FinalExcavalionList e = entryOf(truckEntry("1", "MH 12 AB 4521", {"a.pdf", "b.PDF", "c."}));
        auto *page = new ExcavationDetailPage(QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"), QStringLiteral("Slab 1"), e);
        h->show(page);
        QCOMPARE(page->tiles().size(), 3);
        QVERIFY(testing::showsText(page, QStringLiteral("A.pdf")));
        // The caption has a capital first letter and a lower-case ending, so "b.PDF" reads
        // "B.pdf". The name itself is not changed: the title and address below still have "a.pdf".
        QVERIFY(testing::showsText(page, QStringLiteral("B.pdf")));
        QVERIFY(testing::showsText(page, QStringLiteral("C.")));
        QVERIFY(testing::showsText(page, QStringLiteral("Upload Challan")));
        testing::screenshot(page, QStringLiteral("excavation-detail"));
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(page->tiles().at(i), Qt::LeftButton);
            // The viewer opened by a tile is taken off again before the next tap, so each click
            // meets the detail page and the record grows by one.
            QVERIFY(testing::waitUntil([&] { return opened.size() == i + 1; }));
            ui::Navigator::instance().pop();
        }
        QCOMPARE(opened.at(0).kind, ui::DocumentKind::Pdf);
        QCOMPARE(opened.at(1).kind, ui::DocumentKind::Pdf); // either case: a PDF
        // A name without a readable ending is treated as an image, the kind for whatever is not a
        // PDF.
        QCOMPARE(opened.at(2).kind, ui::DocumentKind::Image);
        QCOMPARE(opened.at(0).title, QStringLiteral("a.pdf"));
        QVERIFY(opened.at(0).address.path().endsWith(QStringLiteral("/images/excavation/a.pdf")));

        // Without documents: no "Upload Challan", no tile.
        auto *bare = new ExcavationDetailPage(QStringLiteral("Skyline Heights"), QString(), QStringLiteral("Slab 1"),
                                              entryOf(shiftEntry("2")));
        h->show(bare);
        QVERIFY(bare->tiles().isEmpty());
        QVERIFY(!testing::showsText(bare, QStringLiteral("Upload Challan")));
        // The project name is shown in capitals, although it was passed in mixed case, and the
        // page also opens with an empty tower name.
        QVERIFY(testing::showsText(bare, QStringLiteral("SKYLINE HEIGHTS")));
    }

    // ---- the form ----

    void defaultVehicleType_data()
    {
        // The default is the third entry of the list, whatever its name. showForm() numbers the
        // entries, so the third has id "3" and is the truck.
        QTest::addColumn<QStringList>("vehicles");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("trip");
        QTest::newRow("third is the truck") << QStringList{"JCB 3DX", "Poclain PC210", "Truck / Dumper"} << "3" << "Truck / Dumper" << true;
        // The third entry is still chosen and its name shown, but its missing id becomes "0",
        // which is not the truck's, so the shift group appears.
        QTest::newRow("third without id") << QStringList{"JCB 3DX", "Poclain PC210", "-"} << "0" << "-" << false;
        // With fewer than three entries nothing is chosen, even if one of them is named like the
        // truck. An empty id also leads to the shift group.
        QTest::newRow("two entries: no default") << QStringList{"JCB 3DX", "Truck / Dumper"} << "" << "" << false;
    }

    void defaultVehicleType()
    {
        QFETCH(QStringList, vehicles);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, trip);
        AddVehicle *f = showForm(vehicles);
        QCOMPARE(f->vehicleTypeId(), id);
        QCOMPARE(f->field(AddVehicle::Field::VehicleType)->text(), name);
        QCOMPARE(f->showsTripGroup(), trip);
        // isVisibleTo() asks whether the field would show if the form did, so the result does not
        // depend on the state of the window. The two groups exclude each other: one of these
        // fields is shown and the other hidden.
        QCOMPARE(f->field(AddVehicle::Field::VehicleNumber)->isVisibleTo(f), trip);
        QCOMPARE(f->field(AddVehicle::Field::HiringCharges)->isVisibleTo(f), !trip);
        QCOMPARE(f->field(AddVehicle::Field::Date)->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        // One field serves both groups under a different label.
        QVERIFY(testing::showsText(f, trip ? QStringLiteral("Excavation From.") : QStringLiteral("Used For.")));
    }

    void vehicleTypePicker()
    {
        // The entry in the middle has no id, and the truck is third, so the form opens with the
        // truck group.
        AddVehicle *f = showForm({"JCB 3DX", "-", "Truck / Dumper"});
        QVERIFY(f->showsTripGroup());
        f->openVehicleTypePicker();
        ui::ChoiceDialog *d = openChoice();
        QCOMPARE(d->title(), QStringLiteral("SELECT VEHICLE TYPE"));
        QCOMPARE(d->buttonTexts(), (QStringList{"CLOSE", "ADD"}));
        QCOMPARE(d->marks(), (QList<bool>{false, false, true}));
        // A tap chooses at once; the dialog stays open.
        QVERIFY(d->tapLine(1));
        QVERIFY(d->isVisible());
        // A missing id becomes "-1" when the entry is tapped, but "0" when it is the default. Both
        // differ from the truck's "3", so either leads to the shift group.
        QCOMPARE(f->vehicleTypeId(), QStringLiteral("-1")); // an entry without id
        QVERIFY(!f->showsTripGroup());
        QCOMPARE(d->marks(), (QList<bool>{false, false, false})); // no entry has the id "-1"
        QVERIFY(d->tapLine(0));
        QCOMPARE(f->vehicleTypeId(), QStringLiteral("1"));
        // The choice was made by the tap before; ADD closes the dialog and leaves the form with
        // "JCB 3DX".
        QVERIFY(d->press(QStringLiteral("ADD")));
        QCOMPARE(f->field(AddVehicle::Field::VehicleType)->text(), QStringLiteral("JCB 3DX"));
        QVERIFY(f->field(AddVehicle::Field::ShiftFromDate)->isVisibleTo(f));
    }

    void slabSelection()
    {
        // The test keeps this list and passes it to two forms in turn, in the role the log has in
        // the application.
        auto shared = std::make_shared<QList<SlabDetail>>(QList<SlabDetail>{
            {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("0")},
            {QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("0")},
            {QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("0")}});
        AddVehicle *f = showForm({"JCB 3DX", "Poclain PC210", "Truck / Dumper"}, {}, shared);
        auto *from = f->field(AddVehicle::Field::ExcavationFrom);
        QVERIFY(testing::clickButton(f, QStringLiteral("Select Slab")));
        ui::ChoiceDialog *d = openChoice();
        QCOMPARE(d->title(), QStringLiteral("SELECT SLAB"));
        // Taps on this dialog mark several lines, and the field follows each tap. The names are
        // joined with a blank and then a comma: "A ,B".
        QVERIFY(d->tapLine(0));
        QVERIFY(d->tapLine(1));
        QCOMPARE(from->text(), QStringLiteral("A ,B"));
        // A second tap on a marked line takes the slab out again.
        QVERIFY(d->tapLine(0));
        QCOMPARE(from->text(), QStringLiteral("B"));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QCOMPARE(selectedSlabNames(*shared), QStringLiteral("B"));

        // Typing re-derives the choice: exact names, pieces trimmed.
        from->selectAll();
        // Key clicks stand for a person typing. "A, C" is cut at the comma and the blank before C
        // dropped, so A and C become chosen and B loses its mark.
        QTest::keyClicks(from, QStringLiteral("A, C"));
        QCOMPARE((QList<bool>{shared->at(0).isSelected(), shared->at(1).isSelected(), shared->at(2).isSelected()}),
                 (QList<bool>{true, false, true}));
        from->clear();
        // Upper and lower case count: "a" is not slab "A", so nothing is chosen.
        QTest::keyClicks(from, QStringLiteral("a"));
        QCOMPARE(selectedSlabNames(*shared), QString());

        // The choice lives in the log's entries: a new form shows it marked,
        // with an empty field.
        from->clear();
        // Leaves B chosen in the shared list before the first form is closed, so the second form
        // has a mark to show.
        QTest::keyClicks(from, QStringLiteral("B"));
        ui::Navigator::instance().popPage(f);
        AddVehicle *again = showForm({"JCB 3DX", "Poclain PC210", "Truck / Dumper"}, {}, shared);
        QCOMPARE(again->field(AddVehicle::Field::ExcavationFrom)->text(), QString());
        again->openSlabPicker();
        QCOMPARE(openChoice()->marks(), (QList<bool>{false, true, false}));
    }

    void dateBounds()
    {
        const QDateTime now(QDate(2024, 3, 12), QTime(9, 0));
        // The first day allowed is two days before the current one, so 12 March gives 10 March.
        // The time of day plays no part in this example.
        QCOMPARE(AddVehicle::firstExcavationDay(now), QDate(2024, 3, 10));
        AddVehicle *f = showForm({"JCB 3DX", "Poclain PC210", "Truck / Dumper"});
        f->pickExcavationDate();
        auto *d = testing::waitForTopLevel<ui::CalendarDateDialog>();
        QVERIFY(d);
        const QDate today = QDate::currentDate();
        // The same rule seen in the dialog, measured from the real current day. The last day is 1
        // January 2030, with both ends of the range allowed.
        QVERIFY(d->withinBounds(today.addDays(-2)));
        QVERIFY(!d->withinBounds(today.addDays(-3)));
        QVERIFY(d->withinBounds(QDate(2030, 1, 1)));
        QVERIFY(!d->withinBounds(QDate(2030, 1, 2)));
        d->pickDay(today.addDays(-1));
        QVERIFY(d->press(QStringLiteral("OK")));
        QCOMPARE(f->field(AddVehicle::Field::Date)->text(), today.addDays(-1).toString(QStringLiteral("dd-MM-yyyy")));

        // The shift dates: 1 January 2000 to today.
        f->openVehicleTypePicker();
        choose(openChoice(), 0);
        // The argument picks the end of the shift: true fills the from field, and false, as in the
        // time picker below, the to field.
        f->pickShiftDate(true);
        d = testing::waitForTopLevel<ui::CalendarDateDialog>();
        QVERIFY(d);
        QVERIFY(d->withinBounds(QDate(2000, 1, 1)));
        QVERIFY(!d->withinBounds(QDate(1999, 12, 31)));
        QVERIFY(!d->withinBounds(today.addDays(1)));
        d->pickDay(QDate(2024, 3, 13));
        QVERIFY(d->press(QStringLiteral("OK")));
        QCOMPARE(f->field(AddVehicle::Field::ShiftFromDate)->text(), QStringLiteral("13-03-2024"));
        f->pickShiftTime(false);
        auto *t = testing::waitForTopLevel<ui::TimePicker>();
        QVERIFY(t);
        // Set in 24 hours and written in 12: 16:30 becomes "4:30 PM". This text is what the form
        // keeps in the field.
        t->setTime(QTime(16, 30));
        QVERIFY(t->press(QStringLiteral("OK")));
        QCOMPARE(f->field(AddVehicle::Field::ShiftToTime)->text(), QStringLiteral("4:30 PM"));
    }

    void messagesPerGroup()
    {
        AddVehicle *f = showForm({"JCB 3DX", "Poclain PC210", "Truck / Dumper"});
        // Empties the record of requests, so the zero at the end speaks for this form alone.
        backend().clearRequests();
        QVERIFY(testing::clickButton(f, QStringLiteral("SUBMIT")));
        // The messages follow the order of the rows. Vehicle type and date have no message, since
        // the form fills both when it opens.
        QCOMPARE(f->shownErrors(), (QStringList{"Vehicle Number Cannot be Empty", "Truck Size Cannot be Empty",
                                                "CUM. Loaded Cannot be Empty", "Type Cannot be Empty",
                                                "Royality Challan No Cannot be Empty", "Excavation From Cannot be Empty."}));
        testing::screenshot(f, QStringLiteral("excavation-form-trip"));

        // The shift group: its own rows; the trip rows are not checked.
        f->openVehicleTypePicker();
        choose(openChoice(), 0);
        f->field(AddVehicle::Field::ShiftRequired)->setText(QStringLiteral("1 Shift"));
        QVERIFY(testing::clickButton(f, QStringLiteral("SUBMIT")));
        // "Shift Time" appears twice, once for the from time and once for the to time. Shift
        // Required was filled above, so its message is missing, and the messages of the trip rows
        // have gone.
        QCOMPARE(f->shownErrors(), (QStringList{"Shift From Cannot be Empty", "Shift Time Cannot be Empty", "Shift To Cannot be Empty",
                                                "Shift Time Cannot be Empty", "Hiring Charges Cannot be Empty",
                                                "Royality Challan No Cannot be Empty", "Used For Cannot be Empty."}));
        testing::screenshot(f, QStringLiteral("excavation-form-shift"));
        // Gives a wrongly sent upload time to arrive before the count is read.
        QTest::qWait(50);
        QCOMPARE(backend().count(kAdd), 0);
    }

    void submission()
    {
        auto shared = std::make_shared<QList<SlabDetail>>(QList<SlabDetail>{
            {QStringLiteral("201"), QStringLiteral("Slab 1"), QStringLiteral("0")},
            {QStringLiteral("202"), QStringLiteral("Slab 2"), QStringLiteral("0")}});
        // The delay of 200 ms keeps the first upload under way while the second click comes, which
        // is the case the double click is meant to test.
        backend().on(kAdd, [] {
            FakeBackend::Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Vehicle added"));
            r.delayMs = 200;
            return r;
        }());
        h->show(new QWidget); // the page the form returns to
        AddVehicle *f = showForm({"JCB 3DX", "Poclain PC210", "Truck / Dumper"}, {}, shared);
        fillTrip(f);
        // Slabs chosen in the other order are written and sent in list order.
        f->openSlabPicker();
        ui::ChoiceDialog *d = openChoice();
        // Slab 2 is tapped before Slab 1, yet the field and the JSON below list Slab 1 first,
        // because both are built by going through the shared list.
        QVERIFY(d->tapLine(1));
        QVERIFY(d->tapLine(0));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        f->remarkField()->setPlainText(QStringLiteral("East side"));
        const QString pdf = makeFile(QStringLiteral("challan.pdf"));
        const QString photo = makeFile(QStringLiteral("PHOTO.JPG"));
        f->files()->addPath(pdf);
        // The same path is added twice on purpose. The strip keeps both, and both are uploaded as
        // parts of their own.
        f->files()->addPath(pdf);
        f->files()->addPath(photo);
        QCOMPARE(f->files()->tiles().size(), 3); // PHOTO.JPG has its tile and cross
        // A double click sends once.
        QAbstractButton *submit = testing::findButton(f, QStringLiteral("SUBMIT"));
        QTest::mouseClick(submit, Qt::LeftButton);
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY(backend().waitFor(kAdd));
        // The dialog comes after the answer, so by the time the requests are counted a second
        // upload would have had its chance to be sent.
        ui::PlainDialog *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(backend().count(kAdd), 1);
        const FakeBackend::Request r = backend().last(kAdd);
        // Compares the complete list of text parts in order. The shift fields are in it although
        // the form shows the truck group, so the server gets the same parts for both kinds.
        QCOMPARE(r.textPartNames(),
                 (QStringList{"user_id", "project_id", "slab_id", "towar_id", "vehicle_type", "vehicle_no", "truck_size",
                              "cum_loaded_value", "type_royality", "chalan_no", "from_excution", "excution_date", "hiring_charges",
                              "shift_start_date", "shift_end_date", "shift_start_time", "shift_end_time", "used_for",
                              "shift_required", "slab_json", "remark"}));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer upload-value"));
        QVERIFY(!r.textPartNames().contains(QStringLiteral("device_type")));
        QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(r.field("vehicle_type"), QStringLiteral("3"));
        QCOMPARE(r.field("vehicle_no"), QStringLiteral("MH 12 AB 4521"));
        // The pickers show names but the form sends ids: "2" stands for "16 Cum" and "5" for "Hard
        // Rock".
        QCOMPARE(r.field("truck_size"), QStringLiteral("2"));
        QCOMPARE(r.field("type_royality"), QStringLiteral("5"));
        QCOMPARE(r.field("from_excution"), QStringLiteral("Slab 1 ,Slab 2"));
        // The one field under the two labels is sent twice, so both parts have the same text.
        QCOMPARE(r.field("used_for"), r.field("from_excution"));
        // A field of the hidden group that was never filled is sent as an empty part and not left
        // out.
        QCOMPARE(r.field("hiring_charges"), QString());
        QCOMPARE(r.field("slab_json"), QStringLiteral("[{\"id\":\"201\",\"name\":\"Slab 1\",\"selected\":\"1\"},"
                                                      "{\"id\":\"202\",\"name\":\"Slab 2\",\"selected\":\"1\"}]"));
        QCOMPARE(r.field("remark"), QStringLiteral("East side"));
        const QList<FakeBackend::Part> parts = r.fileParts();
        QCOMPARE(parts.size(), 3);
        // The brackets belong to the part's name, as is usual for a list of files in a form
        // upload.
        QCOMPARE(parts.at(0).name, QStringLiteral("excavation_upload[]"));
        QCOMPARE(parts.at(0).fileName, QStringLiteral("challan.pdf"));
        // The content type is the fixed text "application/pdf/" followed by the file's ending, so
        // a PDF gets "application/pdf/pdf". It looks odd, but it is what is sent.
        QCOMPARE(parts.at(0).contentType, QStringLiteral("application/pdf/pdf"));
        QCOMPARE(parts.at(1).fileName, QStringLiteral("challan.pdf"));
        // The ending is made lower case, and it comes from the name: PHOTO.JPG holds PNG data and
        // is still sent as jpg.
        QCOMPARE(parts.at(2).contentType, QStringLiteral("application/pdf/jpg"));

        QCOMPARE(done->message(), QStringLiteral("Vehicle Added Successfully."));
        // The form leaves only when the message is confirmed. The page under it is a plain widget,
        // so currentForm() then gives null.
        QVERIFY(done->press(QStringLiteral("Okay")));
        QVERIFY(testing::waitUntil([&] { return currentForm() == nullptr; }));
    }

    void hiddenGroupStillSent()
    {
        // A body that is no answer at all still adds the vehicle: only the status counts.
        backend().on(kAdd, FakeBackend::Reply{200, "stored", "text/plain"});
        AddVehicle *f = showForm({"JCB 3DX", "Poclain PC210", "Truck / Dumper"});
        // Filled while the truck group is still shown. The change of vehicle type hides the field
        // but keeps its text, which is sent as vehicle_no below.
        f->field(AddVehicle::Field::VehicleNumber)->setText(QStringLiteral("MH 12 AB 4521"));
        f->openVehicleTypePicker();
        choose(openChoice(), 0);
        f->pickShiftDate(true);
        auto *d = testing::waitForTopLevel<ui::CalendarDateDialog>();
        d->pickDay(QDate(2024, 3, 13));
        QVERIFY(d->press(QStringLiteral("OK")));
        // The remaining date and times are set as text; the pickers that normally fill them have
        // their test in dateBounds().
        f->field(AddVehicle::Field::ShiftFromTime)->setText(QStringLiteral("8:00 AM"));
        f->field(AddVehicle::Field::ShiftToDate)->setText(QStringLiteral("13-03-2024"));
        f->field(AddVehicle::Field::ShiftToTime)->setText(QStringLiteral("4:00 PM"));
        f->field(AddVehicle::Field::ShiftRequired)->setText(QStringLiteral("1 Shift"));
        f->field(AddVehicle::Field::HiringCharges)->setText(QStringLiteral("18500"));
        f->field(AddVehicle::Field::ChallanNo)->setText(QStringLiteral("RC-0152"));
        // This form has no slabs, so the typed text can match none. It is still accepted as a
        // place and sent as used_for, while slab_json is an empty array.
        QTest::keyClicks(f->field(AddVehicle::Field::ExcavationFrom), QStringLiteral("Footing trench"));
        QVERIFY(testing::clickButton(f, QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kAdd));
        const FakeBackend::Request r = backend().last(kAdd);
        QCOMPARE(r.field("vehicle_type"), QStringLiteral("1"));
        QCOMPARE(r.field("vehicle_no"), QStringLiteral("MH 12 AB 4521"));
        QCOMPARE(r.field("shift_start_date"), QStringLiteral("13-03-2024"));
        QCOMPARE(r.field("hiring_charges"), QStringLiteral("18500"));
        QCOMPARE(r.field("slab_json"), QStringLiteral("[]"));
        QCOMPARE(r.field("used_for"), QStringLiteral("Footing trench"));
        // No file was added and none is asked for: the upload goes out without file parts.
        QVERIFY(r.fileParts().isEmpty());
        QVERIFY(testing::waitForPlainDialog());
    }

    // Only HTTP 200 adds the vehicle; the answer's body is not read, but a
    // readable refusal still says why.
    void refusalKeepsTheForm_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Royality Challan No RC-0148 is already entered."))
                                 << "Royality Challan No RC-0148 is already entered.";
        FakeBackend::Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Vehicle added"));
        // The body says success and only the status differs, so this row shows that a status of
        // 201 is refused. The message then names the status and not the body's "Vehicle added".
        created.status = 201;
        QTest::newRow("201") << created << "The server answered with status 201.";
    }
    void refusalKeepsTheForm()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, message);
        backend().on(kAdd, reply);
        AddVehicle *f = showForm({"JCB 3DX", "Poclain PC210", "Truck / Dumper"});
        fillTrip(f);
        // Completes what fillTrip() leaves open; otherwise the form's own checks would stop the
        // upload before the server could refuse it.
        f->field(AddVehicle::Field::ExcavationFrom)->setText(QStringLiteral("Slab 1"));
        QVERIFY(testing::clickButton(f, QStringLiteral("SUBMIT")));
        ui::MessageAlert *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        // After a short wait the alert is still there: it does not close by itself and has to be
        // pressed away.
        QVERIFY(testing::noAlertOpen(10) == false);
        QVERIFY(alert->press(QStringLiteral("CLOSE")));
        // The same form is still on top, not a new one, and it has kept what was typed.
        QCOMPARE(currentForm(), f);
        QCOMPARE(f->field(AddVehicle::Field::VehicleNumber)->text(), QStringLiteral("MH 12 AB 4521"));
        // The button that ignored the second click during an upload must work again after a
        // refusal, so that the person can correct the entry and send it once more.
        QVERIFY(f->submitButton()->isEnabled());
        // The success message must not appear next to the refusal.
        QVERIFY(!testing::openTopLevel<ui::PlainDialog>());
    }
};

ORVANE_TEST_MAIN(TstExcavationScreens)
#include "tst_excavationscreens.moc"
