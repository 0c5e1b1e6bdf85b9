/*
 * Renders the module's SVG pictures from its Qt resource into transparent pixmaps that match the
 * screen's pixel density.
 */
#include "modules/legal/LegalArt.h"

#include "ui/SvgRender.h"

#include <QGuiApplication>
#include <QPainter>

// Stands outside every namespace because Q_INIT_RESOURCE does not work inside one.
static void initLegalArtResource() { Q_INIT_RESOURCE(legal); }

namespace orvane::legal::art {

namespace {
QString pathOf(Picture which)
{
    switch (which) {
    case Picture::RedFlag:
        return QStringLiteral(":/orvane/legal/red-flag.svg");
    case Picture::DrawingFile:
        return QStringLiteral(":/orvane/legal/document-dwg.svg");
    }
    return {};
}
} // namespace

QPixmap picture(Picture which, const QSize &size)
{
    static const bool ready = [] {
        initLegalArtResource();
        return true;
    }();
    Q_UNUSED(ready);
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(size * dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    ui::renderSvg(pathOf(which), &p, QRectF(QPointF(0, 0), QSizeF(size) * dpr));
    p.end();
    // Set after painting, which used device pixels: 20 by 20 at ratio 2 is drawn as 40 by 40.
    pm.setDevicePixelRatio(dpr);
    return pm;
}

} // namespace orvane::legal::art
