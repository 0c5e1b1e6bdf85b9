#include "core/Settings.h"

#include <QDir>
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
    const QString env = qEnvironmentVariable("ORVANE_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/orvane/orvane.conf");
}

static void stripSlash(QString &s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
}

void Settings::reload()
{
    SettingsValues v;
    auto apply = [&](const QString &key, const QString &value) {
        if (value.isEmpty())
            return;
        if (key == QLatin1String("backend_url")) v.backendUrl = value;
        else if (key == QLatin1String("socket_url")) v.socketUrl = value;
        else if (key == QLatin1String("chat_url")) v.chatUrl = value;
        else if (key == QLatin1String("release_url")) v.releaseUrl = value;
        else if (key == QLatin1String("website_url")) v.websiteUrl = value;
        else if (key == QLatin1String("probe_addresses")) v.probeAddresses = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (key == QLatin1String("upload_token")) v.uploadToken = value;
        else if (key == QLatin1String("handoff_port")) { bool ok; const uint p = value.toUInt(&ok); if (ok && p > 0 && p < 65536) v.handoffPort = quint16(p); }
        else if (key == QLatin1String("http_timeout")) { bool ok; const int t = value.toInt(&ok); if (ok && t > 0) v.httpTimeoutSeconds = t; }
        else if (key == QLatin1String("toast_activator_guid")) v.toastActivatorGuid = value;
    };
    static const char *keys[] = {"backend_url", "socket_url", "chat_url", "release_url", "website_url", "probe_addresses",
                                 "upload_token", "handoff_port", "http_timeout", "toast_activator_guid"};

    const QString file = configFilePath();
    if (QFile::exists(file)) {
        QSettings ini(file, QSettings::IniFormat);
        for (const char *k : keys) {
            const QVariant val = ini.value(QString::fromLatin1(k));
            apply(QString::fromLatin1(k), val.typeId() == QMetaType::QStringList ? val.toStringList().join(QLatin1Char(',')) : val.toString());
        }
    }
    for (const char *k : keys) {
        const QString envName = QStringLiteral("ORVANE_") + QString::fromLatin1(k).toUpper();
        apply(QString::fromLatin1(k), qEnvironmentVariable(envName.toLatin1().constData()));
    }
    for (QString &a : v.probeAddresses)
        a = a.trimmed();
    stripSlash(v.backendUrl);
    stripSlash(v.chatUrl);
    stripSlash(v.releaseUrl);
    stripSlash(v.websiteUrl);
    m_values = v;
}

QUrl Settings::endpoint(const QString &operation) const
{
    return QUrl(m_values.backendUrl + QStringLiteral("/orvane-new/") + QString::fromUtf8(QUrl::toPercentEncoding(operation)));
}

QUrl Settings::mediaUrl(const QString &folder, const QString &fileName) const
{
    QString path = m_values.backendUrl + QStringLiteral("/orvane-new/media/backend");
    // A server value is one path segment, never a way out of the media folder:
    // "/" inside a name is encoded, and a "." or ".." segment (which no encoding
    // survives, QUrl decodes %2E) gives no address at all.
    const QStringList folders = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &seg : folders + QStringList{fileName})
        if (seg == QLatin1String(".") || seg == QLatin1String(".."))
            return QUrl();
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
