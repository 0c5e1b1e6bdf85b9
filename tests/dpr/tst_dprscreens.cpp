// The slab's report list, the report form and its preview, driven as a person
// would against the fake backend: the exact operations and fields in order,
// the file parts, and what each failure leaves on screen.

#include "TestMain.h"
#include "DprTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/DailyProgressReport.h"
#include "modules/dpr/DprDialogs.h"
#include "modules/dpr/DprWidgets.h"
#include "modules/dpr/PreviewDPRScreen.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/CalendarDateDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/PickedFilesStrip.h"
#include "ui/Seams.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::dpr;
using orvane::testing::FakeBackend;

namespace {

// The fake answers, counts and hands back requests by these operation names. A test that overrides
// an answer from init() must use the same constant, or the default answer stays in force and the
// counts are taken on another operation.
const QString kList = QStringLiteral("ws-get-project-dpr-list");
const QString kContractor = QStringLiteral("ws-get-project-dpr-contractor");
const QString kDetails = QStringLiteral("ws-project-dpr-details");
const QString kSave = QStringLiteral("ws-set-project-dpr");
const QString kRemove = QStringLiteral("ws-dpr-document-remove");
const QString kPreview = QStringLiteral("ws-dpr-preview-html");
const QString kTemp = QStringLiteral("ws-delet-temp-file");

// Walks the parts in the order they were sent and keeps file parts and repeated names. The save
// test can therefore check where the files stand among the plain fields.
QStringList requestPartNames(const FakeBackend::Request &req)
{
    QStringList names;
    for (const auto &p : req.parts)
        names << p.name;
    return names;
}

// Encodes a 40 x 30 picture in memory, so that whatever decodes it gets a real image and no
// fixture file is needed. The buffer writes straight into out, which must be declared before it so
// that it outlives it.
QByteArray smallPng()
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(0x55, 0x88, 0x44));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// Gives the navigator's current page if it is a T, and null if it is another page or there is
// none. The tests use it both to find a page and, by a null result, to show that a page has gone.
template <typename T>
T *currentPage()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

// Polls until a T is the current page and visible. The lambda stores the page in found on each
// try, so the last try decides the result, and a null means that another page was still in front
// when the time ran out.
template <typename T>
T *waitForPage()
{
    T *found = nullptr;
    testing::waitUntil([&] { return (found = currentPage<T>()) != nullptr && found->isVisible(); });
    return found;
}

// Builds an accepted preview answer: code "0" with the folder and the file name in separate
// fields. The screen joins them with a slash, so the base address plus "/tmp-preview" and "x.pdf"
// becomes ".../tmp-preview/x.pdf". A test that needs the document itself must serve that same
// path.
QByteArray previewAnswer(const QString &folder, const QString &name = QStringLiteral("x.pdf"))
{
    const QJsonObject response{{"error_code", "0"}, {"msg", "ok"}, {"dpr_html", "<p/>"}, {"filePath", folder}, {"fileName", name}};
    return QJsonDocument(QJsonObject{{"Response", response}}).toJson(QJsonDocument::Compact);
}

} // namespace

