// The fair yardstick of the start-up benchmark: a window of the application's
// size in a program that links the Qt modules the client links (Widgets,
// Network, WebSockets, Svg, Pdf, Charts), so the loader maps and binds the
// same Qt libraries before main. With BENCH_PLATFORM_SOCKET set to a
// notification server's address ("ws://host:port") it does what a signed-in
// start of the client does with the network: it makes a network manager
// before its window shows and, once the window is painted, sets up TLS (the
// client's address is wss://) and opens a WebSocket to "<address>/socket".
// Prints one line once painted; with ORVANE_STARTUP_TRACE set it writes trace
// lines for its few steps, as the client does.

#include "ReferenceWindow.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QUrl>
#include <QWebSocket>

int main(int argc, char **argv)
{
    mark("main");
    QApplication app(argc, argv);
    mark("application made");
    const QString socketBase = qEnvironmentVariable("BENCH_PLATFORM_SOCKET");
    QNetworkAccessManager *manager = nullptr;
    QWebSocket *socket = nullptr;
    if (!socketBase.isEmpty()) {
        manager = new QNetworkAccessManager(&app);
        mark("network manager made");
    }
    ReferenceWindow w("platform window");
    if (!socketBase.isEmpty()) {
        w.painted = [&] {
            QSslConfiguration::defaultConfiguration();
            socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, &app);
            socket->open(QUrl(socketBase + QStringLiteral("/socket?userId=0000000000")));
            mark("socket opened");
        };
    }
    w.show();
    mark("window shown");
    const int rc = app.exec();
    delete socket;
    delete manager;
    return rc;
}
