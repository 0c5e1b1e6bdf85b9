/*
 * Keeps a list of payment instalments against a fixed total and holds each row's percentage and
 * amount in step with the sums. A server answer goes through load(), which prices the rows of its
 * templates; changeTemplate() then puts one template's rows into m_rows, while custom() starts
 * from a blank row. Steps that change amounts or percentages renew the stored sums, because
 * difference() and checkPreview() read those and not the rows. Rows are shared pointers, so a
 * template and m_rows can refer to the same row objects.
 */
#include "modules/paymentterms/PaymentSchedule.h"

#include "core/Format.h"

#include <QUrl>
#include <cmath>

namespace orvane::paymentterms {

// Fields get empty text instead of staying unset, since checkPreview() counts a title or
// percentage as missing only when it is present and empty. date_show "0" makes the remark free
// text, not a date.
MasoryRow blankMasoryRow()
{
    auto r = std::make_shared<MasoryList>();
    r->date_show = QStringLiteral("0");
    r->advanceFlag = QStringLiteral("0");
    r->flat_id = r->masonry_id = r->payment_id = r->payment_date = r->payment_name = r->payment_amount =
        r->masonry_percentage = r->payment_percentage = r->select_type_id = r->template_remark = QString();
    return r;
}

// Blank parts are recognised after trimming, but the parts are joined as given. An address that
// QUrl cannot parse, that has no host or whose scheme is neither http nor https gives nothing.
std::optional<QString> previewDocumentAddress(const std::optional<QString> &filePath, const std::optional<QString> &fileName)
{
    if (!filePath || !fileName || filePath->trimmed().isEmpty() || fileName->trimmed().isEmpty())
        return std::nullopt;
    const QString address = *filePath + QLatin1Char('/') + *fileName;
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return address;
}

namespace {

// Half away from zero to a whole number (the template amounts).
double roundAway(double v)
{
    // For -2.5 the sign is taken off first: -floor(2.5 + 0.5) = -3, the mirror of 2.5 going to 3.
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

QString textOf(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

// A total that is neither absent nor empty.
bool given(const std::optional<QString> &v)
{
    return v && !v->isEmpty();
}

} // namespace

std::optional<QString> pricedAmount(const QString &total, const QString &percent)
{
    const auto t = parseNumber(total);
    const auto p = parseNumber(percent);
    if (!t || !p)
        return std::nullopt;
    return fixedText(roundAway(*t * *p / 100.0), 2);
}

PaymentSchedule::PaymentSchedule(const QString &totalValue, const ScheduleOptions &options)
    : m_total(totalValue), m_options(options)
{
    m_rows = {blankMasoryRow()};
}

bool PaymentSchedule::load(const ResponseWebgetbuyertemplate &answer)
{
    // Prices one row in place through its shared pointer and copies the template's name and
    // percentage into the fields the editor shows. With an empty total no amount is computed: the
    // first template's amounts are cleared, while further templates keep the amount they came
    // with.
    auto price = [this](const MasoryRow &row, const QString &p, bool clearFirst) -> bool {
        if (clearFirst)
            row->payment_amount = QString();
        if (!p.isEmpty() && !m_total.isEmpty()) {
            const auto amount = pricedAmount(m_total, p);
            if (!amount)
                return false;
            row->payment_amount = *amount;
        }
        row->payment_name = row->masonry_name;
        row->payment_percentage = row->masonry_percentage;
        row->advanceFlag = QStringLiteral("0");
        return true;
    };

    QList<DefaultMasonryList> templates;
    DefaultMasonryList first;
    first.name = QStringLiteral("Default Payment Template");
    for (const MasoryRow &row : answer.masory_list) {
        if (!row || !row->masonry_percentage)
            return false;
        if (!price(row, row->masonry_percentage->trimmed(), true))
            return false;
        first.details.append(row);
    }
    templates.append(first);
    for (const DefaultMasonryList &entry : answer.default_masonry_list) {
        for (const MasoryRow &row : entry.details) {
            if (!row)
                return false;
            QString p;
            if (row->masonry_percentage)
                p = row->masonry_percentage->trimmed();
            else if (m_options.templateRowsNeedPercentage)
                return false;
            else
                p = QStringLiteral("0");
            if (!price(row, p, false))
                return false;
        }
        templates.append(entry);
    }
    // Members are set only after every row has passed, so a false return leaves the schedule's own
    // rows, titles and templates as they were. Success does not touch m_rows or the mode either: a
    // template's rows appear only through slab() or changeTemplate().
    m_allTitles = answer.sales_type;
    m_shownTitles = answer.sales_type;
    m_templates = templates;
    m_chosen = textOf(m_templates.first().name);
    m_loaded = true;
    return true;
}

void PaymentSchedule::recomputeTotals()
{
    m_totalPercent = 0;
    m_totalAmount = 0;
    for (const MasoryRow &row : m_rows) {
        if (given(row->payment_percentage))
            m_totalPercent += parseNumber(*row->payment_percentage).value_or(0);
        if (given(row->payment_amount))
            m_totalAmount += parseNumber(*row->payment_amount).value_or(0);
    }
}

std::optional<double> PaymentSchedule::difference() const
{
    const double total = parseNumber(m_total).value_or(0);
    // Compared in paise: sums of two-decimal amounts carry float noise that
    // must not ask for a "₹ 0.00" adjustment.
    const qint64 totalPaise = qRound64(total * 100.0);
    const qint64 amountPaise = qRound64(m_totalAmount * 100.0);
    if (totalPaise == amountPaise)
        return std::nullopt;
    // Positive when the rows fall short: a total of 1000 against 999.99 gives 100000 - 99999 = 1
    // paisa, returned as 0.01.
    return double(totalPaise - amountPaise) / 100.0;
}

QString PaymentSchedule::remarkShown(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const MasoryRow &r = m_rows.at(row);
    if (m_options.dateRowsShowPaymentDate && r->date_show == QLatin1String("1"))
        return textOf(r->payment_date);
    return textOf(r->template_remark);
}

// Unlike the template pricing in load(), the amount keeps its paise: 50 percent of 1001 gives
// 500.50, not 501.00. Both numbers are parsed before the row is touched, so unreadable text
// changes nothing; an empty text or an empty total clears percentage and amount together.
void PaymentSchedule::setPercentage(int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const MasoryRow &r = m_rows.at(row);
    if (!text.isEmpty() && !m_total.isEmpty()) {
        const auto p = parseNumber(text);
        const auto t = parseNumber(m_total);
        if (!p || !t)
            return;
        r->payment_percentage = text;
        r->masonry_percentage = text;
        r->payment_amount = fixedText(*t * *p / 100.0, 2);
    } else {
        r->payment_percentage = QString();
        r->masonry_percentage = QString();
        r->payment_amount = QString();
    }
    recomputeTotals();
}

// The reverse of setPercentage(): 125 of 1000 becomes 12.500, with three decimals, and the amount
// is kept as typed. A zero total is refused because the share is divided by it.
void PaymentSchedule::setAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const MasoryRow &r = m_rows.at(row);
    if (!text.isEmpty()) {
        const auto a = parseNumber(text);
        const auto t = parseNumber(m_total);
        if (!a || !t || *t == 0)
            return;
        const QString p = fixedText(*a / *t * 100.0, 3);
        r->payment_percentage = p;
        r->masonry_percentage = p;
    } else {
        r->payment_percentage = QString();
        r->masonry_percentage = QString();
    }
    r->payment_amount = text;
    recomputeTotals();
}

void PaymentSchedule::setRemark(int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const MasoryRow &r = m_rows.at(row);
    r->template_remark = text;
    r->masnory_date = QString();
    r->payment_date = QString();
}

void PaymentSchedule::pickDate(int row, const QDate &date)
{
    if (row < 0 || row >= m_rows.size() || !date.isValid())
        return;
    const MasoryRow &r = m_rows.at(row);
    const QString text = englishDate(date, QString::fromLatin1(kDashDate));
    r->payment_date = text;
    r->masnory_date = text;
    // With dateRowsShowPaymentDate, remarkShown() reads payment_date for a date row; otherwise the
    // date must also stand in template_remark to be seen.
    r->template_remark = m_options.dateRowsShowPaymentDate ? QString() : text;
}

void PaymentSchedule::setTitle(int row, const SalesType &t)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const MasoryRow &r = m_rows.at(row);
    r->payment_name = t.name;
    r->masonry_id = t.id;
    r->payment_id = t.id;
    r->select_type_id = t.select_type;
    r->date_show = t.date_show;
}

void PaymentSchedule::addAfter(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // A blank row adds nothing to the sums, so they need no renewal.
    m_rows.insert(row + 1, blankMasoryRow());
}

void PaymentSchedule::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.removeAt(row);
    recomputeTotals();
}

