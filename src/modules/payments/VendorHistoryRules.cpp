/*
 * Filters and formats a vendor's history without keeping any state. Each filter walks its input
 * once and copies the matches to a new list, so the input stays untouched and the order of rows is
 * kept. rowsForStatus() and rowsForGrade() start from the whole history, while searchHistory() and
 * paymentRows() narrow whatever list they are handed.
 */
#include "modules/payments/VendorHistoryRules.h"

#include "core/Format.h"
#include "ui/DocumentOpener.h"

namespace orvane::payments {

using history::PaymentHistory;

namespace {
QString historyText(const std::optional<QString> &t) { return t.value_or(QString()); }
} // namespace

QStringList historyStatusOptions()
{
    return {QStringLiteral("All"), QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("Due"),
            QStringLiteral("Overdue"), QStringLiteral("Paid"), QStringLiteral("Unpaid")};
}

QList<PaymentHistory> rowsForStatus(const QList<PaymentHistory> &all, const QString &option)
{
    if (option == QLatin1String("All"))
        return all;
    QList<PaymentHistory> out;
    for (const PaymentHistory &r : all) {
        // Payments are dropped before any option is tested, so they appear only under "All".
        if (r.isPayment())
            continue;
        // A missing value becomes empty text, which equals neither "0" nor "1".
        const QString status = historyText(r.status);
        const QString paid = historyText(r.is_paid);
        // Stays false for an option not named below, which then gives an empty list. The options
        // overlap: due_type "0" with is_paid "0" is kept by both Due and Unpaid.
        bool keep = false;
        if (option == QLatin1String("Open"))
            keep = status == QLatin1String("0");
        else if (option == QLatin1String("Closed"))
            keep = status == QLatin1String("1");
        else if (option == QLatin1String("Due"))
            keep = r.due_type == QLatin1String("0") && paid == QLatin1String("0");
        else if (option == QLatin1String("Overdue"))
            keep = r.due_type == QLatin1String("1");
        else if (option == QLatin1String("Paid"))
            keep = paid == QLatin1String("1");
        else if (option == QLatin1String("Unpaid"))
            keep = paid == QLatin1String("0");
        if (keep)
            out << r;
    }
    return out;
}

QList<PaymentHistory> rowsForGrade(const QList<PaymentHistory> &all, const QString &gradeId)
{
    if (gradeId == QLatin1String("0"))
        return all;
    QList<PaymentHistory> out;
    for (const PaymentHistory &r : all) {
        if (r.credit_type != QLatin1String("0") && r.credit_type != QLatin1String("2"))
            continue;
        for (const history::SearchDatum &g : r.order_type) {
            if (g.grade_id && *g.grade_id == gradeId) {
                out << r;
                // Stops at the first match, so an order that lists the grade twice is still added
                // once.
                break;
            }
        }
    }
    return out;
}

QList<PaymentHistory> searchHistory(const QList<PaymentHistory> &base, const QString &text)
{
    if (text.isEmpty())
        return base;
    // Lower-cased once for all rows but not trimmed, so a trailing space has to match too.
    const QString needle = text.toLower();
    QList<PaymentHistory> out;
    for (const PaymentHistory &r : base) {
        const bool inNumber = r.po_no && r.po_no->toLower().contains(needle);
        const bool inType = r.order_type_comma && r.order_type_comma->toLower().contains(needle);
        if (inNumber || inType)
            out << r;
    }
    return out;
}

QList<PaymentHistory> paymentRows(const QList<PaymentHistory> &shown)
{
    QList<PaymentHistory> out;
    for (const PaymentHistory &r : shown)
        if (r.isPayment())
            out << r;
    return out;
}

QString capitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Only the first character of the whole text is raised: "STEEL BAR" gives "S" + "teel bar",
    // not "Steel Bar".
    return text.left(1).toUpper() + text.mid(1).toLower();
}

// An unreadable amount looks the same as a true zero.
QString rupeesText(const QString &amount) { return currencyFormat(parseNumber(amount).value_or(0.0)); }

bool showsPdfThumbnail(const QString &fileName) { return ui::DocumentOpener::isPdf(fileName); }

bool opensAsPdf(const QString &fileName) { return ui::DocumentOpener::isPdf(fileName); }

} // namespace orvane::payments
