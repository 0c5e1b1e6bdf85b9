// The sign-in road: the form, the code step, what is posted and what is stored.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/SessionSignals.h"
#include "modules/signin/Art.h"
#include "modules/signin/LoginScreen.h"
#include "ui/OtpField.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/VerifyOtpScreen.h"
#include "modules/signin/Widgets.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"

#include <QPainter>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace orvane::signin { void registerModule(); }

using namespace orvane;
using namespace orvane::testing;
using orvane::signin::LoginScreen;
using orvane::signin::TutorialScreen;
using orvane::signin::VerifyOtpScreen;

namespace {

// Both sign-in requests are expected to end with these two keys. The tests append them to an
// operation's own keys, so they must stay in the order in which they are posted.
const QStringList deviceKeys = {QStringLiteral("device_details"), QStringLiteral("device_type")};

// The keys come back in the container's own order, and a QStringList comparison minds order. The
// expected lists are not alphabetical, so this pins the posting order as well as the set of
// fields.
QStringList keysOf(const FakeBackend::Request &r) { return r.fields.keys(); }

// Accepting answer to the first step. The request id must come back in the verification request,
// and the user type is the role that ends up stored. Both arguments are pasted into the JSON text
// unescaped, so a quote or a backslash in them would break the body.
FakeBackend::Reply otpSent(const QByteArray &requestId = "REQ-77", const QByteArray &userType = "developer")
{
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("OTP sent"),
                                 "\"status\":\"success\",\"request_id\":\"" + requestId + "\",\"user_type\":\"" + userType + "\"");
}

// Accepting answer to the code step. It carries two decoy roles, "from-verification" and
// "from-entry", so a test can tell which source the stored userType was taken from. The key
// "desingnation" is spelled the way the test expects it to be read and stored.
FakeBackend::Reply userAnswer()
{
    // No company_id on purpose: it is stored as "".
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Login successfully"),
                                 "\"user_type\":\"from-verification\","
                                 "\"user_details\":[{\"user_id\":\"u-9\",\"user_name\":\"Asha Rao\",\"company_name\":\"Rao Builders\","
                                 "\"mobile_no\":\"9876543210\",\"user_profile\":\"Developer\",\"desingnation\":\"Director\","
                                 "\"profile_img\":\"asha.png\",\"user_type\":\"from-entry\"}],"
                                 "\"developer_details\":[]");
}

} // namespace

// Drives the real screens with key and mouse events against a fake backend. A case first registers
// its replies, then opens the tutorial screen, acts on it, and checks three things: what was
// posted, what is shown and what was stored. Qt Test runs each private slot as a case, once per
// row when a matching _data slot exists.
class TstSignin : public QObject {
    Q_OBJECT

private:
    // One harness, with its window and backend, serves all the cases. It is made in initTestCase,
    // reset in init before each row and released in cleanupTestCase, so no helper may be used
    // outside that span.
    std::unique_ptr<ScreenHarness> h;

    // Shows a new screen in the harness window. The raw pointer is handed to the harness, and no
    // case deletes it. Replies should be registered before the action that sends a request, not
    // necessarily before this call.
    TutorialScreen *openTutorial()
    {
        auto *t = new TutorialScreen;
        h->show(t);
        return t;
    }

    // Replaces the field's whole content through key events, as a user would. The selection takes
    // the preset mobile prefix with it, so a caller that wants the prefix has to type it again. An
    // empty text leaves the field empty, because only the Backspace is sent.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Fills the form, presses SIGN IN and waits for the code step.
    VerifyOtpScreen *reachCodeStep(TutorialScreen *t, const QString &company = QStringLiteral("Rao Builders"))
    {
        // The form only moves on when ws-mobile-no-exit is answered with success, so the caller
        // must have registered such a reply before calling this.
        LoginScreen *login = t->login();
        type(login->nameField()->field(), QStringLiteral("Asha"));
        type(login->mobileField()->field(), LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        type(login->companyField()->field(), company);
        // QVERIFY cannot be used here, since it returns without a value and this function returns
        // a pointer. A button that cannot be clicked is reported as null instead, and the callers
        // check the result before using it.
        if (!clickButton(t, QStringLiteral("SIGN IN")))
            return nullptr;
        waitUntil([&] { return login->inCodeStep(); });
        return login->codeStep();
    }

    static void enterCode(VerifyOtpScreen *v, const QString &code)
    {
        // Unlike type(), this does not clear the field first. Digits already entered stay, so a
        // second code needs the old one deleted beforehand.
        v->codeField()->setFocus();
        QTest::keyClicks(v->codeField(), code);
    }

private Q_SLOTS:
    // Qt Test calls this once before the first case, while init runs again before every row. The
    // module is therefore registered a single time.
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        signin::registerModule();
    }
    void init()
    {
        h->reset();
        // A snack bar of the previous case must not be taken for this one's.
        qDeleteAll(h->window()->findChildren<QLabel *>(QStringLiteral("SnackBar")));
        // Cases change the window size, so each one starts again from 1280 x 800. That is above
        // the 600 px limit, so the carousel is shown beside the form unless a case narrows the
        // window.
        h->window()->resize(1280, 800);
    }
    void cleanupTestCase() { h.reset(); }

