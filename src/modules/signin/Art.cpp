/*
 * Draws the pictures from vector shapes: icons on a 24 x 24 grid, round profile images, and six
 * tutorial scenes on a 600 x 400 canvas. icon() wraps paintIcon() in an engine that renders on
 * demand, with one cache of icons by kind, colour and size and another inside the engine by pixel
 * size and mode. slidePicture() picks a scene, scales it to fit and then clears the corners. Most
 * scene helpers leave their pen and brush set on the painter, so the order of calls inside a scene
 * matters.
 */
#include "Art.h"

#include "ui/Theme.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringBuilder>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

namespace orvane::signin::art {

namespace {

// Icons are drawn on a 24 x 24 grid and scaled into their box.
struct Grid {
    // Only borrowed: the painter must outlive this object, whose destructor restores it.
    QPainter &p;
    Grid(QPainter &painter, const QRectF &box) : p(painter)
    {
        // Saved before the transform, so an icon's scale, pen and brush all end with this object.
        // A 48 x 24 box doubles widths and leaves heights alone.
        p.save();
        p.translate(box.topLeft());
        p.scale(box.width() / 24.0, box.height() / 24.0);
    }
    ~Grid() { p.restore(); }
};

// The width is in the painter's current units: 2.0 on the icon grid becomes 4 pixels in a 48-pixel
// box. The round cap also turns drawPoint() into a round dot.
QPen strokePen(const QColor &c, qreal w = 2.0)
{
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Expects a painter already scaled to the 24-unit grid. The head spans y 4 to 12 and the shoulders
// 13.5 to 20, which leaves a gap for the neck.
void drawPerson(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(12, 8), 4, 4);
    QPainterPath body;
    body.moveTo(4, 20);
    body.cubicTo(4, 14.5, 8, 13.5, 12, 13.5);
    body.cubicTo(16, 13.5, 20, 14.5, 20, 20);
    body.closeSubpath();
    p.drawPath(body);
}

} // namespace

void paintIcon(QPainter &p, Icon icon, const QRectF &box, const QColor &color)
{
    // Set before Grid saves the painter, so antialiasing stays on for the caller afterwards, while
    // pen, brush and transform are put back.
    p.setRenderHint(QPainter::Antialiasing);
    Grid g(p, box);
    const QPen pen = strokePen(color);
    // Outline drawing is the default; the solid icons switch to no pen and a filled brush in their
    // own case.
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Dashboard:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(3, 3, 8, 10), 1, 1);
        p.drawRoundedRect(QRectF(13, 3, 8, 6), 1, 1);
        p.drawRoundedRect(QRectF(3, 15, 8, 6), 1, 1);
        p.drawRoundedRect(QRectF(13, 11, 8, 10), 1, 1);
        break;
    case Icon::Home: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // One closed outline for roof, walls and doorway: the path runs up and over between x 9.5
        // and 14.5, which leaves the door open without painting a background colour.
        QPainterPath roof;
        roof.moveTo(12, 3);
        roof.lineTo(22, 12);
        roof.lineTo(19, 12);
        roof.lineTo(19, 21);
        roof.lineTo(14.5, 21);
        roof.lineTo(14.5, 15);
        roof.lineTo(9.5, 15);
        roof.lineTo(9.5, 21);
        roof.lineTo(5, 21);
        roof.lineTo(5, 12);
        roof.lineTo(2, 12);
        roof.closeSubpath();
        p.drawPath(roof);
        break;
    }
    case Icon::SaveAs:
        p.drawRoundedRect(QRectF(4, 4, 14, 16), 1.5, 1.5);
        p.drawRect(QRectF(7, 4, 8, 5));
        p.drawEllipse(QPointF(11, 14.5), 2.2, 2.2);
        p.setPen(strokePen(color, 2.2));
        p.drawLine(QPointF(15, 21), QPointF(21.5, 14.5));
        break;
    case Icon::Ballot:
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.drawLine(QPointF(12, 8), QPointF(17, 8));
        p.drawLine(QPointF(12, 16), QPointF(17, 16));
        p.drawRect(QRectF(6.5, 6.5, 3, 3));
        p.drawRect(QRectF(6.5, 14.5, 3, 3));
        break;
    case Icon::Shipping:
        p.drawRect(QRectF(2, 6, 12, 10));
        p.drawPolyline(QPolygonF({QPointF(14, 9), QPointF(18.5, 9), QPointF(22, 12.5), QPointF(22, 16), QPointF(14, 16)}));
        // The white fill hides the body's lower line at y 16 where the wheels, spanning y 15.5 to
        // 19.5, cross it.
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(6.5, 17.5), 2, 2);
        p.drawEllipse(QPointF(17.5, 17.5), 2, 2);
        break;
    case Icon::Notifications: {
        QPainterPath bell;
        bell.moveTo(6, 17);
        bell.lineTo(6, 11);
        bell.cubicTo(6, 7, 8.5, 4.5, 12, 4.5);
        bell.cubicTo(15.5, 4.5, 18, 7, 18, 11);
        bell.lineTo(18, 17);
        p.drawPath(bell);
        p.drawLine(QPointF(4, 17), QPointF(20, 17));
        // drawArc() counts in sixteenths of a degree, counter-clockwise from the right: starting
        // at 180 and running 180 gives the lower half, the clapper.
        p.drawArc(QRectF(10, 18, 4, 3.5), 180 * 16, 180 * 16);
        p.drawLine(QPointF(12, 2.5), QPointF(12, 4.5));
        break;
    }
    case Icon::ListAlt:
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        for (qreal y : {8.0, 12.0, 16.0}) {
            p.drawPoint(QPointF(7.5, y));
            p.drawLine(QPointF(10.5, y), QPointF(17, y));
        }
        break;
    case Icon::Folder: {
        QPainterPath f;
        f.moveTo(2.5, 6);
        f.lineTo(9, 6);
        f.lineTo(11, 8);
        f.lineTo(21.5, 8);
        f.lineTo(21.5, 19);
        f.lineTo(2.5, 19);
        f.closeSubpath();
        p.drawPath(f);
        break;
    }
    case Icon::Info:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        // A wider pen, so the dot stands out against the stem drawn 2 wide.
        p.setPen(strokePen(color, 2.6));
        p.drawPoint(QPointF(12, 7.5));
        break;
    case Icon::ExitToApp:
        // a door frame open to the right, an arrow leaving it
        p.drawPolyline(QPolygonF({QPointF(13, 7), QPointF(13, 4), QPointF(4, 4), QPointF(4, 20), QPointF(13, 20), QPointF(13, 17)}));
        p.drawLine(QPointF(9, 12), QPointF(21, 12));
        p.drawPolyline(QPolygonF({QPointF(17, 8), QPointF(21, 12), QPointF(17, 16)}));
        break;
    case Icon::Logout:
        p.drawPolyline(QPolygonF({QPointF(10, 4), QPointF(4, 4), QPointF(4, 20), QPointF(10, 20)}));
        p.drawLine(QPointF(9, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(16, 8), QPointF(20, 12), QPointF(16, 16)}));
        break;
    case Icon::Menu:
        for (qreal y : {6.0, 12.0, 18.0})
            p.drawLine(QPointF(3, y), QPointF(21, y));
        break;
    case Icon::Person:
        drawPerson(p, color);
        break;
    case Icon::Back:
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(4, 12), QPointF(11, 19)}));
        break;
    }
}

