#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcAutoStart)

namespace orvane::platform {

class ProcessRunner;

// Registers the program to start when the user signs in: the current user's Run
// registry value on Windows, an XDG autostart entry elsewhere. Written at every
// start of the first instance, so a moved installation registers itself again.
// ORVANE_AUTOSTART=0 in the environment leaves it alone (development runs).
namespace StartupService {
// Never fails towards the caller; writes "✅ Auto-start enabled" or "❌ Auto-start error: ...".
// Returns whether the entry was written.
bool enableAutoStart();
// The same for the program at `executablePath` (executablePath() asked on the
// window's thread), from any thread.
bool enableAutoStartFor(const QString &executablePath);
// The same with the tool runner and program path given (tests).
bool enableAutoStart(ProcessRunner &runner, const QString &executablePath);
// The path of the running program (the AppImage itself when run from one).
QString executablePath();
} // namespace StartupService

} // namespace orvane::platform
