#pragma once

#include "core/Envelope.h"
#include "core/FormFields.h"
#include "net/NetworkHandler.h"
#include "net/Operation.h"

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

namespace orvane::ui {

// Why a request did not succeed.
struct RoadFailure {
    enum Kind {
        Transport,   // no connection, refused, timed out
        HttpStatus,  // an HTTP status other than 200/201
        Unreadable,  // the body is not the operation's record
        ServerError, // error_code other than "0"
        NoSession,   // not sent: the stored session the request needs is absent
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
    // Disabled while the request is in flight, so a double click sends once;
    // once the request has succeeded the button is spent: it stays off and
    // sends nothing more (a success message dismissed by Escape or a tap
    // beside it is no second chance to submit) until the page shows a new
    // form (RequestRoad::renew). Buttons in `alsoSpent` (the other actions of
    // the same form: REJECT beside SIGN) are spent with it.
    QPointer<QAbstractButton> submit;
    QList<QPointer<QAbstractButton>> alsoSpent;
    // The button may send again after a success (resend a code, check and
    // uncheck, fetch a link): it is only off while its request is in flight.
    bool repeatable = false;
    // The record this request decides (a payment request's id): once a
    // request deciding it has succeeded, no request of the same screen
    // deciding it is sent again (RequestRoad::isDecided) until the screen has
    // loaded its records again (RequestRoad::renewDecisions).
    QString decidedRecord;
    // The HTTP statuses that count as an answer to read: 200 and 201, or
    // fewer where an operation's contract says so (200 alone); any other
    // status is a failure. (Only 200 and 201 are ever read as a record.)
    QList<int> successStatuses{200, 201};
    // What decides the outcome on a counted status. Record: the operation's
    // record and its error_code. Where an operation's contract says its body
    // is not read, the status decides: a readable refusal (error_code present
    // and not "0") is still the server's refusal with its msg, but any other
    // body is a success (the server has done it; a second press would repeat
    // it); AnyJson is the same for a body the contract decodes as JSON without
    // using it, so a body that is no JSON at all is unreadable.
    enum class Body { Record, NotRead, AnyJson };
    Body body = Body::Record;
    // The stored session keys (core/Preferences.h, PrefKey) the request needs:
    // with any of them absent nothing is sent, no alert shows, and the
    // request ends as a NoSession failure (so a list stops waiting).
    QStringList sessionKeys;

    static RoadOptions quiet() { RoadOptions o; o.loading = false; return o; }
    static RoadOptions withAlert() { RoadOptions o; o.alertOnFailure = true; return o; }
    RoadOptions &noLoading() { loading = false; return *this; }
    RoadOptions &alert() { alertOnFailure = true; return *this; }
    RoadOptions &button(QAbstractButton *b) { submit = b; return *this; }
    RoadOptions &alsoSpends(QAbstractButton *b) { alsoSpent << b; return *this; }
    RoadOptions &repeats() { repeatable = true; return *this; }
    RoadOptions &decides(const QString &record) { decidedRecord = record; return *this; }
    RoadOptions &successOn(std::initializer_list<int> statuses) { successStatuses = QList<int>(statuses); return *this; }
    // Success on HTTP 200 alone (a 201 is a failure).
    RoadOptions &only200() { return successOn({200}); }
    // The status decides (see body).
    RoadOptions &bodyNotRead() { body = Body::NotRead; return *this; }
    RoadOptions &anyJsonBody() { body = Body::AnyJson; return *this; }
    // Nothing is sent without a stored mobileNo (the user_id of every request),
    // nor without the other keys named.
    RoadOptions &needsSession(const QStringList &otherKeys = {});
};

// The one way a screen runs a request: loading dialog, post, parse the
// operation's record on 200/201 (or the statuses the options choose), success
// on error_code "0"; every failure closes
// the dialog and either leaves the screen as it was or shows the message alert.
// Answers for a screen that has closed are dropped.
class RequestRoad {
public:
    using Raw = std::function<void(const HttpResponse &)>;
    // How one request goes out: the operation it belongs to (its policy
    // holds for the request) and what sends it.
    struct Sender {
        Operation operation;
        std::function<void(QObject *owner, NetworkHandler::Callback done)> send;
        explicit operator bool() const { return bool(send); }
    };
    // Parses a 200/201 body; returns a failure or nothing on success.
    using Interpreter = std::function<std::optional<RoadFailure>(const HttpResponse &)>;

    // The answer is read as the operation's declared record.
    template <RecordType P>
    static void post(QWidget *screen, const Op<P> &operation, const FormFields &fields, RoadOptions opts,
                     std::type_identity_t<std::function<void(const P &)>> onSuccess, std::function<void(const RoadFailure &)> onFailure = {})
    {
        auto interpret = opts.body == RoadOptions::Body::Record ? interpreter<P>(std::move(onSuccess))
                                                                : acknowledgement<P>(std::move(onSuccess));
        run(screen, formSender(operation, fields), std::move(opts), std::move(interpret), std::move(onFailure));
    }

