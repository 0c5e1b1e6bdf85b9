#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <memory>

class QWebSocket;
class QWebSocketServer;

namespace orvane::testing {

// A notification server on 127.0.0.1 (plain ws://) for the tests, the soak run
// and the demo backend: records every connection and frame, can push frames,
// and can play a server that ends every connection at once.
class FakeSocketServer : public QObject {
    Q_OBJECT
public:
    explicit FakeSocketServer(QObject *parent = nullptr);
    ~FakeSocketServer() override;

    // Listens on 127.0.0.1 (port 0 = any free port; the same port again after stop()).
    bool start(quint16 port = 0);
    // Closes the server and every client connection.
    void stop();
    bool isListening() const;
    quint16 port() const { return m_port; }
    // "ws://127.0.0.1:<port>": what the client's socketUrl setting takes.
    QString baseUrl() const;

    // Every accepted connection is closed right after the handshake.
    void setCloseImmediately(bool on) { m_closeImmediately = on; }
    // Only connections to this path are kept (empty = any).
    void setRequiredPath(const QString &path) { m_requiredPath = path; }

    int connectionCount() const { return m_connections; }
    int openClients() const;
    // The address of each accepted connection, in order (as the client sent it).
    QList<QUrl> requestUrls() const { return m_requestUrls; }
    // Every text frame received from clients, in order.
    QStringList frames() const { return m_frames; }
    int frameCount(const QString &text) const { return int(m_frames.count(text)); }
    // Forgets the recorded addresses and frames (long runs); connectionCount() keeps counting.
    void clearRecords()
    {
        m_requestUrls.clear();
        m_frames.clear();
    }

    // Sends a text frame to every open client; returns how many got it.
    int sendToAll(const QString &text);
    // {"type":"notification","message":message,"data":data}
    int pushNotification(const QString &message, const QByteArray &dataJson);

    bool waitForConnections(int n, int timeoutMs = 5000);
    bool waitForFrames(const QString &text, int n, int timeoutMs = 5000);

Q_SIGNALS:
    void clientConnected(const QUrl &requestUrl);
    void clientDisconnected();
    void frameReceived(const QString &text);

private:
    void onNewConnection();

    std::unique_ptr<QWebSocketServer> m_server;
    QList<QPointer<QWebSocket>> m_clients;
    QList<QUrl> m_requestUrls;
    QStringList m_frames;
    QString m_requiredPath;
    quint16 m_port = 0;
    int m_connections = 0;
    bool m_closeImmediately = false;
};

} // namespace orvane::testing
