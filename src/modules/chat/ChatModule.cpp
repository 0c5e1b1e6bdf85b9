/*
 * Registers the chat screen's factory: each call builds a new ChatUI without a parent.
 */
#include "modules/chat/Chat.h"

#include "modules/chat/ChatUI.h"
#include "ui/ScreenRegistry.h"

namespace orvane::chat {

void registerModule()
{
    ui::ScreenRegistry::instance().add<ChatArgs>([](const ChatArgs &, const ProjectContext &) -> QWidget * { return new ChatUI(); });
}

} // namespace orvane::chat
