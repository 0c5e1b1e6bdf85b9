// The SOP records and screens: dates read and written, the checklist sent
// back, the list, the checklist with its item actions, the submitted
// documents and the tracking list, driven against the fake backend.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/sop/SopDetails.h"
#include "modules/sop/SopDocsScreen.h"
#include "modules/sop/SopRecords.h"
#include "modules/sop/SopRules.h"
#include "modules/sop/SopScreen.h"
#include "modules/sop/SopTrackScreen.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/Seams.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::sop;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Waits for the navigator's current screen to be a visible T. If the wait runs out on a screen of
// another class the result is null, which is why callers verify it before use.
template <typename T>
T *sopTop()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) && found->isVisible(); });
    return found;
}

// Returns the text of the open dialog without closing it; a MessageAlert is preferred when both
// kinds are open. An empty text counts as no dialog yet, and the result is empty when the wait
// runs out. A test that expects another message afterwards has to press a button or close the
// dialogs first, or it may read the old one again.
QString sopMessage()
{
    QString text;
    waitUntil([&] {
        if (auto *a = openTopLevel<ui::MessageAlert>())
            text = a->message();
        else if (auto *p = openTopLevel<ui::PlainDialog>())
            text = p->message();
        return !text.isEmpty();
    });
    return text;
}

// An alert without the wanted caption does not end the search: the plain dialog is tried in the
// same poll. The caption must match exactly, including case.
bool sopPress(const QString &caption)
{
    bool pressed = false;
    waitUntil([&] {
        if (auto *a = openTopLevel<ui::MessageAlert>(); a && a->buttonTexts().contains(caption))
            return pressed = a->press(caption);
        if (auto *p = openTopLevel<ui::PlainDialog>(); p && p->buttonTexts().contains(caption))
            return pressed = p->press(caption);
        return false;
    });
    return pressed;
}

// Drops the two device fields so that the tests name just the fields a screen adds itself. The
// rest keep the order of the request, and comparing string lists checks that order too: the list's
// request is expected with "user_id" first and "assign_to_id" last, which is not alphabetical.
QStringList sopKeys(const FakeBackend::Request &req)
{
    QStringList keys = req.fields.keys();
    keys.removeAll(QStringLiteral("device_details"));
    keys.removeAll(QStringLiteral("device_type"));
    return keys;
}

// The fixture the index pairs in these tests refer to. Item (0,0) is 5001: unanswered, assigned to
// 601, with an unpadded start date, a null end date and one document with an upper-case extension.
// Item (0,1) is 5002: answered yes, with an empty start date and no remark, assignee or document
// keys at all. The second section has no items. Changing a value here changes expectations in
// several tests.
QByteArray checklistBody()
{
    return R"({"Response":{"error_code":"0","msg":"ok","assing_to_list":[)"
           R"({"trans_emp_name":"Ravi Kumar","trans_emp_id":"601"},{"trans_emp_name":"Meera Joshi","trans_emp_id":"602"}],)"
           R"("sop_details_structure":[{"id":"11","name":"Before the pour","tick_flag":"1","details":[)"
           R"({"id":"5001","name":"Shuttering levels","check_flag":"0","remark":"","assing_to_id":"601","assing_name":"Ravi Kumar",)"
           R"("upload_img":[{"doc_id":"1","doc_name":"scan.PDF"}],"start_date":"5-3-2025","end_date":null},)"
           R"({"id":"5002","name":"Cover blocks","check_flag":"1","start_date":"","end_date":"07-03-2025"}]},)"
           R"({"id":"12","name":"During the pour","details":[]}]}})";
}

// The project's id and the two names sit on the arguments themselves, while the tower's and the
// assignee's ids sit in the nested response; the list has to read both places to fill its request.
NotificationArgs listArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    a.response.assign_to_id = QStringLiteral("501");
    return a;
}

// The default assignee is an optional that holds an empty string, not an absent one; the request
// then carries an empty "assing_to_id". The helper returns once both sections of the fixture are
// there and the overlay is gone, so callers can use item indexes straight away.
SopDetails *openChecklist(ScreenHarness &h, const std::optional<QString> &assignee = QString())
{
    auto *s = new SopDetails(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"),
                             QStringLiteral("401"), QStringLiteral("Concrete pour readiness"), assignee);
    h.show(s);
    waitUntil([&] { return s->sections().size() == 2 && !ui::CustomLoading::isShowing(s); });
    return s;
}

} // namespace

