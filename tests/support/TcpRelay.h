#pragma once

#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace orvane::testing {

// A TCP relay on 127.0.0.1 in front of a local server, forwarding both ways
// byte for byte: what stands between the client and its servers on a real
// network.
//
// stallOpenConnections() plays the network that silently went away (the peer
// stopped, a changed network, a NAT that forgot the connection): the
// connections open at that moment carry nothing more in either direction and
// are never closed, on either side, so neither end hears of it. Connections
// made later are forwarded as usual.
//
// With a certificate (useTls) it is a TLS front like a proxy that terminates
// TLS: clients speak TLS to it, and it forwards the plain bytes.
class TcpRelay : public QObject {
    Q_OBJECT
public:
    explicit TcpRelay(quint16 targetPort, QObject *parent = nullptr);
    ~TcpRelay() override;

    // Clients must speak TLS; the relay shows them this certificate (PEM files).
    bool useTls(const QString &certificatePem, const QString &keyPem);
    bool start();
    quint16 port() const;
    // "<scheme>://127.0.0.1:<port>"
    QString url(const QString &scheme) const;

    void stallOpenConnections();
    int connectionCount() const { return m_accepted; }
    int openConnections() const;
    int stalledConnections() const;
    // Clients whose TLS handshake failed (the client refused the certificate).
    int failedHandshakes() const { return m_failedHandshakes; }

    // A file of the TLS fixtures (tests/support/tls): "test-ca.pem", "localhost.pem", ...
    static QString tlsFixture(const QString &name);

private:
    struct Pair;
    void onClient(QTcpSocket *client);
    void forward(Pair &pair, QTcpSocket *from, QTcpSocket *to);
    void close(Pair &pair);

    quint16 m_target;
    std::unique_ptr<QTcpServer> m_server;
    QSslConfiguration m_tls;
    bool m_useTls = false;
    QList<std::shared_ptr<Pair>> m_pairs;
    int m_accepted = 0;
    int m_failedHandshakes = 0;
};

// The TLS trust of the process for one test: nothing from the machine's
// SSL_CERT_FILE / SSL_CERT_DIR, and what the test adds undone at its end.
class OperatorTrust {
public:
    OperatorTrust();
    ~OperatorTrust();
    OperatorTrust(const OperatorTrust &) = delete;
    OperatorTrust &operator=(const OperatorTrust &) = delete;
    // Sets `variable` ("SSL_CERT_FILE" or "SSL_CERT_DIR") and has the client
    // read it as at start-up; how many authorities it added.
    int trust(const char *variable, const QString &value);

private:
    QSslConfiguration m_saved;
};

} // namespace orvane::testing
