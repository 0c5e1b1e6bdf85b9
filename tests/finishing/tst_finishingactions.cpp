// The hub's actions driven as a person would: inventory quantification, work
// types and the finishing checklists, against the fake backend, and one walk
// through them against the demo fixtures.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/finishing/AddFinishing.h"
#include "modules/finishing/Finishing.h"
#include "modules/finishing/FinishingChecklists.h"
#include "modules/rccchecks/CheckListForm.h"
#include "modules/rccchecks/CheckListScreen.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/finishing/FinishingManagement.h"
#include "modules/finishing/InventoryQuantification.h"
#include "ui/ScreenRegistry.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::finishing;
using orvane::testing::FakeBackend;

namespace {

// Operation names as the backend sees them. They key the replies registered in init() and are used
// again with last(), count() and waitFor(), so a request under a different name would leave those
// waits unmet.
const QString kInventory = QStringLiteral("ws-finishing-interior-quantification");
const QString kSaveInventory = QStringLiteral("ws-set-finishing-interior-quantification");
const QString kWorkTypes = QStringLiteral("ws-manage-finishing-work-type");
const QString kSaveWorkTypes = QStringLiteral("ws-set-finishing-work-type");
const QString kChecklists = QStringLiteral("ws-project-get-finishing-check-list");
const QString kChecklistTemplate = QStringLiteral("ws-project-finishing-check-list-new");
const QString kChecklistSave = QStringLiteral("ws-project-finishing-check");
const QString kHubExterior = QStringLiteral("ws-get-finishing-exterior-list");
const QString kHubInterior = QStringLiteral("ws-get-finishing-interior-list");

// Two work rows by two flat types. In the header, the first entry is the left heading and each
// flat type takes two entries: one with the area, one whose qty_per_flat is the number of flats.
// The first row adds up: 2850.5 * 24 = 68412, 4420 * 16 = 70720, together 139132. The second row
// carries the awkward input: a null and an empty input_punch, null totals and a null type_id. Its
// total_qty of 4 differs from the header's 24, which shows which of the two the cell arithmetic
// uses.
const QByteArray kMatrix = R"({"Response":{"error_code":"0","msg":"ok","final_details":{
 "header_list":[{"inv_finish_type_name":"Finishing Type"},
  {"inv_finish_type_name":"1BHK","inv_finish_type_sqft":"650 sqft","qty_per_flat":"1"},
  {"inv_finish_type_name":"1BHK","qty_per_flat":"24"},
  {"inv_finish_type_name":"2BHK","inv_finish_type_sqft":"980 sqft","qty_per_flat":"1"},
  {"inv_finish_type_name":"2BHK","qty_per_flat":"16"},
  {"inv_finish_type_name":"Total BOQ"}],
 "body_list":[
  {"finishing_id":"90","name":"Vitrified Flooring","unit":"Sqft","total_boq":"139132","details":[
    {"input_punch":"2850.5","total_qty":"24","total_boq":"68412","finishing_id":"90","type_id":"1"},
    {"input_punch":"4420","total_qty":"16","total_boq":"70720","finishing_id":"90","type_id":"2"}]},
  {"finishing_id":"91","name":"Wall Putty","unit":"Kg","total_boq":null,"details":[
    {"input_punch":null,"total_qty":"4","total_boq":null,"finishing_id":"91","type_id":"1"},
    {"input_punch":"","total_qty":"16","total_boq":"0","finishing_id":"91","type_id":null}]}]}}})";

// Served out of display order on purpose of the sort check: the page is expected to list Paint,
// grout, Doors, Tiles, with active types first and names in order inside each half. The lower-case
// "grout" matters, because a sort that ignores case would put it before Paint. The tick indexes in
// the tests below are positions in that sorted list, not in this one.
const QByteArray kTypes = R"({"Response":{"error_code":"0","msg":"ok","finishing_project_list":[
 {"mst_work_name":"Tiles","mst_finishing_id":"1","is_active":"0","unit":"Sqft"},
 {"mst_work_name":"Paint","mst_finishing_id":"2","is_active":"1","unit":"Ltr"},
 {"mst_work_name":"grout","mst_finishing_id":"3","is_active":"1","unit":"Kg"},
 {"mst_work_name":"Doors","mst_finishing_id":"4","is_active":"0","unit":"Nos"}]}})";

// The ids here come back in the request checks, for example towar_id "201" in checklistPresets(),
// so changing one means changing those comparisons too.
ProjectContext towerContext()
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower A");
    return c;
}

// A click on a work type's box, where a person clicks it.
void tapTick(QCheckBox *box)
{
    // Without a position QTest clicks the centre of the widget. A check box reacts only over its
    // indicator and label, so in a wide row the centre can fall on empty space; 9 pixels from the
    // left edge at mid height lands on the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(9, box->height() / 2));
}

