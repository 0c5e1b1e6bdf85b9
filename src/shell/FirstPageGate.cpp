/*
 * Holds jobs back until the first page has been painted. watch() installs an application-wide
 * event filter and starts a fallback timer; whichever leads to open() first sets m_open for good
 * and runs the waiting jobs in the order they were added.
 */
#include "shell/FirstPageGate.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace orvane::shell {

void whenPaintEnded(QObject *context, std::function<void()> job)
{
    if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance())
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, context, std::move(job), Qt::SingleShotConnection);
    else
        QTimer::singleShot(0, context, std::move(job));
}

FirstPageGate &FirstPageGate::instance()
{
    static FirstPageGate *gate = new FirstPageGate(QCoreApplication::instance());
    return *gate;
}

FirstPageGate::FirstPageGate(QObject *parent) : QObject(parent)
{
    m_fallback.setSingleShot(true);
    connect(&m_fallback, &QTimer::timeout, this, &FirstPageGate::open);
}

void FirstPageGate::watch(std::function<bool(QObject *)> isFirstPage, int fallbackMs)
{
    if (m_watching || m_open)
        return;
    m_watching = true;
    m_isFirstPage = std::move(isFirstPage);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_fallback.start(fallbackMs);
}

void FirstPageGate::whenOpen(QObject *context, std::function<void()> job)
{
    if (!job)
        return;
    if (m_open) {
        job();
        return;
    }
    // The job is kept with a guarded pointer: if its context is gone when the gate opens, the job
    // is dropped.
    m_jobs.append({QPointer<QObject>(context), std::move(job)});
}

bool FirstPageGate::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::Paint && m_isFirstPage && m_isFirstPage(obj)) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
        // One matching paint is enough; with the test cleared, later paints cannot queue another
        // opening.
        m_isFirstPage = nullptr;
        // The page finishes painting and reaches the screen first, and whatever
        // else was already waiting runs: the gate opens in a turn queued behind
        // what is pending once the paint has ended.
        whenPaintEnded(this, [this] { QTimer::singleShot(0, this, &FirstPageGate::open); });
    }
    // The filter only watches; returning true would keep the event from its receiver.
    return false;
}

void FirstPageGate::open()
{
    // The timer and the queued turn after the paint can both arrive here; the second does nothing.
    if (m_open)
        return;
    m_open = true;
    m_fallback.stop();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    m_isFirstPage = nullptr;
    // The list is emptied before any job runs. A job that calls whenOpen() finds the gate open and
    // has its new job run at once.
    const QList<Job> jobs = std::exchange(m_jobs, {});
    for (const Job &job : jobs)
        if (job.context)
            job.run();
}

} // namespace orvane::shell
