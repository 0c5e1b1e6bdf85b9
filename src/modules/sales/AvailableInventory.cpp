/*
 * Shows the flats of one tower as a grid of floors and turns a tap on a flat into the right next
 * step. Construction sends two requests, one for the floors and one for a PDF link; apply() takes
 * over the floor answer, restores the user's marks and fills the grid. Rows are reused while
 * scrolling and draw from m_floors, so a flat's state must be written there and not just on its
 * tile. Picked flats gather in m_selected and m_totalArea until proceedForBooking() passes them
 * on. AssignTenantDialog works on this screen's tenants, podiums and assignment, and calls
 * getFlatStatus() after saving.
 */
#include "modules/sales/AvailableInventory.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/sales/AssignTenantDialog.h"
#include "modules/sales/FlatTile.h"
#include "ui/CardScroller.h"
#include "ui/FlowLayout.h"
#include "modules/sales/SalesCommon.h"
#include "modules/sales/FlatStatusRecords.h"
#include "modules/sales/SalesHomeRecords.h"
#include "ui/SalesDialog.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Seams.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSales)

namespace orvane::sales {

namespace {

// A round dot of a legend colour.
class LegendDot : public QWidget {
public:
    LegendDot(const QColor &c, QWidget *parent) : QWidget(parent), m_colour(c) { setFixedSize(18, 18); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        // Inset by one pixel on each side, so the smoothed edge of the 16 pixel circle is not cut
        // off by the 18 pixel widget.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor m_colour;
};

// floors() returns a reference, so it needs an empty list that outlives the call while nothing is
// loaded.
const QList<flatstatus::FlatAvailableList> kNoFloors;

} // namespace

// One floor of the grid: its name in a column at the left, its units' tiles
// wrapping at the right. The list recycles its rows: bind() shows another
// floor, reusing the tiles it has.
class FloorRow : public QFrame {
public:
    FloorRow(std::function<void(const QString &flatId)> onTap, QWidget *parent) : QFrame(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("floorRow")); // drawn by the list's style sheet
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(10, 10, 10, 10);
        h->setSpacing(10);
        m_name = salesText(QString(), 15, 700, Qt::black, this, true);
        // A fixed width makes the tiles of all floors start at the same place, however long the
        // floor's name.
        m_name->setFixedWidth(96);
        h->addWidget(m_name, 0, Qt::AlignVCenter);
        m_tilesHost = new QWidget(this);
        m_flow = new ui::FlowLayout(m_tilesHost, 10, 10);
        h->addWidget(m_tilesHost, 1);
    }

