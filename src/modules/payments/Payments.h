#pragma once

// The payments module: payment requests, vendor dues and the assignment
// tracking of the account-management hub.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (projectId, towerId, projectName, towerName):
//   PaymentRequestedArgs  the payment requests of one status.
//   PaymentDueArgs        the vendors with payments due or overdue.
//   TrackAccountsArgs     the assignment tracking (the context's tower name is shown).
//   PoPreviewArgs         a purchase order's PDF, read only.
//   ChalanArgs            an order's challans (the context's project and tower names).
//   GrnListArgs           an order's goods received notes (the context's project
//                         id, tower id and name).
//   VendorHistoryArgs     a vendor's history up to a date (its rows open the
//                         order's PDF, its invoices, its challans and the payments shown).
//
// A vendor of the dues list opens its history; the tracking rows push
// "/poRequestedViewScreen" and "/woRequestedViewScreen".

#include "ui/ScreenArgs.h"

#include <QString>

namespace orvane::payments {

void registerModule();

struct PaymentRequestedArgs {
    static constexpr const char *screen = "PaymentRequestedView";
    ui::Needed<QString> status; // "Requested" or "Approved"
};

struct PaymentDueArgs {
    static constexpr const char *screen = "PaymentDueList";
    ui::Needed<QString> kind; // "PaymentDue" or "PaymentOverDue"
    QString amount{};           // the total as text
    ui::Needed<QString> paymentType; // "0" due, "1" overdue
};

struct TrackAccountsArgs {
    static constexpr const char *screen = "TrackAccountManagement";
};

struct PoPreviewArgs {
    static constexpr const char *screen = "PoPreviewHtml";
    ui::Needed<QString> orderId;
    QString poNo{};
};

struct ChalanArgs {
    static constexpr const char *screen = "ChalanScreen";
    ui::Needed<QString> orderId;
};

struct GrnListArgs {
    static constexpr const char *screen = "GrnListingView";
    ui::Needed<QString> orderId;
};

struct VendorHistoryArgs {
    static constexpr const char *screen = "PaymentCompanyList";
    ui::Needed<QString> venderId;
    QString venderName{};
};

} // namespace orvane::payments
