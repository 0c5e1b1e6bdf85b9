/*
 * Describes the finishing answers and save elements as plain structs, each with a static fields()
 * that pairs JSON keys with member pointers. Members and their tuple entries must therefore change
 * together. Answers are nested: an OptionalEnvelope holds a Response with error_code, msg and a
 * payload, whose lists hold further records. The readers declared near the end turn a text into
 * such an envelope, and the constants after them name the server operations. Quantities and flags
 * stay texts here, so code that calculates with them has to parse them first.
 */
#pragma once

// Records of the finishing hub: the exterior work types of a tower
// ("ws-get-finishing-exterior-list") and its floors with their units
// ("ws-get-finishing-interior-list"). Every scalar is a nullable text unless
// noted; a value of another JSON type fails the whole answer.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::finishing {

using Text = std::optional<QString>;

// Null and an empty text come out the same, so code that must tell a missing value from an empty
// one has to look at the optional itself.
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

    // loadedBoq is not in the tuple, so the JSON never fills it;
    // getFinishingExteriorListNewFromJson sets it after parsing. A row that arrives with
    // boq_quantity "120" starts with loadedBoq "120", and after an edit to "150" the difference
    // between the two shows the change.
    static constexpr auto fields()
    {
        using R = FinalResult;
        // The quoted keys have to keep the server's spelling, "towar" and "cetify" included,
        // because a member is tied to its JSON value by that text alone.
        return std::tuple{field("project_id_fk", &R::project_id_fk), field("towar_id_fk", &R::towar_id_fk),
                          field("finishing_name", &R::finishing_name), field("finishing_unit", &R::finishing_unit),
                          field("unit_name", &R::unit_name), field("cetify_quantity", &R::cetify_quantity),
                          field("boq_quantity", &R::boq_quantity), field("finishing_id", &R::finishing_id)};
    }
};

// Rows are held by value, which lets the exterior reader write loadedBoq straight into them
// through the envelope's Response.
struct GetFinishingExteriorListNewResponse {
    Text error_code;
    Text msg;
    QList<FinalResult> final_result;

    static constexpr auto fields()
    {
        using R = GetFinishingExteriorListNewResponse;
        // The two texts can stay null, but a QList has no null state, so the list carries the
        // OrEmpty mark.
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("final_result", &R::final_result, OrEmpty)};
    }
};
using GetFinishingExteriorListNew = OptionalEnvelope<GetFinishingExteriorListNewResponse>;

// One element of the exterior save: {"qty", "id"}.
struct FinalResultTemp {
    // The keys differ from those of FinalResult, so a loaded row cannot be sent as it is and has
    // to be turned into this shape first.
    Text qty;
    Text id;
    static constexpr auto fields() { return std::tuple{field("qty", &FinalResultTemp::qty), field("id", &FinalResultTemp::id)}; }
};

// A floor's heading entry (entry 0: the floor; entry c: work type c).
struct HeaderPart {
    // In entry 0 the name and id belong to the floor, in later entries to a work type. No field
    // tells the two kinds apart; only the position in the list does.
    Text name;
    Text id;
    Text floor_area;
    Text ready_position;
    Text finishing_qty;
    Text consume_qty;

    static constexpr auto fields()
    {
        using R = HeaderPart;
        // Unlike in BodyPart, the two quantities carry no AnyText mark here, so a heading quantity
        // sent as a JSON number fails the whole answer.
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
        // AnyText lifts the text-only rule for the two quantities, so a JSON number is accepted
        // there. The other fields still have to be text or null.
        return std::tuple{field("name", &R::name), field("id", &R::id), field("finishing_qty", &R::finishing_qty, AnyText),
                          field("floor_id", &R::floor_id), field("consume_qty", &R::consume_qty, AnyText),
                          field("floor_area", &R::floor_area), field("flat_type", &R::flat_type),
                          field("finish_type_id", &R::finish_type_id), field("ready_position", &R::ready_position)};
    }
};

// One floor.
struct FinalResultInterior {
    // Entry 0 describes the floor itself, so a floor with two work types has three entries and its
    // work types start at index 1.
    QList<HeaderPart> header_part;
    // The outer list has one inner list per unit, and entry 0 of each is the unit, so column
    // numbers start at 1 as in header_part. The lists are parsed independently of each other, so
    // their lengths need a check before one index is used for both.
    QList<QList<BodyPart>> body_part;

