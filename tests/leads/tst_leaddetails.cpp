// One lead's details driven against the fake backend: the card and what the
// flags offer, the follow-up's start values, its pickers, rules and the
// update's fields in order, the message after it, the booking hand-over, the
// session values a closed page leaves, and the lead's PDF page.

#include "TestMain.h"
#include "ScreenStandIns.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/SessionSignals.h"
#include "modules/booking/Booking.h"
#include "modules/leads/LeadSession.h"
#include "modules/leads/Leads.h"
#include "modules/leads/SalesLeadDeatilsPage.h"
#include "modules/leads/TenantPdfView.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::leads;
using orvane::testing::FakeBackend;

namespace {

// These names key the scripted answers and the request counts, so their odd spellings must stay
// exactly as the pages send them.
const QString kUpdateOp = QStringLiteral("ws-sales-lead-update");
const QString kDefaultsOp = QStringLiteral("ws-sales-lead-default");
const QString kPdfOp = QStringLiteral("ws-slaseLeadPdf");

// The number sets both the text and the day, padded to two digits: 3 gives "Call 3" on 2024-03-03.
// Keep it within 1 to 31 for a real date. An empty notify text means the entry names no notify
// date.
QJsonObject followUp(int n, const QString &notify = QString())
{
    return QJsonObject{{"sales_lead_comment", QStringLiteral("Call %1").arg(n)},
                       {"trans_lead_updated_at", QStringLiteral("2024-03-%1 11:00:00").arg(n, 2, 10, QLatin1Char('0'))},
                       {"approved_user", "Asha Patil"},
                       {"sales_notify", notify},
                       {"revisit_date", ""},
                       {"assignto_name", "Asha Patil"}};
}

// Goes through the record reader instead of filling the struct, so the lead is read as a server
// answer would be. A lead that cannot be read comes back empty, and the test then fails later on
// blank texts rather than here.
SalesLead leadOf(QJsonObject o)
{
    // The object was passed by value, so adding the id does not touch the caller's lead.
    if (!o.contains("mst_sales_lead_id"))
        o.insert("mst_sales_lead_id", "9100");
    auto lead = fromJsonText<SalesLead>(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return lead ? *lead : SalesLead{};
}

// The base lead that tests alter by inserting or removing keys: editable, an Enquiry, status
// opened. Thirteen follow-ups are needed to reach the labels 11th, 12th and 13th, and none of them
// names a notify date.
QJsonObject rahul()
{
    QJsonArray details;
    for (int i = 1; i <= 13; ++i)
        details.append(followUp(i));
    return QJsonObject{{"lead_buyer_name", "Rahul Mehta"},
                       {"lead_buyer_phone", "9876543210"},
                       {"lead_buyer_email", "rahul.mehta@example.in"},
                       {"lead_intrested", "Enquiry"},
                       {"lead_source", "Website"},
                       {"lead_buyer_status", "0"},
                       {"lead_stage_id_name", "Site Visit"},
                       {"broker_name", "Prime Realty"},
                       {"edit_flag", "1"},
                       {"sms_verify", "1"},
                       {"details", details}};
}

// The mask decides whether contacts are in clear: the tests use "1" for clear and "2" for masked.
std::optional<ResponseGetAllSalesLead> listAnswer(const QString &mask)
{
    ResponseGetAllSalesLead a;
    a.error_code = QStringLiteral("0");
    a.mask_contact = mask;
    return a;
}

// Waits for the dialog to come up. The tests call openTopLevel directly where finding no dialog is
// an expected result.
ui::ChoiceDialog *openChoiceDialog()
{
    return testing::waitForTopLevel<ui::ChoiceDialog>();
}

} // namespace

// State reaches beyond one page here: the harness, the two logs below and the single LeadSession
// live through the whole run, so init() clears or signals each of them before a test.
class TstLeadDetails : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Addresses the pages asked the system to open; the handler set in initTestCase() collects
    // them, so no mail program or browser starts.
    QList<QUrl> opened;
    // Screens asked for by their argument type, in order, with the arguments and context they were
    // given.
    std::shared_ptr<QList<testing::Opened>> screensAskedFor;

