/*
 * Paints the rows of the schedule's activity tree and turns presses, hovers, keys and drops on
 * them into actions. Painting and hit testing share the same rectangle methods, so a button is
 * found where it is drawn. A press remembers its button and node, and the release acts only if
 * both still match; hovering keeps a similar pair to time the tooltip. Moves and drops are handed
 * to the fetch provider, while menu, sync and tap go out through optional callbacks. The
 * drag-and-drop variant paints the same row and then the landing marker on top.
 */
#include "modules/schedule/TreeTile.h"

#include "modules/schedule/DrawerRules.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "ui/PlainText.h"
#include "ui/kit/Kit.h"

#include <QFontMetrics>
#include <cmath>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

namespace orvane::schedule {

namespace {
constexpr int kStripRight = 6;
const Node *nodeOf(const ui::TreeEntry &e) { return Node::of(e.node); }
} // namespace

TreeTile::TreeTile(FetchApiProvider *fetch, HomeProvider *home, ui::AnimatedTreeView *view, QObject *parent)
    : ui::TreeRowDelegate(parent), m_fetch(fetch), m_home(home), m_view(view)
{
    // Single shot, restarted by rowHovered whenever the part or node under the pointer changes, so
    // a tip appears only after 250 ms on one button and sweeping across the strip shows none.
    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(250);
    connect(&m_tipTimer, &QTimer::timeout, this, [this] {
        if (m_tipText.isEmpty() || !m_view)
            return;
        const QPoint global = m_view->viewport()->mapToGlobal(QPoint(m_tipRect.center().x(), m_tipRect.top()));
        // Passing m_tipRect lets Qt hide the tip once the pointer leaves the button; otherwise it
        // goes after 2000 ms.
        QToolTip::showText(global, ui::plainToolTip(m_tipText), m_view->viewport(), m_tipRect, 2000);
    });
}

QRect TreeTile::contentOf(const ui::TreeEntry &entry, const QRect &row) const
{
    return ui::TreeIndentation::contentRect(m_view->indentGuide(), entry, row);
}

// Expects a row whose left edge is 0, because the scroll offset is added here. With a viewport 500
// wide scrolled by 120, the last visible x is 500 + 120 - 1 = 619 in row coordinates; callers then
// translate the result back by the row's real position.
QRect TreeTile::partRect(const ui::TreeEntry &entry, const QRect &row, Part part) const
{
    const QRect c = contentOf(entry, row);
    // From the right: info 30, down 30, up 30, sync 40, menu 40; the strip stays
    // in view when the rows are wider than the tree column.
    const int visibleRight = m_view->viewport()->width() + m_view->horizontalScrollBar()->value() - 1;
    int right = std::min(c.right(), visibleRight) - kStripRight;
    // Each call cuts a square off the right end and moves the edge left, so the order of the calls
    // below is the layout. If right starts at 393, info covers 364 to 393, down 334 to 363, up 304
    // to 333, sync 264 to 303 and menu 224 to 263.
    const auto take = [&](int w) {
        const QRect r(right - w + 1, c.center().y() - w / 2, w, w);
        right -= w;
        return r;
    };
    const QRect info = take(30);
    const QRect down = take(30);
    const QRect up = take(30);
    const QRect sync = take(40);
    const QRect menu = take(40);
    switch (part) {
    case Part::Menu: return menu;
    case Part::Sync: return sync;
    case Part::Up: return up;
    case Part::Down: return down;
    case Part::Info: return info;
    case Part::None: break;
    }
    return {};
}

// The position must be relative to the row's top left corner. The squares never overlap, so the
// order of the search does not matter.
TreeTile::Part TreeTile::partAt(const ui::TreeEntry &entry, const QRect &row, const QPoint &pos) const
{
    for (Part p : {Part::Menu, Part::Sync, Part::Up, Part::Down, Part::Info})
        if (partRect(entry, row, p).contains(pos))
            return p;
    return Part::None;
}

// An empty string means no tip, which is the case for the menu button and for the rest of the row.
// The arrows keep a tip at the ends of the list, where it says why they are grey.
QString TreeTile::tooltipOf(const ui::TreeEntry &entry, Part part) const
{
    const Node *n = nodeOf(entry);
    switch (part) {
    case Part::Sync: return QStringLiteral("Sync");
    case Part::Up: return FetchApiProvider::canMoveUp(n) ? QStringLiteral("Shuffle Up") : QStringLiteral("Top item");
    case Part::Down: return FetchApiProvider::canMoveDown(n) ? QStringLiteral("Shuffle Down") : QStringLiteral("Last item");
    case Part::Info: return infoText;
    case Part::Menu:
    case Part::None: break;
    }
    return QString();
}

QRect TreeTile::folderRect(const ui::TreeEntry &entry, const QRect &row) const
{
    const QRect c = contentOf(entry, row);
    // The 24 px circle that paintFolder centres, plus the folder button's own spacing on both
    // sides.
    const int side = 24 + 2 * ui::FolderButton::innerSpacing;
    return QRect(c.left(), c.center().y() - side / 2, side, side);
}

// The name starts after whatever leads the row: the folder button, the ring of a childless
// activity whose parent id is "0", or nothing. The node must not be null here; paintRow checks
// that first.
QRect TreeTile::nameRect(const ui::TreeEntry &entry, const QRect &row) const
{
    const QRect c = contentOf(entry, row);
    const Node *n = nodeOf(entry);
    int x = c.left();
    if (entry.hasChildren)
        x = folderRect(entry, row).right() + 1;
    else if (n->data && n->data->parent_id_fk.value_or(QString()) == QLatin1String("0"))
        x = c.left() + 8 + 24 + 6;
    if (n->data && n->data->details.isEmpty())
        x += 10;
    return QRect(x, c.top(), std::max(0, c.right() - x), c.height());
}

// No state draws the article glyph; true draws a minus and false a plus on a filled circle.
void TreeTile::paintFolder(QPainter &p, const QRectF &r, std::optional<bool> state, const QColor &colour) const
{
    const QRectF circle(r.center().x() - 12, r.center().y() - 12, 24, 24);
    if (!state) {
        art::draw(p, circle, art::Glyph::Article, colour);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour;
    // Scales the colour's own alpha instead of replacing it: 0.5 becomes 0.4.
    fill.setAlphaF(0.8 * colour.alphaF());
    p.setPen(QPen(ui::Theme::color(ui::Role::ScheduleActivityOutline), 1.0));
    p.setBrush(fill);
    // A 1 px pen straddles its path, so half a pixel is taken off each side to keep the outline
    // within the 24 px circle.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
    art::draw(p, QRectF(circle.center().x() - 8, circle.center().y() - 8, 16, 16), *state ? art::Glyph::Minus : art::Glyph::Plus,
              Qt::black);
}

void TreeTile::paintRow(QPainter *p, const QRect &row, const ui::TreeEntry &entry, const ui::TreeRowState &state)
{
    const Node *n = nodeOf(entry);
    if (!n)
        return;
    const QColor colour = activityColour(n->data ? n->data->pms_color_code : std::nullopt);
    // The tint goes down before anything else, since it fills the whole row and would cover the
    // indent lines and the name.
    if (m_home && n->data && m_home->selectedItem == n->data)
        p->fillRect(row, ui::Theme::color(ui::Role::ScheduleTint));

    const QRect content = ui::TreeIndentation::paint(*p, m_view->indentGuide(), entry, row);
    // Geometry is worked out for a row at 0,0, as in the press and hover handlers, and moved by o
    // only for drawing. Using the real row would count the horizontal scroll twice in partRect.
    const QRect local(0, 0, row.width(), row.height());
    const QPoint o = row.topLeft();

    // Leading glyph.
    if (entry.hasChildren) {
        const QRectF fr = folderRect(entry, local).translated(o);
        m_view->folderButton().paint(*p, fr, entry.node, [this, colour](QPainter &pp, const QRectF &r, std::optional<bool> s) {
            paintFolder(pp, r, s, colour);
        });
    } else if (n->data && n->data->parent_id_fk.value_or(QString()) == QLatin1String("0")) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QColor fill = colour;
        fill.setAlphaF(0.8 * colour.alphaF());
        p->setPen(QPen(ui::Theme::color(ui::Role::ScheduleActivityRing), 1.0));
        p->setBrush(fill);
        p->drawEllipse(QRectF(content.left() + 8.5, content.center().y() - 11.5, 23, 23));
        p->restore();
    }

    // The name, shortened before the strip while the strip shows.
    QRect nr = nameRect(entry, local).translated(o);
    // Must match the condition that draws the strip below. With the menu button at 224 the name
    // ends at 220, and the text is then elided to that width.
    if (state.hovered && !state.virtualRow)
        nr.setRight(partRect(entry, local, Part::Menu).translated(o).left() - 4);
    p->setFont(scheduleFont(15, 500));
    p->setPen(Qt::black);
    const QString name = n->data ? n->data->name() : QString();
    p->drawText(nr, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(p->font()).elidedText(name, Qt::ElideRight, nr.width()));

    if (state.hovered && !state.virtualRow) {
        const auto at = [&](Part part) { return QRectF(partRect(entry, local, part).translated(o)); };
        const auto glyph = [&](Part part, art::Glyph g, int size, const QColor &c) {
            const QRectF r = at(part);
            art::draw(*p, QRectF(r.center().x() - size / 2.0, r.center().y() - size / 2.0, size, size), g, c);
        };
        const QColor grey = ui::Theme::color(ui::Role::SoftOutline);
        glyph(Part::Menu, art::Glyph::Pencil, 20, Qt::black);
        glyph(Part::Sync, art::Glyph::Sync, 20, Qt::black);
        // Uses the same test as the tooltip and the key handler, so a grey arrow, its "Top item"
        // tip and an ignored key agree.
        glyph(Part::Up, art::Glyph::ArrowUp, 14, FetchApiProvider::canMoveUp(n) ? Qt::black : grey);
        glyph(Part::Down, art::Glyph::ArrowDown, 14, FetchApiProvider::canMoveDown(n) ? Qt::black : grey);
        glyph(Part::Info, art::Glyph::Info, 14, Qt::black);
    }

    // The row's own drop target: a blue frame while a drag is over it.
    if (state.dropHighlighted) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(ui::Theme::color(ui::Role::ScheduleDropFrame), 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(content).adjusted(3, 3, -3, -3), 4, 4); // inside the drop marker
        p->restore();
    }
}

