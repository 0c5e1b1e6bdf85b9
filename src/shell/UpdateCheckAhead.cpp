#include "shell/UpdateCheckAhead.h"

#include "shell/StartupTrace.h"

#include <QTimer>

namespace orvane::shell {

UpdateCheckAhead::UpdateCheckAhead(std::shared_ptr<platform::UpdateEngine> inner)
    : m_inner(std::move(inner)), m_context(std::make_unique<QObject>())
{
}

UpdateCheckAhead::~UpdateCheckAhead() = default;

void UpdateCheckAhead::begin(const QUrl &feedUrl)
{
    if (m_state != Early::None)
        return;
    m_state = Early::Pending;
    m_feed = feedUrl;
    StartupTrace::mark("update check sent");
    m_inner->isUpdateAvailable(feedUrl, m_context.get(), [this](const platform::UpdateCheck &c) {
        m_answer = c;
        deliver();
    });
}

void UpdateCheckAhead::initialise(InitDone done) { m_inner->initialise(std::move(done)); }

void UpdateCheckAhead::isUpdateAvailable(const QUrl &feedUrl, QObject *owner, CheckDone done)
{
    const bool pending = m_state == Early::Pending && !m_waiting;
    if (!pending || feedUrl != m_feed) {
        // Only the first test takes the early answer; a first test of another
        // feed leaves it unused rather than keeping it for a later one.
        if (pending)
            m_state = Early::Taken;
        m_inner->isUpdateAvailable(feedUrl, owner, std::move(done));
        return;
    }
    m_waitingOwner = owner;
    m_waitingOwned = owner != nullptr;
    m_waiting = std::move(done);
    if (m_answer) {
        // Answers come on the event loop, never from inside the call.
        QTimer::singleShot(0, m_context.get(), [this] { deliver(); });
    }
}

void UpdateCheckAhead::updateAndRestart(const QUrl &feedUrl, QObject *owner, ApplyDone done)
{
    m_inner->updateAndRestart(feedUrl, owner, std::move(done));
}

void UpdateCheckAhead::deliver()
{
    if (m_state != Early::Pending || !m_waiting || !m_answer)
        return;
    m_state = Early::Taken;
    CheckDone done = std::move(m_waiting);
    m_waiting = nullptr;
    // An owner that went meanwhile gets nothing, as with the engine itself.
    if (m_waitingOwner || !m_waitingOwned)
        done(*m_answer);
}

} // namespace orvane::shell
