/*
 * Turns a module title into a tile picture by two lookups: tilePictureName gives a picture name,
 * and painterFor gives the function that draws it on a 100 x 100 canvas, which tilePicture scales
 * to the wanted size. A title or name missing from the tables ends at grid, so it still gets a
 * picture. The draw functions after that work inside a rectangle on the caller's painter, take
 * their measures from it and restore the painter's state when done. They leave antialiasing to the
 * caller; iconPixmap switches it on for the icons it renders.
 */
#include "modules/projects/Artwork.h"

#include "ui/Theme.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace orvane::projects::art {

namespace {

// One row of the title lookup. The name is also the key into painterFor's table, so a name that
// appears only here is drawn as grid.
struct Picture {
    const char *title;
    const char *name;
};

// First match wins; the titles are the server's module titles.
constexpr Picture kPictures[] = {
    {"R.C.C Structure", "icon1"},
    {"Masonry", "icon8"},
    {"Permissions", "icon2"},
    {"Plans and Elevation", "icon6"},
    {"Status of Supplies", "icon25"},
    {"Account Management", "icon12"},
    {"Task Manager", "icon27"},
    {"My Contracts", "icon32"},
    {"Request Purchase Order", "icon33"},
    {"Request Work Order", "icon35"},
    {"Sales Management", "icon38"},
    {"Accounts", "icon37"},
    {"Budget", "scale"},
    {"Tenant Management", "tenant_icon"},
    {"CMS", "iconcms"},
    {"Legal", "legal_icon"},
    {"Profit & Loss", "legal_icon"},
    {"Finishings", "finishing_icon"},
    {"S.O.P", "sop_icon"},
};

// Taken once, at static initialisation, whereas the other theme colours here are looked up each
// time a picture is drawn.
const QColor ink = ui::Theme::color(ui::Role::TileArtInk);

// Round caps carry a stroke half its width past both end points, so a line of width 3 that ends at
// x 84 reaches 85.5. Coordinates near the edge of the canvas have to leave room for that.
QPen inkPen(qreal w = 3.0, const QColor &c = ink)
{
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Every picture is drawn on a 100 x 100 canvas: a soft rounded square and a glyph.
void background(QPainter &p, const QColor &fill)
{
    // The painter is left with no pen and with the fill as its brush. A picture therefore calls
    // this first, as the square covers what is under it, and then sets a pen before drawing any
    // outline.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 22, 22);
}

void building(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtBuildingSky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtBuildingFill));
    // Slabs and columns of a frame structure, the top floor still open.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(22, 30 + i * 14, 56, 3));
    // The columns stand at x 24, 42, 58 and 76 and run from the underside of the top slab (30 + 3
    // = 33) to the ground line at 80.
    p.setBrush(Qt::NoBrush);
    for (int x : {24, 42, 58, 76})
        p.drawLine(QPointF(x, 33), QPointF(x, 80));
    p.drawLine(QPointF(16, 80), QPointF(84, 80));
    // Crane hook.
    p.drawLine(QPointF(50, 14), QPointF(50, 24));
    p.drawLine(QPointF(30, 14), QPointF(80, 14));
    // Arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Starting
    // at 180 and sweeping 180 more passes through the bottom, which gives the open-topped curve of
    // the hook.
    p.drawArc(QRectF(46, 22, 8, 8), 180 * 16, 180 * 16);
}

