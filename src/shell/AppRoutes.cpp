#include "shell/AppRoutes.h"

#include "ui/Navigator.h"

namespace orvane::shell {

const QList<AppRoute> &appRoutes()
{
    static const QList<AppRoute> routes = {
        {"/tutorial", "TutorialScreen", AppRoute::None},
        {"/dashboard", "SideMenuScreen", AppRoute::None},
        {"/permissions", "Permissions", AppRoute::Required},
        {"/legal", "LegalScreen", AppRoute::Required},
        {"/budgetScreen", "BudgetScreen", AppRoute::Required},
        {"/sopScreen", "SopScreen", AppRoute::Required},
        {"/tenantManagementScreen", "TenantManagementList", AppRoute::Required},
        {"/statusOfSupplyViewScreen", "StatusOfSupplyView", AppRoute::OrSideMenuDefault},
        {"/orderHistoryViewScreen", "OrderHistoryView", AppRoute::OrSideMenuDefault},
        {"/myContractsDetailViewScreen", "MyContractsDetailView", AppRoute::Required},
        {"/dailyProgressReportScreen", "DailyProgressReport", AppRoute::Required},
        {"/checklistScreen", "CheckListScreen", AppRoute::Required},
        {"/issueRccReportScreen", "IssueRccReport", AppRoute::Required},
        {"/architechCertificate", "ArchitechCertificate", AppRoute::Required},
        {"/checkListMasonryScreen", "CheckListMasonryScreen", AppRoute::Required},
        {"/issueMasonryReportScreen", "IssueMasonryReport", AppRoute::Required},
        {"/masonryStatusScreen", "MasonryStatusScreen", AppRoute::Required},
        {"/poRequestedViewScreen", "PoRequestedView", AppRoute::Required},
        {"/woRequestedViewScreen", "WoRequestedView", AppRoute::Required},
        {"/paymentRequestedViewScreen", "PaymentRequestedView", AppRoute::None},
    };
    return routes;
}

QStringList appRouteNames()
{
    QStringList out;
    for (const AppRoute &r : appRoutes())
        out << QString::fromLatin1(r.name);
    return out;
}

void installRouteRules()
{
    auto &registry = ui::RouteRegistry::instance();
    for (const AppRoute &r : appRoutes()) {
        const QString name = QString::fromLatin1(r.name);
        registry.setRequiresArgs(name, r.argument == AppRoute::Required);
        if (r.argument == AppRoute::OrSideMenuDefault)
            registry.setDefaultArgs(name, NotificationArgs::sideMenuDefault());
    }
}

QStringList missingRoutes()
{
    QStringList out;
    for (const QString &name : appRouteNames())
        if (!ui::RouteRegistry::instance().contains(name))
            out << name;
    return out;
}

} // namespace orvane::shell
