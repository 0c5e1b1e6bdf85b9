#pragma once

#include "core/NotificationArgs.h"
#include "modules/excavation/OrderHistoryRecords.h"
#include "ui/PagedListController.h"

#include <QList>
#include <QWidget>

class QStackedWidget;

namespace orvane::ui {
class AppText;
class FloatTextInputField;
class PagedCardList;
class SearchDebounce;
class TitleBar;
} // namespace orvane::ui

namespace orvane::excavation {

// The history of every purchase order with its delivery state, twenty at a
// time, searched by PO number or vendor (1 s after typing stops, from three
// characters; an older search's answer is dropped). As a side-menu page
// (navigation_flag "SideMenu") it has a project and a tower filter and no
// back arrow; opened by a notification it keeps the notification's project
// and tower, with a back arrow. A card opens ORDER DETAILS, "VIEW DOCS" the
// order's documents, "VIEW GRN" the goods-received notes.
class OrderHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit OrderHistoryView(const NotificationArgs &args, QWidget *parent = nullptr);
    ~OrderHistoryView() override;

    const NotificationArgs &args() const { return m_args; }
    bool sideMenuMode() const { return m_sideMenu; }
    bool isLoaded() const { return m_loaded; }
    QList<RccBookingHistory> records() const;
    const QList<OrderList> &projects() const { return m_projects; }
    const QList<TowarList> &towers() const { return m_towers; }
    QString towerName() const { return m_towerName; }
    ui::FloatTextInputField *searchField() const { return m_searchField; }
    ui::PagedCardList *list() const { return m_list; }
    ui::TitleBar *titleBar() const { return m_title; }

    // What the header rows and a card's controls do.
    void openProjectPicker();
    void openTowerPicker();
    void openOrderDetails(const RccBookingHistory &order);
    void openGrn(const RccBookingHistory &order);

private:
    void fetchPage(const ui::PageTicket &ticket);
    void onSearch(const QString &text);
    void chooseProject(int index);
    void chooseTower(int index);
    void restartWithOverlay();
    void showHeader();
    void endOverlay();

    NotificationArgs m_args;
    bool m_sideMenu = false;
    bool m_loaded = false;
    QList<OrderList> m_projects;
    QList<TowarList> m_towers;
    QString m_towerName;
    bool m_overlayShown = false;

    ui::TitleBar *m_title = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_filters = nullptr;
    ui::AppText *m_projectText = nullptr;
    QWidget *m_towerRow = nullptr;
    ui::AppText *m_towerText = nullptr;
    ui::FloatTextInputField *m_searchField = nullptr;
    ui::SearchDebounce *m_search = nullptr;
    ui::PagedCardList *m_list = nullptr;
};

} // namespace orvane::excavation
