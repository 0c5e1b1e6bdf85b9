/*
 * Implements the shared widgets of the interface: elided and wrapped text, styled buttons, input
 * fields, rows, cards, snack bars, headers and failure panels. AppText measures, elides, wraps and
 * paints its text through caches keyed by font and text, and leaves none of that to QLabel. The
 * button classes turn a ButtonShape into a Look with buttonFrame() and addStates(), and
 * dressButton() applies it with the name, size and tap. Input fields hold their own validator and
 * saver, which validateFields() and saveFields() run for a whole subtree. The caches and the card
 * painter are shared without locks.
 */
#include "ui/kit/Kit.h"
#include "ui/Look.h"

#include "ui/PlainText.h"
#include "ui/Theme.h"

#include <QLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QCache>
#include <QHash>
#include <QPen>
#include <QStaticText>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::ui {

QString appFontFamily()
{
    // Looked up once, on the first call, and kept for the whole run: the first of the three
    // families that is installed, otherwise the family of the default font. The font database
    // needs the application object, so the first call has to come after that is made.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *candidate : {"DejaVu Sans", "Liberation Sans", "Noto Sans"})
            if (families.contains(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        return QFont().family();
    }();
    return family;
}

void markElides(QWidget *widget, bool elides)
{
    // A widget that was never marked has no such property, and elidesOnPurpose() reads that as
    // false.
    if (widget)
        widget->setProperty(kElidesProperty, elides);
}

bool elidesOnPurpose(const QWidget *widget) { return widget && widget->property(kElidesProperty).toBool(); }

static QFont textFont(qreal px, int weight, bool underline)
{
    QFont f = Theme::font(px, weight);
    f.setUnderline(underline);
    return f;
}

// ---- text measurements -------------------------------------------------------

// Shaping a text (what every width, ellipsis and drawText costs) is the
// expensive part of a text on screen, and lists show the same texts again and
// again: a recycled row gets the same captions, a scrolled row is painted in
// every frame. The measurements are therefore kept per font and text, shared
// by every AppText, in small caches (GUI thread only, like the widgets).
namespace {

// Width and mode take part in both the comparison and the hash, so one text elided for 200 px and
// for 300 px has two entries. A field added here has to go into operator== as well, or one entry
// would answer for different requests.
struct TextKey {
    QFont font;
    QString text;
    int width = 0; // the width a wrap or an ellipsis was made for (0 when none)
    int mode = 0;  // the elide mode of an ellipsis
    bool operator==(const TextKey &o) const
    {
        return width == o.width && mode == o.mode && text == o.text && font == o.font;
    }
};

size_t qHash(const TextKey &k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.width, k.mode); }

// Bounded: the least recently used give way (a few screens of texts each;
// a prepared text holds its glyphs, about a kilobyte).
struct TextCaches {
    // Entries are inserted without a cost and count as 1 each, so the limits are numbers of
    // entries. The cache owns its values and may delete one on the next insert; the functions
    // below therefore hand out copies and keep no pointer from object().
    QCache<TextKey, qreal> advances{2000};
    QCache<TextKey, QString> elided{500};
    QCache<TextKey, QList<QPair<int, int>>> wraps{500};
    QCache<TextKey, QStaticText> painted{600};
};

TextCaches &textCaches()
{
    static TextCaches caches;
    return caches;
}

// The exact advance (what QFontMetricsF gives; QFontMetrics rounds it).
qreal cachedAdvance(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return 0;
    TextKey key{font, text};
    auto &cache = textCaches().advances;
    if (const qreal *w = cache.object(key))
        return *w;
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    cache.insert(std::move(key), new qreal(w));
    return w;
}

int cachedIntAdvance(const QFont &font, const QString &text) { return qRound(cachedAdvance(font, text)); }

QString cachedElided(const QFont &font, const QString &text, Qt::TextElideMode mode, int width)
{
    // A text that fits comes back whole, as QFontMetrics::elidedText gives it
    // (a text with length variants is left to it).
    if (cachedAdvance(font, text) <= width && !text.contains(QChar(0x9c)))
        return text;
    // The width is part of the key, so dragging a window wider or narrower adds an entry per pixel
    // step for each cut text; the limit of the cache keeps that bounded. Texts that fit never get
    // here.
    TextKey key{font, text, width, int(mode)};
    auto &cache = textCaches().elided;
    if (const QString *e = cache.object(key))
        return *e;
    const QString e = QFontMetrics(font).elidedText(text, mode, width);
    cache.insert(std::move(key), new QString(e));
    return e;
}

// The text prepared for painting: laid out once, drawn many times.
QStaticText cachedStaticText(const QFont &font, const QString &text)
{
    TextKey key{font, text};
    auto &cache = textCaches().painted;
    if (const QStaticText *st = cache.object(key))
        return *st;
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText); // a server text is never read as markup
    QTextOption opt;
    opt.setTextDirection(Qt::LeftToRight); // as QPainter::drawText lays out a line
    opt.setWrapMode(QTextOption::NoWrap);
    st.setTextOption(opt);
    // Prepared for this font and an untransformed painter. The font is part of the key, so drawing
    // with the painter's own font finds a layout that matches it and needs no new shaping.
    st.prepare(QTransform(), font);
    cache.insert(std::move(key), new QStaticText(st));
    return st;
}

// Counts the layouts really made and their characters. A hit in the wraps cache adds nothing, so
// the numbers show what the caching saves; they grow over the whole run, and textLayoutWork()
// returns a copy.
TextLayoutWork g_layoutWork;

// Lays out wrapped text at `width`; returns the lines' text ranges.
QList<QPair<int, int>> layOutLines(const QString &text, const QFont &font, int width)
{
    ++g_layoutWork.layouts;
    g_layoutWork.characters += quint64(text.size());
    QList<QPair<int, int>> out;
    QTextLayout layout(text, font);
    QTextOption opt;
    // Breaks between words where it can and inside a word that is wider than the line, so a long
    // unbroken string does not run out of the box.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // QTextLayout needs a real width for every line; at 0 or less the text is set one pixel
        // wide, which still takes up at least a character per line and lets the loop end.
        line.setLineWidth(qMax(1, width));
        out.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return out;
}

QList<QPair<int, int>> wrapLines(const QString &text, const QFont &font, int width)
{
    // The key holds the same clamped width that layOutLines() uses, so 0 and -5 share the entry
    // for 1. The ranges count from the start of the text passed in, which for linesAt() is one
    // paragraph.
    TextKey key{font, text, qMax(1, width)};
    auto &cache = textCaches().wraps;
    if (const auto *lines = cache.object(key))
        return *lines;
    const auto lines = layOutLines(text, font, width);
    cache.insert(std::move(key), new QList<QPair<int, int>>(lines));
    return lines;
}

