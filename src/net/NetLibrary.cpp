/*
 * Chooses, once per process, the table of factory functions through which HTTP, TCP and WebSocket
 * objects are made. netLibrary() tries to load the network library and accepts its entry only if
 * version and functions fit; otherwise it returns the offline table defined here. The offline
 * classes implement the same interfaces, so callers need no special case: asynchronous calls
 * report failure from the event loop, blocking ones return at once.
 */
#include "net/NetLibrary.h"

#include "core/LibraryBeside.h"

#include <QAbstractSocket>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace orvane::net {

namespace {
// Without the network library every request and connection fails at once, as
// with no network: the screens show their failure pages instead of waiting.
const QString kMissing = QStringLiteral("the network library is missing");

class OfflineHttp : public QObject, public HttpClient {
public:
    explicit OfflineHttp(QObject *parent) : QObject(parent) {}
    QObject *object() override { return this; }
    HttpTransfer *send(const HttpCall &call, QObject *context, HttpEvents events) override
    {
        auto *transfer = new Transfer(this);
        // Runs on a later turn of the event loop, so the caller has the returned transfer in hand
        // before finished is called. If the context is destroyed first, finished is not called.
        QTimer::singleShot(0, context ? context : this, [transfer, url = call.url, finished = std::move(events.finished)] {
            // Only takes effect back in the event loop, so the transfer is still valid while
            // finished runs.
            transfer->deleteLater();
            HttpAnswer a;
            // The status stays invalid, which marks an answer that never had a status line.
            a.error = int(QNetworkReply::UnknownNetworkError);
            a.errorText = kMissing;
            a.url = url;
            if (finished)
                finished(a);
        });
        return transfer;
    }

private:
    class Transfer : public QObject, public HttpTransfer {
    public:
        using QObject::QObject;
        QObject *object() override { return this; }
        // Nothing is under way to stop; the failure already planned by send() still arrives.
        void abort() override {}
    };
};

class OfflineTcp : public QObject, public TcpLink {
public:
    explicit OfflineTcp(QObject *parent) : QObject(parent) {}
    QObject *object() override { return this; }
    void setEvents(QObject *context, TcpEvents events) override
    {
        // A QPointer, so it turns null when the context is destroyed and the handlers are then
        // skipped.
        m_context = context;
        m_events = std::move(events);
    }
    void connectToHost(const QString &, quint16) override
    {
        // Timed on this object, so a link deleted meanwhile is never touched.
        QTimer::singleShot(0, this, [this] {
            if (m_context && m_events.error)
                m_events.error(int(QAbstractSocket::NetworkError));
        });
    }
    int state() const override { return int(QAbstractSocket::UnconnectedState); }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    // -1 tells the caller that nothing was taken, unlike 0 bytes written.
    qint64 write(const QByteArray &) override { return -1; }
    qint64 bytesToWrite() const override { return 0; }
    void disconnectFromHost() override {}
    void abort() override {}
    bool waitForConnected(int) override { return false; }
    bool waitForBytesWritten(int) override { return false; }
    // True because the link is never connected, so there is no end to wait for.
    bool waitForDisconnected(int) override { return true; }

private:
    QPointer<QObject> m_context;
    TcpEvents m_events;
};

class OfflineListener : public QObject, public TcpListener {
public:
    explicit OfflineListener(QObject *parent) : QObject(parent) {}
    QObject *object() override { return this; }
    void setNewConnection(QObject *, std::function<void(TcpLink *)>) override {}
    // Fails at once; errorString() then gives the reason.
    bool listen(quint16) override { return false; }
    QString errorString() const override { return kMissing; }
    bool isListening() const override { return false; }
    quint16 port() const override { return 0; }
    void close() override {}
};

class OfflineWebSocket : public QObject, public WebSocketLink {
public:
    explicit OfflineWebSocket(QObject *parent) : QObject(parent) {}
    QObject *object() override { return this; }
    void setEvents(QObject *context, WebSocketEvents events) override
    {
        m_context = context;
        m_events = std::move(events);
    }
    void open(const QUrl &) override
    {
        // Reports error first and disconnected after it, both later than open() itself, so the
        // caller has finished its own set-up by then.
        QTimer::singleShot(0, this, [this] {
            if (m_context && m_events.error)
                m_events.error(int(QAbstractSocket::NetworkError));
            // Tested again because the error handler may have destroyed the context.
            if (m_context && m_events.disconnected)
                m_events.disconnected();
        });
    }
    qint64 sendText(const QString &) override { return -1; }
    int state() const override { return int(QAbstractSocket::UnconnectedState); }
    int error() const override { return int(QAbstractSocket::NetworkError); }
    QString errorString() const override { return kMissing; }
    void close() override {}
    void abort() override {}

private:
    QPointer<QObject> m_context;
    WebSocketEvents m_events;
};

// The values follow the field order of NetEntry. Each function is set, even the TLS one that does
// nothing, so callers can use the entry without null checks. Error 1 is named "SocketError1".
const NetEntry offline{netEntryVersion,
                       [](QObject *parent) -> HttpClient * { return new OfflineHttp(parent); },
                       [](QObject *parent) -> TcpLink * { return new OfflineTcp(parent); },
                       [](QObject *parent) -> TcpListener * { return new OfflineListener(parent); },
                       [](QObject *parent) -> WebSocketLink * { return new OfflineWebSocket(parent); },
                       [] {},
                       [](int error) { return QStringLiteral("SocketError%1").arg(error); }};
} // namespace

const NetEntry &netLibrary()
{
    // Loading is tried once; whichever table comes out stays for the whole process, so objects of
    // both kinds are never mixed.
    static const NetEntry *entry = [] {
#ifdef ORVANE_NET_BUILD_PATH
        const QString buildPath = QStringLiteral(ORVANE_NET_BUILD_PATH);
#else
        const QString buildPath;
#endif
        QString why;
        const auto accept = [](const NetEntry &n) {
            // The version is compared first: with another version the remaining fields may be laid
            // out differently and are not read. An entry of version 1 is refused while
            // netEntryVersion is 2, as is one with a null function.
            return n.version == netEntryVersion && n.makeHttpClient && n.makeTcpLink && n.makeTcpListener &&
                   n.makeWebSocket && n.prepareTls && n.socketErrorName;
        };
        if (const auto *e = loadEntryBeside<NetEntry>(QStringLiteral("liborvane_net.so"), buildPath, "orvane_net_entry",
                                                      accept, &why))
            return e;
        qCCritical(lcNet).noquote() << "no request or connection can be made: liborvane_net.so" << why;
        return &offline;
    }();
    return *entry;
}

} // namespace orvane::net