// One harness serves all tests, and init() puts it back to a known state before each test function
// and each data row. Request counts in the tests are therefore absolute: waiting for the second
// "ws-sop-date-set" means the second one within that test.
class TstSopScreens : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScreenHarness> h;
    QTemporaryDir files;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        QVERIFY(files.isValid());
    }
    // Prepares what every test here relies on: no recorded requests, user "501", the two-section
    // checklist as the standard answer, and a clock fixed at 9 March 2025, 14:30. The fixed clock
    // is what lets tests expect an exact end date when an item is answered.
    void init()
    {
        h->reset();
        h->backend().clearRequests();
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        h->backend().on(QStringLiteral("ws-sop-get-details"), FakeBackend::json(checklistBody()));
        setSopClock([] { return QDateTime(QDate(2025, 3, 9), QTime(14, 30)); });
    }
    // Runs after a failed test as well. The clock and the opener's handler are set outside the
    // harness, so they are cleared here to keep one test's settings from reaching the next.
    void cleanup()
    {
        closeAllDialogs();
        setSopClock({});
        ui::SystemOpener::setHandler({});
    }
    void cleanupTestCase() { h.reset(); }

    // Texts are day-month-year. A day outside its month is carried over, not refused: 31-02-2024
    // is 31 days counted into a February of 29, which gives 2 March, and day 0 of March is the
    // last of February. An empty text means no date and is no error; a wrong separator or a part
    // that is not a number is one. The error column is empty where reading must succeed.
    void datesAreRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("error");
        QTest::newRow("short parts") << "5-3-2024" << QDate(2024, 3, 5) << QString();
        QTest::newRow("day carries over") << "31-02-2024" << QDate(2024, 3, 2) << QString();
        QTest::newRow("day zero") << "00-03-2024" << QDate(2024, 2, 29) << QString();
        QTest::newRow("slashes") << "05/03/2024" << QDate() << "Invalid date format: 05/03/2024";
        QTest::newRow("not a number") << "05-x-2024" << QDate() << "Invalid date format: 05-x-2024";
        QTest::newRow("empty") << "" << QDate() << QString();
    }
    // Puts the text into the smallest answer that still holds one item, so the date goes through
    // the same reader as a real checklist.
    void datesAreRead()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QString, error);
        const QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"sop_details_structure\":[{\"details\":[{\"start_date\":\"" +
                                text.toUtf8() + "\"}]}]}}";
        auto parsed = sopDetailsModalFromJson(body);
        if (!error.isEmpty()) {
            QVERIFY(!parsed); // the whole answer is unreadable
            QVERIFY2(parsed.error().contains(error), qPrintable(parsed.error()));
            return;
        }
        QVERIFY2(parsed, qPrintable(parsed.error()));
        const SopDate d = parsed->Response->sop_details_structure.first().details.first().start_date;
        QCOMPARE(d.value.date(), date);
        if (date.isValid()) {
            QCOMPARE(d.value.time(), QTime(0, 0));
            // Dates come in as day-month-year but go out in ISO form with milliseconds: "5-3-2024"
            // becomes "2024-03-05T00:00:00.000".
            QCOMPARE(d.toText(), std::optional<QString>(date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000")));
        } else {
            // A missing date has no text at all, which is different from an empty text: in the
            // checklist sent back it is written as null.
            QCOMPARE(d.toText(), std::nullopt);
        }
    }

    // Compares the outgoing JSON byte for byte, so key order, null for absent values and [] for a
    // missing document list are all part of what is fixed here.
    void checklistIsSentBackExactly()
    {
        auto parsed = sopDetailsModalFromJson(checklistBody());
        QVERIFY(parsed);
        QList<SopDetailsStructure> sections = parsed->Response->sop_details_structure;
        // Whether a section is open is the screen's own state. It is set here so that the
        // comparison below would fail if it were written out.
        sections[0].expanded = true;
        const QDateTime now(QDate(2025, 3, 9), QTime(14, 30));
        // The reference stays valid through the edits below: taking it already gave this copy its
        // own item list, and nothing is added to or removed from that list afterwards.
        Detail &a = sections[0].details[0];
        answerYes(a, now);
        answerYes(a, now); // twice: unanswered again
        answerNo(sections[0].details[1], now); // "No" after "Yes"
        a.remark = QStringLiteral("Levels within 3 mm");
        QCOMPARE(a.check_flag, std::optional<QString>(QStringLiteral("0")));
        // The first item's flag goes "0", "1", "0" with the two yes answers, yet its end date
        // stays at the time of the last one. The second item's flag goes from "1" to "2", and its
        // end date of 7 March is replaced by 9 March, 14:30. The start date "5-3-2025" comes out
        // as 2025-03-05.
        QCOMPARE(sopDetailsText(sections),
                 QByteArray(R"([{"id":"11","name":"Before the pour","details":[)"
                            R"({"id":"5001","sub_cat_id":null,"name":"Shuttering levels","check_flag":"0","remark":"Levels within 3 mm",)"
                            R"("assing_to_id":"601","assing_name":"Ravi Kumar","user_id_fk":null,"user_name":null,)"
                            R"("upload_img":[{"doc_id":"1","doc_name":"scan.PDF"}],"tick_flag":null,)"
                            R"("start_date":"2025-03-05T00:00:00.000","end_date":"2025-03-09T14:30:00.000"},)"
                            R"({"id":"5002","sub_cat_id":null,"name":"Cover blocks","check_flag":"2","remark":null,)"
                            R"("assing_to_id":null,"assing_name":null,"user_id_fk":null,"user_name":null,"upload_img":[],)"
                            R"("tick_flag":null,"start_date":null,"end_date":"2025-03-09T14:30:00.000"}],"tick_flag":"1"},)"
                            R"({"id":"12","name":"During the pour","details":[],"tick_flag":null}])"));
        QCOMPARE(sopDetailsText({}), QByteArray("[]"));
    }

    // Covers the row contents first, then two overlapping loads in which the older answer arrives
    // last.
    void listShowsCountsAndDropsStaleAnswers()
    {
        auto &b = h->backend();
        const QByteArray two = R"({"Response":{"error_code":"0","sop_list":[{"id":"401","name":"Concrete pour readiness","pdf_flag":"1",)"
                               R"("total_count":"10","completed_count":"4"},{"id":"404","name":"Material receipt","pdf_flag":"0","total_count":"5"}]}})";
        b.on(QStringLiteral("ws-sop-list"), FakeBackend::json(two));
        auto *s = new SopScreen(listArgs());
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-list")));
        QCOMPARE(sopKeys(b.last(QStringLiteral("ws-sop-list"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"), QStringLiteral("assign_to_id")}));
        QCOMPARE(b.last(QStringLiteral("ws-sop-list")).field(QStringLiteral("assign_to_id")), QStringLiteral("501"));
        // Checked before the rows are waited for: the list's first load must not put up the
        // loading overlay.
        QVERIFY(!ui::CustomLoading::isShowing(s));
        QVERIFY(waitUntil([&] { return s->rows().size() == 2; }));
        QVERIFY(showsText(s, QStringLiteral("4 / 10")));
        QVERIFY(showsText(s, QStringLiteral("- / 5"))); // a count that is absent
        // The PDF button follows "pdf_flag": "1" gives the row one, "0" gives none.
        QCOMPARE(s->rows().at(0)->findChildren<QPushButton *>(QStringLiteral("viewPdf")).size(), 1);
        QCOMPARE(s->rows().at(1)->findChildren<QPushButton *>(QStringLiteral("viewPdf")).size(), 0);
        screenshot(h->window(), QStringLiteral("sop-list"));

        Reply slow = FakeBackend::json(R"({"Response":{"error_code":"0","sop_list":[{"id":"9","name":"Old"}]}})");
        slow.delayMs = 400;
        // The slow answer is used for one request only. The first fetch below gets it and the
        // second gets the standard two rows, so the later request is answered about 400 ms before
        // the earlier one.
        b.onNext(QStringLiteral("ws-sop-list"), slow);
        s->fetchSopList();
        s->fetchSopList();
        // Three in all: one from opening the screen and two from the calls above.
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-list"), 3));
        // The wait is longer than the 400 ms delay, so the stale answer has come in before the
        // check. Without it the test would pass even if that answer replaced the rows. Two rows
        // mean it was dropped; a single "Old" row would mean it was taken.
        QTest::qWait(600);
        QCOMPARE(s->sops().size(), 2);
    }

    // Follows one checklist from its request through an answer and a remark to a refused and then
    // an accepted submission. The plain widget shown first gives the navigator a screen to return
    // to when the checklist closes.
    void checklistAnswersAndSubmit()
    {
        auto &b = h->backend();
        auto *list = new QWidget;
        h->show(list);
        SopDetails *s = openChecklist(*h);
        QCOMPARE(sopKeys(b.last(QStringLiteral("ws-sop-get-details"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"), QStringLiteral("sop_id"),
                              QStringLiteral("assing_to_id")}));
        QCOMPARE(b.last(QStringLiteral("ws-sop-get-details")).field(QStringLiteral("assing_to_id")), QString());
        QVERIFY(s->trackButton());
        // A closed section has no remark field to return, so null here is the sign that it is
        // closed.
        QVERIFY(!s->remarkField(0, 0)); // every section starts closed
        QTest::mouseClick(s->sectionHeader(0), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return s->remarkField(0, 0) && s->remarkField(0, 0)->isVisible(); }));
        QVERIFY2(showsText(s, QStringLiteral("Start Date : 05-03-2025")), qPrintable(visibleTexts(s).join(QLatin1Char('|'))));
        s->answer(0, 0, true);
        QCOMPARE(s->sections().at(0).details.at(0).check_flag, std::optional<QString>(QStringLiteral("1")));
        QVERIFY(waitUntil([&] { return s->remarkField(0, 0) && s->remarkField(0, 0)->isVisible(); }));
        // The item came with a null end date; answering it yes sets the date from the fixed clock.
        QVERIFY(showsText(s, QStringLiteral("End Date : 09-03-2025")));
        QTest::keyClicks(s->remarkField(0, 0), QStringLiteral("Levels ok"));
        // Typing reaches the record directly, with no save step, so a submission sends what stands
        // in the field.
        QCOMPARE(s->sections().at(0).details.at(0).remark, std::optional<QString>(QStringLiteral("Levels ok")));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("sop-checklist"));

        // Refused: the message, every edit kept.
        b.on(QStringLiteral("ws-sop-set-details"), FakeBackend::json(R"({"Response":{"error_code":"1","msg":"Checklist is locked for this month."}})"));
        // Asking only opens the question; nothing is sent until "Yes" is pressed.
        s->askSubmit();
        QCOMPARE(sopMessage(), QStringLiteral("Are you sure you want to submit S.O.P?"));
        QVERIFY(sopPress(QStringLiteral("Yes")));
        // Calls the sending step directly, past the question. It must do nothing while a request
        // is pending, and the count of one below, taken after the refusal has arrived, confirms
        // it.
        s->setSopDetails(); // a second "Yes" while the first is on its way
        QCOMPARE(sopMessage(), QStringLiteral("Checklist is locked for this month."));
        QCOMPARE(b.count(QStringLiteral("ws-sop-set-details")), 1);
        closeAllDialogs();
        QCOMPARE(ui::Navigator::instance().current(), s);
        QCOMPARE(s->sections().at(0).details.at(0).remark, std::optional<QString>(QStringLiteral("Levels ok")));
        const auto sent = b.last(QStringLiteral("ws-sop-set-details"));
        QCOMPARE(sopKeys(sent), QStringList({QStringLiteral("towar_id"), QStringLiteral("user_id"), QStringLiteral("sop_details"), QStringLiteral("project_id")}));
        // The text sent equals what the records give now, after the refusal, so the failed
        // submission neither changed nor dropped an edit.
        QCOMPARE(sent.field(QStringLiteral("sop_details")).toUtf8(), sopDetailsText(s->sections()));
        QVERIFY(!sent.field(QStringLiteral("sop_details")).contains(QLatin1String("expanded")));

        // Taken: the screen closes.
        b.on(QStringLiteral("ws-sop-set-details"), FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok"}})"));
        // The second attempt waits until the button is usable again, because a submission made
        // while the first is still being handled would be dropped.
        QVERIFY(waitUntil([&] { return s->submitButton()->isEnabled(); }));
        s->askSubmit();
        QVERIFY(sopPress(QStringLiteral("Yes")));
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == list; }));
    }

    void itemAssignment_data()
    {
        QTest::addColumn<int>("tap");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("another employee") << 1 << QByteArray(R"({"Response":{"error_code":"0","msg":"ok"}})") << "602" << "Meera Joshi";
        QTest::newRow("the selected one again") << 0 << QByteArray(R"({"Response":{"error_code":"0","msg":"ok"}})") << "0" << "";
        QTest::newRow("refused") << 1 << QByteArray(R"({"Response":{"error_code":"1","msg":"Not allowed."}})") << "602" << "Ravi Kumar";
    }
    void itemAssignment()
    {
        QFETCH(int, tap);
        QFETCH(QByteArray, answer);
        QFETCH(QString, sent);
        QFETCH(QString, nameAfter);
        auto &b = h->backend();
        b.on(QStringLiteral("ws-sop-assign-to"), FakeBackend::json(answer));
        SopDetails *s = openChecklist(*h);
        ui::ChoiceDialog *d = s->changeAssignToModal(0, 0);
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Assign To"));
        // The dialog opens with the item's present assignee marked, found through "601" in the
        // list of employees.
        QCOMPARE(d->marks(), QList<bool>({true, false}));
        d->tapLine(tap);
        if (tap == 1)
            screenshot(d, QStringLiteral("sop-assign-dialog"));
        QVERIFY(d->press(QStringLiteral("Submit")));
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-assign-to")));
        const auto req = b.last(QStringLiteral("ws-sop-assign-to"));
        QCOMPARE(sopKeys(req), QStringList({QStringLiteral("project_id"), QStringLiteral("trans_sop_id"), QStringLiteral("assign_to_id"),
                                            QStringLiteral("user_id"), QStringLiteral("towar_id")}));
        QCOMPARE(req.field(QStringLiteral("trans_sop_id")), QStringLiteral("5001"));
        QCOMPARE(req.field(QStringLiteral("assign_to_id")), sent);
        const QString message = sopMessage();
        // The expected message follows from the answer's error code: a quoted "0" occurs only in
        // the accepted answers.
        QCOMPARE(message, QString::fromUtf8(answer).contains(QLatin1String("\"0\"")) ? QStringLiteral("Assigned Successfully.") : QStringLiteral("Not allowed."));
        // Read without another wait: by the time the message shows, the record must already have
        // changed. An absent name and an empty one both count as unassigned.
        QCOMPARE(s->sections().at(0).details.at(0).assing_name.value_or(QString()), nameAfter);
    }

    // Tries a pick that changes nothing, one the server refuses and one it accepts, on two items.
    void itemStartDate()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-sop-date-set"), FakeBackend::json(R"({"Response":{"error_code":"1","msg":"Date is in a closed month."}})"));
        SopDetails *s = openChecklist(*h);
        // The item's own start date again asks nothing.
        s->startDatePicked(0, 0, QDate(2025, 3, 5));
        QVERIFY(noAlertOpen());
        s->startDatePicked(0, 0, QDate(2025, 3, 12));
        QCOMPARE(sopMessage(), QStringLiteral("Are you sure want to set Start Date as 12-03-2025?"));
        QVERIFY(sopPress(QStringLiteral("YES")));
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-date-set")));
        const auto req = b.last(QStringLiteral("ws-sop-date-set"));
        QCOMPARE(sopKeys(req), QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"),
                                            QStringLiteral("trans_sop_id"), QStringLiteral("end_date"), QStringLiteral("start_date")}));
        // Only the start date is being set, but the end date field still has to be in the request,
        // empty.
        QCOMPARE(req.field(QStringLiteral("end_date")), QString());
        QCOMPARE(req.field(QStringLiteral("start_date")), QStringLiteral("12-03-2025"));
        QCOMPARE(sopMessage(), QStringLiteral("Date is in a closed month."));
        QCOMPARE(s->sections().at(0).details.at(0).start_date.value.date(), QDate(2025, 3, 5)); // refused: unchanged
        // The refusal is still open at this point, since reading a message does not close it. It
        // is closed so that the next question is the only dialog.
        closeAllDialogs();

        // The same day for another item (without a start date) asks.
        b.on(QStringLiteral("ws-sop-date-set"), FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok"}})"));
        s->startDatePicked(0, 1, QDate(2025, 3, 12));
        QVERIFY(sopPress(QStringLiteral("YES")));
        // The second request of this test; the refused pick made the first.
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-date-set"), 2));
        QVERIFY(waitUntil([&] { return s->sections().at(0).details.at(1).start_date.value.date() == QDate(2025, 3, 12); }));
    }

    // The expected content type is the fixed text "application/pdf/" followed by the file's
    // extension in lower case, for pictures as well: "Plan.PDF" gives "application/pdf/pdf".
    void itemUploadAndDocuments_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("type");
        QTest::newRow("picture, 200") << "scan.png" << 200 << "application/pdf/png";
        QTest::newRow("upper-case PDF") << "Plan.PDF" << 200 << "application/pdf/pdf";
        // HTTP 200 alone counts: a 201 adds no document and shows no success.
        QTest::newRow("201") << "scan.png" << 201 << "application/pdf/png";
    }
    void itemUploadAndDocuments()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, type);
        auto &b = h->backend();
        // The name in the answer differs from the local file's by the prefix "up-", so the check
        // on the document's name shows which of the two the record keeps.
        b.on(QStringLiteral("ws-sop-doc-upload"), FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok","file_name":"up-)" + file.toUtf8() + R"("}})", status));
        SopDetails *s = openChecklist(*h);
        const QString path = files.filePath(file);
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        // The format is named explicitly because Qt would otherwise choose it from the extension,
        // and "Plan.PDF" has none that it writes as an image. The file holds PNG data in every
        // row.
        QVERIFY(img.save(path, "PNG"));
        ui::FilePicker::queueAnswer({path});
        s->upload(0, 1);
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-doc-upload")));
        // The body still says error code "0" here, so it is the HTTP status alone that turns the
        // upload into a failure.
        if (status != 200) {
            QCOMPARE(sopMessage(), QStringLiteral("The server answered with status 201."));
            QVERIFY(s->sections().at(0).details.at(1).upload_img.isEmpty());
            return;
        }
        QCOMPARE(sopMessage(), QStringLiteral("Document Uploaded Successfully."));
        QVERIFY(!ui::CustomLoading::isShowing(s));
        const auto req = b.last(QStringLiteral("ws-sop-doc-upload"));
        // The device fields are not filtered out here: the upload carries exactly these four text
        // parts, in this order.
        QCOMPARE(req.textPartNames(), QStringList({QStringLiteral("user_id"), QStringLiteral("trans_sop_id"), QStringLiteral("project_id"), QStringLiteral("towar_id")}));
        QCOMPARE(req.field(QStringLiteral("trans_sop_id")), QStringLiteral("5002"));
        QCOMPARE(req.fileParts().size(), 1);
        QCOMPARE(req.fileParts().first().name, QStringLiteral("sop_document"));
        QCOMPARE(req.fileParts().first().fileName, file);
        QCOMPARE(req.fileParts().first().contentType, type);
        QVERIFY(req.header("Authorization").isEmpty());
        const auto docs = s->sections().at(0).details.at(1).upload_img;
        QCOMPARE(docs.size(), 1);
        // The answer carries no document id, so this value is supplied on the program's side.
        QCOMPARE(docs.first().doc_id, std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(docs.first().doc_name, std::optional<QString>(QStringLiteral("up-") + file));
        closeAllDialogs();

        // The first item's scan.PDF opens as a PDF.
        ui::DocumentTilesDialog *d = s->viewDocumentsModal(0, 0);
        QVERIFY(d);
        QCOMPARE(d->kindOf(0), ui::DocumentKind::Pdf);
        if (file == QLatin1String("scan.png"))
            screenshot(d, QStringLiteral("sop-documents-dialog"));
    }

    // The three records cover one document that can be opened and two that cannot: one for the
    // scheme of its address, one for its missing file name.
    void submittedDocuments()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-sop-user-list"), FakeBackend::json(
            R"({"Response":{"error_code":"0","sop_list_details":[{"user_name":"Ravi Kumar","sop_file_name":"pour.pdf",)"
            R"("file_path":")" "http://127.0.0.1:1/pour.pdf" R"(","created_at":"06-03-2025 10:15"},)"
            R"({"user_name":"Meera Joshi","sop_file_name":"secret.pdf","file_path":"file:/etc/passwd","created_at":"07-03-2025"},)"
            R"({"user_name":"Anil Rao","file_path":")" "http://127.0.0.1:1/x.pdf" R"("}]}})"));
        auto *s = new SopDocsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"),
                                    QStringLiteral("Concrete pour readiness"), QStringLiteral("401"));
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-user-list")));
        QCOMPARE(sopKeys(b.last(QStringLiteral("ws-sop-user-list"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"), QStringLiteral("sop_id")}));
        QVERIFY(waitUntil([&] { return s->rows().size() == 3; }));
        QVERIFY(showsText(s, QStringLiteral("06-03-2025 10:15")));
        QVERIFY(showsText(s, QStringLiteral("Submited By")));
        // Finds a row's button by object name, and looks it up again on each call.
        const auto buttons = [&](int row) { return s->rows().at(row)->findChild<QPushButton *>(QStringLiteral("sopDocView")); };
        QVERIFY(buttons(0)->isEnabled());
        QVERIFY(!buttons(1)->isEnabled()); // a file: address is never opened
        QVERIFY(!buttons(2)->isEnabled()); // no name
        // The method itself has to refuse as well; a disabled button only stops clicks, not a
        // direct call.
        QVERIFY(!s->view(1));
        screenshot(h->window(), QStringLiteral("sop-documents"));
        QVERIFY(s->view(0));
        auto *pdf = sopTop<ui::PdfViewer>();
        QVERIFY(pdf);
        QCOMPARE(pdf->url(), QStringLiteral("http://127.0.0.1:1/pour.pdf"));
    }

    // Walks down from the checklist to the tracking list and on to one employee's checklist, then
    // back up. Each screen that comes to the top again must ask for its data anew, because work
    // done above it may have changed the counts or items.
    void trackingAndTheEmployeesChecklist()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-sop-assign-list"), FakeBackend::json(
            R"({"Response":{"error_code":"0","sop_assign_list":[{"trans_emp_name":"Ravi Kumar","trans_emp_id":"601","pending_count":"0","total_count":"2"},)"
            R"({"trans_emp_name":"Suresh Pawar","trans_emp_id":"801","pending_count":"1"}]}})"));
        SopDetails *details = openChecklist(*h);
        QVERIFY(details->trackButton());
        details->trackButton()->click();
        auto *track = sopTop<SopTrackScreen>();
        QVERIFY(track);
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-assign-list")));
        QCOMPARE(sopKeys(b.last(QStringLiteral("ws-sop-assign-list"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("towar_id"), QStringLiteral("sop_id"), QStringLiteral("assing_to_id")}));
        QCOMPARE(b.last(QStringLiteral("ws-sop-assign-list")).field(QStringLiteral("assing_to_id")), QString());
        QVERIFY(waitUntil([&] { return track->rows().size() == 2; }));
        // The row shows pending over total, and the second record has no total, so a dash stands
        // in its place.
        QVERIFY(showsText(track, QStringLiteral("1 / -")));
        QVERIFY(!showsText(track, QStringLiteral("No Record Found")));
        screenshot(h->window(), QStringLiteral("sop-tracking"));

        track->view(0);
        auto *mine = sopTop<SopDetails>();
        QVERIFY(mine && mine != details);
        // The first of the two requests came from the full checklist opened at the start. Only the
        // second carries the employee's id.
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-get-details"), 2));
        QCOMPARE(b.last(QStringLiteral("ws-sop-get-details")).field(QStringLiteral("assing_to_id")), QStringLiteral("601"));
        QVERIFY(!mine->trackButton()); // an employee's checklist has no "Track"
        // Counted before closing, so that the wait below is met only by a request the close itself
        // caused.
        const int asked = b.count(QStringLiteral("ws-sop-assign-list"));
        mine->close();
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-assign-list"), asked + 1));

        // An empty answer shows "No Record Found".
        b.on(QStringLiteral("ws-sop-assign-list"), FakeBackend::json(R"({"Response":{"error_code":"0","sop_assign_list":[]}})"));
        track->getTrackAssign();
        QVERIFY(waitUntil([&] { return track->rows().isEmpty(); }));
        // The text was checked to be absent while there were rows, so here it must come from the
        // empty answer.
        QVERIFY(showsText(track, QStringLiteral("No Record Found")));
        const int loads = b.count(QStringLiteral("ws-sop-get-details"));
        track->close();
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-get-details"), loads + 1)); // the checklist asks again
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is defined in this source
// file and not in a header; without it the class's meta-object code would be missing.
ORVANE_TEST_MAIN(TstSopScreens)
#include "tst_sopscreens.moc"
