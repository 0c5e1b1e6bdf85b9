#pragma once

// The sales module: the sales home of a project or tower and what it opens
// directly (inventory, tenant assignment, parking list, plot map and details,
// brochure, channel partners with their buyers, meetings and payments), and
// the booking record every sales screen shares, exported for the modules that
// book, list and preview: FlatBuyerRequest.h (FlatBuyerRequest, FlatBuyerInfo,
// MemberDetail, FlatBuyerRequestRef), FlatListRecords.h (CustomCharge,
// ParkingList, PodiumList, FlatList, FlatListParkingList) and the parking-place
// picker (ParkingPlacePicker.h, with tenants::checkParkingAlocated in SalesRules.h).
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra` (text unless noted):
//   "SalesManagementView"  the context alone (origin "Project").
//   "AvailableInventory"   member_ship_form, sale_acc_tab.
//   "ParkingListScreen"    flat_id, heading (floor name, ", ", unit name).
//   "PlotDisplayView"      member_ship_form.
//   "PlotDetailsView"      member_ship_form, selection (plots::Selection, shared).
//   "SalesBrochure"        the context alone.
//   "BrokerManagementList" the context alone.
//   "IndividualBrokerList" mode ("BROKERMANAGEMENT" / "CASHFLOW"), totals
//                          (brokerlist::TotalBar), id, name, selected_total ("0"
//                          collectable, "1" collected, "2" balance), type_id,
//                          gst (bool), collectable, collected, balance. The cash-flow
//                          screen opens it from a stage row's amount cells.
//   "BrokerMettingDetail"  broker_id.
//   "PaymentCp"            name (the partner's name).
//
// Keys of other modules' screens these open (nothing opens until a module registers them):
//   "SalesLeadPage"          the context (origin "Project"), no assignee.
//   "BookingListingView"     kind ("SalesRequest", "SoldInventory", "Reserve"), gst (bool),
//                            member_ship_form, sales_plot_flag.
//   "SalesBuyersListingView" mode "SoldInventory", gst (bool), type_id ("1" total sold,
//                            "2" received, "3" overdue, "4" to receive), amount (rupee text).
//   "CashFlowView"           gst (bool).
//   "BookaSaleFormView"      mode ("BookNewSale", "InventoryNew", "Reserve", "Reserve Avail"),
//                            and as the mode needs: flatNoIds (QStringList), totalflatAreaCount,
//                            flatBuyerRequest (FlatBuyerRequestRef), flatbuyerid, strBuyerID,
//                            flatidfk, floor_type_id. The form's tower name stays empty.
//   "MembershipFormView"     mode ("BookNewSale", "InventoryNew", "Reserve"), memberShipform,
//                            flatNoIds, flatBuyerRequest, strBuyerID.
//   "BookingDetailsView"     flatBuyerRequest (FlatBuyerRequestRef; a record built without
//                            values when only the id is known), mode "SoldInventory",
//                            flat_buyer_id, memberShipForm, title, inventryFlatName.
//   "ViewDocumentsView"      flat_buyer_id, flat_funding_type, kind, tenant_name,
//                            member_ship_form, compensation_receipt (bool).
//   "TenantDetail"           inventy_parking_number, flat_id, tenent_id,
//                            podium_list (QList<PodiumList>, sharing the slots).

namespace orvane::sales {

void registerModule();

} // namespace orvane::sales
