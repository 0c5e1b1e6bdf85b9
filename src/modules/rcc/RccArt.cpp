/*
 * Paints the small pictures of the RCC screens from shapes measured as fractions of the target
 * rectangle, so they scale to the size asked for. The draw functions work on a caller's painter
 * and restore its state afterwards. The pixmap functions wrap them in a transparent pixmap at
 * double resolution; marks are kept in a cache, while file icons are drawn anew on each call.
 */
#include "modules/rcc/RccArt.h"

#include "ui/StructureCardKit.h"
#include "ui/Theme.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace orvane::rcc::art {

// Vertical offsets are fractions of the width too, so the marks keep their proportions but fill
// the rectangle only when it is square. An invalid tint, the default argument, selects the mark's
// own colour.
void drawMark(QPainter &p, const QRectF &rect, Mark mark, const QColor &tint)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // One unit of margin leaves room for the half of a stroke that falls outside its shape and for
    // smoothed edges.
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    const qreal w = r.width();
    switch (mark) {
    case Mark::Printer: {
        const QColor c = tint.isValid() ? tint : ui::Theme::color(ui::Role::BrightSuccess);
        // The floor keeps the outline visible at small sizes: at w = 22 the pen is 1.54 wide, and
        // below about w = 17 it stays at 1.2.
        p.setPen(QPen(c, qMax(1.2, w * 0.07)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(r.left() + w * 0.28, r.top() + w * 0.08, w * 0.44, w * 0.26)); // paper in
        p.setBrush(c);
        p.drawRoundedRect(QRectF(r.left() + w * 0.06, r.top() + w * 0.34, w * 0.88, w * 0.38), w * 0.08, w * 0.08);
        // Painted after the body so that the white sheet covers its lower edge: the body spans
        // 0.34 to 0.72 of the height, the sheet 0.58 to 0.92.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + w * 0.26, r.top() + w * 0.58, w * 0.48, w * 0.34)); // paper out
        break;
    }
    case Mark::Info: {
        const QColor c = tint.isValid() ? tint : Qt::white;
        p.setPen(QPen(c, qMax(1.2, w * 0.08)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05));
        // The round cap also shapes the drawPoint below, which comes out as a disc as wide as the
        // pen and forms the dot of the "i".
        p.setPen(QPen(c, w * 0.11, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.center().x(), r.top() + w * 0.45), QPointF(r.center().x(), r.top() + w * 0.72));
        p.drawPoint(QPointF(r.center().x(), r.top() + w * 0.28));
        break;
    }
    case Mark::DropDown: {
        QPainterPath t;
        t.moveTo(r.left() + w * 0.2, r.top() + w * 0.36);
        t.lineTo(r.right() - w * 0.2, r.top() + w * 0.36);
        t.lineTo(r.center().x(), r.top() + w * 0.66);
        t.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(tint.isValid() ? tint : ui::Theme::color(ui::Role::DarkInk));
        p.drawPath(t);
        break;
    }
    case Mark::Close: {
        const QColor c = tint.isValid() ? tint : ui::Theme::color(ui::Role::DarkInk);
        // No brush is set for this mark, so the circle takes the painter's current one; under
        // markPixmap() that is none and the circle stays a ring.
        p.setPen(QPen(c, qMax(1.2, w * 0.08)));
        p.drawEllipse(r.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05));
        p.setPen(QPen(c, qMax(1.5, w * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + w * 0.33, r.top() + w * 0.33), QPointF(r.right() - w * 0.33, r.bottom() - w * 0.33));
        p.drawLine(QPointF(r.right() - w * 0.33, r.top() + w * 0.33), QPointF(r.left() + w * 0.33, r.bottom() - w * 0.33));
        break;
    }
    case Mark::Video: {
        const QColor c = tint.isValid() ? tint : ui::Theme::color(ui::Role::DarkInk);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(r.left(), r.top() + w * 0.18, w, w * 0.64), w * 0.1, w * 0.1);
        p.setBrush(Qt::white);
        // Two rows of film holes, starting at 0.08, 0.32, 0.56 and 0.80 of the width. The frame
        // spans 0.18 to 0.82 vertically, so both rows sit 0.04 inside its edges.
        for (int i = 0; i < 4; ++i) {
            const qreal x = r.left() + w * (0.08 + i * 0.24);
            p.drawRect(QRectF(x, r.top() + w * 0.22, w * 0.1, w * 0.07));
            p.drawRect(QRectF(x, r.top() + w * 0.71, w * 0.1, w * 0.07));
        }
        // The triangle is filled with the white brush still set from the holes.
        QPainterPath play;
        play.moveTo(r.left() + w * 0.4, r.top() + w * 0.36);
        play.lineTo(r.left() + w * 0.64, r.center().y());
        play.lineTo(r.left() + w * 0.4, r.top() + w * 0.64);
        play.closeSubpath();
        p.drawPath(play);
        break;
    }
    case Mark::Refresh: {
        const QColor c = tint.isValid() ? tint : ui::Theme::color(ui::Role::StrongInk);
        p.setPen(QPen(c, qMax(1.5, w * 0.1), Qt::SolidLine, Qt::RoundCap));
        const QRectF ring = r.adjusted(w * 0.15, w * 0.15, -w * 0.15, -w * 0.15);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // the arc starts at 60 degrees and runs 290, leaving a gap of 70 at the upper right.
        p.drawArc(ring, 60 * 16, 290 * 16);
        QPainterPath head;
        // The arrow head belongs at the arc's 60 degree start: cos 60 is 0.5 of the radius to the
        // right, and (1 - sin 60) / 2 is about 0.07 of the height below the top.
        const QPointF tip(ring.center().x() + ring.width() / 2 * 0.5, ring.top() + ring.height() * 0.07);
        head.moveTo(tip + QPointF(w * 0.16, -w * 0.1));
        head.lineTo(tip + QPointF(-w * 0.02, w * 0.02));
        head.lineTo(tip + QPointF(w * 0.14, w * 0.16));
        p.drawPath(head);
        break;
    }
    }
    p.restore();
}

