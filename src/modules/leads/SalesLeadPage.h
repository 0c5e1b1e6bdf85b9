#pragma once

#include "SalesLeadRecords.h"
#include "core/FilterList.h"
#include "core/NotificationArgs.h"
#include "ui/PagedListController.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvane::ui {
class PagedCardList;
class ScreenDoor;
class TitleBar;
class TabStrip;
} // namespace orvane::ui

namespace orvane::leads {

// The sales leads of a project (or tower), twenty at a time: three status
// tabs with the server's counters at the bottom, a date range, a name search
// (from three letters), the server's filter groups, one card per lead. The
// list, its tab and counters are kept in the LeadSession for the same project
// and tower, so a return shows them again until the new first page arrives.
//
// Screens it opens, with the project context: the lead's details, the lead
// form, the dashboard and bookings::BookingDetailsArgs (the lead's
// flat_buyer_id, mode "SoldInventory"). A screen that is not registered opens
// nothing (logged).
class SalesLeadPage : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        QString projectId;
        QString towarId;
        QString projectName;
        QString towarName;
        std::optional<QString> assignToId; // the task manager's assignee
    };

    explicit SalesLeadPage(const Arguments &args, QWidget *parent = nullptr);
    ~SalesLeadPage() override;

    const Arguments &arguments() const { return m_args; }
    ui::PagedCardList *list() const { return m_list; }
    QList<SalesLead> leads() const;
    QLineEdit *searchField() const { return m_search; }
    QList<QPushButton *> tabs() const { return m_tabs; }
    QToolButton *filterButton() const { return m_filterButton; }
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *toField() const { return m_to; }
    const QList<FilterList> &filterCatalogue() const { return m_catalogue; }
    const QList<FilterList> &appliedFilters() const { return m_applied; }

    // What a person does.
    void showTab(int index);
    void setFromDate(const QDate &day);
    void setToDate(const QDate &day);
    void submitDates();
    void resetDates();
    void openFilter();
    void openLead(const SalesLead &lead);
    void openBooking(const SalesLead &lead);
    void openOverview();
    // "ADD LEADS": the lead form, once the reference lists are there.
    void addLead();
    void mailTo(const SalesLead &lead);
    bool contactsMasked() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fetchPage(const ui::PageTicket &ticket);
    void loadReferenceLists();
    void loadFilterCatalogue();
    void restart();
    void updateTabs();
    void updateFilterIcon();
    void pickDate(bool from);
    ProjectContext context() const;
    bool openDoor(const ui::ScreenDoor &door, bool reloadOnClose);
    QWidget *makeCard(QWidget *parent);
    void bindCard(QWidget *card, const SalesLead &lead);

    Arguments m_args;
    QList<FilterList> m_catalogue;
    QList<FilterList> m_applied;
    int m_filterGroup = 0;

    ui::TitleBar *m_title = nullptr;
    QToolButton *m_filterButton = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QLineEdit *m_search = nullptr;
    ui::PagedCardList *m_list = nullptr;
    ui::TabStrip *m_tabStrip = nullptr;
    QList<QPushButton *> m_tabs;
};

} // namespace orvane::leads
