// Walks the legal module's screens against the demo backend's own fixture
// files (tools/demo-backend/fixtures, answered as orvane-demo-backend answers
// them), with the program's own registrations. Permissions: the hub's tile,
// the status filter, a refused and an accepted status change, an upload, a
// document opened, the tracking per assignee and one assignee's list. Legal:
// the hub's tile, a search, a tab, a status change, an upload, the
// sub-documents. Plans and elevation: the grid and one PDF. The vault: the
// side menu's entry, a payment approved, a category's documents and the
// "Initial" link downloaded into the local PDF page.
// Screenshots of the key steps go to screenshots/legal-demo-*.png.

#include "TestMain.h"
#include "shell/PayloadRouter.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/ComplianceTitleRow.h"
#include "modules/legal/LegalCard.h"
#include "modules/legal/LegalDocsScreen.h"
#include "modules/legal/LegalScreen.h"
#include "modules/legal/ApprovePaymentDialog.h"
#include "modules/legal/LinkPdfDownload.h"
#include "modules/legal/PdfViewPage.h"
#include "modules/legal/PlansAndElevation.h"
#include "modules/legal/VaultDetailList.h"
#include "modules/legal/VaultsScreen.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/legal/Legal.h"
#include "modules/legal/PermissionCard.h"
#include "modules/legal/PermissionListScreen.h"
#include "modules/legal/TrackPermission.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Yields null while the page on top is of another type. The cast is qobject_cast, so T must be a
// QObject class that carries Q_OBJECT.
template <typename T>
T *currentScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

// Polls until a page of type T is on top and visible, because a tap may only lead to its page
// after a request or a few turns of the event loop. The condition stores the pointer as it tests
// it, so the caller gets the page the last poll saw, and null if that poll found another type on
// top.
template <typename T>
T *waitForPage()
{
    T *found = nullptr;
    waitUntil([&] { return (found = currentScreen<T>()) != nullptr && found->isVisible(); });
    return found;
}

// Needs ORVANE_TEST_SOURCE_DIR to point at the root of the source tree. With the variable unset
// the path would start at /tools and match no fixture.
QString demoMedia(const QString &rel)
{
    return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures/media/images/") + rel;
}

// Keeps the order of the cards, so comparing the result with a list checks the sorting as well as
// the contents.
QStringList cardNames(legal::PermissionListScreen *s)
{
    QStringList out;
    for (legal::PermissionCard *c : s->cards())
        out << c->permission().name();
    return out;
}

// Finishes each visible choice dialog among the top-level windows, not just the front one. The
// legal road ends without closing the dialog whose change was refused, so cleanup must be able to
// find a leftover.
void closeTopChoice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ui::ChoiceDialog *>(w); d && d->isVisible())
            d->finish();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the roads share one harness,
// one backend and the stored preferences. A road that needs a known starting page therefore clears
// the navigator itself, and request numbers such as the 2 and 3 in permissionsRoad() hold for an
// operation no earlier road has called. Moving or adding a road can shift what a later one sees.
class TstLegalDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void permissionsRoad();
    void legalRoad();
    void plansRoad();
    void vaultRoad();
    void legalPushOpensItsProject();
    void cleanupTestCase();

private:
    // Copies a fixture into the temporary folder under a name of the caller's choice and returns
    // the new path. The uploads work on copies, so the fixture files stay as they are, and the
    // name can differ from the source: rera-certificate.pdf is sent as rera-renewal.pdf.
    QString copyOf(const QString &mediaFile, const QString &name);
    // Starts a road from an empty navigator with the hub of project 101, tower 201. The tower id
    // comes back in later checks as the request field "towar_id".
    projects::WorkProgressList *openHub();
    void tapTile(projects::WorkProgressList *hub, const QString &title);
    // Held by pointer so that it can be built in initTestCase() and torn down at a chosen moment
    // in cleanupTestCase(), not whenever the test object dies.
    std::unique_ptr<DemoWalk> m_h;
    // Holds the files offered to the picker. The folder is deleted with the test object, after
    // cleanupTestCase() has let go of the harness.
    QTemporaryDir m_files;
};

