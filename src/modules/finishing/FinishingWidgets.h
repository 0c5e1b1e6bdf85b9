#pragma once

// Controls the finishing screens share.

#include <QString>

class QPushButton;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::finishing {

// A white action at the right of the screens' black title bar ("Checklist",
// "Add/Edit Work Type"), added to `bar` in call order.
QPushButton *titleBarAction(const QString &text, ui::TitleBar *bar);

} // namespace orvane::finishing
