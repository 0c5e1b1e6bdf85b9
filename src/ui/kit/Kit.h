#pragma once

// The shared controls every screen is made of: black and white, full-width
// buttons 50 high, one text style.

#include "ui/HeaderBar.h"
#include "ui/Look.h"
#include "ui/Theme.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>

class QLayout;
#include <optional>

class QHBoxLayout;

namespace orvane::ui {

// The application font family (a Debian font stands in for the house font).
QString appFontFamily();

// A text that ends in "…" by design (a long name cut on one line where the
// page's layout asks for it) carries this mark, so that the checks which
// find cut texts let it be; every other text is shown whole.
inline constexpr char kElidesProperty[] = "orvaneElides";
void markElides(QWidget *widget, bool elides = true);
bool elidesOnPurpose(const QWidget *widget);

// What the kit has broken into lines since the program started: how many
// layouts (one paragraph at one width each) and how many characters they
// held. Tests check with it that a text is laid out once for each width it
// is shown at.
struct TextLayoutWork {
    quint64 layouts = 0;
    quint64 characters = 0;
};
TextLayoutWork textLayoutWork();

// A text: size fixed in pixels (the system text size does not enlarge it),
// black by default, ellipsis when it does not fit (unless wrapping), letter
// spacing 0, always plain text (a server text is never read as markup).
// text() keeps the whole text; only the painting is shortened, with the whole
// text as tooltip. The underline takes the text colour; `height` is the line
// height factor of wrapped text.
class AppText : public QLabel {
    Q_OBJECT
public:
    struct Style {
        qreal fontSize = 14;
        QColor color = Qt::black;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        int weight = 400; // 100..900
        bool underline = false;
        qreal height = 1.0;
        bool wrap = false; // false: one line with ellipsis
        // What a line that does not fit shows (ElideNone: cut at the edge).
        Qt::TextElideMode overflow = Qt::ElideRight;
    };
    explicit AppText(const QString &text, qreal fontSize = 14, QWidget *parent = nullptr);
    AppText(const QString &text, const Style &style, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString fullText() const { return m_text; }
    void setStyle(const Style &style);
    const Style &style() const { return m_style; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_style.wrap; }
    int heightForWidth(int width) const override;
    // The text as it is painted at the current width (elided when it does not fit).
    QString shownText() const;
    // The lines as they are painted at the current width (one when not wrapping).
    QStringList shownLines() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void refresh();
    void updateTip();
    int lineHeight() const;
    int textAdvance() const;
    // The wrapped lines at a width inside the margins: ranges of m_text.
    using LineRanges = QList<QPair<int, int>>;
    const LineRanges &linesAt(int width) const;
    QString shownLine(const QPair<int, int> &range) const;
    void forgetLines();
    QString m_text;
    Style m_style;
    // Worked out when needed, not for every label made: the width of the text
    // in its font (-1: not yet), and whether the tooltip waits for the label
    // to be shown at its real width.
    mutable int m_advance = -1;
    bool m_tipStale = false;
    // A wrapped text's lines at the last few widths it was measured or
    // painted at (layouts ask for the real width, the size hint's and the
    // narrow ones of a first pass, again and again), newest first; forgotten
    // when the text, the style or the font changes.
    struct Wrapped {
        int width = 0;
        LineRanges lines;
    };
    mutable QList<Wrapped> m_wrapped;
};

// The shape of a kit button: its size, corners, padding and caption. The
// default is the full-width button: 50 high, as wide as its parent allows,
// radius 8, caption size 17.
struct ButtonShape {
    int height = Theme::Metric::ButtonHeight; // 0: the caption's height
    int width = 0;                             // 0: as wide as the layout gives
    qreal radius = Theme::Metric::ButtonRadius;
    int padV = 0;
    int padH = 16;
    qreal fontPx = Theme::Size::Button;
    int weight = Theme::Weight::Regular;
    bool expands = true; // false: as wide as its caption (or `width`)
    bool keepsPolicy = false; // true: the size policy of a plain QPushButton
    bool setsFont = true;     // false: the caption keeps the font it inherits
    // Roles other than the button's own: its fill and caption, an outline, the
    // fill under the pointer and pressed (none: unchanged), and what it shows
    // disabled (none: the kit's greys).
    std::optional<Role> fill, ink, outline, hoverFill, pressedFill, disabledFill, disabledInk, disabledOutline;
    // The caption and outline under the pointer, and a checkable button's look while checked.
    std::optional<Role> hoverInk, hoverOutline, checkedFill, checkedInk, checkedOutline;
    qreal hoverOutlineWidth = 1;
    // While it has the keyboard's focus: a 1 px dotted outline in this role
    // instead of the style's, or (noFocusFrame) no frame of the style's at all.
    std::optional<Role> focusOutline;
    bool focusFrameless = false;
    qreal outlineWidth = 1;
    bool dashedOutline = false;
    bool seeThrough = false; // no fill: what is behind shows (a button on a bar)
    // Each corner's radius (top left, top right, bottom right, bottom left), when they differ.
    std::optional<std::array<qreal, 4>> cornerRadii;
    std::optional<std::array<int, 4>> padding4; // top, right, bottom, left, when not pad(v, h)
    // A rule along one side only ("top", "bottom", "left", "right") instead of an outline.
    QString edgeSide;
    qreal edgeWidth = 1;
    Role edgeRole = Role::Divider;
    bool leftText = false;   // the caption at the left end (a link, a row)
    bool rightText = false;  // or at the right end (a figure)
    bool underline = false;  // the caption underlined
    // The caption's size and weight written in the look instead of set as the
    // widget's font (0: the size it inherits), so rules for the same button
    // elsewhere keep working; `captionWeight` alone keeps the inherited size.
    bool captionInLook = false;
    bool underlineOnHover = false; // the caption underlined under the pointer
    bool appFamily = false;        // the caption's family written in the look too (over a parent's rule)
    int minHeight = 0;             // a least height in the look (0: none)
    // A look while a dynamic property of the button is true ("selectedLook",
    // "empty"): other fill, caption or weight.
    struct PropertyState {
        QString property;
        std::optional<Role> fill, ink;
        int weight = -1;
    };
    QList<PropertyState> propertyStates;
    // The look's selector: a kit look also dresses a QToolButton, or only the
    // buttons of one name under a widget that holds many ("QPushButton#rowButton").
    QString selector = QStringLiteral("QPushButton");