    static constexpr auto fields()
    {
        return std::tuple{field("header_part", &FinalResultInterior::header_part, OrEmpty),
                          field("body_part", &FinalResultInterior::body_part, OrEmpty)};
    }
};

// Has the same outline as the exterior answer, but an element of final_result is a whole floor
// with its own heading and grid, not a single row.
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


// ---- the certification page ("ws-get-finishing-qty-list") ----

// A contractor that may certify.
struct CompanyDetail {
    Text company_name;
    Text company_id;
    static constexpr auto fields()
    {
        return std::tuple{field("company_name", &CompanyDetail::company_name), field("company_id", &CompanyDetail::company_id)};
    }
};

// A unit of measure.
struct FinishingUnit {
    Text mst_finishing_unit_id;
    Text mst_finishing_unit_name;
    static constexpr auto fields()
    {
        return std::tuple{field("mst_finishing_unit_id", &FinishingUnit::mst_finishing_unit_id),
                          field("mst_finishing_unit_name", &FinishingUnit::mst_finishing_unit_name)};
    }
};

// A document of a past certification (a file of "images/finishing-document").
struct DocumentList {
    Text document_id;
    Text document_name;
    static constexpr auto fields()
    {
        return std::tuple{field("document_id", &DocumentList::document_id), field("document_name", &DocumentList::document_name)};
    }
};

// One past certification.
struct FinishingConsumeDetail {
    Text mst_finishing_consume_id;
    Text finishing_id_fk;
    Text floor_id_fk;
    Text company_id_fk;
    // Stays a text like the other quantities; quantityOf in FinishingRules.cpp turns it into a
    // number and reads null or an unreadable value as 0.
    Text finishing_consum_qty;
    Text finishing_consum_remark;
    Text user_id_fk;
    Text finishing_consum_status;
    // The two time stamps are parsed dates instead of texts and carry the StrictDate mark in
    // fields(). Both are optional, so test them before formatting.
    std::optional<QDateTime> finishing_consum_update_at;
    std::optional<QDateTime> finishing_consum_created_at; // the one shown
    Text company_name;
    Text user_name;
    Text unit_name;
    Text finishing_consume_unit_id;
    QList<DocumentList> document_list;

    static constexpr auto fields()
    {
        using R = FinishingConsumeDetail;
        // The keys mix "finishing_consum_" and "finishing_consume_". Both spellings are part of
        // the server's format, so making them uniform would break the match.
        return std::tuple{field("mst_finishing_consume_id", &R::mst_finishing_consume_id),
                          field("finishing_id_fk", &R::finishing_id_fk), field("floor_id_fk", &R::floor_id_fk),
                          field("company_id_fk", &R::company_id_fk), field("finishing_consum_qty", &R::finishing_consum_qty),
                          field("finishing_consum_remark", &R::finishing_consum_remark), field("user_id_fk", &R::user_id_fk),
                          field("finishing_consum_status", &R::finishing_consum_status),
                          field("finishing_consum_update_at", &R::finishing_consum_update_at, StrictDate),
                          field("finishing_consum_created_at", &R::finishing_consum_created_at, StrictDate),
                          field("company_name", &R::company_name), field("user_name", &R::user_name),
                          field("unit_name", &R::unit_name), field("finishing_consume_unit_id", &R::finishing_consume_unit_id),
                          field("document_list", &R::document_list, OrEmpty)};
    }
};

// One answer serves both halves of the certification page: the past certifications, and the units
// and contractors to choose from for a new one.
struct FinishingQtyListResponse {
    Text error_code;
    Text msg;
    QList<FinishingConsumeDetail> finishing_consume_details;
    Text path;
    QList<FinishingUnit> finishing_unit;
    QList<CompanyDetail> company_details;

    static constexpr auto fields()
    {
        using R = FinishingQtyListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("finishing_consume_details", &R::finishing_consume_details, OrEmpty), field("path", &R::path),
                          field("finishing_unit", &R::finishing_unit, OrEmpty),
                          field("company_details", &R::company_details, OrEmpty)};
    }
};
using FinishingQtyList = OptionalEnvelope<FinishingQtyListResponse>;


// ---- inventory quantification ("ws-finishing-interior-quantification") ----

