// The permission register and an assignee's permission list driven as a user
// would against the fake backend: what is asked, what the cards show, the
// card actions and their mended failures, and the tracking screen.

#include "TestMain.h"
#include "LegalTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/legal/ComplianceTitleRow.h"
#include "modules/legal/ExpiryRemarkDialog.h"
#include "modules/legal/Legal.h"
#include "modules/legal/PermissionCard.h"
#include "modules/legal/PermissionListScreen.h"
#include "modules/legal/TrackPermission.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DatePicker.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::legal;
using namespace orvane::testing;
using namespace legaltest;
using Reply = FakeBackend::Reply;

namespace {
// Both list variants fetch through this name, so tests re-register its answer to change what the
// next fetch returns. They also number the fetches by it: waiting for 2 means the second list
// request since init() reset the harness.
const QString kList = QStringLiteral("ws-get-project-permission");

// The ids 101 and 201 come back in the request checks as project_id and towar_id. The tower id
// sits in the nested response while the tower name is a direct member, and the two names joined
// and capitalised make the title "SKYLINE HEIGHTS - TOWER A".
NotificationArgs skylineArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    return a;
}

// Five permissions: three in category 1 (the third flagged), one in each of the others.
QList<Perm> registerPerms()
{
    // Tests address cards by position and compare ids, names and dates literally, so changing an
    // entry here, or its place, moves expectations throughout the class.
    Perm plan;
    plan.id = QStringLiteral("9001");
    plan.name = QStringLiteral("Last Approved Plan");
    plan.status = QStringLiteral("3");
    plan.uploadFlag = QStringLiteral("1");
    // The three names cover a PDF, an extension in capitals and a drawing, which
    // subPermissionDocuments() and assigneeListDifferences() expect to be classified differently
    // by the two list variants.
    plan.subs = QJsonArray{subPermission(QStringLiteral("71"), QStringLiteral("Plan Sheet"),
                                         {QStringLiteral("approved-plan.pdf"), QStringLiteral("walk.MP4"), QStringLiteral("layout.dwg")},
                                         QStringLiteral("2 Feb 2026"))};
    // A status of "1" marks the line in the document list and "0" leaves it unmarked, so these
    // three give true, true, false. The capitals in PLAN.PDF check that the file kind ignores
    // case.
    plan.lod = QJsonArray{QJsonObject{{"trans_lod_document_id", "1"}, {"file_name", "PLAN.PDF"}, {"document_name", "Ownership Documents"}, {"status", "1"}},
                          QJsonObject{{"trans_lod_document_id", "2"}, {"file_name", "site.jpg"}, {"document_name", "Site Photograph"}, {"status", "1"}},
                          QJsonObject{{"trans_lod_document_id", "3"}, {"file_name", ""}, {"document_name", "NOC Letter"}, {"status", "0"}}};
    Perm cc;
    cc.id = QStringLiteral("9002");
    cc.name = QStringLiteral("Commencement Certificate");
    cc.status = QStringLiteral("2");
    // The two dates differ on purpose of the checks: the chip on the card shows this one,
    // 30-06-2027, while the expiry dialog on the register is preset from expActual, 07-08-2025.
    // Equal dates would hide a mix-up of the two.
    cc.expDate = QStringLiteral("30-06-2027");
    cc.expActual = QStringLiteral("07-08-2025");
    cc.remark = QStringLiteral("Filed with the corporation");
    // This id belongs to the first employee offered in the assignment dialog, so that dialog opens
    // with "Vikram Shah" already marked.
    cc.assigneeId = QStringLiteral("12");
    cc.assigneeName = QStringLiteral("Vikram Shah");
    cc.subs = QJsonArray{subPermission(QStringLiteral("81"), QStringLiteral("Application")),
                         subPermission(QStringLiteral("82"), QStringLiteral("Approval"))};
    Perm fire;
    fire.id = QStringLiteral("9003");
    fire.name = QStringLiteral("Fire NOC");
    fire.flagged = true;
    fire.status = QStringLiteral("4");
    // With the expiring mark below, this date makes the chip read "Expired - 12-01-2025" in red
    // instead of "Expiry - ".
    fire.expDate = QStringLiteral("12-01-2025");
    fire.expiring = QStringLiteral("1");
    fire.subs = QJsonArray{subPermission(QStringLiteral("91"), QStringLiteral("Form A")),
                           subPermission(QStringLiteral("92"), QStringLiteral("Form B"))};
    Perm tree;
    tree.id = QStringLiteral("9004");
    tree.name = QStringLiteral("Tree Authority NOC");
    // The select type is the category and so the tab that holds the permission. The three entries
    // above leave it at its default, which places them on tab "1".
    tree.selectType = QStringLiteral("2");
    Perm lift;
    lift.id = QStringLiteral("9005");
    lift.name = QStringLiteral("Lift Inspection noc");
    lift.selectType = QStringLiteral("3");
    lift.flagged = true;
    // This is the server's order, which the assignee's list keeps. The register regroups it: plan
    // and cc stay first, then the flagged fire and lift, then tree. Position 3 is therefore lift
    // and position 4 tree on the register, but the other way round on the assignee's list.
    return {plan, cc, fire, tree, lift};
}

QStringList shownNames(PermissionListScreen *s)
{
    // The names are read from the cards and not from permissions(), so the result reflects the
    // tab, the search text and the regrouping in the order a user sees them.
    QStringList out;
    for (PermissionCard *c : s->cards())
        out << c->permission().name();
    return out;
}

// Callers check the result before using it, because the wait can end without a dialog.
ui::ChoiceDialog *choiceDialog() { return waitForTopLevel<ui::ChoiceDialog>(); }

// Dialogs that a tap outside does not close are closed by hand between tests.
void finishDialogs()
{
    // Choice dialogs get their own finish() first, and closeAllDialogs() then deals with the rest.
    // The visibility test passes over a dialog that is already closed but not yet destroyed.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ui::ChoiceDialog *>(w); d && d->isVisible())
            d->finish();
    closeAllDialogs();
}

// New cards show once the event loop has run.
void settle()
{
    // The second pass picks up work that handlers queued during the first, such as showing and
    // laying out newly built rows.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QString multipartText(const FakeBackend::Request &req, const QString &name)
{
    // File parts are skipped even when the name matches. A text part that is absent gives
    // "<missing>", so a comparison can tell it from one that was sent empty.
    for (const auto &p : req.parts)
        if (p.name == name && !p.isFile())
            return QString::fromUtf8(p.data);
    return QStringLiteral("<missing>");
}
} // namespace

// Each slot drives a permission screen inside one shared harness, with the fake backend supplying
// the answers. init() gives every slot, and every data row, a reset harness, empty records of
// opened documents and a default list answer. A slot then usually calls openRegister(), acts
// through the cards or the screen's methods, and checks three things: the request sent, the
// screen's data and the visible widgets. cleanup() takes the document hooks away again.
class TstPermissions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registerAsksAndShows();
    void assigneeAsks_data();
    void assigneeAsks();
    void tabsSearchAndExpansion();
    void filterChoiceAndRacingAnswers();
    void cardRules();
    void statusChange_data();
    void statusChange();
    void expiryAndRemark();
    void remarkRefusedKeepsCard();
    void uploadFromCardAndRow();
    void uploadRefusedChangesNothing();
    void withoutSubPermissions();
    void assignment();
    void lodDocuments();
    void subPermissionDocuments();
    void assigneeListDifferences();
    void tracking();
    void screenshots();

