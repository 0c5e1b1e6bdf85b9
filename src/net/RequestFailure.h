#pragma once

// What went wrong with a request to a server, told one way everywhere: a plain
// sentence for a person (the failure pages, message alerts and failure panels
// show it) and a kind name for the log. Neither names a host, an address, a
// field or a body.

#include <QNetworkReply>
#include <QString>

namespace orvane {

enum class FailureKind {
    None,              // an answer arrived (whatever its status)
    TimedOut,          // no answer within the transfer time-out
    ConnectionRefused, // nothing listens at the server's address
    HostNotFound,      // the server's name could not be resolved
    TlsFailure,        // the secure connection could not be set up
    ReplyCutOff,       // the connection broke off in the middle of the answer
    NoConnection,      // any other failure of the connection
    HttpStatus,        // an answer with a status the caller does not take
    UnreadableBody,    // an answer whose body is not what the operation returns
    ServerError,       // the server's own refusal (error_code other than "0")
    TooLarge,          // the answer grew past the bound for its kind and was cut off
};

// The kind of a finished reply's transport failure (None when an answer
// arrived). `timedOut`: the reply was ended by its transfer time-out (Qt then
// reports it as cancelled). `statusArrived`: a status line came before the error.
// A broken answer is one kind whatever the protocol: an HTTP/1.1 connection
// that closes mid-body and an HTTP/2 stream reset mid-body are both ReplyCutOff.
FailureKind transportFailureKind(QNetworkReply::NetworkError error, bool timedOut, bool statusArrived);

// The kind's name as the log writes it ("TimedOut", "HttpStatus", ...).
QString failureKindName(FailureKind kind);

// One plain sentence: "The server did not answer within 60 s.", "The server
// answered with status 503 (Service Unavailable).", ... `status` is the HTTP
// status of an HttpStatus failure, `timeoutSeconds` the wait of a time-out.
QString describeFailure(FailureKind kind, int status = 0, int timeoutSeconds = 0);

// The reason phrase of a common HTTP status ("Not Found"); empty when unknown.
QString httpStatusName(int status);

// The transfer time-out of requests, in seconds, as the settings give it.
int requestTimeoutSeconds();
// A transfer time-out in whole seconds, rounded up (0: none).
int timeoutSecondsOf(int milliseconds);

// Server text on its way to a log: control characters (line breaks, escapes)
// become blanks, so it cannot forge or break lines; at most `maxLength` characters.
QString logSafe(const QString &text, int maxLength = 200);

// The one log line of a failed request (category orvane.net):
//   "request failed: <operation> <kind name>" and " status N" for an HTTP status.
void logRequestFailure(const QString &operation, FailureKind kind, int status = 0);

// A finished download of the viewers and caches, described the same way
// (an answer other than 200 counts as an HTTP status failure).
// Set on a reply that NetworkHandler cut off for its size.
inline constexpr char kCutForSizeProperty[] = "orvaneCutForSize";

// The setting that holds a reply's size bound ("max_answer_mib") and the bound
// in bytes, set by NetworkHandler::limitSize.
inline constexpr char kSizeSettingProperty[] = "orvaneSizeSetting";
inline constexpr char kSizeBoundProperty[] = "orvaneSizeBound";

// The sentence of a TooLarge failure that names the setting to raise and the
// bound it now holds; without a setting, describeFailure's plain sentence.
QString describeTooLarge(const QString &setting, qint64 boundBytes);

// A reply that NetworkHandler cut off for its size counts as TooLarge.
FailureKind replyFailureKind(const QNetworkReply *reply);
QString describeReply(const QNetworkReply *reply);

} // namespace orvane