    // Tiles are added but never removed: a row with 8 tiles bound to a floor of 5 hides three, and
    // bound later to a floor of 10 creates two more. A floor without details shows an empty name
    // and no tiles.
    void bind(const flatstatus::FlatAvailableList &floor)
    {
        m_name->setText(floor.floor_details ? textOf(floor.floor_details->floor_name) : QString());
        const QList<flatstatus::FlatDetail> none;
        const QList<flatstatus::FlatDetail> &flats = floor.floor_details ? floor.floor_details->flat_details : none;
        while (m_tiles.size() < flats.size()) {
            auto *tile = new FlatTile(flatstatus::FlatDetail{}, m_tilesHost);
            // The id is read from the tile at the moment of the click. Capturing it here would
            // report an earlier floor's flat once the row has been bound again.
            connect(tile, &QAbstractButton::clicked, this, [this, tile] { m_onTap(tile->flatId()); });
            m_flow->addWidget(tile);
            m_tiles.append(tile);
        }
        for (int i = 0; i < m_tiles.size(); ++i) {
            if (i < flats.size())
                m_tiles.at(i)->setFlat(flats.at(i));
            m_tiles.at(i)->setVisible(i < flats.size());
        }
        m_shown = int(flats.size());
        // The number of visible tiles may have changed, so the layout must drop its stored
        // measurements.
        m_flow->invalidate();
    }
    // Leaves out the hidden spare tiles, which still hold flats of a floor shown before.
    QList<FlatTile *> tiles() const { return m_tiles.mid(0, m_shown); }

private:
    std::function<void(const QString &)> m_onTap;
    ui::AppText *m_name;
    QWidget *m_tilesHost;
    ui::FlowLayout *m_flow;
    QList<FlatTile *> m_tiles;
    int m_shown = 0;
};

AvailableInventory::AvailableInventory(const ProjectContext &context, const QString &membershipFlag, const QString &saleAccFlag,
                                       QWidget *parent)
    : QWidget(parent), m_context(context), m_membership(membershipFlag), m_saleAcc(saleAccFlag)
{
    setObjectName(QStringLiteral("AvailableInventory"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 12, 8);
    head->addSpacing(32);
    head->addWidget(salesText(QStringLiteral("AVAILABLE INVENTORY"), 18, 800, Qt::black, body, false, Qt::AlignCenter), 1);
    auto *download = ui::iconButton(QStringLiteral("download"), QStringLiteral("Inventory PDF"), 24, Qt::black, body);
    download->setObjectName(QStringLiteral("pdfButton"));
    connect(download, &QToolButton::clicked, this, &AvailableInventory::openPdf);
    head->addWidget(download);
    v->addLayout(head);
    v->addWidget(divider(body));

    m_stack = new QStackedWidget(body);
    // The order of the pages matters: rebuildGrid() selects the busy page as index 0 and the list
    // as index 1.
    m_stack->addWidget(busyPage(m_stack));
    // A row for each floor in view; the rows are bound again as the grid scrolls.
    m_list = new ui::CardScroller(m_stack);
    m_list->setObjectName(QStringLiteral("floorList"));
    // The floors' look, once for all of them (a sheet of each row's own costs
    // its time and memory row after row).
    ui::setLook(m_list->viewport(), ui::CardFrame::look(QStringLiteral("floorRow"), ui::CardFrame::Shape().corners(4).outlined(ui::Role::FloorRowOutline)));
    m_list->setBindAhead(6);
    m_list->setPadding(12);
    m_list->setSpacing(16);
    // Rows take their floor from m_floors by index and ignore the QVariant. The bounds test covers
    // a bind that comes while there is no list or a shorter one.
    m_list->setRowFactory([this](QWidget *parent) { return new FloorRow([this](const QString &id) { tapUnit(id); }, parent); },
                          [this](QWidget *row, const QVariant &, int index) {
                              if (m_floors && index < m_floors->size())
                                  static_cast<FloorRow *>(row)->bind(m_floors->at(index));
                          });
    m_stack->addWidget(m_list);
    v->addWidget(m_stack, 1);

    auto *proceed = blackBar(QStringLiteral("PROCEED FOR BOOKING"), 50, body);
    proceed->setObjectName(QStringLiteral("proceedButton"));
    connect(proceed, &QPushButton::clicked, this, &AvailableInventory::proceedForBooking);
    v->addWidget(proceed);

    auto *bar = pageFrame(this, ui::projectTowerTitle(m_context.projectName, m_context.towerName), body);
    QToolButton *info = bar->addAction(QStringLiteral("info"), QStringLiteral("Info"), 24);
    info->setObjectName(QStringLiteral("legendButton"));
    connect(info, &QToolButton::clicked, this, &AvailableInventory::openLegend);

    // Started last, when the stack and list that apply() works on exist. The two requests do not
    // depend on each other.
    getFlatStatus();
    getAvailableInventeryPdf();
}

QString AvailableInventory::title() const { return ui::projectTowerTitle(m_context.projectName, m_context.towerName); }

const QList<flatstatus::FlatAvailableList> &AvailableInventory::floors() const { return m_floors ? *m_floors : kNoFloors; }

// Covers only the rows the list holds at the moment, not the floors of the whole tower.
QList<FlatTile *> AvailableInventory::tiles() const
{
    QList<FlatTile *> out;
    for (QWidget *row : m_list->cards())
        out.append(static_cast<FloorRow *>(row)->tiles());
    return out;
}

AssignTenantDialog *AvailableInventory::assignDialog() const { return m_assignDialog.data(); }

// Returns nullptr when the flat's floor has no row just now, so callers have to test the result.
FlatTile *AvailableInventory::tileOf(const QString &flatId) const
{
    for (FlatTile *t : tiles())
        if (t->flatId() == flatId)
            return t;
    return nullptr;
}

// Called at construction and again after a tenant is assigned, so two loads can overlap. Each
// takes the next number: if load 2 starts before the answer to load 1 arrives, m_loads is 2 and
// answer 1 no longer matches and is dropped.
void AvailableInventory::getFlatStatus()
{
    const quint64 load = ++m_loads;
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    QPointer<AvailableInventory> self(this);
    // Applied on HTTP 200/201 whatever the error_code says (the server marks
    // a partial inventory that way); an older load's answer is dropped.
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(sales::home::kGetFlatStatusNew, fields), ui::RoadOptions::quiet(),
        [self, load](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            // A failing HTTP status is reported before the body is parsed, so an error page is not
            // mistaken for an unreadable inventory.
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = flatstatus::flatStatusFromJson(r.body);
            if (!parsed)
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            // An answer without a Response leaves the present grid untouched. The screen may also
            // be gone by now, which `self` tells.
            if (self && load == self->m_loads && parsed->Response)
                self->apply(std::move(*parsed->Response));
            return std::nullopt;
        },
        {});
}

// Replaces all loaded data, so pointers got earlier from unit() are no longer valid after it. The
// order counts: new lists first, then the marks carried over into them, then the grid.
void AvailableInventory::apply(flatstatus::FlatStatusResponse &&r)
{
    // Taken over, not copied: marking the picked flats below then changes the
    // list in place instead of copying every floor of it first.
    m_userId = textOf(r.user_id);
    m_floors = std::move(r.flat_available_list);
    m_tenants = std::move(r.tenent_list);
    // The new podiums bring new slot records, so earlier choices are found again by mst_parking_id
    // and not by comparing handles.
    m_podiums = std::move(r.podium_list);
    // The slots chosen in an earlier assignment show as chosen in the new list.
    for (const ParkingSlot &chosen : m_assignment.chosenParking)
        for (PodiumList &podium : m_podiums)
            for (const ParkingSlot &slot : podium.parking_list)
                if (slot && chosen && slot->mst_parking_id == chosen->mst_parking_id)
                    slot->selected = QStringLiteral("true");
    // Flats still picked are marked again: what shows picked is what gets booked.
    if (m_floors && !m_selected.isEmpty())
        for (auto &floor : *m_floors)
            if (floor.floor_details)
                for (auto &flat : floor.floor_details->flat_details)
                    flat.selected = m_selected.contains(flat.flat_id.value_or(QString()));
    // Last, so that the rows are bound to floors that already carry their marks.
    rebuildGrid();
}

void AvailableInventory::rebuildGrid()
{
    // No floor list at all brings back the busy page; a list that is present but empty shows an
    // empty grid.
    if (!m_floors) {
        m_list->setRowCount(0);
        m_stack->setCurrentIndex(0);
        return;
    }
    m_list->setRowCount(int(m_floors->size()));
    m_stack->setCurrentIndex(1);
}

// Returns a pointer into m_floors so that toggle() can change the flat in place; use it before the
// next apply(). The floor name is written only when the flat is found.
flatstatus::FlatDetail *AvailableInventory::unit(const QString &flatId, QString *floorName)
{
    if (!m_floors)
        return nullptr;
    for (auto &floor : *m_floors) {
        if (!floor.floor_details)
            continue;
        for (auto &flat : floor.floor_details->flat_details)
            if (flat.flat_id.value_or(QString()) == flatId) {
                if (floorName)
                    *floorName = textOf(floor.floor_details->floor_name);
                return &flat;
            }
    }
    return nullptr;
}

// inventory::tapOf() decides from the flat, the two flags and the user id the server returned;
// this method only carries the decision out. An id that is not in the loaded floors is ignored.
void AvailableInventory::tapUnit(const QString &flatId)
{
    QString floorName;
    flatstatus::FlatDetail *flat = unit(flatId, &floorName);
    if (!flat)
        return;
    const QString id = textOf(flat->flat_id);
    switch (inventory::tapOf(*flat, m_membership, m_saleAcc, m_userId)) {
    case inventory::Tap::Nothing:
        return;
    case inventory::Tap::ParkingList:
        openScreen(ParkingListArgs{.flatId = id, .heading = floorName + QStringLiteral(", ") + textOf(flat->flat_name)}, m_context);
        return;
    case inventory::Tap::BookingDetails:
        // No booking record is passed on, just an empty one; the page is told which booking is
        // meant by flatBuyerId.
        openScreen(bookings::BookingDetailsArgs{.record = emptyFlatBuyerRequest(),
                                                .mode = QStringLiteral("SoldInventory"),
                                                .flatBuyerId = textOf(flat->flat_buyer_id),
                                                .memberShipForm = m_membership,
                                                .inventryFlatName = textOf(flat->inventry_flat_name)},
                   m_context);
        return;
    case inventory::Tap::ReserveMembership: {
        const FlatBuyerRequestRef booking = flat->firstBooking();
        openScreen(booking::MembershipFormArgs{.mode = QStringLiteral("Reserve"),
                                               .flatBuyerRequest = booking,
                                               .flatNoIds = QStringList{id},
                                               .strBuyerID = textOf(booking->flat_buyer_id)},
                   m_context);
        return;
    }
    case inventory::Tap::ReserveAvail:
        // The flat's id and buyer id each fill two arguments here, so a change to one of a pair
        // belongs in the other too.
        openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("Reserve Avail"),
                                              .flatBuyerRequest = emptyFlatBuyerRequest(),
                                              .floor_type_id = textOf(flat->floor_type_id),
                                              .flatNoIds = QStringList{id},
                                              .strBuyerID = textOf(flat->flat_buyer_id),
                                              .flatbuyerid = textOf(flat->flat_buyer_id),
                                              .flatidfk = id},
                   m_context);
        return;
    case inventory::Tap::Toggle:
        // Needs the record inside m_floors: marking a copy would be lost as soon as the row is
        // bound again.
        toggle(*flat);
        return;
    case inventory::Tap::AssignTenant:
        changeAssignTenantModal(*flat);
        return;
    case inventory::Tap::TenantDetail:
        // Passes on the podiums already loaded with the grid, including the marks on their slots.
        openScreen(orvane::tenants::TenantDetailArgs{.parkingReference = textOf(flat->inventy_parking_number),
                                             .flatId = id,
                                             .tenantId = textOf(flat->tenent_id),
                                             .podiums = m_podiums},
                   m_context);
        return;
    }
}

