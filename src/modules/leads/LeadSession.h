#pragma once

// What the lead screens share while the program runs: the reference lists of
// the last "ws-sales-lead-default" answer, the lead list's last answer and
// its position (tab, offset, date filter, search text), and the values of a
// lead's follow-up (interest, status, assignee, notify and revisit dates).
//
// Everything belongs to one signed-in user and one project and tower: the
// session is emptied on sign-out, and what it keeps is handed out only for
// the project and tower it was filled for, so no screen shows another user's
// leads or offers another project's lists.

#include "SalesLeadRecords.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

namespace orvane::leads {

struct LeadReferenceLists {
    QList<FlatDetail> flatDetails;
    QList<AreaRangeList> rangeList;
    QList<AreaRangeList> sourceList;
    QList<AreaRangeList> subSources;
    QList<AreaRangeList> ethnicity;
    QList<AreaRangeList> location;
    QList<AreaRangeList> leadStage;
    QList<AreaRangeList> lostReason;
    QList<BrokerList> brokerFilters;
    QList<QString> requirementFilter;
    QList<AreaRangeList> areaRangeList;
    QList<AssingUserList> assingUserList;
    QList<AreaRangeList> intrestFilters;
    QList<AreaRangeList> currentOwner;
    QList<AreaRangeList> campaign;
    QList<AreaRangeList> nationality;
    QList<AreaRangeList> currentConfiguration;

    // Takes every list of an answer as it is (no merging).
    void take(const ResponseSalesLeadDefaultFilter &answer);
};

class LeadSession : public QObject {
    Q_OBJECT
public:
    static LeadSession &instance();

    // The project and tower the kept values belong to. Another project or
    // tower empties them first.
    void useProject(const QString &projectId, const QString &towerId);
    QString projectId() const { return m_projectId; }
    QString towerId() const { return m_towerId; }
    // Empties everything (sign-out, another project).
    void clear();

    // ---- the lead list ----
    LeadReferenceLists lists;        // the list page's set
    LeadReferenceLists detailsLists; // the details page's set
    QList<SalesLead> salesLeadList;
    std::optional<ResponseGetAllSalesLead> leadListResponse;
    QString leadClientAccess;
    QString leadOffset = QStringLiteral("0"); // the task-count screen may set it back to "0"
    int leadStatusIndex = 0;                  // 0 total, 1 successful, 2 cancelled
    QString leadFilterDate;
    QString searchText;
    std::optional<QDate> fromSelectedDate;
    std::optional<QDate> toSelectedDate;

    // ---- a lead's follow-up ----
    QString leadIntrestId;
    QString leadStatusId;
    QString leadAssignToId;
    bool leadNotifyOn = false;
    std::optional<QDate> leadNotifyDate;
    std::optional<QDate> leadRevisitDate;
    QString controllerdate;        // the notify date, "dd-MM-yyyy"
    QString controllerRevisitdate; // "dd-MM-yyyy", shared by the follow-up and the lead form
    QString updateRemark;

private:
    LeadSession();
    QString m_projectId;
    QString m_towerId;
};

} // namespace orvane::leads
