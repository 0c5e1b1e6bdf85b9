/*
 * Shows toasts through the system tray icon and reports a click on them as activated. init() only
 * checks that a tray exists; each show() asks the callback for the icon afresh, attaches to it if
 * it changed and keeps the payload for a later click.
 */
#include "platform/TrayToastBackend.h"

#include "platform/NotificationService.h"

#include <QSystemTrayIcon>

namespace orvane::platform {

TrayToastBackend::TrayToastBackend(std::function<QSystemTrayIcon *()> trayIcon, QObject *parent)
    : ToastBackend(parent), m_trayIcon(std::move(trayIcon))
{
}

bool TrayToastBackend::init(const ToastIdentity &identity, QString *error)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (error)
            *error = QStringLiteral("no system tray");
        return false;
    }
    m_identity = identity;
    return true;
}

void TrayToastBackend::attach(QSystemTrayIcon *icon)
{
    if (m_attached == icon)
        return;
    // A replaced icon that still exists must stop reporting here, or its clicks would emit the
    // newer icon's payload.
    if (m_attached)
        disconnect(m_attached, nullptr, this, nullptr);
    m_attached = icon;
    if (icon)
        connect(icon, &QSystemTrayIcon::messageClicked, this, [this] {
            // A toast without payload replaces the previous one too, so clicking it does nothing.
            if (!m_lastPayload.isEmpty())
                Q_EMIT activated(m_lastPayload);
        });
}

void TrayToastBackend::show(quint32 id, const QString &title, const QString &body, const QString &payload)
{
    QSystemTrayIcon *icon = m_trayIcon ? m_trayIcon() : nullptr;
    if (!icon || !icon->isVisible()) {
        qCWarning(lcToast) << "⚠️ Toast dropped: no tray icon";
        return;
    }
    attach(icon);
    m_lastPayload = payload;
    // A tray message needs a title line; the program's name stands in for the empty one.
    icon->showMessage(title.isEmpty() ? m_identity.appName : title, body, icon->icon());
    Q_UNUSED(id);
}

} // namespace orvane::platform
