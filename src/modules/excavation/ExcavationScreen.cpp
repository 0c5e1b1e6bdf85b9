/*
 * Shows the excavation log of one slab, a page at a time, with filters by royalty type and truck
 * size. Taps, wheel pulls and F5 change the offset or filter members and then call
 * getExcavationList, which builds its request from those members. An accepted answer replaces the
 * page and the totals, and showPage and rebuildTotals redraw from them. The pick lists for the
 * add-vehicle form arrive through a separate request and do not affect the log. Answers come back
 * later, so their handlers hold a guarded pointer to the screen.
 */
#include "modules/excavation/ExcavationScreen.h"

#include "core/Preferences.h"
#include "modules/excavation/AddVehicle.h"
#include "modules/excavation/ExcavationDetailPage.h"
#include "modules/excavation/ExcavationRows.h"
#include "modules/excavation/ExcavationWidgets.h"
#include "modules/excavation/ExcavationRecords.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orvane::excavation {

namespace {
// How far a wheel pull past the top or the end has to go before it counts.
constexpr int kPullDistance = 240;
// The wait between a pull and its request.
constexpr int kPullDelayMs = 100;
QString textOr(const std::optional<QString> &v) { return v.value_or(QString()); }
} // namespace

ExcavationScreen::ExcavationScreen(const ProjectContext &context, const QString &slabNo, const QString &slabId, QWidget *parent)
    : QWidget(parent), m_context(context), m_slabNo(slabNo), m_slabId(slabId)
{
    setObjectName(QStringLiteral("ExcavationScreen"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#ExcavationScreen")).fill(ui::Role::Surface));
    // Key presses reach a widget that has focus, so F5 in keyPressEvent depends on this policy.
    setFocusPolicy(Qt::StrongFocus);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_title = new ui::TitleBar(ui::projectTowerTitle(context.projectName, context.towerName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    auto *add = titleBarButton(QStringLiteral("ADD VEHICLE"), m_title);
    add->setObjectName(QStringLiteral("addVehicleAction"));
    connect(add, &QPushButton::clicked, this, [this] { openAddVehicle(); });
    m_title->addWidget(add);
    root->addWidget(m_title);

    // showPage picks the view by index: the empty state must be added first (0) and the page view
    // second (1).
    m_body = new QStackedWidget(this);
    root->addWidget(m_body, 1);

    // No page: the two "ADD VEHICLE" controls in the middle.
    auto *empty = new QWidget(m_body);
    empty->setObjectName(QStringLiteral("emptyState"));
    auto *ev = new QVBoxLayout(empty);
    ev->addStretch(1);
    auto *plus = new QToolButton(empty);
    plus->setObjectName(QStringLiteral("addVehicleIcon"));
    plus->setIcon(art(QStringLiteral("add-circle")));
    plus->setIconSize(QSize(56, 56));
    plus->setAutoRaise(true);
    plus->setCursor(Qt::PointingHandCursor);
    plus->setAccessibleName(QStringLiteral("ADD VEHICLE"));
    connect(plus, &QToolButton::clicked, this, [this] { openAddVehicle(); });
    ev->addWidget(plus, 0, Qt::AlignHCenter);
    ev->addSpacing(10);
    auto *box = blackBox(QStringLiteral("ADD VEHICLE"), empty);
    connect(box, &QPushButton::clicked, this, [this] { openAddVehicle(); });
    ev->addWidget(box, 0, Qt::AlignHCenter);
    ev->addStretch(1);
    m_body->addWidget(empty);

    // A page: heading with the filter icon, the cards, the totals bar.
    auto *pageView = new QWidget(m_body);
    pageView->setObjectName(QStringLiteral("pageView"));
    auto *pv = new QVBoxLayout(pageView);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(0);
    auto *filter = new QToolButton(pageView);
    filter->setObjectName(QStringLiteral("truckFilterButton"));
    filter->setIcon(art(QStringLiteral("filter-sort")));
    filter->setIconSize(QSize(20, 20));
    filter->setAutoRaise(true);
    filter->setCursor(Qt::PointingHandCursor);
    filter->setToolTip(QStringLiteral("FILTER TRUCK SIZE"));
    connect(filter, &QToolButton::clicked, this, [this] { openTruckFilter(); });
    m_filterButton = filter;
    pv->addWidget(slabHeading(slabNo, pageView, filter));

    m_scroll = new QScrollArea(pageView);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    auto *content = new ui::TapFrame(m_scroll);
    content->setObjectName(QStringLiteral("excavationList"));
    // A tap between or below the cards also adds a vehicle.
    content->setOnTap([this] { openAddVehicle(); });
    m_content = content;
    whiteBackground(content);
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setSpacing(0);
    cl->addLayout(m_cardsLayout);
    cl->addStretch(1);
    m_scroll->setWidget(content);
    // Wheel events over the list are delivered to the viewport, not to this screen, so the pull
    // detection has to listen there.
    m_scroll->viewport()->installEventFilter(this);
    pv->addWidget(m_scroll, 1);

    // The totals bar: the chosen truck size's count, a tile per royalty type.
    auto *totals = new QWidget(pageView);
    totals->setObjectName(QStringLiteral("totalsBar"));
    totals->setFixedHeight(110);
    auto *tv = new QVBoxLayout(totals);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    tv->addWidget(rule(totals));
    auto *strip = new QWidget(totals);
    strip->setObjectName(QStringLiteral("truckCountStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(strip, ui::Look(QStringLiteral("#truckCountStrip")).fill(ui::Role::Primary));
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(8, 6, 8, 6);
    m_totals = text(QString(), 15, strip, 600, Qt::white, Qt::AlignCenter);
    m_totals->setObjectName(QStringLiteral("truckCount"));
    sl->addWidget(m_totals);
    tv->addWidget(strip);
    m_tileRow = new QWidget(totals);
    m_tileLayout = new QHBoxLayout(m_tileRow);
    m_tileLayout->setContentsMargins(0, 0, 0, 0);
    m_tileLayout->setSpacing(0);
    tv->addWidget(m_tileRow, 1);
    pv->addWidget(totals);
    m_body->addWidget(pageView);

    m_pullTimer.setSingleShot(true);
    m_pullTimer.setInterval(kPullDelayMs);
    // The direction is read when the timer fires, not when it starts, so a turn of the wheel in
    // the other direction during the wait decides which action runs.
    connect(&m_pullTimer, &QTimer::timeout, this, [this] {
        if (m_pullDown)
            refresh();
        else
            loadMore();
    });

    // Both calls use the label, layouts and stack made above, so they must stay after them. With
    // no page yet, the empty state comes up.
    rebuildTotals();
    showPage();

    // After the first frame: the pick lists and the first page, side by side.
    QTimer::singleShot(0, this, [this] {
        getDefaultList();
        getExcavationList();
    });
}

// Fetches the choices offered by the add-vehicle form. They depend on the tower, not on the slab
// or the filters, so one request at start is enough for the reloads of the log, which do not
// repeat it.
void ExcavationScreen::getDefaultList()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    QPointer<ExcavationScreen> self(this);
    ui::RequestRoad::post(
        this, kDefaultExcavationValue, fields, ui::RoadOptions::quiet(),
        [self](const GetDefaultExcavationListResponse &r) {
            if (!self)
                return;
            // New lists; a form opened earlier keeps the ones it was given.
            PickLists lists;
            *lists.vehicleTypes = r.vehicle_type;
            *lists.truckSizes = r.truck_size;
            *lists.royaltyTypes = r.type_royality;
            *lists.slabs = r.slab_details;
            // The marking done by getDefaultExcavationListFromJson is not part of this path, so it
            // is applied here before the lists are handed on.
            markUnchosenSlabs(*lists.slabs);
            self->m_lists = lists;
        });
}

// Requests the page described by the current offset and the two filters. Callers set those members
// first, because the fields are copied out at once and later changes do not reach a request
// already sent.
void ExcavationScreen::getExcavationList()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("slab_id"), m_slabId);
    fields.set(QStringLiteral("type_royality_id"), m_royaltyFilter);
    // An empty offset, as left by an answer without one, asks for the start of the log.
    fields.set(QStringLiteral("offset"), m_offset.isEmpty() ? QStringLiteral("0") : m_offset);
    fields.set(QStringLiteral("truck_id"), m_truckFilter);
    fields.set(QStringLiteral("limit"), QStringLiteral("20"));
    // Each request takes a higher number. If a filter tap sends request 5 while 4 is still
    // running, m_fetch is 5 and the answer to 4 is dropped, so slow answers cannot overwrite newer
    // ones.
    const quint64 ticket = ++m_fetch;
    QPointer<ExcavationScreen> self(this);
    ui::RequestRoad::post(
        this, kExcavationList, fields, ui::RoadOptions{}, [self, ticket](const GetExcavationListResponse &r) {
            // Only the answer to the latest request counts; an empty page
            // keeps what is shown.
            if (!self || ticket != self->m_fetch || r.final_excavalion_list.isEmpty())
                return;
            // The server's offset is kept as the starting point of the next loadMore. As an empty
            // page returns above, the old offset stays and a further pull asks for the same place
            // again.
            self->m_offset = r.offset.value_or(QString());
            self->m_page = r;
            self->m_bottomBar = r.bottom_bar;
            // The strip shows the choice that matches the active truck filter. When none matches,
            // the previous choice stays; when several share the id, the last one wins.
            for (const BottomBar &b : r.filter_bar)
                if (b.id.value_or(QString()) == self->m_truckFilter)
                    self->m_selectedTruck = b;
            self->rebuildTotals();
            self->showPage();
        });
}

// Starts over from the first page. The shown page is dropped before the request, so the empty
// state is visible until an answer with entries arrives, and remains if the answer has none. The
// royalty filter is left as it is.
void ExcavationScreen::refresh()
{
    m_offset = QStringLiteral("0");
    m_truckFilter.clear();
    m_bottomBar.clear();
    m_page.reset();
    rebuildTotals();
    showPage();
    getExcavationList();
}

// The offset from the last accepted answer already points onward, so the same request fetches the
// next page. Its entries replace the shown ones; they are not appended.
void ExcavationScreen::loadMore()
{
    getExcavationList();
}

// Rebuilds the cards from m_page, or shows the empty state when there is none. Call it after each
// change of m_page, because cards refer to entries by position and would otherwise open the wrong
// one.
void ExcavationScreen::showPage()
{
    for (QWidget *c : std::as_const(m_cards))
        c->deleteLater();
    m_cards.clear();
    ui::clearLayout(m_cardsLayout);
    if (!m_page) {
        m_body->setCurrentIndex(0);
        return;
    }
    const QList<FinalExcavalionList> &entries = m_page->final_excavalion_list;
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0)
            m_cardsLayout->addWidget(rule(m_content));
        QWidget *card = makeCard(entries.at(i), i, m_content);
        m_cardsLayout->addWidget(card);
        m_cards << card;
    }
    m_cardsLayout->addWidget(rule(m_content));
    // A replaced page starts at its top; without this the new entries would appear at the old
    // scroll position.
    m_scroll->verticalScrollBar()->setValue(0);
    m_body->setCurrentIndex(1);
}

// Builds one card from the rows of cardRows. The tap keeps only the index, not the entry, and
// openDetail looks the entry up in m_page when the tap comes.
QWidget *ExcavationScreen::makeCard(const FinalExcavalionList &entry, int index, QWidget *parent)
{
    auto *card = new ui::TapFrame(parent);
    card->setObjectName(QStringLiteral("excavationCard"));
    card->setOnTap([this, index] { openDetail(index); });
    auto *h = new QHBoxLayout(card);
    h->setContentsMargins(24, 10, 24, 10);
    auto *column = new QWidget(card);
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    for (const EntryRow &row : cardRows(entry))
        v->addWidget(ui::rowThreeText(row.label, row.value, {}, column));
    h->addWidget(column, 1);
    auto *arrow = new QLabel(card);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 28));
    h->addWidget(arrow);
    return card;
}

