#pragma once

// The tenant dashboard card of the project overview: it asks
// "ws-tenant-dashbord" itself (once, after its first frame) and stays an
// empty box of no size unless the answer reports tenant management active
// ("1"). Then: the TENANT counts, the consent doughnut with its three
// figures, the rent table and the additional areas, and "View More" to
// "/tenantManagementScreen" with the card's project context.

#include "core/NotificationArgs.h"
#include "modules/tenants/TenantRecords.h"

#include <QFrame>
#include <QPointer>

namespace orvane::ui {
class ChartView;
class AppText;
} // namespace orvane::ui

class QVBoxLayout;

namespace orvane::tenants {

class TenantOverViewPage : public QFrame {
    Q_OBJECT
public:
    // `context`: project id and name, tower id (empty: the whole project) and name.
    explicit TenantOverViewPage(const ProjectContext &context, QWidget *parent = nullptr);

    bool isShown() const { return m_moduleFlag == QLatin1String("1"); }
    ui::ChartView *chart() const { return m_chart; }
    // The texts of a panel's rows, for reading back.
    QStringList shownTexts() const;
    NotificationArgs viewMoreArgs() const;
    void openTenantList();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void getAllLeadOverview();
    void rebuild();
    QWidget *TotalTenantCol1(QWidget *parent);
    QWidget *TotalTenantCol2(QWidget *parent);
    QWidget *TenanatRentCol(QWidget *parent);
    QWidget *AdditionalAreaCol(QWidget *parent);

    ProjectContext m_context;
    bool m_started = false;
    QString m_moduleFlag;
    std::optional<TenantTab> m_tab;
    std::optional<TenantPie> m_pie;
    QList<TenantRent> m_rent;
    QList<TenantAddintionaArea> m_area;
    QWidget *m_body = nullptr;
    ui::ChartView *m_chart = nullptr;
    QPointer<QWidget> m_window; // watched: the card follows its width
    int m_builtWidth = -1;
    int m_inner = 0; // the width inside the card's margins, for the panels built
};

} // namespace orvane::tenants
