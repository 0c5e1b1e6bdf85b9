/*
 * Paints a checkable button as a track with a knob, taking position and colour from the inherited
 * checked state, so no second on/off value is kept. Enter is turned into a click here, and other
 * keys go to the base class.
 */
#include "ui/ToggleSwitch.h"
#include "ui/Theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace orvane::ui {

ToggleSwitch::ToggleSwitch(QWidget *parent, const QColor &onColour) : QAbstractButton(parent), m_on(onColour)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e); // Space
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // At the hinted 46 x 26 the box is 44 x 24, and 44 / 1.6 = 27.5 leaves h at 24. The knob is
    // then 20 wide, with its left edge at 3 when off and 23 when on.
    const qreal h = qMin(box.height(), box.width() / 1.6);
    const QRectF track(box.left(), box.center().y() - h / 2, box.width(), h);
    QColor trackColour = isChecked() ? m_on : Theme::color(Role::SoftOutline);
    if (!isEnabled())
        trackColour.setAlpha(110);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColour);
    p.drawRoundedRect(track, h / 2, h / 2);
    const qreal d = h - 4;
    const qreal x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
    if (hasFocus()) {
        // The focus ring lies 1 px outside the track, in the margin that box left free.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::color(Role::DisabledIconInk), 1, Qt::DotLine));
        p.drawRoundedRect(track.adjusted(-1, -1, 1, 1), h / 2 + 1, h / 2 + 1);
    }
}

} // namespace orvane::ui
