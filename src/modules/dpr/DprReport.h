#pragma once

// What the report form holds while it is open: the lists the server gave it,
// the user's ticks, counts and rows, and the texts of its fields. The form and
// its preview page work on one DprReport (shared, never copied), so what the
// preview sends is exactly what the form shows.
//
// The activities offered are the very skill records of the ticked contractors
// (one per name, the first contractor's record wins) followed by the
// activities the user typed; ticking an activity therefore also marks it in
// its contractor's skill list, which travels with the contractor to the server.

#include "DprRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane::dpr {

// Where an offered activity lives: a skill of a contractor, or (contractor
// -1) one of the typed activities.
struct SkillRef {
    int contractor = -1;
    int skill = -1;
    bool operator==(const SkillRef &) const = default;
};

struct DprReport {
    // ---- what the form was opened with ----
    QString projectId;
    QString towarId;
    QString projectName;
    QString towarName;
    QString slabTitle; // the slab label of the heading and the "Slab No." field
    QString slabId;
    QString slabNo;
    QString projectDprId; // empty: a new report

    // ---- lists ----
    QList<ContrctorList> contrctorList;
    std::optional<QList<SkillRef>> activityList; // absent until first built
    QList<Skill> typedActivities;
    QList<CustomType> customTypeList;
    QList<WorkProgress> workProgressList;
    QList<DprStockList> dprStockList;
    QList<OrderDeliveredList> orderDeliveredList; // also what "Order Delivered at Site" shows
    QList<DprYesterdayActivity> dprYesterdayActivityList;
    QList<DprStaffList> dprStaffList;
    QList<DprYesterdayActivity> todayPlanActivityList;
    QList<QString> uploadedImageList;
    QList<ContractProgress> contractProgressList;
    QList<MasnoryList> masnoryList;
    QStringList pickedFiles; // local paths, in the order picked

    // ---- texts ----
    std::optional<QDateTime> selectedDate;
    QString workType;
    QString contractorText;
    // The contractor dialog's search text; the slab dialog searches with it too.
    QString contractorSearch;
    QString activityText;
    QString difficulties;
    QString visitors;

    // ---- activities ----
    int activityCount() const { return activityList ? int(activityList->size()) : 0; }
    Skill &activity(int index);
    const Skill &activity(int index) const;
    // Rebuilt from the ticked contractors alone (typed activities go). When no
    // contractor offers a skill the list is emptied, or stays absent.
    void rebuildActivities();
    // Appends a typed activity, chosen (only while the list exists).
    void addTypedActivity(const QString &name);
    // The chosen activities in list order.
    QList<Skill> chosenActivities() const;
    // The names of the chosen activities joined by ", ".
    QString activitySummary() const;
    // Offered activities whose name contains `search` (ignoring case; an
    // empty search keeps all), as indices into the list.
    QList<int> matchingActivities(const QString &search) const;

    // ---- contractors ----
    // Ticks or unticks a contractor (unticking empties its count) and
    // rebuilds the activities.
    void toggleContractor(int index);
    QList<ContrctorList> chosenContractors() const;
    // "Alpha Builders (12), Beta Works": the ticked contractors, the count in
    // brackets when it is not blank.
    QString contractorSummary() const;

    // ---- rows ----
    static DprYesterdayActivity newPlanRow(const QString &id);
    // "ADD TO TODAY'S PLAN": every ticked row of yesterday, in order.
    void copyYesterdayIntoToday();
    void renumberTodayPlan();
    // The team-member rows with a name.
    QList<DprStaffList> namedStaff() const;
    // The first planned row has neither text typed nor a target date.
    bool todayPlanMissing() const;

    // ---- a stored report ----
    // Takes what a stored report restores, in the order the form applies it:
    // staff, visitors, documents, work progress, today's plan, work type,
    // difficulties, labour, then the contractors matched by company id (one
    // no longer offered is skipped) with their counts, the activities of the
    // matched contractors and the stored activities matched by name.
    // `staff` false: the staff rows are left alone.
    void restore(const ProjectDprDetails &stored, bool staff = true);
};

} // namespace orvane::dpr