void DragAndDropTreeTile::paintRow(QPainter *p, const QRect &row, const ui::TreeEntry &entry, const ui::TreeRowState &state)
{
    // The base row comes first so that its tint and text cannot cover the marker.
    TreeTile::paintRow(p, row, entry, state);
    if (!state.dropMarker)
        return;
    // The decoration around the row: where the dragged activity would land.
    const QRect content = contentOf(entry, row);
    p->save();
    p->setPen(QPen(m_border, m_borderWidth));
    const QRectF c = QRectF(content).adjusted(1, 1, -1, -1);
    switch (*state.dropMarker) {
    case ui::DropZone::Above: p->drawLine(c.topLeft(), c.topRight()); break;
    case ui::DropZone::Below: p->drawLine(c.bottomLeft(), c.bottomRight()); break;
    case ui::DropZone::Inside: p->drawRect(c); break;
    }
    p->restore();
}

// Returns true only when a button was hit, and remembers which one on which node for rowReleased.
bool TreeTile::rowPressed(const ui::TreeEntryPtr &entry, const QPoint &pos, const QRect &row)
{
    const QRect local(0, 0, row.width(), row.height());
    m_pressed = partAt(*entry, local, pos);
    m_pressedNode = entry->node;
    return m_pressed != Part::None;
}

