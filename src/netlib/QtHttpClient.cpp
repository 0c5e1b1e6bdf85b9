#include "netlib/QtHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace orvane::net {

namespace {
// The request's handle: a child of its reply, so it goes with it.
class QtHttpTransfer : public QObject, public HttpTransfer {
public:
    explicit QtHttpTransfer(QNetworkReply *reply) : QObject(reply), m_reply(reply) {}
    QObject *object() override { return m_reply; }
    void abort() override { m_reply->abort(); }

private:
    QNetworkReply *m_reply;
};

// The manager deletes itself with the handle the program holds (its child).
class ClientHandle : public QObject {
public:
    ClientHandle(QNetworkAccessManager *manager, QtHttpClient *client) : QObject(manager), m_client(client) {}
    ~ClientHandle() override { delete m_client; }

private:
    QtHttpClient *m_client;
};

HttpAnswer answerOf(QNetworkReply *reply, bool streamed, bool tooLarge)
{
    HttpAnswer a;
    a.tooLarge = tooLarge;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    a.error = int(reply->error());
    a.errorText = reply->errorString();
    a.timeoutMs = reply->request().transferTimeout();
    a.url = reply->url();
    a.open = reply->isOpen();
    if (a.open && !streamed)
        a.body = reply->readAll();
    return a;
}
} // namespace

QtHttpClient::QtHttpClient(QObject *parent) : m_manager(new QNetworkAccessManager(parent))
{
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    new ClientHandle(m_manager, this);
}

QObject *QtHttpClient::object() { return m_manager; }

HttpTransfer *QtHttpClient::send(const HttpCall &call, QObject *context, HttpEvents events)
{
    QNetworkRequest req(call.url);
    if (call.timeoutMs > 0)
        req.setTransferTimeout(call.timeoutMs);
    for (const auto &[name, value] : call.headers)
        req.setRawHeader(name, value);
    if (call.noLessSafeRedirects)
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (call.withoutCredentials) {
        req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    }
    QNetworkReply *reply = nullptr;
    if (call.verb == "GET" && call.body.isEmpty())
        reply = m_manager->get(req);
    else if (call.verb == "POST")
        reply = m_manager->post(req, call.body);
    else if (call.verb == "PUT")
        reply = m_manager->put(req, call.body);
    else // DELETE with a body, or any other verb: a custom-verb request
        reply = m_manager->sendCustomRequest(req, call.verb, call.body);
    auto *transfer = new QtHttpTransfer(reply);
    // The reply always cleans itself up; the events only reach a living context.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // Progress and pieces of the body come while the request runs, whoever asked
    // (they may abort it); only the end waits for a living context.
    if (events.downloadProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, events.downloadProgress);
    // More than allowed, announced or arrived: receiving stops at once.
    auto tooLarge = std::make_shared<bool>(false);
    if (call.maxBytes >= 0)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, max = call.maxBytes, tooLarge](qint64 received, qint64 total) {
                             if (!*tooLarge && (received > max || total > max)) {
                                 *tooLarge = true;
                                 reply->abort();
                             }
                         });
    const bool streamed = bool(events.data);
    if (streamed)
        QObject::connect(reply, &QIODevice::readyRead, reply, [reply, data = events.data] { data(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, streamed, tooLarge, data = events.data, finished = std::move(events.finished)] {
                         // What came with the end of a streamed answer goes the way of the rest.
                         if (streamed && reply->isOpen() && reply->error() == QNetworkReply::NoError) {
                             if (const QByteArray rest = reply->readAll(); !rest.isEmpty())
                                 data(rest);
                         }
                         if (finished)
                             finished(answerOf(reply, streamed, *tooLarge));
                     });
    return transfer;
}

} // namespace orvane::net