// A heading entry: entry 0 names the left column; then per flat type its
// per-flat column (qty_per_flat "1") and its flat count; the last names the total.
struct HeaderList {
    // Position gives an entry its meaning. With two flat types there are six entries: 0 for the
    // left column, 1 and 2 for the first type, 3 and 4 for the second, and 5 for the total.
    Text mst_inv_finish_type_id;
    Text project_id_fk;
    Text towar_id_fk;
    Text inv_finish_type_name;
    Text inv_finish_type_sqft;
    Text inv_finish_type_status;
    Text inv_finish_type_created_at;
    // Also tells the column kinds apart: inventoryHeading takes "1" as a per-flat column and puts
    // any other value into the heading as the number of flats, so "40" reads as 40 flats.
    Text qty_per_flat;
    Text input_type_flag;

    static constexpr auto fields()
    {
        using R = HeaderList;
        return std::tuple{field("mst_inv_finish_type_id", &R::mst_inv_finish_type_id), field("project_id_fk", &R::project_id_fk),
                          field("towar_id_fk", &R::towar_id_fk), field("inv_finish_type_name", &R::inv_finish_type_name),
                          field("inv_finish_type_sqft", &R::inv_finish_type_sqft),
                          field("inv_finish_type_status", &R::inv_finish_type_status),
                          field("inv_finish_type_created_at", &R::inv_finish_type_created_at),
                          field("qty_per_flat", &R::qty_per_flat), field("input_type_flag", &R::input_type_flag)};
    }
};

// One cell: a work type for one flat type.
struct Detail {
    // The cell's total is the quantity per flat times the flats of the type, which
    // inventoryCellTotal works out: 12.5 per flat for 40 flats makes 500.
    Text id;
    Text input_punch; // the quantity per flat saved before
    Text total_qty;   // flats of the type
    Text total_boq;   // rewritten while typing
    Text finishing_id;
    Text type_id;

    static constexpr auto fields()
    {
        using R = Detail;
        return std::tuple{field("id", &R::id), field("input_punch", &R::input_punch), field("total_qty", &R::total_qty),
                          field("total_boq", &R::total_boq), field("finishing_id", &R::finishing_id),
                          field("type_id", &R::type_id)};
    }
};

// One line of the matrix: a work type.
struct BodyList {
    Text finishing_id;
    Text name;
    Text unit;
    // One cell covers both heading columns of a flat type, so a cell's index is not a heading
    // index: two flat types give two cells but six heading entries.
    QList<Detail> details;
    Text total_boq; // the server's, until the next load

    static constexpr auto fields()
    {
        using R = BodyList;
        return std::tuple{field("finishing_id", &R::finishing_id), field("name", &R::name), field("unit", &R::unit),
                          field("details", &R::details, OrEmpty), field("total_boq", &R::total_boq)};
    }
};

// The headings and the lines arrive as separate lists and are matched by position, so sorting or
// filtering one of them alone would put cells under the wrong flat type.
struct FinalDetails {
    QList<HeaderList> header_list;
    QList<BodyList> body_list;
    static constexpr auto fields()
    {
        return std::tuple{field("header_list", &FinalDetails::header_list, OrEmpty),
                          field("body_list", &FinalDetails::body_list, OrEmpty)};
    }
};

struct FinishingInteriorQuantificationResponse {
    Text error_code;
    Text msg;
    // An optional object, unlike the list payloads of the other answers: it can be null, so test
    // it before reaching for header_list or body_list.
    std::optional<FinalDetails> final_details;
    static constexpr auto fields()
    {
        using R = FinishingInteriorQuantificationResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("final_details", &R::final_details)};
    }
};
using FinishingInteriorQuantification = OptionalEnvelope<FinishingInteriorQuantificationResponse>;

// One element of the interior save: {"qty", "finishing_id", "type_id"}.
struct DetailTemp {
    // The finishing_id names the line and type_id the flat type; it takes both to identify a cell,
    // since a work type has a cell for each flat type. The cell's own id is not part of the save.
    Text qty;
    Text finishing_id;
    Text type_id;
    static constexpr auto fields()
    {
        return std::tuple{field("qty", &DetailTemp::qty), field("finishing_id", &DetailTemp::finishing_id),
                          field("type_id", &DetailTemp::type_id)};
    }
};

// ---- work types ("ws-manage-finishing-work-type") ----

