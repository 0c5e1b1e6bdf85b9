/*
 * Paints the program's icon from plain shapes and hands it out as an image, a multi-size icon or a
 * file on disk. The drawing is done in image() alone, so the icon and the cached PNG show the same
 * picture. toastIconFile() only chooses a path; readyToastIconFile() takes that path later and
 * writes the PNG if nothing is there yet.
 */
#include "platform/NotificationIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

namespace orvane::platform::NotificationIcon {

QImage image(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are given on a 512 x 512 grid and scaled to the size asked for: at size 128 the
    // factor is 0.25, so the 480-wide plate becomes 120 pixels wide.
    p.scale(size / 512.0, size / 512.0);
    const QColor dark(0x11, 0x11, 0x11);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(16, 16, 480, 480), 96, 96);
    // the O
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 34));
    p.drawEllipse(QPointF(256, 256), 170, 170);
    // the tower with its windows and door
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(206, 150, 100, 210));
    p.drawRect(QRectF(150, 360, 212, 16));
    p.setBrush(dark);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(226 + col * 38, 176 + row * 40, 22, 22));
    p.drawRect(QRectF(240, 310, 32, 50));
    p.end();
    return img;
}

QIcon icon()
{
    QIcon ic;
    for (int s : {16, 22, 24, 32, 48, 64, 128, 256})
        ic.addPixmap(QPixmap::fromImage(image(s)));
    return ic;
}

QString toastIconFile()
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/data/app_icon.ico");
    if (QFileInfo::exists(installed))
        return installed;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/orvane/app_icon.png");
}

QString readyToastIconFile(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {};
    // The PNG reaches its final name only at commit(), so a failed write leaves no partial file
    // for the exists() test above to accept next time.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !image(128).save(&f, "PNG") || !f.commit())
        return {};
    return path;
}

} // namespace orvane::platform::NotificationIcon
