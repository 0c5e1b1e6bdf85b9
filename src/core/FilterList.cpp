/*
 * Tracks which values of a filter group are chosen and turns them into request text:
 * appliedFilters builds reduced groups, which fliterlistText then writes as JSON.
 */
#include "core/FilterList.h"

namespace orvane {

void FilterList::setSelected(qsizetype index, bool selected)
{
    // Setting a state the value already has must return here, or selectedCount would count the
    // same value twice.
    if (index < 0 || index >= details.size() || details[index].isSelected == selected)
        return;
    details[index].isSelected = selected;
    selectedCount += selected ? 1 : -1;
}

QList<FilterList> appliedFilters(const QList<FilterList> &groups)
{
    QList<FilterList> out;
    out.reserve(groups.size());
    for (const FilterList &g : groups) {
        FilterList applied;
        applied.name = g.name;
        applied.id = g.id;
        for (const Detail &d : g.details)
            if (d.isSelected)
                applied.details.append(d);
        out.append(applied);
    }
    return out;
}

QString fliterlistText(const QList<FilterList> &applied)
{
    return QString::fromUtf8(toJsonText(applied));
}

} // namespace orvane
