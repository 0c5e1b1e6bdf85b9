/*
 * Turns a flat catalogue into choice-dialog options with one line and one tick per flat, in
 * catalogue order, so a tapped line number can index the same list. A missing name becomes empty,
 * a missing flag unticked.
 */
#include "modules/booking/FlatPicker.h"

#include <QStringList>

namespace orvane::booking {

ui::ChoiceDialog::Options flatPickerOptions(const QList<FlatList> &flats)
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Flats Number");
    QStringList names;
    QList<bool> marks;
    for (const FlatList &f : flats) {
        names << f.flat_name.value_or(QString());
        marks << f.isSelected.value_or(false);
    }
    o.lines = ui::ChoiceDialog::linesOf(names, marks);
    o.search.shown = true;
    o.search.label = QStringLiteral("Search Flat");
    o.search.hint = QStringLiteral("Search Flat ");
    o.buttons = {QStringLiteral("CLOSE")};
    o.closeOnOutsideTap = false;
    return o;
}

} // namespace orvane::booking
