#include "net/NetworkHandler.h"

#include "core/JsonText.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "net/TlsTrust.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslError>
#include <QTimer>
#include <QSysInfo>

Q_LOGGING_CATEGORY(lcNet, "orvane.net")
// Response bodies may hold personal data: only written when this category is switched on.
Q_LOGGING_CATEGORY(lcNetBody, "orvane.net.body", QtWarningMsg)

namespace orvane {

static HttpResponse headOf(const QNetworkReply *reply);

NetworkHandler::NetworkHandler(QObject *parent) : QObject(parent) {}

NetworkHandler &NetworkHandler::shared()
{
    static NetworkHandler *h = new NetworkHandler(qApp);
    return *h;
}

NetworkHandler &apiNetworkHandler() { return NetworkHandler::shared(); }

// From the moment the application object exists: proxies as the system names
// them (on Linux http_proxy, https_proxy, all_proxy and no_proxy), for every
// manager and socket of the process, and the operator's certificate
// authorities read off the window's thread.
static void prepareNetwork()
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    TlsTrust::prefetch();
}
Q_COREAPP_STARTUP_FUNCTION(prepareNetwork)

QNetworkAccessManager &NetworkHandler::manager()
{
    static QPointer<QNetworkAccessManager> m;
    TlsTrust::apply();
    if (!m) {
        m = new QNetworkAccessManager(qApp);
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        watchConnections(m);
        // Gone while the application object is still whole: left to the
        // application's own child clean-up, its worker thread can still post
        // an event into a half-destroyed application and crash the exit.
        qAddPostRoutine([] { delete m.data(); });
    }
    dropStaleConnections(m);
    return *m;
}

QString NetworkHandler::deviceDetailsJson()
{
    static const QString cached = [] {
        JsonText w;
        w.beginObject();
        w.key("appVersion"); w.string(applicationVersion());
        w.key("buildNumber"); w.string(applicationBuildNumber());
        w.key("systemName"); w.string(QStringLiteral("windows"));
        w.key("systemVersion"); w.string(QSysInfo::prettyProductName());
        w.key("deviceModel"); w.string(QStringLiteral("x86_64"));
        for (const char *k : {"model", "screenHeight", "screenWidth", "name", "identifierForVendor"}) {
            w.key(k);
            w.string(QString());
        }
        w.endObject();
        return QString::fromUtf8(w.text());
    }();
    return cached;
}

FormFields NetworkHandler::withDeviceFields(const FormFields &fields)
{
    FormFields out = fields;
    out.set(QStringLiteral("device_details"), deviceDetailsJson());
    out.set(QStringLiteral("device_type"), QStringLiteral("windows"));
    return out;
}

static QNetworkRequest makeRequest(const QUrl &url, int timeoutSeconds = 0)
{
    QNetworkRequest req(url);
    // A silent server must not leave a screen waiting for ever.
    req.setTransferTimeout((timeoutSeconds > 0 ? timeoutSeconds : Settings::instance().values().httpTimeoutSeconds) * 1000);
    return req;
}

// The answer of a request that may be sent again: a request that got no
// answer at all is sent once more while retries are left (and its owner,
// when it had one, is still there); anything else is delivered.
static NetworkHandler::Callback retrying(std::function<void(NetworkHandler::Callback)> resend, int retries, QObject *owner,
                                         NetworkHandler::Callback onDone)
{
    if (retries <= 0)
        return onDone;
    QPointer<QObject> guard(owner);
    const bool hadOwner = owner != nullptr;
    return [resend, retries, guard, hadOwner, onDone = std::move(onDone)](const HttpResponse &r) {
        const bool noAnswer = r.transportFailed() && r.failure != FailureKind::TooLarge;
        if (noAnswer && (!hadOwner || guard)) {
            qCInfo(lcNet).noquote() << r.operation << "sent again after" << failureKindName(r.failure);
            resend(retrying(resend, retries - 1, guard, onDone));
            return;
        }
        if (onDone)
            onDone(r);
    };
}

