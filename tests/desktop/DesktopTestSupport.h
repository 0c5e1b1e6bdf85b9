#pragma once

// Shared by the desktop-service tests: a recorder of log lines and a toast
// service that only records what it was asked to show.

#include "platform/ToastBackend.h"

#include <QList>
#include <QVariantMap>
#include <QLoggingCategory>
#include <QStringList>

namespace orvane::testing {

// Records every log message (category and text) while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // Messages of one category ("orvane.tray"), in order.
    QStringList lines(const char *category) const;
    bool contains(const char *category, const QString &text) const { return lines(category).contains(text); }
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg);
    QtMessageHandler m_previous = nullptr;
};

class FakeToastBackend : public platform::ToastBackend {
    Q_OBJECT
public:
    struct Toast {
        quint32 id;
        QString title;
        QString body;
        QString payload;
    };
    bool initOk = true;
    QList<Toast> shown;
    platform::ToastIdentity identity;

    bool init(const platform::ToastIdentity &id, QString *error) override
    {
        identity = id;
        if (!initOk && error)
            *error = QStringLiteral("fake toast service refused");
        return initOk;
    }
    void show(quint32 id, const QString &title, const QString &body, const QString &payload) override
    {
        shown.append({id, title, body, payload});
    }
    QString kind() const override { return QStringLiteral("fake"); }
    void click(const QString &payload) { Q_EMIT activated(payload); }
};

// Plays org.freedesktop.Notifications on its own bus connection.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName;
        uint replacesId;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    QList<Call> calls;
    QStringList caps{QStringLiteral("body"), QStringLiteral("actions")};
    uint nextId = 7;

    // Registers a new server as org.freedesktop.Notifications on a connection of
    // its own (null when the bus refuses).
    static FakeNotificationServer *registerOnSessionBus();

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        calls.append({appName, replacesId, icon, summary, body, actions, hints, timeout});
        return nextId++;
    }
    QStringList GetCapabilities() { return caps; }
    void CloseNotification(uint id) { Q_EMIT NotificationClosed(id, 3); }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
};

} // namespace orvane::testing