// One line of text in `box`, placed and clipped as QPainter::drawText(box,
// align | Qt::AlignVCenter | Qt::TextSingleLine, text) places it, from the
// prepared text.
void drawTextLine(QPainter &p, const QRect &box, Qt::Alignment h, const QString &line)
{
    if (line.isEmpty())
        return;
    const QFont &f = p.font();
    if (f.underline() || f.overline() || f.strikeOut()) { // lines drawn as drawText draws them (rare: links)
        p.drawText(box, int(h | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        return;
    }
    QString text = line;
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')); // one line, as Qt::TextSingleLine shows it
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    const QStaticText st = cachedStaticText(p.font(), text);
    const QSizeF size = st.size();
    // A text 60 px wide in a box of 100 starts 40 px in when aligned right and 20 px in when
    // centred. A text wider than the box gives a negative offset there and sticks out on the left,
    // which the clip below cuts.
    qreal x = box.left();
    if (h & Qt::AlignRight)
        x += box.width() - size.width();
    else if (h & Qt::AlignHCenter)
        x += (box.width() - size.width()) / 2;
    const qreal y = box.top() + (box.height() - size.height()) / 2;
    const QRectF bounds(QPointF(x, y), size);
    // Most of the cost of clipping is saved for a line that lies wholly inside its box. The other
    // case intersects with the clip already set, so a partial repaint stays within its region, and
    // restores the painter for the next line.
    if (QRectF(box).contains(bounds)) {
        p.drawStaticText(bounds.topLeft(), st);
        return;
    }
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.drawStaticText(bounds.topLeft(), st);
    p.restore();
}

} // namespace

TextLayoutWork textLayoutWork() { return g_layoutWork; }

// ---- AppText ---------------------------------------------------------------

AppText::AppText(const QString &text, qreal fontSize, QWidget *parent) : QLabel(parent)
{
    m_style.fontSize = fontSize;
    m_text = text;
    refresh();
}

AppText::AppText(const QString &text, const Style &style, QWidget *parent) : QLabel(parent), m_text(text), m_style(style)
{
    refresh();
}

void AppText::setText(const QString &text)
{
    // The same text again costs no layout pass and no repaint, so callers may set it freely on
    // every refresh.
    if (text == m_text)
        return;
    m_text = text;
    // The advance and the line ranges belong to the old text. They have to go before
    // updateGeometry() and update(), since the ranges are positions in m_text and would cut the
    // new text in the wrong places.
    m_advance = -1;
    forgetLines();
    QLabel::setText(m_text);
    updateTip();
    updateGeometry();
    update();
}

void AppText::setStyle(const Style &style)
{
    m_style = style;
    m_advance = -1;
    forgetLines();
    refresh();
}

int AppText::lineHeight() const
{
    const QFontMetricsF fm(font());
    // Rounded up to whole pixels: a font height of 18.6 with a factor of 1.2 gives 22.32, so 23.
    // The result is at least 1, which paintEvent() relies on when it divides by it.
    return qMax(1, qCeil(fm.height() * qMax(0.1, m_style.height)));
}

int AppText::textAdvance() const
{
    // Layouts ask for the size hint many times; shaping the text each time
    // was a good part of making a page.
    if (m_advance < 0)
        m_advance = cachedIntAdvance(font(), m_text);
    return m_advance;
}

QSize AppText::sizeHint() const
{
    const QMargins m = contentsMargins();
    // textAdvance() is rounded to the nearest pixel and may come out too small; the 2 px make up
    // for it. A text of 120.4 px asks for 122, and the exact comparison in cachedElided() then
    // finds that it fits.
    const int w = textAdvance() + 2 + m.left() + m.right();
    if (!m_style.wrap)
        return {w, lineHeight() + m.top() + m.bottom()};
    // A wrapping text asks for 480 px at most, with the height its lines take at that width; a
    // layout that gives it another width asks heightForWidth() again.
    return {qMin(w, 480), heightForWidth(qMin(w, 480))};
}

QSize AppText::minimumSizeHint() const
{
    // A wrapping text may be narrowed to about eight capital letters, or to its own width when it
    // is shorter. A single line may shrink to nothing, because shownText() puts an ellipsis in
    // where the style has one.
    if (m_style.wrap)
        return {qMin(cachedIntAdvance(font(), QStringLiteral("MMMMMMMM")), sizeHint().width()), lineHeight()};
    return {0, sizeHint().height()};
}

int AppText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    if (!m_style.wrap)
        return lineHeight() + m.top() + m.bottom();
    return int(linesAt(width - m.left() - m.right()).size()) * lineHeight() + m.top() + m.bottom();
}

const AppText::LineRanges &AppText::linesAt(int width) const
{
    // Returns the line ranges for a width, newest width first. The reference points into
    // m_wrapped, so it holds only until the next linesAt() or forgetLines(); a caller that needs
    // two widths at once has to copy the first result.
    width = qMax(1, width);
    for (int i = 0; i < m_wrapped.size(); ++i) {
        if (m_wrapped.at(i).width != width)
            continue;
        if (i > 0)
            m_wrapped.move(i, 0);
        return m_wrapped.first().lines;
    }
    // Every paragraph gives at least one line (an empty one gives an empty
    // line); the ranges are made whole-text positions.
    Wrapped w{width, {}};
    // The paragraphs are wrapped one by one and shifted by their start. For "ab", an empty line
    // and "cd" (newlines at 2 and 3) the ranges are {0, 2}, {3, 0} and {4, 2}; the newlines
    // themselves belong to no range.
    qsizetype from = 0;
    for (;;) {
        qsizetype end = m_text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = m_text.size();
        const QString para = m_text.mid(from, end - from);
        const auto ranges = wrapLines(para, font(), width);
        if (ranges.isEmpty())
            w.lines.append({int(from), 0});
        for (const auto &rg : ranges)
            w.lines.append({int(from) + rg.first, rg.second});
        // Only an end at the end of the text stops the loop. A newline as the last character
        // therefore leads to one more pass over an empty paragraph, and the text ends with an
        // empty line.
        if (end >= m_text.size())
            break;
        from = end + 1;
    }
    // Layouts try a few widths in turn before they settle. A width that is found again moves to
    // the front, so the one dropped here has gone unused the longest.
    constexpr int kWidthsKept = 4;
    if (m_wrapped.size() >= kWidthsKept)
        m_wrapped.removeLast();
    m_wrapped.prepend(std::move(w));
    return m_wrapped.first().lines;
}

