#pragma once

#include "core/NotificationArgs.h"

#include <QString>
#include <QStringList>

namespace orvane::testing {

// What a signed-in user reaches first in every module, by name: a module
// screen (opened with its arguments, or made by its own module), or a route
// ("/..."). The soak and the leak test open each of these through the navigator.
QStringList mainScreens();

// The demo project most main screens open with: 101 "Skyline Heights", tower 201 "Tower A".
ProjectContext mainScreenContext();

// Opens a main screen by its name (a module screen through ui::openScreen, a
// route through the navigator); false when nothing is registered for it.
bool openMainScreen(const QString &keyOrRoute, const ProjectContext &context);

// Waits until a just-opened screen has loaded (its loading overlay gone, at
// most a few seconds), closes any dialog it opened and pops back to `depth`,
// as the back button does; deleted pages are gone when it returns.
void loadAndClose(int depth);

} // namespace orvane::testing
