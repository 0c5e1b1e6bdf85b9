#pragma once

// The schedule itself: the tree of activities built from the server's
// answer, the tree controller that shows it, the schedule's header and span,
// the flattened subtree the drawer edits, and every request that loads or
// changes the tree. Owned by the schedule screen; notifies once per operation.

#include "modules/schedule/HomeProvider.h"
#include "modules/schedule/Node.h"
#include "modules/schedule/ScheduleRecords.h"
#include "ui/RequestRoad.h"
#include "ui/tree/TreeController.h"
#include "ui/tree/TreeDragAndDrop.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace orvane::schedule {

class FetchApiProvider : public QObject {
    Q_OBJECT
public:
    // `host` is the screen the requests belong to (their answers are dropped when it closes).
    FetchApiProvider(HomeProvider *home, QWidget *host, QObject *parent = nullptr);
    ~FetchApiProvider() override;

    using Done = std::function<void(bool ok, const QString &message)>;

    // ---- state ----
    QList<Node *> openDropDownList;
    QList<PmsStructure> pmsStructureList;
    QList<ProjectPmsInfo> projectPmsInfoList;
    std::optional<QDate> scheduleStartDate;
    std::optional<QDate> scheduleEndDate;
    ui::TreeController treeController;
    bool isLoadingFetchRecord = false;
    bool loadFailed = false;
    QString loadFailureText;
    bool isAddingPms = false;
    std::optional<QList<PmsStructure>> siblingItems;
    std::optional<QList<DupliacateDataPms>> singleDimensionArray;

    Node *root() const { return m_arena ? m_arena->root() : nullptr; }
    std::shared_ptr<NodeArena> arena() const { return m_arena; }
    HomeProvider *home() const { return m_home; }
    QWidget *host() const { return m_host; }
    bool moveInFlight() const { return m_moveInFlight; }
    QString projectId() const { return m_projectId; }
    QString towerId() const { return m_towerId; }
    // The current template's id ("" when there is none).
    QString currentTemplateId() const;

    // ---- loading ----
    void fetchRecords(const QString &projectId, const QString &towerId);
    void retry() { fetchRecords(m_projectId, m_towerId); }
    void setLoadingFetchRecord(bool flag);
    // Takes a loaded schedule: the whole tree is built first (false, and
    // nothing kept, when an id is not a decimal integer), then shown.
    bool applySchedule(const ResponseProjectSchedule &r);

    // ---- the tree ----
    // Builds the children of `node` from `items` (each marked open); false
    // when an id is not a decimal integer.
    bool fetchExampleTree(NodeArena &arena, Node *node, const QList<PmsStructure> &items);
    void removeOpenDropDown(Node *node);
    // Opening a row shows its children, each closed; closing it hides its subtree.
    void findRecursiveTrueFalse(Node *node, bool flag);
    void findRecursiveTrueFalseList(const QList<Node *> &nodes, bool flag);
    // The drawer's rows: the activity, then its descendants depth first.
    void findRecToGetSingleDimensionArray(const QList<Node *> &nodes);
    void prepareSubtreeList(Node *node);
    // The siblings after `node` under its parent (the root for a top-level activity).
    void prepareSiblingItems(Node *node);
    bool findRecAndAdd(const QList<PmsStructure> &added, const QList<PmsStructure> &change, const QList<Node *> &nodes,
                       const QString &parentId);
    void deleteNode(const QString &id);
    QList<Node *> rootNodes() const;

    // ---- moves ----
    // The stored reorder: swaps with the neighbour at once, sends it, and puts
    // both back when the server does not take it. One at a time: false (and
    // nothing happens) while another move waits for its answer.
    bool moveNode(Node *node, bool up, std::function<void(const QString &failureText)> failed = {});
    static bool canMoveUp(const Node *node);
    static bool canMoveDown(const Node *node);
    // A row dropped on a sibling lands just before it (memory only).
    void dropOnSibling(Node *dragged, Node *target);
    // A row dropped by zone on another row (memory only); refuses a drop into
    // the dragged row's own subtree.
    bool onNodeAccepted(const ui::TreeDragAndDropDetails &details);

    // ---- saves ----
    void updateExistingPmsApi(const std::optional<QDate> &drawerEndDate, const QString &mstPmsId,
                              const QString &parentId, const QString &projectId, const QString &remark,
                              const std::optional<QDate> &drawerStartDate, const QString &towerId,
                              const QString &updatedPmsListTemp, ui::RoadOptions opts, Done done = {});
    void addChildPms(Node *row, const std::optional<QDate> &start, const std::optional<QDate> &end, const QString &title,
                     const QString &remark, ui::RoadOptions opts, Done done = {});
    void duplicatePms(Node *row, ui::RoadOptions opts, Done done = {});
    void deletePms(Node *row, ui::RoadOptions opts, Done done = {});
    void syncPms(Node *row, const QString &moduleType, ui::RoadOptions opts, Done done = {});
    void addNewPms(const std::optional<QDate> &end, const std::optional<QDate> &start, const QString &title,
                   ui::RoadOptions opts, Done done = {});
    void updatePmsDetails(const QDate &end, const QDate &start, const QString &name, ui::RoadOptions opts, Done done = {});

    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    void failLoad(const QString &text);
    void mergeChangeData(const QList<PmsStructure> &change, bool withCheckStatus);
    void mergeDrawerAnswer(const UpdateExistingDrawerResponse &r);
    void copyRowsInto(const QList<Node *> &nodes);
    void copyChangesInto(const QList<Node *> &nodes, const QList<AddedPmsList> &change);
    void setSpan(const std::optional<QString> &start, const std::optional<QString> &end);
    void adopt(std::shared_ptr<NodeArena> arena);
    FormFields context() const;

    QPointer<HomeProvider> m_home;
    QPointer<QWidget> m_host;
    std::shared_ptr<NodeArena> m_arena;
    std::shared_ptr<NodeArena> m_previousArena; // kept while something may still point into it
    QString m_projectId;
    QString m_towerId;
    int m_loadSeq = 0;
    bool m_moveInFlight = false;
    QSet<const Node *> m_busyRows; // a delete, duplicate or sync in flight
};

} // namespace orvane::schedule
