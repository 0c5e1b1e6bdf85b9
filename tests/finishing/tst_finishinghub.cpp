// The finishing hub driven as a person would, against the fake backend, and
// one walk from the hub tile against the demo fixtures.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "modules/finishing/CertifyFinishingScreen.h"
#include "modules/finishing/Finishing.h"
#include "modules/finishing/FinishingInteriorNew.h"
#include "modules/finishing/FinishingManagement.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvane::projects {
// Needed only by demoWalkFromTheTile(), which starts from the project's work progress page. The
// other tests build the hub directly.
void registerModule();
}

using namespace orvane;
using namespace orvane::finishing;
using orvane::testing::FakeBackend;

namespace {

// These five operations get an answer in init(). A test that needs another answer replaces the one
// for its operation.
const QString kExterior = QStringLiteral("ws-get-finishing-exterior-list");
const QString kInterior = QStringLiteral("ws-get-finishing-interior-list");
const QString kSaveExterior = QStringLiteral("ws-set-finishing-exterior-quantification");
const QString kTypeFlag = QStringLiteral("ws-set-finishing-type-flag");
const QString kReady = QStringLiteral("ws-set-finishing-ready-position");

// Two floors; on the first, unit 101 has Flooring off and Putty on, unit 102
// both off; the totals row holds what is switched on.
const QByteArray kFloors = R"({"Response":{"error_code":"0","msg":"ok","final_result":[
 {"header_part":[{"name":"Floor 1","ready_position":"0","finishing_qty":"100","consume_qty":"25"},
                 {"name":"Vitrified Flooring"},{"name":"Wall Putty"}],
  "body_part":[
   [{"name":"101","floor_id":"11","floor_area":"650 sqft","flat_type":"1","ready_position":"0"},
    {"id":"e1","floor_id":"11","finishing_qty":"650","consume_qty":"0","flat_type":"0"},
    {"id":"e2","floor_id":"11","finishing_qty":"120.5","consume_qty":"120.5","flat_type":"1"}],
   [{"name":"102","floor_id":"12","floor_area":"980 sqft","flat_type":"0","ready_position":"1"},
    {"id":"e3","floor_id":"12","finishing_qty":"980","consume_qty":"100","flat_type":"0"},
    {"id":"e4","floor_id":"12","finishing_qty":"200","consume_qty":"","flat_type":"0"}],
   [{"name":"Total"},{"finishing_qty":"0","consume_qty":"0"},{"finishing_qty":"120.5","consume_qty":"120.5"}]]},
 {"header_part":[{"name":"Floor 2","ready_position":"1","finishing_qty":"0","consume_qty":"0"},{"name":"Paint"}],
  "body_part":[[{"name":"Total"},{"finishing_qty":"0","consume_qty":"0"}]]}]}})";

// One row for each state of the mark: 4200.50 of 12500 is partly certified, 8000 of 8000 is
// complete, and 0 of 0 has nothing to certify. The last row has no name and no BOQ quantity, so
// the table, the search and the save all have to cope with null.
const QByteArray kRows = R"({"Response":{"error_code":"0","msg":"ok","final_result":[
 {"finishing_name":"External Paint","unit_name":"Sqft","cetify_quantity":"4200.50","boq_quantity":"12500","finishing_id":"71"},
 {"finishing_name":"Texture Coat","unit_name":"Sqft","cetify_quantity":"8000","boq_quantity":"8000","finishing_id":"72"},
 {"finishing_name":"Waterproofing","unit_name":"Sqft","cetify_quantity":"0","boq_quantity":"0","finishing_id":"73"},
 {"finishing_name":null,"unit_name":"Rmt","cetify_quantity":"0","boq_quantity":null,"finishing_id":"74"}]}})";


// The values of a request's fields, in their order.
QStringList hubFieldValues(const FormFields &fields)
{
    // The order is that of keys(), so the values can be compared by position once a test has
    // checked the keys.
    QStringList out;
    for (const QString &k : fields.keys())
        out << fields.value(k);
    return out;
}

} // namespace

