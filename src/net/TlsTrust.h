#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

namespace orvane {

// Whom the client's secure connections trust, and how a refused one is told.
// Besides the system's certificate authorities the client trusts those an
// operator names the way OpenSSL's own tools read them: SSL_CERT_FILE (a PEM
// file, one or more certificates) and SSL_CERT_DIR (folders of PEM files,
// separated by ':'). A certificate error is never accepted.
//
// A file or folder that is OpenSSL's own default is what the system's list is
// read from anyway: it is not read again. What is left is read on a thread of
// its own from the moment the application object exists (prefetch()), so the
// first page never waits for it; apply() takes it in before the first
// connection.
class TlsTrust {
public:
    // The certificates SSL_CERT_FILE and SSL_CERT_DIR name, each once, without
    // those of OpenSSL's default file and folder (none when neither is set).
    static QList<QSslCertificate> operatorCertificates();
    // Starts reading what the variables name, off the calling thread; nothing
    // when they are unset or name only OpenSSL's defaults.
    static void prefetch();
    // Adds them to the trusted authorities of every connection made from now
    // on, beside the system's, waiting for prefetch() when it still reads.
    // Reads nothing and loads no TLS library when neither variable is set;
    // costs two look-ups once done. Called before every request and before
    // every socket connects, from any thread.
    static void apply();
    // Reads the variables again and adds what they name now (apply() does this
    // once for each value of them). Returns how many certificates were added.
    static int addOperatorCertificates();
    // Whether `path` is OpenSSL's default certificate file or folder (after
    // following links).
    static bool isOpenSslDefault(const QString &path);

    // The certificate errors in Qt's words, each once: "The certificate has
    // expired; The host name did not match any of the valid hosts for this certificate".
    static QString describe(const QList<QSslError> &errors);
    // What the log says of a secure connection that could not be made:
    // "certificate of <host> refused: <errors>" when the certificate was the
    // reason, else "secure connection to <host> failed: <handshake error>".
    // The host only, never a path, a query or a port; no control characters.
    static QString refusal(const QString &host, const QString &certificateErrors, const QString &handshakeError);
};

} // namespace orvane
