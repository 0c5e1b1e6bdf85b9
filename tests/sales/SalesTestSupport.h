#pragma once

// What the sales tests share beside the stand-in screens and tap helpers of
// ScreenStandIns.h: stand-ins for the other modules' screens the sales
// screens open, the arguments of an opening as plain values to compare, and
// the contexts of the demo projects.

#include "ScreenStandIns.h"

#include "core/NotificationArgs.h"
#include "modules/booking/Booking.h"
#include "modules/bookings/Bookings.h"
#include "modules/leads/Leads.h"
#include "modules/sales/Sales.h"
#include "modules/tenants/Tenants.h"

#include <QAbstractButton>
#include <QVariantMap>

Q_DECLARE_METATYPE(orvane::ui::ScreenDoor)

namespace orvane::salestest {

// Stand-ins for the other modules' screens that the sales screens open.
inline std::shared_ptr<QList<testing::Opened>> recordOtherModules()
{
    return testing::recordScreens<leads::SalesLeadsArgs, bookings::BookingListArgs, booking::BookaSaleFormArgs, booking::MembershipFormArgs,
                                  bookings::CashFlowArgs, bookings::SalesBuyersArgs, bookings::BookingDetailsArgs, orvane::tenants::TenantDetailArgs,
                                  bookings::DocumentsArgs>();
}

// The arguments of a door as plain values, to compare an opening with the
// one a test expects (made with the same struct); the shared records are
// left out (a test compares them as objects). Empty for another screen.
inline QVariantMap argsOf(const ui::ScreenDoor &door)
{
    const auto opt = [](const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); };
    if (const auto *a = door.args<booking::BookaSaleFormArgs>())
        return {{"mode", a->mode}, {"towarName", a->towarName}, {"floor_type_id", a->floor_type_id},
                {"flatNoIds", a->flatNoIds ? QVariant(*a->flatNoIds) : QVariant()}, {"totalflatAreaCount", a->totalflatAreaCount},
                {"strBuyerID", a->strBuyerID}, {"flatbuyerid", a->flatbuyerid}, {"flatidfk", a->flatidfk}, {"buyerName", a->buyerName},
                {"emailId", a->emailId}, {"mobileNumber", a->mobileNumber}, {"salesLeadId", a->salesLeadId},
                {"salesLeadBrokerName", a->salesLeadBrokerName}};
    if (const auto *a = door.args<booking::MembershipFormArgs>())
        return {{"mode", a->mode}, {"flatNoIds", a->flatNoIds ? QVariant(*a->flatNoIds) : QVariant()}, {"memberShipform", a->memberShipform},
                {"strBuyerID", a->strBuyerID}};
    if (const auto *a = door.args<bookings::BookingDetailsArgs>())
        return {{"mode", a->mode}, {"flatBuyerId", a->flatBuyerId.value()}, {"memberShipForm", a->memberShipForm}, {"title", a->title},
                {"inventryFlatName", opt(a->inventryFlatName)}, {"flatTotalValue", opt(a->flatTotalValue)}};
    if (const auto *a = door.args<bookings::DocumentsArgs>())
        return {{"holderId", a->holderId.value()}, {"fundingType", a->fundingType}, {"kind", a->kind}, {"holderName", a->holderName},
                {"plotFlag", a->plotFlag}, {"compensation", a->compensation}};
    if (const auto *a = door.args<bookings::BookingListArgs>())
        return {{"kind", a->kind}, {"gst", a->gst}, {"membershipFlag", a->membershipFlag}, {"plotFlag", a->plotFlag}};
    if (const auto *a = door.args<bookings::SalesBuyersArgs>())
        return {{"mode", a->mode}, {"gst", a->gst}, {"typeId", a->typeId}, {"totalText", a->totalText}};
    if (const auto *a = door.args<bookings::CashFlowArgs>())
        return {{"gst", a->gst}};
    if (const auto *a = door.args<orvane::tenants::TenantDetailArgs>())
        return {{"parkingReference", a->parkingReference}, {"flatId", a->flatId}, {"tenantId", a->tenantId}};
    if (const auto *a = door.args<leads::SalesLeadsArgs>())
        return {{"assignToId", opt(a->assignToId)}};
    if (const auto *a = door.args<sales::ParkingListArgs>())
        return {{"flatId", a->flatId.value()}, {"heading", a->heading}};
    if (const auto *a = door.args<sales::PlotMapArgs>())
        return {{"memberShipForm", a->memberShipForm}};
    if (const auto *a = door.args<sales::PlotDetailsArgs>())
        return {{"memberShipForm", a->memberShipForm}};
    if (const auto *a = door.args<sales::AvailableInventoryArgs>())
        return {{"memberShipForm", a->memberShipForm}, {"saleAccTab", a->saleAccTab}};
    if (const auto *a = door.args<sales::BrokerBuyersArgs>())
        return {{"mode", a->mode}, {"id", a->id}, {"name", a->name}, {"selectedTotal", a->selectedTotal}, {"typeId", a->typeId},
                {"gst", a->gst}, {"collectable", a->collectable}, {"collected", a->collected}, {"balance", a->balance}};
    if (const auto *a = door.args<sales::BrokerMeetingsArgs>())
        return {{"brokerId", a->brokerId.value()}};
    if (const auto *a = door.args<sales::PartnerPaymentsArgs>())
        return {{"name", a->name}};
    return {};
}

// The booking record an opening hands over (null for none).
inline sales::FlatBuyerRequestRef recordOf(const ui::ScreenDoor &door)
{
    if (const auto *a = door.args<booking::BookaSaleFormArgs>())
        return a->flatBuyerRequest;
    if (const auto *a = door.args<booking::MembershipFormArgs>())
        return a->flatBuyerRequest;
    if (const auto *a = door.args<bookings::BookingDetailsArgs>())
        return a->record;
    return {};
}

inline ProjectContext skyline(const QString &towerId = QStringLiteral("201"), const QString &towerName = QStringLiteral("Tower A"))
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = towerId;
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = towerName;
    return c;
}

inline ProjectContext lakeview()
{
    ProjectContext c;
    c.projectId = QStringLiteral("104");
    c.projectName = QStringLiteral("Lakeview Plots");
    return c;
}

} // namespace orvane::salestest
