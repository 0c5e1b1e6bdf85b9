#include "modules/chat/Chat.h"

#include "ui/ScreenRegistry.h"

namespace orvane::chat {

void registerModule()
{
}

} // namespace orvane::chat
