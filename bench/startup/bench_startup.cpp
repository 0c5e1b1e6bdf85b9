// Start-up benchmark: cold start of the real program to its first painted page
// (the sign-in page of a fresh installation, or whatever home page the root
// shows) against a plain Qt Widgets window of the same size, and the resident
// memory of both 2 s after that paint. Median of several runs.
//
// The program runs against an in-process fake backend that offers no update,
// with its own empty configuration, on the offscreen platform.

#include "FakeBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using orvane::testing::FakeBackend;

struct Run {
    double paintMs = -1;
    double rssMb = -1;
};

static double rssMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

static void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

static quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

static Run runOnce(const QString &program, const FakeBackend &backend)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("ORVANE_CONFIG"), home.filePath(QStringLiteral("none.conf")));
    env.insert(QStringLiteral("ORVANE_BACKEND_URL"), backend.baseUrl());
    env.insert(QStringLiteral("ORVANE_RELEASE_URL"), backend.baseUrl());
    env.insert(QStringLiteral("ORVANE_SOCKET_URL"), QStringLiteral("ws://127.0.0.1:%1").arg(freePort()));
    env.insert(QStringLiteral("ORVANE_HANDOFF_PORT"), QString::number(freePort()));
    env.insert(QStringLiteral("ORVANE_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::SeparateChannels);
    Run run;
    QElapsedTimer timer;
    QEventLoop loop;
    QByteArray out;
    QObject::connect(&proc, &QProcess::readyReadStandardOutput, &loop, [&] {
        out += proc.readAllStandardOutput();
        if (run.paintMs < 0 && out.contains("first page painted")) {
            run.paintMs = timer.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QObject::connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    timer.start();
    proc.start(program, {});
    loop.exec();
    if (run.paintMs >= 0) {
        spin(2000);
        run.rssMb = rssMb(proc.processId());
    } else {
        std::fprintf(stderr, "%s did not report a painted page: %s\n", qPrintable(program), proc.readAllStandardError().left(800).constData());
    }
    proc.terminate();
    if (!proc.waitForFinished(3000)) {
        proc.kill();
        proc.waitForFinished(3000);
    }
    return run;
}

static double median(QList<double> v)
{
    v.removeIf([](double x) { return x < 0; });
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qMax(1, qEnvironmentVariableIntValue("BENCH_RUNS") ? qEnvironmentVariableIntValue("BENCH_RUNS") : 5);

    FakeBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "bench_startup: cannot start the fake backend\n");
        return 1;
    }
    backend.onPath(QStringLiteral("/releases"), FakeBackend::json("{\"releases\":[]}"));
    backend.on(QStringLiteral("ws-force-update-popup"),
               FakeBackend::envelope(QStringLiteral("0"), QString(), "\"windows_maintains\":\"0\",\"web_force_update\":\"0\",\"windows_version\":\"2.5.4\""));

    QList<double> appPaint, refPaint, appRss, refRss;
    runOnce(QStringLiteral(ORVANE_REFERENCE_EXECUTABLE), backend); // warm the disk cache once
    runOnce(QStringLiteral(ORVANE_APP_EXECUTABLE), backend);
    for (int i = 0; i < runs; ++i) {
        const Run r = runOnce(QStringLiteral(ORVANE_REFERENCE_EXECUTABLE), backend);
        const Run a = runOnce(QStringLiteral(ORVANE_APP_EXECUTABLE), backend);
        refPaint << r.paintMs;
        refRss << r.rssMb;
        appPaint << a.paintMs;
        appRss << a.rssMb;
    }
    const double ap = median(appPaint), rp = median(refPaint), am = median(appRss), rm = median(refRss);
    if (ap < 0 || rp < 0) {
        std::printf("startup_first_paint_ms: failed (goal: the program paints its first page)\n");
        return 1;
    }
    std::printf("startup_first_paint_ms: %.1f (median of %d runs)\n", ap, runs);
    std::printf("startup_plain_window_first_paint_ms: %.1f (reference)\n", rp);
    std::printf("startup_first_paint_ratio: %.2f (goal <= 1.50) %s\n", ap / rp, ap / rp <= 1.5 ? "met" : "ABOVE GOAL");
    std::printf("startup_rss_after_2s_mb: %.1f\n", am);
    std::printf("startup_plain_window_rss_after_2s_mb: %.1f (reference)\n", rm);
    std::printf("startup_rss_ratio: %.2f (goal <= 1.50) %s\n", am / rm, rm > 0 && am / rm <= 1.5 ? "met" : "ABOVE GOAL");
    return 0;
}
