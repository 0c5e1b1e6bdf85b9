#include "shell/DesktopServices.h"

#include "core/NotificationArgs.h"
#include "core/NotificationRoutes.h"
#include "core/Preferences.h"
#include "net/SingleInstanceIpc.h"
#include "net/SocketService.h"
#include "platform/InstanceGuard.h"
#include "platform/NotificationService.h"
#include "platform/StartupService.h"
#include "platform/TrayService.h"
#include "platform/TrayToastBackend.h"
#include "shell/FirstPageGate.h"
#include "shell/StartupServices.h"
#include "ui/LogoView.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"

#ifdef Q_OS_WIN
#include "platform/windows/WindowsToastBackend.h"
#else
#include "platform/linux/DBusToastBackend.h"
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QDBusConnection>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>

namespace orvane::shell {

using platform::NotificationService;
using platform::TrayService;

namespace {

platform::InstanceGuard &instanceGuard()
{
    static auto *guard = new platform::InstanceGuard;
    return *guard;
}

SingleInstanceIpc &handoff()
{
    static auto *ipc = new SingleInstanceIpc;
    return *ipc;
}

bool refuse(const QString &why)
{
    qCWarning(lcToast).noquote() << QStringLiteral("❌ Invalid notification payload: ") + why;
    return false;
}

QSystemTrayIcon *trayIcon() { return TrayService::instance().trayIcon(); }

// The toast service, set up on its first use or once the first page is on
// screen, whichever comes first: asking the session bus for a notification
// server takes milliseconds the first paint need not wait for, and a toast
// asked for before then sets it up on the spot instead of being dropped.
NotificationService &readyToasts()
{
    static bool made = false;
    NotificationService &toasts = NotificationService::instance();
    if (made)
        return toasts;
    made = true;
#ifdef Q_OS_WIN
    toasts.setBackend(std::make_unique<platform::WindowsToastBackend>(&trayIcon));
#else
    toasts.setBackend(std::make_unique<platform::DBusToastBackend>());
    toasts.setFallbackBackend(std::make_unique<platform::TrayToastBackend>(&trayIcon));
#endif
    toasts.init();
    return toasts;
}

#ifndef Q_OS_WIN
// The desktop's opener, asked the way Qt asks it (xdg-open), but waited for:
// Qt hands the address over and reports success whether or not the desktop
// has a program for it ("xdg-open: no method available"), so the person
// would see nothing happen. A refusal or failure is reported to `failed`.
// What xdg-open writes is not kept: it repeats the address.
void openWithDesktop(const QUrl &url, std::function<void(const QString &)> failed)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        failed(QStringLiteral("no xdg-open"));
        return;
    }
    auto *process = new QProcess(qApp);
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto reported = std::make_shared<bool>(false);
    const auto report = [failed, reported](const QString &why) {
        if (*reported)
            return;
        *reported = true;
        failed(why);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            report(QStringLiteral("xdg-open did not start"));
            process->deleteLater();
        }
    });
    QObject::connect(process, &QProcess::finished, process, [process, report](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            report(QStringLiteral("xdg-open ended with %1").arg(status == QProcess::NormalExit ? code : -1));
        process->deleteLater();
    });
    process->start();
}
#endif

} // namespace

bool payloadMayOpen(const QString &payload)
{
    if (payload.trimmed().isEmpty())
        return false;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return refuse(QStringLiteral("not a JSON object"));
    const QJsonObject obj = doc.object();
    const QJsonValue route = obj.value(QStringLiteral("route"));
    if (!route.isString())
        return refuse(QStringLiteral("route is not text"));
    const QString name = route.toString();
    if (!NotificationRoutes::instance().contains(name))
        return refuse(QStringLiteral("unknown route ") + name.left(80));
    if (name != QLatin1String("/") && !ui::RouteRegistry::instance().contains(name))
        return refuse(QStringLiteral("route not available ") + name);
    const QJsonValue args = obj.value(QStringLiteral("args"));
    if (!args.isObject())
        return refuse(QStringLiteral("args is not an object"));
    if (const auto parsed = NotificationArgs::fromJson(args.toObject()); !parsed)
        return refuse(parsed.error());
    if (!Preferences::instance().contains(PrefKey::userId))
        return refuse(QStringLiteral("nobody is signed in"));
    return true;
}

