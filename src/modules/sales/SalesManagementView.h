#pragma once

// The sales home of a project or tower: the sales figures, a tower choice and
// a GST switch sent with the request, and the entry to every sales screen.
// Screens it opens (by their argument structs, with the current context):
// see Sales.h. Closing most of them asks for the figures again.

#include "core/NotificationArgs.h"
#include "modules/sales/SalesHomeRecords.h"
#include "modules/sales/SalesRules.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class TapFrame;
class TitleBar;
class ToggleSwitch;
}

namespace orvane::sales {

class SalesManagementView : public QWidget {
    Q_OBJECT
public:
    explicit SalesManagementView(const ProjectContext &context, QWidget *parent = nullptr);

    enum class Body { Loading, Failed, Shown };
    Body body() const;
    bool loaded() const { return m_loaded; }
    bool gst() const { return m_gst; }
    const home::Switches &switches() const { return m_switches; }
    const QList<home::TowarList> &towers() const { return m_towers; }
    QString towerLabel() const { return m_towerLabel; }
    QString overviewLink() const { return m_overviewLink; }
    // The context the screens opened from here get (the chosen tower).
    ProjectContext context() const { return m_context; }
    QString title() const;
    // The figures of the last answer.
    const home::ProjectBuyerList &figures() const { return m_figures; }
    double toReceive() const { return m_toReceive; }
    int requestsStarted() const { return int(m_generation); }

    // What the controls do.
    void fetchProjectSalesManagment();
    void setGst(bool on);
    void chooseTower(int index);
    void openTowerDialog();
    void openAveragePrices();
    void openAverageCalculation();
    void openOverview();
    void openLeads();
    void openBrochure();
    void openInventory();
    void openBookingList(const QString &kind);
    void bookASale();
    void openCashFlow();
    void openCpManagement();
    // type "1" total sold, "2" received, "3" overdue, "4" to receive.
    void openBuyers(const QString &type);

private:
    void apply(const home::ResponseGetProjectBuyerInventory &answer);
    void failed(const QString &why);
    void rebuild();
    void updateTitle();
    void open(const ui::ScreenDoor &door, bool refetch);
    QWidget *buildContent();
    QWidget *buildPanel();
    ui::TapFrame *statusTile(const QString &title, const QString &objectName, ui::AppText **count);

    ProjectContext m_context;
    bool m_gst = false;
    bool m_loaded = false;
    quint64 m_generation = 0;
    QString m_overviewLink;
    home::Switches m_switches;
    QString m_towerLabel = QStringLiteral("All Tower");
    QList<home::TowarList> m_towers;
    home::ProjectBuyerList m_figures;
    double m_toReceive = 0;

    ui::TitleBar *m_bar = nullptr;
    QPushButton *m_leads = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_failText = nullptr;
    ui::ToggleSwitch *m_gstSwitch = nullptr;
    QWidget *m_towerRow = nullptr;
    QWidget *m_towerLine = nullptr;
    ui::AppText *m_towerText = nullptr;
    ui::TapFrame *m_soldTile = nullptr;
    ui::AppText *m_availableCount = nullptr;
    ui::AppText *m_requestCount = nullptr;
    ui::AppText *m_soldCount = nullptr;
    ui::AppText *m_reservedCount = nullptr;
    QPushButton *m_cashFlow = nullptr;
    QPushButton *m_cpManagement = nullptr;
    QWidget *m_panel = nullptr;
    ui::AppText *m_nextAverage = nullptr;
    ui::AppText *m_totalSoldLabel = nullptr;
    ui::AppText *m_totalSold = nullptr;
    ui::AppText *m_received = nullptr;
    ui::AppText *m_toReceiveText = nullptr;
    ui::AppText *m_overdue = nullptr;
    ui::AppText *m_unsoldLabel = nullptr;
    ui::AppText *m_unsold = nullptr;
};

} // namespace orvane::sales
