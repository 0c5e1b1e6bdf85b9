#pragma once

// The dialogs of the sales screens: a white card in the middle of the dimmed
// window, an optional black title bar (or a plain heading) over the caller's
// body, and a row of buttons. Opened non-blocking; a tap beside the card (or
// Escape) closes it when the options allow. finished() tells every closing.

#include "ui/OverlayDialog.h"
#include <QHash>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace orvane::sales {

class SalesDialog : public ui::OverlayDialog {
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
    // Presses a button as a click would; false when there is none of that caption or it is disabled.
    bool press(const QString &caption);
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }
    QWidget *card() const { return m_card; }
    QWidget *body() const { return m_body; }
    QString title() const { return m_options.title; }
    // Closes the dialog (finished() follows).
    void finish();
    // Closes on an outside tap from now on, or not.
    void setCloseOnOutsideTap(bool on) { m_options.closeOnOutsideTap = on; }

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;

private:
    SalesDialog(QWidget *window, const Options &options, QWidget *body);
    Options m_options;
    QWidget *m_card = nullptr;
    QWidget *m_body = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    bool m_done = false;
};

} // namespace orvane::sales
