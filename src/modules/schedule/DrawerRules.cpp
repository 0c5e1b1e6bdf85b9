/*
 * Holds the calculations behind the activity drawer as free functions that work on plain records
 * and keep no state between calls. applyDays, applyStartDate and applyEndDate change the caller's
 * row list in place and return without touching it when the row index is out of range. A date can
 * be missing in two ways, as an empty optional or as the placeholder from noStartDate or
 * noEndDate, and the row checks tell these two apart. The list is expected to hold parents before
 * their children, since the ancestor walk goes upwards from the changed row.
 */
#include "modules/schedule/DrawerRules.h"

#include "core/TypedCount.h"

#include "core/Format.h"
#include "core/JsonText.h"

#include <cmath>

namespace orvane::schedule {

// "#1A2B3C" loses its "#" and becomes FF1A2B3C, fully opaque. An eight-digit code such as 801A2B3C
// makes FF801A2B3C, whose low 32 bits are the code itself, so its own alpha replaces the FF. A
// letter past F makes the parse fail and gives the fallback.
QColor activityColour(const std::optional<QString> &code, const QColor &fallback)
{
    if (!code)
        return fallback;
    QString hex = QStringLiteral("FF");
    for (const QChar c : *code)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            hex += c;
    if (hex.size() > 16)
        hex = hex.right(16); // only the low 32 bits count; keep the parse in range
    bool ok = false;
    const quint64 v = hex.toULongLong(&ok, 16);
    if (!ok)
        return fallback;
    return QColor::fromRgba(QRgb(v & 0xFFFFFFFFu));
}

std::optional<double> percentOf(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return 0.0;
    return parseNumber(*text);
}

QString percentFieldText(double value) { return doubleText(value); }

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

QString barPercentText(const std::optional<QString> &consumePercentage)
{
    const std::optional<double> v = percentOf(consumePercentage);
    // The test is on the whole part, so 0.9 gives no text while 1.2 gives "1.20%".
    if (!v || std::trunc(*v) <= 0)
        return QString();
    return twoDecimals(*v) + QLatin1Char('%');
}

QByteArray movedSiblingsJson(const QList<MovedSibling> &list)
{
    JsonText w;
    w.beginArray();
    for (const MovedSibling &m : list) {
        w.beginObject();
        w.key("pmsId");
        w.string(m.pmsId);
        w.key("pmsCategoryName");
        w.string(m.pmsCategoryName);
        w.key("start_date");
        w.string(dashDate(m.start));
        w.key("end_date");
        w.string(dashDate(m.end));
        w.endObject();
    }
    w.endArray();
    return w.text();
}

namespace {
bool hasRealStart(const DupliacateDataPms &r) { return r.pmsStartDate && *r.pmsStartDate != noStartDate(); }
bool hasRealEnd(const DupliacateDataPms &r) { return r.pmsEndDate && *r.pmsEndDate != noEndDate(); }
// Tries a whole number first, so a long integer is not rounded by passing through a double. "12.7"
// falls to the second parse and gives 12; absent or unreadable text gives 0.
qint64 wholeNumberOf(const std::optional<QString> &text)
{
    if (!text)
        return 0;
    bool ok = false;
    const qint64 v = text->trimmed().toLongLong(&ok);
    if (ok)
        return v;
    const std::optional<double> d = parseNumber(*text);
    return d ? qint64(std::trunc(*d)) : 0;
}
} // namespace

// Growth is measured against loadedTotalDays, not the last typed count. With a start of 1 March, a
// loaded length of 7 and the text "10", the end becomes 10 March, d is 3, and three days are added
// to the ends of the following siblings.
QList<MovedSibling> applyDays(QList<DupliacateDataPms> &rows, int k, const QString &text,
                              const QList<PmsStructure> &nextSiblings, const QDate &today)
{
    QList<MovedSibling> moved;
    if (k < 0 || k >= rows.size())
        return moved;
    DupliacateDataPms &row = rows[k];
    // A row without a start takes the day after the end of the row above it (same parent).
    if (!text.isEmpty() && k >= 1 && !hasRealStart(row)) {
        const DupliacateDataPms &above = rows.at(k - 1);
        if (hasRealEnd(above) && above.parentIdFk == row.parentIdFk)
            row.pmsStartDate = above.pmsEndDate->addDays(1);
    }
    // A count past the schedule's last day is no length (the field refuses it as typed).
    const TypedCount count = readTypedCount(text, 1, qMax<qint64>(1, longestDays(rows, k)));
    // Without a start longestDays gives -1 and the limit above is raised to 1, so a typed "1" can
    // pass the count check; the start check here is what stops it.
    if (!count.within() || !hasRealStart(row))
        return moved;
    const qint64 n = count.value;
    row.pmsEndDate = row.pmsStartDate->addDays(n - 1);
    const qint64 d = n - wholeNumberOf(row.loadedTotalDays);
    row.totalDays = text;
    // A shorter activity keeps its new end and text but pulls nothing back. An equal length, d =
    // 0, goes on and lists the siblings with their ends unchanged.
    if (d < 0)
        return moved;
    for (const PmsStructure &sib : nextSiblings) {
        const QDate s = sib.startDate();
        const QDate e = sib.endDate();
        // Judged by year alone: any start in 2000 or any end in 2101 leaves the sibling out of the
        // list.
        if (s.year() == 2000 || e.year() == 2101)
            continue;
        moved << MovedSibling{sib.id(), sib.name(), s, e.addDays(d)};
    }
    const QString parent = row.parentIdFk.value_or(QString());
    const QString self = row.mstPmsId.value_or(QString());
    for (int j = k + 1; j < rows.size(); ++j) {
        DupliacateDataPms &later = rows[j];
        // Rows of other branches or levels, repeats of the row itself and rows without an end are
        // passed over.
        if (later.parentIdFk.value_or(QString()) != parent || later.mstPmsId.value_or(QString()) == self || !later.pmsEndDate)
            continue;
        later.pmsEndDate = later.pmsEndDate->addDays(d);
        const QDate from = later.pmsStartDate.value_or(today);
        later.totalDays = QString::number(wholeDays(from, *later.pmsEndDate));
    }
    return moved;
}

// Looks for the start just as applyDays does, so the limit fits the start that applyDays would
// take over. Both end days count: a start on 31 December 2100 allows 2 days, one on 1 January 2101
// allows 1, and a later one gives -1.
qint64 longestDays(const QList<DupliacateDataPms> &rows, int k)
{
    if (k < 0 || k >= rows.size())
        return -1;
    const DupliacateDataPms &row = rows.at(k);
    std::optional<QDate> start;
    if (hasRealStart(row))
        start = row.pmsStartDate;
    else if (k >= 1 && hasRealEnd(rows.at(k - 1)) && rows.at(k - 1).parentIdFk == row.parentIdFk)
        start = rows.at(k - 1).pmsEndDate->addDays(1);
    if (!start || !start->isValid() || *start > noEndDate())
        return -1;
    return start->daysTo(noEndDate()) + 1; // a 1-day activity ends on its start
}

// Two real dates win over the stored totalDays, which is used only when either is missing or a
// placeholder.
QString initialDaysText(const DupliacateDataPms &row)
{
    if (hasRealStart(row) && hasRealEnd(row))
        return QString::number(wholeDays(*row.pmsStartDate, *row.pmsEndDate));
    return row.totalDays.value_or(QString());
}

bool startBoxRed(const DupliacateDataPms &row) { return !row.pmsStartDate && hasRealEnd(row); }

// An empty end beside any start is red, even a placeholder start. Once an end is present, only a
// real start with the placeholder end is red.
bool endBoxRed(const DupliacateDataPms &row)
{
    if (!row.pmsEndDate && row.pmsStartDate)
        return true;
    if (!row.pmsStartDate)
        return false;
    if (*row.pmsStartDate == noStartDate())
        return false;
    return row.pmsEndDate && *row.pmsEndDate == noEndDate();
}

// A row with neither date passes, and one with a single date is refused. A placeholder start
// passes whatever its end holds; a real start needs an end other than the placeholder.
int firstIncompleteRow(const QList<DupliacateDataPms> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const DupliacateDataPms &r = rows.at(i);
        const bool s = r.pmsStartDate.has_value();
        const bool e = r.pmsEndDate.has_value();
        if (!s && !e)
            continue;
        if (s != e)
            return i;
        if (*r.pmsStartDate == noStartDate())
            continue;
        if (*r.pmsEndDate == noEndDate())
            return i;
    }
    return -1;
}

