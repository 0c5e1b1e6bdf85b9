#pragma once

// Records of the raw-material inventory of a project ("ws-project-inventory-list"):
// per raw material what came in, what went out and what remains, broken down
// by grade type, with the stock values and the two totals. Quantities read as
// numbers must be JSON numbers; the values kept as sent are shown only when
// they are numbers.

#include "core/Envelope.h"
#include "core/Record.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::purchase {

// One grade type of a raw material.
struct Description {
    std::optional<QString> grade_type_id;
    std::optional<QString> grad_type_name;
    std::optional<QString> grade_id_Fk;
    std::optional<QString> grade_type_id_fk;
    std::optional<double> total_quantity;
    QJsonValue total_consum;
    std::optional<double> total_remaing;
    std::optional<QString> unit_price;
    std::optional<QString> stock_out;
    std::optional<QString> order_delivery_date;
    std::optional<QString> stock_in_cost;
    std::optional<double> total_po_cost;

    static constexpr auto fields()
    {
        using R = Description;
        return std::tuple{field("grade_type_id", &R::grade_type_id),       field("grad_type_name", &R::grad_type_name),
                          field("grade_id_Fk", &R::grade_id_Fk),           field("grade_type_id_fk", &R::grade_type_id_fk),
                          field("total_quantity", &R::total_quantity),     field("total_consum", &R::total_consum),
                          field("total_remaing", &R::total_remaing),       field("unit_price", &R::unit_price),
                          field("stock_out", &R::stock_out),               field("order_delivery_date", &R::order_delivery_date),
                          field("stock_in_cost", &R::stock_in_cost),       field("total_po_cost", &R::total_po_cost)};
    }
};

// One raw material.
struct ProjectInventoryListDatum {
    std::optional<QString> grade_id_Fk;
    std::optional<double> total_quantity;
    std::optional<double> total_consum;
    QJsonValue total_remaing;
    std::optional<QString> grade_id;
    std::optional<QString> grade_name;
    QJsonValue total_po_value;
    QJsonValue total_stock_in_value;
    QList<Description> description;
    QJsonValue inventry_total_po_value;
    QJsonValue inventry_total_stock_in_value;
    QString expanded = QStringLiteral("0"); // client only: "1" while the card is open

    static constexpr auto fields()
    {
        using R = ProjectInventoryListDatum;
        return std::tuple{field("grade_id_Fk", &R::grade_id_Fk),
                          field("total_quantity", &R::total_quantity),
                          field("total_consum", &R::total_consum),
                          field("total_remaing", &R::total_remaing),
                          field("grade_id", &R::grade_id),
                          field("grade_name", &R::grade_name),
                          field("total_po_value", &R::total_po_value),
                          field("total_stock_in_value", &R::total_stock_in_value),
                          field("description", &R::description),
                          field("inventry_total_po_value", &R::inventry_total_po_value),
                          field("inventry_total_stock_in_value", &R::inventry_total_stock_in_value)};
    }
};

struct ProjectInventoryListResponse {
    std::optional<QString> error_code;
    QList<ProjectInventoryListDatum> data;
    std::optional<QString> inventry_total_po_value;
    std::optional<QString> inventry_total_stock_in_value;

    static constexpr auto fields()
    {
        using R = ProjectInventoryListResponse;
        return std::tuple{field("error_code", &R::error_code), field("data", &R::data),
                          field("inventry_total_po_value", &R::inventry_total_po_value),
                          field("inventry_total_stock_in_value", &R::inventry_total_stock_in_value)};
    }
};

// Without "Response" the answer counts as unsuccessful.
using CustomerArchitectCertificate = OptionalEnvelope<ProjectInventoryListResponse>;
Result<CustomerArchitectCertificate> customerArchitectCertificateFromJson(const QByteArray &body);

// A quantity or value as the inventory shows it: two decimals; "-" when the
// server sent none or sent something that is no number.
QString inventoryNumberText(const std::optional<double> &value);
QString inventoryNumberText(const QJsonValue &value);
// A stock value in the rupee format ("₹ 1,25,000.00"); "-" as above.
QString inventoryValueText(const QJsonValue &value);

} // namespace orvane::purchase
