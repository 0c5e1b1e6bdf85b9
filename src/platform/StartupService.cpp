/*
 * Finds the path to register and writes the sign-in entry for the platform it is built on. The
 * calls form a chain: enableAutoStart() looks up the path, enableAutoStartFor() applies the
 * environment switch, and the overload with a runner does the write. Calling that last one
 * directly bypasses the switch.
 */
#include "platform/StartupService.h"

#include "platform/ProcessRunner.h"
#include "platform/windows/portable/WindowsAutoStart.h"

#ifndef Q_OS_WIN
#include "platform/linux/XdgAutoStart.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>

Q_LOGGING_CATEGORY(lcAutoStart, "orvane.autostart")

namespace orvane::platform::StartupService {

QString executablePath()
{
    // An AppImage runs from a temporary mount that disappears when it ends, so
    // applicationFilePath() would register a path missing at the next sign-in. The variable is
    // used only if it names an existing file.
    const QString appImage = qEnvironmentVariable("APPIMAGE");
    if (!appImage.isEmpty() && QFileInfo(appImage).isFile())
        return appImage;
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

bool enableAutoStart() { return enableAutoStartFor(executablePath()); }

bool enableAutoStartFor(const QString &path)
{
    // Just the exact text "0" switches it off; an unset variable or "false" still registers.
    if (qEnvironmentVariable("ORVANE_AUTOSTART") == QLatin1String("0")) {
        qCInfo(lcAutoStart) << "Auto-start left alone (ORVANE_AUTOSTART=0)";
        return false;
    }
    return enableAutoStart(ProcessRunner::system(), path);
}

bool enableAutoStart(ProcessRunner &runner, const QString &path)
{
    auto log = [](const QString &line) { qCInfo(lcAutoStart).noquote() << line; };
    bool ok = false;
    try {
#ifdef Q_OS_WIN
        ok = windows::enableWindowsAutoStart(runner, path, log);
#else
        Q_UNUSED(runner);
        QString error;
        ok = xdg::writeAutostartEntry(path, &error);
        if (ok)
            log(QStringLiteral("📝 Linux: Added auto-start entry"));
        else
            log(QStringLiteral("⚠️ Linux: Autostart entry write failed: ") + error);
#endif
    } catch (const std::exception &e) {
        // Returns here so that the closing lines below do not log the same failure again.
        qCWarning(lcAutoStart).noquote() << QStringLiteral("❌ Auto-start error: ") + QString::fromLocal8Bit(e.what());
        return false;
    }
    if (ok)
        qCInfo(lcAutoStart) << "✅ Auto-start enabled";
    else
        qCWarning(lcAutoStart) << "❌ Auto-start error: the entry was not written";
    return ok;
}

} // namespace orvane::platform::StartupService