// The target counts positions after the row has been taken out: moving 0 to 2 in A, B, C leaves B,
// C and inserts at 2, giving B, C, A. A target outside the list is clamped to its ends.
void PaymentSchedule::move(int from, int to)
{
    if (from < 0 || from >= m_rows.size() || from == to)
        return;
    MasoryRow r = m_rows.takeAt(from);
    m_rows.insert(qBound(0, to, int(m_rows.size())), r);
}

void PaymentSchedule::custom()
{
    m_rows = {blankMasoryRow()};
    m_totalPercent = 0;
    m_totalAmount = 0;
    m_mode = Mode::Custom;
}

void PaymentSchedule::slab()
{
    m_mode = Mode::Slab;
    if (m_templates.isEmpty())
        return;
    changeTemplate(0);
}

void PaymentSchedule::changeTemplate(int index)
{
    if (index < 0 || index >= m_templates.size())
        return;
    m_chosen = textOf(m_templates.at(index).name);
    // Copies the list but not the rows, so a field edited later changes the template's row as
    // well, and choosing the template again brings the edit back. Adding, removing or reordering
    // stays in m_rows.
    m_rows = m_templates.at(index).details;
    recomputeTotals();
}

void PaymentSchedule::searchTitles(const QString &text)
{
    if (text.isEmpty()) {
        m_shownTitles = m_allTitles;
        return;
    }
    m_shownTitles.clear();
    const QString needle = text.toLower();
    for (const SalesType &t : m_allTitles)
        if (textOf(t.name).toLower().contains(needle))
            m_shownTitles.append(t);
}

