#include "platform/windows/portable/WindowsAutoStart.h"

namespace orvane::platform::windows {

QStringList regAddArguments(const QString &executablePath)
{
    return {QStringLiteral("add"), runKey, QStringLiteral("/v"), runValueName, QStringLiteral("/t"), QStringLiteral("REG_SZ"),
            QStringLiteral("/d"), QLatin1Char('"') + executablePath + QLatin1Char('"'), QStringLiteral("/f")};
}

bool enableWindowsAutoStart(ProcessRunner &runner, const QString &executablePath,
                            const std::function<void(const QString &line)> &log)
{
    const ProcessResult r = runner.run(QStringLiteral("reg"), regAddArguments(executablePath), 15000);
    if (!r.started) {
        log(QStringLiteral("❌ Windows auto-start error: ") + r.errorText);
        return false;
    }
    if (r.finished && r.exitCode == 0) {
        log(QStringLiteral("📝 Windows: Added auto-start to registry"));
        return true;
    }
    const QString why = r.standardError.trimmed().isEmpty() ? r.errorText : QString::fromLocal8Bit(r.standardError).trimmed();
    log(QStringLiteral("⚠️ Windows: Registry add failed: ") + why);
    return false;
}

} // namespace orvane::platform::windows
