// The checklists of a masonry item and the issues of its drawings, driven as a
// person would against the fake backend.

#include "TestMain.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/masonry/Masonry.h"
#include "modules/masonry/MasonryChecklists.h"
#include "modules/rcc/IssueCard.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/rccchecks/CheckListForm.h"
#include "modules/rccchecks/CheckListScreen.h"
#include "modules/rccchecks/RccChecks.h"
#include "net/RequestFailure.h"
#include "ui/Alerts.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/Seams.h"
#include "ui/TitleBar.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::masonry;
using orvane::testing::FakeBackend;

namespace {

// Runs the masonry checklist and issue screens against canned backend replies and compares what
// they send and show with fixed expectations. Before each test row, init resets the shared harness
// and installs a default reply per endpoint, which a test may override before it opens a screen. A
// test then builds the screen through its route or directly, clicks as a user would, waits for the
// request to be recorded and checks its fields, parts and headers. After that it checks the
// dialog, alert or repeated list request that follows the reply. Waiting comes before checking
// throughout, because replies arrive asynchronously.
const QString kChecklists = QStringLiteral("ws-project-get-masnory-check-list");
// The endpoint strings are the keys under which replies are installed and requests are looked up,
// so their spelling has to match what the screens send, letter for letter.
const QString kTemplate = QStringLiteral("ws-project-masnory-check-list-new");
const QString kSave = QStringLiteral("ws-project-masnory-check");
const QString kTypes = QStringLiteral("ws-get-issue-in-type");
const QString kIssues = QStringLiteral("ws-get-masonry-issue-report");
const QString kIssueUpload = QStringLiteral("ws-set-masonry-issue-report");
const QString kResolve = QStringLiteral("ws-slab-issue-slove");

// Three groups in three states: M1 is answered, M2 has two open items, and M3 is open in the
// template but answered in slab_check_list_edited. Merging that second list by group id and item
// id gives M3-1 the flag "1", so M2 is left as the only group still to be filled in. The id 9310
// must come back in the later save.
const QByteArray kStagedTemplate = R"({"Response":{"error_code":"0","msg":"ok","remark":"","project_slab_check_id":"9310",
 "check_list_flag":"1","slab_check_list":[
  {"id":"M1","name":"Blockwork","list":[{"name":"Line and level","id":"M1-1","check_flag":"1","check_remark":""}]},
  {"id":"M2","name":"Internal Plaster","list":[{"name":"Surface wetted","id":"M2-1","check_flag":"0","check_remark":""},
                                               {"name":"Thickness","id":"M2-2","check_flag":"0","check_remark":""}]},
  {"id":"M3","name":"Curing","list":[{"name":"Seven days","id":"M3-1","check_flag":"0","check_remark":""}]}],
 "slab_check_list_edited":[{"id":"M3","list":[{"id":"M3-1","check_flag":"1","check_remark":"from the saved one"}]}]}})";

// One record with its awkward values on purpose: checklist_type and category_name are null, and
// the two documents differ only in the case of their extension. The id 9301 differs from the
// template's 9310, so a request shows which reply its id was taken from.
const QByteArray kSavedList = R"({"Response":{"error_code":"0","msg":"ok","check_list":[
 {"user_name":"Asha Patil","company_name":"Orvane","project_slab_check_id":"9301","project_slab_check_date":"10 Apr 2024",
  "salb_check_pdf":"","project_slab_save_status":"0","project_slab_remark":"half done","slab_check_document":[
   {"document_id":"1","document_name":"bond.PDF"},{"document_id":"2","document_name":"bond.pdf"}],
  "web_check_list_url":"","checklist_type":null,"category_name":null}]}})";

// The ids arrive through the notification arguments, with the masonry item's id in
// response.slab_id. The project and tower names feed the title, which the list shows in capitals
// as "SKYLINE HEIGHTS - TOWER A".
NotificationArgs itemArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    a.response.slab_id = QStringLiteral("5305");
    return a;
}

