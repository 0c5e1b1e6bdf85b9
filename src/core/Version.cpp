/*
 * Reports the version and build number compiled in through macros, and cuts dotted version text
 * into numeric parts that are either weighed into one sum or compared one by one.
 */
#include "core/Version.h"

#include <QStringList>

namespace orvane {

QString applicationVersion() { return QStringLiteral(ORVANE_VERSION); }
QString applicationBuildNumber() { return QStringLiteral(ORVANE_BUILD_NUMBER); }

static QList<qint64> parts(QString v)
{
    v = v.trimmed();
    // The number ends at the first '+', '-' or (ASCII) blank: "2.5.4+build7", "2.5.4 beta".
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = v.at(i).unicode();
        if (c == u'+' || c == u'-' || c == u' ' || (c >= u'\t' && c <= u'\r')) {
            v.truncate(i);
            break;
        }
    }
    QList<qint64> out;
    for (const QString &p : v.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        // Parts are capped so that the weighted sum cannot overflow.
        out << (ok && n >= 0 ? qMin(n, qint64(1'000'000'000)) : 0);
    }
    // Padding to three lets versionNumber() read p[0] to p[2] unchecked; an empty text gives 0, 0,
    // 0.
    while (out.size() < 3)
        out << 0;
    return out;
}

qint64 versionNumber(const QString &version)
{
    const auto p = parts(version);
    // "2.5.4" gives 200000 + 5000 + 4 = 205004. A fourth part adds nothing here, while
    // compareVersions() does weigh it.
    return p[0] * 100000 + p[1] * 1000 + p[2];
}

int compareVersions(const QString &a, const QString &b)
{
    auto pa = parts(a), pb = parts(b);
    while (pa.size() < pb.size()) pa << 0;
    while (pb.size() < pa.size()) pb << 0;
    for (qsizetype i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? -1 : 1;
    return 0;
}

} // namespace orvane