// Keeps three things in step: the flat's mark, its id in m_selected and its share of m_totalArea.
// Picking flats of 450.5 and 300 gives 750.5; unpicking the second returns the total to 450.5. A
// flat without a readable area can still be picked and adds 0.
void AvailableInventory::toggle(flatstatus::FlatDetail &flat)
{
    const QString id = textOf(flat.flat_id);
    // An area that is no number adds nothing to the total.
    const double area = numberOr0(flat.flat_area);
    if (!flat.selected) {
        flat.selected = true;
        m_selected.append(id);
        m_totalArea += area;
    } else {
        flat.selected = false;
        m_totalArea -= area;
        m_selected.removeOne(id);
    }
    // Only a flat with a tile on hand is redrawn here. One scrolled away gets its mark from
    // m_floors when its row is bound.
    if (FlatTile *t = tileOf(id))
        t->setFlat(flat);
}

// Without a picked flat the button does nothing. Membership flag "1" leads to the membership form,
// which gets only the flat ids; with any other flag the sale form also gets the total area as
// text.
void AvailableInventory::proceedForBooking()
{
    if (m_selected.isEmpty())
        return;
    if (m_membership == QLatin1String("1")) {
        openScreen(booking::MembershipFormArgs{.mode = QStringLiteral("InventoryNew"), .flatNoIds = m_selected}, m_context);
        return;
    }
    openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("InventoryNew"), .flatNoIds = m_selected, .totalflatAreaCount = doubleText(m_totalArea)},
               m_context);
}

