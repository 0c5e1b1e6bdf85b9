/*
 * Sends toasts out through one backend and brings clicks back. init() takes the first backend that
 * starts, show() uses it, and its activated signal returns through onToastActivated(); arguments
 * from a later start enter at handleExternalArgs(), and both ways meet in deliver(). Backends are
 * set before init(): replacing either one clears the choice, and show() does nothing until init()
 * runs again.
 */
#include "platform/NotificationService.h"

#include "core/NotificationRoutes.h"
#include "core/Settings.h"
#include "platform/NotificationIcon.h"

#include <QDateTime>

Q_LOGGING_CATEGORY(lcToast, "orvane.toast")

namespace orvane::platform {

ToastBackend::~ToastBackend() = default;

ToastIdentity ToastIdentity::standard()
{
    ToastIdentity id;
    id.appName = QStringLiteral("Orvane Tarvel");
    id.appUserModelId = QStringLiteral("com.orvane.tarvel");
    id.activatorGuid = Settings::instance().values().toastActivatorGuid;
    id.iconPath = NotificationIcon::toastIconFile();
    return id;
}

NotificationService &NotificationService::instance()
{
    // Created on first use and never deleted, so its backends are not torn down among the static
    // objects after the application object has gone.
    static NotificationService *s = new NotificationService;
    return *s;
}

NotificationService::NotificationService(QObject *parent) : QObject(parent) {}

NotificationService::~NotificationService() = default;

void NotificationService::setBackend(std::unique_ptr<ToastBackend> backend)
{
    // The assignment destroys the previous backend, which m_active may still point to, so the
    // pointer is cleared with it.
    m_backend = std::move(backend);
    m_active = nullptr;
    m_initialised = false;
}

void NotificationService::setFallbackBackend(std::unique_ptr<ToastBackend> backend)
{
    m_fallback = std::move(backend);
    m_active = nullptr;
    m_initialised = false;
}

bool NotificationService::init(const ToastIdentity &identity)
{
    m_initialised = false;
    m_active = nullptr;
    QString why;
    for (ToastBackend *b : {m_backend.get(), m_fallback.get()}) {
        if (!b)
            continue;
        QString error;
        if (b->init(identity, &error)) {
            m_active = b;
            break;
        }
        qCWarning(lcToast).noquote() << "⚠️ Toasts:" << b->kind() << "not available:" << error;
        why = error;
    }
    if (!m_active) {
        qCWarning(lcToast).noquote() << "❌ Toasts not available:" << (why.isEmpty() ? QStringLiteral("no toast service") : why);
        return false;
    }
    // A repeated init() that picks the same backend must not connect twice, or one click would be
    // delivered twice.
    connect(m_active, &ToastBackend::activated, this, &NotificationService::onToastActivated, Qt::UniqueConnection);
    m_initialised = true;
    qCInfo(lcToast).noquote() << "✅ Toasts ready:" << m_active->kind();
    return true;
}

void NotificationService::show(const QString &message, const QString &payload)
{
    if (!m_initialised || !m_active)
        return;
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    // The id follows from the clock alone: 2147483653 ms, which is 2^31 + 5, gives id 5.
    const quint32 id = toastIdFor(now);
    m_active->show(id, QString(), message, payload);
    Q_EMIT toastShown(id, message, payload);
}

void NotificationService::handleExternalArgs(const QStringList &args)
{
    if (args.isEmpty())
        return;
    const QString payload = args.join(QLatin1Char(' '));
    deliver(payload);
}

void NotificationService::onToastActivated(const QString &payload)
{
    deliver(payload);
}

void NotificationService::deliver(const QString &payload)
{
    // Either hook may be unset. Without a payload callback the window still comes back, but the
    // payload is dropped, not kept for later.
    if (m_restore)
        m_restore();
    if (m_payloadCallback)
        m_payloadCallback(payload);
}

QString NotificationService::routeFromNotificationType(const std::optional<QString> &type)
{
    return NotificationRoutes::instance().routeOf(type);
}

} // namespace orvane::platform
