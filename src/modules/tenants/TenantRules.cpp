/*
 * Turns one TenantListElement into what the tenant list displays. residenceLabel() picks the label
 * colours, using hexToColorSafe() for names without a theme colour, and tenantRows() builds the
 * rows in display order, passing amounts through tenantMoney(). The functions keep no state.
 */
#include "modules/tenants/TenantRules.h"

#include "core/Format.h"
#include "ui/Theme.h"

#include <QJsonObject>

namespace orvane::tenants {

QColor hexToColorSafe(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return QColor(Qt::black);
    QString digits = *text;
    digits.remove(QLatin1Char('#'));
    // "#2E7D32" becomes "FF2E7D32", so that fromRgba() reads a full alpha instead of 0, which
    // would be invisible.
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, 16);
    // Text beyond 64 bits also clears ok and ends up black.
    if (!ok || digits.isEmpty())
        return QColor(Qt::black);
    const quint32 argb = quint32(v & 0xFFFFFFFFu);
    return QColor::fromRgba(argb);
}

ResidenceLabel residenceLabel(const TenantListElement &t)
{
    ResidenceLabel l;
    l.text = t.user_residnt_name.value_or(QString());
    if (l.text == QLatin1String("Resident"))
        l.box = ui::Theme::color(ui::Role::ResidentLabel);
    else if (l.text == QLatin1String("Non-Resident"))
        l.box = ui::Theme::color(ui::Role::NonResidentLabel);
    else
        l.box = hexToColorSafe(t.label_color);
    l.textColor = l.text == QLatin1String("Resident") ? QColor(Qt::white) : QColor(Qt::black);
    // name() gives "#ffffff", and the server's text is compared with it as it came, without
    // parsing.
    l.outline = t.label_color && *t.label_color == QColor(Qt::white).name();
    return l;
}

namespace {
// A money text of the list: the number in the currency format ("0" when absent);
// a text that is not a number is shown as it came.
QString tenantMoney(const std::optional<QString> &amount)
{
    const QString text = amount.value_or(QStringLiteral("0"));
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // currencyFormat() gets the number, but a failed conversion returns the untrimmed text, so an
    // empty amount stays empty.
    return ok ? currencyFormat(v) : text;
}
} // namespace

QList<TenantRow> tenantRows(const TenantListElement &t)
{
    QList<TenantRow> rows;
    rows << TenantRow{QStringLiteral("Demolition Date"), t.demolition_dt.value_or(QString()), {}};
    rows << TenantRow{QStringLiteral("Existing Area"), t.area_in_sqft.value_or(QString()) + QStringLiteral(" Sq.Ft."), {}};
    rows << TenantRow{QStringLiteral("Proposed Area"), t.proposed_area_in_sqft.value_or(QString()) + QStringLiteral(" Sq.Ft."), {}};
    rows << TenantRow{QStringLiteral("Alloted Flat"), t.number_allocated.value_or(QString()), {}};
    rows << TenantRow{QStringLiteral("Category"), t.category_name.value_or(QStringLiteral("0")), {}};
    rows << TenantRow{QStringLiteral("Monthly Rent"), tenantMoney(t.month_rent), {}};
    // An absent optional differs from "0", so it gets a row and tenantMoney() formats it as 0.
    if (t.brokerage != QStringLiteral("0"))
        rows << TenantRow{QStringLiteral("Brokerage"), tenantMoney(t.brokerage), {}};
    if (t.shifting_charges != QStringLiteral("0"))
        rows << TenantRow{QStringLiteral("Shifting Chrg."), tenantMoney(t.shifting_charges), {}};
    rows << TenantRow{QStringLiteral("Corpus"), tenantMoney(t.corpus_amount), {}};
    for (const QJsonValue &v : t.details) {
        // An entry that is not an object becomes an empty one and still gives a row, with no title
        // and an amount of 0.
        const QJsonObject year = v.toObject();
        const QJsonValue amount = year.value(QStringLiteral("amount_per_year"));
        const std::optional<QString> amountText =
            amount.isString() ? std::optional<QString>(amount.toString())
                              : (amount.isDouble() ? std::optional<QString>(QString::number(amount.toDouble())) : std::nullopt);
        // Only the text "1" counts as paid; a JSON number 1 reads as an empty text here.
        rows << TenantRow{year.value(QStringLiteral("year_name")).toString(), tenantMoney(amountText),
                          year.value(QStringLiteral("paid")).toString() == QLatin1String("1") ? QStringLiteral(" (Paid)")
                                                                                               : QString()};
    }
    return rows;
}

// Spaces count towards the length: "ab" sends an empty text, "abc" is sent unchanged.
QString tenantSearchSent(const QString &text) { return text.size() >= 3 ? text : QString(); }

bool receiptFlag(const TenantListElement &t) { return t.doc_name_5 == QStringLiteral("1"); }

} // namespace orvane::tenants
