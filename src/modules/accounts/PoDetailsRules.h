#pragma once

// The rules of the order-details screen that need no widgets: the material
// rows built from a listed order, the two number inputs, the row totals, the
// checks before an approval, the slab preselection, the credit limit sent and
// what the order's approval status makes of the screen.

#include "modules/accounts/PoListRecords.h"
#include "modules/purchase/PurchaseRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane::accounts {

// The rows of a listed order with the unit names they use (each once, in
// order of first use). A loaded row's total is price x quantity as the
// server's tools print a double ("6.0"); an empty price counts 0 but stays
// empty on the row. A line whose price or quantity is no number keeps an
// empty total and the rows after it still load.
struct PoDetailsRows {
    QList<purchase::POformDataArrayList> rows;
    QStringList units;
    QString remarks;
};
PoDetailsRows rowsOfOrder(const RccBookingHistory &order);

// What a quantity or unit-price field keeps of the typed text: its leading
// digits with at most one point and two decimals ("12.345" -> "12.34",
// "." -> "", "4a" -> "4").
QString cutToTwoDecimals(const QString &typed);

// The total of an edited row: quantity x unit price with exactly two
// decimals; empty while either is empty (or no number).
QString editedRowTotal(const QString &quantity, const QString &unitPrice);

// The message of the last row that fails its first check before an approval
// (type, description, requirement for, date, quantity, unit); none when every
// row passes. The unit price is not required.
std::optional<QString> approvalRowProblem(const QList<purchase::POformDataArrayList> &rows);

// Marks the slabs named in the order's casting_for (split at ",", trimmed;
// each piece every slab of that name, in list order). Returns their indices
// in marking order.
QList<int> preselectSlabs(QList<purchase::SlabDetail> &slabs, const QString &castingFor);

// The credit limit as sent: "0" when blank after trimming, else as typed.
QString creditLimitToSend(const QString &typed);

// The order's status word ("Pendng" as the server's users know it).
QString poStatusText(const QString &poStatus);

// What the approval status does to the screen: approval mode ("1" and "2"),
// and whether the vendors are fetched ("1").
struct PoDetailsMode {
    bool locked = false;
    bool fetchVendors = false;
};
PoDetailsMode poDetailsModeOf(const QString &poApproveStatus);

// Adds the vendor to the chosen ones, or takes it out when it is there.
void toggleVendor(QStringList &chosenIds, const QString &id);
// The vender_arr field: [{"vendor_id":"12"},...].
QString vendorArrayJson(const QStringList &chosenIds);

} // namespace orvane::accounts
