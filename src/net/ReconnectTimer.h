#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace orvane {

// The one pending reconnect of a socket, and how a user id is written to the log.
// Each socket chooses its own delay and what a second loss does while a
// reconnect waits: the notification socket keeps the attempt already planned,
// the chat socket plans it again from the later loss.
class ReconnectTimer : public QObject {
    Q_OBJECT
public:
    enum class WhilePending {
        KeepPlanned, // a loss while waiting changes nothing
        StartOver,   // a loss while waiting starts the delay again
    };

    explicit ReconnectTimer(std::function<void()> attempt, WhilePending rule = WhilePending::KeepPlanned,
                            QObject *parent = nullptr);

    // Plans one attempt `delayMs` from now (or keeps the planned one, see the rule).
    // Returns whether a new delay was started.
    bool schedule(int delayMs);
    void cancel();
    bool isPending() const { return m_timer.isActive(); }
    int remainingMs() const { return m_timer.remainingTime(); }

    // All but the last two characters replaced by '*' (ids of four or fewer
    // characters are masked whole).
    static QString maskId(const QString &userId);

private:
    QTimer m_timer;
    WhilePending m_rule;
};

} // namespace orvane
