/*
 * Decides which checklist items can be answered, lays saved answers over the template and writes
 * the groups as JSON, all on plain data. Either applyStagedUnlock() or lockAnsweredAndMerge() sets
 * the locks first, and the merge follows. The locks then steer the later steps: toggleAnswer()
 * refuses a locked item, and isChosenItem() keeps it out of the changed-items list.
 */
#include "ChecklistRules.h"

#include <QFileInfo>

namespace orvane::rccchecks {

namespace {

// One group of the changed-items list, as the server reads it.
struct ChangedGroup {
    std::optional<QString> id;
    std::optional<QString> name;
    QString tickflag;
    QList<ListElement> list;

    static constexpr auto fields()
    {
        using R = ChangedGroup;
        return std::tuple{field("id", &R::id), field("name", &R::name), field("tickflag", &R::tickflag),
                          field("list", &R::list)};
    }
};

// An absent flag equals neither text, so it counts as unanswered, just like "0".
bool isAnswered(const ListElement &item)
{
    return item.check_flag == QStringLiteral("1") || item.check_flag == QStringLiteral("2");
}

} // namespace

bool isChecklistCompleted(const SlabCheckList &group)
{
    for (const ListElement &item : group.list)
        if (!isAnswered(item))
            return false;
    return true;
}

void mergeEditedAnswers(SlabCheckListResponse &response)
{
    for (const SlabCheckList &edited : response.slab_check_list_edited) {
        SlabCheckList *target = nullptr;
        for (SlabCheckList &group : response.slab_check_list) {
            if (group.id == edited.id) {
                target = &group;
                break;
            }
        }
        if (!target)
            continue;
        for (const ListElement &answer : edited.list) {
            // Two absent ids compare equal, so without this test an answer lacking an id would
            // land on the first item that lacks one too.
            if (!answer.id)
                continue;
            for (ListElement &item : target->list) {
                if (item.id == answer.id) {
                    // Only the answer moves over; the item's lock stays as the caller set it
                    // before the merge.
                    item.check_flag = answer.check_flag;
                    item.check_remark = answer.check_remark;
                    break;
                }
            }
        }
    }
}

void applyStagedUnlock(SlabCheckListResponse &response)
{
    if (response.check_list_flag != QStringLiteral("1"))
        return;
    // With groups complete, incomplete, incomplete, open becomes 1: the items of groups 0 and 2
    // are locked and those of group 1 freed. When all are complete it stays -1, which matches no
    // index, and everything is locked.
    qsizetype open = -1;
    for (qsizetype i = 0; i < response.slab_check_list.size(); ++i) {
        if (!isChecklistCompleted(response.slab_check_list.at(i))) {
            open = i;
            break;
        }
    }
    for (qsizetype i = 0; i < response.slab_check_list.size(); ++i)
        for (ListElement &item : response.slab_check_list[i].list)
            item.disabled = i != open;
    mergeEditedAnswers(response);
}

void lockAnsweredAndMerge(SlabCheckListResponse &response)
{
    // Runs before the merge, so an item answered only in the saved answers stays open for changes.
    for (SlabCheckList &group : response.slab_check_list)
        for (ListElement &item : group.list)
            if (isAnswered(item))
                item.disabled = true;
    mergeEditedAnswers(response);
}

bool isChosenItem(const ListElement &item)
{
    if (item.disabled)
        return false;
    if (item.check_flag && *item.check_flag != QStringLiteral("0"))
        return true;
    return item.check_remark && !item.check_remark->trimmed().isEmpty();
}

bool toggleAnswer(ListElement &item, const QString &answer)
{
    if (item.disabled)
        return false;
    item.check_flag = item.check_flag == answer ? QStringLiteral("0") : answer;
    // Stays set even when a second tap has cleared the answer to "0".
    item.edited = true;
    return true;
}

QByteArray groupsJsonText(const std::optional<QList<SlabCheckList>> &groups)
{
    if (!groups)
        return QByteArrayLiteral("null");
    return toJsonText(*groups);
}

// Absent groups give "[]" here, the same as no chosen item, whereas groupsJsonText() writes null
// for them.
QByteArray changedItemsJsonText(const std::optional<QList<SlabCheckList>> &groups)
{
    QList<ChangedGroup> changed;
    if (groups) {
        for (const SlabCheckList &group : *groups) {
            ChangedGroup out{group.id, group.name, QString(), {}};
            for (const ListElement &item : group.list)
                if (isChosenItem(item))
                    out.list.append(item);
            if (!out.list.isEmpty())
                changed.append(std::move(out));
        }
    }
    return toJsonText(changed);
}


} // namespace orvane::rccchecks
