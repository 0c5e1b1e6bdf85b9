#pragma once

// The frame of a card: its fill, border and corners from the theme's roles
// and metrics, its content kept `padding` inside. Every card class is one
// (or holds one); a card that differs says how in its Shape:
//
//     auto *card = new ui::CardFrame(QStringLiteral("contactCard"),
//                                    ui::CardFrame::Shape().corners(8).noBorder(), this);
//     auto *lay = new QVBoxLayout(card);
//     card->pad(lay);

#include "ui/Look.h"

#include <QFrame>
#include <array>
#include <optional>

class QLayout;

namespace orvane::ui {

// How a card differs from the theme's card (CardFrame::Shape).
struct CardShape {
    qreal radius = Theme::Metric::CardRadius;
    int padding = Theme::Metric::CardPadding;
    Role fill = Role::Card;
    Role border = Role::CardBorder;
    qreal borderWidth = 1; // 0: none
    bool transparent = false; // no fill: the page shows through
    bool fillRule = true;     // false: no fill rule at all (the widget's own background)
    bool borderRule = true;   // false: no border rule at all (the frame's own)
    bool dashedBorder = false;
    // Each corner's radius (top left, top right, bottom right, bottom left), when they differ.
    std::optional<std::array<qreal, 4>> cornerRadii;
    // A rule along one side only ("top", "bottom", "left", "right") instead of the outline.
    QString edgeSide;
    bool edgeAlone = false;
    std::optional<Role> hoverFill; // the fill under the pointer (a card that opens something)
    CardShape &corners(qreal r) { radius = r; return *this; }
    CardShape &padded(int px) { padding = px; return *this; }
    CardShape &filled(Role r) { fill = r; transparent = false; return *this; }
    CardShape &clear() { transparent = true; return *this; }
    CardShape &outlined(Role r, qreal width = 1) { border = r; borderWidth = width; return *this; }
    CardShape &noBorder() { borderWidth = 0; return *this; }
    CardShape &cornersEach(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
    {
        cornerRadii = std::array<qreal, 4>{topLeft, topRight, bottomRight, bottomLeft};
        return *this;
    }
    CardShape &dashed() { dashedBorder = true; return *this; }
    // Only a rule along `side` (the border's role and width).
    CardShape &edge(const QString &side) { edgeSide = side; edgeAlone = false; return *this; }
    // The rule along `side` written alone: the other sides keep the frame's
    // own border (the frame's margins stay as they were).
    CardShape &sideRule(const QString &side) { edgeSide = side; edgeAlone = true; return *this; }
    CardShape &noFillRule() { fillRule = false; return *this; }
    CardShape &hovered(Role fillRole) { hoverFill = fillRole; return *this; }
    CardShape &noBorderRule() { borderRule = false; return *this; }
};

class CardFrame : public QFrame {
    Q_OBJECT
public:
    using Shape = CardShape;
    // The frame is found by its object name (tests and the style rule use it).
    explicit CardFrame(const QString &objectName, const Shape &shape = Shape(), QWidget *parent = nullptr);
    // The card's look as a rule for `#objectName` (for a frame that is not a CardFrame).
    static Look look(const QString &objectName, const Shape &shape);
    // Changes the fill, border or corners (a card that is chosen, say).
    void setShape(const Shape &shape);
    // Adds looks for what the card holds (" QLabel" rules) after the frame's own.
    void setInnerLooks(const QList<Look> &inner);
    const Shape &shape() const { return m_shape; }
    // Keeps `layout`'s content `padding` inside the frame.
    void pad(QLayout *layout) const;

private:
    void restyle();
    Shape m_shape;
    QList<Look> m_inner;
};

} // namespace orvane::ui