void TstLegalDemo::initTestCase()
{
    m_h = std::make_unique<DemoWalk>(QSize(1280, 800));
    // Without a usable temporary folder the later uploads would have no file to offer, so the run
    // stops here.
    QVERIFY(m_files.isValid());
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
}

void TstLegalDemo::cleanupTestCase()
{
    // Leftover dialogs go first, while the harness behind them still exists.
    closeTopChoice();
    // The harness answers its last requests while it closes: before the fixtures go.
    m_h.reset();
    // The handler is set through a static call and is not tied to the life of the harness, so it
    // is cleared separately.
    ui::SystemOpener::setHandler({});
}

QString TstLegalDemo::copyOf(const QString &mediaFile, const QString &name)
{
    const QString to = m_files.filePath(name);
    // QFile::copy() refuses to overwrite, so an older copy of the same name has to go first.
    // Removing a file that is not there only returns false.
    QFile::remove(to);
    QFile::copy(demoMedia(mediaFile), to);
    return to;
}

projects::WorkProgressList *TstLegalDemo::openHub()
{
    // Pages left by an earlier road would otherwise stay under the hub, and waitForPage() or a pop
    // could land on one of them.
    ui::Navigator::instance().clear();
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    QWidget *hubScreen = new projects::WorkProgressList(ctx);
    if (!hubScreen)
        return nullptr;
    m_h->show(hubScreen);
    return qobject_cast<projects::WorkProgressList *>(hubScreen);
}

// Finds the tile by its title, since its position in the grid is no fixed promise, and waits for
// it because the tiles may not be there yet. A failed QVERIFY returns from this helper only: the
// calling road carries on and fails at its own next wait.
void TstLegalDemo::tapTile(projects::WorkProgressList *hub, const QString &title)
{
    projects::GridList *tile = nullptr;
    QVERIFY(waitUntil([&] {
        for (projects::GridList *t : hub->tiles())
            if (t->item().titleText() == title)
                tile = t;
        return tile != nullptr;
    }));
    // The click lands in the middle across but only 20 pixels from the top edge, not at the tile's
    // centre.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
}

