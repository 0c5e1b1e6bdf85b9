#pragma once

// Helpers the work-order tests share (one executable: names unique here).

#include "TestSupport.h"

#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace orvane::testing::wo {

template <typename T>
T *topPage()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <typename T>
T *waitForPage(int timeoutMs = 5000)
{
    T *found = nullptr;
    waitUntil([&] { return (found = topPage<T>()) != nullptr && found->isVisible(); }, timeoutMs);
    return found;
}

// The open message alert's text, after waiting for it ("" when none came).
inline QString alertText(int timeoutMs = 3000)
{
    ui::MessageAlert *a = waitForAlert(timeoutMs);
    return a ? a->message() : QString();
}

// Presses a button of the open message alert.
inline bool pressAlert(const QString &caption, int timeoutMs = 3000)
{
    ui::MessageAlert *a = waitForAlert(timeoutMs);
    if (!a)
        return false;
    const bool ok = a->press(caption);
    QTest::qWait(260); // the fade out
    return ok;
}

// Types into a field as a person would: the field's own filters act.
inline void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    QCoreApplication::processEvents();
}

inline QByteArray demoMedia(const QString &relative)
{
    QFile f(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures/media/") + relative);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The loading dialog is gone from `screen`'s window (waits for it).
inline bool loadingClosed(QWidget *screen, int timeoutMs = 3000)
{
    return waitUntil([screen] { return !ui::CustomLoading::isShowing(screen); }, timeoutMs);
}

} // namespace orvane::testing::wo
