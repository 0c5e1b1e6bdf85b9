#pragma once

// Records of the project list ("ws-get-new-projects-details"), the tower list
// ("ws-get-tower-list-by-projecti-id") and the team list ("ws-project-teamlist").

#include "core/NotificationArgs.h"
#include "core/Record.h"
#include "modules/projects/ProjectStructure.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::projects {

// One project of the project list, and one tower of the tower list.
struct ProjectDetails {
    std::optional<QString> project_id;
    QString towar_id;   // "" when absent
    QString tower_name; // "" when absent
    std::optional<QString> project_name;
    std::optional<QString> place_name;
    std::optional<QString> is_admin;
    std::optional<QString> end_dt;
    std::optional<QString> project_issue;
    QString project_img_name; // "" when absent
    std::optional<QString> contractor_magic_link;
    std::optional<QString> vend_magic_link;
    std::optional<QString> consultant_magic_link;
    std::optional<QString> tower_flag;

    // The name the hub is opened with: the project name when the record has a
    // tower name, otherwise "<project>, <place>" (with an empty place that is
    // "<project>, ").
    QString hubProjectName() const;
    // The project context of the hub opened for this record.
    ProjectContext hubContext() const;
    // Only the exact text "0" opens the hub directly; anything else (also an
    // absent flag) opens the tower list first.
    bool opensTowerList() const { return textOf(tower_flag) != QLatin1String("0"); }

    static constexpr auto fields()
    {
        using R = ProjectDetails;
        return std::tuple{
            field("project_id", &R::project_id),
            field("towar_id", &R::towar_id),
            field("tower_name", &R::tower_name),
            field("project_name", &R::project_name),
            field("place_name", &R::place_name),
            field("is_admin", &R::is_admin),
            field("end_dt", &R::end_dt),
            field("project_issue", &R::project_issue),
            field("project_img_name", &R::project_img_name),
            field("contractor_magic_link", &R::contractor_magic_link),
            field("vend_magic_link", &R::vend_magic_link),
            field("consultant_magic_link", &R::consultant_magic_link),
            field("tower_flag", &R::tower_flag),
        };
    }
};

// The signed-in user as the project list's answer describes them.
struct UserDetails {
    QString user_id;   // required text
    QString mobile_no; // required text
    QString user_name; // required text
    std::optional<QString> company_id;
    std::optional<QString> company_name;
    std::optional<QString> user_profile;
    std::optional<QString> desingnation;
    std::optional<QString> profile_img;

    static constexpr auto fields()
    {
        using R = UserDetails;
        return std::tuple{
            field("user_id", &R::user_id, Required | NotNull),
            field("mobile_no", &R::mobile_no, Required | NotNull),
            field("user_name", &R::user_name, Required | NotNull),
            field("company_id", &R::company_id),
            field("company_name", &R::company_name),
            field("user_profile", &R::user_profile),
            field("desingnation", &R::desingnation),
            field("profile_img", &R::profile_img),
        };
    }
};

struct GetProjectListResponse {
    std::optional<QString> error_code; // "0" projects, "1" no projects
    std::optional<QString> msg;
    std::optional<QString> sale_mag_active;
    std::optional<QString> accounts_tab_active;
    std::optional<QString> contractor_active;
    std::optional<QString> supplier_active;
    std::optional<QString> account_mag_active;
    std::optional<QString> order_history_tab_active;
    std::optional<QString> is_consultant;
    std::optional<QString> is_developer;
    std::optional<QString> is_contractor;
    std::optional<QString> acquisition_tab;
    QList<UserDetails> user_details;
    QList<ProjectDetails> project_details;
    std::optional<QString> project_img_path;
    std::optional<QString> group_flag;
    std::optional<QString> master_dashboard_flag;
    std::optional<QString> developer_chat_active;

    static constexpr auto fields()
    {
        using R = GetProjectListResponse;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("sale_mag_active", &R::sale_mag_active),
            field("accounts_tab_active", &R::accounts_tab_active),
            field("contractor_active", &R::contractor_active),
            field("supplier_active", &R::supplier_active),
            field("account_mag_active", &R::account_mag_active),
            field("order_history_tab_active", &R::order_history_tab_active),
            field("is_consultant", &R::is_consultant),
            field("is_developer", &R::is_developer),
            field("is_contractor", &R::is_contractor),
            field("acquisition_tab", &R::acquisition_tab),
            field("user_details", &R::user_details),
            field("project_details", &R::project_details),
            field("project_img_path", &R::project_img_path),
            field("group_flag", &R::group_flag),
            field("master_dashboard_flag", &R::master_dashboard_flag),
            field("developer_chat_active", &R::developer_chat_active),
        };
    }
};

struct ProjectTowarListModalResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ProjectDetails> tower_list;

    static constexpr auto fields()
    {
        using R = ProjectTowarListModalResponse;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("tower_list", &R::tower_list),
        };
    }
};

// The team list's own records: here the lists are required (absent or null
// makes the whole answer unreadable), unlike the team inside the hub's answer.
struct MemberDetail {
    std::optional<QString> member_name;
    std::optional<QString> contact_nubmer;
    std::optional<QString> member_id;
    std::optional<QString> Designation;
    std::optional<QString> profile_img;

    static constexpr auto fields()
    {
        using R = MemberDetail;
        return std::tuple{
            field("member_name", &R::member_name),
            field("contact_nubmer", &R::contact_nubmer),
            field("member_id", &R::member_id),
            field("Designation", &R::Designation),
            field("profile_img", &R::profile_img),
        };
    }
};

struct TemaDetail {
    std::optional<QString> company_id;
    std::optional<QString> compay_name;
    std::optional<QString> type_name;
    QList<MemberDetail> member_details;

    static constexpr auto fields()
    {
        using R = TemaDetail;
        return std::tuple{
            field("company_id", &R::company_id),
            field("compay_name", &R::compay_name),
            field("type_name", &R::type_name),
            field("member_details", &R::member_details, Required | NotNull),
        };
    }
};

struct ResponseGetTeamList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<TemaDetail> Tema_Details;

    static constexpr auto fields()
    {
        using R = ResponseGetTeamList;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("Tema_Details", &R::Tema_Details, Required | NotNull),
        };
    }
};

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<GetProjectListResponse> kGetNewProjectsDetails{"ws-get-new-projects-details"};
inline constexpr Op<ProjectTowarListModalResponse> kGetTowerListByProjectiId{"ws-get-tower-list-by-projecti-id"};
inline constexpr Op<ResponseGetTeamList> kProjectTeamlist{"ws-project-teamlist"};

} // namespace orvane::projects
