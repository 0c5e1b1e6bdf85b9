/*
 * Puts a waiting picture into a label of fixed size, then replaces it with the fetched image or
 * the broken picture; a left click is reported as clicked().
 */
#include "RemoteImage.h"

#include "ScreenParts.h"
#include "ui/ImageCache.h"

#include <QMouseEvent>

namespace orvane::rccchecks {

RemoteImage::RemoteImage(const QUrl &url, QSize box, QWidget *parent) : QLabel(parent), m_url(url), m_box(box)
{
    setFixedSize(box);
    setCursor(Qt::PointingHandCursor);
    setPixmap(Pictures::waiting(qMin(box.width(), box.height())).scaled(box));
    if (!url.isValid() || url.isEmpty()) {
        setPixmap(Pictures::broken(qMin(box.width(), box.height())));
        return;
    }
    // A null image means the fetch failed. m_loaded then stays false, so loaded() is true only
    // once a real picture is shown.
    ui::ImageCache::instance().fetch(url, this, [this](const QImage &image) {
        if (image.isNull()) {
            setPixmap(Pictures::broken(qMin(m_box.width(), m_box.height())));
            return;
        }
        setPixmap(QPixmap::fromImage(ui::coverCrop(image, m_box)));
        m_loaded = true;
    });
}

void RemoteImage::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        Q_EMIT clicked();
        e->accept();
        return;
    }
    QLabel::mousePressEvent(e);
}

} // namespace orvane::rccchecks
