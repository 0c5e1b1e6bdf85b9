#pragma once

// A frame that reacts to a click on itself: a press and a release of the left
// button inside it (not on its child buttons, which keep their own clicks). It
// takes every click on itself, also when it has nothing to do, so a tap on an
// inactive row never reaches the card around it. Rows and cards of lists use
// it (slab cards, drawing and check rows, revisions, choice lines).

#include <QFrame>
#include <functional>

namespace orvane::ui {

class TapFrame : public QFrame {
    Q_OBJECT
public:
    explicit TapFrame(QWidget *parent = nullptr);
    // What a tap does; none: the frame is inert (and shows the arrow cursor).
    void setOnTap(std::function<void()> onTap);
    bool isTappable() const { return bool(m_onTap); }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace orvane::ui
