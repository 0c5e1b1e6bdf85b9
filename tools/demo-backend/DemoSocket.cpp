/*
 * Accepts WebSocket clients on the local machine and sends them all the same JSON notification.
 * Accepted sockets go into m_clients and leave it on disconnect; push() builds one frame and walks
 * that list, whether a caller or the timer started it. Before listen() there is no server, so
 * port() gives 0.
 */
#include "DemoSocket.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

DemoSocket::DemoSocket(QString sampleFile, QObject *parent) : QObject(parent), m_sampleFile(std::move(sampleFile))
{
    // The timer passes no body, so these pushes use the sample file.
    connect(&m_timer, &QTimer::timeout, this, [this] { push(); });
}

// Defined here because unique_ptr needs the complete QWebSocketServer, which the header only
// declares.
DemoSocket::~DemoSocket() = default;

bool DemoSocket::listen(quint16 port)
{
    m_server = std::make_unique<QWebSocketServer>(QStringLiteral("orvane-demo-socket"), QWebSocketServer::NonSecureMode);
    connect(m_server.get(), &QWebSocketServer::newConnection, this, &DemoSocket::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 DemoSocket::port() const { return m_server ? m_server->serverPort() : 0; }

void DemoSocket::pushEvery(int seconds)
{
    // Zero or less changes nothing; it does not stop a timer already running.
    if (seconds > 0)
        m_timer.start(seconds * 1000);
}

void DemoSocket::onNewConnection()
{
    while (m_server->hasPendingConnections()) {
        QWebSocket *c = m_server->nextPendingConnection();
        const QUrl url = c->requestUrl();
        // The match is exact: /socket?userId=7 passes, /socket/ is refused.
        if (url.path() != QLatin1String("/socket")) {
            c->close(QWebSocketProtocol::CloseCodePolicyViolated);
            c->deleteLater();
            continue;
        }
        const QString user = QUrlQuery(url).queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded);
        qInfo("demo socket: a client connected (user ...%s)", qPrintable(user.right(2)));
        // The socket came as a child of the server; now it belongs to this object.
        c->setParent(this);
        m_clients.append(c);
        connect(c, &QWebSocket::textMessageReceived, c, [c](const QString &text) {
            // The client pings every 20 s; nothing else is expected from it.
            if (text != QLatin1String("{\"type\":\"ping\"}"))
                qInfo("demo socket: unexpected frame of %lld bytes", qlonglong(text.size()));
            Q_UNUSED(c);
        });
        connect(c, &QWebSocket::disconnected, this, [this, c] {
            m_clients.removeAll(QPointer<QWebSocket>(c));
            // Deferred, since the socket is still emitting this signal.
            c->deleteLater();
            qInfo("demo socket: a client left");
        });
    }
}

QByteArray DemoSocket::frameFor(const QByteArray &body) const
{
    QJsonObject in = QJsonDocument::fromJson(body).object();
    // Without a string message the sample replaces the whole body, its data included. If the
    // sample cannot be opened, the body's data stays and goes out with the default message.
    if (!in.value(QStringLiteral("message")).isString()) {
        QFile f(m_sampleFile);
        if (f.open(QIODevice::ReadOnly))
            in = QJsonDocument::fromJson(f.readAll()).object();
    }
    QJsonObject frame{{QStringLiteral("type"), QStringLiteral("notification")},
                      {QStringLiteral("message"), in.value(QStringLiteral("message")).toString(QStringLiteral("Demo notification"))}};
    if (in.value(QStringLiteral("data")).isObject())
        frame.insert(QStringLiteral("data"), in.value(QStringLiteral("data")));
    return QJsonDocument(frame).toJson(QJsonDocument::Compact);
}

int DemoSocket::push(const QByteArray &body)
{
    const QString frame = QString::fromUtf8(frameFor(body));
    int n = 0;
    // Counts frames the socket accepted for sending, not confirmed receipt.
    for (const QPointer<QWebSocket> &c : std::as_const(m_clients))
        if (c && c->state() == QAbstractSocket::ConnectedState && c->sendTextMessage(frame) > 0)
            ++n;
    qInfo("demo socket: pushed a notification to %d client(s)", n);
    return n;
}
