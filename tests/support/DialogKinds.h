#pragma once

// One dialog of each kind the kit has, opened over a page as its screens
// open them, for the tests that check what every dialog shares (it belongs
// to its page, waits while another page covers it, dims the window).

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace orvane::testing {

// One open dialog of a kind, and how to press its first button as a person
// would; what its callbacks did goes into `ran`.
struct OpenedDialog {
    QPointer<QDialog> dialog;
    QPointer<QWidget> card;
    std::function<bool()> pressButton;
    // The kinds with a field: types into it as a person would, and reads
    // back what it holds now (empty functions for the kinds without one).
    std::function<void()> enter = {};
    std::function<QString()> entered = {};
    // What the press of its button hands on after enter() ("" when it hands
    // nothing of the entry on).
    QString enteredOutcome = {};
};

// The kinds: "message alert", "confirm alert", "plain dialog", "card dialog"
// (with a remark field), "choice dialog" (with a search field), "date
// picker" (its typed view), "calendar", "time picker" (and the card and
// choice dialogs that a tap outside does not close).
const QStringList &dialogKinds();
OpenedDialog openDialogKind(const QString &kind, QWidget *context, QStringList *ran);

} // namespace orvane::testing