bool TreeTile::rowReleased(const ui::TreeEntryPtr &entry, const QPoint &pos, const QRect &row)
{
    const QRect local(0, 0, row.width(), row.height());
    const Part part = partAt(*entry, local, pos);
    const Part pressed = m_pressed;
    // Cleared before any return, so a later release without a new press on a button cannot trigger
    // an action.
    m_pressed = Part::None;
    if (part == Part::None || part != pressed || entry->node != m_pressedNode)
        return pressed != Part::None;
    Node *n = Node::of(entry->node);
    // An action may move the row or open a menu, so a pending or visible tip is dropped first.
    m_tipTimer.stop();
    QToolTip::hideText();
    switch (part) {
    case Part::Menu:
        if (m_actions.openMenu)
            m_actions.openMenu(n, m_view->viewport()->mapToGlobal(partRect(*entry, local, Part::Menu).translated(row.topLeft()).bottomLeft()));
        break;
    case Part::Sync:
        if (m_actions.openSync)
            m_actions.openSync(n);
        break;
    case Part::Up: moveNodeUp(n); break;
    case Part::Down: moveNodeDown(n); break;
    case Part::Info:
    case Part::None: break; // the information icon does nothing
    }
    return true;
}

void TreeTile::rowHovered(const ui::TreeEntryPtr &entry, const QPoint &pos, const QRect &row)
{
    const QRect local(0, 0, row.width(), row.height());
    const Part part = partAt(*entry, local, pos);
    // Moves within the same button must leave the timer alone, or a slightly moving pointer would
    // keep postponing the tip.
    if (part == m_tipPart && entry->node == m_tipNode)
        return;
    m_tipPart = part;
    m_tipNode = entry->node;
    m_tipTimer.stop();
    QToolTip::hideText();
    m_tipText = tooltipOf(*entry, part);
    // Moved into viewport coordinates, which the timer handler needs for mapToGlobal and showText.
    m_tipRect = partRect(*entry, local, part).translated(row.topLeft());
    if (!m_tipText.isEmpty())
        m_tipTimer.start();
}

