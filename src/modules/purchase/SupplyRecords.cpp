/*
 * Turns a supply-status answer, or the JSON of one order, into typed records and refuses what the
 * supply list can't use. Both entry readers decode through the field table, parse the same text
 * again to check raw members, then rewrite the casting dates of the lines. The second parse is
 * needed because the lenient table doesn't report a list that is absent. OrderDeliveryDate has its
 * own read and write functions, which keep the value as sent beside its date-time.
 */
#include "modules/purchase/SupplyRecords.h"

#include <QJsonDocument>
#include <QJsonObject>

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
    // Lines before a bad one are already rewritten when this fails, so the caller has to drop the
    // whole record, as both readers below do.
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

// The supply list reads the requirement date as a text (or null).
bool checkDeliveryDateText(const QJsonObject &order, const QString &at, QString &why)
{
    std::optional<QString> text;
    return detail::readValue(order.value(QLatin1String("order_delivery_date")), text, Nullable, at + QLatin1String("order_delivery_date"), why);
}

// What the supply list needs of each order of a decoded answer beyond the table.
bool checkSupplyOrders(const QJsonArray &orders, QString &why)
{
    for (qsizetype i = 0; i < orders.size(); ++i) {
        // A null order reads as an empty one, as any record in a list.
        if (!orders.at(i).isObject())
            continue;
        const QString at = QStringLiteral("Response.rcc_booking_history[%1].").arg(i);
        const QJsonObject order = orders.at(i).toObject();
        if (!checkOrderLists(order, at, why) || !checkDeliveryDateText(order, at, why))
            return false;
    }
    return true;
}
} // namespace

bool readValue(const QJsonValue &v, OrderDeliveryDate &out, unsigned rule, const detail::Path &path, QString &error)
{
    if (!detail::readValue(v, out.received, rule, path, error))
        return false;
    // Anything but a text stays in received and leaves dateTime invalid. Resetting writtenAsDate
    // makes a record that is read again write back what it received.
    out.dateTime = out.received.isString() ? detail::parseDateTime(out.received.toString()) : QDateTime();
    out.writtenAsDate = false;
    return true;
}

// Same outcome as readValue, taken from the cursor; a change to one belongs in both.
bool readDirect(detail::JsonCursor &c, OrderDeliveryDate &out, unsigned rule, const detail::Path &path, QString &error)
{
    if (!detail::readDirect(c, out.received, rule, path, error))
        return false;
    out.dateTime = out.received.isString() ? detail::parseDateTime(out.received.toString()) : QDateTime();
    out.writtenAsDate = false;
    return true;
}

void writeMember(JsonText &w, const OrderDeliveryDate &value, unsigned)
{
    // With writtenAsDate set only dateTime counts: 2024-03-06T10:00 goes out as "2024-03-06", and
    // an invalid one as null even if received holds a text.
    if (!value.writtenAsDate)
        detail::writeValue(w, value.received);
    else if (value.dateTime.isValid())
        w.string(value.dateTime.date().toString(QStringLiteral("yyyy-MM-dd")));
    else
        w.null();
}

// Each step gives an empty value when the member is absent or of another type, so a broken body
// yields an empty array and no error. checkSupplyOrders passes such an array, so the body has to
// be decoded successfully first.
QJsonArray ordersOf(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object().value(QLatin1String("Response")).toObject().value(QLatin1String("rcc_booking_history")).toArray();
}

bool checkOrderLists(const QJsonObject &order, const QString &at, QString &why)
{
    QJsonValue given;
    for (const char *key : {"vender_phone", "order_details"})
        if (!detail::readValue(order.value(QLatin1String(key)), given, Required | NotNull, at + QLatin1String(key), why))
            return false;
    return true;
}

// An empty result means either no date or a text that can't be read as one.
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
    if (!checkSupplyOrders(ordersOf(body), why))
        return Result<GetPoStatusOfSupply>::failure(why);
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
    const QJsonObject given = QJsonDocument::fromJson(json).object();
    // The place is empty for a lone order, so the path handed on is just the member name, such as
    // "order_details".
    if (!checkOrderLists(given, QString(), why) || !checkDeliveryDateText(given, QString(), why))
        return Result<RccBookingHistory>::failure(why);
    if (!normaliseDates(order->order_details, why))
        return Result<RccBookingHistory>::failure(why);
    return order;
}

} // namespace orvane::purchase
