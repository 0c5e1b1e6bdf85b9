#pragma once

// Records of the finishing hub: the exterior work types of a tower
// ("ws-get-finishing-exterior-list") and its floors with their units
// ("ws-get-finishing-interior-list"). Every scalar is a nullable text unless
// noted; a value of another JSON type fails the whole answer.

#include "core/Envelope.h"
#include "core/Record.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::finishing {

using Text = std::optional<QString>;

inline QString textOf(const Text &t) { return t.value_or(QString()); }

// One exterior work type of the tower.
struct FinalResult {
    Text project_id_fk;
    Text towar_id_fk;
    Text finishing_name;
    Text finishing_unit;
    Text unit_name;
    Text cetify_quantity; // certified so far
    Text boq_quantity;    // edited in the table
    Text finishing_id;

    // Client side: the BOQ as loaded (edits never change it).
    Text loadedBoq;

    static constexpr auto fields()
    {
        using R = FinalResult;
        return std::tuple{field("project_id_fk", &R::project_id_fk), field("towar_id_fk", &R::towar_id_fk),
                          field("finishing_name", &R::finishing_name), field("finishing_unit", &R::finishing_unit),
                          field("unit_name", &R::unit_name), field("cetify_quantity", &R::cetify_quantity),
                          field("boq_quantity", &R::boq_quantity), field("finishing_id", &R::finishing_id)};
    }
};

struct GetFinishingExteriorListNewResponse {
    Text error_code;
    Text msg;
    QList<FinalResult> final_result;

    static constexpr auto fields()
    {
        using R = GetFinishingExteriorListNewResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("final_result", &R::final_result, OrEmpty)};
    }
};
using GetFinishingExteriorListNew = OptionalEnvelope<GetFinishingExteriorListNewResponse>;

// One element of the exterior save: {"qty", "id"}.
struct FinalResultTemp {
    Text qty;
    Text id;
    static constexpr auto fields() { return std::tuple{field("qty", &FinalResultTemp::qty), field("id", &FinalResultTemp::id)}; }
};

// A floor's heading entry (entry 0: the floor; entry c: work type c).
struct HeaderPart {
    Text name;
    Text id;
    Text floor_area;
    Text ready_position;
    Text finishing_qty;
    Text consume_qty;

    static constexpr auto fields()
    {
        using R = HeaderPart;
        return std::tuple{field("name", &R::name), field("id", &R::id), field("floor_area", &R::floor_area),
                          field("ready_position", &R::ready_position), field("finishing_qty", &R::finishing_qty),
                          field("consume_qty", &R::consume_qty)};
    }
};

// One cell of a floor's grid (entry 0 of a list: the unit).
struct BodyPart {
    Text name;
    Text id;
    Text finishing_qty; // taken as received
    Text floor_id;
    Text consume_qty;   // taken as received
    Text floor_area;
    Text flat_type;
    Text finish_type_id;
    Text ready_position;

    static constexpr auto fields()
    {
        using R = BodyPart;
        return std::tuple{field("name", &R::name), field("id", &R::id), field("finishing_qty", &R::finishing_qty, AnyText),
                          field("floor_id", &R::floor_id), field("consume_qty", &R::consume_qty, AnyText),
                          field("floor_area", &R::floor_area), field("flat_type", &R::flat_type),
                          field("finish_type_id", &R::finish_type_id), field("ready_position", &R::ready_position)};
    }
};

// One floor.
struct FinalResultInterior {
    QList<HeaderPart> header_part;
    QList<QList<BodyPart>> body_part;

    static constexpr auto fields()
    {
        return std::tuple{field("header_part", &FinalResultInterior::header_part, OrEmpty),
                          field("body_part", &FinalResultInterior::body_part, OrEmpty)};
    }
};

struct GetFinishingInteriorNewResponse {
    Text error_code;
    Text msg;
    QList<FinalResultInterior> final_result;

    static constexpr auto fields()
    {
        using R = GetFinishingInteriorNewResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("final_result", &R::final_result, OrEmpty)};
    }
};
using GetFinishingInteriorNew = OptionalEnvelope<GetFinishingInteriorNewResponse>;

// Readers: the text must be a JSON object. The exterior rows keep their BOQ as loaded.
Result<GetFinishingExteriorListNew> getFinishingExteriorListNewFromJson(const QByteArray &text);
Result<GetFinishingInteriorNew> getFinishingInteriorNewFromJson(const QByteArray &text);

} // namespace orvane::finishing
