#pragma once

// The chat: a two-pane client of the chat server (its REST side in
// ChatService, the live side in ChatSocketService), one-to-one and in groups,
// with attachments, replies, edits and deletions.
//
// Screen keys (ui::ScreenRegistry), pushed without arguments (the context and
// `extra` are not read; the chat belongs to no project):
//   "ChatScreen"  ChatUI (the project list's round chat button)
//   "ChatUI"      the same screen

namespace orvane::chat {

void registerModule();

} // namespace orvane::chat
