/*
 * Builds the JSON of a slab page from the inside out: drawings go into a slab, slabs into a page,
 * and the page is wrapped in the fake backend's envelope. Texts are pasted in unescaped, so ids
 * and titles must not contain quotes or backslashes. The helpers hold no state and can be called
 * in any order.
 */
#pragma once

// Small answers for the RCC screen tests.

#include "FakeBackend.h"
#include "core/NotificationArgs.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace rcctest {

using orvane::testing::FakeBackend;

struct SlabSpec {
    QString id;
    QString no;
    QByteArray more; // extra members, starting with a comma
};

// The check id is derived from the drawing id: drawing 31 gets sc31, so a request shows which
// drawing it came from.
inline QByteArray drawing(const QString &id, const QString &title, const QByteArray &issuse = "1",
                          const QByteArray &submit = "0", const QByteArray &verify = "0")
{
    return "{\"drawing_title\":\"" + title.toUtf8() + "\",\"drawing_id\":\"" + id.toUtf8()
        + "\",\"pdf\":[],\"dwg\":[],\"drawing_version\":[],\"slab_check_id\":\"sc" + id.toUtf8()
        + "\",\"submit_report\":\"" + submit + "\",\"issuse\":\"" + issuse + "\",\"verify\":\"" + verify + "\"}";
}

inline QByteArray slab(const SlabSpec &s)
{
    QByteArray o = "{\"slab_id\":\"" + s.id.toUtf8() + "\",\"slab_no\":\"" + s.no.toUtf8()
        + "\",\"est_complet_date\":\"5th Mar 2024\",\"error_title\":\"\",\"complet_status\":\"0\","
          "\"order_supplies\":\"0\",\"slab_check\":[{\"slab_check_title\":\"Shuttering\",\"slab_check_id\":\"41\","
          "\"is_setup_done\":\"1\",\"slab_check_status_ok\":\"1\",\"slab_check_status_issue\":\"0\",\"click_active\":\"1\"},"
          "{\"slab_check_title\":\"Casting\",\"slab_check_id\":\"42\",\"is_setup_done\":\"1\",\"slab_check_status_ok\":\"0\","
          "\"slab_check_status_issue\":\"0\",\"click_active\":\"1\"}]";
    // Looks for the quoted key anywhere in the extra text, nested values included. A default is
    // written only when the key is absent, which avoids a repeated member.
    auto has = [&](const char *key) { return s.more.contains(QByteArray(QByteArray("\"") + key + "\"")); };
    if (!has("completed_date"))
        o += ",\"completed_date\":\"\"";
    if (!has("issue_report"))
        o += ",\"issue_report\":\"0\"";
    if (!has("issue_slab_report"))
        o += ",\"issue_slab_report\":\"0\"";
    // The three default drawings differ in issuse (1, 0 and 2), and the last is also marked as
    // submitted.
    if (!has("drawings"))
        o += ",\"drawings\":[" + drawing(QStringLiteral("31"), QStringLiteral("Beam layout")) + ","
            + drawing(QStringLiteral("32"), QStringLiteral("Column layout"), "0") + ","
            + drawing(QStringLiteral("33"), QStringLiteral("Shaft openings"), "2", "1") + "]";
    return o + s.more + "}";
}

// The id and the title count differently: from 0 with count 2 gives ids 100 and 101, titled Slab 1
// and Slab 2.
inline QList<SlabSpec> slabs(int from, int count)
{
    QList<SlabSpec> out;
    for (int i = from; i < from + count; ++i)
        out.append({QString::number(100 + i), QStringLiteral("Slab %1").arg(i + 1), {}});
    return out;
}

// A null offset leaves the member out, while an empty but non-null one writes an empty text. The
// extra members must start with a comma.
inline FakeBackend::Reply page(const QList<SlabSpec> &list, const QByteArray &offset, const QByteArray &extra = {})
{
    QByteArray arr = "[";
    for (int i = 0; i < list.size(); ++i)
        arr += (i ? "," : "") + slab(list.at(i));
    arr += "]";
    QByteArray members = "\"slab_details\":" + arr + ",\"averagedata\":\"12\"";
    if (!offset.isNull())
        members += ",\"offset\":\"" + offset + "\"";
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), members + extra);
}

inline orvane::ProjectContext context()
{
    orvane::ProjectContext c;
    c.projectId = QStringLiteral("42");
    c.towerId = QStringLiteral("7");
    c.projectName = QStringLiteral("Green Park");
    c.towerName = QStringLiteral("T2");
    return c;
}

} // namespace rcctest
