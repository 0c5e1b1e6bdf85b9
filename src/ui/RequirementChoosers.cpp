/*
 * Fills in the ChoiceDialog options for two pickers, one single-choice and one multi-choice, and
 * leaves opening the dialog and handling its result to the caller. Both functions only build and
 * return a value, so no state is kept between calls.
 */
#include "ui/RequirementChoosers.h"

namespace orvane::ui {

ChoiceDialog::Options requirementTypeChooser(const QList<RequirementTypeLine> &types, const QString &vendorsCaption,
                                             bool offerCustomType)
{
    ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Requirement Type");
    o.mark = ChoiceMark::FilledCircle;
    o.selection = ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = QStringLiteral("Search Requirement Type");
    o.search.hint = QStringLiteral("Search Requirement Type");
    o.search.minChars = 3;
    o.contentSize = QSize(400, 450);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    if (offerCustomType)
        o.emptyAction = QStringLiteral("ADD CUSTOM TYPE");
    // The caption brings its own opening bracket and only the closing one is added here: "Vendors
    // (" with a count of "4" gives "Vendors (4)".
    for (const RequirementTypeLine &t : types)
        o.lines.append(ChoiceDialog::Line(t.name, t.marked, vendorsCaption + t.count + QStringLiteral(")")));
    return o;
}

ChoiceDialog::Options slabChooser(const QStringList &names, const QList<bool> &chosen, const QString &search,
                                  const QList<int> &shown)
{
    ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT SLAB");
    o.mark = ChoiceMark::CheckCircle;
    o.selection = ChoiceDialog::Selection::Multi;
    o.search.shown = true;
    o.search.label = QStringLiteral("Search Slab");
    o.search.hint = QStringLiteral("Search Slab");
    o.search.minChars = 3;
    o.search.text = search;
    // The earlier result list goes with an earlier search text. With an empty search, `shown` is
    // ignored and shownLines keeps its default.
    if (!search.isEmpty())
        o.search.shownLines = shown;
    o.windowFraction = QSizeF(2.0 / 3.0, 2.0 / 3.0);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    o.lines = ChoiceDialog::linesOf(names, chosen);
    return o;
}

} // namespace orvane::ui
