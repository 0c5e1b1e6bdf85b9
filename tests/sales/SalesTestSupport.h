#pragma once

// What the sales tests share beside the stand-in screens and tap helpers of
// ScreenStandIns.h: the keys of other modules the sales screens open and the
// contexts of the demo projects.

#include "ScreenStandIns.h"

#include "core/NotificationArgs.h"

#include <QAbstractButton>

namespace orvane::salestest {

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

} // namespace orvane::salestest
