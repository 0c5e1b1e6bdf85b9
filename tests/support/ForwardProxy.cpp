/*
 * Accepts clients on a loopback port, reads one request head from each, and joins the client to an
 * upstream socket through which bytes then pass unread in both directions. onClient() collects the
 * head, onHeader() decides between a tunnel and a rewritten plain request and opens the upstream,
 * and close() ends both sides. The two sockets share a Link, owned by m_links; the signal handlers
 * hold it weakly and check its closed flag before they touch a socket. ApplicationProxy is
 * separate: it swaps the process-wide Qt proxy for the length of a scope.
 */
#include "ForwardProxy.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace orvane::testing {

// One client and the upstream opened for it. A closed Link stays in m_links until the proxy is
// destroyed, while its sockets go earlier through deleteLater(), hence the QPointers.
struct ForwardProxy::Link {
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> upstream;
    QByteArray header; // the client's request head, until it is complete
    QByteArray pending; // what goes upstream once it is connected
    bool tunnel = false;
    bool closed = false;
};

ForwardProxy::ForwardProxy(QObject *parent) : QObject(parent) {}

ForwardProxy::~ForwardProxy()
{
    for (const auto &l : m_links)
        for (QTcpSocket *s : {l->client.data(), l->upstream.data()})
            if (s) {
                // Without this, abort() could emit disconnected() and run close() on a socket that
                // is about to be deleted here.
                s->disconnect(this);
                s->abort();
                delete s;
            }
}

bool ForwardProxy::start()
{
    m_server = std::make_unique<QTcpServer>();
    if (!m_server->listen(QHostAddress::LocalHost))
        return false;
    connect(m_server.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *c = m_server->nextPendingConnection())
            onClient(c);
    });
    return true;
}

quint16 ForwardProxy::port() const { return m_server ? m_server->serverPort() : 0; }

QNetworkProxy ForwardProxy::proxy() const
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port());
}

// Stored in lower case because onHeader() looks the host up in lower case.
void ForwardProxy::route(const QString &host, quint16 port) { m_routes.insert(host.toLower(), port); }

int ForwardProxy::openTunnels() const
{
    int n = 0;
    // A tunnel counts from the moment its CONNECT is parsed, even while the upstream is still
    // connecting.
    for (const auto &l : m_links)
        n += l->tunnel && !l->closed;
    return n;
}

void ForwardProxy::onClient(QTcpSocket *client)
{
    // The socket comes as a child of m_server; without a parent its life is managed by close() and
    // the destructor alone.
    client->setParent(nullptr);
    auto link = std::make_shared<Link>();
    link->client = client;
    m_links << link;
    std::weak_ptr<Link> weak = link;
    connect(client, &QTcpSocket::readyRead, this, [this, weak] {
        auto l = weak.lock();
        if (!l || l->closed)
            return;
        // Client bytes have three destinations, by stage: the upstream once it is connected,
        // pending while it is connecting, and header while there is no upstream yet.
        if (l->upstream && l->upstream->state() == QAbstractSocket::ConnectedState && l->header.isEmpty()) {
            l->upstream->write(l->client->readAll());
            return;
        }
        if (l->upstream) {
            l->pending += l->client->readAll();
            return;
        }
        l->header += l->client->readAll();
        if (l->header.contains("\r\n\r\n"))
            onHeader(l);
        else if (l->header.size() > 64 * 1024)
            close(l);
    });
    connect(client, &QTcpSocket::disconnected, this, [this, weak] {
        if (auto l = weak.lock())
            close(l);
    });
}

