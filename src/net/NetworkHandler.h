#pragma once

#include "core/FormFields.h"
#include "net/Operation.h"
#include "net/RequestFailure.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkRequest;

namespace orvane {

// What came back for one request. A transport failure (no connection, refused,
// time-out, TLS) has no HTTP status; an HTTP error status is an ordinary answer.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString errorText; // Qt's own text; it can name the host, so it is shown nowhere
    // What kind of transport failure it was (None when an answer arrived).
    FailureKind failure = FailureKind::None;
    // The transfer time-out the request ran with, in seconds.
    int timeoutSeconds = 0;
    // The operation (the last path segment of the address), for the log.
    QString operation;
    // Of a TooLarge failure: the setting that holds the bound, and the bound.
    QString boundSetting;
    qint64 boundBytes = 0;

    bool transportFailed() const { return status == 0; }
    bool statusOk() const { return status == 200 || status == 201; }
    // The sentence a person is shown for a transport failure or an HTTP status.
    QString failureText() const;
};

// One file part of a multipart upload.
struct MultipartFile {
    QString name;        // the part name, for example "document[]"
    QString fileName;    // the file name reported to the server
    QString contentType; // empty: application/octet-stream
    QByteArray data;
};

// Ordered text fields and file parts of a multipart/form-data upload.
class MultipartBody {
public:
    void addField(const QString &name, const QString &value);
    void addFile(MultipartFile file);
    // Reads a local file into a part; false when it cannot be read.
    bool addLocalFile(const QString &name, const QString &path, const QString &contentType);
    void setBearerToken(const QString &token) { m_bearer = token; }

    const QString &bearerToken() const { return m_bearer; }
    QByteArray boundary() const { return m_boundary; }
    QByteArray contentType() const { return "multipart/form-data; boundary=" + m_boundary; }
    QByteArray build() const;

    struct Part {
        QString name;
        bool isFile = false;
        QString value;
        MultipartFile file;
    };
    const QList<Part> &parts() const { return m_parts; }

    // Header-safe text: no CR, LF, quote or backslash can reach a part header.
    static QString sanitizeHeaderText(const QString &text);

    MultipartBody();

private:
    QList<Part> m_parts;
    QString m_bearer;
    QByteArray m_boundary;
};

