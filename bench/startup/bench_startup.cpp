// Start-up benchmark: cold start of the real program to its first painted page
// against two windows of the same size, and the resident memory of each 2 s
// after that paint. The reference the goals read is the platform window
// (platform_window.cpp): a program linking the Qt modules the client links,
// which on a signed-in start also makes a network manager and opens a
// WebSocket to the demo's notification socket, as the client does. The plain
// Qt Widgets window (reference_window.cpp) is measured beside it for
// information. Median of several runs, in two starts:
//
//   first run  - a fresh installation: the sign-in page with its carousel;
//   signed in  - a user who signed in before: the session stored as the
//                program stores it (the demo backend's verification answer,
//                then one start that let the project list write its flags),
//                so the first page is the side-menu shell with the project
//                list, whose rows come from the demo backend's answers.
//
// The program runs against the demo backend in a process of its own, as
// scripts/run starts it (no update offered; its notification socket and chat
// server too), with its own configuration, on the offscreen
// platform. A page counts as painted when the event loop is back from its paint
// and the window's flush; both programs report that moment alike (work queued
// behind the paint, such as the project list's answer, is not counted in it:
// the first row's paint is measured apart). Every run of the program also
// writes its start-up trace (ORVANE_STARTUP_TRACE); the median distance of each
// step from the start is printed after the goals, to show where the time goes.

#include "DemoBackendProcess.h"
#include "DemoFixtures.h"
#include "FakeBackend.h"
#include "core/Envelope.h"
#include "core/Preferences.h"
#include "modules/signin/SessionStore.h"
#include "modules/signin/SigninRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>

using orvane::testing::DemoBackendProcess;
using orvane::testing::DemoFixtures;
using orvane::testing::FakeBackend;

namespace {

struct Mark {
    QString name;
    double ms = 0;    // from the start
    double cpuMs = 0; // CPU time of the program's window thread by then
};

struct Run {
    double paintMs = -1;   // the first page painted
    double watchedMs = -1; // the watched widget (the project list's first row) painted
    double rssMb = -1;
    QList<Mark> marks; // trace steps in order
};

struct Start {
    QString name;           // "first run", "signed in"
    // Copied into each run's home folder (config/ and cache/ as XDG_CONFIG_HOME
    // and XDG_CACHE_HOME); empty: a fresh installation, nothing stored.
    QString homeTemplate;
    QByteArray watchedClass;
    // The platform window opens a WebSocket to the demo's notification socket.
    bool platformSocket = false;
    // SSL_CERT_FILE and SSL_CERT_DIR name the system's own bundle and folder,
    // as many images and operators set them.
    bool systemCertificateVariables = false;
};

// The system's certificate bundle and folder (Debian's places).
const QString kSystemBundle = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
const QString kSystemCertificates = QStringLiteral("/etc/ssl/certs");

double monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double rssMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// BENCH_SMAPS_DIR=<folder>: each run's /proc/<pid>/smaps at the moment its
// resident memory is read, to see which mappings hold it.
void keepMemoryMap(qint64 pid, const QString &program, const Start &start)
{
    const QString folder = qEnvironmentVariable("BENCH_SMAPS_DIR");
    if (folder.isEmpty())
        return;
    static int n = 0;
    QDir().mkpath(folder);
    const QString name = QStringLiteral("%1-%2-%3.smaps").arg(++n, 2, 10, QLatin1Char('0'))
        .arg(QFileInfo(program).fileName(), QString(start.name).replace(QLatin1Char(' '), QLatin1Char('-')));
    QFile in(QStringLiteral("/proc/%1/smaps").arg(pid)), out(QDir(folder).filePath(name));
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(in.readAll()); // /proc files report no size, so QFile::copy copies nothing
    // Which pages of the program's own file are resident: "<offset in file> <1|0>"
    // per page of each of its mappings (needs the rights to read pagemap).
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid)), pagemap(QStringLiteral("/proc/%1/pagemap").arg(pid));
    QFile pages(QDir(folder).filePath(name + QStringLiteral(".pages")));
    if (!maps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly) || !pages.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (!line.endsWith(QByteArray("/" + QFileInfo(program).fileName().toLocal8Bit())))
            continue;
        const QList<QByteArray> f = line.simplified().split(' ');
        const QList<QByteArray> range = f[0].split('-');
        const quint64 from = range[0].toULongLong(nullptr, 16), to = range[1].toULongLong(nullptr, 16);
        const quint64 offset = f[2].toULongLong(nullptr, 16);
        for (quint64 a = from; a < to; a += 4096) {
            quint64 entry = 0;
            pagemap.seek(qint64(a / 4096 * 8));
            pagemap.read(reinterpret_cast<char *>(&entry), 8);
            pages.write(QByteArray::number(offset + (a - from), 16) + ' ' + f[1] + ' ' + ((entry >> 63) ? "1\n" : "0\n"));
        }
    }
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir src(from);
    for (const QString &name : src.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString a = src.filePath(name), b = QDir(to).filePath(name);
        if (QFileInfo(a).isDir() ? !copyFolder(a, b) : !QFile::copy(a, b))
            return false;
    }
    return true;
}