namespace {
// Draws an icon at the size (and pixel ratio) it is asked for, once per size
// and mode: a menu on a 1x screen never draws the 2x picture.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(Icon kind, QColor color) : m_kind(kind), m_color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Asks for device pixels: a 24 x 24 rectangle on a 2x screen takes a 48 x 48 picture,
        // drawn back into the 24 x 24 rectangle.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    // The state is ignored, so on and off share a picture. Colour and kind are fixed per engine
    // and need no place in the key.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const QString key = QString::number(size.width()) % QLatin1Char('x') % QString::number(size.height()) %
                            QLatin1Char('|') % QString::number(int(mode));
        if (auto it = m_drawn.constFind(key); it != m_drawn.constEnd())
            return *it;
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paintIcon(p, m_kind, QRectF(0, 0, pm.width(), pm.height()), m_color);
        }
        // Disabled and selected looks as Qt gives pictured icons.
        if (mode != QIcon::Normal && qApp) {
            QStyleOption opt;
            opt.palette = QGuiApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &opt);
        }
        // Stored after the style has changed it, so a disabled icon is also worked out once per
        // size.
        m_drawn.insert(key, pm);
        return pm;
    }

    // Shapes can be drawn at any size, so the size asked for is the size given.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    // The copy starts with an empty cache and draws its pictures again when asked.
    QIconEngine *clone() const override { return new DrawnIconEngine(m_kind, m_color); }
    QString key() const override { return QStringLiteral("orvane-drawn"); }

