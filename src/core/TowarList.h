#pragma once

#include "core/Record.h"

#include <QString>
#include <optional>

namespace orvane {

// A tower of a project as the budget and sales answers list it (the project
// filter's towers); an absent or null text is no value. An empty id stands for
// "All Tower" where a screen offers that choice.
struct TowarList {
    std::optional<QString> towar_id;
    std::optional<QString> towar_name;

    static constexpr auto fields()
    {
        return std::tuple{field("towar_id", &TowarList::towar_id), field("towar_name", &TowarList::towar_name)};
    }
};

} // namespace orvane