// "orvane startup: <monotonic ms> <cpu ms> <what>" lines of the trace.
QList<Mark> traceMarks(const QByteArray &err, double t0)
{
    QList<Mark> out;
    static const QByteArray prefix = "orvane startup: ";
    for (const QByteArray &line : err.split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QList<QByteArray> parts = line.mid(prefix.size()).split(' ');
        if (parts.size() < 3)
            continue;
        out.append({QString::fromUtf8(parts.mid(2).join(' ')), parts[0].toDouble() - t0, parts[1].toDouble()});
    }
    return out;
}

// BENCH_SETTLE_MS: how long after the first paint a start runs on before
// its resident memory is read and it is ended (2000 by default).
int settleMs()
{
    return qEnvironmentVariableIsSet("BENCH_SETTLE_MS") ? qEnvironmentVariableIntValue("BENCH_SETTLE_MS") : 2000;
}

// Runs the program under a tool (callgrind), and is told the process once its
// first page has been painted and `settleMs` have passed, before it is ended.
struct Wrapper {
    QStringList command; // the tool and its arguments, the program follows
    // A program under callgrind runs some 50 times slower. BENCH_SETTLE_MS=0
    // ends each start at its first paint (no memory figure): many quick runs
    // to set builds side by side.
    int settleMs = ::settleMs();
    std::function<void(qint64 pid)> beforeEnd;
};