private:
    PermissionListScreen *openRegister(const QByteArray &answer);
    // One harness serves the whole run, so anything a test leaves in it must be undone by init().
    std::unique_ptr<ScreenHarness> m_h;
    // Filled by the observer set in init(), with the kind, title and address of each document as
    // it is opened.
    QList<ui::DocumentOpener::Opened> m_opened;
    // Addresses handed to the desktop instead of a built-in viewer, such as videos and drawings.
    QList<QUrl> m_system;
    // The directory and the files written by file() are removed when the test object is destroyed.
    QTemporaryDir m_files;
    QString file(const QString &name, const QByteArray &content = "%PDF-1.4 test");
};

// Runs once, before the first init(). The module has to be registered here because assigneeAsks()
// creates its screen through the screen registry. A failed check in this slot makes Qt Test skip
// the test functions.
void TstPermissions::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    registerModule();
    QVERIFY(m_files.isValid());
}

// Qt Test calls this before each test function and again before each data row. Dialogs are closed
// first because a failed QVERIFY or QCOMPARE returns from its test at once and can leave one open
// over the next screen.
void TstPermissions::init()
{
    finishDialogs();
    m_h->reset();
    // This number is what the requests are expected to carry as user_id.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_opened.clear();
    m_system.clear();
    ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_opened << o; });
    // Returning true reports that the desktop took the address. subPermissionDocuments() swaps in
    // a handler that returns false to reach the failure message.
    ui::SystemOpener::setHandler([this](const QUrl &u) {
        m_system << u;
        return true;
    });
    // The default answer, for tests that build their own screen instead of calling openRegister()
    // with one.
    m_h->backend().on(kList, FakeBackend::json(permissionAnswer(registerPerms())));
}

// Runs after failed tests too. The hooks set in init() capture this object and append to its
// lists, so they are replaced by empty ones, as is any handler a test put in their place.
void TstPermissions::cleanup()
{
    ui::DocumentOpener::setObserver({});
    ui::SystemOpener::setHandler({});
}

// WriteOnly truncates, so using a name again, as uploadRefusedChangesNothing() does with
// first.pdf, replaces the content. The QFile closes and flushes when it goes out of scope, so the
// bytes are on disk before the returned path is used.
QString TstPermissions::file(const QString &name, const QByteArray &content)
{
    const QString path = m_files.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

PermissionListScreen *TstPermissions::openRegister(const QByteArray &answer)
{
    // The answer is registered before the screen exists, so the first fetch already gets it in
    // place of the default from init().
    m_h->backend().on(kList, FakeBackend::json(answer));
    auto *s = new Permissions(skylineArgs());
    m_h->show(s);
    // The outcome of the wait is not asserted here, because QVERIFY returns without a value and
    // cannot be used in a function that returns a pointer. A missing answer shows up in the
    // caller's own checks.
    waitUntil([s] { return s->answered(); });
    return s;
}

void TstPermissions::registerAsksAndShows()
{
    auto &b = m_h->backend();
    b.on(kList, [](const FakeBackend::Request &) {
        Reply r = FakeBackend::json(permissionAnswer(registerPerms()));
        // The delay keeps the request open long enough for the loading dialog and the still hidden
        // tab bar to be observed. An immediate answer could close the dialog before the first
        // look.
        r.delayMs = 150;
        return r;
    });
    auto *s = new Permissions(skylineArgs());
    m_h->show(s);
    // The first fetch waits under the loading dialog.
    QVERIFY(waitUntil([&] { return ui::CustomLoading::isShowing(s); }));
    QVERIFY(b.waitFor(kList));
    const auto req = b.last(kList);
    // The keys are compared as a whole list, so an added, missing or reordered field fails the
    // test.
    QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "assign_to_id", "filter", "device_details", "device_type"}));
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(req.field("project_id"), QStringLiteral("101"));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    // The field is sent although it is empty: the register asks for everybody's permissions, while
    // the assignee's list puts an id here.
    QCOMPARE(req.field("assign_to_id"), QString());
    QCOMPARE(req.field("filter"), QString());
    // The tabs appear only with the answer. The request is already recorded at this point, but its
    // reply is still held back.
    QVERIFY(!s->tabBarShown());
    QVERIFY(waitUntil([&] { return s->answered(); }));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));

    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QCOMPARE(s->heading(), QStringLiteral("PERMISSIONS"));
    QVERIFY(s->trackButton() && s->trackButton()->isVisible());
    QVERIFY(s->tabBarShown());
    QCOMPARE(s->tabButtons().size(), 4);
    // The label carries the number of permissions on its second line, here the full five.
    QCOMPARE(s->tabButtons().first()->text(), QStringLiteral("All\n5"));
    // Category 1 holds three: the first two stay, the flagged come next.
    QCOMPARE(shownNames(s), (QStringList{"Last Approved Plan", "Commencement Certificate", "Fire NOC", "Lift Inspection noc",
                                         "Tree Authority NOC"}));

    // Opened from the notification list: "ALL PROJECT", empty ids.
    NotificationArgs all;
    all.project_name = QStringLiteral("ALL PROJECT");
    auto *fromList = new Permissions(all);
    m_h->show(fromList);
    // This is the second fetch of the test. The new screen sends its own request, so last() below
    // refers to it and not to the Skyline one.
    QVERIFY(b.waitFor(kList, 2));
    // With no tower name, the title has neither a separator nor a trailing blank.
    QCOMPARE(fromList->title(), QStringLiteral("ALL PROJECT"));
    QCOMPARE(b.last(kList).field("project_id"), QString());
    QCOMPARE(b.last(kList).field("towar_id"), QString());
}

void TstPermissions::assigneeAsks_data()
{
    QTest::addColumn<QString>("assigneeId");
    QTest::addColumn<QString>("assigneeName");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("heading");
    QTest::newRow("from the tracking row") << "12" << "Vikram Shah" << "12" << "PERMISSIONS - VIKRAM SHAH";
    // An empty name leaves the separator and its trailing space in the heading; the id alone
    // decides whose permissions are asked for.
    QTest::newRow("from the task dashboard") << "501" << "" << "501" << "PERMISSIONS - ";
}

void TstPermissions::assigneeAsks()
{
    QFETCH(QString, assigneeId);
    QFETCH(QString, assigneeName);
    QFETCH(QString, sent);
    QFETCH(QString, heading);
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    // The empty tower name checks that the title is just the project, without " - ".
    ctx.towerName = QString();
    // Going through the registry also checks that these arguments lead to a permission list. A
    // direct construction would leave that link untested, and the cast below fails if another
    // screen comes back.
    QWidget *w = ui::ScreenRegistry::instance().create(TrackPermissionArgs{.assigneeId = assigneeId, .assigneeName = assigneeName}, ctx);
    auto *s = qobject_cast<PermissionListScreen *>(w);
    QVERIFY(s);
    m_h->show(s);
    QVERIFY(m_h->backend().waitFor(kList));
    const auto req = m_h->backend().last(kList);
    // Only the first five keys are compared; the device fields that follow are covered by
    // registerAsksAndShows().
    QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "assign_to_id", "filter"}));
    QCOMPARE(req.field("assign_to_id"), sent);
    QCOMPARE(s->heading(), heading);
    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS"));
    // The assignee's list has no tracking button at all, so the accessor gives null and not a
    // hidden button.
    QVERIFY(!s->trackButton());
    QVERIFY(waitUntil([&] { return s->answered(); }));
    // No regrouping: the answer's order.
    QCOMPARE(shownNames(s), (QStringList{"Last Approved Plan", "Commencement Certificate", "Fire NOC", "Tree Authority NOC",
                                         "Lift Inspection noc"}));
}

