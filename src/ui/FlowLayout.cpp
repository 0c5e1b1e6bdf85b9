/*
 * Wraps items onto lines, with one routine, doLayout(), serving both measuring and placing, so the
 * height reported for a width matches what setGeometry() then lays out. The layout owns its items
 * and deletes them in the destructor, but their widgets are deleted only by clearAll().
 */
#include "ui/FlowLayout.h"

#include <QWidget>

namespace orvane::ui {

FlowLayout::FlowLayout(QWidget *parent, int hSpacing, int vSpacing) : QLayout(parent), m_h(hSpacing), m_v(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

void FlowLayout::clearAll()
{
    while (QLayoutItem *item = takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // deleteLater() waits for the event loop, so the widget is hidden now. Deleting the
            // item does not delete its widget.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    invalidate();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const { return minimumSize(); }

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int y = area.y();
    // Items are gathered line by line, then placed (centred when asked).
    QList<QLayoutItem *> line;
    int lineWidth = 0;
    int lineHeight = 0;
    const auto place = [&] {
        int x = area.x() + (m_centred ? qMax(0, (area.width() - lineWidth) / 2) : 0);
        for (QLayoutItem *item : line) {
            const QSize hint = item->sizeHint();
            if (!testOnly)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + m_h;
        }
    };
    for (QLayoutItem *item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        const int widthWith = lineWidth + (line.isEmpty() ? 0 : m_h) + hint.width();
        // An item wider than the area still gets a line of its own. With width 100, spacing 10 and
        // three 40 px items, two take 90 and the third would make 140, so it wraps.
        if (!line.isEmpty() && widthWith > area.width()) {
            place();
            y += lineHeight + m_v;
            line.clear();
            lineWidth = 0;
            lineHeight = 0;
        }
        lineWidth += (line.isEmpty() ? 0 : m_h) + hint.width();
        line << item;
        lineHeight = qMax(lineHeight, hint.height());
    }
    if (!line.isEmpty())
        place();
    // Adds the last line's height without spacing after it: two 20 px lines with spacing 10 give
    // 50.
    return y + lineHeight - rect.y() + m.bottom();
}

} // namespace orvane::ui
