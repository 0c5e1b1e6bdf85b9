#pragma once

#include <QObject>
#include <QString>

namespace orvane::platform {

// Who the toasts say they come from.
struct ToastIdentity {
    QString appName;        // "Orvane Tarvel"
    QString appUserModelId; // "com.orvane.tarvel"
    QString activatorGuid;  // the toastActivatorGuid setting
    QString iconPath;       // where our icon is as a file the system can read (written by the first toast)

    // The program's own identity (the icon file is written on first use).
    static ToastIdentity standard();
};

// The platform's toast service behind NotificationService: freedesktop
// notifications over D-Bus, tray-icon messages, the Windows form.
class ToastBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ToastBackend() override;

    // Prepares the service; false (with the reason) when it cannot show toasts here.
    virtual bool init(const ToastIdentity &identity, QString *error) = 0;
    // Shows one toast. `id` is ours; `payload` comes back through activated() when it is clicked.
    virtual void show(quint32 id, const QString &title, const QString &body, const QString &payload) = 0;
    // A short name for the log ("D-Bus", "tray").
    virtual QString kind() const = 0;

Q_SIGNALS:
    // One of our toasts was clicked.
    void activated(const QString &payload);
};

} // namespace orvane::platform