    // Builders, for a shape written where the button is made.
    ButtonShape &sized(int w, int h) { width = w; height = h; expands = false; return *this; }
    ButtonShape &tall(int h) { height = h; return *this; }
    ButtonShape &corners(qreal r) { radius = r; return *this; } // negative: no rule
    ButtonShape &cornersEach(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
    {
        cornerRadii = std::array<qreal, 4>{topLeft, topRight, bottomRight, bottomLeft};
        return *this;
    }
    ButtonShape &pad(int v, int h) { padV = v; padH = h; padding4.reset(); return *this; } // negative: no rule
    ButtonShape &padEach(int top, int right, int bottom, int left)
    {
        padding4 = std::array<int, 4>{top, right, bottom, left};
        return *this;
    }
    ButtonShape &text(qreal px, int w = Theme::Weight::Regular) { fontPx = px; weight = w; return *this; }
    // The caption's size and weight in the look (see captionInLook); px 0: the inherited size.
    ButtonShape &caption(qreal px, int w = -1)
    {
        fontPx = px;
        weight = w;
        captionInLook = true;
        setsFont = false;
        return *this;
    }
    ButtonShape &hugging() { expands = false; return *this; }
    ButtonShape &plainWidth() { expands = false; keepsPolicy = true; return *this; }
    ButtonShape &inheritsFont() { setsFont = false; return *this; }
    ButtonShape &roles(Role fillRole, Role inkRole) { fill = fillRole; ink = inkRole; return *this; }
    ButtonShape &inked(Role inkRole) { ink = inkRole; return *this; }
    ButtonShape &outlined(Role role, qreal width = 1) { outline = role; outlineWidth = width; return *this; }
    ButtonShape &dashed() { dashedOutline = true; return *this; }
    ButtonShape &clearFill() { seeThrough = true; return *this; }
    ButtonShape &edge(const QString &side, qreal px, Role role)
    {
        edgeSide = side;
        edgeWidth = px;
        edgeRole = role;
        return *this;
    }
    ButtonShape &alignLeft() { leftText = true; rightText = false; return *this; }
    ButtonShape &alignRight() { rightText = true; leftText = false; return *this; }
    ButtonShape &underlined() { underline = true; return *this; }
    ButtonShape &underlinedOnHover() { underlineOnHover = true; return *this; }
    ButtonShape &inAppFamily() { appFamily = true; return *this; }
    ButtonShape &atLeast(int px) { minHeight = px; return *this; }
    ButtonShape &whenProperty(const QString &property, std::optional<Role> fillRole, std::optional<Role> inkRole,
                              int weightWhenSet = -1)
    {
        propertyStates.append({property, fillRole, inkRole, weightWhenSet});
        return *this;
    }
    ButtonShape &hover(Role role) { hoverFill = role; return *this; }
    ButtonShape &hoverText(Role role) { hoverInk = role; return *this; }
    ButtonShape &hoverOutlined(Role role, qreal width = 1)
    {
        hoverOutline = role;
        hoverOutlineWidth = width;
        return *this;
    }
    ButtonShape &pressed(Role role) { pressedFill = role; return *this; }
    ButtonShape &whenChecked(std::optional<Role> fillRole, std::optional<Role> inkRole,
                             std::optional<Role> outlineRole = std::nullopt)
    {
        checkedFill = fillRole;
        checkedInk = inkRole;
        checkedOutline = outlineRole;
        return *this;
    }
    ButtonShape &whenDisabled(std::optional<Role> fillRole, std::optional<Role> inkRole,
                              std::optional<Role> outlineRole = std::nullopt)
    {
        disabledFill = fillRole;
        disabledInk = inkRole;
        disabledOutline = outlineRole;
        return *this;
    }
    ButtonShape &whenFocused(Role dottedOutline) { focusOutline = dottedOutline; return *this; }
    ButtonShape &noFocusFrame() { focusFrameless = true; return *this; }
    ButtonShape &toolButton() { selector = QStringLiteral("QToolButton"); return *this; }
};

// The filled button: Primary with its caption in OnPrimary; disabled (while
// its request is in flight) it turns PrimaryDisabled.
class PrimaryButton : public QPushButton {
    Q_OBJECT
public:
    explicit PrimaryButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {},
                           const ButtonShape &shape = {});
    // The button's look (for a control that draws like it).
    static QList<Look> look(const ButtonShape &shape, Role fill = Role::Primary, Role ink = Role::OnPrimary);
};

// The outlined button: a 1 px Primary outline and a bold Primary caption on
// `fill` (the card by default).
class OutlinedButton : public QPushButton {
    Q_OBJECT
public:
    explicit OutlinedButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {},
                            const ButtonShape &shape = ButtonShape().text(Theme::Size::Button, Theme::Weight::Bold),
                            Role fill = Role::Card);
    static QList<Look> look(const ButtonShape &shape, Role fill = Role::Card, Role ink = Role::Primary);
};

// The full-width filled button (PrimaryButton with the default shape).
class SimpleButton : public PrimaryButton {
    Q_OBJECT
public:
    explicit SimpleButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {});
};