// Lays five courses between x 18 and 82, with odd rows moved left by half a brick. Bricks are cut
// at both sides so that the wall keeps straight edges.
void bricks(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtBricksSky));
    p.setPen(inkPen(2.2, ui::Theme::color(ui::Role::TileArtBricksLine)));
    p.setBrush(ui::Theme::color(ui::Role::TileArtBricksFill));
    const qreal h = 12, w = 24;
    for (int row = 0; row < 5; ++row) {
        const qreal y = 20 + row * h;
        const qreal shift = (row % 2) ? -w / 2 : 0;
        // An odd row starts at 18 - 12 = 6, so its first brick spans 6 to 30 and is cut to 18 to
        // 30, while its last spans 78 to 102 and is cut to 78 to 82. An even row ends with a brick
        // cut to 66 to 82.
        for (qreal x = 18 + shift; x < 82; x += w) {
            // The brick starts with zero width because setRight moves only the right edge; the
            // left edge stays where the clamp put it.
            QRectF b(qMax<qreal>(18, x), y, 0, h);
            b.setRight(qMin<qreal>(82, x + w));
            // Drops slivers that would be little more than their own outline. With the present
            // sizes the narrowest brick is 4 wide, so this matters once the brick or wall width is
            // changed.
            if (b.width() > 2)
                p.drawRect(b);
        }
    }
}

// Draws a page with its top right corner cut from (62, 14) to (76, 28), then two lines that make
// the cut look folded. The pen and the paper brush stay set, so callers must choose their own
// before drawing more.
void documentShape(QPainter &p, const QColor &paper)
{
    QPainterPath doc;
    doc.moveTo(26, 14);
    doc.lineTo(62, 14);
    doc.lineTo(76, 28);
    doc.lineTo(76, 86);
    doc.lineTo(26, 86);
    doc.closeSubpath();
    p.setPen(inkPen(3));
    p.setBrush(paper);
    p.drawPath(doc);
    p.drawLine(QPointF(62, 14), QPointF(62, 28));
    p.drawLine(QPointF(62, 28), QPointF(76, 28));
}

void permit(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtPermitSky));
    documentShape(p, Qt::white);
    p.setPen(inkPen(2.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(34, 36 + i * 9), QPointF(66, 36 + i * 9));
    // The seal.
    p.setBrush(ui::Theme::color(ui::Role::BrightSuccess));
    // With a point as first argument, drawEllipse takes a centre and two radii, so the seal spans
    // x 51 to 73. It goes on after the page and covers part of its lower right.
    p.drawEllipse(QPointF(62, 72), 11, 11);
    p.setPen(inkPen(2.5, Qt::white));
    // A polyline is never filled, so the tick stays an open stroke although the seal's brush is
    // still set.
    p.drawPolyline(QPolygonF({QPointF(57, 72), QPointF(61, 76), QPointF(67, 68)}));
}

void blueprint(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtBlueprintSky));
    p.setPen(QPen(ui::Theme::color(ui::Role::TileArtBlueprintLine), 1));
    for (int i = 20; i <= 80; i += 10) {
        p.drawLine(QPointF(16, i), QPointF(84, i));
        p.drawLine(QPointF(i, 16), QPointF(i, 84));
    }
    p.setPen(inkPen(3, Qt::white));
    // Without a brush the house is outline only, and the grid drawn before it shows through the
    // walls.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(26, 48), QPointF(50, 26), QPointF(74, 48)}));
    p.drawRect(QRectF(32, 46, 36, 28));
    p.drawRect(QRectF(45, 58, 10, 16));
}

void truck(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtTruckSky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtTruckFill));
    p.drawRect(QRectF(14, 32, 44, 32));
    p.setBrush(ui::Theme::color(ui::Role::TileArtTruckFill2));
    QPainterPath cab;
    cab.moveTo(58, 42);
    cab.lineTo(74, 42);
    cab.lineTo(86, 54);
    cab.lineTo(86, 64);
    cab.lineTo(58, 64);
    cab.closeSubpath();
    p.drawPath(cab);
    p.setBrush(Qt::white);
    // The wheels come last so that they cover the lower edge of the body: their centres are at y
    // 68 with radius 7, which puts their tops at 61, above the edge at 64.
    p.drawEllipse(QPointF(28, 68), 7, 7);
    p.drawEllipse(QPointF(72, 68), 7, 7);
}

