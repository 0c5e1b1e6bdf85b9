// A 10,000-message conversation (five senders, replies, 500 pictures, time
// separators) served by the fake chat server and opened in the chat screen:
// the time from the history answer to the painted pane, then a wheel scroll
// from the top to the bottom with the slowest and the 99th-percentile frame,
// and the memory it takes against a plain list view of the same texts.
//
//   bench_chat [messages]   (default 10000; runs offscreen unless a platform is set)
// Goals: p99 <= 16 ms, slowest <= 50 ms, memory <= 1.5x the plain list.

#include "FakeChatServer.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/chat/ChatUI.h"
#include "modules/chat/MessageListView.h"
#include "net/ChatSocketService.h"
#include "ui/ImageCache.h"

#include <QApplication>
#include <QProcess>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <time.h>

using namespace orvane;
using orvane::testing::FakeChatServer;

namespace {

qint64 rssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void spinFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool spinUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

QString messageText(int i)
{
    static const char *texts[] = {"Pour started at 7:30.", "Shuttering checked on the north side, two props to replace.",
                                  "OK", "Steel delivery moved to 4:30. Please keep the gate clear for the trucks and the pump.",
                                  "Cube samples taken: 6 from the first transit mixer and 6 from the last one.", "Noted."};
    return QString::fromLatin1(texts[i % 6]) + QStringLiteral(" #") + QString::number(i);
}

// The processor time this thread has used (ms): a frame's own work, without
// the time a busy machine gave to other processes meanwhile.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wheel steps from the top to the bottom; the paint time of each frame (and,
// in `cpu`, the processor time the window's thread spent on it).
QList<double> scrollFrames(QAbstractScrollArea *view, QList<double> *cpu = nullptr)
{
    QList<double> frames;
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    QWidget *vp = view->viewport();
    const QPoint at = vp->rect().center();
    int guard = 0;
    while (bar->value() < bar->maximum() && guard++ < 200000) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = threadCpuMs();
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
        QCoreApplication::processEvents(); // what arrived meanwhile (pictures) is part of the frame
        vp->repaint();
        frames << t.nsecsElapsed() / 1e6;
        if (cpu)
            *cpu << threadCpuMs() - cpu0;
    }
    return frames;
}

void report(const char *name, QList<double> frames)
{
    std::sort(frames.begin(), frames.end());
    const double p99 = frames.isEmpty() ? 0 : frames.at(qMin<qsizetype>(frames.size() - 1, qsizetype(frames.size() * 0.99)));
    const double slowest = frames.isEmpty() ? 0 : frames.last();
    std::printf("%s: %lld frames, p99 %.2f ms, slowest %.2f ms\n", name, (long long)frames.size(), p99, slowest);
}

} // namespace

