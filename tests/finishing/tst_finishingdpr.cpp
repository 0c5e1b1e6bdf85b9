// The finishing daily progress reports: the report screens of the daily
// progress reports set up for a tower's finishing, walked from the hub
// against the demo fixtures with the program's own registrations.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/DailyProgressReport.h"
#include "modules/dpr/DprDialogs.h"
#include "modules/dpr/DprPayload.h"
#include "ui/DocumentTilesDialog.h"
#include "modules/dpr/DprWidgets.h"
#include "modules/dpr/PreviewDPRScreen.h"
#include "modules/finishing/Finishing.h"
#include "modules/finishing/FinishingDpr.h"
#include "modules/finishing/FinishingManagement.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PagedListController.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/PickedFilesStrip.h"
#include "ui/ScreenRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace orvane::dpr {
// Declared by hand so that initTestCase() can register the report screens. The qualified name
// keeps it apart from the plain registerModule() called beside it.
void registerModule();
}

using namespace orvane;
using namespace orvane::finishing;
using orvane::testing::FakeBackend;

namespace {

// The form's "Select Slab number" field (the floor of a finishing report).
dpr::TapField *slabField(QWidget *form)
{
    // The form has several fields of this type and the placeholder tells them apart. The first
    // match wins, and a form without the field gives null, so callers check the result before they
    // click on it.
    for (auto *f : form->findChildren<dpr::TapField *>())
        if (f->placeholderText() == QLatin1String("Select Slab number"))
            return f;
    return nullptr;
}

const QString kDprList = QStringLiteral("ws-get-project-finishing-dpr-list");
// Both the form's save button and "GENERATE DPR" on the preview send to this operation. The tests
// tell the two apart by the names and order of the parts.
const QString kDprSave = QStringLiteral("ws-set-project-finishing-dpr");
const QString kDprPreview = QStringLiteral("ws-dpr-preview-html");
const QString kDprContractor = QStringLiteral("ws-get-project-dpr-contractor");

ProjectContext dprContext()
{
    // openList() opens the hub with this project and tower and then expects five exterior rows for
    // them from the fixtures.
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower A");
    return c;
}

QStringList dprPartNames(const FakeBackend::Request &r)
{
    // Keeps the parts in the order they were sent and leaves the files out, so a test can compare
    // the full list, order included. File parts are checked on their own through fileParts().
    QStringList out;
    for (const auto &p : r.parts)
        if (!p.isFile())
            out << p.name;
    return out;
}

template <class T>
T *currentPage()
{
    // The cast is stored from inside the polled condition, so the page that ended the wait is the
    // one returned. On a timeout it stays null. A page of type T that is already current is
    // returned at once, so this can't show by itself that a new page was opened.
    T *page = nullptr;
    testing::waitUntil([&] { return (page = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr; });
    return page;
}

} // namespace

// One harness serves the whole class. initTestCase() builds it, init() resets it before each test
// and each data row, and cleanupTestCase() takes it down. Most tests start with openList(), and
// those that need a filled form go on with fillNewReport().
class TstFinishingDpr : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // The backend's fallback keeps a plain pointer to this object, so it has to live as long as
    // the harness can still answer requests.
    std::unique_ptr<testing::DemoFixtures> demo;
    // Holds the clip that is attached in the save test. The directory is deleted together with the
    // test object.
    QTemporaryDir files;

    // Usable only between initTestCase() and cleanupTestCase(), while the harness exists.
    FakeBackend &backend() { return h->backend(); }