void TstPermissions::tabsSearchAndExpansion()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    // A card beyond the first two expands, and only one at a time.
    s->tapCard(2);
    QCOMPARE(s->expandedCard(), 2);
    s->tapCard(3);
    QCOMPARE(s->expandedCard(), 3);
    s->tapCard(3);
    QCOMPARE(s->expandedCard(), -1);
    // Expanding and collapsing the last position leaves nothing open before the tab changes.
    s->tapCard(4);
    s->tapCard(4);

    // Typing on tab "1" searches category 1 only, in any mix of capitals.
    s->chooseTab(1);
    QCOMPARE(s->expandedCard(), -1);
    QCOMPARE(shownNames(s), (QStringList{"Last Approved Plan", "Commencement Certificate", "Fire NOC"}));
    // Real key events go through the field here, while setSearchText() sets the text directly.
    // "NoC" also matches the tree and lift permissions, but those belong to categories 2 and 3 and
    // so stay out of tab "1".
    QTest::keyClicks(s->searchField(), QStringLiteral("NoC"));
    QCOMPARE(shownNames(s), QStringList{"Fire NOC"});
    s->setSearchText(QString());
    QCOMPARE(shownNames(s), (QStringList{"Last Approved Plan", "Commencement Certificate", "Fire NOC"}));

    // A tab tap clears the search text and collapses the card.
    s->setSearchText(QStringLiteral("tree"));
    // The tree permission is in category 2, so tab "1" has no match and no card at this position.
    // A tap on a position that does not exist has to be ignored.
    s->tapCard(2); // tab "1": the third card expands
    QCOMPARE(s->expandedCard(), -1); // the search left nothing at position 2
    // The search text "tree" is still set at this point, so the empty text checked next comes from
    // changing the tab.
    s->chooseTab(2);
    QCOMPARE(s->searchText(), QString());
    QCOMPARE(shownNames(s), QStringList{"Tree Authority NOC"});
    s->tapCard(0); // tab "2": the first card expands like any other
    QCOMPARE(s->expandedCard(), 0);
    s->chooseTab(3);
    QCOMPARE(s->expandedCard(), -1);
    QCOMPARE(shownNames(s), QStringList{"Lift Inspection noc"});

    // A tab whose category is empty: "No Record Found", the tabs stay.
    QList<Perm> onlyFirst = registerPerms().mid(0, 3);
    m_h->backend().on(kList, FakeBackend::json(permissionAnswer(onlyFirst)));
    // Choosing the same empty filter again still fetches, which lets a test load a changed answer
    // into an open screen.
    s->chooseFilter(QString());
    QVERIFY(m_h->backend().waitFor(kList, 2));
    QVERIFY(waitUntil([&] { return s->permissions().size() == 3; }));
    QVERIFY(s->showsNoRecord() == false); // after a fetch: the full list, whichever tab is highlighted
    QCOMPARE(s->selectedTab(), QStringLiteral("3"));
    // Tapping the tab that is already highlighted applies its category to the new data. The three
    // permissions left are all in category 1, so tab "3" has nothing to show.
    s->chooseTab(3);
    QVERIFY(s->showsNoRecord());
    QVERIFY(s->tabBarShown());
}

void TstPermissions::filterChoiceAndRacingAnswers()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    auto &b = m_h->backend();
    // "Issued" answers late with the issued permission; "All" answers at once with everything.
    QList<Perm> issued = registerPerms().mid(0, 1);
    b.on(kList, [issued](const FakeBackend::Request &req) {
        // The answer depends on the filter in the request, so two overlapping fetches get
        // different data whichever arrives first.
        if (req.field("filter") == QLatin1String("3")) {
            Reply r = FakeBackend::json(permissionAnswer(issued));
            r.delayMs = 400;
            return r;
        }
        return FakeBackend::json(permissionAnswer(registerPerms()));
    });
    ui::ChoiceDialog *filter = s->openFilter();
    QVERIFY(filter);
    QCOMPARE(filter->title(), QStringLiteral("FILTER"));
    QCOMPARE(filter->lines().size(), 11);
    // The first line stands for no filter and is marked at the start.
    QCOMPARE(filter->marks().first(), true);
    QCOMPARE(filter->buttonTexts(), QStringList{"OKAY"});
    QVERIFY(filter->tapLine(4)); // "Issued"
    // One tap both chooses and closes; OKAY is not needed to apply the filter.
    QVERIFY(!openTopLevel<ui::ChoiceDialog>());
    QVERIFY(b.waitFor(kList, 2));
    QCOMPARE(b.last(kList).field("filter"), QStringLiteral("3"));
    QVERIFY(!ui::CustomLoading::isShowing(s)); // later fetches are quiet
    // This is sent while the answer to "Issued" is still held back for 400 ms, so the older
    // request finishes last.
    s->chooseFilter(QString());
    QVERIFY(b.waitFor(kList, 3));
    QVERIFY(waitUntil([&] { return s->permissions().size() == 5; }));
    // The late answer to "Issued" arrives and is dropped.
    QTest::qWait(600);
    // The 600 ms wait outlasts the 400 ms delay, so the late answer has had its chance. Had it
    // been applied, one permission would be left instead of five.
    QCOMPARE(s->permissions().size(), 5);
    QCOMPARE(s->statusFilter(), QString());
}

