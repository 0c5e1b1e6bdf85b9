#pragma once

// Slab checklists, slab status, architect certificates and lab reports of the
// RCC structure.
//
// Other modules open these screens only through the registries:
//
// Named routes (ui::RouteRegistry), argument a NotificationArgs:
//   "/checklistScreen"       CheckListScreen. Uses project_id, project_name,
//                            towar_name and, in response: towar_id, slab_id, slab_no.
//   "/architechCertificate"  ArchitechCertificate. Uses project_id, project_name,
//                            towar_name and response.slab_id.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (projectId, towerId, projectName, towerName):
//   SlabChecklistArgs  CheckListScreen of a slab.
//   SlabStatusArgs     the status report of one stage check of a slab.
//   LabReportsArgs     UploadReportsScreen of a slab.
//   TradeChecklistArgs the checklist list of a trade that follows the
//                      structure (masonry, finishing), as its variant says.
//   StatusPageArgs     a status page as its variant says (a masonry check
//                      item).
// Every screen closes itself through the navigator; the caller's onClosed
// callback is where it reloads. A checklist list opens its own forms.
//
// The variants (ChecklistVariants.h, StatusVariant.h) are plain settings the
// trades fill in. The checklist records (CheckListRecords.h) are shared with
// the masonry and finishing checklists, which link this module.

#include "ChecklistVariants.h"
#include "StatusVariant.h"
#include "core/NotificationArgs.h"
#include "modules/rcc/SlabRecords.h"
#include "ui/ScreenArgs.h"

#include <optional>

namespace orvane::rccchecks {

void registerModule();

struct SlabChecklistArgs {
    static constexpr const char *screen = "CheckListScreen";
    std::optional<QString> slabId{};
    std::optional<QString> slabNo{};
};

struct SlabStatusArgs {
    static constexpr const char *screen = "SlabStatusScreen";
    QString slabId{};
    std::optional<QString> slabNo{};
    rcc::SlabCheck check{};
    bool reportSubmitted = false;
};

struct LabReportsArgs {
    static constexpr const char *screen = "UploadReportsScreen";
    std::optional<QString> slabId{};
};

// The list's project, tower and item come as a route argument: project_id,
// project_name, towar_name and, in response, towar_id, slab_id (the item),
// slab_no.
struct TradeChecklistArgs {
    static constexpr const char *screen = "CheckListScreen";
    ui::Needed<ChecklistListVariant> variant;
    NotificationArgs item{};
};

struct StatusPageArgs {
    static constexpr const char *screen = "SlabStatusScreen";
    ui::Needed<StatusVariant> variant;
};

} // namespace orvane::rccchecks