    // A menu icon is drawn for the pixel ratio it is shown at (a 2x screen
    // gets a sharp 48 px picture, not the 24 px one enlarged), and disabled
    // it looks as Qt's own disabled icons do.
    void menuIconsAreDrawnAtTheSizeAsked()
    {
        // The size given to the icon is in logical pixels. At ratio 2.0 a request for 24 x 24 must
        // give 24 * 2 = 48 device pixels a side, which still counts as 48 / 2 = 24 logical ones.
        const QIcon icon = signin::art::icon(signin::art::Icon::Menu, Qt::black, 24);
        const QPixmap one = icon.pixmap(QSize(24, 24), 1.0);
        const QPixmap two = icon.pixmap(QSize(24, 24), 2.0);
        QCOMPARE(one.size(), QSize(24, 24));
        QCOMPARE(two.size(), QSize(48, 48));
        QCOMPARE(two.deviceIndependentSize(), QSizeF(24, 24));
        // The reference is painted directly at 48 x 48. A 24 px picture scaled up would have the
        // right size but different pixels, and only this comparison would notice.
        QImage drawn(48, 48, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is changed and compared.
            QPainter p(&drawn);
            signin::art::paintIcon(p, signin::art::Icon::Menu, QRectF(0, 0, 48, 48), Qt::black);
        }
        // Gives the reference the same pixel ratio as the pixmap, as it already has the same
        // format, so that the comparison comes down to the pixels.
        drawn.setDevicePixelRatio(2.0);
        QCOMPARE(two.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        const QPixmap disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled);
        QCOMPARE(disabled.size(), QSize(24, 24));
        QVERIFY(disabled.toImage() != one.toImage());
    }

    // Each row gives the typed name and number, the error expected under each field, and the
    // number that should be posted. The length rule applies to what remains once the prefix is
    // removed.
    void formChecksFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("mobileError");
        QTest::addColumn<QString>("sentMobile"); // "" = nothing sent

