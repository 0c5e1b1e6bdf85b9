#pragma once

#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orvane::platform::windows {

// The current user's Run key value that starts the program at sign-in.
inline const QString runKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString runValueName = QStringLiteral("Orvane_Tarvel");

// The nine arguments of `reg add` that write the value: the executable's path in
// double quotes as REG_SZ data, overwriting without asking.
QStringList regAddArguments(const QString &executablePath);

// Windows' system folder (C:\Windows\System32): asked of the system on
// Windows, else %SystemRoot%\System32 from the environment; empty when
// neither gives an absolute path.
QString systemFolder();
// The system's own reg.exe in `systemFolder`, by its full path, so that no
// "reg" in the working folder or on PATH is run instead; empty when
// `systemFolder` is not an absolute Windows path.
QString regToolPath(const QString &systemFolder);

// Runs the system's reg.exe (from `systemFolder`) through `runner` and writes
// the outcome to `log`. Returns true when the value was written. Never throws.
bool enableWindowsAutoStart(ProcessRunner &runner, const QString &executablePath,
                            const std::function<void(const QString &line)> &log,
                            const QString &systemFolder = windows::systemFolder());

} // namespace orvane::platform::windows
