/*
 * Draws the schedule's glyphs and builds its styled labels, buttons, fields and card dialogs, so
 * that its screens look alike. The glyphs are painted as vectors or taken from the shared SVG
 * icons, and the same drawing routine serves both direct painting and the cached icons that
 * widgets show. The button, label and field builders go through one font helper and take their
 * colours from the theme or from the caller. Error lines and busy buttons keep their state in the
 * widgets themselves, so the same functions can be called again on a widget to switch that state
 * on or off.
 */
#include "modules/schedule/ScheduleWidgets.h"

#include "ui/BusyAnimation.h"
#include "ui/DatePicker.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvane::schedule {

namespace art {

namespace {
QColor tickGreen() { return ui::Theme::color(ui::Role::BrightSuccess); }
QColor tickGrey() { return ui::Theme::color(ui::Role::FaintInk); }

// The shared icons are drawn from SVG once per name, size and colour.
QPixmap sharedIcon(const char *name, int size, const QColor &color)
{
    // Entries are never dropped, and a null result is stored like any other, so a name that gave
    // no picture once gives none on later calls. The key joins name, size and colour: "edit" at 18
    // in opaque black is "edit/18/ff000000".
    static QHash<QString, QPixmap> cache;
    const QString key = QString::fromLatin1(name) + QLatin1Char('/') + QString::number(size) + QLatin1Char('/') +
                        QString::number(color.rgba(), 16);
    auto it = cache.constFind(key);
    if (it != cache.cend())
        return *it;
    // Rendered at twice the asked size, so the picture stays sharp when drawShared() scales it
    // down into its target.
    const QPixmap pm = ui::iconPixmap(QString::fromLatin1(name), size * 2, color);
    cache.insert(key, pm);
    return pm;
}

// Returns false when the shared icon has no picture, so the caller can paint something else. Of
// the glyphs in draw(), Sync uses that answer; the others then stay blank.
bool drawShared(QPainter &p, const QRectF &r, const char *name, const QColor &color)
{
    // The shorter side decides, rounded to whole pixels because the size is part of the cache key.
    // In a 30 by 17.6 rectangle the icon becomes 18 by 18, centred on the rectangle's middle.
    const int size = int(std::lround(std::min(r.width(), r.height())));
    const QPixmap pm = sharedIcon(name, size, color);
    if (pm.isNull())
        return false;
    const QRectF target(r.center().x() - size / 2.0, r.center().y() - size / 2.0, size, size);
    p.drawPixmap(target, pm, QRectF(pm.rect()));
    return true;
}

// Strokes a white tick whose corners are fractions of r, so it scales with the box or disc under
// it. The background must be painted first, since the tick brings none. The pen is a ninth of the
// width but at least 1.5: 2 at width 18, and 1.5 instead of 1.33 at width 12.
void tick(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.43, r.top() + r.height() * 0.70);
    path.lineTo(r.left() + r.width() * 0.76, r.top() + r.height() * 0.33);
    p.setPen(QPen(Qt::white, std::max(1.5, r.width() / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}
} // namespace

// Paints one glyph into the largest square centred in r, so a wide or tall rectangle doesn't
// distort it. Every measure below is a fraction of the side s. The tick and empty-box glyphs use
// their own theme colours and ignore `color`. save() and restore() keep the pen, brush and render
// hint from leaking into the caller's later painting.
void draw(QPainter &p, const QRectF &r, Glyph g, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(r.width(), r.height());
    const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    // At s = 24 the line is 2 wide; at s = 12 the floor of 1.2 applies instead of 1, which keeps
    // small glyphs readable.
    const qreal lw = std::max(1.2, s / 12);
    QPen pen(color, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (g) {
    case Glyph::ArrowUp:
    case Glyph::ArrowDown: {
        p.setPen(pen);
        const bool up = g == Glyph::ArrowUp;
        const qreal cx = box.center().x();
        const qreal top = box.top() + s * 0.15, bottom = box.bottom() - s * 0.15;
        p.drawLine(QPointF(cx, top), QPointF(cx, bottom));
        // Both arrows share the shaft, and only the tip and the direction of the barbs change.
        // With s = 20 and the box at 0, the shaft runs from y 3 to 17; the up arrow's barbs go
        // from 3 down to 9, the down arrow's from 17 up to 11.
        const qreal tipY = up ? top : bottom;
        const qreal back = up ? s * 0.3 : -s * 0.3;
        p.drawLine(QPointF(cx, tipY), QPointF(cx - s * 0.28, tipY + back));
        p.drawLine(QPointF(cx, tipY), QPointF(cx + s * 0.28, tipY + back));
        break;
    }
    case Glyph::Bin: {
        p.setPen(pen);
        const QRectF can(box.left() + s * 0.25, box.top() + s * 0.3, s * 0.5, s * 0.58);
        p.drawRoundedRect(can, s * 0.05, s * 0.05);
        p.drawLine(QPointF(box.left() + s * 0.17, box.top() + s * 0.3), QPointF(box.right() - s * 0.17, box.top() + s * 0.3));
        p.drawLine(QPointF(box.left() + s * 0.4, box.top() + s * 0.3), QPointF(box.left() + s * 0.4, box.top() + s * 0.18));
        p.drawLine(QPointF(box.left() + s * 0.4, box.top() + s * 0.18), QPointF(box.right() - s * 0.4, box.top() + s * 0.18));
        p.drawLine(QPointF(box.right() - s * 0.4, box.top() + s * 0.18), QPointF(box.right() - s * 0.4, box.top() + s * 0.3));
        for (qreal x : {0.42, 0.58})
            p.drawLine(QPointF(box.left() + s * x, can.top() + s * 0.12), QPointF(box.left() + s * x, can.bottom() - s * 0.1));
        break;
    }
    case Glyph::Duplicate: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(box.left() + s * 0.15, box.top() + s * 0.15, s * 0.48, s * 0.48), s * 0.06, s * 0.06);
        // The front sheet is filled white and drawn second, so it hides the corner of the sheet
        // behind it.
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(box.left() + s * 0.37, box.top() + s * 0.37, s * 0.48, s * 0.48), s * 0.06, s * 0.06);
        break;
    }
    case Glyph::PlusCircle: {
        p.setPen(pen);
        p.drawEllipse(box.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12));
        p.drawLine(QPointF(box.center().x(), box.top() + s * 0.32), QPointF(box.center().x(), box.bottom() - s * 0.32));
        p.drawLine(QPointF(box.left() + s * 0.32, box.center().y()), QPointF(box.right() - s * 0.32, box.center().y()));
        break;
    }
    case Glyph::Article: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        const QRectF sheet(box.left() + s * 0.16, box.top() + s * 0.12, s * 0.68, s * 0.76);
        p.drawRoundedRect(sheet, s * 0.08, s * 0.08);
        p.setPen(QPen(Qt::white, std::max(1.0, s / 14)));
        // Three white text lines at 30, 50 and 70 percent of the sheet's height; the last one
        // stops earlier on the right, like the end of a paragraph.
        for (int i = 0; i < 3; ++i) {
            const qreal y = sheet.top() + sheet.height() * (0.3 + 0.2 * i);
            p.drawLine(QPointF(sheet.left() + sheet.width() * 0.2, y), QPointF(sheet.right() - sheet.width() * (i == 2 ? 0.4 : 0.2), y));
        }
        break;
    }
    case Glyph::Sync:
        if (!drawShared(p, box, "refresh", color)) {
            p.setPen(pen);
            // Used when the shared icon is missing. Qt counts arc angles in sixteenths of a
            // degree, so this starts at 30 degrees and sweeps 300, leaving a gap of 60.
            p.drawArc(box.adjusted(s * 0.2, s * 0.2, -s * 0.2, -s * 0.2), 30 * 16, 300 * 16);
        }
        break;
    case Glyph::Pencil: drawShared(p, box, "edit", color); break;
    case Glyph::Info: drawShared(p, box, "info", color); break;
    case Glyph::Plus: drawShared(p, box, "plus", color); break;
    case Glyph::Minus: drawShared(p, box, "minus", color); break;
    case Glyph::Download: drawShared(p, box, "download", color); break;
    case Glyph::Back: drawShared(p, box, "back", color); break;
    case Glyph::Calendar: drawShared(p, box, "calendar", color); break;
    case Glyph::DropDown: drawShared(p, box, "chevron-down", color); break;
    case Glyph::Search: drawShared(p, box, "search", color); break;
    case Glyph::TickBox:
        p.setPen(Qt::NoPen);
        p.setBrush(tickGreen());
        p.drawRoundedRect(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1), s * 0.12, s * 0.12);
        // The tick is placed by the full box, not by the inset green shape, so it has the same
        // size here and in TickCircle.
        tick(p, box);
        break;
    case Glyph::EmptyBox:
        p.setPen(QPen(tickGrey(), std::max(1.2, s / 14)));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12), s * 0.12, s * 0.12);
        break;
    case Glyph::TickCircle:
        p.setPen(Qt::NoPen);
        p.setBrush(tickGreen());
        p.drawEllipse(box.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08));
        tick(p, box);
        break;
    case Glyph::EmptyCircle:
        p.setPen(QPen(tickGrey(), std::max(1.2, s / 14)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
        break;
    }
    p.restore();
}

