#include "platform/linux/XdgAutoStart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace orvane::platform::xdg {

QString autostartDir()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base directory rules: a relative path is invalid and ignored.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString autostartEntryPath() { return autostartDir() + QStringLiteral("/Orvane_Tarvel.desktop"); }

QString quoteExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The value of a key is itself escaped: every backslash is written twice.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

QString desktopEntry(const QString &executablePath, QString *error)
{
    if (executablePath.isEmpty() || !QDir::isAbsolutePath(executablePath)) {
        if (error)
            *error = QStringLiteral("the program's path is not absolute");
        return {};
    }
    const QString exec = quoteExecArgument(executablePath);
    if (exec.isEmpty()) {
        if (error)
            *error = QStringLiteral("the program's path holds control characters");
        return {};
    }
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Orvane_Tarvel\n"
                          "Exec=") + exec + QStringLiteral("\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n");
}

bool writeAutostartEntry(const QString &executablePath, QString *error)
{
    const QString entry = desktopEntry(executablePath, error);
    if (entry.isEmpty())
        return false;
    const QString dir = autostartDir();
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("cannot create ") + dir;
        return false;
    }
    // Registered at every start: an entry that already reads the same is left
    // alone (a rewrite waits for the disk before the first page).
    const QByteArray bytes = entry.toUtf8();
    if (QFile existing(autostartEntryPath()); existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    QSaveFile f(autostartEntryPath());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace orvane::platform::xdg
