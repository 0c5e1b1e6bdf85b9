// The yardstick of the start-up benchmark: the least a Qt Widgets program does
// to show a window of the application's size. Prints one line once painted;
// with ORVANE_STARTUP_TRACE set it writes the program's trace lines for its
// few steps too, so the benchmark can set them side by side.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <ctime>

static void mark(const char *what)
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

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent *e) override
    {
        QWidget::paintEvent(e);
        if (!m_reported) {
            m_reported = true;
            mark("first paint event");
            // Reported as the program reports its page: when the loop is back
            // from the paint and the flush.
            const auto report = [] {
                mark("home page painted");
                std::fputs("reference: first page painted\n", stdout);
                std::fflush(stdout);
            };
            if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance())
                QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, report, Qt::SingleShotConnection);
            else
                QTimer::singleShot(0, report);
        }
    }

private:
    bool m_reported = false;
};

int main(int argc, char **argv)
{
    mark("main");
    QApplication app(argc, argv);
    mark("application made");
    Window w;
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(new QLabel(QStringLiteral("Hello"), &w), 0, Qt::AlignCenter);
    w.setWindowTitle(QStringLiteral("reference"));
    w.resize(1000, 650);
    w.setMinimumSize(1100, 650);
    w.show();
    mark("window shown");
    return app.exec();
}
