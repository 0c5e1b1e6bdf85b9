/*
 * Measures the text that visible widgets draw against the room they give it, and reports each
 * misfit as one readable line. cutTextProblems walks a widget tree and picks a measuring function
 * by widget type; that function returns a Finding, which holds a complaint and the rectangle the
 * text takes. Only when there is no complaint does the rectangle go on to cuttingParent, which
 * follows it up through the parents. scrolledMessageProblems works apart from this and asks
 * whether a shown scroll bar could have been spared. textProblemsOnShow runs both over the visible
 * windows and joins their lines. Nothing is stored between calls and sizes are read as they stand,
 * so layouts must have settled before a check.
 */
#include "TextChecks.h"

#include "TestSupport.h"
#include "ui/kit/Kit.h"
#include "ui/kit/WholeText.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace orvane::testing {

namespace {

// A glyph's ink rarely reaches the font's full ascent and descent: a box one
// pixel shorter than the font's height still shows the whole line.
constexpr int kHeightSlack = 1;

// Names a widget by itself and up to three parents, outermost first, for example
// "QWidget/QFrame#card/QLabel". The name is part of the line that textProblemsOnShow compares, so
// like widgets under like parents get the same name.
QString textWho(const QWidget *w)
{
    QStringList chain;
    for (const QWidget *p = w; p && chain.size() < 4; p = p->parentWidget()) {
        const QString name = p->objectName().isEmpty() ? shortClassName(p) : shortClassName(p) + QLatin1Char('#') + p->objectName();
        chain.prepend(name);
    }
    return chain.join(QLatin1Char('/'));
}

// Line breaks become a visible \n first, so a problem stays on one line, and the length is taken
// after that. A text of 61 characters is cut to 57 plus three dots, 60 in all.
QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    if (t.size() > 60)
        t = t.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Whether `area` scrolls its content that way (a viewport cuts nothing it can scroll to).
bool scrollsVertically(const QAbstractScrollArea *area) { return area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff; }
// Both helpers read the policy and not the bar itself: an area whose bar is hidden because
// everything fits still counts as one that scrolls.
bool scrollsSideways(const QAbstractScrollArea *area) { return area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff; }

// The first parent (up to the window) outside which part of `box` (in `w`'s
// coordinates) lies; null when every parent shows all of it, or when one
// shows none of it. A scroll area's viewport cuts only in a direction it
// cannot scroll.
const QWidget *cuttingParent(const QWidget *w, QRect box)
{
    // A default Finding has an empty box: nothing was measured, so nothing can be cut.
    if (box.isEmpty())
        return nullptr;
    const QWidget *child = w;
    // The walk ends at the window. A dialog may have a parent widget, but that parent does not
    // clip it, and a window's pos() is not a position inside its parent.
    for (const QWidget *p = w->parentWidget(); p && !child->isWindow(); child = p, p = p->parentWidget()) {
        // Moves the box from the child's coordinates into the parent's: a box at (4, 2) in a label
        // at (10, 20) lies at (14, 22) in the parent. This has to come before any comparison with
        // the parent's rectangle.
        box.translate(child->pos());
        QRect bounds = p->rect();
        bool viewport = false;
        // The widget that clips scrolled content is the viewport, and the scroll area is the
        // viewport's parent, so the policy is asked one level further up.
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p) {
            viewport = true;
            if (scrollsVertically(area)) {
                // In a direction that scrolls, the bounds take on the box's own edges, so the
                // tests below cannot fail in that direction. The other direction keeps the
                // viewport's real edges.
                bounds.setTop(box.top());
                bounds.setBottom(box.bottom());
            }
            if (scrollsSideways(area)) {
                bounds.setLeft(box.left());
                bounds.setRight(box.right());
            }
        }
        // A text wholly outside a parent is not on show at all (a carousel's
        // next slide, a row scrolled away): only one partly shown is cut.
        if (!bounds.intersects(box))
            return nullptr;
        if (!bounds.contains(box)) {
            // A parent that cuts off at its foot what does not fit, by design
            // (a dashboard card), cuts nothing that crosses only its foot.
            const bool onlyTheFoot = box.left() >= bounds.left() && box.right() <= bounds.right() && box.top() >= bounds.top();
            if (ui::clipsAtFootOnPurpose(p) && onlyTheFoot)
                return nullptr;
            return p;
        }
        if (viewport) {
            // Beyond the viewport, only the part scrolled into view counts.
            box &= p->rect();
            // The text is scrolled out of view altogether. The stretched bounds let it past the
            // intersection test above, so it is sorted out here.
            if (box.isEmpty())
                return nullptr;
        }
    }
    return nullptr;
}