void TstPermissions::cardRules()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    const QList<PermissionCard *> cards = s->cards();
    QCOMPARE(cards.size(), 5);
    // The first two cards of tab "0" have the card-level upload.
    QVERIFY(cards.at(0)->cardUploadButton()->isVisible());
    QVERIFY(cards.at(1)->cardUploadButton()->isVisible());
    // The third position has its uploads on its sub-permission rows, which appear when the card is
    // expanded.
    QVERIFY(!cards.at(2)->cardUploadButton()->isVisible());
    QCOMPARE(cards.at(0)->titleRow()->statusChip()->label(), QStringLiteral("Issued"));
    QVERIFY(cards.at(0)->titleRow()->showsTick());
    QVERIFY(!cards.at(0)->titleRow()->showsFlag());
    QVERIFY(cards.at(2)->titleRow()->showsFlag());
    QCOMPARE(cards.at(1)->expiryChip()->text(), QStringLiteral("Expiry - 30-06-2027"));
    QCOMPARE(cards.at(2)->expiryChip()->text(), QStringLiteral("Expired - 12-01-2025"));
    QCOMPARE(cards.at(2)->expiryChip()->property("textColour").toString(), QStringLiteral("#bd0909"));
    // Position 4 is the tree permission, which has no date: the flagged lift permission has moved
    // ahead of it in the register's order.
    QCOMPARE(cards.at(4)->expiryChip()->text(), QStringLiteral("Set Expiry Date"));
    QCOMPARE(cards.at(1)->remarkText(), QStringLiteral("Remark - Filed with the corporation"));
    QVERIFY(cards.at(0)->lodLink()->isVisible());
    QCOMPARE(cards.at(1)->assigneeLine()->text(), QStringLiteral("Assigned : Vikram Shah"));
    QCOMPARE(cards.at(0)->assigneeLine()->text(), QStringLiteral("Assign To"));

    // The server switches the LOD link and the assignee line off.
    m_h->backend().on(kList, FakeBackend::json(permissionAnswer(registerPerms(), QStringLiteral("0"), QStringLiteral("0"))));
    // The fetch replaces the cards, so the list held in the local variable above must not be used
    // after this point. The checks below ask the screen for its cards again.
    s->chooseFilter(QString());
    QVERIFY(waitUntil([&] { return !s->cards().isEmpty() && !s->cards().first()->lodLink()->isVisible(); }));
    QVERIFY(!s->cards().first()->assigneeLine()->isVisible());

    // On tab "2" the first card has no card-level upload and expands on a tap.
    s->chooseTab(2);
    // The card-level upload depends on the tab as well as the position: the first card has it on
    // tab "0" and lacks it here.
    QVERIFY(!s->cards().first()->cardUploadButton()->isVisible());

    // The expanded card lists its sub-permissions.
    s->chooseTab(0);
    s->tapCard(2);
    settle();
    // The cards are read again after settle(), when the rows of the expanded card have been shown.
    const QList<QWidget *> rows = s->cards().at(2)->subRows();
    QCOMPARE(rows.size(), 2);
    QVERIFY(showsText(rows.first(), QStringLiteral("Form A")));
    QVERIFY(showsText(rows.first(), QStringLiteral("Pending")));
}

void TstPermissions::statusChange_data()
{
    // Each row gives the server's answer, the chip expected at the end and the alert expected on
    // the way. An empty alert stands for success, and statusChange() takes its branch by it.
    QTest::addColumn<Reply>("answer");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("alert");
    QTest::newRow("issued") << FakeBackend::envelope("0", "Status updated") << "Issued" << QString();
    QTest::newRow("refused") << FakeBackend::json(refusal("Status cannot be changed after issue.")) << "In Process"
                             << "Status cannot be changed after issue.";
    // The body is not a JSON envelope, so the message has to come from the HTTP status alone.
    QTest::newRow("server error") << Reply{500, "oops"} << "In Process" << "The server answered with status 500 (Internal Server Error).";
}

void TstPermissions::statusChange()
{
    QFETCH(Reply, answer);
    QFETCH(QString, chip);
    QFETCH(QString, alert);
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    Reply slow = answer;
    // The delay keeps the request running while the disabled choices are checked.
    slow.delayMs = 200;
    m_h->backend().on(PermissionListScreen::opStatus, slow);
    QTest::mouseClick(s->cards().at(1)->titleRow()->statusChip(), Qt::LeftButton);
    ui::ChoiceDialog *d = choiceDialog();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("Change Status"));
    QCOMPARE(d->lines().size(), 9);
    QCOMPARE(d->marks().at(2), true); // "In Process"
    QVERIFY(d->tapLine(3));           // "Issued"
    // While it runs the choices wait.
    QVERIFY(!d->allLines().at(5).enabled);
    QVERIFY(!d->tapLine(5) || d->marks().at(3));
    QVERIFY(m_h->backend().waitFor(PermissionListScreen::opStatus));
    const auto req = m_h->backend().last(PermissionListScreen::opStatus);
    QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "trans_project_per_id", "permission_status"}));
    // The request names the permission itself, 9002, while uploads use the same field name for the
    // id of a sub-permission.
    QCOMPARE(req.field("trans_project_per_id"), QStringLiteral("9002"));
    QCOMPARE(req.field("permission_status"), QStringLiteral("3"));
    QCOMPARE(m_h->backend().count(PermissionListScreen::opStatus), 1);
    if (alert.isEmpty()) {
        // On success the dialog closes by itself and no alert appears.
        QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
        QVERIFY(noAlertOpen());
    } else {
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), alert);
        a->press(QStringLiteral("CLOSE"));
        // The dialog stays, marking the old status, and can be closed.
        QVERIFY(openTopLevel<ui::ChoiceDialog>());
        QCOMPARE(d->marks().at(2), true);
        QVERIFY(d->allLines().at(5).enabled);
        QVERIFY(d->press(QStringLiteral("Close")));
    }
    QVERIFY(waitUntil([&] { return s->cards().at(1)->titleRow()->statusChip()->label() == chip; }));
    // The stored code has to agree with the chip: "3" after success, and the original "2" after a
    // refusal or a server error.
    QCOMPARE(s->permissions().at(1).status, chip == QLatin1String("Issued") ? QStringLiteral("3") : QStringLiteral("2"));
}

void TstPermissions::expiryAndRemark()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    // The card takes its new text from remark_data in this answer, with the date written day
    // first.
    m_h->backend().on(PermissionListScreen::opRemark,
                      FakeBackend::envelope("0", "Saved", R"("remark_data":{"exp_date":"05-03-2026","remark":"Renewal filed"})"));
    // The stored date presets the dialog.
    QTest::mouseClick(s->cards().at(1)->expiryChip(), Qt::LeftButton);
    auto *d = waitForTopLevel<ExpiryRemarkDialog>();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("Set Expiry Date & Remark"));
    QCOMPARE(d->dateField()->text(), QStringLiteral("07-08-2025"));
    // The text is read day first, so 07-08-2025 is 7 August and not 8 July.
    QCOMPARE(d->date(), std::optional<QDate>(QDate(2025, 8, 7)));
    QCOMPARE(d->remarkField()->toPlainText(), QStringLiteral("Filed with the corporation"));
    // The picker starts at the stored date.
    ui::AutoFormatDatePickerDialog *picker = d->pickDate();
    QVERIFY(picker);
    QCOMPARE(picker->initialDate(), QDate(2025, 8, 7));
    QCOMPARE(picker->firstAllowedDay(), QDate(2000, 1, 1));
    // Cancelling the picker leaves the field alone; datePicked() below then supplies the choice
    // directly, without driving the calendar.
    picker->press(QStringLiteral("CANCEL"));
    d->datePicked(QDate(2026, 3, 5));
    // One date takes three forms: 2026/3/5 without padding in the field, 2026-03-05 in the
    // request, and 05-03-2026 on the card, as the server returns it.
    QCOMPARE(d->dateField()->text(), QStringLiteral("2026/3/5"));
    d->remarkField()->setPlainText(QStringLiteral("Renewal filed"));
    QVERIFY(clickButton(d->card(), QStringLiteral("SUBMIT")));
    QVERIFY(waitUntil([] { return !openTopLevel<ExpiryRemarkDialog>(); }));
    QVERIFY(m_h->backend().waitFor(PermissionListScreen::opRemark));
    const auto req = m_h->backend().last(PermissionListScreen::opRemark);
    QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "trans_project_per_id", "exp_date", "permission_remark"}));
    QCOMPARE(req.field("trans_project_per_id"), QStringLiteral("9002"));
    QCOMPARE(req.field("exp_date"), QStringLiteral("2026-03-05"));
    QCOMPARE(req.field("permission_remark"), QStringLiteral("Renewal filed"));
    QVERIFY(waitUntil([&] { return s->cards().at(1)->expiryChip()->text() == QLatin1String("Expiry - 05-03-2026"); }));
    QCOMPARE(s->cards().at(1)->remarkText(), QStringLiteral("Remark - Renewal filed"));

    // Without a date, SUBMIT sends an empty exp_date.
    QTest::mouseClick(s->cards().at(4)->expiryChip(), Qt::LeftButton);
    d = waitForTopLevel<ExpiryRemarkDialog>();
    // Position 4 has no stored date, and the register lets SUBMIT through without one. The
    // assignee's list keeps the button disabled until a date is chosen.
    QVERIFY(d && d->dateField()->text().isEmpty());
    QVERIFY(clickButton(d->card(), QStringLiteral("SUBMIT")));
    QVERIFY(m_h->backend().waitFor(PermissionListScreen::opRemark, 2));
    QCOMPARE(m_h->backend().last(PermissionListScreen::opRemark).field("exp_date"), QString());
}

