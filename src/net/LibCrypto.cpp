#include "net/LibCrypto.h"

#include <QLoggingCategory>
#include <QtGlobal>
#include <dlfcn.h>
#include <openssl/opensslv.h>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace orvane {

namespace {

// The name the loader knows the library by, of the version the headers are.
#if defined(OPENSSL_SHLIB_VERSION)
constexpr const char kCryptoLibraryName[] = "libcrypto.so." QT_STRINGIFY(OPENSSL_SHLIB_VERSION);
#else
constexpr const char kCryptoLibraryName[] = "libcrypto.so." SHLIB_VERSION_NUMBER;
#endif

template <typename F>
bool resolveCryptoFunction(void *library, const char *name, F &out)
{
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

} // namespace

const LibCrypto *LibCrypto::get()
{
    static const LibCrypto *const loaded = []() -> const LibCrypto * {
        // Kept for the rest of the process, as the TLS backend keeps it.
        void *library = dlopen(kCryptoLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            qCWarning(lcNet).noquote() << QStringLiteral("%1 cannot be loaded: %2")
                                              .arg(QLatin1String(kCryptoLibraryName), QString::fromLocal8Bit(dlerror()));
            return nullptr;
        }
        static LibCrypto c;
        const bool all = resolveCryptoFunction(library, "X509_get_default_cert_file", c.defaultCertFile)
            && resolveCryptoFunction(library, "X509_get_default_cert_dir", c.defaultCertDir)
            && resolveCryptoFunction(library, "EVP_PKEY_new_raw_public_key", c.newRawPublicKey)
            && resolveCryptoFunction(library, "EVP_PKEY_free", c.freeKey)
            && resolveCryptoFunction(library, "EVP_MD_CTX_new", c.newDigestContext)
            && resolveCryptoFunction(library, "EVP_MD_CTX_free", c.freeDigestContext)
            && resolveCryptoFunction(library, "EVP_DigestVerifyInit", c.digestVerifyInit)
            && resolveCryptoFunction(library, "EVP_DigestVerify", c.digestVerify);
        if (!all) {
            qCWarning(lcNet).noquote() << QStringLiteral("%1 lacks a function the client calls").arg(QLatin1String(kCryptoLibraryName));
            return nullptr;
        }
        return &c;
    }();
    return loaded;
}

} // namespace orvane
