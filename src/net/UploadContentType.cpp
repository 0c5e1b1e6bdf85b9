/*
 * Derives an upload's type text from its name alone, cutting the folders off before seeking the
 * dot: "v1.2/scan" gives "application/pdf/".
 */
#include "net/UploadContentType.h"

namespace orvane {

QString uploadContentType(const QString &fileNameOrPath)
{
    QString name = fileNameOrPath;
    const qsizetype slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return QStringLiteral("application/pdf/") + (dot < 0 ? QString() : name.mid(dot + 1).toLower());
}

} // namespace orvane
