/*
 * Turns the raw texts of an order into what the supply list shows: state boxes, joined line texts,
 * dates and the remaining quantity, and sorts lists of orders in place. The functions keep no
 * state and report no errors. A value that can't be read falls back to the raw text, to zero or to
 * a null date, depending on the function.
 */
#include "modules/purchase/SupplyRules.h"

#include "core/Format.h"

#include <QStringList>
#include <algorithm>

namespace orvane::purchase {

namespace {

std::optional<double> lineNumber(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QDate wireDate(const std::optional<QString> &text)
{
    return parseEnglishDate(text.value_or(QString()), QString::fromLatin1(kDashDate)).value_or(QDate());
}
} // namespace

StatusBox orderStateBox(const std::optional<QString> &poStatus)
{
    const QString v = poStatus.value_or(QString());
    if (v == QLatin1String("0"))
        return {QStringLiteral("Pending"), StatusTone::Waiting, Qt::black, 16};
    if (v == QLatin1String("1"))
        return {QStringLiteral("Assigned"), StatusTone::Waiting, Qt::black, 16};
    if (v == QLatin1String("2"))
        return {QStringLiteral("Issued"), StatusTone::Done, Qt::white, 14};
    if (v == QLatin1String("3"))
        return {QStringLiteral("Dispute"), StatusTone::Waiting, Qt::white, 14};
    return {QStringLiteral("---"), StatusTone::Waiting, Qt::white, 14};
}

StatusBox deliveryStateBox(const std::optional<QString> &orderStatus)
{
    const QString v = orderStatus.value_or(QString());
    if (v == QLatin1String("0"))
        return {QStringLiteral("Order Pending"), StatusTone::Waiting, Qt::black, 16};
    if (v == QLatin1String("1"))
        return {QStringLiteral("Order Processed"), StatusTone::Waiting, Qt::black, 14};
    if (v == QLatin1String("2"))
        return {QStringLiteral("Order Delivered"), StatusTone::Done, Qt::white, 14};
    if (v == QLatin1String("4"))
        return {QStringLiteral("Partially Delivered"), StatusTone::Waiting, Qt::black, 14};
    // An absent status and any code not listed above, "3" included, end here, so a new code needs
    // its own branch to show otherwise.
    return {QStringLiteral("Order Cancelled"), StatusTone::Cancelled, Qt::white, 14};
}

QString quantityLinesText(const QList<OrderDetail> &lines, LineQuantity which)
{
    QStringList parts;
    for (const OrderDetail &l : lines) {
        const QString raw = which == LineQuantity::Ordered ? l.order_quantity : l.delivery_quantity.value_or(QString());
        // Nothing sent counts as nothing delivered; a text that is no number shows as sent.
        const std::optional<double> n = raw.trimmed().isEmpty() ? std::optional<double>(0.0) : lineNumber(raw);
        // The brackets put the unit after both forms: a raw "n/a" with unit "Bag" gives "n/a Bag".
        parts << (n ? fixedText(*n, 3) : raw) + QLatin1Char(' ') + l.casting_unit_name;
    }
    return parts.join(QStringLiteral(", "));
}

QString gradesText(const QList<OrderDetail> &lines)
{
    QStringList parts;
    for (const OrderDetail &l : lines)
        parts << l.grade_type_name;
    return parts.join(QStringLiteral(", "));
}

QString requirementDateText(const std::optional<QString> &castingDate)
{
    const QDate d = wireDate(castingDate);
    if (!d.isValid())
        return castingDate.value_or(QString());
    return englishDate(d, QString::fromLatin1(kShortMonthDate));
}

QString remainingText(const std::optional<QString> &ordered, const std::optional<QString> &delivered)
{
    // Absent or unreadable quantities count as 0, and the result isn't clamped: 10 ordered and 12
    // delivered leaves -2.
    const double o = lineNumber(ordered.value_or(QString())).value_or(0.0);
    const double d = lineNumber(delivered.value_or(QString())).value_or(0.0);
    return doubleText(o - d);
}

void sortByPoNumber(QList<RccBookingHistory> &orders)
{
    std::stable_sort(orders.begin(), orders.end(), [](const RccBookingHistory &a, const RccBookingHistory &b) {
        // Compared as text, character by character: "PO-10" comes before "PO-9", and orders
        // without a number come first.
        return a.po_no.value_or(QString()) < b.po_no.value_or(QString());
    });
}

void sortByRequirementDate(QList<RccBookingHistory> &orders)
{
    std::stable_sort(orders.begin(), orders.end(), [](const RccBookingHistory &a, const RccBookingHistory &b) {
        // Latest date first. A null QDate is less than any valid one, so orders without a readable
        // date go last. The comparison has to stay strict, since std::stable_sort requires equal
        // dates to compare false both ways.
        return wireDate(a.casting_date) > wireDate(b.casting_date);
    });
}

} // namespace orvane::purchase
