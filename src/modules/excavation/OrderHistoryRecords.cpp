/*
 * Turns the two server answers into records. The history gets a second pass over the raw JSON,
 * because its dates and lists must meet stricter rules than the shared order record asks; one bad
 * order fails the whole answer.
 */
#include "modules/excavation/OrderHistoryRecords.h"

#include <QJsonArray>
#include <QJsonObject>

namespace orvane::excavation {

Result<GetOrderHistory> getOrderHistoryFromJson(const QByteArray &body)
{
    auto root = fromJsonText<GetOrderHistory>(body);
    if (!root)
        return root;
    const QJsonArray orders = purchase::ordersOf(body);
    QList<RccBookingHistory> &read = root.value().Response.rcc_booking_history;
    QString why;
    // The array and the records come from separate parses of the same body, so i is held within
    // both before it indexes either.
    for (qsizetype i = 0; i < orders.size() && i < read.size(); ++i) {
        // A null order reads as an empty one, as any record in a list.
        if (!orders.at(i).isObject())
            continue;
        const QJsonObject order = orders.at(i).toObject();
        const QString at = QStringLiteral("Response.rcc_booking_history[%1].").arg(i);
        std::optional<QDateTime> date;
        if (!detail::readValue(order.value(QLatin1String("order_delivery_date")), date, Required | NotNull | StrictDate,
                               at + QLatin1String("order_delivery_date"), why)
            || !purchase::checkOrderLists(order, at, why))
            return Result<GetOrderHistory>::failure(why);
        // The date may be dereferenced here because the Required and NotNull read above has
        // already passed.
        read[i].order_delivery_date.dateTime = *date;
        read[i].order_delivery_date.writtenAsDate = true;
    }
    return root;
}

Result<RccBookingDetails> rccBookingDetailsFromJson(const QByteArray &body) { return fromJsonText<RccBookingDetails>(body); }

} // namespace orvane::excavation
