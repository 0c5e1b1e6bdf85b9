#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>

class QThread;

namespace orvane::testing {

// A hostile server on 127.0.0.1, on a thread of its own, so it goes on
// sending while the client's window thread is busy: it answers the first
// request with a body that never ends, written as fast as the connection
// takes it, and counts every byte the kernel took from it. How much it sent
// before the client cut the connection tells whether the client's bound held
// while the answer arrived or only once its window thread looked.
//
// Its kinds of answer:
//  - HttpAnnounced: status 200 with a Content-Length far beyond any bound;
//  - HttpUnannounced: status 200, no length, the body ends with the connection;
//  - WebSocketFrame: a WebSocket handshake, then one text frame that claims
//    2^40 bytes and streams them;
//  - WebSocketFragments: a WebSocket handshake, then a text message of 64 KiB
//    fragments that never ends.
// A close frame of the client is not answered (a hostile server ignores it):
// only the end of the connection stops the stream. Each connection gives up
// by itself after 1 GiB or 60 s.
class StreamingServer {
public:
    enum class Kind { HttpAnnounced, HttpUnannounced, WebSocketFrame, WebSocketFragments };

    explicit StreamingServer(Kind kind, QByteArray contentType = "application/json");
    ~StreamingServer();

    bool start();
    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port><path>, or ws:// for the WebSocket kinds.
    QUrl url(const QString &path = QStringLiteral("/orvane-new/ws-endless")) const;

    // Bytes the kernel took from the server, over every connection (the head included).
    qint64 sent() const { return m_sent.load(); }
    // Connections the client ended while the body was still coming.
    int cut() const { return m_cut.load(); }
    // Connections that have ended, however.
    int ended() const { return m_ended.load(); }

    static constexpr qint64 giveUpBytes = 1024LL * 1024 * 1024;

private:
    class Worker;
    Kind m_kind;
    QByteArray m_type;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
    Worker *m_worker = nullptr;
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_cut{0};
    std::atomic<int> m_ended{0};
};

} // namespace orvane::testing