private:
    Icon m_kind;
    QColor m_color;
    QHash<QString, QPixmap> m_drawn;
};
} // namespace

// Call this from the GUI thread: the cache is shared without a lock and the engine draws on
// pixmaps. The size only separates cache entries; the pixels drawn follow what the engine is asked
// for later.
QIcon icon(Icon kind, const QColor &color, int size)
{
    // Menus are made anew when their entries change and every selection
    // swaps two icons: each icon is drawn once per colour and size.
    static QHash<QString, QIcon> drawn;
    const QString key = QString::number(int(kind)) % QLatin1Char('|') % QString::number(color.rgba()) %
                        QLatin1Char('|') % QString::number(size);
    if (auto it = drawn.constFind(key); it != drawn.constEnd())
        return *it;
    // QIcon takes ownership of the engine. The cached icon and the copies returned share it, and
    // with it the pictures already drawn.
    const QIcon out(new DrawnIconEngine(kind, color));
    drawn.insert(key, out);
    return out;
}

QImage profilePlaceholder(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::ProfilePlaceholderFill));
    p.drawEllipse(QRectF(0, 0, size, size));
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, size, size));
    // Set while the painter still works in pixels; the scaling that follows doesn't move it.
    p.setClipPath(clip);
    const qreal s = size / 24.0;
    p.scale(s, s);
    // Lowers the figure so the circle trims its shoulders: their base comes to y 22.5 on the grid,
    // where the circle is only about 11.6 wide against their 16.
    p.translate(0, 2.5);
    drawPerson(p, ui::Theme::color(ui::Role::ProfilePlaceholderFigure));
    return img;
}

// Crops to the middle of the source. A null source gives a fully transparent image of the asked
// size, so the caller's layout holds.
QImage circular(const QImage &source, int diameter)
{
    QImage out(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (source.isNull())
        return out;
    // Expanding makes the shorter side fill the circle: 200 x 100 at diameter 50 becomes 100 x 50,
    // drawn from x -25 so that equal parts fall away left and right.
    const QImage scaled = source.scaled(diameter, diameter, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, diameter, diameter));
    p.setClipPath(clip);
    p.drawImage(QPointF((diameter - scaled.width()) / 2.0, (diameter - scaled.height()) / 2.0), scaled);
    return out;
}

// ---- tutorial illustrations, drawn on a 600 x 400 canvas ----

namespace {

// These seven are read once, during static initialisation, so ui::Theme::color() must be able to
// answer by then. They keep that value, whereas the colours looked up inside the scenes are read
// at each drawing.
const QColor navy = ui::Theme::color(ui::Role::TutorialArtNavy);
const QColor amber = ui::Theme::color(ui::Role::TutorialArtAmber);
const QColor teal = ui::Theme::color(ui::Role::TutorialArtTeal);
const QColor coral = ui::Theme::color(ui::Role::TutorialArtCoral);
const QColor paper = ui::Theme::color(ui::Role::TutorialArtPaper);
const QColor ink = ui::Theme::color(ui::Role::TutorialArtInk);
const QColor mist = ui::Theme::color(ui::Role::TutorialArtMist);

void background(QPainter &p, const QColor &top, const QColor &bottom)
{
    // Painted past the canvas: a picture of another shape shows more sky, not a border.
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // Reaches one whole canvas past every side. Beyond y 0 and 400 the gradient continues in its
    // end colours, so the extra sky shows no seam.
    p.fillRect(QRectF(-600, -400, 1800, 1200), g);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::TutorialArtGlow));
    p.drawEllipse(QPointF(90, 80), 120, 120);
    p.drawEllipse(QPointF(540, 330), 160, 160);
}

