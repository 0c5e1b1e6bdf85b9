#pragma once

// The pickers of the request wizard (type, company, unit) over the shared
// choice dialog: a title, a search field, the shown entries with a filled
// green circle on the chosen one, and black bars at the bottom. Choosing does
// not close the dialog. The search works on a base list by the wizard's rule
// (empty: the whole base; from `minChars` characters: the base entries whose
// name contains the text, ignoring case; shorter: nothing changes), and what
// it leaves is the caller's shown list, so it can outlive the dialog.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace orvane::ui {
class ChoiceDialog;
}

namespace orvane::workorders {

struct PickEntry {
    QString name;
    std::optional<QString> id;
    int source = -1; // the entry's place in the caller's own list
};

struct PickerSpec {
    QString title;
    QString searchLabel; // also the hint
    int minChars = 3;
    QStringList buttons{QStringLiteral("CLOSE")};
    // The caller's shown list: read at opening and after each tap, written by the search.
    std::function<QList<PickEntry>()> shown;
    std::function<void(const QList<PickEntry> &)> setShown;
    std::function<QList<PickEntry>()> base;
    std::function<void(const PickEntry &)> choose;
    std::function<bool(const PickEntry &)> isChosen;
    std::function<void(const QString &caption)> onButton;
};

// The entries of `base` the rule leaves for `text`, or `current` for a text
// of 1 to minChars-1 characters.
QList<PickEntry> searchEntries(const QList<PickEntry> &base, const QList<PickEntry> &current, const QString &text,
                               int minChars);

ui::ChoiceDialog *openPicker(QWidget *context, const PickerSpec &spec);

} // namespace orvane::workorders
