/*
 * Checks a release entry's Ed25519 signature through libcrypto. verify() rebuilds the signed text
 * from the entry's own fields with statement(), decodes the signature and tests both against the
 * key it is given, which publisherKey() can supply. An empty result means the signature matched; a
 * check that cannot be completed returns a failure text instead.
 */
#include "platform/ReleaseSignature.h"

#include "net/LibCrypto.h"

#include <memory>

namespace orvane::platform {

// The publisher's Ed25519 public key. Its private half never enters the
// repository: the publisher keeps it on the signing machine.
static const char kPublisherKey[] = "9IQ5oQ5ILJWuUA9tGmjipHVYuuwFTxyWpEMZiZvr0aQ=";

static constexpr int kKeyBytes = 32;
static constexpr int kSignatureBytes = 64;

static QByteArray fromBase64(const QString &text)
{
    // Strict decoding: by default Qt skips characters that are not base64, so damaged text could
    // still yield bytes. Here it gives an empty array, which the length tests turn down.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

QByteArray ReleaseSignature::decodeKey(const QString &base64)
{
    const QByteArray raw = fromBase64(base64);
    return raw.size() == kKeyBytes ? raw : QByteArray();
}

QByteArray ReleaseSignature::builtInKey() { return decodeKey(QString::fromLatin1(kPublisherKey)); }

QByteArray ReleaseSignature::publisherKey(const QString &setting)
{
    const QByteArray named = decodeKey(setting);
    return named.isEmpty() ? builtInKey() : named;
}

QByteArray ReleaseSignature::statement(const ReleaseEntry &release)
{
    // These bytes must equal the signed ones exactly, final line feed included. The hash is
    // lowered first, so an entry written with capitals gives the same statement.
    return QByteArrayLiteral("orvane-release\nversion ") + release.version.toUtf8() + QByteArrayLiteral("\nsize ")
        + QByteArray::number(release.size) + QByteArrayLiteral("\nsha256 ") + release.sha256.toLower().toLatin1() + '\n';
}

QString ReleaseSignature::verify(const ReleaseEntry &release, const QByteArray &publicKey)
{
    if (release.signature.trimmed().isEmpty())
        return unsignedText();
    const QByteArray signature = fromBase64(release.signature);
    const QByteArray message = statement(release);
    if (publicKey.size() != kKeyBytes || signature.size() != kSignatureBytes)
        return mismatchText();
    const LibCrypto *crypto = LibCrypto::get();
    if (!crypto)
        return mismatchText(); // nothing to check with: never taken as signed
    std::unique_ptr<EVP_PKEY, decltype(crypto->freeKey)> key(
        crypto->newRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.constData()),
                                size_t(publicKey.size())),
        crypto->freeKey);
    // Declared after the key, so the context that uses the key is freed before it.
    std::unique_ptr<EVP_MD_CTX, decltype(crypto->freeDigestContext)> ctx(crypto->newDigestContext(), crypto->freeDigestContext);
    // The digest argument stays null because Ed25519 does its own hashing; the whole message then
    // goes to digestVerify in one call.
    if (!key || !ctx || crypto->digestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return mismatchText();
    const int good = crypto->digestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                          size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                                          size_t(message.size()));
    // Only 1 means a match. libcrypto may also return a negative value on error, so a plain
    // non-zero test would accept a failed check.
    return good == 1 ? QString() : mismatchText();
}

} // namespace orvane::platform
