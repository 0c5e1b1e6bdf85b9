// A second process for the desktop-service tests.
//   desktop_helper send <port> [args...]   hands the arguments to a first instance
//   desktop_helper guard <lock>            prints "first" or "second"
//   desktop_helper crash-holding <lock>    takes the lock and dies without giving it up
//   desktop_helper window                  a window under tray control whose close button is pressed twice

#include "net/SingleInstanceIpc.h"
#include "platform/InstanceGuard.h"
#include "platform/TrayService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "window") {
        QApplication app(argc, argv);
        QWidget window;
        window.show();
        orvane::platform::TrayService tray;
        tray.setSocketDisconnect([] { std::puts("socket closed"); std::fflush(stdout); });
        tray.init(&window);
        QTimer::singleShot(0, &window, [&] {
            window.close();
            QCloseEvent again;
            QCoreApplication::sendEvent(&window, &again);
            window.close();
        });
        const int code = app.exec();
        std::printf("visible %d\n", window.isVisible() ? 1 : 0);
        return code;
    }
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(2);
    if (mode == "send" && !args.isEmpty()) {
        const quint16 port = quint16(args.takeFirst().toUInt());
        return orvane::SingleInstanceIpc::sendArgs(args, port) ? 0 : 3;
    }
    if ((mode == "guard" || mode == "crash-holding") && args.size() == 1) {
        orvane::platform::InstanceGuard guard(args.first());
        const bool first = guard.isFirstInstance();
        std::puts(first ? "first" : "second");
        std::fflush(stdout);
        if (mode == "crash-holding")
            _exit(first ? 0 : 1); // no destructor: the lock file stays behind
        return 0;
    }
    return 2;
}