QPixmap markPixmap(Mark mark, int size, const QColor &tint)
{
    // A list of hundreds of cards shows the same few marks: draw each once.
    static QHash<QString, QPixmap> cache;
    // The key holds everything the picture depends on in the call: mark, size and tint, with 0
    // standing for the mark's own colour.
    const QString key = QStringLiteral("%1/%2/%3").arg(int(mark)).arg(size).arg(tint.isValid() ? tint.rgba() : 0u);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const qreal dpr = 2.0;
    // Size 16 gives 32 x 32 real pixels, but with the ratio set the painter still works in 16 x 16
    // units.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so it has to be cleared before the shapes go on.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawMark(p, QRectF(0, 0, size, size), mark, tint);
    // Painting ends before the pixmap is copied into the cache, so the copies share the finished
    // picture.
    p.end();
    cache.insert(key, pm);
    return pm;
}

QIcon markIcon(Mark mark, int size, const QColor &tint) { return QIcon(markPixmap(mark, size, tint)); }

void drawFileIcon(QPainter &p, const QRectF &r, bool pdf)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = r.width(), h = r.height();
    const QRectF sheet(r.left() + w * 0.14, r.top() + h * 0.04, w * 0.72, h * 0.92);
    const qreal fold = w * 0.22;
    QPainterPath body;
    body.moveTo(sheet.topLeft());
    body.lineTo(sheet.right() - fold, sheet.top());
    body.lineTo(sheet.right(), sheet.top() + fold);
    body.lineTo(sheet.bottomRight());
    body.lineTo(sheet.bottomLeft());
    body.closeSubpath();
    p.setPen(QPen(ui::Theme::color(ui::Role::MutedInk), qMax(1.0, w * 0.03)));
    p.setBrush(Qt::white);
    p.drawPath(body);
    // The path is left open: filling closes it into the folded triangle, while the outline follows
    // just its two drawn sides.
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    p.setBrush(ui::Theme::color(ui::Role::Divider));
    p.drawPath(corner);
    const QColor band = pdf ? ui::Theme::color(ui::Role::Danger) : ui::Theme::color(ui::Role::Link);
    // The label starts 0.10 of the width left of the sheet and ends 0.10 short of its right edge,
    // so it looks stuck on.
    const QRectF label(r.left() + w * 0.04, r.top() + h * 0.5, w * 0.72, h * 0.28);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(label, w * 0.05, w * 0.05);
    QFont f;
    // The text is a fifth of the height but at least 6 pixels: height 40 gives 8, and height 24
    // gives 4, raised to 6.
    f.setPixelSize(qMax(6, int(h * 0.2)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(label, Qt::AlignCenter, pdf ? QStringLiteral("PDF") : QStringLiteral("DWG"));
    p.restore();
}

QPixmap fileIcon(bool pdf, int size)
{
    const qreal dpr = 2.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawFileIcon(p, QRectF(0, 0, size, size), pdf);
    return pm;
}

// Draws a sun and hills in one colour. It leaves the painter's pen and brush changed, so the
// caller saves and restores them.
static void landscape(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(r.left() + w * 0.7, r.top() + h * 0.3), w * 0.08, w * 0.08);
    QPainterPath hills;
    hills.moveTo(r.left() + w * 0.12, r.bottom() - h * 0.18);
    hills.lineTo(r.left() + w * 0.38, r.top() + h * 0.42);
    hills.lineTo(r.left() + w * 0.55, r.top() + h * 0.62);
    hills.lineTo(r.left() + w * 0.66, r.top() + h * 0.52);
    hills.lineTo(r.right() - w * 0.12, r.bottom() - h * 0.18);
    hills.closeSubpath();
    p.drawPath(hills);
}

void drawNoImage(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::Theme::color(ui::Role::SoftOutline), 1.5));
    p.setBrush(ui::Theme::color(ui::Role::Tint));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    landscape(p, r, ui::Theme::color(ui::Role::SoftOutline));
    // The pen is set again because landscape() turned it off, and the stroke comes last so that it
    // crosses over the picture.
    p.setPen(QPen(ui::Theme::color(ui::Role::FaintInk), qMax(1.5, r.width() * 0.04), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.15),
               QPointF(r.right() - r.width() * 0.15, r.bottom() - r.height() * 0.15));
    p.restore();
}

} // namespace orvane::rcc::art
