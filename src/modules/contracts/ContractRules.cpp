/*
 * Turns the text amounts of contract answers into the numbers, labels and verdicts that the
 * contract screens show. Two readings of a number run side by side: a lenient one, where
 * unreadable text becomes 0, serves rings, bars and single amounts, while a strict one makes the
 * whole set of detail figures fail. The functions keep no state between calls, so they can be
 * called in whatever order suits. A work order's body is first parsed and tidied into an answer,
 * and the detail figures are then worked out from such an answer.
 */
#include "ContractRules.h"

#include "core/Format.h"
#include "ui/DocumentOpener.h"

#include <cmath>

namespace orvane::contracts {

namespace {
// Keeps "no number" distinct from 0, so that each caller can decide: amountOf turns it into 0,
// needNumber into an error.
std::optional<double> numberOf(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return parseNumber(*text);
}

// A value the detail's figures need: present and a number.
bool needNumber(const std::optional<QString> &text, double &out, QString &error)
{
    if (auto v = numberOf(text)) {
        out = *v;
        return true;
    }
    // The message carries the offending text itself, or the word null when the value is absent;
    // out keeps what it held before.
    error = QStringLiteral("Invalid double: ") + text.value_or(QStringLiteral("null"));
    return false;
}

double roundAway(double v) { return std::round(v); } // std::round: halves away from zero
} // namespace

double amountOf(const std::optional<QString> &text) { return numberOf(text).value_or(0.0); }

double costToComplete(const std::optional<QString> &total, const std::optional<QString> &paid,
                      const std::optional<QString> &discount)
{
    // With total "100", paid "30" and no discount this gives 100 - (30 + 0) = 70. The result goes
    // below zero when more was paid than the total.
    return amountOf(total) - (amountOf(paid) + amountOf(discount));
}

double ringShare(const std::optional<QString> &totalPercentage)
{
    if (!totalPercentage || *totalPercentage == QLatin1String("--"))
        return 0;
    return amountOf(totalPercentage);
}

QString ringText(const std::optional<QString> &totalPercentage)
{
    return wholeNumberText(ringShare(totalPercentage)) + QLatin1Char('%');
}

double companyRingShare(const std::optional<QString> &totalPercentage)
{
    if (!totalPercentage || totalPercentage->trimmed().isEmpty())
        return 0;
    // Rounding here, not in the label, keeps the drawn ring and its text on the same number: 44.5
    // gives 45 for both.
    return roundAway(amountOf(totalPercentage));
}

QString companyRingText(const std::optional<QString> &totalPercentage)
{
    return fixedText(companyRingShare(totalPercentage), 1) + QLatin1Char('%');
}

QString projectTowerTitle(const QString &projectName, const QString &towerName)
{
    QString t = projectName.toUpper();
    if (!towerName.isEmpty())
        t += QStringLiteral(" - ") + towerName.toUpper();
    return t;
}

QString searchData(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    // The index skips the second blank of a pair, so a run of three blanks is one pair plus a
    // single and leaves two. The bound on i + 1 keeps a blank at the very end from reading past
    // the text.
    for (int i = 0; i < typed.size(); ++i) {
        out.append(typed.at(i));
        if (typed.at(i) == QLatin1Char(' ') && i + 1 < typed.size() && typed.at(i + 1) == QLatin1Char(' '))
            ++i; // the pair becomes one blank
    }
    return out.trimmed();
}

QList<QList<details::ContractorDetail>> groupLines(const QList<details::ContractorDetail> &lines)
{
    QList<QList<details::ContractorDetail>> groups;
    // Starts as an empty key, not an absent one, because only an empty previous key forces a new
    // group. Keys A, A, "", "", absent, absent, A give the groups [A, A], [""], [""], [absent,
    // absent], [A].
    std::optional<QString> previous = QString();
    for (const auto &line : lines) {
        const bool previousSet = !(previous && previous->isEmpty());
        if (previousSet && !groups.isEmpty() && previous == line.key)
            groups.last().append(line);
        else
            groups.append({line});
        previous = line.key;
    }
    return groups;
}

Result<DetailFigures> detailFigures(const details::ResponseGetWorkOrderDetails &answer)
{
    DetailFigures f;
    QString error;
    // The first unreadable value ends the work, so a caller never gets totals that cover only some
    // of the lines.
    for (const auto &line : answer.contractor_details) {
        double p = 0, c = 0;
        if (!needNumber(line.percentage, p, error) || !needNumber(line.percentage_completed, c, error))
            return Result<DetailFigures>::failure(error);
        f.contractTotal += p;
        f.completedTotal += c;
    }
    const auto &h = answer.header_part;
    if (!needNumber(h.sub_total, f.subTotal, error) || !needNumber(h.gst_amount, f.gstAmount, error))
        return Result<DetailFigures>::failure(error);
    // The discount has three cases: absent fails, empty text keeps the default debit of 0, and
    // other text must read as a number.
    if (!h.discount_amount)
        return Result<DetailFigures>::failure(QStringLiteral("Invalid double: null"));
    if (!h.discount_amount->isEmpty() && !needNumber(h.discount_amount, f.debitAmount, error))
        return Result<DetailFigures>::failure(error);
    // For example 1000 + 180 - 50 = 1130. The debit must be read before this line and before the
    // cost to complete, as both subtract it.
    f.grossTotal = f.subTotal + f.gstAmount - f.debitAmount;
    double total = 0, paid = 0;
    if (!needNumber(answer.total_bar.total_amount, total, error) || !needNumber(answer.total_bar.total_paid, paid, error))
        return Result<DetailFigures>::failure(error);
    // With a total of 1130, 400 paid and a debit of 50, 1130 - (400 + 50) = 680 remains.
    f.costToComplete = total - (paid + f.debitAmount);
    return f;
}

Result<details::ResponseGetWorkOrderDetails> readWorkOrderDetails(const QByteArray &body)
{
    auto parsed = parseEnvelope<details::ResponseGetWorkOrderDetails>(body);
    if (!parsed)
        return parsed;
    auto answer = std::move(parsed).value();
    for (auto &debit : answer.discount_arr) {
        // One unreadable debit date refuses the whole answer, so later code can rely on the
        // yyyy-MM-dd form; a time of day is dropped.
        const QDateTime when = ::orvane::detail::parseDateTime(debit.discount_add_date);
        if (!when.isValid())
            return Result<details::ResponseGetWorkOrderDetails>::failure(
                QStringLiteral("Response.discount_arr.discount_add_date: not a date"));
        debit.discount_add_date = when.date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    // Only an absent percentage is filled in; an empty text from the server stays empty.
    if (!answer.header_part.wo_tds_percentage)
        answer.header_part.wo_tds_percentage = QStringLiteral("0");
    return answer;
}

double progressShare(const std::optional<QString> &completed, const std::optional<QString> &contracted)
{
    const double total = amountOf(contracted);
    // Written as a negated comparison so that NaN is caught along with zero and negative totals.
    if (!(total > 0))
        return 0;
    const double share = amountOf(completed) / total;
    if (!std::isfinite(share))
        return 0;
    // Work beyond the contracted amount fills the bar and no more: 120 of 100 is 1.2 and becomes
    // 1.0.
    return qBound(0.0, share, 1.0);
}

bool partiallyCertified(const details::ContractorDetail &line)
{
    if (line.partial_flag.value_or(QString()) != QLatin1String("1"))
        return false;
    const double total = amountOf(line.percentage);
    const double ratio = amountOf(line.percentage_completed) / total;
    // A positive completed amount over a total of 0 divides to infinity, which still counts as
    // certified work.
    return !std::isnan(ratio) && ratio > 0; // 0 / 0 is no share
}

QString figureText(double value, bool percentageOrder, const QString &unit)
{
    const QString figure = fixedText(value, 2);
    return percentageOrder ? QString(figure + QLatin1Char('%')) : QString(figure + QLatin1Char(' ') + unit);
}

CertifyVerdict checkCertifyWork(const QString &type, const QString &typed, double lineTotal, double certified)
{
    // The order of the checks decides which message the user sees, since the first one that fails
    // returns.
    if (typed.isEmpty())
        return {false, QStringLiteral("Please enter certify work field.")};
    const bool percentage = type == QLatin1String("0");
    const bool quantity = type == QLatin1String("1");
    // The default verdict has upload false and no message, so an unknown type is refused silently.
    if (!percentage && !quantity)
        return {};
    // A lone "." or anything else the field lets through that is no number.
    const auto amount = parseNumber(typed);
    if (!amount || !std::isfinite(*amount))
        return {false, QStringLiteral("Please enter certify work field.")};
    if (percentage) {
        const double remaining = lineTotal - certified;
        // The 15 percent allowance is taken on what remains: a line of 40 with 10 certified leaves
        // 30 and accepts up to 30 + 4.5 = 34.5.
        const double limit = remaining + 0.15 * remaining;
        if (*amount > limit)
            return {false, QStringLiteral("Certify work field should not be greater than ") + fixedText(remaining, 3)
                               + QStringLiteral(" percentage.")};
    } else {
        // Here the allowance is taken on the whole line, before the certified part comes off: 40
        // with 10 certified accepts up to 6 + 40 - 10 = 36.
        const double limit = (15 * lineTotal / 100 + lineTotal) - certified;
        if (*amount > limit)
            return {false, QStringLiteral("Certify work field should not be greater than ") + fixedText(limit, 2)
                               + QStringLiteral(" quantity.")};
    }
    // Reached only by amounts within the limit. When the limit is itself negative, a typed 0 has
    // already been refused above as too large.
    if (*amount <= 0)
        return {false, QStringLiteral("Certify work field should be greater than 0 quantity.")};
    return {true, QString()};
}

bool invoiceThumbnailIsPdf(const QString &fileName) { return ui::DocumentOpener::isPdf(fileName); }

InvoiceStatus invoiceStatus(const std::optional<QString> &status)
{
    // An absent status becomes an empty text and so ends, like every value other than "0" and "1",
    // as partially paid.
    const QString s = status.value_or(QString());
    if (s == QLatin1String("0"))
        return {QStringLiteral("Unpaid"), InvoiceStatus::Black};
    if (s == QLatin1String("1"))
        return {QStringLiteral("Paid"), InvoiceStatus::Green};
    return {QStringLiteral("Partially Paid"), InvoiceStatus::Red};
}

namespace certify {
QStringList QuatificationList::labReports() const
{
    QStringList out;
    // The list may mix strings with other JSON values; an entry for which scalarAsText yields no
    // text is left out, so the result can be shorter than lab_report.
    for (const QJsonValue &v : lab_report) {
        if (v.isString())
            out.append(v.toString());
        else if (auto t = ::orvane::detail::scalarAsText(v))
            out.append(*t);
    }
    return out;
}
} // namespace certify

} // namespace orvane::contracts
