#include "modules/excavation/ExcavationRecords.h"

namespace orvane::excavation {

bool isTruckEntry(const std::optional<QString> &vehicleTypeId)
{
    return vehicleTypeId == QStringLiteral("3");
}

Result<GetDefaultExcavationList> getDefaultExcavationListFromJson(const QByteArray &body)
{
    auto root = fromJsonText<GetDefaultExcavationList>(body);
    if (root && root.value().Response) {
        // A slab the server leaves unmarked starts unchosen.
        for (SlabDetail &s : root.value().Response->slab_details)
            if (!s.selected)
                s.selected = QStringLiteral("0");
    }
    return root;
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
