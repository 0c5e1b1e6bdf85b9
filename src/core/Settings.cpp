/*
 * Builds the client's settings by laying the config file and then the environment over built-in
 * defaults, and derives server addresses from the result. Both sources go through the same check
 * in reload(), which keeps the earlier value when a new one is refused and collects a warning
 * instead. The values are swapped in only at the end, after trailing slashes are removed, and the
 * address builders depend on that because they append paths starting with "/". The first use of
 * the shared instance performs the first load.
 */
#include "core/Settings.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

namespace orvane {

Settings &Settings::instance()
{
    static Settings s;
    return s;
}

Settings::Settings() { reload(); }

QString Settings::configFilePath()
{
    // Looked up on each call, so a reload follows a changed variable to another file.
    const QString env = qEnvironmentVariable("ORVANE_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/orvane/orvane.conf");
}

Q_LOGGING_CATEGORY(lcSettings, "orvane.settings")

static void stripSlash(QString &s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
}

bool splitHostPort(const QString &raw, QString *hostOut, quint16 *portOut)
{
    const QString text = raw.trimmed();
    QString host;
    QString portText;
    if (text.startsWith(QLatin1Char('['))) {
        // For "[::1]:443" the closing "]:" is at 4, so the host is the 3 characters from 1, "::1",
        // and the port text starts at 6, "443".
        const qsizetype close = text.indexOf(QLatin1String("]:"));
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        portText = text.mid(close + 2);
    } else {
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0 || text.indexOf(QLatin1Char(':')) != colon)
            return false;
        host = text.left(colon);
        portText = text.mid(colon + 1);
    }
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    // A host is a name or an address: no scheme, path or blank.
    if (!ok || port == 0 || port > 65535 || host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char(' ')))
        return false;
    // The outputs are written only after every check has passed, so a caller's variables keep
    // their values on failure. Either pointer may be null, as when reload() only validates.
    if (hostOut)
        *hostOut = host;
    if (portOut)
        *portOut = quint16(port);
    return true;
}

// An absolute address with one of `schemes` and a host.
static bool isAddressOf(const QString &value, std::initializer_list<const char *> schemes)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    for (const char *s : schemes)
        if (url.scheme() == QLatin1String(s))
            return true;
    return false;
}

// A size bound in MiB or KiB; never so large that it overflows in bytes.
static constexpr int kMaxSizeBound = 1024 * 1024;

// The pointer leads into `v` itself, so the caller can write the checked number straight to its
// field. Null means the key is not a size bound.
static int *sizeBound(SettingsValues &v, const QString &key)
{
    if (key == QLatin1String("max_answer_mib")) return &v.maxAnswerMiB;
    if (key == QLatin1String("max_document_mib")) return &v.maxDocumentMiB;
    if (key == QLatin1String("max_image_mib")) return &v.maxImageMiB;
    if (key == QLatin1String("max_feed_kib")) return &v.maxFeedKiB;
    if (key == QLatin1String("max_socket_message_kib")) return &v.maxSocketMessageKiB;
    return nullptr;
}

