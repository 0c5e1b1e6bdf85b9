#pragma once

#include "CheckListRecords.h"
#include "ChecklistVariants.h"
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

// The checklist form of a slab, a masonry item or a tower's finishing, as its
// variant says.
class CheckListForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { New, Edit };
    using Arguments = ChecklistFormArguments;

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
