/*
 * Decodes the inventory answer and turns its quantities and stock values into display text, with a
 * dash for whatever is not a number.
 */
#include "modules/purchase/InventoryRecords.h"

#include "core/Format.h"

namespace orvane::purchase {

Result<CustomerArchitectCertificate> customerArchitectCertificateFromJson(const QByteArray &body)
{
    return fromJsonText<CustomerArchitectCertificate>(body);
}

QString inventoryNumberText(const std::optional<double> &value)
{
    if (!value)
        return QStringLiteral("-");
    return fixedText(*value, 2);
}

QString inventoryNumberText(const QJsonValue &value)
{
    // A quantity sent as a JSON string, such as "12.5", fails this test and shows as a dash.
    if (!value.isDouble())
        return QStringLiteral("-");
    return fixedText(value.toDouble(), 2);
}

QString inventoryValueText(const QJsonValue &value)
{
    if (!value.isDouble())
        return QStringLiteral("-");
    return currencyFormat(roundHalfUp(value.toDouble(), 2));
}

} // namespace orvane::purchase
