/*
 * Checks a typed challan against its order and the challans already recorded, and writes it as
 * JSON for the request. challanProblem() stops at the first failed check; its cap comes from
 * quantityLimit(), which sets the ordered quantity against the recorded one. Quantities are held
 * as texts and become numbers through challanNumber(). Nothing is kept between calls, so the cap
 * and the duplicate check are only as current as the challans passed in.
 */
#include "modules/purchase/ChallanRules.h"

#include "core/Format.h"
#include "core/JsonText.h"

namespace orvane::purchase {

namespace {
// The whole text must be a number: "12.5" gives 12.5, while an empty text, "." or "12 m" gives
// none. The sums count none as 0; challanProblem() refuses it.
std::optional<double> challanNumber(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}
} // namespace

QString supplierDetailsJson(const ChallanEntry &e, ChallanOperation op)
{
    JsonText w;
    w.beginArray();
    w.beginObject();
    const auto put = [&w](const char *key, const QString &value) {
        w.key(key);
        w.string(value);
    };
    put("quantity", e.quantity);
    put("grade_id", e.gradeId);
    put("grad_name", e.gradeName);
    put("chalan_type", e.vehicle);
    put("chalan_id", QString());
    put("casting_unit_name", QString());
    if (op != ChallanOperation::Partial) {
        put("company_id", e.companyId);
        put("work_order_id", e.workOrderId);
        // An add sends the company name under one of two keys: contractor_name for consume type
        // "1", contractor_name_handover for "0". The other key goes out empty, and both do when no
        // type is chosen.
        if (op == ChallanOperation::Add)
            put("contractor_name", e.consumeType == QLatin1String("1") ? e.companyName : QString());
        else
            put("contractor_name", e.companyName);
        put("workorderno", e.workOrderNumber);
        put("remark", e.remark);
        put("challan_no", e.challanNo);
        if (op == ChallanOperation::Add) {
            put("delivery_date", e.deliveryDate);
            put("contractor_name_handover", e.consumeType == QLatin1String("0") ? e.companyName : QString());
        }
    }
    w.endObject();
    w.endArray();
    return QString::fromUtf8(w.text());
}

double orderedQuantity(const RccBookingHistory &order, const QString &gradeId)
{
    for (const OrderDetail &line : order.order_details) {
        if (line.grade_type_id.value_or(QString()) != gradeId || line.order_quantity.isEmpty())
            continue;
        // The first filled line decides even if its text is no number; later lines of the same
        // grade are not added.
        return challanNumber(line.order_quantity).value_or(0.0);
    }
    return 0;
}

double recordedQuantity(const QList<ChalanDetail> &challans, const QString &gradeId)
{
    double used = 0;
    for (const ChalanDetail &c : challans) {
        const QString q = c.chalan_quantity.value_or(QString());
        if (c.grad_id.value_or(QString()) != gradeId || q.isEmpty())
            continue;
        used += challanNumber(q).value_or(0.0);
    }
    return used;
}

double quantityLimit(const RccBookingHistory &order, const QList<ChalanDetail> &challans, const QString &gradeId)
{
    const double q = orderedQuantity(order, gradeId);
    // With 25 ordered, the allowance is 25 + 500 / 100 = 30; with 12.5 recorded, 17.5 is left. The
    // result turns negative once more than the allowance is recorded.
    const double allowance = q + 20 * q / 100;
    return allowance - recordedQuantity(challans, gradeId);
}

bool isDuplicateChallanNo(const QString &challanNo, const QList<ChalanDetail> &challans, const QString &sopChallanFlag)
{
    if (sopChallanFlag != QLatin1String("2"))
        return false;
    const QString typed = challanNo.trimmed().toLower();
    if (typed.isEmpty())
        return false;
    for (const ChalanDetail &c : challans)
        if (c.challan_no.value_or(QString()).trimmed().toLower() == typed)
            return true;
    return false;
}

std::optional<QString> challanProblem(const ChallanEntry &e, const RccBookingHistory &order, const QList<ChalanDetail> &challans,
                                      const QString &sopChallanFlag, LimitText style)
{
    if (e.gradeId.isEmpty())
        return QStringLiteral("Please select grade.");
    const std::optional<double> quantity = challanNumber(e.quantity);
    if (e.quantity.isEmpty() || !quantity)
        return QStringLiteral("Please enter quantity.");
    if (e.vehicle.isEmpty())
        return QStringLiteral("Please enter delivery mode.");
    if (isDuplicateChallanNo(e.challanNo, challans, sopChallanFlag))
        return QStringLiteral("Challan No cannot be duplicated.");
    const double limit = quantityLimit(order, challans, e.gradeId);
    // A quantity equal to the limit passes.
    if (*quantity > limit) {
        const QString text = style == LimitText::ThreeDecimals ? fixedText(limit, 3) : doubleText(limit);
        return QStringLiteral("You can't enter more than ") + text + QStringLiteral(" quantity.");
    }
    return std::nullopt;
}

} // namespace orvane::purchase