// Fetches the link ahead of time, so that the download button can open it at once.
void AvailableInventory::getAvailableInventeryPdf()
{
    FormFields fields;
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    ui::RequestRoad::post(
        this, sales::flatstatus::kAvailableInventeryPdf, fields, ui::RoadOptions::quiet(),
        [this](const GetAvailableInventeryPdfResponse &r) { m_pdfLink = textOf(r.file_path); });
}

void AvailableInventory::openPdf()
{
    // The link is empty until the answer arrives and stays so if the request fails; a press then
    // has no effect.
    if (m_pdfLink.isEmpty())
        return;
    // A link that cannot be opened is only logged; the user sees no message.
    if (!ui::SystemOpener::open(QUrl(m_pdfLink)))
        qCInfo(lcSales) << "Could not launch";
}

void AvailableInventory::openLegend()
{
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(24, 16, 24, 8);
    v->setSpacing(12);
    // Kinds, colours and labels all come from the inventory functions, so a kind added there
    // appears here without a change.
    for (inventory::Kind k : inventory::legendKinds()) {
        auto *h = new QHBoxLayout;
        h->setSpacing(12);
        h->addWidget(new LegendDot(inventory::colourOf(k), body));
        h->addWidget(salesText(inventory::legendLabel(k), 15, 500, Qt::black, body), 1);
        v->addLayout(h);
    }
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Info");
    o.width = 400;
    o.objectName = QStringLiteral("legendDialog");
    auto *d = ui::SalesDialog::open(this, o, body);
    d->addButton(QStringLiteral("CLOSE"), {});
}

// The flat is a reference into m_floors, which a reload may replace. The dialog copies the id,
// name and parking number it needs while it is built and does not keep the reference.
void AvailableInventory::changeAssignTenantModal(const flatstatus::FlatDetail &flat)
{
    m_assignDialog = AssignTenantDialog::open(this, flat);
}

} // namespace orvane::sales
