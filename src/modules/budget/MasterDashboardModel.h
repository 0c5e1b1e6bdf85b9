#pragma once

// The master dashboard's answer ("ws-get-web-master-dashboard"): one element
// per project or tower the server reports for the user. Keys keep the
// server's spelling and order. Texts are nullable strings; the counts must be
// JSON integers and the amounts JSON numbers (an integer reads as a real);
// null or missing gives no value and any other JSON type fails the answer.
//
// The root record shares its name with the page (modules/budget/MasterDashboard.h),
// so the records live in their own namespace.

#include "core/Record.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::budget::model {

struct MasterDashboardElement {
    std::optional<QString> project_display_name;
    std::optional<QString> project_tower_id;
    std::optional<QString> project_id;
    std::optional<QString> poDueAmount;
    std::optional<QString> poOverDueAmount;
    std::optional<QString> woDueAmount;
    std::optional<qint64> pendPerm;
    std::optional<qint64> issuePerm;
    std::optional<qint64> totalPerm;
    std::optional<QString> totalOpenPo;
    std::optional<QString> poIssued;
    std::optional<QString> woIssued;
    std::optional<QString> totalOpenWo;
    std::optional<QString> total_sold;
    std::optional<QString> total_unsold;
    std::optional<QString> dpr;
    std::optional<QString> dpr_url;
    std::optional<qint64> po_invoice_paid;
    std::optional<qint64> po_invoice_unpaid;
    std::optional<qint64> wo_invoice_paid;
    std::optional<qint64> wo_invoice_unpaid;
    std::optional<QString> slab_id;
    std::optional<double> po_invoice_paid_amount;
    std::optional<double> po_invoice_total_amount;
    std::optional<double> po_invoice_total_unpaid;
    std::optional<double> wo_invoice_paid_amount;
    std::optional<double> wo_invoice_total_amount;
    std::optional<qint64> wo_invoice_total_unpaid;
    std::optional<QString> group_flag;
    std::optional<QString> woWorkDoneAmount;
    std::optional<QString> TotalPORaise;
    std::optional<QString> TotalWORaise;
    std::optional<QString> collectable;
    std::optional<QString> collected;
    std::optional<QString> sales_balance;
    std::optional<QString> slab_name;
    std::optional<QString> tower_name;

    static constexpr auto fields()
    {
        using R = MasterDashboardElement;
        return std::tuple{field("project_display_name", &R::project_display_name),
                          field("project_tower_id", &R::project_tower_id),
                          field("project_id", &R::project_id),
                          field("poDueAmount", &R::poDueAmount),
                          field("poOverDueAmount", &R::poOverDueAmount),
                          field("woDueAmount", &R::woDueAmount),
                          field("pendPerm", &R::pendPerm),
                          field("issuePerm", &R::issuePerm),
                          field("totalPerm", &R::totalPerm),
                          field("totalOpenPo", &R::totalOpenPo),
                          field("poIssued", &R::poIssued),
                          field("woIssued", &R::woIssued),
                          field("totalOpenWo", &R::totalOpenWo),
                          field("total_sold", &R::total_sold),
                          field("total_unsold", &R::total_unsold),
                          field("dpr", &R::dpr),
                          field("dpr_url", &R::dpr_url),
                          field("po_invoice_paid", &R::po_invoice_paid),
                          field("po_invoice_unpaid", &R::po_invoice_unpaid),
                          field("wo_invoice_paid", &R::wo_invoice_paid),
                          field("wo_invoice_unpaid", &R::wo_invoice_unpaid),
                          field("slab_id", &R::slab_id),
                          field("po_invoice_paid_amount", &R::po_invoice_paid_amount),
                          field("po_invoice_total_amount", &R::po_invoice_total_amount),
                          field("po_invoice_total_unpaid", &R::po_invoice_total_unpaid),
                          field("wo_invoice_paid_amount", &R::wo_invoice_paid_amount),
                          field("wo_invoice_total_amount", &R::wo_invoice_total_amount),
                          field("wo_invoice_total_unpaid", &R::wo_invoice_total_unpaid),
                          field("group_flag", &R::group_flag),
                          field("woWorkDoneAmount", &R::woWorkDoneAmount),
                          field("TotalPORaise", &R::TotalPORaise),
                          field("TotalWORaise", &R::TotalWORaise),
                          field("collectable", &R::collectable),
                          field("collected", &R::collected),
                          field("sales_balance", &R::sales_balance),
                          field("slab_name", &R::slab_name),
                          field("tower_name", &R::tower_name)};
    }
};

struct MasterDashboardResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<MasterDashboardElement> master_dashboard;

    static constexpr auto fields()
    {
        using R = MasterDashboardResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("master_dashboard", &R::master_dashboard)};
    }
};

// The root of the answer; Response is absent when the key is missing or null.
struct MasterDashboard {
    std::optional<MasterDashboardResponse> Response;

    static constexpr auto fields() { return std::tuple{field("Response", &MasterDashboard::Response)}; }
};

// Reads the answer body; a value of the wrong JSON type anywhere fails it.
Result<MasterDashboard> masterDashboardFromJson(const QByteArray &body);
QByteArray masterDashboardToJson(const MasterDashboard &root);

// The operation whose answer these records are, as the server spells it.
inline constexpr Op<MasterDashboardResponse> kGetWebMasterDashboard{"ws-get-web-master-dashboard"};

} // namespace orvane::budget::model
