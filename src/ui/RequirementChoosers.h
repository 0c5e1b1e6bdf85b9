#pragma once

// The choosers of requirement rows, shared by the two purchase-order editors
// (the request form and the order details of account management): the
// requirement type and the slabs. Each form maps its records to names,
// counts and marks, keeps its own texts where they differ (the vendor
// count's caption) and says what a tap does.

#include "ui/ChoiceDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane::ui {

// One requirement type as the chooser shows it.
struct RequirementTypeLine {
    QString name;
    QString count;       // its vendors, shown as "<vendorsCaption><count>)"
    bool marked = false; // the type the row holds
};

// "Select Requirement Type": one type, searched from three characters, a line
// per type with "<vendorsCaption><count>)" under it. `offerCustomType`:
// "ADD CUSTOM TYPE" when the search finds nothing.
ChoiceDialog::Options requirementTypeChooser(const QList<RequirementTypeLine> &types, const QString &vendorsCaption,
                                             bool offerCustomType);

// "SELECT SLAB": any number of slabs (their names, the chosen ones ticked),
// searched from three characters; the search and the list it left (`search`,
// `shown`) come back at the next opening.
ChoiceDialog::Options slabChooser(const QStringList &names, const QList<bool> &chosen, const QString &search,
                                  const QList<int> &shown);

} // namespace orvane::ui
