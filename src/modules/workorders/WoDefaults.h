#pragma once

// The answers of ws-get-default-wo-create, as the two work-order paths read
// them. The percentage header and the consultant's quantity header read it as
// GetDefaultWorkorderCreate (namespace create); the contractor's quantity
// header as GetDefaultWorkorderQuantityCreate (namespace quantity), whose
// grades also carry their units. Both models have classes called GradeList,
// CompanyList and ProjectList with different fields, so each keeps its own.
// Every list is required: an answer without one cannot be read.

#include "core/Envelope.h"
#include "net/Operation.h"

#include <QJsonArray>

namespace orvane::workorders {

// One unit of measure of a grade ("Sq.Ft", "Cu.M").
struct GradeUnit {
    std::optional<QString> unit_id;
    std::optional<QString> unit_name;
    static constexpr auto fields()
    {
        return std::tuple{field("unit_id", &GradeUnit::unit_id), field("unit_name", &GradeUnit::unit_name)};
    }
};

namespace create {

struct ProjectList {
    std::optional<QString> project_id;
    std::optional<QString> towar_id;
    std::optional<QString> project_name;
    std::optional<QString> developer_id;
    static constexpr auto fields()
    {
        return std::tuple{field("project_id", &ProjectList::project_id), field("towar_id", &ProjectList::towar_id),
                          field("project_name", &ProjectList::project_name),
                          field("developer_id", &ProjectList::developer_id)};
    }
};

struct CompanyList {
    std::optional<QString> company_name;
    std::optional<QString> company_id;
    std::optional<QString> project_id_fk;
    static constexpr auto fields()
    {
        return std::tuple{field("company_name", &CompanyList::company_name), field("company_id", &CompanyList::company_id),
                          field("project_id_fk", &CompanyList::project_id_fk)};
    }
};

// A consultant type or a required skill, with the companies that offer it.
struct GradeList {
    std::optional<QString> grader_name;
    std::optional<QString> grade_id;
    std::optional<QString> company_id_fk;
    std::optional<QString> project_id_fk;
    QList<CompanyList> company_list;
    static constexpr auto fields()
    {
        return std::tuple{field("grader_name", &GradeList::grader_name), field("grade_id", &GradeList::grade_id),
                          field("company_id_fk", &GradeList::company_id_fk),
                          field("project_id_fk", &GradeList::project_id_fk),
                          field("company_list", &GradeList::company_list, Required)};
    }
};

struct ResponseWorkorderCreate {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ProjectList> project_list;
    QList<GradeList> grade_list;
    QList<CompanyList> company_list;
    QJsonArray grade_unit; // kept as it came
    static constexpr auto fields()
    {
        using R = ResponseWorkorderCreate;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("project_list", &R::project_list, Required),
                          field("grade_list", &R::grade_list, Required),
                          field("company_list", &R::company_list, Required),
                          field("grade_unit", &R::grade_unit, Required | NotNull)};
    }
};

using GetDefaultWorkorderCreate = Envelope<ResponseWorkorderCreate>;

Result<GetDefaultWorkorderCreate> getDefaultWorkorderCreateFromJson(const QByteArray &body);

} // namespace create

namespace quantity {

struct ProjectList {
    std::optional<QString> project_id;
    std::optional<QString> towar_id;
    std::optional<QString> project_name;
    std::optional<QString> developer_id;
    static constexpr auto fields()
    {
        return std::tuple{field("project_id", &ProjectList::project_id), field("towar_id", &ProjectList::towar_id),
                          field("project_name", &ProjectList::project_name),
                          field("developer_id", &ProjectList::developer_id)};
    }
};

struct CompanyList {
    std::optional<QString> company_id;
    std::optional<QString> company_name;
    static constexpr auto fields()
    {
        return std::tuple{field("company_id", &CompanyList::company_id), field("company_name", &CompanyList::company_name)};
    }
};

struct GradeList {
    std::optional<QString> grade_id;
    std::optional<QString> grader_name;
    std::optional<QString> company_id_fk;
    QList<CompanyList> company_list;
    QList<GradeUnit> grade_unit;
    static constexpr auto fields()
    {
        return std::tuple{field("grade_id", &GradeList::grade_id), field("grader_name", &GradeList::grader_name),
                          field("company_id_fk", &GradeList::company_id_fk),
                          field("company_list", &GradeList::company_list, Required | NotNull),
                          field("grade_unit", &GradeList::grade_unit, Required | NotNull)};
    }
};

struct ResponseWorkorderQuantity {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ProjectList> project_list;
    QList<GradeList> grade_list;
    QList<CompanyList> company_list;
    QJsonArray grade_unit; // elements kept exactly as decoded
    static constexpr auto fields()
    {
        using R = ResponseWorkorderQuantity;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("project_list", &R::project_list, Required | NotNull),
                          field("grade_list", &R::grade_list, Required | NotNull),
                          field("company_list", &R::company_list, Required | NotNull),
                          field("grade_unit", &R::grade_unit, Required | NotNull)};
    }
};

using GetDefaultWorkorderQuantityCreate = Envelope<ResponseWorkorderQuantity>;

Result<GetDefaultWorkorderQuantityCreate> getDefaultWorkorderQuantityCreateFromJson(const QByteArray &body);

} // namespace quantity

// The answer of ws-set-grade-unit: the grade's units after the new one was added.
struct ResponseAddCustomUnit {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<GradeUnit> grade_unit;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &ResponseAddCustomUnit::error_code),
                          field("msg", &ResponseAddCustomUnit::msg),
                          field("grade_unit", &ResponseAddCustomUnit::grade_unit, Required | NotNull)};
    }
};

using AddCustomUnit = Envelope<ResponseAddCustomUnit>;

Result<AddCustomUnit> addCustomUnitFromJson(const QByteArray &body);

// The operation both paths read their defaults from (each as its own record).
inline constexpr Operation kGetDefaultWoCreate{"ws-get-default-wo-create"};

} // namespace orvane::workorders
