/*
 * Draws the application logo for an icon engine, which renders whatever size is asked for, and for
 * a fixed-size widget. Both end in drawAppLogo(), which counts in device pixels, so its callers
 * convert from logical sizes first.
 */
#include "ui/LogoView.h"

#include "ui/SvgRender.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace orvane::ui {

QImage drawAppLogo(QSize pixels)
{
    QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show wherever the logo doesn't paint.
    img.fill(Qt::transparent);
    ensureAssets();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // If the SVG can't be rendered, a black rounded box stands in, so the logo isn't blank.
    if (!renderSvg(QStringLiteral(":/orvane/logo.svg"), &p, QRectF(img.rect()))) {
        p.setBrush(Qt::black);
        p.drawRoundedRect(img.rect(), 12, 12);
    }
    return img;
}

namespace {

class LogoIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // A square picture that fits, as an icon of square pictures gives.
        const int side = qMin(size.width(), size.height());
        if (side <= 0)
            return {};
        QPixmap pm = QPixmap::fromImage(drawAppLogo(QSize(side, side)));
        // An icon engine has to produce the disabled and selected looks itself; the other modes
        // use the picture as drawn.
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption opt;
            opt.palette = QGuiApplication::palette();
            if (QStyle *style = QApplication::style())
                return style->generatedIconPixmap(mode, pm, &opt);
        }
        return pm;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = qMin(rect.width(), rect.height());
        // A side of 24 at ratio 1.5 is drawn as 36 pixels, and setting the ratio makes it cover 24
        // logical pixels again.
        QPixmap pm = pixmap(QSize(side, side) * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        // Centres the square: in a 40 x 24 rectangle it starts 8 from the left.
        painter->drawPixmap(QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side), pm);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            sizes << QSize(side, side);
        return sizes;
    }
    QString key() const override { return QStringLiteral("orvaneLogo"); }
    // The engine has no state, so a fresh one is a full copy.
    QIconEngine *clone() const override { return new LogoIconEngine; }
};

} // namespace

QIcon appLogoIcon() { return QIcon(new LogoIconEngine); }

LogoView::LogoView(int side, QWidget *parent) : QWidget(parent), m_art([](QSize pixels, qreal) { return drawAppLogo(pixels); })
{
    setObjectName(QStringLiteral("appLogo"));
    setFixedSize(side, side);
}

// Worked out at each paint, so a move to a screen with another ratio asks for a picture of the new
// size.
QSize LogoView::pixels() const { return size() * devicePixelRatioF(); }

void LogoView::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(QPointF(0, 0), m_art.picture(pixels(), devicePixelRatioF()));
}

} // namespace orvane::ui
