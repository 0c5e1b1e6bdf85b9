/*
 * Opens a multi-selection dialog whose data stays with the caller and is reached through the
 * callbacks in PickerSpec. A search stores its result with setShown and redraws the lines from it;
 * a tap turns the line number back into an entry of shown(). This works only while line i of the
 * dialog is entry i of shown(), so whatever changes that list must also reset the lines.
 */
#include "WoPicker.h"

#include "ui/ChoiceDialog.h"

#include <memory>

namespace orvane::workorders {

// Filtering starts from `base`, not from `current`, so deleting a character can bring entries
// back. With minChars 3, "ab" returns `current` untouched, while "abc" returns the base entries
// containing it.
QList<PickEntry> searchEntries(const QList<PickEntry> &base, const QList<PickEntry> &current, const QString &text,
                               int minChars)
{
    if (text.isEmpty())
        return base;
    if (text.size() < minChars)
        return current;
    const QString needle = text.toLower();
    QList<PickEntry> out;
    for (const PickEntry &e : base)
        if (e.name.toLower().contains(needle))
            out.append(e);
    return out;
}

namespace {
QList<ui::ChoiceDialog::Line> pickerLines(const PickerSpec &spec)
{
    QList<ui::ChoiceDialog::Line> lines;
    for (const PickEntry &e : spec.shown())
        lines.append(ui::ChoiceDialog::Line(e.name, spec.isChosen(e)));
    return lines;
}
} // namespace

ui::ChoiceDialog *openPicker(QWidget *context, const PickerSpec &spec)
{
    ui::ChoiceDialog::Options o;
    o.title = spec.title;
    o.lines = pickerLines(spec);
    o.mark = ui::ChoiceMark::FilledCircle;
    o.selection = ui::ChoiceDialog::Selection::Multi;
    o.search.shown = true;
    o.search.label = spec.searchLabel;
    o.search.hint = spec.searchLabel;
    // The dialog shows whatever the caller's list holds; the rule is applied here.
    o.search.minChars = 0;
    o.search.matches = [](const ui::ChoiceDialog::Line &, const QString &) { return true; };
    o.buttons = spec.buttons;
    o.fullWidthButtons = true;
    o.contentSize = QSize(500, 404);
    QPointer<QWidget> owner(context);
    // The search callback is created before open() has returned the dialog, so it reaches it
    // through this shared holder, filled in afterwards. A search that runs earlier, or after the
    // dialog is destroyed, still updates the caller's list but redraws nothing.
    auto opened = std::make_shared<QPointer<ui::ChoiceDialog>>();
    ui::ChoiceDialog *dialog = ui::ChoiceDialog::open(
        context, o,
        [spec, owner](ui::ChoiceDialog *dialog, int line) {
            if (!owner)
                return false;
            const QList<PickEntry> shown = spec.shown();
            if (line < 0 || line >= shown.size())
                return false;
            spec.choose(shown.at(line));
            // A choice may change other lines' marks (one chosen entry at a time).
            QList<bool> marks;
            for (const PickEntry &e : shown)
                marks.append(spec.isChosen(e));
            dialog->setMarks(marks);
            // The tapped line takes the mark the caller reports after choose(), so a refused or
            // toggled choice shows correctly.
            return marks.value(line);
        },
        [spec, owner](const QString &caption) {
            if (owner && spec.onButton)
                spec.onButton(caption);
        },
        [spec, owner, opened](const QString &text, const QList<int> &) {
            if (!owner)
                return;
            spec.setShown(searchEntries(spec.base(), spec.shown(), text, spec.minChars));
            if (*opened)
                (*opened)->setLines(pickerLines(spec));
        });
    *opened = dialog;
    return dialog;
}

} // namespace orvane::workorders
