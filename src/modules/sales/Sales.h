#pragma once

// The sales module: the sales home of a project or tower and what it opens
// directly (inventory, tenant assignment, parking list, plot map and details,
// brochure, channel partners with their buyers, meetings and payments), and
// the booking record every sales screen shares, exported for the modules that
// book, list and preview: FlatBuyerRequest.h (FlatBuyerRequest, FlatBuyerInfo,
// MemberDetail, FlatBuyerRequestRef), FlatListRecords.h (CustomCharge,
// ParkingList, PodiumList, FlatList, FlatListParkingList). The parking-place
// picker both sales and booking show is the kit's ui::ParkingPlacePicker.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   SalesHomeArgs          the sales home (origin "Project").
//   AvailableInventoryArgs the flat inventory grid.
//   ParkingListArgs        the parking places of a flat.
//   PlotMapArgs            the plot map of a plotted project.
//   PlotDetailsArgs        the details of the plots picked on the map.
//   SalesBrochureArgs      the brochure.
//   BrokerManagementArgs   the channel partners.
//   BrokerBuyersArgs       a partner's buyers, or a cash-flow stage's buyers (the
//                          booking-records module opens it from a stage row's amount cells).
//   BrokerMeetingsArgs     a partner's meetings.
//   PartnerPaymentsArgs    a partner's payments.
//
// Other modules' screens these open: leads::SalesLeadsArgs (no assignee),
// bookings::BookingListArgs, bookings::SalesBuyersArgs, bookings::CashFlowArgs,
// bookings::BookingDetailsArgs (an empty record when only the id is known),
// bookings::DocumentsArgs, booking::BookaSaleFormArgs, booking::MembershipFormArgs
// (the form's tower name stays empty) and tenants::TenantDetailArgs.

#include "modules/sales/BrokerRecords.h"
#include "ui/ScreenArgs.h"

#include <QList>
#include <QString>
#include <memory>

namespace orvane::sales {

void registerModule();

namespace plots {

// One selection entry of the plot map (keys flat_id, flat_name, flat_area, floor_number).
struct PlotSelection {
    QString flat_id{};
    QString flat_name{};
    QString flat_area{};
    QString floor_number{};
};
// The map's selection, shared with the details page (not a copy).
using Selection = std::shared_ptr<QList<PlotSelection>>;

} // namespace plots

struct SalesHomeArgs {
    static constexpr const char *screen = "SalesManagementView";
};

struct AvailableInventoryArgs {
    static constexpr const char *screen = "AvailableInventory";
    QString memberShipForm = QStringLiteral("0");
    QString saleAccTab = QStringLiteral("0");
};

struct ParkingListArgs {
    static constexpr const char *screen = "ParkingListScreen";
    ui::Needed<QString> flatId;
    QString heading{}; // floor name, ", ", unit name
};

struct PlotMapArgs {
    static constexpr const char *screen = "PlotDisplayView";
    QString memberShipForm = QStringLiteral("0");
};

struct PlotDetailsArgs {
    static constexpr const char *screen = "PlotDetailsView";
    QString memberShipForm = QStringLiteral("0");
    ui::Needed<plots::Selection> selection;
};

struct SalesBrochureArgs {
    static constexpr const char *screen = "SalesBrochure";
};

struct BrokerManagementArgs {
    static constexpr const char *screen = "BrokerManagementList";
};

struct BrokerBuyersArgs {
    static constexpr const char *screen = "IndividualBrokerList";
    QString mode = QStringLiteral("BROKERMANAGEMENT"); // or "CASHFLOW"
    brokerlist::TotalBar totals{};
    QString id{};   // the partner, or the stage
    QString name{};
    QString selectedTotal{}; // "0" collectable, "1" collected, "2" balance
    QString typeId{};
    bool gst = false;
    QString collectable{};
    QString collected{};
    QString balance{};
};

struct BrokerMeetingsArgs {
    static constexpr const char *screen = "BrokerMettingDetail";
    ui::Needed<QString> brokerId;
};

struct PartnerPaymentsArgs {
    static constexpr const char *screen = "PaymentCp";
    QString name{}; // the partner's name
};

} // namespace orvane::sales