QPixmap pixmap(Glyph g, int size, const QColor &color)
{
    const qreal dpr = 2.0;
    QPixmap pm(int(size * dpr), int(size * dpr));
    // The ratio has to be set before the painter opens: draw() then works in logical units from 0
    // to `size`, while the bitmap has twice as many pixels each way. A size of 18 gives 36 by 36
    // pixels.
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined until it is filled, and the glyphs leave much of their
    // square unpainted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    draw(p, QRectF(0, 0, size, size), g, color);
    return pm;
}

QIcon icon(Glyph g, int size, const QColor &color)
{
    // One icon per glyph, size and colour: an icon of a new pixmap leaves its own
    // scaled and greyed copies in Qt's pixmap cache on every screen that shows it.
    static QHash<QString, QIcon> icons;
    // The glyph enters the key by its enum position, which is good enough because the cache lives
    // only as long as the process.
    const QString key = QStringLiteral("%1/%2/%3").arg(int(g)).arg(size).arg(color.rgba());
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key, QIcon(pixmap(g, size, color)));
    return *it;
}

} // namespace art

QFont scheduleFont(int pixelSize, int weight)
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(pixelSize);
    // The cast lets callers pass plain numbers such as 400 or 600, which Qt 6 uses as its own
    // weight scale.
    f.setWeight(QFont::Weight(weight));
    return f;
}

