#pragma once

// The tenant management page of a redevelopment project or tower (route
// "/tenantManagementScreen", argument NotificationArgs): pages of
// "ws-project-tenant-list" with the "Transit" and "Rental" tabs, the "SORT BY"
// filter, a search by name (kept for the next visit), one entry per tenant
// (flag, contact, mail, residence label, detail rows, document marks, "View
// Docs") and the counters bar. The paged list drops answers to superseded
// requests, so pages of two searches never mix, and a failed first page
// offers "Retry".

#include "core/NotificationArgs.h"
#include "modules/tenants/TenantRecords.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace orvane::ui {
class AppText;
class PagedCardList;
class TabStrip;
struct PageTicket;
} // namespace orvane::ui

namespace orvane::tenants {

class TenantManagementList : public QWidget {
    Q_OBJECT
public:
    explicit TenantManagementList(const NotificationArgs &args, QWidget *parent = nullptr);

    QString title() const;
    ui::PagedCardList *list() const { return m_list; }
    // Whether the running figure stands in the list's place (no answer yet).
    bool showsLoadingFigure() const { return m_loading && m_loading->isVisible(); }
    QList<TenantListElement> tenants() const;
    QLineEdit *searchField() const { return m_search; }
    QPushButton *transitTab() const { return m_transit; }
    QPushButton *rentalTab() const { return m_rental; }
    QString tenantGroup() const { return m_type; }
    QStringList counters() const;
    QString tenantLink() const { return m_link; }

    // What the entry buttons and the header do.
    void openFilter();
    void chooseFilter(const FilterArr &choice);
    void chooseTab(const QString &group);
    void openContact(int row);
    void openMail(int row);
    void openDocuments(int row);
    void openTenantForm();

    // The search text kept between visits.
    static QString &keptSearch();

private:
    void fetch(const ui::PageTicket &ticket);
    void showTabs();
    void showCounters();
    ProjectContext m_context;
    QString m_type;
    QString m_transitCount = QStringLiteral("0");
    QString m_rentalCount = QStringLiteral("0");
    QString m_filter;
    QString m_filterType;
    QString m_link;
    QList<FilterArr> m_filters;
    std::optional<ResponseTenantList> m_last;
    QLineEdit *m_search = nullptr;
    ui::TabStrip *m_tabs = nullptr;
    QPushButton *m_transit = nullptr;
    QPushButton *m_rental = nullptr;
    ui::PagedCardList *m_list = nullptr;
    QWidget *m_loading = nullptr;
    QList<ui::AppText *> m_counterValues;
};

} // namespace orvane::tenants
