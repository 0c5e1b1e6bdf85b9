// The lead form driven against the fake backend: the 48 fields of a new and
// of a corrected lead in order, every rule of an empty form at once, the
// pickers (choice and tick lists, the partner search, BHK against flat), the
// custom values, the duplicate-phone check and the code dialogs, and what a
// failed or slow save leaves behind.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/SessionSignals.h"
#include "modules/leads/AddSalesLeadPage.h"
#include "modules/leads/LeadCodeDialog.h"
#include "modules/leads/LeadCustomDialog.h"
#include "modules/leads/LeadFormRules.h"
#include "modules/leads/LeadSession.h"
#include "ui/Alerts.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/OtpField.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace orvane;
using namespace orvane::leads;
using orvane::testing::FakeBackend;

namespace {

// These names do two jobs: they script the fake backend's replies, and they look up what was sent.
// If the form used a different name, the wait for that request would fail.
const QString kAddOp = QStringLiteral("ws-sales-lead-add");
const QString kOtherOp = QStringLiteral("ws-lead-other-add");
const QString kPhoneOp = QStringLiteral("ws-lead-phone-exit");
const QString kRegionOp = QStringLiteral("ws-lead-region-list");

// The order is part of the check. The list is compared with the first 48 keys of a recorded
// request, so swapping two fields fails the test even when every value is right. Keys after the
// 48th are not looked at.
const QStringList kLeadAddFields{
    "buyer_type", "funding_type", "user_id", "project_id", "towar_id", "lead_buyer_name", "lead_buyer_phone",
    "lead_buyer_email_id", "lead_requirement", "lead_buyer_budget", "lead_buyer_source", "lead_buyer_intrest",
    "lead_buyer_comment", "broker_id", "lead_buyer_flat", "lead_source_manage", "lead_closing_manager", "email_verify",
    "sms_verify", "bank_name", "bank_account_holder_name", "bank_account_no", "bank_ifsc", "bank_branch",
    "lead_buyer_location", "lead_buyer_notify", "assignto_id", "ethinicity_id", "mst_sales_lead_id", "sub_source_id",
    "revisit_date", "location_id", "lead_stage_id", "lost_reason_id", "area_range_name", "area_range_id",
    "lead_buyer_budget_id", "lead_buyer_source_id", "lead_buyer_region", "region_id", "age", "alternate_phone",
    "nationality", "campaign", "current_owner", "current_configuration", "pincode", "lead_created_date"};

// Builds the lists afresh on each call, so a value that one test adds cannot reach the next. The
// entries are chosen to collide: near-equal stages, equal interest names, two partners that share
// a search text. Tests address entries by position, so inserting one in the middle changes what
// they pick.
LeadReferenceLists formLists()
{
    LeadReferenceLists l;
    l.requirementFilter = {QStringLiteral("2 BHK"), QStringLiteral("3 BHK")};
    // The flat's name and the value sent for it differ. The field shows "A-1204", while
    // lead_buyer_flat carries "1204".
    l.flatDetails = {FlatDetail{QStringLiteral("A-1204"), QStringLiteral("2 BHK"), QStringLiteral("1204"), {}, {}, {}}};
    l.rangeList = {{QStringLiteral("1"), QStringLiteral("50L - 75L")}, {QStringLiteral("2"), QStringLiteral("75L - 1Cr")}};
    l.sourceList = {{QStringLiteral("1"), QStringLiteral("Website")}, {QStringLiteral("2"), QStringLiteral("Walk-in")}};
    l.subSources = {{QStringLiteral("1"), QStringLiteral("Google")}};
    l.leadStage = {{QStringLiteral("1"), QStringLiteral("New")}, {QStringLiteral("4"), QStringLiteral("Not Interested")},
                   {QStringLiteral("5"), QStringLiteral("not interested ")}};
    l.lostReason = {{QStringLiteral("1"), QStringLiteral("Budget")}};
    // The names carry their unit, so the duplicate check has to recognise a bare "1200" as the
    // second entry.
    l.areaRangeList = {{QStringLiteral("1"), QStringLiteral("800 Sqft")}, {QStringLiteral("2"), QStringLiteral("1200 Sqft")}};
    l.intrestFilters = {{QStringLiteral("0"), QStringLiteral("Lucrative")}, {QStringLiteral("2"), QStringLiteral("Potential")},
                        {QStringLiteral("9"), QStringLiteral("Potential")}};
    // The search text "PRIM" fits the first and third partner but not the second, so a filtered
    // list has a gap and a row's place on screen differs from its index.
    l.brokerFilters = {BrokerList{QStringLiteral("61"), QStringLiteral("Prime Realty")},
                       BrokerList{QStringLiteral("62"), QStringLiteral("Nest Finders")},
                       BrokerList{QStringLiteral("63"), QStringLiteral("Primrose Homes")}};
    l.assingUserList = {AssingUserList{QStringLiteral("E-12"), QStringLiteral("Vikram Shah")},
                        AssingUserList{QStringLiteral("E-14"), QStringLiteral("Meera Kulkarni")}};
    l.location = {{QStringLiteral("1"), QStringLiteral("Pune")}, {QStringLiteral("2"), QStringLiteral("Mumbai")}};
    return l;
}

// Waits for the dialog instead of looking once, because it may appear only after events have run.
// Most callers check the pointer before using it.
ui::ChoiceDialog *choiceOpen() { return testing::waitForTopLevel<ui::ChoiceDialog>(); }

// A dialog may still be a top-level window for a moment after it is told to close. Without this
// wait the next search for a dialog could return the old one.
bool choiceClosed()
{
    return testing::waitUntil([] { return !testing::openTopLevel<ui::ChoiceDialog>(); });
}

} // namespace

