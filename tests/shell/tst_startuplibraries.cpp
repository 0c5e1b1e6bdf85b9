// What a start loads and where its helper threads run: the program itself
// loads neither Qt Network nor Qt Svg (their libraries come later, from the
// program's own libraries beside it), those libraries are found and checked by
// their entries, and a start-up helper thread runs beside its maker.

#include "TestMain.h"

#include "core/LibraryBeside.h"
#include "net/NetLibrary.h"
#include "platform/AsideThread.h"
#include "ui/SvgLibrary.h"
#include "ui/ViewerLibrary.h"

#include <QProcess>
#include <QTest>

#include <atomic>
#include <chrono>
#include <sched.h>
#include <thread>

using namespace orvane;

class TestStartupLibraries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The loader maps a library the program names before main, whatever the
    // first page needs: these must come through the libraries beside it.
    void programNamesNoLateLibrary()
    {
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        proc.setProcessEnvironment(env);
        proc.start(QStringLiteral(ORVANE_APP_EXECUTABLE), {QStringLiteral("--veloapp-install")});
        QVERIFY(proc.waitForFinished(10000));
        QCOMPARE(proc.exitCode(), 0);
        const QByteArray loaded = proc.readAllStandardError();
        QVERIFY2(loaded.contains("libQt6Widgets"), "the loader's list of files was not read");
        for (const char *late : {"libQt6Network", "libQt6WebSockets", "libQt6Svg", "libQt6Pdf", "libQt6Charts"})
            QVERIFY2(!loaded.contains(late), late);
    }

    void librariesBeside_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("buildPath");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("network") << "liborvane_net.so" << ORVANE_NET_LIBRARY << QByteArray("orvane_net_entry");
        QTest::newRow("svg") << "liborvane_svg.so" << ORVANE_SVG_LIBRARY << QByteArray("orvane_svg_entry");
        QTest::newRow("viewers") << "liborvane_viewers.so" << ORVANE_VIEWERS_LIBRARY << QByteArray("orvane_viewer_entry");
    }
    // Found at its build path (this test runs from its own folder), taken only
    // when its entry is accepted; a missing entry or file says why.
    void librariesBeside()
    {
        QFETCH(QString, file);
        QFETCH(QString, buildPath);
        QFETCH(QByteArray, entry);
        QString why;
        int asked = 0;
        const auto version = [&asked](const void *e) {
            ++asked;
            return *static_cast<const int *>(e) > 0; // every entry starts with its version
        };
        QVERIFY(loadLibraryBeside(file, buildPath, entry.constData(), version, &why) != nullptr);
        QCOMPARE(asked, 1);

        QVERIFY(!loadLibraryBeside(file, buildPath, entry.constData(), [](const void *) { return false; }, &why));
        QCOMPARE(why, QStringLiteral("a library of another version"));
        QVERIFY(!loadLibraryBeside(file, buildPath, "orvane_no_such_entry", version, &why));
        QCOMPARE(why, QStringLiteral("no orvane_no_such_entry in it"));
        QVERIFY(!loadLibraryBeside(QStringLiteral("liborvane_none.so"), QStringLiteral("/nonexistent/liborvane_none.so"),
                                   entry.constData(), version, &why));
        QCOMPARE(why, QStringLiteral("not found"));
    }

    // The program's own loaders take them: a real network library (no
    // stand-in) and a drawing SVG library.
    void loadersTakeTheRealLibraries()
    {
        const net::NetEntry &netLib = net::netLibrary();
        QObject parent;
        net::TcpListener *listener = netLib.makeTcpListener(&parent);
        QVERIFY2(listener->listen(0), qPrintable(listener->errorString()));
        QVERIFY(listener->port() != 0);
        QCOMPARE(netLib.socketErrorName(0), QStringLiteral("ConnectionRefusedError"));

        QVERIFY(ui::svgLibrary());
        QVERIFY(ui::viewerLibrary());
    }

    // A start-up helper starts on another processor than its maker's (its
    // allowed processors leave the maker's out), and join() returns once its
    // work is done.
    void asideThreadRunsBesideItsMaker()
    {
        cpu_set_t all;
        CPU_ZERO(&all);
        QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
        if (CPU_COUNT(&all) < 2)
            QSKIP("one processor: nowhere else to run");
        // The maker may move between reading its processor and making the
        // thread: one of a few rounds is enough.
        bool beside = false;
        for (int round = 0; round < 5 && !beside; ++round) {
            std::atomic<int> workCpu{-1};
            std::atomic<bool> makersAllowed{true};
            std::atomic<bool> done{false};
            const int makerCpu = sched_getcpu();
            platform::AsideThread t([&] {
                workCpu = sched_getcpu();
                cpu_set_t mine;
                CPU_ZERO(&mine);
                sched_getaffinity(0, sizeof mine, &mine);
                makersAllowed = CPU_ISSET(makerCpu, &mine);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                done = true;
            });
            t.join();
            QVERIFY(done);
            beside = !makersAllowed && workCpu != makerCpu;
        }
        QVERIFY(beside);
    }
};

ORVANE_TEST_MAIN(TestStartupLibraries)
#include "tst_startuplibraries.moc"
