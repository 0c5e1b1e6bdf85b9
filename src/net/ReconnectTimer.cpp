/*
 * Runs a callback after a delay on a single-shot timer, so at most one attempt is pending, and
 * masks user ids.
 */
#include "net/ReconnectTimer.h"

namespace orvane {

ReconnectTimer::ReconnectTimer(std::function<void()> attempt, WhilePending rule, QObject *parent)
    : QObject(parent), m_rule(rule)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [attempt = std::move(attempt)] {
        if (attempt)
            attempt();
    });
}

bool ReconnectTimer::schedule(int delayMs)
{
    if (m_timer.isActive() && m_rule == WhilePending::KeepPlanned)
        return false;
    // start() on a running timer begins the wait again, which StartOver relies on; a negative
    // delay counts as 0.
    m_timer.start(qMax(0, delayMs));
    return true;
}

void ReconnectTimer::cancel() { m_timer.stop(); }

QString ReconnectTimer::maskId(const QString &userId)
{
    if (userId.size() <= 4)
        return QString(userId.size(), QLatin1Char('*'));
    return QString(userId.size() - 2, QLatin1Char('*')) + userId.right(2);
}

} // namespace orvane
