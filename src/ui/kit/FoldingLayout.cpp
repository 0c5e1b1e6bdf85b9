/*
 * Lays items in one row while their measured widths fit, and one under another when they do not.
 * foldsAt() makes that choice and doLayout() works out either arrangement. heightForWidth() runs
 * doLayout() only to measure and setGeometry() runs it to place the items, so both follow the same
 * arithmetic. Empty items, such as hidden widgets, take neither room nor spacing. The last
 * measured height is cached until invalidate().
 */
#include "ui/kit/FoldingLayout.h"

#include <QWidget>

namespace orvane::ui {

FoldingLayout::FoldingLayout(QWidget *parent, int spacing, int stackedSpacing)
    : QLayout(parent), m_spacing(spacing), m_stackedSpacing(stackedSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FoldingLayout::~FoldingLayout()
{
    // The layout owns its items, but deleting a QWidgetItem leaves its widget alive.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FoldingLayout::addWidget(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    addChildWidget(widget);
    m_items << Entry{new QWidgetItem(widget), stretch, alignment};
    invalidate();
}

void FoldingLayout::addRule(QWidget *rule, int length, int stackedLength)
{
    // Its size is the layout's: upright side by side, lying one under another.
    rule->setMinimumSize(0, 0);
    // A maximum height of 1 left on the rule, for example, would keep it from standing upright in
    // the row.
    rule->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    addChildWidget(rule);
    Entry e{new QWidgetItem(rule)};
    e.rule = true;
    e.length = length;
    e.stackedLength = stackedLength;
    m_items << e;
    invalidate();
}

void FoldingLayout::addItem(QLayoutItem *item)
{
    m_items << Entry{item};
    invalidate();
}

QLayoutItem *FoldingLayout::itemAt(int index) const { return index >= 0 && index < m_items.size() ? m_items.at(index).item : nullptr; }

// Ownership of the item passes to the caller. An index out of range gives null, which is what ends
// the loop in the destructor.
QLayoutItem *FoldingLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index).item;
    invalidate();
    return item;
}

void FoldingLayout::invalidate()
{
    // No real width is -1, so the next heightForWidth() measures again.
    m_hfw = {-1, 0};
    QLayout::invalidate();
}

int FoldingLayout::measuredWidth(const Entry &e) const
{
    if (e.rule)
        return 1;
    const QSize min = e.item->minimumSize();
    if (m_measure == Measure::Minimum)
        return min.width();
    // The preferred width held within the item's limits: minimum 50, hint 120 and maximum 100 give
    // 100.
    return qBound(min.width(), e.item->sizeHint().width(), e.item->maximumSize().width());
}

int FoldingLayout::itemHeight(const Entry &e, int width) const
{
    const int h = e.item->hasHeightForWidth() ? e.item->heightForWidth(width) : e.item->sizeHint().height();
    return qBound(e.item->minimumSize().height(), h, e.item->maximumSize().height());
}

// Takes the full width, margins included. Widths 100, 1 and 100 with spacing 8 need 217, so
// without margins the row still holds at 217 and folds at 216.
bool FoldingLayout::foldsAt(int width) const
{
    const QMargins m = contentsMargins();
    int need = 0;
    int shown = 0;
    for (const Entry &e : m_items) {
        if (e.item->isEmpty())
            continue;
        need += measuredWidth(e);
        ++shown;
    }
    need += m_spacing * qMax(0, shown - 1);
    return need > width - m.left() - m.right();
}

