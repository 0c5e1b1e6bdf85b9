#include "shell/DesktopServices.h"
#include "shell/Startup.h"

#include <QApplication>

namespace orvane { void registerAllModules(); }

int main(int argc, char **argv)
{
    // The installer's hook calls end here, before any window system is touched.
    if (orvane::shell::isInstallerHookCall(argc, argv))
        return 0;
    QApplication app(argc, argv);
    orvane::registerAllModules();
    orvane::shell::StartupServices services;
    orvane::shell::installDesktopServices(services);
    return orvane::shell::runStartup(app, services);
}
