#pragma once

// The issue reports of one drawing of a masonry item: the RCC issue screen
// configured with the masonry operations, fields, change_type and media folder.
// From the route "/issueMasonryReportScreen" (project_name, project_id and, in
// response: drawing_id, drawing_title, masonry_id, head_id, check_type).

#include "core/NotificationArgs.h"
#include "modules/masonry/MasonryRecords.h"
#include "modules/rcc/Rcc.h"

class QWidget;

namespace orvane::masonry {

// A masonry issue as the issue card shows it (files in "images/masonryissue").
rcc::SlabIssueReport issueView(const MasonryIssueReport &issue);

rcc::IssueVariant masonryIssueVariant(const NotificationArgs &args);

// The screen of "/issueMasonryReportScreen" (object name "IssueMasonryReport"),
// made by the RCC module with masonryIssueVariant(args).
QWidget *issueMasonryReport(const NotificationArgs &args);

} // namespace orvane::masonry