// Returns the height including margins. The height of `rect` is not used, so the items start at
// its top whatever room it has.
int FoldingLayout::doLayout(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect r = rect.marginsRemoved(m);
    QList<const Entry *> shown;
    for (const Entry &e : m_items)
        if (!e.item->isEmpty())
            shown << &e;
    if (shown.isEmpty())
        return m.top() + m.bottom();

    // Passes the outer width, because foldsAt() takes the margins off itself.
    if (!foldsAt(rect.width())) {
        QList<int> widths;
        int used = 0;
        for (const Entry *e : shown) {
            widths << measuredWidth(*e);
            used += widths.last();
        }
        // Cannot be negative here, since foldsAt() found that the same widths and gaps fit.
        int extra = r.width() - used - m_spacing * (int(shown.size()) - 1);
        if (m_measure == Measure::Minimum) {
            // Towards the preferred widths first.
            QList<int> need;
            int needed = 0;
            for (int i = 0; i < shown.size(); ++i) {
                const Entry *e = shown.at(i);
                const int hint = e->rule ? 1 : qBound(e->item->minimumSize().width(), e->item->sizeHint().width(),
                                                      e->item->maximumSize().width());
                need << qMax(0, hint - widths.at(i));
                needed += need.last();
            }
            if (needed > 0) {
                const int given = qMin(extra, needed);
                int left = given;
                for (int i = 0; i < shown.size(); ++i) {
                    // Shares in proportion to need, the last item taking the remainder: with needs
                    // 30 and 60 and 45 to give, they get 15 and 30. The 64-bit product keeps large
                    // widths from overflowing.
                    const int part = i + 1 == shown.size() ? left : int(qint64(need.at(i)) * given / needed);
                    const int take = qMin(part, need.at(i));
                    widths[i] += take;
                    left -= take;
                }
                // What the last item could not take, such as a rounding rest when it needs
                // nothing, goes back to the stretch step.
                extra -= given - left;
            }
        }
        int stretch = 0;
        for (const Entry *e : shown)
            stretch += e->stretch;
        if (stretch > 0 && extra > 0) {
            int left = extra;
            int seen = 0;
            for (int i = 0; i < shown.size(); ++i) {
                const Entry *e = shown.at(i);
                if (e->stretch <= 0)
                    continue;
                seen += e->stretch;
                // The last stretching item gets all that is left: 100 over stretches 1 and 2 gives
                // 33 and 67. That includes whatever earlier items refused at their maximum width,
                // so such a surplus is not spread by stretch.
                const int part = seen == stretch ? left : int(qint64(extra) * e->stretch / stretch);
                const int room = e->item->maximumSize().width() - widths.at(i);
                const int take = qMin(part, room);
                widths[i] += take;
                left -= take;
            }
        }
        // Heights wait until the widths are final, because wrapped text grows taller as it gets
        // narrower.
        QList<int> heights;
        int rowHeight = 0;
        for (int i = 0; i < shown.size(); ++i) {
            const Entry *e = shown.at(i);
            heights << (e->rule ? e->length : itemHeight(*e, widths.at(i)));
            rowHeight = qMax(rowHeight, heights.last());
        }
        if (apply) {
            int x = r.left();
            // Counted again from the final widths, as room remains when nothing stretches or the
            // stretching items reach their maximum.
            int spare = r.width() - m_spacing * (int(shown.size()) - 1);
            for (int w : std::as_const(widths))
                spare -= w;
            bool pushed = false;
            for (int i = 0; i < shown.size(); ++i) {
                const Entry *e = shown.at(i);
                // What width is left stands before the first item at the right end.
                if (!pushed && (e->alignment & Qt::AlignRight) && spare > 0) {
                    x += spare;
                    pushed = true;
                }
                const Qt::Alignment v = e->alignment & Qt::AlignVertical_Mask;
                // Centred unless aligned to top or bottom: an item 20 high in a row of 40 starts
                // 10 down.
                int y = r.top() + (rowHeight - heights.at(i)) / 2;
                if (v & Qt::AlignTop)
                    y = r.top();
                else if (v & Qt::AlignBottom)
                    y = r.top() + rowHeight - heights.at(i);
                e->item->setGeometry(QRect(x, y, widths.at(i), heights.at(i)));
                x += widths.at(i) + m_spacing;
            }
        }
        return rowHeight + m.top() + m.bottom();
    }

    // One under another.
    int y = r.top();
    bool first = true;
    for (const Entry *e : shown) {
        if (!first)
            y += m_stackedSpacing;
        first = false;
        if (e->rule) {
            // A stackedLength of 0 or less means the full width; a longer one than fits is cut,
            // and a shorter one is centred.
            const int length = e->stackedLength > 0 ? qMin(e->stackedLength, r.width()) : r.width();
            if (apply)
                e->item->setGeometry(QRect(r.left() + (r.width() - length) / 2, y, length, 1));
            y += 1;
            continue;
        }
        const Qt::Alignment h = e->alignment & Qt::AlignHorizontal_Mask;
        const QSize min = e->item->minimumSize();
        // Without a horizontal alignment the item fills the width up to its maximum. With one it
        // keeps its preferred width, cut to the room: hint 120 in 100 gives 100.
        int w = qMin(r.width(), e->item->maximumSize().width());
        if (h)
            w = qMax(qMin(min.width(), r.width()), qMin(e->item->sizeHint().width(), r.width()));
        int x = r.left();
        // QRect::right() is left + width - 1, hence the + 1 when aligning right.
        if (h & Qt::AlignRight)
            x = r.right() + 1 - w;
        else if (h & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        const int height = itemHeight(*e, w);
        if (apply)
            e->item->setGeometry(QRect(x, y, w, height));
        y += height;
    }
    return y - r.top() + m.top() + m.bottom();
}

// Describes the unfolded row, so a parent with enough room offers the width that keeps the items
// side by side.
QSize FoldingLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    int w = 0;
    int h = 0;
    int shown = 0;
    for (const Entry &e : m_items) {
        if (e.item->isEmpty())
            continue;
        const QSize s = e.rule ? QSize(1, e.length) : e.item->sizeHint();
        w += s.width();
        h = qMax(h, s.height());
        ++shown;
    }
    w += m_spacing * qMax(0, shown - 1);
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

QSize FoldingLayout::minimumSize() const
{
    // One under another, it is as narrow as its widest item.
    const QMargins m = contentsMargins();
    // Reporting the sum of the widths instead would keep a parent from ever getting narrow enough
    // to fold. The height is just that of the tallest single item; the full stacked height comes
    // from heightForWidth().
    int w = 0;
    int h = 0;
    for (const Entry &e : m_items) {
        if (e.item->isEmpty() || e.rule)
            continue;
        w = qMax(w, e.item->minimumSize().width());
        h = qMax(h, e.item->minimumSize().height());
    }
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

int FoldingLayout::heightForWidth(int width) const
{
    // One width is remembered, so repeated questions about it skip the measuring.
    if (m_hfw.first != width)
        m_hfw = {width, doLayout(QRect(0, 0, width, 0), false)};
    return m_hfw.second;
}

void FoldingLayout::setGeometry(const QRect &rect)
{
    // The base class records the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

} // namespace orvane::ui
