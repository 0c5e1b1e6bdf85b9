#include "SessionStore.h"

#include "TutorialScreen.h"
#include "core/Preferences.h"
#include "core/SessionSignals.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <memory>

Q_LOGGING_CATEGORY(lcSession, "orvane.session")

namespace orvane::signin::SessionStore {

void storeSignedIn(const UserDetails &u, const QString &userTypeOfFirstStep)
{
    Preferences &prefs = Preferences::instance();
    const auto text = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    prefs.setString(PrefKey::userId, text(u.user_id));
    prefs.setString(PrefKey::userName, text(u.user_name));
    prefs.setString(PrefKey::mobileNo, text(u.mobile_no));
    prefs.setString(PrefKey::companyName, text(u.company_name));
    prefs.setString(PrefKey::companyId, text(u.company_id));
    prefs.setString(PrefKey::userProfile, text(u.user_profile));
    prefs.setString(PrefKey::profileImg, text(u.profile_img));
    prefs.setString(PrefKey::desingnation, text(u.desingnation));
    prefs.setString(PrefKey::userType, userTypeOfFirstStep);
    qCInfo(lcSession) << "signed in";
    Q_EMIT SessionSignals::instance().signedIn(text(u.mobile_no));
}

static void showSignInRoad()
{
    QWidget *page = ui::RouteRegistry::instance().build(QStringLiteral("/tutorial"), nullptr, ui::Navigator::instance().host());
    if (!page)
        page = new TutorialScreen;
    ui::Navigator::instance().resetTo(page);
}

namespace {
bool g_signingOut = false;

// Eats the user's input during the wait: the signed-in screen stays on show
// as it was, but nothing on it can be tapped once its user is gone.
class InputHold : public QObject {
public:
    explicit InputHold(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

bool signingOut() { return g_signingOut; }

void logout(QWidget *context, LogoutFrom from)
{
    Q_UNUSED(context);
    // From here to the sign-in road the signed-in screen is left as it was:
    // pages that follow the store do not redraw for the keys being cleared.
    g_signingOut = true;
    Preferences &prefs = Preferences::instance();
    for (const QString &key : {PrefKey::userId, PrefKey::userName, PrefKey::mobileNo, PrefKey::companyName,
                               PrefKey::companyId, PrefKey::profileImg, PrefKey::desingnation, PrefKey::userType})
        prefs.setString(key, QString());
    if (from == LogoutFrom::Profile)
        prefs.setString(PrefKey::userProfile, QString());
    prefs.clear();
    qCInfo(lcSession) << "signed out";
    Q_EMIT SessionSignals::instance().signedOut();

    // The wait belongs to the navigator, not to the page that asked: the page
    // is among those replaced, and the road must be shown even if it went first.
    auto *hold = new InputHold(&ui::Navigator::instance());
    QTimer::singleShot(logoutDelayMs, hold, [hold] {
        g_signingOut = false;
        hold->deleteLater();
        showSignInRoad();
    });
}

} // namespace orvane::signin::SessionStore