QNetworkRequest NetworkHandler::downloadRequest(const QUrl &url)
{
    QNetworkRequest req = makeRequest(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return req;
}

static const char *const kCancelled = "orvaneCancelled";
static const char *const kCertificateErrors = "orvaneCertificateErrors";
static const char *const kStaleConnections = "orvaneStaleConnections";

qint64 NetworkHandler::maxAnswerBytes(AnswerKind kind)
{
    const SettingsValues &v = Settings::instance().values();
    constexpr qint64 MiB = 1024 * 1024;
    switch (kind) {
    case AnswerKind::Json: return v.maxAnswerMiB * MiB;
    case AnswerKind::Document: return v.maxDocumentMiB * MiB;
    case AnswerKind::Image: return v.maxImageMiB * MiB;
    case AnswerKind::Feed: return v.maxFeedKiB * qint64(1024);
    }
    return v.maxAnswerMiB * MiB;
}

QString NetworkHandler::boundSetting(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Json: return QStringLiteral("max_answer_mib");
    case AnswerKind::Document: return QStringLiteral("max_document_mib");
    case AnswerKind::Image: return QStringLiteral("max_image_mib");
    case AnswerKind::Feed: return QStringLiteral("max_feed_kib");
    }
    return QStringLiteral("max_answer_mib");
}

namespace {
constexpr qint64 kReserveAtMost = 8 * 1024 * 1024;
// What has arrived of one reply, drained out of Qt as it came (a child of the reply).
class ReplyBody : public QObject {
public:
    using QObject::QObject;
    QByteArray data;
};
const char *const kBodyProperty = "orvaneBody";

ReplyBody *bodyHolder(const QNetworkReply *reply)
{
    return static_cast<ReplyBody *>(reply->property(kBodyProperty).value<QObject *>());
}
} // namespace

void NetworkHandler::limitSize(QNetworkReply *reply, qint64 maxBytes, const QString &setting)
{
    // Left to itself Qt's network thread reads the whole answer into the
    // reply, however busy the window's thread is: with a small read buffer it
    // stops reading from the connection until this thread has taken the
    // piece waiting, so the bound holds while the answer arrives, not only
    // when the window's thread gets to look.
    reply->setReadBufferSize(readBufferBytes);
    // Said again once the request is under way: for a request that sends a
    // body (every POST) Qt 6.4's network thread takes the size only from a
    // change made after the request started, and reads without one before.
    QMetaObject::invokeMethod(reply, [reply] { reply->setReadBufferSize(readBufferBytes); }, Qt::QueuedConnection);
    reply->setProperty(kSizeBoundProperty, maxBytes);
    if (!setting.isEmpty())
        reply->setProperty(kSizeSettingProperty, setting);
    auto *body = new ReplyBody(reply);
    reply->setProperty(kBodyProperty, QVariant::fromValue<QObject *>(body));
    const auto cut = [reply, body] {
        if (!reply->property(kCutForSizeProperty).toBool()) {
            reply->setProperty(kCutForSizeProperty, true);
            body->data = QByteArray();
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::readyRead, body, [reply, body, maxBytes, cut] {
        if (reply->property(kCutForSizeProperty).toBool())
            return;
        const qint64 waiting = reply->bytesAvailable();
        if (waiting <= 0)
            return;
        if (body->data.size() + waiting > maxBytes) {
            cut();
            return;
        }
        body->data += reply->read(waiting);
    });
    connect(reply, &QNetworkReply::metaDataChanged, body, [reply, body, maxBytes, cut] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maxBytes)
            cut();
        // Room for what was announced, as far as a few MiB: an announced
        // length is only a claim until the bytes come, and a server that
        // announces the bound and sends nothing holds no memory for it.
        else if (announced > body->data.capacity())
            body->data.reserve(qMin<qint64>(announced, kReserveAtMost));
    });
}

QByteArray NetworkHandler::bodyOf(QNetworkReply *reply)
{
    ReplyBody *body = bodyHolder(reply);
    if (!body)
        return reply->isOpen() ? reply->readAll() : QByteArray();
    if (cutForSize(reply))
        return {};
    // Anything Qt still holds (none once the last readyRead was handled).
    if (reply->isOpen() && reply->bytesAvailable() > 0) {
        const qint64 bound = reply->property(kSizeBoundProperty).toLongLong();
        if (body->data.size() + reply->bytesAvailable() > bound) {
            reply->setProperty(kCutForSizeProperty, true);
            body->data = QByteArray();
            return {};
        }
        body->data += reply->readAll();
    }
    return body->data;
}