void TstPermissions::remarkRefusedKeepsCard()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    m_h->backend().on(PermissionListScreen::opRemark, FakeBackend::json(refusal("Date is not valid.")));
    s->openExpiryDialog(1);
    auto *d = waitForTopLevel<ExpiryRemarkDialog>();
    QVERIFY(d);
    d->remarkField()->setPlainText(QStringLiteral("Changed"));
    d->submit();
    ui::MessageAlert *a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("Date is not valid."));
    // Neither the date nor the typed remark may reach the card when the server refuses; both keep
    // their values from the list answer.
    QCOMPARE(s->cards().at(1)->expiryChip()->text(), QStringLiteral("Expiry - 30-06-2027"));
    QCOMPARE(s->cards().at(1)->remarkText(), QStringLiteral("Remark - Filed with the corporation"));
}

void TstPermissions::uploadFromCardAndRow()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    auto &b = m_h->backend();
    // The name in the answer differs from the names of the uploaded files, so the checks below
    // prove that the server's name is the one filed.
    b.on(PermissionListScreen::opUpload, FakeBackend::envelope("0", "Uploaded", R"("document_name":"fire-noc-application.pdf")"));
    // The card-level upload of the second card: its first sub-permission.
    ui::FilePicker::queueAnswer({file(QStringLiteral("plan.dwg"), "AC1027 drawing")});
    QTest::mouseClick(s->cards().at(1)->cardUploadButton(), Qt::LeftButton);
    QVERIFY(b.waitFor(PermissionListScreen::opUpload));
    auto req = b.last(PermissionListScreen::opUpload);
    QCOMPARE(req.textPartNames(), (QStringList{"user_id", "trans_project_per_id", "drawing_is_pdf"}));
    QCOMPARE(multipartText(req, "user_id"), QStringLiteral("9876543210"));
    // The value is the id of the first sub-permission, 81, and not the permission's own 9002,
    // despite the name of the field.
    QCOMPARE(multipartText(req, "trans_project_per_id"), QStringLiteral("81"));
    // The value is "1" even though the chosen file is a drawing.
    QCOMPARE(multipartText(req, "drawing_is_pdf"), QStringLiteral("1"));
    QCOMPARE(req.fileParts().size(), 1);
    QCOMPARE(req.fileParts().first().name, QStringLiteral("permisionimg"));
    QCOMPARE(req.fileParts().first().fileName, QStringLiteral("plan.dwg"));
    // The last piece of the content type follows the file's extension in lower case: plan.dwg
    // gives "application/pdf/dwg", and "Approval Letter.PDF" further down gives
    // "application/pdf/pdf".
    QCOMPARE(req.fileParts().first().contentType, QStringLiteral("application/pdf/dwg"));
    QCOMPARE(req.fileParts().first().data, QByteArray("AC1027 drawing"));
    // The upload leaves out the device fields that the list request carries, and it sends no
    // authorization header either.
    QVERIFY(!req.fields.contains("device_details") && !req.fields.contains("device_type"));
    QVERIFY(req.header("authorization").isEmpty());
    QVERIFY(req.header("content-type").startsWith("multipart/form-data"));

    // Filed under the first sub-permission; then the status dialog opens.
    ui::ChoiceDialog *status = choiceDialog();
    QVERIFY(status);
    QCOMPARE(status->title(), QStringLiteral("Change Status"));
    QCOMPARE(status->marks().at(2), true);
    const PermissionDetail &p = s->permissions().at(1);
    // The flag was "0" before the upload, as uploadRefusedChangesNothing() shows for the same
    // permission.
    QCOMPARE(p.upload_flag, std::optional<QString>(QStringLiteral("1")));
    QCOMPARE(p.sub_permission.at(0).sub_permission_pdf, QStringList{"fire-noc-application.pdf"});
    // The date is today's on this machine, not one from the answer, so the expected text is built
    // with the same helper.
    QCOMPARE(p.sub_permission.at(0).last_update_date, std::optional<QString>(lastUpdatedText(QDate::currentDate())));
    QVERIFY(p.sub_permission.at(1).sub_permission_pdf.isEmpty());
    status->press(QStringLiteral("Close"));
    QVERIFY(!ui::CustomLoading::isShowing(s));

    // A row's upload files the document under that row, with that row's id.
    s->tapCard(2);
    // There is one button for each sub-permission, in their order, so button 1 belongs to id 92.
    QCOMPARE(s->cards().at(2)->subUploadButtons().size(), 2);
    ui::FilePicker::queueAnswer({file(QStringLiteral("Approval Letter.PDF"))});
    QTest::mouseClick(s->cards().at(2)->subUploadButtons().at(1), Qt::LeftButton);
    QVERIFY(b.waitFor(PermissionListScreen::opUpload, 2));
    req = b.last(PermissionListScreen::opUpload);
    QCOMPARE(multipartText(req, "trans_project_per_id"), QStringLiteral("92"));
    QCOMPARE(req.fileParts().first().fileName, QStringLiteral("Approval Letter.PDF"));
    QCOMPARE(req.fileParts().first().contentType, QStringLiteral("application/pdf/pdf"));
    QVERIFY(choiceDialog());
    // The status dialog that follows a successful upload is closed before the cards are read
    // again.
    finishDialogs();
    settle();
    QCOMPARE(s->permissions().at(2).sub_permission.at(1).sub_permission_pdf, QStringList{"fire-noc-application.pdf"});
    QVERIFY(s->permissions().at(2).sub_permission.at(0).sub_permission_pdf.isEmpty());
    // Documents on file: the row shows when it was last updated.
    QVERIFY(showsText(s->cards().at(2)->subRows().at(1), QStringLiteral("Last Updated - ") + lastUpdatedText(QDate::currentDate())));

    // A cancelled file dialog sends nothing.
    ui::FilePicker::queueAnswer({});
    // A row of -1 asks for the card-level upload, which goes to the first sub-permission.
    s->startUpload(1, -1);
    // The short wait gives an unwanted request time to show up before the count is compared.
    QTest::qWait(50);
    QCOMPARE(b.count(PermissionListScreen::opUpload), 2);
}

