#pragma once

#include <QString>

namespace orvane {

// The signed-in user's own folder for what lives as long as a run (the
// single-instance lock, the hand-off token): the per-user runtime folder
// ($XDG_RUNTIME_DIR, or Qt's per-user stand-in for it) when it is this user's
// and nobody else may enter it; otherwise a folder of the client's own in the
// user's cache location, made so. Never a folder that other users share, such
// as the temporary folder itself.
class RuntimeFolder {
public:
    // The folder (made when missing); empty when no private folder can be had.
    static QString path();
    // A folder of this user, no symbolic link, closed to everybody else (mode 0700 on Unix).
    static bool isPrivate(const QString &dir);
};

} // namespace orvane
