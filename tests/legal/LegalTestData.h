/*
 * Builds the JSON answers that the legal tests work with. A Perm or Legal holds one record with
 * plain defaults, and its json() turns it into an object; permissionAnswer() and legalPage()
 * gather those objects into a payload. Both pass the payload through ok(), which adds the error
 * code, and then through envelope(), which puts it under "Response" and writes the bytes.
 * refusal() goes to envelope() directly with a code of its own. Nothing is kept between calls, so
 * a test can change one field of a record and build again.
 */
#pragma once

// Answers of the legal module's operations for the tests, built as JSON text.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace legaltest {

// Adds nothing to the payload, so error_code has to be in it already, from ok() or refusal().
inline QByteArray envelope(const QJsonObject &payload)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("Response"), payload}}).toJson(QJsonDocument::Compact);
}

// Works on its own copy, so the caller's object stays as it was. An error_code already present is
// replaced by "0", while a msg already present is kept.
inline QJsonObject ok(QJsonObject payload = {})
{
    payload.insert(QStringLiteral("error_code"), QStringLiteral("0"));
    if (!payload.contains(QStringLiteral("msg")))
        payload.insert(QStringLiteral("msg"), QStringLiteral("ok"));
    return payload;
}

// Any code but "0" would differ from success; "1" is used here. The answer has no lists at all,
// which is not the same as having empty ones.
inline QByteArray refusal(const QString &msg)
{
    return envelope(QJsonObject{{QStringLiteral("error_code"), QStringLiteral("1")}, {QStringLiteral("msg"), msg}});
}

// Only the PDF names can be given; the DWG list is always empty. Without a last update the date is
// written as "" and not as null.
inline QJsonObject subPermission(const QString &id, const QString &name, const QStringList &files = {},
                                 const QString &lastUpdate = {})
{
    return QJsonObject{{QStringLiteral("sub_permission_name"), name},
                       {QStringLiteral("sub_permission_pdf"), QJsonArray::fromStringList(files)},
                       {QStringLiteral("sub_permission_dwg"), QJsonArray{}},
                       {QStringLiteral("last_update_date"), lastUpdate},
                       {QStringLiteral("id"), id}};
}

// A permission: id "p<n>", name, category, flag and status; the rest plain.
struct Perm {
    // Also gives permission_id, with an "m" in front: id "p1" becomes "mp1".
    QString id;
    // Left unset it is a null QString and json() drops the key; set to an empty text, the key
    // stays with "".
    QString name;
    // Takes the same values as the tabs in permissionAnswer(): "1" is Pre Construction, "2" During
    // and "3" Post.
    QString selectType = QStringLiteral("1");
    bool flagged = false;
    QString status = QStringLiteral("0");
    // An unset text like this one is written as "", since Qt turns a null QString into an empty
    // JSON string.
    QString expDate;
    QString expiring = QStringLiteral("0");
    QString expActual;
    QString remark;
    QString uploadFlag = QStringLiteral("0");
    QString assigneeId;
    QString assigneeName;
    QJsonArray subs;
    QJsonArray lod;

    // A null name leaves the key out.
    QJsonObject json() const
    {
        // JSON keys are matched letter for letter, so spellings such as assing_to_id and
        // is_expring must not be tidied up here alone.
        QJsonObject o{{QStringLiteral("assign_to_name"), assigneeName},
                           {QStringLiteral("permission_remark"), remark},
                           {QStringLiteral("permission_name"), name},
                           {QStringLiteral("assing_to_id"), assigneeId},
                           {QStringLiteral("permission_id"), QString(QStringLiteral("m") + id)},
                           {QStringLiteral("trans_project_per_id"), id},
                           {QStringLiteral("exp_date"), expDate},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("select_type"), selectType},
                           {QStringLiteral("permission_flag"), flagged ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("is_expring"), expiring},
                           {QStringLiteral("last_update_date"), QString()},
                           {QStringLiteral("sub_permission"), subs},
                           {QStringLiteral("upload_flag"), uploadFlag},
                           {QStringLiteral("lod_list"), lod},
                           {QStringLiteral("exp_date_actual"), expActual}};
        // Tests for null and not for empty, so a test can send either a missing name or a blank
        // one.
        if (name.isNull())
            o.remove(QStringLiteral("permission_name"));
        return o;
    }
};

inline QJsonObject tab(const QString &name, const QString &type, const QString &count)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("select_type"), type}, {QStringLiteral("total_count"), count}};
}

// Only the id and name vary; every employee belongs to the same project "101" and has status "1".
inline QJsonObject employee(const QString &id, const QString &name)
{
    return QJsonObject{{QStringLiteral("trans_emp_project_id_fk"), QStringLiteral("101")},
                       {QStringLiteral("trans_emp_developer_id"), QStringLiteral("11")},
                       {QStringLiteral("trans_emp_project_status"), QStringLiteral("1")},
                       {QStringLiteral("trans_emp_project_number"), QStringLiteral("98765")},
                       {QStringLiteral("trans_emp_name"), name},
                       {QStringLiteral("trans_emp_id"), id}};
}

