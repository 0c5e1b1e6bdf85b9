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
};

// The kinds: "message alert", "confirm alert", "plain dialog", "card dialog",
// "choice dialog", "date picker", "calendar", "time picker" (and the card and
// choice dialogs that a tap outside does not close).
const QStringList &dialogKinds();
OpenedDialog openDialogKind(const QString &kind, QWidget *context, QStringList *ran);

} // namespace orvane::testing
