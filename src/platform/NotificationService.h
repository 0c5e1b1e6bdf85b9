#pragma once

#include "platform/ToastBackend.h"

#include <QLoggingCategory>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcToast)

namespace orvane::platform {

// Owns the toasts: shows a message with its payload once initialised, and turns a
// click on a toast, or a second start's arguments, into the payload callback after
// the window has been restored.
class NotificationService : public QObject {
    Q_OBJECT
public:
    using PayloadCallback = std::function<void(const QString &payload)>;

    static NotificationService &instance();
    explicit NotificationService(QObject *parent = nullptr);
    ~NotificationService() override;

    // The platform's toast service, and the one used when it cannot start.
    void setBackend(std::unique_ptr<ToastBackend> backend);
    void setFallbackBackend(std::unique_ptr<ToastBackend> backend);
    // The backend in use after init() (null before, or when none could start).
    ToastBackend *activeBackend() const { return m_active; }

    // Initialises the backend (or the fallback); true when toasts can be shown.
    bool init(const ToastIdentity &identity = ToastIdentity::standard());
    bool isInitialised() const { return m_initialised; }

    // A toast with no title and `message` as its text; nothing before init().
    void show(const QString &message, const QString &payload);

    // A later start's arguments: joined with one blank they are a payload.
    // An empty list does nothing.
    void handleExternalArgs(const QStringList &args);
    // A toast was clicked: restore the window, then the payload callback.
    void onToastActivated(const QString &payload);

    // The application root's payload router (absent until it starts).
    void setPayloadCallback(PayloadCallback callback) { m_payloadCallback = std::move(callback); }
    bool hasPayloadCallback() const { return bool(m_payloadCallback); }
    // The window-restore routine (TrayService::restoreWindow in the program).
    void setRestoreWindow(std::function<void()> restore) { m_restore = std::move(restore); }
    // Milliseconds since the epoch, for toast ids (tests fix it).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // notification_type -> route ("/" when unknown), from the same table as the socket's.
    static QString routeFromNotificationType(const std::optional<QString> &type);
    // The toast id: the time in milliseconds, low 31 bits.
    static quint32 toastIdFor(qint64 msSinceEpoch) { return quint32(msSinceEpoch & 0x7fffffff); }

Q_SIGNALS:
    void toastShown(quint32 id, const QString &message, const QString &payload);

private:
    void deliver(const QString &payload);

    std::unique_ptr<ToastBackend> m_backend;
    std::unique_ptr<ToastBackend> m_fallback;
    ToastBackend *m_active = nullptr;
    bool m_initialised = false;
    PayloadCallback m_payloadCallback;
    std::function<void()> m_restore;
    std::function<qint64()> m_clock;
};

} // namespace orvane::platform
