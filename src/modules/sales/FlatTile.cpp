/*
 * Paints one unit of the inventory grid as a clickable button from its own copy of the unit's
 * record. Texts and colours are worked out afresh from that copy by the inventory rules whenever
 * they are asked for, so nothing derived can go stale. lines() feeds both the size hint and the
 * painting, which keeps the height in step with the rows drawn.
 */
#include "modules/sales/FlatTile.h"

#include "modules/sales/SalesRules.h"
#include "ui/kit/Kit.h"

#include <QPainter>

namespace orvane::sales {

namespace {
constexpr int kBand = 26;
constexpr int kLine = 19;

QFont tileFont(int px, int weight)
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}
} // namespace

FlatTile::FlatTile(const flatstatus::FlatDetail &flat, QWidget *parent) : QAbstractButton(parent), m_flat(flat)
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the tile but a click does not, so the dotted focus frame appears for keyboard
    // users only.
    setFocusPolicy(Qt::TabFocus);
    setObjectName(QStringLiteral("flatTile"));
    setAccessibleName(m_flat.inventry_flat_name.value_or(QString()));
}

void FlatTile::setFlat(const flatstatus::FlatDetail &flat)
{
    m_flat = flat;
    // The new record may gain or lose the type line, which changes sizeHint(), so the layout has
    // to ask again before the repaint.
    updateGeometry();
    update();
}

QStringList FlatTile::lines() const
{
    QStringList out{m_flat.inventry_flat_name.value_or(QString()), inventory::sizeLine(m_flat)};
    if (const auto type = inventory::typeLine(m_flat))
        out << *type;
    out << inventory::numberLine(m_flat.flat_name);
    return out;
}

QString FlatTile::marker() const { return inventory::registrationMarker(m_flat).text; }
QColor FlatTile::bandColour() const { return inventory::colourOf(inventory::kindOf(m_flat)); }
QColor FlatTile::borderColour() const { return m_flat.selected ? QColor(Qt::black) : ui::Theme::color(ui::Role::FlatTileOutline); }

QSize FlatTile::sizeHint() const
{
    // The header line sits in the band and is not counted as a row. Four lines give 26 + 3 * 19 +
    // 10 = 93 px, three give 74.
    const int rows = int(lines().size()) - 1;
    return {boxWidth + markerWidth, kBand + rows * kLine + 10};
}

void FlatTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QStringList text = lines();
    // Inset by 1 px because the 2 px border is centred on this edge: it then covers 0 to 118
    // across and is not clipped.
    const QRectF box(1, 1, boxWidth - 2, height() - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), kBand), bandColour());
    p.setPen(Qt::white);
    p.setFont(tileFont(13, 700));
    const QFontMetrics fm(p.font());
    p.drawText(QRectF(box.left() + 4, box.top(), box.width() - 8, kBand), Qt::AlignCenter,
               fm.elidedText(text.first(), Qt::ElideRight, int(box.width()) - 8));
    p.setFont(tileFont(12, 500));
    const QFontMetrics lm(p.font());
    qreal y = box.top() + kBand + 3;
    for (int i = 1; i < text.size(); ++i) {
        p.setPen(i == 1 ? ui::Theme::color(ui::Role::MutedInk) : QColor(Qt::black));
        p.drawText(QRectF(box.left() + 4, y, box.width() - 8, kLine), Qt::AlignCenter,
                   lm.elidedText(text.at(i), Qt::ElideRight, int(box.width()) - 8));
        y += kLine;
    }
    // Drawn after the band and the texts, so the border stays on top of the band's edges.
    p.setPen(QPen(borderColour(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    const inventory::Marker m = inventory::registrationMarker(m_flat);
    if (!m.text.isEmpty()) {
        p.setPen(m.colour);
        p.setFont(tileFont(14, 800));
        p.drawText(QRectF(boxWidth, 0, markerWidth, kBand), Qt::AlignCenter, m.text);
    }
    if (hasFocus()) {
        p.setPen(QPen(ui::Theme::color(ui::Role::FlatTileFocus), 1, Qt::DotLine));
        p.drawRect(box.adjusted(-1, -1, 1, 1));
    }
}

} // namespace orvane::sales
