#include "modules/chat/Chat.h"

#include "modules/chat/ChatUI.h"
#include "ui/ScreenRegistry.h"

namespace orvane::chat {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    const auto chat = [](const ProjectContext &, const QVariantMap &) -> QWidget * { return new ChatUI(); };
    // The project list's chat button asks for "ChatScreen"; the screen's own name opens it too.
    screens.add(QStringLiteral("ChatScreen"), chat);
    screens.add(QStringLiteral("ChatUI"), chat);
}

} // namespace orvane::chat
