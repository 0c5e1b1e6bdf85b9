/*
 * Parses a page of orders and then reads the raw JSON a second time, to keep each order's tower id
 * as it was received.
 */
#include "modules/accounts/PoListRecords.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace orvane::accounts {

void keepReceivedTowerIds(ResponseGetPoDetailsByStatus &page, const QByteArray &body)
{
    const QJsonArray orders =
        QJsonDocument::fromJson(body).object().value(QStringLiteral("Response")).toObject().value(QStringLiteral("rcc_booking_history")).toArray();
    // Orders are paired by position, so the page must still be in the order of the body. The
    // shorter list ends the loop; a null, missing or non-string id becomes nullopt.
    for (int i = 0; i < page.rcc_booking_history.size() && i < orders.size(); ++i) {
        const QJsonValue v = orders.at(i).toObject().value(QStringLiteral("towar_id_fk"));
        page.rcc_booking_history[i].receivedTowerId = v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
}

Result<GetPoDetailsByStatus> getPoDetailsByStatusFromJson(const QByteArray &body)
{
    auto parsed = fromJsonText<GetPoDetailsByStatus>(body);
    if (parsed && parsed->Response)
        keepReceivedTowerIds(*parsed.value().Response, body);
    return parsed;
}

} // namespace orvane::accounts
