#pragma once

// Records of the purchase-order request: the default list of a tower
// ("ws-get-finishing-default-list", also the answer of "ws-set-po-grade"), the
// units and known descriptions of a requirement type
// ("ws-get-grade-by-description"), the answer of a new unit
// ("ws-set-grade-unit"), one material row of a request and the request's PDF
// preview ("ws-review-po-structure").
//
// Members keep the server's key spelling and every record writes its keys
// back in this order (nulls included). These records carry no widgets: the
// account-management screens link them through orvane_purchase_records.

#include "core/AssingToList.h"
#include "core/Envelope.h"
#include "core/FormFields.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::purchase {

// A slab of the tower that a requirement can be for.
struct SlabDetail {
    std::optional<QString> slab_name;
    std::optional<QString> slab_id;
    // "1" while the slab is chosen as Requirement For; "0" when the server
    // sends none (the readers below fill it in).
    std::optional<QString> selected;

    bool isSelected() const { return selected.value_or(QString()) == QLatin1String("1"); }
    QString name() const { return slab_name.value_or(QString()); }

    static constexpr auto fields()
    {
        return std::tuple{field("slab_name", &SlabDetail::slab_name), field("slab_id", &SlabDetail::slab_id),
                          field("selected", &SlabDetail::selected)};
    }
};

struct OrderList {
    std::optional<QString> id;
    std::optional<QString> name;
    QList<QJsonValue> towar_list; // taken as the server sends it

    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrderList::id), field("name", &OrderList::name),
                          field("towar_list", &OrderList::towar_list)};
    }
};

// A unit of measure of a requirement type.
struct FinishingUnit {
    std::optional<QString> unit_id;
    std::optional<QString> unit_name;
    std::optional<QString> flag; // "1": the type's default unit

    bool isDefault() const { return flag.value_or(QString()) == QLatin1String("1"); }

    static constexpr auto fields()
    {
        return std::tuple{field("unit_id", &FinishingUnit::unit_id), field("unit_name", &FinishingUnit::unit_name),
                          field("flag", &FinishingUnit::flag)};
    }
};

// One requirement type (a material such as cement).
struct FinishingTypeList {
    std::optional<QString> finishing_id;
    std::optional<QString> finishing_name;
    std::optional<QString> count; // vendors available for the type
    QList<FinishingUnit> finishing_unit;

    QString id() const { return finishing_id.value_or(QString()); }
    QString name() const { return finishing_name.value_or(QString()); }

    static constexpr auto fields()
    {
        using R = FinishingTypeList;
        return std::tuple{field("finishing_id", &R::finishing_id), field("finishing_name", &R::finishing_name),
                          field("count", &R::count), field("finishing_unit", &R::finishing_unit)};
    }
};

struct ResponsePurchaseDefaultOrderRequest {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<SlabDetail> slab_details;
    std::optional<QString> po_request;
    QList<OrderList> order_list;
    QList<FinishingTypeList> finishing_type_list;
    QList<FinishingUnit> finishing_unit;
    QList<AssingToList> assing_to_list;
    std::optional<QString> purchase_user_track; // "0": the details screen offers no assignment
    std::optional<QString> custome_btn_active;  // "1": a custom requirement type may be added

    static constexpr auto fields()
    {
        using R = ResponsePurchaseDefaultOrderRequest;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("slab_details", &R::slab_details),
                          field("po_request", &R::po_request),
                          field("order_list", &R::order_list),
                          field("finishing_type_list", &R::finishing_type_list),
                          field("finishing_unit", &R::finishing_unit),
                          field("assing_to_list", &R::assing_to_list),
                          field("purchase_user_track", &R::purchase_user_track),
                          field("custome_btn_active", &R::custome_btn_active)};
    }
};

// Without "Response" the root holds no response: callers treat it as a failure.
using PurchaseDefaultOrderRequest = OptionalEnvelope<ResponsePurchaseDefaultOrderRequest>;

// A description used before with a requirement type.
struct SimilarDescription {
    std::optional<QString> trans_grade_type_name;

    static constexpr auto fields()
    {
        return std::tuple{field("trans_grade_type_name", &SimilarDescription::trans_grade_type_name)};
    }
};

struct ResponseGradeDescription {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<FinishingUnit> finishing_unit;
    QList<SimilarDescription> similar_description;

    static constexpr auto fields()
    {
        using R = ResponseGradeDescription;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("finishing_unit", &R::finishing_unit, Required | NotNull),
                          field("similar_description", &R::similar_description, Required | NotNull)};
    }
};

