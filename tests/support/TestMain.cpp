#include "TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace orvane::testing {

namespace {
struct Entry {
    QByteArray name;
    TestFactory factory;
};
QList<Entry> &registry()
{
    static QList<Entry> entries;
    return entries;
}
// Set in a test's environment once it has been cleared of the machine's
// desktop; a test program started by a test (a run on a scaled screen) keeps
// what its parent set, deliberate changes included.
constexpr char kIsolated[] = "ORVANE_TEST_ISOLATED";

// Nothing of the machine's desktop or of its user reaches a test: no display,
// no session bus of the user's (ctest gives each test its bus, see
// cmake/Orvane.cmake), no desktop session's Qt settings, and a home and XDG
// folders of the process's own, empty, so neither the user's configuration,
// fonts and caches nor the client's own preferences and settings are read.
// Done before the application object exists: Qt, fontconfig and the platform
// plugin read these as they start.
void leaveTheMachineOut()
{
    if (qEnvironmentVariableIsSet(kIsolated))
        return;
    // Removed when the program ends, with whatever the test left in it.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/orvane-test-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "cannot make a private home for the test in %s\n", qPrintable(QDir::tempPath()));
        std::exit(2);
    }
    const auto folder = [](const char *name) {
        const QString path = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return QFile::encodeName(path);
    };
    qputenv("HOME", folder("home"));
    qputenv("XDG_CONFIG_HOME", folder("config"));
    qputenv("XDG_DATA_HOME", folder("data"));
    qputenv("XDG_CACHE_HOME", folder("cache"));
    qputenv("XDG_STATE_HOME", folder("state"));
    qputenv("XDG_RUNTIME_DIR", folder("runtime"));
    // The system-wide folders without what a desktop session adds to them
    // (its own configuration, Qt's logging rules in /etc/xdg, other
    // programs' data folders); Qt and the system's data stay readable.
    qputenv("XDG_CONFIG_DIRS", folder("config-dirs"));
    qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    for (const char *name : {
             // the window system and the desktop session
             "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP",
             "XDG_SESSION_DESKTOP", "XDG_SESSION_TYPE", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
             "GNOME_DESKTOP_SESSION_ID", "DBUS_STARTER_ADDRESS", "DBUS_STARTER_BUS_TYPE",
             // Qt's own settings from the user's shell: theme, style, scaling, input method, plugins, logging
             "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
             "QT_USE_PHYSICAL_DPI", "QT_IM_MODULE", "QT_IM_MODULES", "XMODIFIERS", "QT_ACCESSIBILITY",
             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_GENERIC_PLUGINS",
             "QT_QPA_FONTDIR", "QT_LOGGING_RULES", "QT_LOGGING_CONF", "QT_MESSAGE_PATTERN", "QT_FATAL_WARNINGS",
             "QT_FATAL_CRITICALS",
             // fontconfig's configuration: the system's, with the private home's folders
             "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
             // inside a packaged build the program finds itself through this
             "APPIMAGE"})
        qunsetenv(name);
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every setting and switch of the client from the user's shell (addresses,
    // tokens, ORVANE_AUTOSTART=0, screenshots); the tests' own stay.
    for (const QString &entry : QProcessEnvironment::systemEnvironment().keys())
        if (entry.startsWith(QLatin1String("ORVANE_")) && !entry.startsWith(QLatin1String("ORVANE_TEST_")))
            qunsetenv(entry.toLatin1().constData());
    qputenv(kIsolated, QFile::encodeName(root.path()));
}

} // namespace

bool registerTestClass(const char *sourceFile, TestFactory factory)
{
    registry().append({QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName().toUtf8(), std::move(factory)});
    return true;
}

} // namespace orvane::testing

int main(int argc, char **argv)
{
    using orvane::testing::registry;
    orvane::testing::leaveTheMachineOut();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    // The first argument may name one test; the rest are QTest's.
    const QList<orvane::testing::Entry> &all = registry();
    QList<const orvane::testing::Entry *> chosen;
    if (argc > 1) {
        for (const auto &e : all)
            if (e.name == argv[1])
                chosen << &e;
    }
    QList<char *> args{argv[0]};
    if (!chosen.isEmpty()) {
        for (int i = 2; i < argc; ++i)
            args << argv[i];
    } else {
        if (argc > 1 && argv[1][0] != '-') {
            std::fprintf(stderr, "no test named %s; the tests here are:\n", argv[1]);
            for (const auto &e : all)
                std::fprintf(stderr, "  %s\n", e.name.constData());
            return 2;
        }
        for (const auto &e : all)
            chosen << &e;
        for (int i = 1; i < argc; ++i)
            args << argv[i];
    }
    int failures = 0;
    for (const auto *e : chosen) {
        std::unique_ptr<QObject> test = e->factory();
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    return failures;
}
