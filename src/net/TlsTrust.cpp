#include "net/TlsTrust.h"

#include "net/RequestFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QSslConfiguration>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace orvane {

QList<QSslCertificate> TlsTrust::operatorCertificates()
{
    QList<QSslCertificate> out;
    QSet<QSslCertificate> seen;
    auto take = [&](const QString &file) {
        for (const QSslCertificate &c : QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString)) {
            if (!c.isNull() && !seen.contains(c)) {
                seen.insert(c);
                out.append(c);
            }
        }
    };
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (!file.isEmpty())
        take(file);
    // A hashed folder names each certificate twice (the file and its hash link): each counts once.
    for (const QString &dir : qEnvironmentVariable("SSL_CERT_DIR").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
            take(f.absoluteFilePath());
    return out;
}

int TlsTrust::addOperatorCertificates()
{
    if (qEnvironmentVariableIsEmpty("SSL_CERT_FILE") && qEnvironmentVariableIsEmpty("SSL_CERT_DIR"))
        return 0;
    const QList<QSslCertificate> extra = operatorCertificates();
    if (extra.isEmpty()) {
        qCWarning(lcNet) << "SSL_CERT_FILE or SSL_CERT_DIR is set but names no readable PEM certificate";
        return 0;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> trusted = config.caCertificates();
    // A list of authorities of our own replaces the system's, which Qt otherwise
    // looks up as needed: they go into the list too.
    if (trusted.isEmpty())
        trusted = QSslConfiguration::systemCaCertificates();
    int added = 0;
    for (const QSslCertificate &c : extra) {
        if (!trusted.contains(c)) {
            trusted.append(c);
            ++added;
        }
    }
    config.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(config);
    qCInfo(lcNet).noquote() << QStringLiteral("trusting %1 more certificate authorities from SSL_CERT_FILE / SSL_CERT_DIR").arg(added);
    return added;
}

void TlsTrust::apply()
{
    static const bool once = [] {
        addOperatorCertificates();
        return true;
    }();
    Q_UNUSED(once);
}

QString TlsTrust::describe(const QList<QSslError> &errors)
{
    QStringList parts;
    for (const QSslError &e : errors) {
        const QString text = logSafe(e.errorString());
        if (!parts.contains(text))
            parts.append(text);
    }
    return parts.join(QStringLiteral("; "));
}

QString TlsTrust::refusal(const QString &host, const QString &certificateErrors, const QString &handshakeError)
{
    const QString who = logSafe(host, 253);
    if (!certificateErrors.isEmpty())
        return QStringLiteral("certificate of %1 refused: %2").arg(who, logSafe(certificateErrors, 1000));
    return QStringLiteral("secure connection to %1 failed: %2").arg(who, logSafe(handshakeError));
}

} // namespace orvane
