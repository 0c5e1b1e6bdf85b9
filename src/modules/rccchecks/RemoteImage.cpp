#include "RemoteImage.h"

#include "ScreenParts.h"
#include "net/NetworkHandler.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = NetworkHandler::manager().get(req);
    connect(m_reply, &QNetworkReply::finished, this, &RemoteImage::finished);
}

RemoteImage::~RemoteImage()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void RemoteImage::finished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image.loadFromData(reply->readAll());
    if (image.isNull()) {
        setPixmap(Pictures::broken(qMin(m_box.width(), m_box.height())));
        return;
    }
    const QImage scaled = image.scaled(m_box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((scaled.width() - m_box.width()) / 2, (scaled.height() - m_box.height()) / 2, m_box.width(), m_box.height());
    setPixmap(QPixmap::fromImage(scaled.copy(crop)));
    m_loaded = true;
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
