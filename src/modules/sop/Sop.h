#pragma once

// Standard operating procedures: the SOP list of a project or tower, an SOP's
// checklist with its item actions (assignee, start date, documents), the
// submitted documents and the per-employee tracking.
//
// Route "/sopScreen" (NotificationArgs: project_id, project_name, towar_name,
// response.towar_id, response.assign_to_id): the SOP list. The hub's "S.O.P"
// tile, the task dashboard's tile "6" and notifications of type "ws-sop-list"
// and "ws-sop-assign" push it.

namespace orvane::sop {

void registerModule();

} // namespace orvane::sop