void TstLegalDemo::permissionsRoad()
{
    auto &b = m_h->backend();
    const QString list = QStringLiteral("ws-get-project-permission");

    // ---- the hub of Skyline Heights, Tower A: the Permissions tile ----
    projects::WorkProgressList *hub = openHub();
    QVERIFY(hub);
    tapTile(hub, QStringLiteral("Permissions"));
    auto *reg = waitForPage<legal::PermissionListScreen>();
    QVERIFY(reg);
    QVERIFY(b.waitFor(list));
    QCOMPARE(b.last(list).field("towar_id"), QStringLiteral("201"));
    // The card count alone is not enough: the loading cover must be gone too, or it could take the
    // following taps and show in the screenshot.
    QVERIFY(waitUntil([&] { return reg->cards().size() == 10 && !ui::CustomLoading::isShowing(reg); }));
    // The title is the project and tower name from the hub's context, in capitals and joined by a
    // dash.
    QCOMPARE(reg->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    // Five in category 1: the first two, then the flagged Tree Authority NOC.
    QCOMPARE(cardNames(reg).mid(0, 5), (QStringList{"Last Approved Plan", "Commencement Certificate", "Tree Authority NOC",
                                                    "Fire NOC", "Lift Inspection Certificate"}));
    QCOMPARE(reg->tabButtons().size(), 4);
    // The label carries its count on a second line. The 5 agrees with the five names compared
    // above.
    QCOMPARE(reg->tabButtons().at(1)->text(), QStringLiteral("Pre Construction\n5"));
    reg->tapCard(2);
    QTest::qWait(100); // the list lays the new cards out
    screenshot(m_h->window(), QStringLiteral("legal-demo-01-permissions"));

    // ---- the first card's documents: a real PDF ----
    reg->tapCard(0);
    // The dialog is a window of its own and not a navigator page, so it is looked for among the
    // top-level widgets.
    auto *docs = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(docs);
    QCOMPARE(docs->tiles().size(), 2);
    QTest::qWait(50);
    screenshot(docs, QStringLiteral("legal-demo-02-documents"));
    docs->openTile(0);
    auto *pdf = waitForPage<ui::PdfViewer>();
    QVERIFY(pdf);
    // The viewer is on screen before its document has loaded, so being visible does not yet prove
    // that the PDF could be read.
    QVERIFY(waitUntil([&] { return pdf->status() == ui::PdfViewer::Status::Ready; }));
    QCOMPARE(pdf->title(), QStringLiteral("last-approved-plan.pdf"));
    ui::Navigator::instance().pop();
    // The dialog steps aside for the viewer and returns after the pop. It is the same object, so
    // the pointer is used again for the second tile.
    QVERIFY(waitUntil([&] { return docs->isVisible(); }));
    docs->openTile(1); // the drawing goes to the system
    // A drawing opens no page. The harness records the address handed to the system, and its end
    // is compared.
    QVERIFY(m_h->opened().last().toString().endsWith(QStringLiteral("/images/permission/site-layout.dwg")));
    docs->close();

    // ---- filter "Issued" ----
    ui::ChoiceDialog *filter = reg->openFilter();
    QVERIFY(filter && filter->tapLine(4));
    // The first request was the opening load, so the filtered one is the second. Without the count
    // the wait would be met at once by the old request.
    QVERIFY(b.waitFor(list, 2));
    QCOMPARE(b.last(list).field("filter"), QStringLiteral("3"));
    // From here on the register holds two cards, and index 1 means the plinth certificate in all
    // the steps below.
    QVERIFY(waitUntil([&] { return reg->cards().size() == 2; }));
    QCOMPARE(cardNames(reg), (QStringList{"Last Approved Plan", "Plinth Checking Certificate"}));

    // ---- the issued plan cannot change its status ----
    QTest::mouseClick(reg->cards().at(0)->titleRow()->statusChip(), Qt::LeftButton);
    ui::ChoiceDialog *status = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(status);
    status->tapLine(8);
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("Status cannot be changed after issue."));
    alert->press(QStringLiteral("CLOSE"));
    // A refused change leaves the status dialog open, so it is closed by hand. Otherwise the next
    // waitForTopLevel() could find this one instead of the new one.
    QVERIFY(status->press(QStringLiteral("Close")));
    // The chip must still show the old status, which proves that the choice was not applied ahead
    // of the server's answer.
    QCOMPARE(reg->cards().at(0)->titleRow()->statusChip()->label(), QStringLiteral("Issued"));

    // ---- the plinth certificate becomes "Paid" ----
    reg->openStatusDialog(1);
    status = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(status);
    status->tapLine(8);
    QVERIFY(waitUntil([&] { return reg->cards().at(1)->titleRow()->statusChip()->label() == QLatin1String("Paid"); }));
    QVERIFY(noAlertOpen());

    // ---- an upload into the plinth certificate, then its status dialog ----
    ui::FilePicker::queueAnswer({copyOf(QStringLiteral("permission/fire-noc-application.pdf"), QStringLiteral("fire-noc-application.pdf"))});
    // The picker's answer has to be queued before this click, because the click is what asks for a
    // file.
    QTest::mouseClick(reg->cards().at(1)->cardUploadButton(), Qt::LeftButton);
    QVERIFY(b.waitFor(QStringLiteral("ws-upload-permission-diagram")));
    const auto up = b.last(QStringLiteral("ws-upload-permission-diagram"));
    // The doubled ending is the exact value expected in the request and must not be tidied to
    // "application/pdf".
    QCOMPARE(up.fileParts().first().contentType, QStringLiteral("application/pdf/pdf"));
    // Nothing is tapped here: the status dialog follows the upload by itself.
    status = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(status);
    QCOMPARE(status->title(), QStringLiteral("Change Status"));
    QTest::qWait(50);
    screenshot(status, QStringLiteral("legal-demo-03-status-after-upload"));
    status->press(QStringLiteral("Close"));
    // Reads the screen's own record, so the new file has to reach the data behind the card and not
    // just the server.
    QVERIFY(reg->permissions().at(1).sub_permission.first().sub_permission_pdf.contains(QStringLiteral("fire-noc-application.pdf")));

    // ---- Track, then one assignee's list ----
    QTest::mouseClick(reg->trackButton(), Qt::LeftButton);
    auto *track = waitForPage<legal::TrackPermission>();
    QVERIFY(track);
    QVERIFY(waitUntil([&] { return track->viewButtons().size() == 3 && !ui::CustomLoading::isShowing(track); }));
    // The figures are waited for separately, so the screenshot is not taken before they are drawn.
    QVERIFY(waitUntil([&] { return showsText(track, QStringLiteral("1 / 3")); }));
    screenshot(m_h->window(), QStringLiteral("legal-demo-04-tracking"));
    QTest::mouseClick(track->viewButtons().first(), Qt::LeftButton);
    auto *mine = waitForPage<legal::PermissionListScreen>();
    // The assignee's list is of the same class as the register two pages below it. The variant
    // shows that the new page was found.
    QVERIFY(mine && mine->variant() == legal::PermissionListScreen::Variant::Assignee);
    // Counts on from the opening load and the filtered one.
    QVERIFY(b.waitFor(list, 3));
    QCOMPARE(b.last(list).field("assign_to_id"), QStringLiteral("12"));
    QVERIFY(waitUntil([&] { return mine->cards().size() == 3; }));
    QCOMPARE(mine->heading(), QStringLiteral("PERMISSIONS - VIKRAM SHAH"));
    QCOMPARE(cardNames(mine), (QStringList{"Last Approved Plan", "Latest Approved Plan to submit", "Plinth Checking Certificate"}));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-demo-05-assignee"));
    // Three pops, for the assignee's list, the tracking page and the register, lead back to the
    // hub.
    ui::Navigator::instance().pop();
    ui::Navigator::instance().pop();
    ui::Navigator::instance().pop();
}