        const QString p = LoginScreen::mobilePrefix;
        QTest::newRow("prefix and ten digits") << "Asha" << p + "9876543210" << "" << "" << "9876543210";
        QTest::newRow("prefix and five digits") << "Asha" << p + "98765" << "" << "Mobile Number must be of 10 digit" << "";
        // The prefix alone counts as an empty number, so this gives the "empty" message and not
        // the one about ten digits.
        QTest::newRow("prefix only") << "Asha" << p << "" << "Mobile Number should not be empty" << "";
        // Without the prefix the whole text is taken as the number. "98765abc10" has ten
        // characters and is sent as typed: the form checks the length, not that they are digits.
        QTest::newRow("prefix deleted, ten characters") << "Asha" << "98765abc10" << "" << "" << "98765abc10";
        QTest::newRow("eleven characters") << "Asha" << p + "98765432101" << "" << "Mobile Number must be of 10 digit" << "";
        QTest::newRow("no name") << "" << p + "9876543210" << "Name can't be empty" << "" << "";
        // Both messages are expected together, so a bad name must not keep the number from being
        // checked.
        QTest::newRow("nothing") << "" << "" << "Name can't be empty" << "Mobile Number should not be empty" << "";
    }

    void formChecksFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, mobile);
        QFETCH(QString, nameError);
        QFETCH(QString, mobileError);
        QFETCH(QString, sentMobile);
        // Registered for every row, including those that must not send. A request that slips out
        // would then be answered normally and be seen by the count.
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        TutorialScreen *t = openTutorial();
        LoginScreen *login = t->login();
        // A new form starts with the prefix already in the mobile field.
        QCOMPARE(login->mobileField()->field()->text(), LoginScreen::mobilePrefix);
        type(login->nameField()->field(), name);
        type(login->mobileField()->field(), mobile);
        // Nothing is checked before SIGN IN.
        QCOMPARE(login->mobileField()->errorText(), QString());
        QVERIFY(clickButton(t, QStringLiteral("SIGN IN")));
        QCOMPARE(login->nameField()->errorText(), nameError);
        QCOMPARE(login->mobileField()->errorText(), mobileError);
        // Rows that expect errors finish here. Going on would make waitFor wait for a request that
        // must not come.
        if (sentMobile.isEmpty()) {
            QVERIFY(noAlertOpen(100));
            QCOMPARE(h->backend().count(QStringLiteral("ws-mobile-no-exit")), 0);
            return;
        }
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-mobile-no-exit")));
        QCOMPARE(h->backend().last(QStringLiteral("ws-mobile-no-exit")).field(QStringLiteral("mobile_no")), sentMobile);
    }

    // The company is optional. The second row checks that an empty one still lets the form through
    // and is posted as an empty field, not left out.
    void signInPostsFieldsInOrder_data()
    {
        QTest::addColumn<QString>("company");
        QTest::newRow("with company") << "Rao Builders";
        QTest::newRow("company left empty") << "";
    }

    void signInPostsFieldsInOrder()
    {
        QFETCH(QString, company);
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        TutorialScreen *t = openTutorial();
        VerifyOtpScreen *v = reachCodeStep(t, company);
        QVERIFY(v);
        const auto req = h->backend().last(QStringLiteral("ws-mobile-no-exit"));
        // The same five keys are expected in both rows, in this order, whether or not a company
        // was typed.
        QCOMPARE(keysOf(req), QStringList({"nick_name", "mobile_no", "company_name"}) + deviceKeys);
        QCOMPARE(req.field("nick_name"), QStringLiteral("Asha"));
        QCOMPARE(req.field("mobile_no"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("company_name"), company);
        // REQ-77 is the default id of otpSent(). The code step has to hold it, since the
        // verification request sends it back.
        QCOMPARE(v->request().requestId, QStringLiteral("REQ-77"));
        QVERIFY(showsText(t, QStringLiteral("Mobile Number Verification")));
        QVERIFY(showsText(t, QStringLiteral("You will receive an SMS or Call shortly")));
        QVERIFY(noAlertOpen());
    }

    // Three ways for the first step to fail: a refusal with its own error code, an answer with
    // code 0 but no request_id, and an HTTP error whose body is not JSON. The second shows that
    // code 0 alone is not enough to reach the code step; its message is shown as an alert.
    void signInFailureShowsServerMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alert");
        QTest::newRow("refused") << 200 << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"This number is blocked.\"}}")
                                 << "This number is blocked.";
        QTest::newRow("no request id") << 200 << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"Try again later.\"}}")
                                       << "Try again later.";
        // The body "oops" holds no message to show, so the expected text is built from the HTTP
        // status.
        QTest::newRow("server error") << 500 << QByteArray("oops") << "The server answered with status 500 (Internal Server Error).";
    }

    void signInFailureShowsServerMessage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, alert);
        // Uses json() and not envelope(), because the rows need full control over the body and the
        // status.
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), FakeBackend::json(body, status));
        TutorialScreen *t = openTutorial();
        LoginScreen *login = t->login();
        type(login->nameField()->field(), QStringLiteral("Asha"));
        type(login->mobileField()->field(), LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        QVERIFY(clickButton(t, QStringLiteral("SIGN IN")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), alert);
        QCOMPARE(a->buttonTexts(), QStringList{QStringLiteral("CLOSE")});
        QVERIFY(a->press(QStringLiteral("CLOSE")));
        // The form stays as it was, filled in.
        QVERIFY(!login->inCodeStep());
        QCOMPARE(login->nameField()->field()->text(), QStringLiteral("Asha"));
        QCOMPARE(login->mobileField()->field()->text(), LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        // The button has to be usable again after a failure, or the user could not try a second
        // time.
        QVERIFY(findButton(t, QStringLiteral("SIGN IN"))->isEnabled());
    }

    // Each row gives the keys typed, the code the field should hold, the error text, and whether
    // VERIFY sends it. Letters are dropped and input stops at four digits, so "1a2b3c4" and
    // "12345" both become "1234".
    void codeFieldChecksLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedCode");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("sent");
        QTest::newRow("two digits") << "12" << "12" << "Please enter OTP code." << false;
        // The error text and the sending have different limits. Two digits give the text; three
        // give none, yet the code is still not sent and the field only shakes. Sending needs all
        // four.
        QTest::newRow("three digits") << "123" << "123" << "" << false;
        QTest::newRow("four digits") << "1234" << "1234" << "" << true;
        QTest::newRow("letters ignored") << "1a2b3c4" << "1234" << "" << true;
        QTest::newRow("fifth digit ignored") << "12345" << "1234" << "" << true;
    }

    void codeFieldChecksLength()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expectedCode);
        QFETCH(QString, error);
        QFETCH(bool, sent);
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        // A refusal is enough here, as the rows that send only look at the request. It also keeps
        // the case from going on to the shell.
        h->backend().on(QStringLiteral("ws-mobile-no-with-otp-login"), FakeBackend::envelope("1", "Invalid OTP"));
        VerifyOtpScreen *v = reachCodeStep(openTutorial());
        QVERIFY(v);
        enterCode(v, typed);
        QCOMPARE(v->enteredCode(), expectedCode);
        QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
        QCOMPARE(v->codeError(), error);
        if (!sent) {
            // The shake is checked in both short rows; with three digits it is the only sign on
            // the field that the code was not accepted.
            QVERIFY(v->codeField()->isShaking());
            QVERIFY(noAlertOpen(100));
            QCOMPARE(h->backend().count(QStringLiteral("ws-mobile-no-with-otp-login")), 0);
        } else {
            QVERIFY(h->backend().waitFor(QStringLiteral("ws-mobile-no-with-otp-login")));
            QCOMPARE(h->backend().last(QStringLiteral("ws-mobile-no-with-otp-login")).field("code"), expectedCode);
        }
    }

    void verifyStoresSessionAndOpensShell()
    {
        // The role "developer" is given here and differs from both roles in userAnswer(), so the
        // stored value shows where it came from.
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent("REQ-77", "developer"));
        h->backend().on(QStringLiteral("ws-mobile-no-with-otp-login"), userAnswer());
        // The spy and the listener below are attached before any action, because they only record
        // what is emitted after that.
        QSignalSpy signedIn(&SessionSignals::instance(), &SessionSignals::signedIn);
        QStringList writes;
        // Records the key of every change in order, so the test can check the sequence of writes
        // and not only the final values.
        auto conn = connect(&Preferences::instance(), &Preferences::changed, this, [&](const QString &k) { writes << k; });
        VerifyOtpScreen *v = reachCodeStep(openTutorial());
        QVERIFY(v);
        enterCode(v, QStringLiteral("4821"));
        QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
        // The side menu becoming the current screen marks the end of the sign-in. The checks below
        // rely on that and do not wait any further.
        QVERIFY(waitUntil([] { return qobject_cast<signin::SideMenuScreen *>(ui::Navigator::instance().current()); }));
        // The list is a local captured by reference, while the connection's context object, the
        // test itself, lives on after this function. The connection is cut before the list goes
        // away.
        disconnect(conn);

        const auto req = h->backend().last(QStringLiteral("ws-mobile-no-with-otp-login"));
        // The second step repeats the name and number from the form, and adds the request id and
        // role of the first answer and the typed code. The company is not sent again.
        QCOMPARE(keysOf(req), QStringList({"nick_name", "mobile_no", "request_id", "code", "user_type"}) + deviceKeys);
        QCOMPARE(req.field("nick_name"), QStringLiteral("Asha"));
        QCOMPARE(req.field("mobile_no"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("request_id"), QStringLiteral("REQ-77"));
        QCOMPARE(req.field("code"), QStringLiteral("4821"));
        QCOMPARE(req.field("user_type"), QStringLiteral("developer"));

        // The comparison is exact: nine keys, each written once and in this order. An extra,
        // missing or repeated write fails the case.
        QCOMPARE(writes, QStringList({"userId", "userName", "mobileNo", "companyName", "companyId", "userProfile",
                                      "profileImg", "desingnation", "userType"}));
        const Preferences &p = Preferences::instance();
        QCOMPARE(p.getString(PrefKey::userId), std::optional<QString>(QStringLiteral("u-9")));
        QCOMPARE(p.getString(PrefKey::userName), std::optional<QString>(QStringLiteral("Asha Rao")));
        QCOMPARE(p.getString(PrefKey::mobileNo), std::optional<QString>(QStringLiteral("9876543210")));
        QCOMPARE(p.getString(PrefKey::companyName), std::optional<QString>(QStringLiteral("Rao Builders")));
        // An optional holding an empty string is not the same as an empty optional. This checks
        // that companyId was written as "", although the answer has no such field.
        QCOMPARE(p.getString(PrefKey::companyId), std::optional<QString>(QString()));
        QCOMPARE(p.getString(PrefKey::userProfile), std::optional<QString>(QStringLiteral("Developer")));
        QCOMPARE(p.getString(PrefKey::profileImg), std::optional<QString>(QStringLiteral("asha.png")));
        QCOMPARE(p.getString(PrefKey::desingnation), std::optional<QString>(QStringLiteral("Director")));
        // The role of the first step, not of this answer or of the user entry.
        QCOMPARE(p.getString(PrefKey::userType), std::optional<QString>(QStringLiteral("developer")));

        QCOMPARE(signedIn.count(), 1);
        // The signal's first argument is the mobile number without the prefix.
        QCOMPARE(signedIn.at(0).at(0).toString(), QStringLiteral("9876543210"));
        // The shell replaced the sign-in road: nothing to go back to.
        QCOMPARE(ui::Navigator::instance().depth(), 1);
    }

    void refusedCodeThenRightCode()
    {
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent("REQ-5"));
        // onNext() answers a single request, and later ones fall through to the reply set with
        // on(). So 1111 is refused and 2222 is accepted.
        h->backend().onNext(QStringLiteral("ws-mobile-no-with-otp-login"), FakeBackend::envelope("1", "Invalid OTP code."));
        h->backend().on(QStringLiteral("ws-mobile-no-with-otp-login"), userAnswer());
        VerifyOtpScreen *v = reachCodeStep(openTutorial());
        QVERIFY(v);
        enterCode(v, QStringLiteral("1111"));
        QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Invalid OTP code."));
        // A refused code must leave no trace of a session, so this is checked while the alert is
        // still open.
        QVERIFY(!Preferences::instance().contains(PrefKey::userId));
        QVERIFY(a->press(QStringLiteral("CLOSE")));

        // The refused code stays in the field, which ignores input past four digits. Without the
        // four Backspaces, "2222" would be dropped and 1111 sent again.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(v->codeField(), Qt::Key_Backspace);
        enterCode(v, QStringLiteral("2222"));
        QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
        QVERIFY(waitUntil([] { return qobject_cast<signin::SideMenuScreen *>(ui::Navigator::instance().current()); }));
        // Both attempts must carry REQ-5: a refusal does not use up the request id, and no new
        // first step is needed.
        const auto attempts = h->backend().requestsFor(QStringLiteral("ws-mobile-no-with-otp-login"));
        QCOMPARE(attempts.size(), 2);
        QCOMPARE(attempts[0].field("request_id"), QStringLiteral("REQ-5"));
        QCOMPARE(attempts[1].field("request_id"), QStringLiteral("REQ-5"));
        QCOMPARE(attempts[1].field("code"), QStringLiteral("2222"));
    }

    void acceptedWithoutUserStoresNothing()
    {
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        // The answer has code 0 but an empty user list. With no user to store, it has to be
        // treated as a failure, and its message is shown.
        h->backend().on(QStringLiteral("ws-mobile-no-with-otp-login"),
                        FakeBackend::envelope("0", "No account is linked to this number.", "\"user_details\":[]"));
        QSignalSpy signedIn(&SessionSignals::instance(), &SessionSignals::signedIn);
        TutorialScreen *t = openTutorial();
        VerifyOtpScreen *v = reachCodeStep(t);
        QVERIFY(v);
        enterCode(v, QStringLiteral("4821"));
        QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("No account is linked to this number."));
        for (const QString &key : {PrefKey::userId, PrefKey::userName, PrefKey::mobileNo, PrefKey::userType})
            QVERIFY2(!Preferences::instance().contains(key), qPrintable(key));
        QCOMPARE(signedIn.count(), 0);
        // The same tutorial screen must still be on top, with the code step open, so the user can
        // try again or go back.
        QCOMPARE(ui::Navigator::instance().current(), t);
        QVERIFY(t->login()->inCodeStep());
    }

    // The first row answers the resend with a new id, REQ-78; the second refuses it. Only the
    // first may show the snack bar, and the second must show the server's message instead.
    void resendPostsFirstStepAgain_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::newRow("sent again") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"OTP sent\",\"request_id\":\"REQ-78\",\"user_type\":\"developer\"}}") << true;
        QTest::newRow("refused") << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"Please wait before asking again.\"}}") << false;
    }

    void resendPostsFirstStepAgain()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, ok);
        // The single-use reply serves SIGN IN, and the row's answer is left for the resend, though
        // both go to the same operation.
        h->backend().onNext(QStringLiteral("ws-mobile-no-exit"), otpSent("REQ-77"));
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), FakeBackend::json(answer));
        h->backend().on(QStringLiteral("ws-mobile-no-with-otp-login"), userAnswer());
        TutorialScreen *t = openTutorial();
        VerifyOtpScreen *v = reachCodeStep(t, QStringLiteral("Rao Builders"));
        QVERIFY(v);
        QVERIFY(clickButton(v, QStringLiteral("RESEND")));
        // Waits for two requests, because SIGN IN has already made the first. Waiting for one
        // would return at once, and last() could still give the old request.
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-mobile-no-exit"), 2));
        const auto again = h->backend().last(QStringLiteral("ws-mobile-no-exit"));
        QCOMPARE(keysOf(again), QStringList({"nick_name", "mobile_no", "company_name"}) + deviceKeys);
        QCOMPARE(again.field("nick_name"), QStringLiteral("Asha"));
        QCOMPARE(again.field("mobile_no"), QStringLiteral("9876543210"));
        QCOMPARE(again.field("company_name"), QStringLiteral("Rao Builders"));
        const QString snack = QStringLiteral("OTP code resend successfully.");
        if (ok) {
            QVERIFY(waitUntil([&] { return showsText(h->window(), snack); }));
            QVERIFY(noAlertOpen());
            // The new code belongs to the new request.
            enterCode(v, QStringLiteral("4821"));
            QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
            QVERIFY(h->backend().waitFor(QStringLiteral("ws-mobile-no-with-otp-login")));
            // The verification has to use REQ-78 from the resend and not REQ-77 from the first
            // step.
            QCOMPARE(h->backend().last(QStringLiteral("ws-mobile-no-with-otp-login")).field("request_id"), QStringLiteral("REQ-78"));
        } else {
            ui::MessageAlert *a = waitForAlert();
            QVERIFY(a);
            QCOMPARE(a->message(), QStringLiteral("Please wait before asking again."));
            QVERIFY(!showsText(h->window(), snack));
            QVERIFY(a->press(QStringLiteral("CLOSE")));
        }
    }

    // Each row names a button and the operation it sends, so both steps go through the same check.
    void aDoubleClickSendsOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("operation");
        QTest::newRow("sign in") << "SIGN IN" << "ws-mobile-no-exit";
        QTest::newRow("verify") << "VERIFY" << "ws-mobile-no-with-otp-login";
    }

    void aDoubleClickSendsOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, operation);
        // The 300 ms delay keeps the first request unanswered while the second click arrives. The
        // refusal brings an alert, which marks the moment the answer has been handled.
        FakeBackend::Reply slow = FakeBackend::envelope("1", "Try again.");
        slow.delayMs = 300;
        TutorialScreen *t = openTutorial();
        // The button is looked up under this widget: the whole screen for SIGN IN, the code step
        // for VERIFY.
        QWidget *root = t;
        if (operation == QLatin1String("ws-mobile-no-exit")) {
            h->backend().on(operation, slow);
            type(t->login()->nameField()->field(), QStringLiteral("Asha"));
            type(t->login()->mobileField()->field(), LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        } else {
            // To get to VERIFY the first step must succeed without delay, so only the code step
            // gets the slow reply.
            h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
            h->backend().on(operation, slow);
            VerifyOtpScreen *v = reachCodeStep(t);
            QVERIFY(v);
            enterCode(v, QStringLiteral("4821"));
            root = v;
        }
        QAbstractButton *b = findButton(root, button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(waitForAlert());
        QCOMPARE(h->backend().count(operation), 1);
        // The button must be free again once the answer is in; sending once may not lock it for
        // good.
        QVERIFY(b->isEnabled());
    }

    void backShowsAFreshForm()
    {
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        TutorialScreen *t = openTutorial();
        VerifyOtpScreen *v = reachCodeStep(t);
        QVERIFY(v);
        QVERIFY(clickButton(v, QStringLiteral("BACK")));
        // The name, number and company typed earlier must be gone after BACK, with the mobile
        // field holding the prefix again as on a new form.
        LoginScreen *login = t->login();
        QVERIFY(!login->inCodeStep());
        QCOMPARE(login->nameField()->field()->text(), QString());
        QCOMPARE(login->mobileField()->field()->text(), LoginScreen::mobilePrefix);
        QCOMPARE(login->companyField()->field()->text(), QString());
        QVERIFY(findButton(t, QStringLiteral("SIGN IN")));
    }

    void codesAndNumbersStayOutOfTheLog()
    {
        // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture
        // anything. A static pointer can be used without a capture and leads it to the local list.
        static QStringList *lines = nullptr;
        QStringList captured;
        lines = &captured;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
            if (lines)
                lines->append(msg);
        });
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        // A refusal and then a success, so that the log lines of both outcomes are searched.
        h->backend().onNext(QStringLiteral("ws-mobile-no-with-otp-login"), FakeBackend::envelope("1", "Invalid OTP code."));
        h->backend().on(QStringLiteral("ws-mobile-no-with-otp-login"), userAnswer());
        VerifyOtpScreen *v = reachCodeStep(openTutorial());
        QVERIFY(v);
        enterCode(v, QStringLiteral("4821"));
        QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        a->press(QStringLiteral("CLOSE"));
        // The code is not typed again: 4821 is still in the field after the refusal, so both
        // requests carry the text that is searched for.
        QVERIFY(clickButton(v, QStringLiteral("VERIFY")));
        QVERIFY(waitUntil([] { return qobject_cast<signin::SideMenuScreen *>(ui::Navigator::instance().current()); }));
        // The earlier handler is put back before the checks, and the pointer is cleared because
        // the list it points to ends with this function.
        qInstallMessageHandler(previous);
        lines = nullptr;
        // Proves that messages were captured at all. With an empty list the loop below would pass
        // without checking anything.
        QVERIFY(captured.contains(QStringLiteral("Completed")));
        for (const QString &line : std::as_const(captured)) {
            QVERIFY2(!line.contains(QStringLiteral("4821")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("9876543210")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("Asha")), qPrintable(line));
        }
    }

    // The limit lies between 600 and 601 px: at 600 the form stands alone, at 601 the carousel
    // joins it.
    void layoutFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("carousel");
        QTest::newRow("600 px: the form alone") << 600 << false;
        QTest::newRow("601 px: carousel beside it") << 601 << true;
        QTest::newRow("1280 px") << 1280 << true;
    }

    void layoutFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, carousel);
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        TutorialScreen *t = openTutorial();
        // Reach the code step first: crossing the width keeps it.
        QVERIFY(reachCodeStep(t));
        h->window()->resize(width, 800);
        // The screen takes its new width through later events, so the layout is only checked once
        // the width has arrived.
        QVERIFY(waitUntil([&] { return t->width() == width; }));
        QCOMPARE(t->isWide(), carousel);
        QCOMPARE(t->carousel()->isVisible(), carousel);
        QVERIFY(t->login()->inCodeStep());
        QVERIFY(t->login()->codeStep()->isVisible());
        if (carousel) {
            QVERIFY(showsText(t, QStringLiteral("CONSTRUCTION PROGRESS")));
            QVERIFY(showsText(t, QStringLiteral("Central Database for Drawings")));
            QVERIFY(t->carousel()->autoPlaying());
        }
    }

    // At the default window and larger the form fits: no scroll bar down the
    // middle of the page; a window too short for it scrolls the form.
    void formScrollsOnlyWhenItDoesNotFit_data()
    {
        // Each row gives a window size and whether the form needs its scroll bar. The first and
        // last share a width of 1100, so the height alone makes the difference between them.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("default 1100 x 650") << QSize(1100, 650) << false;
        QTest::newRow("1280 x 800") << QSize(1280, 800) << false;
        QTest::newRow("narrow 500 x 650") << QSize(500, 650) << false;
        QTest::newRow("too short 1100 x 380") << QSize(1100, 380) << true;
    }
    void formScrollsOnlyWhenItDoesNotFit()
    {
        QFETCH(QSize, window);
        QFETCH(bool, scrolls);
        h->window()->resize(window);
        TutorialScreen *t = openTutorial();
        QVERIFY(waitUntil([&] { return t->size() == h->window()->size(); }));
        // Lets pending layout work run before the picture is taken and the scroll bar is read.
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("signin-%1x%2").arg(window.width()).arg(window.height()));
        QCOMPARE(t->formScroll()->verticalScrollBar()->isVisible(), scrolls);
        // A hidden bar could still leave something to scroll. A maximum of 0 shows that the form
        // really fits.
        if (!scrolls)
            QCOMPARE(t->formScroll()->verticalScrollBar()->maximum(), 0);
    }

    void carouselBringsEachSlideIntoView()
    {
        // Slides are made as they come into view; each one shows when it does.
        h->window()->resize(1280, 800);
        TutorialScreen *t = openTutorial();
        QVERIFY(waitUntil([&] { return t->width() == 1280; }));
        QVERIFY(showsText(t, QStringLiteral("Central Database for Drawings")));
        QVERIFY(!showsText(t, QStringLiteral("Sale Booking Form")));
        // Each move is waited for before the next one starts, so two steps go from slide 0 through
        // 1 to 2.
        for (int i = 1; i <= 2; ++i) {
            t->carousel()->advance();
            QVERIFY(waitUntil([&] { return t->carousel()->currentIndex() == i; }));
        }
        QVERIFY(showsText(t, QStringLiteral("Sale Booking Form")));
        QWidget *current = t->carousel()->slideWidget(2);
        QVERIFY(current->isVisible());
        // One pixel of slack covers integer rounding. A slide 100 px wide at x = 0 spans 0 to 99,
        // so its centre is 49, while 100 / 2 gives 50.
        QVERIFY(qAbs(current->geometry().center().x() - t->carousel()->width() / 2) <= 1);
    }

    void slidePictureShowsItsOwnDrawing_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("slide");
        // The first picture is drawn on a worker before the first paint; after a
        // resize the picture must be the new size's, and a slide coming in shows
        // the drawing started when it began to move.
        QTest::newRow("first paint") << 1280 << 0;
        QTest::newRow("after a resize") << 900 << 0;
        QTest::newRow("sliding in") << 1280 << 1;
    }

    void slidePictureShowsItsOwnDrawing()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, slide);
        // The screen is first shown at 1280, so that the 900 px row goes through a real resize of
        // a picture already on display.
        h->window()->resize(1280, 800);
        TutorialScreen *t = openTutorial();
        QVERIFY(waitUntil([&] { return t->width() == 1280; }));
        QTest::qWait(20);
        if (windowWidth != 1280) {
            h->window()->resize(windowWidth, 800);
            QVERIFY(waitUntil([&] { return t->width() == windowWidth; }));
        }
        // Slide 0 needs no move, so the loop is skipped; slide 1 takes one.
        for (int i = 1; i <= slide; ++i) {
            t->carousel()->advance();
            QVERIFY(waitUntil([&] { return t->carousel()->currentIndex() == i; }));
        }
        QTest::qWait(20);
        auto *picture = t->carousel()->slideWidget(slide)->findChild<QWidget *>(QStringLiteral("slidePicture"));
        QVERIFY(picture);
        QVERIFY(picture->isVisible());
        // Over the white page: the drawing itself, its corners cut round.
        QImage expected(picture->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        // The temporary painter ends with this statement, so the image can be read straight
        // afterwards.
        QPainter(&expected).drawImage(0, 0, signin::art::slidePicture(slide, picture->size(), 5));
        // Both images are brought to one format so that they can be compared pixel by pixel.
        // grab() gives device pixels and picture->size() logical ones, so the size check expects a
        // pixel ratio of 1.
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), expected.size());
        QVERIFY(shown == expected);
        // The corner pixel must be the white page behind the rounded cut. The next check takes the
        // middle of the left edge, 200 for a height of 400, where the drawing itself must reach
        // the border.
        QCOMPARE(QColor(shown.pixel(0, 0)), QColor(Qt::white));
        QVERIFY(QColor(shown.pixel(0, shown.height() / 2)) != QColor(Qt::white));
    }

    // Saves pictures of each stage for viewing. It checks that the stages can be reached, not how
    // they look.
    void screenshots()
    {
        h->backend().on(QStringLiteral("ws-mobile-no-exit"), otpSent());
        h->window()->resize(1280, 800);
        TutorialScreen *t = openTutorial();
        QVERIFY(waitUntil([&] { return t->width() == 1280; }));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("signin-form"));
        for (int i = 0; i < signin::tutorialSlides().size(); ++i) {
            QWidget *slide = t->carousel()->slideWidget(i);
            // Each slide takes the size of the first, so all the pictures come out alike,
            // whichever slide is in view.
            slide->resize(t->carousel()->slideWidget(0)->size());
            screenshot(slide, QStringLiteral("tutorial-slide-%1").arg(i + 1));
        }
        // The form is still empty, so this brings up the field errors and no code step.
        // reachCodeStep() then fills in the same form.
        QVERIFY(clickButton(t, QStringLiteral("SIGN IN")));
        screenshot(h->window(), QStringLiteral("signin-form-errors"));
        VerifyOtpScreen *v = reachCodeStep(t);
        QVERIFY(v);
        // Two of four digits, to show a code field that is half filled.
        enterCode(v, QStringLiteral("48"));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("signin-code"));
        // 560 px is below the 600 px limit, so this shows the form without the carousel, still at
        // the code step.
        h->window()->resize(560, 800);
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("signin-narrow"));
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included here, after the
// class is complete; without it the test would not link.
ORVANE_TEST_MAIN(TstSignin)
#include "tst_signin.moc"
