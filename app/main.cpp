#include "shell/DesktopServices.h"
#include "shell/Startup.h"
#include "shell/StartupTrace.h"

#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvane { void registerAllModules(); }

int main(int argc, char **argv)
{
    // The installer's hook calls end here, before any window system is touched.
    if (orvane::shell::isInstallerHookCall(argc, argv))
        return 0;
    namespace trace = orvane::shell::StartupTrace;
    trace::mark("main");
#if defined(__GLIBC__)
    // The C library gives every thread that allocates an arena of its own (up
    // to eight per processor), each keeping what it once held. The program's
    // few workers (pictures, the session bus, the auto-start entry, Qt's
    // image conversions) share one with the window's thread instead.
    mallopt(M_ARENA_MAX, 1);
#endif
    QApplication app(argc, argv);
    trace::mark("application made");
    orvane::registerAllModules();
    trace::mark("modules registered");
    orvane::shell::StartupServices services;
    orvane::shell::installDesktopServices(services);
    trace::mark("desktop services installed");
    return orvane::shell::runStartup(app, services);
}
