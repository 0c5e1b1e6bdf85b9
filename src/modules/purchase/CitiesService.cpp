/*
 * Holds one list of description texts for the whole process, which replaceFrom() fills and
 * getSuggestions() searches by substring.
 */
#include "modules/purchase/CitiesService.h"

namespace orvane::purchase {

namespace {
QStringList &storedCities()
{
    // Built on the first call. cities() hands out a reference to this same list, so its holder
    // sees later replacements.
    static QStringList list;
    return list;
}
} // namespace

const QStringList &CitiesService::cities() { return storedCities(); }

QStringList CitiesService::getSuggestions(const QString &typed)
{
    const QString needle = typed.toLower();
    QStringList out;
    // The const view keeps the loop from detaching the shared list.
    for (const QString &c : std::as_const(storedCities()))
        if (c.toLower().contains(needle))
            out << c;
    return out;
}

void CitiesService::replaceFrom(const QList<SimilarDescription> &descriptions)
{
    QStringList texts;
    for (const SimilarDescription &d : descriptions)
        if (d.trans_grade_type_name)
            texts << *d.trans_grade_type_name;
    if (!texts.isEmpty())
        storedCities() = texts;
}

void CitiesService::reset() { storedCities().clear(); }

} // namespace orvane::purchase
