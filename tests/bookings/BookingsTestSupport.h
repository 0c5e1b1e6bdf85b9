#pragma once

// What the booking-record tests share: other modules' screens stood in by
// recording registry entries, the demo project's context, small helpers to tap
// what a person would tap, and booking records built in code.

#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QCoreApplication>
#include <QTest>
#include <QVariantMap>

namespace orvane::bookingstest {

struct Opened {
    QString key;
    ProjectContext context;
    QVariantMap extra;
};

// Registers stand-ins under `keys` that record every opening; each builds a
// plain page named "standin-<key>".
inline std::shared_ptr<QList<Opened>> recordScreens(const QStringList &keys)
{
    auto log = std::make_shared<QList<Opened>>();
    for (const QString &key : keys)
        ui::ScreenRegistry::instance().add(key, [key, log](const ProjectContext &c, const QVariantMap &extra) -> QWidget * {
            log->append(Opened{key, c, extra});
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("standin-") + key);
            return w;
        });
    return log;
}

inline ProjectContext skylineTowerA()
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower A");
    return c;
}

template <class T>
T *currentScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <class T>
T *waitForScreen()
{
    T *found = nullptr;
    testing::waitUntil([&] { return (found = currentScreen<T>()) != nullptr && found->isVisible(); });
    return found;
}

inline void tapWidget(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

template <class T = QWidget>
bool tapNamed(QWidget *root, const QString &name)
{
    auto *w = root->findChild<T *>(name);
    if (!w || !w->isVisible())
        return false;
    tapWidget(w);
    return true;
}

inline void closeTop()
{
    ui::Navigator::instance().pop();
    QCoreApplication::processEvents();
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
