/*
 * Declares the notification list screen, which pages through the user's notifications and owns the
 * state of its filter. The ticks being edited and the filter in force are kept apart, so a tick
 * alone does not change what is requested.
 */
#pragma once

#include "core/FilterList.h"
#include "core/NotificationArgs.h"
#include "modules/notifications/NotificationRecords.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QToolButton;

namespace orvane::ui {
class FilterDialog;
class PagedCardList;
struct PageTicket;
}

namespace orvane::notifications {

class NotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsScreen(const ProjectContext &context = {}, QWidget *parent = nullptr);

    void refresh();
    void loadMore();
    void getNotificationFillter();
    ui::FilterDialog *openFilter();
    void openNotification(int row);

    QList<NotificationList> notifications() const;
    const QList<NotificationFillter> &column() const { return m_column; }
    const QList<NotificationFillter> &appliedFilter() const { return m_applied; }
    bool filterApplied() const { return m_filterApplied; }
    ui::PagedCardList *list() const { return m_list; }
    QToolButton *filterButton() const { return m_filterButton; }
    // The clock the ages are taken against (tests set a fixed one).
    static void setClock(std::function<QDateTime()> clock);
    // Falls back to the system time while no clock is set.
    static QDateTime now();

    // The sheet's groups as the shared filter dialog shows them.
    static QList<FilterList> sheetGroups(const QList<NotificationFillter> &column);

private:
    void fetchNotifications(const ui::PageTicket &ticket);
    void updateIcon();

    // The groups with their current ticks, changed at each tap in the sheet.
    QList<NotificationFillter> m_column;
    // The filter sent with each page request.
    QList<NotificationFillter> m_applied;
    bool m_filterApplied = false;
    // Closes the sheet after an apply; empty when no apply is waiting.
    std::function<void()> m_closeSheet;
    // Guarded, because the dialog can be deleted while the screen lives on.
    QPointer<ui::FilterDialog> m_sheet;
    ui::PagedCardList *m_list = nullptr;
    QToolButton *m_filterButton = nullptr;
};

} // namespace orvane::notifications
