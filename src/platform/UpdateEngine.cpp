#include "platform/UpdateEngine.h"

#include "core/Version.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcUpdate, "orvane.update")

namespace orvane::platform {

bool isPlainVersion(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    return re.match(text).hasMatch();
}

Result<QList<ReleaseEntry>> parseReleaseFeed(const QByteArray &body)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return Result<QList<ReleaseEntry>>::failure(QStringLiteral("the release feed is not readable"));
    const QJsonValue list = doc.object().value(QStringLiteral("releases"));
    if (!list.isArray())
        return Result<QList<ReleaseEntry>>::failure(QStringLiteral("the release feed has no list of releases"));
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    QList<ReleaseEntry> out;
    for (const QJsonValue &v : list.toArray()) {
        const QJsonObject o = v.toObject();
        ReleaseEntry e;
        e.version = o.value(QStringLiteral("version")).toString();
        e.file = o.value(QStringLiteral("file")).toString();
        e.sha256 = o.value(QStringLiteral("sha256")).toString().toLower();
        e.notes = o.value(QStringLiteral("notes")).toString();
        const QJsonValue size = o.value(QStringLiteral("size"));
        const double d = size.toDouble(-1);
        const bool wholeSize = size.isDouble() && d > 0 && d == double(qint64(d));
        if (!isPlainVersion(e.version) || e.file.trimmed().isEmpty() || !hex.match(e.sha256).hasMatch() || !wholeSize) {
            qCWarning(lcUpdate) << "ignoring a release feed entry that breaks the feed rules";
            continue;
        }
        e.size = qint64(d);
        out << e;
    }
    return out;
}

std::optional<ReleaseEntry> newestRelease(const QList<ReleaseEntry> &releases, const QString &installedVersion)
{
    std::optional<ReleaseEntry> best;
    for (const ReleaseEntry &e : releases) {
        if (compareVersions(e.version, installedVersion) <= 0)
            continue;
        if (!best || compareVersions(e.version, best->version) > 0)
            best = e;
    }
    return best;
}

} // namespace orvane::platform