// As wide as the background, so the ground also runs past the canvas. Leaves no pen set, which
// construction(), purchaseOrders() and sales() rely on for the shapes that follow.
void ground(QPainter &p, qreal y)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::TutorialArtGround));
    p.drawRect(QRectF(-600, y, 1800, 800));
    p.setBrush(ui::Theme::color(ui::Role::TutorialArtGroundEdge));
    p.drawRect(QRectF(-600, y, 1800, 6));
}

void paperSheet(QPainter &p, const QRectF &r, int lines, qreal angle)
{
    p.save();
    // Moving the origin to the sheet's centre first makes it turn about itself; a positive angle
    // turns clockwise. The closing restore gives the caller back its own pen and brush.
    p.translate(r.center());
    p.rotate(angle);
    const QRectF local(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::TutorialArtShadow));
    p.drawRoundedRect(local.translated(6, 8), 10, 10);
    p.setBrush(paper);
    p.drawRoundedRect(local, 10, 10);
    p.setBrush(mist);
    // Every third line is short, like the end of a paragraph. The count isn't checked against the
    // height: six lines end at 60 + 5 * 28 + 10 = 210, so the sheet must be taller than that.
    for (int i = 0; i < lines; ++i) {
        const qreal w = (i % 3 == 2) ? local.width() * 0.45 : local.width() * 0.7;
        p.drawRoundedRect(QRectF(local.left() + 24, local.top() + 60 + i * 28, w, 10), 5, 5);
    }
    p.setBrush(navy);
    p.drawRoundedRect(QRectF(local.left() + 24, local.top() + 24, local.width() * 0.5, 14), 7, 7);
    p.restore();
}

// All parts follow the radius: at 20 the stroke is 5.6 wide. The white pen stays set on return, so
// compliance() goes back to no pen before drawing its bars.
void tick(QPainter &p, const QPointF &c, qreal r, const QColor &fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    p.setPen(strokePen(Qt::white, r * 0.28));
    p.drawPolyline(QPolygonF({c + QPointF(-r * 0.45, 0), c + QPointF(-r * 0.1, r * 0.38), c + QPointF(r * 0.5, -r * 0.4)}));
}

// Painted back to front: sky, sun, ground, building, crane, helmet. The building's base and the
// mast's foot both lie on the ground line at y 340.
void construction(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TutorialArtSkyBlue), ui::Theme::color(ui::Role::TutorialArtSkyBlueLow));
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawEllipse(QPointF(500, 70), 32, 32);
    ground(p, 340);
    // the building: finished floors below, an open frame on top
    p.setBrush(navy);
    p.drawRect(QRectF(250, 170, 190, 170));
    p.setBrush(ui::Theme::color(ui::Role::TutorialArtGlass));
    // The last column starts at 266 + 3 * 44 = 398 and ends at 424, inside the wall's right edge
    // at 440; the last row ends at 322, above the ground.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(266 + col * 44, 186 + row * 38, 26, 22));
    p.setPen(strokePen(ink, 6));
    // Five posts from x 253 to 437 stand just inside the wall edges, so the 6-wide pen doesn't
    // stick out.
    for (int col = 0; col < 5; ++col)
        p.drawLine(QPointF(253 + col * 46, 170), QPointF(253 + col * 46, 100));
    p.drawLine(QPointF(250, 135), QPointF(440, 135));
    p.drawLine(QPointF(250, 100), QPointF(440, 100));
    // the tower crane
    p.setPen(strokePen(amber, 8));
    p.drawLine(QPointF(150, 340), QPointF(150, 60));
    p.drawLine(QPointF(110, 60), QPointF(420, 60));
    p.setPen(strokePen(amber, 3));
    for (int i = 0; i < 7; ++i)
        p.drawLine(QPointF(150 - 6, 330 - i * 40), QPointF(150 + 6, 310 - i * 40));
    p.drawLine(QPointF(150, 40), QPointF(110, 60));
    p.drawLine(QPointF(150, 40), QPointF(380, 60));
    p.setPen(strokePen(ink, 2));
    p.drawLine(QPointF(360, 60), QPointF(360, 118));
    p.setPen(Qt::NoPen);
    p.setBrush(coral);
    p.drawRect(QRectF(330, 118, 60, 14));
    p.setBrush(ink);
    p.drawRect(QRectF(100, 52, 22, 24));
    // a worker's helmet on the ground
    p.setBrush(amber);
    // Half a turn from the right gives the upper half of the ellipse. Its flat side is at y 328,
    // the middle of the brim drawn next.
    p.drawChord(QRectF(470, 300, 60, 56), 0, 180 * 16);
    p.drawRoundedRect(QRectF(462, 324, 76, 8), 4, 4);
}