// The one road to the REST backend. post() adds the device details, form-encodes
// the fields in order and delivers the answer to `owner`; when the owner is gone
// by then, the answer is dropped.
class NetworkHandler : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const HttpResponse &)>;

    explicit NetworkHandler(QObject *parent = nullptr);

    // The process-wide shared instance.
    static NetworkHandler &shared();
    // The one network manager of the process, on the window's thread (its
    // replies are its children).
    static QNetworkAccessManager &manager();

    void post(const QUrl &url, const FormFields &fields, QObject *owner, Callback onDone);
    // Shorthand: the operation's endpoint on the configured backend.
    void postOperation(const QString &operation, const FormFields &fields, QObject *owner, Callback onDone);
    // The declared operation's endpoint, with its time-out and retries.
    void postOperation(const Operation &operation, const FormFields &fields, QObject *owner, Callback onDone);
    // multipart/form-data, sent as it is (no device fields).
    void postMultipart(const QUrl &url, const MultipartBody &body, QObject *owner, Callback onDone);
    void postMultipart(const Operation &operation, const MultipartBody &body, QObject *owner, Callback onDone);

    // A plain GET of an address the server gave (a link document). Only http
    // and https addresses without a user name or password are asked for:
    // anything else sends nothing and returns false. No header or credential
    // of ours goes with it, no cookie is sent or kept, redirects never lead to
    // a less safe scheme, the transfer time-out applies, and an answer that
    // grows past `maxBytes` (0: the document bound) is cut off and delivered
    // as a TooLarge failure.
    static constexpr qint64 defaultMaxGetBytes = 0;
    bool get(const QUrl &url, QObject *owner, Callback onDone, qint64 maxBytes = defaultMaxGetBytes);
    static bool isFetchableAddress(const QUrl &url);

    // The JSON road, for servers beside the REST backend (the chat server):
    // `method` is GET, POST, PUT or DELETE (a DELETE may carry a body too), the
    // body goes out as it is with Content-Type application/json (also on a GET),
    // without device fields; same manager, time-out and owner rule as post().
    void sendJson(const QByteArray &method, const QUrl &url, const QByteArray &jsonBody, QObject *owner, Callback onDone);
    void getJson(const QUrl &url, QObject *owner, Callback onDone) { sendJson("GET", url, {}, owner, std::move(onDone)); }

    // The fields post() actually sends: the caller's, then device_details and device_type.
    static FormFields withDeviceFields(const FormFields &fields);
    static QString deviceDetailsJson();

    // What a finished reply amounts to: status 0 for any failure of the
    // connection (refused, dropped, timed out, TLS, cut off for its size),
    // even one after the status line.
    static HttpResponse responseOf(QNetworkReply *reply);
    // A GET of a file, a picture or a release feed: the usual time-out, and
    // redirects never to a less safe scheme.
    static QNetworkRequest downloadRequest(const QUrl &url);

    // What an answer is; each kind has its size bound (settings max_answer_mib,
    // max_document_mib, max_image_mib, max_feed_kib).
    enum class AnswerKind { Json, Document, Image, Feed };
    static qint64 maxAnswerBytes(AnswerKind kind);
    // The setting that holds the bound of `kind` ("max_answer_mib", ...).
    static QString boundSetting(AnswerKind kind);
    // Qt holds at most this much of an answer that nobody has read yet: past
    // it its network thread stops reading from the connection.
    static constexpr qint64 readBufferBytes = 64 * 1024;
    // Reads the answer of `reply` as it arrives: Qt keeps at most
    // readBufferBytes of it, every piece is drained into the handler's own
    // buffer at once (bodyOf() gives it), and an answer that announces
    // (Content-Length) or brings more than `maxBytes` is aborted at that
    // moment; cutForSize() then tells it from any other abort, and
    // responseOf() and describeReply() call it TooLarge, naming `setting` (the
    // bound's setting) so a person knows what to raise. Call it before
    // anything else reads the reply.
    static void limitSize(QNetworkReply *reply, qint64 maxBytes, const QString &setting = {});
    static void limitSize(QNetworkReply *reply, AnswerKind kind) { limitSize(reply, maxAnswerBytes(kind), boundSetting(kind)); }
    static bool cutForSize(const QNetworkReply *reply);
    // The body of a reply read through limitSize() (with anything still
    // waiting in Qt); of any other reply, what it still holds.
    static QByteArray bodyOf(QNetworkReply *reply);
    // The GET of get() (its rules, its bound through limitSize) for a reader
    // of its own (the viewers, the picture cache); null for an address that
    // is not fetchable, and then nothing is sent.
    static QNetworkReply *startDownload(const QUrl &url, qint64 maxBytes, const QString &setting = {});
    static QNetworkReply *startDownload(const QUrl &url, AnswerKind kind) { return startDownload(url, maxAnswerBytes(kind), boundSetting(kind)); }
    // Aborts a reply nobody waits for any more (a closed viewer): not a sign
    // that the connection went bad.
    static void cancel(QNetworkReply *reply);

    // What every manager of the process does with its replies (manager() and
    // the release feed's own): certificate errors are never ignored and a
    // refused certificate is logged with its errors and the host; after a
    // failure of the connection itself (refused, closed, reset, timed out,
    // protocol or TLS failure) its pooled connections are dropped, so the next
    // request or a Retry opens a fresh one instead of reusing one that went
    // bad (at once when nothing else is in flight, else once the last reply
    // in flight has finished).
    static void watchConnections(QNetworkAccessManager *manager);
    // Drops the pooled connections of a watched manager when a connection
    // failure left them suspect and nothing is in flight (manager() does this
    // before handing itself out).
    static void dropStaleConnections(QNetworkAccessManager *manager);
    // The operation of an endpoint address: its last path segment.
    static QString operationOf(const QUrl &url);

private:
    void deliver(QNetworkReply *reply, QObject *owner, Callback onDone);
    // timeoutSeconds 0: the setting.
    void sendForm(const QUrl &url, const FormFields &fields, int timeoutSeconds, QObject *owner, Callback onDone);
    void sendMultipart(const QUrl &url, const MultipartBody &body, int timeoutSeconds, QObject *owner, Callback onDone);
};

// The shared instance, under the name the rest of the system uses.
NetworkHandler &apiNetworkHandler();

namespace RemoveTempFile {
// Asks the backend to delete a server-side preview file; never fails towards the caller.
void removeRecentTempFile(const QString &name);
} // namespace RemoveTempFile

} // namespace orvane