void TstPermissions::uploadRefusedChangesNothing()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    auto &b = m_h->backend();
    // This answer serves one request only, so the following upload can be given a different one.
    b.onNext(PermissionListScreen::opUpload, FakeBackend::json(refusal("File too large.")));
    ui::FilePicker::queueAnswer({file(QStringLiteral("first.pdf"))});
    s->startUpload(1, -1);
    ui::MessageAlert *a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("File too large."));
    QVERIFY(!ui::CustomLoading::isShowing(s));
    QVERIFY(!openTopLevel<ui::ChoiceDialog>()); // no status dialog after a refusal
    QVERIFY(s->permissions().at(1).sub_permission.at(0).sub_permission_pdf.isEmpty());
    // The flag keeps its "0", so the card does not claim a document that was never stored.
    QCOMPARE(s->permissions().at(1).upload_flag, std::optional<QString>(QStringLiteral("0")));
    a->press(QStringLiteral("CLOSE"));
    // HTTP 200 alone is an upload: a 201 adds nothing either.
    Reply created = FakeBackend::envelope("0", "ok", R"("document_name":"first.pdf")");
    // The envelope reports success and names a document, so the status code is the only reason to
    // turn it down.
    created.status = 201;
    b.onNext(PermissionListScreen::opUpload, created);
    ui::FilePicker::queueAnswer({file(QStringLiteral("first.pdf"))});
    s->startUpload(1, -1);
    a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("The server answered with status 201."));
    QVERIFY(s->permissions().at(1).sub_permission.at(0).sub_permission_pdf.isEmpty());
    a->press(QStringLiteral("CLOSE"));
    // The next upload sends the newly chosen file.
    b.on(PermissionListScreen::opUpload, FakeBackend::envelope("0", "ok", R"("document_name":"second.pdf")"));
    ui::FilePicker::queueAnswer({file(QStringLiteral("second.pdf"))});
    s->startUpload(1, -1);
    // The refused upload and the 201 count as well, so this is the third request.
    QVERIFY(b.waitFor(PermissionListScreen::opUpload, 3));
    QCOMPARE(b.last(PermissionListScreen::opUpload).fileParts().first().fileName, QStringLiteral("second.pdf"));
    // The connection dropping closes the loading dialog too.
    QVERIFY(choiceDialog());
    finishDialogs();
    // The final true makes the backend drop the connection, so the upload ends without a usable
    // answer and the loading dialog must still be closed.
    b.on(PermissionListScreen::opUpload, Reply{200, {}, "application/json", 0, true});
    ui::FilePicker::queueAnswer({file(QStringLiteral("third.pdf"))});
    s->startUpload(1, -1);
    QVERIFY(b.waitFor(PermissionListScreen::opUpload, 4));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
}

void TstPermissions::withoutSubPermissions()
{
    Perm bare;
    bare.id = QStringLiteral("9100");
    bare.name = QStringLiteral("Height Clearance NOC");
    // The only permission is in the default category 1, which is why tab "3" is empty at the end
    // of this test.
    PermissionListScreen *s = openRegister(permissionAnswer({bare}));
    QCOMPARE(s->cards().size(), 1);
    // Nothing to upload to: the buttons are gone, and a tap shows an empty document list.
    QVERIFY(!s->cards().first()->cardUploadButton()->isVisible());
    // No file choice is queued, since without a sub-permission the upload has no id to send and
    // must stop before any request.
    s->startUpload(0, -1);
    s->tapCard(0);
    QTest::qWait(50);
    QCOMPARE(m_h->backend().count(PermissionListScreen::opUpload), 0);
    s->chooseTab(3);
    QVERIFY(s->showsNoRecord());
}

void TstPermissions::assignment()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    auto &b = m_h->backend();
    Reply slow = FakeBackend::envelope("0", "Assigned");
    slow.delayMs = 300;
    b.on(PermissionListScreen::opAssign, slow);
    QTest::mouseClick(s->cards().at(1)->assigneeLine(), Qt::LeftButton);
    // The dialog is destroyed after it closes. A QPointer turns null then, so the tests of d below
    // both detect that moment and avoid a dangling pointer.
    QPointer<ui::ChoiceDialog> d = choiceDialog();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("Assign To"));
    QCOMPARE(d->lines(), (QStringList{"Vikram Shah", "Ravi Kumar"}));
    QCOMPARE(d->marks(), (QList<bool>{true, false}));
    QCOMPARE(d->buttonTexts(), (QStringList{"Close", "Submit"}));
    // Tapping the marked employee leaves nobody marked: "0" is sent.
    d->tapLine(0);
    QCOMPARE(d->marks(), (QList<bool>{false, false}));
    // Counted before submitting, so the wait for one more fetch below can only be met by the
    // refresh that follows success.
    const int fetches = b.count(kList);
    QVERIFY(d->press(QStringLiteral("Submit")));
    // The dialog waits for the answer; a second press sends nothing more.
    QVERIFY(d && d->isVisible());
    // The press itself is accepted, but the count checked after the answer must still be 1.
    QVERIFY(d->press(QStringLiteral("Submit")));
    QVERIFY(b.waitFor(PermissionListScreen::opAssign));
    QVERIFY(d && d->isVisible());
    const auto req = b.last(PermissionListScreen::opAssign);
    QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "trans_project_per_id", "assign_to_id", "project_id", "towar_id"}));
    QCOMPARE(req.field("trans_project_per_id"), QStringLiteral("9002"));
    // "0" removes an existing assignee. A permission that never had one sends empty text instead,
    // as the last part of this test shows.
    QCOMPARE(req.field("assign_to_id"), QStringLiteral("0"));
    QCOMPARE(req.field("project_id"), QStringLiteral("101"));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    // Success closes it and fetches the register again, quietly.
    QVERIFY(waitUntil([&] { return !d; }));
    QVERIFY(b.waitFor(kList, fetches + 1));
    QCOMPARE(b.count(PermissionListScreen::opAssign), 1);

    // Another employee; a refusal shows the server's message and the dialog stays.
    b.on(PermissionListScreen::opAssign, FakeBackend::json(refusal("Employee is not on this project.")));
    // The refresh replaces the cards, so position 1 has to exist again before its dialog is
    // opened.
    QVERIFY(waitUntil([&] { return s->cards().size() >= 2; }));
    s->openAssignDialog(1);
    d = choiceDialog();
    QVERIFY(d);
    d->tapLine(1);
    QCOMPARE(d->marks(), (QList<bool>{false, true}));
    d->press(QStringLiteral("Submit"));
    QVERIFY(b.waitFor(PermissionListScreen::opAssign, 2));
    // The second line, "Ravi Kumar", stands for employee 13.
    QCOMPARE(b.last(PermissionListScreen::opAssign).field("assign_to_id"), QStringLiteral("13"));
    ui::MessageAlert *a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("Employee is not on this project."));
    a->press(QStringLiteral("CLOSE"));
    QVERIFY(d && d->isVisible());
    // The new choice stays marked after the refusal, so the Submit below sends it again without
    // another tap.
    QCOMPARE(d->marks(), (QList<bool>{false, true}));
    // A server error keeps it open too; "Close" then closes it.
    b.on(PermissionListScreen::opAssign, Reply{500, "{}"});
    d->press(QStringLiteral("Submit"));
    QVERIFY(b.waitFor(PermissionListScreen::opAssign, 3));
    a = waitForAlert();
    QVERIFY(a);
    a->press(QStringLiteral("CLOSE"));
    QVERIFY(d && d->isVisible());
    QVERIFY(d->press(QStringLiteral("Close")));
    QVERIFY(waitUntil([&] { return !d; }));

    // A permission nobody was assigned to: Submit without a choice sends empty text.
    b.on(PermissionListScreen::opAssign, FakeBackend::envelope("0", "Assigned"));
    s->openAssignDialog(0);
    d = choiceDialog();
    QVERIFY(d);
    QCOMPARE(d->marks(), (QList<bool>{false, false}));
    d->press(QStringLiteral("Submit"));
    // The fourth assignment request: one success, one refusal and one server error came before it.
    QVERIFY(b.waitFor(PermissionListScreen::opAssign, 4));
    // The key has to be present even though its value is empty, so it is checked apart from the
    // value.
    QVERIFY(b.last(PermissionListScreen::opAssign).fields.contains(QStringLiteral("assign_to_id")));
    QCOMPARE(b.last(PermissionListScreen::opAssign).field("assign_to_id"), QString());
    QVERIFY(waitUntil([&] { return !d; }));
}

