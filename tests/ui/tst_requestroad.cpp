// The request road against the fake backend: every way a request can end,
// the loading dialog, the submit button and a screen that closes too early.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "core/Envelope.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// Sends one tower-list operation, plus an upload and a file deletion, through RequestRoad with
// scripted replies, then checks which handler ran, what it was given, and how loading depth,
// alerts, buttons and log changed. The _data slots supply rows; the matching slot registers a
// reply, posts, and polls with waitUntil until a callback has been counted. Most posts go through
// postTowers, which records results in an Outcome held by reference, so that Outcome must outlive
// the callbacks. One ScreenHarness serves the whole class, and init resets it and shows a fresh
// screen before each row.
struct Tower {
    QString towar_id;
    QString name;
    // The keys must match the JSON bodies written in the tests, towar_id included; a spelling
    // changed on one side alone would leave the field unfilled.
    static constexpr auto fields()
    {
        return std::tuple{field("towar_id", &Tower::towar_id, OrEmpty), field("name", &Tower::name, OrEmpty)};
    }
};
// data is marked Required, so a body with error_code "0" but no list ends as Unreadable instead of
// as a success with no towers. The other two carry no such mark.
struct TowerList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<Tower> data;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &TowerList::error_code), field("msg", &TowerList::msg),
                          field("data", &TowerList::data, Required)};
    }
};

// Registers replies and counts requests at the fake backend. It must equal the name in the Op
// constants below, or a posted request would not meet its scripted reply.
const QString kTowersOp = QStringLiteral("ws-get-tower-list-by-projecti-id");

// Declares no policy, so the request's own options and the time-out in Settings apply. The
// variants below share its name and are therefore served by the same registered reply.
constexpr Op<TowerList> kTowers{"ws-get-tower-list-by-projecti-id"};
// The same operation declared with a policy of its own.
constexpr Op<TowerList> kTowers200Only{"ws-get-tower-list-by-projecti-id", {.success = only200Statuses}};
// Posted with nothing stored in the preferences, it must end as NoSession with a backend count of
// 0, even though the request's options do not ask for a session.
constexpr Op<TowerList> kTowersSignedIn{"ws-get-tower-list-by-projecti-id", {.needsSession = true}};
// One retry means two attempts at the most: a silent first reply costs 1 s, then the second
// attempt can still succeed.
constexpr Op<TowerList> kTowersRetried{"ws-get-tower-list-by-projecti-id", {.timeoutSeconds = 1, .retries = 1}};
// The same 1 s limit without a retry, so a silent server sees one request and the failure carries
// timeoutSeconds 1.
constexpr Op<TowerList> kTowersQuick{"ws-get-tower-list-by-projecti-id", {.timeoutSeconds = 1}};

// Counters instead of flags, so a handler that runs twice, or both handlers running for one
// request, shows up in the comparison. failure and towers keep what the last call delivered.
struct Outcome {
    int successes = 0;
    int failures = 0;
    RoadFailure failure;
    QList<Tower> towers;
};

// The order of the set calls matters: postsTheFieldsInOrder expects these four keys first and in
// this sequence.
FormFields towerFields()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), QStringLiteral("9000000001"));
    f.set(QStringLiteral("project_id"), QStringLiteral("17"));
    f.set(QStringLiteral("limit"), QStringLiteral("20"));
    f.set(QStringLiteral("offset"), QStringLiteral("0"));
    return f;
}

// Both handlers keep a reference to out. The caller's Outcome has to stay alive until the request
// has ended or the screen is gone, since a closed screen gets no callback.
void postTowers(QWidget *screen, RoadOptions opts, Outcome &out)
{
    RequestRoad::post(
        screen, kTowers, towerFields(), std::move(opts),
        [&out](const TowerList &r) {
            ++out.successes;
            out.towers = r.data;
        },
        [&out](const RoadFailure &f) {
            ++out.failures;
            out.failure = f;
        });
}
} // namespace

class TstRequestRoad : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScreenHarness> h;
    // The page requests are posted from. init replaces it for each row, and this class never
    // deletes it; a test that pops the page sets the pointer to null.
    QWidget *screen = nullptr;

