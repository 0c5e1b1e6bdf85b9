#pragma once

#include "core/FilterList.h"
#include "core/NotificationArgs.h"
#include "modules/accounts/DeliveredQuantityDialog.h"
#include "modules/accounts/PoDeliveryRecords.h"
#include "modules/accounts/PoListRecords.h"
#include "modules/accounts/PoOrderCard.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/FilterDialog.h"
#include "ui/SignatureUploadDialog.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace orvane::ui {
class DateRangeFilter;
class AppText;
class PagedCardList;
class SearchDebounce;
class TapFrame;
struct PageTicket;
}

namespace orvane::ui {
class HeaderBar;
}

namespace orvane::accounts {

using HeaderBar = ui::HeaderBar;

// The purchase orders of a project (or of all projects) at one stage of the
// approval chain, page by page: "Verified" (requests), "Assigned", "Issued",
// or every issued order of one assignee (the tracking page). Dates, search,
// a vendor filter and the server's FILTER catalogue narrow the list; each
// card opens the order or one of its documents.
class PoRequestedView : public QWidget {
    Q_OBJECT
public:
    struct Stage {
        QString suffix;
        QString listStatus;
        QString catalogueStatus;
    };
    static Stage stageOf(const QString &flagRedirect);

    explicit PoRequestedView(const NotificationArgs &args, QWidget *parent = nullptr);

    QString title() const;
    QString stage() const { return m_stage; }
    bool filterIconShown() const;
    bool vendorFieldShown() const;
    QList<RccBookingHistory> shownOrders() const;
    const QList<VenderListPO> &vendorChoices() const { return m_vendors; }
    std::optional<VenderListPO> chosenVendor() const { return m_chosenVendor; }
    QString vendorFieldText() const;
    QString signUrlBase() const { return m_signUrlBase; }
    const QList<FilterList> &filterGroups() const { return m_groups; }
    const QList<FilterList> &appliedFilters() const { return m_applied; }

    ui::PagedCardList *list() const { return m_list; }
    ui::DateRangeFilter *dates() const { return m_dates; }
    QLineEdit *searchField() const { return m_search; }
    ui::SearchDebounce *searchDebounce() const { return m_debounce; }
    HeaderBar *header() const { return m_header; }
    ui::ChoiceDialog *vendorDialog() const { return m_vendorDialog; }
    ui::FilterDialog *filterDialog() const { return m_filterDialog; }
    ui::SignatureUploadDialog *signatureDialog() const { return m_signatureDialog; }

    // What the controls do.
    void restart();
    void openVendorDialog();
    void chooseVendor(int index);
    void openFilterDialog();
    void submitDates();
    void resetDates();
    void act(PoAction action, int row);
    // "Del. Qty.": the order's delivered quantities, then their dialog.
    void getOrderDetails(const QString &orderId);
    const std::optional<PoDeliveryDetailsResponse> &deliveryDetails() const { return m_delivery; }
    DeliveredQuantityDialog *deliveryDialog() const { return m_deliveryDialog; }
    // "PURCHASE ORDER'S", while it is open.
    ui::CardDialog *documentsDialog() const { return m_documentsDialog; }

private:
    void fetchProjectPoRequested(const ui::PageTicket &ticket);
    void getLeadFilter();
    void listRequestEnded();
    void searchFor(const QString &text);
    void updateFilterIcon();
    void updateVendorField();
    // Opens the order screen of the stage; `afterClose` runs when it closes
    // (by default the list starts again).
    void openOrder(const RccBookingHistory &order, const ArrPoDoc &doc, std::function<void()> afterClose = {});
    void openOrderDocuments(const RccBookingHistory &order);
    void viewDocs(const RccBookingHistory &order);

    NotificationArgs m_args;
    QString m_stage;
    Stage m_rule;
    QString m_signUrlBase;
    QList<VenderListPO> m_vendors;
    std::optional<VenderListPO> m_chosenVendor;
    QList<FilterList> m_groups;
    QList<FilterList> m_applied;
    int m_groupIndex = 0;
    std::function<void()> m_closeFilterDialog;

    HeaderBar *m_header = nullptr;
    QToolButton *m_filterIcon = nullptr;
    ui::DateRangeFilter *m_dates = nullptr;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::TapFrame *m_vendorField = nullptr;
    ui::AppText *m_vendorText = nullptr;
    ui::AppText *m_vendorHint = nullptr;
    ui::PagedCardList *m_list = nullptr;
    QPointer<ui::ChoiceDialog> m_vendorDialog;
    QPointer<ui::FilterDialog> m_filterDialog;
    QPointer<ui::SignatureUploadDialog> m_signatureDialog;
    QPointer<DeliveredQuantityDialog> m_deliveryDialog;
    QPointer<ui::CardDialog> m_documentsDialog;
    std::optional<PoDeliveryDetailsResponse> m_delivery;
    quint64 m_deliveryTicket = 0;
};

} // namespace orvane::accounts
