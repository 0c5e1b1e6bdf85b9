/*
 * A small HTTP server on the local machine that stands in for the real backend. Each request goes
 * through handle(), which parses it, records it and chooses one reply: queued for the operation,
 * standing for the operation, set for the path, or the fallback. The reply is then sent at once,
 * sent late, held until release(), or kept back for good. Start the server before using its
 * address. It works through the Qt event loop, so a test must let events run while it waits.
 */
#include "FakeBackend.h"

#include "core/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace orvane::testing {

FakeBackend::FakeBackend(QObject *parent) : QObject(parent), m_server(std::make_unique<QHttpServer>())
{
    m_fallback = [](const Request &) { return envelope(QStringLiteral("1"), QStringLiteral("Unknown operation"), {}); };
    // No routes are set up, so the missing handler receives every request and all choosing stays
    // in handle().
    m_server->setMissingHandler([this](const QHttpServerRequest &req, QHttpServerResponder &&responder) {
        handle(req, std::move(responder));
    });
}

FakeBackend::~FakeBackend() = default;

bool FakeBackend::start(quint16 port)
{
    // Port 0 lets the system pick a free one, so m_port keeps the port really in use; 0 as the
    // result means that listening failed.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString FakeBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void FakeBackend::useAsBackend()
{
    // Copies the address as it is now, so start() has to come first; before it the port would read
    // 0.
    Settings::instance().mutableValues().backendUrl = baseUrl();
}

void FakeBackend::on(const QString &operation, Reply reply)
{
    m_ops[operation] = [reply](const Request &) { return reply; };
}

void FakeBackend::on(const QString &operation, Handler handler) { m_ops[operation] = std::move(handler); }
// Queued replies are used up one per request, in order, before the standing on() reply applies
// again.
void FakeBackend::onNext(const QString &operation, Reply reply) { m_next[operation].append(std::move(reply)); }
void FakeBackend::onPath(const QString &path, Reply reply)
{
    m_paths[path] = [reply](const Request &) { return reply; };
}
void FakeBackend::onPath(const QString &path, Handler handler) { m_paths[path] = std::move(handler); }

FakeBackend::Reply FakeBackend::json(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

// The texts are put in as they are, so they must already be valid inside JSON quotes, and
// extraMembers is a bare list such as "id":5 without braces. Code 1 and text No give
// {"Response":{"error_code":"1","msg":"No"}}.
FakeBackend::Reply FakeBackend::envelope(const QString &code, const QString &msg, const QByteArray &extraMembers)
{
    QByteArray body = "{\"Response\":{\"error_code\":\"" + code.toUtf8() + "\",\"msg\":\"" + msg.toUtf8() + "\"";
    if (!extraMembers.isEmpty())
        body += "," + extraMembers;
    body += "}}";
    return json(body);
}

QList<FakeBackend::Request> FakeBackend::requestsFor(const QString &operation) const
{
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.operation == operation)
            out.append(r);
    return out;
}

// Searches from the newest back; without a match the result is a default Request, so its operation
// is empty.
FakeBackend::Request FakeBackend::last(const QString &operation) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->operation == operation)
            return *it;
    return {};
}

