/*
 * Reads the server's answer about forced updates and decides, with the installed version, whether
 * to block for maintenance, force an update or do nothing. Version texts become lists of numbers
 * in versionParts(), on which the comparisons rest; a text that can't be read gives no result
 * instead of a guess.
 */
#include "shell/VersionGate.h"

#include <QStringList>

namespace orvane::shell {

Result<Webforceupdatepopup> webforceupdatepopupFromJson(const QByteArray &body)
{
    auto r = fromJsonText<Webforceupdatepopup>(body);
    // Valid JSON with a null Response counts as a failure too, so a successful result has a
    // Response to read.
    if (r && !r->Response)
        return Result<Webforceupdatepopup>::failure(QStringLiteral("Response: null"));
    return r;
}

std::optional<QList<qint64>> versionParts(const QString &text, int minParts)
{
    const QStringList raw = text.trimmed().split(QLatin1Char('.'));
    if (raw.size() < minParts)
        return std::nullopt;
    QList<qint64> out;
    for (const QString &p : raw) {
        bool ok = false;
        // toLongLong() accepts blanks around the number and a leading plus, hence the extra tests
        // below. It fails on an empty part, as in "2..4", and on a number too large for 64 bits.
        const qint64 n = p.toLongLong(&ok);
        // Whole numbers only: no sign, no blanks, nothing after the digits.
        if (!ok || n < 0 || p.isEmpty() || p.startsWith(QLatin1Char('+')) || p.trimmed() != p)
            return std::nullopt;
        out << n;
    }
    return out;
}

qint64 getExtendedVersionNumber(const QString &text)
{
    const auto parts = firstThreeParts(text);
    if (!parts)
        return -1;
    // 2.5.4 becomes 200000 + 5000 + 4 = 205004. The order of versions holds while the second part
    // is below 100 and the third below 1000.
    return parts->at(0) * 100000 + parts->at(1) * 1000 + parts->at(2);
}

std::optional<bool> isVersionBelow(const QString &installed, const QString &required, int minRequiredParts)
{
    // The minimum count applies to `required` only. The shorter list is then filled up with zeros,
    // so 2.5 equals 2.5.0 and is not below it.
    auto a = versionParts(installed);
    auto b = versionParts(required, minRequiredParts);
    if (!a || !b)
        return std::nullopt;
    while (a->size() < b->size()) a->append(0);
    while (b->size() < a->size()) b->append(0);
    for (qsizetype i = 0; i < a->size(); ++i)
        if (a->at(i) != b->at(i))
            return a->at(i) < b->at(i);
    return false;
}

std::optional<bool> isUpdateAvailable1(const QString &installedVersion)
{
    return isVersionBelow(installedVersion, builtInVersion);
}

std::optional<QList<qint64>> firstThreeParts(const QString &text)
{
    const QStringList raw = text.trimmed().split(QLatin1Char('.'));
    if (raw.size() < 3)
        return std::nullopt;
    // Cut before parsing, so a fourth part such as "beta" can't make the text unreadable.
    auto parts = versionParts(raw.mid(0, 3).join(QLatin1Char('.')), 3);
    return parts;
}

std::optional<bool> isBelowServerVersion(const QString &installed, const QString &serverVersion)
{
    const auto a = firstThreeParts(installed);
    const auto b = firstThreeParts(serverVersion);
    if (!a || !b)
        return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (a->at(i) != b->at(i))
            return a->at(i) < b->at(i);
    return false;
}

GateAnswer gateAnswer(const ResponseWebforceupdatepopup &answer, const QString &installedVersion)
{
    // Maintenance is tested first and wins over a forced update. A missing flag counts as not set.
    if (answer.windows_maintains.value_or(QString()) == QLatin1String("1"))
        return GateAnswer::Maintenance;
    if (answer.web_force_update.value_or(QString()) == QLatin1String("1")) {
        const auto below = isBelowServerVersion(installedVersion, answer.windows_version.value_or(QString()));
        // No comparison, because either version is missing or unreadable, means no forced update.
        if (below.value_or(false))
            return GateAnswer::ForceUpdate;
    }
    return GateAnswer::Nothing;
}

} // namespace orvane::shell
