#include "SessionStore.h"

#include "TutorialScreen.h"
#include "core/Preferences.h"
#include "core/SessionSignals.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"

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

void logout(QWidget *context, LogoutFrom from)
{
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
    auto guard = std::make_shared<ui::LoadingGuard>(context);
    QTimer::singleShot(logoutDelayMs, &ui::Navigator::instance(), [guard] {
        guard->hide();
        showSignInRoad();
    });
}

} // namespace orvane::signin::SessionStore
