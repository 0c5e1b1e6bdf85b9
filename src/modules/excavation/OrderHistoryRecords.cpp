#include "modules/excavation/OrderHistoryRecords.h"

namespace orvane::excavation {

Result<GetOrderHistory> getOrderHistoryFromJson(const QByteArray &body) { return fromJsonText<GetOrderHistory>(body); }

Result<RccBookingDetails> rccBookingDetailsFromJson(const QByteArray &body) { return fromJsonText<RccBookingDetails>(body); }

} // namespace orvane::excavation
