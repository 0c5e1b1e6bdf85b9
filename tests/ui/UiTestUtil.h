#pragma once

// Small helpers of the UI kit's own tests.

#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QTest>

namespace orvane::testing {

// A picture of a window with the dialogs that cover it painted on top, as a
// person sees it (dialogs are windows of their own and a grab of the window
// alone would miss them).
inline QString screenshotWithDialogs(QWidget *window, const QString &name)
{
    QPixmap pm = window->grab();
    QPainter p(&pm);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || w->parentWidget() != window)
            continue;
        p.drawPixmap(w->geometry().topLeft() - window->geometry().topLeft(), w->grab());
    }
    p.end();
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    pm.save(path);
    return path;
}

// Waits until the alert's fade-in has finished.
inline void settleAnimations(int ms = 260) { QTest::qWait(ms); }

} // namespace orvane::testing