private Q_SLOTS:
    void initTestCase() { h = std::make_unique<ScreenHarness>(); }
    void init()
    {
        h->reset();
        // outcomes and oneLogLinePerFailure lower this to 1 for their silent rows. Setting it
        // again here keeps that short limit from leaking into later tests.
        Settings::instance().mutableValues().httpTimeoutSeconds = 60;
        // A plain page goes underneath, so that popping the tested screen in
        // screenClosedBeforeTheAnswer does not remove the first page shown.
        h->show(new QWidget);
        screen = new QWidget;
        h->show(screen);
    }
    void cleanupTestCase() { h.reset(); }

    // Which HTTP statuses count is the request's choice: 200 and 201, or 200 alone.
    void successStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("statuses"); // empty: the default
        QTest::addColumn<bool>("success");
        QTest::newRow("default 200") << 200 << QList<int>{} << true;
        QTest::newRow("default 201") << 201 << QList<int>{} << true;
        QTest::newRow("200 only: 200") << 200 << QList<int>{200} << true;
        QTest::newRow("200 only: 201 fails") << 201 << QList<int>{200} << false;
        QTest::newRow("201 only: 200 fails") << 200 << QList<int>{201} << false;
        QTest::newRow("200 only: 500 fails") << 500 << QList<int>{200} << false;
    }
    void successStatuses()
    {
        QFETCH(int, status);
        QFETCH(QList<int>, statuses);
        QFETCH(bool, success);
        // The body is a success in itself, so the status alone decides the row: 201 with {200} has
        // to fail although error_code is "0".
        const QByteArray ok = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"Created\",\"data\":[]}}";
        h->backend().on(kTowersOp, FakeBackend::json(ok, status));
        RoadOptions opts = RoadOptions::quiet();
        // Covers both ways of narrowing the choice: {200} goes through only200(), {201} is
        // assigned directly, and an empty list leaves the options at their default.
        if (statuses == QList<int>{200})
            opts.only200();
        else if (!statuses.isEmpty())
            opts.successStatuses = statuses;
        Outcome out;
        postTowers(screen, opts, out);
        QVERIFY(waitUntil([&] { return out.successes + out.failures == 1; }));
        QCOMPARE(out.successes == 1, success);
        if (!success) {
            // The failure keeps the status and the raw body, so a handler can still look at what
            // the server sent.
            QCOMPARE(int(out.failure.kind), int(RoadFailure::HttpStatus));
            QCOMPARE(out.failure.status, status);
            QCOMPARE(out.failure.body, ok);
        }
        // Asks the static check the same question without a request. It returns an empty optional
        // for a counted status, hence the negation: 201 against {200} yields a failure, which
        // gives false, the row's expected value.
        HttpResponse r;
        r.status = status;
        QCOMPARE(!RequestRoad::statusFailure(r, statuses.isEmpty() ? QList<int>{200, 201} : statuses), success);
    }

    // Where the body is not read the status decides: a readable refusal is
    // still a refusal, anything else on a counted status a success (AnyJson:
    // anything in JSON). The record the handler gets is the body's when it
    // holds one, else an empty one.
    void statusDecides_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind"); // -1: success
        QTest::addColumn<int>("towers"); // the towers the success handler got
        const QByteArray ok = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"data\":[{\"towar_id\":\"3\",\"name\":\"A\"}]}}";
        const QByteArray refused = "{\"Response\":{\"error_code\":\"1\",\"msg\":\"Locked\"}}";
        // The enum travels through the int column as a number and is cast back in statusDecides.
        const int notRead = int(RoadOptions::Body::NotRead), json = int(RoadOptions::Body::AnyJson);
        // Although the body is not required here, a record found in it is still delivered: one
        // tower reaches the handler.
        QTest::newRow("not read: the record") << notRead << 200 << ok << -1 << 1;
        QTest::newRow("not read: no JSON") << notRead << 200 << QByteArray("<html>stored</html>") << -1 << 0;
        QTest::newRow("not read: empty") << notRead << 200 << QByteArray() << -1 << 0;
        QTest::newRow("not read: no error_code") << notRead << 200 << QByteArray("{\"Response\":{\"msg\":\"saved\"}}") << -1 << 0;
        // A 200 status does not hide the refusal: error_code "1" turns the request into a
        // ServerError even where the body need not be readable.
        QTest::newRow("not read: a refusal") << notRead << 200 << refused << int(RoadFailure::ServerError) << 0;
        QTest::newRow("not read: error_code 1 as a number") << notRead << 200 << QByteArray("{\"Response\":{\"error_code\":1}}")
                                                            << int(RoadFailure::ServerError) << 0;
        // The status is judged before the body, so a well-formed success body cannot rescue a 500.
        QTest::newRow("not read: 500") << notRead << 500 << ok << int(RoadFailure::HttpStatus) << 0;
        // There is no Response object here, yet the text parses as JSON, so AnyJson accepts it and
        // the handler gets a record with 0 towers.
        QTest::newRow("JSON: any JSON") << json << 200 << QByteArray("{\"saved\":true}") << -1 << 0;
        QTest::newRow("JSON: no JSON") << json << 200 << QByteArray("<html>") << int(RoadFailure::Unreadable) << 0;
        QTest::newRow("JSON: a refusal") << json << 201 << refused << int(RoadFailure::ServerError) << 0;
    }
    void statusDecides()
    {
        QFETCH(int, rule);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(int, towers);
        h->backend().on(kTowersOp, FakeBackend::json(body, status));
        RoadOptions opts = RoadOptions::quiet();
        opts.body = RoadOptions::Body(rule);
        Outcome out;
        postTowers(screen, opts, out);
        QVERIFY(waitUntil([&] { return out.successes + out.failures == 1; }));
        // Exactly one callback has run by now, so successes is 1 for the rows with kind -1 and 0
        // for the others.
        QCOMPARE(out.successes == 1, kind < 0);
        if (kind >= 0) {
            QCOMPARE(int(out.failure.kind), kind);
            // The row with the numeric error_code also ends as ServerError but has no msg, so the
            // text is compared just for the bodies that say "Locked".
            if (kind == RoadFailure::ServerError && body.contains("Locked"))
                QCOMPARE(RequestRoad::failureText(out.failure), QStringLiteral("Locked"));
        } else {
            QCOMPARE(out.towers.size(), towers);
        }
    }

    // Without the stored keys a request needs, nothing is sent: no loading
    // dialog, no alert, the button stays usable, and the request ends as a
    // NoSession failure on a later turn.
    void noSession_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("needs"); // besides mobileNo
        QTest::addColumn<bool>("sent");
        // The needs list is empty, yet the request is held back: needsSession asks for mobileNo
        // whatever else is listed, and a stored loginType does not replace it.
        QTest::newRow("no mobileNo") << QStringList{PrefKey::loginType} << QStringList{} << false;
        QTest::newRow("mobileNo") << QStringList{PrefKey::mobileNo} << QStringList{} << true;
        // mobileNo alone is not enough once a further key is listed. The row also needs loginType
        // to be absent, though the first row stored it, so init must leave no stored key behind.
        QTest::newRow("no loginType") << QStringList{PrefKey::mobileNo} << QStringList{PrefKey::loginType} << false;
        QTest::newRow("both") << QStringList{PrefKey::mobileNo, PrefKey::userType} << QStringList{PrefKey::userType} << true;
    }
    void noSession()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, needs);
        QFETCH(bool, sent);
        for (const QString &key : stored)
            Preferences::instance().setString(key, QString()); // an empty text stored counts as stored
        // A good reply is registered for the unsent rows too, so a request that slipped through
        // would succeed and be noticed.
        h->backend().on(kTowersOp, FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"data\":[]}}"));
        auto *button = new QPushButton(QStringLiteral("SUBMIT"), screen);
        Outcome out;
        // The alert is switched on so that its absence below is down to the NoSession ending and
        // not to the options.
        postTowers(screen, RoadOptions::withAlert().button(button).needsSession(needs), out);
        QCOMPARE(out.failures, 0); // never at once
        QVERIFY(waitUntil([&] { return out.successes + out.failures == 1; }));
        // The backend's own count proves that nothing went out, which the failure kind alone would
        // not show.
        QCOMPARE(h->backend().count(kTowersOp), sent ? 1 : 0);
        if (!sent) {
            QCOMPARE(int(out.failure.kind), int(RoadFailure::NoSession));
            QVERIFY(noAlertOpen());
            QVERIFY(!CustomLoading::isShowing(screen));
        }
        // Not sent: the button works as before; sent and answered: spent.
        QCOMPARE(button->isEnabled(), !sent);
        QCOMPARE(RequestRoad::isSpent(button), sent);
    }

    // drop cuts the connection and silent leaves the request unanswered. Both end as Transport but
    // with different alert texts, so they are separate columns. Rows with alert off have no text
    // to compare.
    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<int>("kind"); // -1: success
        QTest::addColumn<QString>("alertText");

        const QByteArray ok = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"data\":[{\"towar_id\":\"3\",\"name\":\"A Wing\"}]}}";
        const QByteArray no = "{\"Response\":{\"error_code\":\"1\",\"msg\":\"No Tower Found\"}}";
        // Shown when a refusal brings no msg of its own.
        const QString generic = QStringLiteral("Something went wrong. Please try again.");
        const QString unreadable = QStringLiteral("The server's answer could not be read.");
        QTest::newRow("200 success") << 200 << ok << false << false << true << -1 << QString();
        QTest::newRow("201 success") << 201 << ok << false << false << true << -1 << QString();
        QTest::newRow("error_code 1, alert") << 200 << no << false << false << true << int(RoadFailure::ServerError)
                                             << QStringLiteral("No Tower Found");
        // With the alert off the same refusal still reaches the failure handler; the option
        // changes what the user sees, not how the request ends.
        QTest::newRow("error_code 1, screen kept") << 200 << no << false << false << false << int(RoadFailure::ServerError)
                                                   << QString();
        QTest::newRow("error_code 1 with a list") << 200
                                                  << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"Try later\",\"data\":[]}}")
                                                  << false << false << true << int(RoadFailure::ServerError)
                                                  << QStringLiteral("Try later");
        // The number 1 counts as a refusal just like the text "1", and its msg is still shown.
        QTest::newRow("error_code 1 as a number") << 200 << QByteArray("{\"Response\":{\"error_code\":1,\"msg\":\"Slab not found\"}}")
                                                  << false << false << true << int(RoadFailure::ServerError)
                                                  << QStringLiteral("Slab not found");
        QTest::newRow("error_code 1 without msg") << 200 << QByteArray("{\"Response\":{\"error_code\":\"1\"}}") << false
                                                  << false << true << int(RoadFailure::ServerError) << generic;
        // The alert is built from the status. The "ok" in the body's msg must not appear, nor may
        // its tower reach the success handler.
        QTest::newRow("500 with a success body") << 500 << ok << false << false << true << int(RoadFailure::HttpStatus)
                                                 << QStringLiteral("The server answered with status 500 (Internal Server Error).");
        // Unlike 500, this status is given without a name in brackets, so the two rows pin both
        // forms of the sentence.
        QTest::newRow("422 names the number") << 422 << ok << false << false << true << int(RoadFailure::HttpStatus)
                                              << QStringLiteral("The server answered with status 422.");
        QTest::newRow("404") << 404 << QByteArray("not here") << false << false << false << int(RoadFailure::HttpStatus) << QString();
        QTest::newRow("unreadable body") << 200 << QByteArray("<html>gateway</html>") << false << false << true
                                         << int(RoadFailure::Unreadable) << unreadable;
        // data is Required in TowerList, so its absence is an unreadable answer. Treating it as an
        // empty list would show "no towers" where the server never said so.
        QTest::newRow("success code, required list missing")
            << 200 << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\"}}") << false << false << false
            << int(RoadFailure::Unreadable) << QString();
        QTest::newRow("wrong type of a field") << 200
                                               << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"data\":\"none\"}}")
                                               << false << false << true << int(RoadFailure::Unreadable) << unreadable;
        // The 200 in this row has no effect on the result: the connection ends first, and outcomes
        // expects status 0 in the failure.
        QTest::newRow("connection dropped") << 200 << QByteArray() << true << false << true << int(RoadFailure::Transport)
                                            << QStringLiteral("The server could not be reached. Please check your internet connection.");
        QTest::newRow("silent server: time-out") << 200 << QByteArray() << false << true << false << int(RoadFailure::Transport)
                                                 << QString();
        // The "1 s" in the text comes from httpTimeoutSeconds, which outcomes sets to 1 for silent
        // rows.
        QTest::newRow("silent server: time-out, alert") << 200 << QByteArray() << false << true << true << int(RoadFailure::Transport)
                                                        << QStringLiteral("The server did not answer within 1 s.");
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(bool, silent);
        QFETCH(bool, alert);
        QFETCH(int, kind);
        QFETCH(QString, alertText);
        // kTowers declares no time-out of its own, so the value in Settings decides how long the
        // silent rows wait.
        if (silent)
            Settings::instance().mutableValues().httpTimeoutSeconds = 1;
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        reply.drop = drop;
        reply.silent = silent;
        // The 150 ms keep an answered request open while the loading depth is checked. A dropped
        // or silent one needs no delay.
        reply.delayMs = (drop || silent) ? 0 : 150;
        h->backend().on(kTowersOp, reply);

        // Another show is outstanding: the road must remove only its own.
        CustomLoading::progressDialog(screen, true);
        Outcome out;
        RoadOptions opts;
        if (alert)
            opts.alert();
        postTowers(screen, opts, out);
        // One show is the test's own and one is the road's, so the depth goes from 1 to 2 within
        // the call, before the event loop turns.
        QCOMPARE(CustomLoading::depth(screen), 2); // shown at once
        QVERIFY(h->backend().waitFor(kTowersOp));
        // Up to 8 s, well above the 1 s time-out of the silent rows.
        QVERIFY(waitUntil([&] { return out.successes + out.failures > 0; }, 8000));
        // Keeps the event loop running a little longer, so a second callback or a second hide
        // would be seen by the checks below. Without it a late repeat would go unnoticed.
        QTest::qWait(50);
        QCOMPARE(CustomLoading::depth(screen), 1); // hidden exactly once
        // Takes back the test's own show, which the road rightly left in place.
        CustomLoading::progressDialog(screen, false);

        if (kind < 0) {
            QCOMPARE(out.successes, 1);
            QCOMPARE(out.failures, 0);
            QCOMPARE(out.towers.size(), 1);
            QCOMPARE(out.towers[0].name, QStringLiteral("A Wing"));
            QVERIFY(noAlertOpen());
            return;
        }
        QCOMPARE(out.successes, 0); // a failure is never shown as success
        QCOMPARE(out.failures, 1);
        QCOMPARE(int(out.failure.kind), kind);
        // An HTTP failure repeats the status received, while a transport failure reports 0,
        // although the rows list 200 in the status column.
        if (kind == RoadFailure::HttpStatus)
            QCOMPARE(out.failure.status, status);
        if (kind == RoadFailure::Transport)
            QCOMPARE(out.failure.status, 0);
        if (alert) {
            MessageAlert *a = waitForAlert();
            QVERIFY(a);
            QCOMPARE(a->message(), alertText);
            // Pressing by label also checks that the alert offers a CLOSE button, and it closes
            // the alert before the current page is compared.
            QVERIFY(a->press(QStringLiteral("CLOSE")));
        } else {
            QVERIFY(noAlertOpen());
        }
        QCOMPARE(Navigator::instance().current(), screen); // the screen stays as it was
    }

    // Each failure writes exactly one "request failed" line, naming its kind
    // (and the status of an HTTP status), never a field, an address or a body.
    void oneLogLinePerFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("line");
        const QString op = kTowersOp;
        // The log has its own words for the kinds: a time-out is written as TimedOut although the
        // failure's kind is Transport, and an unreadable answer as UnreadableBody. Changing either
        // word breaks these rows.
        QTest::newRow("time-out") << 200 << QByteArray() << true << QStringLiteral("request failed: %1 TimedOut").arg(op);
        QTest::newRow("status 503") << 503 << QByteArray("{}") << false << QStringLiteral("request failed: %1 HttpStatus status 503").arg(op);
        QTest::newRow("unreadable") << 200 << QByteArray("<html>") << false << QStringLiteral("request failed: %1 UnreadableBody").arg(op);
        QTest::newRow("refusal") << 200 << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"No Tower Found\"}}") << false
                                 << QStringLiteral("request failed: %1 ServerError").arg(op);
    }
    void oneLogLinePerFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, line);
        if (silent)
            Settings::instance().mutableValues().httpTimeoutSeconds = 1;
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        reply.silent = silent;
        h->backend().on(kTowersOp, reply);
        // A Qt message handler is a plain function pointer, so its lambda cannot capture the local
        // list. The static pointer leads it there.
        static QStringList *sink = nullptr;
        QStringList log;
        sink = &log;
        // The handler does not pass messages on, so while it is installed they go into the list
        // and not to the previous handler.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            if (sink)
                sink->append(m);
        });
        Outcome out;
        postTowers(screen, RoadOptions::withAlert(), out);
        QVERIFY(waitUntil([&] { return out.failures > 0; }, 8000));
        // Leaves time for a second line about the same failure, which the comparison below would
        // then catch.
        QTest::qWait(50);
        // The old handler goes back first and the pointer is cleared after it, because log is
        // destroyed when this function returns.
        qInstallMessageHandler(previous);
        sink = nullptr;
        // Comparing the whole filtered list fails on a missing line, on a repeated one and on a
        // different wording.
        QCOMPARE(log.filter(QStringLiteral("request failed")), QStringList{line});
        QVERIFY(!log.join('\n').contains(QLatin1String("127.0.0.1")));
        // This is the server's msg in the refusal row; it belongs in the alert and must not reach
        // the log.
        QVERIFY(!log.join('\n').contains(QLatin1String("No Tower Found")));
        if (MessageAlert *a = waitForAlert())
            a->press(QStringLiteral("CLOSE"));
    }

    void postsTheFieldsInOrder()
    {
        h->backend().on(kTowersOp, FakeBackend::envelope("0", "ok", "\"data\":[]"));
        Outcome out;
        postTowers(screen, RoadOptions::quiet(), out);
        QVERIFY(waitUntil([&] { return out.successes == 1; }));
        const auto req = h->backend().last(kTowersOp);
        QCOMPARE(req.method, QStringLiteral("POST"));
        // The first four come from towerFields in the order they were set. The two device fields
        // are not set by the test: they are added on the way out and follow the caller's own.
        QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "limit", "offset", "device_details", "device_type"}));
        // A zero offset is sent as the text "0" and not left out as if it were empty.
        QCOMPARE(req.field(QStringLiteral("offset")), QStringLiteral("0"));
        QCOMPARE(req.field(QStringLiteral("device_type")), QStringLiteral("windows"));
    }

    // The 150 ms delay means the first depth check runs while the request is open. The second
    // shows that its end does not hide a loading that was never shown.
    void quietShowsNoLoading()
    {
        FakeBackend::Reply r = FakeBackend::envelope("0", "ok", "\"data\":[]");
        r.delayMs = 150;
        h->backend().on(kTowersOp, r);
        Outcome out;
        postTowers(screen, RoadOptions::quiet(), out);
        QCOMPARE(CustomLoading::depth(screen), 0);
        QVERIFY(waitUntil([&] { return out.successes == 1; }));
        QCOMPARE(CustomLoading::depth(screen), 0);
    }

    void screenClosedBeforeTheAnswer_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("success answer") << false;
        QTest::newRow("failure answer with alert") << true;
    }
    // Pops the screen once the backend has the request but before it answers. Afterwards neither
    // handler may run and no alert may open, whether the answer is a success or a refusal.
    void screenClosedBeforeTheAnswer()
    {
        QFETCH(bool, failing);
        FakeBackend::Reply r = failing ? FakeBackend::envelope("1", "Gone") : FakeBackend::envelope("0", "ok", "\"data\":[]");
        // Long enough for the page to be popped and destroyed first. The later wait of 700 ms is
        // longer than this delay, so the answer has had time to arrive before the counters are
        // checked.
        r.delayMs = 400;
        h->backend().on(kTowersOp, r);
        Outcome out;
        postTowers(screen, RoadOptions().alert(), out);
        // The depth is read from the window, because the screen no longer exists when it is read
        // again.
        QCOMPARE(CustomLoading::depth(h->window()), 1);
        // Makes sure the request has really left, so the pop meets a request in flight and not one
        // still to be sent.
        QVERIFY(h->backend().waitFor(kTowersOp));
        // Becomes null when the widget is destroyed. Polling it allows for a page that is deleted
        // on a later turn of the event loop.
        QPointer<QWidget> gone(screen);
        Navigator::instance().popPage(screen);
        QVERIFY(waitUntil([&] { return gone.isNull(); }));
        // The loading goes with the screen, before the answer comes.
        QCOMPARE(CustomLoading::depth(h->window()), 0);
        QTest::qWait(700);
        QCOMPARE(out.successes, 0);
        QCOMPARE(out.failures, 0);
        QVERIFY(noAlertOpen());
        // The page has been destroyed, so the member would otherwise point at freed memory until
        // the next init.
        screen = nullptr;
    }

    // While a submit is on its way a double click sends once; once it has
    // succeeded the button is spent (it stays off, whatever the page sets it
    // to, and a direct call sends nothing) until the page shows a new form;
    // a button whose action repeats comes back.
    void doubleClickSendsOnce_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("sendsAgain");
        QTest::newRow("spent") << QStringLiteral("nothing") << false;
        QTest::newRow("page turns it on again") << QStringLiteral("enable") << false;
        QTest::newRow("a new form") << QStringLiteral("renew") << true;
        QTest::newRow("an action that repeats") << QStringLiteral("repeats") << true;
    }
    // One click sends; the further clicks and a direct call while it is pending must not. After
    // the success the row's action is applied and the same click and call are repeated: the
    // backend count stays at 1 for a spent button and reaches 2 for one that may send again.
    void doubleClickSendsOnce()
    {
        QFETCH(QString, after);
        QFETCH(bool, sendsAgain);
        FakeBackend::Reply r = FakeBackend::envelope("0", "ok", "\"data\":[]");
        // Keeps the first request in flight while the extra clicks and the direct call are made.
        r.delayMs = 300;
        h->backend().on(kTowersOp, r);
        auto *lay = new QVBoxLayout(screen);
        Outcome out;
        auto *submit = new SimpleButton(QStringLiteral("SUBMIT"), screen);
        // Builds new options for each request, so the click handler and the direct calls always
        // use the same button and the same repeat setting.
        const auto options = [&, submit] {
            RoadOptions o = RoadOptions().button(submit);
            if (after == QLatin1String("repeats"))
                o.repeats();
            return o;
        };
        // The slot reaches the function's locals by reference, so the button must not be clicked
        // after this test has returned.
        QObject::connect(submit, &QPushButton::clicked, screen, [&] { postTowers(screen, options(), out); });
        lay->addWidget(submit);
        submit->show();
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY(!submit->isEnabled());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTest::mouseDClick(submit, Qt::LeftButton);
        // Even a direct second call with the same button is refused while in flight.
        postTowers(screen, options(), out);
        QVERIFY(waitUntil([&] { return out.successes == 1; }));
        // A success has been counted, but another request could still be open. The backend count
        // means something only once nothing is in flight.
        QVERIFY(waitUntil([&] { return requestsInFlight() == 0; }));
        QCOMPARE(h->backend().count(kTowersOp), 1);
        QCOMPARE(out.successes, 1);
        QCOMPARE(RequestRoad::isSpent(submit), after != QLatin1String("repeats"));
        if (after == QLatin1String("enable"))
            submit->setEnabled(true); // the page's own state (a field filled) turns it on
        else if (after == QLatin1String("renew"))
            RequestRoad::renew(submit);
        // Read straight after the page's change, with no wait between: a spent button must already
        // be off again after setEnabled(true), while renew and repeats leave it on.
        QCOMPARE(submit->isEnabled(), sendsAgain);
        QTest::mouseClick(submit, Qt::LeftButton);
        // Where sending is allowed, the click has just put a request in flight, so this call is
        // refused and the total is 2, not 3. For a spent button both are refused.
        postTowers(screen, options(), out);
        if (sendsAgain) {
            QVERIFY(waitUntil([&] { return out.successes == 2; }));
            QVERIFY(waitUntil([&] { return requestsInFlight() == 0; }));
            QCOMPARE(h->backend().count(kTowersOp), 2);
        } else {
            QVERIFY(waitUntil([&] { return requestsInFlight() == 0; }));
            QCOMPARE(h->backend().count(kTowersOp), 1);
            QVERIFY(!submit->isEnabled());
        }
    }

    // A failed submit is never spent: its button sends again, and so do the
    // other buttons it would have spent.
    void aRefusalSpendsNothing()
    {
        h->backend().on(kTowersOp, FakeBackend::envelope("1", "Not allowed", "\"data\":[]"));
        Outcome out;
        auto *submit = new SimpleButton(QStringLiteral("SIGN"), screen);
        auto *other = new SimpleButton(QStringLiteral("REJECT"), screen);
        // alsoSpends ties the second button to the result of this request; on a refusal both must
        // stay as they were.
        postTowers(screen, RoadOptions().button(submit).alsoSpends(other), out);
        QVERIFY(waitUntil([&] { return out.failures == 1; }));
        QVERIFY(submit->isEnabled() && other->isEnabled());
        QVERIFY(!RequestRoad::isSpent(submit) && !RequestRoad::isSpent(other));
        // Replaces the refusal, so the same request with the same buttons now succeeds. That shows
        // the first attempt left nothing behind that would block it.
        h->backend().on(kTowersOp, FakeBackend::envelope("0", "ok", "\"data\":[]"));
        postTowers(screen, RoadOptions().button(submit).alsoSpends(other), out);
        QVERIFY(waitUntil([&] { return out.successes == 1; }));
        QVERIFY(!submit->isEnabled() && !other->isEnabled());
        // REJECT was never the request's own button, yet the success spends it too, so it cannot
        // be used after SIGN has gone through.
        QVERIFY(RequestRoad::isSpent(other));
    }

    // Follows the button through an HTTP failure: off as soon as post returns, on again when the
    // failure has been reported. The body is not JSON, which does not matter because the status
    // 500 decides.
    void buttonComesBackAfterAFailure()
    {
        h->backend().on(kTowersOp, FakeBackend::json("oops", 500));
        Outcome out;
        auto *submit = new SimpleButton(QStringLiteral("SUBMIT"), screen);
        postTowers(screen, RoadOptions().button(submit), out);
        QVERIFY(!submit->isEnabled());
        QVERIFY(waitUntil([&] { return out.failures == 1; }));
        QVERIFY(submit->isEnabled());
    }

    void uploadGoesAsMultipart()
    {
        static constexpr Op<TowerList> kLabReport{"ws-set-lab-slab-report"};
        const QString op = kLabReport.name();
        h->backend().on(op, FakeBackend::envelope("0", "Uploaded", "\"data\":[]"));
        MultipartBody body;
        body.addField(QStringLiteral("user_id"), QStringLiteral("9000000001"));
        // The bytes are held in memory, so the test needs no file on disk.
        body.addFile({QStringLiteral("document[]"), QStringLiteral("lab.pdf"), QString(), QByteArray("%PDF-1.4 tiny")});
        Outcome out;
        RequestRoad::upload(screen, kLabReport, body, RoadOptions(), [&](const TowerList &) { ++out.successes; },
                                       [&](const RoadFailure &) { ++out.failures; });
        QVERIFY(waitUntil([&] { return out.successes == 1; }));
        const auto req = h->backend().last(op);
        // Just the two parts added above arrive, in that order. The device fields that a form post
        // gains are not among them.
        QCOMPARE(req.parts.size(), 2);
        QCOMPARE(req.parts[0].name, QStringLiteral("user_id"));
        QCOMPARE(req.parts[1].fileName, QStringLiteral("lab.pdf"));
        QCOMPARE(req.parts[1].contentType, QStringLiteral("application/octet-stream"));
        // Plain RoadOptions show the loading dialog, so an upload has to take it down again as a
        // form post does.
        QCOMPARE(CustomLoading::depth(screen), 0);
    }

    // What an operation's declaration says holds for every request of it,
    // whether posted with its record or sent by a hand-made interpretation,
    // whatever the request's own options say.
    void declaredPolicy_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("byRun"); // RequestRoad::run with the operation's form sender
        // Runs the four policies through both entry points, which gives 8 rows; the suffix keeps
        // their names apart.
        for (bool byRun : {false, true}) {
            const QString way = byRun ? QStringLiteral(" (run)") : QStringLiteral(" (post)");
            QTest::newRow(qPrintable(QStringLiteral("200 alone") + way)) << QStringLiteral("200") << byRun;
            QTest::newRow(qPrintable(QStringLiteral("signed in") + way)) << QStringLiteral("session") << byRun;
            QTest::newRow(qPrintable(QStringLiteral("sent again") + way)) << QStringLiteral("retry") << byRun;
            QTest::newRow(qPrintable(QStringLiteral("time-out") + way)) << QStringLiteral("timeout") << byRun;
        }
    }
    void declaredPolicy()
    {
        QFETCH(QString, policy);
        QFETCH(bool, byRun);
        const QByteArray ok = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"data\":[{\"towar_id\":\"3\",\"name\":\"A\"}]}}";
        Op<TowerList> op;
        if (policy == QLatin1String("200")) {
            op = kTowers200Only;
            // 201 counts as a success by default, so this row can fail only through the
            // operation's declaration.
            h->backend().on(kTowersOp, FakeBackend::json(ok, 201));
        } else if (policy == QLatin1String("session")) {
            op = kTowersSignedIn; // nothing stored
            h->backend().on(kTowersOp, FakeBackend::json(ok));
        } else if (policy == QLatin1String("retry")) {
            op = kTowersRetried;
            FakeBackend::Reply hung;
            hung.silent = true;
            // onNext serves a single request and on serves those after it: the first attempt
            // hangs, the second is answered.
            h->backend().onNext(kTowersOp, hung);
            h->backend().on(kTowersOp, FakeBackend::json(ok));
        } else {
            op = kTowersQuick;
            FakeBackend::Reply hung;
            hung.silent = true;
            h->backend().on(kTowersOp, hung);
        }
        Outcome out;
        auto onFailure = [&out](const RoadFailure &f) {
            ++out.failures;
            out.failure = f;
        };
        // run takes the sending and the reading as separate parts. The sender is built from the
        // operation, and these rows check that its policy travels with it. The quiet options say
        // nothing about statuses, session, time-out or retries.
        if (byRun)
            RequestRoad::run(screen, RequestRoad::formSender(op, towerFields()), RoadOptions::quiet(),
                             RequestRoad::interpreter<TowerList>([&out](const TowerList &r) {
                                 ++out.successes;
                                 out.towers = r.data;
                             }),
                             onFailure);
        else
            RequestRoad::post(screen, op, towerFields(), RoadOptions::quiet(),
                              [&out](const TowerList &r) {
                                  ++out.successes;
                                  out.towers = r.data;
                              },
                              onFailure);
        // The retry row first spends 1 s on the hung attempt, so the wait is set far above that.
        QVERIFY(waitUntil([&] { return out.successes + out.failures == 1; }, 10000));
        if (policy == QLatin1String("200")) {
            QCOMPARE(int(out.failure.kind), int(RoadFailure::HttpStatus));
            QCOMPARE(out.failure.status, 201);
        } else if (policy == QLatin1String("session")) {
            QCOMPARE(int(out.failure.kind), int(RoadFailure::NoSession));
            QCOMPARE(h->backend().count(kTowersOp), 0);
        } else if (policy == QLatin1String("retry")) {
            // The time-out of the first attempt is not reported: the caller sees one success,
            // while the backend has counted two requests.
            QCOMPARE(out.successes, 1);
            QCOMPARE(out.towers.size(), 1);
            QCOMPARE(h->backend().count(kTowersOp), 2);
        } else {
            QCOMPARE(int(out.failure.kind), int(RoadFailure::Transport));
            // The limit that was applied comes with the failure, here the declared 1 s and not the
            // 60 s from Settings.
            QCOMPARE(out.failure.timeoutSeconds, 1);
            // No retries declared: sent once.
            QCOMPARE(h->backend().count(kTowersOp), 1);
        }
    }

    // An interpreter of one's own answers with a RoadFailure to fail the request or with nullopt
    // to accept it. The reply is no JSON, so reading it as a record would end as Unreadable.
    void customInterpreter()
    {
        static constexpr Operation kDeleteTempFile{"ws-delet-temp-file"};
        const QString op = kDeleteTempFile.name();
        h->backend().on(op, FakeBackend::json("plain text answer", 200));
        QByteArray seen;
        int failures = 0;
        RequestRoad::run(
            screen, RequestRoad::formSender(kDeleteTempFile, FormFields()), RoadOptions::quiet(),
            [&](const HttpResponse &r) -> std::optional<RoadFailure> {
                // The status is checked inside the interpreter, before the body is used, so an
                // error page would not be taken for the answer.
                if (auto f = RequestRoad::statusFailure(r))
                    return f;
                seen = r.body;
                return std::nullopt;
            },
            [&](const RoadFailure &) { ++failures; });
        // run has no success handler, so the stored body is the sign that the request was
        // accepted.
        QVERIFY(waitUntil([&] { return !seen.isEmpty(); }));
        QCOMPARE(seen, QByteArray("plain text answer"));
        QCOMPARE(failures, 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc file has to be included after
// it for the slots to be found.
ORVANE_TEST_MAIN(TstRequestRoad)
#include "tst_requestroad.moc"
