#pragma once

#include "platform/ToastBackend.h"

#include <QPointer>
#include <functional>

class QSystemTrayIcon;

namespace orvane::platform {

// Toasts as tray-icon messages: used when no notification service is on the
// session bus, and the Qt form of the Windows toasts. The tray tells only that
// "the message" was clicked, so a click opens the newest message's payload.
class TrayToastBackend : public ToastBackend {
    Q_OBJECT
public:
    // `trayIcon` gives the tray icon once window and tray control exist (it is
    // initialised after the toasts); a toast shown while there is none is dropped.
    explicit TrayToastBackend(std::function<QSystemTrayIcon *()> trayIcon, QObject *parent = nullptr);

    bool init(const ToastIdentity &identity, QString *error) override;
    void show(quint32 id, const QString &title, const QString &body, const QString &payload) override;
    QString kind() const override { return QStringLiteral("tray messages"); }

private:
    void attach(QSystemTrayIcon *icon);

    std::function<QSystemTrayIcon *()> m_trayIcon;
    QPointer<QSystemTrayIcon> m_attached;
    ToastIdentity m_identity;
    QString m_lastPayload;
};

} // namespace orvane::platform