void barChart(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtBarChartSky));
    p.setPen(inkPen(3));
    p.drawLine(QPointF(18, 82), QPointF(82, 82));
    p.setBrush(ui::Theme::color(ui::Role::TileArtBarChartFill));
    // Each bar's top and height add up to the baseline at y 82: 56 + 26, 40 + 42 and 28 + 54.
    // Change the two together or the bar leaves the axis.
    p.drawRect(QRectF(24, 56, 11, 26));
    p.drawRect(QRectF(41, 40, 11, 42));
    p.drawRect(QRectF(58, 28, 11, 54));
    p.setBrush(ui::Theme::color(ui::Role::TileArtBarChartFill2));
    // Drawn after the bars, so the disc covers the upper right corner of the tallest one.
    p.drawEllipse(QPointF(72, 26), 10, 10);
}

void clipboard(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtClipboardSky));
    p.setPen(inkPen(3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(24, 18, 52, 68), 6, 6);
    p.setBrush(ui::Theme::color(ui::Role::TileArtClipboardFill));
    p.drawRoundedRect(QRectF(38, 12, 24, 12), 4, 4);
    for (int i = 0; i < 3; ++i) {
        // Rows fall at y 40, 55 and 70. The pen is set twice in each pass because the tick and the
        // line beside it differ in colour.
        const qreal y = 40 + i * 15;
        p.setPen(inkPen(2.5, ui::Theme::color(ui::Role::BrightSuccess)));
        p.drawPolyline(QPolygonF({QPointF(31, y), QPointF(35, y + 4), QPointF(41, y - 4)}));
        p.setPen(inkPen(2.5));
        p.drawLine(QPointF(47, y), QPointF(68, y));
    }
}

void contract(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtContractSky));
    documentShape(p, Qt::white);
    p.setPen(inkPen(2.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(34, 34 + i * 9), QPointF(66, 34 + i * 9));
    // A signature and the pen.
    QPainterPath sig;
    sig.moveTo(32, 74);
    sig.cubicTo(38, 62, 42, 82, 48, 70);
    sig.cubicTo(52, 64, 54, 78, 58, 72);
    p.setPen(inkPen(2.5, ui::Theme::color(ui::Role::TileArtContractLine)));
    // drawPath fills open curves too, closing them with a straight line. The paper brush left by
    // documentShape would paint white patches inside the signature, so it is cleared first.
    p.setBrush(Qt::NoBrush);
    p.drawPath(sig);
    p.setPen(inkPen(5, ui::Theme::color(ui::Role::TileArtContractLine)));
    p.drawLine(QPointF(64, 72), QPointF(84, 52));
}

void cart(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtCartSky));
    p.setPen(inkPen(3.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(14, 24), QPointF(26, 24), QPointF(36, 64), QPointF(76, 64)}));
    p.setBrush(ui::Theme::color(ui::Role::TileArtCartFill));
    QPainterPath basket;
    basket.moveTo(29, 32);
    basket.lineTo(84, 32);
    basket.lineTo(77, 56);
    basket.lineTo(35, 56);
    basket.closeSubpath();
    p.drawPath(basket);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(40, 76), 6, 6);
    p.drawEllipse(QPointF(70, 76), 6, 6);
}

void hardHat(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtHardHatSky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtHardHatFill));
    QPainterPath hat;
    hat.moveTo(22, 62);
    // The control points only pull the curve, so the dome peaks at a quarter of 62 plus three
    // quarters of 30, which is y 38. The ridge line below starts at 32 and so stands a little
    // above it.
    hat.cubicTo(22, 30, 78, 30, 78, 62);
    hat.closeSubpath();
    p.drawPath(hat);
    // The brim begins at y 60 and hides the flat closing edge of the dome at 62, so it has to be
    // drawn after the dome.
    p.drawRoundedRect(QRectF(14, 60, 72, 10), 4, 4);
    p.drawLine(QPointF(50, 32), QPointF(50, 60));
    // A wrench under the brim.
    p.setPen(inkPen(5));
    p.drawLine(QPointF(36, 84), QPointF(64, 84));
}

