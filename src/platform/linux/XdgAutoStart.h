#pragma once

#include <QString>

namespace orvane::platform::xdg {

// The XDG autostart folder: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
QString autostartDir();
// <autostart folder>/Orvane_Tarvel.desktop
QString autostartEntryPath();

// One Exec argument quoted as the Desktop Entry rules want: inside double quotes
// '"', '`', '$' and '\' get a backslash, '%' is doubled; then the value escape
// doubles every backslash again. Empty when the text cannot be an argument
// (control characters such as a line break).
QString quoteExecArgument(const QString &argument);

// The whole entry that starts `executablePath` at sign-in; empty (and `error`)
// when the path cannot be written into one.
QString desktopEntry(const QString &executablePath, QString *error = nullptr);

// Writes the entry (atomically) and returns true; `error` says why not.
bool writeAutostartEntry(const QString &executablePath, QString *error = nullptr);

} // namespace orvane::platform::xdg
