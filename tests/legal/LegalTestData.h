#pragma once

// Answers of the legal module's operations for the tests, built as JSON text.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace legaltest {

inline QByteArray envelope(const QJsonObject &payload)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("Response"), payload}}).toJson(QJsonDocument::Compact);
}

inline QJsonObject ok(QJsonObject payload = {})
{
    payload.insert(QStringLiteral("error_code"), QStringLiteral("0"));
    if (!payload.contains(QStringLiteral("msg")))
        payload.insert(QStringLiteral("msg"), QStringLiteral("ok"));
    return payload;
}

inline QByteArray refusal(const QString &msg)
{
    return envelope(QJsonObject{{QStringLiteral("error_code"), QStringLiteral("1")}, {QStringLiteral("msg"), msg}});
}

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
    QString id;
    QString name;
    QString selectType = QStringLiteral("1");
    bool flagged = false;
    QString status = QStringLiteral("0");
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
        if (name.isNull())
            o.remove(QStringLiteral("permission_name"));
        return o;
    }
};

inline QJsonObject tab(const QString &name, const QString &type, const QString &count)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("select_type"), type}, {QStringLiteral("total_count"), count}};
}

inline QJsonObject employee(const QString &id, const QString &name)
{
    return QJsonObject{{QStringLiteral("trans_emp_project_id_fk"), QStringLiteral("101")},
                       {QStringLiteral("trans_emp_developer_id"), QStringLiteral("11")},
                       {QStringLiteral("trans_emp_project_status"), QStringLiteral("1")},
                       {QStringLiteral("trans_emp_project_number"), QStringLiteral("98765")},
                       {QStringLiteral("trans_emp_name"), name},
                       {QStringLiteral("trans_emp_id"), id}};
}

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

} // namespace legaltest