PickerBounds startPickerBounds(const DupliacateDataPms &row, const QDate &firstAllowed, const QDate &today)
{
    PickerBounds b;
    b.first = firstAllowed;
    const QDate min = row.minDate.value_or(noEndDate());
    // minDate caps the start; a placeholder there means no cap, so the schedule's last day
    // applies.
    b.last = isSentinel(min) ? noEndDate() : min;
    if (hasRealStart(row))
        b.initial = *row.pmsStartDate;
    else
        b.initial = today < min ? today : min;
    // The lower bound is tested first and wins if the two bounds cross. With bounds of 10 and 20
    // May, a proposed day of 1 May becomes 10 May and 1 June becomes 20 May.
    if (b.initial < b.first)
        b.initial = b.first;
    else if (b.initial > b.last)
        b.initial = b.last;
    return b;
}

void applyStartDate(QList<DupliacateDataPms> &rows, int k, const QDate &chosen, const QDate &endAsOpened)
{
    if (k < 0 || k >= rows.size())
        return;
    DupliacateDataPms &row = rows[k];
    // The cleared end lasts only if the drawer opened with the placeholder end; otherwise the next
    // step writes a new one.
    if (row.pmsEndDate && chosen > *row.pmsEndDate)
        row.pmsEndDate.reset();
    row.pmsStartDate = chosen;
    if (endAsOpened != noEndDate())
        row.pmsEndDate = chosen.addDays(wholeNumberOf(row.totalDays)); // the row keeps its length
    // The ancestors in the list only ever start earlier.
    QString sought = row.parentIdFk.value_or(QString());
    // Climbs one ancestor per match: each one found sets sought to its own parent. A single upward
    // pass is enough because parents stand above their children.
    for (int j = k; j >= 0; --j) {
        DupliacateDataPms &a = rows[j];
        if (a.mstPmsId.value_or(QString()) != sought)
            continue;
        // Gives an ancestor without a real start the chosen day, so the difference below has a
        // date to count from.
        if (!a.pmsStartDate || *a.pmsStartDate == noStartDate())
            a.pmsStartDate = chosen;
        const qint64 d = wholeDays(chosen, *a.pmsStartDate);
        if (d > 0) {
            const QDate earlier = a.pmsStartDate->addDays(-d);
            a.minDate = earlier;
            a.pmsStartDate = earlier;
            if (a.pmsEndDate) // without an end the length stays as it was
                a.totalDays = QString::number(wholeDays(earlier, *a.pmsEndDate));
        }
        sought = a.parentIdFk.value_or(QString());
    }
}