    FakeBackend &backend() { return h->backend(); }

    // Opens the page the way the app does, through the Navigator, since several tests depend on
    // what happens when it is covered or popped. The returned pointer is dead once the page
    // closes; tests that go that far watch it with a QPointer.
    SalesLeadDeatilsPage *openDetails(const QJsonObject &lead, const QString &mask = QStringLiteral("1"),
                                      const QString &tower = QStringLiteral("Tower A"))
    {
        // A plain widget lies underneath, so the details page can be popped and still leave a
        // screen in place.
        h->show(new QWidget);
        SalesLeadDeatilsPage::Arguments a;
        a.lead = leadOf(lead);
        a.projectId = QStringLiteral("101");
        a.towarId = QStringLiteral("201");
        a.projectName = QStringLiteral("Skyline Heights");
        a.towarName = tower;
        a.clientAccess = QStringLiteral("https://forms.example.in/client/101");
        // Each pair is the id that is sent and the name that is shown. The page finds the id for
        // the lead's interest text in this list.
        a.interests = {{QStringLiteral("0"), QStringLiteral("Lucrative")},
                       {QStringLiteral("1"), QStringLiteral("Enquiry")},
                       {QStringLiteral("2"), QStringLiteral("Potential")}};
        a.listAnswer = listAnswer(mask);
        auto *p = new SalesLeadDeatilsPage(a);
        ui::Navigator::instance().push(p);
        testing::waitUntil([p] { return p->isVisible(); });
        return p;
    }

    // Expects the picker to be open or opening already, so the field is clicked first. A failed
    // check returns only from this helper and the test runs on, which is why callers also compare
    // the resulting text.
    void pickInCalendar(const QDate &day)
    {
        auto *picker = testing::waitForTopLevel<ui::AutoFormatDatePickerDialog>();
        QVERIFY(picker);
        picker->setShowCalendar(true);
        picker->calendar()->setSelectedDate(day);
        QVERIFY(picker->press(QStringLiteral("OK")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        // Returning true reports the address as opened. The handler captures this object and stays
        // in place for all tests.
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return true;
        });
        // Only these three argument types are recorded; a test for another screen opened from the
        // details needs its type added here.
        screensAskedFor = testing::recordScreens<booking::BookaSaleFormArgs, LeadPdfArgs, AddSalesLeadArgs>();
    }

    void init()
    {
        h->reset();
        opened.clear();
        screensAskedFor->clear();
        // LeadSession is one instance and some of its values outlive a page:
        // updateSendsTheFormInOrder leaves the status id at "1". Each test therefore starts from a
        // signed-out session.
        Q_EMIT SessionSignals::instance().signedOut();
        // This number comes back as user_id in the requests, which updateSendsTheFormInOrder
        // checks.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Two assignees, so picking the second line must yield E-14; a page that took the first
        // one regardless would send E-12.
        backend().on(kDefaultsOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"assing_user_list\":[{\"trans_emp_id\":\"E-12\",\"trans_emp_name\":\"Vikram Shah\"},{\"trans_emp_id\":\"E-14\",\"trans_emp_name\":\"Meera Kulkarni\"}]"));
        backend().on(kUpdateOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Lead updated")));
    }

    void cleanup() { testing::closeAllDialogs(); }

    // The update and booking buttons depend on the edit flag alone, while Edit and the download
    // need the edit flag and clear contacts. Masking keeps the last four characters: 9876543210
    // becomes ******3210.
    void controlsFollowTheFlags_data()
    {
        QTest::addColumn<QString>("editFlag");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("phone");
        QTest::newRow("editable, in clear") << "1" << "1" << true << true << "9876543210";
        QTest::newRow("editable, masked") << "1" << "2" << true << false << "******3210";
        QTest::newRow("read only") << "0" << "1" << false << false << "9876543210";
    }

