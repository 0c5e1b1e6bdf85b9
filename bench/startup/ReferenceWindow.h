#pragma once

// What the two yardsticks of the start-up benchmark share: the trace lines
// the client writes (with ORVANE_STARTUP_TRACE set), and the window itself, of
// the application's size, which prints "<name>: first page painted" once its
// first paint is done, as the client reports its page: when the loop is back
// from the paint and the flush.

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

inline void mark(const char *what)
{
    static const bool on = std::getenv("ORVANE_STARTUP_TRACE") != nullptr;
    if (!on)
        return;
    const auto ms = [](clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    std::fprintf(stderr, "orvane startup: %.3f %.3f %s\n", ms(CLOCK_MONOTONIC), ms(CLOCK_THREAD_CPUTIME_ID), what);
    std::fflush(stderr);
}

class ReferenceWindow : public QWidget {
public:
    // `name` is the window's title and the start of its printed line.
    explicit ReferenceWindow(const char *name) : m_name(name)
    {
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(new QLabel(QStringLiteral("Hello"), this), 0, Qt::AlignCenter);
        setWindowTitle(QString::fromLatin1(name));
        resize(1000, 650);
        setMinimumSize(1100, 650);
    }

    // Runs once the first page is reported painted.
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QWidget::paintEvent(e);
        if (m_reported)
            return;
        m_reported = true;
        mark("first paint event");
        const auto report = [this] {
            mark("home page painted");
            std::printf("%s: first page painted\n", m_name);
            std::fflush(stdout);
            if (painted)
                painted();
        };
        if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance())
            QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, report, Qt::SingleShotConnection);
        else
            QTimer::singleShot(0, this, report);
    }

private:
    const char *m_name;
    bool m_reported = false;
};
