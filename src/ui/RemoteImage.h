#pragma once

// A picture loaded from a server address (http/https only) through the image
// cache, scaled to fill its box with the overflow cut off evenly: a light grey
// box while it loads, the "no picture" frame when it cannot be loaded. A click
// on it emits clicked(). Thumbnails of issues, slab reports, checklist and
// report documents and the document tiles use it.

#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace orvane::ui {

class RemoteImage : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Shown, Failed };

    RemoteImage(const QUrl &url, QSize box, QWidget *parent = nullptr);
    RemoteImage(const QUrl &url, int side, QWidget *parent = nullptr) : RemoteImage(url, QSize(side, side), parent) {}

    QUrl url() const { return m_url; }
    State state() const { return m_state; }
    bool hasPicture() const { return m_state == State::Shown; }
    // Rounded corners (0: square, the default).
    void setCornerRadius(qreal radius);
    QSize sizeHint() const override { return m_box; }

Q_SIGNALS:
    void clicked();
    // The picture arrived or could not be loaded.
    void stateChanged(orvane::ui::RemoteImage::State state);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QUrl m_url;
    QSize m_box;
    State m_state = State::Loading;
    qreal m_radius = 0;
    bool m_pressed = false;
    QPixmap m_picture;
};

} // namespace orvane::ui