void AppText::forgetLines() { m_wrapped.clear(); }

QString AppText::shownText() const
{
    if (m_style.wrap || m_style.overflow == Qt::ElideNone)
        return m_text;
    // Before the first layout there may be no room at all. The whole text is returned then, so
    // updateTip() does not take the label for one that is cut.
    const int w = contentsRect().width();
    if (w <= 0)
        return m_text;
    return cachedElided(font(), m_text, m_style.overflow, w);
}

QStringList AppText::shownLines() const
{
    if (!m_style.wrap)
        return {shownText()};
    QStringList lines;
    const LineRanges &ranges = linesAt(contentsRect().width());
    lines.reserve(ranges.size());
    for (const auto &rg : ranges)
        lines.append(shownLine(rg));
    return lines;
}

QString AppText::shownLine(const QPair<int, int> &range) const
{
    // A wrapped line keeps the blanks it starts with (a text may indent its
    // second line on purpose); only the blanks left at a break go.
    QString line = m_text.mid(range.first, range.second);
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

void AppText::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    updateTip();
}

void AppText::showEvent(QShowEvent *e)
{
    QLabel::showEvent(e);
    if (m_tipStale)
        updateTip();
}

void AppText::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    // The font also changes from outside setStyle(), for instance through a parent or a style
    // sheet. All kept measurements were made in the old font and have to be taken again.
    if (e->type() == QEvent::FontChange) {
        m_advance = -1;
        forgetLines();
        updateTip();
    }
}

void AppText::updateTip()
{
    // A hidden label has no width of its own yet; its tooltip is decided when
    // it is shown (and on every resize after that).
    if (!isVisible()) {
        m_tipStale = true;
        return;
    }
    m_tipStale = false;
    // Only a single line can lose text to an ellipsis, and it has done so exactly when the shown
    // text differs from the full one. In every other case the tooltip is cleared, so a label that
    // has grown wide enough loses its old tip.
    const bool cut = !m_style.wrap && shownText() != m_text;
    setToolTip(cut ? plainToolTip(m_text) : QString());
}

void AppText::refresh()
{
    // Hands the style on to QLabel, though paintEvent() draws the text itself: the measurements
    // read font(), and code that sees the widget as a QLabel finds the right text, alignment and
    // colour. The font is set before updateTip(), which measures with it.
    setTextFormat(Qt::PlainText);
    setFont(textFont(m_style.fontSize, m_style.weight, m_style.underline));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, m_style.color);
    setPalette(pal);
    setAlignment(m_style.align);
    setWordWrap(m_style.wrap);
    QLabel::setText(m_text);
    updateTip();
    updateGeometry();
    update();
}

void AppText::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_style.color); // the underline follows the text colour
    const QRect r = contentsRect();
    const Qt::Alignment h = m_style.align & Qt::AlignHorizontal_Mask;
    const int lh = lineHeight();
    const QFontMetrics fm(font());
    // With a line height of 23 and a font height of 19 the glyphs start 2 px down. A line height
    // below the font's makes the pad negative, and neighbouring lines then overlap evenly.
    const int pad = (lh - fm.height()) / 2; // the line height spreads evenly above and below
    if (!m_style.wrap) {
        const QString shown = shownText();
        int y = r.top();
        if (m_style.align & Qt::AlignVCenter)
            y = r.top() + (r.height() - lh) / 2;
        else if (m_style.align & Qt::AlignBottom)
            y = r.bottom() - lh + 1;
        drawTextLine(p, QRect(r.left(), y + pad, r.width(), fm.height()), h, shown);
        return;
    }
    // The reference stays good through the loop because shownLine() only cuts a range out of
    // m_text and does not call linesAt().
    const LineRanges &lines = linesAt(r.width());
    const int total = int(lines.size()) * lh;
    int y = r.top();
    // A text taller than the label starts at its top edge instead of above it, so the first lines
    // stay readable.
    if (m_style.align & Qt::AlignVCenter)
        y = r.top() + qMax(0, (r.height() - total) / 2);
    else if (m_style.align & Qt::AlignBottom)
        y = r.bottom() - total + 1;
    // Only the lines the paint asks for: a long text in a scroll area is
    // mostly out of sight.
    const QRect asked = e->rect();
    const int first = qBound(0, (asked.top() - y - pad - fm.height()) / lh, int(lines.size()));
    y += first * lh;
    for (int i = first; i < lines.size() && y + pad <= asked.bottom(); ++i) {
        drawTextLine(p, QRect(r.left(), y + pad, r.width(), fm.height()), h, shownLine(lines.at(i)));
        y += lh;
    }
}

// ---- buttons ---------------------------------------------------------------