void Settings::reload()
{
    // Starts from the defaults, not from the current values, so a setting removed from the file
    // falls back to its default and changes made through mutableValues() are lost.
    SettingsValues v;
    QStringList problems;
    // `from`: where the value came from, for the warning ("ORVANE_HTTP_TIMEOUT", "the config file").
    auto apply = [&](const QString &key, const QString &value, const QString &from) {
        // Empty counts as not given, so an empty environment variable cannot clear a value from
        // the config file.
        if (value.isEmpty())
            return;
        auto refuse = [&](const QString &why) {
            problems << QStringLiteral("setting %1 from %2 %3; it is ignored").arg(key, from, why);
        };
        auto address = [&](QString &target, std::initializer_list<const char *> schemes, const char *what) {
            if (isAddressOf(value, schemes))
                target = value;
            else
                refuse(QStringLiteral("is not a valid %1 address").arg(QLatin1String(what)));
        };
        if (key == QLatin1String("backend_url")) address(v.backendUrl, {"http", "https"}, "http(s)");
        else if (key == QLatin1String("socket_url")) address(v.socketUrl, {"ws", "wss"}, "ws(s)");
        else if (key == QLatin1String("chat_url")) address(v.chatUrl, {"http", "https"}, "http(s)");
        else if (key == QLatin1String("release_url")) address(v.releaseUrl, {"http", "https"}, "http(s)");
        else if (key == QLatin1String("website_url")) address(v.websiteUrl, {"http", "https"}, "http(s)");
        else if (key == QLatin1String("release_key")) {
            // The decoding is only a check: a single invalid character or a length other than 32
            // bytes refuses the key, and what is stored is the trimmed base64 text.
            const auto raw = QByteArray::fromBase64Encoding(value.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (raw && raw.decoded.size() == 32)
                v.releaseKey = value.trimmed();
            else
                refuse(QStringLiteral("is not an Ed25519 public key (base64 of 32 bytes)"));
        }
        else if (key == QLatin1String("probe_addresses")) {
            // Bad entries are dropped one by one: "a:1,b,c:2" keeps "a:1" and "c:2" and warns
            // about number 2. The warning gives the position because it must not show the value.
            // The result replaces an earlier list even when nothing usable is left.
            QStringList good;
            const QStringList entries = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < entries.size(); ++i) {
                if (splitHostPort(entries[i]))
                    good << entries[i].trimmed();
                else
                    refuse(QStringLiteral("has an entry (number %1) that is not host:port").arg(i + 1));
            }
            // None usable: as if none were given (the probe then tries the backend).
            v.probeAddresses = good;
        } else if (key == QLatin1String("upload_token")) v.uploadToken = value;
        else if (key == QLatin1String("handoff_port")) {
            bool ok;
            const uint p = value.trimmed().toUInt(&ok);
            if (ok && p > 0 && p < 65536)
                v.handoffPort = quint16(p);
            else
                refuse(QStringLiteral("is not a port number (1 to 65535)"));
        } else if (key == QLatin1String("http_timeout")) {
            bool ok;
            const int t = value.trimmed().toInt(&ok);
            if (ok && t > 0)
                v.httpTimeoutSeconds = t;
            else
                refuse(QStringLiteral("is not a positive whole number of seconds"));
        } else if (key == QLatin1String("toast_activator_guid")) v.toastActivatorGuid = value;
        else if (int *bound = sizeBound(v, key)) {
            bool ok;
            const int n = value.trimmed().toInt(&ok);
            if (ok && n > 0 && n <= kMaxSizeBound)
                *bound = n;
            else
                refuse(QStringLiteral("is not a whole number from 1 to %1").arg(kMaxSizeBound));
        }
    };
    // Both passes below walk this list, so a new setting needs an entry here as well as a branch
    // in `apply`.
    static const char *keys[] = {"backend_url", "socket_url", "chat_url", "release_url", "release_key", "website_url",
                                 "probe_addresses", "upload_token", "handoff_port", "http_timeout", "toast_activator_guid",
                                 "max_answer_mib", "max_document_mib", "max_image_mib", "max_feed_kib", "max_socket_message_kib"};

    const QString file = configFilePath();
    if (QFile::exists(file)) {
        QSettings ini(file, QSettings::IniFormat);
        for (const char *k : keys) {
            const QVariant val = ini.value(QString::fromLatin1(k));
            // QSettings splits an unquoted INI value at its commas into a string list, so it is
            // joined again to give `apply` the same single text as the environment does.
            apply(QString::fromLatin1(k), val.typeId() == QMetaType::QStringList ? val.toStringList().join(QLatin1Char(',')) : val.toString(),
                  QStringLiteral("the config file"));
        }
    }
    // Runs after the file so that a usable environment value wins; "http_timeout" is read from
    // ORVANE_HTTP_TIMEOUT.
    for (const char *k : keys) {
        const QString envName = QStringLiteral("ORVANE_") + QString::fromLatin1(k).toUpper();
        apply(QString::fromLatin1(k), qEnvironmentVariable(envName.toLatin1().constData()), envName);
    }
    for (QString &a : v.probeAddresses)
        a = a.trimmed();
    // Done once after both passes, whichever source won. The socket address gets no path appended
    // here and keeps its form.
    stripSlash(v.backendUrl);
    stripSlash(v.chatUrl);
    stripSlash(v.releaseUrl);
    stripSlash(v.websiteUrl);
    m_values = v;
    m_problems = problems;
    for (const QString &p : problems)
        qCWarning(lcSettings).noquote() << p;
}

QUrl Settings::endpoint(const QString &operation) const
{
    // Encoding turns a "/" in the operation into "%2F", so it stays one path segment.
    return QUrl(m_values.backendUrl + QStringLiteral("/orvane-new/") + QString::fromUtf8(QUrl::toPercentEncoding(operation)));
}

QUrl Settings::mediaUrl(const QString &folder, const QString &fileName) const
{
    QString path = m_values.backendUrl + QStringLiteral("/orvane-new/media/backend");
    // A server value is one path segment, never a way out of the media folder:
    // "/" inside a name is encoded, and a "." or ".." segment (which no encoding
    // survives, QUrl decodes %2E) gives no address at all.
    const QStringList folders = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The file name is checked along with the folders, before any part of the path is built.
    for (const QString &seg : folders + QStringList{fileName})
        if (seg == QLatin1String(".") || seg == QLatin1String(".."))
            return QUrl();
    // Empty folder parts are already skipped: folder "a//b" with file "x/y.pdf" ends in
    // "/a/b/x%2Fy.pdf".
    for (const QString &seg : folders)
        path += QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(seg));
    path += QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(fileName));
    return QUrl(path, QUrl::StrictMode);
}

QUrl Settings::releaseFeedUrl() const
{
    return QUrl(m_values.releaseUrl + QStringLiteral("/releases"));
}

QUrl Settings::downloadPageUrl() const
{
    return QUrl(m_values.websiteUrl + QStringLiteral("/download-center/index.html"));
}

} // namespace orvane