void TstLegalDemo::legalRoad()
{
    auto &b = m_h->backend();
    const QString list = QStringLiteral("ws-get-project-legal");
    projects::WorkProgressList *hub = openHub();
    QVERIFY(hub);
    tapTile(hub, QStringLiteral("Legal"));
    auto *legal = waitForPage<legal::LegalScreen>();
    QVERIFY(legal);
    QVERIFY(b.waitFor(list));
    // "0" asks for the items of all categories, although the first tab is shown as checked.
    QCOMPARE(b.last(list).field("select_type"), QStringLiteral("0"));
    QCOMPARE(b.last(list).field("towar_id"), QStringLiteral("201"));
    // Twenty items make up the first page, which is why the next request below starts at offset
    // 20.
    QVERIFY(waitUntil([&] { return legal->records().size() == 20; }));
    // Flagged items first; the first tab highlighted.
    const QList<legal::LegalDetail> first = legal->records();
    QCOMPARE(first.at(0).name(), QStringLiteral("NA Conversion Order"));
    QCOMPARE(first.at(1).name(), QStringLiteral("Encumbrance Certificate"));
    QCOMPARE(first.at(2).name(), QStringLiteral("RERA Registration"));
    QCOMPARE(legal->categoryButtons().size(), 3);
    QVERIFY(legal->categoryButtons().first()->isChecked());
    // The server's "&" stays an ampersand on the tab.
    QCOMPARE(legal->categoryButtons().at(2)->text(), QStringLiteral("Sale && Registration\n7"));
    // Qt reads a single "&" in a button's text as a mnemonic, hides it and makes a shortcut of it.
    // Doubling it prints one ampersand, and the empty shortcut proves that no mnemonic was made.
    QCOMPARE(legal->categoryButtons().at(2)->shortcut(), QKeySequence());
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-demo-06-legal"));

    // ---- the second page, still flagged first ----
    legal->loadMore();
    // The 26 are the three tabs together: 10 in the first, 9 in "Approvals" and 7 in "Sale &
    // Registration".
    QVERIFY(waitUntil([&] { return legal->records().size() == 26; }));
    QCOMPARE(b.last(list).field("offset"), QStringLiteral("20"));
    // Index 3 comes right after the three flagged items of the first page. An item merely appended
    // with the second page would stand at 20 or later, so the whole list is sorted again.
    QCOMPARE(legal->records().at(3).name(), QStringLiteral("Stamp Duty Receipt"));

    // ---- search "rera" ----
    QTest::keyClicks(legal->searchField(), QStringLiteral("rera"));
    QVERIFY(waitUntil([&] { return legal->records().size() == 1; }));
    QCOMPARE(legal->records().first().name(), QStringLiteral("RERA Registration"));
    // The search is emptied before the tab is chosen, or "rera" would go on narrowing the list and
    // the nine items would not appear.
    legal->setSearchText(QString());

    // ---- the "Approvals" tab ----
    legal->chooseCategory(1);
    QVERIFY(waitUntil([&] { return legal->records().size() == 9; }));
    // The tab's index and the category it asks for differ: index 1 sends "2".
    QCOMPARE(b.last(list).field("select_type"), QStringLiteral("2"));
    QCOMPARE(legal->records().first().name(), QStringLiteral("RERA Registration"));

    // ---- a status change ----
    QVERIFY(waitUntil([&] { return legal->cardAt(1); }));
    QTest::mouseClick(legal->cardAt(1)->titleRow()->statusChip(), Qt::LeftButton);
    auto *status = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(status);
    status->tapLine(3);
    QVERIFY(b.waitFor(legal::LegalScreen::opStatus));
    // Opened from the hub: the tower goes as chosen, the response's project id empty.
    QCOMPARE(b.last(legal::LegalScreen::opStatus).field("towar_id"), QStringLiteral("201"));
    // The two checks together tell a project_id that was sent empty from one that was not sent at
    // all.
    QVERIFY(b.last(legal::LegalScreen::opStatus).fields.keys().contains(QStringLiteral("project_id")));
    QCOMPARE(b.last(legal::LegalScreen::opStatus).field("project_id"), QString());
    ui::PlainDialog *changed = waitForPlainDialog();
    QVERIFY(changed);
    QCOMPARE(changed->message(), QStringLiteral("Status Changed successfully."));
    changed->press(QStringLiteral("Okay"));

    // ---- an upload into RERA Registration ----
    QVERIFY(waitUntil([&] { return legal->records().size() == 9 && legal->cardAt(0); }));
    ui::FilePicker::queueAnswer({copyOf(QStringLiteral("legal/rera-certificate.pdf"), QStringLiteral("rera-renewal.pdf"))});
    QTest::mouseClick(legal->cardAt(0)->uploadChip(), Qt::LeftButton);
    QVERIFY(b.waitFor(QStringLiteral("ws-upload-legal-diagram")));
    ui::PlainDialog *uploaded = waitForPlainDialog();
    QVERIFY(uploaded);
    QCOMPARE(uploaded->message(), QStringLiteral("Document Upload Successfully."));
    uploaded->press(QStringLiteral("Okay"));
    status = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(status);
    // One mark per line: only the fourth line, index 3, is marked as the current status.
    QCOMPARE(status->marks(), (QList<bool>{false, false, false, true}));
    // Buttons are pressed by their exact label, which is "CLOSE" here and "Close" in the
    // permissions' dialog.
    status->press(QStringLiteral("CLOSE"));

    // ---- its sub-documents, and one of them ----
    QVERIFY(waitUntil([&] { return legal->cardAt(0); }));
    QTest::mouseClick(legal->cardAt(0)->arrow(), Qt::LeftButton);
    auto *docs = waitForPage<legal::LegalDocsScreen>();
    QVERIFY(docs);
    QVERIFY(waitUntil([&] { return docs->rows().size() == 2; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-demo-07-sub-documents"));
    docs->openRow(0);
    auto *pdf = waitForPage<ui::PdfViewer>();
    QVERIFY(pdf);
    QVERIFY(waitUntil([&] { return pdf->status() == ui::PdfViewer::Status::Ready; }));
    // Two pops, for the viewer and the sub-documents, bring the legal register back on top for the
    // last step.
    ui::Navigator::instance().pop();
    ui::Navigator::instance().pop();

    // ---- the conveyance deed's status cannot change ----
    legal->chooseCategory(0);
    QVERIFY(waitUntil([&] { return legal->records().size() == 10; }));
    // The deed is looked up by name because flagged items are moved ahead, so its position depends
    // on the data. If it is missing the index stays -1, and the check after the loop stops the
    // road before a dialog is opened for it.
    int deed = -1;
    for (int i = 0; i < legal->records().size(); ++i)
        if (legal->records().at(i).name() == QLatin1String("Conveyance Deed"))
            deed = i;
    QVERIFY(deed >= 0);
    legal->openStatusDialog(deed)->tapLine(2);
    ui::MessageAlert *refused = waitForAlert();
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("Status cannot be changed once the deed is registered."));
    refused->press(QStringLiteral("CLOSE"));
}

void TstLegalDemo::plansRoad()
{
    projects::WorkProgressList *hub = openHub();
    QVERIFY(hub);
    tapTile(hub, QStringLiteral("Plans and Elevation"));
    auto *plans = waitForPage<legal::PlansAndElevation>();
    QVERIFY(plans);
    // Waiting for the grid body makes sure the tiles exist before they are counted and indexed.
    QVERIFY(waitUntil([&] { return plans->body() == legal::PlansAndElevation::Body::Grid; }));
    QCOMPARE(plans->tiles().size(), 8);
    // The file name ends in capitals, so this also checks that the ending is recognised whatever
    // its case.
    QCOMPARE(plans->tiles().at(4)->kind(), legal::PlanKind::Pdf); // SITE-PLAN.PDF
    // The pictures arrive after the grid itself, so two of them are waited for before the
    // screenshot.
    QVERIFY(waitUntil([&] { return plans->tiles().at(0)->pictureState() == legal::PlanTile::Picture::Shown; }));
    QVERIFY(waitUntil([&] { return plans->tiles().at(6)->pictureState() == legal::PlanTile::Picture::Shown; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-demo-08-plans"));
    plans->openTile(4);
    auto *pdf = waitForPage<ui::PdfViewer>();
    QVERIFY(pdf);
    QCOMPARE(pdf->title(), QStringLiteral("SITE-PLAN.PDF"));
    QVERIFY(waitUntil([&] { return pdf->status() == ui::PdfViewer::Status::Ready; }));
    ui::Navigator::instance().pop();
    plans->openTile(7);
    // Like the drawing in permissionsRoad(), the video is handed to the system and adds no page to
    // the navigator.
    QVERIFY(m_h->opened().last().toString().endsWith(QStringLiteral("/images/plans-elevation/walkthrough.mp4")));
}

void TstLegalDemo::vaultRoad()
{
    auto &b = m_h->backend();
    ui::Navigator::instance().clear();
    Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
    Preferences::instance().setString(PrefKey::acquisitionTab, QStringLiteral("1"));
    auto *shell = new signin::SideMenuScreen;
    m_h->show(shell);
    QVERIFY(waitUntil([&] { return shell->visibleEntries().contains(QStringLiteral("Project Vault")); }));
    // The click sits inside the wait, so it is tried again until the button can be found. The wait
    // ends with the first click that succeeds, so the entry is not pressed twice.
    QVERIFY(waitUntil([&] { return clickButton(shell, QStringLiteral("Project Vault")); }));
    // The vault is a page inside the side menu and not one of the navigator's, so waitForPage()
    // would not find it.
    auto *vault = qobject_cast<legal::VaultsScreen *>(shell->pageWidget(signin::SideMenuScreen::VaultPage));
    QVERIFY(vault);
    QVERIFY(b.waitFor(QStringLiteral("ws-acquisition-list")));
    QVERIFY(waitUntil([&] { return vault->acquisitions().size() == 3 && !ui::CustomLoading::isShowing(vault); }));

    // ---- PAYMENTS: approve the pending advance ----
    QVERIFY(clickButton(vault, QStringLiteral("PAYMENTS")));
    QVERIFY(waitUntil([&] { return vault->payments().size() == 2 && !ui::CustomLoading::isShowing(vault); }));
    QCoreApplication::processEvents();
    // The amount uses Indian grouping, three digits and then pairs: 150000 becomes 1,50,000.00 and
    // not 150,000.00.
    QVERIFY(showsText(vault->paymentEntries().first(), QStringLiteral("₹ 1,50,000.00")));
    QTest::mouseClick(vault->paymentEntries().first(), Qt::LeftButton, {}, QPoint(20, 10));
    auto *approval = waitForTopLevel<legal::ApprovePaymentDialog>();
    QVERIFY(approval);
    QTest::qWait(50);
    screenshot(approval, QStringLiteral("legal-demo-09-approval"));
    QVERIFY(approval->press(QStringLiteral("APPROVE")));
    QVERIFY(b.waitFor(QStringLiteral("ws-plot-payment-change-status")));
    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Payment approved successfully."));
    // Counted before the message is closed, because closing it is what triggers the reload. A
    // count taken afterwards could already include the new request, and the wait for one more
    // would then time out.
    const int fetches = b.count(QStringLiteral("ws-plot-payment-list"));
    done->press(QStringLiteral("CLOSE"));
    QVERIFY(b.waitFor(QStringLiteral("ws-plot-payment-list"), fetches + 1));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(vault); }));

    // ---- the settled survey charges cannot change ----
    QVERIFY(clickButton(vault, QStringLiteral("Approved/Rejected")));
    // Both tabs hold two payments, so the size alone would already be met by the old list. The id
    // 81 shows that the settled ones have arrived.
    QVERIFY(waitUntil([&] { return vault->payments().size() == 2 && vault->payments().first().id == QStringLiteral("81") &&
                                   !ui::CustomLoading::isShowing(vault); }));
    approval = vault->openApproval(0);
    QVERIFY(approval->press(QStringLiteral("HOLD")));
    ui::MessageAlert *refused = waitForAlert();
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("Payment already settled."));
    refused->press(QStringLiteral("CLOSE"));
    // After a refusal the approval dialog stays open for another choice, so the road has to finish
    // it itself.
    QVERIFY(approval->isVisible());
    approval->finish();

    // ---- MY PROJECTS -> View -> Sale Deed -> "Initial" ----
    QVERIFY(clickButton(vault, QStringLiteral("MY PROJECTS")));
    QVERIFY(waitUntil([&] { return vault->viewButtons().size() == 3 && !ui::CustomLoading::isShowing(vault); }));
    QTest::mouseClick(vault->viewButtons().first(), Qt::LeftButton);
    auto *detail = waitForPage<legal::VaultDetailList>();
    QVERIFY(detail);
    QVERIFY(waitUntil([&] { return detail->rows().size() == 5 && !ui::CustomLoading::isShowing(detail); }));
    QCOMPARE(b.last(QStringLiteral("ws-acquisition-file-list")).field("acquisition_id"), QStringLiteral("31"));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("legal-demo-10-categories"));
    ui::DocumentTilesDialog *docs = detail->openCategory(1);
    QVERIFY(docs);
    QCOMPARE(docs->captionOf(0), QStringLiteral("Initial"));
    docs->openTile(0);
    auto *page = waitForPage<legal::PdfViewPage>();
    QVERIFY(page);
    QCOMPARE(page->title(), QStringLiteral("Initial"));
    // The page must show a file in the download folder, which proves that the link was fetched
    // first and not opened from its address.
    QVERIFY(page->file().startsWith(legal::LinkPdfDownload::folder()));
    QVERIFY(waitUntil([&] { return page->status() == ui::PdfViewer::Status::Ready; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-demo-11-link-page"));
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return docs->isVisible(); }));
    docs->close();

    // ---- a link answering 404 and one serving a picture open nothing ----
    for (int category : {2, 3}) {
        docs = detail->openCategory(category);
        QVERIFY(docs);
        docs->openTile(0);
        // The checks below look for something that must not happen, so they count only once the
        // download has ended. The short pause after it gives an unwanted page or alert time to
        // appear.
        QVERIFY(waitUntil([] { return !legal::LinkPdfDownload::busy(); }));
        QTest::qWait(50);
        QCOMPARE(ui::Navigator::instance().current(), detail);
        QVERIFY(noAlertOpen());
        docs->close();
    }
    // A picture of the 7/12 extract category.
    docs = detail->openCategory(0);
    // The null check comes first, so a category that opened no dialog fails here and kindOf() is
    // not called on it.
    QVERIFY(docs && docs->kindOf(1) == ui::DocumentKind::Image);
    // A PDF tile's sheet is 150 square over its name; a picture is the bare
    // 100 x 100 image, no frame and no caption.
    QVERIFY(waitUntil([&] { return docs->isVisible(); }));
    QTest::qWait(300);
    // The dialog is a separate window, so a plain picture of the main window would not include it.
    screenshotWithDialogs(m_h->window(), QStringLiteral("legal-demo-12-category-documents"));
    QCOMPARE(docs->tiles().at(1)->size(), QSize(100, 100));
    QVERIFY(!docs->tiles().at(1)->findChild<ui::AppText *>(QStringLiteral("tileCaption")));
    docs->close();
    // The empty category does nothing on a tap.
    QVERIFY(!detail->openCategory(4));
}

