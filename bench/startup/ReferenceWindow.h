#pragma once

// What the two yardsticks of the start-up benchmark share: the client's trace
// marks (with ORVANE_STARTUP_TRACE set), and the window itself, of
// the application's size, which prints "<name>: first page painted" once its
// first paint is done, as the client reports its page: when the loop is back
// from the paint and the flush.

#include "shell/StartupTrace.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <functional>

using orvane::shell::StartupTrace::mark;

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