void PaymentSchedule::setTitles(const QList<SalesType> &titles)
{
    m_allTitles = titles;
    m_shownTitles = titles;
}

std::optional<QString> PaymentSchedule::checkCustomTitle(const QString &title) const
{
    if (title.isEmpty())
        return QStringLiteral("Please enter payment title.");
    for (const SalesType &t : m_allTitles)
        if (t.name && t.name->compare(title, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Entered payment title has already exists. Please enter new payment title or select from a payment title list.");
    return std::nullopt;
}

// Has three outcomes: a message to show, an empty text for a quiet refusal, or nothing once the
// row is in place. The row list is replaced only after the last check. An advance of 50 on 1000
// gets the percentage 5.000.
std::optional<QString> PaymentSchedule::submitAdvance(const QString &amount, const QString &remark)
{
    if (amount.isEmpty())
        return QStringLiteral("Please enter advance payment received.");
    const auto a = parseNumber(amount);
    const auto t = parseNumber(m_total);
    if (!a || !t || *t == 0)
        return QString(); // nothing to show, nothing changes
    if (*a > *t)
        return QStringLiteral("Advance payment should not be greater than total amount.");
    if (remark.isEmpty())
        return QStringLiteral("Please enter remark.");
    auto row = std::make_shared<MasoryList>();
    row->date_show = QStringLiteral("0");
    row->masonry_id = QStringLiteral("1");
    row->advanceFlag = QStringLiteral("1");
    row->payment_date = row->payment_id = row->flat_id = QString();
    row->payment_name = row->masonry_name = QStringLiteral("Advance");
    row->payment_amount = amount;
    const QString p = fixedText(*a / *t * 100.0, 3);
    row->payment_percentage = p;
    row->masonry_percentage = p;
    row->select_type_id = QStringLiteral("1");
    row->template_remark = remark;
    QList<MasoryRow> rows{row};
    // An earlier Advance row is recognised by its flag and left out, so the new one is the only
    // one.
    for (const MasoryRow &r : std::as_const(m_rows))
        if (r->advanceFlag != QLatin1String("1"))
            rows.append(r);
    m_rows = rows;
    recomputeTotals();
    return std::nullopt;
}

PaymentSchedule::PreviewCheck PaymentSchedule::checkPreview() const
{
    PreviewCheck c;
    // The range leaves room for percentages rounded to three decimals: three rows of 33.333 add up
    // to 99.999 and pass.
    if (!isBetween(m_totalPercent, 99.98, 101)) {
        c.kind = PreviewCheck::Percentage;
        c.message = QStringLiteral("Please match total percentage to 100.");
        return c;
    }
    if (const auto d = difference()) {
        c.kind = PreviewCheck::Difference;
        c.difference = *d;
        c.message = QStringLiteral("The difference amount of ₹ ") + fixedText(*d, 2) + QStringLiteral(" will be \nadjusted in your final payment template");
        return c;
    }
    // A row with both title and percentage empty passes here and is left out by handedOnRows().
    for (const MasoryRow &r : m_rows) {
        const bool noTitle = r->payment_name && r->payment_name->isEmpty();
        const bool noPercent = r->payment_percentage && r->payment_percentage->isEmpty();
        if (noPercent && !noTitle) {
            c.kind = PreviewCheck::MissingPercentage;
            c.message = QStringLiteral("Please enter percentage");
            return c;
        }
        if (noTitle && !noPercent) {
            c.kind = PreviewCheck::MissingTitle;
            c.message = QStringLiteral("Please enter title");
            return c;
        }
    }
    return c;
}

// With a total of 1000 and three rows of 333.33 at 33.333, the difference is 0.01: the last row
// becomes 333.34 and its percentage 33.334, so the rows then sum to 1000 and 100. A negative
// difference lowers the last row.
void PaymentSchedule::adjustLastRow(double difference)
{
    if (m_rows.isEmpty())
        return;
    const MasoryRow &r = m_rows.last();
    const double amount = roundHalfUp(parseNumber(textOf(r->payment_amount)).value_or(0) + difference, 2);
    r->payment_amount = doubleText(amount);
    const double total = parseNumber(m_total).value_or(0);
    if (total != 0)
        r->payment_percentage = fixedText(amount / total * 100.0, 3);
    recomputeTotals();
}

QList<MasoryRow> PaymentSchedule::handedOnRows() const
{
    QList<MasoryRow> out;
    for (const MasoryRow &r : m_rows) {
        const QString p = textOf(r->payment_percentage);
        if (!p.isEmpty() && p != QLatin1String("0"))
            out.append(r);
    }
    return out;
}

} // namespace orvane::paymentterms
