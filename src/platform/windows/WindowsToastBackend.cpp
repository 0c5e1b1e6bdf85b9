/*
 * On Windows, sets the application user model id of the process before the tray backend starts,
 * and fails without starting it when that is refused; elsewhere init() goes straight to the tray
 * backend.
 */
#include "platform/windows/WindowsToastBackend.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <shobjidl.h>
#ifdef _MSC_VER
#pragma comment(lib, "shell32.lib")
#endif
#endif

namespace orvane::platform {

bool WindowsToastBackend::init(const ToastIdentity &identity, QString *error)
{
#ifdef Q_OS_WIN
    const std::wstring aumid = identity.appUserModelId.toStdWString();
    if (FAILED(SetCurrentProcessExplicitAppUserModelID(aumid.c_str()))) {
        if (error)
            *error = QStringLiteral("the application user model id could not be set");
        return false;
    }
#endif
    return TrayToastBackend::init(identity, error);
}

} // namespace orvane::platform
