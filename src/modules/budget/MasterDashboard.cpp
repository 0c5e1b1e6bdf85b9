/*
 * Shows projects and towers as one wide, custom-painted table and opens the matching screen when a
 * cell is tapped. The page requests the rows on its first show and again on retry, switching
 * between a waiting, a failure and a table view; a reply overtaken by a newer request is dropped.
 * The table holds the rows, and its painting and hit testing share the same cell rectangles and
 * scroll values, so what is drawn and what reacts agree. Taps leave the table as signals, which
 * the page turns into navigation.
 */
#include "modules/budget/MasterDashboard.h"

#include "core/Preferences.h"
#include "ui/BusyAnimation.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "modules/accounts/Accounts.h"
#include "modules/contracts/Contracts.h"
#include "modules/sales/Sales.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"
#include "ui/TapAccessible.h"
#include "ui/kit/Kit.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMasterDashboard, "orvane.budget.dashboard")

namespace orvane::budget {


namespace {

const QColor kDashText(Qt::white);

// Sizes are in pixels, not points, because the cells and headers the text must fit have fixed
// pixel sizes.
QFont dashFont(int px, int weight = 400, bool underline = false)
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    f.setUnderline(underline);
    return f;
}

// The row's project name handed on ("" when missing).
QString dashProjectName(const model::MasterDashboardElement &r)
{
    return r.project_display_name.value_or(QString());
}

// Carries the row's identity to the screen being opened. A missing id or name becomes an empty
// string, so the receiver can't tell a missing value from an empty one.
ProjectContext dashContext(const model::MasterDashboardElement &r)
{
    ProjectContext ctx;
    ctx.projectId = r.project_id.value_or(QString());
    ctx.towerId = r.project_tower_id.value_or(QString());
    ctx.projectName = dashProjectName(r);
    ctx.towerName = r.tower_name.value_or(QString());
    ctx.origin = QStringLiteral("Project");
    return ctx;
}

// A door that fails to open is only logged; nothing is shown to the user from here.
void dashOpenScreen(const ui::ScreenDoor &door, const ProjectContext &ctx)
{
    if (!door.open(ctx))
        qCInfo(lcMasterDashboard).noquote() << "no screen registered for" << door.screen();
}

// The dashboard's thin scroll bars: a dark track, a blue handle, no arrows.
QList<ui::Look> dashScrollLook()
{
    // The line buttons shrink to nothing so the handle can use the full length of the 3 pixel
    // strip. The handle keeps a minimum of 24 pixels, since its length otherwise shrinks as the
    // number of rows grows.
    const QString none = QStringLiteral("none");
    const QString zero = QStringLiteral("0");
    return {
        ui::Look(QStringLiteral("QScrollBar:horizontal"))
            .set(QStringLiteral("height"), ui::Look::pixels(3))
            .fill(ui::Role::DashboardTrack)
            .noBorder()
            .margin(0),
        ui::Look(QStringLiteral("QScrollBar:vertical"))
            .set(QStringLiteral("width"), ui::Look::pixels(3))
            .fill(ui::Role::DashboardTrack)
            .noBorder()
            .margin(0),
        ui::Look(QStringLiteral("QScrollBar::handle:horizontal"))
            .fill(ui::Role::DashboardHandle)
            .radius(1)
            .set(QStringLiteral("min-width"), ui::Look::pixels(24)),
        ui::Look(QStringLiteral("QScrollBar::handle:vertical"))
            .fill(ui::Role::DashboardHandle)
            .radius(1)
            .set(QStringLiteral("min-height"), ui::Look::pixels(24)),
        ui::Look(QStringLiteral("QScrollBar::add-line,QScrollBar::sub-line"))
            .set(QStringLiteral("width"), zero)
            .set(QStringLiteral("height"), zero)
            .noBorder()
            .set(QStringLiteral("background"), none),
        ui::Look(QStringLiteral("QScrollBar::add-page,QScrollBar::sub-page")).set(QStringLiteral("background"), none),
    };
}

// The header's first cell: "Projects/Tower" at its foot.
class ProjectsHeaderCell : public QWidget {
public:
    explicit ProjectsHeaderCell(QWidget *parent) : QWidget(parent)
    {
        // Taking the size from the table's constants lines this cell up with the name column that
        // cellRect places below it.
        setFixedSize(MasterDashboardTable::kFirstColumnWidth, MasterDashboardTable::kHeaderHeight);
        setAccessibleName(QStringLiteral("Projects/Tower"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(ui::Theme::color(ui::Role::DashboardLine));
        // A one pixel outline from drawRect reaches one pixel past the rectangle's width and
        // height, so the box is shrunk by one to keep its right and bottom lines inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(kDashText);
        p.setFont(dashFont(14, 600));
        p.drawText(rect().adjusted(6, 0, -6, -8), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Projects/Tower"));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Header and cells

CustomColumnHeader::CustomColumnHeader(const QString &title, const QStringList &labels, QWidget *parent)
    : QWidget(parent), m_title(title), m_labels(labels)
{
    // The width has to equal the group width used by cellRect, or the titles would drift away from
    // the columns painted under them.
    setFixedSize(MasterDashboardTable::kGroupWidth, MasterDashboardTable::kHeaderHeight);
    setAccessibleName(title);
}

void CustomColumnHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(ui::Theme::color(ui::Role::DashboardLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect titleBox(4, 4, width() - 8, 24);
    p.setPen(kDashText);
    p.setFont(dashFont(14, 600));
    p.drawText(titleBox, Qt::AlignCenter, p.fontMetrics().elidedText(m_title, Qt::ElideRight, titleBox.width()));
    // A gap of 20 under the title, then the boxed labels.
    const int top = titleBox.bottom() + 1 + 20 - 8;
    const int n = qMax(1, int(m_labels.size()));
    p.setFont(dashFont(11, 500));
    for (int i = 0; i < m_labels.size(); ++i) {
        // Both edges are worked out from the index instead of adding up a rounded width, so the
        // boxes meet without gaps and the last one ends exactly at the full width. Three labels in
        // 300 pixels give edges at 0, 100, 200 and 300.
        const int x0 = i * width() / n;
        const int x1 = (i + 1) * width() / n;
        // The title box ends at 28, so top is 28 + 20 - 8 = 40 and the label boxes fill the lower
        // 40 pixels of the 80 pixel header.
        const QRect box(x0, top, x1 - x0, height() - top);
        p.setPen(ui::Theme::color(ui::Role::DashboardLine));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(ui::Theme::color(ui::Role::DashboardHeading));
        const QString &label = m_labels.at(i);
        if (p.fontMetrics().horizontalAdvance(label) > box.width() - 4 && label.contains(QLatin1Char('/'))) {
            // A label too wide for its box breaks after its slash.
            QString breakable = label;
            // The zero-width space gives word wrapping a place to break without showing a
            // character. The slash stays at the end of the upper line, and m_labels is untouched
            // because this works on a copy.
            breakable.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
            p.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, breakable);
        } else {
            p.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                       p.fontMetrics().elidedText(label, Qt::ElideRight, box.width() - 4));
        }
    }
}

// Scales the offset inside the cell to a share: in a 300 wide cell with 3 shares, an offset of 150
// gives 150 * 3 / 300 = 1 and an offset of 299 gives 2. An empty rectangle contains no point, so
// the early return also rules out a division by zero width.
int CustomColumnHeaderBody::shareAt(const QRect &cell, int shares, const QPoint &pos)
{
    if (!cell.contains(pos) || shares <= 0)
        return -1;
    return qBound(0, (pos.x() - cell.left()) * shares / cell.width(), shares - 1);
}

// The form of each text decides its layout: one line break gives two stacked amounts, a single
// line with a slash is broken in two when it is too wide, and anything else is centred on one line
// and shortened if needed.
void CustomColumnHeaderBody::paint(QPainter &p, const QRect &cell) const
{
    p.setPen(ui::Theme::color(ui::Role::DashboardLine));
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    const int n = qMax(1, int(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const int x0 = cell.left() + i * cell.width() / n;
        const int x1 = cell.left() + (i + 1) * cell.width() / n;
        const QRect share(x0, cell.top(), x1 - x0, cell.height());
        // The cell's outline already gives the first share its left edge, so only the later shares
        // draw a divider.
        if (i > 0) {
            p.setPen(ui::Theme::color(ui::Role::DashboardLine));
            p.drawLine(share.topLeft(), share.bottomLeft());
        }
        const QStringList lines = values.at(i).split(QLatin1Char('\n'));
        // The font has to be set before the width test below, because the painter's metrics follow
        // its current font.
        p.setFont(dashFont(13));
        const QRect inner = share.adjusted(4, 0, -4, 0);
        const int slash = values.at(i).indexOf(QLatin1Char('/'));
        if (lines.size() == 1 && slash > 0 && p.fontMetrics().horizontalAdvance(values.at(i)) > inner.width()) {
            // A pair too wide for its share breaks after the slash.
            const QString &v = values.at(i);
            // The two boxes meet at the middle of the share. A text such as "1200/3400" becomes
            // "1200/" above and "3400" below, each shortened on its own if it is still too wide.
            p.setPen(kDashText);
            const int lh = p.fontMetrics().height();
            const QRect upper(inner.left(), share.center().y() - lh, inner.width(), lh);
            const QRect lower(inner.left(), share.center().y(), inner.width(), lh);
            p.drawText(upper, Qt::AlignCenter, p.fontMetrics().elidedText(v.left(slash + 1), Qt::ElideRight, inner.width()));
            p.drawText(lower, Qt::AlignCenter, p.fontMetrics().elidedText(v.mid(slash + 1), Qt::ElideRight, inner.width()));
        } else if (lines.size() == 2) {
            // An upper amount over a thin line over a lower amount.
            const int mid = share.center().y();
            // The upper amount is aligned to the bottom of its box and the lower one to the top of
            // its box, so both stay close to the line whatever the row height.
            p.setPen(kDashText);
            p.drawText(QRect(inner.left(), share.top(), inner.width(), mid - share.top() - 2),
                       Qt::AlignHCenter | Qt::AlignBottom,
                       p.fontMetrics().elidedText(lines.at(0), Qt::ElideRight, inner.width()));
            p.setPen(QPen(ui::Theme::color(ui::Role::DashboardSplit), 1));
            p.drawLine(inner.left() + 16, mid, inner.right() - 16, mid);
            p.setPen(kDashText);
            p.drawText(QRect(inner.left(), mid + 3, inner.width(), share.bottom() - mid - 3),
                       Qt::AlignHCenter | Qt::AlignTop,
                       p.fontMetrics().elidedText(lines.at(1), Qt::ElideRight, inner.width()));
        } else {
            p.setPen(kDashText);
            p.drawText(inner, Qt::AlignCenter, p.fontMetrics().elidedText(values.at(i), Qt::ElideRight, inner.width()));
        }
    }
}

// ---------------------------------------------------------------------------
// The table

MasterDashboardTable::MasterDashboardTable(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("masterDashboardTable"));
    setAccessibleName(QStringLiteral("Master Dashboard"));
    ui::TapAccessible::setRole(this, QAccessible::Table);
    setFrameShape(QFrame::NoFrame);
    // Bars that stay in place keep the viewport's size independent of the scroll ranges, which
    // updateRanges derives from that very size.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::setLook(this, dashScrollLook());
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Base, Qt::black);
    viewport()->setPalette(pal);
    viewport()->setCursor(Qt::PointingHandCursor);
    horizontalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setSingleStep(kRowHeight / 2);
    // Reserving the header's height as a margin makes viewport y = 0 the top of the first row when
    // nothing is scrolled, so cellRect and hitAt need no header offset.
    setViewportMargins(0, kHeaderHeight, 0, 0);

    // The header sits in the top margin and is moved sideways with the rows.
    m_headerClip = new QWidget(this);
    m_headerClip->setObjectName(QStringLiteral("dashboardHeaderClip"));
    // The full row is 2300 wide. As a child of the clip it is cut off at the clip's edges, so it
    // can't spill over the vertical scroll bar.
    m_headerRow = new QWidget(m_headerClip);
    m_headerRow->setObjectName(QStringLiteral("dashboardHeaderRow"));
    m_headerRow->setFixedSize(kRowWidth, kHeaderHeight);
    new ProjectsHeaderCell(m_headerRow);
    int x = kFirstColumnWidth;
    // The position in this list is the group number, so the order has to follow DashboardGroup.
    // Group g lands at 200 + g * 300, the same place cellRect gives the cells beneath it.
    for (const DashboardColumn &c : dashboardColumns()) {
        auto *h = new CustomColumnHeader(c.title, c.subHeaders, m_headerRow);
        h->move(x, 0);
        x += kGroupWidth;
    }
    placeHeader();
}

// Replaces all rows at once. The remembered press is dropped because its row number refers to the
// old list, and a release after a reload could otherwise open a different project.
void MasterDashboardTable::setRows(const QList<model::MasterDashboardElement> &rows)
{
    m_rows = rows;
    m_pressed = {};
    // Must come after m_rows is replaced, since the vertical range is counted from it. With a
    // shorter list the scroll bar pulls its value back into the new range.
    updateRanges();
    viewport()->update();
}

// The range is the content that doesn't fit: 20 rows take 1460 pixels, so a viewport 600 high
// scrolls from 0 to 860. Content smaller than the viewport, or no rows at all, gives a range of 0
// to 0.
void MasterDashboardTable::updateRanges()
{
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setPageStep(vp.width());
    horizontalScrollBar()->setRange(0, qMax(0, kRowWidth - vp.width()));
    verticalScrollBar()->setPageStep(vp.height());
    verticalScrollBar()->setRange(0, qMax(0, int(m_rows.size()) * kRowHeight - vp.height()));
}

// Puts the clip directly above the viewport and shifts the row inside it by the horizontal scroll
// value only; at a value of 300 the row starts at -300. Vertical scrolling has no effect here.
void MasterDashboardTable::placeHeader()
{
    const QRect vp = viewport()->geometry();
    m_headerClip->setGeometry(vp.left(), vp.top() - kHeaderHeight, vp.width(), kHeaderHeight);
    m_headerRow->move(-horizontalScrollBar()->value(), 0);
}

void MasterDashboardTable::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The ranges go first because widening the view can lower the scroll value that placeHeader
    // reads. Going from 900 to 1200 pixels wide cuts the horizontal maximum from 1400 to 1100.
    updateRanges();
    placeHeader();
}

// The distances are ignored because header and cells are placed from the current scroll values,
// not moved by a step. The whole viewport is therefore repainted.
void MasterDashboardTable::scrollContentsBy(int, int)
{
    placeHeader();
    viewport()->update();
}

// Converts table positions to viewport positions by subtracting the scroll values, so the result
// may lie outside the visible area. The row isn't checked against the list. Unscrolled, row 2,
// group 1, sub 2 gives x = 200 + 300 + 200 = 700, y = 146 and a width of 100.
QRect MasterDashboardTable::cellRect(int row, int group, int sub) const
{
    const int x0 = -horizontalScrollBar()->value();
    const int y = row * kRowHeight - verticalScrollBar()->value();
    if (group < 0)
        return QRect(x0, y, kFirstColumnWidth, kRowHeight);
    QRect cell(x0 + kFirstColumnWidth + group * kGroupWidth, y, kGroupWidth, kRowHeight);
    if (sub < 0)
        return cell;
    // Only reached with a real group and share: at() needs a valid group index, and the division
    // needs a column with at least one sub-header.
    const int n = int(dashboardColumns().at(group).subHeaders.size());
    const int a = cell.left() + sub * kGroupWidth / n;
    const int b = cell.left() + (sub + 1) * kGroupWidth / n;
    return QRect(a, y, b - a, kRowHeight);
}

// Returns an empty rectangle for a row without a link, so contains() is false there and the whole
// cell reacts as an ordinary one. Both painting and hit testing use this rectangle.
QRect MasterDashboardTable::rowLinkRect(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QString text = dashboardReportLinkText(m_rows.at(row));
    if (text.isEmpty())
        return {};
    const QRect cell = cellRect(row, int(DashboardGroup::Dpr));
    // This must be the same font paintEvent sets for the link, or the tappable area would no
    // longer match the drawn text.
    const QFontMetrics fm(dashFont(12, 400, true));
    const int w = qMin(fm.horizontalAdvance(text) + 4, cell.width() - 16);
    // The link starts 4 pixels below the cell's middle, leaving the upper half to the report text.
    // Its width is capped at 284, the cell's 300 less 16.
    return QRect(cell.center().x() - w / 2, cell.center().y() + 4, w, fm.height() + 2);
}

QRect MasterDashboardTable::linkRect(int row) const { return rowLinkRect(row); }

// Finds row and group by adding the scroll values to the point. Scrolled by 300 and 146, a point
// at (250, 10) becomes (550, 156), which is group (550 - 200) / 300 = 1 and row 156 / 73 = 2.
// Points beyond the rows or columns return the default Hit, whose row is -1.
MasterDashboardTable::Hit MasterDashboardTable::hitAt(const QPoint &pos) const
{
    Hit hit;
    const int y = pos.y() + verticalScrollBar()->value();
    const int x = pos.x() + horizontalScrollBar()->value();
    if (y < 0 || x < 0 || x >= kRowWidth)
        return hit;
    const int row = y / kRowHeight;
    if (row >= m_rows.size())
        return hit;
    hit.row = row;
    if (x < kFirstColumnWidth) {
        // The name column reports group -1, which mouseReleaseEvent turns away, so tapping a
        // project name emits no signal.
        hit.group = -1;
        return hit;
    }
    hit.group = (x - kFirstColumnWidth) / kGroupWidth;
    // The point is passed on unchanged because cellRect has already taken the scrolling into
    // account.
    hit.sub = CustomColumnHeaderBody::shareAt(cellRect(row, hit.group), int(dashboardColumns().at(hit.group).subHeaders.size()), pos);
    if (hit.group == int(DashboardGroup::Dpr))
        hit.link = rowLinkRect(row).contains(pos);
    return hit;
}

void MasterDashboardTable::mousePressEvent(QMouseEvent *e)
{
    // Pressing another button stores an empty Hit, which cancels a left press that was under way.
    m_pressed = e->button() == Qt::LeftButton ? hitAt(e->position().toPoint()) : Hit{};
    QAbstractScrollArea::mousePressEvent(e);
}

void MasterDashboardTable::mouseReleaseEvent(QMouseEvent *e)
{
    // The press is copied and cleared first, so it can count for one release at most, whichever
    // way this method returns.
    const Hit pressed = m_pressed;
    m_pressed = {};
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    const Hit hit = hitAt(e->position().toPoint());
    // A tap is a press and a release on the same target.
    if (hit.row < 0 || hit.group < 0 || hit.row != pressed.row || hit.group != pressed.group || hit.sub != pressed.sub
        || hit.link != pressed.link) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    e->accept();
    // Exactly one signal is sent per tap, so a link tap doesn't also open the report list. The
    // link flag was compared above too, so sliding from the link to the rest of its cell does
    // neither. The group is within 0 to 6 here, because hitAt turns away points past the row's
    // width.
    if (hit.link)
        Q_EMIT linkTapped(hit.row);
    else
        Q_EMIT cellTapped(hit.row, DashboardGroup(hit.group), hit.sub);
}

void MasterDashboardTable::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(viewport()->rect(), Qt::black);
    // Stays at -1, -1 when there are no rows, so paintedRows doesn't report a range from an
    // earlier paint.
    m_painted = {-1, -1};
    if (m_rows.isEmpty())
        return;
    const int top = verticalScrollBar()->value();
    // Only rows touching the viewport are drawn. With a scroll value of 100 and a height of 600,
    // that is 100 / 73 = 1 to 700 / 73 = 9.
    const int first = qMax(0, top / kRowHeight);
    const int last = qMin(int(m_rows.size()) - 1, (top + viewport()->height()) / kRowHeight);
    m_painted = {first, last};
    for (int row = first; row <= last; ++row) {
        const model::MasterDashboardElement &r = m_rows.at(row);
        const QRect name = cellRect(row, -1);
        p.setPen(ui::Theme::color(ui::Role::DashboardLine));
        p.drawRect(name.adjusted(0, 0, -1, -1));
        p.setPen(kDashText);
        p.setFont(dashFont(13, 600));
        const QRect nameBox = name.adjusted(8, 4, -8, -4);
        p.drawText(nameBox, Qt::AlignCenter | Qt::TextWordWrap, dashProjectName(r));
        for (int g = 0; g < kDashboardGroupCount; ++g) {
            const QRect cell = cellRect(row, g);
            // Groups scrolled out sideways are skipped before their texts are built and formatted.
            if (cell.right() < 0 || cell.left() > viewport()->width())
                continue;
            const auto group = DashboardGroup(g);
            // This group is painted here because its cell holds a plain text and an underlined
            // link in different fonts and colours, which CustomColumnHeaderBody doesn't offer.
            if (group == DashboardGroup::Dpr) {
                p.setPen(ui::Theme::color(ui::Role::DashboardLine));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
                const QString link = dashboardReportLinkText(r);
                const QString text = dashboardCellTexts(r, group).value(0);
                p.setPen(kDashText);
                p.setFont(dashFont(13));
                // Without a link the text is centred in the whole cell; with one it moves to the
                // bottom of the upper half, just above the link.
                const QRect textBox = link.isEmpty() ? cell : QRect(cell.left(), cell.top(), cell.width(), cell.height() / 2);
                p.drawText(textBox.adjusted(6, 0, -6, link.isEmpty() ? 0 : -2),
                           link.isEmpty() ? Qt::AlignCenter : (Qt::AlignHCenter | Qt::AlignBottom), text);
                if (!link.isEmpty()) {
                    const QRect lr = rowLinkRect(row);
                    p.setPen(ui::Theme::color(ui::Role::DashboardLink));
                    p.setFont(dashFont(12, 400, true));
                    // Cutting the middle keeps both the start of the file name and its ending
                    // readable.
                    p.drawText(lr, Qt::AlignCenter, p.fontMetrics().elidedText(link, Qt::ElideMiddle, lr.width()));
                }
                continue;
            }
            CustomColumnHeaderBody{dashboardCellTexts(r, group)}.paint(p, cell);
        }
    }
}

// ---------------------------------------------------------------------------
// The page

MasterDashboard::MasterDashboard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MasterDashboard"));
    // A QWidget subclass doesn't paint a style sheet background by itself; this attribute turns it
    // on. The look below finds the page by the object name set above.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#MasterDashboard")).fill(ui::Role::DarkPage));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // A page of the side menu: no way back to take.
    auto *bar = new ui::TitleBar(QStringLiteral("MASTER DASHBOARD"), this);
    bar->backButton()->hide();
    ui::AppText::Style ts = bar->titleText()->style();
    ts.fontSize = 17;
    bar->titleText()->setStyle(ts);
    lay->addWidget(bar);