using GradeDescription = Envelope<ResponseGradeDescription>;

// The answer of a new unit: the same four keys and rules.
using ResponseGetFinishingUnit = ResponseGradeDescription;
using GetFinishingUnit = Envelope<ResponseGetFinishingUnit>;

// One material row of a request. The material list of a request is the JSON
// list of its rows in screen order, each with all twelve keys in this order.
struct POformDataArrayList {
    QString grade_id;            // the chosen type's finishing_id
    QString grade_type_name;     // the chosen type's finishing_name
    QString casting_date;        // dd-MM-yyyy
    QString casting_for;         // normally the chosen slab names joined by ", "
    QString casting_unit_name;   // the chosen unit's unit_name
    QString casting_unit;        // the chosen unit's unit_id
    QString quantity;            // at most 3 decimals
    QString unit_price;          // at most 3 decimals, may be empty
    QString total_amount = QStringLiteral("0"); // quantity x unit price, 3 decimals, or "0"
    QString description;
    QString brand_supplier_name; // may be empty
    QString id;                  // the row number

    static constexpr auto fields()
    {
        using R = POformDataArrayList;
        return std::tuple{field("grade_id", &R::grade_id),
                          field("grade_type_name", &R::grade_type_name),
                          field("casting_date", &R::casting_date),
                          field("casting_for", &R::casting_for),
                          field("casting_unit_name", &R::casting_unit_name),
                          field("casting_unit", &R::casting_unit),
                          field("quantity", &R::quantity),
                          field("unit_price", &R::unit_price),
                          field("total_amount", &R::total_amount),
                          field("description", &R::description),
                          field("brand_supplier_name", &R::brand_supplier_name),
                          field("id", &R::id)};
    }
};

// The preview of a request.
struct PoPreview {
    std::optional<QString> content; // the preview shows only when it is present
    std::optional<QString> subject;

    static constexpr auto fields()
    {
        return std::tuple{field("content", &PoPreview::content), field("subject", &PoPreview::subject)};
    }
};

struct ResponseGetPoPreviewHtml {
    PoPreview po_preview;
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> filePath; // where the temporary PDF lies
    std::optional<QString> fileName; // the temporary PDF, deleted once shown

    static constexpr auto fields()
    {
        using R = ResponseGetPoPreviewHtml;
        return std::tuple{field("po_preview", &R::po_preview, Required | NotNull), field("error_code", &R::error_code),
                          field("msg", &R::msg), field("filePath", &R::filePath), field("fileName", &R::fileName)};
    }
};

// The request preview's answer (not the account preview's record of the same name).
using GetPoPreviewHtml = Envelope<ResponseGetPoPreviewHtml>;

// Readers of the answer bodies. They fail on text that is not JSON, on a root
// that is not an object and on a missing required member.
Result<PurchaseDefaultOrderRequest> purchaseDefaultOrderRequestFromJson(const QByteArray &body);
Result<GradeDescription> gradeDescriptionFromJson(const QByteArray &body);
Result<GetFinishingUnit> getFinishingUnitFromJson(const QByteArray &body);
Result<GetPoPreviewHtml> getPurchaseOrderPreviewHtmlFromJson(const QByteArray &body);

// A slab without "selected" reads as "0".
void fillSelected(QList<SlabDetail> &slabs);

// The names of the requirement types, and of the slabs with their choice
// ("1" chosen), in list order.
QStringList typeNames(const QList<FinishingTypeList> &types);
QStringList slabNames(const QList<SlabDetail> &slabs);
QList<bool> slabChoices(const QList<SlabDetail> &slabs);

// The texts of the known descriptions in answer order (the description
// suggestions); an entry without a text is skipped.
QStringList descriptionTexts(const QList<SimilarDescription> &descriptions);

// The `slab_selected` field: the slabs as one JSON list of {slab_name, slab_id, selected}.
QString slabSelectedJson(const QList<SlabDetail> &slabs);
// The rows as the JSON list the preview and the upload send (`booking_details_json`).
QString materialListJson(const QList<POformDataArrayList> &rows);

// The fields of "ws-set-po-grade", which adds a custom requirement type.
FormFields customTypeFields(const QString &projectId, const QString &towerId, const QString &name);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponsePurchaseDefaultOrderRequest> kGetFinishingDefaultList{"ws-get-finishing-default-list"};
inline constexpr Op<ResponseGradeDescription> kGetGradeByDescription{"ws-get-grade-by-description"};

} // namespace orvane::purchase
