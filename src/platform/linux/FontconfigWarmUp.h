#pragma once

namespace orvane::platform::FontconfigWarmUp {

// Fontconfig reads its configuration and every font folder's cache the first
// time any program asks it for a font: about a third of the instructions up to
// the first painted page, all on the window's thread. start() does that part on
// a thread of its own, on another processor than the window's thread, while the
// application object is made and the modules register; finish() waits for it
// and is called before the first font is asked for (the theme), so Qt finds
// fontconfig ready. Both are safe to skip: a font
// asked for earlier only makes fontconfig load its configuration twice (it keeps
// one), and finish() without start() returns at once. Both are called from the
// window's thread.
void start();
void finish();

} // namespace orvane::platform::FontconfigWarmUp