// The full-width outlined button, bold caption.
class BorderButton : public OutlinedButton {
    Q_OBJECT
public:
    explicit BorderButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {},
                          Role fill = Role::Card);
};

// A button on a dark bar (a title bar's "Share", "Overview"): its caption and
// outline in OnPrimary over the bar, no fill of its own.
class BarButton : public QPushButton {
    Q_OBJECT
public:
    explicit BarButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {},
                       const ButtonShape &shape = defaultShape());
    static QList<Look> look(const ButtonShape &shape = defaultShape());
    static ButtonShape defaultShape();
};

// A push button that reads as a link or a text action: its caption in `ink`
// (Link by default), no fill, no outline, no padding unless the shape has one.
class LinkButton : public QPushButton {
    Q_OBJECT
public:
    explicit LinkButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {},
                        const ButtonShape &shape = defaultShape(), Role ink = Role::Link);
    static QList<Look> look(const ButtonShape &shape = defaultShape(), Role ink = Role::Link);
    // Caption height, hugging its caption, the inherited font, no padding.
    static ButtonShape defaultShape();
};

// The look of an icon-only tool button: nothing but its icon (no fill, no
// outline), or the shape's fill and outline around it.
// The default leaves the corners and padding to the style (corners(-1), pad(-1, -1)).
QList<Look> toolButtonLook(const ButtonShape &shape = ButtonShape().toolButton().clearFill().corners(-1).pad(-1, -1));

// A labelled text field on a white box (radius 8) with an outline of radius 5:
// grey 0.8 while enabled and unfocused, black 1.5 while focused, black 1.0
// when disabled, red while it shows a validation error. Text size 16.
// The placeholder is the label until the field first changes focus (gained
// or lost), then `hint`; submitting (Enter) shows the label again, drops the
// focus and hands it to the next field. It never takes the focus by itself.
// Forms: validate()/save() one field, validateFields()/saveFields() all under a widget.
class FloatTextInputField : public QLineEdit {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString &)>; // error text or nothing
    using Saver = std::function<void(const QString &)>;
    FloatTextInputField(const QString &label, const QString &hint = {}, QWidget *parent = nullptr);

    // A text the field starts with ("+91 - "): reaching the field by Tab or
    // Enter selects what follows it, never the prefix itself, so typing does
    // not replace it.
    void setKeptPrefix(const QString &prefix) { m_prefix = prefix; }
    void setNextField(QWidget *next) { m_next = next; }
    QWidget *nextField() const { return m_next; }
    void setFieldValidator(Validator v) { m_validator = std::move(v); }
    void setOnSaved(Saver s) { m_saver = std::move(s); }
    // Runs the validator; shows and returns the error (nothing when valid).
    std::optional<QString> validate();
    // Runs the save action with the current text.
    void save();
    QString label() const { return m_label; }
    QString hint() const { return m_hint; }
    bool hasFocusChanged() const { return m_focusChanged; }
    // The error label shown under the field (owned by the caller's layout, may be null).
    void setErrorLabel(QLabel *label) { m_error = label; }
    bool showsError() const { return m_hasError; }

    // The outline as it is drawn now (tests and screenshots).
    QColor outlineColor() const;
    qreal outlineWidth() const;

