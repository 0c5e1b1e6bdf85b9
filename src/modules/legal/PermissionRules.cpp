/*
 * Decides how permissions are labelled, coloured, grouped, searched and dated, without touching
 * the screen or the network. Grouping and search pass around positions in the item list instead of
 * copies, so the list keeps its order and a change to a permission shows in every group. Positions
 * are valid only for the list they were built from. A screen builds its groups once per answer,
 * picks one with forTab and narrows it with searchPermissions.
 */
#include "modules/legal/PermissionRules.h"

#include "core/Format.h"
#include "ui/Theme.h"

#include <algorithm>

namespace orvane::legal {

namespace {
// The index in this list is the status code, so "3" is Issued and "8" is Paid. Inserting or
// reordering labels would change the meaning of codes and of the cases in permissionStatusColour.
const QStringList &statusLabels()
{
    static const QStringList labels{QStringLiteral("Pending"),     QStringLiteral("Applied"),  QStringLiteral("In Process"),
                                    QStringLiteral("Issued"),      QStringLiteral("Payment Due"), QStringLiteral("Rejected"),
                                    QStringLiteral("Doc Missing"), QStringLiteral("Not Applied"), QStringLiteral("Paid")};
    return labels;
}

// Gives -1 for anything that is not a known code: "", "abc", "-1" and "9" all do, while " 3 "
// gives 3.
int statusIndex(const QString &code)
{
    bool ok = false;
    const int i = code.trimmed().toInt(&ok);
    return ok && i >= 0 && i < int(statusLabels().size()) ? i : -1;
}

// Flagged first, each group in the given order.
QList<int> flaggedFirst(const QList<PermissionDetail> &items, QList<int> positions)
{
    // The partition must be stable, or permissions within a group would lose the order of the
    // answer.
    std::stable_partition(positions.begin(), positions.end(), [&](int i) { return items.at(i).flagged(); });
    return positions;
}

// The first two stay; behind them the flagged, then the rest.
QList<int> firstTwoThenFlagged(const QList<PermissionDetail> &items, const QList<int> &positions)
{
    if (positions.size() <= 2)
        return positions;
    // With positions 0 to 4 and only 3 flagged, the result is 0, 1, 3, 2, 4.
    QList<int> out = positions.mid(0, 2);
    out += flaggedFirst(items, positions.mid(2));
    return out;
}

int categoryOf(const PermissionDetail &p)
{
    const QString t = p.select_type.value_or(QString());
    if (t == QLatin1String("1"))
        return 0;
    if (t == QLatin1String("2"))
        return 1;
    if (t == QLatin1String("3"))
        return 2;
    return -1;
}

QString dateOrEmpty(const std::optional<QString> &d) { return d.value_or(QString()); }
} // namespace

QList<OrderShort> permissionFilterOptions()
{
    // The ids "0" to "8" are status codes; "" and "9" exist for the filter alone and have no entry
    // in statusLabels().
    static const QList<std::pair<const char *, const char *>> table{
        {"", "All"},      {"0", "Pending"},     {"1", "Applied"},          {"2", "In Process"},
        {"3", "Issued"},  {"4", "Payment Due"}, {"5", "Rejected"},         {"6", "Document Missing"},
        {"7", "Not Applied"}, {"8", "Paid"},    {"9", "Expired"}};
    QList<OrderShort> out;
    for (const auto &[id, name] : table)
        out.append(OrderShort{QString::fromLatin1(id), QString::fromLatin1(name)});
    return out;
}

QString permissionStatusLabel(const QString &code)
{
    const int i = statusIndex(code);
    // An unknown code is shown as it came, so a new server status stays visible.
    return i < 0 ? code : statusLabels().at(i);
}

QColor permissionStatusColour(const QString &code)
{
    switch (statusIndex(code)) {
    case 1:
    case 2:
        return ui::Theme::color(ui::Role::Pending);
    case 3:
    case 8:
        return ui::Theme::color(ui::Role::LegalApproved);
    case 4:
    case 5:
    case 6:
    case 7:
        return ui::Theme::color(ui::Role::LegalAlert);
    // Pending (0) and unknown codes (-1) both end here.
    default:
        return ui::Theme::color(ui::Role::FaintInk);
    }
}

QStringList permissionStatusChoices() { return statusLabels(); }

std::optional<QList<int>> PermissionGroups::forTab(const QString &selectType) const
{
    if (selectType == QLatin1String("0"))
        return full;
    if (selectType == QLatin1String("1"))
        return categories[0];
    if (selectType == QLatin1String("2"))
        return categories[1];
    // Any type other than "0", "1" and "2" gets the third list, which may be absent.
    return categories[2];
}

PermissionGroups registerGroups(const QList<PermissionDetail> &items)
{
    PermissionGroups g;
    // Starting with empty lists lets the dereferences below work, and an empty category gives an
    // empty list instead of none.
    for (auto &c : g.categories)
        c = QList<int>{};
    for (int i = 0; i < items.size(); ++i) {
        g.full.append(i);
        if (const int c = categoryOf(items.at(i)); c >= 0)
            g.categories[c]->append(i);
    }
    // The test for the whole list is on category 1, as the server groups it.
    const bool regroup = g.categories[0]->size() > 2;
    if (regroup) {
        g.categories[0] = firstTwoThenFlagged(items, *g.categories[0]);
        g.full = firstTwoThenFlagged(items, g.full);
    }
    // These two have no fixed first pair and no minimum size: positions 4, 6 with 6 flagged become
    // 6, 4.
    g.categories[1] = flaggedFirst(items, *g.categories[1]);
    g.categories[2] = flaggedFirst(items, *g.categories[2]);
    return g;
}

PermissionGroups assigneeGroups(const QList<PermissionDetail> &items)
{
    PermissionGroups g;
    for (int i = 0; i < items.size(); ++i) {
        g.full.append(i);
        if (const int c = categoryOf(items.at(i)); c >= 0) {
            // A category gets its list with its first permission, so one without permissions stays
            // nullopt, unlike in registerGroups.
            if (!g.categories[c])
                g.categories[c] = QList<int>{};
            g.categories[c]->append(i);
        }
    }
    return g;
}

QList<int> searchPermissions(const QList<PermissionDetail> &items, const QList<int> &source, const QString &text)
{
    // Without a search text, permissions without a name stay in the list; any text drops them.
    if (text.isEmpty())
        return source;
    const QString needle = text.toLower();
    QList<int> out;
    for (int i : source) {
        const auto &name = items.at(i).permission_name;
        if (name && name->toLower().contains(needle))
            out.append(i);
    }
    return out;
}

ExpiryChip registerExpiryChip(const PermissionDetail &p)
{
    const QString date = dateOrEmpty(p.exp_date);
    if (p.expiring())
        return {QStringLiteral("Expired - ") + date, true, true};
    if (!date.isEmpty())
        return {QStringLiteral("Expiry - ") + date, false, false};
    return {QStringLiteral("Set Expiry Date"), false, false};
}

ExpiryChip assigneeExpiryChip(const PermissionDetail &p)
{
    const QString date = dateOrEmpty(p.exp_date);
    const bool expiring = p.expiring();
    // The date is tested before the flag, the reverse of registerExpiryChip; without a date the
    // flag still goes into the last value.
    if (date.isEmpty())
        return {QStringLiteral("Set Expiry Date"), false, expiring};
    if (expiring)
        return {QStringLiteral("Expired - ") + date, true, true};
    return {QStringLiteral("Expiry - ") + date, false, false};
}

QString expiryFieldText(const QDate &date) { return englishDate(date, QString::fromLatin1(kSlashDate)); }

QString expiryRequestText(const std::optional<QDate> &date)
{
    // No date becomes an empty text in the request.
    return date ? englishDate(*date, QString::fromLatin1(kWireDate)) : QString();
}

std::optional<QDate> dateFromActual(const QString &ddMMyyyy) { return parseEnglishDate(ddMMyyyy, QString::fromLatin1(kDashDate)); }

QString lastUpdatedText(const QDate &date) { return englishDate(date, QStringLiteral("d MMM yyyy")); }

} // namespace orvane::legal
