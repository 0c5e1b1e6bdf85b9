#pragma once

#include "platform/UpdateEngine.h"

#include <QByteArray>
#include <QString>

namespace orvane::platform {

// The publisher's signature of a release: Ed25519 (OpenSSL's libcrypto) over
// the release's statement, the lines
//   orvane-release
//   version <version>
//   size <package size in bytes>
//   sha256 <package SHA-256, 64 lower-case hex digits>
// each ending in a line feed. The package's bytes are bound by their SHA-256,
// which the download checks before anything is unpacked; the version is bound
// too, so an older package cannot be offered again as a newer release. The
// statement is made and signed by scripts/sign-release with the publisher's
// private key. A public key travels as base64 of its 32 raw bytes, a signature
// as base64 of its 64 bytes.
class ReleaseSignature {
public:
    // The publisher's public key built into the program (32 raw bytes).
    static QByteArray builtInKey();
    // The key a `release_key` setting names (base64 text), else the built-in one.
    static QByteArray publisherKey(const QString &setting);
    // The 32 raw bytes of a base64 public key; empty when it is not one.
    static QByteArray decodeKey(const QString &base64);

    static QByteArray statement(const ReleaseEntry &release);
    // Why `release` is not signed by `publicKey`; empty when its signature is good.
    static QString verify(const ReleaseEntry &release, const QByteArray &publicKey);

    // Failure texts, as the update page shows them after "Update failed: ".
    static QString unsignedText() { return QStringLiteral("the package is not signed"); }
    static QString mismatchText() { return QStringLiteral("the package's signature does not match the publisher's key"); }
};

} // namespace orvane::platform
