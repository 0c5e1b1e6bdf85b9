/*
 * Keeps the schedule tree, sends the user's changes to the server and merges the answers back into
 * the nodes. A load builds a complete tree in a new arena and then swaps it in; row actions mark
 * the row busy, post a form, and change the nodes when the answer arrives. singleDimensionArray is
 * a flat copy of one activity and everything below it, shared by the drawer's save, duplicate and
 * delete, so prepareSubtreeList must run before a save relies on it. Listeners learn of changes
 * through two signals, the tree controller's notify for the rows and this object's own for the
 * rest. Answers can arrive after the provider is gone, which is why the callbacks that use it hold
 * it through a QPointer.
 */
#include "modules/schedule/FetchApiProvider.h"

#include "modules/schedule/DrawerRules.h"
#include "modules/schedule/ScheduleRequests.h"

#include "modules/schedule/ScheduleRecords.h"
#include <QDateTime>

namespace orvane::schedule {

namespace {

// Tells the controller how to walk the nodes. A null node counts as having no children, and
// value(i) gives null for an index outside the list.
ui::TreeController::Shape nodeShape()
{
    return ui::TreeController::Shape{
        [](const ui::TreeNode *n) -> qsizetype { return n ? Node::of(n)->children.size() : 0; },
        [](const ui::TreeNode *n, qsizetype i) -> ui::TreeNode * { return Node::of(n)->children.value(i); }};
}

// The invisible root carries no data, so it gives an empty string, as a null node does.
QString idOf(const Node *n) { return n && n->data ? n->data->id() : QString(); }

// Every node below `nodes`, each before its children.
template <class F>
void eachPreOrder(const QList<Node *> &nodes, F &&f)
{
    // f runs before the node's children are read. It must not add to or remove from the list being
    // walked, as that would upset the iteration.
    for (Node *n : nodes) {
        f(n);
        eachPreOrder(n->children, f);
    }
}

QString parentIdText(const Node *parent)
{
    if (!parent)
        return QStringLiteral("0");
    // The invisible root has the id -1 in memory, while the server is sent "0" as the parent of a
    // top-level activity.
    return parent->id == -1 ? QStringLiteral("0") : QString::number(parent->id);
}

} // namespace

FetchApiProvider::FetchApiProvider(HomeProvider *home, QWidget *host, QObject *parent)
    : QObject(parent), m_home(home), m_host(host)
{
    treeController.setShape(nodeShape());
}

FetchApiProvider::~FetchApiProvider() = default;

// The three fields that the forms here start from. Project and tower are those of the latest
// fetchRecords call, so that call has to come before any row action.
FormFields FetchApiProvider::context() const
{
    return FormFields{{QStringLiteral("user_id"), storedMobileNo()},
                      {QStringLiteral("project_id"), m_projectId},
                      {QStringLiteral("towar_id"), m_towerId}};
}

QString FetchApiProvider::currentTemplateId() const
{
    return projectPmsInfoList.isEmpty() ? QString() : projectPmsInfoList.first().mst_project_pms_id.value_or(QString());
}

// Returns a copy of the list, empty while there is no tree, so a caller can loop over it even if
// the root's children change meanwhile.
QList<Node *> FetchApiProvider::rootNodes() const { return root() ? root()->children : QList<Node *>{}; }

// ---- loading -----------------------------------------------------------

void FetchApiProvider::setLoadingFetchRecord(bool flag)
{
    isLoadingFetchRecord = flag;
    notify();
}

// The tree on screen stays in place while the request runs. Each call takes a new number: if load
// 2 starts before load 1 has answered, the answer to load 1 carries 1 while m_loadSeq is 2, and it
// is dropped whether it succeeded or failed.
void FetchApiProvider::fetchRecords(const QString &projectId, const QString &towerId)
{
    m_projectId = projectId;
    m_towerId = towerId;
    const int seq = ++m_loadSeq;
    loadFailed = false;
    loadFailureText.clear();
    setLoadingFetchRecord(true);
    QPointer<FetchApiProvider> self(this);
    postSchedule<ResponseProjectSchedule>(
        m_host, kGetPmsStructure, context(), ui::RoadOptions::quiet(),
        [self, seq](const ResponseProjectSchedule &r) {
            // Only the newest load counts.
            if (!self || seq != self->m_loadSeq)
                return;
            // False means an id in the answer did not read; the earlier tree is still in place
            // then, and only the failure text is added.
            if (!self->applySchedule(r))
                self->failLoad(QStringLiteral("The schedule could not be read. Please try again."));
        },
        [self, seq](const ui::RoadFailure &f) {
            if (!self || seq != self->m_loadSeq)
                return;
            self->failLoad(failureMessage(f));
        });
}

// All three fields are set before the single notify, so listeners never see a finished load
// without its outcome.
void FetchApiProvider::failLoad(const QString &text)
{
    isLoadingFetchRecord = false;
    loadFailed = true;
    loadFailureText = text;
    notify();
}

// Stops at the first id that does not read and leaves the children made so far hanging on the
// node. Callers therefore pass a node that is not yet linked into the visible tree, and link it
// only after a true result.
bool FetchApiProvider::fetchExampleTree(NodeArena &arena, Node *node, const QList<PmsStructure> &items)
{
    for (const PmsStructure &item : items) {
        const std::optional<qint64> id = nodeIdOf(item.mst_pms_id);
        if (!id)
            return false;
        // The node gets its own copy of the record, so later edits to the tree do not reach
        // pmsStructureList.
        auto data = std::make_shared<PmsStructure>(item);
        data->expand = true;
        Node *child = arena.make(*id, data, node);
        node->children << child;
        if (!fetchExampleTree(arena, child, item.details))
            return false;
    }
    return true;
}

void FetchApiProvider::adopt(std::shared_ptr<NodeArena> arena)
{
    // The old nodes leave the expansion state before any of them can be freed.
    if (m_arena) {
        // The controller and openDropDownList both hold node pointers, and both must let go of
        // them here, before the arena that owns the nodes can be released.
        eachPreOrder(m_arena->root()->children, [this](Node *n) { treeController.setExpansionState(n, false); });
        openDropDownList.clear();
    }
    // The outgoing tree is kept for one more swap, so a pointer to one of its nodes still held
    // elsewhere does not dangle at once. The tree before that one is let go here.
    m_previousArena = std::move(m_arena);
    m_arena = std::move(arena);
    treeController.setShape(nodeShape());
    treeController.setParentProvider([](const ui::TreeNode *n) -> ui::TreeNode * { return n ? Node::of(n)->parent : nullptr; });
    treeController.setRoots(m_arena->root());
}

bool FetchApiProvider::applySchedule(const ResponseProjectSchedule &r)
{
    // The whole tree is built before anything is kept: a bad id keeps the old tree.
    auto arena = std::make_shared<NodeArena>();
    Node *newRoot = arena->make(-1, nullptr, nullptr);
    arena->setRoot(newRoot);
    if (!fetchExampleTree(*arena, newRoot, r.pms_structure))
        return false;
    // From here on nothing can fail, so the info list, the dates and the tree change together.
    projectPmsInfoList = r.project_pms_info;
    pmsStructureList = r.pms_structure;
    // A date missing from a full load clears the stored one, unlike setSpan, which keeps it.
    scheduleEndDate = r.pms_end_date ? readDate(*r.pms_end_date) : std::nullopt;
    scheduleStartDate = r.pms_start_date ? readDate(*r.pms_start_date) : std::nullopt;
    // Silences the controller while the roots are swapped and nodes are opened one by one, so its
    // listeners do not redraw from a half-changed tree.
    const QSignalBlocker quiet(treeController);
    adopt(std::move(arena));
    if (r.default_flag.value_or(QString()) == QLatin1String("1"))
        eachPreOrder(newRoot->children, [this](Node *n) { treeController.setExpansionState(n, true); });
    isLoadingFetchRecord = false;
    loadFailed = false;
    // Signals must be on again before notify, as Qt drops a signal emitted while its sender is
    // blocked. The blocker itself would release them only at the end of the function.
    treeController.blockSignals(false);
    treeController.notify();
    notify();
    return true;
}

// ---- tree operations -----------------------------------------------------

void FetchApiProvider::removeOpenDropDown(Node *node) { openDropDownList.removeAll(node); }

// Only sets the flags; telling the listeners is left to the caller.
void FetchApiProvider::findRecursiveTrueFalseList(const QList<Node *> &nodes, bool flag)
{
    eachPreOrder(nodes, [flag](Node *n) {
        if (n->data)
            n->data->expand = flag;
    });
}

// Sets the flag on the direct children and closes those that are open in the controller, whichever
// way the flag goes. Only a false flag is carried further down, so opening a node shows one level
// while closing it resets everything below.
void FetchApiProvider::findRecursiveTrueFalse(Node *node, bool flag)
{
    if (!node)
        return;
    bool collapsed = false;
    for (Node *child : node->children) {
        if (child->data)
            child->data->expand = flag;
        if (treeController.getExpansionState(child)) {
            treeController.setExpansionState(child, false);
            collapsed = true;
        }
        if (!flag && !child->children.isEmpty())
            findRecursiveTrueFalseList(child->children, false);
    }
    // The controller redraws only if a child was really closed; the provider's own listeners are
    // told in any case.
    if (collapsed)
        treeController.notify();
    notify();
}

// Appends to whatever the list already holds, which lets the recursion build one list with every
// parent before its children. A fresh list needs the reset done in prepareSubtreeList.
void FetchApiProvider::findRecToGetSingleDimensionArray(const QList<Node *> &nodes)
{
    if (!singleDimensionArray)
        singleDimensionArray.emplace();
    for (Node *n : nodes) {
        if (n->data)
            singleDimensionArray->append(DupliacateDataPms::fromActivity(*n->data, true));
        else
            singleDimensionArray->append(DupliacateDataPms{});
        if (!n->children.isEmpty())
            findRecToGetSingleDimensionArray(n->children);
    }
}

void FetchApiProvider::prepareSubtreeList(Node *node)
{
    // Even for a null node the list exists afterwards, only empty, so duplicatePms can read it
    // without a check.
    singleDimensionArray.emplace();
    if (!node)
        return;
    // Row 0 is the activity itself. The save takes its dates from this row and mergeDrawerAnswer
    // writes them back to the selected node, so its place must not change.
    singleDimensionArray->append(node->data ? DupliacateDataPms::fromActivity(*node->data, false) : DupliacateDataPms{});
    findRecToGetSingleDimensionArray(node->children);
}

void FetchApiProvider::prepareSiblingItems(Node *node)
{
    // Always the activity in the drawer's own siblings, read from the tree as
    // it is now (order and values), the top level included: a list left from
    // the activity opened before would move rows of another branch.
    siblingItems.emplace();
    if (!node || !node->data)
        return;
    const QList<Node *> level = node->parent ? node->parent->children : rootNodes();
    bool after = false;
    for (Node *c : level) {
        if (after && c->data)
            siblingItems->append(*c->data);
        // Tested after the append, so the activity itself stays out and the list starts with the
        // one that follows it.
        if (c == node)
            after = true;
    }
}

// Adds the first entry of added below every node whose id is parentId. False means there was
// nothing to add, no tree, or an id that did not read; true is returned even if no parent matched.
bool FetchApiProvider::findRecAndAdd(const QList<PmsStructure> &added, const QList<PmsStructure> &change,
                                     const QList<Node *> &nodes, const QString &parentId)
{
    Q_UNUSED(change);
    if (added.isEmpty() || !m_arena)
        return false;
    const std::optional<qint64> id = nodeIdOf(added.first().mst_pms_id);
    if (!id)
        return false;
    // The parents are gathered first, because adding children during the walk would change the
    // lists it is iterating over.
    QList<Node *> matches;
    eachPreOrder(nodes, [&](Node *n) {
        if (n->data && n->data->id() == parentId)
            matches << n;
    });
    for (Node *parent : matches) {
        parent->data->expand = true;
        // Each matching parent gets its own record and node, so two of them never share one child.
        auto data = std::make_shared<PmsStructure>(added.first());
        data->expand = true;
        parent->children << m_arena->make(*id, data, parent);
    }
    if (!matches.isEmpty()) {
        notify();
        treeController.notify();
    }
    return true;
}

void FetchApiProvider::deleteNode(const QString &)
{
    // The caller removes the node; the listeners redraw once.
    notify();
}

// ---- moves ---------------------------------------------------------------

bool FetchApiProvider::canMoveUp(const Node *node) { return node && node->parent && node->index() > 0; }

bool FetchApiProvider::canMoveDown(const Node *node)
{
    // The invisible root has no parent and cannot move. Of three siblings, the one at index 2 is
    // last and fails the check below.
    if (!node || !node->parent)
        return false;
    const int i = node->index();
    return i >= 0 && i < node->parent->children.size() - 1;
}

// Swaps the two rows at once and asks the server afterwards, undoing the swap if it refuses. True
// means that a request was sent, not that the move was accepted. Only one move runs at a time, so
// the positions to restore are not disturbed by a second one.
bool FetchApiProvider::moveNode(Node *node, bool up, std::function<void(const QString &)> failed)
{
    if (m_moveInFlight || !node || !(up ? canMoveUp(node) : canMoveDown(node)))
        return false;
    Node *parent = node->parent;
    const int i = node->index();
    const int j = up ? i - 1 : i + 1;
    Node *neighbour = parent->children.at(j);
    parent->children.swapItemsAt(i, j);
    treeController.notify();
    notify();

    m_moveInFlight = true;
    // pms_position is the new index counted from 0: a row at index 2 moved up sends "1".
    FormFields f{{QStringLiteral("user_id"), storedMobileNo()},
                 {QStringLiteral("mst_pms_id"), idOf(node)},
                 {QStringLiteral("pms_position"), QString::number(j)},
                 {QStringLiteral("pms_parent_id"), parentIdText(parent)}};
    QPointer<FetchApiProvider> self(this);
    // Both nodes go back to where they stood (wherever they are now).
    const auto writeBack = [self, parent, node, neighbour, i, j]() {
        if (!self)
            return;
        // If either node has gone to another parent since, the old positions no longer mean
        // anything and both are left alone.
        if (node->parent != parent || neighbour->parent != parent)
            return;
        // Both come out first and go back in order, the lower position first. For a move from 2 up
        // to 1, the neighbour returns to 1 and then the node to 2. The clamps cover a list that
        // has become shorter while the request ran.
        parent->children.removeOne(node);
        parent->children.removeOne(neighbour);
        const int low = std::min(i, j);
        Node *first = i < j ? node : neighbour;
        Node *second = i < j ? neighbour : node;
        parent->children.insert(std::clamp(low, 0, int(parent->children.size())), first);
        parent->children.insert(std::clamp(low + 1, 0, int(parent->children.size())), second);
        self->treeController.notify();
        self->notify();
    };
    postSchedule<ProjectPmsStructureMoveResponse>(
        m_host, kProjectPmsStructureMove, f, ui::RoadOptions::quiet(),
        [self](const ProjectPmsStructureMoveResponse &) {
            if (self)
                self->m_moveInFlight = false;
        },
        [self, writeBack, failed](const ui::RoadFailure &fail) {
            if (!self)
                return;
            // Cleared before the failure callback runs, so that callback may start another move.
            self->m_moveInFlight = false;
            writeBack();
            QString text = QStringLiteral("Failed to move item. Please try again.");
            // Only a failed transport or an unreadable answer shows its own message; other
            // failures keep the general text.
            if (fail.kind == ui::RoadFailure::Transport || fail.kind == ui::RoadFailure::Unreadable)
                text = QStringLiteral("Error: ") + (fail.message.isEmpty() ? failureMessage(fail) : fail.message);
            if (failed)
                failed(text);
        });
    return true;
}

// Reorders within one parent and does nothing across parents. It neither tells listeners nor the
// server, which is left to the caller.
void FetchApiProvider::dropOnSibling(Node *dragged, Node *target)
{
    if (!dragged || !target || dragged == target || dragged->parent != target->parent || !dragged->parent)
        return;
    Node *parent = dragged->parent;
    parent->children.removeOne(dragged);
    // The target's index is read after the removal, so the dragged node lands just before it. In A
    // B C D, dragging A onto C finds C at 1 and gives B A C D.
    parent->children.insert(std::max(0, target->index()), dragged);
}

bool FetchApiProvider::onNodeAccepted(const ui::TreeDragAndDropDetails &details)
{
    Node *dragged = Node::of(details.draggedNode);
    Node *target = Node::of(details.targetNode);
    if (!dragged || !target || !root())
        return false;
    // A node never goes below itself.
    if (target->hasAncestor(dragged))
        return false;
    Node *newParent = nullptr;
    int index = 0;
    // Above and Below place the node beside the target under the same parent. Inside appends it as
    // the last child and opens the target so that the dropped row can be seen.
    switch (ui::dropZoneOf(details)) {
    case ui::DropZone::Above:
        newParent = target->parent;
        index = target->index();
        break;
    case ui::DropZone::Inside:
        newParent = target;
        index = int(target->children.size());
        treeController.setExpansionState(target, true);
        break;
    case ui::DropZone::Below:
        newParent = target->parent;
        index = target->index() + 1;
        break;
    }
    // A target without a parent is treated as top level, so the node goes under the invisible
    // root.
    if (!newParent)
        newParent = root();
    newParent->insertChild(index, dragged);
    return true;
}

// ---- the drawer's save -----------------------------------------------------

void FetchApiProvider::updateExistingPmsApi(const std::optional<QDate> &drawerEndDate, const QString &mstPmsId,
                                            const QString &parentId, const QString &projectId, const QString &remark,
                                            const std::optional<QDate> &drawerStartDate, const QString &towerId,
                                            const QString &updatedPmsListTemp, ui::RoadOptions opts, Done done)
{
    // The server receives the word "null" when no list was prepared, which differs from the text
    // of an empty list.
    const QString childUpdate =
        singleDimensionArray ? QString::fromUtf8(DupliacateDataPms::listJsonText(*singleDimensionArray)) : QStringLiteral("null");
    std::optional<QDate> start = drawerStartDate;
    std::optional<QDate> end = drawerEndDate;
    // Row 0 holds the activity's dates as edited in the drawer, so they win over the ones passed
    // in. Each date is replaced on its own; a missing one keeps the argument.
    if (singleDimensionArray && !singleDimensionArray->isEmpty()) {
        if (singleDimensionArray->first().pmsStartDate)
            start = singleDimensionArray->first().pmsStartDate;
        if (singleDimensionArray->first().pmsEndDate)
            end = singleDimensionArray->first().pmsEndDate;
    }
    // These defaults are sent when there is no home provider; "0" also stands for no chosen work
    // order.
    QString workOrderId = QStringLiteral("0");
    double fraction = 0.0;
    int check = 1;
    if (m_home) {
        if (m_home->workOrderListSelected && m_home->workOrderListSelected->work_order_id)
            workOrderId = *m_home->workOrderListSelected->work_order_id;
        fraction = m_home->workCompletePercentage;
        check = m_home->checkboxValue;
    }
    // The progress is held as a fraction and sent as a percentage with two decimals, so 0.5 goes
    // out as "50.00".
    FormFields f{{QStringLiteral("user_id"), storedMobileNo()},
                 {QStringLiteral("mst_pms_id"), mstPmsId},
                 {QStringLiteral("project_id"), projectId},
                 {QStringLiteral("towar_id"), towerId},
                 {QStringLiteral("parent_id"), parentId},
                 {QStringLiteral("start_date"), start ? formatDate(*start) : QString()},
                 {QStringLiteral("end_date"), end ? formatDate(*end) : QString()},
                 {QStringLiteral("remark"), remark},
                 {QStringLiteral("store_date"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {QStringLiteral("work_order_id"), workOrderId},
                 {QStringLiteral("pms_progress"), twoDecimals(fraction * 100.0)},
                 {QStringLiteral("pms_child_update"), childUpdate},
                 {QStringLiteral("check_status"), QString::number(check)},
                 {QStringLiteral("updatedPmsListTemp"), updatedPmsListTemp}};
    QPointer<FetchApiProvider> self(this);
    postSchedule<UpdateExistingDrawerResponse>(
        m_host, kSetPmsStructure, f, std::move(opts),
        [self, done](const UpdateExistingDrawerResponse &r) {
            if (!self)
                return;
            // Merged before done is called, so the caller already finds the new values in the
            // tree.
            self->mergeDrawerAnswer(r);
            if (done)
                done(true, QString());
        },
        [done](const ui::RoadFailure &fail) {
            // Uses nothing of the provider, so the caller hears of a failure even if the provider
            // has gone meanwhile.
            if (done)
                done(false, failureMessage(fail));
        });
}

// An absent text leaves the stored date alone, so an answer that carries only one of the two
// changes only that one.
void FetchApiProvider::setSpan(const std::optional<QString> &start, const std::optional<QString> &end)
{
    if (start)
        scheduleStartDate = readDate(*start);
    if (end)
        scheduleEndDate = readDate(*end);
}

// Writes the drawer's rows back to the nodes with the same id. There is no early exit, so if an id
// occurs twice in the list the later row wins.
void FetchApiProvider::copyRowsInto(const QList<Node *> &nodes)
{
    if (!singleDimensionArray)
        return;
    eachPreOrder(nodes, [this](Node *n) {
        if (!n->data)
            return;
        for (const DupliacateDataPms &row : *singleDimensionArray) {
            if (row.mstPmsId != n->data->mst_pms_id)
                continue;
            // Missing dates are stored as placeholders. For the limits this means noEndDate as
            // minimum and noStartDate as maximum, the values that the drawer's pickers read as no
            // limit.
            n->data->setStartDate(row.pmsStartDate.value_or(noStartDate()));
            n->data->setEndDate(row.pmsEndDate.value_or(noEndDate()));
            n->data->pms_total_days = row.totalDays;
            n->data->setMinDate(row.minDate.value_or(noEndDate()));
            n->data->setMaxDate(row.maxDate.value_or(noStartDate()));
            n->data->pms_category_name = row.pmsCategoryName;
        }
    });
}

// Like copyRowsInto, but from the server's list, which also brings the consumed percentage and the
// original dates. Nodes whose id is not in the list keep their values.
void FetchApiProvider::copyChangesInto(const QList<Node *> &nodes, const QList<AddedPmsList> &change)
{
    eachPreOrder(nodes, [&change](Node *n) {
        if (!n->data)
            return;
        for (const AddedPmsList &c : change) {
            if (c.mst_pms_id != n->data->mst_pms_id)
                continue;
            n->data->pms_category_name = c.pms_category_name;
            n->data->setStartDate(c.startDate());
            n->data->setEndDate(c.endDate());
            n->data->pms_total_days = c.pms_total_days;
            n->data->consume_percentage = c.consume_percentage;
            n->data->setMinDate(c.minDate());
            n->data->setMaxDate(c.maxDate());
            n->data->cms_original_end_date = c.cms_original_end_date;
            n->data->cms_original_start_date = c.cms_original_start_date;
        }
    });
}

// Merges in a fixed order: first the rows edited in the drawer, then the server's values on top,
// so the server has the last word where both name an activity. The target is the node selected at
// the moment the answer arrives.
void FetchApiProvider::mergeDrawerAnswer(const UpdateExistingDrawerResponse &r)
{
    setSpan(r.pms_start_date, r.pms_end_date);
    Node *selected = m_home ? m_home->selectedNode : nullptr;
    if (selected && selected->data && singleDimensionArray && !singleDimensionArray->isEmpty()) {
        const DupliacateDataPms &first = singleDimensionArray->first();
        selected->data->setStartDate(first.pmsStartDate.value_or(noStartDate()));
        selected->data->setEndDate(first.pmsEndDate.value_or(noEndDate()));
    }
    copyRowsInto(selected ? selected->children : QList<Node *>{});
    // An empty list skips its step; the rest still merges.
    Node *top = nullptr;
    // The first change entry is taken to name a top-level activity. If no root node has that id,
    // the whole change list is left out.
    if (!r.change_data.isEmpty())
        for (Node *n : rootNodes())
            if (!top && n->data && n->data->mst_pms_id == r.change_data.first().mst_pms_id)
                top = n;
    // The first added entry is used only when it is the selected activity itself; it brings the
    // remarks, work orders and check status that the change list does not copy.
    if (selected && selected->data && !r.added_pms_list.isEmpty() &&
        selected->data->mst_pms_id == r.added_pms_list.first().mst_pms_id) {
        const AddedPmsList &a = r.added_pms_list.first();
        selected->data->consume_percentage = a.consume_percentage;
        selected->data->remark_list = a.remark_list;
        selected->data->work_order_details = a.work_order_details;
        selected->data->pms_category_name = a.pms_category_name;
        selected->data->check_status = a.check_status;
    }
    if (top) {
        // This walk starts below the top node, so the top node's own values are set separately in
        // the lines that follow.
        copyChangesInto(top->children, r.change_data);
        const AddedPmsList &c = r.change_data.first();
        top->data->setStartDate(c.startDate());
        top->data->setEndDate(c.endDate());
        top->data->pms_total_days = c.pms_total_days;
        top->data->consume_percentage = c.consume_percentage;
        top->data->setMinDate(c.minDate());
        top->data->setMaxDate(c.maxDate());
        top->data->work_order_details = c.work_order_details;
    }
    notify();
    // The home provider holds the selected node, so its listeners must also hear that the node's
    // data changed.
    if (m_home)
        m_home->notify();
}

// ---- row actions -----------------------------------------------------------

void FetchApiProvider::mergeChangeData(const QList<PmsStructure> &change, bool withCheckStatus)
{
    // The first entry has to be the top-level activity of the changed branch; without a root node
    // of that id nothing is copied. No listener is told here, so the caller has to notify.
    if (change.isEmpty())
        return;
    Node *top = nullptr;
    for (Node *n : rootNodes())
        if (!top && n->data && n->data->mst_pms_id == change.first().mst_pms_id)
            top = n;
    if (!top)
        return;
    // The check status is optional because the two callers differ: adding a child takes it from
    // the answer, deleting an activity leaves it as it is.
    const auto copy = [withCheckStatus](PmsStructure &to, const PmsStructure &from) {
        to.pms_start_date = from.pms_start_date;
        to.pms_end_date = from.pms_end_date;
        to.pms_total_days = from.pms_total_days;
        to.consume_percentage = from.consume_percentage;
        to.min_date = from.min_date;
        to.max_date = from.max_date;
        if (withCheckStatus)
            to.check_status = from.check_status;
    };
    eachPreOrder(top->children, [&](Node *n) {
        if (!n->data)
            return;
        for (const PmsStructure &c : change)
            if (c.mst_pms_id == n->data->mst_pms_id)
                copy(*n->data, c);
    });
    // The walk above covers only the nodes below, so the top node takes the first entry here.
    copy(*top->data, change.first());
}

void FetchApiProvider::addChildPms(Node *row, const std::optional<QDate> &start, const std::optional<QDate> &end,
                                   const QString &title, const QString &remark, ui::RoadOptions opts, Done done)
{
    // m_busyRows is shared by add, duplicate, delete and sync, so a row has one of these requests
    // running at a time. A refused call returns silently and done is not called.
    if (!row || !row->data || m_busyRows.contains(row))
        return;
    m_busyRows.insert(row);
    FormFields f = context();
    f.set(QStringLiteral("parent_id"), idOf(row));
    f.set(QStringLiteral("start_date"), start ? isoDate(*start) : QString());
    f.set(QStringLiteral("end_date"), end ? isoDate(*end) : QString());
    f.set(QStringLiteral("pms_name"), title);
    f.set(QStringLiteral("remark"), remark);
    // Adding a child edits no existing rows, so both change lists are sent as empty arrays.
    f.set(QStringLiteral("pms_child_update"), QStringLiteral("[]"));
    f.set(QStringLiteral("updatedPmsListTemp"), QStringLiteral("[]"));
    QPointer<FetchApiProvider> self(this);
    postSchedule<ResponseAddPmsResponse>(
        m_host, kSetPmsStructure, f, std::move(opts),
        [self, row, done](const ResponseAddPmsResponse &r) {
            if (!self)
                return;
            // Released before the answer is looked at, so a failure in the steps below cannot
            // leave the row locked.
            self->m_busyRows.remove(row);
            // The new id is checked before anything is merged, so an unusable answer leaves the
            // tree and the dates untouched.
            if (r.added_pms_list.isEmpty() || !nodeIdOf(r.added_pms_list.first().mst_pms_id)) {
                if (done)
                    done(false, QStringLiteral("Something went wrong. Please try again."));
                return;
            }
            self->setSpan(r.pms_start_date, r.pms_end_date);
            self->mergeChangeData(r.change_data, true);
            // findRecAndAdd notifies the controller by itself. Blocking it here holds that back
            // until the row is also open, and the rows are then redrawn once.
            const QSignalBlocker quiet(self->treeController);
            self->findRecAndAdd(r.added_pms_list, r.change_data, self->rootNodes(), row->data->id());
            self->treeController.setExpansionState(row, true);
            self->treeController.blockSignals(false);
            self->treeController.notify();
            self->notify();
            if (done)
                done(true, QString());
        },
        [self, row, done](const ui::RoadFailure &fail) {
            if (self)
                self->m_busyRows.remove(row);
            if (done)
                done(false, failureMessage(fail));
        });
}

void FetchApiProvider::duplicatePms(Node *row, ui::RoadOptions opts, Done done)
{
    if (!row || !row->data || m_busyRows.contains(row))
        return;
    m_busyRows.insert(row);
    // Refills the shared singleDimensionArray, replacing any rows prepared there before, and sends
    // the whole branch as the structure to copy.
    prepareSubtreeList(row);
    FormFields f = context();
    f.set(QStringLiteral("pms_structure"), QString::fromUtf8(DupliacateDataPms::listJsonText(*singleDimensionArray)));
    QPointer<FetchApiProvider> self(this);
    postSchedule<ResponseDuplicatePmsResponse>(
        m_host, kSetDuplicateStructure, f, std::move(opts),
        [self, row, done](const ResponseDuplicatePmsResponse &r) {
            if (!self)
                return;
            self->m_busyRows.remove(row);
            // The copies join the original's siblings and are appended at the end of that list,
            // not directly after the original.
            Node *parent = row->parent ? row->parent : self->root();
            // Every copy is built before any is added.
            QList<Node *> copies;
            for (const PmsStructure &entry : r.final_data) {
                const std::optional<qint64> id = nodeIdOf(entry.mst_pms_id);
                if (!id) {
                    if (done)
                        done(false, QStringLiteral("Something went wrong. Please try again."));
                    return;
                }
                auto data = std::make_shared<PmsStructure>(entry);
                data->expand = true;
                // The node already knows its parent, but the parent does not list it yet. If a
                // later entry fails, the copies made so far are never shown.
                Node *n = self->m_arena->make(*id, data, parent);
                if (!self->fetchExampleTree(*self->m_arena, n, entry.details)) {
                    if (done)
                        done(false, QStringLiteral("Something went wrong. Please try again."));
                    return;
                }
                copies << n;
            }
            for (Node *n : copies)
                parent->children << n;
            self->treeController.notify();
            self->notify();
            if (done)
                done(true, QString());
        },
        [self, row, done](const ui::RoadFailure &fail) {
            if (self)
                self->m_busyRows.remove(row);
            if (done)
                done(false, failureMessage(fail));
        });
}

void FetchApiProvider::deletePms(Node *row, ui::RoadOptions opts, Done done)
{
    if (!row || !row->data || m_busyRows.contains(row))
        return;
    m_busyRows.insert(row);
    prepareSubtreeList(row);
    FormFields f = context();
    f.set(QStringLiteral("mst_pms_id"), idOf(row));
    QPointer<FetchApiProvider> self(this);
    postSchedule<ResponseDeletePmsResponse>(
        m_host, kDelectPmsStructure, f, std::move(opts),
        [self, row, done](const ResponseDeletePmsResponse &r) {
            if (!self)
                return;
            self->m_busyRows.remove(row);
            // The id is taken first, since it is still needed for the search and for deleteNode
            // after the row has left the tree.
            const QString id = idOf(row);
            self->mergeChangeData(r.change_data, false);
            // This only takes the pointer out of the list. The node itself is not deleted here,
            // which is why row can still be used below.
            if (row->parent)
                row->parent->children.removeOne(row);
            // Every other node of that id goes too (a tree never shows a deleted activity).
            if (Node *top = self->root())
                top->children.removeIf([&id](Node *n) { return n->data && n->data->id() == id; });
            self->removeOpenDropDown(row);
            self->treeController.notify();
            self->deleteNode(id);
            if (done)
                done(true, QString());
        },
        [self, row, done](const ui::RoadFailure &fail) {
            // A refused delete keeps the activity.
            if (self)
                self->m_busyRows.remove(row);
            if (done)
                done(false, failureMessage(fail));
        });
}

// Sends a module type for the row and takes no changes from the answer's body; what the server did
// shows up through the reload. Unlike the other row actions, it accepts a row without data, which
// then sends an empty parent_id.
void FetchApiProvider::syncPms(Node *row, const QString &moduleType, ui::RoadOptions opts, Done done)
{
    if (!row || m_busyRows.contains(row))
        return;
    m_busyRows.insert(row);
    FormFields f = context();
    f.set(QStringLiteral("parent_id"), idOf(row));
    f.set(QStringLiteral("project_pms_id"), currentTemplateId());
    f.set(QStringLiteral("pms_rcc_masnory_type"), moduleType);
    QPointer<FetchApiProvider> self(this);
    // Any 200 or 201 answer counts: the tree is loaded again.
    ui::RequestRoad::run(
        m_host, ui::RequestRoad::formSender(kCmsRccSync, f), std::move(opts),
        [self, row, done](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto fail = ui::RequestRoad::statusFailure(r))
                return fail;
            if (!self)
                return std::nullopt;
            // The row is released before the reload, because the new tree has new nodes and this
            // pointer would no longer match any of them.
            self->m_busyRows.remove(row);
            // The caller is told before the reload has begun, so the tree still shows the old
            // activities at that moment.
            if (done)
                done(true, QString());
            self->fetchRecords(self->m_projectId, self->m_towerId);
            return std::nullopt;
        },
        [self, row, done](const ui::RoadFailure &fail) {
            if (self)
                self->m_busyRows.remove(row);
            if (done)
                done(false, failureMessage(fail));
        });
}

// ---- header dialogs ----------------------------------------------------------

void FetchApiProvider::addNewPms(const std::optional<QDate> &end, const std::optional<QDate> &start, const QString &title,
                                 ui::RoadOptions opts, Done done)
{
    // The flag allows one new top-level activity at a time. It is announced both when it is set
    // and when it is cleared, so listeners can follow the running request.
    if (isAddingPms)
        return;
    isAddingPms = true;
    notify();
    FormFields f = context();
    // "0" as parent asks for a top-level activity, the same value that parentIdText gives for the
    // invisible root.
    f.set(QStringLiteral("parent_id"), QStringLiteral("0"));
    f.set(QStringLiteral("start_date"), start ? formatDate(*start) : QString());
    f.set(QStringLiteral("end_date"), end ? formatDate(*end) : QString());
    f.set(QStringLiteral("pms_name"), title);
    QPointer<FetchApiProvider> self(this);
    // Shared by the refused request and the unusable answers, so each of them clears isAddingPms.
    // Without that, no further activity could be added.
    const auto failed = [self, done](const QString &text) {
        if (!self)
            return;
        self->isAddingPms = false;
        self->notify();
        if (done)
            done(false, text);
    };
    postSchedule<ResponseAddPmsResponse>(
        m_host, kSetPmsStructure, f, std::move(opts),
        [self, done, failed](const ResponseAddPmsResponse &r) {
            if (!self)
                return;
            if (r.added_pms_list.isEmpty() || !nodeIdOf(r.added_pms_list.first().mst_pms_id)) {
                failed(QStringLiteral("Something went wrong. Please try again."));
                return;
            }
            const PmsStructure &item = r.added_pms_list.first();
            // With no tree loaded yet there is nothing to attach to, so an empty one with only the
            // invisible root is set up first.
            if (!self->m_arena) {
                auto arena = std::make_shared<NodeArena>();
                arena->setRoot(arena->make(-1, nullptr, nullptr));
                self->adopt(std::move(arena));
            }
            auto data = std::make_shared<PmsStructure>(item);
            data->expand = true;
            // The root is read when the answer arrives, so the activity joins the current tree
            // even if a reload has replaced the earlier one.
            Node *top = self->root();
            Node *n = self->m_arena->make(*nodeIdOf(item.mst_pms_id), data, top);
            if (!self->fetchExampleTree(*self->m_arena, n, item.details)) {
                failed(QStringLiteral("Something went wrong. Please try again."));
                return;
            }
            self->isAddingPms = false;
            self->setSpan(r.pms_start_date, r.pms_end_date);
            // Linked only after its whole subtree has been built, so an unreadable id further down
            // never shows half an activity.
            top->children << n;
            self->treeController.notify();
            self->notify();
            if (done)
                done(true, QString());
        },
        [failed](const ui::RoadFailure &fail) { failed(failureMessage(fail)); });
}

// Changes the schedule's own name and dates. The entry sent is the first in projectPmsInfoList,
// and that same entry is updated when the server agrees.
void FetchApiProvider::updatePmsDetails(const QDate &end, const QDate &start, const QString &name, ui::RoadOptions opts,
                                        Done done)
{
    FormFields f = context();
    f.set(QStringLiteral("project_pms_id"), currentTemplateId());
    f.set(QStringLiteral("project_pms_name"), name);
    f.set(QStringLiteral("pms_start_date"), formatDate(start));
    f.set(QStringLiteral("pms_end_date"), formatDate(end));
    QPointer<FetchApiProvider> self(this);
    postSchedule<UpdateProjectPmsInfoResponse>(
        m_host, kSetProjectPmsInfo, f, std::move(opts),
        [self, name, done](const UpdateProjectPmsInfoResponse &r) {
            if (!self)
                return;
            // The dates come from the answer, not from the arguments, and one that is missing
            // there clears the stored date. The name is kept as it was sent.
            self->scheduleEndDate = r.pms_end_date ? readDate(*r.pms_end_date) : std::nullopt;
            self->scheduleStartDate = r.pms_start_date ? readDate(*r.pms_start_date) : std::nullopt;
            if (!self->projectPmsInfoList.isEmpty()) {
                ProjectPmsInfo &info = self->projectPmsInfoList.first();
                info.project_pms_start_date = r.pms_start_date;
                info.project_pms_end_date = r.pms_end_date;
                info.project_pms_name = name;
            }
            self->notify();
            if (done)
                done(true, QString());
        },
        [done](const ui::RoadFailure &fail) {
            if (done)
                done(false, failureMessage(fail));
        });
}

} // namespace orvane::schedule
