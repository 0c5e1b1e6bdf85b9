/*
 * Makes a restarted program wait for its predecessor: restartArguments() packs the old pid into an
 * argument, and waitForPreviousProcess() takes it out again and polls processAlive() until that
 * process is gone or the time is up.
 */
#include "platform/UpdateEngineRestart.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

namespace orvane::platform::UpdateEngineRestart {

QString waitArgumentPrefix() { return QStringLiteral("--updated-from-pid="); }

QStringList restartArguments(qint64 pid) { return {waitArgumentPrefix() + QString::number(pid)}; }

bool processAlive(qint64 pid)
{
    // A pid that does not parse arrives as 0; to kill(), zero and negative values mean process
    // groups, so they count as ended.
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!h)
        return false;
    const bool alive = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return alive;
#else
    // Signal 0 delivers nothing and only checks; EPERM means the process exists but belongs to
    // another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

bool waitForPreviousProcess(QStringList &args, int timeoutMs)
{
    qint64 pid = 0;
    bool found = false;
    // Walks backwards so that removeAt() does not shift entries still to be visited; with
    // duplicates, the pid of the first one in the list is used.
    for (qsizetype i = args.size() - 1; i >= 0; --i) {
        if (args[i].startsWith(waitArgumentPrefix())) {
            pid = args[i].mid(waitArgumentPrefix().size()).toLongLong();
            args.removeAt(i);
            found = true;
        }
    }
    if (!found)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (processAlive(pid) && !deadline.hasExpired())
        QThread::msleep(50);
    if (processAlive(pid))
        qCWarning(lcUpdate) << "the previous process is still running; starting anyway";
    return true;
}

} // namespace orvane::platform::UpdateEngineRestart
