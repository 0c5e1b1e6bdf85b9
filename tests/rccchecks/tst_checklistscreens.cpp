// The checklist view and the checklist forms, driven as a person would against
// the fake backend.

#include "TestMain.h"
#include "TestSupport.h"
#include "../ui/UiTestUtil.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/rccchecks/CheckListForm.h"
#include "modules/rccchecks/CheckListScreen.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/rccchecks/ScreenParts.h"
#include "ui/Alerts.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/TitleBar.h"
#include "ui/PickedFilesStrip.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::rccchecks;
using orvane::testing::FakeBackend;

namespace {

// These names serve both to register an answer on the fake backend and to look up the requests
// that reached it. The view asks for kList, both forms load from kTemplate, and saving and
// submitting go to kUpload.
const QString kList = QStringLiteral("ws-project-get-slab-check-list");
const QString kTemplate = QStringLiteral("ws-project-slab-check-list-new");
const QString kUpload = QStringLiteral("ws-project-slab-check");

// The project's values sit in the arguments themselves and the slab's values one level down in
// response. The same numbers are expected again in the request fields: project "7", tower "3",
// slab "44".
NotificationArgs slabArgs(const QString &tower = QStringLiteral("Tower A"))
{
    NotificationArgs a;
    a.project_id = QStringLiteral("7");
    a.project_name = QStringLiteral("Skyline Residency");
    a.towar_name = tower;
    a.response.towar_id = QStringLiteral("3");
    a.response.slab_id = QStringLiteral("44");
    a.response.slab_no = QStringLiteral("Slab 4");
    return a;
}

// Describes the same slab as slabArgs, but in the flat form that the checklist forms take. The
// checklist id is left without a value; openForm fills it in when a test needs one.
CheckListForm::Arguments formArgs()
{
    CheckListForm::Arguments a;
    a.projectId = QStringLiteral("7");
    a.towarId = QStringLiteral("3");
    a.projectName = QStringLiteral("Skyline Residency");
    a.towarName = QStringLiteral("Tower A");
    a.slabNo = QStringLiteral("Slab 4");
    a.slabId = QStringLiteral("44");
    return a;
}

// Reads the chips' "chosen" property, so it checks what the card shows and not what the record
// holds. An empty text means that neither chip is chosen, which is how an unanswered item looks.
QString chosenChip(ChecklistGroupCard *card, int item)
{
    if (card->yesChip(item)->property("chosen").toBool())
        return QStringLiteral("Yes");
    if (card->noChip(item)->property("chosen").toBool())
        return QStringLiteral("No");
    return QString();
}

// A widget without an opacity effect counts as not dimmed. The limit just below 1 leaves room for
// rounding in the stored opacity.
bool dimmed(QWidget *w)
{
    auto *fx = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
    return fx && fx->opacity() < 0.99;
}

} // namespace

