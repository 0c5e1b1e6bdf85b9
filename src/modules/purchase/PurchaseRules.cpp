/*
 * Works out row totals, row checks, the slab choice and the date bounds from the values passed in,
 * keeping nothing between calls. Typed numbers go through rowNumber, so the row total, the request
 * total and the quantity check agree on what a number is. chooseSlabsFromText writes the slabs'
 * flags, chosenSlabs reads them back, and slabNamesText turns the chosen indices into text.
 */
#include "modules/purchase/PurchaseRules.h"

#include "core/Format.h"

#include <QStringList>

namespace orvane::purchase {

namespace {
// Only a plain decimal text counts (the field lets nothing else through).
std::optional<double> rowNumber(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}
} // namespace

QString rowTotalText(const QString &quantity, const QString &unitPrice)
{
    if (quantity.isEmpty() || unitPrice.isEmpty())
        return QStringLiteral("0");
    const std::optional<double> q = rowNumber(quantity);
    const std::optional<double> p = rowNumber(unitPrice);
    if (!q || !p)
        return QStringLiteral("0");
    return fixedText(*q * *p, 3);
}

double requestTotal(const QList<POformDataArrayList> &rows)
{
    double sum = 0;
    // Adds totals already rounded per row: "250.313" and "0" give 250.313, which requestTotalText
    // turns into "250.31".
    for (const POformDataArrayList &r : rows)
        sum += rowNumber(r.total_amount).value_or(0.0);
    return sum;
}

QString requestTotalText(double total) { return fixedText(total, 2); }

std::optional<QString> rowProblem(const POformDataArrayList &row, const QString &requirementForShown)
{
    if (row.grade_id.isEmpty())
        return QStringLiteral("Please select Requirement type.");
    if (row.description.isEmpty())
        return QStringLiteral("Please enter description.");
    if (requirementForShown.isEmpty())
        return QStringLiteral("Please enter requirement for.");
    if (row.casting_date.isEmpty())
        return QStringLiteral("Please select requirement date.");
    if (row.quantity.isEmpty() || !rowNumber(row.quantity))
        return QStringLiteral("Please enter a quantity.");
    if (row.casting_unit.isEmpty())
        return QStringLiteral("Please select unit.");
    return std::nullopt;
}

// With A, B, C shown, "A, C" sets A to "1" and the others to "0", then searches on from B and sets
// C to "1". "C, A" chooses only C, as no slab is left after it. An empty text still yields one
// empty piece, which clears the named slabs.
QList<int> chooseSlabsFromText(QList<SlabDetail> &slabs, const QList<int> &shown, const QString &text)
{
    QList<int> chosen;
    qsizetype start = 0;
    const QStringList pieces = text.split(QLatin1Char(','));
    for (const QString &raw : pieces) {
        const QString piece = raw.trimmed();
        for (qsizetype i = start; i < shown.size(); ++i) {
            SlabDetail &slab = slabs[shown.at(i)];
            if (slab.name().trimmed() == piece) {
                slab.selected = QStringLiteral("1");
                chosen << shown.at(i);
                // The scan runs on after a match, so later slabs are cleared, or also chosen if
                // they bear the same name.
                start = i + 1;
            } else {
                slab.selected = QStringLiteral("0");
            }
        }
    }
    return chosen;
}

QList<int> chosenSlabs(const QList<SlabDetail> &slabs, const QList<int> &shown)
{
    QList<int> out;
    for (int i : shown)
        if (slabs.at(i).isSelected())
            out << i;
    return out;
}

QString slabNamesText(const QList<SlabDetail> &slabs, const QList<int> &chosen)
{
    QStringList names;
    for (int i : chosen)
        names << slabs.at(i).name();
    return names.join(QStringLiteral(", "));
}

QDateTime firstRequirementDate(const QDateTime &now) { return now.addSecs(-24 * 3600); }

QDateTime lastRequirementDate(const QDateTime &now)
{
    // Any day of 2025 gives midnight on 1 January 2045.
    return QDateTime(QDate(now.date().year() + 20, 1, 1), QTime(0, 0));
}

} // namespace orvane::purchase
