#pragma once

// The work orders of a project (or of every project) in one approval state,
// page by page: the route "/woRequestedViewScreen" with a NotificationArgs
// whose response carries flag_redirect ("Requested", "Assigned", "Issued",
// "RequestedNew"), towar_id and assign_to_id. A date range, a server search
// and the FILTER dialog narrow the list; a row opens its documents (one:
// the preview at once), its bill of quantities, or the hand signature. The
// list starts again from its first page when the preview or the signature closes.

#include "WoListRecords.h"
#include "WoListRules.h"
#include "core/FilterList.h"
#include "core/NotificationArgs.h"
#include "ui/FilterDialog.h"

#include <QDate>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvane::ui {
class PagedCardList;
struct PageTicket;
class SignatureUploadDialog;
class ViewerTitleBar;
}

namespace orvane::workorders {

class TapField;
class WoDocumentsDialog;
class WoOrderCard;
class WoPreviewHtml;

class WoRequestedView : public QWidget {
    Q_OBJECT
public:
    explicit WoRequestedView(const NotificationArgs &args, QWidget *parent = nullptr);

    const WoStatusFlag &flag() const { return m_flag; }
    QString title() const;
    ui::ViewerTitleBar *titleBar() const { return m_bar; }
    QToolButton *filterButton() const { return m_filter; } // null when not offered
    QLineEdit *searchField() const { return m_search; }
    TapField *fromField() const { return m_fromField; }
    TapField *toField() const { return m_toField; }
    ui::PagedCardList *list() const { return m_list; }
    QString maskFlag() const { return m_maskFlag; }
    QList<WoOrderList> orders() const;
    const QList<FilterList> &filterGroups() const { return m_filterGroups; }
    const QList<FilterList> &appliedFilters() const { return m_applied; }
    QString searchTerm() const;
    // The card on screen for a row (null when it is scrolled away).
    WoOrderCard *cardOf(int row) const;

    void setFromDate(const QDate &date);
    void setToDate(const QDate &date);
    void submitDates();
    void resetDates();
    // Starts the list again from its first page, without a search term.
    void restart();
    ui::FilterDialog *openFilter();

    // What a row's parts open.
    void openOrder(int row);
    void viewBoq(int row);
    ui::SignatureUploadDialog *eSign(int row);

    // The search timer's wait (tests shorten it).
    void setSearchDelay(int ms) { m_searchTimer.setInterval(ms); }

Q_SIGNALS:
    // An answer of the list was applied (tests).
    void answered();

private:
    void fetchPage(const ui::PageTicket &ticket);
    void getLeadFilter();
    void onSearchTimeout();
    void refreshFilterIcon();
    void applyFilter(const QList<FilterList> &applied, const std::function<void()> &close);
    WoPreviewHtml *pushPreview(const WoOrderList &order, const ArrWoDoc &doc, bool withTower);

    NotificationArgs m_args;
    WoStatusFlag m_flag;
    QString m_maskFlag = QStringLiteral("1");
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    QList<FilterList> m_filterGroups;
    QList<FilterList> m_applied;
    int m_filterGroupIndex = 0;
    std::function<void()> m_closeFilter;
    QPointer<ui::FilterDialog> m_openFilter;
    QTimer m_searchTimer;

    ui::ViewerTitleBar *m_bar = nullptr;
    QToolButton *m_filter = nullptr;
    QLineEdit *m_search = nullptr;
    TapField *m_fromField = nullptr;
    TapField *m_toField = nullptr;
    ui::PagedCardList *m_list = nullptr;
};

} // namespace orvane::workorders
