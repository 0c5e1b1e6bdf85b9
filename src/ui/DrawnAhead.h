#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <future>

namespace orvane::ui {

// A widget's picture drawn on Qt's global thread pool ahead of the paint that
// shows it. On the window's thread Qt's raster engine hands an antialiased
// fill of more than about a hundred spans (a shape some 30 px tall) to the
// global pool and waits for it, and the first such fill makes the pool's
// threads in the middle of a paint; on a pool thread it fills alone. A widget
// asks for the drawing when it learns its size (its resize, before the first
// paint) and takes the picture in its paint.
class DrawnAhead {
public:
    // Draws the picture at `pixels` (device pixels) for a device pixel ratio;
    // it runs on any thread, so it touches no widget.
    using Draw = std::function<QImage(QSize pixels, qreal dpr)>;

    explicit DrawnAhead(Draw draw) : m_draw(std::move(draw)) {}

    // Starts drawing for `pixels` unless the picture has that size or a
    // drawing for it is on its way. One drawing at a time: a paint that finds
    // one on its way for another size draws its own.
    void prepare(QSize pixels, qreal dpr);
    // The picture for `pixels` (its device pixel ratio set): the drawing ahead
    // when it is for this size, waited for if need be; else drawn now. An empty
    // size gives an empty picture without drawing.
    const QImage &picture(QSize pixels, qreal dpr);
    // Forgets the picture (what it shows has changed); a drawing on its way is
    // left to finish unseen.
    void clear();

private:
    Draw m_draw;
    QImage m_picture;
    std::future<QImage> m_pending;
    QSize m_pendingSize;
};

} // namespace orvane::ui
