/*
 * Turns notification data into age text, tap destinations and filter state, using only its
 * arguments and one constant table. The filter works on a column of groups: entry 0 holds the
 * projects, whose own details are groups, and the later entries are copies of some of those
 * groups. initialColumn builds the column, tickEntry and resetColumn change it in place, and
 * appliedFilter reduces it to what is ticked. As the copies are separate values, a tick in a group
 * is also written back into entry 0, from which the column can be rebuilt.
 */
#include "modules/notifications/NotificationRules.h"

#include "modules/accounts/Accounts.h"
#include "modules/sales/Sales.h"
#include "modules/tasks/Tasks.h"

#include <QSet>

namespace orvane::notifications {

QString calDateTime(const std::optional<QDateTime> &when, const QDateTime &now)
{
    // secsTo is negative when the time lies after now; each division then gives zero or less, so
    // every test below fails and the last text is returned.
    const qint64 seconds = when && when->isValid() ? when->secsTo(now) : 0;
    const qint64 hours = seconds / 3600; // whole hours, toward zero
    // The largest unit is tested first, because an age of days would pass the hour test too.
    // 200000 seconds make 55 whole hours, so this branch answers, and 200000 / 86400 gives "2 days
    // ago"; the remainder is dropped.
    if (hours >= 24)
        return QString::number(seconds / 86400) + QStringLiteral(" days ago");
    if (hours >= 1)
        return QString::number(hours) + QStringLiteral(" hours ago");
    const qint64 minutes = seconds / 60;
    if (minutes >= 1)
        return QString::number(minutes) + QStringLiteral(" minutes ago");
    return QStringLiteral("Less than 1 minute ago");
}

namespace {

NotificationTarget route(const QString &name, const NotificationArgs &args)
{
    NotificationTarget t;
    t.kind = NotificationTarget::Kind::Route;
    t.route = name;
    t.args = args;
    return t;
}

NotificationArgs allProjects()
{
    NotificationArgs a;
    a.project_name = QStringLiteral("ALL PROJECT");
    return a;
}

// Wraps a screen's arguments together with the project context that screen opens in. Missing
// values become empty strings, and without a response the tower id is empty too. The tower's name
// is taken from project_location, not from the response.
NotificationTarget screen(ui::ScreenDoor door, const NotificationList &n)
{
    NotificationTarget t;
    t.kind = NotificationTarget::Kind::Screen;
    t.screen = std::move(door);
    t.context.projectId = n.project_id.value_or(QString());
    t.context.towerId = n.response ? n.response->towar_id.value_or(QString()) : QString();
    t.context.projectName = n.project_name.value_or(QString());
    t.context.towerName = n.project_location.value_or(QString());
    t.context.origin = QStringLiteral("Project");
    return t;
}

} // namespace

// Compares the type exactly, case included, so the odd spellings below are part of the contract
// with the sender. A missing or unknown type, or one whose required data is absent, gives a
// default-constructed target.
NotificationTarget targetFor(const NotificationList &n)
{
    const QString type = n.notification_type.value_or(QString());
    if (type == QLatin1String("generatedpr")) {
        NotificationArgs a;
        a.project_id = n.project_id.value_or(QString());
        a.project_name = n.project_name.value_or(QString());
        a.towar_name = n.project_location.value_or(QString());
        // The response is optional for this type: without it the route still opens with the
        // project fields, and the response arguments keep their defaults.
        if (n.response) {
            a.response.towar_id = n.response->towar_id.value_or(QString());
            a.response.slab_id = n.response->slab_id;
            a.response.slab_no = n.response->slab_no;
        }
        return route(QStringLiteral("/dailyProgressReportScreen"), a);
    }
    if (type == QLatin1String("rccpoassign") || type == QLatin1String("rccverifyorder") || type == QLatin1String("work_order_list"))
        return screen(accounts::AccountManagementArgs{}, n);
    if (type == QLatin1String("salemanagement") || type == QLatin1String("Payment-type"))
        return screen(sales::SalesHomeArgs{}, n);
    if (type == QLatin1String("createdmetting")) {
        // Without a task there is nothing to show.
        if (!n.response || n.response->user_task.isEmpty())
            return {};
        // Only the first task of the response is passed on; further ones are ignored.
        return screen(tasks::TaskDetailsArgs{.task = n.response->user_task.first(), .fromTaskList = false}, n);
    }
    if (type == QLatin1String("permisson"))
        return route(QStringLiteral("/permissions"), allProjects());
    if (type == QLatin1String("wo-ceritify-work")) {
        // Unlike the progress report above, this route is not built without a response, since the
        // order number and id come from there.
        if (!n.response)
            return {};
        NotificationArgs a;
        a.project_id = n.project_id.value_or(QString());
        a.project_name = n.project_name.value_or(QString());
        a.response.towar_id = n.response->towar_id.value_or(QString());
        a.response.wo_order_no = n.response->wo_order_no;
        a.response.wo_order_id = n.response->wo_order_id;
        return route(QStringLiteral("/myContractsDetailViewScreen"), a);
    }
    // These types share one route and differ only in the flag it receives: "wo_assigned" sends
    // flag_redirect "Assigned". The table is built once, on the first call that gets this far.
    static const QHash<QString, QString> workOrders = {{QStringLiteral("wo_issued"), QStringLiteral("Issued")},
                                                      {QStringLiteral("wo_authenticate"), QStringLiteral("Requested")},
                                                      {QStringLiteral("wo_assigned"), QStringLiteral("Assigned")}};
    if (workOrders.contains(type)) {
        NotificationArgs a = allProjects();
        a.response.flag_redirect = workOrders.value(type);
        return route(QStringLiteral("/woRequestedViewScreen"), a);
    }
    return {};
}

// ---- the filter sheet -------------------------------------------------------------

namespace {

// The type is a parameter because the load takes it from the catalogue, while a reset passes none.
NotificationFillter projectsGroup(const QList<NotificationFillter> &projects, const Text &type)
{
    NotificationFillter g;
    g.id = QStringLiteral("0");
    g.name = QStringLiteral("Projects");
    g.type = type;
    g.details = projects;
    return g;
}

// Clears the node and everything below it, counts included, so the ticks stored in a project's
// groups go as well.
void clearTicks(NotificationFillter &node)
{
    node.selected = false;
    node.selectedCount = 0;
    for (NotificationFillter &c : node.details)
        clearTicks(c);
}

// "Projects", then the groups of the ticked projects (nameless dropped, the
// first of equal names kept), or the first project's groups when none is ticked.
void rebuildColumn(QList<NotificationFillter> &column)
{
    if (column.isEmpty())
        return;
    // A copy, because the column is replaced as a whole at the end; it carries the projects' ticks
    // and count over unchanged.
    const NotificationFillter projects = column.first();
    QList<NotificationFillter> out{projects};
    QSet<QString> names;
    for (const NotificationFillter &p : projects.details) {
        if (!p.selected)
            continue;
        for (const NotificationFillter &g : p.details) {
            // Names decide identity here: if two ticked projects both have a group "Status", only
            // the first project's group enters the column, with that project's ticks.
            if (!g.name || g.name->isEmpty() || names.contains(*g.name))
                continue;
            names.insert(*g.name);
            out.append(g);
        }
    }
    // The test is on the groups gathered, not on the ticks: a size of 1 means that only "Projects"
    // is in the list. The first project's groups are then taken as they are, without the name
    // checks above.
    if (out.size() == 1 && !projects.details.isEmpty())
        out.append(projects.details.first().details);
    column = out;
}

// The column's groups are the projects' own nodes: a tick in a group is kept
// on the project that supplies it, so rebuilding the column shows it again.
void keepOnSource(QList<NotificationFillter> &column, int group)
{
    // Group 0 is the source itself and needs no copy. A nameless group cannot be matched to its
    // source, so it is left out. The caller has already checked the upper bound of the index.
    if (column.isEmpty() || group <= 0 || !column.at(group).name)
        return;
    QList<NotificationFillter> &projects = column[0].details;
    bool anyTicked = false;
    for (const NotificationFillter &p : std::as_const(projects))
        anyTicked = anyTicked || p.selected;
    for (int i = 0; i < projects.size(); ++i) {
        // Follows the same choice as rebuildColumn: with ticked projects only those are searched,
        // otherwise only the first project. With A unticked and B and C ticked, the search starts
        // at B.
        if (anyTicked ? !projects.at(i).selected : i != 0)
            continue;
        for (NotificationFillter &g : projects[i].details) {
            if (g.name == column.at(group).name) {
                g = column.at(group);
                // Stopping at the first match matters: the column shows the first of equal names,
                // so a later project's group of that name must keep its own ticks.
                return;
            }
        }
    }
}

} // namespace

QList<NotificationFillter> initialColumn(const QList<NotificationFillter> &catalogue)
{
    // An empty catalogue still gives a "Projects" group, so the column has its entry 0 from the
    // start.
    if (catalogue.isEmpty())
        return {projectsGroup({}, std::nullopt)};
    const NotificationFillter &first = catalogue.first();
    QList<NotificationFillter> column{projectsGroup(first.details, first.type)};
    if (!first.details.isEmpty())
        column.append(first.details.first().details);
    return column;
}

void tickEntry(QList<NotificationFillter> &column, int group, int value)
{
    // Indices outside the column or the group are ignored, which also covers a tap on a group
    // without values.
    if (group < 0 || group >= column.size() || value < 0 || value >= column.at(group).details.size())
        return;
    QList<NotificationFillter> &entries = column[group].details;
    if (!entries.at(value).selected) {
        entries[value].selected = true;
        // The first entry of a list excludes all the others.
        if (value == 0) {
            for (int i = 1; i < entries.size(); ++i)
                entries[i].selected = false;
        } else {
            // Ticking any later entry releases the first one, so the first is never ticked
            // together with another by a tap. Unticking changes no other entry.
            entries[0].selected = false;
        }
    } else {
        entries[value].selected = false;
    }
    // The count is taken afresh, because one tap can change several entries: with entries 1 and 2
    // ticked, ticking entry 0 brings it from 2 to 1. It must be stored before rebuildColumn, which
    // copies group 0 with its count.
    int count = 0;
    for (const NotificationFillter &e : std::as_const(entries))
        count += e.selected ? 1 : 0;
    column[group].selectedCount = count;
    if (group == 0)
        rebuildColumn(column);
    else
        keepOnSource(column, group);
}

void resetColumn(QList<NotificationFillter> &column)
{
    // The projects are copied out, cleaned and put into a new column, so the groups appended below
    // come from the cleared nodes.
    QList<NotificationFillter> projects = column.isEmpty() ? QList<NotificationFillter>{} : column.first().details;
    for (NotificationFillter &p : projects)
        clearTicks(p);
    NotificationFillter fresh = projectsGroup(projects, std::nullopt);
    QList<NotificationFillter> out{fresh};
    if (!projects.isEmpty())
        out.append(projects.first().details);
    column = out;
}

// An unticked node drops its whole subtree, even if something below it is ticked. The copies carry
// no selectedCount from the source.
QList<NotificationFillter> filterSelectedItems(const QList<NotificationFillter> &nodes)
{
    QList<NotificationFillter> out;
    for (const NotificationFillter &n : nodes) {
        if (!n.selected)
            continue;
        NotificationFillter copy;
        copy.id = n.id;
        copy.name = n.name;
        copy.type = n.type;
        copy.selected = true;
        copy.details = filterSelectedItems(n.details);
        out.append(copy);
    }
    return out;
}

// Group nodes are not tested for their own tick, because tickEntry marks entries and only counts
// them on the group. A group counts as used when at least one of its entries survives the
// filtering.
QList<NotificationFillter> appliedFilter(const QList<NotificationFillter> &column)
{
    QList<NotificationFillter> out;
    for (const NotificationFillter &g : column) {
        const QList<NotificationFillter> ticked = filterSelectedItems(g.details);
        if (ticked.isEmpty())
            continue;
        NotificationFillter copy;
        copy.id = g.id;
        copy.name = g.name;
        copy.type = g.type;
        copy.details = ticked;
        out.append(copy);
    }
    return out;
}

} // namespace orvane::notifications