bool NetworkHandler::cutForSize(const QNetworkReply *reply) { return reply->property(kCutForSizeProperty).toBool(); }

void NetworkHandler::cancel(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->setProperty(kCancelled, true);
    reply->abort();
}

// Any reply of `m` still under way besides `except`.
static bool othersInFlight(const QNetworkAccessManager *m, const QNetworkReply *except)
{
    const QList<QNetworkReply *> replies = m->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    return std::any_of(replies.begin(), replies.end(), [except](const QNetworkReply *r) { return r != except && !r->isFinished(); });
}

void NetworkHandler::watchConnections(QNetworkAccessManager *m)
{
    // Errors are recorded to be told, and never ignored: the handshake then fails.
    connect(m, &QNetworkAccessManager::sslErrors, m, [](QNetworkReply *reply, const QList<QSslError> &errors) {
        reply->setProperty(kCertificateErrors, TlsTrust::describe(errors));
    });
    connect(m, &QNetworkAccessManager::finished, m, [m](QNetworkReply *reply) {
        if (reply->error() == QNetworkReply::SslHandshakeFailedError)
            qCWarning(lcNet).noquote() << TlsTrust::refusal(reply->url().host(), reply->property(kCertificateErrors).toString(),
                                                             reply->errorString());
        const HttpResponse r = headOf(reply);
        if (!r.transportFailed() || r.failure == FailureKind::TooLarge || reply->property(kCancelled).toBool())
            return;
        m->setProperty(kStaleConnections, true);
        // Once this answer has been handled; a request made before then (or
        // any made from manager() later) finds the pool gone.
        QTimer::singleShot(0, m, [m] { dropStaleConnections(m); });
    });
}

void NetworkHandler::dropStaleConnections(QNetworkAccessManager *m)
{
    // Never under a reply in flight: dropping the pool stops the manager's
    // worker thread, and with it every transfer still running.
    if (!m || !m->property(kStaleConnections).toBool() || othersInFlight(m, nullptr))
        return;
    m->setProperty(kStaleConnections, false);
    m->clearConnectionCache();
    qCInfo(lcNet) << "pooled connections dropped after a connection failure";
}

void NetworkHandler::post(const QUrl &url, const FormFields &fields, QObject *owner, Callback onDone)
{
    sendForm(url, fields, 0, owner, std::move(onDone));
}

void NetworkHandler::sendForm(const QUrl &url, const FormFields &fields, int timeoutSeconds, QObject *owner, Callback onDone)
{
    qCInfo(lcNet).noquote() << "getDeviceInfo" + QString(57, QLatin1Char('-'));
    const FormFields sent = withDeviceFields(fields);
    qCInfo(lcNet).noquote() << deviceDetailsJson();
    qCInfo(lcNet).noquote() << QString(62, QLatin1Char('-'));

    QNetworkRequest req = makeRequest(url, timeoutSeconds);
    req.setRawHeader("Content-type", "application/x-www-form-urlencoded");
    deliver(manager().post(req, sent.toFormBody()), owner, std::move(onDone));
}

void NetworkHandler::postOperation(const QString &operation, const FormFields &fields, QObject *owner, Callback onDone)
{
    post(Settings::instance().endpoint(operation), fields, owner, std::move(onDone));
}

void NetworkHandler::postOperation(const Operation &operation, const FormFields &fields, QObject *owner, Callback onDone)
{
    const QUrl url = Settings::instance().endpoint(operation.name());
    const int timeout = operation.policy().timeoutSeconds;
    QPointer<NetworkHandler> self(this);
    auto send = [self, url, fields, timeout, owner](Callback done) {
        if (self)
            self->sendForm(url, fields, timeout, owner, std::move(done));
    };
    send(retrying(send, operation.policy().retries, owner, std::move(onDone)));
}

void NetworkHandler::postMultipart(const Operation &operation, const MultipartBody &body, QObject *owner, Callback onDone)
{
    const QUrl url = Settings::instance().endpoint(operation.name());
    const int timeout = operation.policy().timeoutSeconds;
    QPointer<NetworkHandler> self(this);
    auto send = [self, url, body, timeout, owner](Callback done) {
        if (self)
            self->sendMultipart(url, body, timeout, owner, std::move(done));
    };
    send(retrying(send, operation.policy().retries, owner, std::move(onDone)));
}

