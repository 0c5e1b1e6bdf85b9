/*
 * Paints the mark of a list line straight onto a painter, or into a transparent pixmap that goes
 * through the same drawing. Stroke widths and shapes scale with the given rectangle, with minimum
 * pen widths so that small marks stay visible. The painter's state is saved and restored around
 * the drawing, so the tick helper can change pen and brush freely.
 */
#include "ui/ChoiceMarks.h"
#include "ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::ui {

static void drawChoiceTick(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(QPen(c, qMax(1.5, r.width() * 0.11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Fractions of the rectangle: in a 20 by 20 one the tick runs from (5.4, 10.4) down to (8.8,
    // 13.6) and up to (14.8, 7).
    path.moveTo(r.left() + r.width() * 0.27, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.68);
    path.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.35);
    p.drawPath(path);
}

void drawChoiceMark(QPainter &p, const QRectF &rect, ChoiceMark mark, bool chosen, const QColor &emptyRing)
{
    if (mark == ChoiceMark::None)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    const qreal w = r.width();
    const qreal ring = qMax(1.2, w * 0.08);
    // A stroke is centred on its path, so half its width is taken off to make the ring's outer
    // edge match the filled disc. For a width of 22 the ring is 1.76 and the inset 0.88.
    const QRectF inner = r.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    switch (mark) {
    case ChoiceMark::CheckCircle:
    case ChoiceMark::FilledCircle:
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(choiceGreen());
            p.drawEllipse(r);
            if (mark == ChoiceMark::CheckCircle)
                drawChoiceTick(p, r, Qt::white);
        } else {
            p.setPen(QPen(emptyRing.isValid() ? emptyRing : choiceGrey(), ring));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(inner);
        }
        break;
    case ChoiceMark::Radio: {
        const QColor dark = Theme::color(Role::DarkInk);
        p.setPen(QPen(dark, qMax(1.5, w * 0.1)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner);
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(dark);
            p.drawEllipse(r.center(), w * 0.24, w * 0.24);
        }
        break;
    }
    case ChoiceMark::CheckBox: {
        const QRectF box = r.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.1);
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(box, w * 0.1, w * 0.1);
            drawChoiceTick(p, box, Qt::white);
        } else {
            p.setPen(QPen(Theme::color(Role::SecondaryInk), qMax(1.5, w * 0.09)));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, w * 0.1, w * 0.1);
        }
        break;
    }
    case ChoiceMark::None:
        break;
    }
    p.restore();
}

QPixmap choiceMarkPixmap(ChoiceMark mark, bool chosen, int size)
{
    QPixmap pm(size, size);
    // A new pixmap's content is undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawChoiceMark(p, QRectF(0, 0, size, size), mark, chosen);
    return pm;
}

} // namespace orvane::ui
