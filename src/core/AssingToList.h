#pragma once

// A person an order can be assigned to, as the server lists them in the
// purchase-order defaults, the work-order screens and account management
// (`assing_to_list`). Six nullable texts, written back in this order.

#include "core/Record.h"

#include <QString>
#include <optional>

namespace orvane {

struct AssingToList {
    std::optional<QString> trans_emp_project_id_fk;
    std::optional<QString> trans_emp_developer_id;
    std::optional<QString> trans_emp_project_status;
    std::optional<QString> trans_emp_project_number;
    std::optional<QString> trans_emp_name;
    std::optional<QString> trans_emp_id;
    static constexpr auto fields()
    {
        return std::tuple{field("trans_emp_project_id_fk", &AssingToList::trans_emp_project_id_fk),
                          field("trans_emp_developer_id", &AssingToList::trans_emp_developer_id),
                          field("trans_emp_project_status", &AssingToList::trans_emp_project_status),
                          field("trans_emp_project_number", &AssingToList::trans_emp_project_number),
                          field("trans_emp_name", &AssingToList::trans_emp_name),
                          field("trans_emp_id", &AssingToList::trans_emp_id)};
    }
};

} // namespace orvane
