#pragma once

#include "platform/UpdateEngine.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>
#include <optional>

namespace orvane::shell {

// The root view's first update check, asked as soon as this process knows it
// is the first instance instead of when the root view is made: the feed's
// answer travels while the window, the tray and the other services are set up,
// so the root view usually has it by the time it could show its checking page.
//
// Wraps the real engine. begin() asks the feed once; the next availability test,
// when it is for the same feed, takes that answer (at once, on the event loop,
// when it has come; when it comes, otherwise). Every later test asks the feed
// anew, as do the other operations.
class UpdateCheckAhead : public platform::UpdateEngine {
public:
    explicit UpdateCheckAhead(std::shared_ptr<platform::UpdateEngine> inner);
    ~UpdateCheckAhead() override;

    void begin(const QUrl &feedUrl);

    void initialise(InitDone done) override;
    void isUpdateAvailable(const QUrl &feedUrl, QObject *owner, CheckDone done) override;
    void updateAndRestart(const QUrl &feedUrl, QObject *owner, ApplyDone done) override;

private:
    void deliver();

    std::shared_ptr<platform::UpdateEngine> m_inner;
    std::unique_ptr<QObject> m_context; // owns the early test's answer
    enum class Early { None, Pending, Taken } m_state = Early::None; // Pending: not taken yet
    QUrl m_feed;
    std::optional<platform::UpdateCheck> m_answer; // once the feed has answered
    QPointer<QObject> m_waitingOwner;
    bool m_waitingOwned = false; // an owner was given (a test without one is always answered)
    CheckDone m_waiting;
};

} // namespace orvane::shell