void NetworkHandler::postMultipart(const QUrl &url, const MultipartBody &body, QObject *owner, Callback onDone)
{
    sendMultipart(url, body, 0, owner, std::move(onDone));
}

void NetworkHandler::sendMultipart(const QUrl &url, const MultipartBody &body, int timeoutSeconds, QObject *owner, Callback onDone)
{
    QNetworkRequest req = makeRequest(url, timeoutSeconds);
    req.setRawHeader("Content-Type", body.contentType());
    if (!body.bearerToken().isEmpty())
        req.setRawHeader("Authorization", QByteArray("Bearer " + MultipartBody::sanitizeHeaderText(body.bearerToken()).toUtf8()));
    deliver(manager().post(req, body.build()), owner, std::move(onDone));
}

bool NetworkHandler::isFetchableAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           url.userInfo().isEmpty();
}

QNetworkReply *NetworkHandler::startDownload(const QUrl &url, qint64 maxBytes, const QString &setting)
{
    if (!isFetchableAddress(url))
        return nullptr;
    QNetworkRequest req = downloadRequest(url);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = manager().get(req);
    // Too large: receiving stops at once; the answer then counts as TooLarge.
    limitSize(reply, maxBytes, setting);
    return reply;
}

bool NetworkHandler::get(const QUrl &url, QObject *owner, Callback onDone, qint64 maxBytes)
{
    QNetworkReply *reply = maxBytes > 0 ? startDownload(url, maxBytes) : startDownload(url, AnswerKind::Document);
    if (!reply) {
        qCWarning(lcNet).noquote() << "a download address that is not plain http(s) was not fetched";
        return false;
    }
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, owner ? owner : this, [reply, onDone = std::move(onDone)] {
        const HttpResponse r = responseOf(reply);
        if (r.transportFailed())
            qCWarning(lcNet).noquote() << "download failed:" << failureKindName(r.failure);
        if (onDone)
            onDone(r);
    });
    return true;
}

void NetworkHandler::sendJson(const QByteArray &method, const QUrl &url, const QByteArray &jsonBody, QObject *owner, Callback onDone)
{
    QNetworkRequest req = makeRequest(url);
    req.setRawHeader("Content-Type", "application/json");
    QNetworkReply *reply = nullptr;
    if (method == "GET" && jsonBody.isEmpty())
        reply = manager().get(req);
    else if (method == "POST")
        reply = manager().post(req, jsonBody);
    else if (method == "PUT")
        reply = manager().put(req, jsonBody);
    else // DELETE with a body, or any other verb: a custom-verb request
        reply = manager().sendCustomRequest(req, method, jsonBody);
    deliver(reply, owner, std::move(onDone));
}

// Errors of the connection itself, as opposed to an HTTP error status: with one
// of these the body is incomplete or absent even when a status line arrived.
static bool isTransportError(QNetworkReply::NetworkError e)
{
    const int code = int(e);
    return (code >= 1 && code < 200) || (code >= 300 && code < 400);
}

// Everything responseOf() says but the body (which stays in the reply).
static HttpResponse headOf(const QNetworkReply *reply)
{
    HttpResponse r;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int timeoutMs = reply->request().transferTimeout();
    r.networkError = reply->error();
    r.errorText = reply->errorString();
    // A connection that dropped half-way through the body is a failed request,
    // not a short answer; so is an error under a status that is none (an
    // HTTP/2 stream reset after "200"), and an answer cut off for its size.
    const bool brokenUnderStatus = r.networkError != QNetworkReply::NoError && status.isValid() && status.toInt() < 400;
    const bool cut = NetworkHandler::cutForSize(reply);
    r.status = (status.isValid() && !isTransportError(r.networkError) && !brokenUnderStatus && !cut) ? status.toInt() : 0;
    r.timeoutSeconds = timeoutSecondsOf(timeoutMs);
    r.operation = NetworkHandler::operationOf(reply->url());
    if (r.status == 0) {
        const FailureKind kind = cut ? FailureKind::TooLarge : transportFailureKind(r.networkError, timeoutMs > 0, status.isValid());
        // A status line followed by a broken connection is a cut-off reply,
        // never "no failure".
        r.failure = (kind == FailureKind::None || kind == FailureKind::HttpStatus) ? FailureKind::ReplyCutOff : kind;
    }
    return r;
}

