/*
 * Holds the decisions behind the sales screens as free functions that turn records into labels,
 * colours, tap actions and target screens. They keep no state and send no requests; most results
 * depend on the arguments alone, with colours taken from the theme. Record fields often arrive as
 * optional text, so numbers are parsed here and codes are compared as strings. Values that are
 * missing or not recognised generally fall through to a neutral result instead of raising an
 * error.
 */
#include "modules/sales/SalesRules.h"

#include "core/Format.h"
#include "ui/Theme.h"
#include "modules/booking/Booking.h"

namespace orvane::sales {

// Missing text and text that is no number both give 0, so sums and differences can be formed
// without further checks. Use parseNumber() itself where 0 and "unknown" must be told apart.
double numberOr0(const std::optional<QString> &text)
{
    if (!text)
        return 0;
    return parseNumber(*text).value_or(0);
}

// Missing or blank text becomes a formatted 0 and a number is formatted as currency. Any other
// text is returned as it came, so a worded amount still reaches the user.
QString amountText(const std::optional<QString> &amount)
{
    if (!amount || amount->trimmed().isEmpty())
        return currencyFormat(0);
    if (const auto n = parseNumber(*amount))
        return currencyFormat(*n);
    return *amount;
}

namespace home {

// Adds the rate per area when it can be worked out: an area of "1000" and a total of "5000000"
// give a rate of 5000. The area is shown as received, not reformatted.
QString totalSoldLabel(const std::optional<QString> &soldArea, const std::optional<QString> &totalSold)
{
    QString label = QStringLiteral("Total Sold ");
    const auto area = soldArea ? parseNumber(*soldArea) : std::nullopt;
    // An area of 0 (also written "0.00") or one that is no number has no rate.
    if (area && *area != 0)
        label += QStringLiteral("(") + *soldArea + QStringLiteral(" Sq.Ft. X ") + currencyFormat(numberOr0(totalSold) / *area) +
                 QStringLiteral(")") + QStringLiteral(" ");
    return label;
}

// Unlike totalSoldLabel(), the rate is taken as given and not calculated. A missing area leaves an
// empty place before the unit, and a missing rate reads as a formatted 0.
QString unsoldLabel(const std::optional<QString> &unsoldArea, const std::optional<QString> &averageRate)
{
    return QStringLiteral("Unsold Inventory (") + unsoldArea.value_or(QString()) + QStringLiteral(" Sq.Ft X ") +
           amountText(averageRate) + QStringLiteral(")");
}

// Returns "All Towers" followed by the towers of the first order whose id is the project's.
// Without any orders the list is empty; with orders but no match it holds the first entry alone.
QList<TowarList> towerChoices(const QList<OrderList> &orders, const QString &projectId)
{
    QList<TowarList> out;
    if (orders.isEmpty())
        return out;
    TowarList all;
    all.towar_id = QString();
    all.towar_name = QStringLiteral("All Towers");
    out << all;
    for (const OrderList &o : orders) {
        if (o.id.value_or(QString()) != projectId)
            continue;
        out << o.towar_list;
        break;
    }
    return out;
}

// Starts at 1 because the id of entry 0 is empty and would match whenever no tower is chosen,
// replacing the label the caller already has.
QString towerLabel(const QList<TowarList> &choices, const QString &towerId, const QString &current)
{
    // The first entry is "All Towers", which only a choice of the user names.
    for (qsizetype i = 1; i < choices.size(); ++i)
        if (choices.at(i).towar_id.value_or(QString()) == towerId)
            return choices.at(i).towar_name.value_or(QString());
    return current;
}

// The membership flag is tested before the plot flag. With both at "1" a sale starts in the
// membership form, while inventoryTile() still opens the plot map.
ui::ScreenDoor bookASale(const Switches &s)
{
    if (s.memberShipForm == QLatin1String("1"))
        return booking::MembershipFormArgs{.mode = QStringLiteral("BookNewSale"), .memberShipform = s.memberShipForm};
    if (s.salesPlotFlag == QLatin1String("1"))
        return PlotMapArgs{.memberShipForm = s.memberShipForm};
    return booking::BookaSaleFormArgs{.mode = QStringLiteral("BookNewSale")};
}

// Only the plot flag decides here; the membership flag is just passed on to the chosen screen.
ui::ScreenDoor inventoryTile(const Switches &s)
{
    if (s.salesPlotFlag == QLatin1String("1"))
        return PlotMapArgs{.memberShipForm = s.memberShipForm};
    return AvailableInventoryArgs{.memberShipForm = s.memberShipForm, .saleAccTab = s.saleAccTab};
}

} // namespace home

namespace inventory {

// A missing value matches nothing, so callers need no check of their own.
static bool isOneOf(const std::optional<QString> &v, std::initializer_list<const char *> values)
{
    if (!v)
        return false;
    for (const char *x : values)
        if (*v == QLatin1String(x))
            return true;
    return false;
}

// The floor type decides first, and the status counts only for types "1" and "6". There, any
// status other than "0" or "3", including a missing one, means available: type "1" with status "2"
// gives Available.
Kind kindOf(const flatstatus::FlatDetail &flat)
{
    if (isOneOf(flat.floor_type_id, {"2", "9", "10", "13"}))
        return Kind::PodiumParking;
    if (isOneOf(flat.floor_type_id, {"1", "6"})) {
        if (flat.available_status == QLatin1String("0"))
            return Kind::Sold;
        if (flat.available_status == QLatin1String("3"))
            return Kind::Reserved;
        return Kind::Available;
    }
    if (flat.floor_type_id == QLatin1String("3"))
        return Kind::Rehab;
    return Kind::Other;
}

// Other leaves the switch by break and shares the final return with values outside the enum.
// legendLabel() is built the same way; a new Kind needs a case in both and an entry in
// legendKinds().
QColor colourOf(Kind kind)
{
    switch (kind) {
    case Kind::PodiumParking: return ui::Theme::color(ui::Role::InventoryPodium);
    case Kind::Sold: return ui::Theme::color(ui::Role::InventorySold);
    case Kind::Reserved: return ui::Theme::color(ui::Role::InventoryReserved);
    case Kind::Available: return ui::Theme::color(ui::Role::InventoryAvailable);
    case Kind::Rehab: return ui::Theme::color(ui::Role::InventoryRehab);
    case Kind::Other: break;
    }
    return ui::Theme::color(ui::Role::FaintInk);
}

QString legendLabel(Kind kind)
{
    switch (kind) {
    case Kind::PodiumParking: return QStringLiteral("Podium/Parking");
    case Kind::Sold: return QStringLiteral("Sold");
    case Kind::Reserved: return QStringLiteral("Reserved");
    case Kind::Available: return QStringLiteral("Available");
    case Kind::Rehab: return QStringLiteral("Rehab");
    case Kind::Other: break;
    }
    return QStringLiteral("Blocked/Fitness Center/Society/ Office");
}

QList<Kind> legendKinds()
{
    return {Kind::Available, Kind::Sold, Kind::Reserved, Kind::Rehab, Kind::PodiumParking, Kind::Other};
}

// Types "9" and "2" show area and parking count, so "1200" and "3" give "1200/3", or nothing if
// either is empty text. Other types show the area with its unit, "650 Sq.Ft.", but parking entries
// leave the unit out and keep the trailing space.
QString sizeLine(const flatstatus::FlatDetail &flat)
{
    if (isOneOf(flat.floor_type_id, {"9", "2"})) {
        if (flat.available_park == QString() || flat.flat_area == QString())
            return QString();
        return textOf(flat.flat_area) + QStringLiteral("/") + textOf(flat.available_park);
    }
    QString line = textOf(flat.flat_area) + QStringLiteral(" ");
    if (flat.is_parking != QLatin1String("1"))
        line += QStringLiteral("Sq.Ft.");
    return line;
}

// Having no value means the line does not apply to this flat: either its floor type is not listed
// or its type text is empty.
std::optional<QString> typeLine(const flatstatus::FlatDetail &flat)
{
    if (!isOneOf(flat.floor_type_id, {"1", "3", "6"}) || flat.flat_type == QString())
        return std::nullopt;
    return textOf(flat.flat_type);
}

// Keeps what follows the last dash, trimmed: "A-Wing - 302" gives "302". A name without a dash is
// returned whole, and one that ends in a dash gives empty text.
QString numberLine(const std::optional<QString> &flatName)
{
    const QString name = textOf(flatName);
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    return dash < 0 ? name : name.mid(dash + 1).trimmed();
}

// An "R" appears if the flat is registered or its payment flag is "1". It is green only when
// registered with a flag of "0" or "1"; the other marked cases are black, and the rest get an
// empty marker.
Marker registrationMarker(const flatstatus::FlatDetail &flat)
{
    const bool registered = flat.registration_doc == QLatin1String("1");
    if (!registered && flat.tenent_payment_flag != QLatin1String("1"))
        return {};
    const bool green = registered && isOneOf(flat.tenent_payment_flag, {"1", "0"});
    return {QStringLiteral("R"), green ? ui::Theme::color(ui::Role::InventoryAvailable) : QColor(Qt::black)};
}

// The first matching rule wins, so the order is part of the behaviour. Parking comes before
// everything, and a payment flag of "1" opens the booking whatever the floor type or status.
Tap tapOf(const flatstatus::FlatDetail &flat, const QString &membershipFlag, const QString &saleAccFlag,
          const QString &answerUserId)
{
    if (flat.is_parking == QLatin1String("1"))
        return Tap::ParkingList;
    if (flat.tenent_payment_flag == QLatin1String("1"))
        return Tap::BookingDetails;
    if (isOneOf(flat.floor_type_id, {"2", "9"}))
        return Tap::Nothing;
    if (isOneOf(flat.floor_type_id, {"1", "6"})) {
        if (flat.available_status == QLatin1String("0"))
            return saleAccFlag == QLatin1String("1") ? Tap::BookingDetails : Tap::Nothing;
        if (flat.available_status == QLatin1String("3")) {
            // Continuing a reservation needs its booking record; without one the tap does nothing.
            const FlatBuyerRequestRef booking = flat.firstBooking();
            if (!booking)
                return Tap::Nothing;
            if (membershipFlag == QLatin1String("1"))
                return Tap::ReserveMembership;
            if (saleAccFlag == QLatin1String("1"))
                return Tap::ReserveAvail;
            // With a sale flag of "0", only the user who made the booking may continue it: booking
            // user "7" and answerUserId "7" pass, any other pair does nothing.
            if (saleAccFlag == QLatin1String("0") && booking->user_id_fk == answerUserId)
                return Tap::ReserveAvail;
            return Tap::Nothing;
        }
        return Tap::Toggle;
    }
    if (flat.floor_type_id == QLatin1String("3")) {
        // An empty tenant id is tested first, so a payment flag of "0" leads to the details only
        // once a tenant is there. A flag of "1" was already handled above.
        if (textOf(flat.tenent_id).isEmpty())
            return Tap::AssignTenant;
        if (flat.tenent_payment_flag == QLatin1String("0"))
            return Tap::TenantDetail;
    }
    return Tap::Nothing;
}

} // namespace inventory

namespace tenants {

// An allocation id of "0" gives false at once. Otherwise, with flatId "12", a slot allocated to
// "15" gives true unless parking_is_allocated is "1", and a slot allocated to "12" itself gives
// false.
bool checkParkingAlocated(const ParkingList &slot, const QString &flatId)
{
    if (slot.inventry_allocated_id == QLatin1String("0"))
        return false;
    return slot.parking_is_allocated != QLatin1String("1") && slot.inventry_allocated_id != flatId;
}

// Matches any part of the name regardless of case and keeps the order. An empty search returns
// everyone, but once something is typed, tenants without a name drop out.
QList<flatstatus::TenentList> filteredTenants(const QList<flatstatus::TenentList> &tenants, const QString &search)
{
    if (search.isEmpty())
        return tenants;
    QList<flatstatus::TenentList> out;
    const QString needle = search.toLower();
    for (const auto &t : tenants)
        if (t.name && t.name->toLower().contains(needle))
            out << t;
    return out;
}

} // namespace tenants

namespace plots {

// One unreadable coordinate discards the whole plot, since leaving out a corner would draw a
// different shape. A plot without points gives an empty list, which is not the same as no value.
std::optional<QList<QPointF>> corners(const plotlisting::PlotDetail &plot)
{
    QList<QPointF> out;
    out.reserve(plot.plot_points.size());
    for (const auto &m : plot.plot_points) {
        const auto x = m.x ? parseNumber(*m.x) : std::nullopt;
        const auto y = m.y ? parseNumber(*m.y) : std::nullopt;
        if (!x || !y)
            return std::nullopt;
        out << QPointF(*x, *y);
    }
    return out;
}

QPainterPath outlineOf(const QList<QPointF> &points)
{
    QPainterPath path;
    // With winding fill, areas where an outline overlaps itself can still count as inside; the
    // default odd-even rule could leave holes there that neither fill nor react to a tap.
    path.setFillRule(Qt::WindingFill);
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    path.lineTo(points.first());
    path.closeSubpath();
    return path;
}

// Returns the position in the given list, or -1 for a miss. Where outlines overlap, the earliest
// one wins.
int hitTest(const QList<QPainterPath> &outlines, const QPointF &p)
{
    for (qsizetype i = 0; i < outlines.size(); ++i)
        if (outlines.at(i).contains(p))
            return int(i);
    return -1;
}

// Status is tested before selection, so a reserved or sold plot keeps its colour even while
// selected. The codes differ from those in kindOf(): a sold plot is "1" here, a sold flat "0"
// there.
QColor fillOf(const plotlisting::PlotDetail &plot)
{
    if (plot.available_status == QLatin1String("3"))
        return ui::Theme::color(ui::Role::PlotReserved);
    if (plot.available_status == QLatin1String("1"))
        return ui::Theme::color(ui::Role::PlotSold);
    if (plot.isSelected())
        return ui::Theme::color(ui::Role::PlotChosen);
    return ui::Theme::color(ui::Role::PlotAvailable);
}

// Averages the corners and shifts the result by (4, 3) up and left. A square from (0, 0) to (10,
// 10) averages to (5, 5) and gives (1, 2). The early return for an empty list avoids dividing by
// zero.
QPointF labelPosition(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return {};
    QPointF sum;
    for (const QPointF &p : points)
        sum += p;
    return sum / qreal(points.size()) - QPointF(4, 3);
}

QStringList selectedIds(const QList<PlotSelection> &selection)
{
    QStringList ids;
    for (const auto &s : selection)
        ids << s.flat_id;
    return ids;
}

// An area that cannot be read adds 0 instead of spoiling the sum: "100", "abc" and "50.5" give
// 150.5.
QString totalAreaText(const QList<PlotSelection> &selection)
{
    double total = 0.0;
    for (const auto &s : selection)
        total += parseNumber(s.flat_area).value_or(0);
    return doubleText(total);
}

} // namespace plots

namespace partners {

// Fewer than three characters count as no search: "ab" sends empty text, "abc" is sent as typed.
QString searchSent(const QString &typed) { return typed.size() >= 3 ? typed : QString(); }

QString cashFlowHeader(const QString &name, const QString &selectedTotal)
{
    const QString upper = name.toUpper();
    if (selectedTotal == QLatin1String("0"))
        return upper + QStringLiteral(" - COLLECTABLE");
    if (selectedTotal == QLatin1String("1"))
        return upper + QStringLiteral(" - COLLECTED");
    if (selectedTotal == QLatin1String("2"))
        return upper + QStringLiteral(" - BALANCE");
    return upper;
}

// Shown only once something has been paid; a missing, unreadable, zero or negative payment gives
// empty text.
QString balanceText(const std::optional<QString> &paid, double balance)
{
    if (numberOr0(paid) <= 0)
        return QString();
    return QStringLiteral("(Bal. : ") + currencyFormat(balance) + QStringLiteral(")");
}

// Empty or missing status gives an empty label. Every code other than "0" and "1" reads as
// rejected, so a new status code needs its own case before the last return.
StatusLabel paymentStatus(const std::optional<QString> &status)
{
    const QString s = status.value_or(QString());
    if (s.isEmpty())
        return {};
    if (s == QLatin1String("0"))
        return {QStringLiteral("Pending"), ui::Theme::color(ui::Role::PaymentPending)};
    if (s == QLatin1String("1"))
        return {QStringLiteral("Approved"), ui::Theme::color(ui::Role::Success)};
    return {QStringLiteral("Rejected"), ui::Theme::color(ui::Role::Danger)};
}

} // namespace partners

} // namespace orvane::sales
