/*
 * Registers the program for auto-start by running the system's reg.exe through the caller's
 * ProcessRunner. enableWindowsAutoStart() turns the given system folder into a full tool path,
 * runs it with the arguments from regAddArguments(), and reports the outcome as one log line and a
 * bool. systemFolder() and regToolPath() answer with an empty string when they have no absolute
 * path, and nothing is run then.
 */
#include "platform/windows/portable/WindowsAutoStart.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace orvane::platform::windows {

QStringList regAddArguments(const QString &executablePath)
{
    // The quotes keep a path with spaces together as one program name; /f overwrites an existing
    // value without asking, as a prompt would wait for input.
    return {QStringLiteral("add"), runKey, QStringLiteral("/v"), runValueName, QStringLiteral("/t"), QStringLiteral("REG_SZ"),
            QStringLiteral("/d"), QLatin1Char('"') + executablePath + QLatin1Char('"'), QStringLiteral("/f")};
}

// "C:\..." or "\\server\share\...": a path that names its drive or share.
static bool isAbsoluteWindowsPath(const QString &path)
{
    // "C:\" passes, but "C:tools" does not: it is relative to the current folder of that drive.
    const bool drive = path.size() >= 3 && path.at(0).isLetter() && path.at(0).unicode() < 128 && path.at(1) == QLatin1Char(':')
        && (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/'));
    return (drive || path.startsWith(QLatin1String("\\\\"))) && !path.contains(QLatin1Char('"'));
}

QString systemFolder()
{
#ifdef Q_OS_WIN
    wchar_t buffer[MAX_PATH + 1];
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    // 0 means failure and a larger value is the buffer size needed, not a length written; both
    // fall through to the environment.
    if (n > 0 && n <= MAX_PATH)
        return QString::fromWCharArray(buffer, int(n));
#endif
    QString root = qEnvironmentVariable("SystemRoot");
    if (root.isEmpty())
        root = qEnvironmentVariable("windir");
    while (root.endsWith(QLatin1Char('\\')) || root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // The backslash is added for the test because trimming turns "C:\" into "C:". "C:\Windows\"
    // gives "C:\Windows\System32"; an empty root fails the test.
    return isAbsoluteWindowsPath(root + QLatin1Char('\\')) ? root + QStringLiteral("\\System32") : QString();
}

QString regToolPath(const QString &folder)
{
    QString f = folder;
    while (f.endsWith(QLatin1Char('\\')) || f.endsWith(QLatin1Char('/')))
        f.chop(1);
    if (!isAbsoluteWindowsPath(f + QLatin1Char('\\')))
        return {};
    return f + QStringLiteral("\\reg.exe");
}

bool enableWindowsAutoStart(ProcessRunner &runner, const QString &executablePath,
                            const std::function<void(const QString &line)> &log, const QString &systemFolder)
{
    const QString reg = regToolPath(systemFolder);
    if (reg.isEmpty()) {
        // Never a bare "reg": that would be looked for in the working folder and on PATH.
        log(QStringLiteral("❌ Windows auto-start error: the system folder is not known"));
        return false;
    }
    const ProcessResult r = runner.run(reg, regAddArguments(executablePath), 15000);
    if (!r.started) {
        log(QStringLiteral("❌ Windows auto-start error: ") + r.errorText);
        return false;
    }
    if (r.finished && r.exitCode == 0) {
        log(QStringLiteral("📝 Windows: Added auto-start to registry"));
        return true;
    }
    // The tool's own message is preferred; the runner's text fills in when it wrote none.
    const QString why = r.standardError.trimmed().isEmpty() ? r.errorText : QString::fromLocal8Bit(r.standardError).trimmed();
    log(QStringLiteral("⚠️ Windows: Registry add failed: ") + why);
    return false;
}

} // namespace orvane::platform::windows
