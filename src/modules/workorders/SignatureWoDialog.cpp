/*
 * Turns a work order's stored signature file name into a fully encoded media address, or an empty
 * string.
 */
#include "SignatureWoDialog.h"

#include "core/Settings.h"

namespace orvane::workorders {

QString SignatureWoDialog::signatureUrl(const QString &handSignImage)
{
    if (handSignImage.trimmed().isEmpty())
        return QString();
    return Settings::instance().mediaUrl(QStringLiteral("wo-hand-sign"), handSignImage).toString(QUrl::FullyEncoded);
}

} // namespace orvane::workorders