    // Runs the same steps for each combination, so steps that need the buttons are guarded by the
    // bar flag.
    void controlsFollowTheFlags()
    {
        QFETCH(QString, editFlag);
        QFETCH(QString, mask);
        QFETCH(bool, bar);
        QFETCH(bool, editing);
        QFETCH(QString, phone);
        QJsonObject lead = rahul();
        lead.insert("edit_flag", editFlag);
        SalesLeadDeatilsPage *p = openDetails(lead, mask);
        QCOMPARE(p->updateButton() != nullptr, bar);
        QCOMPARE(p->bookingButton() != nullptr, bar);
        // A withheld Edit button is not created at all, whereas the download button exists and is
        // only hidden.
        QCOMPARE(p->editButton() != nullptr, editing);
        QCOMPARE(p->downloadButton()->isVisible(), editing);
        QVERIFY(testing::showsText(p, phone));
        // The pickers answer only an editable lead; the remark and the box always.
        QTest::mouseClick(p->interestField(), Qt::LeftButton);
        ui::ChoiceDialog *d = testing::openTopLevel<ui::ChoiceDialog>();
        QCOMPARE(d != nullptr, bar);
        // The dialog has to go before the next steps, which type into and click on the page
        // beneath it.
        if (d)
            d->finish();
        QTest::keyClicks(p->remarkField(), QStringLiteral("ok"));
        QCOMPARE(p->remarkField()->toPlainText(), QStringLiteral("ok"));
        // The e-mail chip writes a mail only while the contacts are in clear.
        QWidget *mail = p->findChild<QWidget *>(QStringLiteral("leadEmailChip"));
        QTest::mouseClick(mail, Qt::LeftButton);
        // init() emptied the list, so the size counts this click alone. A read-only lead in clear
        // still opens the mail.
        QCOMPARE(opened.size(), mask == QLatin1String("2") ? 0 : 1);
        if (bar) {
            QVERIFY(testing::clickButton(p, QStringLiteral("PROCEED FOR BOOKING")));
            QCOMPARE(screensAskedFor->size(), 1);
            // The typed accessor doubles as a check: it gives null when the recorded screen was
            // opened with another argument type.
            const booking::BookaSaleFormArgs *form = screensAskedFor->first().args<booking::BookaSaleFormArgs>();
            QVERIFY(form);
            QCOMPARE(form->mode, QStringLiteral("BookNewSale"));
            QCOMPARE(form->mobileNumber, phone);
            QCOMPARE(form->emailId,
                     mask == QLatin1String("2") ? QString(18, QLatin1Char('*')) + QStringLiteral("e.in") : QStringLiteral("rahul.mehta@example.in"));
            QCOMPARE(form->buyerName, QStringLiteral("Rahul Mehta"));
            QCOMPARE(form->salesLeadId, QStringLiteral("9100"));
            QCOMPARE(screensAskedFor->first().context.towerName, QString()); // no tower name is handed over
        }
    }

