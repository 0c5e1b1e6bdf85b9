/*
 * Turns the bytes of a release feed into checked entries and picks the newest one above an
 * installed version. Parsing fails only for a body of the wrong overall shape; a single bad entry
 * is logged and skipped, so it cannot block the good ones. Version and digest are checked before
 * an entry is stored, so users of the list need not test their form again.
 */
#include "platform/UpdateEngine.h"

#include "core/Version.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUpdate, "orvane.update")

namespace orvane::platform {

// The feed is read at every start, before the first page: plain character
// checks here, no regular expression (compiling one loads its engine).
bool isPlainVersion(const QString &text)
{
    // One to four dot-separated parts of 1 to 9 ASCII digits.
    int parts = 1, digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            // A point must close a non-empty part: "1..2" fails at the second point, "1.2.3.4.5"
            // at the fourth, where parts reaches 5.
            if (digits == 0 || ++parts > 4)
                return false;
            digits = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (++digits > 9)
                return false;
        } else {
            return false;
        }
    }
    // Catches the empty text and a trailing point, as in "2.6.".
    return digits > 0;
}

static bool isSha256Hex(const QString &text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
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
    QList<ReleaseEntry> out;
    for (const QJsonValue &v : list.toArray()) {
        // A list item that is not an object becomes an empty one here and falls out at the version
        // check.
        const QJsonObject o = v.toObject();
        ReleaseEntry e;
        e.version = o.value(QStringLiteral("version")).toString();
        e.file = o.value(QStringLiteral("file")).toString();
        // Lower case matters: the downloaded package's digest is later compared with this as
        // lower-case hex text.
        e.sha256 = o.value(QStringLiteral("sha256")).toString().toLower();
        e.notes = o.value(QStringLiteral("notes")).toString();
        e.signature = o.value(QStringLiteral("signature")).toString();
        const QJsonValue size = o.value(QStringLiteral("size"));
        const double d = size.toDouble(-1);
        const bool wholeSize = size.isDouble() && d > 0 && d == double(qint64(d));
        if (!isPlainVersion(e.version) || e.file.trimmed().isEmpty() || !isSha256Hex(e.sha256) || !wholeSize) {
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
        // Strictly greater, so of two entries with the same version the first in the list wins.
        if (!best || compareVersions(e.version, best->version) > 0)
            best = e;
    }
    return best;
}

} // namespace orvane::platform
