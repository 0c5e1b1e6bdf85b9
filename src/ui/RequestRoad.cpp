#include "ui/RequestRoad.h"

#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"


namespace orvane::ui {

RequestRoad::Sender RequestRoad::formSender(const QString &operation, const FormFields &fields)
{
    return [operation, fields](QObject *owner, NetworkHandler::Callback done) {
        apiNetworkHandler().postOperation(operation, fields, owner, std::move(done));
    };
}

RequestRoad::Sender RequestRoad::multipartSender(const QString &operation, const MultipartBody &body)
{
    return [operation, body](QObject *owner, NetworkHandler::Callback done) {
        apiNetworkHandler().postMultipart(Settings::instance().endpoint(operation), body, owner, std::move(done));
    };
}

FailureKind RoadFailure::cause() const
{
    switch (kind) {
    case Transport: return transport;
    case HttpStatus: return FailureKind::HttpStatus;
    case Unreadable: return FailureKind::UnreadableBody;
    case ServerError: return FailureKind::ServerError;
    }
    return FailureKind::NoConnection;
}

std::optional<RoadFailure> RequestRoad::statusFailure(const HttpResponse &r)
{
    if (r.transportFailed()) {
        RoadFailure f{RoadFailure::Transport, 0, r.failureText(), {}};
        f.transport = r.failure;
        f.timeoutSeconds = r.timeoutSeconds;
        return f;
    }
    if (!r.statusOk())
        return RoadFailure{RoadFailure::HttpStatus, r.status, r.failureText(), r.body};
    return std::nullopt;
}

std::optional<RoadFailure> RequestRoad::statusFailure(const HttpResponse &r, const QList<int> &successStatuses)
{
    if (auto f = statusFailure(r))
        return f;
    if (!successStatuses.contains(r.status))
        return RoadFailure{RoadFailure::HttpStatus, r.status, QStringLiteral("The server answered with status %1.").arg(r.status), r.body};
    return std::nullopt;
}

namespace {
// Only the two members every answer has, read leniently (a number counts as text).
struct RoadStatus {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &RoadStatus::error_code, AnyText), field("msg", &RoadStatus::msg, AnyText)};
    }
};
} // namespace

std::optional<RoadFailure> RequestRoad::refusalOf(const QByteArray &body)
{
    auto status = parseEnvelope<RoadStatus>(body);
    if (!status || !status->error_code || *status->error_code == QLatin1String("0"))
        return std::nullopt;
    return RoadFailure{RoadFailure::ServerError, 200, status->msg.value_or(QString()), body};
}

QString RequestRoad::failureText(const RoadFailure &f)
{
    if (f.kind == RoadFailure::ServerError)
        return f.message.isEmpty() ? describeFailure(FailureKind::ServerError) : f.message;
    return describeFailure(f.cause(), f.status, f.timeoutSeconds);
}

namespace {
// One request in flight for a screen. A child of the screen, so it goes when
// the screen goes: the answer (delivered to it) is then dropped, and the
// loading indication it showed is hidden exactly once.
class RoadTicket : public QObject {
public:
    explicit RoadTicket(QObject *parent) : QObject(parent) {}
    ~RoadTicket() override { finish(); }
    void finish()
    {
        loading.hide();
        if (submit) {
            submit->setEnabled(true);
            submit = nullptr;
        }
    }
    LoadingGuard loading;
    QPointer<QAbstractButton> submit;
};
} // namespace

void RequestRoad::run(QWidget *screen, Sender send, RoadOptions opts, Interpreter interpret,
                      std::function<void(const RoadFailure &)> onFailure)
{
    QPointer<QAbstractButton> submit = opts.submit;
    if (submit && !submit->isEnabled())
        return; // this button's request is already in flight: a double click sends once

    auto *ticket = new RoadTicket(screen);
    if (submit) {
        submit->setEnabled(false);
        ticket->submit = submit;
    }
    if (opts.loading && screen)
        ticket->loading = LoadingGuard(screen, opts.darkLoading);

    QPointer<QWidget> guardScreen(screen);
    const bool hadScreen = screen != nullptr;
    const bool alertOnFailure = opts.alertOnFailure;
    // A status this request does not count is a failure before anything is read.
    const QList<int> statuses = opts.successStatuses;
    send(ticket, [ticket, guardScreen, hadScreen, alertOnFailure, statuses, interpret = std::move(interpret),
                  onFailure = std::move(onFailure)](const HttpResponse &r) {
        // The loading indication goes before anything else is shown.
        ticket->finish();
        ticket->deleteLater();
        if (hadScreen && !guardScreen)
            return;
        std::optional<RoadFailure> failure;
        if (!r.transportFailed() && !statuses.contains(r.status))
            failure = statusFailure(r, statuses);
        else
            failure = interpret(r);
        if (!failure)
            return;
        // A transport failure has been logged where it happened (NetworkHandler).
        if (failure->kind != RoadFailure::Transport)
            logRequestFailure(r.operation, failure->cause(), failure->status);
        if (alertOnFailure)
            MessageAlert::show(guardScreen, failureText(*failure));
        if (onFailure)
            onFailure(*failure);
    });
}

} // namespace orvane::ui