void compliance(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TutorialArtSkyGreen), ui::Theme::color(ui::Role::TutorialArtSkyGreenLow));
    // No text lines of its own, because the checklist below takes their place.
    paperSheet(p, QRectF(170, 50, 230, 300), 0, -4);
    p.save();
    // The sheet's own centre and angle, so the rows lie straight on it. Move or turn the sheet and
    // these two must follow.
    p.translate(285, 200);
    p.rotate(-4);
    for (int i = 0; i < 5; ++i) {
        // Four rows are ticked in teal and the last stays pale, as still open.
        tick(p, QPointF(-80, -90 + i * 44), 12, i < 4 ? teal : mist);
        p.setPen(Qt::NoPen);
        p.setBrush(mist);
        p.drawRoundedRect(QRectF(-56, -95 + i * 44, 130 - (i % 2) * 30, 10), 5, 5);
    }
    p.restore();
    // the official stamp
    p.setPen(strokePen(coral, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(420, 280), 52, 52);
    p.setPen(strokePen(coral, 3));
    p.drawEllipse(QPointF(420, 280), 38, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(coral);
    QPainterPath star;
    // Ten points 36 degrees apart alternate between radius 20 and 9. As y grows downwards, -90
    // degrees is the top, so the first point is (420, 260).
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2) ? 9 : 20;
        const qreal a = qDegreesToRadians(-90.0 + i * 36);
        const QPointF pt(420 + r * qCos(a), 280 + r * qSin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    // a shield
    QPainterPath shield;
    shield.moveTo(110, 120);
    shield.lineTo(160, 100);
    shield.lineTo(210, 120);
    shield.cubicTo(210, 190, 180, 220, 160, 232);
    shield.cubicTo(140, 220, 110, 190, 110, 120);
    p.setBrush(navy);
    // The shift brings the shield's axis from x 160 to 120, where the tick below is centred.
    p.drawPath(shield.translated(-40, 60));
    tick(p, QPointF(120, 230), 20, teal);
}

void purchaseOrders(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TutorialArtSkyAmber), ui::Theme::color(ui::Role::TutorialArtSkyAmberLow));
    paperSheet(p, QRectF(80, 60, 200, 260), 6, -6);
    paperSheet(p, QRectF(200, 80, 200, 260), 6, 3);
    // the order total
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawRoundedRect(QRectF(240, 280, 120, 28), 14, 14);
    // a delivery truck
    ground(p, 360);
    p.setBrush(teal);
    p.drawRoundedRect(QRectF(400, 250, 120, 90), 8, 8);
    p.setBrush(navy);
    QPainterPath cab;
    cab.moveTo(520, 280);
    cab.lineTo(555, 280);
    cab.lineTo(580, 310);
    cab.lineTo(580, 340);
    cab.lineTo(520, 340);
    cab.closeSubpath();
    p.drawPath(cab);
    p.setBrush(ui::Theme::color(ui::Role::TutorialArtGlass));
    p.drawRect(QRectF(530, 288, 24, 18));
    p.setBrush(ink);
    p.drawEllipse(QPointF(435, 345), 16, 16);
    p.drawEllipse(QPointF(550, 345), 16, 16);
    p.setBrush(paper);
    p.drawEllipse(QPointF(435, 345), 6, 6);
    p.drawEllipse(QPointF(550, 345), 6, 6);
    // the reconciliation arrows
    p.setPen(strokePen(coral, 7));
    p.setBrush(Qt::NoBrush);
    // The arcs run from 30 to 180 and from 210 to 360 degrees, leaving two gaps. The arrowheads
    // sit on the two starting points, near (543, 85) and (457, 135).
    p.drawArc(QRectF(450, 60, 100, 100), 30 * 16, 150 * 16);
    p.drawArc(QRectF(450, 60, 100, 100), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(coral);
    p.drawPolygon(QPolygonF({QPointF(545, 70), QPointF(560, 100), QPointF(528, 96)}));
    p.drawPolygon(QPolygonF({QPointF(455, 150), QPointF(440, 120), QPointF(472, 124)}));
}