// Redraws the strip and the royalty tiles from m_selectedTruck, m_bottomBar and m_royaltyFilter.
// With the name "10 Wheel" and the value "7" the strip reads "Total Number of Trucks (10 Wheel) :
// 7".
void ExcavationScreen::rebuildTotals()
{
    m_totals->setText(QStringLiteral("Total Number of Trucks (") + textOr(m_selectedTruck.name) + QStringLiteral(") : ")
                      + textOr(m_selectedTruck.value));
    // A tap on a tile gets here through chooseTile while that tile's own handler is still running,
    // so the tiles must be deleted later and not at once.
    for (QWidget *t : std::as_const(m_tiles))
        t->deleteLater();
    m_tiles.clear();
    ui::clearLayout(m_tileLayout);
    for (int i = 0; i < m_bottomBar.size(); ++i) {
        const BottomBar &b = m_bottomBar.at(i);
        if (i > 0)
            m_tileLayout->addWidget(rule(m_tileRow, Qt::black, true));
        // A missing id is treated as empty text, here and in chooseTile, so a tile without an id
        // counts as chosen while no royalty filter is set.
        const bool chosen = b.id.value_or(QString()) == m_royaltyFilter;
        const QColor ink = chosen ? Qt::white : Qt::black;
        auto *tile = new ui::TapFrame(m_tileRow);
        tile->setObjectName(QStringLiteral("royaltyTile"));
        tile->setProperty("chosen", chosen);
        tile->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(tile, ui::Look(QStringLiteral("#royaltyTile")).fill(chosen ? ui::Role::Primary : ui::Role::Card));
        tile->setOnTap([this, i] { chooseTile(i); });
        auto *tv = new QVBoxLayout(tile);
        tv->setContentsMargins(4, 4, 4, 4);
        tv->setSpacing(0);
        tv->addWidget(text(textOr(b.name), 14, tile, 600, ink, Qt::AlignCenter));
        tv->addWidget(text(quantityText(b.value), 14, tile, 400, ink, Qt::AlignCenter));
        tv->addWidget(text(QStringLiteral("(") + textOr(b.truck_value) + QStringLiteral(" Trucks)"), 13, tile, 400, ink, Qt::AlignCenter));
        m_tileLayout->addWidget(tile, 1);
        m_tiles << tile;
    }
}

