#pragma once

// What the project overview fetches and keeps: ten operations started
// together (on first show, "Submit" and "Reset"), each answer replacing only
// its own kept values. Every request carries towar_id, project_id, user_id,
// start_date and end_date (overviewModuleDates / overviewBudgetDates).
//
// Rules kept from the service: the latest-issued permissions take the last
// of their two writers to answer ("ws-project-overview" and
// "ws-project-permissionmodel"); "ws-po-vender-payment-due" is asked again
// after every 200/201 answer of "ws-wo-company-payment-due"; a from date
// without a to date sends none of the nine module requests while the budget
// overview still posts. Mended: each operation applies only its newest
// request's answer, and the loading state ends once "ws-project-budgetmodel"
// has answered in any way.

#include "core/NotificationArgs.h"
#include "modules/budget/OverviewRecords.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace orvane::budget {

class OverviewLoader : public QObject {
    Q_OBJECT
public:
    // The ten operations in the order they are started.
    static const QStringList &operations();

    // `screen` owns the requests (answers for a closed screen are dropped).
    OverviewLoader(QWidget *screen, const ProjectContext &context);

    // The date fields' texts ("dd-MM-yyyy" or empty).
    void setDateTexts(const QString &fromText, const QString &toText);
    void fetchAll();

    bool loading() const { return m_loading; }

    // Kept values (each replaced whole by the answer that carries it).
    std::optional<overview::RccModule> rccModel;             // "ws-project-rccmodel"
    std::optional<overview::PoModule> poModule;              // "ws-project-purchaseordermodel"
    std::optional<overview::WoModule> woModule;              // "ws-project-workordermodel"
    QList<overview::PieChart> pieChart;                      // "ws-project-permissionmodel"
    QList<overview::TotoalExpired> expired;
    QList<QString> pending;
    QList<QString> latestIssued;                             // permission model or overview, last to answer
    std::optional<overview::BudgetModule> budgetModule;      // "ws-project-budgetmodel"
    std::optional<overview::SalesModule> salesModule;        // "ws-project-salesmodel"
    std::optional<overview::RccModule> overviewRcc;          // "ws-project-overview": is_active of the RCC card
    std::optional<overview::PermissionModule> overviewPermission; // and of the permission card
    QList<overview::PoBudgetList> poBudgetLines;             // "ws-project-budget-overview"
    QList<overview::WoBudgetList> woBudgetLines;
    QString woTotalPaid;                                     // "ws-wo-company-payment-due"
    QString poPaymentDue, poTotalPaid, poBalance;            // "ws-po-vender-payment-due"

Q_SIGNALS:
    void changed();

private:
    void fetch(const Operation &operation);
    void answered(const QString &operation, int id, bool statusOk, const QByteArray &body);
    // Parses and keeps one answer; false when it is not a good one.
    bool apply(const QString &operation, const QByteArray &body);

    QPointer<QWidget> m_screen;
    ProjectContext m_context;
    QString m_from;
    QString m_to;
    bool m_loading = true;
    QHash<QString, int> m_newest;
};

} // namespace orvane::budget
