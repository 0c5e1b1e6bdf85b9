/*
 * Builds the JSON answers and sends the mouse clicks that the budget tests have in common. The
 * answer helpers nest: texts go into groups, and groups, statuses and towers into one complete
 * reply for the fake backend. The two Skyline helpers describe the same project and tower in the
 * two forms that screens take. The gesture helpers work on whatever page is on top of the
 * navigator and report a missing page or widget by null or false, which the calling test has to
 * check.
 */
#pragma once

// Answers and gestures the budget tests share.

#include "TestSupport.h"

#include "modules/budget/BudgetWidgets.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"

#include <QCalendarWidget>
#include <QTest>
#include <QToolButton>

namespace orvane::budgettest {

using testing::FakeBackend;

// Adds the quotes and escapes nothing, so the text must not contain quotes, backslashes or control
// characters.
inline QByteArray jsonText(const QString &s) { return "\"" + s.toUtf8() + "\""; }

// A budget group with `rows` breakdown rows (none: the total shows in red).
inline QByteArray budgetGroup(const QString &title, const QString &total, int rows)
{
    QByteArray breakdown = "[";
    const QStringList titles = {QStringLiteral("Total Estimated Cost"), QStringLiteral("Total Cost to Incur"),
                                QStringLiteral("Total Over Budget Cost")};
    // The titles repeat after three rows and the amounts rise by 100000: rows = 3 gives 100000,
    // 200000 and 300000. With rows = 0 the array stays "[]".
    for (int i = 0; i < rows; ++i)
        breakdown += QByteArray(i ? "," : "") + "{\"id\":\"" + QByteArray::number(i) + "\",\"title\":" + jsonText(titles.value(i % 3))
                     + ",\"amount\":\"" + QByteArray::number(100000 * (i + 1)) + "\"}";
    breakdown += "]";
    return "{\"id\":\"1\",\"title\":" + jsonText(title) + ",\"subtitle\":\"About " + title.toUtf8() + "\",\"totalcost\":\""
           + total.toUtf8() + "\",\"arr_budget_cost\":" + breakdown + "}";
}

inline const QStringList &groupTitles()
{
    // Built once on first use; the returned reference stays valid. The order matters to
    // budgetReply(), which gives breakdown rows to the first three titles.
    static const QStringList t = {QStringLiteral("Raw Materials"), QStringLiteral("Contracts"), QStringLiteral("Statutory Cost"),
                                  QStringLiteral("Raw Materials Over Budget"), QStringLiteral("Contracts Over Budget")};
    return t;
}

// "ws-get-project-budget" with the three statuses (a null QString leaves the
// key out), the first `groupCount` groups and `towers` towers.
inline FakeBackend::Reply budgetReply(const QString &budget, const QString &contract, const QString &statutory,
                                      int groupCount = 5, int towers = 2, const QString &totalCost = QStringLiteral("93675000"))
{
    // Collects the members of a JSON object without its braces; the envelope wraps them. Parts
    // that are followed by others end in a comma, the last one does not.
    QByteArray extra;
    // Null and empty differ here: QString() leaves the key out, while "" writes the key with an
    // empty value.
    const auto status = [&extra](const char *key, const QString &v) {
        if (!v.isNull())
            extra += QByteArray("\"") + key + "\":" + jsonText(v) + ",";
    };
    status("budget_status", budget);
    status("contract_status", contract);
    status("statutory_status", statutory);
    extra += "\"cost_per_sqft\":\"4682.75\",\"total_cost\":" + jsonText(totalCost)
             + ",\"total_paid\":\"59425500.5\",\"total_cost_to_incur\":\"34374499.5\",\"total_over_budget_cost\":\"2025000\",";
    QByteArray groups = "[";
    // Group i has the total 1000000 * (i + 1), and groups 0 to 2 get three rows, the others none.
    // groupCount may be 5 at most, the number of titles.
    for (int i = 0; i < groupCount; ++i)
        groups += QByteArray(i ? "," : "") + budgetGroup(groupTitles().at(i), QString::number(1000000 * (i + 1)), i < 3 ? 3 : 0);
    groups += "]";
    QByteArray towerList = "[";
    // Ids start at 201 and letters at A: towers = 2 gives 201 "Tower A" and 202 "Tower B".
    for (int i = 0; i < towers; ++i)
        towerList += QByteArray(i ? "," : "") + "{\"towar_id\":\"" + QByteArray::number(201 + i) + "\",\"towar_name\":\"Tower "
                     + QByteArray(1, char('A' + i)) + "\"}";
    towerList += "]";
    extra += "\"final_budget_result\":" + groups + ",\"towar_list\":" + towerList;
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), extra);
}

// An empty tower name also empties the tower id, which gives the arguments of the project without
// a tower.
inline NotificationArgs skylineArgs(const QString &towerName = QStringLiteral("Tower A"))
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = towerName;
    a.response.towar_id = towerName.isEmpty() ? QString() : QStringLiteral("201");
    return a;
}

inline ProjectContext skylineContext(const QString &towerName = QStringLiteral("Tower A"))
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = towerName.isEmpty() ? QString() : QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = towerName;
    return c;
}

// Null when the page on top is of another type, or when there is none.
template <typename T>
T *currentScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <typename T>
T *waitForScreen()
{
    T *found = nullptr;
    // The assignment inside the condition keeps the page of the latest look, so it is returned
    // without a second search.
    testing::waitUntil([&] { return (found = currentScreen<T>()) != nullptr && found->isVisible(); });
    return found;
}

// A left click near the top left of a widget, where cards keep their texts.
inline void tapOn(QWidget *w, QPoint at = QPoint(-1, -1))
{
    // A negative x asks for the default point. A widget of 200 x 100 is clicked at (30, 18), one
    // of 40 x 20 at its middle (20, 10), so the point stays inside small widgets.
    if (at.x() < 0)
        at = QPoint(qMin(30, w->width() / 2), qMin(18, w->height() / 2));
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// Presses the back arrow of a screen's title bar.
inline bool pressBack(QWidget *screen)
{
    auto *back = screen->findChild<QToolButton *>(QStringLiteral("backButton"));
    if (!back || !back->isVisible())
        return false;
    QTest::mouseClick(back, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

// Opens a date field's picker and confirms `date` in its calendar.
inline bool pickDate(budget::DateField *field, const QDate &date)
{
    tapOn(field);
    ui::AutoFormatDatePickerDialog *dialog = nullptr;
    // The search starts at the field's window and takes visible dialogs alone, because a picker
    // closed earlier may still exist as a hidden child.
    testing::waitUntil([&] {
        const auto found = field->window()->findChildren<ui::AutoFormatDatePickerDialog *>();
        for (auto *d : found)
            if (d->isVisible())
                dialog = d;
        return dialog != nullptr;
    });
    if (!dialog)
        return false;
    // The date has to be selected before "OK", which confirms the calendar's current choice.
    dialog->calendar()->setSelectedDate(date);
    return dialog->press(QStringLiteral("OK"));
}

} // namespace orvane::budgettest
