/*
 * Holds the state the lead screens share in one object that lives until the program ends. A change
 * of project or tower, or a sign-out, empties it. A page names its project through useProject()
 * before it fills anything, since a later switch would wipe what was stored.
 */
#include "LeadSession.h"

#include "core/SessionSignals.h"

namespace orvane::leads {

void LeadReferenceLists::take(const ResponseSalesLeadDefaultFilter &a)
{
    flatDetails = a.flat_details;
    rangeList = a.range_list;
    sourceList = a.source_list;
    subSources = a.sub_sources;
    ethnicity = a.ethnicity;
    location = a.location;
    leadStage = a.lead_stage;
    lostReason = a.lost_reason;
    brokerFilters = a.broker_list;
    requirementFilter = a.requirement;
    areaRangeList = a.area_range_list;
    assingUserList = a.assing_user_list;
    intrestFilters = a.invenster;
    currentOwner = a.current_owner;
    campaign = a.campaign;
    nationality = a.nationality;
    currentConfiguration = a.current_configuration;
}

LeadSession &LeadSession::instance()
{
    static LeadSession session;
    return session;
}

LeadSession::LeadSession()
{
    // Connected when instance() is first called. The ids are cleared here because clear() leaves
    // them alone.
    connect(&SessionSignals::instance(), &SessionSignals::signedOut, this, [this] {
        clear();
        m_projectId.clear();
        m_towerId.clear();
    });
}

void LeadSession::useProject(const QString &projectId, const QString &towerId)
{
    // The same project and tower keep everything, so going back to a screen finds its lists and
    // position again.
    if (projectId == m_projectId && towerId == m_towerId)
        return;
    clear();
    m_projectId = projectId;
    m_towerId = towerId;
}

void LeadSession::clear()
{
    // Both sets are emptied in place: a pointer to one of them, as the lead form gets, stays valid
    // but then sees empty lists.
    lists = {};
    detailsLists = {};
    salesLeadList.clear();
    leadListResponse.reset();
    leadClientAccess.clear();
    leadOffset = QStringLiteral("0");
    leadStatusIndex = 0;
    leadFilterDate.clear();
    searchText.clear();
    fromSelectedDate.reset();
    toSelectedDate.reset();
    leadIntrestId.clear();
    leadStatusId.clear();
    leadAssignToId.clear();
    leadNotifyOn = false;
    leadNotifyDate.reset();
    leadRevisitDate.reset();
    controllerdate.clear();
    controllerRevisitdate.clear();
    updateRemark.clear();
}

} // namespace orvane::leads