// Where a text of `need` sits in `contents` with `align` (beyond it when it is larger).
QRect placed(const QRect &contents, Qt::Alignment align, QSize need)
{
    // A text larger than the contents keeps its full size and sticks out, which is what lets
    // cuttingParent notice it. Centred, 120 px in a width of 100 starts at -10 and runs 10 px over
    // on both sides.
    QRect r(QPoint(0, 0), need);
    const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = align & Qt::AlignVertical_Mask;
    // QRect::right() is left + width - 1, hence the + 1 for right alignment. In contents from 0
    // with width 100, a text of 30 px starts at 0, at 35 when centred, or at 70 when aligned
    // right.
    int x = contents.left();
    if (h & Qt::AlignRight)
        x = contents.right() + 1 - need.width();
    else if (h & Qt::AlignHCenter)
        x = contents.left() + (contents.width() - need.width()) / 2;
    // With no vertical flag the text is centred vertically; only an explicit top alignment, or
    // another flag not tested here, leaves it at the top.
    int y = contents.top();
    if (v & Qt::AlignBottom)
        y = contents.bottom() + 1 - need.height();
    else if (v & Qt::AlignVCenter || !v)
        y = contents.top() + (contents.height() - need.height()) / 2;
    r.moveTo(x, y);
    return r;
}

// What a measuring function hands back to cutTextProblems. A default one means no complaint and an
// empty box, so it also passes the parent check and yields no line.
struct Finding {
    QString what; // empty: nothing wrong with the text itself
    QRect textBox; // where the text is drawn, in the widget's coordinates
};