// Names of a multipart request's parts in the order they were sent, so that one comparison covers
// the presence, the absence and the order of parts.
QStringList actionParts(const FakeBackend::Request &r)
{
    QStringList out;
    for (const auto &p : r.parts)
        out << p.name;
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() and
// cleanupTestCase() once around them and init() before each test. The helpers stand outside the
// slots section so that they are not taken for tests. The tests share one harness with its window
// and fake backend: init() resets it and registers successful replies, a test replaces the replies
// it wants different, then drives a page by clicks and keys and compares what the page shows with
// what the backend received.
class TstFinishingActions : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Kept as a member rather than a local because the reply handlers of the demo walk hold a
    // plain pointer to it and stay registered after that function returns.
    std::unique_ptr<testing::DemoFixtures> demo;

    // The backend belongs to the harness, so this is usable only between initTestCase() and
    // cleanupTestCase().
    FakeBackend &backend() { return h->backend(); }

    // Puts an empty widget at the bottom and pushes the page over it, so a page that closes itself
    // has something to return to. It then waits for the loading overlay to go. The result of that
    // wait is not passed on, which is why the tests go on to wait for their own rows, records or
    // requests.
    template <class W>
    W *showPage(W *page)
    {
        h->show(new QWidget);
        ui::Navigator::instance().push(page);
        testing::waitUntil([page] { return ui::CustomLoading::depth(page) == 0; });
        return page;
    }
    // The tower's checklists, as the hub's "Checklist" opens them.
    static rccchecks::CheckListScreen *towerChecklists()
    {
        // The registry hands back a general page, so the cast yields null if the checklist
        // arguments lead to another class. The variant and the item are the finishing module's
        // own, which makes this the same route into the shared checklist screen that the hub
        // takes, provided initTestCase() has registered the modules.
        return qobject_cast<rccchecks::CheckListScreen *>(ui::ScreenRegistry::instance().create(
            rccchecks::TradeChecklistArgs{.variant = finishingChecklistListVariant(), .item = finishingChecklistArgs(towerContext())},
            towerContext()));
    }
    // The shown page when it is the owner's class configured as `name`.
    template <class T>
    static T *shownAs(const QString &name)
    {
        // The class alone does not tell the finishing screens from other configurations of the
        // same class, so the object name has to match as well. Null covers both a different class
        // and a different name, which lets callers poll this until the page has arrived.
        auto *page = qobject_cast<T *>(ui::Navigator::instance().current());
        return page && page->objectName() == name ? page : nullptr;
    }
    // A click while the page is still loading could be lost, so the overlay has to be gone first.
    // The && stops at a wait that timed out, and the caller then gets false without a click being
    // tried.
    static bool freeThenClick(QWidget *s, const QString &caption)
    {
        return testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }) && testing::clickButton(s, caption);
    }