// The fake chat server with the bench's conversation, in a process of its own
// (so its copy of the messages does not count against the screen).
int serve(int count)
{
    FakeChatServer server;
    if (!server.start())
        return 1;
    const QStringList senders{QStringLiteral("9876543210"), QStringLiteral("9812345670"), QStringLiteral("9822334455"),
                              QStringLiteral("9833445566"), QStringLiteral("9844556677")};
    const QStringList names{QStringLiteral("Asha Patil"), QStringLiteral("Rahul Mehta"), QStringLiteral("Priya Nair"),
                            QStringLiteral("Vikram Joshi"), QStringLiteral("Meera Rao")};
    for (int i = 0; i < 5; ++i)
        server.addUser(senders[i], names[i]);
    server.addChat({QStringLiteral("g-bench"), QStringLiteral("group"), QStringLiteral("Skyline Heights – Site team"), senders});
    QImage img(320, 200, QImage::Format_RGB32);
    const QDateTime start = QDateTime::currentDateTime().addDays(-30);
    for (int i = 0; i < count; ++i) {
        FakeChatServer::Message m;
        m.chatId = QStringLiteral("g-bench");
        m.senderId = senders[(i * 7 + i / 3) % 5];
        m.content = messageText(i);
        // Mostly a minute apart, with a quiet hour now and then (a separator).
        m.timestamp = start.addSecs(qint64(i) * 60 + (i / 20) * 3600);
        if (i % 20 == 7) {
            const QString name = QStringLiteral("site-%1.png").arg(i);
            img.fill(QColor::fromHsv((i * 37) % 360, 120, 200));
            QByteArray png;
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "PNG");
            m.fileUrl = server.addUpload(name, png, QStringLiteral("image/png"));
            m.attachmentName = name;
            m.attachmentType = QStringLiteral("image/png");
        }
        if (i % 9 == 4 && i > 0) {
            m.replyToId = QStringLiteral("m") + QString::number(i);
            m.replyToText = messageText(i - 1);
            m.replyToSender = names[((i - 1) * 7 + (i - 1) / 3) % 5];
        }
        server.addMessage(m);
    }
    std::printf("serving %s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

int main(int argc, char **argv)
{
    // Large blocks (pictures) always come from and go back to the system, so
    // the memory a freed picture took shows as freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    if (argc > 2 && qstrcmp(argv[1], "--serve") == 0) {
        QCoreApplication app(argc, argv);
        return serve(QString::fromLocal8Bit(argv[2]).toInt());
    }
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QProcess serverProcess;
    serverProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), QString::number(count)});
    QString base;
    if (!spinUntil([&] {
            serverProcess.waitForReadyRead(20);
            const QString out = QString::fromUtf8(serverProcess.readAllStandardOutput());
            if (out.startsWith(QLatin1String("serving ")))
                base = out.mid(8).trimmed();
            return !base.isEmpty() || serverProcess.state() == QProcess::NotRunning;
        }, 60000) || base.isEmpty())
        return 1;
    Settings::instance().mutableValues().chatUrl = base;
    QStringList plainTexts;
    for (int i = 0; i < count; ++i)
        plainTexts << messageText(i);
    const QStringList senders{QStringLiteral("9876543210")};
    const QStringList names{QStringLiteral("Asha Patil")};

    // The plain list first: its memory is the yardstick.
    const qint64 rss0 = rssKiB();
    qint64 plainKiB = 0;
    QList<double> plainFrames;
    QList<double> plainCpu;
    {
        QListWidget plain;
        plain.resize(900, 700);
        plain.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        plain.addItems(plainTexts);
        plain.show();
        spinFor(100);
        plainKiB = rssKiB() - rss0;
        plainFrames = scrollFrames(&plain, &plainCpu);
    }
    spinFor(100);

    Preferences::instance().setString(PrefKey::mobileNo, senders[0]);
    Preferences::instance().setString(PrefKey::userName, names[0]);
    QWidget window;
    window.resize(1280, 800);
    auto *ui = new chat::ChatUI(&window);
    ui->resize(window.size());
    window.show();
    if (!spinUntil([&] { return !ui->listLoading() && !ui->chatList().isEmpty(); }, 10000))
        return 1;
    spinFor(300);
    // From here on: what the conversation itself costs (the screen, the
    // network and its libraries are already up, as for the plain list's window).
    const qint64 rss1 = rssKiB();
    QElapsedTimer open;
    open.start();
    ui->selectChat(ui->chatList().first());
    if (!spinUntil([&] { return ui->messages().size() == count; }, 60000))
        return 1;
    ui->messageList()->viewport()->repaint();
    const double openMs = open.nsecsElapsed() / 1e6;
    spinFor(1000); // the scroll to the end has finished
    QList<double> chatCpu;
    const QList<double> chatFrames = scrollFrames(ui->messageList(), &chatCpu);
    spinFor(500); // the pictures seen on the way arrive
    const qint64 chatKiB = rssKiB() - rss1;
    // The shared image cache keeps up to 96 MiB of pictures for every screen; without it:
    ui::ImageCache::instance().clearMemory();
    spinFor(100);
    const qint64 chatOwnKiB = rssKiB() - rss1;

    std::printf("messages: %d, pictures: %d\n", count, count / 20);
    std::printf("chat chosen to painted pane (history request and answer included): %.1f ms\n", openMs);
    report("plain list scroll", plainFrames);
    report("chat scroll", chatFrames);
    // The same frames in processor time of the window's thread: on a loaded
    // machine the wall-clock figures above include time given to others.
    report("plain list scroll, processor time", plainCpu);
    report("chat scroll, processor time", chatCpu);
    if (qEnvironmentVariableIsSet("BENCH_SLOWEST")) {
        for (int i = 0; i < chatFrames.size(); ++i)
            if (chatFrames.at(i) > 16)
                std::printf("  slow frame %d: %.1f ms (processor %.1f ms)\n", i, chatFrames.at(i), chatCpu.value(i));
    }
    QList<double> sorted = chatFrames;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted.isEmpty() ? 0 : sorted.at(qMin<qsizetype>(sorted.size() - 1, qsizetype(sorted.size() * 0.99)));
    const double slowest = sorted.isEmpty() ? 0 : sorted.last();
    const double memoryRatio = plainKiB > 0 ? double(chatOwnKiB) / double(plainKiB) : 0.0;
    std::printf("memory: chat %lld KiB with the shared image cache, %lld KiB without it; plain list %lld KiB\n", (long long)chatKiB,
                (long long)chatOwnKiB, (long long)plainKiB);
    std::printf("chat memory ratio to the plain list %.2f (goal <= 1.50) %s\n", memoryRatio,
                plainKiB > 0 && memoryRatio <= 1.5 ? "met" : "ABOVE GOAL");
    std::printf("chat scroll p99 frame %.1f ms (goal <= 16 ms) %s\n", p99, p99 <= 16 ? "met" : "ABOVE GOAL");
    std::printf("chat scroll slowest frame %.1f ms (goal <= 50 ms) %s\n", slowest, slowest <= 50 ? "met" : "ABOVE GOAL");
    ChatSocketService::instance().close();
    serverProcess.kill();
    serverProcess.waitForFinished(3000);
    return 0;
}
