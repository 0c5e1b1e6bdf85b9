#pragma once

#include "SigninRecords.h"

#include <QString>

class QWidget;

namespace orvane::signin {

// Writing and clearing the signed-in user's keys.
namespace SessionStore {

// Stores the user of a successful verification, each absent value as "", in
// the order the rest of the system expects, then tells the session services.
void storeSignedIn(const UserDetails &user, const QString &userTypeOfFirstStep);

// Which logout: the profile page also blanks userProfile before clearing.
enum class LogoutFrom { SideMenu, Profile };

// Blanks the identity keys, clears the whole store, tells the session services
// and, one second later, replaces every page by the sign-in road. `context`
// keeps the loading dialog up during that second (so nothing can be tapped on
// a shell whose user is gone).
void logout(QWidget *context, LogoutFrom from);

// How long the logout waits before showing the sign-in road.
inline constexpr int logoutDelayMs = 1000;

} // namespace SessionStore

} // namespace orvane::signin
