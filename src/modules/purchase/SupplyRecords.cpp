#include "modules/purchase/SupplyRecords.h"

namespace orvane::purchase {

namespace {
std::optional<QDate> isoDate(const QString &text)
{
    const QDateTime dt = detail::parseDateTime(text);
    if (!dt.isValid())
        return std::nullopt;
    return dt.date();
}

// A line's date must be an ISO-8601 date; it is kept as "yyyy-MM-dd".
bool normaliseDates(QList<OrderDetail> &lines, QString &why)
{
    for (OrderDetail &line : lines) {
        if (!line.casting_date)
            continue;
        const std::optional<QDate> d = isoDate(*line.casting_date);
        if (!d) {
            why = QStringLiteral("order_details.casting_date: not a date");
            return false;
        }
        line.casting_date = d->toString(QStringLiteral("yyyy-MM-dd"));
    }
    return true;
}
} // namespace

std::optional<QDate> OrderDetail::castingDate() const
{
    if (!casting_date)
        return std::nullopt;
    return isoDate(*casting_date);
}

Result<GetPoStatusOfSupply> getPoStatusOfSupplyFromJson(const QByteArray &body)
{
    auto root = fromJsonText<GetPoStatusOfSupply>(body);
    if (!root)
        return root;
    if (!root->Response)
        return Result<GetPoStatusOfSupply>::failure(QStringLiteral("Response: null"));
    QString why;
    for (RccBookingHistory &order : root->Response->rcc_booking_history)
        if (!normaliseDates(order.order_details, why))
            return Result<GetPoStatusOfSupply>::failure(why);
    return root;
}

Result<RccBookingHistory> rccBookingHistoryFromJson(const QByteArray &json)
{
    auto order = fromJsonText<RccBookingHistory>(json);
    if (!order)
        return order;
    QString why;
    if (!normaliseDates(order->order_details, why))
        return Result<RccBookingHistory>::failure(why);
    return order;
}

} // namespace orvane::purchase