void TstPermissions::lodDocuments()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    QTest::mouseClick(s->cards().at(0)->lodLink(), Qt::LeftButton);
    ui::ChoiceDialog *d = choiceDialog();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("List Of Documents"));
    QCOMPARE(d->lines(), (QStringList{"Ownership Documents", "Site Photograph", "NOC Letter"}));
    QCOMPARE(d->marks(), (QList<bool>{true, true, false}));
    // PLAN.PDF is a PDF, whatever its capitals; the viewer opens over the list.
    d->tapLine(0);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Pdf);
    // A PDF is titled by its document name, while the picture below takes its file name.
    QCOMPARE(m_opened.last().title, QStringLiteral("Ownership Documents"));
    QVERIFY(m_opened.last().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/permission-lod/PLAN.PDF")));
    QVERIFY(qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current()));
    // The list hides while the viewer is open and returns when the viewer is popped, so the user
    // goes on in the same dialog.
    QVERIFY(!d->isVisible());
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return d->isVisible(); }));
    // A picture opens in the image viewer, titled by its file name, from the same folder.
    d->tapLine(1);
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Image);
    QCOMPARE(m_opened.last().title, QStringLiteral("site.jpg"));
    QVERIFY(m_opened.last().address.toString().endsWith(QStringLiteral("/images/permission-lod/site.jpg")));
    ui::Navigator::instance().pop();
    QVERIFY(d->press(QStringLiteral("CLOSE")));

    // A permission without documents: "No Record Found".
    s->openLodList(1);
    d = choiceDialog();
    QVERIFY(d);
    QCOMPARE(d->lines(), QStringList{"No Record Found"});
    // The placeholder line must not open anything, so the count stays at the two documents opened
    // above.
    QVERIFY(!d->tapLine(0) || m_opened.size() == 2);
}

void TstPermissions::subPermissionDocuments()
{
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    // The first card of tab "0" opens its first sub-permission's documents.
    s->tapCard(0);
    auto *d = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(d);
    QCOMPARE(d->options().title, QStringLiteral("Last Approved Plan"));
    QCOMPARE(d->tiles().size(), 3);
    // On the register the kind follows the extension, and only the PDF gets a built-in viewer
    // here; tiles 1 and 2 are passed to the desktop.
    QCOMPARE(d->kindOf(0), ui::DocumentKind::Pdf);
    QCOMPARE(d->kindOf(1), ui::DocumentKind::Video); // walk.MP4: the extension ignores case
    QCOMPARE(d->kindOf(2), ui::DocumentKind::Video); // the drawing goes to the system too
    QVERIFY(d->tiles().at(2)->findChild<QLabel *>(QStringLiteral("tilePicture")));
    d->openTile(1);
    QCOMPARE(m_system.size(), 1);
    QVERIFY(m_system.last().toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/permission/walk.MP4")));
    d->openTile(2);
    QVERIFY(m_system.last().toString().endsWith(QStringLiteral("/images/permission/layout.dwg")));
    d->openTile(0);
    QVERIFY(qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current()));
    QCOMPARE(m_opened.last().title, QStringLiteral("approved-plan.pdf"));
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return d->isVisible(); }));
    d->close();

    // An address the desktop does not open: the message says so, with the
    // address; the documents stay open.
    ui::SystemOpener::setHandler([](const QUrl &) { return false; });
    // The first number is the position of the permission and the second that of its
    // sub-permission.
    s->openDocuments(0, 0);
    d = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(d);
    d->openTile(1);
    ui::MessageAlert *said = waitForAlert();
    QVERIFY(said);
    // The address follows on a line of its own, so its start and end are checked separately and
    // the host stays out of the test.
    QVERIFY(said->message().startsWith(QStringLiteral("The file could not be opened:\n")));
    QVERIFY(said->message().endsWith(QStringLiteral("/images/permission/walk.MP4")));
    QVERIFY(said->press(QStringLiteral("CLOSE")));
    QVERIFY(d->isVisible());
    d->close();

    // Without sub-permissions the list is empty: "No Record Found".
    Perm bare;
    bare.id = QStringLiteral("9100");
    bare.name = QStringLiteral("Height Clearance NOC");
    s = openRegister(permissionAnswer({bare}));
    s->tapCard(0);
    d = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(d);
    QVERIFY(d->tiles().isEmpty());
    QVERIFY(showsText(d->card(), QStringLiteral("No Record Found")));
}

void TstPermissions::assigneeListDifferences()
{
    QList<Perm> perms = registerPerms();
    // On this list the name decides whether a tap opens documents or expands the card. The change
    // gives position 1 an approved plan's name next to the one at position 0.
    perms[1].name = QStringLiteral("Latest Approved Plan to submit");
    auto *s = new TrackPermissionList(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                      QStringLiteral("Tower A"), QStringLiteral("12"), QStringLiteral("Vikram Shah"));
    // The changed list has to be registered before the screen is shown; otherwise the default from
    // init() would bring back the old name.
    m_h->backend().on(kList, FakeBackend::json(permissionAnswer(perms)));
    m_h->show(s);
    QVERIFY(waitUntil([&] { return s->answered(); }));
    const QList<PermissionCard *> cards = s->cards();
    // The card is the same class as on the register, but this variant hides the card-level upload,
    // the document link and the assignee line.
    QVERIFY(!cards.at(0)->cardUploadButton()->isVisible());
    QVERIFY(!cards.at(0)->lodLink()->isVisible());
    QVERIFY(!cards.at(0)->assigneeLine()->isVisible());
    // Any card other than the two approved plans expands, even the first two.
    s->tapCard(2);
    settle();
    QCOMPARE(s->expandedCard(), 2);
    QVERIFY(showsText(s->cards().at(2)->subRows().first(), QStringLiteral("Permission")));
    // An empty category has no list: "No Record Found"; the full list with nothing is just empty.
    s->chooseTab(1);
    QVERIFY(!s->showsNoRecord());

    // The expiry dialog opens empty and SUBMIT waits for a date.
    s->chooseTab(0);
    s->openExpiryDialog(1);
    auto *d = waitForTopLevel<ExpiryRemarkDialog>();
    QVERIFY(d);
    // The permission has a stored date and remark, yet this variant does not preset them as the
    // register does.
    QVERIFY(d->dateField()->text().isEmpty());
    QVERIFY(d->remarkField()->toPlainText().isEmpty());
    QVERIFY(!d->submitButton()->isEnabled());
    // A remark alone is not meant to enable SUBMIT; the date that follows does.
    d->remarkField()->setPlainText(QStringLiteral("Typed first"));
    d->datePicked(QDate(2026, 3, 5));
    QVERIFY(d->submitButton()->isEnabled());
    // The answer brings a remark, "x", but an empty date. The card must then ignore both, as
    // checked below.
    m_h->backend().on(PermissionListScreen::opRemark, FakeBackend::envelope("0", "Saved", R"("remark_data":{"exp_date":"","remark":"x"})"));
    d->submit();
    QVERIFY(m_h->backend().waitFor(PermissionListScreen::opRemark));
    QCOMPARE(m_h->backend().last(PermissionListScreen::opRemark).field("permission_remark"), QStringLiteral("Typed first"));
    QTest::qWait(50);
    // An answer without a date changes nothing on this list.
    QCOMPARE(s->cards().at(1)->remarkText(), QStringLiteral("Remark - Filed with the corporation"));

    // A tap on an approved plan opens its documents, every one as a PDF.
    s->tapCard(1);
    auto *tiles = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(tiles);
    QCOMPARE(tiles->options().title, QStringLiteral("Latest Approved Plan to submit"));
    // The first dialog has to be gone before the next tap, or the wait below could find it again.
    tiles->close();
    QVERIFY(waitUntil([] { return !openTopLevel<ui::DocumentTilesDialog>(); }));
    s->tapCard(0);
    tiles = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(tiles && tiles->tiles().size() == 3);
    // The same MP4 and DWG files count as videos on the register; here the extension plays no
    // part.
    QCOMPARE(tiles->kindOf(1), ui::DocumentKind::Pdf);
    QCOMPARE(tiles->kindOf(2), ui::DocumentKind::Pdf);
}

