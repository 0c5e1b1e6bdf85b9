/*
 * Builds the server replies, the project context and the screen helpers that the account tests
 * work with. The reply builders join JSON members by hand into a fragment without outer braces and
 * pass it to FakeBackend::envelope() with the error code. A null QString leaves its key out, which
 * is different from an empty one. The screen helpers go through the Navigator's current page, so
 * they see what is on top at that moment.
 */
#pragma once

// Answers, contexts and gestures the account tests share.

#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "ui/Navigator.h"

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

namespace orvane::accountstest {

using testing::FakeBackend;

// Nothing is escaped, so a text with a quote or a backslash would break the JSON.
inline QByteArray quoted(const QString &s) { return "\"" + s.toUtf8() + "\""; }

// "ws-po-details-by-project": eight counts (a null QString leaves the key
// out), show_accounts, and the towers Tower A (201) and Tower B (202) unless
// `towers` is false.
inline FakeBackend::Reply countsReply(const QStringList &counts, const QString &showAccounts = QStringLiteral("1"),
                                      bool towers = true, int delayMs = 0)
{
    // Count i of the list goes out under key i, so this order is the order of the test lists.
    static const char *keys[] = {"po_pending", "po_assing", "po_issued", "wo_raise", "wo_generated", "wo_issued",
                                 "payment_request", "payment_approved"};
    QByteArray extra;
    // value(i) gives a null QString past the end, so a short list leaves its last keys out.
    for (int i = 0; i < 8; ++i)
        if (!counts.value(i).isNull())
            extra += QByteArray("\"") + keys[i] + "\":" + quoted(counts.at(i)) + ",";
    if (!showAccounts.isNull())
        extra += "\"show_accounts\":" + quoted(showAccounts) + ",";
    // The tower list comes last and without a comma, closing the members above that each end in
    // one.
    extra += towers ? QByteArray("\"towar_list\":[{\"towar_id\":\"201\",\"towar_name\":\"Tower A\"},"
                                 "{\"towar_id\":\"202\",\"towar_name\":\"Tower B\"}]")
                    : QByteArray("\"towar_list\":[]");
    FakeBackend::Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), extra);
    r.delayMs = delayMs;
    return r;
}

inline QStringList someCounts() { return {"4", "3", "7", "2", "5", "9", "6", "11"}; }

// "ws-po-vender-payment-due-optimize" with the two totals (null: left out).
inline FakeBackend::Reply duesReply(const QString &due, const QString &overdue, const QString &code = QStringLiteral("0"))
{
    QByteArray extra = "\"vendor_due_list\":[{\"vender_name\":\"Shree Cement Traders\",\"vender_id\":\"501\",\"dueamount\":\"485000.00\"}],"
                       "\"vendor_over_due\":[]";
    if (!due.isNull())
        extra += ",\"payment_due\":" + quoted(due);
    if (!overdue.isNull())
        extra += ",\"payment_overdue\":" + quoted(overdue);
    return FakeBackend::envelope(code, QStringLiteral("ok"), extra);
}

inline ProjectContext skyline(const QString &towerId = QStringLiteral("201"), const QString &towerName = QStringLiteral("Tower A"))
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = towerId;
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = towerName;
    return c;
}

template <typename T>
T *currentScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <typename T>
T *waitForScreen()
{
    T *found = nullptr;
    // On a timeout the last look is returned, which may be a screen that is current but not yet
    // visible.
    testing::waitUntil([&] { return (found = currentScreen<T>()) != nullptr && found->isVisible(); });
    return found;
}

// A left click in the middle of a widget.
inline void tapMiddle(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

} // namespace orvane::accountstest
