/*
 * Records Qt log messages by category and puts a notification service on the session bus for
 * desktop tests. Captured lines live in one list shared by the whole process, so a new capture
 * empties what an earlier one gathered. While a capture exists, each message is stored and then
 * passed on to the handler that was installed before it.
 */
#include "DesktopTestSupport.h"

#include <QDBusConnection>
#include <QMutex>

namespace orvane::testing {

namespace {
// Guards g_lines, as Qt may call the message handler from any thread.
QMutex g_mutex;
QList<QPair<QByteArray, QString>> g_lines;
QtMessageHandler g_forward = nullptr;
}

LogCapture::LogCapture()
{
    clear();
    m_previous = qInstallMessageHandler(&LogCapture::handler);
    g_forward = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_forward = nullptr;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    {
        // The inner scope frees the lock before the message is forwarded.
        QMutexLocker lock(&g_mutex);
        g_lines.append({QByteArray(ctx.category ? ctx.category : "default"), msg});
    }
    if (g_forward)
        g_forward(type, ctx, msg);
}

QStringList LogCapture::lines(const char *category) const
{
    QMutexLocker lock(&g_mutex);
    QStringList out;
    for (const auto &l : std::as_const(g_lines))
        if (l.first == category)
            out.append(l.second);
    return out;
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}

FakeNotificationServer *FakeNotificationServer::registerOnSessionBus()
{
    // A connection name of its own keeps this separate from the shared sessionBus() connection.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notifications"));
    if (!bus.isConnected())
        return nullptr;
    auto *server = new FakeNotificationServer;
    // The object is exported before the service name is claimed, so whoever sees the name finds
    // the object there.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), server,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        delete server;
        return nullptr;
    }
    return server;
}

} // namespace orvane::testing
