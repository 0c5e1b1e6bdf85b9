/*
 * Runs a loopback server on its own thread that answers each request with a body meant to outlast
 * the client's patience, over plain HTTP or a WebSocket. A connection is read until its request is
 * whole, gets the head that fits the server's kind, and is then refilled each time the socket
 * reports bytes written. That goes on until the client leaves or a byte or time limit is reached.
 * The worker counts into its owner's fields from the server thread. start() has to succeed before
 * url() is of use.
 */
#include "StreamingServer.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace orvane::testing {

class StreamingServer::Worker : public QObject {
public:
    explicit Worker(StreamingServer *owner) : m_owner(owner) {}

    // Has to run on the worker's thread, because the server and its sockets belong to the thread
    // that creates them. Port 0 lets the system pick a free one, so a returned 0 can only mean
    // failure.
    quint16 listen()
    {
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, 0))
            return 0;
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server->nextPendingConnection())
                accept(s);
        });
        return m_server->serverPort();
    }

    // Ends every connection without a word to the handlers.
    void shutdown()
    {
        for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
            // abort() emits disconnected at once. Its handler would remove the entry from the hash
            // during this loop and count the connection as ended, so the handlers are cut off
            // first.
            QObject::disconnect(it.key(), nullptr, this, nullptr);
            it.key()->abort();
        }
        m_connections.clear();
        if (m_server)
            m_server->close();
    }

private:
    struct Connection {
        QByteArray request;
        bool streaming = false;
        qint64 sent = 0;
        qint64 fragments = 0;
        QElapsedTimer clock;
        // Set when the server itself ends the stream, so that the disconnect is not counted as cut
        // by the client.
        bool done = false;
    };

    bool webSocket() const
    {
        return m_owner->m_kind == Kind::WebSocketFrame || m_owner->m_kind == Kind::WebSocketFragments;
    }

    void accept(QTcpSocket *s)
    {
        // A small send buffer: what the kernel took is close to what the client got.
        s->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
        auto &c = m_connections[s];
        c.clock.start();
        // The handlers capture the socket and look the entry up again, since a reference into the
        // hash may not survive a later insertion.
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
        QObject::connect(s, &QTcpSocket::bytesWritten, this, [this, s](qint64 n) {
            Connection &c = m_connections[s];
            c.sent += n;
            m_owner->m_sent += n;
            pump(s);
        });
        QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
            const Connection c = m_connections.take(s);
            if (c.streaming && !c.done)
                ++m_owner->m_cut;
            ++m_owner->m_ended;
            s->deleteLater();
        });
    }

    void onRead(QTcpSocket *s)
    {
        Connection &c = m_connections[s];
        const QByteArray got = s->readAll();
        if (c.streaming)
            return; // the client's frames (a close among them) are not answered
        c.request += got;
        const qsizetype end = c.request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = c.request.left(end);
        // The request whole, its body included, before the answer starts.
        qsizetype length = 0;
        const QByteArray lower = head.toLower();
        if (const qsizetype at = lower.indexOf("content-length:"); at >= 0)
            length = lower.mid(at + 15, lower.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        // With a head of 100 bytes and a Content-Length of 12, the answer waits for 116 bytes:
        // head, blank line, body. Without the header the length stays 0 and the head alone is
        // enough.
        if (c.request.size() < end + 4 + length)
            return;
        c.streaming = true;
        if (webSocket()) {
            QByteArray key;
            for (const QByteArray &line : head.split('\n')) {
                if (line.toLower().startsWith("sec-websocket-key:"))
                    key = line.mid(18).trimmed();
            }
            // The handshake proof the WebSocket protocol asks for: SHA-1 over the client's key and
            // a fixed GUID, in Base64. A client rejects the upgrade if it does not match.
            const QByteArray accept =
                QCryptographicHash::hash(QByteArray(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"), QCryptographicHash::Sha1).toBase64();
            s->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " + accept +
                     "\r\n\r\n");
            if (m_owner->m_kind == Kind::WebSocketFrame) {
                // FIN, text; 127: a 64-bit length follows (2^40), unmasked.
                QByteArray h("\x81\x7f", 2);
                const quint64 length = quint64(1) << 40;
                // Highest byte first, as the protocol requires: 2^40 goes out as 0, 0, 1 and five
                // more zeros.
                for (int i = 7; i >= 0; --i)
                    h.append(char((length >> (8 * i)) & 0xff));
                s->write(h);
            }
        } else {
            QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: " + m_owner->m_type + "\r\n";
            // Either a length of 1 GiB is announced, or none, in which case the body lasts until
            // the connection closes.
            answer += m_owner->m_kind == Kind::HttpAnnounced ? "Content-Length: 1073741824\r\n\r\n" : "Connection: close\r\n\r\n";
            s->write(answer);
        }
        pump(s);
    }

    void pump(QTcpSocket *s)
    {
        Connection &c = m_connections[s];
        if (!c.streaming || c.done)
            return;
        if (c.sent >= giveUpBytes || c.clock.elapsed() > 60000) {
            c.done = true;
            // Data already queued is still sent, and its bytesWritten leads back here; done keeps
            // more from being added.
            s->disconnectFromHost();
            return;
        }
        static const QByteArray chunk(16 * 1024, 'x');
        // Bounds what is queued in memory. From an empty queue that is four chunks of 16 KiB, or a
        // single fragment, whose 4 header bytes and 65535 of payload already pass the mark.
        while (s->bytesToWrite() < 64 * 1024) {
            if (m_owner->m_kind == Kind::WebSocketFragments) {
                // 64 KiB a fragment: the first a text frame, the rest continuations, none final.
                QByteArray f;
                f.append(char(c.fragments == 0 ? 0x01 : 0x00));
                f.append(char(126));
                f.append(char(0xff)).append(char(0xff));
                f += QByteArray(0xffff, 'x');
                ++c.fragments;
                s->write(f);
            } else {
                s->write(chunk);
            }
        }
    }

    StreamingServer *m_owner;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, Connection> m_connections;
};

StreamingServer::StreamingServer(Kind kind, QByteArray contentType) : m_kind(kind), m_type(std::move(contentType)) {}

StreamingServer::~StreamingServer()
{
    if (!m_thread)
        return;
    // The worker is deleted on its own thread, along with its server and sockets. This must come
    // before quit(): with no event loop left, the blocking call would never return. A null thread
    // above means start() was never called.
    QMetaObject::invokeMethod(m_worker, [w = m_worker] {
        w->shutdown();
        delete w;
    }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

bool StreamingServer::start()
{
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("StreamingServer"));
    m_worker = new Worker(this);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    quint16 port = 0;
    // Blocks until listen() is done, because the lambda writes to a local variable by reference.
    QMetaObject::invokeMethod(m_worker, [this, &port] { port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
    m_port = port;
    return port != 0;
}

QUrl StreamingServer::url(const QString &path) const
{
    const bool ws = m_kind == Kind::WebSocketFrame || m_kind == Kind::WebSocketFragments;
    // The path follows the port directly, so it needs its leading slash. It is filled in last, so
    // percent escapes in it are not taken for placeholders.
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(ws ? QStringLiteral("ws") : QStringLiteral("http")).arg(m_port).arg(path));
}

} // namespace orvane::testing
