/*
 * Listens on a loopback port and gives each accepted client its own socket to the target port,
 * then copies bytes between the two as socket signals arrive. The signal handlers share one record
 * per connection, whose stalled and closed flags decide whether bytes are passed on, swallowed or
 * left waiting. TLS has to be set up before the relay starts, because starting picks the kind of
 * server. The last part swaps the process-wide TLS defaults for one test and puts them back.
 */
#include "TcpRelay.h"

#include "net/TlsTrust.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

namespace orvane::testing {

// Guarded pointers, because close() has the sockets deleted while the record itself stays in
// m_pairs for the counts.
struct TcpRelay::Pair {
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> upstream;
    bool stalled = false;
    bool closed = false;
};

TcpRelay::TcpRelay(quint16 targetPort, QObject *parent) : QObject(parent), m_target(targetPort) {}

TcpRelay::~TcpRelay()
{
    for (const auto &p : m_pairs)
        for (QTcpSocket *s : {p->client.data(), p->upstream.data()})
            if (s) {
                // Cut off first: abort() emits disconnected, which would call close() in the
                // middle of the destruction.
                s->disconnect(this);
                s->abort();
            }
}

QString TcpRelay::tlsFixture(const QString &name)
{
    return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tests/support/tls/") + name;
}

bool TcpRelay::useTls(const QString &certificatePem, const QString &keyPem)
{
    QFile cert(certificatePem);
    QFile key(keyPem);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    const QSslCertificate c(cert.readAll(), QSsl::Pem);
    // Only an elliptic-curve key is read; a PEM key of another kind comes out null and fails the
    // call.
    const QSslKey k(key.readAll(), QSsl::Ec, QSsl::Pem);
    if (c.isNull() || k.isNull())
        return false;
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.setLocalCertificate(c);
    m_tls.setPrivateKey(k);
    m_tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_useTls = true;
    return true;
}

bool TcpRelay::start()
{
    if (m_useTls) {
        auto *ssl = new QSslServer;
        ssl->setSslConfiguration(m_tls);
        connect(ssl, &QSslServer::errorOccurred, this, [this](QSslSocket *, QAbstractSocket::SocketError) { ++m_failedHandshakes; });
        m_server.reset(ssl);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // A TLS socket becomes pending only after its handshake, so onClient() gets readable plain
    // bytes. The loop takes every waiting socket, as one signal may stand for several.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection())
            onClient(s);
    });
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 TcpRelay::port() const { return m_server ? m_server->serverPort() : 0; }

QString TcpRelay::url(const QString &scheme) const
{
    return scheme + QStringLiteral("://127.0.0.1:") + QString::number(port());
}

void TcpRelay::onClient(QTcpSocket *client)
{
    ++m_accepted;
    // Taken from the server, so the socket's life no longer hangs on m_server.
    client->setParent(this);
    auto pair = std::make_shared<Pair>();
    pair->client = client;
    auto *upstream = new QTcpSocket(this);
    pair->upstream = upstream;
    m_pairs.append(pair);
    // The handlers may keep this raw pointer because records are never removed from m_pairs.
    Pair *p = pair.get();
    connect(client, &QTcpSocket::readyRead, this, [this, p] { forward(*p, p->client, p->upstream); });
    connect(upstream, &QTcpSocket::readyRead, this, [this, p] { forward(*p, p->upstream, p->client); });
    // What the client sent before the server was reached goes once it is.
    connect(upstream, &QTcpSocket::connected, this, [this, p] { forward(*p, p->client, p->upstream); });
    for (QTcpSocket *s : {client, static_cast<QTcpSocket *>(upstream)})
        connect(s, &QTcpSocket::disconnected, this, [this, p] { close(*p); });
    // A refused connection was never connected, so no disconnected signal follows and the client
    // would be left waiting.
    connect(upstream, &QTcpSocket::errorOccurred, this, [this, p](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::ConnectionRefusedError)
            close(*p);
    });
    upstream->connectToHost(QHostAddress::LocalHost, m_target);
    // Bytes that came before readyRead was connected raise no new signal.
    forward(*p, client, upstream);
}

void TcpRelay::forward(Pair &pair, QTcpSocket *from, QTcpSocket *to)
{
    if (!from)
        return;
    if (pair.stalled) {
        from->readAll(); // swallowed: it never reaches the other end
        return;
    }
    if (!to || to->state() != QAbstractSocket::ConnectedState)
        return; // kept in `from` until the other end is there
    const QByteArray bytes = from->readAll();
    if (!bytes.isEmpty())
        to->write(bytes);
}

void TcpRelay::close(Pair &pair)
{
    // A stalled connection never tells either end.
    if (pair.stalled || pair.closed)
        return;
    // Set before disconnecting, since disconnected can fire at once and lead back here.
    pair.closed = true;
    for (QTcpSocket *s : {pair.client.data(), pair.upstream.data()}) {
        if (!s)
            continue;
        if (s->state() == QAbstractSocket::ConnectedState)
            s->disconnectFromHost();
        // Deferred, because this often runs inside a signal of the same socket.
        s->deleteLater();
    }
}

void TcpRelay::stallOpenConnections()
{
    for (const auto &p : std::as_const(m_pairs))
        if (!p->closed)
            p->stalled = true;
}

// Looks at the client's side only: with one closed, one stalled and one normal connection it gives
// 2, as long as the stalled client stays connected.
int TcpRelay::openConnections() const
{
    int n = 0;
    for (const auto &p : m_pairs)
        n += !p->closed && p->client && p->client->state() == QAbstractSocket::ConnectedState;
    return n;
}

// The flag is never taken back, so a stalled connection still counts after its client has left.
int TcpRelay::stalledConnections() const
{
    int n = 0;
    for (const auto &p : m_pairs)
        n += p->stalled;
    return n;
}

OperatorTrust::OperatorTrust()
{
    qunsetenv("SSL_CERT_FILE");
    qunsetenv("SSL_CERT_DIR");
    if (QSslSocket::supportsSsl())
        m_saved = QSslConfiguration::defaultConfiguration();
}

OperatorTrust::~OperatorTrust()
{
    qunsetenv("SSL_CERT_FILE");
    qunsetenv("SSL_CERT_DIR");
    // The client's trust follows the variables: unset again, as they were.
    TlsTrust::addOperatorCertificates();
    // Last, so the saved defaults replace whatever the call above left in them.
    if (QSslSocket::supportsSsl())
        QSslConfiguration::setDefaultConfiguration(m_saved);
}

int OperatorTrust::trust(const char *variable, const QString &value)
{
    qputenv(variable, value.toUtf8());
    return TlsTrust::addOperatorCertificates();
}

} // namespace orvane::testing
