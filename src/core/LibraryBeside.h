#pragma once

#include <QString>

#include <functional>

namespace orvane {

// The program's own libraries beside it (liborvane_viewers.so, liborvane_svg.so):
// code standing on Qt libraries that a start does not need, loaded when it is
// first needed instead of by the loader before main. Looks beside the program
// first (an installed program), then at `buildPath` (the tests and benchmarks
// run from their own folders); resolves `entry`, an extern "C" function
// without arguments, calls it and returns what it gives when `accept` takes it
// (its version). nullptr, with the reason in `why`, when no library gives an
// entry it takes. A library is never unloaded: what it makes lives until the
// program ends.
void *loadLibraryBeside(const QString &fileName, const QString &buildPath, const char *entry,
                        const std::function<bool(const void *)> &accept, QString *why);

// The same for an entry of type `Entry`: `accept` takes a const Entry &.
template <typename Entry, typename Accept>
const Entry *loadEntryBeside(const QString &fileName, const QString &buildPath, const char *entry, Accept accept,
                             QString *why)
{
    return static_cast<const Entry *>(loadLibraryBeside(
        fileName, buildPath, entry, [&accept](const void *e) { return accept(*static_cast<const Entry *>(e)); }, why));
}

} // namespace orvane
