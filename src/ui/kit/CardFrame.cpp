/*
 * Turns a CardShape into style rules and puts them on the frame. look() only translates, and
 * restyle() joins its result with the inner looks and applies the whole list. The constructor and
 * both setters store their value first and then restyle, so changing the shape keeps the inner
 * looks and the other way round.
 */
#include "ui/kit/CardFrame.h"

#include <QLayout>

namespace orvane::ui {

Look CardFrame::look(const QString &objectName, const Shape &shape)
{
    Look l(QLatin1Char('#') + objectName);
    // Transparent wins: clear() is written even when fillRule is false.
    if (shape.transparent)
        l.clear();
    else if (shape.fillRule)
        l.fill(shape.fill);
    const QString style = shape.dashedBorder ? QStringLiteral("dashed") : QStringLiteral("solid");
    if (shape.borderRule) {
        if (shape.borderWidth <= 0)
            l.noBorder();
        else if (!shape.edgeSide.isEmpty() && shape.edgeAlone)
            l.border(shape.edgeSide, shape.borderWidth, shape.border, style);
        else if (!shape.edgeSide.isEmpty())
            l.noBorder().border(shape.edgeSide, shape.borderWidth, shape.border, style);
        else
            l.border(shape.borderWidth, shape.border, style);
    }
    if (shape.cornerRadii) {
        // Same order as the cornerRadii array, since both are read with one index.
        static const char *const corners[] = {"top-left", "top-right", "bottom-right", "bottom-left"};
        for (int i = 0; i < 4; ++i)
            l.set(QStringLiteral("border-%1-radius").arg(QLatin1String(corners[i])), Look::pixels((*shape.cornerRadii)[i]));
    } else if (shape.radius > 0) {
        l.radius(shape.radius);
    }
    if (shape.hoverFill)
        l.on(QStringLiteral(":hover"), Look().fill(*shape.hoverFill));
    return l;
}

CardFrame::CardFrame(const QString &objectName, const Shape &shape, QWidget *parent) : QFrame(parent), m_shape(shape)
{
    // Must come before restyle(), which builds its selector from the name.
    setObjectName(objectName);
    restyle();
}

void CardFrame::setShape(const Shape &shape)
{
    m_shape = shape;
    restyle();
}

void CardFrame::setInnerLooks(const QList<Look> &inner)
{
    m_inner = inner;
    restyle();
}

void CardFrame::restyle()
{
    QList<Look> looks{look(objectName(), m_shape)};
    looks += m_inner;
    setLook(this, looks);
}

void CardFrame::pad(QLayout *layout) const
{
    // Reads the padding once, so after setShape() with another padding, pad() has to be called
    // again.
    layout->setContentsMargins(m_shape.padding, m_shape.padding, m_shape.padding, m_shape.padding);
}

} // namespace orvane::ui
