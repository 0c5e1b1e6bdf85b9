#include "modules/sop/Sop.h"

#include "modules/sop/SopScreen.h"
#include "ui/Navigator.h"

namespace orvane::sop {

void registerModule()
{
    ui::RouteRegistry::instance().add(QStringLiteral("/sopScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new SopScreen(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::sop