void houseTag(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtHouseTagSky));
    p.setPen(inkPen(3));
    p.setBrush(Qt::white);
    QPainterPath house;
    house.moveTo(16, 50);
    // The roof runs from x 16 to 72 and the walls from 22 to 66, which leaves eaves of 6 on each
    // side. The outline is one path, so no line separates roof from walls.
    house.lineTo(44, 24);
    house.lineTo(72, 50);
    house.lineTo(66, 50);
    house.lineTo(66, 80);
    house.lineTo(22, 80);
    house.lineTo(22, 50);
    house.closeSubpath();
    p.drawPath(house);
    p.drawRect(QRectF(37, 60, 14, 20));
    // Price tag.
    p.setBrush(ui::Theme::color(ui::Role::TileArtHouseTagFill));
    QPainterPath tag;
    tag.moveTo(62, 40);
    tag.lineTo(84, 40);
    tag.lineTo(84, 58);
    tag.lineTo(62, 58);
    // This point at x 55 is the tag's tip. It lies over the right wall, so the tag is drawn after
    // the house.
    tag.lineTo(55, 49);
    tag.closeSubpath();
    p.drawPath(tag);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(64, 49), 2.5, 2.5);
}

void coins(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtCoinsSky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtCoinsFill));
    // The coins are stacked from the bottom up, with tops at y 64, 52, 40 and 28. Each is 16 high
    // but only 12 above the last, so the upper coin overlaps the lower by 4; reversing the loop
    // would turn the stack upside down.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QRectF(20, 64 - i * 12, 40, 16));
    p.drawEllipse(QPointF(68, 40), 15, 15);
    p.setPen(inkPen(2.5));
    p.drawLine(QPointF(62, 34), QPointF(74, 34));
    p.drawLine(QPointF(62, 40), QPointF(74, 40));
    p.drawLine(QPointF(64, 34), QPointF(72, 48));
}

void scales(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtScalesSky));
    p.setPen(inkPen(3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(50, 20), QPointF(50, 80));
    p.drawLine(QPointF(34, 80), QPointF(66, 80));
    p.drawLine(QPointF(20, 30), QPointF(80, 30));
    p.drawLine(QPointF(24, 30), QPointF(14, 54));
    p.drawLine(QPointF(24, 30), QPointF(34, 54));
    p.drawLine(QPointF(76, 30), QPointF(66, 54));
    p.drawLine(QPointF(76, 30), QPointF(86, 54));
    p.setBrush(ui::Theme::color(ui::Role::TileArtScalesFill));
    // The chord draws the lower half of its ellipse, closed by a flat edge at y 44 + 10 = 54. That
    // is where the two strings of each pan end.
    p.drawChord(QRectF(12, 44, 24, 20), 180 * 16, 180 * 16);
    p.drawChord(QRectF(64, 44, 24, 20), 180 * 16, 180 * 16);
    p.drawEllipse(QPointF(50, 20), 4, 4);
}

void key(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtKeySky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtKeyFill));
    p.drawEllipse(QPointF(34, 50), 16, 16);
    // The hole is not cut out but painted in the background's colour, so it must use the same role
    // as the background call above.
    p.setBrush(ui::Theme::color(ui::Role::TileArtKeySky));
    p.drawEllipse(QPointF(30, 50), 5, 5);
    // The shaft and teeth are thick strokes in the fill colour, without an ink outline. The shaft
    // begins at x 50, the right edge of the bow (34 + 16).
    p.setPen(inkPen(6, ui::Theme::color(ui::Role::TileArtKeyFill)));
    p.drawLine(QPointF(50, 50), QPointF(84, 50));
    p.drawLine(QPointF(74, 50), QPointF(74, 62));
    p.drawLine(QPointF(82, 50), QPointF(82, 60));
}

