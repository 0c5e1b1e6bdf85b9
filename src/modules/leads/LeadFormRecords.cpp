/*
 * Gives each lead form answer a named parser that passes the body to fromJsonText with the
 * matching outermost record.
 */
#include "LeadFormRecords.h"

namespace orvane::leads {

Result<LeadReply> leadReplyFromJson(const QByteArray &body) { return fromJsonText<LeadReply>(body); }
Result<LaedOtherAdd> laedOtherAddFromJson(const QByteArray &body) { return fromJsonText<LaedOtherAdd>(body); }
Result<RegionListResponse> regionListResponseFromJson(const QByteArray &body) { return fromJsonText<RegionListResponse>(body); }

} // namespace orvane::leads