    template <RecordType P>
    static void upload(QWidget *screen, const Op<P> &operation, const MultipartBody &body, RoadOptions opts,
                       std::type_identity_t<std::function<void(const P &)>> onSuccess, std::function<void(const RoadFailure &)> onFailure = {})
    {
        auto interpret = opts.body == RoadOptions::Body::Record ? interpreter<P>(std::move(onSuccess))
                                                                : acknowledgement<P>(std::move(onSuccess));
        run(screen, multipartSender(operation, body), std::move(opts), std::move(interpret), std::move(onFailure));
    }

    // The same for a declaration whose answer the caller names: one variant
    // of a screen reads the answer of the operation its table holds.
    template <RecordType P>
    static void post(QWidget *screen, const Operation &operation, const FormFields &fields, RoadOptions opts,
                     std::function<void(const P &)> onSuccess, std::function<void(const RoadFailure &)> onFailure = {})
    {
        auto interpret = opts.body == RoadOptions::Body::Record ? interpreter<P>(std::move(onSuccess))
                                                                : acknowledgement<P>(std::move(onSuccess));
        run(screen, formSender(operation, fields), std::move(opts), std::move(interpret), std::move(onFailure));
    }
    template <RecordType P>
    static void upload(QWidget *screen, const Operation &operation, const MultipartBody &body, RoadOptions opts,
                       std::function<void(const P &)> onSuccess, std::function<void(const RoadFailure &)> onFailure = {})
    {
        auto interpret = opts.body == RoadOptions::Body::Record ? interpreter<P>(std::move(onSuccess))
                                                                : acknowledgement<P>(std::move(onSuccess));
        run(screen, multipartSender(operation, body), std::move(opts), std::move(interpret), std::move(onFailure));
    }

    // The generic form: any sender, any interpretation of the answer. With
    // bodyNotRead() or anyJsonBody() the interpretation is acknowledgement().
    // The sender's operation adds its policy to the options: only statuses
    // both count are read, and its session is needed as well.
    static void run(QWidget *screen, Sender send, RoadOptions opts, Interpreter interpret,
                    std::function<void(const RoadFailure &)> onFailure);

    static Sender formSender(const Operation &operation, const FormFields &fields);

    // A submit whose request succeeded (RoadOptions::submit): it sends nothing more.
    static bool isSpent(const QAbstractButton *button);
    // The page shows a new form (emptied after the success, or loaded again):
    // its submit sends again.
    static void renew(QAbstractButton *button);
    static Sender multipartSender(const Operation &operation, const MultipartBody &body);

    // The submits of one page that decide the same record (OK TO ORDER and
    // REJECT PO, APPROVE and DECLINE): while one of them is in flight all of
    // them are off, and the success of any one spends them all (a second,
    // contradictory decision is never sent); renew() of one renews them all.
    static void decideTogether(const QList<QAbstractButton *> &submits);
    // A request deciding `record` has succeeded on `screen` (RoadOptions::decides).
    static bool isDecided(const QWidget *screen, const QString &record);
    // The screen has loaded its records again: each may be decided anew.
    static void renewDecisions(QWidget *screen);
    // The step that follows a success (the finished flag, leaving the page,
    // the reload that shows the decision) runs however the success message
    // closes: by its button (after the button's own action), by Escape or by
    // a tap beside it. It runs once, and not when the message went because
    // its page did, nor while it only hides under a page pushed over its own.
    static void afterMessage(QDialog *message, std::function<void()> step);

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

    // The interpretation of an answer whose body is not read: the status has
    // counted and no refusal was read (RoadOptions::body), so it is a
    // success; the handler gets the record when the body holds one, else an
    // empty record.
    template <RecordType P>
    static Interpreter acknowledgement(std::function<void(const P &)> onSuccess)
    {
        return [onSuccess = std::move(onSuccess)](const HttpResponse &r) -> std::optional<RoadFailure> {
            if (auto f = statusFailure(r))
                return f;
            if (auto refusal = refusalOf(r.body)) {
                refusal->status = r.status;
                return refusal;
            }
            if (onSuccess) {
                auto parsed = parseEnvelope<P>(r.body);
                onSuccess(parsed ? parsed.value() : P{});
            }
            return std::nullopt;
        };
    }
    // The same for a caller that needs nothing from the body.
    static Interpreter acknowledgement(std::function<void()> onSuccess);

    static std::optional<RoadFailure> statusFailure(const HttpResponse &r);
    // The same with the statuses that count for this request.
    static std::optional<RoadFailure> statusFailure(const HttpResponse &r, const QList<int> &successStatuses);
    // Where the status decides (RoadOptions::body): a failure for a refusal,
    // or for a body that is no JSON where the rule asks for JSON.
    static std::optional<RoadFailure> statusDecides(const HttpResponse &r, RoadOptions::Body rule);
    // A body whose envelope carries an error_code other than "0": the server's refusal.
    static std::optional<RoadFailure> refusalOf(const QByteArray &body);
    // The text a person is shown for a failure (message alert, failure page or
    // panel): the server's msg for a refusal, otherwise the one description of
    // what went wrong (net/RequestFailure.h), e.g. "The server did not answer
    // within 60 s.".
    static QString failureText(const RoadFailure &f);
};

} // namespace orvane::ui
