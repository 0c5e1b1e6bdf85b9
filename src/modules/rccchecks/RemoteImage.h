#pragma once

#include <QLabel>
#include <QUrl>

namespace orvane::rccchecks {

// A picture loaded from the backend's media address, scaled to fill its box.
// Shows a plain grey box while loading and the broken picture when it fails.
class RemoteImage : public QLabel {
    Q_OBJECT
public:
    RemoteImage(const QUrl &url, QSize box, QWidget *parent = nullptr);
    QUrl url() const { return m_url; }
    bool loaded() const { return m_loaded; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    QUrl m_url;
    QSize m_box;
    bool m_loaded = false;
};

} // namespace orvane::rccchecks
