#pragma once

#include <QString>
#include <QStringList>

namespace orvane::platform {

// How an updated program is started again. The new process is told which
// process it replaces, so it waits for that one to end before it asks whether
// it is the first instance (otherwise it could find the old one still running,
// hand its arguments to it and quit with it).
namespace UpdateEngineRestart {

QString waitArgumentPrefix(); // "--updated-from-pid="
QStringList restartArguments(qint64 pid);

// Takes the argument out of `args`; when it was there, waits until that process
// has ended (at most `timeoutMs`). Returns whether the argument was found.
bool waitForPreviousProcess(QStringList &args, int timeoutMs = 10000);

bool processAlive(qint64 pid);

} // namespace UpdateEngineRestart
} // namespace orvane::platform
