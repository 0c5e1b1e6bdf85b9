/*
 * Expands a LeaseState into dated payment rows and turns those rows into screen texts, JSON and
 * totals. walk() holds the date and compounding arithmetic; the screen rows, the payment JSON and
 * the sums each run it again, so they agree while the state is unchanged. Amounts stay unrounded
 * doubles until a text is made of them. A state is meant to pass through chooseTenure, which
 * clears the start date, and then saveTenure, which sets it; without a start date walk() gives no
 * rows.
 */
#include "modules/paymentterms/LeaseSchedule.h"

#include "core/Format.h"
#include "core/TypedCount.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

namespace orvane::paymentterms {

namespace {

// The fallback counts only when the text gives no number at all, so a typed zero that parses stays
// zero.
double leaseNumber(const QString &text, double fallback)
{
    return parseNumber(text).value_or(fallback);
}

// A JSON string literal of a text. The schedule's own texts (numbers, dates,
// keys) need no escaping and are quoted as they are: a long lease writes a
// hundred thousand rows of them.
QString jsonText(const QString &s)
{
    const bool plain = std::all_of(s.cbegin(), s.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('"') && c != QLatin1Char('\\');
    });
    if (plain)
        return QLatin1Char('"') + s + QLatin1Char('"');
    // QJsonDocument takes only an array or an object at its top level, so the text is wrapped in a
    // one-element array and the two brackets are cut off again.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// Only the keys are quoted here: each value must already be JSON text, which lets a caller pass an
// array such as the increments. Members keep the order of the list, where a QJsonObject would sort
// them by key.
QString jsonObject(const QList<std::pair<QString, QString>> &members)
{
    QStringList parts;
    for (const auto &[key, value] : members)
        parts << jsonText(key) + QLatin1Char(':') + value;
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A long lease writes four dates a row: the four-digit years every lease
// date has are written directly, anything else as the locale writes it.
bool fourDigitYear(const QDate &d) { return d.isValid() && d.year() >= 1000 && d.year() <= 9999; }

QString wireDate(const QDate &d)
{
    if (!fourDigitYear(d))
        return englishDate(d, QString::fromLatin1(kWireDate));
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

// The percentage for a year, as a number. A year without an entry and a text that is no number
// both count as 0, which leaves the base as it was.
double incrementOf(const LeaseState &s, int year)
{
    return leaseNumber(s.increments.value(year, QStringLiteral("0")), 0);
}

// One walk of the schedule for both the rows and the JSON.
struct WalkRow {
    QDate start, end;
    double amount = 0;
    int number = 0;       // running month, or the year
    int year = 1;
    bool firstOfYear = false;
};

QList<WalkRow> walk(const LeaseState &s)
{
    QList<WalkRow> out;
    // The tenure has to be checked here, because years() answers 1 for an empty one and would
    // produce a year of rows for a lease with none chosen.
    if (!s.startDate || !s.startDate->isValid() || s.tenure.isEmpty())
        return out;
    out.reserve(qsizetype(s.years()) * (s.monthly() ? 12 : 1));
    double base = leaseNumber(s.yearlyLeaseValue, 0);
    const int n = s.years();
    QDate start = *s.startDate;
    int c = 0;
    for (int i = 1; i <= n; ++i) {
        // Increments compound on the previous year's base: 120000 with 5 for year 2 gives 126000,
        // or 10500 a month. The first year is skipped, so an entry for year 1 has no effect.
        if (i > 1)
            base = base * (incrementOf(s, i) / 100.0 + 1);
        if (s.monthly()) {
            const double a = base / 12.0;
            for (int m = 0; m < 12; ++m) {
                // Each month is counted from the previous end, so a clamped day carries on: 31 Jan
                // 2025, 28 Feb, 28 Mar.
                const QDate end = addOneMonth(start);
                out.append({start, end, a, ++c, i, m == 0});
                start = end;
            }
        } else {
            const QDate end = addLeaseYears(start, 1);
            out.append({start, end, base, i, i, true});
            start = end;
        }
    }
    return out;
}

} // namespace

int LeaseState::years() const
{
    // A tenure outside the range becomes 1 year and is not cut down to the longest. The upper
    // limit also bounds the number of rows walk() makes and keeps the cast to int in range.
    const TypedCount n = readTypedCount(tenure, 1, longestTenure());
    return n.within() ? int(n.value) : 1;
}

QDate firstLeaseStart() { return QDate(2020, 1, 1); }

QDate lastLeaseStart(int years)
{
    const QDate picker(2100, 1, 1);
    // The last start year is the last writable year less the tenure, with a negative tenure taken
    // as 0. If that last year is 9999, 7899 years still reach 2100 and give the picker's end,
    // while 7900 years give 31 December 2099.
    const int lastYear = lastWrittenDay().year() - qMax(0, years);
    return lastYear >= picker.year() ? picker : QDate(lastYear, 12, 31);
}

int longestTenure() { return yearsLeftFrom(firstLeaseStart()); }

void LeaseState::chooseTenure(const QString &years)
{
    tenure = years;
    startDate.reset();
    increments.clear();
    // With the flag down, leaseTotalValue goes back to the yearly value and leaseTenureDetails
    // gives an empty text.
    scheduleSet = false;
}

// Leaves the tenure alone, so chooseTenure has to come first: called afterwards, it would wipe
// what is stored here.
void LeaseState::saveTenure(const QDate &start, const QMap<int, QString> &incs, const QString &newUnit)
{
    startDate = start;
    increments = incs;
    unit = newUnit;
    scheduleSet = true;
}

QString leaseShortDate(const QDate &date)
{
    // This check also guards the month index below: an invalid date has month 0, which would read
    // before the array.
    if (!fourDigitYear(date))
        return englishDate(date, QStringLiteral("dd MMM yy"));
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::asprintf("%02d %s %02d", date.day(), months[date.month() - 1], date.year() % 100);
}

QDate addOneMonth(const QDate &date)
{
    return date.addMonths(1); // clamps to the last day of the month
}

QDate addLeaseYears(const QDate &date, int years)
{
    // Built from the 1st, which every month has, and then moved on by days. That is what makes 29
    // February roll over to 1 March, where QDate::addYears would clamp to the 28th.
    return QDate(date.year() + years, date.month(), 1).addDays(date.day() - 1);
}

QList<LeaseRow> generateLeaseSchedule(const LeaseState &s)
{
    const double gst = leaseNumber(s.gstPercentage, 5);
    const QList<WalkRow> walked = walk(s);
    QList<LeaseRow> rows;
    rows.reserve(walked.size());
    for (const WalkRow &w : walked) {
        LeaseRow r;
        r.yearLabel = getOrdinal(w.number);
        // Only the row that opens a later year shows its percentage: row 13 in a monthly lease,
        // row 2 in a yearly one.
        if (w.firstOfYear && w.year >= 2)
            r.yearLabel += QStringLiteral(" (") + doubleText(incrementOf(s, w.year)) + QStringLiteral("%)");
        // A yearly range breaks after the dash and takes two lines, a monthly one stays on one.
        // All rows of a schedule share the unit and so the number of lines.
        r.dateRange = leaseShortDate(w.start) + (s.monthly() ? QStringLiteral(" - ") : QStringLiteral(" -\n")) + leaseShortDate(w.end);
        r.amount = w.amount;
        r.gst = w.amount * gst / 100.0;
        r.grandTotal = w.amount + r.gst;
        rows.append(r);
    }
    return rows;
}

QString leasePaymentTermJson(const LeaseState &s)
{
    const double gst = leaseNumber(s.gstPercentage, 5);
    const QList<WalkRow> walked = walk(s);
    QString out;
    out.reserve(walked.size() * 200 + 2); // a row is some 190 characters
    out += QLatin1Char('[');
    for (const WalkRow &w : walked) {
        // More than the opening bracket means that a row is already written and a comma is due.
        if (out.size() > 1)
            out += QLatin1Char(',');
        const double g = w.amount * gst / 100.0;
        // Rows that do not open a later year send 0, so the percentage appears once per increment
        // and not on all twelve months.
        const double inc = (w.firstOfYear && w.year >= 2) ? incrementOf(s, w.year) : 0;
        out += jsonObject({{QStringLiteral("amount"), jsonText(wholeNumberText(w.amount))},
                            {QStringLiteral("start_date"), jsonText(wireDate(w.start))},
                            {QStringLiteral("end_date"), jsonText(wireDate(w.end))},
                            {QStringLiteral("date_range"), jsonText(leaseShortDate(w.start) + QStringLiteral(" - ") + leaseShortDate(w.end))},
                            {QStringLiteral("gst_amount"), jsonText(wholeNumberText(g))},
                            {QStringLiteral("increment_percentage"), jsonText(wholeNumberText(inc))},
                            {QStringLiteral("year_or_month"), jsonText(QString::number(w.number))},
                            {QStringLiteral("grand_total"), jsonText(wholeNumberText(w.amount + g))}});
    }
    out += QLatin1Char(']');
    return out;
}

QString leaseTenureDetails(const LeaseState &s)
{
    if (!s.scheduleSet || !s.startDate || s.tenure.isEmpty())
        return {};
    const int n = s.years();
    QStringList incs;
    // Lists every year from 2 to n, with "0" for one that has no entry. A one-year lease gets an
    // empty array.
    for (int y = 2; y <= n; ++y)
        incs << jsonObject({{QStringLiteral("year"), jsonText(QString::number(y))},
                            {QStringLiteral("percentage"), jsonText(s.increments.value(y, QStringLiteral("0")))}});
    return jsonObject({{QStringLiteral("tenure_selected"), jsonText(s.tenure + QStringLiteral(" Years"))},
                       {QStringLiteral("lease_duration_type"), jsonText(s.monthly() ? QStringLiteral("1") : QStringLiteral("2"))},
                       {QStringLiteral("start_date"), jsonText(wireDate(*s.startDate))},
                       {QStringLiteral("end_date"), jsonText(wireDate(addLeaseYears(*s.startDate, n)))},
                       {QStringLiteral("increments"), QLatin1Char('[') + incs.join(QLatin1Char(',')) + QLatin1Char(']')}});
}

QString leaseBannerText(const LeaseState &s)
{
    if (s.increments.isEmpty())
        return {};
    // An entry that is missing and one left empty both read as 0, so increments given only for
    // year 3 still produce a banner starting with "0%".
    QString second = s.increments.value(2);
    if (second.isEmpty())
        second = QStringLiteral("0");
    QString text = second + QStringLiteral("% Increment - 2nd year (") + s.unit + QLatin1Char(')');
    // Depends on the length of the tenure, not on how many increments were entered.
    if (s.years() >= 3)
        text += QStringLiteral(" & more");
    return text;
}

namespace {
// The sums of the rows' amounts and G.S.T, from the walk (no row texts made).
std::pair<double, double> leaseSums(const LeaseState &s)
{
    const double gst = leaseNumber(s.gstPercentage, 5);
    double amount = 0, tax = 0;
    for (const WalkRow &w : walk(s)) {
        amount += w.amount;
        tax += w.amount * gst / 100.0;
    }
    return {amount, tax};
}
} // namespace

double leaseTotalValue(const LeaseState &s)
{
    if (!s.scheduleSet)
        return leaseNumber(s.yearlyLeaseValue, 0);
    // With 120000 a year, two years and 5 for the second, this is 120000 + 126000 = 246000.
    return leaseSums(s).first;
}

QString leaseTotalText(const LeaseState &s) { return wholeNumberText(leaseSums(s).first); }

QString leaseGstTotalText(const LeaseState &s) { return doubleText(leaseSums(s).second); }

QString tenureOrdinal(int year)
{
    if (year == 2)
        return QStringLiteral("2nd");
    if (year == 3)
        return QStringLiteral("3rd");
    return QString::number(year) + QStringLiteral("th");
}

QString leadingDecimal(const QString &text)
{
    // Every part of the pattern is optional, so it matches any text, if need be with nothing:
    // "abc" and "-5" give "", ".5" stays ".5".
    static const QRegularExpression lead(QStringLiteral("^\\d*\\.?\\d*"));
    return lead.match(text).captured(0);
}

} // namespace orvane::paymentterms