void gantt(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtGanttSky));
    p.setPen(inkPen(2.5));
    p.drawLine(QPointF(18, 18), QPointF(18, 82));
    p.drawLine(QPointF(18, 82), QPointF(84, 82));
    const QColor bars[] = {ui::Theme::color(ui::Role::TileArtGanttBar), ui::Theme::color(ui::Role::TileArtGanttBar2), ui::Theme::color(ui::Role::TileArtGanttBar3),
                           ui::Theme::color(ui::Role::TileArtGanttBar4)};
    // Read by the same index as the colours and widths, so a new bar needs an entry in all three
    // arrays and a higher loop limit. The first bar spans x 22 to 48 and the second 34 to 64, so
    // neighbours overlap in time.
    const qreal starts[] = {22, 34, 48, 60};
    const qreal widths[] = {26, 30, 22, 20};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(bars[i]);
        p.drawRoundedRect(QRectF(starts[i], 24 + i * 14, widths[i], 9), 3, 3);
    }
}

void gavel(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtGavelSky));
    p.save();
    // Moves the origin to the middle of the head and turns the axes 40 degrees anticlockwise, so
    // that head and handle can be given as upright rectangles around (0, 0).
    p.translate(46, 42);
    p.rotate(-40);
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtGavelFill));
    p.drawRoundedRect(QRectF(-20, -9, 40, 18), 4, 4);
    p.drawRect(QRectF(-3, 9, 6, 36));
    // Returns to canvas coordinates for the block, and also to the pen and brush that background
    // left. Both are set again for that reason.
    p.restore();
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtGavelFill));
    p.drawRoundedRect(QRectF(52, 74, 32, 8), 3, 3);
}

void roller(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtRollerSky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtRollerFill));
    p.drawRoundedRect(QRectF(18, 18, 56, 18), 6, 6);
    p.setBrush(Qt::NoBrush);
    // The wire leaves the end of the roll at x 18 + 56 = 74, level with its middle, and comes down
    // to (50, 58), the top centre of the handle.
    p.drawPolyline(QPolygonF({QPointF(74, 27), QPointF(82, 27), QPointF(82, 46), QPointF(50, 46), QPointF(50, 58)}));
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(45, 58, 10, 26), 3, 3);
}

void book(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtBookSky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtBookFill));
    p.drawRoundedRect(QRectF(24, 16, 52, 68), 5, 5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(32, 24, 38, 52));
    p.setPen(inkPen(2.5));
    for (int i = 0; i < 4; ++i) {
        // A point drawn with a round-capped pen is a dot as wide as the pen, which serves as the
        // bullet of the line beside it.
        p.drawPoint(QPointF(38, 34 + i * 11));
        p.drawLine(QPointF(44, 34 + i * 11), QPointF(64, 34 + i * 11));
    }
}

// The fallback picture: painterFor returns it for names that are not in its table, "icon4" among
// them.
void grid(QPainter &p)
{
    background(p, ui::Theme::color(ui::Role::TileArtGridSky));
    p.setPen(inkPen(3));
    p.setBrush(ui::Theme::color(ui::Role::TileArtGridFill));
    p.drawRoundedRect(QRectF(22, 22, 24, 24), 5, 5);
    p.drawRoundedRect(QRectF(54, 22, 24, 24), 5, 5);
    p.drawRoundedRect(QRectF(22, 54, 24, 24), 5, 5);
    p.setBrush(ui::Theme::color(ui::Role::TileArtGridFill2));
    p.drawRoundedRect(QRectF(54, 54, 24, 24), 5, 5);
}

using Painter = void (*)(QPainter &);

// The table is built on the first call and kept. Its keys must be spelled as in kPictures, since a
// mismatch raises no error and just gives grid.
Painter painterFor(const QString &name)
{
    static const QHash<QString, Painter> table = {
        {QStringLiteral("icon1"), building},   {QStringLiteral("icon8"), bricks},
        {QStringLiteral("icon2"), permit},     {QStringLiteral("icon6"), blueprint},
        {QStringLiteral("icon25"), truck},     {QStringLiteral("icon12"), barChart},
        {QStringLiteral("icon27"), clipboard}, {QStringLiteral("icon32"), contract},
        {QStringLiteral("icon33"), cart},      {QStringLiteral("icon35"), hardHat},
        {QStringLiteral("icon38"), houseTag},  {QStringLiteral("icon37"), coins},
        {QStringLiteral("scale"), scales},     {QStringLiteral("tenant_icon"), key},
        {QStringLiteral("iconcms"), gantt},    {QStringLiteral("legal_icon"), gavel},
        {QStringLiteral("finishing_icon"), roller}, {QStringLiteral("sop_icon"), book},
    };
    return table.value(name, grid);
}

} // namespace

