#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <memory>

namespace orvane::platform {

// A monotonic time source in milliseconds. Throttles and other time rules take
// one, so tests can move time forward without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;

    // The process-wide steady clock.
    static std::shared_ptr<Clock> system();
};

// Steady time since the clock was made (never jumps with the wall clock).
class SystemClock : public Clock {
public:
    SystemClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

// Time that only moves when told to (tests).
class ManualClock : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    void set(qint64 ms) { m_now = ms; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 0;
};

} // namespace orvane::platform