void installDesktopServices(StartupServices &s)
{
#ifndef Q_OS_WIN
    // Addresses handed to the desktop say so when it cannot open them.
    ui::SystemOpener::setLauncher(&openWithDesktop);
#endif
#ifndef Q_OS_WIN
    // The session bus is connected beside the window's thread while the rest of
    // the start-up runs; the toasts' set-up then finds the connection made.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
#endif
    s.isFirstInstance = [](const QStringList &) { return instanceGuard().isFirstInstance(); };
    s.sendToFirstInstance = [](const QStringList &args) { return SingleInstanceIpc::sendArgs(args); };
    s.startHandoffServer = [](std::function<void(const QStringList &)> onArgs) {
        return handoff().startServer(std::move(onArgs));
    };

    s.initToasts = [] {
        NotificationService::instance().setRestoreWindow([] { TrayService::instance().restoreWindow(); });
        SocketService::instance().setToastSink([](const QString &message, const QString &payload) {
            readyToasts().show(message, payload);
        });
        FirstPageGate::instance().whenOpen(qApp, [] { readyToasts(); });
    };
    s.allowSocketNotifications = [] {
        SocketService::setNotificationGate(true);
        // From now on signing out stops the socket and signing in starts it for the new user.
        SocketService::instance().followSession();
    };

    s.initTrayAndWindow = [](QWidget *window, std::function<void()> exitApp) {
        TrayService &tray = TrayService::instance();
        tray.setSocketDisconnect([] { SocketService::instance().disconnect(); });
        tray.setExitHandler([exitApp](int) {
            if (exitApp)
                exitApp();
            else
                QCoreApplication::exit(0);
        });
        tray.init(window);
        // The tray's picture is our logo file, drawn at the size a tray asks
        // for when it asks; the same picture is every window's icon, for the
        // window manager's title bar and the task bar. Given once the first
        // page is on screen: a window manager's pictures are drawn then.
        FirstPageGate::instance().whenOpen(qApp, [] {
            const QIcon icon = ui::appLogoIcon();
            QApplication::setWindowIcon(icon);
            TrayService::instance().setIcon(icon);
        });
    };
    s.setRestoreHook = [](std::function<void()> hook) { TrayService::instance().setRestoreHook(std::move(hook)); };
    // A second instance has no window of its own: there is nothing to bring forward.
    s.restoreWindow = [](QWidget *) { TrayService::instance().restoreWindow(); };
    s.handleExternalArgs = [](const QStringList &args) { NotificationService::instance().handleExternalArgs(args); };
    s.setPayloadCallback = [](std::function<void(const QString &)> router) {
        NotificationService::instance().setPayloadCallback([router](const QString &payload) {
            if (router && payloadMayOpen(payload))
                router(payload);
        });
    };

    // The entry is read (and on a first run written) beside the window's
    // thread: the first page does not wait for the disk.
    s.enableAutoStart = [] {
        QThreadPool::globalInstance()->start([path = platform::StartupService::executablePath()] {
            platform::StartupService::enableAutoStartFor(path);
        });
    };
    s.startSocket = [](const QString &mobileNo) {
        SocketService &socket = SocketService::instance();
        socket.followSession();
        // The connection runs in the background; making the socket loads the
        // TLS library, so its first attempt waits until the first page is on screen.
        socket.holdConnecting();
        FirstPageGate::instance().whenOpen(&socket, [] { SocketService::instance().releaseConnecting(); });
        socket.start(mobileNo);
    };
    s.stopSocket = [] { SocketService::instance().disconnect(); };
}

} // namespace orvane::shell
