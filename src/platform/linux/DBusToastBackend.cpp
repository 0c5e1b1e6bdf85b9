#include "platform/linux/DBusToastBackend.h"

#include "platform/NotificationIcon.h"
#include "platform/NotificationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QStandardPaths>
#include <QUrl>

namespace orvane::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
}

DBusToastBackend::DBusToastBackend(const QDBusConnection &bus, QObject *parent) : ToastBackend(parent), m_bus(bus) {}

QString DBusToastBackend::escapeMarkup(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('&')) out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<')) out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>')) out += QStringLiteral("&gt;");
        else out += c;
    }
    return out;
}

QString DBusToastBackend::desktopEntry(const ToastIdentity &identity)
{
    // Servers look the name up among the installed applications (the
    // "applications" folders of XDG_DATA_HOME and XDG_DATA_DIRS); the
    // auto-start entry is not one of them. Asked at every toast: the file
    // comes and goes with the package that installs it.
    const QString id = identity.appUserModelId;
    if (id.isEmpty() || QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id + QStringLiteral(".desktop")).isEmpty())
        return {};
    return id;
}

bool DBusToastBackend::init(const ToastIdentity &identity, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!m_bus.isConnected())
        return fail(QStringLiteral("no session bus"));
    QDBusConnectionInterface *bus = m_bus.interface();
    bool available = bus && bus->isServiceRegistered(kService).value();
    if (!available && bus) {
        // A notification server that the bus starts on demand counts too.
        const QDBusReply<QStringList> activatable = bus->call(QStringLiteral("ListActivatableNames"));
        available = activatable.isValid() && activatable.value().contains(kService);
    }
    if (!available)
        return fail(QStringLiteral("no notification service on the session bus"));

    m_identity = identity;
    m_iconReady = false;
    if (!m_connected) {
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint,QString)));
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint,uint)));
        m_connected = true;
    }
    // Asked without waiting: the server may live in this very thread (the tests).
    const QDBusMessage caps = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(caps), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isValid())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        m_capsKnown = true;
        w->deleteLater();
    });
    return true;
}

void DBusToastBackend::show(quint32 id, const QString &title, const QString &body, const QString &payload)
{
    Q_UNUSED(id); // the server hands out its own ids
    QDBusMessage msg = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    if (const QString entry = desktopEntry(m_identity); !entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    // The icon file is written by the first toast, not at start-up.
    if (!m_iconReady) {
        m_identity.iconPath = NotificationIcon::readyToastIconFile(m_identity.iconPath);
        m_iconReady = true;
    }
    const QString icon = m_identity.iconPath.isEmpty() ? QString() : QUrl::fromLocalFile(m_identity.iconPath).toString();
    // The summary says who speaks (the program's name), the body what it says.
    msg << m_identity.appName << uint(0) << icon << (title.isEmpty() ? m_identity.appName : title)
        << (m_bodyMarkup ? escapeMarkup(body) : body)
        << QStringList{QStringLiteral("default"), m_identity.appName}
        << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(msg), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, payload](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        w->deleteLater();
        if (!reply.isValid()) {
            qCWarning(lcToast).noquote() << "❌ Toast not shown:" << reply.error().message();
            Q_EMIT notified(0);
            return;
        }
        remember(reply.value(), payload);
        Q_EMIT notified(reply.value());
    });
}

void DBusToastBackend::remember(uint id, const QString &payload)
{
    if (m_payloads.contains(id))
        m_order.removeAll(id);
    m_payloads.insert(id, payload);
    m_order.append(id);
    // A server that never reports closed notifications must not make us grow.
    while (m_order.size() > MaxRemembered)
        m_payloads.remove(m_order.takeFirst());
}

void DBusToastBackend::forget(uint id)
{
    m_payloads.remove(id);
    m_order.removeAll(id);
}

void DBusToastBackend::onActionInvoked(uint id, const QString &actionKey)
{
    const auto it = m_payloads.constFind(id);
    if (it == m_payloads.constEnd())
        return; // another program's notification
    if (actionKey != QLatin1String("default"))
        return; // our only action
    const QString payload = it.value();
    forget(id);
    Q_EMIT activated(payload);
}

void DBusToastBackend::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    forget(id);
}

} // namespace orvane::platform
