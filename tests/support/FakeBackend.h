#pragma once

#include "core/FormFields.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;

namespace orvane::testing {

// An in-process REST backend on 127.0.0.1 that answers per operation and records
// every request. Used by the tests and, with fixture files, by the demo backend.
class FakeBackend : public QObject {
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int delayMs = 0;     // answer later
        bool drop = false;   // close the connection without an answer
        bool silent = false; // never answer (a hung server)
        QByteArray location = QByteArray(); // with a 3xx status: where the answer sends the client
    };
    struct Part {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray data;
        bool isFile() const { return !fileName.isNull(); }
    };
    struct Request {
        QString method;
        QString path;
        QString operation; // the part after "/orvane-new/", empty for other paths
        QByteArray body;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        FormFields fields;                    // form fields in order, or the text parts of a multipart body
        QList<Part> parts;                    // every multipart part in order
        QString field(const QString &name) const { return fields.value(name); }
        // The multipart parts that carry a file, and the names of the text parts
        // (repeats kept), both in the order they were sent.
        QList<Part> fileParts() const
        {
            QList<Part> out;
            for (const Part &p : parts)
                if (p.isFile())
                    out << p;
            return out;
        }
        QStringList textPartNames() const
        {
            QStringList out;
            for (const Part &p : parts)
                if (!p.isFile())
                    out << p.name;
            return out;
        }
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // Listens on 127.0.0.1 (port 0 = any free port). Returns false when it cannot.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    // Points the client's settings (backend address) at this server.
    void useAsBackend();

    // The answer for an operation from now on.
    void on(const QString &operation, Reply reply);
    void on(const QString &operation, Handler handler);
    // Answers the next request of an operation only (queued before the standing answer).
    void onNext(const QString &operation, Reply reply);
    // Any other path (media files, release feed...).
    void onPath(const QString &path, Reply reply);
    void onPath(const QString &path, Handler handler);
    // Fallback for everything unanswered (default: 404 with an error envelope).
    void setFallback(Handler handler) { m_fallback = std::move(handler); }
    // Holds the answers to `operation` from now on: each request is recorded
    // and its answer worked out as usual, but sent only on release() (a
    // server that takes its time, for as long as a test needs).
    void hold(const QString &operation) { m_holding.insert(operation); }
    // Sends every held answer, in the order the requests came, and holds no more.
    void release();
    int heldCount() const { return int(m_held.size()); }

    static Reply json(const QByteArray &body, int status = 200);
    // {"Response":{"error_code":code,"msg":msg, ...extra members}}
    static Reply envelope(const QString &code, const QString &msg, const QByteArray &extraMembers = {});

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsFor(const QString &operation) const;
    int count(const QString &operation) const { return int(requestsFor(operation).size()); }
    Request last(const QString &operation) const;
    void clearRequests() { m_requests.clear(); }
    // Waits (spinning the event loop) until `n` requests of the operation arrived.
    bool waitFor(const QString &operation, int n = 1, int timeoutMs = 5000);

    // Parses a multipart body.
    static QList<Part> parseMultipart(const QByteArray &body, const QByteArray &contentType);

Q_SIGNALS:
    void requestReceived(const QString &operation);

private:
    void handle(const QHttpServerRequest &req, QHttpServerResponder &&responder);
    static void send(QHttpServerResponder &responder, const Reply &reply);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QHash<QString, Handler> m_ops;
    QHash<QString, QList<Reply>> m_next;
    QHash<QString, Handler> m_paths;
    Handler m_fallback;
    QList<Request> m_requests;
    QList<std::shared_ptr<QHttpServerResponder>> m_silent;
    QSet<QString> m_holding;
    struct Held {
        std::shared_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket; // gone when the client hung up meanwhile
        Reply reply;
    };
    QList<Held> m_held;
};

} // namespace orvane::testing

// Test data tables carry answers.
Q_DECLARE_METATYPE(orvane::testing::FakeBackend::Reply)
