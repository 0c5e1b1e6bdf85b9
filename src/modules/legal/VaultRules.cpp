/*
 * Turns payment records and document names into the texts, colours and kinds that the vault pages
 * show. The functions keep no state and give a fallback for missing values, so callers can pass a
 * record's fields as they arrived.
 */
#include "modules/legal/VaultRules.h"

#include "core/Format.h"
#include "ui/DocumentOpener.h"
#include "ui/Theme.h"

namespace orvane::legal {

QString paymentAmountText(const PlotPayemntList &p)
{
    // A missing amount and one that does not parse both end as 0.0.
    return currencyFormat(parseNumber(p.plot_payment_amount.value_or(QString())).value_or(0.0));
}

QString paymentDateText(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return QStringLiteral("-");
    return englishDate(*date, QString::fromLatin1(kShortMonthDate));
}

std::optional<StatusWord> paymentStatusWord(const std::optional<QString> &status)
{
    // A missing status becomes empty text, which matches no code and gives nullopt.
    const QString s = status.value_or(QString());
    const QColor orange = ui::Theme::color(ui::Role::Pending), green = ui::Theme::color(ui::Role::LegalApproved),
                 red = ui::Theme::color(ui::Role::LegalAlert);
    if (s == QLatin1String("0"))
        return StatusWord{QStringLiteral("Pending"), orange};
    if (s == QLatin1String("1"))
        return StatusWord{QStringLiteral("Approved"), green};
    if (s == QLatin1String("2"))
        return StatusWord{QStringLiteral("Hold"), orange};
    if (s == QLatin1String("3"))
        return StatusWord{QStringLiteral("Rejected"), red};
    return std::nullopt;
}

QString approvalSentence(const PlotPayemntList &p)
{
    return QStringLiteral("You are paying ") + paymentAmountText(p) + QStringLiteral(" for ") +
           p.plot_payment_title.value_or(QString());
}

QString approvalResultText(const QString &status)
{
    if (status == QLatin1String("1"))
        return QStringLiteral("Payment approved successfully.");
    if (status == QLatin1String("2"))
        return QStringLiteral("Payment has been hold.");
    return QStringLiteral("Payment has been declined.");
}

bool isPdfName(const QString &fileName)
{
    return fileName.contains(QLatin1Char('.')) && ui::DocumentOpener::extensionOf(fileName) == QLatin1String("pdf");
}

VaultDocumentKind vaultDocumentKind(const aquisitionfilelist::DocumentList &d)
{
    // The name is tested before the status, so "plan.pdf" with status "0" is a Pdf and not a Link.
    if (isPdfName(d.file_name.value_or(QString())))
        return VaultDocumentKind::Pdf;
    if (d.status.value_or(QString()) == QLatin1String("0"))
        return VaultDocumentKind::Link;
    return VaultDocumentKind::Picture;
}

QString getTypeFromUrl(const QString &url)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) takes the whole text: "1" alone is
    // "Revised". A trailing slash leaves an empty segment, hence "unknown".
    const QString last = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    if (last == QLatin1String("0"))
        return QStringLiteral("Initial");
    if (last == QLatin1String("1"))
        return QStringLiteral("Revised");
    return QStringLiteral("unknown");
}

} // namespace orvane::legal
