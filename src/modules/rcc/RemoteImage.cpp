#include "modules/rcc/RemoteImage.h"

#include "modules/rcc/RccArt.h"
#include "net/NetworkHandler.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

namespace orvane::rcc {

RemoteImage::RemoteImage(const QUrl &url, int side, QWidget *parent) : QWidget(parent), m_url(url), m_side(side)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(30000);
    m_reply = NetworkHandler::manager().get(req);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        QNetworkReply *reply = m_reply;
        if (!reply)
            return;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return update();
        QImage img;
        if (img.loadFromData(reply->readAll()) && !img.isNull()) {
            const int s = qMin(img.width(), img.height());
            img = img.copy((img.width() - s) / 2, (img.height() - s) / 2, s, s);
            const qreal dpr = devicePixelRatioF();
            m_picture = QPixmap::fromImage(img.scaled(QSize(m_side, m_side) * dpr, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
            m_picture.setDevicePixelRatio(dpr);
        }
        update();
    });
}

RemoteImage::~RemoteImage()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void RemoteImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 6, 6);
    p.setClipPath(clip);
    if (m_picture.isNull())
        art::drawNoImage(p, rect());
    else
        p.drawPixmap(0, 0, m_picture);
}

void RemoteImage::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace orvane::rcc
