/*
 * Loads libcrypto at run time and fills a table of function pointers from it. The first get() does
 * all the work and fixes the result, either the complete table or null, for the rest of the
 * process; callers must test for null.
 */
#include "net/LibCrypto.h"

#include <QLoggingCategory>
#include <QtGlobal>
#include <QLibrary>
#include <openssl/opensslv.h>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace orvane {

namespace {

// The library's version, that of the headers the program was built with.
#if defined(OPENSSL_SHLIB_VERSION)
constexpr const char kCryptoVersion[] = QT_STRINGIFY(OPENSSL_SHLIB_VERSION);
#else
// Already a string literal in these headers, so it is not stringified as the number above is.
constexpr const char kCryptoVersion[] = SHLIB_VERSION_NUMBER;
#endif

// F comes from the member being filled, so each pointer gets the type declared in the OpenSSL
// headers.
template <typename F>
bool resolveCryptoFunction(QLibrary &library, const char *name, F &out)
{
    out = reinterpret_cast<F>(library.resolve(name));
    return out != nullptr;
}

} // namespace

const LibCrypto *LibCrypto::get()
{
    // Initialised once, with other threads waiting meanwhile. A null result is kept too: a failed
    // load is not tried again.
    static const LibCrypto *const loaded = []() -> const LibCrypto * {
        // Kept for the rest of the process (never unloaded), as the TLS backend keeps it.
        static QLibrary library(QStringLiteral("crypto"), QString::fromLatin1(kCryptoVersion));
        if (!library.load()) {
            qCWarning(lcNet).noquote() << QStringLiteral("libcrypto cannot be loaded: %1").arg(library.errorString());
            return nullptr;
        }
        static LibCrypto c;
        // Stops at the first missing name. The table is then only partly filled, so null is
        // returned instead of its address.
        const bool all = resolveCryptoFunction(library, "X509_get_default_cert_file", c.defaultCertFile)
            && resolveCryptoFunction(library, "X509_get_default_cert_dir", c.defaultCertDir)
            && resolveCryptoFunction(library, "EVP_PKEY_new_raw_public_key", c.newRawPublicKey)
            && resolveCryptoFunction(library, "EVP_PKEY_free", c.freeKey)
            && resolveCryptoFunction(library, "EVP_MD_CTX_new", c.newDigestContext)
            && resolveCryptoFunction(library, "EVP_MD_CTX_free", c.freeDigestContext)
            && resolveCryptoFunction(library, "EVP_DigestVerifyInit", c.digestVerifyInit)
            && resolveCryptoFunction(library, "EVP_DigestVerify", c.digestVerify);
        if (!all) {
            qCWarning(lcNet).noquote() << QStringLiteral("%1 lacks a function the client calls").arg(library.fileName());
            return nullptr;
        }
        return &c;
    }();
    return loaded;
}

} // namespace orvane
