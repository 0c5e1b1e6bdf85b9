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
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName) and these `extra` entries (all text unless noted):
//   "CheckListScreen"      slab_id, slab_no
//   "CreateNewCheckList"   slab_id, slab_no
//   "CreateCheckList"      slab_id, slab_no, project_slab_check_id
//   "SlabStatusScreen"     slab_id, slab_no, slabCheck (toJsonText of an
//                          rcc::SlabCheck), report_submitted (bool; when absent:
//                          slabCheck.slab_check_status_ok == "1"). Without
//                          slabCheck, slab_check_id alone is enough.
//   "ArchitechCertificate" slab_id
//   "UploadReportsScreen"  slab_id
// Every screen closes itself through the navigator; the caller's onClosed
// callback is where it reloads. SlabStatusScreen closes with the result true
// once a report has been submitted.
//
// The checklist records and their rules (CheckListRecords.h, ChecklistRules.h)
// are shared with the masonry and finishing checklists, which link this module.

namespace orvane::rccchecks {

void registerModule();

} // namespace orvane::rccchecks