// A wrapped text is judged by height alone, a single-line one by elision, then width, then height.
// The first failure is the one reported.
Finding appTextFinding(const ui::AppText *t)
{
    const QRect cr = t->contentsRect();
    const QFontMetrics fm(t->font());
    const QString text = t->fullText();
    const ui::AppText::Style &st = t->style();
    if (st.wrap) {
        // heightForWidth covers the whole widget, so the margins are taken off before comparing
        // with the contents. With a height of 40, contents of 32 and an answer of 48, the text
        // needs 48 - 8 = 40 px, more than 32 + 1, and is reported.
        const int need = t->heightForWidth(t->width()) - (t->height() - cr.height());
        const QRect box = placed(cr, st.align, QSize(cr.width(), need));
        if (need > cr.height() + kHeightSlack)
            return {QStringLiteral("has %1 line(s) of %2 px but is %3 px high").arg(t->shownLines().size()).arg(fm.height()).arg(cr.height()), box};
        return {QString(), box};
    }
    // The text is drawn on one line here, so a line break is measured as a space.
    const int advance = fm.horizontalAdvance(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    const QString shown = t->shownText();
    // The width is capped at the room there is, so the parent check sees only what is drawn and
    // does not blame a parent for text that never reaches it.
    const QRect box = placed(cr, st.align, QSize(qMin(advance, cr.width()), fm.height()));
    // Tested before the width: an elided text is also too wide, and this message tells what is
    // left on show.
    if (shown != text)
        return {QStringLiteral("is elided to %1 (%2 px wide, the text needs %3)").arg(quoted(shown)).arg(cr.width()).arg(advance), box};
    if (advance > cr.width())
        return {QStringLiteral("is cut at the edge (%1 px wide, the text needs %2)").arg(cr.width()).arg(advance), box};
    if (fm.height() > cr.height() + kHeightSlack)
        return {QStringLiteral("is %1 px high, the text needs %2").arg(cr.height()).arg(fm.height()), box};
    return {QString(), box};
}

// Tries four cases in order: shortened by hand, wrapped by QLabel, wrapped by a subclass of its
// own accord, and unwrapped. Each returns, so a later case can rely on the earlier ones not
// applying.
Finding labelFinding(const QLabel *l)
{
    const QRect cr = l->contentsRect();
    const QString text = l->text();
    // A text shortened by hand: "…" where the tooltip has the whole text.
    const qsizetype dots = text.indexOf(QChar(0x2026));
    // An ellipsis alone is not enough, since a text may simply contain one. The tooltip must be
    // longer and begin with the part before it: "Quarterly re…" with the tooltip "Quarterly
    // report" counts as shortened.
    if (dots >= 0 && l->toolTip().size() > text.size() && l->toolTip().startsWith(text.left(dots)))
        return {QStringLiteral("is elided to %1 (the whole text is its tooltip)").arg(quoted(text)), cr};
    if (l->wordWrap()) {
        // This height includes the margins, so it is compared with the label's full height; the
        // box further down takes them off again.
        const int need = l->heightForWidth(l->width());
        if (need > l->height() + kHeightSlack)
            return {QStringLiteral("needs %1 px of height for its lines but is %2 px high").arg(need).arg(l->height()), cr};
        return {QString(), placed(cr, l->alignment(), QSize(cr.width(), need - (l->height() - cr.height())))};
    }
    // Only plain text can be measured with font metrics; in rich text the markup would be counted
    // as characters.
    if (l->hasHeightForWidth() && l->textFormat() == Qt::PlainText) {
        // A label that wraps (and perhaps shortens) its text in its own way:
        // the whole text, wrapped at the label's width, must fit its height.
        const QFontMetrics fm(l->font());
        // The very tall rectangle leaves the wrapping unlimited in height, and the minimum width
        // of 1 keeps it valid when the margins use up the whole label.
        const QRect whole = fm.boundingRect(QRect(0, 0, qMax(1, cr.width()), 1 << 20), int(Qt::TextWordWrap | Qt::AlignLeft), text);
        // The last line needs the font's height, not the space below it.
        const int lines = qMax(1, qRound(qreal(whole.height()) / fm.lineSpacing()));
        // With a line spacing of 19, a font height of 16 and a measured height of 57, there are 3
        // lines and the need is 2 * 19 + 16 = 54 px.
        const int need = (lines - 1) * fm.lineSpacing() + fm.height();
        const QRect box = placed(cr, l->alignment(), QSize(qMin(whole.width(), cr.width()), need));
        // Wrapping breaks between words only, so a result wider than the label means that a single
        // word does not fit.
        if (whole.width() > cr.width())
            return {QStringLiteral("is cut at the edge (%1 px wide, a word needs %2)").arg(cr.width()).arg(whole.width()), box};
        if (need > cr.height() + kHeightSlack)
            return {QStringLiteral("needs %1 px of height for its whole text but is %2 px high").arg(need).arg(cr.height()), box};
        return {QString(), box};
    }
    // The size hint includes the margins, so they are taken off both ways. A hint 110 px wide on a
    // label of 100 px with 92 px of contents needs 102 px, and is cut.
    const QSize need = l->sizeHint() - QSize(l->width() - cr.width(), l->height() - cr.height());
    const QRect box = placed(cr, l->alignment(), need);
    if (need.width() > cr.width())
        return {QStringLiteral("is cut at the edge (%1 px wide, the text needs %2)").arg(cr.width()).arg(need.width()), box};
    if (need.height() > cr.height() + kHeightSlack)
        return {QStringLiteral("is %1 px high, the text needs %2").arg(cr.height()).arg(need.height()), box};
    return {QString(), box};
}

// Compares the caption, plus any icon beside it, with the area the caption has in that kind of
// button. For push buttons, check boxes and radio buttons the style gives that area; the others
// are worked out from the widget's rectangle.
Finding buttonFinding(const QAbstractButton *b)
{
    const QFontMetrics fm(b->font());
    // A caption may hold line breaks; "&" marks a shortcut.
    const QSize size = fm.size(Qt::TextShowMnemonic, b->text());
    QRect contents;
    int need = size.width();
    if (auto *push = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton opt;
        // initFrom fills in only what every widget has, such as state, rectangle and font metrics.
        // The button's own fields must be set by hand for the style to take them into account.
        opt.initFrom(push);
        opt.text = push->text();
        opt.icon = push->icon();
        opt.iconSize = push->iconSize();
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (push->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
        // The icon shares the row with the caption: a caption of 60 px with a 16 px icon needs 60
        // + 16 + 4 = 80 px.
        if (!push->icon().isNull())
            need += push->iconSize().width() + 4;
    } else if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const bool check = qobject_cast<const QCheckBox *>(b) != nullptr;
        // The contents rectangle leaves out the check or radio indicator, so only the room beside
        // it counts.
        contents = b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        if (!b->icon().isNull())
            need += b->iconSize().width() + 4;
    } else if (auto *tool = qobject_cast<const QToolButton *>(b)) {
        const bool iconOnly = tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull();
        // The caption is not drawn, so there is nothing to measure. Without an icon the button is
        // measured even in this style.
        if (iconOnly)
            return {};
        // Only an icon beside the text takes width from it; one above the text does not.
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            need += tool->iconSize().width() + 4;
        contents = tool->rect().adjusted(3, 3, -3, -3);
    } else {
        contents = b->rect();
    }
    const QRect box = placed(contents, Qt::AlignCenter, QSize(qMin(need, contents.width()), size.height()));
    if (need > contents.width())
        return {QStringLiteral("is cut (%1 px for the caption, it needs %2)").arg(contents.width()).arg(need), box};
    if (size.height() > contents.height() + kHeightSlack)
        return {QStringLiteral("is %1 px high inside, the caption needs %2").arg(contents.height()).arg(size.height()), box};
    return {QString(), box};
}

// Measures what the field shows at the moment, its text or else its placeholder, against the room
// left by frame, style and text margins. A typed text wider than the field is reported although
// the user could move through it with the cursor.
Finding lineEditFinding(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    // A field without a frame must pass 0, or the style would take off room for a border that is
    // not drawn.
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    // The text's room as the field lays it out (2 px aside and 1 px above and below).
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    r.adjust(2, 1, -2, -1);
    const QFontMetrics fm(e->font());
    const bool placeholder = e->text().isEmpty();
    // displayText is what is painted, so a password field is measured by its mask characters and
    // not by what was typed.
    const QString text = placeholder ? e->placeholderText() : e->displayText();
    if (text.isEmpty())
        return {};
    const int advance = fm.horizontalAdvance(text);
    const QRect box = placed(r, e->alignment(), QSize(qMin(advance, r.width()), fm.height()));
    if (advance > r.width())
        return {QStringLiteral("%1 does not fit (%2 px for it, it needs %3)")
                    .arg(placeholder ? QStringLiteral("its placeholder is elided: it") : QStringLiteral("its text runs on beyond the field:"))
                    .arg(r.width())
                    .arg(advance),
                box};
    if (fm.height() > r.height() + kHeightSlack)
        return {QStringLiteral("is %1 px high inside, the text needs %2").arg(r.height()).arg(fm.height()), box};
    return {QString(), box};
}

// An editable combo box is passed over because its text sits in a QLineEdit child, which the walk
// in cutTextProblems reaches and measures by itself.
Finding comboFinding(const QComboBox *c)
{
    if (c->isEditable() || c->currentText().isEmpty())
        return {};
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.currentText = c->currentText();
    opt.editable = false;
    opt.frame = c->hasFrame();
    // The style's edit field leaves out the arrow, so the choice is measured against the room it
    // really has. Only the width is checked.
    const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QFontMetrics fm(c->font());
    const int advance = fm.horizontalAdvance(c->currentText());
    const QRect box = placed(r, Qt::AlignLeft | Qt::AlignVCenter, QSize(qMin(advance, r.width()), fm.height()));
    if (advance > r.width())
        return {QStringLiteral("is elided (%1 px for its choice, it needs %2)").arg(r.width()).arg(advance), box};
    return {QString(), box};
}

// An editable text area whose text scrolls inside it.
QString textAreaScrolls(const QAbstractScrollArea *area)
{
    // A range larger than zero means that content lies beyond the viewport. The range is read and
    // not the bar's visibility, so an area with its bars switched off is caught too.
    const QScrollBar *v = area->verticalScrollBar();
    const QScrollBar *h = area->horizontalScrollBar();
    if (v->maximum() > v->minimum())
        return QStringLiteral("scrolls its text up and down inside %1 px").arg(area->viewport()->height());
    if (h->maximum() > h->minimum())
        return QStringLiteral("scrolls its text sideways inside %1 px").arg(area->viewport()->width());
    return {};
}

// Read-only text views are left out here, since scrolling is judged more mildly for them, in
// scrolledMessageProblems.
bool editableText(const QWidget *w)
{
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    return false;
}

} // namespace

