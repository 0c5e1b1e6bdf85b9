#include "platform/linux/XdgAutoStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    // alone (nothing is written before the first page).
    const QByteArray bytes = entry.toUtf8();
    if (QFile existing(autostartEntryPath()); existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    // Written beside the entry and renamed over it, so a reader finds the old
    // entry or the new one, never half of one. Not flushed to the disk (that
    // waited several milliseconds before a first run's first page): an entry
    // lost to a crash is written again by the next start.
    QTemporaryFile f(dir + QStringLiteral("/.Orvane_Tarvel.desktop.XXXXXX"));
    const auto fail = [&f, error](const QString &why) {
        if (error)
            *error = why.isEmpty() ? f.errorString() : why;
        return false;
    };
    if (!f.open() || f.write(bytes) != bytes.size() || !f.flush())
        return fail({});
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(autostartEntryPath()).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    f.setAutoRemove(false); // it is the entry now
    return true;
}

} // namespace orvane::platform::xdg