void TstPermissions::tracking()
{
    auto &b = m_h->backend();
    // The second row has no employee id, which is the case opened further down. The counts arrive
    // as text and are shown as "3 / 5".
    b.on(TrackPermission::opTrack, FakeBackend::envelope("0", "ok", R"("permission_tracking_list":[
        {"trans_emp_name":"Vikram Shah","trans_emp_id":"12","pending_count":"3","total_count":"5"},
        {"trans_emp_name":"Ravi Kumar","pending_count":"0","total_count":"2"}])"));
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    QTest::mouseClick(s->trackButton(), Qt::LeftButton);
    auto *t = qobject_cast<TrackPermission *>(ui::Navigator::instance().current());
    QVERIFY(t);
    QCOMPARE(t->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QVERIFY(b.waitFor(TrackPermission::opTrack));
    const auto req = b.last(TrackPermission::opTrack);
    // The tower appears in the title but is not part of this request, which covers the whole
    // project.
    QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "device_details", "device_type"}));
    QCOMPARE(req.field("project_id"), QStringLiteral("101"));
    QVERIFY(waitUntil([&] { return t->viewButtons().size() == 2; }));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(t); }));
    QVERIFY(waitUntil([&] { return showsText(t, QStringLiteral("3 / 5")); }));
    QVERIFY(showsText(t, QStringLiteral("Pending / Assigned")));

    // "View" opens the assignee's list with the row's id and name.
    QTest::mouseClick(t->viewButtons().first(), Qt::LeftButton);
    auto *list = qobject_cast<PermissionListScreen *>(ui::Navigator::instance().current());
    QVERIFY(list && list->variant() == PermissionListScreen::Variant::Assignee);
    QCOMPARE(list->heading(), QStringLiteral("PERMISSIONS - VIKRAM SHAH"));
    // The register's own fetch was the first, so the assignee's list makes the second and the row
    // without an id the third.
    QVERIFY(b.waitFor(kList, 2));
    QCOMPARE(b.last(kList).field("assign_to_id"), QStringLiteral("12"));
    ui::Navigator::instance().pop();
    // A row without an id opens the list with "0".
    t->openRow(1);
    QVERIFY(b.waitFor(kList, 3));
    QCOMPARE(b.last(kList).field("assign_to_id"), QStringLiteral("0"));

    // Without a tower: the project name and two blanks.
    TrackPermission plain(QStringLiteral("104"), QString(), QStringLiteral("Lakeview Plots"), QString());
    // This screen is only built to read its title and is never shown. The blanks stay where the
    // separator and tower would be, unlike on the permission lists, which show the project name
    // alone.
    QCOMPARE(plain.title(), QStringLiteral("LAKEVIEW PLOTS  "));
}

void TstPermissions::screenshots()
{
    // A fixed size keeps the pictures comparable from run to run.
    m_h->window()->resize(1280, 800);
    PermissionListScreen *s = openRegister(permissionAnswer(registerPerms()));
    s->tapCard(2);
    QVERIFY(waitUntil([&] { return s->cards().size() == 5; }));
    // The short waits before each picture give layout and painting time to finish.
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("legal-permissions-register"));
    s->openStatusDialog(1);
    ui::ChoiceDialog *d = choiceDialog();
    QVERIFY(d);
    QTest::qWait(50);
    screenshot(d, QStringLiteral("legal-permissions-status"));
    // A tap beside it does not close it; Escape does, as its Close, sending nothing.
    const qsizetype sent = m_h->backend().requests().size();
    // Escape may destroy the dialog or only hide it, so a guarded pointer is needed to ask about
    // it afterwards.
    QPointer<ui::ChoiceDialog> status(d);
    // The point lies in the window's corner, beside the card that holds the lines and buttons.
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(status && status->isVisible());
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return !status || !status->isVisible(); }));
    // Compared with the count taken before the tap, this covers requests of any kind, not just
    // status changes.
    QCOMPARE(m_h->backend().requests().size(), sent);
    d = s->openAssignDialog(1);
    QVERIFY(d);
    QTest::qWait(50);
    screenshot(d, QStringLiteral("legal-permissions-assign"));
    QVERIFY(d->press(QStringLiteral("Close")));
    s->openExpiryDialog(1);
    auto *e = waitForTopLevel<ExpiryRemarkDialog>();
    QVERIFY(e);
    QTest::qWait(50);
    screenshot(e, QStringLiteral("legal-permissions-expiry"));
    // The dialog is finished by hand so that it does not stand over the tracking screen in the
    // last picture.
    e->finish();
    m_h->backend().on(TrackPermission::opTrack, FakeBackend::envelope("0", "ok", R"("permission_tracking_list":[
        {"trans_emp_name":"Vikram Shah","trans_emp_id":"12","pending_count":"3","total_count":"5"},
        {"trans_emp_name":"Ravi Kumar","trans_emp_id":"13","pending_count":"1","total_count":"3"},
        {"trans_emp_name":"Anil Rao","trans_emp_id":"14","pending_count":"0","total_count":"2"}])"));
    s->openTracking();
    auto *t = qobject_cast<TrackPermission *>(ui::Navigator::instance().current());
    // All three rows must be there, and the loading dialog gone, before the picture is taken.
    QVERIFY(t && waitUntil([&] { return t->viewButtons().size() == 3; }));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(t); }));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("legal-permissions-tracking"));
}

// The class is declared in a source file, so its meta-object code is included below. Qt Test finds
// the private slots, and the _data functions that belong to them, through that meta-object.
ORVANE_TEST_MAIN(TstPermissions)
#include "tst_permissions.moc"
