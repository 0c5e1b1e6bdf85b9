/*
 * Keeps one process-wide list of suggestion texts behind static calls: replaceFrom fills it and
 * getSuggestions filters it without regard to case.
 */
#include "core/CitiesService.h"

namespace orvane {

namespace {
// Built on the first call, so no caller can reach it before it is constructed.
QStringList &storedCities()
{
    static QStringList list;
    return list;
}
} // namespace

const QStringList &CitiesService::cities() { return storedCities(); }

QStringList CitiesService::getSuggestions(const QString &typed)
{
    const QString needle = typed.toLower();
    QStringList out;
    for (const QString &c : std::as_const(storedCities()))
        if (c.toLower().contains(needle))
            out << c;
    return out;
}

void CitiesService::replaceFrom(const QStringList &descriptions)
{
    if (!descriptions.isEmpty())
        storedCities() = descriptions;
}

void CitiesService::reset() { storedCities().clear(); }

} // namespace orvane
