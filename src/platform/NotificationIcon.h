#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace orvane::platform {

// Our own program icon (a tower inside an O), painted in code so the tray and
// the toasts need no file shipped beside the program.
namespace NotificationIcon {
// The icon painted at `size` x `size` pixels.
QImage image(int size);
// The icon in the sizes trays and task bars ask for.
QIcon icon();
// Where the toast service finds the icon: "data/app_icon.ico" beside the
// executable when it is there (the Windows installation), otherwise a PNG
// under the user's cache folder, which readyToastIconFile() writes. Nothing is
// drawn or written here: start-up asks for the path, the first toast for the file.
QString toastIconFile();
// `path` (from toastIconFile()) with the file in place: the PNG is drawn and
// written when it is missing. Empty when it cannot be written.
QString readyToastIconFile(const QString &path);
} // namespace NotificationIcon

} // namespace orvane::platform
