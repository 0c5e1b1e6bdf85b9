#include "ui/RequestRoad.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>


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

RoadOptions &RoadOptions::needsSession(const QStringList &otherKeys)
{
    sessionKeys = QStringList{PrefKey::mobileNo} + otherKeys;
    sessionKeys.removeDuplicates();
    return *this;
}

FailureKind RoadFailure::cause() const
{
    switch (kind) {
    case Transport: return transport;
    case HttpStatus: return FailureKind::HttpStatus;
    case Unreadable: return FailureKind::UnreadableBody;
    case ServerError: return FailureKind::ServerError;
    case NoSession: return FailureKind::None;
    }
    return FailureKind::NoConnection;
}

RequestRoad::Interpreter RequestRoad::acknowledgement(std::function<void()> onSuccess)
{
    return acknowledgement<ResponseMessageSuccess>([onSuccess = std::move(onSuccess)](const ResponseMessageSuccess &) {
        if (onSuccess)
            onSuccess();
    });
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

std::optional<RoadFailure> RequestRoad::statusDecides(const HttpResponse &r, RoadOptions::Body rule)
{
    if (rule == RoadOptions::Body::AnyJson) {
        QJsonParseError error{};
        QJsonDocument::fromJson(r.body, &error);
        if (error.error != QJsonParseError::NoError)
            return RoadFailure{RoadFailure::Unreadable, r.status, error.errorString(), r.body};
    }
    if (auto refusal = refusalOf(r.body)) {
        refusal->status = r.status;
        return refusal;
    }
    return std::nullopt;
}

QString RequestRoad::failureText(const RoadFailure &f)
{
    if (f.kind == RoadFailure::NoSession)
        return QStringLiteral("You are not signed in. Please sign in again.");
    if (f.kind == RoadFailure::ServerError)
        return f.message.isEmpty() ? describeFailure(FailureKind::ServerError) : f.message;
    return describeFailure(f.cause(), f.status, f.timeoutSeconds);
}

namespace {
const char kSpentMark[] = "spentSubmit";

// Keeps a spent submit off: whatever the page sets the button's state to
// afterwards (a field that turns it black again, a list that reloads), it
// stays disabled until RequestRoad::renew().
class SpentMark : public QObject {
public:
    explicit SpentMark(QAbstractButton *button)
        : QObject(button), m_wasEnabled(!button->testAttribute(Qt::WA_ForceDisabled))
    {
        setObjectName(QLatin1String(kSpentMark));
        button->installEventFilter(this);
        button->setEnabled(false);
    }
    bool wasEnabled() const { return m_wasEnabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            auto *button = static_cast<QAbstractButton *>(watched);
            if (button->isEnabled())
                button->setEnabled(false);
        }
        return false;
    }

private:
    bool m_wasEnabled;
};

SpentMark *spentMarkOf(const QAbstractButton *button)
{
    // The mark has no meta-object of its own: found by its name.
    return button ? static_cast<SpentMark *>(button->findChild<QObject *>(QLatin1String(kSpentMark), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

// A success that turned out not to be one: each button as it was.
void unspend(QAbstractButton *button)
{
    if (SpentMark *mark = spentMarkOf(button)) {
        const bool was = mark->wasEnabled();
        delete mark;
        button->setEnabled(was);
    }
}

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
        release();
    }
    // The request has ended: its button sends again, unless it is spent.
    void release()
    {
        if (submit && !RequestRoad::isSpent(submit))
            submit->setEnabled(true);
        submit = nullptr;
    }
    // It succeeded: its buttons are spent.
    void spendSubmit()
    {
        if (!submit)
            return;
        spent << submit << alsoSpent;
        for (const QPointer<QAbstractButton> &b : std::as_const(spent))
            if (b && !spentMarkOf(b))
                new SpentMark(b);
    }
    void unspendAll()
    {
        for (const QPointer<QAbstractButton> &b : std::as_const(spent))
            unspend(b);
        spent.clear();
    }
    LoadingGuard loading;
    QPointer<QAbstractButton> submit;
    QList<QPointer<QAbstractButton>> alsoSpent;
    QList<QPointer<QAbstractButton>> spent;
};
} // namespace

bool RequestRoad::isSpent(const QAbstractButton *button) { return spentMarkOf(button) != nullptr; }

void RequestRoad::renew(QAbstractButton *button)
{
    if (SpentMark *mark = spentMarkOf(button)) {
        delete mark;
        button->setEnabled(true);
    }
}

void RequestRoad::run(QWidget *screen, Sender send, RoadOptions opts, Interpreter interpret,
                      std::function<void(const RoadFailure &)> onFailure)
{
    QPointer<QAbstractButton> submit = opts.submit;
    // In flight already (a double click sends once), or spent by its success.
    if (submit && (!submit->isEnabled() || isSpent(submit)))
        return;

    // Without the session the request needs, nothing is sent (and nothing
    // shows it running); it still ends the way every request ends, on a
    // later turn of the loop.
    const bool noSession = !opts.sessionKeys.isEmpty() && SessionService::noSession(opts.sessionKeys);
    auto *ticket = new RoadTicket(screen);
    if (submit && !noSession) {
        submit->setEnabled(false);
        ticket->submit = submit;
        if (!opts.repeatable)
            ticket->alsoSpent = opts.alsoSpent;
    }
    const bool spends = submit && !opts.repeatable;
    if (opts.loading && screen && !noSession)
        ticket->loading = LoadingGuard(screen, opts.darkLoading);

    QPointer<QWidget> guardScreen(screen);
    const bool hadScreen = screen != nullptr;
    const bool alertOnFailure = opts.alertOnFailure;
    const RoadOptions::Body bodyRule = opts.body;
    // A status this request does not count is a failure before anything is read.
    const QList<int> statuses = opts.successStatuses;
    auto end = [guardScreen, hadScreen, alertOnFailure, onFailure = std::move(onFailure)](
                   const QString &operation, std::optional<RoadFailure> failure) {
        if (hadScreen && !guardScreen)
            return;
        if (!failure)
            return;
        // A transport failure has been logged where it happened (NetworkHandler).
        if (failure->kind != RoadFailure::Transport && failure->kind != RoadFailure::NoSession)
            logRequestFailure(operation, failure->cause(), failure->status);
        // Nobody signed in is no message of this request's to show.
        if (alertOnFailure && failure->kind != RoadFailure::NoSession)
            MessageAlert::show(guardScreen, failureText(*failure));
        if (onFailure)
            onFailure(*failure);
    };

    if (noSession) {
        QTimer::singleShot(0, ticket, [ticket, end] {
            ticket->finish();
            ticket->deleteLater();
            end(QString(), RoadFailure{RoadFailure::NoSession, 0, QString(), {}});
        });
        return;
    }

    send(ticket, [ticket, guardScreen, hadScreen, bodyRule, statuses, spends, interpret = std::move(interpret),
                  end](const HttpResponse &r) {
        // The loading indication goes before anything else is shown.
        ticket->loading.hide();
        ticket->deleteLater();
        if (hadScreen && !guardScreen) {
            ticket->release();
            return;
        }
        std::optional<RoadFailure> failure;
        if (!r.transportFailed() && !statuses.contains(r.status))
            failure = statusFailure(r, statuses);
        else if (!r.transportFailed() && bodyRule != RoadOptions::Body::Record)
            failure = statusDecides(r, bodyRule);
        // A submit that succeeds is spent before its page hears of it (the
        // page may show a new form from its handler: renew); a success
        // message dismissed then is no second chance to send. Otherwise the
        // button is back before the page hears of the answer.
        const bool spending = !failure && spends;
        if (spending)
            ticket->spendSubmit();
        else
            ticket->release();
        if (!failure) {
            failure = interpret(r);
            if (failure && spending)
                ticket->unspendAll();
        }
        ticket->release();
        end(r.operation, std::move(failure));
    });
}

} // namespace orvane::ui
