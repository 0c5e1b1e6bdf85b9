#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace orvane {

// The few functions of OpenSSL's libcrypto the client calls itself (the
// default certificate places, the release signature check), taken from the
// library the first time one of them is needed rather than linked: a program
// that names libcrypto among its libraries has the loader map and relocate it
// before main, on every start, though most starts never call it (Qt's TLS
// backend loads the same library when the first secure connection is made).
// The headers are those the program was built with, so the functions are used
// with their own types.
class LibCrypto {
public:
    decltype(&X509_get_default_cert_file) defaultCertFile = nullptr;
    decltype(&X509_get_default_cert_dir) defaultCertDir = nullptr;
    decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_MD_CTX_new) newDigestContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeDigestContext = nullptr;
    decltype(&EVP_DigestVerifyInit) digestVerifyInit = nullptr;
    decltype(&EVP_DigestVerify) digestVerify = nullptr;

    // The library with every function above, loaded once (from any thread);
    // null when it cannot be loaded or lacks one of them.
    static const LibCrypto *get();
};

} // namespace orvane