void sales(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TutorialArtSkyViolet), ui::Theme::color(ui::Role::TutorialArtSkyVioletLow));
    ground(p, 330);
    // three homes
    const QList<std::pair<QRectF, QColor>> homes = {
        {QRectF(70, 200, 130, 130), teal}, {QRectF(230, 150, 150, 180), navy}, {QRectF(410, 210, 120, 120), coral}};
    for (const auto &[r, c] : homes) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(r);
        QPainterPath roof;
        roof.moveTo(r.left() - 14, r.top());
        // The roof's height follows the width: the 150-wide home has its ridge 67.5 above the
        // wall, at y 82.5.
        roof.lineTo(r.center().x(), r.top() - r.width() * 0.45);
        roof.lineTo(r.right() + 14, r.top());
        roof.closeSubpath();
        p.setBrush(c.darker(130));
        p.drawPath(roof);
        p.setBrush(ui::Theme::color(ui::Role::TutorialArtDoor));
        // QRectF's bottom is the true edge, top plus height, so the door ends exactly on the
        // ground.
        p.drawRect(QRectF(r.center().x() - 14, r.bottom() - 46, 28, 46));
        p.drawRect(QRectF(r.left() + 14, r.top() + 20, 26, 24));
        p.drawRect(QRectF(r.right() - 40, r.top() + 20, 26, 24));
    }
    // the price tag of the booked one
    p.save();
    // The tag's tip is the origin, so it turns about the tip and the other points can be given as
    // if it lay flat.
    p.translate(380, 90);
    p.rotate(18);
    QPainterPath tag;
    tag.moveTo(0, 0);
    tag.lineTo(30, -26);
    tag.lineTo(130, -26);
    tag.lineTo(130, 26);
    tag.lineTo(30, 26);
    tag.closeSubpath();
    p.setBrush(amber);
    p.drawPath(tag);
    p.setBrush(paper);
    p.drawEllipse(QPointF(26, 0), 7, 7);
    p.setBrush(navy);
    p.drawRoundedRect(QRectF(50, -8, 64, 16), 8, 8);
    p.restore();
    // a key
    p.setPen(strokePen(amber.darker(115), 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(120, 90), 22, 22);
    p.drawLine(QPointF(142, 90), QPointF(210, 90));
    p.drawLine(QPointF(190, 90), QPointF(190, 108));
    p.drawLine(QPointF(205, 90), QPointF(205, 104));
}

void contractors(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TutorialArtSkyCoral), ui::Theme::color(ui::Role::TutorialArtSkyCoralLow));
    // the clipboard with a work order
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::TutorialArtWood));
    p.drawRoundedRect(QRectF(220, 60, 200, 290), 14, 14);
    // Inset 16 from the board's sides, which leaves a wooden rim showing.
    paperSheet(p, QRectF(236, 86, 168, 250), 6, 0);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(280, 48, 80, 28), 8, 8);
    tick(p, QPointF(370, 300), 18, teal);
    // the helmet
    p.setBrush(amber);
    // The flat side falls at y 255, which the brim from 248 to 264 covers.
    p.drawChord(QRectF(60, 190, 140, 130), 0, 180 * 16);
    p.drawRoundedRect(QRectF(44, 248, 172, 16), 8, 8);
    p.setBrush(amber.lighter(120));
    p.drawRect(QRectF(122, 196, 16, 54));
    // the wrench
    p.save();
    p.translate(500, 210);
    p.rotate(40);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(-12, -20, 24, 150), 12, 12);
    // The opening is cut out of the path rather than painted over, because the gradient behind it
    // has no single colour to match.
    QPainterPath head;
    head.addEllipse(QPointF(0, -36), 36, 36);
    QPainterPath jaw;
    jaw.addRect(QRectF(-12, -80, 24, 46));
    p.drawPath(head.subtracted(jaw));
    p.restore();
    // measurements
    p.setPen(strokePen(navy, 4));
    p.drawLine(QPointF(60, 350), QPointF(200, 350));
    // Eight marks from x 60 to 200, 20 apart; the even ones are 14 long and the odd ones 8.
    for (int i = 0; i <= 7; ++i)
        p.drawLine(QPointF(60 + i * 20, 350), QPointF(60 + i * 20, i % 2 ? 342 : 336));
}