    // setState chooses pages by index, so they must be added in this order: waiting 0, failure 1,
    // table 2.
    m_stack = new QStackedWidget(this);
    auto *waiting = new QWidget(m_stack);
    auto *wl = new QVBoxLayout(waiting);
    wl->addStretch(1);
    m_animation = new ui::BusyAnimation(true, waiting);
    m_animation->setFixedSize(100, 100);
    wl->addWidget(m_animation, 0, Qt::AlignCenter);
    wl->addStretch(1);
    m_stack->addWidget(waiting);

    m_failure = new QWidget(m_stack);
    m_failure->setObjectName(QStringLiteral("dashboardFailure"));
    m_failure->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_failure, ui::Look(QStringLiteral("#dashboardFailure")).fill(ui::Role::Surface));
    auto *fl = new QVBoxLayout(m_failure);
    fl->setContentsMargins(0, 0, 0, 0);
    // The panel call fills m_retry through the pointer, so the connection has to follow it. The
    // object name given next is what the failure handler searches for, and the two must stay the
    // same.
    QWidget *panel = ui::loadFailurePanel(QStringLiteral("The dashboard could not be loaded."), m_failure, &m_retry);
    panel->setObjectName(QStringLiteral("dashboardFailurePanel"));
    fl->addWidget(panel);
    connect(m_retry, &QPushButton::clicked, this, [this] { getMasterDashboardList(); });
    m_stack->addWidget(m_failure);

