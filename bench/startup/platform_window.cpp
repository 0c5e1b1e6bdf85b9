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

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebSocket>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

static void mark(const char *what)
{
    static const bool on = std::getenv("ORVANE_STARTUP_TRACE") != nullptr;
    if (!on)
        return;
    const auto ms = [](clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    std::fprintf(stderr, "orvane startup: %.3f %.3f %s\n", ms(CLOCK_MONOTONIC), ms(CLOCK_THREAD_CPUTIME_ID), what);
    std::fflush(stderr);
}

class Window : public QWidget {
public:
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QWidget::paintEvent(e);
        if (!m_reported) {
            m_reported = true;
            mark("first paint event");
            // Reported as the program reports its page: when the loop is back
            // from the paint and the flush.
            const auto report = [this] {
                mark("home page painted");
                std::fputs("platform window: first page painted\n", stdout);
                std::fflush(stdout);
                if (painted)
                    painted();
            };
            if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance())
                QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, report, Qt::SingleShotConnection);
            else
                QTimer::singleShot(0, this, report);
        }
    }

private:
    bool m_reported = false;
};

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
    Window w;
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(new QLabel(QStringLiteral("Hello"), &w), 0, Qt::AlignCenter);
    w.setWindowTitle(QStringLiteral("platform window"));
    w.resize(1000, 650);
    w.setMinimumSize(1100, 650);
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
