/*
 * Reads the server's excavation answers into records and keeps the slab choice, which lives in the
 * `selected` text of each slab. Typed text, displayed names and the uploaded JSON are all derived
 * from or written to that one mark.
 */
#include "modules/excavation/ExcavationRecords.h"

namespace orvane::excavation {

bool isTruckEntry(const std::optional<QString> &vehicleTypeId)
{
    // An empty optional never equals a value, so a missing id counts as a hired vehicle.
    return vehicleTypeId == QStringLiteral("3");
}

Result<GetDefaultExcavationList> getDefaultExcavationListFromJson(const QByteArray &body)
{
    auto root = fromJsonText<GetDefaultExcavationList>(body);
    // Both an unreadable body and an answer without Response skip the marking.
    if (root && root.value().Response)
        markUnchosenSlabs(root.value().Response->slab_details);
    return root;
}

void markUnchosenSlabs(QList<SlabDetail> &slabs)
{
    for (SlabDetail &s : slabs)
        if (!s.selected)
            s.selected = QStringLiteral("0");
}

QString selectedSlabNames(const QList<SlabDetail> &slabs)
{
    QString text;
    for (const SlabDetail &s : slabs) {
        if (!s.isSelected())
            continue;
        const QString name = s.name.value_or(QString());
        if (text.isEmpty())
            text = name;
        else
            text += QStringLiteral(" ,") + name;
    }
    return text;
}

void selectTypedSlabs(QList<SlabDetail> &slabs, const QString &typed)
{
    QStringList pieces;
    for (const QString &piece : typed.split(QLatin1Char(',')))
        pieces << piece.trimmed();
    // This overwrites earlier marks too, and a slab without a name ends up "0". The text "A1 ,A2"
    // from selectedSlabNames selects A1 and A2 again because the pieces are trimmed.
    for (SlabDetail &s : slabs)
        s.selected = s.name && pieces.contains(*s.name) ? QStringLiteral("1") : QStringLiteral("0");
}

QString selectedSlabsJson(const QList<SlabDetail> &slabs)
{
    QList<SlabDetail> chosen;
    for (const SlabDetail &s : slabs)
        if (s.isSelected())
            chosen << s;
    return QString::fromUtf8(toJsonText(chosen)); // id, name, selected; a missing value as null
}

Result<GetExcavationList> getExcavationListFromJson(const QByteArray &body)
{
    return fromJsonText<GetExcavationList>(body);
}

} // namespace orvane::excavation
