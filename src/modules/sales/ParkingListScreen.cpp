/*
 * Builds the parking page in its constructor and then posts two independent requests, one for the
 * places and one for the address of the PDF. The places answer replaces m_places and goes through
 * rebuild(), which sets the heading and the row count, and the list binds its tiles by reading
 * m_places at a row number. A tap takes the way back, from tile to row to place, and the status of
 * the place decides which screen opens. The PDF address waits in m_pdf until download() needs it.
 */
#include "modules/sales/ParkingListScreen.h"

#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "modules/sales/SalesCommon.h"
#include "modules/sales/SalesRules.h"
#include "modules/sales/FlatStatusRecords.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSales)

namespace orvane::sales {

namespace {

// A missing status equals neither string, so it ends at the last return like any unknown value:
// "1" gives the sold colour, "2" the reserved one, null or "0" the available one.
QColor placeColour(const std::optional<QString> &status)
{
    if (status == QLatin1String("1"))
        return ui::Theme::color(ui::Role::InventorySold);
    if (status == QLatin1String("2"))
        return ui::Theme::color(ui::Role::InventoryReserved);
    return ui::Theme::color(ui::Role::InventoryAvailable);
}

// One parking place: a coloured box with its serial, the unit's name below.
class PlaceTile : public QAbstractButton {
public:
    explicit PlaceTile(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("placeTile"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // The height covers what paintEvent() draws: the box down to 56, a gap of 2 and a name
        // line of 26, which ends at 84.
        setFixedSize(146, 86);
    }
    // The list recycles its tiles: another place.
    void setPlace(const FlatParking &place)
    {
        // The tile keeps its own copy, so it can still paint while m_places is being replaced by a
        // new answer.
        m_place = place;
        setAccessibleName(textOf(place.parking_serial_no));
        // The property only exposes the colour; paintEvent() works it out again from m_place.
        setProperty("colour", placeColour(place.available_status));
        // The tile paints itself from m_place, so without this a recycled tile would go on showing
        // its previous place.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, 146, 56);
        p.setPen(Qt::NoPen);
        p.setBrush(placeColour(m_place.available_status));
        p.drawRoundedRect(box, 6, 6);
        QFont f(ui::appFontFamily());
        f.setPixelSize(15);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(Qt::white);
        // Eliding at 136 leaves at least 5 px free on each side of the 146 wide box.
        p.drawText(box, Qt::AlignCenter, QFontMetrics(f).elidedText(textOf(m_place.parking_serial_no), Qt::ElideRight, 136));
        f.setPixelSize(13);
        f.setWeight(QFont::Medium);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 58, 146, 26), Qt::AlignCenter, QFontMetrics(f).elidedText(textOf(m_place.flat_name), Qt::ElideRight, 140));
        if (hasFocus()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            // The box touches the top and side edges of the widget, so the focus line is drawn 1
            // px further in to keep it from being cut off.
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
        }
    }

private:
    FlatParking m_place;
};

} // namespace

ParkingListScreen::ParkingListScreen(const ProjectContext &context, const QString &flatId, const QString &heading, QWidget *parent)
    : QWidget(parent), m_context(context), m_flatId(flatId), m_heading(heading)
{
    setObjectName(QStringLiteral("ParkingListScreen"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 12, 8);
    head->addSpacing(32);
    m_headingText = salesText(QString(), 17, 700, Qt::black, body, false, Qt::AlignCenter);
    head->addWidget(m_headingText, 1);
    auto *download = ui::iconButton(QStringLiteral("download"), QStringLiteral("Parking inventory PDF"), 24, Qt::black, body);
    download->setObjectName(QStringLiteral("pdfButton"));
    connect(download, &QToolButton::clicked, this, &ParkingListScreen::download);
    head->addWidget(download);
    v->addLayout(head);
    v->addWidget(divider(body));
    // A tile for each place in view, as many to a line as the width holds.
    m_list = new ui::CardScroller(body);
    m_list->setObjectName(QStringLiteral("placeList"));
    m_list->setBindAhead(48);
    // The first function makes a tile, the second fills it for a row. As a tile is reused for
    // other rows, its click handler holds no row number but asks the list for the current one.
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *tile = new PlaceTile(parent);
            connect(tile, &QAbstractButton::clicked, this, [this, tile] { tapPlace(m_list->rowOf(tile)); });
            return tile;
        },
        [this](QWidget *tile, const QVariant &, int row) {
            // A row beyond the end of m_places leaves the tile as it is instead of reading outside
            // the list.
            if (row < m_places.size())
                static_cast<PlaceTile *>(tile)->setPlace(m_places.at(row));
        });
    // The cell width has to equal the fixed width of PlaceTile; change both together.
    m_list->setGrid(ui::CardScroller::Grid::cells(146, 14));
    m_list->setSpacing(14);
    m_list->setPadding(16);
    v->addWidget(m_list, 1);
    pageFrame(this, ui::projectTowerTitle(m_context.projectName, m_context.towerName), body);
    // Run once before the requests, so the heading already reads "(0)" while the places are on
    // their way.
    rebuild();
    getParkingByFlat();
    getParkingInventeryPdf();
}