// Compares the whole title, case included: "Masonry" gives "icon8", while "masonry" or a title
// with a trailing space gives "icon4".
QString tilePictureName(const QString &title)
{
    for (const Picture &pic : kPictures)
        if (title == QLatin1String(pic.title))
            return QString::fromLatin1(pic.name);
    return QStringLiteral("icon4");
}

QPixmap tilePicture(const QString &title, int size, qreal dpr)
{
    // The pixmap is made in physical pixels, so size 100 at dpr 2 has 200 x 200. Setting the ratio
    // before the painter is created lets the drawing code go on working in 100 x 100 units.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap has undefined contents; the corners outside the rounded square would show them
    // without this fill.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 100 x 100 canvas onto the wanted size. Stroke widths scale as well: at size 50 a
    // pen of 3 comes out 1.5 wide.
    p.scale(size / 100.0, size / 100.0);
    painterFor(tilePictureName(title))(p);
    return pm;
}

void drawProjectPlaceholder(QPainter &p, const QRectF &r)
{
    p.save();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, ui::Theme::color(ui::Role::ProjectPlaceholderSky));
    sky.setColorAt(1, ui::Theme::color(ui::Role::ProjectPlaceholderSky2));
    p.fillRect(r, sky);
    // A row of towers on the ground line.
    const qreal s = qMin(r.width(), r.height()) / 100.0;
    // The towers are placed around the centre in hundredths of the shorter side, so they keep
    // their shape in a wide rectangle. At 300 x 200 the unit s is 2 and the middle tower is 44 x
    // 100.
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::ProjectPlaceholderFill));
    // Offset and height of all three towers add up to 24 (-6 + 30, -26 + 50, -14 + 38), the level
    // of the ground line. Keep that sum when changing one.
    p.drawRect(QRectF(c.x() - 34 * s, c.y() - 6 * s, 18 * s, 30 * s));
    p.setBrush(ui::Theme::color(ui::Role::ProjectPlaceholderFill2));
    p.drawRect(QRectF(c.x() - 12 * s, c.y() - 26 * s, 22 * s, 50 * s));
    p.setBrush(ui::Theme::color(ui::Role::ProjectPlaceholderFill));
    p.drawRect(QRectF(c.x() + 14 * s, c.y() - 14 * s, 20 * s, 38 * s));
    p.setBrush(ui::Theme::color(ui::Role::ProjectPlaceholderSky));
    // Two columns of four windows in the middle tower, in the colour of the upper sky. The last
    // row ends at 13 + 6 = 19, short of the ground at 24.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(c.x() - 8 * s + col * 9 * s, c.y() - 20 * s + row * 11 * s, 5 * s, 6 * s));
    p.setBrush(ui::Theme::color(ui::Role::ProjectPlaceholderFill3));
    // The ground spans the full width, unlike the towers, and is kept at least one unit thick so
    // that it stays visible in a small rectangle.
    p.drawRect(QRectF(r.left(), c.y() + 24 * s, r.width(), qMax<qreal>(1, 2 * s)));
    p.restore();
}

