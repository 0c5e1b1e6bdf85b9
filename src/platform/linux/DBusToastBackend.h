#pragma once

#include "platform/ToastBackend.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QStringList>

namespace orvane::platform {

// Freedesktop notifications (org.freedesktop.Notifications on the session bus).
// Every notification we create is remembered with its payload; a click
// (ActionInvoked) or a close (NotificationClosed) is acted on only for those
// ids, never for another program's notification.
class DBusToastBackend : public ToastBackend {
    Q_OBJECT
public:
    static constexpr int MaxRemembered = 200;

    explicit DBusToastBackend(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // Fails when no notification service runs on the bus (or can be started by it).
    bool init(const ToastIdentity &identity, QString *error) override;
    void show(quint32 id, const QString &title, const QString &body, const QString &payload) override;
    QString kind() const override { return QStringLiteral("D-Bus notifications"); }

    // The server's ids of our notifications that are still open.
    QList<uint> openIds() const { return m_order; }
    bool capabilitiesKnown() const { return m_capsKnown; }
    // Escapes &, < and > for servers that read the body as markup.
    static QString escapeMarkup(const QString &text);
    // The `desktop-entry` hint: the name of our desktop file without
    // ".desktop" (the application id, "com.orvane.tarvel"), only while such a
    // file is installed among the applications; empty otherwise, and the hint
    // is left out rather than naming a file no server can find.
    static QString desktopEntry(const ToastIdentity &identity);

Q_SIGNALS:
    // A Notify call was answered (or failed: id 0).
    void notified(uint serverId);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void remember(uint id, const QString &payload);
    void forget(uint id);

    QDBusConnection m_bus;
    ToastIdentity m_identity;
    QHash<uint, QString> m_payloads;
    QList<uint> m_order;
    bool m_capsKnown = false;
    bool m_iconReady = false; // the icon file written (or found) by the first toast
    bool m_bodyMarkup = true; // until the server says otherwise, never let markup through
    bool m_connected = false;
};

} // namespace orvane::platform