// The common builder behind blackButton() and whiteButton(). A width of 0 sets no fixed width, so
// the caption and the layout decide; the height is always fixed.
static QPushButton *captionButton(const QString &text, QWidget *parent, int width, int height, bool black)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    if (width > 0)
        b->setFixedWidth(width);
    b->setFont(scheduleFont(14, 600));
    // The kit's filled (black) or outlined (white) button; the style draws no
    // focus frame around the caption.
    const ui::ButtonShape shape = ui::ButtonShape().corners(6).pad(0, 18).noFocusFrame();
    // `shape` is const, so each variant extends its own copy and the corners and padding stay the
    // same for both.
    ui::setLook(b, black ? ui::PrimaryButton::look(ui::ButtonShape(shape).whenDisabled(ui::Role::PrimaryDisabledSoft, ui::Role::OnPrimary))
                         : ui::OutlinedButton::look(ui::ButtonShape(shape).outlined(ui::Role::Primary).whenDisabled(
                                                        std::nullopt, ui::Role::ScheduleButtonDisabledInk,
                                                        ui::Role::ScheduleButtonDisabledInk),
                                                    ui::Role::Card, ui::Role::Ink));
    return b;
}

QPushButton *blackButton(const QString &text, QWidget *parent, int width, int height)
{
    return captionButton(text, parent, width, height, true);
}

QPushButton *whiteButton(const QString &text, QWidget *parent, int width, int height)
{
    return captionButton(text, parent, width, height, false);
}