// All tests share one harness with its fake backend, made once in initTestCase and reset in init.
// What a test sees on screen comes from the replies it registers before showing a screen, and
// afterwards it reads the recorded requests and the two lists below.
class TestChecklistScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // The folder lives as long as the test object and is removed with it. Files made by one test
    // stay there for the next, and the same name is written over, as happens when uploadParts runs
    // its second row.
    QTemporaryDir files;
    // Documents shown in the app's own viewers are recorded here with their kind, and addresses
    // handed to the system go into the list below. Keeping them apart lets a test prove that a
    // document did not leave the app.
    QList<QPair<ui::DocumentKind, QUrl>> viewed;
    QList<QUrl> opened;

    FakeBackend &backend() { return h->backend(); }

    // With a format it writes a real 40 x 30 picture, without one a short text that starts like a
    // PDF. The format is passed on its own and not taken from the name, so "SITE.JPG" can keep its
    // capitals.
    QString makeFile(const QString &name, const QByteArray &format = {})
    {
        const QString path = files.filePath(name);
        if (!format.isEmpty()) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(QColor(0x33, 0x66, 0x99));
            img.save(path, format.constData());
        } else {
            // The file is closed when it goes out of scope, so the bytes are on disk before the
            // path is returned. uploadParts compares the text below with the data of the sent
            // part.
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4 small test document");
        }
        return path;
    }

    // Registers the template, puts an empty page on the navigator, shows the form above it and
    // waits for the group cards. The reply has to be in place before the form exists, because the
    // form asks for its template without being told to.
    CheckListForm *openForm(CheckListForm::Mode mode, const QString &fixture, std::optional<QString> checkId = {})
    {
        backend().on(kTemplate, FakeBackend::json(testing::readSourceFile(QStringLiteral("tests/rccchecks/fixtures/") + fixture)));
        CheckListForm::Arguments a = formArgs();
        a.projectSlabCheckId = checkId;
        h->show(new QWidget); // the checklist view the form returns to
        // The two branches create different classes, so one of them is cast to the common base to
        // give the conditional expression a single type.
        CheckListForm *form = mode == CheckListForm::Mode::New ? static_cast<CheckListForm *>(new CreateNewCheckList(a))
                                                               : new CreateCheckList(a);
        h->show(form);
        if (!fixture.isEmpty())
            testing::waitUntil([form] { return !form->groupCards().isEmpty(); });
        return form;
    }

    // A click on the name switches a card between folded and open. Cards start folded, so one pass
    // opens them all, and a second call would fold them again.
    static void expandAll(CheckListForm *form)
    {
        for (ChecklistGroupCard *card : form->groupCards())
            QTest::mouseClick(card->nameLabel(), Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs once before the first test. The observer and the handler stay in place for the whole
    // run and write into this object's lists, which init empties, so tests need not register them
    // again.
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        QVERIFY(files.isValid());
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { viewed.append({o.kind, o.address}); });
        // The address is only noted and reported as handled, so no real browser starts while the
        // tests run.
        ui::SystemOpener::setHandler([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }

    // Qt Test calls this before each test and also before each data row, so no row sees the
    // requests, documents or addresses of the one before it.
    void init()
    {
        h->reset();
        viewed.clear();
        opened.clear();
        // This number comes back as user_id in the list requests and the uploads, which the tests
        // compare with the same text.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The upload tests expect this value in the authorization header, after the word "Bearer".
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        // The default list has four records. A test that needs another list registers its own
        // reply for kList before it shows the screen.
        backend().on(kList, FakeBackend::json(testing::readSourceFile(QStringLiteral("tests/rccchecks/fixtures/saved_checklists.json"))));
    }

    // ---- the checklist view ----

    void listStates_data()
    {
        // The text "No Record Found" is kept for an answer that succeeded and held no records. The
        // failing rows show neither the text nor a card, so a failure cannot be mistaken for an
        // empty list.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("noRecordText");
        QTest::addColumn<int>("cards");
        QTest::newRow("server error") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No access")).body << 200 << false << 0;
        // The body alone would pass as an empty list, so this row proves that the status is looked
        // at as well.
        QTest::newRow("status 500") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"check_list\":[]}}") << 500 << false << 0;
        QTest::newRow("no Response") << QByteArray("{}") << 200 << false << 0;
        QTest::newRow("empty list") << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << 200 << true << 0;
        // Loading the list accepts a 201, unlike the checklist upload, where only a 200 is a
        // success.
        QTest::newRow("records") << testing::readSourceFile(QStringLiteral("tests/rccchecks/fixtures/saved_checklists.json")) << 201 << false << 4;
    }
    void listStates()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, noRecordText);
        QFETCH(int, cards);
        backend().on(kList, FakeBackend::json(body, status));
        auto *screen = new CheckListScreen(slabArgs());
        h->show(screen);
        QVERIFY(backend().waitFor(kList));
        const auto req = backend().last(kList);
        // Only the first four names and their order are compared, so fields that follow them do
        // not disturb this check.
        QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "slab_id"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("project_id"), QStringLiteral("7"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("3"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("44"));
        // The failing rows change nothing on the screen, so there is no condition to wait for, and
        // a fixed pause gives the answer time to arrive.
        QTest::qWait(100);
        QCOMPARE(testing::showsText(screen, QStringLiteral("No Record Found")), noRecordText);
        QCOMPARE(int(screen->findChildren<QWidget *>(QStringLiteral("checklistCard")).size()), cards);
        QVERIFY(testing::noAlertOpen()); // list failures are silent
        // The button to create a checklist is there in each state, also after a failed load.
        QVERIFY(testing::showsText(screen, QStringLiteral("CREATE CHECKLIST")));
    }

    void recordRows()
    {
        auto *screen = new CheckListScreen(slabArgs());
        h->show(screen);
        // The records are there before the cards have been laid out, so a short pause follows the
        // wait.
        QVERIFY(testing::waitUntil([screen] { return screen->records().has_value(); }));
        QTest::qWait(50);
        const auto cards = screen->findChildren<QWidget *>(QStringLiteral("checklistCard"));
        QCOMPARE(cards.size(), 4);
        // The four cards are four cases of the fixture: the first is a saved checklist that can
        // still be edited, the second a submitted one with a PDF, and the last two vary the
        // category and the type.
        const QStringList saved = testing::visibleTexts(cards.at(0));
        QVERIFY(saved.contains(QStringLiteral("Edited By")));
        QVERIFY(saved.contains(QStringLiteral("(Pre Pour)")));
        QVERIFY(saved.contains(QStringLiteral("Edit")));
        QVERIFY(saved.contains(QStringLiteral("View Docs")));
        QVERIFY(!saved.contains(QStringLiteral("Category"))); // category exactly empty
        const QStringList submitted = testing::visibleTexts(cards.at(1));
        QVERIFY(submitted.contains(QStringLiteral("Submitted By"))); // no save status: submitted
        QVERIFY(submitted.contains(QStringLiteral("View Pdf")));
        QVERIFY(!submitted.contains(QStringLiteral("View Docs")));
        QVERIFY(submitted.contains(QStringLiteral("Category"))); // absent category: row with empty value
        QVERIFY(testing::visibleTexts(cards.at(2)).contains(QStringLiteral("Structure")));
        // An empty type still shows its brackets.
        QVERIFY(testing::visibleTexts(cards.at(3)).contains(QStringLiteral("()")));
        QVERIFY(!testing::visibleTexts(cards.at(0)).contains(QStringLiteral("()")));

        testing::clickButton(cards.at(1), QStringLiteral("View Pdf"));
        QCOMPARE(viewed.size(), 1);
        QCOMPARE(viewed.first().first, ui::DocumentKind::Pdf);
        // Only the end of the address is compared, so the test does not depend on which server
        // address is configured.
        QVERIFY(viewed.first().second.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/project-slab-check/psc-10.pdf")));
        QVERIFY(qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current())); // over the screen
        // The viewer is a page above the list, so it has to go before the heading is measured and
        // the screenshot is taken.
        ui::Navigator::instance().pop();
        QCOMPARE(ui::Navigator::instance().current(), screen);

        // "RCC CHECKLIST" stands in the middle of its header row.
        auto *heading = screen->findChild<ui::AppText *>(QStringLiteral("checklistHeading"));
        QVERIFY(heading);
        QCOMPARE(heading->style().align & Qt::AlignHCenter, Qt::AlignHCenter);
        // The label's position is turned into screen coordinates first, because its own position
        // counts from its parent. The two pixels of play cover rounding: on a screen 400 wide, a
        // centre from 198 to 202 passes.
        const QRect box(heading->mapTo(screen, QPoint(0, 0)), heading->size());
        QVERIFY(qAbs(box.center().x() - screen->width() / 2) <= 2);

        testing::screenshot(h->window(), QStringLiteral("rccchecks-checklist-view"));
    }

    void title_data()
    {
        // The title is the project name and the tower in capitals. Without a tower the dash has to
        // go too, so that no loose " - " is left at the end.
        QTest::addColumn<QString>("tower");
        QTest::addColumn<QString>("title");
        QTest::newRow("with tower") << "Tower A" << "SKYLINE RESIDENCY - TOWER A";
        QTest::newRow("without tower") << "" << "SKYLINE RESIDENCY";
    }
    void title()
    {
        QFETCH(QString, tower);
        QFETCH(QString, title);
        auto *screen = new CheckListScreen(slabArgs(tower));
        h->show(screen);
        QCOMPARE(screen->findChild<ui::TitleBar *>()->title(), title);
    }

    void documentsDialog()
    {
        auto *screen = new CheckListScreen(slabArgs());
        h->show(screen);
        QVERIFY(testing::waitUntil([screen] { return screen->records().has_value(); }));
        QTest::qWait(50);
        QVERIFY(testing::clickButton(screen, QStringLiteral("View Docs")));
        // The dialog may be deleted once it is closed. The guarded pointer turns null in that
        // case, and the last wait of this test accepts either a deleted or a hidden dialog.
        QPointer<ui::DocumentTilesDialog> dialog = testing::waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(dialog);
        QVERIFY(testing::showsText(dialog, QStringLiteral("View Documents")));
        QVERIFY(testing::showsText(dialog, QStringLiteral("OKAY")));
        // A 400 x 320 area between the two strips, whatever the window's width.
        QCOMPARE(dialog->contentArea()->size(), QSize(400, 320));
        const auto tiles = dialog->tiles();
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(dialog->kindOf(0), ui::DocumentKind::Image);
        QCOMPARE(dialog->kindOf(1), ui::DocumentKind::Pdf);
        QCOMPARE(dialog->kindOf(2), ui::DocumentKind::Pdf); // "PDF" in capitals is a PDF too
        QCOMPARE(dialog->captionOf(0), QStringLiteral("bay3.jpg"));
        QTest::qWait(100);
        testing::screenshotWithDialogs(h->window(), QStringLiteral("rccchecks-view-documents"));
        // Each viewer opens over the screen; closing it brings the dialog back.
        for (QWidget *tile : tiles) {
            // The dialog hides while the viewer is the current page and comes back when that page
            // is popped. The next tile can be clicked only after that, so the wait at the end of
            // each round is part of the sequence.
            QTest::mouseClick(tile, Qt::LeftButton);
            QWidget *viewer = ui::Navigator::instance().current();
            QVERIFY(viewer != screen);
            QVERIFY(!dialog->isVisible());
            ui::Navigator::instance().popPage(viewer);
            QVERIFY(testing::waitUntil([&] { return dialog->isVisible(); }));
        }
        QCOMPARE(viewed.size(), 3);
        QCOMPARE(viewed.at(0).first, ui::DocumentKind::Image);
        QVERIFY(viewed.at(0).second.toString().endsWith(QStringLiteral("/media/backend/images/slab-check-document/bay3.jpg")));
        QCOMPARE(viewed.at(1).first, ui::DocumentKind::Pdf);
        QCOMPARE(viewed.at(2).first, ui::DocumentKind::Pdf);
        // The file name keeps its capitals in the address, although the kind was decided without
        // regard to case.
        QVERIFY(viewed.at(2).second.toString().endsWith(QStringLiteral("/media/backend/images/slab-check-document/SCAN.PDF")));
        // All three documents were shown inside the app, and none was handed to the system.
        QVERIFY(opened.isEmpty());
        QVERIFY(testing::clickButton(dialog, QStringLiteral("OKAY")));
        QVERIFY(testing::waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    }

    // "Detailed Checklist" closes the screen at once and opens only an http(s)
    // address; an empty one opens nothing.
    void detailedChecklist_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web page") << "https://web.orvane.test/checklist/44" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https://" << false;
    }
    void detailedChecklist()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        // The address is pasted into the JSON text as it stands, which works because no row holds
        // a quote or a backslash.
        backend().on(kList, FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"check_list\":[],\"web_check_list_url\":\""
                                              + address.toUtf8() + "\"}}"));
        // An empty page lies below the screen, so that closing the screen leaves a known page to
        // compare with.
        auto *below = new QWidget;
        h->show(below);
        auto *screen = new CheckListScreen(slabArgs());
        h->show(screen);
        QVERIFY(testing::waitUntil([screen] { return screen->records().has_value(); }));
        QVERIFY(testing::clickButton(screen, QStringLiteral("Detailed Checklist")));
        QTest::qWait(50);
        QCOMPARE(opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(opened.first(), QUrl(address));
        QCOMPARE(ui::Navigator::instance().current(), below); // closed, whatever the address
    }

    void editButton_data()
    {
        // The record's web address decides: an empty text leads to the form, a filled one to the
        // browser, and a missing one to nothing. Empty and missing are therefore two cases that
        // must not be merged when the record is parsed.
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("expect"); // "form", "browser" or "nothing"
        QTest::newRow("form when the web address is empty") << 0 << "form";
        QTest::newRow("browser for a web checklist") << 2 << "browser";
        QTest::newRow("nothing when the web address is absent") << 3 << "nothing";
    }
    void editButton()
    {
        QFETCH(int, card);
        QFETCH(QString, expect);
        // Registered for all rows, although only the first one should ask for it. The last row
        // checks that no such request was made.
        backend().on(kTemplate, FakeBackend::json(testing::readSourceFile(QStringLiteral("tests/rccchecks/fixtures/reopen_template.json"))));
        auto *below = new QWidget;
        h->show(below);
        auto *screen = new CheckListScreen(slabArgs());
        h->show(screen);
        QVERIFY(testing::waitUntil([screen] { return screen->records().has_value(); }));
        QTest::qWait(50);
        const auto cards = screen->findChildren<QWidget *>(QStringLiteral("checklistCard"));
        QVERIFY(testing::clickButton(cards.at(card), QStringLiteral("Edit")));
        QTest::qWait(50);
        QWidget *top = ui::Navigator::instance().current();
        if (expect == QLatin1String("form")) {
            QVERIFY(qobject_cast<CreateCheckList *>(top));
            QVERIFY(backend().waitFor(kTemplate));
            const auto req = backend().last(kTemplate);
            QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "slab_id", "project_slab_check_id"}));
            QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
            // The id comes from the record whose button was pressed, and it tells the backend
            // which saved checklist to fill in.
            QCOMPARE(req.field("project_slab_check_id"), QStringLiteral("PSC-12"));
            // Closing the form, even without saving, asks for the list again.
            const int before = backend().count(kList);
            QTest::mouseClick(top->findChild<ui::TitleBar *>()->backButton(), Qt::LeftButton);
            QVERIFY(backend().waitFor(kList, before + 1));
            QCOMPARE(ui::Navigator::instance().current(), screen);
        } else if (expect == QLatin1String("browser")) {
            QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://web.orvane.test/edit/13"))});
            // Opening the browser also closes the list, so the page below is the current one. In
            // the last row the list stays where it was.
            QCOMPARE(top, below);
        } else {
            QVERIFY(opened.isEmpty());
            QCOMPARE(top, screen);
            QCOMPARE(backend().count(kTemplate), 0);
        }
    }

    void createChecklistOpensNewFormAndReloads()
    {
        backend().on(kTemplate, FakeBackend::json(testing::readSourceFile(QStringLiteral("tests/rccchecks/fixtures/staged_template.json"))));
        auto *screen = new CheckListScreen(slabArgs());
        h->show(screen);
        QVERIFY(backend().waitFor(kList));
        QVERIFY(testing::clickButton(screen, QStringLiteral("CREATE CHECKLIST")));
        // The cast proves that the class for new checklists was opened and not the one for saved
        // ones; the two send different requests.
        auto *form = qobject_cast<CreateNewCheckList *>(ui::Navigator::instance().current());
        QVERIFY(form);
        QCOMPARE(form->arguments().slabNo, QStringLiteral("Slab 4"));
        QVERIFY(backend().waitFor(kTemplate));
        const auto req = backend().last(kTemplate);
        QCOMPARE(req.field("user_id"), QStringLiteral("0")); // the template is asked for as user "0"
        // A new checklist has no id yet, and the field is sent empty.
        QCOMPARE(req.field("project_slab_check_id"), QString());
        QCOMPARE(req.field("slab_id"), QStringLiteral("44"));
        QTest::mouseClick(form->findChild<ui::TitleBar *>()->backButton(), Qt::LeftButton);
        // The first request was the screen's own load, so the second one is the reload after the
        // form was closed without saving.
        QVERIFY(backend().waitFor(kList, 2));
        // Going back sends nothing: leaving the form is not a hidden save.
        QCOMPARE(backend().count(kUpload), 0);
    }

    // A notification (or the slab card) opens the list by route with its arguments.
    void routeFromNotificationArgs()
    {
        // Called before the route is used, so that "/checklistScreen" and the arguments type used
        // further down are known to the navigator and the registry.
        registerModule();
        // The payload names no tower, which is why the title expected below is the project name
        // alone. The tower and slab ids come from the inner response object.
        const QByteArray payload = "{\"msg\":\"Checklist saved\",\"notification_type\":\"slab_check\",\"project_id\":\"7\","
                                   "\"project_name\":\"Skyline Residency\",\"response\":{\"project_id\":\"7\",\"towar_id\":\"3\","
                                   "\"slab_id\":\"44\",\"slab_no\":\"Slab 4\"}}";
        auto args = NotificationArgs::fromJson(QJsonDocument::fromJson(payload).object());
        QVERIFY2(args.ok(), qPrintable(args.error()));
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/checklistScreen"), args.value()));
        auto *screen = qobject_cast<CheckListScreen *>(ui::Navigator::instance().current());
        QVERIFY(screen);
        QVERIFY(backend().waitFor(kList));
        const auto req = backend().last(kList);
        QCOMPARE(req.field("project_id"), QStringLiteral("7"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("3"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("44"));
        QCOMPARE(screen->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE RESIDENCY"));

        // The slab list's way in: the screen's arguments with the project context.
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("8");
        ctx.towerId = QStringLiteral("5");
        ctx.projectName = QStringLiteral("Harbour View");
        // Here the arguments carry only the slab id, and the tower id and project name come from
        // the context. The context's towerId "5" has to arrive as the request field towar_id.
        QWidget *viaKey = ui::ScreenRegistry::instance().create(SlabChecklistArgs{.slabId = QStringLiteral("61")}, ctx);
        h->show(viaKey);
        // The screen opened by route has already made one request, so this one waits for the
        // second before reading the last.
        QVERIFY(backend().waitFor(kList, 2));
        QCOMPARE(backend().last(kList).field("slab_id"), QStringLiteral("61"));
        QCOMPARE(backend().last(kList).field("towar_id"), QStringLiteral("5"));
    }

    // ---- the new checklist ----

    void stagedUnlocking()
    {
        CheckListForm *form = openForm(CheckListForm::Mode::New, QStringLiteral("staged_template.json"));
        QCOMPARE(form->groupCards().size(), 3);
        QCOMPARE(form->note(), QStringLiteral("Pour planned for Monday"));
        for (ChecklistGroupCard *card : form->groupCards())
            QVERIFY(!card->itemsArea()->isVisible()); // all collapsed at first
        expandAll(form);
        const auto cards = form->groupCards();
        for (ChecklistGroupCard *card : cards)
            QVERIFY(card->itemsArea()->isVisible());
        // In this template A is complete, B is the open group and C has to wait, the same split as
        // "11|00|11" in the rules test.
        ChecklistGroupCard *a = cards.at(0), *b = cards.at(1), *c = cards.at(2);
        // The merged draft answer shows, but B stays the open group.
        QCOMPARE(chosenChip(b, 0), QStringLiteral("No"));

        // Only the open group's chips change anything.
        QTest::mouseClick(a->noChip(0), Qt::LeftButton);
        QTest::mouseClick(c->yesChip(0), Qt::LeftButton);
        QTest::mouseClick(b->yesChip(1), Qt::LeftButton);
        QCOMPARE(chosenChip(a, 0), QStringLiteral("Yes"));
        QCOMPARE(chosenChip(c, 0), QString());
        QCOMPARE(chosenChip(b, 1), QStringLiteral("Yes"));
        QVERIFY(a->itemsArea()->isVisible()); // a chip tap does not fold the card
        QTest::mouseClick(b->yesChip(1), Qt::LeftButton);
        QCOMPARE(chosenChip(b, 1), QString()); // twice: unanswered again
        // The chip and the record are checked separately: clearing writes "0" into the record and
        // does not remove the value.
        QCOMPARE(form->groups()->at(1).list.at(1).check_flag, QStringLiteral("0"));
        // Answered once more, so the checks and the screenshot that follow show B with an answer.
        QTest::mouseClick(b->yesChip(1), Qt::LeftButton);

        // Locked rows are dimmed; a locked group with an unanswered first item is grey.
        QVERIFY(dimmed(a->yesChip(0)->parentWidget()));
        QVERIFY(!dimmed(b->yesChip(0)->parentWidget()));
        // Grey needs both a lock and an unanswered first item. A is locked but answered, B is
        // open, and only C meets both conditions.
        QVERIFY(!a->nameIsGrey());
        QVERIFY(!b->nameIsGrey());
        QVERIFY(c->nameIsGrey());
        // Remarks stay writable on locked items of a new checklist.
        QVERIFY(c->remarkField(0)->isEnabled());

        // Folding a card by its header.
        QTest::mouseClick(c->nameLabel(), Qt::LeftButton);
        QVERIFY(!c->itemsArea()->isVisible());
        // Opened again, because the remark field clicked next lies in the part that was just
        // folded away.
        QTest::mouseClick(c->nameLabel(), Qt::LeftButton);

        QTest::mouseClick(c->remarkField(0), Qt::LeftButton);
        QTest::keyClicks(c->remarkField(0), QStringLiteral("cube moulds ready"));
        // Typing reaches the record at once, with no need to leave the field or save first.
        QCOMPARE(form->groups()->at(2).list.at(0).check_remark, QStringLiteral("cube moulds ready"));

        QTest::qWait(50); // the cards re-lay out after the last toggle
        testing::screenshot(h->window(), QStringLiteral("rccchecks-checklist-in-progress"));
    }

    // The exact parts of the checklist upload, for both forms.
    void uploadParts_data()
    {
        // The two forms send the same nine text parts and differ in one place:
        // slab_check_partial_list comes before project_id for a new checklist and at the very end
        // for a saved one.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("new checklist") << false
            << QStringList{"save_status", "remark", "slab_id", "towar_id", "user_id", "slab_check_list", "slab_check_partial_list", "project_id", "project_slab_check_id"};
        QTest::newRow("saved checklist") << true
            << QStringList{"save_status", "remark", "slab_id", "towar_id", "user_id", "slab_check_list", "project_id", "project_slab_check_id", "slab_check_partial_list"};
    }
    void uploadParts()
    {
        QFETCH(bool, edit);
        QFETCH(QStringList, order);
        backend().on(kUpload, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
        // Both rows use the same template and the same id, so any difference in what is sent comes
        // from the form's class.
        CheckListForm *form = openForm(edit ? CheckListForm::Mode::Edit : CheckListForm::Mode::New,
                                       QStringLiteral("staged_template.json"), QStringLiteral("PSC-9"));
        expandAll(form);
        // The second item of the open group B, whose id is "B2". Together with the answers already
        // in the template it decides what the partial list must hold.
        QTest::mouseClick(form->groupCards().at(1)->yesChip(1), Qt::LeftButton);
        const QString png = makeFile(QStringLiteral("bay 3.png"), "PNG");
        const QString pdf = makeFile(QStringLiteral("cube-test.pdf"));
        const QString jpg = makeFile(QStringLiteral("SITE.JPG"), "JPG");
        for (const QString &path : {png, pdf, jpg}) {
            // The picker takes its answer from a queue, so the answer has to be there before the
            // click that asks for it. Each click adds one file to those already picked.
            ui::FilePicker::queueAnswer({path});
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("addFile")), Qt::LeftButton);
            QVERIFY(testing::waitUntil([&] { return form->pickedFiles().contains(path); }));
        }
        ui::FilePicker::queueAnswer({}); // a cancelled dialog changes nothing
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("addFile")), Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(form->pickedFiles().size(), 3);
        QTest::qWait(30);
        // Extensions ignore case: the capital JPG has its tile and cross too.
        QCOMPARE(form->uploadRow()->tiles().size(), 3);
        QCOMPARE(form->uploadRow()->tiles().at(2)->property("filePath").toString(), jpg);
        QVERIFY(form->uploadRow()->tiles().at(2)->findChild<QPushButton *>(QStringLiteral("removeFile")));
        // Replaces the note that came with the template, so the remark checked below must be the
        // typed one.
        form->noteField()->setPlainText(QStringLiteral("Props to be rechecked"));
        // Only the new checklist's form is checked for this label and for its place in the row.
        if (!edit) {
            // The "Upload" label stands in the row, before the add tile and the files.
            QWidget *label = nullptr;
            for (ui::AppText *t : form->findChildren<ui::AppText *>())
                if (t->fullText() == QLatin1String("Upload"))
                    label = t;
            QVERIFY(label);
            QWidget *add = form->uploadRow()->addButton();
            // Label and tile have different parents, so both are mapped to the form before they
            // are compared.
            const QRect l(label->mapTo(form, QPoint(0, 0)), label->size());
            const QRect a(add->mapTo(form, QPoint(0, 0)), add->size());
            QVERIFY(l.right() < a.left());
            // The middle of the label has to lie level with the add tile, with 12 pixels of play
            // at the lower edge.
            QVERIFY(l.center().y() > a.top() && l.center().y() < a.bottom() + 12);
            form->findChild<QScrollArea *>()->ensureWidgetVisible(form->uploadRow());
            QTest::qWait(50);
            testing::screenshot(h->window(), QStringLiteral("rccchecks-checklist-upload"));
        }

        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kUpload));
        const auto req = backend().last(kUpload);
        QCOMPARE(req.textPartNames(), order);
        QCOMPARE(req.header("authorization"), QByteArray("Bearer installation-upload-value"));
        // "0" means saved and still open to change. Submitting sends "1", which uploadFailures
        // checks.
        QCOMPARE(req.field("save_status"), QStringLiteral("0"));
        QCOMPARE(req.field("remark"), QStringLiteral("Props to be rechecked"));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("project_slab_check_id"), QStringLiteral("PSC-9"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("44"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("3"));
        QCOMPARE(req.field("project_id"), QStringLiteral("7"));
        QVERIFY(req.fields.value(QStringLiteral("device_details")).isEmpty()); // sent directly

        const QJsonArray all = QJsonDocument::fromJson(req.field("slab_check_list").toUtf8()).array();
        QCOMPARE(all.size(), 3);
        // Three keys are left in a group: id, name and list. A state of the form, such as
        // expandFlag, would show up as a fourth.
        QCOMPARE(all.at(0).toObject().keys().size(), 3);
        QVERIFY(!all.at(0).toObject().contains(QStringLiteral("expandFlag")));

        const QJsonArray partial = QJsonDocument::fromJson(req.field("slab_check_partial_list").toUtf8()).array();
        // Gathers the item ids of all groups in the order sent, so the check covers which items
        // are in and also where they stand.
        QStringList chosen;
        for (const QJsonValue &g : partial) {
            QCOMPARE(g.toObject().value(QStringLiteral("tickflag")).toString(), QString());
            for (const QJsonValue &i : g.toObject().value(QStringLiteral("list")).toArray())
                chosen << i.toObject().value(QStringLiteral("id")).toString();
        }
        // New: only the open group B; B3 is unanswered with a blank remark and stays out.
        // Reopened: B1 was answered in the template and is locked, so only B2.
        QCOMPARE(chosen, (edit ? QStringList{"B2"} : QStringList{"B1", "B2"}));

        // The files are sent in the order they were picked, all under one part name that ends in
        // "[]", and each keeps its own file name, blank and capitals included.
        const QList<FakeBackend::Part> fileParts = req.fileParts();
        QCOMPARE(fileParts.size(), 3);
        QCOMPARE(fileParts.at(0).name, QStringLiteral("slab_check_document[]"));
        QCOMPARE(fileParts.at(0).fileName, QStringLiteral("bay 3.png"));
        QCOMPARE(fileParts.at(0).contentType, QStringLiteral("application/pdf/png"));
        QCOMPARE(fileParts.at(1).fileName, QStringLiteral("cube-test.pdf"));
        QCOMPARE(fileParts.at(1).contentType, QStringLiteral("application/pdf/pdf"));
        QCOMPARE(fileParts.at(1).data, QByteArray("%PDF-1.4 small test document"));
        QCOMPARE(fileParts.at(2).fileName, QStringLiteral("SITE.JPG"));
        QCOMPARE(fileParts.at(2).contentType, QStringLiteral("application/pdf/jpg"));
        // Text fields come before the files.
        QVERIFY(!req.parts.last().fileName.isNull());
        QVERIFY(req.parts.first().fileName.isNull());

        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Checklist Saved Successfully."));
        done->press(QStringLiteral("Okay"));
        // Pressing the button in the success dialog also leaves the form, whereas a tap beside the
        // dialog does not.
        QVERIFY(testing::waitUntil([form] { return ui::Navigator::instance().current() != form; }));
    }

    void removingAFile()
    {
        CheckListForm *form = openForm(CheckListForm::Mode::New, QStringLiteral("staged_template.json"));
        const QString a = makeFile(QStringLiteral("one.png"), "PNG");
        const QString b = makeFile(QStringLiteral("two.pdf"));
        for (const QString &path : {a, b}) {
            ui::FilePicker::queueAnswer({path});
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("addFile")), Qt::LeftButton);
            QVERIFY(testing::waitUntil([&] { return form->pickedFiles().contains(path); }));
        }
        QTest::qWait(20);
        auto tiles = form->uploadRow()->findChildren<QWidget *>(QStringLiteral("fileTile"));
        QCOMPARE(tiles.size(), 2);
        QTest::mouseClick(tiles.at(0)->findChild<QPushButton *>(QStringLiteral("removeFile")), Qt::LeftButton);
        // Removing the first file leaves the second in place, so the cross is tied to its own file
        // and not to the end of the list.
        QCOMPARE(form->pickedFiles(), QStringList{b});
        QTest::qWait(20);
        // The tiles are looked up again, because the list from before still names the tile that
        // was removed.
        tiles = form->uploadRow()->findChildren<QWidget *>(QStringLiteral("fileTile"));
        QCOMPARE(tiles.size(), 1);
        // A picked PDF opens in the viewer as a local file.
        QTest::mouseClick(tiles.at(0)->findChildren<QPushButton *>().first(), Qt::LeftButton);
        QCOMPARE(viewed.size(), 1);
        QCOMPARE(viewed.first().second, QUrl::fromLocalFile(b));
    }

    // Every way an upload can fail keeps the form as typed and closes the dialog.
    void uploadFailures_data()
    {
        // Each row names the text the user must see. The backend's own message wins where it gave
        // a readable one, and otherwise a sentence built from the status stands in.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500") << 500 << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Database busy")).body << false << "Database busy";
        QTest::newRow("status 500 without a body") << 500 << QByteArray("<html>") << false << "The server answered with status 500 (Internal Server Error).";
        // Status 200 is not enough when the answer can be read and carries an error code: it fails
        // and shows the backend's message.
        QTest::newRow("error code 1") << 200 << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Checklist is already submitted")).body << false << "Checklist is already submitted";
        // Success follows HTTP 200 alone: a 201 is no success, and its "Created" no reason to show.
        QTest::newRow("status 201") << 201 << FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Created")).body << false << "The server answered with status 201.";
        // The connection is cut without an answer, so the status and body of this row are only
        // fillers.
        QTest::newRow("connection drop") << 0 << QByteArray() << true << "The server could not be reached. Please check your internet connection.";
    }
    void uploadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        reply.drop = drop;
        backend().on(kUpload, reply);
        CheckListForm *form = openForm(CheckListForm::Mode::New, QStringLiteral("staged_template.json"));
        expandAll(form);
        QTest::mouseClick(form->groupCards().at(1)->yesChip(1), Qt::LeftButton);
        form->noteField()->setPlainText(QStringLiteral("typed note"));

        // Submitting asks first and sends only after "Yes", while the save button sends straight
        // away.
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        auto *confirm = testing::waitForPlainDialog();
        QVERIFY(confirm);
        QCOMPARE(confirm->message(), QStringLiteral("Are You Sure? You want to Submit? \nOnce Submitted, it cannot be amended!"));
        QCOMPARE(confirm->buttonTexts(), (QStringList{"No", "Yes"}));
        confirm->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kUpload));
        QCOMPARE(backend().last(kUpload).field("save_status"), QStringLiteral("1"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        // The waiting display must be fully closed: a depth above 0 would leave the form covered
        // after the failure.
        QCOMPARE(ui::CustomLoading::depth(form), 0);
        QCOMPARE(ui::Navigator::instance().current(), form);
        QCOMPARE(form->note(), QStringLiteral("typed note"));
        // The answer tapped before the failure is still in the record, so the user does not have
        // to fill in the form again.
        QCOMPARE(form->groups()->at(1).list.at(1).check_flag, QStringLiteral("1"));
        QVERIFY(form->saveButton()->isEnabled());
        // The alert has to go before the second attempt, so that the dialog found at the end can
        // only belong to that attempt.
        alert->press(QStringLiteral("CLOSE"));

        // And the user can send again.
        backend().on(kUpload, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved"), {}));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // Waits for the second upload, since the failed one was recorded too and would satisfy a
        // plain wait.
        QVERIFY(backend().waitFor(kUpload, 2));
        QVERIFY(testing::waitForPlainDialog());
    }

    // Only HTTP 200 counts: a 201 shows no success dialog and keeps the form.
    void createdIsNoSuccess()
    {
        // The body reports error code "0", so the status 201 is the only thing that can make this
        // attempt fail.
        FakeBackend::Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Created"));
        created.status = 201;
        backend().on(kUpload, created);
        CheckListForm *form = openForm(CheckListForm::Mode::New, QStringLiteral("staged_template.json"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kUpload));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QVERIFY(alert->message() != QStringLiteral("Checklist Saved Successfully."));
        // Checked once the alert is up, so the answer has already been dealt with and a success
        // dialog would be there by now.
        QVERIFY(!testing::openTopLevel<ui::PlainDialog>());
        QCOMPARE(ui::CustomLoading::depth(form), 0);
        QCOMPARE(ui::Navigator::instance().current(), form);
        QVERIFY(form->saveButton()->isEnabled());
        alert->press(QStringLiteral("CLOSE"));
    }

    // The answer's body is not read: a 200 that is no answer at all is the save's success.
    void bodyIsNotRead()
    {
        // A 200 whose body cannot be read as JSON counts as saved. This differs from a readable
        // body with error code "1", which fails in uploadFailures although its status is also 200.
        backend().on(kUpload, FakeBackend::json("not json"));
        CheckListForm *form = openForm(CheckListForm::Mode::New, QStringLiteral("staged_template.json"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kUpload));
        ui::PlainDialog *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Checklist Saved Successfully."));
        QVERIFY(!testing::openTopLevel<ui::MessageAlert>());
        done->press(QStringLiteral("Okay"));
    }

    // A tap outside the success dialog closes only the dialog; the form stays.
    void tapOutsideTheSuccess()
    {
        backend().on(kUpload, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
        CheckListForm *form = openForm(CheckListForm::Mode::New, QStringLiteral("staged_template.json"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QPointer<ui::PlainDialog> done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Checklist Saved Successfully."));
        QCOMPARE(ui::CustomLoading::depth(form), 0);
        // The point lies near the corner of the dialog's own widget, which reaches beyond the
        // visible box, so the click lands beside the message.
        QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(testing::waitUntil([&] { return !done || !done->isVisible(); }));
        QCOMPARE(ui::Navigator::instance().current(), form);
        // The template's note is still in its field, so the form was neither closed nor loaded
        // again.
        QCOMPARE(form->note(), QStringLiteral("Pour planned for Monday"));
    }

    void failedTemplateStillSends()
    {
        backend().on(kUpload, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
        backend().on(kTemplate, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No template")));
        // The form is made here and not through openForm, which would wait for group cards that
        // never come.
        auto *form = new CreateNewCheckList(formArgs());
        h->show(form);
        QVERIFY(backend().waitFor(kTemplate));
        // A failed template shows no alert and changes nothing that could be waited for, so a
        // fixed pause stands in.
        QTest::qWait(50);
        QVERIFY(!form->groups());
        QVERIFY(testing::noAlertOpen());
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kUpload));
        // Without a template there are no groups, and the full list is sent as the text "null"
        // while the partial list is an empty array. The backend can tell this from a template with
        // no groups in it.
        QCOMPARE(backend().last(kUpload).field("slab_check_list"), QStringLiteral("null"));
        QCOMPARE(backend().last(kUpload).field("slab_check_partial_list"), QStringLiteral("[]"));
        QCOMPARE(backend().last(kUpload).field("remark"), QString());
    }

    // ---- the saved checklist reopened ----

    void reopenedChecklist()
    {
        CheckListForm *form = openForm(CheckListForm::Mode::Edit, QStringLiteral("reopen_template.json"), QStringLiteral("PSC-12"));
        QVERIFY(backend().waitFor(kTemplate));
        // A saved checklist is asked for with the user's own number, where a new one uses "0".
        QCOMPARE(backend().last(kTemplate).field("user_id"), QStringLiteral("9876543210"));
        expandAll(form);
        ChecklistGroupCard *a = form->groupCards().at(0);
        // Answered in the template: locked, remark read-only, dimmed.
        QCOMPARE(chosenChip(a, 0), QStringLiteral("No"));
        // The tap aims at the other answer, so a lock that failed to hold would show "Yes" in the
        // next check.
        QTest::mouseClick(a->yesChip(0), Qt::LeftButton);
        QCOMPARE(chosenChip(a, 0), QStringLiteral("No"));
        // On a saved checklist the lock covers the remark too, unlike on a new one, where remarks
        // on locked items can still be written.
        QVERIFY(!a->remarkField(0)->isEnabled());
        QVERIFY(dimmed(a->remarkField(0)->parentWidget()));
        // Answered only in the draft: shown, and still open to change.
        QCOMPARE(chosenChip(a, 1), QStringLiteral("Yes"));
        QVERIFY(a->remarkField(1)->isEnabled());
        QVERIFY(!a->nameIsGrey());
        QVERIFY(!form->groupCards().at(1)->nameIsGrey());
        // The staged flag does not lock the second group here.
        QTest::mouseClick(form->groupCards().at(1)->noChip(0), Qt::LeftButton);
        QCOMPARE(chosenChip(form->groupCards().at(1), 0), QStringLiteral("No"));
        QCOMPARE(form->checklistId(), QStringLiteral("PSC-12"));
    }

    void absentChecklistIdIsSentEmpty()
    {
        // No id is passed on, so the argument has no value. The request must still carry the
        // field, with an empty text in it.
        CheckListForm *form = openForm(CheckListForm::Mode::Edit, QStringLiteral("reopen_template.json"));
        Q_UNUSED(form);
        QVERIFY(backend().waitFor(kTemplate));
        QCOMPARE(backend().last(kTemplate).field("project_slab_check_id"), QString());
    }
};

ORVANE_TEST_MAIN(TestChecklistScreens)
#include "tst_checklistscreens.moc"
