#pragma once

#include "core/Envelope.h"

namespace orvane {

// One value of a filter group.
struct Detail {
    std::optional<QString> id;
    std::optional<QString> name;
    bool isSelected = false; // client only, never written
    static constexpr auto fields() { return std::tuple{field("id", &Detail::id), field("name", &Detail::name)}; }
};

// One filter group chosen by the server (a status, a vendor group...).
struct FilterList {
    std::optional<QString> name;
    std::optional<QString> id;
    int selectedCount = 0; // client only, never written
    QList<Detail> details;
    static constexpr auto fields()
    {
        return std::tuple{field("name", &FilterList::name), field("id", &FilterList::id),
                          field("details", &FilterList::details, OrEmpty)};
    }

    // Checking or unchecking a value keeps the group's count in step.
    void setSelected(qsizetype index, bool selected);
};

struct SalesLeadFilterResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<FilterList> filter_list;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &SalesLeadFilterResponse::error_code),
                          field("msg", &SalesLeadFilterResponse::msg),
                          field("filter_list", &SalesLeadFilterResponse::filter_list, OrEmpty)};
    }
};

using SalesLeadFilter = OptionalEnvelope<SalesLeadFilterResponse>;

inline Result<SalesLeadFilter> salesLeadFilterFromJson(const QByteArray &body)
{
    return fromJsonText<SalesLeadFilter>(body);
}

// The applied list built from the sheet's groups: every group in order, with
// only its chosen values.
QList<FilterList> appliedFilters(const QList<FilterList> &groups);
// The request field `fliterlist`: compact JSON text of the applied list ("[]" before any apply).
QString fliterlistText(const QList<FilterList> &applied);

} // namespace orvane