QLabel *scheduleLabel(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent)
{
    auto *l = ui::plainLabel(text, parent);
    l->setFont(scheduleFont(pixelSize, weight));
    // The label's own palette is copied and one role changed, so the remaining roles stay as they
    // were. QLabel paints its text with WindowText by default.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

// ---- ScheduleDialog --------------------------------------------------------

static ui::CardDialog::Options scheduleCardOptions(const QString &title, bool closeOnOutsideTap)
{
    ui::CardDialog::Options o;
    o.title = title;
    o.titleLook = ui::CardDialog::TitleLook::Heading;
    // The empty margins here and for body and buttons leave the card's outer margins and its
    // spacing as the only gaps set.
    o.titleMargins = QMargins();
    o.maxWidth = 600;
    o.radius = 14;
    o.margins = QMargins(26, 22, 26, 22);
    o.spacing = 16;
    o.bodyMargins = QMargins();
    o.bodySpacing = 14;
    o.buttonMargins = QMargins();
    o.buttonSpacing = 14;
    o.buttonFontSize = 14;
    o.closeOnOutsideTap = closeOnOutsideTap;
    o.scrimAlpha = 120;
    o.objectName = QStringLiteral("ScheduleDialog");
    return o;
}

ScheduleDialog::ScheduleDialog(QWidget *context, const QString &title, bool closeOnOutsideTap)
    : ui::CardDialog(context, scheduleCardOptions(title, closeOnOutsideTap))
{
}

void ScheduleDialog::setCardWidth(int width) { card()->setFixedWidth(width); }

QPushButton *ScheduleDialog::addButton(const QString &caption, std::function<void()> onTap, bool black, int width)
{
    // The qualified name is needed because this method hides the base method of the same name. The
    // base creates the button and wires `onTap`; a width of 0 here leaves its size alone.
    QPushButton *b = ui::CardDialog::addButton(caption, std::move(onTap),
                                               black ? ButtonLook::black() : ButtonLook::outline());
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

namespace {
// The schedule's text fields: a grey outline of radius 6 on white.
ui::Look fieldLook()
{
    return ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(6).padding(0, 8).fill(ui::Role::Surface)
        .ink(ui::Role::Ink);
}
} // namespace

TapLineEdit::TapLineEdit(const QString &hint, QWidget *parent, bool withCalendar) : QLineEdit(parent)
{
    // Typing is blocked, so the text changes only through setText() by the owner, who reacts to
    // tapped().
    setReadOnly(true);
    setPlaceholderText(hint);
    setCursor(Qt::PointingHandCursor);
    setFont(scheduleFont(14));
    setMinimumHeight(40);
    ui::setLook(this, fieldLook());
    if (withCalendar)
        addAction(art::icon(art::Glyph::Calendar, 18), QLineEdit::TrailingPosition);
}

void TapLineEdit::mousePressEvent(QMouseEvent *e)
{
    // The line edit handles the press first, so its own focus and cursor work is done before a
    // listener opens a dialog. The signal comes on the press, not on the release, and only for the
    // left button.
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        Q_EMIT tapped();
}

QLineEdit *scheduleField(const QString &hint, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    f->setFont(scheduleFont(14));
    f->setMinimumHeight(40);
    // Builds on the same look as TapLineEdit and adds two states: a thicker border with focus and
    // a tinted ground while read-only.
    ui::setLook(f, fieldLook().on(QStringLiteral(":focus"), ui::Look().border(1.5, ui::Role::Primary))
                       .on(QStringLiteral(":read-only"), ui::Look().fill(ui::Role::SoftTint)));
    return f;
}

QLabel *errorLine(QWidget *parent)
{
    QLabel *l = scheduleLabel(QString(), 12, 400, ui::Theme::color(ui::Role::Danger), parent);
    l->setObjectName(QStringLiteral("errorLine"));
    l->hide();
    return l;
}

// Text and visibility change together, so an empty text both clears and hides the line. A null
// line is ignored.
void setError(QLabel *line, const QString &text)
{
    if (!line)
        return;
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

// Swaps the caption for a spinner and back. The caption waits in the "idleCaption" property
// meanwhile, so a text set on the button while it is busy is replaced when it becomes idle.
void setBusy(QPushButton *button, bool busy)
{
    if (!button)
        return;
    auto *spin = button->findChild<ui::RingSpinner *>(QStringLiteral("busySpinner"));
    if (busy) {
        // Saved only once: a second setBusy(true) would otherwise store the text already blanked
        // below, and the caption would be lost.
        if (!button->property("idleCaption").isValid())
            button->setProperty("idleCaption", button->text());
        button->setText(QString());
        button->setEnabled(false);
        if (!spin) {
            // The ring follows the caption's brightness: white for a light caption on a dark
            // button, black for a dark one. It is created on first use and then found again by its
            // object name.
            spin = new ui::RingSpinner(button->palette().color(QPalette::ButtonText).lightness() > 128 ? Qt::white : Qt::black,
                                       button, 20, 3);
            spin->setObjectName(QStringLiteral("busySpinner"));
        }
        // Centred anew on each busy call, since the button may have been resized since. A button
        // of 250 by 44 puts the ring at 115, 12.
        spin->setGeometry((button->width() - 20) / 2, (button->height() - 20) / 2, 20, 20);
        spin->show();
    } else {
        if (button->property("idleCaption").isValid())
            button->setText(button->property("idleCaption").toString());
        // Setting an invalid QVariant removes the dynamic property, so the next busy phase stores
        // a fresh caption and a repeated setBusy(false) leaves the text alone.
        button->setProperty("idleCaption", QVariant());
        button->setEnabled(true);
        if (spin)
            spin->hide();
    }
}

bool isBusy(const QPushButton *button)
{
    const auto *spin = button ? button->findChild<ui::RingSpinner *>(QStringLiteral("busySpinner")) : nullptr;
    // isHidden() tells only whether the ring itself was hidden. isVisible() would also be false
    // while the window around the button isn't shown, and a busy button would then count as idle.
    return spin && !spin->isHidden();
}

void pickCalendarDate(QWidget *context, const QDate &first, const QDate &initial, const QDate &last,
                      std::function<void(std::optional<QDate>)> done)
{
    ui::showAutoFormatDatePicker(context, first, initial, last, std::move(done));
}

} // namespace orvane::schedule
