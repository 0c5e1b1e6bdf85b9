/*
 * Sorts the outcome of a network request into a FailureKind and words that kind for the user or
 * the log. A finished reply enters through replyFailureKind, which looks at the size mark first,
 * then has transportFailureKind judge the Qt error, and last holds the HTTP status against 200;
 * describeReply turns the result into a sentence. Nothing is stored here between calls: the
 * default time-out is read from Settings, and the size marks are properties of the reply, which
 * must be set before it is classified.
 */
#include "net/RequestFailure.h"

#include "core/Settings.h"

#include <QLoggingCategory>
#include <QNetworkRequest>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace orvane {

FailureKind transportFailureKind(QNetworkReply::NetworkError error, bool timedOut, bool statusArrived)
{
    using E = QNetworkReply;
    // The errors with a kind of their own must be picked out before the numeric ranges below.
    // TimeoutError, for instance, is 4 and would otherwise end as NoConnection.
    switch (error) {
    case E::NoError:
        return FailureKind::None;
    case E::TimeoutError:
        return FailureKind::TimedOut;
    case E::OperationCanceledError:
        // Nothing else cancels a request of ours: a cancel is the time-out.
        return timedOut ? FailureKind::TimedOut : FailureKind::NoConnection;
    case E::ConnectionRefusedError:
        return FailureKind::ConnectionRefused;
    case E::HostNotFoundError:
        return FailureKind::HostNotFound;
    case E::SslHandshakeFailedError:
        return FailureKind::TlsFailure;
    case E::RemoteHostClosedError:
        return statusArrived ? FailureKind::ReplyCutOff : FailureKind::NoConnection;
    default:
        break;
    }
    // Qt groups its error codes by hundreds, so the rest is sorted by range. UnknownNetworkError
    // (99) gives NoConnection before a status line and ReplyCutOff after one.
    const int code = int(error);
    if (code >= 1 && code < 200) // the connection itself, or a proxy on the way
        return statusArrived ? FailureKind::ReplyCutOff : FailureKind::NoConnection;
    // The protocol broke down (an HTTP/2 stream reset, a frame that makes no
    // sense): after the status line that is an answer cut off, as when an
    // HTTP/1.1 connection closes mid-body; before it, nothing readable came.
    if (code >= 300 && code < 400)
        return statusArrived ? FailureKind::ReplyCutOff : FailureKind::UnreadableBody;
    // 2xx/4xx/5xx: an answer came with an error status.
    return FailureKind::HttpStatus;
}

QString failureKindName(FailureKind kind)
{
    // Without a default, a compiler that checks enum switches can point out a kind that was left
    // out. The return at the end serves only a value outside the enumerators.
    switch (kind) {
    case FailureKind::None: return QStringLiteral("None");
    case FailureKind::TimedOut: return QStringLiteral("TimedOut");
    case FailureKind::ConnectionRefused: return QStringLiteral("ConnectionRefused");
    case FailureKind::HostNotFound: return QStringLiteral("HostNotFound");
    case FailureKind::TlsFailure: return QStringLiteral("TlsFailure");
    case FailureKind::ReplyCutOff: return QStringLiteral("ReplyCutOff");
    case FailureKind::NoConnection: return QStringLiteral("NoConnection");
    case FailureKind::HttpStatus: return QStringLiteral("HttpStatus");
    case FailureKind::UnreadableBody: return QStringLiteral("UnreadableBody");
    case FailureKind::ServerError: return QStringLiteral("ServerError");
    case FailureKind::TooLarge: return QStringLiteral("TooLarge");
    }
    return QStringLiteral("Unknown");
}

QString httpStatusName(int status)
{
    switch (status) {
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 408: return QStringLiteral("Request Timeout");
    case 413: return QStringLiteral("Payload Too Large");
    case 429: return QStringLiteral("Too Many Requests");
    case 500: return QStringLiteral("Internal Server Error");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    // Empty tells describeFailure to show the bare number, as for 418.
    default: return {};
    }
}

QString describeFailure(FailureKind kind, int status, int timeoutSeconds)
{
    switch (kind) {
    case FailureKind::TimedOut:
        // A caller that passes no wait gets the setting as it stands now, which need not be the
        // wait the request was sent with.
        return QStringLiteral("The server did not answer within %1 s.").arg(timeoutSeconds > 0 ? timeoutSeconds : requestTimeoutSeconds());
    case FailureKind::ConnectionRefused:
        return QStringLiteral("The server refused the connection. It may be down; please try again later.");
    case FailureKind::HostNotFound:
        return QStringLiteral("The server's address could not be found. Please check your internet connection.");
    case FailureKind::TlsFailure:
        return QStringLiteral("A secure connection to the server could not be made.");
    case FailureKind::ReplyCutOff:
        return QStringLiteral("The connection broke off before the server's answer was complete.");
    case FailureKind::NoConnection:
        return QStringLiteral("The server could not be reached. Please check your internet connection.");
    case FailureKind::HttpStatus: {
        const QString name = httpStatusName(status);
        return name.isEmpty() ? QStringLiteral("The server answered with status %1.").arg(status)
                              : QStringLiteral("The server answered with status %1 (%2).").arg(status).arg(name);
    }
    case FailureKind::UnreadableBody:
        return QStringLiteral("The server's answer could not be read.");
    case FailureKind::TooLarge:
        return QStringLiteral("The server's answer is larger than this client accepts, so it was not read.");
    // These two have no sentence of their own and share the general one below; naming them keeps
    // the switch complete.
    case FailureKind::None:
    case FailureKind::ServerError:
        break;
    }
    return QStringLiteral("Something went wrong. Please try again.");
}