// Forgetting the part and node makes a return to the same button count as new, so its tip is timed
// again.
void TreeTile::hoverLeft()
{
    m_tipTimer.stop();
    m_tipText.clear();
    m_tipPart = Part::None;
    m_tipNode = nullptr;
}

void TreeTile::rowTapped(const ui::TreeEntryPtr &entry)
{
    if (m_actions.onTap)
        m_actions.onTap(entry);
}

void TreeTile::showFailure(const QString &text)
{
    if (m_view)
        ui::SnackBar::showMessage(m_view, text, 3000, ui::SnackBar::errorRed());
}

void TreeTile::moveNodeUp(Node *node)
{
    if (m_fetch)
        m_fetch->moveNode(node, true, [this](const QString &text) { showFailure(text); });
}

void TreeTile::moveNodeDown(Node *node)
{
    if (m_fetch)
        m_fetch->moveNode(node, false, [this](const QString &text) { showFailure(text); });
}

// Up and Down reorder the activity among its siblings. Both keys report true even when no move is
// possible, so at either end the key is still consumed here.
bool TreeTile::rowKeyPressed(const ui::TreeEntryPtr &entry, QKeyEvent *event)
{
    Node *n = Node::of(entry->node);
    if (event->key() == Qt::Key_Up) {
        if (FetchApiProvider::canMoveUp(n))
            moveNodeUp(n);
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        if (FetchApiProvider::canMoveDown(n))
            moveNodeDown(n);
        return true;
    }
    return false;
}

bool TreeTile::canDrag(const ui::TreeEntry &entry) const { return nodeOf(entry) && nodeOf(entry)->data; }

static constexpr int kDragFeedbackMaxWidth = 300;

QSize TreeTile::dragFeedbackSize(const ui::TreeEntry &entry) const
{
    const Node *n = nodeOf(entry);
    // The fallback name must match the one in paintDragFeedback, or the box would be measured for
    // a different text.
    const QString name = n->data && !n->data->name().isEmpty() ? n->data->name() : QStringLiteral("Item");
    // Fractional advances round up, so a name that fits is drawn whole.
    const int w = int(std::ceil(QFontMetricsF(scheduleFont(14, 600)).horizontalAdvance(name))) + 28;
    return QSize(std::min(kDragFeedbackMaxWidth, w), 36);
}

void TreeTile::paintDragFeedback(QPainter *p, const QRect &r, const ui::TreeEntry &entry) const
{
    const Node *n = nodeOf(entry);
    const QString name = n->data && !n->data->name().isEmpty() ? n->data->name() : QStringLiteral("Item");
    QColor fill = activityColour(n->data ? n->data->pms_color_code : std::nullopt);
    fill.setAlphaF(0.85);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    // Drawn from the widest and faintest layer inwards: alpha is divided by 5 at i = 4 and by 2 at
    // i = 1. Each layer grows by i and sits 2 px lower.
    for (int i = 4; i >= 1; --i) { // a soft shadow
        QColor shadow = ui::Theme::color(ui::Role::ScheduleDragShadow);
        shadow.setAlpha(shadow.alpha() / (i + 1));
        p->setBrush(shadow);
        p->drawRoundedRect(QRectF(r).adjusted(-i, -i + 2, i, i + 2), 6 + i, 6 + i);
    }
    p->setBrush(fill);
    p->drawRoundedRect(QRectF(r), 6, 6);
    p->setFont(scheduleFont(14, 600));
    p->setPen(Qt::white);
    const QRect text = r.adjusted(14, 0, -14, 0);
    // Only a name wider than the box's 300 px is cut; a narrower box was made to hold it.
    const QString shown = r.width() < kDragFeedbackMaxWidth
        ? name
        : QFontMetrics(p->font()).elidedText(name, Qt::ElideRight, text.width());
    p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
    p->restore();
}

// Only a reorder among siblings is accepted: both nodes need the same non-null parent, so a node
// without a parent can be neither dragged onto others nor a target. Two nodes carrying the same
// mst_pms_id are also refused.
bool TreeTile::rowAcceptsDrop(const ui::TreeNode *dragged, const ui::TreeEntry &target) const
{
    const Node *d = Node::of(dragged);
    const Node *t = nodeOf(target);
    if (!d || !t || d == t || !d->parent || d->parent != t->parent)
        return false;
    return !(d->data && t->data && d->data->mst_pms_id == t->data->mst_pms_id);
}

// Does not repeat the sibling checks, so it relies on rowAcceptsDrop having agreed to this pair.
void TreeTile::rowDropped(ui::TreeNode *dragged, const ui::TreeEntry &target)
{
    if (m_fetch)
        m_fetch->dropOnSibling(Node::of(dragged), Node::of(target.node));
}

} // namespace orvane::schedule
