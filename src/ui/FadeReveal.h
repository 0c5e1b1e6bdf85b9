#pragma once

// Shows or hides a part of a screen with a fade (and, when asked, a growth of
// its height from nothing to its natural size): the summary panels whose
// detail lines open and close over half a second. The part is visible while
// it fades out and hidden once the fade is over; a new call while one runs
// takes over from where the part is.

#include <QPointer>
#include <QWidget>

class QParallelAnimationGroup;

namespace orvane::ui {

class FadeReveal {
public:
    static constexpr int defaultDurationMs = 500;
    // `grow`: the height follows the fade, from 0 to the part's size hint.
    static void run(QWidget *part, bool show, int durationMs = defaultDurationMs, bool grow = false);
    // The animation running on `part`, if any (tests and screens that wait for it).
    static QParallelAnimationGroup *running(const QWidget *part);
};

} // namespace orvane::ui
