#pragma once

// Qt Network and Qt WebSockets, with the libraries behind them (Kerberos,
// proxy support, name resolution), are ten libraries the loader would map and
// bind before main, some 1.5 ms of every start, while fontconfig could not yet
// start beside it. They are used by the program's own network library,
// liborvane_net.so beside the program, which main() loads right after the
// application object, with fontconfig already starting on a thread of its own.
// This header is its whole interface: the program talks to the network
// through these classes only and does not link Qt Network (it sees its headers
// for the enums). Header-only: the library links Qt alone and nothing of the
// program.
//
// Each object stands for one Qt object (a reply, a socket, a server, a
// manager): `object()` is that QObject, for lifetime (QPointer, deleteLater,
// parents); the interface pointer is valid as long as it lives. Events reach
// std::function members, set before the object is used, on the thread of the
// `context` they were set with and never once that context is gone. Numbers
// are Qt's own (QNetworkReply::NetworkError, QAbstractSocket::SocketState and
// SocketError), so the enums of those headers can be used on them.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace orvane::net {

// ---- HTTP ---------------------------------------------------------------

// One request.
struct HttpCall {
    QByteArray verb = "GET"; // GET, POST, PUT, DELETE or another verb
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int timeoutMs = 0;                  // transfer time-out, 0: none
    bool noLessSafeRedirects = false;   // redirects never to a less safe scheme
    bool withoutCredentials = false;    // no cookie sent or kept, no credentials reused
    qint64 maxBytes = -1;               // more than this announced or arriving: aborted (`tooLarge`)
};

// What a finished request came to, as its reply tells it.
struct HttpAnswer {
    QVariant status;     // the HTTP status (invalid: no status line came)
    int error = 0;       // QNetworkReply::NetworkError
    QString errorText;   // Qt's text; it can name the host
    int timeoutMs = 0;   // the request's transfer time-out
    QUrl url;
    bool tooLarge = false;
    bool open = false;   // the reply was still readable when it finished
    QByteArray body;     // all of it, unless the body went to HttpEvents::data
};

struct HttpEvents {
    // Progress and pieces of the body come while the request runs, also when
    // the context is gone: they may abort it, and touch nothing the context owns.
    std::function<void(qint64 received, qint64 total)> downloadProgress;
    // Set: each piece of the body comes here as it arrives, and the answer
    // carries none.
    std::function<void(const QByteArray &piece)> data;
    // Once, when the request has ended (answered, failed or aborted), unless
    // the context is gone by then.
    std::function<void(const HttpAnswer &answer)> finished;
};

// A request on its way; valid until its `finished` has run.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
    virtual QObject *object() = 0; // the QNetworkReply
    virtual void abort() = 0;
};

// One QNetworkAccessManager, living in the thread that made it.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual QObject *object() = 0; // the QNetworkAccessManager; its replies are its children
    virtual HttpTransfer *send(const HttpCall &call, QObject *context, HttpEvents events) = 0;
};

// ---- TCP ----------------------------------------------------------------

struct TcpEvents {
    std::function<void()> connected;
    std::function<void()> readyRead;
    std::function<void()> disconnected;
    std::function<void(int socketError)> error;
};

// One QTcpSocket.
class TcpLink {
public:
    virtual ~TcpLink() = default;
    virtual QObject *object() = 0;
    virtual void setEvents(QObject *context, TcpEvents events) = 0;
    virtual void connectToHost(const QString &host, quint16 port) = 0;
    virtual int state() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual qint64 write(const QByteArray &bytes) = 0;
    virtual qint64 bytesToWrite() const = 0;
    virtual void disconnectFromHost() = 0;
    virtual void abort() = 0;
    // Blocking forms, for a second instance that has no event loop yet.
    virtual bool waitForConnected(int ms) = 0;
    virtual bool waitForBytesWritten(int ms) = 0;
    virtual bool waitForDisconnected(int ms) = 0;
};

// One QTcpServer on 127.0.0.1; each connection it takes is a TcpLink, a
// child of the server until the taker re-parents or deletes it.
class TcpListener {
public:
    virtual ~TcpListener() = default;
    virtual QObject *object() = 0;
    virtual void setNewConnection(QObject *context, std::function<void(TcpLink *link)> taken) = 0;
    virtual bool listen(quint16 port) = 0;
    virtual QString errorString() const = 0;
    virtual bool isListening() const = 0;
    virtual quint16 port() const = 0;
    virtual void close() = 0;
};

// ---- WebSocket ----------------------------------------------------------

struct WebSocketEvents {
    std::function<void()> connected;
    std::function<void(const QString &text)> text;
    std::function<void(const QByteArray &data)> binary;
    std::function<void(int socketError)> error;
    std::function<void()> disconnected;
};

// One QWebSocket (the latest protocol version, no origin).
class WebSocketLink {
public:
    virtual ~WebSocketLink() = default;
    virtual QObject *object() = 0;
    virtual void setEvents(QObject *context, WebSocketEvents events) = 0;
    virtual void open(const QUrl &url) = 0;
    virtual qint64 sendText(const QString &text) = 0;
    virtual int state() const = 0;
    virtual int error() const = 0;
    virtual QString errorString() const = 0;
    virtual void close() = 0;
    virtual void abort() = 0;
};

// ---- the library --------------------------------------------------------

// The network library's entry, `orvane_net_entry()`.
struct NetEntry {
    int version = 0;
    // Each made in the caller's thread, a child of `parent` (may be null).
    HttpClient *(*makeHttpClient)(QObject *parent) = nullptr;
    TcpLink *(*makeTcpLink)(QObject *parent) = nullptr;
    TcpListener *(*makeTcpListener)(QObject *parent) = nullptr;
    WebSocketLink *(*makeWebSocket)(QObject *parent) = nullptr;
    // Sets up the TLS library (the first secure use does it otherwise); any thread.
    void (*prepareTls)() = nullptr;
    // The name of a QAbstractSocket::SocketError ("ConnectionRefusedError").
    QString (*socketErrorName)(int socketError) = nullptr;
};
inline constexpr int netEntryVersion = 2;

// The network library, loaded on the first call from any thread (a call made
// while another thread loads it waits for it). When it cannot be loaded the
// log says so once and a stand-in answers: every request and connection fails
// as if the network were down, so no screen waits for ever.
const NetEntry &netLibrary();

} // namespace orvane::net
