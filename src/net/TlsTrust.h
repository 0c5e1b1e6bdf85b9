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
class TlsTrust {
public:
    // The certificates SSL_CERT_FILE and SSL_CERT_DIR name (none when neither is set).
    static QList<QSslCertificate> operatorCertificates();
    // Adds them to the trusted authorities of every connection made from now
    // on, beside the system's. Once per process; reads nothing and loads no
    // TLS library when neither variable is set. Called before the first
    // request and before every socket connects.
    static void apply();
    // Reads the variables again and adds what they name now (apply() does this once).
    // Returns how many certificates were added.
    static int addOperatorCertificates();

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
