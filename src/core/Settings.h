#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace orvane {

// Where the client talks to. Built-in defaults, then the config file, then the
// environment (ORVANE_BACKEND_URL, ...). None of these values is a secret kept
// in the source: the upload token has no built-in value.
struct SettingsValues {
    QString backendUrl = QStringLiteral("https://api.orvane.invalid");
    QString socketUrl = QStringLiteral("wss://socket.orvane.invalid");
    QString chatUrl = QStringLiteral("http://chat.orvane.invalid:3008");
    QString releaseUrl = QStringLiteral("https://releases.orvane.invalid");
    // The Ed25519 public key (base64 of its 32 bytes) that release packages are
    // signed with, for a self-hosted feed; empty = the publisher's key built in.
    QString releaseKey;
    // The product's web site (its download page is offered when an update is required).
    QString websiteUrl = QStringLiteral("https://www.orvane.invalid");
    // host:port pairs tried by the connectivity probe; empty = the backend itself.
    QStringList probeAddresses;
    QString uploadToken;
    quint16 handoffPort = 40404;
    int httpTimeoutSeconds = 60;
    // The largest answer the client reads, per kind: an answer past its bound is
    // cut off while it arrives and fails as too large.
    int maxAnswerMiB = 128;        // REST and chat answers (JSON)
    int maxDocumentMiB = 50;       // PDF documents
    int maxImageMiB = 32;          // pictures
    int maxFeedKiB = 1024;         // the release feed
    int maxSocketMessageKiB = 4096; // one frame or message of either socket
    QString toastActivatorGuid = QStringLiteral("6b1e5bd0-3f4c-4d67-9a65-0f1c6a6d2e41");
};

// "host:port" or "[v6-address]:port" split into its parts; false when the text
// is not of that form (a URL, no port, port 0 or above 65535).
bool splitHostPort(const QString &text, QString *host = nullptr, quint16 *port = nullptr);

class Settings {
public:
    static Settings &instance();

    // Reads defaults, the config file and the environment again. A value that
    // cannot be used (an address of the wrong kind, a time-out that is not a
    // positive number, a probe address that is not host:port) is ignored, as
    // if it were not given, and said in one warning line naming the setting
    // and where it came from (category orvane.settings; never the value).
    void reload();
    // The warnings of the last reload.
    const QStringList &problems() const { return m_problems; }
    // The config file: $ORVANE_CONFIG, else <config dir>/orvane/orvane.conf.
    static QString configFilePath();

    const SettingsValues &values() const { return m_values; }
    SettingsValues &mutableValues() { return m_values; }

    // "<backend>/orvane-new/<operation>"
    QUrl endpoint(const QString &operation) const;
    // "<backend>/orvane-new/media/backend/<folder>/<file>", each segment percent-encoded;
    // empty when a segment is "." or "..".
    QUrl mediaUrl(const QString &folder, const QString &fileName) const;
    // "<release>/releases"
    QUrl releaseFeedUrl() const;
    // "<website>/download-center/index.html"
    QUrl downloadPageUrl() const;

private:
    Settings();
    SettingsValues m_values;
    QStringList m_problems;
};

} // namespace orvane
