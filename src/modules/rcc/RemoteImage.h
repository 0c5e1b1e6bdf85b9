#pragma once

// A picture loaded from a server address (http/https only), cropped to a
// square; a grey placeholder until it arrives or when it cannot be loaded.

#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace orvane::rcc {

class RemoteImage : public QWidget {
    Q_OBJECT
public:
    RemoteImage(const QUrl &url, int side, QWidget *parent = nullptr);
    QUrl url() const { return m_url; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QSize sizeHint() const override { return {m_side, m_side}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QUrl m_url;
    int m_side;
    QPixmap m_picture;
};

} // namespace orvane::rcc