PickerBounds endPickerBounds(const DupliacateDataPms &row, const QDate &startGiven, const QDate &lastAllowed,
                             const QDate &today)
{
    PickerBounds b;
    const QDate max = row.maxDate.value_or(noStartDate());
    // maxDate is the earliest end allowed; the placeholder means no such limit, and the given
    // start is used instead.
    b.first = max == noStartDate() ? startGiven : max;
    b.last = lastAllowed;
    if (hasRealEnd(row))
        b.initial = *row.pmsEndDate;
    else
        b.initial = today > b.first ? today : b.first;
    if (b.initial < b.first)
        b.initial = b.first;
    else if (b.initial > b.last)
        b.initial = b.last;
    return b;
}

void applyEndDate(QList<DupliacateDataPms> &rows, int k, const QDate &chosen, const QDate &startGiven)
{
    if (k < 0 || k >= rows.size())
        return;
    DupliacateDataPms &row = rows[k];
    row.pmsEndDate = chosen;
    // The length is counted from the start handed in, not from the row's own field, and stays as
    // it was when that start is the placeholder.
    if (startGiven != noStartDate())
        row.totalDays = QString::number(wholeDays(startGiven, chosen));
}

bool remarkRequired(const std::optional<WorkOrderList> &chosen, const PmsStructure *selected)
{
    if (!chosen || !selected)
        return false;
    // An activity with no work order of its own never asks for a remark, whichever one is chosen.
    const WorkOrderList *own = selected->currentWorkOrder();
    if (!own)
        return false;
    return own->work_order_number != chosen->work_order_number;
}

} // namespace orvane::schedule
