#pragma once

#include "core/Result.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace orvane::platform {

// The answer of an availability test.
struct UpdateCheck {
    bool available = false;
    QString version; // the newest offered version when one is available
    QString error;   // set when the test failed (callers then treat it as "no update")
    bool failed() const { return !error.isEmpty(); }
};

// Installs and updates the program from a release feed.
//
// Every operation answers later on the event loop, never from inside the call,
// and only while `owner` (when given) still exists.
class UpdateEngine {
public:
    using InitDone = std::function<void(const QString &error)>;   // empty error: ready
    using CheckDone = std::function<void(const UpdateCheck &)>;
    using ApplyDone = std::function<void(const QString &error)>;  // only called on failure

    virtual ~UpdateEngine() = default;

    // Must have finished before the other operations; they fail otherwise.
    virtual void initialise(InitDone done) = 0;
    // Whether the feed offers a version newer than the installed one.
    virtual void isUpdateAvailable(const QUrl &feedUrl, QObject *owner, CheckDone done) = 0;
    // Downloads, verifies and installs the newest release, then restarts the
    // program (this process ends). `done` is called only when that fails.
    virtual void updateAndRestart(const QUrl &feedUrl, QObject *owner, ApplyDone done) = 0;
};

// One release of the feed.
struct ReleaseEntry {
    QString version; // "2.6.0": whole numbers joined by points
    QString file;    // package address, absolute or relative to the feed
    QString sha256;  // lower-case hex digest of the package
    qint64 size = 0; // package size in bytes
    QString notes;
    QString signature; // base64 Ed25519 signature of the package by the publisher's key
};

// The release feed:
//   {"releases": [{"version": "2.6.0", "file": "orvane-2.6.0.tar.gz",
//                  "sha256": "<64 hex digits>", "size": 123456,
//                  "signature": "<base64 Ed25519 signature>", "notes": "..."}]}
// An entry that breaks a rule (version not made of whole numbers, no file,
// digest not 64 hex digits, size not a positive whole number) is left out;
// a body that is not such an object fails. An entry without a signature is
// kept: installing it is refused with that reason.
Result<QList<ReleaseEntry>> parseReleaseFeed(const QByteArray &body);

// The newest release that is newer than `installedVersion`, if any.
std::optional<ReleaseEntry> newestRelease(const QList<ReleaseEntry> &releases, const QString &installedVersion);

// Whether `text` is a version made of whole numbers joined by points (1 to 4 parts).
bool isPlainVersion(const QString &text);

} // namespace orvane::platform
