// The sales leads walked against the demo backend's own fixture files with
// the program's own registrations: the sales home's "LEADS", the list of
// Skyline Heights, Rahul Mehta's details with his thirteen follow-ups, a
// follow-up sent and its message closed back to the reloaded list, the lead's
// PDF, the lead dashboard and the booking of Priya Nair's allotted flat; then a new lead added from "ADD LEADS" with a
// verified phone and a custom lost reason. Screenshots: leads-demo-*.png.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/leads/LeadDashboardPanels.h"
#include "modules/leads/AddSalesLeadPage.h"
#include "modules/leads/LeadCodeDialog.h"
#include "modules/leads/LeadCustomDialog.h"
#include "modules/leads/Leads.h"
#include "modules/leads/LeadSession.h"
#include "modules/leads/OverviewPageSales.h"
#include "modules/leads/SalesLeadDeatilsPage.h"
#include "modules/leads/SalesLeadPage.h"
#include "modules/leads/TenantPdfView.h"
#include "modules/bookings/BookingDetailsView.h"
#include "modules/bookings/Bookings.h"
#include "modules/sales/Sales.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace orvane::sales {
// Has to match the definition in the sales module exactly, or the program will not link.
// initTestCase calls it before any screen is created.
void registerModule();
}

using namespace orvane;
using namespace orvane::testing;

namespace {

// Waits for a navigation to finish: polls the navigator's current screen until it is a visible T.
// The result is null when a page of another type is still on top as the waiting ends, so callers
// check it before use.
template <typename T>
T *leadsDemoPage()
{
    T *found = nullptr;
    waitUntil([&] {
        found = qobject_cast<T *>(ui::Navigator::instance().current());
        return found && found->isVisible();
    });
    return found;
}

} // namespace

// Two walks through the program's screens against one fake backend. Qt Test runs the slots in the
// order they are declared, with initTestCase before and cleanupTestCase after them. The harness,
// the fixtures and the backend's request counts are shared by both walks, which is why they
// compare counts with an earlier reading.
class TstLeadsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> m_h;
    // Answers the backend's requests from the fixture files. The backend calls it through a
    // lambda, so it has to live as long as the harness.
    std::unique_ptr<DemoFixtures> m_demo;
    // Addresses handed to the system opener are collected here instead of being opened on the
    // machine that runs the test.
    QList<QUrl> m_system;

