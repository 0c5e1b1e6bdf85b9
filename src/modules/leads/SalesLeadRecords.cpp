/*
 * Decodes the server's JSON answers into lead records and holds small text rules for showing them.
 * The list answer gets checks beyond decoding, so the page can use its dates and details without
 * testing them again.
 */
#include "SalesLeadRecords.h"

#include <QJsonObject>

namespace orvane::leads {

QString SalesLead::detailValue(qsizetype entry, const QString &key) const
{
    // Any index outside the list gives an empty text. latestDetail depends on this: with no
    // details it asks for entry -1.
    if (entry < 0 || entry >= details.size())
        return QString();
    return details.at(entry).toObject().value(key).toString();
}

QString SalesLead::latestDetail(const QString &key) const { return detailValue(details.size() - 1, key); }

Result<GetAllSalesLead> getAllSalesLeadFromJson(const QByteArray &body)
{
    auto parsed = fromJsonText<GetAllSalesLead>(body);
    if (!parsed || !parsed->Response)
        return parsed;
    const QList<SalesLead> &leads = parsed->Response->sales_lead;
    // One bad entry refuses the whole answer, and the message names its place, such as
    // sales_lead[2].details[0].
    for (qsizetype i = 0; i < leads.size(); ++i) {
        const SalesLead &lead = leads.at(i);
        if (lead.lead_buyer_created_at && !lead.lead_buyer_created_at->isValid())
            return Result<GetAllSalesLead>::failure(
                QStringLiteral("Response.sales_lead[%1].lead_buyer_created_at: not a date").arg(i));
        for (qsizetype d = 0; d < lead.details.size(); ++d) {
            const QJsonValue &entry = lead.details.at(d);
            // Null values pass, numbers and nested objects do not; an empty object is accepted.
            bool textOnly = entry.isObject();
            if (textOnly) {
                const QJsonObject o = entry.toObject();
                for (auto it = o.begin(); it != o.end(); ++it)
                    textOnly = textOnly && (it.value().isString() || it.value().isNull());
            }
            if (!textOnly)
                return Result<GetAllSalesLead>::failure(
                    QStringLiteral("Response.sales_lead[%1].details[%2]: not a map of texts").arg(i).arg(d));
        }
    }
    return parsed;
}

QString maskedContact(const QString &text)
{
    // Keeps the star count from going negative. Seven characters, 1234567, become ***4567.
    if (text.size() <= 4)
        return text;
    return QString(text.size() - 4, QLatin1Char('*')) + text.right(4);
}

std::optional<InventryFlatType> inventryFlatTypeOf(const std::optional<QString> &text)
{
    // Only the exact spelling matches; inventryFlatTypeText writes the same two texts back.
    if (text == QStringLiteral("2 BHK"))
        return InventryFlatType::THE_2_BHK;
    if (text == QStringLiteral("3 BHK"))
        return InventryFlatType::THE_3_BHK;
    return std::nullopt;
}

std::optional<QString> inventryFlatTypeText(const std::optional<InventryFlatType> &type)
{
    if (!type)
        return std::nullopt;
    return *type == InventryFlatType::THE_2_BHK ? QStringLiteral("2 BHK") : QStringLiteral("3 BHK");
}

Result<SalesLeadDefaultFilter> salesLeadDefaultFilterFromJson(const QByteArray &body)
{
    return fromJsonText<SalesLeadDefaultFilter>(body);
}

} // namespace orvane::leads
