/*
 * Builds the JSON text of schedule answers by joining byte strings, so a test can feed a parser or
 * a fake backend without fixture files. A test describes activities as nested values; one function
 * writes a single activity and calls itself for its children, a second joins a list into an array,
 * and a third wraps that array in the response envelope with the schedule's dates. Texts go in as
 * they stand, without JSON escaping, and nothing is validated. Days, dates and ids are independent
 * inputs, so keeping them consistent is up to the caller.
 */
#pragma once

// Small schedule answers for the schedule tests: activities as JSON text and
// the answers of the operations around them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <initializer_list>

namespace orvane::testing::schedule {

// The constructor takes the members by position up to consume; colour, children and extra have to
// be assigned afterwards. Its defaults repeat the member initialisers below, so a change to one
// needs the same change to the other. The default 9 days is the distance from 5 to 14 January,
// without counting the first day.
struct Activity {
    Activity() = default;
    Activity(QString id_, QString name_, QString start_ = QStringLiteral("2026-01-05"), QString end_ = QStringLiteral("2026-01-14"),
             QString parent_ = QStringLiteral("0"), QString days_ = QStringLiteral("9"), QString consume_ = QStringLiteral("0"))
        : id(std::move(id_)), name(std::move(name_)), start(std::move(start_)), end(std::move(end_)), parent(std::move(parent_)),
          days(std::move(days_)), consume(std::move(consume_))
    {
    }
    QString id;
    QString name;
    QString start = QStringLiteral("2026-01-05");
    QString end = QStringLiteral("2026-01-14");
    QString parent = QStringLiteral("0");
    QString days = QStringLiteral("9");
    QString consume = QStringLiteral("0");
    QString colour = QStringLiteral("#1E88E5");
    QList<Activity> children;
    QByteArray extra; // more members, each starting with ","
};

// Adds the quotes only: a quote mark or backslash inside the text would end or spoil the JSON
// string.
inline QByteArray q(const QString &s) { return "\"" + s.toUtf8() + "\""; }

inline QByteArray activityJson(const Activity &a)
{
    QByteArray out = "{\"mst_pms_id\":" + q(a.id) + ",\"parent_id_fk\":" + q(a.parent) + ",\"pms_category_name\":" + q(a.name) +
                     ",\"pms_order_no\":\"1\",\"pms_start_date\":" + q(a.start) + ",\"pms_end_date\":" + q(a.end) +
                     ",\"totol_percentage\":\"100\",\"consume_percentage\":" + q(a.consume) +
                     ",\"check_status\":\"1\",\"project_pms_id_fk\":\"77\",\"min_date\":\"\",\"max_date\":\"\",\"pms_total_days\":" +
                     q(a.days) + ",\"pms_color_code\":" + q(a.colour) + ",\"remark_list\":[],\"rcc_slab_sync\":\"0\"," +
                     "\"project_slab_masnory_type\":\"0\",\"details\":[";
    for (int i = 0; i < a.children.size(); ++i) {
        if (i)
            out += ',';
        // Works on a copy because the list is const. The parent is taken from the nesting, so
        // whatever parent a child was given is overwritten in the output.
        Activity c = a.children.at(i);
        c.parent = a.id;
        out += activityJson(c);
    }
    // The extra members land after the closed details array, still inside the activity's object,
    // which is why they must bring their own comma.
    return out + "]" + a.extra + "}";
}

inline QByteArray activityList(const QList<Activity> &list)
{
    QByteArray out = "[";
    for (int i = 0; i < list.size(); ++i) {
        if (i)
            out += ',';
        out += activityJson(list.at(i));
    }
    return out + "]";
}

// One start and end fill both the answer's own span and the plan's span, so the two cannot differ
// here.
inline QByteArray scheduleAnswer(const QList<Activity> &roots, const QString &defaultFlag = QStringLiteral("0"),
                                 const QString &start = QStringLiteral("2026-01-01"), const QString &end = QStringLiteral("2026-03-31"))
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"pms_start_date\":" + q(start) + ",\"pms_end_date\":" + q(end) +
           ",\"default_flag\":" + q(defaultFlag) +
           ",\"project_pms_info\":[{\"mst_project_pms_id\":\"77\",\"project_pms_name\":\"Skyline Tower A Plan\","
           "\"project_pms_start_date\":" + q(start) + ",\"project_pms_end_date\":" + q(end) + "}],\"pms_structure\":" +
           activityList(roots) + "}}";
}

// Three top-level activities; the second has two children, the first of which has two more.
inline QList<Activity> smallTree()
{
    Activity exc{QStringLiteral("11"), QStringLiteral("Excavation")};
    Activity rcc{QStringLiteral("12"), QStringLiteral("RCC Frame"), QStringLiteral("2026-01-15"), QStringLiteral("2026-02-28")};
    Activity s1{QStringLiteral("21"), QStringLiteral("Slab 1"), QStringLiteral("2026-01-15"), QStringLiteral("2026-01-24")};
    s1.children = {Activity{QStringLiteral("31"), QStringLiteral("Shuttering"), QStringLiteral("2026-01-15"), QStringLiteral("2026-01-18"),
                            QStringLiteral("21"), QStringLiteral("3")},
                   Activity{QStringLiteral("32"), QStringLiteral("Casting"), QStringLiteral("2026-01-19"), QStringLiteral("2026-01-24"),
                            QStringLiteral("21"), QStringLiteral("5")}};
    Activity s2{QStringLiteral("22"), QStringLiteral("Slab 2"), QStringLiteral("2026-01-25"), QStringLiteral("2026-02-05")};
    // The slabs are copied into the list, so their children have to be set before this line; later
    // changes to s1 would not reach the tree.
    rcc.children = {s1, s2};
    Activity fin{QStringLiteral("13"), QStringLiteral("Finishing"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")};
    return {exc, rcc, fin};
}

// Added members follow msg directly and so must begin with a comma; the default adds nothing.
inline QByteArray envelopeOk(const QByteArray &members = {})
{
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"Saved\"" + members + "}}";
}

} // namespace orvane::testing::schedule
