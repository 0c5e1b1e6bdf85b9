// Work held back until the first page is on screen.

#include "TestMain.h"

#include "shell/FirstPageGate.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

using namespace orvane;
using orvane::shell::FirstPageGate;

namespace {
// Waits in a real event loop, as the program runs: the gate opens when the
// loop is idle, which a loop that only processes pending events never is.
bool waitOpen(const FirstPageGate &gate)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (gate.isOpen())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return gate.isOpen();
}
} // namespace

// A page that runs something from its first paint.
class PaintingPage : public QWidget {
public:
    explicit PaintingPage(std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_onPaint)
            std::exchange(m_onPaint, nullptr)();
    }

private:
    std::function<void()> m_onPaint;
};

class TestFirstPageGate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The job waits for the first page's paint (not any other widget's) and
    // runs in the turn after it; the fallback opens a gate no page paints.
    void opensAfterTheFirstPagePaints_data()
    {
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<int>("fallbackMs");
        QTest::newRow("home page painted") << true << 60000;
        // Long enough that the other window is on screen before it runs out,
        // also on a loaded machine.
        QTest::newRow("no page painted: fallback") << false << 1000;
    }
    void opensAfterTheFirstPagePaints()
    {
        QFETCH(bool, pageShown);
        QFETCH(int, fallbackMs);
        FirstPageGate gate;
        QWidget other, page;
        QObject context;
        int ran = 0;
        bool pagePaintedBeforeJob = false;
        gate.whenOpen(&context, [&] { ++ran; pagePaintedBeforeJob = page.isVisible(); });
        gate.watch([&](QObject *o) { return o == &page; }, fallbackMs);

        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCoreApplication::processEvents();
        QCOMPARE(ran, 0);
        QVERIFY(!gate.isOpen());

        if (pageShown) {
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
        }
        QVERIFY(waitOpen(gate));
        QCOMPARE(ran, 1);
        QCOMPARE(pagePaintedBeforeJob, pageShown);

        // Once open, a job runs at once; a second watch changes nothing.
        gate.watch([](QObject *) { return true; }, 1);
        gate.whenOpen(&context, [&] { ++ran; });
        QCOMPARE(ran, 2);
    }

    // Work the page's paint left queued (a layout, a reply's handling, a
    // zero timer) runs before the held-back job, not after it.
    void workQueuedByThePaintRunsFirst()
    {
        FirstPageGate gate;
        QStringList order;
        QObject context;
        PaintingPage page([&] { QTimer::singleShot(0, &context, [&] { order << QStringLiteral("queued by the paint"); }); });
        gate.whenOpen(&context, [&] { order << QStringLiteral("job"); });
        gate.watch([&](QObject *o) { return o == &page; }, 60000);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(waitOpen(gate));
        QCOMPARE(order, (QStringList{QStringLiteral("queued by the paint"), QStringLiteral("job")}));
    }

    void jobOfAGoneContextIsSkipped()
    {
        FirstPageGate gate;
        int ran = 0;
        auto context = std::make_unique<QObject>();
        QObject kept;
        gate.whenOpen(context.get(), [&] { ran += 10; });
        gate.whenOpen(&kept, [&] { ran += 1; });
        context.reset();
        gate.watch([](QObject *) { return false; }, 10);
        QVERIFY(waitOpen(gate));
        QCOMPARE(ran, 1);
    }
};

ORVANE_TEST_MAIN(TestFirstPageGate)
#include "tst_firstpagegate.moc"
