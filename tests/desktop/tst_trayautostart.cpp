// Tray and window control, and the auto-start entry in both forms.

#include "TestMain.h"
#include "DesktopTestSupport.h"
#include "TestSupport.h"

#include "platform/ProcessRunner.h"
#include "platform/StartupService.h"
#include "platform/TrayService.h"
#include "platform/linux/XdgAutoStart.h"
#include "shell/DesktopServices.h"
#include "shell/FirstPageGate.h"
#include "shell/StartupServices.h"
#include "ui/LogoView.h"
#include "platform/windows/portable/WindowsAutoStart.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <sys/stat.h>

using namespace orvane;
using namespace orvane::testing;
using platform::TrayService;

namespace {
// Takes the place of the real process starter, so that no program is run. It counts the calls but
// keeps the program and arguments of the last one only, and it answers each call with whatever the
// test stored in answer. The time limit is ignored.
class RecordingRunner : public platform::ProcessRunner {
public:
    QString program;
    QStringList arguments;
    int calls = 0;
    platform::ProcessResult answer;
    platform::ProcessResult run(const QString &p, const QStringList &a, int) override
    {
        ++calls;
        program = p;
        arguments = a;
        return answer;
    }
};
} // namespace

// A type needs this to be used as a test data column, and the macro has to stand at global scope,
// outside the namespaces above.
Q_DECLARE_METATYPE(platform::ProcessResult)

class TestTrayAutoStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This comes before all the tests, because linuxFormWritesTheEntry really writes files below
    // XDG_CONFIG_HOME as it finds it.
    void initTestCase() { isolateEnvironment(); }

    void closingTheWindowExitsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button twice") << "close twice";
        QTest::newRow("close events back to back") << "events";
        QTest::newRow("exitApp, then the close button") << "exit then close";
        QTest::newRow("close button pressed while the socket closes") << "close during exit";
    }
    // Whatever order the closes come in, the socket is stopped once and the exit handler runs once
    // with code 0. A second exit would show as a list with two entries, a missing one as an empty
    // list.
    void closingTheWindowExitsOnce()
    {
        QFETCH(QString, how);
        LogCapture log;
        QWidget window;
        window.show();
        TrayService tray;
        int socketClosed = 0;
        QList<int> exits;
        // In the last row this callback sends a further close event while the first exit is still
        // running. The exiting state must therefore be set before the callback is called, or the
        // exit would start again from inside itself.
        tray.setSocketDisconnect([&] {
            ++socketClosed;
            if (how == QLatin1String("close during exit")) {
                QCloseEvent again; // the window manager's close while we are still stopping the socket
                QCoreApplication::sendEvent(&window, &again);
            }
        });
        // Records the code instead of ending the process, which would stop the test program
        // itself.
        tray.setExitHandler([&](int code) { exits.append(code); });
        tray.init(&window);

        // The "close during exit" row takes this branch as well, so it makes three attempts: the
        // first close, the one sent from inside the socket callback, and the second close
        // afterwards.
        if (how == QLatin1String("close twice") || how == QLatin1String("close during exit")) {
            window.close();
            window.close();
        } else if (how == QLatin1String("events")) {
            // sendEvent delivers at once and goes around QWidget::close(), so the handler sees
            // both events even though the first has already hidden the window.
            QCloseEvent a, b;
            QCoreApplication::sendEvent(&window, &a);
            QCoreApplication::sendEvent(&window, &b);
        } else {
            tray.exitApp();
            window.close();
        }
        QCOMPARE(exits, QList<int>{0});
        QCOMPARE(socketClosed, 1);
        QVERIFY(tray.isExiting());
        QVERIFY(!window.isVisible());
        const QStringList lines = log.lines("orvane.tray");
        QCOMPARE(lines.count(QStringLiteral("🛑 Exiting app completely...")), 1);
        // exitApp() is no request from the window, so its row expects no such line, not even for
        // the close that follows while the exit is under way. The other rows expect one line,
        // however many closes arrive.
        QCOMPARE(lines.count(QStringLiteral("🛑 Window close requested: exiting app fully")), how == QLatin1String("exit then close") ? 0 : 1);
    }

    void realProcessExitsWithZero()
    {
        // The tests above replace the exit handler, so the real end of a process is checked in a
        // child. Its output also fixes the order: the socket is closed first, then the window is
        // reported as not visible.
        QProcess p;
        p.start(QStringLiteral(ORVANE_DESKTOP_HELPER), {QStringLiteral("window")});
        QVERIFY(p.waitForFinished(20000));
        // A crash can leave an exit code of 0 behind too, so the kind of exit is checked before
        // the code.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("socket closed\nvisible 0\n"));
    }

    void restoreBringsTheWindowBack_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("already shown") << "shown";
    }
    void restoreBringsTheWindowBack()
    {
        QFETCH(QString, state);
        QWidget window;
        TrayService tray;
        int hook = 0;
        tray.setRestoreHook([&] { ++hook; });
        tray.init(&window);
        // The "minimised" row passes through both conditions: the window is shown first and
        // minimised afterwards. The "hidden" row passes through neither, so its window has not
        // been shown at all before the restore.
        if (state != QLatin1String("hidden"))
            window.show();
        if (state == QLatin1String("minimised"))
            window.showMinimized();
        tray.restoreWindow();
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        // The hook runs for a window that is already visible too, since a caller may want more
        // than visibility, and it runs once for each restore.
        QCOMPARE(hook, 1);
    }

    // The tray's events: a click restores; a double click comes as a click
    // and then the double click, and brings the window back once.
    void onlyAClickRestores_data()
    {
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<int>("restores");
        QTest::newRow("click") << QList<int>{QSystemTrayIcon::Trigger} << 1;
        // Trigger alone has already restored the window, so DoubleClick must do nothing of its
        // own. If both acted, the counts here would be 2.
        QTest::newRow("double click") << QList<int>{QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick} << 1;
        QTest::newRow("context click") << QList<int>{QSystemTrayIcon::Context} << 0;
        QTest::newRow("middle click") << QList<int>{QSystemTrayIcon::MiddleClick} << 0;
    }
    void onlyAClickRestores()
    {
        QFETCH(QList<int>, events);
        QFETCH(int, restores);
        QWidget window;
        TrayService tray;
        int hook = 0;
        tray.setRestoreHook([&] { ++hook; });
        tray.init(&window);
        // The spy has to be connected before the events are sent, as it counts only signals
        // emitted after its creation.
        QSignalSpy restored(&tray, &TrayService::restored);
        for (int e : events)
            tray.trayActivated(QSystemTrayIcon::ActivationReason(e));
        QCOMPARE(restored.count(), restores);
        QCOMPARE(hook, restores);
        // Nothing else in this test shows the window, so its visibility comes from the restore
        // alone.
        QCOMPARE(window.isVisible(), restores > 0);
    }

    // The start-up's tray set-up gives the tray our logo file, drawn at the
    // sizes trays ask for, and the windows the same picture as their icon
    // (what a window manager puts in the title bar and the task bar), once the
    // first page has been painted.
    void theTrayIconIsTheLogoFile()
    {
        shell::StartupServices s;
        shell::installDesktopServices(s);
        QWidget window;
        window.resize(200, 100);
        // The application icon is emptied first, since a window without an icon of its own reports
        // that one. An icon left there earlier would make the later checks pass without any
        // set-up.
        QApplication::setWindowIcon(QIcon());
        QVERIFY(window.windowIcon().isNull()); // Qt's own: nothing a window manager would show as ours
        TrayService &tray = TrayService::instance();
        s.initTrayAndWindow(&window, [] {});
        shell::FirstPageGate::instance().watch([&](QObject *o) { return o == &window; }, 60000);
        // Events are handled before the window is shown, and both icons must still be missing.
        // This is what proves that the icons wait for the first paint and do not come from
        // initTrayAndWindow itself.
        QCoreApplication::processEvents();
        QVERIFY(tray.icon().isNull());
        QVERIFY(window.windowIcon().isNull());
        window.show();
        // The program's own event loop: the gate opens when it is idle after the paint.
        QEventLoop loop;
        // Ends the loop after 200 ms whether the gate has opened or not, so a gate that stays shut
        // fails the next check instead of hanging the test.
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(shell::FirstPageGate::instance().isOpen());
        QVERIFY(!tray.icon().isNull());
        QVERIFY(waitUntil([&] { return !window.windowIcon().isNull(); }));
        // Equal cache keys mean that all three places share one QIcon, not merely icons that look
        // alike.
        QCOMPARE(window.windowIcon().cacheKey(), tray.icon().cacheKey());
        QCOMPARE(QApplication::windowIcon().cacheKey(), tray.icon().cacheKey());
        // Both sides are brought to the same pixel format, so the comparison is about the picture
        // and not about how it is stored.
        QCOMPARE(window.windowIcon().pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 ui::drawAppLogo(QSize(64, 64)));
        const QImage drawn = tray.icon().pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn.size(), QSize(64, 64));
        QCOMPARE(drawn, ui::drawAppLogo(QSize(64, 64)));
        // The file's picture, not a stand-in: the white tower in the dark square.
        QVERIFY(drawn.pixelColor(32, 28).lightness() > 200);
        QVERIFY(drawn.pixelColor(6, 32).lightness() < 60);
        QCOMPARE(tray.icon().availableSizes().size(), 7);
        // Any size is drawn for itself, not scaled from another.
        for (int side : {20, 256})
            QCOMPARE(tray.icon().pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     ui::drawAppLogo(QSize(side, side)));
        // The shared tray outlives this function's window, so it is given no window at the end.
        // The empty exit handler replaces whatever the set-up installed, so that nothing here can
        // end the test program.
        window.hide();
        tray.setExitHandler([](int) {});
        tray.init(nullptr);
    }

    void noTrayHostMeansNoIconAndNoFailure()
    {
        // The offscreen platform has no tray.
        QWidget window;
        TrayService tray;
        tray.init(&window);
        // Only the icon is missing: the service still holds its window, so restoring and closing
        // do not depend on a tray being there.
        QCOMPARE(tray.trayIcon(), nullptr);
        QCOMPARE(tray.window(), &window);
        QCOMPARE(TrayService::title, QStringLiteral("Orvane_Tarvel"));
    }

    void regGetsNineArguments()
    {
        const QString path = QStringLiteral("C:\\Program Files\\Orvane Tarvel\\orvane.exe");
        // The quotes around the path are part of the value itself, because the path holds blanks
        // and is later read as a command line. /f lets the tool overwrite an older entry without
        // asking, as nobody is there to answer.
        QCOMPARE(platform::windows::regAddArguments(path), (QStringList{
            QStringLiteral("add"), QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
            QStringLiteral("/v"), QStringLiteral("Orvane_Tarvel"), QStringLiteral("/t"), QStringLiteral("REG_SZ"),
            QStringLiteral("/d"), QStringLiteral("\"C:\\Program Files\\Orvane Tarvel\\orvane.exe\""), QStringLiteral("/f")}));
    }

    void windowsFormLogsTheOutcome_data()
    {
        QTest::addColumn<platform::ProcessResult>("result");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("line");
        platform::ProcessResult ok;
        ok.started = ok.finished = true;
        ok.exitCode = 0;
        platform::ProcessResult denied = ok;
        denied.exitCode = 1;
        denied.standardError = "ERROR: Access is denied.\r\n";
        platform::ProcessResult missing;
        // Only the error text is set and the other fields keep their defaults, which stands for a
        // tool that could not be started.
        missing.errorText = QStringLiteral("No such file or directory");
        // Columns may be added up to the first row. The values of each row must then follow the
        // order of the addColumn calls: result, written, line, systemFolder, program.
        QTest::addColumn<QString>("systemFolder");
        QTest::addColumn<QString>("program"); // "" = nothing is run
        const QString system32 = QStringLiteral("C:\\Windows\\System32");
        const QString reg = QStringLiteral("C:\\Windows\\System32\\reg.exe");
        QTest::newRow("written") << ok << true << "📝 Windows: Added auto-start to registry" << system32 << reg;
        // The tool's message ends in a line break, while the expected log line does not: the text
        // is trimmed before it is logged.
        QTest::newRow("refused") << denied << false << "⚠️ Windows: Registry add failed: ERROR: Access is denied." << system32 << reg;
        QTest::newRow("no reg tool") << missing << false << "❌ Windows auto-start error: No such file or directory" << system32 << reg;
        // A folder that already ends in a backslash must not get a second one before reg.exe.
        QTest::newRow("system folder with a trailing backslash") << ok << true << "📝 Windows: Added auto-start to registry"
                                                                 << "D:\\WINNT\\system32\\" << "D:\\WINNT\\system32\\reg.exe";
        // Never a bare "reg", which Windows looks for in the working folder first.
        QTest::newRow("no system folder") << ok << false << "❌ Windows auto-start error: the system folder is not known" << "" << "";
        // The runner would report success in this row and the one before. The result can be false
        // only because the folder is refused before anything is run.
        QTest::newRow("relative system folder") << ok << false << "❌ Windows auto-start error: the system folder is not known"
                                                << "Windows\\System32" << "";
    }
    void windowsFormLogsTheOutcome()
    {
        QFETCH(platform::ProcessResult, result);
        QFETCH(bool, written);
        QFETCH(QString, line);
        QFETCH(QString, systemFolder);
        QFETCH(QString, program);
        RecordingRunner runner;
        runner.answer = result;
        QStringList lines;
        const QString path = QStringLiteral("C:\\Orvane\\orvane.exe");
        QCOMPARE(platform::windows::enableWindowsAutoStart(runner, path, [&](const QString &l) { lines.append(l); }, systemFolder), written);
        QCOMPARE(lines, QStringList{line});
        // An empty program stands for "refused", and then the check that matters is that the
        // runner was not called at all.
        if (program.isEmpty()) {
            QCOMPARE(runner.calls, 0);
            return;
        }
        QCOMPARE(runner.calls, 1);
        QCOMPARE(runner.program, program);
        QCOMPARE(runner.arguments, platform::windows::regAddArguments(path));
    }

    // Off Windows the system folder comes from %SystemRoot% (or %windir%).
    void systemFolderFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("systemRoot");
        QTest::addColumn<QByteArray>("windir");
        QTest::addColumn<QString>("folder");
        QTest::newRow("SystemRoot") << QByteArray("C:\\Windows") << QByteArray() << "C:\\Windows\\System32";
        QTest::newRow("windir only") << QByteArray() << QByteArray("E:\\Win\\") << "E:\\Win\\System32";
        QTest::newRow("neither") << QByteArray() << QByteArray() << "";
        QTest::newRow("relative") << QByteArray("Windows") << QByteArray() << "";
    }
    void systemFolderFromTheEnvironment()
    {
        QFETCH(QByteArray, systemRoot);
        QFETCH(QByteArray, windir);
        QFETCH(QString, folder);
        // The old values are kept so that they can be put back. That happens before the comparison
        // at the end, since a failing QCOMPARE leaves the function at once and would otherwise
        // leave the changed environment to later tests.
        const QByteArray oldRoot = qgetenv("SystemRoot"), oldWindir = qgetenv("windir");
        // An empty value removes the variable. qgetenv gives an empty array for a missing one, so
        // restoring with the same lambda removes again what was not there before.
        auto set = [](const char *name, const QByteArray &value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("SystemRoot", systemRoot);
        set("windir", windir);
        const QString got = platform::windows::systemFolder();
        set("SystemRoot", oldRoot);
        set("windir", oldWindir);
        QCOMPARE(got, folder);
    }

    void desktopEntryQuotesThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec"); // "" = the path is refused
        QTest::newRow("plain") << "/opt/orvane/orvane" << "Exec=\"/opt/orvane/orvane\"";
        QTest::newRow("blanks") << "/home/a b/Orvane App/orvane" << "Exec=\"/home/a b/Orvane App/orvane\"";
        // Two layers of escaping apply. Quoting turns $HOME into \$HOME, and the rule for string
        // values then doubles the backslash, giving \\$HOME in the file. The C++ literal doubles
        // each of those once more.
        QTest::newRow("shell characters") << "/opt/$HOME/`x`/\"q\"/orvane" << "Exec=\"/opt/\\\\$HOME/\\\\`x\\\\`/\\\\\"q\\\\\"/orvane\"";
        // The one backslash becomes two through quoting and four through the string rule, written
        // as eight in the literal.
        QTest::newRow("backslash") << "/opt/a\\b/orvane" << "Exec=\"/opt/a\\\\\\\\b/orvane\"";
        // A single percent sign would start a field code such as %f, so it is doubled.
        QTest::newRow("percent") << "/opt/100%/orvane" << "Exec=\"/opt/100%%/orvane\"";
        // Written as it is, the line break would begin a second Exec line, so such a path gives no
        // entry at all.
        QTest::newRow("line break") << "/opt/a\nExec=/bin/evil" << "";
        QTest::newRow("relative") << "orvane" << "";
    }
    void desktopEntryQuotesThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QString error;
        const QString entry = platform::xdg::desktopEntry(path, &error);
        if (exec.isEmpty()) {
            QVERIFY(entry.isEmpty());
            QVERIFY(!error.isEmpty());
            return;
        }
        const QStringList lines = entry.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        QVERIFY(lines.contains(QStringLiteral("Name=Orvane_Tarvel")));
        // The filter keeps the lines that begin with Exec= and compares the whole list, so a
        // second such line would fail as surely as a wrong one.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Exec="))), QStringList{exec});
    }

    void linuxFormWritesTheEntry()
    {
        LogCapture log;
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        const QString file = config + QStringLiteral("/autostart/Orvane_Tarvel.desktop");
        QCOMPARE(platform::xdg::autostartEntryPath(), file);
        RecordingRunner runner;
        QVERIFY(platform::StartupService::enableAutoStart(runner, QStringLiteral("/old place/orvane")));
        // A moved installation registers itself again.
        QVERIFY(platform::StartupService::enableAutoStart(runner, QStringLiteral("/new place/orvane")));
        // The entry is a plain file, so the runner handed in must stay unused on this platform.
        QCOMPARE(runner.calls, 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The line breaks on both sides make sure that this is a whole line of the entry, not a
        // part of a longer one.
        QVERIFY(text.contains(QStringLiteral("\nExec=\"/new place/orvane\"\n")));
        QVERIFY(!text.contains(QStringLiteral("old place")));
        // The same registration at the next start leaves the entry as it is.
        const auto inode = [&file] {
            struct stat st {};
            return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t written = inode();
        QVERIFY(written != 0);
        QVERIFY(platform::StartupService::enableAutoStart(runner, QStringLiteral("/new place/orvane")));
        QCOMPARE(inode(), written);
        // Each entry is written beside itself and renamed over it: nothing else is left in the folder.
        QCOMPARE(QDir(config + QStringLiteral("/autostart")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Orvane_Tarvel.desktop")});
        // Three calls, three lines: the call that found its entry up to date reports success like
        // the two that wrote.
        QCOMPARE(log.lines("orvane.autostart").count(QStringLiteral("✅ Auto-start enabled")), 3);

        // Nowhere to write: logged, not thrown, not reported as enabled.
        log.clear();
        // Folders cannot be created below /proc, not even by root, so the write fails whoever runs
        // the test.
        qputenv("XDG_CONFIG_HOME", "/proc/orvane-cannot-write");
        QVERIFY(!platform::StartupService::enableAutoStart(runner, QStringLiteral("/opt/orvane")));
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        QVERIFY(log.lines("orvane.autostart").contains(QStringLiteral("❌ Auto-start error: the entry was not written")));
        QVERIFY(!log.lines("orvane.autostart").contains(QStringLiteral("✅ Auto-start enabled")));
    }
};

ORVANE_TEST_MAIN(TestTrayAutoStart)
#include "tst_trayautostart.moc"
