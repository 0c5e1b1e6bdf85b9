#include "ui/LogoView.h"

#include "ui/SvgRender.h"
#include "ui/Theme.h"

#include <QPainter>

namespace orvane::ui {

QImage drawAppLogo(QSize pixels)
{
    QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    ensureAssets();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!renderSvg(QStringLiteral(":/orvane/logo.svg"), &p, QRectF(img.rect()))) {
        p.setBrush(Qt::black);
        p.drawRoundedRect(img.rect(), 12, 12);
    }
    return img;
}

LogoView::LogoView(int side, QWidget *parent) : QWidget(parent), m_art([](QSize pixels, qreal) { return drawAppLogo(pixels); })
{
    setObjectName(QStringLiteral("appLogo"));
    setFixedSize(side, side);
}

QSize LogoView::pixels() const { return size() * devicePixelRatioF(); }

void LogoView::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(QPointF(0, 0), m_art.picture(pixels(), devicePixelRatioF()));
}

} // namespace orvane::ui
