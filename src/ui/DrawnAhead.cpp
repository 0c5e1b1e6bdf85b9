/*
 * Keeps one picture for the size last asked for, drawn on a pool thread when prepare() comes early
 * enough and on the caller's thread otherwise.
 */
#include "ui/DrawnAhead.h"

#include <QThreadPool>

#include <memory>

namespace orvane::ui {

void DrawnAhead::prepare(QSize pixels, qreal dpr)
{
    if (pixels.isEmpty() || m_picture.size() == pixels)
        return;
    if (m_pending.valid() &&
        (m_pendingSize == pixels || m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return;
    // Shared, so the promise outlives this object: dropping the future in clear() neither blocks
    // nor disturbs the running drawing.
    auto job = std::make_shared<std::promise<QImage>>();
    m_pending = job->get_future();
    m_pendingSize = pixels;
    QThreadPool::globalInstance()->start([job, draw = m_draw, pixels, dpr] { job->set_value(draw(pixels, dpr)); });
}

const QImage &DrawnAhead::picture(QSize pixels, qreal dpr)
{
    if (pixels.isEmpty()) {
        // Nothing to draw: a drawing function is never asked for an empty picture.
        m_picture = {};
        return m_picture;
    }
    if (m_picture.size() != pixels) {
        const bool drawnAhead = m_pending.valid() && m_pendingSize == pixels;
        m_picture = drawnAhead ? m_pending.get() : m_draw(pixels, dpr);
        // A drawing for another size is dropped here too; its result goes nowhere.
        m_pending = {};
    }
    m_picture.setDevicePixelRatio(dpr);
    return m_picture;
}

void DrawnAhead::clear()
{
    m_picture = {};
    m_pending = {};
}

} // namespace orvane::ui
