#pragma once

// The sales card of the project overview: the payment status, the sold,
// reserved and successful-lead bars, pending approvals, the price still to
// achieve, the sold and unsold area with their averages, and the first two
// brokers. "View More" opens the sales home (sales::SalesHomeArgs, origin
// "Project"). It fetches nothing.

#include "core/NotificationArgs.h"
#include "modules/budget/OverviewRecords.h"
#include "ui/OverviewCard.h"

#include <QStringList>

namespace orvane::ui {
class FractionBar;
}

namespace orvane::budget::overview {

class SalesModuleScreen : public ui::OverviewCard {
    Q_OBJECT
public:
    SalesModuleScreen(const SalesModule &sales, const ProjectContext &context, int windowWidth,
                      QWidget *parent = nullptr);

    // "Total Sold", "Total Reserved", "Successful Leads".
    ui::FractionBar *bar(const QString &label) const { return m_bars.value(label); }
    QString figure(const QString &label) const { return m_figures.value(label); }
    // The broker rows shown: company, sold, brokerage, paid.
    const QList<QStringList> &brokerRows() const { return m_brokers; }
    int brokerRuleLength() const { return m_ruleLength; }

private:
    QWidget *brokerDetails(const QList<BrokerDetail> &brokers, double width, QWidget *parent);
    void openSales();
    ProjectContext m_context;
    bool m_wide;
    QHash<QString, ui::FractionBar *> m_bars;
    QHash<QString, QString> m_figures;
    QList<QStringList> m_brokers;
    int m_ruleLength = 0;
};

} // namespace orvane::budget::overview
