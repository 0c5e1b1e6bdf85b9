#pragma once

// A white card in the middle of the dimmed window (on ui::OverlayDialog): an
// optional title row (a black band with a white title, or a bold heading on
// white, optionally with a cross that closes), a body that scrolls once the
// card would be taller than the window, and a row of buttons (centred, or
// equal parts of the row). It opens non-blocking and deletes itself when
// closed; a tap beside the card or Escape closes it when the options allow.
// finish() closes it once, however it closes: closing() runs, closed() and
// finished() follow.

#include "ui/OverlayDialog.h"
#include "ui/Theme.h"

#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace orvane::ui {

class CardDialog : public OverlayDialog {
    Q_OBJECT
public:
    enum class TitleLook {
        Band,        // black band across the top, white title
        Heading,     // bold black title on the card
        HeadingRule, // the heading with a grey rule under it
    };

    struct Options {
        QString title;         // empty: no title row
        TitleLook titleLook = TitleLook::Band;
        int titleSize = 17;    // pixels
        int titleWeight = 700;
        int titleHeight = 0;   // the title row's least height (0: as the text needs)
        QMargins titleMargins{16, 12, 16, 12};
        bool closeIcon = false;       // a cross at the right of the title that closes
        QWidget *header = nullptr;    // stands in for the title row (the dialog takes it)

        int width = 0;         // the card's fixed width (0: as the content needs)
        int maxWidth = 0;      // 0: none
        int radius = 10;
        QMargins margins{0, 0, 0, 0}; // inside the card, around title, body and buttons
        int spacing = 0;              // between title, body and buttons

        QMargins bodyMargins{20, 16, 20, 20};
        int bodySpacing = 10;

        bool buttonsFill = false;     // equal parts of the row, else centred
        QMargins buttonMargins{16, 0, 16, 16};
        int buttonSpacing = 16;
        int buttonHeight = 44;
        int buttonWidth = 0;          // fixed width (0: at least 110)
        int buttonFontSize = 15;

        bool closeOnOutsideTap = true; // also Escape
        int scrimAlpha = 150;
        QSize standAloneSize{900, 700};
        QString objectName;
    };

    // How a button of the row looks: a fill with its caption, or a frame.
    struct ButtonLook {
        Role fill = Role::Primary;
        Role text = Role::OnPrimary;
        bool framed = false; // on Surface with a frame and caption in `text`
        static ButtonLook black() { return {}; }
        static ButtonLook outline(Role colour = Role::Ink) { return {Role::Surface, colour, true}; }
        static ButtonLook filled(Role fill, Role text = Role::OnPrimary) { return {fill, text, false}; }
    };

    CardDialog(QWidget *context, const Options &options);

    // Opens it (non-blocking) over the window.
    void present();

    QWidget *card() const { return m_card; }
    // The body's layout (in the scrolling part of the card).
    QVBoxLayout *body() const { return m_body; }
    QWidget *bodyWidget() const { return m_bodyWidget; }
    QScrollArea *bodyScroll() const { return m_scroll; }
    QString title() const { return m_options.title; }
    const Options &options() const { return m_options; }

    // A button of the row; `closes`: the dialog closes before `onTap` runs.
    // Clicks after the dialog finished do nothing.
    QPushButton *addButton(const QString &caption, std::function<void()> onTap, ButtonLook look = ButtonLook::black(),
                           bool closes = false);
    // By the caption it was added with (a busy button may show none).
    QPushButton *button(const QString &caption) const;
    QStringList buttonTexts() const { return m_captions; }
    // Presses a button as a click would; false when there is none of that caption,
    // it is disabled or the dialog has finished.
    bool press(const QString &caption);

    // Closes it without a result; safe to call twice.
    void finish();
    bool finished() const { return m_done; }
    void setCloseOnOutsideTap(bool on) { m_options.closeOnOutsideTap = on; }

Q_SIGNALS:
    void closed();

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;
    void dropCallbacks() override;
    // Runs once when the dialog closes, however it closes (not when its opener went).
    virtual void closing() {}

private:
    void buildTitle(QVBoxLayout *into);

    Options m_options;
    QWidget *m_card = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_bodyWidget = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_buttonRow = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QList<QPushButton *> m_buttonList;
    QStringList m_captions; // of m_buttonList, in order
    bool m_done = false;
};

} // namespace orvane::ui
