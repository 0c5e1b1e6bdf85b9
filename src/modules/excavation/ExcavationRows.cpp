/*
 * Turns one vehicle entry into label and value texts for display. The card and the detail page
 * each build their own list, branching on the truck test and sharing the helpers for dates,
 * charges and missing texts. The functions keep no state, and today's date is passed in, so the
 * same entry and date give the same rows.
 */
#include "modules/excavation/ExcavationRows.h"

#include "core/Format.h"

namespace orvane::excavation {

namespace {
QString textOf(const std::optional<QString> &v) { return v.value_or(QString()); }
} // namespace

QString entryDateText(const FinalExcavalionList &entry, const QDate &today)
{
    // The update time decides the date; the creation time is not consulted, so an entry without an
    // update shows today's date.
    const QString date = entry.excavation_updated_at ? englishDate(*entry.excavation_updated_at, QString::fromLatin1(kDashDate))
                                                     : englishDate(today, QString::fromLatin1(kDashDate));
    return date + QStringLiteral(" by ") + textOf(entry.user_name);
}

QString hiringChargesText(const std::optional<QString> &charges)
{
    if (!charges)
        return currencyFormat(0);
    // Text that does not parse is passed through, so a server remark in place of an amount stays
    // visible.
    const auto n = parseNumber(*charges);
    return n ? currencyFormat(*n) : *charges;
}

QString quantityText(const std::optional<QString> &value)
{
    if (!value)
        return fixedText(0, 2);
    // For example "12.5" becomes "12.50", while a missing value becomes "0.00".
    const auto n = parseNumber(*value);
    return n ? fixedText(*n, 2) : *value;
}

// The order of the appends is the order on screen. A truck entry gives seven rows and a hired
// vehicle six, because the two branches on `truck` add different rows around the shared ones.
QList<EntryRow> cardRows(const FinalExcavalionList &e, const QDate &today)
{
    const bool truck = e.isTruck();
    QList<EntryRow> rows{{QStringLiteral("Vehicle Type"), textOf(e.vehilce_type_name)}};
    if (truck) {
        rows << EntryRow{QStringLiteral("Vehicle Number"), textOf(e.vehicel_no)}
             << EntryRow{QStringLiteral("Truck Size"), textOf(e.truck_size_name)};
    } else {
        rows << EntryRow{QStringLiteral("Hiring Charges"), hiringChargesText(e.hiring_charges)}
             << EntryRow{QStringLiteral("Shift Required"), textOf(e.shift_required)}
             << EntryRow{QStringLiteral("Used From"), textOf(e.excavation_used_for)};
    }
    rows << EntryRow{QStringLiteral("Challan No"), textOf(e.excavation_challan_no)};
    if (truck) {
        rows << EntryRow{QStringLiteral("CUM Loaded"), textOf(e.cum_load_value)}
             << EntryRow{QStringLiteral("Type"), textOf(e.type_royality_name)};
    }
    rows << EntryRow{QStringLiteral("Date"), entryDateText(e, today)};
    return rows;
}

// Either kind of entry gives nine rows, or ten when it has documents, again in display order.
QList<EntryRow> detailRows(const FinalExcavalionList &e, const QDate &today)
{
    const bool truck = e.isTruck();
    QList<EntryRow> rows{{QStringLiteral("Vehicle Type"), textOf(e.vehilce_type_name)}};
    if (truck) {
        // Only a missing number shows "--"; one received as empty text stays empty.
        rows << EntryRow{QStringLiteral("Vehicle Number"), e.vehicel_no.value_or(QStringLiteral("--"))}
             << EntryRow{QStringLiteral("Truck Size"), textOf(e.truck_size_name)};
    } else {
        // Date and time are joined without a check, so with both missing the value is just " - ".
        rows << EntryRow{QStringLiteral("Shift From"), textOf(e.shift_start_date) + QStringLiteral(" - ") + textOf(e.shift_start_time)}
             << EntryRow{QStringLiteral("Shift To"), textOf(e.shift_end_date) + QStringLiteral(" - ") + textOf(e.shift_end_time)}
             << EntryRow{QStringLiteral("Shift Required"), textOf(e.shift_required)}
             << EntryRow{QStringLiteral("Hiring Charges"), hiringChargesText(e.hiring_charges)};
    }
    rows << EntryRow{QStringLiteral("Royality Challan No"), textOf(e.excavation_challan_no)};
    if (truck) {
        rows << EntryRow{QStringLiteral("CUM Loaded"), textOf(e.cum_load_value)}
             << EntryRow{QStringLiteral("Type"), textOf(e.type_royality_name)};
    }
    if (!e.chalan_document.isEmpty())
        rows << EntryRow{QStringLiteral("Upload Challan"), QString()};
    rows << EntryRow{QStringLiteral("Used For"), textOf(e.from_excavation)}
         << EntryRow{QStringLiteral("Date"), entryDateText(e, today)}
         << EntryRow{QStringLiteral("Remark"), textOf(e.excavation_remark)};
    return rows;
}

} // namespace orvane::excavation
