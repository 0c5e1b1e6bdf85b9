/*
 * Wraps and paints differently styled runs as one paragraph with its own QTextLayout in place of
 * QLabel's drawing. heightForWidth(), linesWidth(), shownLines() and paintEvent() each build a
 * fresh layout through layOut(), which calls prepare(), so measured and drawn lines break alike at
 * the same width. Word width, natural width and the last height are cached in mutable members, and
 * setHangingIndent() drops those that depend on the indent.
 */
#include "ui/kit/RunText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace orvane::ui {

QFont appTextFont(const AppText::Style &style)
{
    // As AppText makes its font: pixels, so the system text size does not enlarge it.
    QFont f(appFontFamily());
    // Rounded to whole pixels and kept at 1 or more, as QFont refuses a pixel size of zero: 13.4
    // gives 13, and 0.3 gives 1.
    f.setPixelSize(qMax(1, qRound(style.fontSize)));
    f.setWeight(QFont::Weight(qBound(100, style.weight, 900)));
    f.setUnderline(style.underline);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

RunText::RunText(const QList<Run> &runs, QWidget *parent) : QLabel(parent), m_runs(runs)
{
    for (const Run &r : m_runs)
        m_text += r.text;
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    if (!m_runs.isEmpty()) {
        setFont(appTextFont(m_runs.first().style));
        setAlignment(m_runs.first().style.align);
    }
    QLabel::setText(m_text);
}

RunText::~RunText() = default;

void RunText::setHangingIndent(int px)
{
    m_indent = qMax(0, px);
    // The natural width stays cached, because it is measured on a single line where the indent
    // plays no part.
    m_widest = -1;
    m_hfw = {-1, 0};
    updateGeometry();
    update();
}

int RunText::advanceOf(const QString &text) const
{
    return qCeil(QFontMetricsF(m_runs.isEmpty() ? font() : appTextFont(m_runs.first().style)).horizontalAdvance(text));
}

void RunText::prepare(QTextLayout &layout) const
{
    layout.setText(m_text);
    layout.setFont(font());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WordWrap); // between words only
    // Only the horizontal part goes to the layout; paintEvent() applies the vertical part itself.
    opt.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
    layout.setTextOption(opt);
    QList<QTextLayout::FormatRange> ranges;
    int start = 0;
    for (const Run &r : m_runs) {
        QTextLayout::FormatRange range;
        // Format ranges count characters from the start of the joined text, so runs of 3 and 5
        // characters start at 0 and 3.
        range.start = start;
        range.length = int(r.text.size());
        range.format.setFont(appTextFont(r.style));
        range.format.setForeground(r.style.color);
        ranges << range;
        start += range.length;
    }
    layout.setFormats(ranges);
}

int RunText::layOut(QTextLayout &layout, int width) const
{
    prepare(layout);
    layout.beginLayout();
    qreal y = 0;
    bool first = true;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        const int indent = first ? 0 : m_indent;
        // With a width of 200 and an indent of 12, the first line gets 200 and each later one 188,
        // starting at x = 12. The floor of 1 keeps the width positive in a very narrow cell.
        line.setLineWidth(qMax(1, width - indent));
        line.setPosition(QPointF(indent, y));
        // Each line adds its own height, since a line holding a larger run is taller.
        y += line.height();
        first = false;
    }
    layout.endLayout();
    return qCeil(y);
}

int RunText::widestWordWidth() const
{
    if (m_widest >= 0)
        return m_widest;
    // Each word's width, its parts measured in their own runs' fonts.
    qreal firstWord = -1;
    qreal widest = 0;
    qreal word = 0;
    bool inWord = false;
    // The first word is kept apart because it takes no indent. With a first word of 50, a widest
    // later word of 40 and an indent of 12, the result is max(50, 52) + 1 = 53.
    const auto endWord = [&] {
        if (firstWord < 0)
            firstWord = word;
        else
            widest = qMax(widest, word);
        word = 0;
        inWord = false;
    };
    bool leading = true; // the blanks the text starts with belong to its first word
    // A word is not ended at the border between runs, so one that begins in one style and finishes
    // in another is summed as a whole.
    for (const Run &r : m_runs) {
        const QFontMetricsF fm(appTextFont(r.style));
        for (const QChar c : r.text) {
            if (c.isSpace() && !leading) {
                if (inWord)
                    endWord();
                continue;
            }
            if (!c.isSpace())
                leading = false;
            inWord = true;
            word += fm.horizontalAdvance(c);
        }
    }
    if (inWord)
        endWord();
    // The first word stands at the start of the first line, every other one
    // may start a line after the indent.
    m_widest = qCeil(qMax(qMax(firstWord, 0.0), widest > 0 ? widest + m_indent : 0.0)) + 1;
    return m_widest;
}

QSize RunText::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Measured once, as the runs do not change after construction. Before margins, a natural width
    // of 700 is cut to 480 and one of 120 stays, unless the widest word needs more.
    if (m_naturalWidth < 0) {
        qreal w = 0;
        for (const Run &r : m_runs)
            w += QFontMetricsF(appTextFont(r.style)).horizontalAdvance(r.text);
        m_naturalWidth = qCeil(w) + 1;
    }
    // A long text is laid out at most 480 wide, as AppText does.
    const int w = qMax(widestWordWidth(), qMin(m_naturalWidth, 480)) + m.left() + m.right();
    return {w, heightForWidth(w)};
}

QSize RunText::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // The height asks for just one line in the first run's font; the height of the wrapped text
    // comes from heightForWidth().
    return {widestWordWidth() + m.left() + m.right(), QFontMetrics(font()).height() + m.top() + m.bottom()};
}

int RunText::heightForWidth(int width) const
{
    // A layout asks at the width of its cell, which may be wider than this text may be.
    width = qMin(width, maximumWidth());
    const QMargins m = contentsMargins();
    // Margins are part of the cache key because they change both the room for the lines and the
    // total height.
    if (m_hfw.first != width || m_hfwMargins != m) {
        m_hfwMargins = m;
        QTextLayout layout;
        m_hfw = {width, layOut(layout, width - m.left() - m.right()) + m.top() + m.bottom()};
    }
    return m_hfw.second;
}

int RunText::linesWidth(int width) const
{
    QTextLayout layout;
    layOut(layout, width);
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // x() includes the hanging indent, so a line of 100 that starts 12 in counts as 112.
        widest = qMax(widest, line.x() + line.naturalTextWidth());
    }
    return qCeil(widest);
}

QStringList RunText::shownLines() const
{
    QTextLayout layout;
    layOut(layout, contentsRect().width());
    QStringList out;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A wrapped line's range includes the blanks it broke at, hence the trimming below.
        QString text = m_text.mid(line.textStart(), line.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        out << text;
    }
    return out;
}

void RunText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = contentsRect();
    QTextLayout layout;
    const int h = layOut(layout, r.width());
    int y = r.top();
    // Text 40 high in a room of 60 starts 10 down when centred and 20 down at the bottom. Text
    // taller than the room starts at the top, so its first lines stay visible.
    if (alignment() & Qt::AlignVCenter)
        y += qMax(0, (r.height() - h) / 2);
    else if (alignment() & Qt::AlignBottom)
        y += qMax(0, r.height() - h);
    layout.draw(&p, QPointF(r.left(), y));
}

} // namespace orvane::ui
