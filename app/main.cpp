/*
 * Starts the desktop program: past the installer-hook check it makes the QApplication, registers
 * the modules, passes one StartupServices object through installDesktopServices to runStartup, and
 * returns that call's result as the exit code, leaving trace marks along the way.
 */
#include "shell/DesktopServices.h"
#include "shell/Startup.h"
#include "shell/StartupTrace.h"

#include <QApplication>

namespace orvane { void registerAllModules(); }

int main(int argc, char **argv)
{
    // The installer's hook calls end here, before any window system is touched.
    if (orvane::shell::isInstallerHookCall(argc, argv))
        return 0;
    namespace trace = orvane::shell::StartupTrace;
    trace::mark("main");
    QApplication app(argc, argv);
    trace::mark("application made");
    orvane::registerAllModules();
    trace::mark("modules registered");
    orvane::shell::StartupServices services;
    orvane::shell::installDesktopServices(services);
    trace::mark("desktop services installed");
    return orvane::shell::runStartup(app, services);
}
