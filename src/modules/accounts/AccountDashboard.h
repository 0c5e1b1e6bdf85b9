#pragma once

#include "modules/accounts/AccountRecords.h"
#include "modules/accounts/DashboardCards.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class CardScroller;
class ChartView;
}

namespace orvane::ui {
class HeaderBar;
}

namespace orvane::accounts {

using HeaderBar = ui::HeaderBar;

// One chart of the dashboard with its table: the title in capitals, the
// chart, and a row per point (colour, label, value).
class DashboardCard : public QWidget {
    Q_OBJECT
public:
    explicit DashboardCard(const DashboardCardSpec &spec, QWidget *parent = nullptr);
    const DashboardCardSpec &spec() const { return m_spec; }
    ui::ChartView *chart() const { return m_chart; }
    // The table as shown: the header row, then one {label, value} per row.
    QList<QStringList> tableRows() const;

private:
    DashboardCardSpec m_spec;
    ui::ChartView *m_chart = nullptr;
};

// The card of one raw-material grade: its name over In / Out columns per month.
class RawMaterialCard : public QWidget {
    Q_OBJECT
public:
    explicit RawMaterialCard(const DatumDeveloperRawMaterialDashboard &grade, QWidget *parent = nullptr);
    // Shows another grade (the raw-material list reuses its cards).
    void setGrade(const DatumDeveloperRawMaterialDashboard &grade);
    QString title() const { return m_chart.title; }
    ui::ChartView *chart() const { return m_view; }

private:
    RawMaterialChart m_chart;
    ui::AppText *m_title = nullptr;
    QVBoxLayout *m_layout = nullptr;
    ui::ChartView *m_view = nullptr;
};

// The account dashboard of a project or one of its towers: purchase orders,
// work orders and raw materials, each tab a set of charts. The three
// answers are asked for once, together; the tabs switch locally.
class AccountDashboard : public QWidget {
    Q_OBJECT
public:
    AccountDashboard(const QString &projectId, const QString &towerId, const QString &projectName,
                     QWidget *parent = nullptr);

    QString title() const;
    bool isLoading() const { return m_loading; }
    // "PO", "Work Order" or "Raw Material".
    QString selectedTab() const { return m_tab; }
    void selectTab(const QString &tab);
    const Data &purchaseOrders() const { return m_po; }
    const Data &workOrders() const { return m_wo; }
    const QList<DatumDeveloperRawMaterialDashboard> &rawMaterials() const { return m_raw; }
    // The cards of the tab on screen.
    QList<DashboardCard *> cards() const { return m_cards; }
    // The raw-material cards in view (cards only for the grades in view).
    QList<RawMaterialCard *> rawMaterialCards() const;
    ui::CardScroller *rawMaterialList() const { return m_rawList; }
    QPushButton *tabButton(const QString &caption) const;
    HeaderBar *header() const { return m_header; }

private:
    void loadAllData();
    void requestEnded();
    void rebuild();
    QWidget *cardRow(const QList<DashboardCardSpec> &specs, QWidget *parent);

    QString m_projectId;
    QString m_towerId;
    QString m_projectName;
    bool m_loading = true;
    int m_pending = 0;
    QString m_tab = QStringLiteral("PO");
    Data m_po;
    Data m_wo;
    QList<DatumDeveloperRawMaterialDashboard> m_raw;

    HeaderBar *m_header = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_tabsPage = nullptr;
    QList<QPushButton *> m_tabButtons;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_chartsPage = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    ui::CardScroller *m_rawList = nullptr;
    QList<DashboardCard *> m_cards;
};

} // namespace orvane::accounts