namespace {
void shapeButton(QPushButton *b, const ButtonShape &shape)
{
    // A height or width of 0 leaves that side to the layout. keepsPolicy leaves the size policy
    // alone, and a shape that does not set the font lets the button inherit it from its parent.
    b->setCursor(Qt::PointingHandCursor);
    if (shape.height > 0)
        b->setFixedHeight(shape.height);
    if (shape.width > 0)
        b->setFixedWidth(shape.width);
    if (!shape.keepsPolicy)
        b->setSizePolicy(shape.expands ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (shape.setsFont)
        b->setFont(textFont(shape.fontPx, shape.weight, false));
}

void connectTap(QPushButton *b, std::function<void()> onTap)
{
    // An empty function is not connected, so clicking does not call it. The button is also the
    // context object, and the connection goes with it.
    if (onTap)
        QObject::connect(b, &QPushButton::clicked, b, [onTap = std::move(onTap)] { onTap(); });
}

// What every kit button's constructor does: its name, size, look and tap.
void dressButton(QPushButton *b, const QString &name, const ButtonShape &shape, const QList<Look> &look,
                 std::function<void()> onTap)
{
    b->setObjectName(name);
    shapeButton(b, shape);
    setLook(b, look);
    connectTap(b, std::move(onTap));
}

// The states a shape gives a button's look.
void addStates(Look &look, const ButtonShape &shape, Role disabledFill, std::optional<Role> disabledInk,
               std::optional<Role> disabledOutline, bool fills)
{
    // A state gets a rule only when the shape names something for it, so unset roles leave the
    // base look in force.
    if (shape.hoverFill || shape.hoverInk || shape.hoverOutline) {
        Look hover;
        if (shape.hoverOutline)
            hover.border(shape.hoverOutlineWidth, *shape.hoverOutline);
        if (shape.hoverFill)
            hover.fill(*shape.hoverFill);
        if (shape.hoverInk)
            hover.ink(*shape.hoverInk);
        look.on(QStringLiteral(":hover"), hover);
    }
    if (shape.underlineOnHover)
        look.on(QStringLiteral(":hover"), Look().set(QStringLiteral("text-decoration"), QStringLiteral("underline")));
    if (shape.pressedFill)
        look.on(QStringLiteral(":pressed"), Look().fill(*shape.pressedFill));
    for (const ButtonShape::PropertyState &state : shape.propertyStates) {
        Look set;
        if (state.fill)
            set.fill(*state.fill);
        if (state.ink)
            set.ink(*state.ink);
        if (state.weight > 0)
            set.weight(state.weight);
        // A property named "current" gives the selector [current="true"]. Qt evaluates such
        // selectors when it polishes a widget, so code that changes the property later has to have
        // the style applied again.
        look.on(QStringLiteral("[%1=\"true\"]").arg(state.property), set);
    }
    if (shape.checkedFill || shape.checkedInk || shape.checkedOutline) {
        Look checked;
        if (shape.checkedFill)
            checked.fill(*shape.checkedFill);
        if (shape.checkedInk)
            checked.ink(*shape.checkedInk);
        if (shape.checkedOutline)
            checked.borderColor(*shape.checkedOutline);
        look.on(QStringLiteral(":checked"), checked);
    }
    // A dotted focus border and a frameless focus exclude each other, and the border wins when the
    // shape asks for both.
    if (shape.focusOutline)
        look.on(QStringLiteral(":focus"), Look().set(QStringLiteral("outline"), QStringLiteral("none"))
                                              .border(1, *shape.focusOutline, QStringLiteral("dotted")));
    else if (shape.focusFrameless)
        look.on(QStringLiteral(":focus"), Look().set(QStringLiteral("outline"), QStringLiteral("none")));
    // For each part the shape's own role comes first and the caller's default second. `fills`
    // decides whether a background is written at all: without it the disabled button keeps its
    // normal one. If no part is set, no rule is added.
    Look disabled;
    if (fills)
        disabled.fill(shape.disabledFill.value_or(disabledFill));
    if (const auto ink = shape.disabledInk ? shape.disabledInk : disabledInk)
        disabled.ink(*ink);
    if (const auto outline = shape.disabledOutline ? shape.disabledOutline : disabledOutline)
        disabled.borderColor(*outline);
    if (!disabled.isEmpty())
        look.on(QStringLiteral(":disabled"), disabled);
}

// The frame of a shape's look: fill, caption, outline, corners, padding, text.
// `outline` is the outline's role (none: no border); a negative radius or
// padding leaves that rule out (the style's own).
Look buttonFrame(const ButtonShape &shape, std::optional<Role> fill, std::optional<Role> ink, std::optional<Role> outline)
{
    Look l(shape.selector);
    // A see-through shape ignores its fill, even when one is given.
    if (shape.seeThrough)
        l.clear();
    else if (fill)
        l.fill(*fill);
    if (ink)
        l.ink(*ink);
    if (outline)
        l.border(shape.outlineWidth, *outline, shape.dashedOutline ? QStringLiteral("dashed") : QStringLiteral("solid"));
    else
        l.noBorder();
    if (!shape.edgeSide.isEmpty())
        l.border(shape.edgeSide, shape.edgeWidth, shape.edgeRole);
    // Four separate radii, clockwise from the top left, win over the single one.
    if (shape.cornerRadii) {
        static const char *const corners[] = {"top-left", "top-right", "bottom-right", "bottom-left"};
        for (int i = 0; i < 4; ++i)
            l.set(QStringLiteral("border-%1-radius").arg(QLatin1String(corners[i])), Look::pixels((*shape.cornerRadii)[i]));
    } else if (shape.radius >= 0) {
        l.radius(shape.radius);
    }
    // Four separate paddings win over the pair. The pair is written only when both values are 0 or
    // more, so a vertical 4 with a horizontal -1 writes none.
    if (shape.padding4)
        l.padding((*shape.padding4)[0], (*shape.padding4)[1], (*shape.padding4)[2], (*shape.padding4)[3]);
    else if (shape.padV >= 0 && shape.padH >= 0)
        l.padding(shape.padV, shape.padH);
    // The caption can be part of the style sheet instead of the widget's font. A shape with a
    // weight but no size writes the weight alone and leaves the size as it is.
    if (shape.captionInLook) {
        if (shape.fontPx > 0)
            l.font(shape.fontPx, shape.weight);
        else if (shape.weight > 0)
            l.weight(shape.weight);
    }
    // The quotes keep a family name with spaces together as one name.
    if (shape.appFamily)
        l.set(QStringLiteral("font-family"), QLatin1Char('\'') + appFontFamily() + QLatin1Char('\''));
    if (shape.minHeight > 0)
        l.set(QStringLiteral("min-height"), Look::pixels(shape.minHeight));
    if (shape.leftText || shape.rightText)
        l.set(QStringLiteral("text-align"), shape.leftText ? QStringLiteral("left") : QStringLiteral("right"));
    if (shape.underline)
        l.set(QStringLiteral("text-decoration"), QStringLiteral("underline"));
    return l;
}
} // namespace

QList<Look> PrimaryButton::look(const ButtonShape &shape, Role fill, Role ink)
{
    // A primary button has no border unless the shape names an outline; when it does, the border
    // takes the disabled fill's role while the button is disabled, so it does not stand out. A
    // see-through shape gets no disabled background either.
    Look l = buttonFrame(shape, shape.fill.value_or(fill), shape.ink.value_or(ink), shape.outline);
    addStates(l, shape, Role::PrimaryDisabled, Role::OnPrimaryDisabled,
              shape.outline ? std::optional<Role>(Role::PrimaryDisabled) : std::nullopt, !shape.seeThrough);
    return {l};
}

PrimaryButton::PrimaryButton(const QString &text, QWidget *parent, std::function<void()> onTap, const ButtonShape &shape)
    : QPushButton(text, parent)
{
    dressButton(this, QStringLiteral("PrimaryButton"), shape, look(shape), std::move(onTap));
}

QList<Look> OutlinedButton::look(const ButtonShape &shape, Role fill, Role ink)
{
    // The outline follows the caption: a shape that sets only `ink` recolours both, and `outline`
    // is needed only where they differ. Disabled, both turn to DisabledInk, while the background
    // changes only if the shape has a disabled fill.
    const Role inkRole = shape.ink.value_or(ink);
    Look l = buttonFrame(shape, shape.fill.value_or(fill), inkRole, shape.outline.value_or(inkRole));
    addStates(l, shape, Role::Card, Role::DisabledInk, Role::DisabledInk, shape.disabledFill.has_value());
    return {l};
}

OutlinedButton::OutlinedButton(const QString &text, QWidget *parent, std::function<void()> onTap,
                               const ButtonShape &shape, Role fill)
    : QPushButton(text, parent)
{
    dressButton(this, QStringLiteral("OutlinedButton"), shape, look(shape, fill), std::move(onTap));
}

ButtonShape BarButton::defaultShape()
{
    return ButtonShape().tall(0).plainWidth().corners(6).pad(0, 14).text(Theme::Size::Body, Theme::Weight::SemiBold);
}

QList<Look> BarButton::look(const ButtonShape &shape)
{
    ButtonShape s = shape;
    // Whether the button is see-through follows from its fill alone, whatever the shape said, so
    // giving it a fill is enough to make it solid. The outline defaults to the caption's colour,
    // and a bar button thus has one in every case.
    s.seeThrough = !s.fill.has_value();
    const Role ink = s.ink.value_or(Role::OnPrimary);
    Look l = buttonFrame(s, s.fill, ink, s.outline.value_or(ink));
    addStates(l, s, Role::PrimaryDisabled, std::nullopt, std::nullopt, s.disabledFill.has_value());
    return {l};
}

BarButton::BarButton(const QString &text, QWidget *parent, std::function<void()> onTap, const ButtonShape &shape)
    : QPushButton(text, parent)
{
    dressButton(this, QStringLiteral("BarButton"), shape, look(shape), std::move(onTap));
}

ButtonShape LinkButton::defaultShape()
{
    return ButtonShape().tall(0).plainWidth().inheritsFont().corners(0).pad(0, 0);
}

QList<Look> LinkButton::look(const ButtonShape &shape, Role ink)
{
    ButtonShape s = shape;
    s.seeThrough = !s.fill.has_value();
    // Unlike a bar button, a link has no border unless the shape names an outline. Its disabled
    // colours also come from the shape alone.
    Look l = buttonFrame(s, s.fill, s.ink.value_or(ink), s.outline);
    addStates(l, s, Role::PrimaryDisabled, std::nullopt, std::nullopt, s.disabledFill.has_value());
    return {l};
}

LinkButton::LinkButton(const QString &text, QWidget *parent, std::function<void()> onTap, const ButtonShape &shape,
                       Role ink)
    : QPushButton(text, parent)
{
    dressButton(this, QStringLiteral("LinkButton"), shape, look(shape, ink), std::move(onTap));
}

QList<Look> toolButtonLook(const ButtonShape &shape)
{
    ButtonShape s = shape;
    // buttonFrame() starts the look from the shape's selector, which is replaced here so that the
    // rules match a QToolButton.
    s.selector = QStringLiteral("QToolButton");
    Look l = buttonFrame(s, s.fill, s.ink, s.outline);
    addStates(l, s, Role::PrimaryDisabled, std::nullopt, std::nullopt, s.disabledFill.has_value());
    return {l};
}

SimpleButton::SimpleButton(const QString &text, QWidget *parent, std::function<void()> onTap)
    : PrimaryButton(text, parent, std::move(onTap))
{
    // The base constructor has already set its own object name; this one replaces it, so a search
    // by name finds the derived kind.
    setObjectName(QStringLiteral("SimpleButton"));
}

BorderButton::BorderButton(const QString &text, QWidget *parent, std::function<void()> onTap, Role fill)
    : OutlinedButton(text, parent, std::move(onTap), ButtonShape().text(Theme::Size::Button, Theme::Weight::Bold), fill)
{
    setObjectName(QStringLiteral("BorderButton"));
}

// ---- FloatTextInputField -----------------------------------------------------

FloatTextInputField::FloatTextInputField(const QString &label, const QString &hint, QWidget *parent)
    : QLineEdit(parent), m_label(label), m_hint(hint)
{
    setObjectName(QStringLiteral("FloatTextInputField"));
    setAccessibleName(label); // its label, also once the hint has taken its place
    setFont(textFont(16, 400, false));
    setMinimumHeight(48);
    setFocusPolicy(Qt::StrongFocus);
    setEchoMode(QLineEdit::Normal);
    // The box is painted here (fractional outline widths); the style sheet only
    // clears the platform frame and keeps the text clear of the outline.
    setFrame(false);
    setThemedStyle(this, QStringLiteral("QLineEdit{background:transparent;border:none;padding:0 12px;color:@ink;"
                                 "selection-background-color:@primary;selection-color:@onPrimary;}"));
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    updateHint();
    // The first edit after a failed validation takes the message and the red outline away. Without
    // an error showing it does nothing, so typing costs no extra repaint here.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_hasError) {
            if (m_error)
                m_error->hide();
            setErrorShown(false);
        }
    });
}