// The first type that matches decides how a widget is measured, and a widget yields at most one
// line. A null or hidden root gives an empty list.
QStringList cutTextProblems(QWidget *root)
{
    QStringList out;
    if (!root || !root->isVisible())
        return out;
    // findChildren goes through all levels but leaves out the root itself, hence the prepend.
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    for (QWidget *w : all) {
        // isVisible is false when a parent is hidden, so pages not on show drop out here. A widget
        // that is merely scrolled away still counts as visible and is left to cuttingParent.
        if (!w->isVisible() || ui::elidesOnPurpose(w))
            continue;
        Finding f;
        QString text;
        if (auto *t = qobject_cast<ui::AppText *>(w)) {
            text = t->fullText();
            if (text.trimmed().isEmpty())
                continue;
            f = appTextFinding(t);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            text = l->text();
            // A label that holds a picture is skipped, as its size says nothing about text.
            if (text.trimmed().isEmpty() || !l->pixmap().isNull())
                continue;
            f = labelFinding(l);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            text = b->text();
            if (text.trimmed().isEmpty())
                continue;
            f = buttonFinding(b);
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            text = e->text().isEmpty() ? e->placeholderText() : e->displayText();
            if (text.isEmpty())
                continue;
            f = lineEditFinding(e);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            text = c->currentText();
            f = comboFinding(c);
        } else if (editableText(w)) {
            // editableText has just shown that this is a QTextEdit or a QPlainTextEdit, so the
            // static casts hold: both are scroll areas, and whatever is not the first is the
            // second.
            auto *area = static_cast<QAbstractScrollArea *>(w);
            text = qobject_cast<QTextEdit *>(w) ? static_cast<QTextEdit *>(w)->toPlainText() : static_cast<QPlainTextEdit *>(w)->toPlainText();
            f.what = textAreaScrolls(area);
            // The text moves inside the viewport, so the viewport's place in the area is what the
            // parents must leave uncovered.
            f.textBox = area->viewport()->geometry();
        } else {
            continue;
        }
        QString what = f.what;
        // Parents are asked only when the text fits its own widget; otherwise one fault would be
        // reported with two causes.
        if (what.isEmpty()) {
            if (const QWidget *p = cuttingParent(w, f.textBox))
                what = QStringLiteral("is cut by its parent %1 (%2x%3)").arg(textWho(p)).arg(p->width()).arg(p->height());
        }
        if (!what.isEmpty())
            out << textWho(w) + QLatin1Char(' ') + quoted(text) + QLatin1Char(' ') + what;
    }
    return out;
}