private Q_SLOTS:
    // The finishing module's registerModule() is found through the using-directives above, whereas
    // the checklist module's namespace is not imported and has to be spelled out. Both run once,
    // as the registry is shared by the tests.
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        rccchecks::registerModule();
        registerModule();
    }

    // Runs before each test. The reset comes first so that the replies registered after it are the
    // ones in force. Error code "0" stands for success; the tests of a refusal register "1" over
    // these defaults.
    void init()
    {
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Needed by checklistPresets(), which expects exactly this value after "Bearer" in the
        // authorization header of the checklist save.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        backend().on(kInventory, FakeBackend::json(kMatrix));
        backend().on(kSaveInventory, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
        backend().on(kWorkTypes, FakeBackend::json(kTypes));
        backend().on(kSaveWorkTypes, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Added")));
        // The hub and the checklist list get valid but empty results, enough for a page to finish
        // loading where the rows themselves do not matter.
        backend().on(kHubExterior, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"final_result\":[]"));
        backend().on(kHubInterior, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"final_result\":[]"));
        backend().on(kChecklists, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"check_list\":[]"));
        // The id in this reply has to travel on: the form opens without one, takes "77" from here
        // and must send it back with its save.
        backend().on(kChecklistTemplate, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                                               "\"project_slab_check_id\":\"77\",\"slab_check_list\":[]"));
        backend().on(kChecklistSave, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
    }

    // One pass through load, display, typing, search, save and reload. The steps build on each
    // other: the 12.34 typed in the middle is expected in the payload near the end.
    void inventoryMatrixAndSave()
    {
        auto *s = showPage(new InventoryQuantification(towerContext()));
        QVERIFY(testing::waitUntil([s] { return s->rows().size() == 2; }));
        const auto asked = backend().last(kInventory);
        // Only the leading fields and their order are fixed here; whatever follows them is left
        // open.
        QCOMPARE(asked.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        QCOMPARE(s->leftHeading(), QStringLiteral("Finishing Type"));
        QVERIFY(testing::showsText(s, QStringLiteral("1BHK (650 sqft) \n(Qty Per Flat)")));
        // The number of flats comes from the second header entry of the pair, while "* 24 = "
        // below is the multiplier shown beside a cell's input.
        QVERIFY(testing::showsText(s, QStringLiteral(" Total Qty =  24 Flats")));
        // The server's plain "139132" is shown with digit grouping.
        QVERIFY(testing::showsText(s, QStringLiteral("139,132")));
        QVERIFY(testing::showsText(s, QStringLiteral("* 24 = ")));
        QCOMPARE(s->cellInput(0, 0)->text(), QStringLiteral("2850.5"));
        QVERIFY(s->cellInput(1, 0)->text().isEmpty()); // null input
        // A null input and a null total both have to read as zero here, not as blank text.
        QCOMPARE(s->cellTotal(1, 0), QStringLiteral("0"));
        testing::screenshot(h->window(), QStringLiteral("finishing-inventory"));

        // Typing: the cell total follows; three decimals keep two; the row total stays the server's.
        QTest::keyClicks(s->cellInput(1, 0), QStringLiteral("2.5"));
        // 2.5 times the cell's own total_qty of 4 gives 10. With the header's 24 flats it would
        // have been 60.
        QCOMPARE(s->cellTotal(1, 0), QStringLiteral("10"));
        s->cellInput(1, 0)->clear();
        QCOMPARE(s->cellTotal(1, 0), QStringLiteral("0"));
        QTest::keyClicks(s->cellInput(1, 0), QStringLiteral("12.345"));
        // The keys arrive one at a time, so the field refuses the third decimal as it is typed:
        // 12.345 ends as 12.34. Rounding would have given 12.35, or 12.35 and 12.34 depending on
        // the method, which is why the input uses a 5.
        QCOMPARE(s->cellInput(1, 0)->text(), QStringLiteral("12.34"));
        QVERIFY(testing::showsText(s, QStringLiteral("0"))); // the Wall Putty total: null shows 0

        // "Search by Name" as label and hint, a search icon in front.
        auto *searchBox = qobject_cast<ui::FloatTextInputField *>(s->searchField());
        QVERIFY(searchBox);
        QCOMPARE(searchBox->label(), QStringLiteral("Search by Name"));
        QCOMPARE(searchBox->hint(), QStringLiteral("Search by Name"));
        QCOMPARE(searchBox->placeholderText(), QStringLiteral("Search by Name"));
        QVERIFY(!searchBox->actions().isEmpty());
        testing::screenshot(h->window(), QStringLiteral("finishing-inventory-search"));
        // Under a search every cell is still sent, blanks as "0", in order.
        QTest::keyClicks(s->searchField(), QStringLiteral("PUTTY"));
        // Upper-case text finds "Wall Putty", so the match ignores case. The result holds indexes
        // into the full row list, and cells keep those indexes under a search: row 0 has no input
        // widget now, while the visible row is still row 1.
        QCOMPARE(s->filteredProjects(), QList<int>{1});
        QVERIFY(!s->cellInput(0, 0));
        QVERIFY(freeThenClick(s, QStringLiteral("SAVE")));
        auto *ask = testing::waitForPlainDialog();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("Are you Sure, You want to update Interior Quantification?"));
        ask->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSaveInventory));
        const auto sent = backend().last(kSaveInventory);
        QCOMPARE(sent.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "finishing_type", "finishing_arr"}));
        // "2" is the interior type; the exterior tab works with "1".
        QCOMPARE(sent.field("finishing_type"), QStringLiteral("2"));
        // Compared as raw text, so key order and quoting count too. Row 0 is hidden by the search
        // yet sent unchanged, the typed 12.34 goes as text, the empty input becomes "0", and the
        // null type_id stays a JSON null rather than turning into an empty string.
        QCOMPARE(sent.field("finishing_arr"),
                 QStringLiteral("[{\"qty\":\"2850.5\",\"finishing_id\":\"90\",\"type_id\":\"1\"},"
                                "{\"qty\":\"4420\",\"finishing_id\":\"90\",\"type_id\":\"2\"},"
                                "{\"qty\":\"12.34\",\"finishing_id\":\"91\",\"type_id\":\"1\"},"
                                "{\"qty\":\"0\",\"finishing_id\":\"91\",\"type_id\":null}]"));
        // Saved: the matrix comes again, then the message; "Okay" clears the search.
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Successfully Saved."));
        // Checked without waiting, right after the message appears. It therefore also holds the
        // order: the second load must have been requested before the message is shown.
        QCOMPARE(backend().count(kInventory), 2);
        done->press(QStringLiteral("Okay"));
        // Clearing the search is tied to the button, so both rows are back only after "Okay".
        QVERIFY(s->searchField()->text().isEmpty());
        QCOMPARE(s->filteredProjects().size(), 2);
    }

    // A refusal must leave the page as the user had it: no reload, which would overwrite the typed
    // cell with the server's values, and no overlay left behind that would block another try.
    void refusedInventoryKeepsTheTyping()
    {
        backend().on(kSaveInventory, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Quantification is locked")));
        auto *s = showPage(new InventoryQuantification(towerContext()));
        QVERIFY(testing::waitUntil([s] { return s->rows().size() == 2; }));
        // This cell starts with an empty input, so the 7 read back later can only come from the
        // typing.
        QTest::keyClicks(s->cellInput(1, 1), QStringLiteral("7"));
        QVERIFY(freeThenClick(s, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        // A refusal arrives as an alert with the server's own text and a CLOSE button, a different
        // kind of dialog from the question and the success message.
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Quantification is locked"));
        alert->press(QStringLiteral("CLOSE"));
        QCOMPARE(s->cellInput(1, 1)->text(), QStringLiteral("7"));
        // Still only the first load. After a successful save the count would be 2.
        QCOMPARE(backend().count(kInventory), 1);
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        // A negative check needs a bound: it waits briefly for a success message and expects none
        // to follow the closed alert.
        QVERIFY(!testing::waitForPlainDialog(200));
    }

    // The inventory is the interior's, so the work types it opens must be interior ones, both in
    // the page's own type and in the request it sends.
    void inventoryOpensInteriorWorkTypes()
    {
        auto *s = showPage(new InventoryQuantification(towerContext()));
        QVERIFY(testing::waitUntil([s] { return s->rows().size() == 2; }));
        QVERIFY(freeThenClick(s, QStringLiteral("Add/Edit Work Type")));
        AddFinishing *page = nullptr;
        // The lambda assigns the outer pointer on each poll and returns it, so the wait ends once
        // the cast succeeds and the page is then at hand for the checks below.
        QVERIFY(testing::waitUntil([&] { return (page = qobject_cast<AddFinishing *>(ui::Navigator::instance().current())); }));
        QCOMPARE(page->finishingType(), QStringLiteral("2"));
        QVERIFY(backend().waitFor(kWorkTypes));
        QCOMPARE(backend().last(kWorkTypes).field("finishing_type"), QStringLiteral("2"));
        QVERIFY(testing::waitUntil([page] { return page->workTypes().size() == 4; }));
        QVERIFY(testing::showsText(page, QStringLiteral("Finishing Interior Name")));
        ui::Navigator::instance().popPage(page);
        // Coming back reloads the matrix even though nothing was saved, since the work types may
        // have changed what its rows are.
        QVERIFY(backend().waitFor(kInventory, 2));
    }

    // Covers the order of the list, the question before saving and the rule that only changed
    // types are sent.
    void workTypesAndTheirSave()
    {
        auto *s = showPage(new AddFinishing(towerContext(), QStringLiteral("1")));
        QVERIFY(testing::waitUntil([s] { return s->workTypes().size() == 4; }));
        const auto asked = backend().last(kWorkTypes);
        QCOMPARE(asked.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "limit", "finishing_type"}));
        // One request with a limit and no offset: the list is not asked for in pages.
        QCOMPARE(asked.field("limit"), QStringLiteral("20"));
        QVERIFY(!asked.fields.keys().contains(QStringLiteral("offset")));
        QStringList names;
        for (const auto &w : s->workTypes())
            names << textOf(w.mst_work_name);
        // Active types come first, Paint and grout, then the inactive Doors and Tiles. Capitals
        // sort before small letters, hence Paint before grout. This fixes the indexes used below:
        // 0 Paint, 1 grout, 2 Doors, 3 Tiles.
        QCOMPARE(names, (QStringList{"Paint", "grout", "Doors", "Tiles"}));
        QVERIFY(testing::showsText(s, QStringLiteral("Finishing Exterior Name")));
        QVERIFY(s->tick(0)->isChecked());
        QVERIFY(!s->tick(3)->isChecked());
        testing::screenshot(h->window(), QStringLiteral("finishing-work-types"));

        // Tiles on, grout off; "No" first, then again and "Yes": both changes go (the baseline waited).
        tapTick(s->tick(3));
        tapTick(s->tick(1));
        QVERIFY(freeThenClick(s, QStringLiteral("Add To Project")));
        auto *ask = testing::waitForPlainDialog();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("Are you Sure, You want to Save the Changes?"));
        ask->press(QStringLiteral("No"));
        // Answering "No" must neither send anything nor take the current ticks as the new
        // baseline; otherwise the second attempt would find no changes.
        QCOMPARE(backend().count(kSaveWorkTypes), 0);
        // The search hides lines, not what is sent.
        QTest::keyClicks(s->searchField(), QStringLiteral("TIL"));
        // The grout line has no box while "TIL" is searched, yet its change must still be in the
        // payload.
        QVERIFY(!s->tick(1));
        QVERIFY(freeThenClick(s, QStringLiteral("Add To Project")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSaveWorkTypes));
        const auto sent = backend().last(kSaveWorkTypes);
        QCOMPARE(sent.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "finishing_type", "finishing_arr"}));
        // Only the two changed types go, with their new state: grout (id 3) off and Tiles (id 1)
        // on. They follow the order of the list, not of the clicks, as Tiles was ticked first.
        // Paint and Doors are unchanged and left out.
        QCOMPARE(sent.field("finishing_arr"),
                 QStringLiteral("[{\"mst_finishing_id\":\"3\",\"is_active\":\"0\"},{\"mst_finishing_id\":\"1\",\"is_active\":\"1\"}]"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Successfully Added to Project."));
        done->press(QStringLiteral("Okay"));
        // The page closes itself after the message, which uncovers the empty widget that
        // showPage() put beneath it.
        QVERIFY(testing::waitUntil([s] { return ui::Navigator::instance().current() != s; }));
    }

    // The counterpart of the test above: after a refusal the page stays open and its baseline
    // stays at the loaded state.
    void refusedWorkTypesKeepThePage()
    {
        backend().on(kSaveWorkTypes, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Paint has certified work")));
        auto *s = showPage(new AddFinishing(towerContext(), QStringLiteral("1")));
        QVERIFY(testing::waitUntil([s] { return s->workTypes().size() == 4; }));
        // Index 0 is Paint, active as loaded, so this click switches it off.
        tapTick(s->tick(0));
        QVERIFY(freeThenClick(s, QStringLiteral("Add To Project")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Paint has certified work"));
        alert->press(QStringLiteral("CLOSE"));
        QCOMPARE(ui::Navigator::instance().current(), s);
        // Still a change against the baseline: a second try sends it again.
        backend().on(kSaveWorkTypes, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Added")));
        QVERIFY(freeThenClick(s, QStringLiteral("Add To Project")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSaveWorkTypes, 2));
        // The same single change goes out again, id 2 with "0". Had the refused attempt moved the
        // baseline, the second request would have had nothing to carry.
        QCOMPARE(backend().last(kSaveWorkTypes).field("finishing_arr"), QStringLiteral("[{\"mst_finishing_id\":\"2\",\"is_active\":\"0\"}]"));
        testing::waitForPlainDialog()->press(QStringLiteral("Okay"));
    }

    // Follows a new checklist from the empty list through the form to its save, checking the fixed
    // values that the finishing variant puts into the shared checklist screens.
    void checklistPresets()
    {
        auto *list = showPage(towerChecklists());
        QVERIFY(backend().waitFor(kChecklists));
        auto asked = backend().last(kChecklists);
        QCOMPARE(asked.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "slab_id"}));
        // These checklists belong to a tower rather than a slab, so slab_id is sent as "0" while
        // towar_id is the real one.
        QCOMPARE(asked.field("slab_id"), QStringLiteral("0"));
        QCOMPARE(asked.field("towar_id"), QStringLiteral("201"));
        QVERIFY(testing::waitUntil([list] { return testing::showsText(list, QStringLiteral("FINISHING CHECKLIST")); }));
        QVERIFY(testing::waitUntil([list] { return testing::showsText(list, QStringLiteral("No Record Found")); }));
        QVERIFY(freeThenClick(list, QStringLiteral("CREATE CHECKLIST")));
        rccchecks::CheckListForm *form = nullptr;
        QVERIFY(testing::waitUntil([&] { return (form = shownAs<rccchecks::CheckListForm>(QStringLiteral("CreateNewFinishingCheckList"))); }));
        QVERIFY(backend().waitFor(kChecklistTemplate));
        asked = backend().last(kChecklistTemplate);
        QCOMPARE(asked.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "slab_id", "project_slab_check_id"}));
        QCOMPARE(asked.field("user_id"), QStringLiteral("0"));
        QCOMPARE(asked.field("slab_id"), QStringLiteral("0"));
        // A new checklist has no id yet; the field is present in the request but empty.
        QCOMPARE(asked.field("project_slab_check_id"), QString());
        // An optional, so a template that has arrived without groups differs from one that has not
        // arrived. The reply in init() has an empty list, and waiting for a group count above zero
        // would never end well here.
        QVERIFY(testing::waitUntil([form] { return form->groups().has_value(); }));
        // The note and the upload sit in a light-grey box with a black border.
        auto *noteBox = form->findChild<QFrame *>(QStringLiteral("noteBox"));
        QVERIFY(noteBox);
        QVERIFY(noteBox->styleSheet().contains(QLatin1String("background:#f2f2f2")));
        QVERIFY(noteBox->styleSheet().contains(QLatin1String("border:1px solid #000")));
        testing::screenshot(h->window(), QStringLiteral("finishing-checklist-form"));
        // Saving goes out at once. Submitting, as in the demo walk, asks for a "Yes" first.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kChecklistSave));
        const auto sent = backend().last(kChecklistSave);
        // The save is a multipart request, so its parts are compared instead of form fields, in
        // their exact order.
        QCOMPARE(actionParts(sent), (QStringList{"save_status", "remark", "slab_id", "towar_id", "user_id", "slab_check_list",
                                                 "project_id", "project_slab_check_id", "slab_check_partial_list"}));
        QCOMPARE(sent.field("slab_id"), QStringLiteral("0"));
        // The id given by the template reply, no longer the empty one of the first request.
        QCOMPARE(sent.field("project_slab_check_id"), QStringLiteral("77"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer installation-upload-value"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Checklist Saved Successfully."));
        done->press(QStringLiteral("Okay"));
        // The list asks again once the form has closed.
        QVERIFY(backend().waitFor(kChecklists, 2));
    }

    // A saved checklist's block: the notes wrap from the top of their label,
    // "View Docs" is a black button.
    void checklistRecordRows()
    {
        // Long enough to need several lines at the width of the window; a short note would let the
        // wrapping and the alignment checks below mean nothing.
        const QString notes = QStringLiteral("Grout lines cleaned on every landing; skirting to be redone in flats 101 to 104 "
                                             "before the second coat, the corridor walls wait for the electrician's chasing; "
                                             "the lift lobby needs its tile joints sealed again after the water test, and the "
                                             "terrace parapet shows hairline cracks that the painter must fill before the primer.");
        // Built from JSON objects rather than written as a raw string so that the note can be
        // inserted as a variable and is escaped properly.
        backend().on(kChecklists, FakeBackend::json(QJsonDocument(QJsonObject{{"Response", QJsonObject{
            {"error_code", "0"}, {"msg", "ok"},
            {"check_list", QJsonArray{QJsonObject{{"project_slab_check_id", "77"}, {"project_slab_save_status", "0"},
                                                  {"user_name", "Asha Patil"}, {"company_name", "Sai Tiles & Flooring"},
                                                  {"project_slab_check_date", "12 Nov 2026"}, {"project_slab_remark", notes},
                                                  {"slab_check_document", QJsonArray{QJsonObject{{"document_id", "5"},
                                                                                                 {"document_name", "grout.jpg"}}}}}}}}}})
                                                          .toJson()));
        auto *list = showPage(towerChecklists());
        // The records are an optional that stays empty until the reply is in, so it is tested
        // before its size is read.
        QVERIFY(testing::waitUntil([list] { return list->records() && list->records()->size() == 1; }));
        QAbstractButton *docs = testing::findButton(list, QStringLiteral("View Docs"));
        QVERIFY(docs);
        QVERIFY(docs->styleSheet().contains(QLatin1String("background:#000")) || docs->styleSheet().contains(QLatin1String("background:black")));
        ui::AppText *value = nullptr;
        // The object name is shared by the value texts of a record's rows, so the one wanted is
        // picked by its content.
        for (auto *t : list->findChildren<ui::AppText *>(QStringLiteral("rowValue")))
            if (t->fullText() == notes)
                value = t;
        QVERIFY(value);
        QVERIFY(value->style().wrap);
        // The wrap setting alone does not prove that the text was laid out over several lines, so
        // the height is held against at least two lines of the font.
        QVERIFY(value->height() >= 2 * value->fontMetrics().height()); // several lines
        // The label is searched for only inside the row that holds the note, so that a "Notes"
        // text elsewhere on the page cannot be picked up.
        QWidget *row = value->parentWidget();
        ui::AppText *label = nullptr;
        for (auto *t : row->findChildren<ui::AppText *>())
            if (t->fullText() == QLatin1String("Notes"))
                label = t;
        QVERIFY(label);
        QCOMPARE(label->y(), value->y()); // level at the top
        testing::screenshot(h->window(), QStringLiteral("finishing-checklist-list"));
    }

    // Which buttons the hub offers, which type it opens and which list it reloads on return all
    // depend on the current tab. The request counts carry the proof: the exterior list ends at 2,
    // the interior floors at 3.
    void hubActionsFollowTheTab()
    {
        h->show(new QWidget);
        auto *hub = new FinishingManagement(towerContext());
        ui::Navigator::instance().push(hub);
        QVERIFY(backend().waitFor(kHubExterior));
        QVERIFY(testing::waitUntil([hub] { return ui::CustomLoading::depth(hub) == 0; }));
        QVERIFY(testing::findButton(hub, QStringLiteral("Add/Edit Work Type")));
        QVERIFY(!testing::findButton(hub, QStringLiteral("Inventory Quantification")));
        // Work types from the Exterior tab are exterior ones; back, the exterior list comes again.
        QVERIFY(freeThenClick(hub, QStringLiteral("Add/Edit Work Type")));
        AddFinishing *types = nullptr;
        QVERIFY(testing::waitUntil([&] { return (types = qobject_cast<AddFinishing *>(ui::Navigator::instance().current())); }));
        QCOMPARE(types->finishingType(), QStringLiteral("1"));
        ui::Navigator::instance().popPage(types);
        // The first load came from opening the hub, the second from returning to it.
        QVERIFY(backend().waitFor(kHubExterior, 2));
        // On the Interior tab: the inventory, no work types; back, the floors.
        QVERIFY(freeThenClick(hub, QStringLiteral("Interior")));
        QVERIFY(backend().waitFor(kHubInterior));
        QVERIFY(!testing::findButton(hub, QStringLiteral("Add/Edit Work Type")));
        QVERIFY(freeThenClick(hub, QStringLiteral("Inventory Quantification")));
        InventoryQuantification *inventory = nullptr;
        QVERIFY(testing::waitUntil([&] { return (inventory = qobject_cast<InventoryQuantification *>(ui::Navigator::instance().current())); }));
        ui::Navigator::instance().popPage(inventory);
        QVERIFY(backend().waitFor(kHubInterior, 2));
        // The checklists from the Interior tab: back, the floors again, not the exterior rows.
        QVERIFY(freeThenClick(hub, QStringLiteral("Checklist")));
        rccchecks::CheckListScreen *checklists = nullptr;
        QVERIFY(testing::waitUntil([&] { return (checklists = shownAs<rccchecks::CheckListScreen>(QStringLiteral("CheckListFinishingScreen"))); }));
        ui::Navigator::instance().popPage(checklists);
        // The third interior load: choosing the tab, returning from the inventory, returning from
        // the checklists.
        QVERIFY(backend().waitFor(kHubInterior, 3));
        // Still 2, so the two returns to the Interior tab did not ask for the exterior rows as
        // well.
        QCOMPARE(backend().count(kHubExterior), 2);
        ui::Navigator::instance().popPage(hub);
    }

    // The same actions in one continuous session against the demo fixtures. The expected sizes,
    // five exterior rows, three floors, three inventory rows, six work types, two records and
    // three groups, belong to the fixture data and have to change along with it.
    void demoWalkThroughTheActions()
    {
        // The fixtures are found through an environment variable naming the source directory, so
        // the test needs it set when it is run.
        demo = std::make_unique<testing::DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                       backend().baseUrl());
        testing::DemoFixtures *fixtures = demo.get();
        // These are the nine operations that init() has given fixed replies. Each is replaced
        // here, so that the fixtures answer it; the fallback below covers the remaining requests.
        for (const QString &op : {kInventory, kSaveInventory, kWorkTypes, kSaveWorkTypes, kChecklists, kChecklistTemplate, kChecklistSave,
                                  kHubExterior, kHubInterior})
            backend().on(op, [fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
        backend().setFallback([fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
        h->show(new QWidget);
        // Opened through the registry, unlike the hub in the test above, so the module's
        // registration of the hub is exercised too.
        QWidget *hubPage = ui::ScreenRegistry::instance().create(finishing::FinishingHubArgs{}, towerContext());
        QVERIFY(hubPage);
        ui::Navigator::instance().push(hubPage);
        auto *hub = qobject_cast<FinishingManagement *>(hubPage);
        QVERIFY(testing::waitUntil([hub] { return hub->exteriorRows().size() == 5; }));

        // Interior → Inventory Quantification → SAVE.
        QVERIFY(freeThenClick(hub, QStringLiteral("Interior")));
        QVERIFY(testing::waitUntil([hub] { return hub->floors().size() == 3; }));
        QVERIFY(freeThenClick(hub, QStringLiteral("Inventory Quantification")));
        InventoryQuantification *inventory = nullptr;
        QVERIFY(testing::waitUntil([&] { return (inventory = qobject_cast<InventoryQuantification *>(ui::Navigator::instance().current())); }));
        // The row count and the overlay are awaited together: rows alone could be there while the
        // page still blocks input.
        QVERIFY(testing::waitUntil([inventory] { return inventory->rows().size() == 3 && ui::CustomLoading::depth(inventory) == 0; }));
        QVERIFY(testing::showsText(inventory, QStringLiteral("139,132")));
        testing::screenshot(h->window(), QStringLiteral("finishing-demo-inventory"));
        QVERIFY(freeThenClick(inventory, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *saved = testing::waitForPlainDialog();
        QVERIFY(saved);
        QCOMPARE(saved->message(), QStringLiteral("Successfully Saved."));
        saved->press(QStringLiteral("Okay"));

        // → Add/Edit Work Type → Add To Project.
        QVERIFY(freeThenClick(inventory, QStringLiteral("Add/Edit Work Type")));
        AddFinishing *types = nullptr;
        QVERIFY(testing::waitUntil([&] { return (types = qobject_cast<AddFinishing *>(ui::Navigator::instance().current())); }));
        QVERIFY(testing::waitUntil([types] { return types->workTypes().size() == 6 && ui::CustomLoading::depth(types) == 0; }));
        QCOMPARE(textOf(types->workTypes().first().mst_work_name), QStringLiteral("Main Door"));
        tapTick(types->tick(3)); // False Ceiling on
        QVERIFY(freeThenClick(types, QStringLiteral("Add To Project")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *added = testing::waitForPlainDialog();
        QVERIFY(added);
        QCOMPARE(added->message(), QStringLiteral("Successfully Added to Project."));
        // Taken just before "Okay", because closing the work types page returns to the inventory
        // and loads it again. Earlier steps have already loaded the matrix, so the wait is for one
        // more than this number rather than for a fixed total.
        const int loads = backend().count(kInventory);
        added->press(QStringLiteral("Okay"));
        QVERIFY(backend().waitFor(kInventory, loads + 1));
        QVERIFY(testing::waitUntil([inventory] { return ui::CustomLoading::depth(inventory) == 0; }));
        ui::Navigator::instance().popPage(inventory);
        // Returning to the hub starts a load of its own; the next click has to wait until that has
        // finished.
        QVERIFY(testing::waitUntil([hub] { return ui::CustomLoading::depth(hub) == 0; }));

        // Checklist → CREATE CHECKLIST → SUBMIT.
        QVERIFY(freeThenClick(hub, QStringLiteral("Checklist")));
        rccchecks::CheckListScreen *list = nullptr;
        QVERIFY(testing::waitUntil([&] { return (list = shownAs<rccchecks::CheckListScreen>(QStringLiteral("CheckListFinishingScreen"))); }));
        QVERIFY(testing::waitUntil([list] { return list->records().has_value() && list->records()->size() == 2; }));
        testing::screenshot(h->window(), QStringLiteral("finishing-demo-checklists"));
        QVERIFY(freeThenClick(list, QStringLiteral("CREATE CHECKLIST")));
        rccchecks::CheckListForm *form = nullptr;
        QVERIFY(testing::waitUntil([&] { return (form = shownAs<rccchecks::CheckListForm>(QStringLiteral("CreateNewFinishingCheckList"))); }));
        QVERIFY(testing::waitUntil([form] { return form->groupCards().size() == 3; }));
        QTest::mouseClick(form->groupCards().at(0), Qt::LeftButton, {}, QPoint(20, 20));
        // A single item is answered before submitting; the flow under test is the question, the
        // request and the message rather than a complete checklist.
        QTest::mouseClick(form->groupCards().at(0)->yesChip(0), Qt::LeftButton);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *submitted = testing::waitForPlainDialog();
        QVERIFY(submitted);
        QCOMPARE(submitted->message(), QStringLiteral("Checklist Submitted Successfully."));
        // Again a count relative to this moment: the list has to ask once more after the submitted
        // form has closed.
        const int lists = backend().count(kChecklists);
        submitted->press(QStringLiteral("Okay"));
        QVERIFY(backend().waitFor(kChecklists, lists + 1));
        ui::Navigator::instance().popPage(list);
        ui::Navigator::instance().popPage(hub);
    }

    // The harness goes first, and with it the backend whose handlers point into the fixtures. In
    // the other order those handlers would for a moment refer to a destroyed object.
    void cleanupTestCase()
    {
        h.reset();
        demo.reset();
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it for the slots to be known and the program to link.
ORVANE_TEST_MAIN(TstFinishingActions)
#include "tst_finishingactions.moc"