// headId is an optional so that a test can tell an absent head from an empty or blank one. The
// drawing id 65303 and the masonry id 5303 differ, so a swap of check_id and masonry_id in a
// request would show up.
NotificationArgs drawingArgs(const std::optional<QString> &headId)
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.response.drawing_id = QStringLiteral("65303");
    a.response.drawing_title = QStringLiteral("Block wall layout");
    a.response.masonry_id = QStringLiteral("5303");
    a.response.head_id = headId;
    a.response.check_type = QJsonValue(QStringLiteral("0"));
    return a;
}

// The item's checklists, as the route "/checkListMasonryScreen" opens them.
rccchecks::CheckListScreen *masonryChecklists(const NotificationArgs &args)
{
    // Going through the registry covers the route as well as the screen. The cast checks the class
    // and the object name checks the masonry variant, since the class alone would not tell
    // variants apart. Either mismatch gives null.
    auto *list = qobject_cast<rccchecks::CheckListScreen *>(
        ui::RouteRegistry::instance().build(QStringLiteral("/checkListMasonryScreen"), &args));
    return list && list->objectName() == QLatin1String("CheckListMasonryScreen") ? list : nullptr;
}

// A new masonry checklist, as the item's list opens it.
rccchecks::CheckListForm *newMasonryChecklist(const rccchecks::CheckListForm::Arguments &args)
{
    return new rccchecks::CheckListForm(masonryChecklistFormVariant(false), args);
}

// Keeps the parts in the order they were sent, and keeps repeated names, so a comparison with a
// list checks the order and the number of parts as well as their names.
QStringList partNames(const FakeBackend::Request &req)
{
    QStringList names;
    for (const auto &p : req.parts)
        names << p.name;
    return names;
}

} // namespace

