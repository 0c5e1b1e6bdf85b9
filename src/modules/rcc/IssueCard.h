#pragma once

// One reported issue: its picture or video at the left with the pending and
// resolved buttons, the labelled values at the right, a divider under it.

#include "modules/rcc/IssueRecords.h"

#include <QFrame>
#include <functional>

namespace orvane::rcc {

class IssueCard : public QFrame {
    Q_OBJECT
public:
    enum class Kind {
        SlabReport,   // the issue reports of a slab or drawing
        WorkProgress, // the issues a hub tile reports
    };
    IssueCard(const SlabIssueReport &issue, Kind kind, std::function<void()> onResolve, QWidget *parent = nullptr);

    const SlabIssueReport &issue() const { return m_issue; }
    // What the media block shows.
    enum class Media { Picture, Video, Placeholder };
    Media media() const { return m_media; }
    // Whether "Issue Resolved" offers the resolve confirmation.
    bool resolveOffered() const { return m_resolveOffered; }

private:
    SlabIssueReport m_issue;
    Media m_media = Media::Placeholder;
    bool m_resolveOffered = false;
};

} // namespace orvane::rcc