int requestTimeoutSeconds() { return Settings::instance().values().httpTimeoutSeconds; }

int timeoutSecondsOf(int milliseconds)
{
    // Rounding up keeps a short wait from turning into 0, which stands for none: 1 ms gives 1 and
    // 1500 ms gives (1500 + 999) / 1000 = 2.
    return milliseconds > 0 ? (milliseconds + 999) / 1000 : 0;
}

void logRequestFailure(const QString &operation, FailureKind kind, int status)
{
    QString line = QStringLiteral("request failed: ") + operation + QLatin1Char(' ') + failureKindName(kind);
    // For other kinds the status argument is ignored, so a caller may pass whatever it has.
    if (kind == FailureKind::HttpStatus)
        line += QStringLiteral(" status ") + QString::number(status);
    qCWarning(lcNet).noquote() << line;
}

FailureKind replyFailureKind(const QNetworkReply *reply)
{
    if (!reply)
        return FailureKind::NoConnection;
    // This has to come before the error is looked at: a reply aborted for its size reports a
    // cancel, which would be taken for a time-out or a lost connection.
    if (reply->property(kCutForSizeProperty).toBool())
        return FailureKind::TooLarge;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Tells whether a time-out was set, not whether it ran out; transportFailureKind uses it only
    // for a cancelled reply.
    const bool timedOut = reply->request().transferTimeout() > 0;
    const FailureKind transport = transportFailureKind(reply->error(), timedOut, status.isValid());
    // HttpStatus is not final yet, because it comes from the error code alone. The status itself
    // decides below: an InternalServerError under 200 becomes ReplyCutOff, under 500 it stays
    // HttpStatus.
    if (transport != FailureKind::None && transport != FailureKind::HttpStatus)
        return transport;
    // An error under a status that is no error (an HTTP/2 stream reset as an
    // "internal server error" after 200): the answer broke off.
    if (reply->error() != QNetworkReply::NoError && status.isValid() && status.toInt() < 400)
        return FailureKind::ReplyCutOff;
    // Stricter than the transport check: a 204 that Qt reports without an error is still a failure
    // here.
    if (!status.isValid() || status.toInt() != 200)
        return FailureKind::HttpStatus;
    return FailureKind::None;
}

QString logSafe(const QString &text, int maxLength)
{
    QString out;
    out.reserve(qMin(text.size(), qsizetype(maxLength)));
    for (QChar c : text) {
        // Each character read adds exactly one to the output, so the bound also limits how much of
        // a long text is looked at.
        if (out.size() >= maxLength)
            break;
        const ushort u = c.unicode();
        // C0 and C1 controls, DEL, the line and paragraph separators and the
        // direction marks (which can make a line read as another).
        const bool control = u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029 || u == 0x200e ||
                             u == 0x200f || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
        out += control ? QLatin1Char(' ') : c;
    }
    return out;
}

QString describeTooLarge(const QString &setting, qint64 boundBytes)
{
    // describeReply passes an empty name and 0 when the reply carries no size properties; the
    // longer sentence would then have nothing to name.
    if (setting.isEmpty() || boundBytes <= 0)
        return describeFailure(FailureKind::TooLarge);
    // The unit comes from the end of the setting's name, and every name without "_kib" is shown in
    // MiB. A setting held in another unit needs its own case here.
    const bool kib = setting.endsWith(QLatin1String("_kib"));
    const qint64 unit = kib ? 1024 : 1024 * 1024;
    // Rounded up, so a bound below one unit does not read as 0: 1536 bytes under a "_kib" setting
    // give (1536 + 1023) / 1024 = 2 KiB.
    const QString bound = QString::number((boundBytes + unit - 1) / unit) + (kib ? QStringLiteral(" KiB") : QStringLiteral(" MiB"));
    return QStringLiteral("The server's answer is larger than the %1 this client accepts, so it was not read. "
                          "To open it, raise the setting %2.").arg(bound, setting);
}

QString describeReply(const QNetworkReply *reply)
{
    const FailureKind kind = replyFailureKind(reply);
    // An empty text means the reply succeeded, so callers can test for that.
    if (kind == FailureKind::None)
        return {};
    if (kind == FailureKind::TooLarge)
        return describeTooLarge(reply->property(kSizeSettingProperty).toString(), reply->property(kSizeBoundProperty).toLongLong());
    // A null reply gets this far as NoConnection, hence the checks here and below. A request
    // without a time-out gives 0, and describeFailure then falls back to the setting.
    const int timeout = reply ? timeoutSecondsOf(reply->request().transferTimeout()) : 0;
    return describeFailure(kind, reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0, timeout);
}

} // namespace orvane