// The demo's legal notification (docs/desktop.md) names its project: the
// register it opens has the project's title and its items.
void TstLegalDemo::legalPushOpensItsProject()
{
    // Reads the fixture from the source tree, so the notification tested is the demo's own and not
    // a copy that could drift from it.
    const QJsonObject push = QJsonDocument::fromJson(readSourceFile(QStringLiteral("tools/demo-backend/fixtures/legal/push-legal.json"))).object();
    QCOMPARE(push.value(QStringLiteral("data")).toObject().value(QStringLiteral("notification_type")).toString(), QStringLiteral("legal"));
    // Wraps the notification's data in the form the router takes: a route name and, beside it, the
    // data as its arguments.
    const QJsonObject payload{{"route", "/legal"}, {"args", push.value(QStringLiteral("data"))}};
    QVERIFY(shell::routePayload(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)), [] {}));
    auto *legal = waitForPage<legal::LegalScreen>();
    QVERIFY(legal);
    // Only the project is named, with no tower behind it, unlike the title of a register opened
    // from the hub with Tower A.
    QCOMPARE(legal->title(), QStringLiteral("SKYLINE HEIGHTS"));
    // Twenty is again one full first page, as in legalRoad().
    QVERIFY(waitUntil([&] { return legal->records().size() == 20; }));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("legal-demo-13-from-notification"));
    ui::Navigator::instance().pop();
}

// The test class is declared in a .cpp file, so its moc output has to be included below. Without
// it the code for Q_OBJECT would be missing and the program would not link.
ORVANE_TEST_MAIN(TstLegalDemo)
#include "tst_legaldemo.moc"
