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

// Runs "reg" through `runner` and writes the outcome to `log`. Returns true when
// the value was written. Never throws.
bool enableWindowsAutoStart(ProcessRunner &runner, const QString &executablePath,
                            const std::function<void(const QString &line)> &log);

} // namespace orvane::platform::windows