struct FinishingProjectList {
    Text mst_work_id;
    Text mst_work_name;
    // This id and is_active are the two fields that FinishingProjectListTemp repeats, which is
    // what links a row to its baseline.
    Text mst_finishing_id;
    // Read in two ways: workTypeBefore compares it as text to sort, while workTypeTicked parses it
    // and wants the number 1.
    Text is_active; // "1" on for this tower, "0" off
    Text unit;
    static constexpr auto fields()
    {
        using R = FinishingProjectList;
        return std::tuple{field("mst_work_id", &R::mst_work_id), field("mst_work_name", &R::mst_work_name),
                          field("mst_finishing_id", &R::mst_finishing_id), field("is_active", &R::is_active),
                          field("unit", &R::unit)};
    }
};

struct ManageFinishingWorkTypeResponse {
    Text error_code;
    Text msg;
    QList<FinishingProjectList> finishing_project_list;
    static constexpr auto fields()
    {
        using R = ManageFinishingWorkTypeResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("finishing_project_list", &R::finishing_project_list, OrEmpty)};
    }
};
using ManageFinishingWorkType = OptionalEnvelope<ManageFinishingWorkTypeResponse>;

// A work type as loaded (the baseline the save compares with), and one
// element of the save.
struct FinishingProjectListTemp {
    // The id finds the work type and is_active tells whether it changed: "0" in the baseline
    // against "1" in the row means it was switched on. The baseline must stay as loaded, or
    // changes could not be found.
    Text mst_finishing_id;
    Text is_active;
    static constexpr auto fields()
    {
        return std::tuple{field("mst_finishing_id", &FinishingProjectListTemp::mst_finishing_id),
                          field("is_active", &FinishingProjectListTemp::is_active)};
    }
};

// Readers: the text must be a JSON object. The exterior rows keep their BOQ as loaded.
Result<GetFinishingExteriorListNew> getFinishingExteriorListNewFromJson(const QByteArray &text);
// This reader and the three after it return the parsed envelope unchanged. A successful result can
// still hold no Response, so callers have to test both levels, as the exterior reader does.
Result<GetFinishingInteriorNew> getFinishingInteriorNewFromJson(const QByteArray &text);
Result<FinishingQtyList> finishingQtyListFromJson(const QByteArray &text);
Result<FinishingInteriorQuantification> finishingInteriorQuantificationFromJson(const QByteArray &text);
Result<ManageFinishingWorkType> manageFinishingWorkTypeFromJson(const QByteArray &text);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseMessageSuccess> kConsumeDocumentRemove{"ws-consume-document-remove"};
// A plain Operation names no answer type, so nothing ties it to
// finishingInteriorQuantificationFromJson; pairing it with another reader would still compile. An
// Op carries its answer type with it.
inline constexpr Operation kFinishingInteriorQuantification{"ws-finishing-interior-quantification"};
inline constexpr Operation kGetFinishingExteriorList{"ws-get-finishing-exterior-list"};
inline constexpr Operation kGetFinishingInteriorList{"ws-get-finishing-interior-list"};
inline constexpr Operation kGetFinishingQtyList{"ws-get-finishing-qty-list"};
inline constexpr Operation kManageFinishingWorkType{"ws-manage-finishing-work-type"};
// The two quantification saves take different elements: FinalResultTemp for this one, DetailTemp
// with its type_id for the interior one.
inline constexpr Op<ResponseMessageSuccess> kSetFinishingExteriorQuantification{"ws-set-finishing-exterior-quantification"};
inline constexpr Op<ResponseMessageSuccess> kSetFinishingInteriorQuantification{"ws-set-finishing-interior-quantification"};
inline constexpr Op<ResponseMessageSuccess> kSetFinishingQty{"ws-set-finishing-qty"};
inline constexpr Op<ResponseMessageSuccess> kSetFinishingReadyPosition{"ws-set-finishing-ready-position"};
inline constexpr Op<ResponseMessageSuccess> kSetFinishingTypeFlag{"ws-set-finishing-type-flag"};
inline constexpr Op<ResponseMessageSuccess> kSetFinishingWorkType{"ws-set-finishing-work-type"};
inline constexpr Operation kGetProjectFinishingDprList{"ws-get-project-finishing-dpr-list"};
inline constexpr Op<ResponseMessageSuccess> kSetProjectFinishingDpr{"ws-set-project-finishing-dpr"};
inline constexpr Operation kProjectFinishingCheckListNew{"ws-project-finishing-check-list-new"};
inline constexpr Operation kProjectFinishingCheck{"ws-project-finishing-check"};
inline constexpr Operation kProjectGetFinishingCheckList{"ws-project-get-finishing-check-list"};

} // namespace orvane::finishing
