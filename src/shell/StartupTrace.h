#pragma once

namespace orvane::shell::StartupTrace {

// Where the start-up time goes. With ORVANE_STARTUP_TRACE set, every mark
// writes one line on stderr:
//
//   orvane startup: <monotonic clock ms> <the window's thread's CPU time ms> <what>
//
// The clock is the system's monotonic clock, which a parent process shares, so
// the start-up benchmark subtracts the moment it started the program and gets
// each step's distance from the start. Marks are made on the window's thread,
// and its CPU time says how much of a step was its work and how much it waited
// (for fontconfig, a disk, another thread, a loaded machine). Without the
// variable a mark costs one flag test. Marks name steps, never data.
bool enabled();
void mark(const char *what);

} // namespace orvane::shell::StartupTrace