// Reports a scroll bar only when the window could have given the missing height. Areas without a
// visible vertical bar are passed over.
QStringList scrolledMessageProblems(QWidget *root)
{
    QStringList out;
    if (!root || !root->isVisible())
        return out;
    QList<QAbstractScrollArea *> areas = root->findChildren<QAbstractScrollArea *>();
    if (auto *self = qobject_cast<QAbstractScrollArea *>(root))
        areas.prepend(self);
    for (QAbstractScrollArea *area : areas) {
        if (!area->isVisible() || !area->verticalScrollBar()->isVisible())
            continue;
        int content = -1;
        QString text;
        if (auto *scroll = qobject_cast<QScrollArea *>(area)) {
            auto *label = qobject_cast<QLabel *>(scroll->widget());
            // Only an area whose content is itself a label counts as a message; a scrolled page
            // with a layout is skipped.
            if (!label)
                continue;
            text = label->text();
            // A wrapping label is measured at the viewport's present width, which the visible
            // scroll bar has already narrowed.
            content = label->hasHeightForWidth() ? label->heightForWidth(area->viewport()->width()) : label->sizeHint().height();
        } else if (auto *edit = qobject_cast<QTextEdit *>(area); edit && edit->isReadOnly()) {
            text = edit->toPlainText();
            content = qCeil(edit->document()->size().height());
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(area); plain && plain->isReadOnly()) {
            text = plain->toPlainText();
            const QScrollBar *bar = plain->verticalScrollBar();
            // A QPlainTextEdit scrolls by lines, not pixels, so the bar's maximum plus its page
            // step is the number of lines. A maximum of 6 and a page step of 10 at 18 px a line
            // make 16 * 18 = 288 px.
            content = (bar->maximum() + bar->pageStep()) * plain->fontMetrics().lineSpacing();
        } else {
            continue;
        }
        // The window's room: what the window has beyond the part (a dialog's
        // card, a page) that holds the area.
        QWidget *window = area->window();
        QWidget *holder = area;
        // Climbs to the window's direct child, the outermost part that would have to grow to make
        // the area taller.
        while (holder->parentWidget() && holder->parentWidget() != window)
            holder = holder->parentWidget();
        // An area that is itself the window has nothing around it to grow into, so its room is 0.
        const int room = holder == window ? 0 : window->height() - holder->height();
        const int more = content - area->viewport()->height();
        // With content of 300 px in a viewport of 260, 40 px are missing; a window of 600 px
        // around a holder of 500 has 100 to spare, so the bar is reported. Content of 400 px lacks
        // 140, and its bar is accepted. A negative value means the text fits already, and is
        // printed as 0.
        if (more <= room)
            out << textWho(area) + QLatin1Char(' ') + quoted(text)
                       + QStringLiteral(" shows a scroll bar, yet the whole text needs only %1 px more and the window has %2 px to spare")
                             .arg(qMax(0, more))
                             .arg(room);
    }
    return out;
}

// A dialog with a parent can be met twice, as a top-level widget and among the children of its
// parent window. Both visits give the same line, so the set of seen lines drops the second, while
// the list keeps the order of first sight.
QStringList textProblemsOnShow()
{
    QStringList out;
    QSet<QString> seen;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (const QString &line : cutTextProblems(top) + scrolledMessageProblems(top)) {
            if (!seen.contains(line)) {
                seen << line;
                out << line;
            }
        }
    }
    return out;
}

} // namespace orvane::testing
