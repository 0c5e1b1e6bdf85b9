#pragma once

// What the sales tests share: screens of other modules stood in by recording
// registry entries, the contexts of the demo projects, and small helpers to
// tap what a person would tap.

#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <QVariantMap>

namespace orvane::salestest {

// One opening of a stand-in screen: its key, context and extra values.
struct Opened {
    QString key;
    ProjectContext context;
    QVariantMap extra;
};

// Registers stand-ins under `keys` that record every opening; each builds a
// plain page named "standin-<key>". Returns the shared record of openings.
inline std::shared_ptr<QList<Opened>> recordScreens(const QStringList &keys)
{
    auto log = std::make_shared<QList<Opened>>();
    for (const QString &key : keys)
        ui::ScreenRegistry::instance().add(key, [key, log](const ProjectContext &c, const QVariantMap &extra) -> QWidget * {
            log->append(Opened{key, c, extra});
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("standin-") + key);
            return w;
        });
    return log;
}

// The keys of other modules that the sales screens open.
inline QStringList otherModulesKeys()
{
    return {QStringLiteral("SalesLeadPage"),      QStringLiteral("BookingListingView"), QStringLiteral("BookaSaleFormView"),
            QStringLiteral("MembershipFormView"), QStringLiteral("CashFlowView"),       QStringLiteral("SalesBuyersListingView"),
            QStringLiteral("BookingDetailsView"), QStringLiteral("TenantDetail"),       QStringLiteral("ViewDocumentsView")};
}

inline ProjectContext skyline(const QString &towerId = QStringLiteral("201"), const QString &towerName = QStringLiteral("Tower A"))
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = towerId;
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = towerName;
    return c;
}

inline ProjectContext lakeview()
{
    ProjectContext c;
    c.projectId = QStringLiteral("104");
    c.projectName = QStringLiteral("Lakeview Plots");
    return c;
}

template <class T>
T *currentScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <class T>
T *waitForScreen()
{
    T *found = nullptr;
    testing::waitUntil([&] { return (found = currentScreen<T>()) != nullptr && found->isVisible(); });
    return found;
}

// Clicks a widget at its centre, as a person would.
inline void tapWidget(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// The child of `root` with this object name, clicked.
template <class T = QWidget>
bool tapNamed(QWidget *root, const QString &name)
{
    auto *w = root->findChild<T *>(name);
    if (!w || !w->isVisible())
        return false;
    tapWidget(w);
    return true;
}

// Pops the top page (a stand-in) as its back arrow would.
inline void closeTop() { ui::Navigator::instance().pop(); QCoreApplication::processEvents(); }

} // namespace orvane::salestest