Q_SIGNALS:
    // Enter was pressed: the field has handed on the focus.
    void submitted();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void updateHint();
    void setErrorShown(bool shown);
    QString m_label;
    QString m_hint;
    QString m_prefix;
    QPointer<QWidget> m_next;
    Validator m_validator;
    Saver m_saver;
    QPointer<QLabel> m_error;
    bool m_focusChanged = false;
    bool m_hasError = false;
};

// Validates every FloatTextInputField under `root` (all of them, so each shows
// its error); true when none has one. saveFields runs every save action.
bool validateFields(QWidget *root);
void saveFields(QWidget *root);

// A detail row: title (300 wide), a dash, the value, an optional sub-value and button.
struct RowThreeTextOptions {
    QString buttonText;
    bool isActionButtonBlack = false;
    std::function<void()> onTapButton;
    QString titleSubValue;
    QColor titleSubValueColor = Qt::black;
    QColor titleValueColor = Qt::black;
};
QWidget *rowThreeText(const QString &title, const QString &value, const RowThreeTextOptions &options = {},
                      QWidget *parent = nullptr);

// A row: the title in bold size 20, then the caller's controls.
QWidget *cardTitleIcon(const QList<QWidget *> &controls, const QString &title, QWidget *parent = nullptr);

// "Retry" in the black, rounded style of the failure pages.
QPushButton *retryButton(QWidget *parent, int width = 140, int height = 40);

// What a page shows when its content could not be loaded: the error icon, the
// message (size 16, centred) and "Retry", centred in the panel. The button is
// handed back through `retry` for the caller to connect.
QWidget *loadFailurePanel(const QString &message, QWidget *parent, QPushButton **retry);

// Empties a layout before it is filled again: its widgets are hidden and taken
// out of their parent at once (so the old and the new rows never show, or are
// found, together) and deleted later; a nested layout is emptied the same way.
// The last `keepLast` items stay (a closing stretch).
void clearLayout(QLayout *layout, int keepLast = 0);
// A second, smaller line under the panel's message that says what went wrong
// (net/RequestFailure.h); an empty text hides it.
void setLoadFailureDetail(QWidget *panel, const QString &detail);

// A white rounded card with a light border, the container of list rows.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr);
};

// A flat icon button with one of our icons (see Theme.h), a tooltip and an
// accessible name. A light icon is taken to stand on a dark bar: under the
// pointer it gets the theme's faint light panel instead of the style's own.
QToolButton *iconButton(const QString &iconName, const QString &tooltip, int iconSize = 24,
                        const QColor &color = Qt::black, QWidget *parent = nullptr);

// The black title bar of the full-window viewers: the header bar with its
// back arrow, kept 8 px from the right edge, icon actions 2 px apart and the
// title on three fifths of the width.
class ViewerTitleBar : public HeaderBar {
    Q_OBJECT
public:
    explicit ViewerTitleBar(const QString &title, QWidget *parent = nullptr);
    // Adds a white icon button at the right (in call order) and returns it.
    QToolButton *addAction(const QString &iconName, const QString &tooltip, int iconSize = 24)
    {
        return addIconAction(iconName, tooltip, iconSize);
    }
};

// A short message at the bottom of a window that goes away by itself.
class SnackBar : public QWidget {
    Q_OBJECT
public:
    // Shows `text` over the bottom of `context`'s window for `ms` milliseconds
    // (a newer snack bar replaces an older one), on `background` (the dark
    // grey when not given; SnackBar::errorRed() for a failure).
    static SnackBar *showMessage(QWidget *context, const QString &text, int ms = 4000, const QColor &background = QColor());
    // The snack bar showing on `context`'s window, if any.
    static SnackBar *current(QWidget *context);
    static QColor errorRed() { return Theme::color(Role::Alert); }
    QString text() const { return m_text; }
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    SnackBar(QWidget *window, const QString &text, const QColor &background);
    void place();
    QString m_text;
    QColor m_background;
};

// A page header: back arrow (optional), title, room for actions at the right.
class PageHeader : public QWidget {
    Q_OBJECT
public:
    explicit PageHeader(const QString &title, bool showBack = true, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    void addAction(QWidget *w);
    QPushButton *backButton() const { return m_back; }

Q_SIGNALS:
    void backClicked();

private:
    AppText *m_title;
    QPushButton *m_back = nullptr;
    QHBoxLayout *m_row;
};

} // namespace orvane::ui