// One start of `program` in the home folder `homeFolder` (config/, cache/),
// by default a fresh copy of the start's template.
Run runOnce(const QString &program, const DemoBackendProcess &demo, const Start &start, const QString &homeFolder = {},
            const Wrapper &wrapper = {})
{
    QTemporaryDir scratch;
    // The runtime folder of a desktop session is a tmpfs (the single-instance
    // lock lives there); a folder on disk would add a flush to every start.
    QTemporaryDir runtime(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/orvane-bench-XXXXXX")
                                                                              : QDir(scratch.path()).filePath(QStringLiteral("runtime-XXXXXX")));
    const QString home = homeFolder.isEmpty() ? scratch.path() : homeFolder;
    if (homeFolder.isEmpty() && !start.homeTemplate.isEmpty())
        copyFolder(start.homeTemplate, home);
    const QString config = QDir(home).filePath(QStringLiteral("config"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("ORVANE_CONFIG"), scratch.filePath(QStringLiteral("none.conf")));
    env.insert(QStringLiteral("ORVANE_BACKEND_URL"), demo.backendUrl());
    env.insert(QStringLiteral("ORVANE_RELEASE_URL"), demo.backendUrl());
    env.insert(QStringLiteral("ORVANE_SOCKET_URL"), demo.socketUrl());
    env.insert(QStringLiteral("ORVANE_CHAT_URL"), demo.chatUrl());
    // The connectivity probe of a signed-in start asks the backend itself.
    env.insert(QStringLiteral("ORVANE_PROBE_ADDRESSES"), QStringLiteral("127.0.0.1:%1").arg(QUrl(demo.backendUrl()).port()));
    env.insert(QStringLiteral("ORVANE_HANDOFF_PORT"), QString::number(freePort()));
    env.insert(QStringLiteral("ORVANE_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("ORVANE_STARTUP_TRACE"), QStringLiteral("1"));
    if (!start.watchedClass.isEmpty())
        env.insert(QStringLiteral("ORVANE_REPORT_PAINT_OF"), QString::fromLatin1(start.watchedClass));
    if (start.platformSocket)
        env.insert(QStringLiteral("BENCH_PLATFORM_SOCKET"), demo.socketUrl());
    env.remove(QStringLiteral("SSL_CERT_FILE"));
    env.remove(QStringLiteral("SSL_CERT_DIR"));
    if (start.systemCertificateVariables) {
        env.insert(QStringLiteral("SSL_CERT_FILE"), kSystemBundle);
        env.insert(QStringLiteral("SSL_CERT_DIR"), kSystemCertificates);
    }
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::SeparateChannels);
    Run run;
    QEventLoop loop;
    QByteArray out;
    double t0 = 0;
    const QByteArray watchedLine = "painted " + start.watchedClass;
    QObject::connect(&proc, &QProcess::readyReadStandardOutput, &loop, [&] {
        out += proc.readAllStandardOutput();
        const double now = monotonicMs() - t0;
        if (run.paintMs < 0 && out.contains("first page painted")) {
            run.paintMs = now;
            loop.quit();
        }
        if (run.watchedMs < 0 && !start.watchedClass.isEmpty() && out.contains(watchedLine))
            run.watchedMs = now;
    });
    QObject::connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&proc, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer::singleShot(wrapper.command.isEmpty() ? 30000 : 300000, &loop, &QEventLoop::quit);
    t0 = monotonicMs();
    if (wrapper.command.isEmpty())
        proc.start(program, {});
    else
        proc.start(wrapper.command.first(), wrapper.command.mid(1) << program);
    loop.exec();
    if (run.paintMs >= 0) {
        spin(wrapper.settleMs);
        if (wrapper.settleMs > 0 || !wrapper.command.isEmpty())
            run.rssMb = rssMb(proc.processId());
        keepMemoryMap(proc.processId(), program, start);
        if (wrapper.beforeEnd)
            wrapper.beforeEnd(proc.processId());
    } else {
        std::fprintf(stderr, "%s did not report a painted page: %s\n", qPrintable(program), proc.readAllStandardError().left(800).constData());
    }
    proc.terminate();
    if (!proc.waitForFinished(3000)) {
        proc.kill();
        proc.waitForFinished(3000);
    }
    run.marks = traceMarks(proc.readAllStandardError(), t0);
    return run;
}

double median(QList<double> v)
{
    v.removeIf([](double x) { return x < 0; });
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

const char *verdict(double ratio, double goal) { return ratio >= 0 && ratio <= goal ? "met" : "ABOVE GOAL"; }

// The session a signed-in start finds: stored as the verification screen
// stores it, from the demo backend's own answer, after a first run.
bool storeDemoSession(const DemoFixtures &fixtures)
{
    FakeBackend::Request req;
    req.method = QStringLiteral("POST");
    req.operation = QStringLiteral("ws-mobile-no-with-otp-login");
    req.fields.set(QStringLiteral("request_id"), QStringLiteral("1"));
    req.fields.set(QStringLiteral("code"), QStringLiteral("4711"));
    const auto answer = orvane::parseEnvelope<orvane::signin::VerifyOtpResponse>(fixtures.answer(req).body);
    if (!answer || answer.value().user_details.isEmpty())
        return false;
    orvane::Preferences &prefs = orvane::Preferences::instance();
    prefs.clear();
    prefs.setBool(orvane::PrefKey::isFirstRun, false);
    orvane::signin::SessionStore::storeSignedIn(answer.value().user_details.first(), answer.value().user_type.value_or(QString()));
    prefs.flush(); // the program reads the file
    return true;
}

// --profile <folder>: the plain window, and each start of the platform window
// and of the program, once each under callgrind, dumped as soon as the first
// page is painted (one file per thread), to see where the instructions up to
// the first paint go and set them beside the reference's. Not a measurement
// of time.
int writeProfiles(const QString &folder, const QString &program, const QString &reference, const QString &platform,
                  const DemoBackendProcess &demo, const QList<Start> &starts)
{
    QDir().mkpath(folder);
    const QList<QPair<QString, Start>> runs = {{reference, starts[0]}, {platform, starts[0]}, {platform, starts[1]},
                                               {program, starts[0]},   {program, starts[1]}};
    for (const auto &[prog, start] : runs) {
        const QString startName = QString(start.name).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString name = prog == reference  ? QStringLiteral("plain-window")
                             : prog == platform ? QStringLiteral("platform-window-") + startName
                                                : startName;
        Wrapper wrapper;
        wrapper.command = {QStringLiteral("valgrind"), QStringLiteral("--tool=callgrind"), QStringLiteral("--separate-threads=yes"),
                           QStringLiteral("--callgrind-out-file=") + QDir(folder).filePath(QStringLiteral("callgrind.%1").arg(name))};
        // BENCH_CALLGRIND_ARGS: more of callgrind's options, for example a --toggle-collect.
        wrapper.command.append(qEnvironmentVariable("BENCH_CALLGRIND_ARGS").split(QLatin1Char(' '), Qt::SkipEmptyParts));
        wrapper.settleMs = 0;
        // BENCH_PROFILE_AFTER_MS: how long the program runs on under callgrind
        // after the dump at its first paint (1000 by default), for the rest of
        // the start (the last files, without ".1"): the 2 s after the paint
        // that the memory figure waits take some 100 s under callgrind.
        const int after = qEnvironmentVariableIsSet("BENCH_PROFILE_AFTER_MS") ? qEnvironmentVariableIntValue("BENCH_PROFILE_AFTER_MS") : 1000;
        wrapper.beforeEnd = [after](qint64 pid) {
            QProcess::execute(QStringLiteral("callgrind_control"), {QStringLiteral("--dump"), QString::number(pid)});
            spin(after);
        };
        if (runOnce(prog, demo, start, start.homeTemplate, wrapper).paintMs < 0) {
            std::fprintf(stderr, "bench_startup: %s gave no profile (is valgrind installed?)\n", qPrintable(name));
            return 1;
        }
        std::printf("bench_startup: %s profiled in %s\n", qPrintable(name), qPrintable(folder));
    }
    return 0;
}

void printTrace(const QString &title, const QList<Run> &runs)
{
    // Steps in the order they first appear; medians over the runs.
    QStringList order;
    QMap<QString, QList<double>> at, cpu;
    for (const Run &r : runs)
        for (const Mark &m : r.marks) {
            if (!order.contains(m.name))
                order << m.name;
            at[m.name] << m.ms;
            cpu[m.name] << m.cpuMs;
        }
    if (order.isEmpty())
        return;
    std::printf("startup trace, %s (medians, ms: from the start, since the step before; the window thread's CPU time, its CPU since the step before):\n",
                qPrintable(title));
    double before = 0, cpuBefore = 0;
    for (const QString &name : order) {
        const double ms = median(at.value(name)), c = median(cpu.value(name));
        std::printf("  %8.1f %+7.1f   cpu %7.1f %+7.1f   %s\n", ms, ms - before, c, c - cpuBefore, qPrintable(name));
        before = ms;
        cpuBefore = c;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qMax(1, qEnvironmentVariableIntValue("BENCH_RUNS") ? qEnvironmentVariableIntValue("BENCH_RUNS") : 5);

    const QString fixturesDir = QStringLiteral(ORVANE_SOURCE_DIR "/tools/demo-backend/fixtures");
    // The demo backend in a process of its own, as scripts/run starts it: an
    // answer comes as soon as a server on this machine gives it, not when this
    // process's own loop gets round to it.
    DemoBackendProcess demo(QStringLiteral(ORVANE_DEMO_BACKEND), fixturesDir);
    if (!demo.start()) {
        std::fprintf(stderr, "bench_startup: cannot start the demo backend: %s\n", demo.output().constData());
        return 1;
    }
    DemoFixtures fixtures(fixturesDir);

    // The signed-in home: this process's own store (in a folder of its own)
    // takes the session, then one start of the program writes what its first
    // pages write (role, menu flags, cached pictures and icons), as a real
    // second start finds them.
    QTemporaryDir signedIn;
    qputenv("XDG_CONFIG_HOME", QDir(signedIn.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    if (!storeDemoSession(fixtures)) {
        std::fprintf(stderr, "bench_startup: the demo backend gave no user to sign in\n");
        return 1;
    }
    const QList<Start> starts = {
        {QStringLiteral("first run"), QString(), QByteArray(), false},
        {QStringLiteral("signed in"), signedIn.path(), QByteArrayLiteral("orvane::projects::ProjectCard"), true},
        {QStringLiteral("signed in, SSL_CERT_FILE and SSL_CERT_DIR at the system's"), signedIn.path(),
         QByteArrayLiteral("orvane::projects::ProjectCard"), true, true},
    };
    // The first paint of each start, per program, for the certificate row.
    QHash<QString, double> signedInPaint;
    // BENCH_APP: another build of the client to measure (a side-by-side comparison).
    const QString appProgram = qEnvironmentVariableIsSet("BENCH_APP") ? qEnvironmentVariable("BENCH_APP") : QStringLiteral(ORVANE_APP_EXECUTABLE);
    const QString refProgram = QStringLiteral(ORVANE_REFERENCE_EXECUTABLE);
    const QString platformProgram = QStringLiteral(ORVANE_PLATFORM_EXECUTABLE);
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--profile")); at > 0) {
        if (at + 1 >= app.arguments().size()) {
            std::fprintf(stderr, "bench_startup: --profile needs a folder\n");
            return 2;
        }
        runOnce(appProgram, demo, starts[1], signedIn.path());
        return writeProfiles(app.arguments().at(at + 1), appProgram, refProgram, platformProgram, demo, starts);
    }
    // BENCH_APP may name several builds, separated by ':': each is measured in
    // the same rounds, one after the other beside the same plain window runs
    // (the machine's load moves them all alike); the trace is the first one's.
    const QStringList programs = appProgram.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    runOnce(refProgram, demo, starts[0]); // warm the disk cache once
    runOnce(platformProgram, demo, starts[1]);
    for (const QString &program : programs)
        runOnce(program, demo, starts[0]);
    runOnce(programs.first(), demo, starts[1], signedIn.path());

    int failures = 0;
    QList<QPair<QString, QList<Run>>> traces;
    for (const Start &start : starts) {
        QList<double> refPaint, refRss, platPaint, platRss;
        QList<Run> refRuns, platRuns;
        QList<QList<Run>> appRuns(programs.size());
        for (int i = 0; i < runs; ++i) {
            refRuns << runOnce(refProgram, demo, start);
            refPaint << refRuns.last().paintMs;
            refRss << refRuns.last().rssMb;
            platRuns << runOnce(platformProgram, demo, start);
            platPaint << platRuns.last().paintMs;
            platRss << platRuns.last().rssMb;
            // Several builds take their turns in a new order each round.
            QList<qsizetype> order;
            for (qsizetype p = 0; p < programs.size(); ++p)
                order << p;
            std::rotate(order.begin(), order.begin() + i % order.size(), order.end());
            for (qsizetype p : order)
                appRuns[p] << runOnce(programs[p], demo, start);
        }
        traces.append({start.name, appRuns.first()});
        if (traces.size() == 1) {
            traces.append({QStringLiteral("platform window"), platRuns});
            traces.append({QStringLiteral("plain window"), refRuns});
        }
        const double rp = median(refPaint), rm = median(refRss), pp = median(platPaint), pm = median(platRss);
        const QByteArray startKey = start.name == QLatin1String("first run") ? "startup"
                                    : start.systemCertificateVariables      ? "startup_signed_in_system_cert_variables"
                                                                            : "startup_signed_in";
        std::printf("%s (%s): references: platform window first paint %.1f ms, resident %.1f MB; plain window %.1f ms, %.1f MB\n",
                    startKey.constData(), qPrintable(start.name), pp, pm, rp, rm);
        for (qsizetype p = 0; p < programs.size(); ++p) {
            QList<double> appPaint, appRss, watched;
            for (const Run &a : appRuns[p]) {
                appPaint << a.paintMs;
                appRss << a.rssMb;
                watched << a.watchedMs;
            }
            const double ap = median(appPaint), am = median(appRss), aw = median(watched);
            // More than one program: the later ones' lines are named by their path.
            const QByteArray key = (p ? programs[p].toLocal8Bit() + ": " : QByteArray()) + startKey;
            if (ap < 0 || pp < 0) {
                std::printf("%s_first_paint_ms: failed (goal: the program paints its first page)\n", key.constData());
                ++failures;
                continue;
            }
            const auto ratio = [](double a, double b) { return a >= 0 && b > 0 ? a / b : -1.0; };
            std::printf("%s (%s): first page painted %.1f ms, platform window %.1f ms, plain window %.1f ms (medians of %d runs)\n",
                        key.constData(), qPrintable(start.name), ap, pp, rp, runs);
            std::printf("%s_first_paint_ratio: %.2f to the platform window (goal <= 1.20) %s\n", key.constData(), ratio(ap, pp),
                        verdict(ratio(ap, pp), 1.2));
            std::printf("%s: first paint %.2fx the plain window's (for information)\n", key.constData(), ratio(ap, rp));
            if (!start.systemCertificateVariables && !start.homeTemplate.isEmpty())
                signedInPaint.insert(programs[p], ap);
            if (start.systemCertificateVariables)
                std::printf("%s_ratio: %.2f to the signed-in start without the variables (goal <= 1.10) %s\n", key.constData(),
                            ratio(ap, signedInPaint.value(programs[p], -1)), verdict(ratio(ap, signedInPaint.value(programs[p], -1)), 1.1));
            if (!start.watchedClass.isEmpty())
                std::printf("%s: first project row painted %.1f ms (%.2fx the platform window's first paint; after the list's answer)\n",
                            key.constData(), aw, ratio(aw, pp));
            if (settleMs() <= 0)
                continue; // no memory figures without the 2 s
            std::printf("%s: resident memory 2 s after the first paint %.1f MB, platform window %.1f MB, plain window %.1f MB\n",
                        key.constData(), am, pm, rm);
            std::printf("%s_rss_ratio: %.2f to the platform window (goal <= 1.20) %s\n", key.constData(), ratio(am, pm),
                        verdict(ratio(am, pm), 1.2));
            std::printf("%s: resident memory %.2fx the plain window's (for information)\n", key.constData(), ratio(am, rm));
        }
    }
    for (const auto &[title, traceRuns] : traces)
        printTrace(title, traceRuns);
    return failures ? 1 : 0;
}
