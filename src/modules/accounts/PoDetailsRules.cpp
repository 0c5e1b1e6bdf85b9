/*
 * Stateless rules between the order-details screen and its records. A listed order becomes
 * editable rows; typed numbers are cut and multiplied as a row changes; the rows are checked
 * before an approval, and the chosen vendors become the JSON text to send. A number that cannot be
 * parsed gives an empty total rather than an error.
 */
#include "modules/accounts/PoDetailsRules.h"

#include "core/Format.h"
#include "modules/accounts/PoDetailsRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace orvane::accounts {

using purchase::POformDataArrayList;
using purchase::SlabDetail;

namespace requisition {
Result<GetPoRequistionForm> getPoRequistionFormFromJson(const QByteArray &body) { return fromJsonText<GetPoRequistionForm>(body); }
} // namespace requisition

namespace approval {
Result<PoApprovedByUser> poApprovedByUserFromJson(const QByteArray &body) { return fromJsonText<PoApprovedByUser>(body); }
} // namespace approval

PoDetailsRows rowsOfOrder(const RccBookingHistory &order)
{
    PoDetailsRows out;
    const QString date = order.casting_date.value_or(QString());
    for (int i = 0; i < order.order_details.size(); ++i) {
        const polist::OrderDetail &line = order.order_details.at(i);
        // An empty price is multiplied as "0" while the row keeps the empty text, so quantity "5"
        // without a price gets a total of zero and its price field stays blank.
        const QString price = line.unit_price.isEmpty() ? QStringLiteral("0") : line.unit_price;
        const std::optional<double> p = parseNumber(price);
        const std::optional<double> q = parseNumber(line.order_quantity);
        POformDataArrayList row;
        row.grade_id = line.grade_id;
        // The names shift by one step: the line's grade_name fills grade_type_name, and its
        // grade_type_name becomes the description.
        row.grade_type_name = line.grade_name;
        row.casting_date = date;
        row.casting_for = line.casting_for;
        row.casting_unit_name = line.casting_unit_name;
        row.casting_unit = line.casting_unit;
        row.quantity = line.order_quantity;
        row.unit_price = line.unit_price;
        row.total_amount = p && q ? doubleText(*p * *q) : QString();
        row.description = line.grade_type_name;
        row.brand_supplier_name = line.brand_supplier_name.value_or(QString());
        row.id = QString::number(i);
        out.rows << row;
        out.remarks = order.remarks.value_or(QString());
        if (!out.units.contains(line.casting_unit_name))
            out.units << line.casting_unit_name;
    }
    return out;
}

QString cutToTwoDecimals(const QString &typed)
{
    // Digits, an optional point, then at most two more digits. "12." keeps its point so that
    // typing can go on to the decimals; text that does not start with a digit, such as ".5", gives
    // an empty result.
    static const QRegularExpression lead(QStringLiteral("^\\d+\\.?\\d{0,2}"));
    const QRegularExpressionMatch m = lead.match(typed);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString editedRowTotal(const QString &quantity, const QString &unitPrice)
{
    // Unlike in a loaded row, an empty price does not count as 0 here. Quantity "3" at "2.5" gives
    // "7.50".
    if (quantity.isEmpty() || unitPrice.isEmpty())
        return QString();
    const std::optional<double> q = parseNumber(quantity);
    const std::optional<double> p = parseNumber(unitPrice);
    if (!q || !p)
        return QString();
    return fixedText(*q * *p, 2);
}

std::optional<QString> approvalRowProblem(const QList<POformDataArrayList> &rows)
{
    // There is no early return, so a later failing row overwrites the message: if the first row
    // lacks a unit and the third a date, the date message is returned. An empty list passes.
    std::optional<QString> problem;
    for (const POformDataArrayList &r : rows) {
        if (r.grade_id.isEmpty())
            problem = QStringLiteral("Please select Requirement type.");
        else if (r.description.isEmpty())
            problem = QStringLiteral("Please enter description.");
        else if (r.casting_for.isEmpty())
            problem = QStringLiteral("Please enter requirement for.");
        else if (r.casting_date.isEmpty())
            problem = QStringLiteral("Please select requirement date.");
        else if (r.quantity.isEmpty())
            problem = QStringLiteral("Please enter a quantity.");
        else if (r.casting_unit.isEmpty())
            problem = QStringLiteral("Please select unit.");
    }
    return problem;
}

QList<int> preselectSlabs(QList<SlabDetail> &slabs, const QString &castingFor)
{
    QList<int> chosen;
    const QStringList pieces = castingFor.split(QLatin1Char(','));
    for (const QString &raw : pieces) {
        const QString piece = raw.trimmed();
        // The search goes on after a match because slabs may share a name. Slabs B, A with "A, B"
        // return 1, 0; a piece named twice adds its index twice. Marks set earlier are not
        // cleared.
        for (int i = 0; i < slabs.size(); ++i) {
            if (slabs.at(i).name() != piece)
                continue;
            slabs[i].selected = QStringLiteral("1");
            chosen << i;
        }
    }
    return chosen;
}

QString creditLimitToSend(const QString &typed) { return typed.trimmed().isEmpty() ? QStringLiteral("0") : typed; }

QString poStatusText(const QString &poStatus)
{
    if (poStatus == QLatin1String("0"))
        return QStringLiteral("Pendng");
    if (poStatus == QLatin1String("1"))
        return QStringLiteral("Assigned");
    if (poStatus == QLatin1String("2"))
        return QStringLiteral("Issued");
    if (poStatus == QLatin1String("3"))
        return QStringLiteral("Dispute");
    return QStringLiteral("---");
}

PoDetailsMode poDetailsModeOf(const QString &poApproveStatus)
{
    PoDetailsMode m;
    // "1" sets both flags, "2" only locks, and any other value, empty included, leaves both false.
    m.locked = poApproveStatus == QLatin1String("1") || poApproveStatus == QLatin1String("2");
    m.fetchVendors = poApproveStatus == QLatin1String("1");
    return m;
}

void toggleVendor(QStringList &chosenIds, const QString &id)
{
    // A vendor taken out and chosen again moves to the end; vendorArrayJson writes the ids in this
    // order.
    if (chosenIds.contains(id))
        chosenIds.removeAll(id);
    else
        chosenIds << id;
}

QString vendorArrayJson(const QStringList &chosenIds)
{
    // With nothing chosen the result is "[]", not an empty text.
    QJsonArray a;
    for (const QString &id : chosenIds)
        a.append(QJsonObject{{QStringLiteral("vendor_id"), id}});
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

} // namespace orvane::accounts
