#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvane::platform {

// What running a system tool gave.
struct ProcessResult {
    bool started = false;   // false: the tool could not be run at all
    bool finished = false;  // false: it did not end within the time-out (it was killed)
    int exitCode = -1;
    QByteArray standardError;
    QString errorText;      // why it could not be run or did not finish
};

// Runs a system tool with an argument list (never a command line for a shell),
// waiting for it to end. Tests put a recorder in its place.
class ProcessRunner {
public:
    virtual ~ProcessRunner();
    virtual ProcessResult run(const QString &program, const QStringList &arguments, int timeoutMs) = 0;

    // The real one (QProcess; on Windows without a console window of its own).
    static ProcessRunner &system();
};

} // namespace orvane::platform