private Q_SLOTS:
    // Order matters: the fixtures need the base URL of the harness's backend, and the modules have
    // to be registered before a walk asks ScreenRegistry for a screen.
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
        // ORVANE_TEST_SOURCE_DIR has to name the source root; if it is unset, the path starts at
        // /tools and misses the fixtures.
        m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                m_h->backend().baseUrl());
        // The lambda looks up m_demo at each request, not once here, so m_demo only has to be set
        // before the first request arrives.
        m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
        sales::registerModule();
        leads::registerModule();
        bookings::registerModule();
        // Returning true reports the address as opened, so the program carries on as it would
        // after a real opening.
        ui::SystemOpener::setHandler([this](const QUrl &url) {
            m_system << url;
            return true;
        });
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }

    // Takes things down in the reverse of their dependence: dialogs, then the harness with its
    // backend, then the fixtures that backend calls.
    void cleanupTestCase()
    {
        closeAllDialogs();
        m_h.reset();
        m_demo.reset();
        // The installed handler captures this object, so it is replaced before the object goes
        // away.
        ui::SystemOpener::setHandler({});
    }

    // One continuous walk in which each step starts on the page the last one left. The page
    // pointers are kept, and comparing them after going back shows that the same page returned and
    // not a new one.
    void fromTheSalesHomeThroughAFollowUp()
    {
        auto &b = m_h->backend();
        const QString list = QStringLiteral("ws-sales-lead-list");
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        // The type of the arguments picks the screen, and the context supplies the project and
        // tower it works on.
        QWidget *home = ui::ScreenRegistry::instance().create(sales::SalesHomeArgs{}, ctx);
        QVERIFY(home);
        m_h->show(home);
        auto *leadsButton = home->findChild<QPushButton *>(QStringLiteral("leadsButton"));
        QVERIFY(leadsButton);
        QTest::mouseClick(leadsButton, Qt::LeftButton);

        auto *leadList = leadsDemoPage<leads::SalesLeadPage>();
        QVERIFY(leadList);
        QVERIFY(b.waitFor(list));
        // The first request carries no assignee, so the list starts unfiltered.
        QCOMPARE(b.last(list).field("assign_to_id"), QString());
        // A request having arrived does not mean that its answer has been shown, so the list's own
        // contents are waited for.
        QVERIFY(waitUntil([&] { return leadList->leads().size() == 20; }));
        QCOMPARE(leadList->leads().first().lead_buyer_name.value_or(QString()), QStringLiteral("Rahul Mehta"));
        // qWait keeps the event loop running, so pending layout and painting are done before the
        // picture is taken.
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("leads-demo-01-list"));

        // Rahul Mehta's card.
        QWidget *card = leadList->list()->cardForRow(0);
        QVERIFY(card);
        // Clicks 30 pixels in from the right edge and 20 down; without a point, mouseClick would
        // hit the centre of the card.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 30, 20));
        auto *details = leadsDemoPage<leads::SalesLeadDeatilsPage>();
        QVERIFY(details);
        QCOMPARE(details->historyLabels().size(), 13);
        // The labels run from oldest to newest, and 13 takes "th" despite ending in 3.
        QCOMPARE(details->historyLabels().last(), QStringLiteral("13th Update"));
        QCOMPARE(details->interestField()->text(), QStringLiteral("Potential"));
        QCOMPARE(details->statusField()->text(), QStringLiteral("Opened"));
        QVERIFY(details->notifyBox()->isChecked()); // the last follow-up names a notify date
        // The second argument is the number of requests in all, not of new ones: it waits until
        // the reference lists have been asked for twice since the backend started.
        QVERIFY(b.waitFor(QStringLiteral("ws-sales-lead-default"), 2));
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("leads-demo-02-details"));

        // The PDF, and back.
        details->downloadButton()->click();
        auto *pdf = leadsDemoPage<leads::TenantPdfView>();
        QVERIFY(pdf);
        // The page is on top before its document is ready, so its body state is waited for
        // separately.
        QVERIFY(waitUntil([&] { return pdf->body() == leads::TenantPdfView::Body::Shown; }));
        QCOMPARE(pdf->title(), QStringLiteral("lead-9100.pdf"));
        QTest::qWait(300);
        screenshot(m_h->window(), QStringLiteral("leads-demo-03-pdf"));
        ui::Navigator::instance().pop();
        // Back on the same details page, not a rebuilt one.
        QVERIFY(leadsDemoPage<leads::SalesLeadDeatilsPage>() == details);

        // A follow-up: approved, assigned, with a remark.
        QTest::mouseClick(details->statusField(), Qt::LeftButton);
        auto *choice = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(choice);
        // Lines count from 0, so this taps the second status, which is sent below as "1".
        QVERIFY(choice->tapLine(1));
        // Waits until the dialog is gone; otherwise the next waitForTopLevel could find this one
        // instead of the assignee's.
        QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
        QTest::mouseClick(details->assignField(), Qt::LeftButton);
        choice = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(choice);
        // Checked first, because first() on an empty list is undefined.
        QVERIFY(!choice->lines().isEmpty());
        // Read from the dialog, so the check holds for whichever name the fixtures list first.
        const QString assignee = choice->lines().first();
        QVERIFY(choice->tapLine(0));
        QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
        QCOMPARE(details->assignField()->text(), assignee);
        QTest::keyClicks(details->remarkField(), QStringLiteral("Bank sanction received; booking next week"));
        // Counted before UPDATE, so the reload afterwards can be told from the list requests
        // already made.
        const int listsBefore = b.count(list);
        QVERIFY(clickButton(details, QStringLiteral("UPDATE")));
        QVERIFY(b.waitFor(QStringLiteral("ws-sales-lead-update")));
        const auto update = b.last(QStringLiteral("ws-sales-lead-update"));
        QCOMPARE(update.field("sales_lead_id"), QStringLiteral("9100"));
        QCOMPARE(update.field("lead_buyer_status"), QStringLiteral("1"));
        // The interest was not touched: the "Potential" shown on the page travels as its id, "2".
        QCOMPARE(update.field("lead_buyer_intrest"), QStringLiteral("2"));
        // The notify date came with the last follow-up and was not edited, yet it has to be sent
        // again with the new one.
        QVERIFY(!update.field("lead_notify").isEmpty());
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Successfully updated a lead details"));
        screenshot(m_h->window(), QStringLiteral("leads-demo-04-updated"));
        // Closing the message is what leaves the details page; the walk does not pop it itself.
        QVERIFY(alert->press(QStringLiteral("CLOSE")));
        QVERIFY(leadsDemoPage<leads::SalesLeadPage>() == leadList);
        QVERIFY(b.waitFor(list, listsBefore + 1));
        // The reload starts again at offset 0 instead of continuing from where the list had got
        // to.
        QCOMPARE(b.last(list).field("offset"), QStringLiteral("0"));

        // The dashboard.
        QVERIFY(clickButton(leadList, QStringLiteral("Overview")));
        auto *overview = leadsDemoPage<leads::OverviewPageSales>();
        QVERIFY(overview);
        // Both conditions are needed: the points show that the answer has been taken in, the
        // loading check that nothing covers the page in the picture.
        QVERIFY(waitUntil([&] { return overview->sharePoints().size() == 3 && !ui::CustomLoading::isShowing(overview); }));
        // Percentages of the total, such as 10 and 6 of 40 would give.
        QCOMPARE(overview->sharePoints().at(1).value, 25.0);
        QCOMPARE(overview->sharePoints().at(2).value, 15.0);
        QCOMPARE(overview->sourcesPanel()->rowCount(), 7);
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("leads-demo-05-dashboard"));

        // Priya Nair's allotted flat: "View Details" opens its booking.
        ui::Navigator::instance().pop();
        QVERIFY(leadsDemoPage<leads::SalesLeadPage>() == leadList);
        // The search below runs only once, so the list has to be filled again before it starts.
        QVERIFY(waitUntil([&] { return leadList->leads().size() >= 20; }));
        // Stays -1 when no lead has the name. The loop does not stop at a match, so the last one
        // would win.
        int priya = -1;
        for (int i = 0; i < leadList->leads().size(); ++i)
            if (leadList->leads().at(i).lead_buyer_name.value_or(QString()) == QLatin1String("Priya Nair"))
                priya = i;
        QVERIFY(priya >= 0);
        leadList->list()->scrollToRow(priya);
        // The row may lie outside the visible part of the list, so it is scrolled to first and its
        // card then waited for.
        QVERIFY(waitUntil([&] { return leadList->list()->cardForRow(priya); }));
        QCoreApplication::processEvents();
        // Searched only inside this lead's card, since other cards may carry a button with the
        // same text.
        QPushButton *view = nullptr;
        for (QPushButton *button : leadList->list()->cardForRow(priya)->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("View Details"))
                view = button;
        QVERIFY(view);
        QTest::mouseClick(view, Qt::LeftButton);
        auto *booking = leadsDemoPage<bookings::BookingDetailsView>();
        QVERIFY(booking);
        const QString bookingOp = QStringLiteral("ws-get-buyer-payments-details");
        QVERIFY(b.waitFor(bookingOp));
        // The buyer's id ties the opened booking to Priya Nair's lead and not to some other row.
        QCOMPARE(b.last(bookingOp).field("flat_buyer_id"), QStringLiteral("4401"));
        QVERIFY(waitUntil([&] { return booking->body() == bookings::BookingDetailsView::Body::Shown; }));
        QVERIFY(booking->heading().startsWith(QStringLiteral("Priya Nair")));
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("leads-demo-06-booking"));
        ui::Navigator::instance().pop();
        QVERIFY(leadsDemoPage<leads::SalesLeadPage>() == leadList);
    }

    // Fills in the whole form for a new lead and follows the chosen values into the request that
    // saves it. Some steps open up later ones: the stage reveals the lost reason, and the picked
    // city loads the regions.
    void addingALeadWithAVerifiedPhoneAndACustomLostReason()
    {
        auto &b = m_h->backend();
        // The first walk leaves its list page on the navigator; this one starts from an empty
        // stack.
        ui::Navigator::instance().clear();
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        m_h->show(ui::ScreenRegistry::instance().create(leads::SalesLeadsArgs{}, ctx));
        auto *leadList = leadsDemoPage<leads::SalesLeadPage>();
        QVERIFY(leadList);
        // Tabs count from 0, so this is the second one. Being away from the first tab gives the
        // final lead_status check something to prove.
        leadList->showTab(1);
        // The reference lists arrive later than the page, and the pickers below need lines such as
        // "3 BHK" to choose from.
        QVERIFY(waitUntil([] { return !leads::LeadSession::instance().lists.requirementFilter.isEmpty(); }));
        QVERIFY(clickButton(leadList, QStringLiteral("ADD LEADS")));
        auto *form = leadsDemoPage<leads::AddSalesLeadPage>();
        QVERIFY(form);
        QCOMPARE(form->heading(), QStringLiteral("ADD LEAD"));

        // Picks a line by its text in the named picker and returns once the dialog has gone. It
        // reports failure through its result because QVERIFY contains a plain return, which does
        // not compile in a lambda returning bool.
        const auto choose = [form](const QString &picker, const QString &text) {
            form->openPicker(picker);
            auto *d = waitForTopLevel<ui::ChoiceDialog>();
            if (!d)
                return false;
            // indexOf gives -1 for a text that is not offered, which the next test turns into a
            // failure.
            const int line = d->lines().indexOf(text);
            if (line < 0 || !d->tapLine(line))
                return false;
            // Gives the dialog a moment to close by itself after the tap; one that stays open is
            // finished by hand below.
            QTest::qWait(20);
            if (auto *still = openTopLevel<ui::ChoiceDialog>())
                still->finish();
            return waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); });
        };
        QTest::keyClicks(form->field("leadFullName"), QStringLiteral("Ananya Rao"));
        QTest::keyClicks(form->field("leadPhone"), QStringLiteral("9822012345"));
        // Typing the number is enough to send this request. Its arrival is awaited before "Verify"
        // is pressed.
        QVERIFY(b.waitFor(QStringLiteral("ws-lead-phone-exit")));
        QVERIFY(clickButton(form, QStringLiteral("Verify")));
        auto *code = waitForTopLevel<leads::LeadCodeDialog>();
        QVERIFY(code);
        code->setCode(QStringLiteral("1234"));
        code->verify();
        // The state is kept as the text "1" and goes out with the lead as sms_verify.
        QVERIFY(waitUntil([form] { return form->phoneVerified() == QLatin1String("1"); }));
        QVERIFY(choose(QStringLiteral("leadBhk"), QStringLiteral("3 BHK")));
        QVERIFY(choose(QStringLiteral("leadBudget"), QStringLiteral("75L - 1Cr")));
        QVERIFY(choose(QStringLiteral("leadSource"), QStringLiteral("Website")));
        QVERIFY(choose(QStringLiteral("leadInterest"), QStringLiteral("Potential")));
        QVERIFY(choose(QStringLiteral("leadStage"), QStringLiteral("Not interested")));
        // Choosing "Not interested" just before is what shows this row, so the stage has to come
        // before the lost reason.
        QVERIFY(form->rowShown(QStringLiteral("lostReason")));
        form->openPicker(QStringLiteral("leadLostReason"));
        // Presses the dialog's own button instead of a line, so the choose helper does not fit
        // here.
        QVERIFY(waitForTopLevel<ui::ChoiceDialog>()->press(QStringLiteral("ADD CUSTOM")));
        auto *custom = waitForTopLevel<leads::LeadCustomDialog>();
        QVERIFY(custom);
        QTest::keyClicks(custom->field(), QStringLiteral("Possession date"));
        custom->press(QStringLiteral("ADD"));
        // The typed reason has to become the selected one under the id "41", the same id SAVE
        // sends further down.
        QVERIFY(waitUntil([form] { return form->choice(QStringLiteral("lost_reason_id")) == QLatin1String("41"); }));
        // Two letters are enough to bring up the suggestions, and the next line expects them at
        // once, without waiting.
        QTest::keyClicks(form->field("leadCity"), QStringLiteral("Pu"));
        QVERIFY(form->citySuggestionList()->isVisible());
        form->pickCity(0);
        // Picking the city loads its regions; the form is used again only when all four are in and
        // the loading display has gone.
        QVERIFY(waitUntil([form] { return form->regions().size() == 4 && !ui::CustomLoading::isShowing(form); }));
        QTest::keyClicks(form->remarkField(), QStringLiteral("Met at the site office"));
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("leads-demo-06-form"));

        // Taken just before SAVE, so that the two requests expected afterwards are known to be new
        // ones.
        const int listsBefore = b.count(QStringLiteral("ws-sales-lead-list"));
        const int defaultsBefore = b.count(QStringLiteral("ws-sales-lead-default"));
        QVERIFY(clickButton(form, QStringLiteral("SAVE")));
        QVERIFY(b.waitFor(QStringLiteral("ws-sales-lead-add")));
        const auto add = b.last(QStringLiteral("ws-sales-lead-add"));
        QCOMPARE(add.field("lead_buyer_name"), QStringLiteral("Ananya Rao"));
        QCOMPARE(add.field("sms_verify"), QStringLiteral("1"));
        QCOMPARE(add.field("lost_reason_id"), QStringLiteral("41"));
        QCOMPARE(add.field("location_id"), QStringLiteral("1"));
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Lead Added Successfully"));
        QVERIFY(alert->press(QStringLiteral("OKAY")));
        // Back on the list: the first tab's first page and the lists again.
        QVERIFY(leadsDemoPage<leads::SalesLeadPage>() == leadList);
        QVERIFY(b.waitFor(QStringLiteral("ws-sales-lead-list"), listsBefore + 1));
        QVERIFY(b.waitFor(QStringLiteral("ws-sales-lead-default"), defaultsBefore + 1));
        // The walk had switched to the second tab, so status "0" shows that saving goes back to
        // the first.
        QCOMPARE(b.last(QStringLiteral("ws-sales-lead-list")).field("lead_status"), QStringLiteral("0"));
        QCOMPARE(b.last(QStringLiteral("ws-sales-lead-list")).field("search_data"), QString());
    }
};

ORVANE_TEST_MAIN(TstLeadsDemo)
#include "tst_leadsdemo.moc"
