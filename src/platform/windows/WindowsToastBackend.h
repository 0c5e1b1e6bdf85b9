#pragma once

#include "platform/TrayToastBackend.h"

namespace orvane::platform {

// The Windows form of the toasts: the process takes the application user model
// id "com.orvane.tarvel" (so the system files the toasts under our name and
// icon) and shows each toast as a notification-area message, which current
// Windows versions present as a toast. A click opens the newest toast's payload.
class WindowsToastBackend : public TrayToastBackend {
    Q_OBJECT
public:
    using TrayToastBackend::TrayToastBackend;
    bool init(const ToastIdentity &identity, QString *error) override;
    QString kind() const override { return QStringLiteral("Windows toasts"); }
};

} // namespace orvane::platform
