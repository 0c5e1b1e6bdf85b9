#pragma once

// The rules of a new challan on the page of one order: the entry's content,
// the checks before it is sent (with the quantity cap of 120 % of the
// ordered quantity of its grade less what is recorded for it), the duplicate
// challan number and the request field `supplier_details_json`.

#include "modules/purchase/ChallanRecords.h"
#include "modules/purchase/SupplyRecords.h"

#include <QString>
#include <optional>

namespace orvane::purchase {

// What the entry card holds.
struct ChallanEntry {
    QString gradeId;
    QString gradeName;
    QString remaining; // "/ " + remaining quantity + " " + unit, after a grade choice
    QString quantity;
    QString vehicle;
    QString challanNo;
    QString deliveryDate; // dd-MM-yyyy
    QString remark;
    QString consumeType; // "1" stock out, "0" handover, "" no contractor
    QString companyId;
    QString companyName;
    QString workOrderId;
    QString workOrderNumber;

    // No grade, no quantity, no vehicle: the completion sends the card as it is.
    bool isBlank() const { return gradeId.isEmpty() && quantity.isEmpty() && vehicle.isEmpty(); }
};

enum class ChallanOperation {
    Add,      // "ws-set-chalan-by-order": 14 keys
    Complete, // "ws-complete-chalan-by-order": 12 keys
    Partial,  // "ws-set-partial-chalan-by-order": 6 keys
};

// The one-object JSON list sent as supplier_details_json; texts as typed.
QString supplierDetailsJson(const ChallanEntry &entry, ChallanOperation operation);

// The ordered quantity of a grade: the first line of the order with that
// grade and a quantity (0 without one; a quantity that is no number counts 0).
double orderedQuantity(const RccBookingHistory &order, const QString &gradeId);
// What the challans of a grade already hold (quantities that are no number count 0).
double recordedQuantity(const QList<ChalanDetail> &challans, const QString &gradeId);
// allowance (ordered + 20 % of it) less what is recorded.
double quantityLimit(const RccBookingHistory &order, const QList<ChalanDetail> &challans, const QString &gradeId);

// With sop_challan_flag "2" a challan number may appear once in the order
// (compared trimmed and ignoring case; a blank number is never a duplicate).
bool isDuplicateChallanNo(const QString &challanNo, const QList<ChalanDetail> &challans, const QString &sopChallanFlag);

enum class LimitText {
    ThreeDecimals, // the add's message: "30.000"
    Shortest,      // the completion's message: "30.0", "7.119999999999999"
};

// The first check the entry fails, in order: grade, quantity (empty, or no
// number such as "."), vehicle, duplicate number, quantity cap.
std::optional<QString> challanProblem(const ChallanEntry &entry, const RccBookingHistory &order,
                                      const QList<ChalanDetail> &challans, const QString &sopChallanFlag, LimitText style);

} // namespace orvane::purchase