void accounting(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TutorialArtSkyTeal), ui::Theme::color(ui::Role::TutorialArtSkyTealLow));
    // the chart
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(60, 60, 300, 270), 14, 14);
    // Heights measured up from the base line at y 300, so the tallest bar, 210, has its top at 90.
    const qreal bars[] = {80, 130, 100, 170, 210};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i == 4 ? amber : teal);
        p.drawRoundedRect(QRectF(90 + i * 52, 300 - bars[i], 34, bars[i]), 6, 6);
    }
    p.setPen(strokePen(coral, 5));
    QPolygonF trend;
    for (int i = 0; i < 5; ++i)
        trend << QPointF(107 + i * 52, 280 - bars[i]);
    p.drawPolyline(trend);
    // the coins
    p.setPen(Qt::NoPen);
    // Stacked from the bottom up, so each coin covers the back of the one below; the darker
    // ellipse 6 lower forms its rim.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(amber.darker(110));
        p.drawEllipse(QRectF(400, 300 - i * 22, 120, 36));
        p.setBrush(amber);
        p.drawEllipse(QRectF(400, 294 - i * 22, 120, 36));
    }
    // the bank
    p.setBrush(navy);
    QPainterPath roof;
    roof.moveTo(400, 110);
    roof.lineTo(470, 60);
    roof.lineTo(540, 110);
    roof.closeSubpath();
    p.drawPath(roof);
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(410 + i * 34, 118, 14, 60));
    p.drawRect(QRectF(400, 180, 140, 10));
}

} // namespace

namespace {

// Clears what lies outside a rectangle with corners of radius r: only the four
// corner pieces are filled, so the picture itself is never drawn again.
void cutCorners(QImage &img, qreal r)
{
    const qreal w = img.width();
    const qreal h = img.height();
    // At most half the shorter side, so neighbouring pieces can't overlap: radius 30 on a 100 x 40
    // picture becomes 20. Zero or less leaves the picture square.
    r = qMin(r, qMin(w, h) / 2);
    if (r <= 0)
        return;
    const qreal d = 2 * r;
    QPainterPath corners;
    // Each piece runs from the corner along one edge, then back along the arc to the other edge.
    // With radius 10 this one goes (0, 0), (10, 0), then curves to (0, 10). arcTo() takes whole
    // degrees, unlike drawArc().
    corners.moveTo(0, 0);
    corners.lineTo(r, 0);
    corners.arcTo(QRectF(0, 0, d, d), 90, 90);
    corners.closeSubpath();
    corners.moveTo(w, 0);
    corners.lineTo(w, r);
    corners.arcTo(QRectF(w - d, 0, d, d), 0, 90);
    corners.closeSubpath();
    corners.moveTo(w, h);
    corners.lineTo(w - r, h);
    corners.arcTo(QRectF(w - d, h - d, d, d), 270, 90);
    corners.closeSubpath();
    corners.moveTo(0, h);
    corners.lineTo(0, h - r);
    corners.arcTo(QRectF(0, h - d, d, d), 180, 90);
    corners.closeSubpath();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Takes away the picture's own opacity where the path is filled, so black counts only as fully
    // opaque, and the antialiased edge fades out smoothly.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.fillPath(corners, Qt::black);
}

} // namespace

QImage slidePicture(int index, QSize size, qreal cornerRadius)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Returned before a painter is opened, as there is nothing to draw on.
    if (size.isEmpty())
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Keep the drawing's proportions and show all of it; its background fills the rest.
    const qreal s = qMin(size.width() / 600.0, size.height() / 400.0);
    p.translate((size.width() - 600 * s) / 2, (size.height() - 400 * s) / 2);
    p.scale(s, s);
    // Wraps any index into 0 to 5, negative ones too: 7 gives 1, and -1 gives 5, the last scene.
    switch (((index % 6) + 6) % 6) {
    case 0: construction(p); break;
    case 1: compliance(p); break;
    case 2: purchaseOrders(p); break;
    case 3: sales(p); break;
    case 4: contractors(p); break;
    default: accounting(p); break;
    }
    // Ended here because cutCorners() opens its own painter on the same image and works in
    // unscaled pixels.
    p.end();
    cutCorners(img, cornerRadius);
    return img;
}

} // namespace orvane::signin::art
