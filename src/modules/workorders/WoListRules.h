#pragma once

// The rules of the requested work-order list: what a status flag of the
// route decides, the badge text of a row, and the texts of its amounts.

#include <QColor>
#include <QString>
#include <optional>

namespace orvane::workorders {

// The list's status flag (the route's flag_redirect, matched exactly).
struct WoStatusFlag {
    QString flag;
    QString listStatus;      // wo_status of ws-get-wo-by-status
    QString catalogueStatus; // wo_status of ws-wo-filter-details
    QString titleSuffix;     // " - WORK ORDER REQUESTED", ...
    bool filterOffered = true; // also needs an empty assign_to_id
    QColor badgeColor;
    QColor badgeTextColor;
    int badgeTextSize = 16;
    bool badgeTextBold = false;
    QString reasonLabel; // "Re-Approval Reason", "Re-Issued For" or none
    bool showsDraft = false;

    static WoStatusFlag of(const QString &flag);
};

// The badge of a row from its wo_is_issued and re_approved_reson; the
// trailing blanks of "Assigned " and "Issued " are part of the text.
QString checkStatus(const QString &woIsIssued, const QString &reason);
// "12-03-2025" -> "12 Mar 2025"; a text in another form is shown as sent.
QString reApprovedDateText(const QString &date);
// "Amount (Excl. GST)": the amount with the currency format, 0 when missing.
QString amountExclText(const std::optional<QString> &value);
// "Total Amount (Incl. GST)": "₹**" while masked, "₹ 0" when empty.
QString totalAmountText(const QString &maskFlag, const std::optional<QString> &value);
// A search text as sent: each pair of blanks made one (one pass, left to
// right, so three give two), then trimmed.
QString searchTermOf(const QString &typed);

} // namespace orvane::workorders