// The count is that of the loaded places: the heading "P1" with three of them gives "P1 - (3)".
QString ParkingListScreen::headingText() const
{
    return m_heading + QStringLiteral(" - (") + QString::number(m_places.size()) + QStringLiteral(")");
}

// Shared by both requests, so the tiles and the PDF are asked for with the same project, tower and
// flat. The user id is read anew at each call.
FormFields ParkingListScreen::fields() const
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("flat_id"), m_flatId);
    return f;
}

void ParkingListScreen::getParkingByFlat()
{
    // The answer replaces the whole list, then rebuild() brings the heading and the rows in line
    // with it. No failure handler is given, so a failed request leaves m_places untouched.
    ui::RequestRoad::post(this, sales::flatstatus::kGetParkingByFlat, fields(), ui::RoadOptions::quiet(),
                                                    [this](const GetParkingByFlatResponse &r) {
                                                        m_places = r.flat_parking;
                                                        rebuild();
                                                    });
}

void ParkingListScreen::getParkingInventeryPdf()
{
    ui::RequestRoad::post(this, flatstatus::kParkingInventeryPdf, fields(),
                                                          ui::RoadOptions::quiet(),
                                                          [this](const GetParkingInventeryPdfResponse &r) { m_pdf = textOf(r.file_path); });
}

// Both lines read m_places, so it must hold the new places before this is called.
void ParkingListScreen::rebuild()
{
    m_headingText->setText(headingText());
    m_list->setRowCount(int(m_places.size()));
}

QList<QWidget *> ParkingListScreen::tiles() const { return m_list->cards(); }

// The order of the tests matters: status "1" with type "2" must come before status "1" alone, or a
// tenant's place would open the booking details. Status "1" with a missing type goes to the
// booking details, "2" to the reserve form, and a place with any other status ignores the tap.
void ParkingListScreen::tapPlace(int index)
{
    // The index comes from the list's rowOf() or from an outside caller, so it is checked before
    // m_places is read.
    if (index < 0 || index >= m_places.size())
        return;
    const FlatParking &p = m_places.at(index);
    const QString allotted = textOf(p.inventry_allocated_id);
    const QString buyer = textOf(p.buyer_tenant_id);
    if (p.available_status == QLatin1String("1") && p.available_type == QLatin1String("2")) {
        openScreen(orvane::tenants::TenantDetailArgs{.parkingReference = textOf(p.mst_parking_id), .flatId = allotted, .tenantId = buyer}, m_context);
    } else if (p.available_status == QLatin1String("1")) {
        openScreen(bookings::BookingDetailsArgs{.record = emptyFlatBuyerRequest(), .mode = QStringLiteral("SoldInventory"), .flatBuyerId = buyer},
                   m_context);
    } else if (p.available_status == QLatin1String("2")) {
        openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("Reserve Avail"),
                                              .flatBuyerRequest = emptyFlatBuyerRequest(),
                                              .flatNoIds = QStringList{allotted},
                                              .strBuyerID = buyer,
                                              .flatbuyerid = buyer,
                                              .flatidfk = allotted},
                   m_context);
    }
}

void ParkingListScreen::download()
{
    // An empty address, as before the PDF answer has come, stops the test before the opener is
    // called. That case and an opener that returns false end in the same log line.
    if (m_pdf.isEmpty() || !ui::SystemOpener::open(QUrl(m_pdf)))
        qCInfo(lcSales) << "Could not launch";
}

} // namespace orvane::sales
