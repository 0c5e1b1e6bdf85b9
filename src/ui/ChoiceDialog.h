#pragma once

// The list dialog of every picker: a black title bar, an optional search
// field, a scrolling list of lines (a text, an optional second line under it,
// a mark at the right and a thin rule below), and black buttons. It opens
// non-blocking over the dimmed window; a tap outside the card (or Escape)
// closes it when allowed.
//
// The keyboard: Down from the search field (or from the card, without one)
// enters the list at the chosen line (else the first), Up and Down move through it, Enter or Space taps the
// current line as a click does, and Enter in the search field taps the one
// line a search left. Tab goes search field, list, buttons. An assistive
// technology's "Toggle" on a line taps it too.
//
// The dialog shows the caller's lines and marks; the caller keeps its own
// choice and says, line by line, what a tap does (OnLine). Searching filters
// the shown lines by a rule given as options (from how many characters it
// acts, how a line matches); what a search left can be handed back at the
// next opening, for pickers whose filtered list outlives the dialog.
//
// Users: the RCC pickers (drawings to print, tower, reporting to), the
// work-order type, company and unit pickers, the purchase-order requirement
// type, slab and unit dialogs, the sales pickers (tenant, flats, unit type,
// channel partner) and the lead form's selection dialogs.

#include "ui/ChoiceMarks.h"

#include "ui/OverlayDialog.h"
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace orvane::ui {

class ChoiceLineModel;

class ChoiceDialog : public OverlayDialog {
    Q_OBJECT
public:
    struct Line {
        Line(const QString &text = {}, bool marked = false, const QString &subtitle = {}, bool enabled = true)
            : text(text), marked(marked), subtitle(subtitle), enabled(enabled)
        {
        }
        QString text;
        bool marked = false;
        QString subtitle;    // a second, smaller line under the text (e.g. "Available Vendors (4)")
        bool enabled = true; // false: drawn grey, a tap does nothing
        QString keywords;    // more text a search rule may match (a phone number), never shown
    };
    // Builds plain lines from texts and marks (missing marks are false).
    static QList<Line> linesOf(const QStringList &texts, const QList<bool> &marks = {});

    enum class Selection {
        Multi,  // a tap changes the tapped line only
        Single, // a line that becomes marked unmarks every other line
    };

    struct Search {
        bool shown = false;
        QString label; // shown in the empty field until it first takes the focus
        QString hint;  // shown in the empty field after that
        // Empty text shows every line; a text of at least minChars characters
        // shows the lines that match; a shorter text leaves the list as it is.
        int minChars = 0;
        // Whether a line matches a search text; default: the line's text in
        // lower case contains the search text in lower case.
        std::function<bool(const Line &line, const QString &text)> matches;
        bool clearButton = false; // a cross that empties the field while it holds text
        int height = 40;
        // The field's text and the shown lines at opening (what the last search
        // left, see OnSearch); nothing: an empty field over every line.
        QString text;
        std::optional<QList<int>> shownLines;
    };

    struct Options {
        QString title;
        QList<Line> lines;
        ChoiceMark mark = ChoiceMark::CheckCircle;
        Selection selection = Selection::Multi;
        Search search;
        QStringList buttons;
        // Buttons that leave the dialog open: their callback runs with the
        // dialog still shown and closes it (finish()) when its work is done,
        // such as a submit that waits for the server's answer.
        QStringList openButtons;
        // One black bar across the bottom of the card per button instead of
        // black buttons centred side by side.
        bool fullWidthButtons = false;
        // The width of each centred button (0: its caption's, at least 120).
        int buttonWidth = 0;
        // A framed button shown in place of the list while no line is shown
        // ("ADD CUSTOM TYPE"); pressing it closes the dialog like a button.
        QString emptyAction;
        bool closeOnOutsideTap = true;
        // Escape closes it also where a tap outside may not (the keyboard's back key).
        bool closeOnEscape = false;
        // The size of the search field and the list together...
        QSize contentSize = QSize(400, 240);
        // ...or, when set, the card's size as a fraction of the window's (2/3, 2/3).
        QSizeF windowFraction;
        int lineFontSize = 16;
        QColor subtitleColor = choiceBlue();
        // The ring of an unchosen circle mark (invalid: the usual grey).
        QColor emptyMarkColor;
        // Off: the title in bold black text on the card, without the black band.
        bool titleBand = true;
    };

    // A tap on line `line` (its index in Options::lines, whatever the search
    // shows): returns the line's new mark. It may close the dialog (finish()).
    // Without a callback a tap flips the mark.
    using OnLine = std::function<bool(ChoiceDialog *dialog, int line)>;
    // A button (or the empty-list action): the dialog has closed when it runs,
    // unless the button is one of Options::openButtons.
    using OnButton = std::function<void(const QString &caption)>;
    // Every change of the search text, with the lines it leaves shown.
    using OnSearch = std::function<void(const QString &text, const QList<int> &shownLines)>;

    // Opens the dialog over `context`'s window. It deletes itself when closed;
    // finished() is emitted however it closes (button, outside tap, Escape).
    static ChoiceDialog *open(QWidget *context, const Options &options, OnLine onLine, OnButton onButton,
                              OnSearch onSearch = {});

    QString title() const { return m_options.title; }
    void setTitle(const QString &title);
    // Texts and marks of every line (not only the shown ones).
    QStringList lines() const;
    QList<bool> marks() const;
    const QList<Line> &allLines() const { return m_options.lines; }
    // Replaces the lines (the list changed while the dialog is open); the
    // current search text is applied to them.
    void setLines(const QList<Line> &lines);
    void setMarks(const QList<bool> &marks);
    // Indices (into lines()) of the lines the list shows, in order.
    QList<int> shownLines() const { return m_shown; }
    QString searchText() const;
    QLineEdit *searchField() const { return m_search; }
    QListView *listView() const { return m_view; }
    QWidget *card() const { return m_card; }
    QStringList buttonTexts() const;
    bool emptyActionShown() const;

    // What a user's tap does, for tests and keyboard use: a tap on a shown,
    // enabled line; a press of a button or of the shown empty-list action.
    bool tapLine(int line);
    bool press(const QString &caption);
    // Closes the dialog without running any button.
    void finish();

protected:
    void reject() override;
    void outsideTapped() override;
    void escapePressed() override;
    void windowChanged() override;
    void dropCallbacks() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ChoiceDialog(QWidget *context, const Options &options, OnLine onLine, OnButton onButton, OnSearch onSearch);
    void applySearch(const QString &text);
    QList<int> matching(const QString &text) const;
    void refreshList();
    void placeCard();
    // Down from the search field: the chosen line of the list, else its first.
    void enterList(Qt::FocusReason reason = Qt::TabFocusReason);

    Options m_options;
    OnLine m_onLine;
    OnButton m_onButton;
    OnSearch m_onSearch;
    QList<int> m_shown;
    QWidget *m_card = nullptr;
    QWidget *m_content = nullptr; // the search field and the list
    QLabel *m_title = nullptr;
    QLineEdit *m_search = nullptr;
    QListView *m_view = nullptr;
    ChoiceLineModel *m_model = nullptr;
    QPushButton *m_emptyAction = nullptr;
    QWidget *m_emptyBox = nullptr; // holds m_emptyAction
    QList<QPushButton *> m_buttons;
    bool m_done = false;
};

} // namespace orvane::ui