void FloatTextInputField::updateHint()
{
    // The label stands in the empty field until it is first focused; from then on the hint does,
    // also after the focus has left. Only the Enter key brings the label back.
    setPlaceholderText(m_focusChanged ? m_hint : m_label);
}

void FloatTextInputField::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // QLineEdit selects the whole text when focus comes by Tab, and typing would then replace the
    // prefix too. With the prefix "ID-" and the text "ID-1234" the selection is moved to the four
    // characters from position 3; with "ID-" alone the cursor goes behind it. This has to follow
    // the base call, which makes the selection.
    const int kept = int(m_prefix.size());
    if (kept > 0 && text().startsWith(m_prefix) && hasSelectedText() && selectionStart() < kept) {
        if (text().size() > kept)
            setSelection(kept, int(text().size()) - kept); // what follows it
        else
            setCursorPosition(kept);
    }
    m_focusChanged = true;
    updateHint();
    update();
}

void FloatTextInputField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    m_focusChanged = true;
    updateHint();
    update();
}

void FloatTextInputField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A slot on returnPressed() may delete this field, for example by closing its form. The
        // guarded pointer turns null then, and submitted() is not emitted on a dead object.
        QPointer<FloatTextInputField> self(this);
        clearFocus();
        // clearFocus() runs focusOutEvent() at once, and that sets the flag to true. The reset
        // therefore has to come after it, or the label would not return.
        m_focusChanged = false;
        updateHint();
        if (m_next && m_next->isEnabled() && m_next->isVisible())
            m_next->setFocus(Qt::TabFocusReason);
        // Emitted here because the key is not passed on to QLineEdit; calling the base as well
        // could emit it a second time. The focus has already moved to the next field when the
        // slots run.
        Q_EMIT returnPressed();
        if (self)
            Q_EMIT submitted();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void FloatTextInputField::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        update();
}