    // Covers the card's title, the labels and colours of the history, and the lost reason's
    // condition.
    void cardRowsAndHistory()
    {
        QJsonObject lead = rahul();
        lead.insert("lead_stage_id_name", "Not interested");
        lead.insert("lost_reason_name", "Budget");
        QJsonArray details = lead.value("details").toArray();
        const QString f = QStringLiteral("dd-MM-yyyy");
        // Indexes 10 to 12 are the 11th to 13th entries. Dates are taken relative to today,
        // because the colour depends on the day the test runs.
        details[10] = followUp(11, QDate::currentDate().addDays(-1).toString(f));
        details[11] = followUp(12, QDate::currentDate().toString(f));
        details[12] = followUp(13, QDate::currentDate().addDays(1).toString(f));
        // The array was a copy, so the changed entries count only once it is put back.
        lead.insert("details", details);
        SalesLeadDeatilsPage *p = openDetails(lead);
        QCOMPARE(p->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        const QStringList labels = p->historyLabels();
        QCOMPARE(labels.size(), 13);
        QCOMPARE(labels.first(), QStringLiteral("1st Update"));
        // These three would read 11st, 12nd and 13rd if the ending followed the last digit alone.
        QCOMPARE(labels.mid(10), (QStringList{"11th Update", "12th Update", "13th Update"}));
        QVERIFY(testing::showsText(p, QStringLiteral("Lost Reason")));
        // Yesterday and today red, tomorrow black.
        const auto notifyColour = [p](int block) {
            auto *row = p->historyBlock(block)->findChild<QWidget *>(QStringLiteral("followUpNotify"));
            return row->findChild<ui::AppText *>(QStringLiteral("rowValue"))->style().color;
        };
        QCOMPARE(notifyColour(10), QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(notifyColour(11), QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(notifyColour(12), QColor(Qt::black));
        // The first entry has no notify date and must not be coloured as due.
        QCOMPARE(notifyColour(0), QColor(Qt::black));
        // The last entry's notify date is the form's start.
        QVERIFY(p->notifyBox()->isChecked());
        QCOMPARE(p->notifyField()->text(), QDate::currentDate().addDays(1).toString(f));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("leads-details"));
        p->findChild<QScrollArea *>()->verticalScrollBar()->setValue(900);
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("leads-details-history"));

        // Only "Not interested" in this very spelling shows the lost reason.
        lead.insert("lead_stage_id_name", "not interested");
        SalesLeadDeatilsPage *other = openDetails(lead, QStringLiteral("1"), QString());
        // The lead still carries a lost_reason_name; only the stage's lower-case "n" differs, so
        // the comparison has to respect case.
        QVERIFY(!testing::showsText(other, QStringLiteral("Lost Reason")));
        // Without a tower name this title ends in two spaces, unlike the dashboard's, which has
        // none.
        QCOMPARE(other->title(), QStringLiteral("SKYLINE HEIGHTS  "));
    }

    // An invalid QVariant stands for a key absent from the lead, which is not the same as an empty
    // text.
    void startValues_data()
    {
        QTest::addColumn<QVariant>("interest");
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("interestId");
        QTest::addColumn<QString>("statusText");
        QTest::newRow("Enquiry, opened") << QVariant("Enquiry") << QVariant("0") << "1" << "Opened";
        // "Hot" is in no list of interests: the field still shows it, but there is no id to go
        // with it.
        QTest::newRow("another interest text, approved") << QVariant("Hot") << QVariant("1") << "" << "Approved";
        // An unknown status is the opposite case: its id "5" is kept in the session while the
        // field stays blank.
        QTest::newRow("a status the server does not name") << QVariant("Potential") << QVariant("5") << "2" << "";
        QTest::newRow("no interest, no status") << QVariant() << QVariant() << "" << "";
    }

    void startValues()
    {
        QFETCH(QVariant, interest);
        QFETCH(QVariant, status);
        QFETCH(QString, interestId);
        QFETCH(QString, statusText);
        QJsonObject lead = rahul();
        // Both keys go first, so a row without a value really tests a lead that lacks them.
        lead.remove("lead_intrested");
        lead.remove("lead_buyer_status");
        if (interest.isValid())
            lead.insert("lead_intrested", interest.toString());
        if (status.isValid())
            lead.insert("lead_buyer_status", status.toString());
        SalesLeadDeatilsPage *p = openDetails(lead);
        const LeadSession &s = LeadSession::instance();
        QCOMPARE(p->interestField()->text(), interest.toString());
        // The page shows the texts, but the ids to be sent are held in LeadSession, so both sides
        // are checked.
        QCOMPARE(s.leadIntrestId, interestId);
        QCOMPARE(p->statusField()->text(), statusText);
        QCOMPARE(s.leadStatusId, status.toString());
        QVERIFY(!p->notifyBox()->isChecked()); // no follow-up names a notify date
        QVERIFY(p->assignField()->text().isEmpty());
    }

    // Changes each field away from its start value, then checks the ids and dates in the request,
    // the message, and what remains in the session after the page has closed.
    void updateSendsTheFormInOrder()
    {
        SalesLeadDeatilsPage *p = openDetails(rahul());
        QVERIFY(backend().waitFor(kDefaultsOp));
        QCOMPARE(backend().last(kDefaultsOp).fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        // The request has been seen above, but the assignee picker needs its answer, so this waits
        // until both names are stored.
        QVERIFY(testing::waitUntil([] { return LeadSession::instance().detailsLists.assingUserList.size() == 2; }));

        QTest::mouseClick(p->interestField(), Qt::LeftButton);
        ui::ChoiceDialog *d = openChoiceDialog();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Select Interest"));
        // Enquiry, the lead's own interest, is marked from the start.
        QCOMPARE(d->marks(), (QList<bool>{false, true, false}));
        QVERIFY(d->tapLine(2));
        // Waiting for the dialog to go keeps the next openChoiceDialog() from finding this one
        // again.
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));
        QCOMPARE(p->interestField()->text(), QStringLiteral("Potential"));

        QTest::mouseClick(p->statusField(), Qt::LeftButton);
        d = openChoiceDialog();
        QCOMPARE(d->lines(), (QStringList{"Opened", "Approved", "Cancelled"}));
        QVERIFY(d->tapLine(1));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));

        QTest::mouseClick(p->assignField(), Qt::LeftButton);
        d = openChoiceDialog();
        QCOMPARE(d->title(), QStringLiteral("Lead Assign To"));
        QVERIFY(d->tapLine(1));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));
        QCOMPARE(p->assignField()->text(), QStringLiteral("Meera Kulkarni"));

        const QDate revisit = QDate::currentDate().addDays(3);
        QTest::mouseClick(p->revisitField(), Qt::LeftButton);
        pickInCalendar(revisit);
        QCOMPARE(p->revisitField()->text(), revisit.toString("dd-MM-yyyy"));

        QTest::keyClicks(p->remarkField(), QStringLiteral("Asked for the floor plan"));
        // Ticking the box is what shows the notify field, so it must come before the field is
        // clicked.
        p->notifyBox()->click();
        QVERIFY(p->notifyField()->isVisible());
        // Five days ahead against three for the revisit, so the two dates cannot be swapped in the
        // request unnoticed.
        const QDate notify = QDate::currentDate().addDays(5);
        QTest::mouseClick(p->notifyField(), Qt::LeftButton);
        pickInCalendar(notify);

        QVERIFY(testing::clickButton(p, QStringLiteral("UPDATE")));
        QVERIFY(backend().waitFor(kUpdateOp));
        const auto r = backend().last(kUpdateOp);
        // Only the first ten keys and their order are fixed; what may follow is left open.
        QCOMPARE(r.fields.keys().mid(0, 10),
                 (QStringList{"user_id", "project_id", "towar_id", "lead_buyer_comment", "sales_lead_id",
                              "lead_buyer_intrest", "lead_buyer_status", "lead_notify", "assignto_id", "revisit_date"}));
        QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(r.field("lead_buyer_comment"), QStringLiteral("Asked for the floor plan"));
        QCOMPARE(r.field("sales_lead_id"), QStringLiteral("9100"));
        // The id of Potential is sent, not its name.
        QCOMPARE(r.field("lead_buyer_intrest"), QStringLiteral("2"));
        QCOMPARE(r.field("lead_buyer_status"), QStringLiteral("1"));
        QCOMPARE(r.field("lead_notify"), notify.toString("dd-MM-yyyy"));
        QCOMPARE(r.field("assignto_id"), QStringLiteral("E-14"));
        QCOMPARE(r.field("revisit_date"), revisit.toString("dd-MM-yyyy"));

        ui::MessageAlert *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Successfully updated a lead details"));
        QCOMPARE(alert->buttonTexts(), QStringList{QStringLiteral("CLOSE")});
        QVERIFY(p->notifyField()->text().isEmpty()); // only the notify date is cleared
        QCOMPARE(p->remarkField()->toPlainText(), QStringLiteral("Asked for the floor plan"));
        // CLOSE deletes the page, so from here on only the guarded pointer may be used, not the
        // raw one.
        QPointer<SalesLeadDeatilsPage> page(p);
        QVERIFY(alert->press(QStringLiteral("CLOSE")));
        QVERIFY(testing::waitUntil([&] { return !page; }));
        // A closed page leaves no remark, interest, assignee or revisit date behind.
        const LeadSession &s = LeadSession::instance();
        QVERIFY(s.updateRemark.isEmpty());
        QVERIFY(s.controllerRevisitdate.isEmpty());
        QVERIFY(s.leadIntrestId.isEmpty());
        QVERIFY(s.leadAssignToId.isEmpty());
        QVERIFY(!s.leadRevisitDate);
        QVERIFY(!s.leadNotifyOn);
        // The status id is the exception: it stays as last picked when the page closes.
        QCOMPARE(s.leadStatusId, QStringLiteral("1"));
    }

    // Interest, remark and a ticked notify date are required, and all three errors appear from one
    // press. The second half shows the least that gets through.
    void rulesStopTheUpdate()
    {
        QJsonObject lead = rahul();
        lead.remove("lead_intrested");
        SalesLeadDeatilsPage *p = openDetails(lead);
        // Ticked without a date, which is what makes the notify rule apply.
        p->notifyBox()->click();
        QVERIFY(testing::clickButton(p, QStringLiteral("UPDATE")));
        QCOMPARE(p->interestError(), QStringLiteral("(Interest Cannot Be Empty)"));
        QCOMPARE(p->remarkError(), QStringLiteral("(Remark Cannot Be Empty)"));
        QCOMPARE(p->notifyError(), QStringLiteral("(Notify Cannot Be Empty)"));
        p->findChild<QScrollArea *>()->verticalScrollBar()->setValue(560);
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("leads-details-rules"));
        QCOMPARE(backend().count(kUpdateOp), 0);
        // Unticked, the notify date is neither checked nor sent.
        p->notifyBox()->click();
        // A date is put in the hidden field on purpose, to show that the box and not the text
        // decides what is sent.
        p->notifyField()->setText(QStringLiteral("01-01-2099"));
        // The rule looks only at the text, so "Hot" passes although it has no id, and the interest
        // goes out empty.
        p->interestField()->setText(QStringLiteral("Hot"));
        QTest::keyClicks(p->remarkField(), QStringLiteral("x"));
        QVERIFY(testing::clickButton(p, QStringLiteral("UPDATE")));
        QVERIFY(backend().waitFor(kUpdateOp));
        QCOMPARE(backend().last(kUpdateOp).field("lead_notify"), QString());
        QCOMPARE(backend().last(kUpdateOp).field("lead_buyer_intrest"), QString());
        // The revisit date is optional: nothing was picked, no error was shown and an empty value
        // is sent.
        QCOMPARE(backend().last(kUpdateOp).field("revisit_date"), QString());
    }

    // The guard against a double update must hold both at the button and in update() itself, and
    // must lift again after a refusal.
    void updateSendsOnceWhileInFlightAndFailsQuietly()
    {
        SalesLeadDeatilsPage *p = openDetails(rahul());
        FakeBackend::Reply refused = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Not saved"));
        // The delay keeps the request under way long enough for the two further attempts below.
        refused.delayMs = 300;
        backend().onNext(kUpdateOp, refused);
        QTest::keyClicks(p->remarkField(), QStringLiteral("Call back"));
        QVERIFY(testing::clickButton(p, QStringLiteral("UPDATE")));
        QVERIFY(!p->updateButton()->isEnabled());
        QTest::mouseClick(p->updateButton(), Qt::LeftButton);
        // Called directly, because the disabled button already swallows the click and would hide a
        // missing guard in the method.
        p->update();
        QVERIFY(backend().waitFor(kUpdateOp));
        // The button coming back is the sign that the answer was dealt with; counting sooner could
        // miss a second request.
        QVERIFY(testing::waitUntil([p] { return p->updateButton()->isEnabled(); }));
        QCOMPARE(backend().count(kUpdateOp), 1);
        QVERIFY(testing::noAlertOpen());
        // A refusal keeps the typed remark, so the user can send it again.
        QCOMPARE(p->remarkField()->toPlainText(), QStringLiteral("Call back"));
        // Sent again, it goes.
        QVERIFY(testing::clickButton(p, QStringLiteral("UPDATE")));
        // The refusal was used up by the first request, so this one gets the standing answer from
        // init().
        QVERIFY(backend().waitFor(kUpdateOp, 2));
        QVERIFY(testing::waitForAlert());
    }

    // An update's answer reports only on the page on show: one that comes while
    // another screen covers the page shows nothing, and a message open when the
    // page goes (closed without its "CLOSE") goes with it.
    void updateAnswerReportsOnlyOnThePageOnShow_data()
    {
        QTest::addColumn<bool>("coveredBeforeTheAnswer");
        QTest::newRow("covered before the answer") << true;
        QTest::newRow("closed under its message") << false;
    }

    void updateAnswerReportsOnlyOnThePageOnShow()
    {
        QFETCH(bool, coveredBeforeTheAnswer);
        SalesLeadDeatilsPage *p = openDetails(rahul());
        FakeBackend::Reply saved = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Lead updated"));
        // Leaves time to cover the page before the answer arrives.
        saved.delayMs = 300;
        backend().onNext(kUpdateOp, saved);
        QTest::keyClicks(p->remarkField(), QStringLiteral("Call back"));
        QVERIFY(testing::clickButton(p, QStringLiteral("UPDATE")));
        QPointer<SalesLeadDeatilsPage> page(p);
        if (coveredBeforeTheAnswer) {
            auto *cover = new QWidget;
            ui::Navigator::instance().push(cover);
            // The covered page still handles its answer and frees the button; only the message is
            // held back.
            QVERIFY(testing::waitUntil([p] { return p->updateButton()->isEnabled(); }));
            QVERIFY(testing::noAlertOpen());
            // Back on the page: it stays, with nothing over it.
            ui::Navigator::instance().pop();
            QCOMPARE(ui::Navigator::instance().current(), p);
            QVERIFY(testing::noAlertOpen());
        } else {
            QVERIFY(testing::waitForAlert());
            // Removes the page without anyone pressing CLOSE, so the message has to go by itself.
            ui::Navigator::instance().clear();
            // Runs pending deleteLater() calls at once; otherwise the guarded pointer could still
            // be set at the next line.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!page);
            QVERIFY(testing::noAlertOpen());
        }
        QCOMPARE(backend().count(kUpdateOp), 1);
    }

    // The two screens opened from the details differ on return: the edit form can close the
    // details with it, the PDF page does not.
    void editAndPdfOpenByKey()
    {
        SalesLeadDeatilsPage *p = openDetails(rahul());
        QVERIFY(testing::clickButton(p, QStringLiteral("Edit")));
        QCOMPARE(screensAskedFor->size(), 1);
        QVERIFY(screensAskedFor->at(0).args<AddSalesLeadArgs>());
        QCOMPARE(screensAskedFor->at(0).args<AddSalesLeadArgs>()->clientAccess, QStringLiteral("https://forms.example.in/client/101"));
        // The form closed by its back arrow closes the details as well.
        QPointer<SalesLeadDeatilsPage> page(p);
        // The result text makes the difference: popped with "leave-details", the details close
        // too, while the plain pop further down leaves them open.
        ui::Navigator::instance().pop(QStringLiteral("leave-details"));
        QVERIFY(testing::waitUntil([&] { return !page; }));

        p = openDetails(rahul());
        p->downloadButton()->click();
        QVERIFY(screensAskedFor->last().args<LeadPdfArgs>());
        QCOMPARE(screensAskedFor->last().args<LeadPdfArgs>()->leadId, std::optional<QString>(QStringLiteral("9100")));
        // Back from the PDF, the details stay.
        page = p;
        ui::Navigator::instance().pop();
        // Gives a close that was merely queued the chance to happen, so the check that the page is
        // still there means something.
        QTest::qWait(20);
        QVERIFY(page);
    }

    // Follows a PDF from the answer naming it to the viewer, then the two cases without a file or
    // an id.
    void pdfPage()
    {
        // The answer gives folder and file name apart; the page joins them with a slash into the
        // address checked below.
        backend().onNext(kPdfOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            QByteArray("\"filename\":{\"filePath\":\"") + backend().baseUrl().toUtf8() + "/files/leads\",\"fileName\":\"lead-9100.pdf\"}"));
        // The file itself is served under the path that the joined address leads to.
        backend().onPath(QStringLiteral("/files/leads/lead-9100.pdf"),
                         FakeBackend::Reply{200, testing::readSourceFile(QStringLiteral("tools/demo-backend/fixtures/media/images/sales-lead/lead-9100.pdf")), "application/pdf"});
        auto *pdf = new TenantPdfView(QStringLiteral("9100"));
        h->show(pdf);
        QVERIFY(backend().waitFor(kPdfOp));
        const auto r = backend().last(kPdfOp);
        QCOMPARE(r.fields.keys().mid(0, 3), (QStringList{"user_id", "fluter", "lead_id"}));
        QCOMPARE(r.field("fluter"), QStringLiteral("1"));
        QCOMPARE(r.field("lead_id"), QStringLiteral("9100"));
        QVERIFY(testing::waitUntil([pdf] { return pdf->body() == TenantPdfView::Body::Shown; }));
        QCOMPARE(pdf->title(), QStringLiteral("lead-9100.pdf"));
        QCOMPARE(pdf->address(), backend().baseUrl() + QStringLiteral("/files/leads/lead-9100.pdf"));
        QCOMPARE(pdf->documentWidth(), 700);
        pdf->zoomOutButton()->click();
        // The width moves between two values here: zoomOutButton() goes from 700 to 940 and
        // zoomInButton() back to 700.
        QCOMPARE(pdf->documentWidth(), 940);
        pdf->zoomInButton()->click();
        QCOMPARE(pdf->documentWidth(), 700);
        pdf->downloadButton()->click();
        // The download hands the address to the system opener, and exactly once.
        QCOMPARE(opened, QList<QUrl>{QUrl(pdf->address())});
        // The page counts as shown before the viewer has finished with the document, so the
        // picture waits until loading has ended, whatever its outcome.
        QVERIFY(testing::waitUntil([pdf] { return pdf->viewer()->status() != ui::PdfViewer::Status::Loading; }));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("leads-pdf"));

        // No id sends an empty one; an answer without a file offers "Retry".
        backend().onNext(kPdfOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        auto *empty = new TenantPdfView(std::nullopt);
        h->show(empty);
        QVERIFY(backend().waitFor(kPdfOp, 2));
        QCOMPARE(backend().last(kPdfOp).field("lead_id"), QString());
        QVERIFY(testing::waitUntil([empty] { return empty->body() == TenantPdfView::Body::Failed; }));
        QVERIFY(testing::clickButton(empty, QStringLiteral("Retry")));
        // The third request proves that "Retry" asks again; what it is answered with is not
        // checked.
        QVERIFY(backend().waitFor(kPdfOp, 3));
    }
};

ORVANE_TEST_MAIN(TstLeadDetails)
#include "tst_leaddetails.moc"
