#include "modules/sales/SalesHomeRecords.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace orvane::sales::home {

namespace {
// A null element of `list` (at `at` in the answer) fails, as NoNullElements would.
bool noNullElements(const QJsonValue &list, const QString &at, QString &why)
{
    const QJsonArray items = list.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).isNull()) {
            why = at + QStringLiteral("[%1]: null").arg(i);
            return false;
        }
    }
    return true;
}
} // namespace

Result<GetProjectBuyerInventory> getProjectBuyerInventoryFromJson(const QByteArray &body)
{
    auto root = fromJsonText<GetProjectBuyerInventory>(body);
    if (!root || !root->Response)
        return root;
    // What the shared tables leave to the readers: no null tower of a project,
    // no null flat configuration.
    const QJsonObject response = QJsonDocument::fromJson(body).object().value(QLatin1String("Response")).toObject();
    const QJsonArray projects = response.value(QLatin1String("order_list")).toArray();
    QString why;
    for (qsizetype i = 0; i < projects.size(); ++i)
        if (!noNullElements(projects.at(i).toObject().value(QLatin1String("towar_list")),
                            QStringLiteral("Response.order_list[%1].towar_list").arg(i), why))
            return Result<GetProjectBuyerInventory>::failure(why);
    if (!noNullElements(response.value(QLatin1String("project_buyer_list")).toObject().value(QLatin1String("flat_configuration_avg")),
                        QStringLiteral("Response.project_buyer_list.flat_configuration_avg"), why))
        return Result<GetProjectBuyerInventory>::failure(why);
    return root;
}

} // namespace orvane::sales::home