QString ExcavationScreen::totalsText() const { return m_totals->fullText(); }

// Makes the tile's royalty type the filter and loads from the start. The truck filter stays, so
// both apply together. An index outside the current bar is ignored.
void ExcavationScreen::chooseTile(int index)
{
    if (index < 0 || index >= m_bottomBar.size())
        return;
    m_offset = QStringLiteral("0");
    m_royaltyFilter = m_bottomBar.at(index).id.value_or(QString());
    // Redrawing before the request highlights the tile at once instead of when the answer arrives.
    rebuildTotals();
    getExcavationList();
}

// Offers the truck sizes that came with the shown page, so there is nothing to choose from until a
// page has loaded. A tap on a line stores the filter, and the "Filter" button sends the request.
void ExcavationScreen::openTruckFilter()
{
    if (!m_page)
        return;
    // A copy is needed because an answer arriving while the dialog is open can replace m_page, and
    // line numbers must keep matching the choices shown.
    const QList<BottomBar> choices = m_page->filter_bar;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("FILTER TRUCK SIZE");
    for (const BottomBar &b : choices)
        o.lines << ui::ChoiceDialog::Line(textOr(b.name), b.id.value_or(QString()) == m_truckFilter);
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("Filter")};
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(500, 404);
    QPointer<ExcavationScreen> self(this);
    ui::ChoiceDialog *picker = ui::ChoiceDialog::open(
        this, o,
        [self, choices](ui::ChoiceDialog *dialog, int line) {
            if (!self || line < 0 || line >= choices.size())
                return false;
            self->m_truckFilter = choices.at(line).id.value_or(QString());
            // Marks are worked out by id, not by line, so choices with the same id are marked
            // together.
            QList<bool> marks;
            for (const BottomBar &b : choices)
                marks << (b.id.value_or(QString()) == self->m_truckFilter);
            dialog->setMarks(marks);
            return marks.at(line);
        },
        [self](const QString &caption) {
            // "CLOSE" keeps the choice for the next fetch.
            if (self && caption == QLatin1String("Filter")) {
                self->m_offset = QStringLiteral("0");
                self->getExcavationList();
            }
        });
    // Both black buttons are 250 wide.
    for (QPushButton *b : picker->findChildren<QPushButton *>())
        if (o.buttons.contains(b->text()))
            b->setFixedWidth(250);
}