HttpResponse NetworkHandler::responseOf(QNetworkReply *reply)
{
    HttpResponse r = headOf(reply);
    if (r.failure != FailureKind::TooLarge)
        r.body = bodyOf(reply);
    // Read to its end only now: a last piece past the bound is TooLarge too.
    if (NetworkHandler::cutForSize(reply) && r.failure != FailureKind::TooLarge) {
        r = headOf(reply);
        r.body.clear();
    }
    if (r.failure == FailureKind::TooLarge) {
        r.boundSetting = reply->property(kSizeSettingProperty).toString();
        r.boundBytes = reply->property(kSizeBoundProperty).toLongLong();
    }
    return r;
}

QString HttpResponse::failureText() const
{
    if (failure == FailureKind::TooLarge)
        return describeTooLarge(boundSetting, boundBytes);
    if (transportFailed())
        return describeFailure(failure, 0, timeoutSeconds);
    if (!statusOk())
        return describeFailure(FailureKind::HttpStatus, status);
    return {};
}

void NetworkHandler::deliver(QNetworkReply *reply, QObject *owner, Callback onDone)
{
    limitSize(reply, AnswerKind::Json);
    // The reply always cleans itself up; the answer only reaches a living owner.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, owner ? owner : this, [reply, onDone = std::move(onDone)] {
        const HttpResponse r = responseOf(reply);
        if (r.transportFailed()) {
            // The operation and the kind of failure only: error texts can name the host.
            logRequestFailure(r.operation, r.failure);
        } else {
            qCInfo(lcNet).noquote() << QString(22, QLatin1Char('+'));
            qCDebug(lcNetBody).noquote() << QString::fromUtf8(r.body);
        }
        if (onDone)
            onDone(r);
    });
}

QString NetworkHandler::operationOf(const QUrl &url)
{
    const QString path = url.path();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// ---- multipart ---------------------------------------------------------

MultipartBody::MultipartBody()
{
    m_boundary = "orvane-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
                 QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

QString MultipartBody::sanitizeHeaderText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            out += QLatin1Char('_');
        else
            out += c;
    }
    return out;
}

void MultipartBody::addField(const QString &name, const QString &value)
{
    Part p;
    p.name = name;
    p.value = value;
    m_parts.append(p);
}

void MultipartBody::addFile(MultipartFile file)
{
    Part p;
    p.name = file.name;
    p.isFile = true;
    p.file = std::move(file);
    m_parts.append(p);
}

bool MultipartBody::addLocalFile(const QString &name, const QString &path, const QString &contentType)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    addFile({name, QFileInfo(path).fileName(), contentType, f.readAll()});
    return true;
}

QByteArray MultipartBody::build() const
{
    QByteArray out;
    for (const Part &p : m_parts) {
        out += "--" + m_boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + sanitizeHeaderText(p.name).toUtf8() + "\"";
        if (p.isFile) {
            out += "; filename=\"" + sanitizeHeaderText(p.file.fileName).toUtf8() + "\"\r\n";
            const QString type = p.file.contentType.isEmpty() ? QStringLiteral("application/octet-stream") : p.file.contentType;
            out += "Content-Type: " + sanitizeHeaderText(type).toUtf8() + "\r\n\r\n";
            out += p.file.data;
        } else {
            out += "\r\n\r\n" + p.value.toUtf8();
        }
        out += "\r\n";
    }
    out += "--" + m_boundary + "--\r\n";
    return out;
}

// ---- temporary preview files ------------------------------------------

namespace RemoveTempFile {
void removeRecentTempFile(const QString &name)
{
    // Preview file names can carry a buyer's or a vendor's name: only in the body category.
    qCDebug(lcNetBody).noquote() << QString(12, QLatin1Char('-')) << name << QString(12, QLatin1Char('-'));
    static constexpr Operation kDeleteTempFile{"ws-delet-temp-file"};
    apiNetworkHandler().postOperation(kDeleteTempFile,
                                      FormFields{{QStringLiteral("temporary_file_name"), name}},
                                      nullptr, [](const HttpResponse &) {});
}
} // namespace RemoveTempFile

} // namespace orvane
