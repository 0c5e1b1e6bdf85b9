#pragma once

// The card dialog of the sales, booking and payment-term screens: an
// optional black title bar (or a plain heading with a rule), the caller's
// body and a row of equal buttons. Opened non-blocking; a tap beside the card
// (or Escape) closes it when the options allow. finished() tells every
// closing.

#include "ui/CardDialog.h"

#include <functional>

class QPushButton;

namespace orvane::ui {

class SalesDialog : public CardDialog {
    Q_OBJECT
public:
    struct Options {
        QString title;              // empty: no title bar
        bool darkTitle = true;      // black bar with white text, else a bold heading on white
        bool closeOnOutsideTap = true;
        bool cancelIcon = false;    // a cross at the right of the title that closes the dialog
        int width = 460;            // the card's width (0: as the body needs)
        QString objectName;
    };
    enum class Look { Black, Red, Green, Outline };

    static SalesDialog *open(QWidget *context, const Options &options, QWidget *body);

    // A button of the bottom row (equal widths); `closes`: the dialog closes first.
    QPushButton *addButton(const QString &caption, std::function<void()> onTap, bool closes = true, Look look = Look::Black);
    // The caller's body widget (the card's body layout holds it).
    QWidget *body() const { return m_body; }

private:
    SalesDialog(QWidget *context, const Options &options);
    QWidget *m_body = nullptr;
};

} // namespace orvane::ui