void ForwardProxy::onHeader(const std::shared_ptr<Link> &link)
{
    const qsizetype end = link->header.indexOf("\r\n\r\n") + 4;
    const QByteArray head = link->header.left(end);
    // Whatever came in behind the blank line, such as a request body or the first bytes for a
    // tunnel, must go upstream after the head.
    const QByteArray rest = link->header.mid(end);
    link->header.clear();
    QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3) {
        close(link);
        return;
    }
    const QByteArray method = requestLine.at(0);
    const QByteArray target = requestLine.at(1);
    // Recorded before the refusal below, so passed() lists refused requests too.
    m_passed << QString::fromLatin1(method + ' ' + target);
    if (m_refusing) {
        link->client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        link->client->disconnectFromHost();
        return;
    }
    QString host;
    quint16 port = 0;
    QByteArray forwarded;
    if (method == "CONNECT") {
        // The leading "//" makes QUrl read "host:443" as host and port; without it "host" would be
        // taken for a scheme.
        const QUrl u(QStringLiteral("//") + QString::fromLatin1(target));
        host = u.host();
        port = quint16(u.port());
        link->tunnel = true;
    } else {
        const QUrl u(QString::fromLatin1(target));
        if (u.scheme() != QLatin1String("http") || u.host().isEmpty()) {
            link->client->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            link->client->disconnectFromHost();
            return;
        }
        host = u.host();
        port = quint16(u.port(80));
        // The origin's form of the request: its path, one request per connection.
        QByteArray path = u.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        if (!path.startsWith('/'))
            path.prepend('/');
        forwarded = method + ' ' + path + ' ' + requestLine.at(2) + "\r\n";
        // Starts at 1 to skip the request line. The client's connection headers are dropped in
        // favour of "Connection: close" below: after this head bytes are copied unread, so a
        // second request on the same connection would be neither recorded nor rewritten.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
            if (line.isEmpty() || name == "proxy-connection" || name == "connection" || name == "keep-alive")
                continue;
            forwarded += line + "\r\n";
        }
        forwarded += "Connection: close\r\n\r\n";
    }
    const auto routed = m_routes.constFind(host.toLower());
    QString address = host;
    if (routed != m_routes.constEnd()) {
        address = QStringLiteral("127.0.0.1");
        port = *routed;
    }
    auto *upstream = new QTcpSocket;
    link->upstream = upstream;
    // For CONNECT, forwarded is empty, so the target sees nothing of the proxy's own exchange.
    link->pending = forwarded + rest + link->client->readAll();
    std::weak_ptr<Link> weak = link;
    connect(upstream, &QTcpSocket::connected, this, [weak] {
        auto l = weak.lock();
        if (!l || l->closed)
            return;
        // The tunnel's client waits for this answer before it sends its own data, so it must come
        // ahead of any upstream bytes. A plain request gets the origin's status line instead.
        if (l->tunnel)
            l->client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        l->upstream->write(l->pending);
        l->pending.clear();
    });
    connect(upstream, &QTcpSocket::readyRead, this, [weak] {
        auto l = weak.lock();
        if (l && !l->closed && l->client)
            l->client->write(l->upstream->readAll());
    });
    connect(upstream, &QTcpSocket::errorOccurred, this, [this, weak](QAbstractSocket::SocketError e) {
        auto l = weak.lock();
        if (!l || l->closed)
            return;
        // The remote side closing is the normal end of an exchange. A refused port or an unknown
        // host name gets the 502, for a tunnel in place of the 200.
        if (e != QAbstractSocket::RemoteHostClosedError && l->upstream->state() != QAbstractSocket::ConnectedState)
            l->client->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        close(l);
    });
    connect(upstream, &QTcpSocket::disconnected, this, [this, weak] {
        if (auto l = weak.lock())
            close(l);
    });
    upstream->connectToHost(address, port);
}

void ForwardProxy::close(const std::shared_ptr<Link> &link)
{
    if (link->closed)
        return;
    // Set before the sockets are touched, because disconnectFromHost() can emit disconnected() and
    // lead straight back here.
    link->closed = true;
    for (QTcpSocket *s : {link->client.data(), link->upstream.data()}) {
        if (!s)
            continue;
        if (s->state() == QAbstractSocket::ConnectedState)
            s->disconnectFromHost();
        s->deleteLater();
    }
}

ApplicationProxy::ApplicationProxy(const QNetworkProxy &proxy)
    : m_saved(QNetworkProxy::applicationProxy()), m_savedSystem(QNetworkProxyFactory::usesSystemConfiguration())
{
    QNetworkProxy::setApplicationProxy(proxy);
}

ApplicationProxy::~ApplicationProxy()
{
    QNetworkProxy::setApplicationProxy(m_saved);
    // Has to follow setApplicationProxy(), which would switch the system configuration off again.
    if (m_savedSystem)
        QNetworkProxyFactory::setUseSystemConfiguration(true);
}

} // namespace orvane::testing
