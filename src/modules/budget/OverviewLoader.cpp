/*
 * Sends the overview's requests and folds each answer into the loader's kept values. fetchAll()
 * calls fetch() for each entry of the start table; fetch() picks the dates, numbers the request
 * and hands it to the request road, whose two callbacks both end in answered(). There an outdated
 * number is dropped, the loading state is settled and apply() parses the body into the fields of
 * that operation. The date texts are read while a request is built, so setDateTexts() has to come
 * before fetchAll() for new dates to be sent.
 */
#include "modules/budget/OverviewLoader.h"

#include "core/Preferences.h"
#include "ui/RequestRoad.h"

#include <QWidget>
#include <array>

namespace orvane::budget {

namespace {
// The ten operations in the order they are started.
const std::array<const Operation *, 10> kStarted{
    &overview::kProjectRccModel,       &overview::kProjectPurchaseOrderModel, &overview::kProjectWorkOrderModel,
    &overview::kProjectPermissionModel, &overview::kProjectBudgetModel,        &overview::kProjectSalesModel,
    &overview::kProjectOverview,       &overview::kProjectBudgetOverview,     &overview::kWoCompanyPaymentDue,
    &overview::kPoVenderPaymentDue};
// The names are kept as QStrings because fetch(), answered() and apply() choose their branch by
// comparing texts. The Operation constants are constexpr, so they are ready before these
// initialisers run.
const QString kRccModel = overview::kProjectRccModel.name();
const QString kPoModel = overview::kProjectPurchaseOrderModel.name();
const QString kWoModel = overview::kProjectWorkOrderModel.name();
const QString kPermissionModel = overview::kProjectPermissionModel.name();
const QString kBudgetModel = overview::kProjectBudgetModel.name();
const QString kSalesModel = overview::kProjectSalesModel.name();
const QString kOverview = overview::kProjectOverview.name();
const QString kBudgetOverview = overview::kProjectBudgetOverview.name();
const QString kWoPaymentDue = overview::kWoCompanyPaymentDue.name();
const QString kPoPaymentDue = overview::kPoVenderPaymentDue.name();

// The pointer returned points into `parsed`, so the caller has to keep that result in a local for
// as long as it reads through the pointer.
template <class Root>
const auto *goodResponse(const Result<Root> &parsed)
{
    using P = std::remove_reference_t<decltype(*parsed->Response)>;
    // The order matters: each test guards the dereference in the next. An absent error_code
    // becomes an empty text and fails like any code other than "0".
    if (!parsed || !parsed->Response || parsed->Response->error_code.value_or(QString()) != QLatin1String("0"))
        return static_cast<const P *>(nullptr);
    return &*parsed->Response;
}
} // namespace

// Built from the start table on the first call and shared by reference afterwards, so both keep
// the same order.
const QStringList &OverviewLoader::operations()
{
    static const QStringList ops = [] {
        QStringList out;
        for (const Operation *op : kStarted)
            out << op->name();
        return out;
    }();
    return ops;
}

// The screen is also the QObject parent, so the loader is deleted together with it.
OverviewLoader::OverviewLoader(QWidget *screen, const ProjectContext &context)
    : QObject(screen), m_screen(screen), m_context(context)
{
}

// Only stores the texts. Requests already under way keep the dates they were built with.
void OverviewLoader::setDateTexts(const QString &fromText, const QString &toText)
{
    m_from = fromText;
    m_to = toText;
}

// Does not raise m_loading again: on a repeat the values already kept stay in place until their
// answers replace them.
void OverviewLoader::fetchAll()
{
    for (const Operation *op : kStarted)
        fetch(*op);
}

void OverviewLoader::fetch(const Operation &declared)
{
    const QString operation = declared.name();
    overview::OverviewDates dates;
    // Tested first because the budget overview takes the texts unchanged and must go out even when
    // the module dates would be refused.
    if (operation == kBudgetOverview) {
        dates = overview::overviewBudgetDates(m_from, m_to);
    } else if (auto d = overview::overviewModuleDates(m_from, m_to)) {
        dates = *d;
    } else {
        return; // a from date without a to date: nothing to send
    }
    const FormFields fields{{QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("start_date"), dates.start},
                            {QStringLiteral("end_date"), dates.end}};
    // Numbered only once the request is certain to go, so refused dates leave an earlier request's
    // answer valid. The hash starts a new entry at 0: the first request gets 1, the second 2, and
    // an answer carrying 1 is then outdated.
    const int id = ++m_newest[operation];
    // The callbacks may run after the loader is gone; the guarded pointer is null by then, where a
    // plain `this` would dangle.
    QPointer<OverviewLoader> self(this);
    // Every outcome comes to answered(): an answer read here, a status the
    // road refuses before reading through the failure callback.
    ui::RequestRoad::run(
        m_screen, ui::RequestRoad::formSender(declared, fields), ui::RoadOptions::quiet(),
        [self, operation, id](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (self)
                self->answered(operation, id, !ui::RequestRoad::statusFailure(r), r.body);
            // No failure is handed back even for a bad status, since answered() has already dealt
            // with the outcome.
            return std::nullopt;
        },
        [self, operation, id](const ui::RoadFailure &) {
            if (self)
                self->answered(operation, id, false, {});
        });
}

// Asking the vendor payment again raises that operation's number, so if the vendor request from
// fetchAll() is still open, its answer is dropped in favour of the repeat.
void OverviewLoader::answered(const QString &operation, int id, bool statusOk, const QByteArray &body)
{
    if (id != m_newest.value(operation))
        return; // an older request's answer: a newer one is on its way
    // A bad status skips the parsing, so the empty body of the failure callback never reaches
    // apply().
    bool changed = statusOk && apply(operation, body);
    // `changed` is forced so that listeners hear of the end of loading even when the answer itself
    // was unusable.
    if (operation == kBudgetModel && m_loading) {
        m_loading = false; // whatever the answer: show what arrived
        changed = true;
    }
    // The vendor payment is asked again after each 200/201 answer of the company payment.
    if (operation == kWoPaymentDue && statusOk)
        fetch(overview::kPoVenderPaymentDue);
    // `this->` is needed because the local bool hides the signal of the same name.
    if (changed)
        Q_EMIT this->changed();
}

// Fields are assigned only after goodResponse() has accepted the answer, so a failed one leaves
// the earlier values standing. A good answer without its module still returns true and clears the
// kept value.
bool OverviewLoader::apply(const QString &op, const QByteArray &body)
{
    if (op == kRccModel) {
        const auto parsed = overview::projectRccModelFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        rccModel = r->rcc_module;
    } else if (op == kPoModel) {
        const auto parsed = overview::projectPurchaseordermodelFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        poModule = r->po_module;
    } else if (op == kWoModel) {
        const auto parsed = overview::projectWorkordermodelFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        woModule = r->wo_module;
    } else if (op == kPermissionModel) {
        const auto parsed = overview::projectPermissionmodelFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        // An absent module is read as an empty one, which empties all four lists below.
        const overview::PermissionModule m = r->permission_module.value_or(overview::PermissionModule{});
        pieChart = m.pie_chart;
        latestIssued = m.latest_issued;
        expired = m.totoal_expired;
        pending = m.totoal_pending;
    } else if (op == kBudgetModel) {
        const auto parsed = overview::projectBudgetmodelFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        budgetModule = r->budget_module;
    } else if (op == kSalesModel) {
        const auto parsed = overview::projectSalesmodelFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        salesModule = r->sales_module;
    } else if (op == kOverview) {
        const auto parsed = overview::getOverViewFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        overviewRcc = r->rcc_module;
        overviewPermission = r->permission_module;
        // Second writer of this list: a good overview answer without a permission module empties
        // it, even if the permission model had filled it.
        latestIssued = r->permission_module ? r->permission_module->latest_issued : QList<QString>{};
    } else if (op == kBudgetOverview) {
        const auto parsed = overview::getOverBugetViewFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        poBudgetLines = r->po_budget_list;
        woBudgetLines = r->wo_budget_list;
    } else if (op == kWoPaymentDue || op == kPoPaymentDue) {
        const auto parsed = overview::companyPaymentDueFromJson(body);
        const auto *r = goodResponse(parsed);
        if (!r)
            return false;
        // Both payment operations share one record, but the company payment fills only its paid
        // total. Absent amounts become empty texts.
        if (op == kWoPaymentDue) {
            woTotalPaid = r->total_paid_amount.value_or(QString());
        } else {
            poPaymentDue = r->payment_due.value_or(QString());
            poTotalPaid = r->total_paid_amount.value_or(QString());
            poBalance = r->payment_balance.value_or(QString());
        }
    } else {
        return false;
    }
    return true;
}

} // namespace orvane::budget
