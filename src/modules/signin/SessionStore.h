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
// and, one second later, replaces every page by the sign-in road. During that
// second the signed-in screen stays as it was (no redraw, no loading figure)
// and takes no input. `context` is the page that asked.
void logout(QWidget *context, LogoutFrom from);
// True from a logout until its sign-in road shows.
bool signingOut();

// How long the logout waits before showing the sign-in road.
inline constexpr int logoutDelayMs = 1000;

} // namespace SessionStore

} // namespace orvane::signin