QColor FloatTextInputField::outlineColor() const
{
    // An error outranks the disabled and the focused state for the colour, while outlineWidth()
    // asks for those two first. A focused field with an error is thus outlined in the danger
    // colour at 1.5 px.
    if (m_hasError)
        return Theme::color(Role::Danger);
    if (!isEnabled())
        return Qt::black;
    return hasFocus() ? QColor(Qt::black) : Theme::color(Role::FaintInk);
}

qreal FloatTextInputField::outlineWidth() const
{
    if (!isEnabled())
        return 1.0;
    if (hasFocus())
        return 1.5;
    return m_hasError ? 1.0 : 0.8;
}

void FloatTextInputField::paintEvent(QPaintEvent *e)
{
    {
        // The inner braces end this painter before QLineEdit paints: a widget can have only one
        // active painter at a time.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = outlineWidth();
        // The pen is centred on its path, so the path moves in by half the width, 0.75 px for a
        // focused field; otherwise the outer half of the stroke would be cut off at the widget's
        // edge.
        const QRectF box = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? QColor(Qt::white) : Theme::color(Role::FieldDisabled));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        p.setPen(QPen(outlineColor(), w));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 5, 5);
    }
    QLineEdit::paintEvent(e);
}

void FloatTextInputField::setErrorShown(bool shown)
{
    if (m_hasError == shown)
        return;
    m_hasError = shown;
    update();
}

std::optional<QString> FloatTextInputField::validate()
{
    // A field without a validator is valid. What counts is whether a value came back, not what it
    // says: an empty string is still an error, with an empty message. The error label is optional,
    // and the outline and the result work without it.
    std::optional<QString> err;
    if (m_validator)
        err = m_validator(text());
    if (m_error) {
        m_error->setText(err.value_or(QString()));
        m_error->setVisible(err.has_value());
    }
    setErrorShown(err.has_value());
    return err;
}

void FloatTextInputField::save()
{
    if (m_saver)
        m_saver(text());
}

bool validateFields(QWidget *root)
{
    if (!root)
        return true;
    // Goes on after the first error, so every wrong field shows its message at once. Hidden and
    // disabled fields below `root` are checked as well; with no root there is nothing to fail.
    bool ok = true;
    for (FloatTextInputField *f : root->findChildren<FloatTextInputField *>())
        if (f->validate())
            ok = false;
    return ok;
}

void saveFields(QWidget *root)
{
    if (!root)
        return;
    // Saves without validating, so a form that must not store wrong values calls validateFields()
    // first and stops when it returns false.
    for (FloatTextInputField *f : root->findChildren<FloatTextInputField *>())
        f->save();
}

// ---- rows ------------------------------------------------------------------

QWidget *rowThreeText(const QString &title, const QString &value, const RowThreeTextOptions &o, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("rowThreeText"));
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 4, 0, 4);
    lay->setSpacing(0);
    auto *t = new AppText(title, 16, row);
    t->setObjectName(QStringLiteral("rowTitle"));
    t->setFixedWidth(300); // stacked rows line their values up
    lay->addWidget(t);
    lay->addSpacing(10);
    auto *dash = new QLabel(row);
    dash->setObjectName(QStringLiteral("rowDash"));
    dash->setPixmap(iconPixmap(QStringLiteral("minus"), 18, Theme::color(Role::IconInk)));
    dash->setFixedSize(18, 18);
    lay->addWidget(dash, 0, Qt::AlignVCenter);
    lay->addSpacing(10);
    AppText::Style vs;
    vs.fontSize = 16;
    vs.color = o.titleValueColor;
    auto *v = new AppText(value, vs, row);
    v->setObjectName(QStringLiteral("rowValue"));
    lay->addWidget(v, 1);
    if (!o.titleSubValue.isEmpty()) {
        AppText::Style ss;
        ss.fontSize = 16;
        ss.color = o.titleSubValueColor;
        auto *sub = new AppText(o.titleSubValue, ss, row);
        sub->setObjectName(QStringLiteral("rowSubValue"));
        lay->addSpacing(8);
        lay->addWidget(sub);
    }
    if (!o.buttonText.isEmpty()) {
        auto *b = new QPushButton(o.buttonText, row);
        b->setObjectName(QStringLiteral("rowButton"));
        b->setFont(textFont(16, 400, false));
        b->setCursor(Qt::PointingHandCursor);
        setThemedStyle(b, o.isActionButtonBlack
                             ? QStringLiteral("QPushButton{background:@primary;color:@onPrimary;border:1px solid @primary;border-radius:6px;padding:4px 14px;}"
                                              "QPushButton:disabled{background:@primaryDisabled;border-color:@primaryDisabled;color:@divider;}")
                             : QStringLiteral("QPushButton{background:@surface;color:@ink;border:1px solid @primary;border-radius:6px;padding:4px 14px;}"
                                              "QPushButton:disabled{color:@disabledOutline;border-color:@disabledOutline;}"));
        // A button with a caption but no callback is still shown, in its disabled look. The
        // callback is copied into the connection because the options are passed by reference and
        // may be gone by the time of the click.
        b->setEnabled(bool(o.onTapButton));
        if (o.onTapButton) {
            auto tap = o.onTapButton;
            QObject::connect(b, &QPushButton::clicked, b, [tap] { tap(); });
        }
        lay->addSpacing(10);
        lay->addWidget(b);
    }
    return row;
}

QWidget *cardTitleIcon(const QList<QWidget *> &controls, const QString &title, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("cardTitleIcon"));
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    AppText::Style s;
    s.fontSize = 20;
    s.weight = 700;
    lay->addWidget(new AppText(title, s, row), 1);
    for (QWidget *c : controls) {
        // The row becomes the parent of the controls and deletes them with itself. Null entries
        // are not skipped, so the list must hold real widgets.
        c->setParent(row);
        lay->addWidget(c);
    }
    return row;
}

