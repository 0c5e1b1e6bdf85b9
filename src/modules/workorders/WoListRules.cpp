/*
 * Turns the raw texts of the work-order list into what the screen sends and shows.
 * WoStatusFlag::of decides once, from the route's flag, the status codes, title, badge look and
 * reason label. The remaining functions keep no state and work on one row's value or the typed
 * search, so they can be called in any order.
 */
#include "WoListRules.h"

#include "WoRules.h"
#include "ui/Theme.h"
#include "core/Format.h"

namespace orvane::workorders {

WoStatusFlag WoStatusFlag::of(const QString &flag)
{
    WoStatusFlag f;
    f.flag = flag;
    const QColor yellow = ui::Theme::color(ui::Role::WorkOrderBadge);
    const QColor green = ui::Theme::color(ui::Role::BrightSuccess);
    // Start values for every branch; "Issued" replaces both colours, and an unknown flag later
    // replaces the text colour only.
    f.badgeColor = yellow;
    f.badgeTextColor = Qt::black;
    if (flag == QLatin1String("Requested")) {
        f.listStatus = QStringLiteral("3");
        f.catalogueStatus = QStringLiteral("1");
        f.titleSuffix = QStringLiteral(" - WORK ORDER REQUESTED");
        f.filterOffered = false;
        f.reasonLabel = QStringLiteral("Re-Approval Reason");
        f.showsDraft = true;
    } else if (flag == QLatin1String("Assigned")) {
        f.listStatus = QStringLiteral("0");
        f.catalogueStatus = QStringLiteral("0");
        f.titleSuffix = QStringLiteral(" - WORK ORDER ASSIGNED");
        f.reasonLabel = QStringLiteral("Re-Approval Reason");
    } else if (flag == QLatin1String("Issued")) {
        f.listStatus = QStringLiteral("1");
        f.catalogueStatus = QStringLiteral("1");
        f.titleSuffix = QStringLiteral(" - WORK ORDER ISSUED");
        f.badgeColor = green;
        f.badgeTextColor = Qt::white;
        f.badgeTextSize = 14;
        f.badgeTextBold = true;
        f.reasonLabel = QStringLiteral("Re-Issued For");
    } else {
        // "RequestedNew" (every state) and anything else.
        f.catalogueStatus = QStringLiteral("1");
        f.titleSuffix = QStringLiteral(" - WORK ORDER ISSUED");
        // listStatus and reasonLabel stay empty in this branch, and an empty label makes the card
        // hide its reason line.
        if (flag != QLatin1String("RequestedNew")) {
            f.badgeTextColor = Qt::white;
            f.badgeTextSize = 14;
            f.badgeTextBold = true;
        }
    }
    return f;
}

QString checkStatus(const QString &woIsIssued, const QString &reason)
{
    // The reason is not trimmed, so even a single blank counts as one. It matters for "0" and "1"
    // only: status "3" reads "Requested" either way.
    const bool again = !reason.isEmpty();
    if (woIsIssued == QLatin1String("0"))
        return again ? QStringLiteral("Re-Assigned") : QStringLiteral("Assigned ");
    if (woIsIssued == QLatin1String("1"))
        return again ? QStringLiteral("Re-Issued") : QStringLiteral("Issued ");
    if (woIsIssued == QLatin1String("3"))
        return QStringLiteral("Requested");
    // An empty text makes the card hide its badge.
    return QString();
}

QString reApprovedDateText(const QString &date)
{
    const auto d = parseEnglishDate(date, QString::fromLatin1(kDashDate));
    return d ? englishDate(*d, QString::fromLatin1(kShortMonthDate)) : date;
}

QString amountExclText(const std::optional<QString> &value)
{
    return currencyFormat(value ? numberOf(*value) : 0.0);
}

QString totalAmountText(const QString &maskFlag, const std::optional<QString> &value)
{
    // The mask is tested first, so a masked total does not reveal that the value is missing.
    if (maskFlag == QLatin1String("1"))
        return QStringLiteral("\u20B9**");
    if (!value || value->isEmpty())
        return QStringLiteral("\u20B9 0");
    return currencyFormat(numberOf(*value));
}

QString searchTermOf(const QString &typed)
{
    QString t = typed;
    // A replaced pair is not looked at again, so five blanks become three.
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t.trimmed();
}

} // namespace orvane::workorders