void drawImageError(QPainter &p, const QRectF &r)
{
    p.save();
    p.fillRect(r, ui::Theme::color(ui::Role::Tint));
    // The sign takes 28 percent of the shorter side: 28 wide and 22.4 high in a 200 x 100 area.
    const qreal s = qMin(r.width(), r.height()) * 0.28;
    const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s * 0.8);
    p.setPen(QPen(ui::Theme::color(ui::Role::FaintInk), qMax<qreal>(1.5, s / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, s / 10, s / 10);
    // A broken picture: a mountain with a crack through the frame.
    p.drawPolyline(QPolygonF({QPointF(box.left() + s * 0.1, box.bottom() - s * 0.12),
                              QPointF(box.left() + s * 0.38, box.top() + s * 0.38),
                              QPointF(box.left() + s * 0.6, box.bottom() - s * 0.25)}));
    p.setPen(QPen(ui::Theme::color(ui::Role::Danger), qMax<qreal>(1.5, s / 12)));
    // The crack runs past the frame by a tenth of s at both ends, and is drawn last so that it
    // crosses both the frame and the mountain.
    p.drawLine(QPointF(box.right() - s * 0.1, box.top() - s * 0.1), QPointF(box.center().x(), box.bottom() + s * 0.1));
    p.restore();
}

void drawChatIcon(QPainter &p, const QRectF &r, const QColor &color)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QRectF bubble(r.left() + r.width() * 0.1, r.top() + r.height() * 0.14, r.width() * 0.8, r.height() * 0.58);
    QPainterPath path;
    path.addRoundedRect(bubble, r.width() * 0.16, r.width() * 0.16);
    QPainterPath tail;
    // The tail starts 1 above the bubble's lower edge so that the two shapes overlap. United into
    // one path they are filled once, which keeps a translucent colour from showing a darker seam.
    tail.moveTo(bubble.left() + bubble.width() * 0.22, bubble.bottom() - 1);
    tail.lineTo(bubble.left() + bubble.width() * 0.18, r.bottom() - r.height() * 0.1);
    tail.lineTo(bubble.left() + bubble.width() * 0.48, bubble.bottom() - 1);
    tail.closeSubpath();
    p.drawPath(path.united(tail));
    p.setBrush(Qt::black);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(bubble.center().x() + i * bubble.width() * 0.24, bubble.center().y()),
                      r.width() * 0.055, r.width() * 0.055);
    p.restore();
}

void drawPeopleIcon(QPainter &p, const QRectF &r, const QColor &color)
{
    p.save();
    p.setPen(Qt::NoPen);
    const qreal w = r.width(), h = r.height();
    // The rear figure is the same colour at 55 percent opacity; setAlphaF replaces the alpha that
    // the caller's colour had. It is drawn first so that the front figure covers it.
    QColor back = color;
    back.setAlphaF(0.55);
    p.setBrush(back);
    p.drawEllipse(QPointF(r.left() + w * 0.70, r.top() + h * 0.32), w * 0.13, w * 0.13);
    p.drawChord(QRectF(r.left() + w * 0.46, r.top() + h * 0.50, w * 0.48, h * 0.56), 0, 180 * 16);
    p.setBrush(color);
    p.drawEllipse(QPointF(r.left() + w * 0.38, r.top() + h * 0.30), w * 0.16, w * 0.16);
    // Only the upper half of the ellipse is drawn, as shoulders. Its rectangle reaches 1.14 h,
    // below r, but the flat edge lies at 0.52 + 0.31 = 0.83 h.
    p.drawChord(QRectF(r.left() + w * 0.08, r.top() + h * 0.52, w * 0.60, h * 0.62), 0, 180 * 16);
    p.restore();
}

void drawInfoIcon(QPainter &p, const QRectF &r, const QColor &color)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setBrush(Qt::white);
    // Vertical positions are taken from the width too, so the "i" is placed properly only in a
    // square r.
    const qreal w = r.width();
    p.drawEllipse(QPointF(r.center().x(), r.top() + w * 0.3), w * 0.075, w * 0.075);
    p.drawRoundedRect(QRectF(r.center().x() - w * 0.065, r.top() + w * 0.43, w * 0.13, w * 0.36), w * 0.05, w * 0.05);
    p.restore();
}

