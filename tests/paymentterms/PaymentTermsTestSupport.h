#pragma once

// What the payment-term screen tests share: the demo backend's own fixtures
// behind a screen harness with the sales, booking and payment-term
// registrations, the set-up between cases, plain pages standing for the
// screens of a flow, and typing as a person would.

#include "DemoFixtures.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/booking/Booking.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/sales/Sales.h"
#include "ui/SalesDialog.h"
#include "ui/Navigator.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace orvane::paymenttermstest {

// A plain page standing for a screen of the flow beneath the one under test.
inline QWidget *plainPage(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

// Replaces a field's text as a person would: all of it selected, then typed
// over (an empty text erases it).
inline void retype(QLineEdit *e, const QString &text)
{
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

// Closes the sales dialogs too (those that a tap outside does not close).
inline void closeSalesDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ui::SalesDialog *>(w); d && d->isVisible())
            d->finish();
    testing::closeAllDialogs();
}

// The harness, its backend answering from the demo fixtures, and the
// modules' own registrations; the upload token the submissions carry.
struct DemoBench {
    std::unique_ptr<testing::ScreenHarness> h;
    std::unique_ptr<testing::DemoFixtures> demo;

    void start(const QString &uploadToken)
    {
        h = std::make_unique<testing::ScreenHarness>();
        ui::applyTheme(*qApp);
        demo = std::make_unique<testing::DemoFixtures>(
            qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"), h->backend().baseUrl());
        h->backend().setFallback([this](const testing::FakeBackend::Request &req) { return demo->answer(req); });
        sales::registerModule();
        booking::registerModule();
        paymentterms::registerModule();
        Settings::instance().mutableValues().uploadToken = uploadToken;
    }
    // Before a case: no dialog, no page, no request recorded, signed in.
    void beforeCase()
    {
        closeSalesDialogs();
        ui::Navigator::instance().clear();
        h->backend().clearRequests();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void afterCase()
    {
        closeSalesDialogs();
        ui::Navigator::instance().clear();
    }
    void stop()
    {
        closeSalesDialogs();
        Settings::instance().mutableValues().uploadToken.clear();
        h.reset();
        demo.reset();
    }
};

} // namespace orvane::paymenttermstest