// Qt Test runs the private slots in order of declaration, with init() before and cleanup() after
// each test and once per row of a _data function. The harness, the fake backend and the two
// recording lists are shared by the whole run, so init() puts them back to a known state. The
// helpers above the slots open a screen over a blank page and fill it through its own widgets and
// dialogs; the tests then compare what the backend received with what the screen shows.
class TstDprScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Holds the files offered to the picker. The directory is removed together with the test
    // object, so the paths stay valid for the whole run.
    QTemporaryDir files;
    // Filled by the observer set in initTestCase() with what the app's own document opener was
    // given. init() empties it, so sizes and last() speak of the current test.
    QList<ui::DocumentOpener::Opened> viewed;
    // Addresses handed to the system opener, such as a video. Keeping them apart from viewed lets
    // a test tell which of the two ways a document was opened.
    QList<QUrl> desktop;

    FakeBackend &backend() { return h->backend(); }

    // Writes a file whose content fits its name: a real PNG for names ending in "JPG" in either
    // case or in ".png", and plain text otherwise, so "site.MP4" holds "bytes of site.MP4". The
    // QFile closes as the function returns, so the bytes are on disk before the caller uses the
    // path.
    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(name.endsWith(QLatin1String("JPG"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".png"))
                    ? smallPng()
                    : QByteArray("bytes of ") + name.toUtf8());
        return path;
    }

    // Puts a blank page under the list, so that the list is not the bottom of the navigator. It
    // returns without waiting for the first answer; a test that reads reports() has to wait for
    // them itself.
    DailyProgressReport *openList()
    {
        h->show(new QWidget);
        auto *list = new DailyProgressReport(dprtest::slabArgs());
        h->show(list);
        return list;
    }

    // Opens a new report when dprId is empty and a stored one otherwise. The blank page below is
    // what remains when a save or a generation closes the form.
    AddDprScreen *openForm(const QString &dprId = {})
    {
        h->show(new QWidget);
        AddDprScreen::Arguments a;
        a.projectId = QStringLiteral("101");
        a.towarId = QStringLiteral("201");
        a.projectName = QStringLiteral("Skyline Heights");
        a.towarName = QStringLiteral("Tower A");
        a.slabTitle = a.slabNo = QStringLiteral("Slab 8");
        a.slabId = QStringLiteral("208");
        a.projectDprId = dprId;
        auto *form = new AddDprScreen(a);
        h->show(form);
        // The result is not checked, because the load failure tests expect a form that does not
        // become loaded; for them this wait runs to its end. Loaded does not yet mean restored, so
        // a test on a stored report also waits for isRestored().
        testing::waitUntil([form] { return form->isLoaded(); });
        return form;
    }

    // Ticks contractors with counts in the picker, then "ADD".
    void chooseContractors(AddDprScreen *form, const QList<QPair<int, QString>> &ticks)
    {
        form->openContractorPicker();
        auto *picker = testing::waitForTopLevel<ContractorPicker>();
        // QVERIFY returns from the function it stands in, so a failed check here ends this helper
        // and marks the test as failed, while the calling test goes on with its next line.
        QVERIFY(picker);
        // The tap must come before the typing: the count field is expected to be enabled once its
        // contractor is ticked, and keys sent to a disabled field would be lost.
        for (const auto &[index, count] : ticks) {
            picker->tapContractor(index);
            QLineEdit *c = picker->countField(index);
            QVERIFY(c && c->isEnabled());
            // An empty count leaves the field blank, which the form accepts. The ticks {0, "12"}
            // and {1, ""} end up as "Alpha Builders (12), Beta Works", the second name without
            // brackets.
            if (!count.isEmpty())
                QTest::keyClicks(c, count);
        }
        QVERIFY(picker->press(QStringLiteral("ADD")));
    }

    // Needs a chosen contractor. Without one the form answers openActivityChoice() with a message
    // instead of the list, and the wait for the ChoiceDialog finds nothing.
    void chooseActivity(AddDprScreen *form, int line)
    {
        form->openActivityChoice();
        auto *choice = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(choice);
        QVERIFY(choice->tapLine(line));
        QVERIFY(choice->press(QStringLiteral("CLOSE")));
        // Waits for the dialog to be gone, so that a later search for a top-level window does not
        // pick up this one while it is still closing.
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));
    }

    // A form that passes the preview's checks.
    void fillForm(AddDprScreen *form)
    {
        QTest::keyClicks(form->workTypeField(), QStringLiteral("Slab pour"));
        // The contractor comes before the activity because the form refuses the activity list
        // without one. With the work type above and the plan text below, the four checks made by
        // the preview button are met.
        chooseContractors(form, {{0, QStringLiteral("12")}});
        chooseActivity(form, 0);
        // Takes the first plan row, which a new form already has. It is sent as row "1" with the
        // typed text in dpr_today_activity.
        auto *plan = form->findChild<QLineEdit *>(QStringLiteral("planDescription"));
        QVERIFY(plan);
        QTest::keyClicks(plan, QStringLiteral("Pour east bay"));
    }

    // The button opens the preview page once the form's checks pass. Set the kPreview answer
    // before calling this, since the page asks for it by itself; the result is null if the page
    // did not come up.
    PreviewDPRScreen *openPreview(AddDprScreen *form)
    {
        fillForm(form);
        QTest::mouseClick(form->previewButton(), Qt::LeftButton);
        return waitForPage<PreviewDPRScreen>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        QVERIFY(files.isValid());
        // The observer and the handler capture this and are set once for the run. They write to
        // the member lists, and so need no new setting when init() clears those lists.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { viewed.append(o); });
        ui::SystemOpener::setHandler([this](const QUrl &url) {
            desktop.append(url);
            return true;
        });
    }

    // Sets an accepting default for each operation the screens use. A test replaces a default for
    // good with on(), or queues a single answer with onNext(), after which the default applies
    // again. The reset stands first so that overrides and counts from the test before do not carry
    // over.
    void init()
    {
        h->reset();
        viewed.clear();
        desktop.clear();
        // The screens send this number as user_id, which the list test compares.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Three reports numbered from 1 with no offset for a next page, so the list ends after its
        // first request unless a test gives it other pages.
        backend().on(kList, FakeBackend::json(dprtest::reportPage(1, 3, nullptr, true)));
        backend().on(kContractor, FakeBackend::json(dprtest::contractorData()));
        backend().on(kDetails, FakeBackend::json(dprtest::storedReport()));
        // The save's and the generation's answer is JSON whose content is not used.
        backend().on(kSave, FakeBackend::json(R"({"saved":true})"));
        // The removal's answer is not parsed: a 200 with any body is done.
        backend().on(kRemove, FakeBackend::Reply{200, QByteArray("removed"), "text/plain"});
        backend().on(kTemp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        // Pictures are fetched by their address and not by an operation name, hence an answer by
        // path. This is the stored picture that the edit form and the documents dialog refer to.
        backend().onPath(QStringLiteral("/orvane-new/media/backend/images/drp-upload/slab8-rebar-east.jpg"),
                         FakeBackend::Reply{200, smallPng(), "image/png"});
    }

    // Runs after failed tests too, so a dialog left open by an early return is not found by the
    // next test's waitForTopLevel().
    void cleanup() { testing::closeAllDialogs(); }

    // ---- the list ----

    void listAsksForTheSlabsFirstPage()
    {
        DailyProgressReport *list = openList();
        QVERIFY(backend().waitFor(kList));
        const auto req = backend().last(kList);
        // Compares the names in the order sent, but the first seven only, so fields that follow
        // them do not matter here. It also proves that the dates are sent as empty values, which a
        // look at field() alone would not show.
        QCOMPARE(req.fields.keys().mid(0, 7),
                 (QStringList{"user_id", "end_date", "start_date", "offset", "project_id", "limit", "slab_id"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("offset"), QStringLiteral("0"));
        QCOMPARE(req.field("limit"), QStringLiteral("20"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("208"));
        QCOMPARE(req.field("start_date"), QString());
        QVERIFY(!req.fields.contains(QStringLiteral("towar_id")));
        QVERIFY(testing::waitUntil([list] { return list->reports().size() == 3; }));
        // The reports are in the model before their cards are laid out. The short wait lets the
        // event loop build them, as the checks below look at visible texts and buttons.
        QTest::qWait(50);
        QVERIFY(testing::showsText(list, QStringLiteral("SKYLINE HEIGHTS - TOWER A")));
        QVERIFY(testing::showsText(list, QStringLiteral("Slab 8 - D.P.R")));
        QVERIFY(testing::showsText(list, QStringLiteral("ADD DPR")));
        // The three counts come from the answer and not from the length of the list. The second
        // stays at 14 in emptyAndFailedFirstPages(), where the page has no reports at all.
        QCOMPARE(list->countText(0), QStringLiteral("3"));
        QCOMPARE(list->countText(1), QStringLiteral("14"));
        QCOMPARE(list->countText(2), QStringLiteral("9"));
        // The generated report has no "Edit"; the two others do.
        const auto edits = list->findChildren<QPushButton *>();
        int editButtons = 0;
        for (QPushButton *b : edits)
            if (b->isVisible() && b->text() == QLatin1String("Edit"))
                ++editButtons;
        QCOMPARE(editButtons, 2);
        QVERIFY(testing::showsText(list, QStringLiteral("02 March 2024")));
        testing::screenshot(h->window(), QStringLiteral("dpr-list"));
    }

    void listPagesOnAndStopsWithoutOffset()
    {
        // The offset in an answer is what the next request sends. The first page has 20 reports
        // and offset "20", the second has 3 and none, so the list must end with 23 and the report
        // at index 20 must be number 21.
        backend().onNext(kList, FakeBackend::json(dprtest::reportPage(1, 20, "20")));
        backend().onNext(kList, FakeBackend::json(dprtest::reportPage(21, 3, nullptr)));
        DailyProgressReport *list = openList();
        QVERIFY(testing::waitUntil([list] { return list->reports().size() >= 20; }));
        list->list()->controller()->loadMore(); // (the list may have asked by itself already)
        QVERIFY(backend().waitFor(kList, 2));
        QCOMPARE(backend().last(kList).field("offset"), QStringLiteral("20"));
        QVERIFY(testing::waitUntil([list] { return list->reports().size() == 23; }));
        QCOMPARE(list->reports().at(20).drp_sr_no.value_or(QString()), QStringLiteral("21"));
        QVERIFY(!list->list()->controller()->hasMore()); // no offset in the answer: the end
        list->list()->controller()->loadMore();
        // A request that must not come cannot be waited for, so the test gives it 150 ms and then
        // counts. Two requests also show that the loadMore() above did not ask for the second page
        // twice.
        QTest::qWait(150);
        QCOMPARE(backend().count(kList), 2);
    }

    void emptyAndFailedFirstPages()
    {
        // A failed first page and an empty one must look different: the failure offers "Retry"
        // without "No Record Found", while the empty page says "No Record Found". The queued
        // answer serves one request, so the next one has to be queued before "Retry" is pressed.
        backend().onNext(kList, FakeBackend::Reply{500, "{}"});
        DailyProgressReport *list = openList();
        QVERIFY(testing::waitUntil([list] { return list->list()->state() == ui::PagedListBase::State::Failed; }));
        QVERIFY(!testing::showsText(list, QStringLiteral("No Record Found")));
        QVERIFY(testing::showsText(list, QStringLiteral("Retry")));
        QVERIFY(!ui::CustomLoading::isShowing(list));
        backend().onNext(kList, FakeBackend::json(dprtest::reportPage(1, 0, "0")));
        QVERIFY(testing::clickButton(list, QStringLiteral("Retry")));
        QVERIFY(testing::waitUntil([list] { return list->list()->state() == ui::PagedListBase::State::Empty; }));
        QVERIFY(testing::showsText(list, QStringLiteral("No Record Found")));
        QCOMPARE(list->countText(1), QStringLiteral("14")); // the answer's counts
    }

    void dateFilterSubmitAndReset()
    {
        DailyProgressReport *list = openList();
        QVERIFY(backend().waitFor(kList));
        // The first load has to be over before the filter is touched, since the counts below start
        // from exactly one request.
        QVERIFY(testing::waitUntil([list] { return !list->reports().isEmpty(); }));
        // A tap on the field opens the calendar; a tap beside it closes it and
        // changes nothing; a picked day shows "yyyy/M/d".
        QTest::mouseClick(list->fromField(), Qt::LeftButton);
        // A QPointer, because the dialog may delete itself when it closes. The wait below accepts
        // both a deleted and a hidden dialog, and a plain pointer could not be tested for the
        // first.
        QPointer<ui::CalendarDateDialog> picker = testing::waitForTopLevel<ui::CalendarDateDialog>();
        QVERIFY(picker);
        QVERIFY(testing::waitUntil([&] { return picker->isVisible(); }));
        // The dialog's widget reaches beyond the calendar, so a point 4 pixels from its corner
        // lies beside the calendar and counts as a tap outside.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(testing::waitUntil([&] { return !picker || !picker->isVisible(); }));
        QVERIFY(!list->fromDate().has_value());
        QVERIFY(list->fromField()->text().isEmpty());
        QTest::mouseClick(list->fromField(), Qt::LeftButton);
        picker = testing::waitForTopLevel<ui::CalendarDateDialog>();
        QVERIFY(picker);
        picker->pickDay(QDate(2024, 3, 5));
        QVERIFY(picker->press(QStringLiteral("OK")));
        QVERIFY(testing::waitUntil([list] { return list->fromDate().has_value(); }));
        QCOMPARE(list->fromField()->text(), QStringLiteral("2024/3/5"));
        // With a start date but no end date, Submit sends nothing and shows no message, so the
        // count stays at 1.
        QVERIFY(testing::clickButton(list, QStringLiteral("Submit"))); // one date: nothing
        QTest::qWait(150);
        QCOMPARE(backend().count(kList), 1);
        QVERIFY(testing::noAlertOpen());

        list->setToDate(QDate(2024, 3, 9));
        QCOMPARE(list->toField()->text(), QStringLiteral("2024/3/9"));
        QVERIFY(testing::clickButton(list, QStringLiteral("Submit")));
        QVERIFY(backend().waitFor(kList, 2));
        auto req = backend().last(kList);
        // The field shows "2024/3/5" while the request carries "2024-03-05". The two formats are
        // separate, and a change to one must leave the other as it is.
        QCOMPARE(req.field("start_date"), QStringLiteral("2024-03-05"));
        QCOMPARE(req.field("end_date"), QStringLiteral("2024-03-09"));
        QCOMPARE(req.field("offset"), QStringLiteral("0"));
        // Wait for the loading dialog to go before counting: the old page also held three reports,
        // so an earlier look could not tell a finished reload. Appending would have given six.
        QVERIFY(testing::waitUntil([list] { return !ui::CustomLoading::isShowing(list); }));
        QCOMPARE(list->reports().size(), 3); // replaced, not appended

        // The filter stays for the form's return, then Reset drops it.
        list->openForm(QString());
        QVERIFY(waitForPage<AddDprScreen>());
        // Leaving the form makes the list load again from offset 0 with the dates still set, which
        // is the third request. Reset then sends the fourth with both dates empty.
        ui::Navigator::instance().pop();
        QVERIFY(backend().waitFor(kList, 3));
        req = backend().last(kList);
        QCOMPARE(req.field("offset"), QStringLiteral("0"));
        QCOMPARE(req.field("start_date"), QStringLiteral("2024-03-05"));
        QVERIFY(testing::waitUntil([list] { return !ui::CustomLoading::isShowing(list); }));
        QVERIFY(testing::clickButton(list, QStringLiteral("Reset")));
        QVERIFY(backend().waitFor(kList, 4));
        req = backend().last(kList);
        QCOMPARE(req.field("start_date"), QString());
        QCOMPARE(req.field("end_date"), QString());
        QVERIFY(list->fromField()->text().isEmpty());
    }

    void cardsOpenTheirDocuments()
    {
        // Puts three document names into the answer by replacing text, which works only while the
        // helper writes "upload_image":[] without spaces; otherwise nothing is replaced and the
        // tile count fails. The upper-case endings check that a document's kind is found
        // regardless of case.
        backend().on(kList, FakeBackend::json(dprtest::reportPage(1, 1, "1", true).replace(
                                R"("upload_image":[])", R"("upload_image":["PLAN.PDF","walk.MP4","slab8-rebar-east.jpg"])")));
        DailyProgressReport *list = openList();
        QVERIFY(testing::waitUntil([list] { return list->reports().size() == 1; }));
        QTest::qWait(50);
        auto *card = list->findChild<QWidget *>(QStringLiteral("dprCard"));
        QVERIFY(card);
        // Clicks the card itself, near its right edge at half height. This opens the report's own
        // PDF from the project-dpr folder, whereas "View Docs" leads to the files in drp-upload.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 30, card->height() / 2));
        QVERIFY(testing::waitUntil([this] { return !viewed.isEmpty(); }));
        QCOMPARE(viewed.last().kind, ui::DocumentKind::Pdf);
        QVERIFY(viewed.last().address.toString().endsWith(QLatin1String("/orvane-new/media/backend/images/project-dpr/dpr-slab8-0001.pdf")));
        // The PDF opened above is a page over the list and has to be closed before the list is
        // used again.
        ui::Navigator::instance().pop();
        QVERIFY(testing::clickButton(list, QStringLiteral("View Docs")));
        auto *docs = testing::waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(docs);
        QCOMPARE(docs->tiles().size(), 3);
        QCOMPARE(docs->kindOf(0), ui::DocumentKind::Pdf);
        QCOMPARE(docs->kindOf(1), ui::DocumentKind::Video);
        QCOMPARE(docs->kindOf(2), ui::DocumentKind::Image);
        // A picture's tile shows it 150 x 150.
        QWidget *thumb = docs->tiles().at(2)->findChild<QWidget *>(QStringLiteral("tileThumbnail"));
        QVERIFY(thumb);
        QCOMPARE(thumb->size(), QSize(DailyProgressReport::documentPictureSide, DailyProgressReport::documentPictureSide));
        QCOMPARE(docs->options().pictureSide, 150);
        QTest::qWait(50);
        testing::screenshot(docs->card(), QStringLiteral("dpr-documents"));
        // Opening a tile depends on its kind: the video goes to the system opener and lands in
        // desktop, while the PDF goes to the app's viewer and lands in viewed. That list already
        // holds the card's PDF, hence the wait for two entries.
        docs->openTile(1);
        QCOMPARE(desktop.size(), 1); // the video goes to the system, as a web address
        QVERIFY(desktop.first().toString().endsWith(QLatin1String("/images/drp-upload/walk.MP4")));
        QVERIFY(desktop.first().scheme().startsWith(QLatin1String("http")));
        docs->openTile(0);
        QVERIFY(testing::waitUntil([this] { return viewed.size() >= 2; }));
        QCOMPARE(viewed.last().kind, ui::DocumentKind::Pdf);
        ui::Navigator::instance().pop();
    }

    // ---- the form ----

    void newFormLoadsTheSlabsData()
    {
        AddDprScreen *form = openForm();
        const auto req = backend().last(kContractor);
        // The new form sends these four names first; an edit adds project_dpr_id in its own
        // details request, which must not be sent at all for a new report.
        QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"towar_id", "project_id", "user_id", "slab_id"}));
        QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("208"));
        QTest::qWait(50);
        QCOMPARE(backend().count(kDetails), 0);
        QVERIFY(!ui::CustomLoading::isShowing(form));
        QVERIFY(testing::showsText(form, QStringLiteral("Slab 8 - D.P.R")));
        QVERIFY(testing::showsText(form, QStringLiteral("Yesterday Work Done:")));
        QVERIFY(testing::showsText(form, QStringLiteral("Raw Material Inventory")));
        QVERIFY(testing::showsText(form, QStringLiteral("Order Delivered at Site")));
        QVERIFY(testing::showsText(form, QStringLiteral("36 cum")));
        QVERIFY(testing::showsText(form, QStringLiteral("58 / 100")));
        QCOMPARE(form->findChildren<QLineEdit *>(QStringLiteral("labourValue")).size(), 3);
        // The activity field asks for a contractor first.
        form->openActivityChoice();
        auto *alert = testing::waitForPlainDialog();
        QVERIFY(alert);
        // This message has no full stop. The preview button's check for the same omission says
        // "Please Select Contractor." with one, so the two texts are compared separately.
        QCOMPARE(alert->message(), QStringLiteral("Please Select Contractor"));
        QPushButton *close = nullptr;
        for (QPushButton *b : alert->card()->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("CLOSE"))
                close = b;
        QVERIFY(close);
        QCOMPARE(close->width(), AddDprScreen::messageCloseWidth);
        QVERIFY(alert->card()->width() >= AddDprScreen::messageCloseWidth);
        // Laid out, it stands in the middle of the card.
        QVERIFY(testing::waitUntil([&] {
            const int left = close->mapTo(alert->card(), QPoint(0, 0)).x();
            return qAbs(left + close->width() / 2 - alert->card()->width() / 2) <= 2;
        }));
        testing::screenshot(alert, QStringLiteral("dpr-form-message"));
        alert->press(QStringLiteral("CLOSE"));
        // The second contractor is ticked without a count, to show that the field then leaves out
        // the brackets. Together the two offer three activities.
        chooseContractors(form, {{0, QStringLiteral("12")}, {1, QString()}});
        QCOMPARE(form->contractorField()->text(), QStringLiteral("Alpha Builders (12), Beta Works"));
        QCOMPARE(form->report()->activityCount(), 3);
        testing::screenshot(h->window(), QStringLiteral("dpr-form"));
    }

    // Four ways for the contractor request to fail: an error status, a refusal by code "1", a 200
    // that is not JSON, and a connection that gives no answer at all. All four must end in the
    // same state of the form.
    void contractorLoadFailuresCloseTheLoadingDialog_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::newRow("status 500") << FakeBackend::Reply{500, "{}"};
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No slab"));
        QTest::newRow("unreadable") << FakeBackend::Reply{200, "<html>"};
        FakeBackend::Reply cut;
        cut.drop = true;
        QTest::newRow("no answer") << cut;
    }

    void contractorLoadFailuresCloseTheLoadingDialog()
    {
        QFETCH(FakeBackend::Reply, reply);
        backend().on(kContractor, reply);
        // Opened with a stored report's id on purpose. A new report would not ask for the details
        // anyway, so the zero count below would prove nothing.
        AddDprScreen *form = openForm(QStringLiteral("5022"));
        QVERIFY(backend().waitFor(kContractor));
        QVERIFY(testing::waitUntil([form] { return !ui::CustomLoading::isShowing(form); }));
        // Looks a second time after a pause, so that a loading dialog that closes and comes back
        // for the details request would be noticed.
        QTest::qWait(50);
        QVERIFY(!ui::CustomLoading::isShowing(form));
        QVERIFY(!form->isLoaded());
        QCOMPARE(backend().count(kDetails), 0); // the stored report needs the contractors first
    }

    void editRestoresTheStoredReport()
    {
        AddDprScreen *form = openForm(QStringLiteral("5022"));
        QVERIFY(backend().waitFor(kDetails));
        const auto req = backend().last(kDetails);
        QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"towar_id", "project_id", "user_id", "slab_id", "project_dpr_id"}));
        QCOMPARE(req.field("project_dpr_id"), QStringLiteral("5022"));
        QVERIFY(testing::waitUntil([form] { return form->isRestored(); }));
        QTest::qWait(50);
        QCOMPARE(form->workTypeField()->toPlainText(), QStringLiteral("Slab pour"));
        QCOMPARE(form->contractorField()->text(), QStringLiteral("Alpha Builders (12)")); // Delta is gone
        QCOMPARE(form->activityField()->text(), QStringLiteral("Bar Bending"));
        QCOMPARE(form->visitorsField()->toPlainText(), QStringLiteral("Consultant"));
        QCOMPARE(form->findChildren<QWidget *>(QStringLiteral("staffRow")).size(), 1);
        QCOMPARE(form->findChildren<QWidget *>(QStringLiteral("storedDocument")).size(), 2);
        // A new form has three labour fields and this one has a single field, so the rows must
        // come from the stored report and not from the slab's contractor data.
        QCOMPARE(form->findChildren<QLineEdit *>(QStringLiteral("labourValue")).size(), 1);
        // The stored documents stand in the row of the upload tile, each with its whole cross.
        const QList<QWidget *> stored = form->pickedFilesStrip()->trailingTiles();
        QCOMPARE(stored.size(), 2);
        for (QWidget *tile : stored) {
            QCOMPARE(tile->property("documentName").toString().isEmpty(), false);
            auto *cross = tile->findChild<QToolButton *>(QStringLiteral("removeStored"));
            QVERIFY(cross);
            // geometry() is given in the coordinates of the parent, so this comparison assumes
            // that the cross is a direct child of the tile. A cross that sticks out would be cut
            // off at the tile's edge.
            QVERIFY(tile->rect().contains(cross->geometry()));
        }
        // Serves the screenshot: it brings the strip with the stored documents into view.
        if (auto *scroll = form->findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(form->pickedFilesStrip());
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("dpr-form-edit"));
    }

    void storedDocumentLeavesOnlyWhenRemoved()
    {
        AddDprScreen *form = openForm(QStringLiteral("5022"));
        QVERIFY(testing::waitUntil([form] { return form->isRestored(); }));
        // Refuses the first removal only. The second one gets the plain text "removed" from
        // init(), which the form must accept although it is not JSON.
        backend().onNext(kRemove, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("The document is in use.")));
        auto crosses = form->findChildren<QToolButton *>(QStringLiteral("removeStored"));
        QCOMPARE(crosses.size(), 2);
        QTest::mouseClick(crosses.at(1), Qt::LeftButton);
        QVERIFY(backend().waitFor(kRemove));
        auto req = backend().last(kRemove);
        QCOMPARE(req.fields.keys().mid(0, 2), (QStringList{"project_dpr_id", "document_name"}));
        QCOMPARE(req.field("document_name"), QStringLiteral("slab8-pour-card.pdf"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("The document is in use."));
        alert->press(QStringLiteral("OK"));
        testing::closeAllDialogs();
        // After the refusal both documents must still be in the report. The name leaves the list
        // on the server's consent, not on the click.
        QCOMPARE(form->report()->uploadedImageList.size(), 2);
        // The crosses are looked up again because the strip may have rebuilt its tiles, in which
        // case the earlier pointers would no longer be valid.
        crosses = form->findChildren<QToolButton *>(QStringLiteral("removeStored"));
        QTest::mouseClick(crosses.at(1), Qt::LeftButton);
        QVERIFY(backend().waitFor(kRemove, 2));
        QVERIFY(testing::waitUntil([form] { return form->report()->uploadedImageList.size() == 1; }));
        QCOMPARE(form->report()->uploadedImageList.first(), QStringLiteral("slab8-rebar-east.jpg"));
    }

    void saveSendsTheReportWithItsFiles()
    {
        AddDprScreen *form = openForm();
        QTest::keyClicks(form->workTypeField(), QStringLiteral("Slab pour"));
        chooseContractors(form, {{2, QStringLiteral("4")}});
        auto values = form->findChildren<QLineEdit *>(QStringLiteral("labourValue"));
        // The two labour counts give the total sent below: 3 + 2 = 5. The contractor's own count
        // of 4 is not part of total_man_power.
        QTest::keyClicks(values.at(0), QStringLiteral("3"));
        QTest::keyClicks(values.at(2), QStringLiteral("2"));
        form->addMember();
        auto names = form->findChildren<QLineEdit *>(QStringLiteral("staffName"));
        // The new member's row may appear after a pass of the event loop, so this polls for two
        // name fields. The list must then be read again, since the one taken above may not contain
        // the second field.
        QTRY_COMPARE(form->findChildren<QLineEdit *>(QStringLiteral("staffName")).size(), 2);
        names = form->findChildren<QLineEdit *>(QStringLiteral("staffName"));
        // The first row stays blank to show that it is left out: dpr_staff holds one entry, and it
        // keeps its row number "2".
        QTest::keyClicks(names.at(1), QStringLiteral("R. Iyer"));
        // The answer must be queued before pick(), which takes it in place of a file dialog.
        // Picking twice shows that the second choice is added to the first and does not replace
        // it.
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("PHOTO.JPG"))});
        form->pickedFilesStrip()->pick();
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("site.MP4"))});
        form->pickedFilesStrip()->pick();
        QVERIFY(testing::waitUntil([form] { return form->report()->pickedFiles.size() == 2; }));
        QCOMPARE(form->pickedFilesStrip()->tiles().size(), 2);
        // PHOTO.JPG shows its tile with its cross, like site.MP4.
        for (QWidget *tile : form->pickedFilesStrip()->tiles())
            QVERIFY(tile->findChild<QWidget *>(QStringLiteral("removeFile")));
        QCOMPARE(ui::PickedFilesStrip::tileKindOf(form->report()->pickedFiles.at(0)), ui::PickedFilesStrip::TileKind::Picture);
        QCOMPARE(ui::PickedFilesStrip::tileKindOf(form->report()->pickedFiles.at(1)), ui::PickedFilesStrip::TileKind::Video);
        testing::screenshot(h->window(), QStringLiteral("dpr-form-filled"));

        // A double click sends once.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // This click arrives while the first save is under way and must be ignored. The count is
        // taken after the success notice.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kSave));
        auto *done = testing::waitForTopLevel<NoticeDialog>();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Saved Successfully."));
        QCOMPARE(backend().count(kSave), 1);
        const auto req = backend().last(kSave);
        // The server's field order is fixed here in full, with the files last and photos before
        // videos. Adding or moving a field in the save has to be matched in this list.
        QCOMPARE(requestPartNames(req),
                 (QStringList{"user_id", "project_id", "towar_id", "project_dpr_id", "remark", "dpr_status",
                              "consultant_json", "total_man_power", "drp_work_json", "drp_labour_json", "slab_id",
                              "slab_no", "dpr_date", "drp_activity_json", "work_type", "drp_order_delivered_json",
                              "dpr_difficulti_requirement", "visitors", "dpr_today_activity", "dpr_yesterday_activity",
                              "dpr_staff", "dpr_stock_list", "drpuploadimg[]", "drpuploadvedio[]"}));
        // The preview request does carry device_type, so a change to shared request code can break
        // one of the two while the other still passes.
        QVERIFY(!req.fields.contains(QStringLiteral("device_type")));
        QCOMPARE(req.field("total_man_power"), QStringLiteral("5"));
        QCOMPARE(req.field("project_dpr_id"), QString());
        QCOMPARE(req.field("dpr_status"), QStringLiteral("0"));
        QCOMPARE(req.field("dpr_date"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(req.field("consultant_json").startsWith(QLatin1String("[{\"company_id\":\"703\"")));
        // No activity was chosen and the save still goes through. The checks for contractor,
        // activity and plan belong to the preview button and do not hold back a save.
        QCOMPARE(req.field("drp_activity_json"), QStringLiteral("[]"));
        QCOMPARE(req.field("dpr_staff"), QStringLiteral(R"([{"id":"2","in_time":"","out_time":"","staff_name":"R. Iyer"}])"));
        const auto parts = req.fileParts();
        QCOMPARE(parts.at(0).fileName, QStringLiteral("PHOTO.JPG"));
        // The type is a fixed beginning followed by the file's ending in lower case: PHOTO.JPG
        // gives "application/pdf/jpg" and site.MP4 gives "application/pdf/mp4".
        QCOMPARE(parts.at(0).contentType, QStringLiteral("application/pdf/jpg"));
        QCOMPARE(parts.at(1).fileName, QStringLiteral("site.MP4"));
        QCOMPARE(parts.at(1).contentType, QStringLiteral("application/pdf/mp4"));
        QVERIFY(req.header("authorization").isEmpty());
        QVERIFY(done->press(QStringLiteral("Okay")));
        QVERIFY(testing::waitUntil([] { return !currentPage<AddDprScreen>(); }));
    }

    void refusedSaveKeepsTheForm_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        // An empty message means that an alert must appear but its text is not compared, because
        // the backend gave none of its own for that row.
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Night pours need approval."))
                                 << QStringLiteral("Night pours need approval.");
        QTest::newRow("status 500") << FakeBackend::Reply{500, "{}"} << QString();
        // A status of 200 is not enough for a save: a body that is not JSON counts as a failure.
        // The removal of a document differs in this and accepts any text.
        QTest::newRow("no JSON") << FakeBackend::Reply{200, QByteArray("<html>saved</html>"), "text/html"} << QString();
    }

    void refusedSaveKeepsTheForm()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, message);
        backend().on(kSave, reply);
        AddDprScreen *form = openForm();
        QTest::keyClicks(form->workTypeField(), QStringLiteral("Night pour"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kSave));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        if (!message.isEmpty())
            QCOMPARE(alert->message(), message);
        QVERIFY(!testing::openTopLevel<NoticeDialog>());
        alert->press(QStringLiteral("OK"));
        testing::closeAllDialogs();
        // Compares the pointers, so the form must be the very same object and not a new one opened
        // in its place. The typed text and the enabled button then let the person try again.
        QCOMPARE(currentPage<AddDprScreen>(), form);
        QCOMPARE(form->workTypeField()->toPlainText(), QStringLiteral("Night pour"));
        QVERIFY(form->saveButton()->isEnabled());
        QVERIFY(!ui::CustomLoading::isShowing(form));
    }

    void previewChecksInOrder()
    {
        AddDprScreen *form = openForm();
        // Presses the preview button, takes the message and closes the dialog. The text is copied
        // before the press, as the dialog may be gone afterwards. If no dialog appears, the
        // returned "(no message)" makes the comparison fail with a readable value.
        const auto pressPreview = [form]() -> QString {
            QTest::mouseClick(form->previewButton(), Qt::LeftButton);
            auto *d = testing::waitForPlainDialog();
            if (!d)
                return QStringLiteral("(no message)");
            const QString m = d->message();
            d->press(QStringLiteral("CLOSE"));
            testing::closeAllDialogs();
            return m;
        };
        QCOMPARE(pressPreview(), QStringLiteral("Please enter Work Type."));
        QTest::keyClicks(form->workTypeField(), QStringLiteral("Slab pour"));
        QCOMPARE(pressPreview(), QStringLiteral("Please Select Contractor."));
        // A contractor without a count is enough here, as the next message already asks for the
        // activity.
        chooseContractors(form, {{0, QString()}});
        QCOMPARE(pressPreview(), QStringLiteral("Please Select Activity."));
        chooseActivity(form, 1);
        QCOMPARE(pressPreview(), QStringLiteral("Please enter Today's Plan Activity."));
        // The checks run before the preview page is opened, so four refused presses must not have
        // sent a single request.
        QCOMPARE(backend().count(kPreview), 0);
        // Yesterday's first row ticked and copied: the plan's first row is replaced.
        form->toggleYesterday(0);
        QVERIFY(testing::clickButton(form, QStringLiteral("ADD TO TODAY'S PLAN")));
        // A size of 1 shows that the blank first row was replaced. Adding to it would have given
        // 2.
        QCOMPARE(form->report()->todayPlanActivityList.size(), 1);
        QCOMPARE(form->report()->todayPlanActivityList.first().description.value_or(QString()),
                 QStringLiteral("Shuttering of beams B1-B6"));
        // Two more rows make ids 1, 2 and 3. Removing index 1 leaves 1 and 3, because a removal
        // does not renumber; the gap is closed when the preview is opened, and the last row
        // becomes "2".
        form->addPlannedActivity();
        form->addPlannedActivity();
        form->removePlanRow(1);
        QCOMPARE(form->report()->todayPlanActivityList.at(1).id.value_or(QString()), QStringLiteral("3"));
        backend().on(kPreview, FakeBackend::Reply{200, previewAnswer(backend().baseUrl() + QStringLiteral("/tmp-preview"))});
        QTest::mouseClick(form->previewButton(), Qt::LeftButton);
        QVERIFY(waitForPage<PreviewDPRScreen>());
        QCOMPARE(form->report()->todayPlanActivityList.at(1).id.value_or(QString()), QStringLiteral("2")); // renumbered
        QVERIFY(backend().waitFor(kPreview));
        ui::Navigator::instance().pop();
    }

    // ---- preview and generation ----

    void previewShowsTheServersPdf()
    {
        // A real PDF is served because the viewer has to load it before GENERATE is enabled. The
        // path below must equal the folder and file name given in the preview answer, or the
        // viewer asks for an address without an answer.
        const QByteArray pdf = testing::readSourceFile(
            QStringLiteral("tools/demo-backend/fixtures/media/images/dpr-preview/dpr-preview-slab8.pdf"));
        QVERIFY(!pdf.isEmpty());
        backend().onPath(QStringLiteral("/tmp-preview/dpr-preview-slab8.pdf"), FakeBackend::Reply{200, pdf, "application/pdf"});
        backend().on(kPreview, FakeBackend::Reply{200, previewAnswer(backend().baseUrl() + QStringLiteral("/tmp-preview"),
                                                                     QStringLiteral("dpr-preview-slab8.pdf"))});
        AddDprScreen *form = openForm();
        PreviewDPRScreen *preview = openPreview(form);
        QVERIFY(preview);
        QVERIFY(backend().waitFor(kPreview));
        const auto req = backend().last(kPreview);
        // "dpr_difficulti_requirement" stands here twice, the second time with a space at its end.
        // These are two different field names, and trimming the names would merge them. The
        // activities are also called dpr_activity_json here but drp_activity_json in the save.
        QCOMPARE(req.fields.keys().mid(0, 23),
                 (QStringList{"user_id", "project_id", "towar_id", "remark", "consultant_json", "total_man_power",
                              "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date", "dpr_activity_json",
                              "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement",
                              "dpr_today_activity", "dpr_yesterday_activity", "dpr_difficulti_requirement ", "fluter",
                              "drp_contract_progress_json", "visitors", "dpr_staff", "dpr_stock_list"}));
        QCOMPARE(req.field("device_type"), QStringLiteral("windows"));
        QCOMPARE(req.field("fluter"), QStringLiteral("1"));
        QCOMPARE(req.field("dpr_activity_json"),
                 QStringLiteral(R"([{"mst_work_name":"Shuttering","mst_work_id":"31","isSelected":true}])"));
        QCOMPARE(req.field("dpr_today_activity"),
                 QStringLiteral(R"([{"id":"1","targetdate":"","description":"Pour east bay","dpr_flag":"1"}])"));
        QVERIFY(testing::waitUntil([preview] { return preview->body() == PreviewDPRScreen::Body::Shown; }));
        QCOMPARE(preview->pdfUrl(), backend().baseUrl() + QStringLiteral("/tmp-preview/dpr-preview-slab8.pdf"));
        // Waits up to 10 seconds for the viewer to leave the loading state, as loading a document
        // takes longer than the other steps.
        QVERIFY(testing::waitUntil([preview] { return preview->pdfView()->status() != ui::PdfViewer::Status::Loading; }, 10000));
        QVERIFY(backend().waitFor(kTemp));
        // The screen asks for the temporary file's removal under the bare file name from the
        // answer, without its folder.
        QCOMPARE(backend().last(kTemp).field("temporary_file_name"), QStringLiteral("dpr-preview-slab8.pdf"));
        QCOMPARE(backend().count(kPreview), 1);
        QCOMPARE(preview->pdfWidth(), 700);
        // Either button switches between two widths. Zoom in goes from 700 to 940 and back to 700,
        // and zoom out then goes to 940 as well.
        QTest::mouseClick(preview->zoomInButton(), Qt::LeftButton);
        QCOMPARE(preview->pdfWidth(), 940);
        QTest::mouseClick(preview->zoomInButton(), Qt::LeftButton);
        QCOMPARE(preview->pdfWidth(), 700);
        QTest::mouseClick(preview->zoomOutButton(), Qt::LeftButton);
        QCOMPARE(preview->pdfWidth(), 940);
        QTest::qWait(200);
        testing::screenshot(h->window(), QStringLiteral("dpr-preview"));

        // Generation: the confirmation, once, then back past the form.
        QVERIFY(testing::waitUntil([preview] { return preview->generateButton()->isEnabled(); }, 10000));
        QTest::mouseClick(preview->generateButton(), Qt::LeftButton);
        auto *confirm = testing::waitForPlainDialog();
        QVERIFY(confirm);
        QCOMPARE(confirm->message(), QStringLiteral("Are you sure you want to generate D.P.R?"));
        QVERIFY(confirm->press(QStringLiteral("Yes")));
        // The save is running and the button is disabled, so this click must neither open a second
        // confirmation nor send a second request.
        QTest::mouseClick(preview->generateButton(), Qt::LeftButton); // disabled while it runs
        QVERIFY(backend().waitFor(kSave));
        // A generated report closes two pages at once, the preview and the form under it, since
        // the form has nothing left to edit.
        QVERIFY(testing::waitUntil([] { return !currentPage<PreviewDPRScreen>() && !currentPage<AddDprScreen>(); }));
        QCOMPARE(backend().count(kSave), 1);
        const auto gen = backend().last(kSave);
        // Compares the complete list of names and not just its beginning, so an additional field
        // fails the test. Unlike the form's save, it sends temporary_file_name and leaves out
        // dpr_status.
        QCOMPARE(gen.fields.keys(),
                 (QStringList{"project_dpr_id", "user_id", "project_id", "towar_id", "remark", "consultant_json",
                              "total_man_power", "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date",
                              "drp_activity_json", "work_type", "drp_order_delivered_json",
                              "dpr_difficulti_requirement", "dpr_today_activity", "dpr_yesterday_activity",
                              "temporary_file_name", "drp_contract_progress_json", "dpr_staff", "dpr_stock_list",
                              "visitors"}));
        QCOMPARE(gen.field("temporary_file_name"), QStringLiteral("dpr-preview-slab8.pdf"));
        QVERIFY(!gen.fields.contains(QStringLiteral("dpr_status")));
        QVERIFY(!gen.fields.contains(QStringLiteral("device_type")));
    }

    void previewFailuresOfferRetry_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data"));
        QTest::newRow("status 500") << FakeBackend::Reply{500, "{}"};
        // By its code this answer is a success. It fails on the address alone, which must be a web
        // address before the viewer may load it.
        QTest::newRow("a file path that is not a web address")
            << FakeBackend::Reply{200, previewAnswer(QStringLiteral("file:///etc"), QStringLiteral("passwd"))};
    }

    void previewFailuresOfferRetry()
    {
        QFETCH(FakeBackend::Reply, reply);
        backend().on(kPreview, reply);
        AddDprScreen *form = openForm();
        PreviewDPRScreen *preview = openPreview(form);
        QVERIFY(preview);
        QVERIFY(testing::waitUntil([preview] { return preview->body() == PreviewDPRScreen::Body::Failed; }));
        QVERIFY(testing::showsText(preview, QStringLiteral("Retry")));
        QVERIFY(preview->pdfUrl().isEmpty());
        // Without an accepted answer there is no temporary file, so its removal must not be
        // requested.
        QCOMPARE(backend().count(kTemp), 0);
        // Replaces the failing answer before "Retry" is pressed, as the press sends the second
        // request straight away.
        backend().on(kPreview, FakeBackend::Reply{200, previewAnswer(backend().baseUrl() + QStringLiteral("/tmp-preview"))});
        QVERIFY(testing::clickButton(preview, QStringLiteral("Retry")));
        QVERIFY(backend().waitFor(kPreview, 2));
        // Shown here means that a usable address has arrived. No answer is set for x.pdf itself in
        // this test, so the state does not depend on the document having loaded.
        QVERIFY(testing::waitUntil([preview] { return preview->body() == PreviewDPRScreen::Body::Shown; }));
        ui::Navigator::instance().pop();
    }

    void refusedGenerationKeepsThePreview()
    {
        // Served under x.pdf, the default name of previewAnswer(). GENERATE stays disabled until
        // the document is displayed, so the test could not go on without this answer.
        backend().onPath(QStringLiteral("/tmp-preview/x.pdf"),
                         FakeBackend::Reply{200, testing::readSourceFile(QStringLiteral("tools/demo-backend/fixtures/media/images/dpr-preview/dpr-preview-slab8.pdf")),
                                            "application/pdf"});
        backend().on(kPreview, FakeBackend::Reply{200, previewAnswer(backend().baseUrl() + QStringLiteral("/tmp-preview"))});
        AddDprScreen *form = openForm();
        PreviewDPRScreen *preview = openPreview(form);
        QVERIFY(testing::waitUntil([preview] { return preview->body() == PreviewDPRScreen::Body::Shown; }));
        // GENERATE is on once the document is on screen.
        QVERIFY(testing::waitUntil([preview] { return preview->generateButton()->isEnabled(); }, 10000));
        backend().on(kSave, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("The report is already generated.")));
        // Calls the action directly. The confirmation still comes first, and the save is sent
        // after "Yes".
        preview->generate();
        auto *confirm = testing::waitForPlainDialog();
        QVERIFY(confirm && confirm->press(QStringLiteral("Yes")));
        QVERIFY(backend().waitFor(kSave));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("The report is already generated."));
        alert->press(QStringLiteral("OK"));
        testing::closeAllDialogs();
        // A refusal must leave the person where they were: the same preview, its button enabled
        // again and no loading dialog. One pop then leads back to the same form, whose content is
        // still there for a correction.
        QCOMPARE(currentPage<PreviewDPRScreen>(), preview);
        QVERIFY(preview->generateButton()->isEnabled());
        QVERIFY(!ui::CustomLoading::isShowing(preview));
        QCOMPARE(backend().last(kSave).field("temporary_file_name"), QStringLiteral("x.pdf"));
        ui::Navigator::instance().pop();
        QCOMPARE(currentPage<AddDprScreen>(), form);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so moc's output has to be included after the class.
// Without that include its meta-object would be undefined and the program would not link.
ORVANE_TEST_MAIN(TstDprScreens)
#include "tst_dprscreens.moc"