// Most tests build the hub through showHub() or showInterior() against the answers set in init().
// Only the demo walk switches to the fixtures. The hub changes its own rows and floors on a tap,
// so the tests compare three things: what it holds, what it shows and what it has sent.
class TstFinishingHub : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Empty until demoWalkFromTheTile() creates it. It is then kept until cleanupTestCase(),
    // because the backend's handlers hold a plain pointer to it.
    std::unique_ptr<testing::DemoFixtures> demo;

    FakeBackend &backend() { return h->backend(); }

    // Clicks reach the hub once no loading cover lies over it.
    static bool clickWhenFree(FinishingManagement *s, const QString &caption)
    {
        // The click is not attempted if the cover stays until the wait runs out. The result is
        // false both then and when no button has this caption.
        return testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }) && testing::clickButton(s, caption);
    }

    FinishingManagement *showHub(const QString &tower = QStringLiteral("Tower A"))
    {
        // Built without the registry. An empty tower name is allowed, and the title then shows the
        // project alone.
        ProjectContext c;
        c.projectId = QStringLiteral("101");
        c.towerId = QStringLiteral("201");
        c.projectName = QStringLiteral("Skyline Heights");
        c.towerName = tower;
        h->show(new QWidget);
        auto *s = new FinishingManagement(c);
        h->show(s);
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        // The certification page is opened from the hub in later tests, so the module's
        // registrations have to be in place first.
        registerModule();
    }

    void init()
    {
        // Runs before each test. The reset has to clear the request counts, as several tests
        // expect exact numbers, for example a single exterior fetch after a refused save.
        h->reset();
        // This number comes back as user_id in the requests, where the switch and possession tests
        // compare it.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The answers are set again each time because tests replace them, for example with a
        // refusal. The interior list is empty by default; showInterior() puts the two floors in
        // its place.
        backend().on(kExterior, FakeBackend::json(kRows));
        backend().on(kInterior, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"final_result\":[]"));
        backend().on(kSaveExterior, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
        backend().on(kTypeFlag, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Updated")));
        backend().on(kReady, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Updated")));
    }

    void exteriorTableAndMarks()
    {
        FinishingManagement *s = showHub();
        QVERIFY(backend().waitFor(kExterior));
        const auto asked = backend().last(kExterior);
        // Only the leading fields are compared, and their order counts.
        QCOMPARE(asked.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        // The BOQ quantity gets a thousands separator, while the certified quantity appears just
        // as the server sent it, trailing zero included.
        QVERIFY(testing::showsText(s, QStringLiteral("12,500")));
        QVERIFY(testing::showsText(s, QStringLiteral("4200.50")));
        // The mark is read from a property of the widget, so the test does not depend on how it is
        // painted. 4200.50 of 12500 is yellow, 8000 of 8000 is green, and 0 of 0 has no mark.
        QCOMPARE(s->markOf(0)->property("mark").toInt(), int(CertifyMark::Yellow));
        QCOMPARE(s->markOf(1)->property("mark").toInt(), int(CertifyMark::Green));
        QCOMPARE(s->markOf(2)->property("mark").toInt(), int(CertifyMark::None));
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        testing::screenshot(h->window(), QStringLiteral("finishing-exterior"));

        // Typing follows at once; three decimals keep two; an empty field restores the BOQ.
        QTest::keyClicks(s->quantityField(2), QStringLiteral("12.345"));
        // The third decimal is not taken in, so nothing is rounded: 12.345 ends as 12.34. The row
        // behind the field holds the same text at once, before any save.
        QCOMPARE(s->quantityField(2)->text(), QStringLiteral("12.34"));
        QCOMPARE(s->exteriorRows().at(2).boq_quantity, std::optional<QString>(QStringLiteral("12.34")));
        QCOMPARE(s->markOf(2)->property("mark").toInt(), int(CertifyMark::None)); // nothing certified of a BOQ above 0
        QTest::keyClicks(s->quantityField(1), QStringLiteral("9"));
        QCOMPARE(s->markOf(1)->property("mark").toInt(), int(CertifyMark::Yellow)); // 8000 of 80009
        // The row goes back to the fetched 8000, which equals the certified quantity, so the mark
        // turns green again.
        s->quantityField(1)->clear();
        QCOMPARE(s->markOf(1)->property("mark").toInt(), int(CertifyMark::Green));
        // A changed row asks to save first.
        QTest::mouseClick(s->certifyButton(2), Qt::LeftButton);
        auto *please = testing::waitForPlainDialog();
        QVERIFY(please);
        QCOMPARE(please->message(), QStringLiteral("Please Save Changes?"));
        please->press(QStringLiteral("Ok"));
        // Clearing the field takes the change back, so the row holds the fetched "0" again.
        s->quantityField(2)->clear();
        QCOMPARE(s->exteriorRows().at(2).boq_quantity, std::optional<QString>(QStringLiteral("0")));

        // "Search by Name" as label and hint, a search icon in front.
        auto *searchBox = qobject_cast<ui::FloatTextInputField *>(s->searchField());
        QVERIFY(searchBox);
        QCOMPARE(searchBox->label(), QStringLiteral("Search by Name"));
        QCOMPARE(searchBox->hint(), QStringLiteral("Search by Name"));
        QCOMPARE(searchBox->placeholderText(), QStringLiteral("Search by Name"));
        // The icon is an action of the line edit, so the list of actions must not be empty.
        QVERIFY(!searchBox->actions().isEmpty());
        // The search filters by name in lower case.
        QTest::keyClicks(s->searchField(), QStringLiteral("PAINT"));
        // The numbers are positions in the full list. "PAINT" finds "External Paint" at index 0,
        // and the row without a name is passed over without trouble.
        QCOMPARE(s->shownRows(), QList<int>{0});
        s->searchField()->setText(QStringLiteral("nothing"));
        QVERIFY(testing::showsText(s, QStringLiteral("No Record Found")));
        s->searchField()->clear();
    }

    void saveSendsEveryRow()
    {
        FinishingManagement *s = showHub();
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        // The changed row is hidden by the search right after this. It lets the test show that
        // neither the restore nor the save is limited to the rows in view.
        QTest::keyClicks(s->quantityField(1), QStringLiteral("9000"));
        s->searchField()->setText(QStringLiteral("paint")); // Texture Coat is hidden now
        // "No" restores every row, also the hidden one.
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        auto *ask = testing::waitForPlainDialog();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("Are you Sure, You want to update Exterior Quantification?"));
        ask->press(QStringLiteral("No"));
        // Row 1 is hidden at this point, yet it has its fetched 8000 back and its field is empty
        // again.
        QCOMPARE(s->exteriorRows().at(1).boq_quantity, std::optional<QString>(QStringLiteral("8000")));
        QVERIFY(s->quantityField(1)->text().isEmpty());
        // This change is made after the restore, so it is the only one the save below should
        // carry.
        QTest::keyClicks(s->quantityField(0), QStringLiteral("13000"));
        // The rows fetched again after the save come late: the message waits for them.
        FakeBackend::Reply late = FakeBackend::json(kRows);
        // The delay has to be clearly longer than the 250 ms in which no message may appear below.
        // With a quick answer the rows could be back before the check.
        late.delayMs = 500;
        backend().on(kExterior, late);
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSaveExterior));
        // The second request is logged when it arrives, while its answer is still held back. The
        // lines that follow look at the hub in just that gap.
        QVERIFY(backend().waitFor(kExterior, 2));
        QVERIFY(!testing::waitForPlainDialog(250)); // the rows are not back yet
        QCOMPARE(s->quantityField(0)->text(), QStringLiteral("13000"));
        const auto sent = backend().last(kSaveExterior);
        QCOMPARE(sent.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "finishing_type", "finishing_arr"}));
        // "1" stands for the exterior here; the certification of an interior entry uses "2".
        QCOMPARE(sent.field("finishing_type"), QStringLiteral("1"));
        // All four rows are sent, not only the changed or visible ones. Row 72 goes with 8000
        // because "No" took the 9000 back, and a quantity that came as null goes back as a JSON
        // null, not as "0" or an empty text.
        QCOMPARE(sent.field("finishing_arr"),
                 QStringLiteral("[{\"qty\":\"13000\",\"id\":\"71\"},{\"qty\":\"8000\",\"id\":\"72\"},{\"qty\":\"0\",\"id\":\"73\"},"
                                "{\"qty\":null,\"id\":\"74\"}]"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Saved Successfully."));
        QVERIFY(s->quantityField(0)->text().isEmpty()); // the rows as fetched again, under the message
        done->press(QStringLiteral("Okay"));
    }

    void refusedSaveKeepsTheValues()
    {
        // Set before the hub is shown, so that the save below meets the refusal.
        backend().on(kSaveExterior, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Quantity locked")));
        FinishingManagement *s = showHub();
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        QTest::keyClicks(s->quantityField(0), QStringLiteral("13000"));
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Quantity locked"));
        // The typed quantity survives the refusal, so the user can try again without entering it
        // once more.
        QCOMPARE(s->exteriorRows().at(0).boq_quantity, std::optional<QString>(QStringLiteral("13000")));
        QCOMPARE(backend().count(kExterior), 1); // nothing fetched again
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        alert->press(QStringLiteral("CLOSE"));
        // The message of a successful save must not follow the alert, so a short while without any
        // dialog is required.
        QVERIFY(!testing::waitForPlainDialog(200));
    }

    void tabsFetchTheirLists()
    {
        FinishingManagement *s = showHub(QString());
        QVERIFY(backend().waitFor(kExterior));
        // Without a tower name the title ends after the project, with no dash left over.
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS"));
        QVERIFY(clickWhenFree(s, QStringLiteral("Interior")));
        QVERIFY(backend().waitFor(kInterior));
        QCOMPARE(s->tab(), FinishingManagement::Tab::Interior);
        // Saving belongs to the exterior quantities, so the button is not shown on this tab.
        QVERIFY(!testing::showsText(s, QStringLiteral("SAVE")));
        QVERIFY(clickWhenFree(s, QStringLiteral("Interior"))); // the selected tab fetches again
        QVERIFY(backend().waitFor(kInterior, 2));
        QVERIFY(clickWhenFree(s, QStringLiteral("Exterior")));
        QVERIFY(backend().waitFor(kExterior, 2));
        // A refused fetch keeps what the table shows.
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        // The rows are in place before the refusal is set. Otherwise the hub would have nothing to
        // keep and the check of the four rows would mean little.
        backend().on(kExterior, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data")));
        QVERIFY(clickWhenFree(s, QStringLiteral("Exterior")));
        // The third exterior fetch: the first came with the hub, the second with the return to the
        // tab, and this one is refused.
        QVERIFY(backend().waitFor(kExterior, 3));
        // A refused fetch changes nothing the test could wait for, so a short pause lets the
        // answer be handled before the rows are counted.
        QTest::qWait(50);
        QCOMPARE(s->exteriorRows().size(), 4);
        QCOMPARE(ui::CustomLoading::depth(s), 0);
    }


    FinishingManagement *showInterior()
    {
        // The floors replace the empty default before the hub is built, so the first interior
        // fetch already brings them. The result is null when the tab can't be clicked or the two
        // cards do not come.
        backend().on(kInterior, FakeBackend::json(kFloors));
        FinishingManagement *s = showHub();
        if (!clickWhenFree(s, QStringLiteral("Interior")) || !testing::waitUntil([s] { return s->floorCards().size() == 2; }))
            return nullptr;
        testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; });
        return s;
    }
    static QString columnTotal(FinishingManagement *s, int column)
    {
        // Reads the first floor's data, not the labels. The totals are the last row of the body,
        // and column 0 is its name cell, so 1 is "Vitrified Flooring" and 2 is "Wall Putty".
        return textOf(s->floors().at(0).body_part.last().at(column).finishing_qty);
    }

    void interiorCards()
    {
        FinishingManagement *s = showInterior();
        QVERIFY(s);
        FinishingInteriorNew *first = s->floorCards().at(0);
        FinishingInteriorNew *second = s->floorCards().at(1);
        // 25 consumed of 100 gives 25.00 %. The second floor has a quantity of 0, so its title
        // carries no percentage.
        QCOMPARE(first->title(), QStringLiteral("Floor 1 (25.00 %)"));
        QCOMPARE(second->title(), QStringLiteral("Floor 2"));
        QVERIFY(first->isOpen());
        QVERIFY(!second->isOpen());
        QCOMPARE(first->arrow()->objectName(), QStringLiteral("arrowUp"));
        QCOMPARE(second->arrow()->objectName(), QStringLiteral("arrowDown"));
        // The floor with the totals row alone has no "Unit No." and no column.
        QVERIFY(!testing::showsText(second, QStringLiteral("Unit No.")));
        QVERIFY(testing::showsText(first, QStringLiteral("Unit No.")));
        // The unit's name and area share one label: a space and a line break stand between them.
        QVERIFY(testing::showsText(first, QStringLiteral("101 \n650 sqft")));
        // Whole numbers are written with two decimals, so "650" becomes 650.00, while "120.5"
        // stays as it is.
        QVERIFY(testing::showsText(first, QStringLiteral("(0.00 / 650.00)")));
        QVERIFY(testing::showsText(first, QStringLiteral("(120.5 / 120.5)")));
        // The tick of a column depends on its totals: 120.5 of 120.5 is complete.
        QVERIFY(first->headerCell(2)->findChild<QLabel *>(QStringLiteral("columnDone")));
        QVERIFY(!first->headerCell(1)->findChild<QLabel *>(QStringLiteral("columnDone"))); // "0 / 0" is no tick
        // The three states of an entry: 0 of 650 has no mark, 120.5 of 120.5 is green, and 100 of
        // 980 is yellow.
        QCOMPARE(first->entryCell(0, 1)->findChild<QWidget *>(QStringLiteral("entryMark"))->property("mark").toInt(), int(CertifyMark::None));
        QCOMPARE(first->entryCell(0, 2)->findChild<QWidget *>(QStringLiteral("entryMark"))->property("mark").toInt(), int(CertifyMark::Green));
        QCOMPARE(first->entryCell(1, 1)->findChild<QWidget *>(QStringLiteral("entryMark"))->property("mark").toInt(), int(CertifyMark::Yellow));
        // isHidden() asks for the label's own state and not whether it can be seen on screen, so a
        // closed card around it would not change the result. The entry at (0, 1) is off with
        // nothing certified; the one at (0, 2) is on.
        QVERIFY(first->entryCell(0, 1)->findChild<QLabel *>(QStringLiteral("certifyLink"))->isHidden());
        QVERIFY(!first->entryCell(0, 2)->findChild<QLabel *>(QStringLiteral("certifyLink"))->isHidden());
        // Unit 101 came with flat_type "1", so its switch is on. Unit 102 came with ready_position
        // "1", so its box is ticked.
        QVERIFY(first->unitSwitch(0)->isChecked());
        QVERIFY(first->unitReadyBox(1)->isTicked());
        testing::screenshot(h->window(), QStringLiteral("finishing-interior-card"));

        // One card open at a time; the open one closes on a tap.
        QTest::mouseClick(second->arrow()->parentWidget(), Qt::LeftButton);
        QVERIFY(second->isOpen());
        QVERIFY(!first->isOpen());
        QCOMPARE(s->expandedFloor(), 1);
        QTest::mouseClick(second->arrow()->parentWidget(), Qt::LeftButton);
        QVERIFY(!second->isOpen());
        // -1 means that no floor is open.
        QCOMPARE(s->expandedFloor(), -1);
        QVERIFY(testing::waitUntil([first] { return testing::showsText(first, QStringLiteral("Unit No.")); })); // the header line stays when closed
        QTest::mouseClick(first->arrow()->parentWidget(), Qt::LeftButton);
        QVERIFY(first->isOpen());
    }

    void interiorSwitchesMoveTheTotals()
    {
        FinishingManagement *s = showInterior();
        QVERIFY(s);
        // The steps build on each other, as each starts from the totals the one before has left.
        // They begin at 0 for Flooring and 120.5 for Putty.
        FinishingInteriorNew *card = s->floorCards().at(0);
        // An entry on: its quantity joins the column total, written whole.
        QTest::mouseClick(card->entrySwitch(0, 1), Qt::LeftButton);
        // 0 + 650 is written as "650", without the two decimals that the card's labels show.
        QCOMPARE(columnTotal(s, 1), QStringLiteral("650"));
        QVERIFY(backend().waitFor(kTypeFlag));
        auto sent = backend().last(kTypeFlag);
        QCOMPARE(sent.fields.keys().mid(0, 4), (QStringList{"user_id", "floor_id", "id", "is_checked"}));
        // The entry is named by its own id, and "1" means switched on. The floor_id is the one of
        // the unit, "11" for unit 101.
        QCOMPARE(hubFieldValues(sent.fields).mid(0, 4), (QStringList{"9876543210", "11", "e1", "1"}));
        // The cover of this request has to be gone before the next switch can be clicked.
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        // Off again: taken away.
        QTest::mouseClick(card->entrySwitch(0, 2), Qt::LeftButton);
        QCOMPARE(columnTotal(s, 2), QStringLiteral("0")); // 120.5 - 120.5
        QVERIFY(backend().waitFor(kTypeFlag, 2));
        QCOMPARE(backend().last(kTypeFlag).field("is_checked"), QStringLiteral("0"));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        // Unit 101 off: only its entries still on count (Flooring, now on).
        QTest::mouseClick(card->unitSwitch(0), Qt::LeftButton);
        // Flooring was on, so 650 - 650 = 0. Putty had been switched off before and is not taken
        // away a second time; its total stays 0 and does not become -120.5.
        QCOMPARE(columnTotal(s, 1), QStringLiteral("0"));
        QCOMPARE(columnTotal(s, 2), QStringLiteral("0"));
        QVERIFY(backend().waitFor(kTypeFlag, 3));
        sent = backend().last(kTypeFlag);
        // An empty id means the whole unit, named by its floor_id alone.
        QCOMPARE(hubFieldValues(sent.fields).mid(0, 4), (QStringList{"9876543210", "11", "", "0"}));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        // Unit 102 on: both its entries are off, both count.
        QTest::mouseClick(card->unitSwitch(1), Qt::LeftButton);
        // Both entries of unit 102 were off, so both join the totals: 0 + 980 and 0 + 200.
        // Switching the unit on also switches on its entries.
        QCOMPARE(columnTotal(s, 1), QStringLiteral("980"));
        QCOMPARE(columnTotal(s, 2), QStringLiteral("200"));
        QVERIFY(card->entrySwitch(1, 1)->isChecked());
        QVERIFY(backend().waitFor(kTypeFlag, 4));
        QCOMPARE(backend().count(kInterior), 1); // accepted: nothing fetched again
    }

    void refusedSwitchIsUndone()
    {
        // The switch's answer is a proper record with an error code here, unlike the plain text in
        // switchAnswerIsNotRead().
        backend().on(kTypeFlag, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Work type is locked")));
        FinishingManagement *s = showInterior();
        QVERIFY(s);
        QTest::mouseClick(s->floorCards().at(0)->entrySwitch(1, 1), Qt::LeftButton);
        // The total moves with the tap and does not wait for the server, which is why a refusal
        // has to be put right afterwards.
        QCOMPARE(columnTotal(s, 1), QStringLiteral("980"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Work type is locked"));
        // The floors come again from the server: the total is back.
        QVERIFY(backend().waitFor(kInterior, 2));
        // The hub does not work the total back itself. It takes over the floors as fetched, where
        // the Flooring total is 0.
        QVERIFY(testing::waitUntil([s] { return columnTotal(s, 1) == QLatin1String("0"); }));
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        alert->press(QStringLiteral("CLOSE"));
    }

    // The switch's answer is not read: a 200 with a body that is no record
    // keeps the switch, says nothing and fetches nothing again.
    void switchAnswerIsNotRead()
    {
        // The body carries no error code at all, so there is nothing in it that could count as a
        // refusal.
        backend().on(kTypeFlag, FakeBackend::Reply{200, QByteArray("stored"), "text/plain"});
        FinishingManagement *s = showInterior();
        QVERIFY(s);
        QTest::mouseClick(s->floorCards().at(0)->entrySwitch(1, 1), Qt::LeftButton);
        QCOMPARE(columnTotal(s, 1), QStringLiteral("980"));
        QVERIFY(backend().waitFor(kTypeFlag));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        // The absence of an alert is watched for a while after the cover has gone, so a late one
        // would still be caught.
        QVERIFY(testing::noAlertOpen(200));
        QCOMPARE(columnTotal(s, 1), QStringLiteral("980"));
        QCOMPARE(backend().count(kInterior), 1);
    }

    void readyForPossession()
    {
        FinishingManagement *s = showInterior();
        QVERIFY(s);
        FinishingInteriorNew *card = s->floorCards().at(0);
        // "NO" changes nothing.
        QTest::mouseClick(card->floorReadyBox(), Qt::LeftButton);
        auto *ask = testing::waitForAlert();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("Are you sure, You want to mark it as a ready for possession?"));
        QCOMPARE(ask->buttonTexts(), (QStringList{"NO", "YES"}));
        ask->press(QStringLiteral("NO"));
        QVERIFY(testing::noAlertOpen());
        QCOMPARE(backend().count(kReady), 0);
        // "YES" marks the floor and all its units.
        QTest::mouseClick(card->floorReadyBox(), Qt::LeftButton);
        testing::waitForAlert()->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kReady));
        auto sent = backend().last(kReady);
        QCOMPARE(sent.fields.keys().mid(0, 4), (QStringList{"user_id", "floor_id", "is_checked", "project_id"}));
        // The floor is marked through its units: their ids are joined by a comma, "11,12". Unit
        // 102 was ready already and is sent all the same.
        QCOMPARE(hubFieldValues(sent.fields).mid(0, 4), (QStringList{"9876543210", "11,12", "1", "101"}));
        QVERIFY(card->floorReadyBox()->isTicked());
        QVERIFY(card->unitReadyBox(0)->isTicked());
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        // A unit that is ready is unmarked alone.
        QTest::mouseClick(card->unitReadyBox(1), Qt::LeftButton);
        testing::waitForAlert()->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kReady, 2));
        QCOMPARE(hubFieldValues(backend().last(kReady).fields).mid(0, 4), (QStringList{"9876543210", "12", "0", "101"}));
        QVERIFY(!card->unitReadyBox(1)->isTicked());
        // Unmarking unit 102 must not touch its neighbour, which was marked together with it.
        QVERIFY(card->unitReadyBox(0)->isTicked());
    }

    void entryOpensItsCertification()
    {
        // The certification page asks for its list when it opens, and init() sets no answer for
        // that operation.
        backend().on(QStringLiteral("ws-get-finishing-qty-list"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        FinishingManagement *s = showInterior();
        QVERIFY(s);
        // Row 1 and column 1 are unit 102 and "Vitrified Flooring", the entry with the id e3. Its
        // switch is off, and the cell opens its certification nonetheless.
        QTest::mouseClick(s->floorCards().at(0)->entryCell(1, 1), Qt::LeftButton);
        CertifyFinishingScreen *page = nullptr;
        QVERIFY(testing::waitUntil([&] { return (page = qobject_cast<CertifyFinishingScreen *>(ui::Navigator::instance().current())); }));
        // The arguments are put together from three places: the id and quantities from the entry,
        // the floor id and number from the unit, the floor and material names from the header.
        // "100" and "980" have become numbers on the way.
        QCOMPARE(page->args().finishingType, QStringLiteral("2"));
        QCOMPARE(page->args().finishingId, QStringLiteral("e3"));
        QCOMPARE(page->args().floorId, QStringLiteral("12"));
        QCOMPARE(page->args().floorLabel, QStringLiteral("102 - Floor 1"));
        QCOMPARE(page->args().materialLabel, QStringLiteral("Vitrified Flooring"));
        QCOMPARE(page->args().certifiedQuantity, 100.0);
        QCOMPARE(page->args().totalQuantity, 980.0);
        QVERIFY(backend().waitFor(QStringLiteral("ws-get-finishing-qty-list")));
        QVERIFY(testing::waitUntil([page] { return ui::CustomLoading::depth(page) == 0; }));
        // Back on the hub the floors are fetched again.
        ui::Navigator::instance().popPage(page);
        // The certified quantities may have changed on that page, so the hub does not rely on the
        // floors it already holds.
        QVERIFY(backend().waitFor(kInterior, 2));
    }

    void demoWalkFromTheTile()
    {
        demo = std::make_unique<testing::DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                              backend().baseUrl());
        testing::DemoFixtures *fixtures = demo.get();
        // The answers set in init() take precedence over the fallback, so these operations have to
        // be passed to the fixtures one by one. The fallback below covers the remaining ones.
        for (const QString &op : {kExterior, kInterior, kSaveExterior, kTypeFlag, kReady, QStringLiteral("ws-get-finishing-qty-list"),
                                  QStringLiteral("ws-set-finishing-qty")})
            backend().on(op, [fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
        backend().setFallback([fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
        // The tile opens the hub as the program would, so the project screens need their
        // registrations too.
        projects::registerModule();
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        QWidget *hubScreen = new projects::WorkProgressList(ctx);
        QVERIFY(hubScreen);
        h->show(hubScreen);
        auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
        projects::GridList *tile = nullptr;
        // The tiles are searched anew on each try, so the test also works if they appear only
        // after the page is shown. The title picks the tile and not its position.
        QVERIFY(testing::waitUntil([&] {
            for (projects::GridList *t : hub->tiles())
                if (t->item().titleText() == QLatin1String("Finishings"))
                    tile = t;
            return tile != nullptr;
        }));
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
        FinishingManagement *s = nullptr;
        QVERIFY(testing::waitUntil([&] { return (s = qobject_cast<FinishingManagement *>(ui::Navigator::instance().current())); }));
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 5; }));
        QTest::keyClicks(s->quantityField(4), QStringLiteral("700"));
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Saved Successfully."));
        done->press(QStringLiteral("Okay"));
        // A second exterior fetch shows that the rows were loaded again after the save. With the
        // quantities stored, the certify button below opens the page and does not ask for a save.
        QVERIFY(testing::waitUntil([this, s] { return ui::CustomLoading::depth(s) == 0 && backend().count(kExterior) >= 2; }));
        QTest::qWait(50);
        // Certify part of the external paint.
        QTest::mouseClick(s->certifyButton(0), Qt::LeftButton);
        CertifyFinishingScreen *page = nullptr;
        QVERIFY(testing::waitUntil([&] { return (page = qobject_cast<CertifyFinishingScreen *>(ui::Navigator::instance().current())); }));
        QVERIFY(testing::waitUntil([page] { return page->history().size() == 2 && ui::CustomLoading::depth(page) == 0; }));
        // The BOQ quantity of the first row arrives as a number, without the separator shown in
        // the table.
        QCOMPARE(page->args().totalQuantity, 12500.0);
        QTest::mouseClick(page->contractorField(), Qt::LeftButton);
        // A tap on a line is enough to choose it: no button of the dialog is pressed before the
        // next field is clicked.
        QVERIFY(testing::waitForTopLevel<ui::ChoiceDialog>()->tapLine(0));
        QTest::mouseClick(page->unitField(), Qt::LeftButton);
        QVERIFY(testing::waitForTopLevel<ui::ChoiceDialog>()->tapLine(0));
        QTest::keyClicks(page->quantityField(), QStringLiteral("300"));
        QVERIFY(testing::clickButton(page, QStringLiteral("CERTIFY")));
        auto *certified = testing::waitForPlainDialog();
        QVERIFY(certified);
        QCOMPARE(certified->message(), QStringLiteral("You have Successfully Certified."));
        // The page adds the new quantity to what was certified before: 4200.5 + 300 = 4500.5.
        QCOMPARE(page->certifiedQuantity(), 4500.5);
        certified->press(QStringLiteral("Okay"));
        // Counted just before leaving, since the walk has already made several exterior fetches
        // and only the one after the return matters.
        const int exteriorFetches = backend().count(kExterior);
        ui::Navigator::instance().popPage(page);
        QVERIFY(backend().waitFor(kExterior, exteriorFetches + 1));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));

        // The interior: a switch, then a cell's certification.
        QVERIFY(testing::clickButton(s, QStringLiteral("Interior")));
        QVERIFY(testing::waitUntil([s] { return s->floorCards().size() == 3 && ui::CustomLoading::depth(s) == 0; }));
        QCOMPARE(s->floorCards().at(0)->title(), QStringLiteral("Floor 1 (50.00 %)"));
        testing::screenshot(h->window(), QStringLiteral("finishing-demo-interior"));
        QTest::mouseClick(s->floorCards().at(0)->entrySwitch(1, 4), Qt::LeftButton);
        QVERIFY(backend().waitFor(kTypeFlag));
        // The request names the entry by the id from the fixtures, which shows that row 1 and
        // column 4 led to the right entry of unit 102.
        QCOMPARE(backend().last(kTypeFlag).field("id"), QStringLiteral("102-3"));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        QVERIFY(testing::noAlertOpen());
        QTest::mouseClick(s->floorCards().at(0)->entryCell(0, 1), Qt::LeftButton);
        QVERIFY(testing::waitUntil([&] { return (page = qobject_cast<CertifyFinishingScreen *>(ui::Navigator::instance().current())); }));
        // The same page is used as for the exterior, but now opened from a cell. The units and the
        // cover are awaited before its texts are read.
        QVERIFY(testing::waitUntil([page] { return page->units().size() == 3 && ui::CustomLoading::depth(page) == 0; }));
        QVERIFY(testing::showsText(page, QStringLiteral("101 - Floor 1")));
        QCOMPARE(backend().last(QStringLiteral("ws-get-finishing-qty-list")).field("finishing_type"), QStringLiteral("2"));
        const int interiorFetches = backend().count(kInterior);
        ui::Navigator::instance().popPage(page);
        QVERIFY(backend().waitFor(kInterior, interiorFetches + 1));
        // Leaves the hub as well, back to the page with the tiles.
        ui::Navigator::instance().pop();
    }

    void cleanupTestCase()
    {
        // The harness answers its last requests while it closes: before the fixtures go.
        h.reset();
        // Does nothing if the demo walk was not run, as when a single test is chosen on the
        // command line.
        demo.reset();
    }
};

// The generated moc code is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
ORVANE_TEST_MAIN(TstFinishingHub)
#include "tst_finishinghub.moc"
