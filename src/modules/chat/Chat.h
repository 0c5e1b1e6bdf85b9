#pragma once

// The chat: a two-pane client of the chat server (its REST side in
// ChatService, the live side in ChatSocketService), one-to-one and in groups,
// with attachments, replies, edits and deletions.
//
// Screen (ui::ScreenRegistry): ChatArgs, ChatUI (the project list's round
// chat button); the context is not read, the chat belongs to no project.

#include "ui/ScreenArgs.h"

namespace orvane::chat {

void registerModule();

struct ChatArgs {
    static constexpr const char *screen = "ChatScreen";
};

} // namespace orvane::chat