    // Every request answered by the demo fixtures.
    void useDemo()
    {
        // The fallback takes the operations that have no answer of their own. previewAndGenerate()
        // relies on this when it sets an answer for the save operation alone and leaves the rest
        // to the fixtures.
        testing::DemoFixtures *fixtures = demo.get();
        backend().setFallback([fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
    }

    dpr::DailyProgressReport *openList()
    {
        // A plain widget goes underneath, so that the hub is pushed as a page of its own and can
        // be popped or returned to.
        h->show(new QWidget);
        // Created through the registry by its argument type and not with new, so the walk also
        // covers the registration made in initTestCase().
        QWidget *hub = ui::ScreenRegistry::instance().create(finishing::FinishingHubArgs{}, dprContext());
        ui::Navigator::instance().push(hub);
        // The rows alone are not enough: while the loading cover still lies over the hub, the
        // click on "DPR" would not reach the button.
        testing::waitUntil([hub] { return qobject_cast<FinishingManagement *>(hub)->exteriorRows().size() == 5
                                           && ui::CustomLoading::depth(hub) == 0; });
        if (!testing::clickButton(hub, QStringLiteral("DPR")))
            return nullptr;
        auto *list = currentPage<dpr::DailyProgressReport>();
        // The class alone does not show that the finishing variant was opened, so the object name
        // is compared too. Another variant gives null and the caller's QVERIFY stops the test.
        if (list && list->objectName() != QLatin1String("DailyProgressReportInterior"))
            return nullptr;
        if (list)
            testing::waitUntil([list] { return list->reports().size() == 20 && ui::CustomLoading::depth(list) == 0; });
        return list;
    }

    // A new report with a floor, a contractor, an activity and a plan row.
    dpr::AddDprScreen *fillNewReport(dpr::DailyProgressReport *list)
    {
        // Works through the form as a user would and returns null at the first step whose page or
        // dialog does not appear. It leaves the floor unset: saveSendsTheFinishingFields() chooses
        // one afterwards in the slab field.
        if (!testing::clickButton(list, QStringLiteral("ADD DPR")))
            return nullptr;
        auto *form = currentPage<dpr::AddDprScreen>();
        if (!form || !testing::waitUntil([form] { return form->isLoaded() && ui::CustomLoading::depth(form) == 0; }))
            return nullptr;
        QTest::keyClicks(form->workTypeLine(), QStringLiteral("Tiling - floor 2"));
        QTest::mouseClick(form->contractorField(), Qt::LeftButton);
        auto *picker = testing::waitForTopLevel<dpr::ContractorPicker>();
        if (!picker)
            return nullptr;
        // A contractor is tapped before its count is typed, both under the same index. The "4"
        // typed here is what the save test later looks for in consultant_json.
        picker->tapContractor(0);
        QTest::keyClicks(picker->countField(0), QStringLiteral("4"));
        picker->tapContractor(1);
        QTest::keyClicks(picker->countField(1), QStringLiteral("2"));
        picker->press(QStringLiteral("ADD"));
        QTest::mouseClick(form->activityField(), Qt::LeftButton);
        auto *activities = testing::waitForTopLevel<ui::ChoiceDialog>();
        if (!activities)
            return nullptr;
        activities->tapLine(0);
        // The tap has already put the activity into the form, so "CLOSE" loses nothing.
        activities->press(QStringLiteral("CLOSE"));
        form->toggleYesterday(0);
        // The preview asks for at least one row in today's plan. Without this click the preview
        // button would only bring up the message checked in the last row of previewChecks().
        testing::clickButton(form, QStringLiteral("ADD TO TODAY'S PLAN"));
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        // The harness has to exist before this line because the fixtures are given the address of
        // its backend. The fixture path starts from an environment variable, so the test needs
        // ORVANE_TEST_SOURCE_DIR to point at the source tree.
        demo = std::make_unique<testing::DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                       backend().baseUrl());
        registerModule();
        dpr::registerModule();
    }

    void init()
    {
        // The reset also has to empty the request log: previewChecks() expects no preview request
        // at all, although previewAndGenerate() has sent one before it. The number and the
        // fallback are set again afterwards for the same fresh start.
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        useDemo();
    }

    void listAndItsPages()
    {
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        const auto asked = backend().last(kDprList);
        // Only the first seven fields are compared, in their order, so further fields after them
        // do not fail the test.
        QCOMPARE(asked.fields.keys().mid(0, 7), (QStringList{"user_id", "end_date", "start_date", "offset", "project_id", "limit", "slab_id"}));
        QVERIFY(!asked.fields.keys().contains(QStringLiteral("towar_id")));
        // QString compares null and empty as equal. That the field is really sent is shown by the
        // key list above, not by this line.
        QCOMPARE(asked.field("slab_id"), QString());
        QVERIFY(testing::showsText(list, QStringLiteral("D.P.R")));
        testing::screenshot(h->window(), QStringLiteral("finishing-dpr-list"));
        // "Submit" with one date does nothing.
        list->setFromDate(QDate(2026, 11, 10));
        const int before = backend().count(kDprList);
        // Only the start date is set at this point. A request that must not happen can't be waited
        // for, so the short pause below gives a stray one time to show up before the count is
        // compared.
        list->submitFilter();
        QTest::qWait(50);
        QCOMPARE(backend().count(kDprList), before);
        // Clearing the filter does fetch, even though the filter was never applied. The count
        // taken before the refused submit is still valid, hence before + 1.
        list->resetFilter();
        QVERIFY(backend().waitFor(kDprList, before + 1));
        QVERIFY(testing::waitUntil([list] { return list->reports().size() == 20 && ui::CustomLoading::depth(list) == 0; }));
        // The second page has no offset: paging ends there.
        list->list()->controller()->loadMore();
        // The second page is asked for from offset 20 and brings three reports, which makes 20 + 3
        // = 23.
        QVERIFY(testing::waitUntil([list] { return list->reports().size() == 23; }));
        QCOMPARE(backend().last(kDprList).field("offset"), QStringLiteral("20"));
        // The count is taken after the last page, so one more loadMore() must leave it as it is.
        const int pages = backend().count(kDprList);
        list->list()->controller()->loadMore();
        QTest::qWait(50);
        QCOMPARE(backend().count(kDprList), pages);
        QVERIFY(list->reports().last().isGenerated());
    }

    void saveSendsTheFinishingFields()
    {
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        dpr::AddDprScreen *form = fillNewReport(list);
        QVERIFY(form);
        // The finishing form: a floor to choose, no team members, its stock columns.
        QVERIFY(testing::showsText(form, QStringLiteral("Stock Out")));
        // The line for team members is looked up by object name and must be missing altogether,
        // not just hidden.
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("staffName")));
        dpr::TapField *slab = slabField(form);
        QVERIFY(slab);
        QTest::mouseClick(slab, Qt::LeftButton);
        auto *floors = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(floors);
        QCOMPARE(floors->title(), QStringLiteral("SELECT SLAB NUMBER"));
        QCOMPARE(floors->lines(), (QStringList{"Floor 1", "Floor 2", "Floor 3", "Floor 4"}));
        // Index 1 is "Floor 2". The line is chosen by the tap, and the text of the field is
        // compared after the dialog has closed.
        QVERIFY(floors->tapLine(1));
        floors->press(QStringLiteral("CLOSE"));
        QCOMPARE(slab->text(), QStringLiteral("Floor 2"));
        // The extension is in capitals on purpose: the file must still be sent as a video, as the
        // part name and content type further down show.
        const QString clip = files.filePath(QStringLiteral("clip.MP4"));
        QFile f(clip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mp4");
        f.close();
        // Hands the path straight to the strip, so no system file dialog opens during the test.
        form->pickedFilesStrip()->addPath(clip);
        QCoreApplication::processEvents();
        testing::screenshot(h->window(), QStringLiteral("finishing-dpr-form"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kDprSave));
        const auto sent = backend().last(kDprSave);
        // The whole list is compared here, not just its beginning, so a part that is added,
        // dropped or moved fails the test. The spellings, such as "towar_id" and
        // "dpr_difficulti_requirement", are the names sent to the server and have to stay as they
        // are.
        QCOMPARE(dprPartNames(sent), (QStringList{"user_id", "project_id", "towar_id", "project_dpr_id", "remark", "dpr_status",
                                                  "consultant_json", "total_man_power", "drp_work_json", "drp_labour_json",
                                                  "slab_id", "slab_no", "dpr_date", "drp_activity_json", "work_type",
                                                  "drp_order_delivered_json", "dpr_difficulti_requirement", "visitors",
                                                  "dpr_today_activity", "dpr_yesterday_activity"}));
        // The chosen floor travels by its id alone: slab_id holds "2" for "Floor 2" while slab_no
        // stays empty.
        QCOMPARE(sent.field("slab_id"), QStringLiteral("2"));
        QCOMPARE(sent.field("slab_no"), QString());
        QCOMPARE(sent.field("dpr_status"), QStringLiteral("0"));
        // The count is written as a JSON string, with quotes around the 4, and not as a number.
        QVERIFY(sent.field("consultant_json").contains(QLatin1String("\"count\":\"4\"")));
        QVERIFY(!sent.headers.contains("authorization"));
        QCOMPARE(sent.fileParts().size(), 1);
        QCOMPARE(sent.fileParts().first().name, QStringLiteral("drpuploadvedio[]"));
        QCOMPARE(sent.fileParts().first().contentType, QStringLiteral("application/pdf/mp4"));
        auto *done = testing::waitForTopLevel<dpr::NoticeDialog>();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Saved Successfully."));
        done->press(QStringLiteral("Okay"));
        // The pointers are compared, so "Okay" must lead back to the same list page and not to a
        // newly created one.
        QCOMPARE(currentPage<dpr::DailyProgressReport>(), list);
    }

