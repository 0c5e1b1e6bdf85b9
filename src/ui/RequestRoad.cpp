#include "ui/RequestRoad.h"

#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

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

std::optional<RoadFailure> RequestRoad::statusFailure(const HttpResponse &r)
{
    if (r.transportFailed())
        return RoadFailure{RoadFailure::Transport, 0, r.errorText, {}};
    if (!r.statusOk())
        return RoadFailure{RoadFailure::HttpStatus, r.status, QStringLiteral("The server answered with status %1.").arg(r.status), r.body};
    return std::nullopt;
}

QString RequestRoad::failureText(const RoadFailure &f)
{
    switch (f.kind) {
    case RoadFailure::ServerError:
        return f.message.isEmpty() ? QStringLiteral("Something went wrong. Please try again.") : f.message;
    case RoadFailure::Transport:
        return QStringLiteral("Could not reach the server. Please check your connection and try again.");
    case RoadFailure::HttpStatus:
    case RoadFailure::Unreadable:
        break;
    }
    return QStringLiteral("Something went wrong. Please try again.");
}

void RequestRoad::run(QWidget *screen, Sender send, RoadOptions opts, Interpreter interpret,
                      std::function<void(const RoadFailure &)> onFailure)
{
    QPointer<QWidget> guardScreen(screen);
    QPointer<QAbstractButton> submit = opts.submit;
    if (submit) {
        if (!submit->isEnabled())
            return; // already in flight
        submit->setEnabled(false);
    }
    auto loading = std::make_shared<LoadingGuard>();
    if (opts.loading && screen)
        *loading = LoadingGuard(screen, opts.darkLoading);

    // The reply belongs to the screen: when it closes, the answer is dropped,
    // and the loading guard (shared with the callback) goes with it.
    QObject *owner = screen;
    if (screen)
        QObject::connect(screen, &QObject::destroyed, [loading] { loading->hide(); });
    send(owner, [guardScreen, submit, loading, opts, interpret = std::move(interpret),
                 onFailure = std::move(onFailure)](const HttpResponse &r) {
        loading->hide();
        if (submit)
            submit->setEnabled(true);
        if (!guardScreen)
            return;
        const std::optional<RoadFailure> failure = interpret(r);
        if (!failure)
            return;
        qCWarning(lcNet).noquote() << "request failed:" << failure->kind << failure->status;
        if (opts.alertOnFailure)
            MessageAlert::show(guardScreen, failureText(*failure));
        if (onFailure)
            onFailure(*failure);
    });
}

} // namespace orvane::ui