// n is the total that count() gives, not a number of further requests: with two already there,
// waiting for 2 returns at once. Events are processed between checks because the server answers
// from this same loop.
bool FakeBackend::waitFor(const QString &operation, int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (count(operation) < n) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Cuts the body at the boundary lines. Broken input ends the loop and returns the parts finished
// so far; a part with no delimiter after it is dropped.
QList<FakeBackend::Part> FakeBackend::parseMultipart(const QByteArray &body, const QByteArray &contentType)
{
    QList<Part> parts;
    const int b = contentType.indexOf("boundary=");
    if (b < 0)
        return parts;
    // Skips the 9 characters of "boundary=", then removes quotes or a following parameter: both
    // "abc" in quotes and abc; charset=x give abc.
    QByteArray boundary = contentType.mid(b + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const int semi = boundary.indexOf(';');
    if (semi >= 0)
        boundary.truncate(semi);
    const QByteArray delim = "--" + boundary;
    int pos = body.indexOf(delim);
    while (pos >= 0) {
        pos += delim.size();
        // Two dashes right after the delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const int headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for with
        // it and stays out of the data. Starting right after the blank line also finds an empty
        // part.
        const int next = body.indexOf(QByteArray("\r\n" + delim), headerEnd + 4);
        if (next < 0)
            break;
        Part p;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const QByteArray lower = l.toLower();
            if (lower.startsWith("content-disposition:")) {
                // form-data; name="..."; filename="...": parameters split at ';'
                // outside quotes, so a quoted value may hold any other text.
                const qsizetype n = l.size();
                qsizetype i = l.indexOf(':') + 1;
                // Each round reads one parameter. The leading form-data has no '=', so it counts
                // as a key without a value and is ignored; name="a;b" gives a;b, because a quoted
                // value runs to its closing quote.
                while (i < n) {
                    while (i < n && (l[i] == ' ' || l[i] == ';' || l[i] == '\t'))
                        ++i;
                    const qsizetype keyStart = i;
                    while (i < n && l[i] != '=' && l[i] != ';')
                        ++i;
                    const QByteArray key = l.mid(keyStart, i - keyStart).trimmed().toLower();
                    QByteArray value;
                    bool hasValue = false;
                    if (i < n && l[i] == '=') {
                        hasValue = true;
                        ++i;
                        if (i < n && l[i] == '"') {
                            const qsizetype close = l.indexOf('"', i + 1);
                            // Without a closing quote the value takes the rest of the line, and i
                            // then passes n, which ends the loop.
                            const qsizetype end = close < 0 ? n : close;
                            value = l.mid(i + 1, end - i - 1);
                            i = end + 1;
                        } else {
                            const qsizetype start = i;
                            while (i < n && l[i] != ';')
                                ++i;
                            value = l.mid(start, i - start).trimmed();
                        }
                    }
                    if (key == "name" && hasValue)
                        p.name = QString::fromUtf8(value);
                    else if (key == "filename" && hasValue)
                        p.fileName = value.isEmpty() ? QLatin1String("") : QString::fromUtf8(value);
                }
            } else if (lower.startsWith("content-type:")) {
                p.contentType = QString::fromUtf8(l.mid(13).trimmed());
            }
        }
        p.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(p);
        // Steps over the line break so that pos lands on the delimiter just found.
        pos = next + 2;
        pos = body.indexOf(delim, pos);
    }
    return parts;
}

void FakeBackend::handle(const QHttpServerRequest &req, QHttpServerResponder &&responder)
{
    Request r;
    switch (req.method()) {
    case QHttpServerRequest::Method::Get: r.method = QStringLiteral("GET"); break;
    case QHttpServerRequest::Method::Post: r.method = QStringLiteral("POST"); break;
    case QHttpServerRequest::Method::Put: r.method = QStringLiteral("PUT"); break;
    case QHttpServerRequest::Method::Delete: r.method = QStringLiteral("DELETE"); break;
    default: r.method = QStringLiteral("OTHER"); break;
    }
    r.path = req.url().path();
    const QString prefix = QStringLiteral("/orvane-new/");
    // Just one segment after the prefix counts as an operation: /orvane-new/login gives login,
    // while /orvane-new/a/b leaves it empty and can be answered by path or fallback only.
    if (r.path.startsWith(prefix) && !r.path.mid(prefix.size()).contains(QLatin1Char('/')))
        r.operation = r.path.mid(prefix.size());
    r.body = req.body();
    for (const auto &h : req.headers())
        r.headers.insert(h.first.toLower(), h.second);
    const QByteArray type = r.header("content-type");
    if (type.toLower().startsWith("multipart/form-data")) {
        r.parts = parseMultipart(r.body, type);
        for (const Part &p : r.parts)
            if (!p.isFile())
                r.fields.set(p.name, QString::fromUtf8(p.data));
    } else if (type.toLower().startsWith("application/x-www-form-urlencoded")) {
        r.fields = FormFields::fromFormBody(r.body);
    }
    // Recorded before a reply is chosen, so a handler that looks at the requests finds the current
    // one, and dropped or silent ones are listed too.
    m_requests.append(r);

    Reply reply;
    // value() looks at the queue without creating an entry for the operation; takeFirst() then
    // uses the reply up.
    if (!r.operation.isEmpty() && !m_next.value(r.operation).isEmpty())
        reply = m_next[r.operation].takeFirst();
    else if (!r.operation.isEmpty() && m_ops.contains(r.operation))
        reply = m_ops[r.operation](r);
    else if (m_paths.contains(r.path))
        reply = m_paths[r.path](r);
    else
        reply = m_fallback(r);

    // The reply is already chosen here, so one set from a connected slot serves the next request,
    // not this one.
    Q_EMIT requestReceived(r.operation);

    // The responder can be moved but not copied; sharing it lets a list or a timer's closure keep
    // it past this call.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    if (!r.operation.isEmpty() && m_holding.contains(r.operation)) {
        // The reply is kept as chosen now, so later on() calls don't alter it. The socket is
        // watched because the client may hang up meanwhile.
        m_held.append({held, QPointer<QTcpSocket>(held->socket()), reply});
        return;
    }
    if (reply.silent) {
        // Keep the connection open and never answer.
        m_silent.append(held);
        return;
    }
    if (reply.delayMs > 0) {
        QPointer<QTcpSocket> guard(held->socket());
        // With this object as context, the timer's call is dropped if the backend is destroyed
        // first; the guard covers a client that has gone.
        QTimer::singleShot(reply.delayMs, this, [guard, held, reply] {
            if (guard)
                send(*held, reply);
        });
    } else {
        send(*held, reply);
    }
}

void FakeBackend::release()
{
    m_holding.clear();
    // The list is moved out first, so sending can't disturb the loop. Replies go out in order of
    // arrival and without their delayMs.
    const auto held = std::move(m_held);
    m_held.clear();
    for (const Held &h : held)
        if (h.socket && !h.reply.silent)
            send(*h.responder, h.reply);
}

void FakeBackend::send(QHttpServerResponder &responder, const Reply &reply)
{
    // Aborting closes the connection with no HTTP answer, so the client meets a network error
    // rather than a status; the reply's other members are not used.
    if (reply.drop) {
        if (QTcpSocket *s = responder.socket())
            s->abort();
        return;
    }
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
    if (!reply.location.isEmpty())
        responder.write(reply.body, {{"Content-Type", reply.contentType}, {"Location", reply.location}}, status);
    else
        responder.write(reply.body, {{"Content-Type", reply.contentType}}, status);
}

} // namespace orvane::testing