    // The finishing form's own touches: a one-line work type, "ADD" beside
    // "CLOSE" on the activities (both only close), and the floor dialog that
    // searches with what was typed in the contractor dialog.
    void formDialogsAndWorkType()
    {
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        QVERIFY(testing::clickButton(list, QStringLiteral("ADD DPR")));
        auto *form = currentPage<dpr::AddDprScreen>();
        QVERIFY(form && testing::waitUntil([form] { return form->isLoaded() && ui::CustomLoading::depth(form) == 0; }));
        // The finishing form has no multi-line work type. The accessor returns null, and the
        // one-line field takes its place.
        QVERIFY(!form->workTypeField());
        QLineEdit *workType = form->workTypeLine();
        QVERIFY(workType && workType->isVisible());
        QCOMPARE(workType->placeholderText(), QStringLiteral("Enter Work Type"));

        QTest::mouseClick(form->contractorField(), Qt::LeftButton);
        auto *picker = testing::waitForTopLevel<dpr::ContractorPicker>();
        QVERIFY(picker);
        picker->tapContractor(0);
        // This "3" stays in the form after the dialog is closed. The floor dialog at the end of
        // the test opens with it as its search text.
        QTest::keyClicks(picker->searchField(), QStringLiteral("3"));
        picker->press(QStringLiteral("CLOSE"));
        // Waits until the picker is really gone before the next field is clicked, so that the two
        // dialogs do not overlap.
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<dpr::ContractorPicker>(); }));

        QTest::mouseClick(form->activityField(), Qt::LeftButton);
        auto *activities = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(activities);
        QCOMPARE(activities->title(), QStringLiteral("SELECT ACTIVITIES"));
        QCOMPARE(activities->buttonTexts(), (QStringList{"CLOSE", "ADD"}));
        activities->tapLine(0);
        // Read while the dialog is still open: the tap alone has filled the field. The same text
        // after "ADD" shows that the button adds nothing to it.
        const QString summary = form->activityField()->text();
        QVERIFY(!summary.isEmpty());
        QVERIFY(activities->press(QStringLiteral("ADD")));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));
        QCOMPARE(form->activityField()->text(), summary);
        QVERIFY(!testing::openTopLevel<ui::ChoiceDialog>());

        dpr::TapField *slab = slabField(form);
        QVERIFY(slab);
        QTest::mouseClick(slab, Qt::LeftButton);
        auto *floors = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(floors);
        QCOMPARE(floors->title(), QStringLiteral("SELECT SLAB NUMBER"));
        QCOMPARE(floors->searchText(), QStringLiteral("3"));
        // The numbers are positions in the full list of floors, not in the filtered one. "3"
        // matches "Floor 3", which stands at index 2.
        QCOMPARE(floors->shownLines(), QList<int>{2}); // "Floor 3"
        testing::screenshot(floors, QStringLiteral("finishing-dpr-floor-search"));
        floors->press(QStringLiteral("CLOSE"));
    }

    void emptyFormSendsNoActivities()
    {
        // Saving makes none of the checks that the preview makes: an untouched form is sent and
        // accepted. The values show how a field nobody filled in is written.
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        QVERIFY(testing::clickButton(list, QStringLiteral("ADD DPR")));
        auto *form = currentPage<dpr::AddDprScreen>();
        QVERIFY(form);
        QVERIFY(testing::waitUntil([form] { return form->isLoaded() && ui::CustomLoading::depth(form) == 0; }));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kDprSave));
        const auto sent = backend().last(kDprSave);
        QCOMPARE(sent.field("consultant_json"), QStringLiteral("[]"));
        // Untouched activities go out as the four letters "null", while untouched contractors go
        // out as an empty array. The two forms are not interchangeable here.
        QCOMPARE(sent.field("drp_activity_json"), QStringLiteral("null"));
        QCOMPARE(sent.field("slab_id"), QString());
        auto *done = testing::waitForTopLevel<dpr::NoticeDialog>();
        QVERIFY(done);
        done->press(QStringLiteral("Okay"));
    }

    void editSkipsAContractorNoLongerOffered()
    {
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        // Opens the form on an existing report directly by its id, without a tap on the list.
        list->openForm(QStringLiteral("7123"));
        auto *form = currentPage<dpr::AddDprScreen>();
        QVERIFY(form);
        // Waits for isRestored() and not just isLoaded(), because the texts compared next come
        // from the saved report.
        QVERIFY(testing::waitUntil([form] { return form->isRestored(); }));
        // Each contractor is followed by its count in brackets, and the entries are joined by a
        // comma without a space.
        QCOMPARE(form->contractorField()->text(), QStringLiteral("Alpha Interiors (4),Beta Tiles (2)"));
        QCOMPARE(form->activityField()->text(), QStringLiteral("Painting,Tiling"));
        ui::Navigator::instance().popPage(form);
        // Back on the list: from the first page again.
        QVERIFY(testing::waitUntil([this] { return backend().last(kDprList).field("offset") == QLatin1String("0"); }));
    }

    void previewAndGenerate()
    {
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        dpr::AddDprScreen *form = fillNewReport(list);
        QVERIFY(form);
        QTest::mouseClick(form->previewButton(), Qt::LeftButton);
        auto *preview = currentPage<dpr::PreviewDPRScreen>();
        QVERIFY(preview);
        QVERIFY(backend().waitFor(kDprPreview));
        const auto asked = backend().last(kDprPreview);
        // The first 23 fields are compared in order. Two keys differ only by a space at the end of
        // the second "dpr_difficulti_requirement ", and the activities are called
        // dpr_activity_json here but drp_activity_json in the save. Tidying either up changes the
        // request.
        QCOMPARE(asked.fields.keys().mid(0, 23),
                 (QStringList{"user_id", "project_id", "towar_id", "remark", "consultant_json", "total_man_power", "drp_work_json",
                              "drp_labour_json", "slab_id", "slab_no", "dpr_date", "dpr_activity_json", "work_type",
                              "drp_order_delivered_json", "dpr_difficulti_requirement", "dpr_today_activity",
                              "dpr_yesterday_activity", "dpr_difficulti_requirement ", "fluter", "drp_contract_progress_json",
                              "visitors", "dpr_staff", "dpr_stock_list"}));
        // The finishing form has no team members, so the field carries the text "null".
        QCOMPARE(asked.field("dpr_staff"), QStringLiteral("null"));
        QCOMPARE(asked.field("fluter"), QStringLiteral("1"));
        // Two waits, since the page first has to show its body and the viewer then has to load the
        // document. The second has a longer limit of ten seconds.
        QVERIFY(testing::waitUntil([preview] { return preview->body() == dpr::PreviewDPRScreen::Body::Shown; }));
        QVERIFY(testing::waitUntil([preview] { return preview->pdfView()->status() == ui::PdfViewer::Status::Ready; }, 10000));
        QTest::qWait(200); // the page paints once rendered
        testing::screenshot(h->window(), QStringLiteral("finishing-dpr-preview"));

        // A refused generation keeps both pages.
        backend().on(kDprSave, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("The report date is closed")));
        QVERIFY(testing::clickButton(preview, QStringLiteral("GENERATE DPR")));
        auto *ask = testing::waitForPlainDialog();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("Are you sure you want to generate D.P.R?"));
        ask->press(QStringLiteral("Yes"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("The report date is closed"));
        alert->press(QStringLiteral("CLOSE"));
        QCOMPARE(ui::Navigator::instance().current(), preview);
        QVERIFY(form);

        // Accepted: the 22 fields, both pages close, the list starts again.
        backend().on(kDprSave, [this](const FakeBackend::Request &req) { return demo->answer(req); });
        const int lists = backend().count(kDprList);
        // The cover of the refused attempt must be gone, or the next click on the button would be
        // lost.
        QVERIFY(testing::waitUntil([preview] { return ui::CustomLoading::depth(preview) == 0; }));
        QVERIFY(testing::clickButton(preview, QStringLiteral("GENERATE DPR")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        // The refused attempt is already in the log as the first request, so the accepted one is
        // the second.
        QVERIFY(backend().waitFor(kDprSave, 2));
        const auto generated = backend().last(kDprSave);
        // Unlike a plain save, a generation sends no dpr_status, puts project_dpr_id first and
        // adds temporary_file_name, drp_contract_progress_json and dpr_staff.
        QCOMPARE(dprPartNames(generated),
                 (QStringList{"project_dpr_id", "user_id", "project_id", "towar_id", "remark", "consultant_json", "total_man_power",
                              "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date", "drp_activity_json",
                              "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement", "dpr_today_activity",
                              "dpr_yesterday_activity", "temporary_file_name", "drp_contract_progress_json", "dpr_staff",
                              "visitors"}));
        QCOMPARE(generated.field("dpr_staff"), QStringLiteral("null"));
        QVERIFY(!generated.field("temporary_file_name").isEmpty());
        QCOMPARE(currentPage<dpr::DailyProgressReport>(), list);
        // The list count was taken before generating, so one more request shows that the list was
        // fetched again once both pages had closed. Offset "0" means from the first page.
        QVERIFY(backend().waitFor(kDprList, lists + 1));
        QCOMPARE(backend().last(kDprList).field("offset"), QStringLiteral("0"));
        testing::screenshot(h->window(), QStringLiteral("finishing-dpr-after-generate"));
        // Back on the hub, the list of its tab comes again.
        const int hubFetches = backend().count(QStringLiteral("ws-get-finishing-exterior-list"));
        ui::Navigator::instance().popPage(list);
        QVERIFY(backend().waitFor(QStringLiteral("ws-get-finishing-exterior-list"), hubFetches + 1));
    }


    void manPower_data()
    {
        // Each row runs manPower() once. For the first, 4 + 0 + 0 + 6 = 10: an entry that is blank
        // or no number counts 0 and does not spoil the sum. "0x10" is read by its prefix as 16,
        // and "2.5" is no whole number, so only the 1 beside it counts.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("total");
        QTest::newRow("blanks and text count 0") << QStringList{"4", "", "x", "6"} << "10";
        QTest::newRow("a sign") << QStringList{"-2", "5"} << "3";
        QTest::newRow("blanks around") << QStringList{" 7 "} << "7";
        QTest::newRow("hexadecimal") << QStringList{"0x10"} << "16";
        QTest::newRow("a decimal counts 0") << QStringList{"2.5", "1"} << "1";
    }
    void manPower()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, total);
        // Only the value of each entry is set, so the total has to come from that text alone.
        QList<dpr::CustomType> labour;
        for (const QString &v : values) {
            dpr::CustomType t;
            t.value = v;
            labour.append(t);
        }
        QCOMPARE(dpr::totalManPower(labour), total);
    }

    void planRenumberedBeforeItIsSent()
    {
        dpr::DprReport r;
        // The ids have a gap and a duplicate. Renumbering goes by position, so 1, 3, 3 become 1,
        // 2, 3 and the rows stay three.
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3")})
            r.todayPlanActivityList.append(dpr::DprReport::newPlanRow(id));
        r.renumberTodayPlan();
        const QJsonArray sent = QJsonDocument::fromJson(dpr::dprValue(QStringLiteral("dpr_today_activity"), r, {}).toUtf8()).array();
        QCOMPARE(sent.size(), 3);
        QStringList ids;
        // toString() gives an empty text for a JSON number, so this also checks that the ids are
        // sent as strings.
        for (const QJsonValue &v : sent)
            ids << v.toObject().value(QStringLiteral("id")).toString();
        QCOMPARE(ids, (QStringList{"1", "2", "3"}));
    }

    void documentKindsByLastExtension()
    {
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        dpr::ProjctDprList report;
        // The last extension decides, in either case: "site.png.MP4" is a video despite the "png"
        // in the middle, and "plan.pdf.png" is an image.
        report.upload_image = {QStringLiteral("PLAN.PDF"), QStringLiteral("site.png.MP4"), QStringLiteral("plan.pdf.png")};
        list->viewDocuments(report);
        auto *docs = testing::waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(docs);
        QCOMPARE(docs->tiles().size(), 3);
        QCOMPARE(docs->kindOf(0), ui::DocumentKind::Pdf);
        QCOMPARE(docs->kindOf(1), ui::DocumentKind::Video);
        QCOMPARE(docs->kindOf(2), ui::DocumentKind::Image);
        QVERIFY(docs->documents().at(2).address.toString().endsWith(QLatin1String("/images/drp-upload/plan.pdf.png")));
        testing::closeAllDialogs();
    }

    void previewChecks_data()
    {
        QTest::addColumn<int>("filled"); // 0 nothing, 1 work type, 2 + contractor, 3 + activity
        QTest::addColumn<QString>("message");
        // The checks run in a fixed order: work type, contractor, activity, plan. Each row fills
        // in one step more than the row before, so the message moves on to the next missing item.
        QTest::newRow("no work type") << 0 << "Please enter Work Type.";
        QTest::newRow("no contractor") << 1 << "Please Select Contractor.";
        QTest::newRow("no activity") << 2 << "Please Select Activity.";
        QTest::newRow("no plan for today") << 3 << "Please enter Today's Plan Activity.";
    }
    void previewChecks()
    {
        QFETCH(int, filled);
        QFETCH(QString, message);
        dpr::DailyProgressReport *list = openList();
        QVERIFY(list);
        QVERIFY(testing::clickButton(list, QStringLiteral("ADD DPR")));
        auto *form = currentPage<dpr::AddDprScreen>();
        QVERIFY(form);
        QVERIFY(testing::waitUntil([form] { return form->isLoaded() && ui::CustomLoading::depth(form) == 0; }));
        if (filled >= 1)
            QTest::keyClicks(form->workTypeLine(), QStringLiteral("Painting - floor 3"));
        if (filled >= 2) {
            QTest::mouseClick(form->contractorField(), Qt::LeftButton);
            auto *picker = testing::waitForTopLevel<dpr::ContractorPicker>();
            QVERIFY(picker);
            picker->tapContractor(0);
            // No count is typed for the contractor: being chosen is enough to pass this check.
            picker->press(QStringLiteral("ADD"));
        }
        if (filled >= 3) {
            QTest::mouseClick(form->activityField(), Qt::LeftButton);
            auto *activities = testing::waitForTopLevel<ui::ChoiceDialog>();
            QVERIFY(activities);
            activities->tapLine(0);
            activities->press(QStringLiteral("CLOSE"));
        }
        QTest::mouseClick(form->previewButton(), Qt::LeftButton);
        auto *alert = testing::waitForPlainDialog();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        alert->press(QStringLiteral("CLOSE"));
        // A failed check leaves the user on the form, and nothing has been asked of the server.
        QCOMPARE(ui::Navigator::instance().current(), form);
        QCOMPARE(backend().count(kDprPreview), 0);
    }

    void cleanupTestCase()
    {
        // The harness goes first, since its backend still points to the fixtures. Left to the
        // destructor, the members would go in the reverse of their declaration, the fixtures
        // before the harness.
        h.reset();
        demo.reset();
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code is included below.
ORVANE_TEST_MAIN(TstFinishingDpr)
#include "tst_finishingdpr.moc"