    m_table = new MasterDashboardTable(m_stack);
    connect(m_table, &MasterDashboardTable::cellTapped, this, &MasterDashboard::openCell);
    connect(m_table, &MasterDashboardTable::linkTapped, this, &MasterDashboard::openReport);
    m_stack->addWidget(m_table);
    lay->addWidget(m_stack, 1);
    setState(State::Loading);
}

// Fetches on the first show only; hiding the page and returning to it keeps the rows. The flag is
// set before the timer is started, so a second show can't queue another request, and using the
// page as the timer's context drops the call if the page is destroyed first.
void MasterDashboard::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_fetched)
        return;
    m_fetched = true;
    QTimer::singleShot(0, this, [this] { getMasterDashboardList(); });
}

void MasterDashboard::setState(State s)
{
    m_state = s;
    m_stack->setCurrentIndex(s == State::Loading ? 0 : s == State::Failed ? 1 : 2);
}

// Used for the first load and for retry. Each call shows the waiting view at once and ends in the
// table or failure view, unless a newer call has taken over.
void MasterDashboard::getMasterDashboardList()
{
    setState(State::Loading);
    // Numbers the request so that late replies can be recognised: if a retry raises the counter
    // from 1 to 2, a reply still carrying 1 changes nothing.
    const int generation = ++m_generation;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()}};
    // The callbacks may run after the page is gone, so they hold a guarded pointer that turns null
    // instead of a bare one.
    QPointer<MasterDashboard> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(model::kGetWebMasterDashboard, fields), ui::RoadOptions::quiet(),
        [self, generation](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            // The reply is checked from the outside in: the HTTP status, then whether the body can
            // be read, then the result reported inside it. Each later check relies on the earlier
            // ones having passed.
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = model::masterDashboardFromJson(r.body);
            ui::RoadFailure failure;
            failure.status = r.status;
            failure.body = r.body;
            if (!parsed || !parsed->Response) {
                failure.kind = ui::RoadFailure::Unreadable;
                failure.message = parsed ? QStringLiteral("Response: missing") : parsed.error();
                return failure;
            }
            if (!isSuccess(*parsed->Response)) {
                failure.kind = ui::RoadFailure::ServerError;
                failure.message = messageOf(*parsed->Response);
                return failure;
            }
            // An overtaken reply still returns no failure, so it ends quietly without touching the
            // newer request's view.
            if (self && generation == self->m_generation) {
                self->m_table->setRows(parsed->Response->master_dashboard);
                self->setState(State::Loaded);
            }
            return std::nullopt;
        },
        [self, generation](const ui::RoadFailure &f) {
            if (!self || generation != self->m_generation)
                return;
            // A server error leaves the detail text empty; other kinds of failure pass on their
            // description.
            ui::setLoadFailureDetail(self->m_failure->findChild<QWidget *>(QStringLiteral("dashboardFailurePanel")),
                                     f.kind == ui::RoadFailure::ServerError ? QString() : ui::RequestRoad::failureText(f));
            self->setState(State::Failed);
        });
}

