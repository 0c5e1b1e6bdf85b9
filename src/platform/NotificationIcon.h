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
// A file with the icon for the toast service: "data/app_icon.ico" beside the
// executable when it is there (the Windows installation), otherwise a PNG we
// write once under the user's cache folder. Empty when nothing can be written.
QString toastIconFile();
} // namespace NotificationIcon

} // namespace orvane::platform
