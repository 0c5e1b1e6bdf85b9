#pragma once

#include "core/Envelope.h"
#include "core/FormFields.h"
#include "net/NetworkHandler.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace orvane::ui {

// Why a request did not succeed.
struct RoadFailure {
    enum Kind {
        Transport,   // no connection, refused, timed out
        HttpStatus,  // an HTTP status other than 200/201
        Unreadable,  // the body is not the operation's record
        ServerError, // error_code other than "0"
    };
    Kind kind = Transport;
    int status = 0;
    QString message; // the server's msg, or a description for the other kinds
    QByteArray body;
    // For a transport failure: what happened to the connection, and the
    // time-out the request ran with (seconds).
    FailureKind transport = FailureKind::NoConnection;
    int timeoutSeconds = 0;

    // The failure as the log and the failure texts name it.
    FailureKind cause() const;
};

// How a screen wants its request run.
struct RoadOptions {
    bool loading = true;      // the loading dialog while it runs
    bool darkLoading = false;
    // Show the server's msg (or the failure's text) in the message alert on failure.
    bool alertOnFailure = false;
    // Disabled while the request is in flight, so a double click sends once.
    QPointer<QAbstractButton> submit;
    // The HTTP statuses that count as an answer to read: 200 and 201, or
    // fewer where an operation's contract says so (200 alone); any other
    // status is a failure. (Only 200 and 201 are ever read as a record.)
    QList<int> successStatuses{200, 201};

    static RoadOptions quiet() { RoadOptions o; o.loading = false; return o; }
    static RoadOptions withAlert() { RoadOptions o; o.alertOnFailure = true; return o; }
    RoadOptions &noLoading() { loading = false; return *this; }
    RoadOptions &alert() { alertOnFailure = true; return *this; }
    RoadOptions &button(QAbstractButton *b) { submit = b; return *this; }
    RoadOptions &successOn(std::initializer_list<int> statuses) { successStatuses = QList<int>(statuses); return *this; }
    // Success on HTTP 200 alone (a 201 is a failure).
    RoadOptions &only200() { return successOn({200}); }
};

// The one way a screen runs a request: loading dialog, post, parse the
// operation's record on 200/201 (or the statuses the options choose), success
// on error_code "0"; every failure closes
// the dialog and either leaves the screen as it was or shows the message alert.
// Answers for a screen that has closed are dropped.
class RequestRoad {
public:
    using Raw = std::function<void(const HttpResponse &)>;
    using Sender = std::function<void(QObject *owner, NetworkHandler::Callback done)>;
    // Parses a 200/201 body; returns a failure or nothing on success.
    using Interpreter = std::function<std::optional<RoadFailure>(const HttpResponse &)>;

    template <RecordType P>
    static void post(QWidget *screen, const QString &operation, const FormFields &fields, RoadOptions opts,
                     std::function<void(const P &)> onSuccess, std::function<void(const RoadFailure &)> onFailure = {})
    {
        run(screen, formSender(operation, fields), std::move(opts), interpreter<P>(std::move(onSuccess)), std::move(onFailure));
    }

    template <RecordType P>
    static void upload(QWidget *screen, const QString &operation, const MultipartBody &body, RoadOptions opts,
                       std::function<void(const P &)> onSuccess, std::function<void(const RoadFailure &)> onFailure = {})
    {
        run(screen, multipartSender(operation, body), std::move(opts), interpreter<P>(std::move(onSuccess)), std::move(onFailure));
    }

    // The generic form: any sender, any interpretation of the answer.
    static void run(QWidget *screen, Sender send, RoadOptions opts, Interpreter interpret,
                    std::function<void(const RoadFailure &)> onFailure);

    static Sender formSender(const QString &operation, const FormFields &fields);
    static Sender multipartSender(const QString &operation, const MultipartBody &body);

    // Shared first step of every interpretation: status, then the record.
    template <RecordType P>
    static Interpreter interpreter(std::function<void(const P &)> onSuccess)
    {
        return [onSuccess = std::move(onSuccess)](const HttpResponse &r) -> std::optional<RoadFailure> {
            if (auto f = statusFailure(r))
                return f;
            auto parsed = parseEnvelope<P>(r.body);
            if (!parsed) {
                // A refusal often comes without the operation's payload
                // ({"error_code":"1","msg":...} and no list): still a server
                // error with its message, not an unreadable answer.
                if (auto refusal = refusalOf(r.body)) {
                    refusal->status = r.status;
                    return refusal;
                }
                return RoadFailure{RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            }
            if (!isSuccess(parsed.value()))
                return RoadFailure{RoadFailure::ServerError, r.status, messageOf(parsed.value()), r.body};
            if (onSuccess)
                onSuccess(parsed.value());
            return std::nullopt;
        };
    }

    static std::optional<RoadFailure> statusFailure(const HttpResponse &r);
    // The same with the statuses that count for this request.
    static std::optional<RoadFailure> statusFailure(const HttpResponse &r, const QList<int> &successStatuses);
    // A body whose envelope carries an error_code other than "0": the server's refusal.
    static std::optional<RoadFailure> refusalOf(const QByteArray &body);
    // The text a person is shown for a failure (message alert, failure page or
    // panel): the server's msg for a refusal, otherwise the one description of
    // what went wrong (net/RequestFailure.h), e.g. "The server did not answer
    // within 60 s.".
    static QString failureText(const RoadFailure &f);
};

} // namespace orvane::ui
