#pragma once

// What the two forms with requirement rows share (the purchase-order request
// and the order details of account management): the requirement type and
// slab choosers, the rule for a custom requirement type and the request that
// adds one. Each form keeps its own texts where they differ (the vendor
// count's caption) and says what a tap does.

#include "core/FormFields.h"
#include "modules/purchase/PurchaseRecords.h"
#include "ui/ChoiceDialog.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::purchase {

// "Select Requirement Type": one type, searched from three characters, a line
// per type with "<vendorsCaption><count>)" under it, the type with `markedId`
// (when not empty) marked. `offerCustomType`: "ADD CUSTOM TYPE" when the
// search finds nothing.
ui::ChoiceDialog::Options requirementTypeChooser(const QList<FinishingTypeList> &types, const QString &markedId,
                                                 const QString &vendorsCaption, bool offerCustomType);

// "SELECT SLAB": any number of slabs, searched from three characters; the
// search and the list it left (`search`, `shown`) come back at the next opening.
ui::ChoiceDialog::Options slabChooser(const QList<SlabDetail> &slabs, const QString &search, const QList<int> &shown);

// Why a typed custom requirement type cannot be added: empty, or the name of
// a type already offered (ignoring case). Nothing when it can.
std::optional<QString> customTypeProblem(const QList<FinishingTypeList> &types, const QString &text);

// The fields of "ws-set-po-grade", which adds a custom requirement type.
FormFields customTypeFields(const QString &projectId, const QString &towerId, const QString &name);

} // namespace orvane::purchase
