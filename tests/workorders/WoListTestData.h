/*
 * Builds the JSON body of a work-order list answer in three layers. woOrder makes one order from a
 * full set of defaults, woOrders strings a run of them together, and woPage wraps an array in the
 * "Response" envelope as compact bytes. No state is kept between calls, so equal arguments give
 * equal data.
 */
#pragma once

// Work orders as the list's answers carry them, for the list and preview tests.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace orvane::testing::wo {

// The number only feeds the two identifiers: n = 5 gives "wo/sky/1005" and "9005".
inline QJsonObject woOrder(int n, const QVariantMap &over = {})
{
    QJsonObject o{{"value_total_with_out_gst", "420000.00"},
                  {"po_hand_sign_img", ""},
                  {"draft_flag", "0"},
                  {"arr_wo_doc", QJsonArray{QJsonObject{{"file_name", "WO-1.pdf"},
                                                        {"created_at", "10-02-2025"},
                                                        {"is_pdf", "1"},
                                                        {"file_path", "http://docs.example/wo-1.pdf"}}}},
                  {"wo_assing_to_name", "Meera Joshi"},
                  {"re_approved_date", ""},
                  {"company_name", "Acme Builders"},
                  {"wo_order_no", QStringLiteral("wo/sky/%1").arg(1000 + n)},
                  {"wo_order_id", QString::number(9000 + n)},
                  {"project_id_fk", "101"},
                  {"towar_id_fk", "201"},
                  {"contract_type", "Shuttering Work"},
                  {"value_total", "495600.00"},
                  {"est_date", "05 Jun 2025"},
                  {"wo_is_issued", "3"},
                  {"project_name", "Skyline Heights"},
                  {"re_approved_reson", ""},
                  {"is_star_marked", "0"},
                  {"upload_note_image", QJsonArray{}},
                  {"wo_checked_by_date", ""},
                  {"wo_checked_by", ""},
                  {"wo_hand_sign_img", ""},
                  {"authorize_flag", "0"}};
    // A valid entry replaces a default or adds a key. An invalid QVariant takes the key out, so
    // {"draft_flag", QVariant()} drops the field while {"draft_flag", ""} keeps it empty.
    for (auto it = over.cbegin(); it != over.cend(); ++it) {
        if (!it.value().isValid())
            o.remove(it.key());
        else
            o.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }
    return o;
}

inline QByteArray woPage(const QJsonArray &orders, const QString &offset, const QString &mask = QStringLiteral("0"))
{
    QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"offset", offset}, {"wo_order_list", orders}};
    // Only a null QString leaves the key out; an empty but non-null string is still sent.
    if (!mask.isNull())
        r.insert(QStringLiteral("wo_mask_flag"), mask);
    return QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact);
}

inline QJsonArray woOrders(int from, int count)
{
    QJsonArray a;
    // The end is exclusive: woOrders(20, 3) gives orders 20, 21 and 22, and a count of zero gives
    // an empty array.
    for (int i = from; i < from + count; ++i)
        a.append(woOrder(i));
    return a;
}

} // namespace orvane::testing::wo
