#pragma once

// What the header of a request hands down the wizard (beside the project
// context): the values every later step sends with the order.

#include "WoDefaults.h"

#include <QStringList>

namespace orvane::workorders {

struct WoRequestHeader {
    QString gradeId;
    QString companyId;
    QString orderSubject;   // "Requirement For"
    QString estimationDate; // "dd MMM yyyy"
    QString remarks;        // the note
    QString gstStatus = QStringLiteral("0");
    QStringList uploadFiles; // local paths of the attached quotes, in pick order

    // Percentage orders.
    QString valueOne; // the B.U.A, or the quantity when no B.U.A was entered
    QString valueTwo; // the rate
    bool isBua = false;

    // Quantity orders.
    QString consultantTypeId;
    QList<GradeUnit> gradeUnits;
};

} // namespace orvane::workorders
