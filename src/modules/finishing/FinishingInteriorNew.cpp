/*
 * Draws one floor of interior finishings as a heading above a grid with a frozen unit column, and
 * lets the user switch entries and mark units ready. The floor record is the one state: click
 * handlers edit it in place, call rebuild() to make the widgets afresh, then report through
 * m_actions. In body_part the last row holds the column totals and the rows before it are units;
 * item 0 of a unit row is the unit itself, so finishing columns count from 1. The record is held
 * by plain pointer and must outlive the widget.
 */
#include "modules/finishing/FinishingInteriorNew.h"

#include "modules/finishing/FinishingRules.h"
#include "modules/finishing/FrozenColumnGrid.h"
#include "ui/Alerts.h"
#include "ui/PlainText.h"
#include "ui/TapFrame.h"
#include "ui/Look.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"
#include "ui/kit/CardFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace orvane::finishing {

namespace {

// The width serves both the frozen column and the scrolling cells. The two heights are given to
// the grid line by line, so a cell that gains content may need a larger one.
constexpr int kCellWidth = 100;
constexpr int kHeadHeight = 92;
constexpr int kLineHeight = 86;
const QColor kOnGreen = ui::Theme::color(ui::Role::CertifiedWhole);

QLabel *interiorText(const QString &text, int px, QWidget *parent, bool bold = false)
{
    auto *l = ui::plainLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// The object name doubles as the style selector, which keeps the fill and borders on the cell and
// off the labels inside it. Only the right and bottom edges are drawn, so neighbouring cells share
// one line instead of showing two.
ui::TapFrame *interiorCell(QWidget *parent, const QString &name)
{
    auto *cell = new ui::TapFrame(parent);
    cell->setObjectName(name);
    cell->setFixedWidth(kCellWidth);
    cell->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(cell, ui::Look(QLatin1Char('#') + name)
                          .fill(ui::Role::Surface)
                          .noBorder()
                          .border(QStringLiteral("right"), 1, ui::Role::InteriorGridLine)
                          .border(QStringLiteral("bottom"), 1, ui::Role::InteriorGridLine));
    return cell;
}

QString readyQuestion() { return QStringLiteral("Are you sure, You want to mark it as a ready for possession?"); }

} // namespace

// A click doesn't change the tick by itself. The owner asks first, then edits the floor record and
// builds a new box with the new state, so the old tick stays until the question is confirmed.
ReadyBox::ReadyBox(bool ticked, QWidget *parent) : QAbstractButton(parent), m_ticked(ticked)
{
    setObjectName(QStringLiteral("readyBox"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setAccessibleName(ticked ? QStringLiteral("Ready for possession") : QStringLiteral("Not ready for possession"));
}

void ReadyBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (m_ticked) {
        p.setPen(Qt::NoPen);
        p.setBrush(kOnGreen);
        p.drawRoundedRect(box, 3, 3);
        QPen tick(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        QPainterPath path;
        // The tick is placed in fractions of the box so that it scales with it: in a box 20 wide
        // and high it runs from (4.4, 10.4) down to (8.4, 14.4) and up to (15.6, 6).
        path.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        path.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        p.drawPath(path);
    } else {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the 2 pixel outline needs this further 1 pixel inset to
        // end at the same outer edge as the filled box.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
}

// The floor is read at once by rebuild(), so it can't be null. The layout made here stays for the
// widget's life; only m_content inside it is replaced.
FinishingInteriorNew::FinishingInteriorNew(FinalResultInterior *floor, bool open, InteriorCardActions actions, QWidget *parent)
    : QWidget(parent), m_floor(floor), m_open(open), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("FinishingInteriorNew"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// The only way to open or close the floor after construction. Taps just call the expand callback,
// and nothing changes on screen until its receiver calls this.
void FinishingInteriorNew::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    rebuild();
}

// The totals row is not a unit: 4 rows give 3 units, and an empty record gives 0 rather than -1.
int FinishingInteriorNew::unitCount() const { return std::max<int>(0, int(m_floor->body_part.size()) - 1); }

// Measured on the first unit's row without its item 0, so a row of 6 items gives 5 finishing
// columns.
int FinishingInteriorNew::columnCount() const
{
    return unitCount() > 0 ? std::max<int>(0, int(m_floor->body_part.first().size()) - 1) : 0;
}

QString FinishingInteriorNew::title() const
{
    // Item 0 of the header stands for the whole floor. With an empty header, value(0) gives a
    // default record instead of failing.
    const HeaderPart head = m_floor->header_part.value(0);
    return floorTitle(textOf(head.name), quantityOf(head.consume_qty), quantityOf(head.finishing_qty));
}

// Points into the record so that callers can change the totals in place; null when there are no
// rows. Don't keep it across a change to the list's rows.
QList<BodyPart> *FinishingInteriorNew::totalsRow()
{
    return m_floor->body_part.isEmpty() ? nullptr : &m_floor->body_part.last();
}

QAbstractButton *FinishingInteriorNew::unitSwitch(int unit) const { return m_unitSwitches.value(unit); }
ReadyBox *FinishingInteriorNew::unitReadyBox(int unit) const { return m_unitBoxes.value(unit); }
// Units count from 0 but columns from 1, hence the shift: column 1 is at index 0. Indexes out of
// range give null, and so does every unit of a closed floor, since its lines are not built.
QAbstractButton *FinishingInteriorNew::entrySwitch(int unit, int column) const
{
    return m_entrySwitches.value(unit).value(column - 1);
}
QWidget *FinishingInteriorNew::entryCell(int unit, int column) const { return m_entryCells.value(unit).value(column - 1); }
QWidget *FinishingInteriorNew::headerCell(int column) const { return m_headerCells.value(column - 1); }

// Replaces all the widgets, so pointers got earlier from unitSwitch(), entryCell() and the like
// must be fetched again afterwards.
void FinishingInteriorNew::rebuild()
{
    // The old widgets may be the very switch being clicked: they go later.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // These lists must be empty before the new cells are made, because their index is the unit or
    // column number; leftovers would make the accessors return widgets that are about to be
    // deleted.
    m_unitSwitches.clear();
    m_unitBoxes.clear();
    m_entrySwitches.clear();
    m_entryCells.clear();
    m_headerCells.clear();

    m_content = new QWidget(this);
    auto *v = new QVBoxLayout(m_content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    auto *heading = new QWidget(m_content);
    auto *hl = new QHBoxLayout(heading);
    hl->setContentsMargins(4, 0, 4, 0);
    m_title = interiorText(title(), 15, heading, true);
    m_title->setObjectName(QStringLiteral("floorTitle"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hl->addWidget(m_title, 1);
    auto *readyText = interiorText(QStringLiteral("(Ready For Possession)"), 13, heading);
    readyText->setWordWrap(false);
    hl->addWidget(readyText);
    m_floorBox = new ReadyBox(m_floor->header_part.value(0).ready_position == QStringLiteral("1"), heading);
    m_floorBox->setObjectName(QStringLiteral("floorReadyBox"));
    connect(m_floorBox, &QAbstractButton::clicked, this, [this] { askFloorReady(); });
    hl->addWidget(m_floorBox);
    v->addWidget(heading);

    auto *box = new ui::TapFrame(m_content);
    box->setObjectName(QStringLiteral("floorBox"));
    ui::setLook(box, ui::CardFrame::look(QStringLiteral("floorBox"), ui::CardFrame::Shape().corners(8).outlined(ui::Role::Outline)));
    box->setOnTap([this] {
        if (m_actions.expand)
            m_actions.expand();
    });
    auto *bl = new QHBoxLayout(box);
    // The 1 pixel margin keeps the contents off the box's outline, and explains the corner radius
    // of 7 on the expand column inside the box's 8.
    bl->setContentsMargins(1, 1, 1, 1);
    bl->setSpacing(0);
    auto *grid = new FrozenColumnGrid(box);
    grid->setFrozenWidth(kCellWidth);
    const int units = unitCount();
    const int columns = columnCount();
    // A record with only a totals row has no units, so not even the heading line is drawn.
    if (units > 0) {
        QList<QWidget *> heads;
        for (int c = 1; c <= columns; ++c) {
            QWidget *head = titleCardHead(c, box);
            m_headerCells.append(head);
            heads.append(head);
        }
        grid->addLine(titleCard(-1, box), heads, kHeadHeight);
    }
    // A closed floor stops here with just its heading line, which still shows the column totals.
    for (int r = 0; m_open && r < units; ++r) {
        QWidget *unitCell = titleCard(r, box);
        QList<QWidget *> cells;
        QList<QAbstractButton *> switches;
        // Taken from this row and not from columnCount(), so rows may differ in length. An empty
        // row gives -1 and gets no entry cells.
        const int entries = int(m_floor->body_part.at(r).size()) - 1;
        for (int c = 1; c <= entries; ++c) {
            QWidget *cell = finishingCard(r, c, box);
            cells.append(cell);
            // The switch is found by the object name that finishingCard() gives it; rename both
            // together, or entrySwitch() returns null.
            switches.append(cell->findChild<QAbstractButton *>(QStringLiteral("entrySwitch")));
        }
        m_entryCells.append(cells);
        m_entrySwitches.append(switches);
        grid->addLine(unitCell, cells, kLineHeight);
    }
    bl->addWidget(grid, 1);

    auto *side = new ui::TapFrame(box);
    side->setObjectName(QStringLiteral("expandColumn"));
    side->setAttribute(Qt::WA_StyledBackground);
    // The box's right end: rounded inside the box's own corners.
    ui::setLook(side, ui::CardFrame::look(QStringLiteral("expandColumn"), ui::CardFrame::Shape()
                                                                              .filled(ui::Role::ExpandColumn)
                                                                              .noBorderRule()
                                                                              .cornersEach(0, 7, 7, 0)));
    side->setFixedWidth(36);
    side->setMinimumHeight(48);
    side->setOnTap([this] {
        if (m_actions.expand)
            m_actions.expand();
    });
    auto *sl = new QVBoxLayout(side);
    sl->setContentsMargins(0, 0, 0, 0);
    m_arrow = new QLabel(side);
    m_arrow->setObjectName(m_open ? QStringLiteral("arrowUp") : QStringLiteral("arrowDown"));
    m_arrow->setPixmap(ui::iconPixmap(m_open ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"), 22, Qt::black));
    m_arrow->setAlignment(Qt::AlignCenter);
    sl->addWidget(m_arrow);
    bl->addWidget(side);
    v->addWidget(box);
    layout()->addWidget(m_content);
    m_content->show(); // at once, not on the next turn of the event loop
}

// Makes the frozen cell of a line: the "Unit No." heading for a negative unit, otherwise the
// unit's name, area, switch and ready box. It also appends the switch and box to the lists, so it
// must run once per unit and in row order; the heading returns before that and doesn't shift the
// indexes.
QWidget *FinishingInteriorNew::titleCard(int unit, QWidget *parent)
{
    ui::TapFrame *cell = interiorCell(parent, unit < 0 ? QStringLiteral("unitHead") : QStringLiteral("unitCell"));
    cell->setOnTap([this] {
        if (m_actions.expand)
            m_actions.expand();
    });
    auto *v = new QVBoxLayout(cell);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    if (unit < 0) {
        v->addWidget(interiorText(QStringLiteral("Unit No."), 14, cell, true));
        return cell;
    }
    const BodyPart u = m_floor->body_part.at(unit).value(0);
    v->addWidget(interiorText(textOf(u.name) + QStringLiteral(" \n") + textOf(u.floor_area), 12, cell, true), 1);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *sw = new ui::ToggleSwitch(cell, kOnGreen);
    sw->setObjectName(QStringLiteral("unitSwitch"));
    sw->setChecked(u.flat_type == QStringLiteral("1"));
    // The clicked signal comes from the user's action and not from setChecked(), so filling the
    // switch from the record can't start a change.
    connect(sw, &QAbstractButton::clicked, this, [this, unit](bool on) { switchUnit(unit, on); });
    row->addWidget(sw);
    auto *ready = new ReadyBox(u.ready_position == QStringLiteral("1"), cell);
    connect(ready, &QAbstractButton::clicked, this, [this, unit] { askUnitReady(unit); });
    row->addWidget(ready);
    v->addLayout(row);
    m_unitSwitches.append(sw);
    m_unitBoxes.append(ready);
    return cell;
}

QWidget *FinishingInteriorNew::titleCardHead(int column, QWidget *parent)
{
    ui::TapFrame *cell = interiorCell(parent, QStringLiteral("typeHead"));
    cell->setOnTap([this] {
        if (m_actions.expand)
            m_actions.expand();
    });
    auto *v = new QVBoxLayout(cell);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    v->addWidget(interiorText(textOf(m_floor->header_part.value(column).name), 13, cell, true), 1);
    // A missing totals row or a short one gives an empty record, so the heading is still drawn.
    const BodyPart total = totalsRow() ? totalsRow()->value(column) : BodyPart{};
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addStretch(1);
    auto *totals = interiorText(headerTotalsText(total.consume_qty, total.finishing_qty), 11, cell);
    totals->setObjectName(QStringLiteral("columnTotals"));
    totals->setWordWrap(false);
    row->addWidget(totals);
    if (headerTotalsDone(total.consume_qty, total.finishing_qty)) {
        auto *tick = new QLabel(cell);
        tick->setObjectName(QStringLiteral("columnDone"));
        tick->setPixmap(ui::iconPixmap(QStringLiteral("check"), 14, kOnGreen));
        row->addWidget(tick);
    }
    row->addStretch(1);
    v->addLayout(row);
    return cell;
}

// Makes the cell of one finishing entry. The whole cell takes the tap that opens the
// certification; "Certify" is only a label that shows the entry is switched on.
QWidget *FinishingInteriorNew::finishingCard(int unit, int column, QWidget *parent)
{
    ui::TapFrame *cell = interiorCell(parent, QStringLiteral("entryCell"));
    cell->setOnTap([this, unit, column] {
        if (m_actions.certify)
            m_actions.certify(unit, column);
    });
    const BodyPart e = m_floor->body_part.at(unit).value(column);
    auto *v = new QVBoxLayout(cell);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    // Long quantities break after the " / ".
    auto *totals = interiorText(entryTotalsText(e.consume_qty, e.finishing_qty), 11, cell);
    totals->setObjectName(QStringLiteral("entryTotals"));
    v->addWidget(totals);
    auto *bar = new QWidget(cell);
    bar->setObjectName(QStringLiteral("entryMark"));
    // The bar has a fixed size and is added even without a mark, so the link and the switch stay
    // at the same height in all the cells of a line.
    bar->setFixedSize(50, 3);
    bar->setAttribute(Qt::WA_StyledBackground);
    const CertifyMark mark = certifyMark(quantityOf(e.consume_qty), quantityOf(e.finishing_qty));
    bar->setProperty("mark", int(mark));
    if (mark != CertifyMark::None)
        ui::setLook(bar, ui::Look().fill(markColor(mark)));
    v->addWidget(bar, 0, Qt::AlignHCenter);
    const bool on = e.flat_type == QStringLiteral("1");
    auto *link = interiorText(QStringLiteral("Certify"), 12, cell);
    link->setObjectName(QStringLiteral("certifyLink"));
    ui::setLook(link, ui::Look().ink(ui::Role::CertifyLink).set(QStringLiteral("text-decoration"), QStringLiteral("underline")));
    // The link keeps its place while the entry is off, so the switches line up.
    QSizePolicy keep = link->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    link->setSizePolicy(keep);
    link->setVisible(on);
    v->addWidget(link);
    auto *sw = new ui::ToggleSwitch(cell, kOnGreen);
    sw->setObjectName(QStringLiteral("entrySwitch"));
    sw->setChecked(on);
    connect(sw, &QAbstractButton::clicked, this, [this, unit, column](bool checked) { switchEntry(unit, column, checked); });
    v->addWidget(sw, 0, Qt::AlignHCenter);
    return cell;
}

// Switches one entry and leaves the unit's own flag as it is. Column 0 is refused because that
// item is the unit, not an entry.
void FinishingInteriorNew::switchEntry(int unit, int column, bool on)
{
    if (unit < 0 || unit >= unitCount() || column < 1 || column >= m_floor->body_part.at(unit).size())
        return;
    BodyPart &e = m_floor->body_part[unit][column];
    e.flat_type = on ? QStringLiteral("1") : QStringLiteral("0");
    // The column total must follow the switch before rebuild() runs, because the heading cell
    // reads it from the totals row.
    if (QList<BodyPart> *totals = totalsRow(); totals && column < totals->size())
        (*totals)[column].finishing_qty = switchedColumnTotal(totals->at(column).finishing_qty, e.finishing_qty, on);
    rebuild();
    if (m_actions.setTypeFlag)
        m_actions.setTypeFlag(textOf(e.floor_id), textOf(e.id), on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Sets the unit and all its entries to one state. With entries "1", "0", "1" switched on, only the
// second column's total is recalculated, and all three end as "1".
void FinishingInteriorNew::switchUnit(int unit, bool on)
{
    if (unit < 0 || unit >= unitCount() || m_floor->body_part.at(unit).isEmpty())
        return;
    // Indexing the rows for writing gives the list its own data first, so the pointer that
    // totalsRow() returns below refers to the same storage as this reference.
    QList<BodyPart> &line = m_floor->body_part[unit];
    const QString flag = on ? QStringLiteral("1") : QStringLiteral("0");
    line[0].flat_type = flag;
    QList<BodyPart> *totals = totalsRow();
    for (int c = 1; c < line.size(); ++c) {
        BodyPart &e = line[c];
        // Only entries not yet in the new state move the column total.
        if (e.flat_type != flag && totals && c < totals->size())
            (*totals)[c].finishing_qty = switchedColumnTotal(totals->at(c).finishing_qty, e.finishing_qty, on);
        e.flat_type = flag;
    }
    rebuild();
    // An empty entry id tells the receiver that the whole unit was switched; switchEntry() sends
    // the entry's id in that place.
    if (m_actions.setTypeFlag)
        m_actions.setTypeFlag(textOf(line.at(0).floor_id), QString(), flag);
}

void FinishingInteriorNew::askUnitReady(int unit)
{
    if (unit < 0 || unit >= unitCount())
        return;
    QPointer<FinishingInteriorNew> self(this);
    // The answer may arrive after the widget has gone or the record has changed, so the guarded
    // pointer and the unit's range are checked again here.
    ui::MessageAlert::confirm(this, readyQuestion(), [self, unit] {
        if (!self || unit >= self->unitCount() || self->m_floor->body_part.at(unit).isEmpty())
            return;
        BodyPart &u = self->m_floor->body_part[unit][0];
        // The flag is read when the answer comes, not when the question was asked. "1" becomes
        // "0", and any other value, an empty one included, becomes "1".
        const QString flag = u.ready_position == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1");
        u.ready_position = flag;
        const QString floorId = textOf(u.floor_id);
        self->rebuild();
        if (self->m_actions.setReady)
            self->m_actions.setReady(floorId, flag);
    });
}

// Marks the floor and brings its units along. They take the floor's new flag instead of each being
// flipped: with the floor at "0" and units at "1", "0", "0", all end as "1".
void FinishingInteriorNew::askFloorReady()
{
    QPointer<FinishingInteriorNew> self(this);
    ui::MessageAlert::confirm(this, readyQuestion(), [self] {
        if (!self || self->m_floor->header_part.isEmpty())
            return;
        HeaderPart &head = self->m_floor->header_part[0];
        const QString flag = head.ready_position == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1");
        head.ready_position = flag;
        QStringList ids;
        // Stopping at unitCount() keeps the totals row out of the marking.
        for (int r = 0; r < self->unitCount(); ++r) {
            QList<BodyPart> &line = self->m_floor->body_part[r];
            if (line.isEmpty())
                continue;
            line[0].ready_position = flag;
            // A unit without a floor id has nothing to send.
            if (const QString id = textOf(line.at(0).floor_id); !id.isEmpty())
                ids.append(id);
        }
        self->rebuild();
        // One call covers the whole floor, with the unit ids joined, where askUnitReady() sends a
        // single id.
        if (self->m_actions.setReady)
            self->m_actions.setReady(joinedFloorIds(ids), flag);
    });
}

} // namespace orvane::finishing