void MasterDashboard::openCell(int row, DashboardGroup group, int sub)
{
    // This method is public and may be called without a tap, so the row is checked again here.
    if (row < 0 || row >= m_table->rows().size())
        return;
    // This refers into the table's own list, so it is valid only until the next setRows.
    const model::MasterDashboardElement &r = m_table->rows().at(row);
    switch (dashboardTarget(r, group, sub)) {
    case DashboardTarget::None:
        return;
    case DashboardTarget::Permissions: {
        NotificationArgs args;
        args.project_id = r.project_id.value_or(QString());
        args.project_name = dashProjectName(r);
        args.towar_name = r.tower_name.value_or(QString());
        args.response.towar_id = r.project_tower_id.value_or(QString());
        ui::Navigator::instance().pushNamed(QStringLiteral("/permissions"), args);
        return;
    }
    case DashboardTarget::AccountManagement:
        dashOpenScreen(accounts::AccountManagementArgs{}, dashContext(r));
        return;
    case DashboardTarget::Contracts:
        // Only a flag of exactly "1" leads to the categories; a missing flag or another value goes
        // straight to the contractors.
        if (r.group_flag.value_or(QString()) == QLatin1String("1")) {
            dashOpenScreen(contracts::ContractCategoriesArgs{}, dashContext(r));
        } else {
            dashOpenScreen(contracts::ContractorsArgs{}, dashContext(r));
        }
        return;
    case DashboardTarget::Sales:
        dashOpenScreen(sales::SalesHomeArgs{}, dashContext(r));
        return;
    case DashboardTarget::ReportList: {
        NotificationArgs args;
        args.project_id = r.project_id.value_or(QString());
        args.project_name = dashProjectName(r);
        args.towar_name = r.tower_name.value_or(QString());
        args.response.towar_id = r.project_tower_id.value_or(QString());
        args.response.slab_id = r.slab_id;
        args.response.slab_no = r.slab_name;
        // When the route can't be opened, the result is only logged.
        if (!ui::Navigator::instance().pushNamed(QStringLiteral("/dailyProgressReportScreen"), args))
            qCInfo(lcMasterDashboard) << "the daily progress reports are not part of this build";
        return;
    }
    }
}

void MasterDashboard::openReport(int row)
{
    if (row < 0 || row >= m_table->rows().size())
        return;
    const model::MasterDashboardElement &r = m_table->rows().at(row);
    const QUrl url = dashboardReportUrl(r);
    // Rows without a usable address show no link, but a direct call can still ask for one.
    if (url.isEmpty())
        return;
    ui::DocumentOpener::openPdf(dashboardReportLinkText(r), url);
}

} // namespace orvane::budget
