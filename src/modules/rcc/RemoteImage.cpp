/*
 * Fetches a picture through the shared image cache and paints it with rounded corners, drawing the
 * placeholder for as long as no usable image has come.
 */
#include "modules/rcc/RemoteImage.h"

#include "modules/rcc/RccArt.h"
#include "ui/ImageCache.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvane::rcc {

RemoteImage::RemoteImage(const QUrl &url, int side, QWidget *parent) : QWidget(parent), m_url(url), m_side(side)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    ui::ImageCache::instance().fetch(url, this, [this](const QImage &img) {
        if (!img.isNull()) {
            const qreal dpr = devicePixelRatioF();
            // Cropped in device pixels: a side of 50 at ratio 2 is cropped to 100 by 100 and still
            // covers 50 by 50.
            m_picture = QPixmap::fromImage(ui::coverCrop(img, QSize(m_side, m_side) * dpr));
            m_picture.setDevicePixelRatio(dpr);
        }
        update();
    });
}

void RemoteImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 6, 6);
    p.setClipPath(clip);
    if (m_picture.isNull())
        art::drawNoImage(p, rect());
    else
        p.drawPixmap(0, 0, m_picture);
}

void RemoteImage::mouseReleaseEvent(QMouseEvent *e)
{
    // Dragging off the widget before letting go cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace orvane::rcc
