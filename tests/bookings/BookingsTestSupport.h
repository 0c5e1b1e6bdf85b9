#pragma once

// What the booking-record tests share beside the stand-in screens and tap
// helpers of ScreenStandIns.h: the demo project's context, a request's field
// order and booking records built in code.

#include "ScreenStandIns.h"

#include "core/NotificationArgs.h"
#include "modules/bookings/BookingsRecords.h"

namespace orvane::bookingstest {

inline ProjectContext skylineTowerA()
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower A");
    return c;
}

// The field names of a request, in the order they were sent (device fields left out).
inline QStringList fieldOrder(const testing::FakeBackend::Request &r)
{
    QStringList out;
    for (const QString &f : r.fields.keys())
        if (f != QLatin1String("device_details") && f != QLatin1String("device_type"))
            out << f;
    return out;
}

// A booking answer element as JSON text.
inline QByteArray bookingJson(const QString &id, const QString &extra = {})
{
    return QStringLiteral("{\"flat_buyer_id\":\"%1\",\"flat_id_fk\":\"F%1\",\"flat_buyer_order_no\":\"SH-%1\",\"flat_buyer_name\":\"Buyer %1\","
                          "\"flat_funding_type\":\"0\",\"flat_total_without_gst\":\"1000000\",\"flat_total_value_with_gst\":\"1050000\","
                          "\"flat_total_value\":\"1000000\",\"no_of_parking\":\"1\"%2}")
        .arg(id, extra.isEmpty() ? QString() : QStringLiteral(",") + extra)
        .toUtf8();
}

} // namespace orvane::bookingstest