// Opens the form for a new entry on this slab, then reloads the log from its start. The value
// handed back is ignored, so the reload happens whatever it is.
void ExcavationScreen::openAddVehicle()
{
    // The size, royalty and vehicle lists hold the same record type and the ids and names are all
    // strings, so the compiler would not notice two swapped arguments.
    auto *form = new AddVehicle(m_context.projectId, m_context.projectName, m_slabId, m_slabNo, m_context.towerId,
                                m_context.towerName, m_lists.truckSizes, m_lists.royaltyTypes, m_lists.vehicleTypes,
                                m_lists.slabs);
    QPointer<ExcavationScreen> self(this);
    ui::Navigator::instance().push(form, [self](const QVariant &) {
        if (!self)
            return;
        self->m_offset = QStringLiteral("0");
        // Clearing the truck size keeps it from hiding the new entry; the royalty filter still
        // applies.
        self->m_truckFilter.clear();
        self->getExcavationList();
    });
}

// The check covers a tap from an old card after refresh has dropped the page, since cards are
// deleted with a delay.
void ExcavationScreen::openDetail(int index)
{
    if (!m_page || index < 0 || index >= m_page->final_excavalion_list.size())
        return;
    ui::Navigator::instance().push(new ExcavationDetailPage(m_context.projectName, m_context.towerName, m_slabNo,
                                                            m_page->final_excavalion_list.at(index)));
}

