#include "ui/RequestRoad.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/OverlayDialog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>
#include <memory>


namespace orvane::ui {

RequestRoad::Sender RequestRoad::formSender(const Operation &operation, const FormFields &fields)
{
    return Sender{operation, [operation, fields](QObject *owner, NetworkHandler::Callback done) {
                      apiNetworkHandler().postOperation(operation, fields, owner, std::move(done));
                  }};
}

RequestRoad::Sender RequestRoad::multipartSender(const Operation &operation, const MultipartBody &body)
{
    return Sender{operation, [operation, body](QObject *owner, NetworkHandler::Callback done) {
                      apiNetworkHandler().postMultipart(operation, body, owner, std::move(done));
                  }};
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

// The submits registered together (RequestRoad::decideTogether): each member
// holds the same list, found by its name as the spent mark is.
const char kDecisionGroup[] = "decisionGroup";
struct DecisionMembers {
    QList<QPointer<QAbstractButton>> buttons;
    int inFlight = 0;
};
class DecisionGroup : public QObject {
public:
    DecisionGroup(QAbstractButton *button, std::shared_ptr<DecisionMembers> members)
        : QObject(button), members(std::move(members))
    {
        setObjectName(QLatin1String(kDecisionGroup));
    }
    std::shared_ptr<DecisionMembers> members;
};

std::shared_ptr<DecisionMembers> groupOf(const QAbstractButton *button)
{
    auto *g = button ? static_cast<DecisionGroup *>(button->findChild<QObject *>(QLatin1String(kDecisionGroup), Qt::FindDirectChildrenOnly))
                     : nullptr;
    return g ? g->members : nullptr;
}

// The records a screen has decided (RoadOptions::decides), kept on the screen.
const char kDecidedRecords[] = "orvaneDecidedRecords";
void markDecided(QWidget *screen, const QString &record, bool decided)
{
    if (!screen || record.isEmpty())
        return;
    QStringList records = screen->property(kDecidedRecords).toStringList();
    if (decided && !records.contains(record))
        records << record;
    else if (!decided)
        records.removeAll(record);
    screen->setProperty(kDecidedRecords, records);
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
        if (group) {
            group->inFlight--;
            group.reset();
        }
        for (const QPointer<QAbstractButton> &b : std::as_const(held))
            if (b && !RequestRoad::isSpent(b))
                b->setEnabled(true);
        held.clear();
    }
    // It succeeded: its buttons are spent, and those deciding with it.
    void spendSubmit()
    {
        if (!submit)
            return;
        spent << submit << alsoSpent;
        if (group)
            spent << group->buttons;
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
    std::shared_ptr<DecisionMembers> group;
    // The other decisions of the same record, off while this one is on its way.
    QList<QPointer<QAbstractButton>> held;
};

// Runs a success's follow-up step once its message has closed, however it closed.
class AfterMessage : public QObject {
public:
    AfterMessage(QDialog *message, std::function<void()> step)
        : QObject(message), m_message(message), m_step(std::move(step))
    {
        if (auto *overlay = qobject_cast<OverlayDialog *>(message)) {
            m_overlay = overlay;
            m_opener = overlay->opener();
            m_hadOpener = m_opener != nullptr;
        }
        message->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A hide of the window system's own (minimised) is no close.
        if (m_done || watched != m_message || event->type() != QEvent::Hide || event->spontaneous())
            return false;
        if (m_overlay && (m_overlay->abandoned() || m_overlay->waitingForItsPage()))
            return false;
        if (m_hadOpener && !m_opener)
            return false;
        m_done = true;
        // After the button's own action, which runs once the message is hidden.
        QObject *context = m_opener ? static_cast<QObject *>(m_opener.data()) : qApp;
        QMetaObject::invokeMethod(context, [step = m_step] { step(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QDialog *m_message;
    QPointer<OverlayDialog> m_overlay;
    QPointer<QWidget> m_opener;
    std::function<void()> m_step;
    bool m_hadOpener = false;
    bool m_done = false;
};
} // namespace

void RequestRoad::decideTogether(const QList<QAbstractButton *> &submits)
{
    auto members = std::make_shared<DecisionMembers>();
    for (QAbstractButton *b : submits) {
        if (!b)
            continue;
        delete b->findChild<QObject *>(QLatin1String(kDecisionGroup), Qt::FindDirectChildrenOnly);
        members->buttons << b;
        new DecisionGroup(b, members);
    }
}

bool RequestRoad::isDecided(const QWidget *screen, const QString &record)
{
    return screen && !record.isEmpty() && screen->property(kDecidedRecords).toStringList().contains(record);
}

void RequestRoad::renewDecisions(QWidget *screen)
{
    if (screen)
        screen->setProperty(kDecidedRecords, QVariant());
}

void RequestRoad::afterMessage(QDialog *message, std::function<void()> step)
{
    if (message && step)
        new AfterMessage(message, std::move(step));
}

bool RequestRoad::isSpent(const QAbstractButton *button) { return spentMarkOf(button) != nullptr; }

void RequestRoad::renew(QAbstractButton *button)
{
    QList<QPointer<QAbstractButton>> buttons{button};
    if (auto group = groupOf(button))
        buttons << group->buttons;
    for (const QPointer<QAbstractButton> &b : std::as_const(buttons))
        if (SpentMark *mark = b ? spentMarkOf(b) : nullptr) {
            delete mark;
            b->setEnabled(true);
        }
}

void RequestRoad::run(QWidget *screen, Sender send, RoadOptions opts, Interpreter interpret,
                      std::function<void(const RoadFailure &)> onFailure)
{
    // What the operation's declaration says holds for every request of it.
    const OperationPolicy &policy = send.operation.policy();
    if (policy.needsSession && !opts.sessionKeys.contains(PrefKey::mobileNo))
        opts.sessionKeys.prepend(PrefKey::mobileNo);
    const QList<int> declared = send.operation.successStatuses();
    opts.successStatuses.removeIf([&declared](int status) { return !declared.contains(status); });

    QPointer<QAbstractButton> submit = opts.submit;
    // In flight already (a double click sends once), or spent by its success;
    // or another decision of the same record is in flight, or has succeeded.
    std::shared_ptr<DecisionMembers> group = submit ? groupOf(submit) : nullptr;
    if (submit && (!submit->isEnabled() || isSpent(submit) || (group && group->inFlight > 0)))
        return;
    const QString record = opts.decidedRecord;
    if (isDecided(screen, record))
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
        if (group) {
            group->inFlight++;
            ticket->group = group;
            for (const QPointer<QAbstractButton> &b : std::as_const(group->buttons))
                if (b && b != submit && b->isEnabled()) {
                    b->setEnabled(false);
                    ticket->held << b;
                }
        }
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

    send.send(ticket, [ticket, guardScreen, hadScreen, bodyRule, statuses, spends, record, interpret = std::move(interpret),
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
            // Decided before the page hears of it, as a spent submit is.
            markDecided(guardScreen, record, true);
            failure = interpret(r);
            if (failure && spending)
                ticket->unspendAll();
            if (failure)
                markDecided(guardScreen, record, false);
        }
        ticket->release();
        end(r.operation, std::move(failure));
    });
}

} // namespace orvane::ui
