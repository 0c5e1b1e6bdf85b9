#pragma once

// Small helpers of the UI kit's own tests.

#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace orvane::testing {

// A left-button drag as a person makes it: press at `from` (in `target`'s
// coordinates), move by `delta` in small steps, release. Sent through the
// application, so gesture recognisers see it as they see a real drag.
// The events carry real time stamps and come at a hand's pace, as a scroller
// measures speed and delays from both.
inline void dragBy(QWidget *target, QPoint from, QPoint delta, int steps = 12)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, Qt::NoModifier);
        e.setTimestamp(quint64(clock.elapsed()) + 1000);
        QApplication::sendEvent(target, &e);
        QCoreApplication::processEvents();
        QTest::qWait(16);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, from + delta * i / steps, Qt::NoButton, Qt::LeftButton);
    QTest::qWait(20);
    send(QEvent::MouseButtonRelease, from + delta, Qt::LeftButton, Qt::NoButton);
}

// Waits until the alert's fade-in has finished.
inline void settleAnimations(int ms = 260) { QTest::qWait(ms); }

} // namespace orvane::testing