// Turns wheel movement against the top or the end of the list into a refresh or a loadMore. A
// common mouse reports 120 per notch, so two notches reach the 240 of kPullDistance and start the
// timer. The event is passed on in every case, so normal scrolling is unaffected.
bool ExcavationScreen::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == m_scroll->viewport() && ev->type() == QEvent::Wheel) {
        const auto *w = static_cast<QWheelEvent *>(ev);
        const QScrollBar *bar = m_scroll->verticalScrollBar();
        const int dy = w->angleDelta().y();
        // When the cards fit without scrolling, both conditions hold and the wheel direction alone
        // decides.
        const bool atTop = bar->value() <= bar->minimum();
        const bool atEnd = bar->value() >= bar->maximum();
        if ((dy > 0 && atTop) || (dy < 0 && atEnd)) {
            const bool down = dy > 0;
            // Movement in the other direction starts a new count, so 120 up and 120 down do not
            // add up to a pull.
            if (down != m_pullDown)
                m_pull = 0;
            m_pullDown = down;
            m_pull += qAbs(dy);
            // While the timer runs, further movement is counted but does not restart it, so one
            // wait leads to one request.
            if (m_pull >= kPullDistance && !m_pullTimer.isActive()) {
                m_pull = 0;
                m_pullTimer.start();
            }
        } else {
            // Ordinary scrolling in between cancels a half-finished pull.
            m_pull = 0;
        }
    }
    return QWidget::eventFilter(obj, ev);
}

// F5 refreshes without the pull distance or the delay; other keys go to the base class so their
// default handling is kept.
void ExcavationScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        refresh();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace orvane::excavation
