/*
 * Finds the page on top of the one navigator, types into its fields and answers its alerts. The
 * waiting helpers poll until a page or alert shows or the time runs out; without an alert the
 * results are an empty text and false.
 */
#pragma once

// Helpers the contract tests share (one executable: names unique here).

#include "TestSupport.h"

#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"

#include <QCoreApplication>
#include <QTest>

namespace orvane::testing::contracts {

template <typename T>
T *topContractPage()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <typename T>
T *waitForContractPage(int timeoutMs = 5000)
{
    T *found = nullptr;
    // At the timeout a page of the right type is returned even if still hidden; null means another
    // page is on top.
    waitUntil([&] { return (found = topContractPage<T>()) != nullptr && found->isVisible(); }, timeoutMs);
    return found;
}

inline void typeText(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    QCoreApplication::processEvents();
}

inline QString alertMessage(int timeoutMs = 3000)
{
    ui::MessageAlert *a = waitForAlert(timeoutMs);
    return a ? a->message() : QString();
}

inline bool pressAlertButton(const QString &caption, int timeoutMs = 3000)
{
    ui::MessageAlert *a = waitForAlert(timeoutMs);
    if (!a)
        return false;
    const bool ok = a->press(caption);
    // Otherwise the next waitForAlert() could find this closing alert again.
    QTest::qWait(260); // the fade out
    return ok;
}

} // namespace orvane::testing::contracts
