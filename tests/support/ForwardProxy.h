#pragma once

#include <QHash>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QStringList>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace orvane::testing {

// An HTTP forward proxy on 127.0.0.1, as a company network puts in front of
// the internet: CONNECT host:port opens a tunnel that carries bytes both ways,
// a request with an absolute address ("GET http://host:port/path") is sent on
// to that host. Every request it received is recorded in order, as
// "CONNECT host:port" or "<method> <absolute address>".
//
// Host names are looked up in the proxy's own table (route()) before the
// system's, so a test can name a host nobody's resolver knows: the client then
// has to go through the proxy, as it would for a public name.
class ForwardProxy : public QObject {
    Q_OBJECT
public:
    explicit ForwardProxy(QObject *parent = nullptr);
    ~ForwardProxy() override;

    bool start();
    quint16 port() const;
    // The proxy to give Qt (QNetworkProxy::setApplicationProxy or a socket's setProxy).
    QNetworkProxy proxy() const;
    // Connections to `host` go to 127.0.0.1:`port` instead (any port the client names).
    void route(const QString &host, quint16 port);
    // Answers every request "403 Forbidden" and forwards nothing.
    void setRefusing(bool refusing) { m_refusing = refusing; }

    QStringList passed() const { return m_passed; }
    int openTunnels() const;

private:
    struct Link;
    void onClient(QTcpSocket *client);
    void onHeader(const std::shared_ptr<Link> &link);
    void close(const std::shared_ptr<Link> &link);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, quint16> m_routes;
    QList<std::shared_ptr<Link>> m_links;
    QStringList m_passed;
    bool m_refusing = false;
};

// The process's application proxy for one test; the one before is back at its end.
class ApplicationProxy {
public:
    explicit ApplicationProxy(const QNetworkProxy &proxy);
    ~ApplicationProxy();
    ApplicationProxy(const ApplicationProxy &) = delete;
    ApplicationProxy &operator=(const ApplicationProxy &) = delete;

private:
    QNetworkProxy m_saved;
    bool m_savedSystem = false;
};

} // namespace orvane::testing
