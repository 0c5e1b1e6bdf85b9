#pragma once

#include "CheckListRecords.h"
#include "ui/RequestRoad.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class QLabel;

namespace orvane::ui {
class PickedFilesStrip;
class TitleBar;
}

namespace orvane::rccchecks {

class CheckListForm;

// One group of the form: its header, and while open its items with the
// Yes/No chips and remark fields.
class ChecklistGroupCard : public QFrame {
    Q_OBJECT
public:
    ChecklistGroupCard(CheckListForm *form, int groupIndex, QWidget *parent);
    void refresh();
    int groupIndex() const { return m_group; }
    // The chips and remark field of an item, in item order.
    QPushButton *yesChip(int item) const { return m_items.value(item).yes; }
    QPushButton *noChip(int item) const { return m_items.value(item).no; }
    QPlainTextEdit *remarkField(int item) const { return m_items.value(item).remark; }
    QLabel *nameLabel() const { return m_name; }
    QWidget *itemsArea() const { return m_itemsArea; }
    bool nameIsGrey() const { return m_grey; }

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    struct ItemWidgets {
        QPushButton *yes = nullptr;
        QPushButton *no = nullptr;
        QPlainTextEdit *remark = nullptr;
        QWidget *chipRow = nullptr;
        QWidget *remarkRow = nullptr;
    };
    void tapChip(int item, const QString &answer);
    CheckListForm *m_form;
    int m_group;
    QLabel *m_name = nullptr;
    QLabel *m_arrow = nullptr;
    QWidget *m_itemsArea = nullptr;
    QList<ItemWidgets> m_items;
    bool m_grey = false;
};

// What makes one checklist form: its operations, the template's fields, the
// locking rule, the grey names, the remark fields of locked items, where the
// changed-items list goes in the upload. The RCC
// new and edit forms are presets (rccChecklistVariant); the masonry and
// finishing forms are presets of their modules.
struct ChecklistFormVariant {
    enum class Lock {
        Staged,           // applyStagedUnlock: check_list_flag "1" only, then the saved answers
        AnsweredAndMerge, // lockAnsweredAndMerge: every answered item locked, then merge
    };
    enum class Grey {
        Never,
        FirstItemLockedUnanswered, // the group's first item is locked and unanswered
        LaterGroupUnanswered,      // not the first group, and its first item unanswered ("0")
    };
    QString objectName = QStringLiteral("CreateNewCheckList");
    QString heading;         // empty: the slab number + " Checklist"
    QString templateOperation = QStringLiteral("ws-project-slab-check-list-new");
    QString saveOperation = QStringLiteral("ws-project-slab-check");
    bool templateAsUserZero = true; // the server relies on user "0" for these templates
    bool askForChecklistId = false; // send the given checklist id with the template request
    Lock lock = Lock::Staged;
    Grey grey = Grey::FirstItemLockedUnanswered;
    bool lockedRemarksDisabled = false;
    bool partialBeforeProjectId = true; // else after project_slab_check_id
    bool editing = false; // a saved checklist opened again
    // Nothing is asked for a template without the project and the item (slab id).
    bool templateNeedsIds = false;
    // The note and the upload in a grey box with a black border (else borderless).
    bool borderedNoteBox = false;
};

// The checklist form of a slab, a masonry item or a tower's finishing, as its
// variant says.
class CheckListForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { New, Edit };
    struct Arguments {
        QString projectId;
        QString towarId;
        QString projectName;
        QString towarName;
        QString slabNo;
        QString slabId;
        std::optional<QString> projectSlabCheckId; // the edit form only
    };

    CheckListForm(Mode mode, Arguments args, QWidget *parent = nullptr);
    CheckListForm(ChecklistFormVariant variant, Arguments args, QWidget *parent = nullptr);

    Mode mode() const { return m_variant.editing ? Mode::Edit : Mode::New; }
    const ChecklistFormVariant &variant() const { return m_variant; }
    const Arguments &arguments() const { return m_args; }
    // The groups as loaded and edited; absent until the template arrived.
    const std::optional<QList<SlabCheckList>> &groups() const { return m_groups; }
    std::optional<QList<SlabCheckList>> &groups() { return m_groups; }
    QString checklistId() const { return m_checklistId; }
    QString note() const;
    QStringList pickedFiles() const;
    QList<ChecklistGroupCard *> groupCards() const { return m_cards; }
    QPlainTextEdit *noteField() const { return m_note; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *submitButton() const { return m_submit; }
    // The picked files' row (the add tile, then one tile per file).
    ui::PickedFilesStrip *uploadRow() const { return m_files; }

    void getSlabCheckList();
    // Builds and sends the upload; "0" saves, "1" submits.
    void setSlabCheckList(const QString &saveStatus);

private:
    friend class ChecklistGroupCard;
    void takeTemplate(SlabCheckListResponse response);
    void rebuildGroups();
    void submitPressed();
    void setSending(bool sending);
    void close();

    ChecklistFormVariant m_variant;
    Arguments m_args;
    std::optional<QList<SlabCheckList>> m_groups;
    QString m_checklistId;
    bool m_sending = false;

    ui::TitleBar *m_title = nullptr;
    QVBoxLayout *m_groupsLayout = nullptr;
    QList<ChecklistGroupCard *> m_cards;
    QPlainTextEdit *m_note = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_submit = nullptr;
};

// The RCC slab forms: the new checklist (staged) and a saved one opened again.
ChecklistFormVariant rccChecklistVariant(CheckListForm::Mode mode);

// A new checklist for a slab, answered group by group on a staged checklist.
class CreateNewCheckList : public CheckListForm {
    Q_OBJECT
public:
    explicit CreateNewCheckList(Arguments args, QWidget *parent = nullptr) : CheckListForm(Mode::New, std::move(args), parent) {}
};

// A saved, not yet submitted checklist opened again.
class CreateCheckList : public CheckListForm {
    Q_OBJECT
public:
    explicit CreateCheckList(Arguments args, QWidget *parent = nullptr) : CheckListForm(Mode::Edit, std::move(args), parent) {}
};

// The text to show when an upload did not succeed: the server's own message
// when its answer carries one, otherwise the road's description.
QString uploadFailureText(const ui::RoadFailure &failure);

} // namespace orvane::rccchecks