// The face of every card: white, a 1 px border of #e3e3e3, corners of radius
// 10. The four corners come from one small picture drawn once (smoothed); the
// straight parts are plain fills, so a wide card costs little more than a
// rectangle (a rounded shape filled smoothly at full size is what made cards
// slow to paint while a list scrolls).
namespace {
constexpr int kCardRadius = 10;
// Read once, while the program's static objects are set up, so the cards keep this colour for the
// whole run.
const QColor kCardBorder = Theme::color(Role::CardBorder);

void paintCardFace(QPainter &p, const QRect &r, const QPixmap &corners)
{
    const int rad = kCardRadius;
    // The corners need 20 px in each direction and the strips between them at least 2, so a card
    // below 22 px is drawn as one smoothed shape.
    if (r.width() < 2 * rad + 2 || r.height() < 2 * rad + 2) { // too small for the pieces
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kCardBorder, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), rad - 0.5, rad - 0.5);
        return;
    }
    const qreal dpr = corners.devicePixelRatio();
    const QPixmap &c = corners;
    // The source is measured in the picture's own pixels and the target in the widget's: at a
    // ratio of 2 the right-hand corner starts at 20 in the picture and is still drawn 10 wide.
    const auto piece = [&](int sx, int sy) { return QRectF(sx * dpr, sy * dpr, rad * dpr, rad * dpr); };
    p.drawPixmap(QRectF(r.left(), r.top(), rad, rad), c, piece(0, 0));
    p.drawPixmap(QRectF(r.right() + 1 - rad, r.top(), rad, rad), c, piece(rad, 0));
    p.drawPixmap(QRectF(r.left(), r.bottom() + 1 - rad, rad, rad), c, piece(0, rad));
    p.drawPixmap(QRectF(r.right() + 1 - rad, r.bottom() + 1 - rad, rad, rad), c, piece(rad, rad));
    // The pieces meet without overlapping. For a card of 100 by 60 the middle is 80 by 40: the
    // border rows are 0 and 59, white fills rows 1 to 9 and 50 to 58 between the corners, and rows
    // 10 to 49 across the 98 px inside the side borders. A change of radius or border width has to
    // be carried through all of these.
    const int midW = r.width() - 2 * rad;
    const int midH = r.height() - 2 * rad;
    p.fillRect(QRect(r.left() + rad, r.top(), midW, 1), kCardBorder);
    p.fillRect(QRect(r.left() + rad, r.bottom(), midW, 1), kCardBorder);
    p.fillRect(QRect(r.left(), r.top() + rad, 1, midH), kCardBorder);
    p.fillRect(QRect(r.right(), r.top() + rad, 1, midH), kCardBorder);
    p.fillRect(QRect(r.left() + rad, r.top() + 1, midW, rad - 1), Qt::white);
    p.fillRect(QRect(r.left() + 1, r.top() + rad, r.width() - 2, midH), Qt::white);
    p.fillRect(QRect(r.left() + rad, r.bottom() + 1 - rad, midW, rad - 1), Qt::white);
}

// Paints the face before the card's own paint event (which draws no frame).
class CardFace : public QObject {
public:
    static CardFace *instance()
    {
        // One filter serves every card, so they also share the corner pictures. It belongs to the
        // application object and not to a card.
        static CardFace *face = new CardFace(QCoreApplication::instance());
        return face;
    }
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // The painter ends with this block, before the card's own paint event opens one. The false
        // result lets that event go on, so content is drawn over the face. The cast holds because
        // the filter is installed on cards only.
        if (ev->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(obj);
            QPainter p(w);
            paintCardFace(p, w->rect(), corners(w->devicePixelRatioF()));
        }
        return false;
    }

private:
    using QObject::QObject;
    const QPixmap &corners(qreal dpr)
    {
        // Hundredths make a key that compares exactly, which a fractional ratio would not do
        // reliably: 1.25 becomes 125. The returned reference points into the hash, so it is to be
        // used before the next call.
        const int key = qRound(dpr * 100); // per device pixel ratio, in hundredths
        auto it = m_corners.find(key);
        if (it == m_corners.end()) {
            const int side = 2 * kCardRadius;
            QPixmap pm(QSize(side, side) * dpr);
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(kCardBorder, 1));
            p.setBrush(Qt::white);
            // Moved in by half a pixel, the 1 px pen covers whole pixels along the straight edges
            // and joins the plain border strips without a step.
            p.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), kCardRadius - 0.5, kCardRadius - 0.5);
            p.end();
            it = m_corners.insert(key, pm);
        }
        return *it;
    }
    QHash<int, QPixmap> m_corners;
};
} // namespace

Card::Card(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Card"));
    // The border's pixel: the content starts inside it.
    setContentsMargins(1, 1, 1, 1);
    installEventFilter(CardFace::instance());
}

// ---- icon buttons and bars ---------------------------------------------------