void drawWarningIcon(QPainter &p, const QRectF &r, const QColor &color)
{
    p.save();
    // The outline has the colour of the fill; its round joins are what soften the corners of the
    // triangle.
    p.setPen(QPen(color, qMax<qreal>(1, r.width() / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    const QPolygonF tri({QPointF(r.center().x(), r.top() + r.height() * 0.08),
                         QPointF(r.right() - r.width() * 0.05, r.bottom() - r.height() * 0.1),
                         QPointF(r.left() + r.width() * 0.05, r.bottom() - r.height() * 0.1)});
    p.drawPolygon(tri);
    p.setPen(QPen(Qt::white, qMax<qreal>(1.2, r.width() / 9), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.38), QPointF(r.center().x(), r.top() + r.height() * 0.62));
    p.drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.76));
    p.restore();
}

void drawSearchIcon(QPainter &p, const QRectF &r, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, qMax<qreal>(1.5, r.width() / 10), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal w = r.width();
    p.drawEllipse(QRectF(r.left() + w * 0.14, r.top() + w * 0.14, w * 0.5, w * 0.5));
    // The handle meets the ring at its lower right: the centre is at 0.39 w and the radius 0.25 w,
    // so the ring crosses the diagonal near 0.57 w, and the handle starts at 0.56 w.
    p.drawLine(QPointF(r.left() + w * 0.56, r.top() + w * 0.56), QPointF(r.right() - w * 0.14, r.bottom() - w * 0.14));
    p.restore();
}

void drawCloseIcon(QPainter &p, const QRectF &r, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, qMax<qreal>(1.5, r.width() / 10), Qt::SolidLine, Qt::RoundCap));
    const QRectF in = r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.25);
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
    p.restore();
}

void drawChevron(QPainter &p, const QRectF &r, const QColor &color, qreal angleDegrees)
{
    p.save();
    // With the origin at the centre of r the chevron turns in place. Positive angles turn
    // clockwise, so 90 points down and -90 up.
    p.translate(r.center());
    p.rotate(angleDegrees);
    p.setPen(QPen(color, qMax<qreal>(1.5, r.width() / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal s = r.width() * 0.2;
    // Pointing right at 0 degrees; a quarter turn points it down.
    p.drawPolyline(QPolygonF({QPointF(-s * 0.6, -s * 1.2), QPointF(s * 0.6, 0), QPointF(-s * 0.6, s * 1.2)}));
    p.restore();
}

void drawBackArrow(QPainter &p, const QRectF &r, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, qMax<qreal>(2, r.width() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal w = r.width();
    const qreal y = r.center().y();
    p.drawLine(QPointF(r.left() + w * 0.22, y), QPointF(r.right() - w * 0.2, y));
    // The middle point is the left end of the shaft, so the two strokes meet at the tip. Both arms
    // go 0.26 w across and 0.26 w up or down, which makes them 45 degrees.
    p.drawPolyline(QPolygonF({QPointF(r.left() + w * 0.48, y - w * 0.26), QPointF(r.left() + w * 0.22, y),
                              QPointF(r.left() + w * 0.48, y + w * 0.26)}));
    p.restore();
}

void drawMemberPlaceholder(QPainter &p, const QRectF &r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::MemberPlaceholderFill));
    p.drawEllipse(r);
    // Keeps the shoulders inside the disc, as their ellipse reaches down to 1.22 w. The disc
    // itself is drawn before the clip, whose edge follows whole pixels and would roughen its
    // outline.
    p.setClipRegion(QRegion(r.toRect(), QRegion::Ellipse));
    p.setBrush(ui::Theme::color(ui::Role::MemberPlaceholderFill2));
    const qreal w = r.width();
    p.drawEllipse(QPointF(r.center().x(), r.top() + w * 0.38), w * 0.18, w * 0.18);
    p.drawEllipse(QRectF(r.left() + w * 0.18, r.top() + w * 0.62, w * 0.64, w * 0.6));
    p.restore();
}

// Takes draw functions with exactly this signature; drawChevron needs an angle as well and so has
// to go through a wrapper. The ratio is fixed at 2, so size 16 gives 32 x 32 pixels while draw
// still sees a 16 x 16 rectangle.
QPixmap iconPixmap(void (*draw)(QPainter &, const QRectF &, const QColor &), int size, const QColor &color)
{
    const qreal dpr = 2.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QRectF(0, 0, size, size), color);
    return pm;
}

} // namespace orvane::projects::art
