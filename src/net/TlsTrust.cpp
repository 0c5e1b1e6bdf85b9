#include "net/TlsTrust.h"

#include "net/LibCrypto.h"
#include "net/RequestFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QMutex>
#include <QSslConfiguration>
#include <future>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace orvane {

namespace {

// The values of SSL_CERT_FILE and SSL_CERT_DIR a trust was made for.
struct TrustKey {
    QString file;
    QString dirs;
    bool isEmpty() const { return file.isEmpty() && dirs.isEmpty(); }
    bool operator==(const TrustKey &) const = default;
};

TrustKey currentKey()
{
    return {qEnvironmentVariable("SSL_CERT_FILE"), qEnvironmentVariable("SSL_CERT_DIR")};
}

// What a trust adds: the authorities to use, and how many of them are new.
struct Prepared {
    QList<QSslCertificate> authorities; // empty: nothing to change
    int added = 0;
    bool namedNothing = false; // the variables name no readable certificate
};

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

QList<QSslCertificate> readOperatorCertificates(const TrustKey &key)
{
    QList<QSslCertificate> out;
    QSet<QByteArray> seen;
    auto take = [&](const QString &file) {
        for (const QSslCertificate &c : QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString)) {
            if (!c.isNull() && !seen.contains(c.digest(QCryptographicHash::Sha256))) {
                seen.insert(c.digest(QCryptographicHash::Sha256));
                out.append(c);
            }
        }
    };
    if (!key.file.isEmpty() && !TlsTrust::isOpenSslDefault(key.file))
        take(key.file);
    // A hashed folder names each certificate twice (the file and its hash link): each counts once.
    for (const QString &dir : key.dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (TlsTrust::isOpenSslDefault(dir))
            continue;
        for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
            take(f.absoluteFilePath());
    }
    return out;
}

// Nothing but the OpenSSL defaults named: the system's list as it is.
bool onlyDefaults(const TrustKey &key)
{
    if (!key.file.isEmpty() && !TlsTrust::isOpenSslDefault(key.file))
        return false;
    for (const QString &dir : key.dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!TlsTrust::isOpenSslDefault(dir))
            return false;
    return true;
}

// The list of authorities with the operator's added, compared by digest.
Prepared prepare(const TrustKey &key)
{
    Prepared p;
    if (key.isEmpty() || onlyDefaults(key))
        return p;
    const QList<QSslCertificate> extra = readOperatorCertificates(key);
    if (extra.isEmpty()) {
        p.namedNothing = true;
        return p;
    }
    QList<QSslCertificate> trusted = QSslConfiguration::defaultConfiguration().caCertificates();
    // A list of authorities of our own replaces the system's, which Qt otherwise
    // looks up as needed: they go into the list too.
    if (trusted.isEmpty())
        trusted = QSslConfiguration::systemCaCertificates();
    QSet<QByteArray> known;
    known.reserve(trusted.size() + extra.size());
    for (const QSslCertificate &c : std::as_const(trusted))
        known.insert(c.digest(QCryptographicHash::Sha256));
    for (const QSslCertificate &c : extra) {
        if (!known.contains(c.digest(QCryptographicHash::Sha256))) {
            trusted.append(c);
            ++p.added;
        }
    }
    p.authorities = trusted;
    return p;
}

int install(const Prepared &p)
{
    if (p.namedNothing) {
        qCWarning(lcNet) << "SSL_CERT_FILE or SSL_CERT_DIR is set but names no readable PEM certificate";
        return 0;
    }
    if (p.authorities.isEmpty())
        return 0;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(p.authorities);
    QSslConfiguration::setDefaultConfiguration(config);
    qCInfo(lcNet).noquote() << QStringLiteral("trusting %1 more certificate authorities from SSL_CERT_FILE / SSL_CERT_DIR").arg(p.added);
    return p.added;
}

struct TrustState {
    QMutex mutex;
    std::optional<TrustKey> applied; // the values the process's trust follows
    std::optional<TrustKey> fetching; // the values prefetch() reads for
    std::shared_future<Prepared> fetched;
};

TrustState &state()
{
    static TrustState s;
    return s;
}

} // namespace

bool TlsTrust::isOpenSslDefault(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Without the library nothing counts as its default: what is named is read.
    static const LibCrypto *const crypto = LibCrypto::get();
    if (!crypto)
        return false;
    static const QString file = canonical(QString::fromLocal8Bit(crypto->defaultCertFile()));
    static const QString dir = canonical(QString::fromLocal8Bit(crypto->defaultCertDir()));
    const QString c = canonical(path);
    return c == file || c == dir;
}

QList<QSslCertificate> TlsTrust::operatorCertificates()
{
    return readOperatorCertificates(currentKey());
}

void TlsTrust::prefetch()
{
    const TrustKey key = currentKey();
    if (key.isEmpty() || onlyDefaults(key))
        return;
    TrustState &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.fetching || s.applied)
        return;
    s.fetching = key;
    s.fetched = std::async(std::launch::async, [key] { return prepare(key); }).share();
}

int TlsTrust::addOperatorCertificates()
{
    TrustState &s = state();
    QMutexLocker lock(&s.mutex);
    const TrustKey key = currentKey();
    s.applied = key;
    return install(prepare(key));
}

void TlsTrust::apply()
{
    TrustState &s = state();
    const TrustKey key = currentKey();
    QMutexLocker lock(&s.mutex);
    if (s.applied && *s.applied == key)
        return;
    s.applied = key;
    if (key.isEmpty())
        return;
    if (s.fetching && *s.fetching == key) {
        s.fetching.reset();
        install(s.fetched.get());
        return;
    }
    install(prepare(key));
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
