#pragma once

// The pictures of the sign-in road and the shell, drawn in code: menu icons,
// the profile placeholder and the tutorial slide illustrations.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRectF>

class QPainter;

namespace orvane::signin::art {

enum class Icon {
    Dashboard,
    Home,
    SaveAs,
    Ballot,
    Shipping,
    Notifications,
    ListAlt,
    Folder,
    Info,
    ExitToApp,
    Logout,
    Menu,
    Person,
    Back,
};

void paintIcon(QPainter &p, Icon icon, const QRectF &box, const QColor &color);
QIcon icon(Icon icon, const QColor &color, int size = 24);

// The stand-in profile picture: a grey person in a light circle.
QImage profilePlaceholder(int size);
// A picture cut to a circle of the given diameter.
QImage circular(const QImage &source, int diameter);

// One of the six tutorial illustrations (index 0..5), drawn at the given size
// (device pixels), its corners cut round to `cornerRadius` pixels (transparent
// outside). Safe to call on any thread.
QImage slidePicture(int index, QSize size, qreal cornerRadius = 0);

} // namespace orvane::signin::art
