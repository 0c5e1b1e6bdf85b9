#pragma once

// The rules of the sales screens that do not need a widget: titles, figure
// labels, the tower choice, which tiles and actions the server's switches
// allow, the inventory tiles and their taps, the parking-slot test, the plot
// map's colours, labels and hit test, and the partner lists' texts.

#include "modules/sales/FlatStatusRecords.h"
#include "modules/sales/PlotRecords.h"
#include "modules/sales/Sales.h"
#include "modules/sales/SalesHomeRecords.h"
#include "ui/ScreenRegistry.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

namespace orvane::sales {

// An optional text, "" when absent.
inline QString textOf(const std::optional<QString> &v) { return v.value_or(QString()); }

// An amount as the screens show it: the rupee format of a decimal text, an
// absent or empty amount as zero, a text that is no number as it came.
QString amountText(const std::optional<QString> &amount);
// A decimal text as a number; absent, empty or unreadable gives 0.
double numberOr0(const std::optional<QString> &text);

namespace home {

// "Total Sold (1250 Sq.Ft. X ₹ 4,000.00) ": the bracket only when the sold
// area reads as a number other than 0 (the rate is total sold / area).
QString totalSoldLabel(const std::optional<QString> &soldArea, const std::optional<QString> &totalSold);
// "Unsold Inventory (<area> Sq.Ft X <rate>)".
QString unsoldLabel(const std::optional<QString> &unsoldArea, const std::optional<QString> &averageRate);

// The tower choice: "All Towers" first, then the towers of the project's entry
// of order_list in the server's order; empty when order_list is.
QList<TowarList> towerChoices(const QList<OrderList> &orders, const QString &projectId);
// The label of the tower chooser once the answer names the towers: the name of
// the tower with `towerId`, else `current`.
QString towerLabel(const QList<TowarList> &choices, const QString &towerId, const QString &current);

// What the server's switches offer on the home.
struct Switches {
    QString saleAccTab = QStringLiteral("0");
    QString memberShipForm = QStringLiteral("0");
    QString salesPlotFlag = QStringLiteral("0");
    QString showLeads; // empty until the first answer

    bool figuresPanel() const { return saleAccTab == QLatin1String("1"); }
    bool soldTile() const { return figuresPanel(); }
    bool cashFlow() const { return figuresPanel(); }
    bool cpManagement() const { return figuresPanel() && memberShipForm != QLatin1String("1"); }
    bool leads() const { return showLeads != QLatin1String("0"); }
};

// "BOOK A SALE": the membership form, the plot map or the booking form.
ui::ScreenDoor bookASale(const Switches &s);
// The "Available Inventory" tile: the plot map or the flat inventory.
ui::ScreenDoor inventoryTile(const Switches &s);

} // namespace home

namespace inventory {

enum class Kind { PodiumParking, Sold, Reserved, Available, Rehab, Other };
Kind kindOf(const flatstatus::FlatDetail &flat);
QColor colourOf(Kind kind);
QString legendLabel(Kind kind);
// The legend in its order: Available, Sold, Reserved, Rehab, Podium/Parking, the grey kinds.
QList<Kind> legendKinds();

// The tile's lines: size, type (nullopt: no line), the flat number.
QString sizeLine(const flatstatus::FlatDetail &flat);
std::optional<QString> typeLine(const flatstatus::FlatDetail &flat);
QString numberLine(const std::optional<QString> &flatName);
// The registration marker: "R" (green or black) or nothing.
struct Marker {
    QString text;
    QColor colour;
};
Marker registrationMarker(const flatstatus::FlatDetail &flat);

// What a tap on a tile does, first matching rule.
enum class Tap { Nothing, ParkingList, BookingDetails, ReserveMembership, ReserveAvail, Toggle, AssignTenant, TenantDetail };
Tap tapOf(const flatstatus::FlatDetail &flat, const QString &membershipFlag, const QString &saleAccFlag,
          const QString &answerUserId);

} // namespace inventory

namespace tenants {

// Whether a slot is taken by another flat than `flatId`.
bool checkParkingAlocated(const ParkingList &slot, const QString &flatId);
// The tenants whose name contains the search text, ignoring case (all for an empty text).
QList<flatstatus::TenentList> filteredTenants(const QList<flatstatus::TenentList> &tenants, const QString &search);

} // namespace tenants

namespace plots {


// The corners as numbers; nullopt when a coordinate is no decimal number.
std::optional<QList<QPointF>> corners(const plotlisting::PlotDetail &plot);
// The closed outline of the corners (non-zero winding).
QPainterPath outlineOf(const QList<QPointF> &points);
// The index of the first outline that holds `p` (box coordinates), -1 for none.
int hitTest(const QList<QPainterPath> &outlines, const QPointF &p);
// The fill of a plot by its status and mark.
QColor fillOf(const plotlisting::PlotDetail &plot);
// Where the label's top-left corner goes: the corners' mean less (4, 3).
QPointF labelPosition(const QList<QPointF> &points);
// The ids in selection order and the total area as the booking form takes it ("250.0").
QStringList selectedIds(const QList<PlotSelection> &selection);
QString totalAreaText(const QList<PlotSelection> &selection);

} // namespace plots

namespace partners {

// The search text sent: the typed text from three characters on, else "".
QString searchSent(const QString &typed);
// The header of a cash-flow list: the name in capitals, a blank and "- COLLECTABLE"
// ("0"), "- COLLECTED" ("1") or "- BALANCE" ("2"); the name alone for another value.
QString cashFlowHeader(const QString &name, const QString &selectedTotal);
// "(Bal. : ₹ ...)" after a paid brokerage above 0, else "".
QString balanceText(const std::optional<QString> &paid, double balance);
// A payment request's label and colour: Pending / Approved / Rejected, or none.
struct StatusLabel {
    QString text;
    QColor colour;
};
StatusLabel paymentStatus(const std::optional<QString> &status);

} // namespace partners

} // namespace orvane::sales

