/*
 * Shows one picture in a box of fixed size and reports clicks on it. The constructor asks the
 * image cache for the address, and the answer moves the state from Loading to Shown or Failed,
 * which decides what paintEvent() draws. The address is set once, so another picture needs another
 * widget.
 */
#include "ui/RemoteImage.h"
#include "ui/Theme.h"

#include "ui/ImageCache.h"
#include "ui/Marks.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvane::ui {

RemoteImage::RemoteImage(const QUrl &url, QSize box, QWidget *parent) : QWidget(parent), m_url(url), m_box(box)
{
    setFixedSize(box);
    setCursor(Qt::PointingHandCursor);
    // This failure is set during construction without stateChanged(), so a maker has to read
    // state() as well.
    if (!url.isValid() || url.isEmpty()) {
        m_state = State::Failed;
        return;
    }
    ImageCache::instance().fetch(url, this, [this](const QImage &image) {
        if (image.isNull()) {
            m_state = State::Failed;
        } else {
            // The crop is made in device pixels: a 40 by 40 box at ratio 2 takes 80 by 80, still
            // drawn at 40.
            const qreal dpr = qMax<qreal>(1.0, devicePixelRatioF());
            m_picture = QPixmap::fromImage(coverCrop(image, m_box * dpr));
            m_picture.setDevicePixelRatio(dpr);
            m_state = State::Shown;
        }
        update();
        Q_EMIT stateChanged(m_state);
    });
}

void RemoteImage::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void RemoteImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(rect(), m_radius, m_radius);
        p.setClipPath(clip);
    }
    switch (m_state) {
    case State::Shown:
        p.drawPixmap(rect(), m_picture);
        break;
    case State::Loading:
        p.fillRect(rect(), Theme::color(Role::LightDivider));
        break;
    case State::Failed: {
        const int side = qMin(width(), height());
        // Centres the largest square that fits: a 120 by 80 box gives side 80 at x 20, y 0.
        const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
        p.fillRect(rect(), Theme::color(Role::Tint));
        p.drawPixmap(square, picturePixmap(Pictures::noImage(), side));
        break;
    }
    }
}

void RemoteImage::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void RemoteImage::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing outside the box cancels the click.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click)
        Q_EMIT clicked();
}

} // namespace orvane::ui