// One window harness serves the whole class, and init() puts the shared state back before each
// test or data row. A test opens a form, drives it through its pickers and buttons, then compares
// what the backend recorded with what the form shows. The LeadSession, Preferences and Navigator
// instances are process-wide, so whatever a test changes there lasts until init() sets it again.
class TstLeadForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // The form receives this by address, so values the user adds in the form turn up here, as
    // customValues() checks. It has to outlive each page that points to it.
    LeadReferenceLists lists;
    // Gathers the result each form hands back when it leaves the navigator. A saved new lead gives
    // an empty value, and leaving a correction gives "leave-details".
    QList<QVariant> closedWith;

    FakeBackend &backend() { return h->backend(); }

    // Without a lead this opens the form for a new one, with a lead it opens a correction. The
    // form is pushed over a blank widget and its result is collected in closedWith. The returned
    // pointer is good only while the page is open: leaving the form destroys it.
    AddSalesLeadPage *openForm(std::optional<SalesLead> lead = std::nullopt, const QString &tower = QStringLiteral("Tower A"))
    {
        h->show(new QWidget);
        AddSalesLeadPage::Arguments a;
        a.projectId = QStringLiteral("101");
        a.projectName = QStringLiteral("Skyline Heights");
        a.towarId = QStringLiteral("201");
        a.towarName = tower;
        a.clientAccess = QStringLiteral("https://forms.example.in/client/101");
        a.dataEdit = lead;
        // Despite its name this flag is true for a new lead and false for a correction.
        a.dataEditBool = !lead;
        a.lists = &lists;
        auto *p = new AddSalesLeadPage(a);
        ui::Navigator::instance().push(p, [this](const QVariant &r) { closedWith << r; });
        testing::waitUntil([p] { return p->isVisible(); });
        QTest::qWait(10); // the first frame, then the lead's values
        return p;
    }

    void choose(AddSalesLeadPage *p, const QString &picker, int line)
    {
        p->openPicker(picker);
        ui::ChoiceDialog *d = choiceOpen();
        QVERIFY(d);
        QVERIFY(d->tapLine(line));
        // A choice list may close after the tap while a tick list stays open. The short wait lets
        // the first kind go, and whatever is still open afterwards is finished by hand.
        if (testing::openTopLevel<ui::ChoiceDialog>())
            QTest::qWait(10);
        if (auto *still = testing::openTopLevel<ui::ChoiceDialog>())
            still->finish();
        QVERIFY(choiceClosed());
    }

    // Gives just enough to pass the rules of a new lead. Choosing a BHK settles both the
    // requirement and the flat message, so no flat is picked. The lines chosen are "3 BHK", "50L -
    // 75L", "Walk-in" and "Potential", and the add test compares their ids. The tenth phone digit
    // also starts the duplicate check, which init() answers with "0".
    void fillRequired(AddSalesLeadPage *p)
    {
        QTest::keyClicks(p->field("leadFullName"), QStringLiteral("Sneha Kulkarni"));
        QTest::keyClicks(p->field("leadPhone"), QStringLiteral("9822012345"));
        choose(p, QStringLiteral("leadBhk"), 1);
        choose(p, QStringLiteral("leadBudget"), 0);
        choose(p, QStringLiteral("leadSource"), 1);
        choose(p, QStringLiteral("leadInterest"), 1);
        QTest::keyClicks(p->remarkField(), QStringLiteral("Walked in on Sunday"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>(QSize(1280, 860));
        // The countdown starts at 30, so at 20 ms a tick it runs out in about 600 ms and a test
        // can wait for the resend state.
        LeadCodeDialog::setTickMs(20);
        // Answers each request to open an address with success without opening anything, so no
        // browser starts during the run.
        ui::SystemOpener::setHandler([](const QUrl &) { return true; });
    }

    // Runs before every test and every data row. The order counts: reset and sign-out come first,
    // then the lists, the stored number and the standing replies that the forms rely on.
    void init()
    {
        h->reset();
        closedWith.clear();
        // Sent before the session lists are filled below, so that anything cleared on sign-out is
        // cleared first and the test's own values remain.
        Q_EMIT SessionSignals::instance().signedOut();
        lists = formLists();
        LeadSession::instance().detailsLists.nationality = {{QStringLiteral("1"), QStringLiteral("Indian")}};
        LeadSession::instance().detailsLists.campaign = {{QStringLiteral("3"), QStringLiteral("Gudi Padwa offer")}};
        // The stored number stands for the signed-in user. One row of the save test removes it,
        // and setting it here again keeps that from reaching later tests.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // A reply set with on() stands for the whole test, while onNext() puts a single reply in
        // front of it. Tests that need a refusal or a slow answer use the second and fall back to
        // these afterwards.
        backend().on(kAddOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Lead Added Successfully")));
        backend().on(kPhoneOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("New number")));
        // The third argument adds the region list to the envelope. Its two entries are why tests
        // wait until regions() holds 2.
        backend().on(kRegionOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                                      "\"region_list\":[{\"id\":\"11\",\"name\":\"Baner\"},{\"id\":\"12\",\"name\":\"Aundh\"}]"));
    }

    // Qt Test calls this after a failed test too. A QVERIFY that fails leaves the function at once
    // and may leave a dialog open, which the next test would then find in place of its own.
    void cleanup() { testing::closeAllDialogs(); }

    // An empty form has to report all its broken rules together and not stop at the first. It must
    // also show one alert, leave no loading overlay behind and send nothing.
    void emptyFormShowsEveryRule()
    {
        AddSalesLeadPage *p = openForm();
        QCOMPARE(p->heading(), QStringLiteral("ADD LEAD"));
        QVERIFY(p->rowShown("revisit") && p->rowShown("assign") && p->rowShown("remark") && p->rowShown("notify"));
        // The bank row belongs to a correction, as editPrefillsAndSends() shows, and the
        // lost-reason row stays hidden until the stage asks for it.
        QVERIFY(!p->rowShown("bank"));
        QVERIFY(!p->rowShown("lostReason"));
        QVERIFY(p->rowShown("cp"));
        QVERIFY(testing::clickButton(p, QStringLiteral("SAVE")));
        // The list is compared whole, so a missing, extra or reordered message fails. Requirement
        // and flat both complain here, although either a BHK or a flat alone clears the two of
        // them.
        QCOMPARE(p->messages(), (QStringList{"(Full Name Cannot Be Empty)", "(Phone No Cannot Be Empty)",
                                             "(Requirement Address Cannot Be Empty)", "(Flat Cannot Be Empty)",
                                             "(Budget Cannot Be Empty)", "(Source Cannot Be Empty)",
                                             "(Interest Cannot Be Empty)", "(Remark Cannot Be Empty)"}));
        ui::MessageAlert *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Please fill all mandatory field"));
        QVERIFY(!ui::LoadingOverlay::isShowing(p));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("leads-form-rules"));
        alert->press(QStringLiteral("CLOSE"));
        QCOMPARE(backend().count(kAddOp), 0);
    }

    // Each row changes one thing against a set of texts that passes, so an unexpected message
    // points to a single rule. Nine and ten digits stand on either side of the phone limit.
    void rules_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("notifyOn");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("nine digits") << "982201234" << "New" << false << QStringList{"(Enter Valid Phone Number)"};
        QTest::newRow("ten digits") << "9822012345" << "New" << false << QStringList{};
        QTest::newRow("Not Interested asks a lost reason") << "9822012345" << "Not Interested" << false
                                                          << QStringList{"(Lost Reason Cannot Be Empty)"};
        QTest::newRow("a trailing blank does not") << "9822012345" << "not interested " << false << QStringList{};
        QTest::newRow("notify ticked without a date") << "9822012345" << "New" << true << QStringList{"(Notify Cannot Be Empty)"};
    }

    // Calls the rule check directly, with no window or backend. The same texts are then checked
    // once more as a correction.
    void rules()
    {
        QFETCH(QString, phone);
        QFETCH(QString, stage);
        QFETCH(bool, notifyOn);
        QFETCH(QStringList, messages);
        LeadFormTexts t;
        t.fullName = QStringLiteral("A");
        t.phone = phone;
        // A flat without a requirement is enough, the counterpart of fillRequired(), which gives a
        // BHK without a flat.
        t.flat = QStringLiteral("A-1204");
        t.budget = t.source = t.interest = t.remark = QStringLiteral("x");
        t.stage = stage;
        t.notifyOn = notifyOn;
        // Comparing the whole list also catches a rule that fires when it should not, which a
        // search for one message would miss.
        QCOMPARE(checkLeadForm(t).all(), messages);
        t.addMode = false; // a correction has no remark or notify rule
        t.remark.clear();
        // Only these two messages are ruled out. The row's own message, such as the one for nine
        // digits, may still be in the list, so the whole list is not compared here.
        QVERIFY(!checkLeadForm(t).all().contains(QStringLiteral("(Remark Cannot Be Empty)")));
        QVERIFY(!checkLeadForm(t).all().contains(QStringLiteral("(Notify Cannot Be Empty)")));
    }

    // An empty message means the entry is accepted. The entries are tested against formLists(), so
    // a row such as "1200" depends on "1200 Sqft" being in that list.
    void duplicates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("lost reason in other case") << "lost" << "BUDGET" << "Entered Lost Reason has already exists.";
        QTest::newRow("a new lost reason") << "lost" << "Possession date" << "";
        QTest::newRow("bare figure of an area with sqft") << "area" << "1200" << "Entered Rera Area already exists.";
        QTest::newRow("the area's full name passes") << "area" << "1200 Sqft" << "";
        QTest::newRow("requirement in other case") << "requirement" << "3 bhk" << "Entered Requirement has already exists.";
        QTest::newRow("empty passes") << "requirement" << "" << "";
    }

    // The kind selects one of three checks. Any kind other than "lost" or "area" falls through to
    // the requirement check, so a misspelt kind in the table would test the wrong function.
    void duplicates()
    {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        const LeadReferenceLists l = formLists();
        const QString got = kind == QLatin1String("lost") ? lostReasonDuplicate(l.lostReason, entry)
                            : kind == QLatin1String("area") ? carpetAreaDuplicate(l.areaRangeList, entry)
                                                            : requirementDuplicate(l.requirementFilter, entry);
        QCOMPARE(got, message);
    }

    // Fills a form, saves it and checks the request field by field, covering chosen values,
    // converted ones and the defaults of fields nobody touched. It ends with the answer's message
    // in an alert and the form leaving the navigator.
    void addSendsAllFieldsInOrder()
    {
        AddSalesLeadPage *p = openForm();
        fillRequired(p);
        p->setOwnerType(QStringLiteral("Investor"));
        p->setFundingType(QStringLiteral("Sell to Asset"));
        choose(p, QStringLiteral("leadNationality"), 0);
        choose(p, QStringLiteral("leadCampaign"), 0);
        p->addAlternatePhone();
        // A new form starts with one alternate number, so a single addition makes two. The wait is
        // needed because the new field may appear only after events have run.
        QVERIFY(testing::waitUntil([p] { return p->alternateFields().size() == 2; }));
        QVERIFY(testing::clickButton(p, QStringLiteral("SAVE")));
        QVERIFY(backend().waitFor(kAddOp));
        const auto r = backend().last(kAddOp);
        QCOMPARE(r.fields.keys().mid(0, 48), kLeadAddFields);
        QCOMPARE(r.field("buyer_type"), QStringLiteral("1"));
        QCOMPARE(r.field("funding_type"), QStringLiteral("2"));
        QCOMPARE(r.field("lead_buyer_name"), QStringLiteral("Sneha Kulkarni"));
        // A BHK is sent as the requirement and leaves the flat empty. The correction below shows
        // the reverse, with the flat's value sent and the requirement empty.
        QCOMPARE(r.field("lead_requirement"), QStringLiteral("3 BHK"));
        QCOMPARE(r.field("lead_buyer_flat"), QString());
        QCOMPARE(r.field("lead_buyer_budget"), QStringLiteral("50L - 75L"));
        QCOMPARE(r.field("lead_buyer_budget_id"), QStringLiteral("1"));
        QCOMPARE(r.field("lead_buyer_source_id"), QStringLiteral("2"));
        QCOMPARE(r.field("lead_buyer_intrest"), QStringLiteral("2"));
        QCOMPARE(r.field("lead_buyer_comment"), QStringLiteral("Walked in on Sunday"));
        // Untouched fields do not share one default. These two send "0", while the lead id, the
        // bank name and the creation date of a new lead are sent empty.
        QCOMPARE(r.field("ethinicity_id"), QStringLiteral("0"));
        QCOMPARE(r.field("lead_source_manage"), QStringLiteral("0"));
        QCOMPARE(r.field("mst_sales_lead_id"), QString());
        QCOMPARE(r.field("bank_name"), QString());
        QCOMPARE(r.field("nationality"), QStringLiteral("1"));
        QCOMPARE(r.field("campaign"), QStringLiteral("3"));
        QCOMPARE(r.field("sms_verify"), QStringLiteral("0"));
        // The entry the form starts with holds an empty text, while an added one has no value
        // until something is typed, so the same blank field is sent once as "" and once as null.
        QCOMPARE(r.field("alternate_phone"), QStringLiteral("[{\"mobilenumber\":\"\"},{\"mobilenumber\":null}]"));
        QCOMPARE(r.field("lead_created_date"), QString());
        ui::MessageAlert *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Lead Added Successfully"));
        QCOMPARE(alert->buttonTexts(), QStringList{QStringLiteral("OKAY")});
        QVERIFY(!ui::LoadingOverlay::isShowing(p));
        // The page is destroyed after OKAY, and QPointer turns null at that moment. Waiting for it
        // proves that the page has gone without touching the raw pointer again.
        QPointer<AddSalesLeadPage> page(p);
        alert->press(QStringLiteral("OKAY"));
        QVERIFY(testing::waitUntil([&] { return !page; }));
        QCOMPARE(closedWith.last(), QVariant()); // a new lead: only the form closes
    }

    // Opens a stored lead, checks each prefilled field and the region request that opening causes,
    // then changes the phone to and fro and saves. The request must name the lead by its id and
    // carry the stored values the user never touched.
    void editPrefillsAndSends()
    {
        const QJsonObject full{{"mst_sales_lead_id", "9100"}, {"lead_buyer_name", "Rahul Mehta"},
                               {"lead_buyer_phone", "9876543210"}, {"lead_buyer_email", "rahul@example.in"},
                               {"lead_requirement", "A-1204"}, {"lead_flat_id_fk", "1204"}, {"lead_budget_value", "75L - 1Cr"},
                               {"lead_budget_id_fk", "2"}, {"lead_source", "Website"}, {"lead_source_id_fk", "1"},
                               {"lead_intrested", "Potential"}, {"sms_verify", "1"}, {"email_verify", "0"},
                               {"buyer_type_id_fk", "0"}, {"funding_type_id_fk", "0"}, {"location_id_fk", "1"},
                               {"lead_location", "Pune"}, {"lead_bank_name", "State Bank"},
                               {"lead_buyer_created_at", "2024-02-01 10:00:00"},
                               {"alternate_phone", QJsonArray{QJsonObject{{"mobilenumber", "9000000001"}}}}};
        // The lead is read from JSON instead of being filled member by member, so the key names
        // are tested along with the form. The result is dereferenced unchecked, so the text above
        // has to stay readable as a lead.
        SalesLead lead = *fromJsonText<SalesLead>(QJsonDocument(full).toJson());
        AddSalesLeadPage *p = openForm(lead, QString());
        // The project name is shown in capitals and followed by two blanks. The tower was passed
        // empty, so nothing comes after them.
        QCOMPARE(p->title(), QStringLiteral("SKYLINE HEIGHTS  "));
        QCOMPARE(p->heading(), QStringLiteral("EDIT LEAD"));
        QVERIFY(!p->rowShown("revisit") && !p->rowShown("assign") && !p->rowShown("remark") && !p->rowShown("notify"));
        QVERIFY(p->rowShown("bank"));
        QCOMPARE(p->ownerType(), QStringLiteral("End Buyer"));
        // The stored requirement "A-1204" is the name of a known flat, so it fills the flat field
        // and leaves the BHK field empty.
        QCOMPARE(p->field("leadFlat")->text(), QStringLiteral("A-1204"));
        QVERIFY(p->field("leadBhk")->text().isEmpty());
        QCOMPARE(p->choice("lead_buyer_intrest"), QStringLiteral("9")); // the last of equal names
        QCOMPARE(p->phoneVerified(), QStringLiteral("1"));
        QVERIFY(!p->phoneVerifyButton()->isVisible());
        // Taken from lead_buyer_created_at: "2024-02-01 10:00:00" loses its time and is shown with
        // the day first.
        QCOMPARE(p->field("leadDate")->text(), QStringLiteral("01-02-2024"));
        QCOMPARE(p->alternateFields().size(), 1);
        // The stored city has the id "1", and the form asks for its regions on opening, without
        // any action by the user.
        QVERIFY(backend().waitFor(kRegionOp));
        QCOMPARE(backend().last(kRegionOp).fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "location_id"}));
        QCOMPARE(backend().last(kRegionOp).field("location_id"), QStringLiteral("1"));
        QVERIFY(testing::waitUntil([p] { return p->regions().size() == 2 && !ui::CustomLoading::isShowing(p); }));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("leads-form-edit"));

        // Another number loses the verification, the stored one gets it back.
        QLineEdit *phone = p->field("leadPhone");
        // Verification is tied to the number stored with the lead. One changed digit gives "0",
        // and typing the stored number back gives "1" with no new code asked for.
        phone->setText(QStringLiteral("9876543211"));
        QCOMPARE(p->phoneVerified(), QStringLiteral("0"));
        phone->setText(QStringLiteral("9876543210"));
        QCOMPARE(p->phoneVerified(), QStringLiteral("1"));

        // The revisit row is hidden in a correction, yet the request still carries a revisit date,
        // which comes from this shared session value.
        LeadSession::instance().controllerRevisitdate = QStringLiteral("20-03-2024"); // left by the details
        QVERIFY(testing::clickButton(p, QStringLiteral("SAVE")));
        QVERIFY(backend().waitFor(kAddOp));
        const auto r = backend().last(kAddOp);
        QCOMPARE(r.fields.keys().mid(0, 48), kLeadAddFields);
        QCOMPARE(r.field("mst_sales_lead_id"), QStringLiteral("9100"));
        // The remark and notify rows are hidden in a correction, and their fields are still sent,
        // but empty, so the order of the 48 keys does not change.
        QCOMPARE(r.field("lead_buyer_comment"), QString());
        QCOMPARE(r.field("lead_buyer_notify"), QString());
        QCOMPARE(r.field("revisit_date"), QStringLiteral("20-03-2024"));
        QCOMPARE(r.field("lead_buyer_flat"), QStringLiteral("1204"));
        QCOMPARE(r.field("lead_requirement"), QString());
        QCOMPARE(r.field("bank_name"), QStringLiteral("State Bank"));
        QCOMPARE(r.field("alternate_phone"), QStringLiteral("[{\"mobilenumber\":\"9000000001\"}]"));
        QCOMPARE(r.field("sms_verify"), QStringLiteral("1"));
        QCOMPARE(r.field("buyer_type"), QStringLiteral("0"));
        ui::MessageAlert *alert = testing::waitForAlert();
        QVERIFY(alert);
        alert->press(QStringLiteral("OKAY"));
        QVERIFY(testing::waitUntil([this] { return !closedWith.isEmpty(); }));
        QCOMPARE(closedWith.last().toString(), QStringLiteral("leave-details"));
    }

    // An entirely empty lead shows what the form falls back to: an owner and a funding type are
    // set, unset choices get their own defaults, and the date is today's.
    void prefillDefaultsForALeadWithoutKeys()
    {
        AddSalesLeadPage *p = openForm(SalesLead{});
        QCOMPARE(p->ownerType(), QStringLiteral("Investor"));
        QCOMPARE(p->fundingType(), QStringLiteral("Bank Funding"));
        // The form keeps a single blank for a missing city, but the region request below sends "0"
        // in its place.
        QCOMPARE(p->choice("location_id"), QStringLiteral(" "));
        QCOMPARE(p->choice("lead_source_manage"), QStringLiteral("0"));
        QCOMPARE(p->choice("lead_buyer_flat"), QStringLiteral("0"));
        QCOMPARE(p->field("leadDate")->text(), QDate::currentDate().toString("dd-MM-yyyy"));
        QVERIFY(backend().waitFor(kRegionOp));
        QCOMPARE(backend().last(kRegionOp).field("location_id"), QStringLiteral("0"));
        // A correction without stored numbers starts with no alternate field at all, whereas a new
        // form starts with one empty field.
        QVERIFY(p->alternateFields().isEmpty()); // the add icon alone
        // Back arrow of a correction closes the details too.
        p->goBack();
        QVERIFY(testing::waitUntil([this] { return !closedWith.isEmpty(); }));
        QCOMPARE(closedWith.last().toString(), QStringLiteral("leave-details"));
    }

    // Goes through the kinds of picker in one form, since they differ in whether a tap closes the
    // dialog, whether a second tap clears, and what a cleared value is: "0" for staff, empty for a
    // partner.
    void pickersToggleAndExclude()
    {
        AddSalesLeadPage *p = openForm();
        // A staff dialog: a tap chooses, a second tap on the same row clears to "0".
        p->openPicker(QStringLiteral("leadSourceManager"));
        ui::ChoiceDialog *d = choiceOpen();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Lead Source Manager"));
        QVERIFY(d->tapLine(1));
        QCOMPARE(p->choice("lead_source_manage"), QStringLiteral("E-14"));
        QCOMPARE(p->field("leadSourceManager")->text(), QStringLiteral("Meera Kulkarni"));
        QVERIFY(testing::openTopLevel<ui::ChoiceDialog>()); // it stays open
        QVERIFY(d->tapLine(1));
        QCOMPARE(p->choice("lead_source_manage"), QStringLiteral("0"));
        QVERIFY(p->field("leadSourceManager")->text().isEmpty());
        d->press(QStringLiteral("CLOSE"));
        QVERIFY(choiceClosed());

        // The partner search in capitals, then a tap on the second row shown.
        p->openPicker(QStringLiteral("leadCp"));
        d = choiceOpen();
        QVERIFY(d && d->searchField());
        QTest::keyClicks(d->searchField(), QStringLiteral("PRIM"));
        QCOMPARE(d->shownLines(), (QList<int>{0, 2}));
        QVERIFY(d->tapLine(2));
        QCOMPARE(p->choice("broker_id"), QStringLiteral("63"));
        QVERIFY(d->tapLine(2));
        QCOMPARE(p->choice("broker_id"), QString()); // the partner's empty value
        d->finish();
        QVERIFY(choiceClosed());
        p->openPicker(QStringLiteral("leadCp"));
        d = choiceOpen();
        QCOMPARE(d->searchText(), QString()); // every opening starts afresh
        d->finish();
        QVERIFY(choiceClosed());

        // A choice list never clears; BHK and flat exclude each other.
        choose(p, QStringLiteral("leadBudget"), 1);
        choose(p, QStringLiteral("leadBudget"), 1);
        QCOMPARE(p->choice("lead_buyer_budget_id"), QStringLiteral("2"));
        choose(p, QStringLiteral("leadBhk"), 0);
        // Choosing a flat empties the BHK text, and choosing a BHK empties both the flat's text
        // and its stored value. Without the second half the request could name a flat the user no
        // longer sees.
        choose(p, QStringLiteral("leadFlat"), 0);
        QVERIFY(p->field("leadBhk")->text().isEmpty());
        QCOMPARE(p->choice("lead_buyer_flat"), QStringLiteral("1204"));
        choose(p, QStringLiteral("leadBhk"), 1);
        QVERIFY(p->field("leadFlat")->text().isEmpty());
        QCOMPARE(p->choice("lead_buyer_flat"), QString());

        // The stage decides the lost-reason row; the reason stays chosen when it goes.
        choose(p, QStringLiteral("leadStage"), 1);
        QVERIFY(p->rowShown("lostReason"));
        choose(p, QStringLiteral("leadLostReason"), 0);
        choose(p, QStringLiteral("leadStage"), 2);
        QVERIFY(!p->rowShown("lostReason"));
        QCOMPARE(p->choice("lost_reason_id"), QStringLiteral("1"));
    }

    // Follows a custom value through all its outcomes: refused as a duplicate, kept as text after
    // closing, accepted by the backend, refused by the backend, and stored without any request.
    void customValues()
    {
        AddSalesLeadPage *p = openForm();
        // The stage is set first so that the lost-reason row is on the form when its picker is
        // used.
        choose(p, QStringLiteral("leadStage"), 1);
        // The id in this answer becomes the new entry's id. It is a number here, and the form
        // holds it as the text "41".
        backend().onNext(kOtherOp, FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"id\":41}}"));
        p->openPicker(QStringLiteral("leadLostReason"));
        ui::ChoiceDialog *d = choiceOpen();
        QVERIFY(d->press(QStringLiteral("ADD CUSTOM")));
        auto *entry = testing::waitForTopLevel<LeadCustomDialog>();
        QVERIFY(entry);
        // Differs from the listed "Budget" only in case, so the form refuses it by itself. The
        // backend count at the end shows that this attempt was not sent.
        QTest::keyClicks(entry->field(), QStringLiteral("budget"));
        entry->press(QStringLiteral("ADD"));
        QCOMPARE(entry->errorText(), QStringLiteral("Entered Lost Reason has already exists."));
        entry->field()->clear();
        QTest::keyClicks(entry->field(), QStringLiteral("Possession date"));
        // Closed, the text waits in the carpet area's entry.
        entry->press(QStringLiteral("CLOSE"));
        // The next dialog is of the same class, so the wait below could pick up this one if it
        // were still open.
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<LeadCustomDialog>(); }));
        p->openPicker(QStringLiteral("leadCarpetArea"));
        d = choiceOpen();
        QVERIFY(d->press(QStringLiteral("ADD CUSTOM")));
        entry = testing::waitForTopLevel<LeadCustomDialog>();
        QCOMPARE(entry->field()->text(), QStringLiteral("Possession date"));
        entry->press(QStringLiteral("CLOSE"));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<LeadCustomDialog>(); }));

        p->openPicker(QStringLiteral("leadLostReason"));
        choiceOpen()->press(QStringLiteral("ADD CUSTOM"));
        entry = testing::waitForTopLevel<LeadCustomDialog>();
        // ADD is pressed without typing. The entry still holds "Possession date" from before the
        // two closings, and the request's type_name proves it.
        entry->press(QStringLiteral("ADD"));
        QVERIFY(backend().waitFor(kOtherOp));
        const auto r = backend().last(kOtherOp);
        QCOMPARE(r.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "type_id", "type_name"}));
        QVERIFY(!r.fields.contains(QStringLiteral("towar_id")));
        // The type tells the backend which list the value belongs to: a lost reason goes out as
        // "6" and a carpet area, further down, as "7".
        QCOMPARE(r.field("type_id"), QStringLiteral("6"));
        QCOMPARE(r.field("type_name"), QStringLiteral("Possession date"));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<LeadCustomDialog>(); }));
        QCOMPARE(p->choice("lost_reason_id"), QStringLiteral("41"));
        QCOMPARE(p->field("leadLostReason")->text(), QStringLiteral("Possession date"));
        // The form appends the new entry to the caller's lists through the pointer it was given,
        // which is why the reopened picker shows it as its last and marked row.
        QCOMPARE(lists.lostReason.last().name.value_or(QString()), QStringLiteral("Possession date"));
        p->openPicker(QStringLiteral("leadLostReason"));
        d = choiceOpen();
        QCOMPARE(d->marks().last(), true);
        d->finish();
        QVERIFY(choiceClosed());

        // A refused add keeps the dialog and its text.
        backend().onNext(kOtherOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No")));
        p->openPicker(QStringLiteral("leadCarpetArea"));
        choiceOpen()->press(QStringLiteral("ADD CUSTOM"));
        entry = testing::waitForTopLevel<LeadCustomDialog>();
        QVERIFY(entry->field()->text().isEmpty()); // cleared after the success
        QTest::keyClicks(entry->field(), QStringLiteral("1450"));
        entry->press(QStringLiteral("ADD"));
        // Waits for the second request of this kind. Without the count, the earlier accepted one
        // would satisfy the wait at once.
        QVERIFY(backend().waitFor(kOtherOp, 2));
        QCOMPARE(backend().last(kOtherOp).field("type_id"), QStringLiteral("7"));
        // The spinner going away shows that the refusal has been handled. Only then does an open
        // dialog prove that it was kept.
        QVERIFY(testing::waitUntil([p] { return !ui::CustomLoading::isShowing(p); }));
        QVERIFY(testing::openTopLevel<LeadCustomDialog>());
        QCOMPARE(entry->field()->text(), QStringLiteral("1450"));
        entry->press(QStringLiteral("CLOSE"));

        // A requirement is the device's own.
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<LeadCustomDialog>(); }));
        p->openPicker(QStringLiteral("leadBhk"));
        choiceOpen()->press(QStringLiteral("ADD CUSTOM"));
        entry = testing::waitForTopLevel<LeadCustomDialog>();
        QTest::keyClicks(entry->field(), QStringLiteral("4 BHK"));
        entry->press(QStringLiteral("ADD"));
        QCOMPARE(p->field("leadBhk")->text(), QStringLiteral("4 BHK"));
        QCOMPARE(lists.requirementFilter.last(), QStringLiteral("4 BHK"));
        // Still 2, the accepted reason and the refused area. The new requirement went straight
        // into the list and the field without a request.
        QCOMPARE(backend().count(kOtherOp), 2);
    }

    // Typing the tenth digit asks the backend whether the number is known. While the notice
    // stands, neither the code dialog nor a save may go ahead, and shortening the number removes
    // it.
    void duplicatePhoneNotice()
    {
        AddSalesLeadPage *p = openForm();
        backend().onNext(kPhoneOp, FakeBackend::envelope(QStringLiteral("2"), QStringLiteral("This number already exists for the lead Rahul Mehta.")));
        QTest::keyClicks(p->field("leadPhone"), QStringLiteral("9999999999"));
        QVERIFY(backend().waitFor(kPhoneOp));
        QCOMPARE(backend().last(kPhoneOp).fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "phone_no"}));
        QVERIFY(testing::waitUntil([p] { return !p->duplicateNotice().isEmpty(); }));
        QVERIFY(testing::showsText(p, QStringLiteral("This number already exists for the lead Rahul Mehta.")));
        p->verifyPhone();
        QVERIFY(!testing::openTopLevel<LeadCodeDialog>()); // Verify does nothing
        fillRequired(p); // the phone keeps its ten digits (the field is full)
        QVERIFY(testing::clickButton(p, QStringLiteral("SAVE")));
        // All mandatory fields are filled by now, so the alert and the missing request come from
        // the duplicate number alone.
        QVERIFY(testing::waitForAlert());
        QCOMPARE(backend().count(kAddOp), 0);
        testing::closeAllDialogs();
        // Nine digits are left, so the notice no longer speaks of the number in the field and goes
        // at once, without another answer.
        QTest::keyClick(p->field("leadPhone"), Qt::Key_Backspace);
        QVERIFY(p->duplicateNotice().isEmpty());

        // A slow answer about a number the field no longer holds changes nothing.
        FakeBackend::Reply slow = FakeBackend::envelope(QStringLiteral("2"), QStringLiteral("Old number"));
        // The "8" completes ten digits and sends the check, and the backspace takes it away before
        // the answer is due at 200 ms. Waiting 400 ms ensures that the answer has come before the
        // notice is looked at.
        slow.delayMs = 200;
        backend().onNext(kPhoneOp, slow);
        QTest::keyClicks(p->field("leadPhone"), QStringLiteral("8"));
        QTest::keyClick(p->field("leadPhone"), Qt::Key_Backspace);
        QTest::qWait(400);
        QVERIFY(p->duplicateNotice().isEmpty());
    }

    // Takes the phone and then the e-mail through their code dialogs: a number too short to ask
    // for a code, codes refused locally and by the backend, the countdown with its resend, and
    // answers or closings that must leave the flag at "0".
    void codeDialogs()
    {
        AddSalesLeadPage *p = openForm();
        p->field("leadPhone")->setText(QStringLiteral("982201234"));
        p->verifyPhone();
        // The message over a black CLOSE bar across the whole card.
        auto *alert = testing::waitForTopLevel<ui::CardDialog>();
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("phoneLengthAlert"));
        QVERIFY(testing::showsText(alert->card(), QStringLiteral("Mobile Number should be 10 digits.")));
        QCOMPARE(alert->buttonTexts(), QStringList{QStringLiteral("CLOSE")});
        QCOMPARE(alert->button(QStringLiteral("CLOSE"))->width(), alert->card()->width());
        QTest::qWait(30);
        testing::screenshot(alert, QStringLiteral("leads-form-phone-length"));
        QVERIFY(alert->press(QStringLiteral("CLOSE")));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::CardDialog>(); }));
        // A number of nine digits stops at the alert, so no code is requested for it.
        QCOMPARE(backend().count(QStringLiteral("ws-lead-sms-otp-request")), 0);

        p->field("leadPhone")->setText(QStringLiteral("9822012345"));
        // This reply depends on the code sent, and only "1234" is accepted. The one handler serves
        // both the refused and the successful attempt.
        backend().on(QStringLiteral("ws-lead-otp-verify"), [](const FakeBackend::Request &r) {
            return r.field("code") == QLatin1String("1234") ? FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"))
                                                            : FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Invalid OTP"));
        });
        QVERIFY(testing::clickButton(p, QStringLiteral("Verify")));
        QVERIFY(backend().waitFor(QStringLiteral("ws-lead-sms-otp-request")));
        QCOMPARE(backend().last(QStringLiteral("ws-lead-sms-otp-request")).fields.keys().mid(0, 2), (QStringList{"user_id", "mobile_no"}));
        auto *code = testing::waitForTopLevel<LeadCodeDialog>();
        QVERIFY(code);
        QCOMPARE(code->title(), QStringLiteral("Mobile Number Verification"));
        QVERIFY(code->countdown() > 0);
        QCOMPARE(code->countdownText(), QStringLiteral(" %1").arg(code->countdown()));
        QTest::qWait(30);
        testing::screenshot(code, QStringLiteral("leads-form-code"));
        // Two digits are too few, and the dialog says so itself. The count below confirms that
        // nothing was sent to be verified.
        code->setCode(QStringLiteral("12"));
        code->verify();
        QCOMPARE(code->codeMessage(), QStringLiteral("Please enter OTP code."));
        QCOMPARE(backend().count(QStringLiteral("ws-lead-otp-verify")), 0);
        code->setCode(QStringLiteral("0000"));
        code->verify();
        QVERIFY(backend().waitFor(QStringLiteral("ws-lead-otp-verify")));
        QCOMPARE(backend().last(QStringLiteral("ws-lead-otp-verify")).fields.keys().mid(0, 6),
                 (QStringList{"user_id", "mobile_no", "code", "lead_id", "project_id", "towar_id"}));
        QVERIFY(testing::waitUntil([code] { return code->errorText() == QLatin1String("Invalid OTP"); }));
        code->setCode(QStringLiteral("0001"));
        QVERIFY(code->errorText().isEmpty()); // typing clears the refusal

        // The countdown reaches " Resend"; a resend starts it again.
        QVERIFY(testing::waitUntil([code] { return code->countdownText() == QLatin1String(" Resend"); }));
        QVERIFY(testing::waitUntil([code] { return !code->isCounting(); }));
        code->resend();
        // Read before any event runs: the test's countdown ticks every 20 ms.
        QCOMPARE(code->countdown(), 30);
        QVERIFY(code->isCounting());
        QVERIFY(backend().waitFor(QStringLiteral("ws-resend-otp")));
        QCOMPARE(backend().last(QStringLiteral("ws-resend-otp")).fields.keys().first(), QStringLiteral("mobile_no"));
        // A resend names only the number, whereas the first request put the user before it.
        QVERIFY(!backend().last(QStringLiteral("ws-resend-otp")).fields.contains(QStringLiteral("user_id")));

        code->setCode(QStringLiteral("1234"));
        code->verify();
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<LeadCodeDialog>(); }));
        // The accepted code closes the dialog, sets the flag and hides the Verify button, just as
        // for a stored lead that is already verified.
        QCOMPARE(p->phoneVerified(), QStringLiteral("1"));
        QVERIFY(!p->phoneVerifyButton()->isVisible());

        // An e-mail code answered after the address changed sets no flag.
        p->field("leadEmail")->setText(QStringLiteral("sneha@example.in"));
        FakeBackend::Reply late = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        late.delayMs = 200;
        backend().onNext(QStringLiteral("ws-lead-email-otp-verify"), late);
        // With the fast tick the text could move on before it is compared. At a minute per tick it
        // still reads " 30" when it is checked below.
        LeadCodeDialog::setTickMs(60000); // a countdown that stays where it starts
        p->verifyEmail();
        QVERIFY(backend().waitFor(QStringLiteral("ws-lead-email-otp-request")));
        QCOMPARE(backend().last(QStringLiteral("ws-lead-email-otp-request")).fields.keys().mid(0, 4),
                 (QStringList{"user_id", "email_id", "project_id", "towar_id"}));
        code = testing::waitForTopLevel<LeadCodeDialog>();
        QCOMPARE(code->title(), QStringLiteral("E-mail Verification"));
        QCOMPARE(code->countdownText(), QStringLiteral(" 30"));
        // The tick length is set for the class and not for one dialog, so the slow value would
        // otherwise carry over to later dialogs and tests.
        LeadCodeDialog::setTickMs(20);
        code->setCode(QStringLiteral("1234"));
        code->verify();
        QVERIFY(backend().waitFor(QStringLiteral("ws-lead-email-otp-verify")));
        QCOMPARE(backend().last(QStringLiteral("ws-lead-email-otp-verify")).fields.keys().mid(0, 6),
                 (QStringList{"user_id", "code", "email_id", "project_id", "towar_id", "lead_id"}));
        // The address changes while the answer is held back for 200 ms. The dialog still closes on
        // the accepted code, but that code belonged to the old address, so the flag stays "0".
        p->field("leadEmail")->setText(QStringLiteral("other@example.in"));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<LeadCodeDialog>(); }));
        QCOMPARE(p->emailVerified(), QStringLiteral("0"));

        // Closing a dialog by a tap outside stops its countdown.
        p->verifyEmail();
        code = testing::waitForTopLevel<LeadCodeDialog>();
        // Closing may hide the dialog or delete it. The guarded pointer lets the wait accept
        // either without reading a deleted object.
        QPointer<LeadCodeDialog> open(code);
        QVERIFY(code->isCounting());
        code->close();
        QVERIFY(testing::waitUntil([&] { return !open || !open->isVisible(); }));
        QCOMPARE(p->emailVerified(), QStringLiteral("0"));
    }

    // First the alternate numbers, then the city and its dependent area. Typed text and the chosen
    // id are separate here: typing alone does not select, and changing the city discards the
    // regions of the previous one.
    void alternatePhonesAndCity()
    {
        AddSalesLeadPage *p = openForm();
        QCOMPARE(p->alternateFields().size(), 1);
        p->addAlternatePhone();
        p->addAlternatePhone();
        QVERIFY(testing::waitUntil([p] { return p->alternateFields().size() == 3; }));
        QTest::keyClicks(p->alternateFields().at(0), QStringLiteral("9000000001"));
        QTest::keyClicks(p->alternateFields().at(1), QStringLiteral("9000000002"));
        QTest::keyClicks(p->alternateFields().at(2), QStringLiteral("9000000003"));
        // Removing the middle entry moves the third up to index 1. Reading the number there shows
        // that the right entry went and not simply the last.
        p->removeAlternatePhone(1);
        QVERIFY(testing::waitUntil([p] { return p->alternateFields().size() == 2; }));
        QCOMPARE(p->alternatePhones().at(1).mobilenumber.value_or(QString()), QStringLiteral("9000000003"));

        // City: a part in any case suggests; a full name and a tap elsewhere picks.
        QTest::keyClicks(p->field("leadCity"), QStringLiteral("mU"));
        QVERIFY(p->citySuggestionList()->isVisible());
        QCOMPARE(p->citySuggestionList()->count(), 1);
        p->pickCity(0);
        QCOMPARE(p->field("leadCity")->text(), QStringLiteral("Mumbai"));
        QCOMPARE(p->choice("location_id"), QStringLiteral("2"));
        QVERIFY(backend().waitFor(kRegionOp));
        QCOMPARE(backend().last(kRegionOp).field("location_id"), QStringLiteral("2"));
        QVERIFY(testing::waitUntil([p] { return p->regions().size() == 2; }));
        // The full name in another case is not yet a choice, so the region id is "0". The tap
        // elsewhere resolves it to "Baner" with id "11".
        QTest::keyClicks(p->field("leadArea"), QStringLiteral("BANER"));
        QCOMPARE(p->choice("region_id"), QStringLiteral("0"));
        p->tapElsewhere();
        QCOMPARE(p->field("leadArea")->text(), QStringLiteral("Baner"));
        QCOMPARE(p->choice("region_id"), QStringLiteral("11"));
        // Another city empties the area.
        p->field("leadCity")->selectAll();
        QTest::keyClicks(p->field("leadCity"), QStringLiteral("pune"));
        QVERIFY(p->field("leadArea")->text().isEmpty());
        QVERIFY(p->regions().isEmpty());
        // With the city changed the region id is empty, not the "0" that unmatched typing gives.
        QCOMPARE(p->choice("region_id"), QString());
        p->tapElsewhere();
        QCOMPARE(p->field("leadCity")->text(), QStringLiteral("Pune"));
        QCOMPARE(p->choice("location_id"), QStringLiteral("1"));
    }

    // The rows cover three ways for a save to fail: answered with an error, cut off without an
    // answer, and never sent for want of a user.
    void saveSendsOnceAndAlwaysHidesTheOverlay_data()
    {
        QTest::addColumn<int>("failure"); // 0 refusal, 1 a dropped connection, 2 no stored user
        QTest::newRow("a refusal") << 0;
        QTest::newRow("a dropped connection") << 1;
        QTest::newRow("nobody signed in") << 2;
    }

    // Presses SAVE, clicks the button again and calls save() directly while the first attempt may
    // still be running. However the save fails, the overlay must go, the button must work again
    // and the typed values must remain.
    void saveSendsOnceAndAlwaysHidesTheOverlay()
    {
        QFETCH(int, failure);
        AddSalesLeadPage *p = openForm();
        fillRequired(p);
        FakeBackend::Reply reply = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("The lead could not be saved."));
        if (failure == 1)
            reply.drop = true;
        // Holds the first request open for 200 ms, so the second click and the direct call arrive
        // while it is still under way.
        reply.delayMs = 200;
        backend().onNext(kAddOp, reply);
        if (failure == 1)
            backend().onNext(kAddOp, reply); // the network layer's own repeat is dropped too
        // Removed only after the form is open and filled, so the missing user is met at the moment
        // of saving.
        if (failure == 2)
            Preferences::instance().remove(PrefKey::mobileNo);
        QVERIFY(testing::clickButton(p, QStringLiteral("SAVE")));
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        p->save();
        if (failure != 2)
            QVERIFY(backend().waitFor(kAddOp));
        // Both conditions are needed: a hidden overlay over a disabled button would still keep the
        // user from trying again.
        QVERIFY(testing::waitUntil([p] { return !ui::LoadingOverlay::isShowing(p) && p->saveButton()->isEnabled(); }));
        QTest::qWait(50);
        // One SAVE, one request (Qt's network layer may repeat a POST whose
        // connection was dropped before any answer; that is not a second SAVE).
        if (failure == 0)
            QCOMPARE(backend().count(kAddOp), 1);
        if (failure == 2)
            QCOMPARE(backend().count(kAddOp), 0);
        // None of these failures may raise an alert. If one is open, its own text becomes the
        // failure message, which tells which path raised it.
        if (auto *a = testing::openTopLevel<ui::MessageAlert>())
            QFAIL(qPrintable(a->message()));
        // The page is still open with what was typed, so the user can save again without filling
        // in the form anew.
        QCOMPARE(p->field("leadFullName")->text(), QStringLiteral("Sneha Kulkarni"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp.
// Without it the class's meta-object code would not be compiled in and the test would not link.
ORVANE_TEST_MAIN(TstLeadForm)
#include "tst_leadform.moc"