QToolButton *iconButton(const QString &iconName, const QString &tooltip, int iconSize, const QColor &color, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    // The object name is built from the icon's: "back" gives "backButton". Renaming an icon
    // therefore changes what lookups and style rules by name have to use.
    b->setObjectName(iconName + QStringLiteral("Button"));
    b->setIcon(icon(iconName, color));
    b->setIconSize(QSize(iconSize, iconSize));
    setPlainToolTip(b, tooltip);
    b->setAccessibleName(tooltip);
    b->setAutoRaise(true);
    // A light icon stands on a dark bar: the theme gives it a hover panel it
    // stays readable on (the style's own is a light panel).
    b->setProperty("onDark", color.lightness() > 160);
    b->setCursor(Qt::PointingHandCursor);
    // The button is 14 px larger than its icon, 38 for an icon of 24. It takes the focus by Tab
    // but not by a click, so clicking it leaves the focus in a field being edited.
    b->setFixedSize(iconSize + 14, iconSize + 14);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

ViewerTitleBar::ViewerTitleBar(const QString &title, QWidget *parent)
    : HeaderBar(title, true, Look{QMargins(8, 0, 8, 0), 2, 3}, parent)
{
    setObjectName(QStringLiteral("ViewerBar"));
    titleText()->setObjectName(QStringLiteral("viewerTitle"));
}

// ---- SnackBar --------------------------------------------------------------

SnackBar::SnackBar(QWidget *window, const QString &text, const QColor &background)
    : QWidget(window), m_text(text), m_background(background.isValid() ? background : Theme::color(Role::Snack))
{
    setObjectName(QStringLiteral("SnackBar"));
    // Clicks go through the message to whatever lies beneath it. The window is watched for
    // resizes, since the bar is in no layout and has to place itself; `window` must not be null.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(textFont(14, 400, false));
    window->installEventFilter(this);
    place();
}

SnackBar *SnackBar::current(QWidget *context)
{
    if (!context)
        return nullptr;
    // Looks among the direct children of the top-level window, where showMessage() puts its bars,
    // so the context may be a widget at any depth. A bar that is hidden and waits for its deletion
    // is not counted.
    for (SnackBar *s : context->window()->findChildren<SnackBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (s->isVisible())
            return s;
    return nullptr;
}

SnackBar *SnackBar::showMessage(QWidget *context, const QString &text, int ms, const QColor &background)
{
    if (!context)
        return nullptr;
    QWidget *window = context->window();
    if (SnackBar *old = current(window)) {
        // Hidden at once, because deleteLater() acts only when control is back in the event loop
        // and both bars would be on screen until then.
        old->hide();
        old->deleteLater();
    }
    auto *bar = new SnackBar(window, text, background);
    bar->QWidget::show();
    bar->raise();
    // The bar is the timer's context, so nothing runs if it is destroyed earlier, by its window or
    // by a newer message. The returned pointer is good only until then; a caller who keeps it
    // needs a guarded one.
    QTimer::singleShot(ms, bar, [bar] {
        bar->hide();
        bar->deleteLater();
    });
    return bar;
}

void SnackBar::place()
{
    QWidget *w = parentWidget();
    if (!w)
        return;
    const int h = 48;
    // The bar is as wide as its text plus 48, at least 320, but leaves 16 px on both sides of the
    // window. In a window 800 wide a text of 200 px gives 320, starting at 240, and one of 900 px
    // gives 768 and is elided when painted.
    const int width = qMin(w->width() - 32, qMax(320, fontMetrics().horizontalAdvance(m_text) + 48));
    setGeometry((w->width() - width) / 2, w->height() - h - 16, width, h);
}

bool SnackBar::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == parentWidget() && ev->type() == QEvent::Resize)
        place();
    return false;
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    p.drawRoundedRect(rect(), 6, 6);
    p.setPen(Qt::white);
    // The elision width has to match the two insets of 20; changing one without the other cuts the
    // text off or elides it too early.
    p.drawText(rect().adjusted(20, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               fontMetrics().elidedText(m_text, Qt::ElideRight, width() - 40));
}

// ---- PageHeader ------------------------------------------------------------

PageHeader::PageHeader(const QString &title, bool showBack, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageHeader"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 10, 16, 10);
    m_row->setSpacing(12);
    if (showBack) {
        m_back = new QPushButton(this);
        m_back->setObjectName(QStringLiteral("backButton"));
        m_back->setAccessibleName(QStringLiteral("Back"));
        m_back->setToolTip(QStringLiteral("Back"));
        m_back->setIcon(icon(QStringLiteral("back"), Qt::black));
        m_back->setIconSize(QSize(24, 24));
        m_back->setCursor(Qt::PointingHandCursor);
        m_back->setFixedSize(36, 36);
        setThemedStyle(m_back, QStringLiteral("QPushButton{border:none;background:transparent;border-radius:4px;}"
                                             "QPushButton:hover{background:@hover;}"));
        connect(m_back, &QPushButton::clicked, this, &PageHeader::backClicked);
        m_row->addWidget(m_back);
    }
    AppText::Style s;
    s.fontSize = 20;
    s.weight = 700;
    m_title = new AppText(title, s, this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    // The title takes the spare width, which pushes the widgets from addAction() to the right end,
    // in the order they are added.
    m_row->addWidget(m_title, 1);
}

void PageHeader::setTitle(const QString &title) { m_title->setText(title); }
void PageHeader::addAction(QWidget *w)
{
    w->setParent(this);
    m_row->addWidget(w);
}

QPushButton *retryButton(QWidget *parent, int width, int height)
{
    auto *b = new QPushButton(QStringLiteral("Retry"), parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(width, height);
    setThemedStyle(b, QStringLiteral("QPushButton{background:@primary;color:@onPrimary;border:none;border-radius:6px;font-size:15px;}"));
    return b;
}

void clearLayout(QLayout *layout, int keepLast)
{
    // Takes items from the front until `keepLast` remain: with 5 items and 1 to keep the first
    // four go and a closing stretch, say, stays in place. takeAt() hands over the item, so it is
    // deleted here; that does not delete the widget it stood for.
    while (layout->count() > keepLast) {
        QLayoutItem *item = layout->takeAt(0);
        if (!item)
            break;
        if (QWidget *w = item->widget()) {
            // The widget leaves the screen and its parent now but is destroyed later, from the
            // event loop. A button may therefore clear the very layout it stands in from its own
            // click handler.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

QWidget *loadFailurePanel(const QString &message, QWidget *parent, QPushButton **retry)
{
    auto *panel = new QWidget(parent);
    auto *lay = new QVBoxLayout(panel);
    lay->setAlignment(Qt::AlignCenter);
    lay->setSpacing(12);
    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("errorIcon"));
    icon->setPixmap(iconPixmap(QStringLiteral("error"), 40));
    lay->addWidget(icon, 0, Qt::AlignHCenter);
    AppText::Style st;
    st.fontSize = 16;
    st.align = Qt::AlignCenter;
    st.wrap = true;
    lay->addWidget(new AppText(message, st, panel), 0, Qt::AlignHCenter);
    AppText::Style ds;
    ds.fontSize = 14;
    ds.color = Theme::color(Role::SecondaryInk);
    ds.align = Qt::AlignCenter;
    ds.wrap = true;
    auto *detail = new AppText(QString(), ds, panel);
    detail->setObjectName(QStringLiteral("failureDetail"));
    detail->setMaximumWidth(520);
    // Stays hidden, and so takes no room in the layout, until setLoadFailureDetail() finds it by
    // its object name and gives it a text. The two functions have to agree on that name.
    detail->hide();
    lay->addWidget(detail, 0, Qt::AlignHCenter);
    QPushButton *b = retryButton(panel);
    lay->addWidget(b, 0, Qt::AlignHCenter);
    // The panel keeps the button; the caller gets it only to connect its click, and may pass null
    // when it does not need it.
    if (retry)
        *retry = b;
    return panel;
}

void setLoadFailureDetail(QWidget *panel, const QString &detail)
{
    if (!panel)
        return;
    // Looks at direct children only, so the detail line of another panel nested inside is left
    // alone. An empty text hides the line again, and a panel without such a line is left as it is.
    if (auto *line = panel->findChild<AppText *>(QStringLiteral("failureDetail"), Qt::FindDirectChildrenOnly)) {
        line->setText(detail);
        line->setVisible(!detail.isEmpty());
    }
}

} // namespace orvane::ui