// Puts the given permissions into a complete answer with four tabs and two assignees. The "All"
// tab counts the permissions passed in, so two give "2"; the other tabs say "0" whatever the
// permissions' own types are.
inline QByteArray permissionAnswer(const QList<Perm> &perms, const QString &track = QStringLiteral("1"),
                                   const QString &lod = QStringLiteral("1"))
{
    QJsonArray details;
    for (const Perm &p : perms)
        details.append(p.json());
    return envelope(ok(QJsonObject{
        {QStringLiteral("permission_details"), details},
        {QStringLiteral("select_details"),
         QJsonArray{tab(QStringLiteral("All"), QStringLiteral("0"), QString::number(perms.size())),
                    tab(QStringLiteral("Pre Construction"), QStringLiteral("1"), QStringLiteral("0")),
                    tab(QStringLiteral("During Construction"), QStringLiteral("2"), QStringLiteral("0")),
                    tab(QStringLiteral("Post Construction"), QStringLiteral("3"), QStringLiteral("0"))}},
        {QStringLiteral("assing_to_list"),
         QJsonArray{employee(QStringLiteral("12"), QStringLiteral("Vikram Shah")),
                    employee(QStringLiteral("13"), QStringLiteral("Ravi Kumar"))}},
        {QStringLiteral("permission-lod_flag"), lod},
        {QStringLiteral("permission_user_track"), track}}));
}

// A legal item: id "l<n>" as project_legal_id, legal_id "<n>".
struct Legal {
    // Used twice: "5" is sent as legal_id "5" and as project_legal_id "l5".
    QString id;
    QString name;
    bool flagged = false;
    QString status = QStringLiteral("0");
    QString expDate;
    QString expiring = QStringLiteral("0");
    QString execDate = QStringLiteral("02-01-2026");
    QString remark;
    QString uploadFlag = QStringLiteral("0");
    // Changes only select_type_name; select_type_id stays "1" for every item.
    QString category = QStringLiteral("Land Title");
    QStringList documents;

    QJsonObject json() const
    {
        return QJsonObject{{QStringLiteral("is_expring"), expiring},
                           {QStringLiteral("legal_name"), name},
                           {QStringLiteral("legal_id"), id},
                           {QStringLiteral("project_legal_id"), QString(QStringLiteral("l") + id)},
                           {QStringLiteral("exec_date"), execDate},
                           {QStringLiteral("exp_date"), expDate},
                           {QStringLiteral("legal_remark"), remark},
                           {QStringLiteral("last_update_date"), QString()},
                           {QStringLiteral("upload_flag"), uploadFlag},
                           {QStringLiteral("project_id_fk"), QStringLiteral("101")},
                           {QStringLiteral("legal_flag"), flagged ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("legal_status"), status},
                           {QStringLiteral("trans_legal_note"), QString()},
                           {QStringLiteral("select_type_id"), QStringLiteral("1")},
                           {QStringLiteral("select_type_name"), category},
                           {QStringLiteral("document_pdf"), QJsonArray::fromStringList(documents)}};
    }
};

// Items "<first>".."<first+count-1>", every `flagEvery`-th flagged (0: none).
inline QList<Legal> legalItems(int first, int count, int flagEvery = 0)
{
    // Names and ids come from the item's number, so pages built with different starts do not
    // overlap. A count of 0 gives an empty list.
    QList<Legal> out;
    for (int i = first; i < first + count; ++i) {
        Legal l;
        l.id = QString::number(i);
        l.name = QStringLiteral("Legal item %1").arg(i);
        // The number itself decides, not the place in the list: items 21 to 40 with flagEvery 5
        // flag 25, 30, 35 and 40. Testing flagEvery first keeps the default 0 from reaching the
        // remainder, where it would divide by zero.
        l.flagged = flagEvery > 0 && i % flagEvery == 0;
        out << l;
    }
    return out;
}

inline QJsonArray legalCategories()
{
    // The counts are fixed texts, 26 in all, and do not follow the items on a page.
    return QJsonArray{QJsonObject{{"id", "1"}, {"name", "land"}, {"new_name", "Land Title"}, {"count", "14"}},
                      QJsonObject{{"id", "2"}, {"name", "approvals"}, {"new_name", "Approvals"}, {"count", "8"}},
                      QJsonObject{{"id", "3"}, {"name", "sale"}, {"new_name", "Sale Documents"}, {"count", "4"}}};
}

// A page; an empty `offset` leaves the key out.
inline QByteArray legalPage(const QList<Legal> &items, const QString &offset, const QJsonArray &categories = legalCategories())
{
    QJsonArray details;
    for (const Legal &l : items)
        details.append(l.json());
    // Here legal_status is the list of status names, while inside each item the same key holds
    // that item's own status as text.
    QJsonObject payload{{QStringLiteral("main_category_list"), categories}, {QStringLiteral("legal_details"), details},
                        {QStringLiteral("legal_status"), QJsonArray{"Pending", "In Process", "Applied", "Issued"}},
                        {QStringLiteral("bottom_bar"), QJsonArray{}}};
    if (!offset.isEmpty())
        payload.insert(QStringLiteral("offset"), offset);
    return envelope(ok(payload));
}

} // namespace legaltest
