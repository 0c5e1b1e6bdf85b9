/*
 * Runs a program through QProcess and blocks the calling thread until it ends or a time-out
 * passes. The result fills in stages, started, then finished, then exitCode, so the exit code
 * means something only once finished is true.
 */
#include "platform/ProcessRunner.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace orvane::platform {

ProcessRunner::~ProcessRunner() = default;

namespace {
class QProcessRunner : public ProcessRunner {
public:
    ProcessResult run(const QString &program, const QStringList &arguments, int timeoutMs) override
    {
        ProcessResult r;
        QProcess p;
#ifdef Q_OS_WIN
        p.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
            args->flags |= CREATE_NO_WINDOW;
        });
#endif
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(program, arguments, QIODevice::ReadOnly);
        // Starting and running each get the full time-out: with 5000 a call can block for about 10
        // seconds, plus up to one more after the kill.
        if (!p.waitForStarted(timeoutMs)) {
            r.errorText = p.errorString();
            return r;
        }
        r.started = true;
        if (!p.waitForFinished(timeoutMs)) {
            r.errorText = QStringLiteral("did not finish in time");
            p.kill();
            p.waitForFinished(1000);
            return r;
        }
        r.finished = true;
        // A crash still counts as finished, but reports -1 in place of the exit code.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        if (p.exitStatus() != QProcess::NormalExit)
            r.errorText = QStringLiteral("crashed");
        r.standardError = p.readAllStandardError();
        return r;
    }
};
} // namespace

ProcessRunner &ProcessRunner::system()
{
    static QProcessRunner runner;
    return runner;
}

} // namespace orvane::platform
