// One walk through the SOP screens against the demo backend's own fixture
// files with the program's registrations and theme: the hub's "S.O.P" tile, an
// SOP's checklist answered, assigned, dated and given a document, submitted;
// "Track" and an employee's checklist; and a "ws-sop-assign" notification's
// payload opening the list with the ids it carries.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "core/Preferences.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/sop/Sop.h"
#include "modules/sop/SopDetails.h"
#include "modules/sop/SopScreen.h"
#include "modules/sop/SopTrackScreen.h"
#include "net/SocketService.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Polls the navigator until its current screen is a T and visible, since screens open some
// event-loop turns after the click that asks for them. A T that is already on top is returned at
// once, so a caller expecting a second screen of the same class must also compare pointers, as the
// employee's checklist does below.
template <typename T>
T *demoTop()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) && found->isVisible(); });
    return found;
}

// Looks at both dialog kinds on each poll and presses the first whose captions contain the text.
// The comparison is case-sensitive: the date question answers to "YES", the submit question to
// "Yes". A press that returns false is tried again until the wait ends. The message is left
// untouched when no dialog with that caption appears.
bool demoPress(const QString &caption, QString *message = nullptr)
{
    bool pressed = false;
    waitUntil([&] {
        if (auto *a = openTopLevel<ui::MessageAlert>(); a && a->buttonTexts().contains(caption)) {
            // The text is copied out before the press, because the press may close the dialog that
            // holds it.
            if (message)
                *message = a->message();
            return pressed = a->press(caption);
        }
        if (auto *p = openTopLevel<ui::PlainDialog>(); p && p->buttonTexts().contains(caption)) {
            if (message)
                *message = p->message();
            return pressed = p->press(caption);
        }
        return false;
    });
    return pressed;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and both walks share the one DemoWalk
// made in initTestCase. The second walk therefore starts with the screens and requests the first
// one left, and clears or counts around them itself.
class TstSopDemo : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DemoWalk> h;
    QTemporaryDir files;
    int shot = 0;

    // Without the environment variable the path starts at the file system's root, and the copy or
    // open that uses it fails its check.
    QString source(const QString &rel) const { return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QLatin1Char('/') + rel; }
    // The short wait lets pending layout and painting finish before the grab. The counter is
    // padded to two digits, so pictures sort in walk order: the first is "sop-demo-01-list". With
    // no widget given, the whole window is taken.
    void snap(const QString &what, QWidget *w = nullptr)
    {
        QTest::qWait(250);
        screenshot(w ? w : h->window(), QStringLiteral("sop-demo-%1-%2").arg(++shot, 2, 10, QLatin1Char('0')).arg(what));
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<DemoWalk>();
        QVERIFY(files.isValid());
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase()
    {
        closeAllDialogs();
        h.reset();
    }

    void fromTheHubThroughAChecklist()
    {
        auto &b = h->backend();
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        auto *hub = new projects::WorkProgressList(ctx);
        QVERIFY(hub);
        h->show(hub);
        projects::GridList *tile = nullptr;
        // The tiles may appear only after the hub has its data, so they are searched again on each
        // poll. The search has no early exit: with two tiles of that title the later one would be
        // clicked.
        QVERIFY(waitUntil([&] {
            for (projects::GridList *t : hub->tiles())
                if (t->item().titleText() == QLatin1String("S.O.P"))
                    tile = t;
            return tile != nullptr;
        }));
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
        auto *list = demoTop<sop::SopScreen>();
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return list->rows().size() == 4; }));
        // The hub's context gives the tower as towerId "201", and the request carries it as
        // "towar_id". The rows are waited for first, so the request is already recorded here.
        QCOMPARE(b.last(QStringLiteral("ws-sop-list")).field(QStringLiteral("towar_id")), QStringLiteral("201"));
        snap(QStringLiteral("list"));

        // ---- "Concrete pour readiness" ----
        QTest::mouseClick(list->rows().first(), Qt::LeftButton, {}, QPoint(40, 10));
        auto *s = demoTop<sop::SopDetails>();
        QVERIFY(s);
        // Both conditions count: the sections must have arrived and the loading overlay must be
        // gone before the header is clicked.
        QVERIFY(waitUntil([&] { return s->sections().size() == 3 && !ui::CustomLoading::isShowing(s); }));
        QTest::mouseClick(s->sectionHeader(0), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return s->remarkField(0, 3) && s->remarkField(0, 3)->isVisible(); }));
        snap(QStringLiteral("checklist"));

        // Answer the open item and write a remark.
        s->answer(0, 3, true);
        // The field is asked for again after the answer rather than kept from before, so the test
        // does not depend on the item's widgets surviving a change of state. Indexes count from
        // zero: this is the fourth item of the first section.
        QVERIFY(waitUntil([&] { return s->remarkField(0, 3) && s->remarkField(0, 3)->isVisible(); }));
        QTest::keyClicks(s->remarkField(0, 3), QStringLiteral("Conduits tied to the rebar."));

        // Assign it to Meera Joshi.
        ui::ChoiceDialog *assign = s->changeAssignToModal(0, 3);
        QVERIFY(assign);
        QVERIFY(assign->tapLine(1));
        snap(QStringLiteral("assign"), assign);
        QVERIFY(assign->press(QStringLiteral("Submit")));
        QString message;
        QVERIFY(demoPress(QStringLiteral("CLOSE"), &message));
        QCOMPARE(message, QStringLiteral("Assigned Successfully."));
        QCOMPARE(s->sections().at(0).details.at(3).assing_name, std::optional<QString>(QStringLiteral("Meera Joshi")));

        // Its start date.
        const QDate day = QDate::currentDate().addDays(2);
        // The day must differ from the item's present start date, since picking that same day asks
        // nothing and the "YES" below would have no dialog to press.
        s->startDatePicked(0, 3, day);
        QVERIFY(demoPress(QStringLiteral("YES")));
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-date-set")));
        // The backend having the request does not mean the screen has handled the answer, so the
        // record is polled.
        QVERIFY(waitUntil([&] { return s->sections().at(0).details.at(3).start_date.value.date() == day; }));

        // A photo as its document.
        const QString photo = files.filePath(QStringLiteral("conduits.png"));
        QVERIFY(QFile::copy(source(QStringLiteral("tools/demo-backend/fixtures/media/images/sop-document/site-upload.png")), photo));
        // The picker's answer is queued before the upload asks for a file, so no real file dialog
        // has to be operated.
        ui::FilePicker::queueAnswer({photo});
        s->upload(0, 3);
        QVERIFY(demoPress(QStringLiteral("CLOSE"), &message));
        QCOMPARE(message, QStringLiteral("Document Uploaded Successfully."));
        QCOMPARE(s->sections().at(0).details.at(3).upload_img.size(), 1);
        QVERIFY(waitUntil([&] { return s->remarkField(0, 3) && s->remarkField(0, 3)->isVisible(); }));
        snap(QStringLiteral("answered"));

        // ---- SUBMIT: the list asks again ----
        const int listAsked = b.count(QStringLiteral("ws-sop-list"));
        // The list's requests were counted just before this click, so waiting for one more below
        // accepts only a request made after the submission.
        QVERIFY(clickButton(s, QStringLiteral("SUBMIT")));
        QVERIFY(demoPress(QStringLiteral("Yes")));
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-set-details")));
        QVERIFY(b.last(QStringLiteral("ws-sop-set-details")).field(QStringLiteral("sop_details")).contains(QLatin1String("Conduits tied to the rebar.")));
        // The same object must be on top again: submitting closes the checklist and does not open
        // a new list.
        QCOMPARE(demoTop<sop::SopScreen>(), list);
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-list"), listAsked + 1));

        // ---- Track → an employee's checklist ----
        QTest::mouseClick(list->rows().first(), Qt::LeftButton, {}, QPoint(40, 10));
        s = demoTop<sop::SopDetails>();
        QVERIFY(s && s->trackButton());
        s->trackButton()->click();
        auto *track = demoTop<sop::SopTrackScreen>();
        QVERIFY(track);
        QVERIFY(waitUntil([&] { return track->rows().size() == 4; }));
        snap(QStringLiteral("track"));
        QVERIFY(clickButton(track->rows().first(), QStringLiteral("View")));
        auto *mine = demoTop<sop::SopDetails>();
        // The pointer comparison shows that a separate checklist was opened over the first. Its
        // single section, against three in the full checklist, and the id "601" in its request
        // show that it belongs to one employee.
        QVERIFY(mine && mine != s);
        QVERIFY(waitUntil([&] { return mine->sections().size() == 1; }));
        QCOMPARE(b.last(QStringLiteral("ws-sop-get-details")).field(QStringLiteral("assing_to_id")), QStringLiteral("601"));
        snap(QStringLiteral("employee"));
    }

    void aNotificationOpensTheList()
    {
        auto &b = h->backend();
        closeAllDialogs();
        // The first walk leaves its own list on the stack. Clearing it means that the SopScreen
        // found later can only be the one this route pushed.
        ui::Navigator::instance().clear();
        QFile f(source(QStringLiteral("tools/demo-backend/fixtures/sop/push-sop-assign.json")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject data = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("data")).toObject();
        // The "data" object is written back to text and read by the program's own parser, so the
        // payload's keys are tested along with the route.
        auto args = fromJsonText<NotificationArgs>(QJsonDocument(data).toJson(QJsonDocument::Compact));
        QVERIFY2(args, qPrintable(args.error()));
        const QString route = SocketService::routeFromNotificationType(args->notification_type);
        QCOMPARE(route, QStringLiteral("/sopScreen"));
        const int asked = b.count(QStringLiteral("ws-sop-list"));
        ui::Navigator::instance().pushNamed(route, args.value());
        auto *list = demoTop<sop::SopScreen>();
        QVERIFY(list);
        QVERIFY(b.waitFor(QStringLiteral("ws-sop-list"), asked + 1));
        const auto req = b.last(QStringLiteral("ws-sop-list"));
        QCOMPARE(req.field(QStringLiteral("project_id")), QStringLiteral("101"));
        QCOMPARE(req.field(QStringLiteral("towar_id")), QStringLiteral("201"));
        // "801" differs from the signed-in user "501", so it can only have come from the payload
        // and not from the preferences.
        QCOMPARE(req.field(QStringLiteral("assign_to_id")), QStringLiteral("801"));
    }
};

ORVANE_TEST_MAIN(TstSopDemo)
#include "tst_sopdemo.moc"
