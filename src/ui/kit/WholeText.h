#pragma once

// Keeping texts whole.
//  - A field's hint: a line edit shortens its placeholder to "…" when it is
//    narrower than the hint, so a field whose hint must be read is kept at
//    least that wide.
//  - A text that wraps: it breaks only between words, never inside one, so it
//    is kept at least as wide as its widest word.
//  - A panel that cuts off what does not fit under it (a dashboard card's
//    content area) says so, so that the checks which find cut texts know a
//    text crossing its foot is cut by design.

#include <QString>

class QFont;
class QLineEdit;
class QWidget;

namespace orvane::ui {

class AppText;

// The width of the widest word of `text` in `font`: what a line needs so that
// wrapping never breaks inside a word. The blanks a paragraph starts with
// belong to its first word (a wrapped line keeps them).
int widestWordWidth(const QFont &font, const QString &text);

// Makes `text` wrap at word boundaries and keeps it at least as wide as its
// widest word (its minimum width), so no layout makes it break a word.
void keepWordsWhole(AppText *text);

// A widget that cuts off, at its foot, what does not fit in its height, as its
// page asks, carries this mark; a text that crosses only its foot is cut by
// design. Everything inside it, and every other edge, still counts.
inline constexpr char kClipsAtFootProperty[] = "orvaneClipsAtFoot";
void markClipsAtFoot(QWidget *widget, bool clips = true);
bool clipsAtFootOnPurpose(const QWidget *widget);

// The width `field` needs to show its placeholder whole, with its frame, its
// style sheet's padding and its text margins.
int placeholderWidth(QLineEdit *field);

// Makes `field` never narrower than placeholderWidth() (its minimum width).
void keepPlaceholderWhole(QLineEdit *field);

} // namespace orvane::ui

#include <QWidget>

class QBoxLayout;

namespace orvane::ui {

// A line of controls whose trailing ones move under the leading one when the
// line is too narrow for all of them side by side, so that no button or hint
// is cut; beside each other again once there is room. The leading control
// takes the spare width.
class FoldingRow : public QWidget {
public:
    FoldingRow(QWidget *leading, const QList<QWidget *> &trailing, QWidget *parent = nullptr, int spacing = 10);

    bool folded() const;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int sideBySideWidth() const;
    void fitTo(int width);

    QWidget *m_leading = nullptr;
    QWidget *m_trailing = nullptr;
    QBoxLayout *m_lay = nullptr;
};

} // namespace orvane::ui
