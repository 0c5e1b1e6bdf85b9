#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QWebSocket;
class QWebSocketServer;

// The demo's notification server: a plain WebSocket on 127.0.0.1 at "/socket"
// (the client's socketUrl setting: ws://127.0.0.1:<port>). It pushes a sample
// notification to every connected client on demand (POST /demo/push on the demo
// backend) or every few seconds.
class DemoSocket : public QObject {
    Q_OBJECT
public:
    explicit DemoSocket(QString sampleFile, QObject *parent = nullptr);
    ~DemoSocket() override;

    bool listen(quint16 port);
    quint16 port() const;
    // Pushes one notification frame. `body` may be {"message":..., "data":{...}};
    // empty or unreadable = the sample file. Returns how many clients got it.
    int push(const QByteArray &body = {});
    void pushEvery(int seconds);

private:
    void onNewConnection();
    QByteArray frameFor(const QByteArray &body) const;

    QString m_sampleFile;
    std::unique_ptr<QWebSocketServer> m_server;
    QList<QPointer<QWebSocket>> m_clients;
    QTimer m_timer;
};