// Qt Test runs the private slots as test functions, with init before each data row. The helpers
// stand above the slots section so that they are not taken for tests. The harness and the
// temporary directory are shared by all tests, so state left by one test has to be cleared by
// init.
class TstMasonryChecks : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // The directory and the files in it are removed when the test object is destroyed, so tests
    // need no cleanup of their own.
    QTemporaryDir files;
    QList<QUrl> viewed;

    // Dereferences the harness, so it may be called only after initTestCase has created it.
    FakeBackend &backend() { return h->backend(); }

    // Writes the file and returns its full path; the QFile closes, and so flushes, when it goes
    // out of scope. The name's case is kept because the tests on upload content types depend on
    // extensions such as ".PDF". Calling it again with the same name overwrites the earlier file.
    QString makeFile(const QString &name, const QByteArray &data = "bytes")
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return path;
    }

    template <class T>
    T *showOver(T *screen)
    {
        // A blank widget is shown first, so the screen under test has a page beneath it and is not
        // the bottom one when it closes itself.
        h->show(new QWidget);
        h->show(screen);
        return screen;
    }

    // The issues of a drawing as the masonry route opens them: the RCC issue
    // screen with the masonry settings.
    rcc::IssueRccReport *showIssues(const NotificationArgs &args)
    {
        // Checks both the class and the object name, as the RCC module's own class is reused here
        // and only the name tells the masonry variant. Callers must test the result for null
        // before using it.
        auto *screen = qobject_cast<rcc::IssueRccReport *>(
            ui::RouteRegistry::instance().build(QStringLiteral("/issueMasonryReportScreen"), &args));
        if (!screen || screen->objectName() != QLatin1String("IssueMasonryReport"))
            return nullptr;
        return showOver(screen);
    }

    // The numbers in lines are positions in the report_to list, so 0 is Ravi Kulkarni (21) and 1
    // is Meera Joshi (22). An empty list presses SUBMIT without tapping a line. A failing QVERIFY
    // leaves only this helper: the test is marked as failed, but the calling function carries on.
    void chooseRecipients(rcc::IssueRccReport *s, rcc::AddIssueRow *row, const QList<int> &lines)
    {
        s->openRecipients(row);
        ui::ChoiceDialog *d = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        for (int i : lines)
            d->tapLine(i);
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Created here and not in a constructor or initializer, so the harness comes to life when
        // Qt Test starts the run. The modules are registered after it, and once is enough for all
        // tests, as init does not repeat it.
        h = std::make_unique<testing::ScreenHarness>();
        QVERIFY(files.isValid());
        rccchecks::registerModule();
        registerModule();
        rcc::registerModule();
    }

    // Runs before every test and every data row. Installing the full set of replies again undoes
    // overrides made by the row before, such as a refused save, and setting the mobile number
    // again undoes its removal in nothingAskedWithoutItsIds.
    void init()
    {
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // This token is expected as "Bearer upload-value" on the checklist save, while the issue
        // upload is expected to carry no authorization header even though the token is set.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("upload-value");
        backend().on(kChecklists, FakeBackend::json(kSavedList));
        backend().on(kTemplate, FakeBackend::json(kStagedTemplate));
        backend().on(kSave, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
        backend().on(kTypes, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"issue_in\":[],\"report_to\":[{\"report_to_id\":\"21\",\"report_to_name\":\"Ravi Kulkarni\"},"
            "{\"report_to_id\":\"22\",\"report_to_name\":\"Meera Joshi\"}]"));
        // The first issue is resolved and has a date; the second is pending, has no resolvedate at
        // all and carries a video. The pair covers both card states, and shows that a missing date
        // is accepted where an unreadable one is not.
        backend().on(kIssues, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"masonry_issue_report\":[{\"mst_masonry_issue_report_id\":\"8800\",\"reports\":\"Lintel short\","
            "\"resolvedate\":\"2024-04-06T10:30:00\",\"issue_resolve\":\"1\",\"empname\":\"Ravi Kulkarni\","
            "\"issus_in_name\":\"Block wall layout\",\"report_by\":\"Asha Patil\",\"resolved_date\":\"06 Apr 2024\"},"
            "{\"mst_masonry_issue_report_id\":\"8801\",\"reports\":\"Out of plumb\",\"issue_resolve\":\"0\",\"report_vedio\":[\"walk.mp4\"]}]"));
        backend().on(kIssueUpload, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Issue reported")));
        backend().on(kResolve, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Resolved")));
    }

    // ---- checklists ----

    void checklistListAndItsForms()
    {
        auto *list = showOver(masonryChecklists(itemArgs()));
        QVERIFY(backend().waitFor(kChecklists));
        const auto asked = backend().last(kChecklists);
        // Only the first four keys are compared, in order; fields that follow them are left
        // unchecked.
        QCOMPARE(asked.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "slab_id"}));
        QCOMPARE(asked.field("slab_id"), QStringLiteral("5305"));
        QVERIFY(testing::waitUntil([list] { return list->records() && list->records()->size() == 1; }));
        QCOMPARE(list->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(testing::showsText(list, QStringLiteral("MASONRY CHECKLIST")));
        QVERIFY(!testing::showsText(list, QStringLiteral("Detailed Checklist")));
        QVERIFY(testing::showsText(list, QStringLiteral("()")));         // no type: empty parentheses
        QVERIFY(testing::showsText(list, QStringLiteral("Category")));   // absent category: the row shows
        testing::screenshot(h->window(), QStringLiteral("masonry-checklist-list"));

        // "Edit" opens the form for that checklist; closing it fetches the list again.
        QVERIFY(testing::clickButton(list, QStringLiteral("Edit")));
        auto *form = qobject_cast<rccchecks::CheckListForm *>(ui::Navigator::instance().current());
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("CreateNewMasnoryCheckList"));
        QCOMPARE(form->mode(), rccchecks::CheckListForm::Mode::Edit);
        QVERIFY(backend().waitFor(kTemplate));
        const auto tpl = backend().last(kTemplate);
        QCOMPARE(tpl.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "slab_id", "project_slab_check_id"}));
        // The template is asked for with user_id "0", although a mobile number is set in the
        // preferences.
        QCOMPARE(tpl.field("user_id"), QStringLiteral("0"));
        QCOMPARE(tpl.field("slab_id"), QStringLiteral("5305"));
        // Editing sends the id of the record that was clicked, 9301 from the saved list. Creating,
        // further down, sends an empty id to the same endpoint.
        QCOMPARE(tpl.field("project_slab_check_id"), QStringLiteral("9301"));
        ui::Navigator::instance().popPage(form);
        // The second argument is the total number of requests since the reset, not the number of
        // new ones: 1 for opening the list, 2 after the edit form closes, 3 after the create form
        // closes.
        QVERIFY(backend().waitFor(kChecklists, 2));

        QVERIFY(testing::clickButton(list, QStringLiteral("CREATE CHECKLIST")));
        QVERIFY(backend().waitFor(kTemplate, 2));
        QCOMPARE(backend().last(kTemplate).field("project_slab_check_id"), QString(""));
        ui::Navigator::instance().pop();
        QVERIFY(backend().waitFor(kChecklists, 3));
    }

    // Follows one form from the staged template to an accepted submission: which group is open,
    // which names are grey, which remarks are locked, and then the exact multipart request. No
    // check id is passed in, so the id in the request can only come from the template reply.
    void stagedFormAndItsSave()
    {
        rccchecks::CheckListForm::Arguments a;
        a.projectId = QStringLiteral("101");
        a.towarId = QStringLiteral("201");
        a.projectName = QStringLiteral("Skyline Heights");
        a.towarName = QStringLiteral("Tower A");
        a.slabId = QStringLiteral("5305");
        auto *form = showOver(newMasonryChecklist(a));
        // Waits for the cards as well as the parsed groups, because the checks below use both and
        // index up to 2.
        QVERIFY(testing::waitUntil([form] { return form->groups().has_value() && form->groupCards().size() == 3; }));
        QVERIFY(testing::showsText(form, QStringLiteral("Checklist")));
        const auto &groups = *form->groups();
        // Blockwork is answered, so Internal Plaster is the open group; the saved answer lands on Curing.
        QVERIFY(groups.at(0).list.at(0).disabled);
        QVERIFY(!groups.at(1).list.at(0).disabled);
        QVERIFY(groups.at(2).list.at(0).disabled);
        QCOMPARE(groups.at(2).list.at(0).check_flag, std::optional<QString>(QStringLiteral("1")));
        const auto cards = form->groupCards();
        QVERIFY(!cards.at(0)->nameIsGrey()); // the first group never
        QVERIFY(cards.at(1)->nameIsGrey());  // first item unanswered
        QVERIFY(!cards.at(2)->nameIsGrey()); // answered by the saved list
        for (auto *c : cards)
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!cards.at(0)->remarkField(0)->isEnabled()); // locked: no remark
        QVERIFY(cards.at(1)->remarkField(0)->isEnabled());
        // Answers M2-1 and leaves M2-2 open, so Internal Plaster is submitted half done. That is
        // the group later expected in the partial list.
        QTest::mouseClick(cards.at(1)->yesChip(0), Qt::LeftButton);
        QTest::keyClicks(form->noteField(), QStringLiteral("plaster started"));
        form->uploadRow()->addPath(makeFile(QStringLiteral("Bond.PDF")));
        QCoreApplication::processEvents();
        testing::screenshot(h->window(), QStringLiteral("masonry-checklist-form"));
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        // Submitting asks for confirmation first, and the request goes out after "Yes". The plain
        // Save button in the next test sends without this question.
        auto *ask = testing::waitForPlainDialog();
        QVERIFY(ask);
        ask->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSave));
        const auto sent = backend().last(kSave);
        QCOMPARE(partNames(sent), (QStringList{"save_status", "remark", "slab_id", "towar_id", "user_id", "slab_check_list",
                                               "project_id", "project_slab_check_id", "slab_check_partial_list",
                                               "slab_check_document[]"}));
        QCOMPARE(sent.field("save_status"), QStringLiteral("1"));
        QCOMPARE(sent.field("slab_id"), QStringLiteral("5305"));
        QCOMPARE(sent.field("project_slab_check_id"), QStringLiteral("9310"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer upload-value"));
        // The type is the fixed prefix "application/pdf/" followed by the extension in lower case,
        // so "Bond.PDF" gives "application/pdf/pdf".
        QCOMPARE(sent.parts.last().contentType, QStringLiteral("application/pdf/pdf"));
        const QJsonArray partial = QJsonDocument::fromJson(sent.field("slab_check_partial_list").toUtf8()).array();
        // Of the three groups only M2 belongs in the partial list. M1 was answered in the template
        // and M3 by the saved answers, and both are locked; M2 was open and received an answer in
        // this session.
        QCOMPARE(partial.size(), 1);
        QCOMPARE(partial.at(0).toObject().value(QStringLiteral("id")).toString(), QStringLiteral("M2"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Checklist Submitted Successfully."));
        done->press(QStringLiteral("Okay"));
    }

    // A save is accepted when the status is 200 and the body does not carry a readable refusal. So
    // 201 fails even with error code "0", HTML with 200 passes, and error code "1" with 200 fails
    // with the server's own message.
    void saveBeforeTheTemplateAndRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown"); // the alert of a save not accepted
        QTest::newRow("200 counts") << 200 << FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")).body << true << QString();
        // HTTP 200 alone counts, the body is not read; a readable refusal still says why.
        QTest::newRow("201 does not count") << 201 << FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")).body << false
                                            << describeFailure(FailureKind::HttpStatus, 201);
        QTest::newRow("200 unreadable counts") << 200 << QByteArray("<html>stored</html>") << true << QString();
        QTest::newRow("refused") << 200 << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Checklist locked")).body << false
                                 << QStringLiteral("Checklist locked");
    }
    void saveBeforeTheTemplateAndRefusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        FakeBackend::Reply never = FakeBackend::json(kStagedTemplate);
        // The delay is far longer than the steps that follow, so the save is sent while the form
        // still has no groups and no check id.
        never.delayMs = 5000; // the template is still on its way
        backend().on(kTemplate, never);
        backend().on(kSave, FakeBackend::json(body, status));
        rccchecks::CheckListForm::Arguments a;
        a.projectId = QStringLiteral("101");
        a.towarId = QStringLiteral("201");
        a.slabId = QStringLiteral("5305");
        auto *form = showOver(newMasonryChecklist(a));
        QVERIFY(backend().waitFor(kTemplate));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kSave));
        const auto sent = backend().last(kSave);
        // With no template loaded the full list goes as the text "null", while the partial list
        // goes as an empty array and the check id as an empty string. The three cases are distinct
        // and the request is still sent.
        QCOMPARE(sent.field("slab_check_list"), QStringLiteral("null"));
        QCOMPARE(sent.field("slab_check_partial_list"), QStringLiteral("[]"));
        QCOMPARE(sent.field("project_slab_check_id"), QString(""));
        if (accepted) {
            auto *done = testing::waitForPlainDialog();
            QVERIFY(done);
            QCOMPARE(done->message(), QStringLiteral("Checklist Saved Successfully."));
            done->press(QStringLiteral("Okay"));
        } else {
            auto *alert = testing::waitForAlert();
            QVERIFY(alert);
            QCOMPARE(alert->message(), shown);
            // After a failed save the form must be usable again: the loading layer is gone, the
            // form is still the current page and Save is enabled, so the user can try once more.
            QCOMPARE(ui::CustomLoading::depth(form), 0);
            QCOMPARE(ui::Navigator::instance().current(), form);
            QVERIFY(form->saveButton()->isEnabled());
            alert->press(QStringLiteral("CLOSE"));
        }
    }

    // init has set the mobile number, so here the null project id alone holds back the save.
    void noSaveWithoutPersonOrProject()
    {
        rccchecks::CheckListForm::Arguments a;
        a.projectId = QString();
        a.slabId = QStringLiteral("5305");
        auto *form = showOver(newMasonryChecklist(a));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // Waiting for the alert first gives the zero count its meaning: by then the click has been
        // handled, so a request would already have had its chance to go out.
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(backend().count(kSave), 0);
        alert->press(QStringLiteral("CLOSE"));
    }

    // Without what a request needs, nothing is asked: the template without the
    // project or the item, the list without a signed-in user.
    void nothingAskedWithoutItsIds_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("form: project id") << "project";
        QTest::newRow("form: masonry item id") << "item";
        QTest::newRow("list: mobileNo") << "mobileNo";
    }
    void nothingAskedWithoutItsIds()
    {
        QFETCH(QString, missing);
        if (missing == QLatin1String("mobileNo")) {
            // Must happen before the list is built, since the screen asks for its data when it
            // opens. init puts the number back for the next row.
            Preferences::instance().remove(PrefKey::mobileNo);
            auto *list = showOver(masonryChecklists(itemArgs()));
            // There is no event to wait for when nothing should happen, so a fixed pause gives a
            // wrong request time to appear before the count is read.
            QTest::qWait(200);
            QCOMPARE(backend().count(kChecklists), 0);
            QVERIFY(!list->records());
            return;
        }
        rccchecks::CheckListForm::Arguments a;
        a.projectId = missing == QLatin1String("project") ? QString() : QStringLiteral("101");
        a.towarId = QStringLiteral("201");
        a.slabId = missing == QLatin1String("item") ? QString() : QStringLiteral("5305");
        showOver(newMasonryChecklist(a));
        QTest::qWait(200);
        QCOMPARE(backend().count(kTemplate), 0);
    }

    // ---- issues ----

    void issueListHeadIds_data()
    {
        QTest::addColumn<std::optional<QString>>("head");
        QTest::addColumn<QString>("listHead");
        QTest::addColumn<QString>("uploadHead");
        QTest::newRow("absent") << std::optional<QString>() << "0" << "";
        QTest::newRow("empty") << std::optional<QString>(QString("")) << "0" << "";
        QTest::newRow("blanks") << std::optional<QString>(QStringLiteral("  ")) << "0" << "  ";
        QTest::newRow("padded") << std::optional<QString>(QStringLiteral(" 2 ")) << "2" << " 2 ";
    }
    void issueListHeadIds()
    {
        QFETCH(std::optional<QString>, head);
        QFETCH(QString, listHead);
        QFETCH(QString, uploadHead);
        auto *s = showIssues(drawingArgs(head));
        QVERIFY(s);
        QVERIFY(backend().waitFor(kIssues));
        const auto asked = backend().last(kIssues);
        QCOMPARE(asked.fields.keys().mid(0, 5), (QStringList{"user_id", "head_id", "masonry_id", "check_id", "check_type"}));
        QCOMPARE(asked.field("head_id"), listHead);
        QCOMPARE(asked.field("masonry_id"), QStringLiteral("5303"));
        QCOMPARE(asked.field("check_id"), QStringLiteral("65303"));
        QCOMPARE(asked.field("check_type"), QStringLiteral("0"));
        // The recipients and the issues come from two separate requests that may finish in either
        // order. Both are needed before the recipient dialog is opened.
        QVERIFY(testing::waitUntil([s] { return s->recipientsLoaded() && s->body() == rcc::IssueRccReport::Body::Shown; }));
        chooseRecipients(s, s->rows().first(), {0});
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForAlert()->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kIssueUpload));
        QCOMPARE(backend().last(kIssueUpload).field("head_id"), uploadHead);
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        // The accepted upload asks for the list again; let that finish within this row.
        QVERIFY(backend().waitFor(kIssues, 2));
        QVERIFY(testing::waitUntil([s] { return s->body() == rcc::IssueRccReport::Body::Shown; }));
        QTest::qWait(50);
        done->press(QStringLiteral("Okay"));
    }

    void issueCardsAndResolve()
    {
        auto *s = showIssues(drawingArgs(QStringLiteral("0")));
        QVERIFY(s);
        QVERIFY(testing::waitUntil([s] { return s->cards().size() == 2; }));
        QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS"));
        // Taken as a baseline, so the later checks count requests relative to the first load.
        const int lists = backend().count(kIssues);
        rcc::IssueCard *resolved = s->cards().at(0);
        QVERIFY(testing::showsText(resolved, QStringLiteral("Ravi Kulkarni")));
        QVERIFY(testing::showsText(resolved, QStringLiteral("06 Apr 2024")));
        QVERIFY(!testing::findButton(resolved, QStringLiteral("Issue Pending")));
        QCOMPARE(s->cards().at(1)->media(), rcc::IssueCard::Media::Video);
        // Adding and removing rows, picking a file: no new list request.
        s->addRow();
        s->rows().at(1)->setFile(makeFile(QStringLiteral("wall.png")));
        s->removeRow(s->rows().at(1));
        QTest::qWait(100);
        QCOMPARE(backend().count(kIssues), lists);
        testing::screenshot(h->window(), QStringLiteral("masonry-issues"));
        // "Attach Photo" is an outlined button.
        auto *attach = testing::findButton(s->rows().first(), QStringLiteral("Attach Photo"));
        QVERIFY(attach);
        QCOMPARE(attach->objectName(), QStringLiteral("rccOutline"));
        // Resolving the pending one: a refusal leaves the question open as it was.
        FakeBackend::Reply refused = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Not allowed"));
        refused.delayMs = 300;
        // Applies to the next resolve request only. The second press of "Yes" then gets the
        // accepting reply from init. The 300 ms delay leaves time to look at the dialog while the
        // request is still running.
        backend().onNext(kResolve, refused);
        QVERIFY(testing::clickButton(s->cards().at(1), QStringLiteral("Issue Resolved")));
        // A QPointer turns null when the dialog is deleted. The wait near the end relies on this
        // to see that the question has closed, where a plain pointer would dangle.
        QPointer<ui::CardDialog> ask = s->resolveQuestion();
        QVERIFY(ask);
        QVERIFY(testing::showsText(ask, QStringLiteral("Are you sure you want to update issue status as Resolved?")));
        testing::screenshot(ask.data(), QStringLiteral("masonry-resolve-question"));
        QVERIFY(ask->press(QStringLiteral("Yes")));
        // While it runs: the question stays, Yes is held, no loading dialog.
        QVERIFY(ask && !ask->finished());
        // press gives false while the button is held, so a second click during the request cannot
        // send a second one.
        QVERIFY(!ask->press(QStringLiteral("Yes")));
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        QVERIFY(backend().waitFor(kResolve));
        QVERIFY(testing::waitUntil([&] { return ask->button(QStringLiteral("Yes"))->isEnabled(); }));
        QVERIFY(ask && !ask->finished());
        QVERIFY(testing::noAlertOpen(100));
        // A refusal leaves the issues as they were, so the list must not be asked for again. Only
        // the accepted second attempt raises the count, to lists + 1.
        QCOMPARE(backend().count(kIssues), lists);
        // Yes again, answered: change_type "1", the question closes, then the lists again.
        QVERIFY(ask->press(QStringLiteral("Yes")));
        QVERIFY(backend().waitFor(kResolve, 2));
        const auto r = backend().last(kResolve);
        QCOMPARE(r.fields.keys().mid(0, 3), (QStringList{"user_id", "slab_issue_id", "change_type"}));
        QCOMPARE(r.field("slab_issue_id"), QStringLiteral("8801"));
        QCOMPARE(r.field("change_type"), QStringLiteral("1"));
        QVERIFY(testing::waitUntil([&] { return !ask; }));
        QVERIFY(backend().waitFor(kIssues, lists + 1));
    }

    // The reply itself is a success with error code "0", yet one date that cannot be parsed fails
    // the whole list rather than dropping the record or showing it without a date. The screen then
    // offers RETRY.
    void unreadableResolveDateFailsTheList()
    {
        backend().on(kIssues, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                                    "\"masonry_issue_report\":[{\"resolvedate\":\"next week\"}]"));
        auto *s = showIssues(drawingArgs(QStringLiteral("0")));
        QVERIFY(s);
        QVERIFY(testing::waitUntil([s] { return s->body() == rcc::IssueRccReport::Body::Failed; }));
        QVERIFY(testing::findButton(s, QStringLiteral("RETRY")));
    }

    void issueUploadParts()
    {
        auto *s = showIssues(drawingArgs(QStringLiteral("0")));
        QVERIFY(s);
        QVERIFY(testing::waitUntil([s] { return s->recipientsLoaded() && s->body() == rcc::IssueRccReport::Body::Shown; }));
        // The screen starts with one row, so three more give rows 0 to 3. Row 1 is left without a
        // file and is removed later, to check the renumbering.
        s->addRow();
        s->addRow();
        s->addRow();
        s->rows().at(0)->setFile(makeFile(QStringLiteral("A.JPG")));
        s->rows().at(2)->setFile(makeFile(QStringLiteral("clip.mp4")));
        // The upper-case extension has to be recognised as a video too, and both clips are
        // expected with the lower-case type "application/pdf/mp4".
        s->rows().at(3)->setFile(makeFile(QStringLiteral("CLIP.MP4")));
        // Only the first row taps lines. The rows after it submit the dialog untouched and are
        // still expected to send "21,22", like the first.
        for (int i = 0; i < 4; ++i)
            chooseRecipients(s, s->rows().at(i), i == 0 ? QList<int>{0, 1} : QList<int>{});
        s->rows().at(0)->remarksField()->setPlainText(QStringLiteral("Courses out of plumb"));
        // Row 1 goes: rows 2 and 3 send as 1 and 2.
        s->removeRow(s->rows().at(1));
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForAlert()->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kIssueUpload));
        const auto req = backend().last(kIssueUpload);
        // The number in a file part is the row's position at sending time, counted over images and
        // videos together: the image in row 0 is issue_image0[], and the clips from old rows 2 and
        // 3 become issue_vedio1[] and issue_vedio2[]. Files follow the seven text parts, so they
        // sit at indexes 7 to 9.
        QCOMPARE(partNames(req), (QStringList{"user_id", "masonry_id", "check_id", "head_id", "extra_comment", "check_type",
                                              "report_issue", "issue_image0[]", "issue_vedio1[]", "issue_vedio2[]"}));
        QVERIFY(req.header("authorization").isEmpty());
        QCOMPARE(req.field("check_id"), QStringLiteral("65303"));
        QCOMPARE(req.field("extra_comment"), QString(""));
        QCOMPARE(req.field("report_issue"),
                 QStringLiteral("[{\"issue_in\":\"65303\",\"report_to\":\"21,22\",\"remarks\":\"Courses out of plumb\"},"
                                "{\"issue_in\":\"65303\",\"report_to\":\"21,22\",\"remarks\":\"\"},"
                                "{\"issue_in\":\"65303\",\"report_to\":\"21,22\",\"remarks\":\"\"}]"));
        QCOMPARE(req.parts.at(7).contentType, QStringLiteral("application/pdf/jpg"));
        QCOMPARE(req.parts.at(8).contentType, QStringLiteral("application/pdf/mp4"));
        QCOMPARE(req.parts.at(9).contentType, QStringLiteral("application/pdf/mp4"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("You have successfully submitted slab issue report."));
        // An accepted upload clears the form back to a single row, whereas a refused one keeps
        // what was entered.
        QCOMPARE(s->rows().size(), 1);
        done->press(QStringLiteral("Okay"));
    }

    // After a refusal the user must not lose work: remarks and chosen recipients stay, the loading
    // layer is gone and the screen remains current.
    void refusedIssueUploadKeepsTheRows()
    {
        backend().on(kIssueUpload, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Drawing closed")));
        NotificationArgs args = drawingArgs(std::nullopt);
        args.response.drawing_id.reset(); // issue_in goes as JSON null
        auto *s = showIssues(args);
        QVERIFY(s);
        QVERIFY(testing::waitUntil([s] { return s->recipientsLoaded() && s->body() == rcc::IssueRccReport::Body::Shown; }));
        chooseRecipients(s, s->rows().first(), {1});
        s->rows().first()->remarksField()->setPlainText(QStringLiteral("keep me"));
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForAlert()->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kIssueUpload));
        QCOMPARE(backend().last(kIssueUpload).field("report_issue"),
                 QStringLiteral("[{\"issue_in\":null,\"report_to\":\"22\",\"remarks\":\"keep me\"}]"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Drawing closed"));
        QCOMPARE(s->rows().first()->remarks(), QStringLiteral("keep me"));
        QCOMPARE(s->rows().first()->recipientNames(), QStringLiteral("Meera Joshi"));
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        QCOMPARE(ui::Navigator::instance().current(), s);
        alert->press(QStringLiteral("CLOSE"));
    }
};

// The class uses Q_OBJECT and is defined in a .cpp file, so its moc output has to be included
// here, after the full class definition; without it the meta-object code would be missing at link
// time.
ORVANE_TEST_MAIN(TstMasonryChecks)
#include "tst_masonrychecks.moc"
