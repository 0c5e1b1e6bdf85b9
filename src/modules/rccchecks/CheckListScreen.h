#pragma once

#include "CheckListRecords.h"
#include "core/NotificationArgs.h"

#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class QPushButton;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::rccchecks {


// What makes one checklist list: its operation, heading, the "Detailed
// Checklist" link, the type text and document kinds, and the forms it opens.
// The RCC slab list is the default; masonry and finishing are presets.
struct ChecklistListVariant {
    QString objectName = QStringLiteral("CheckListScreen");
    QString heading = QStringLiteral("RCC CHECKLIST");
    QString operation = QStringLiteral("ws-project-get-slab-check-list");
    bool detailedChecklist = true;
    // An absent checklist type shows "()" (the RCC list leaves it out; an
    // empty one is "()" everywhere).
    bool emptyTypeParentheses = false;
    // "Notes" wraps over several lines, its first line level with the label.
    bool wrappingNotes = false;
    // "View Docs" as a black button (else an outlined one).
    bool blackViewDocs = false;
    // The form for a new checklist (no id) or a saved one (its id).
    std::function<QWidget *(const NotificationArgs &args, const std::optional<QString> &checklistId)> makeForm;
};

// The checklists already saved or submitted for one slab (or masonry item, or
// tower), and the way into the checklist forms. Reached by the route
// "/checklistScreen".
class CheckListScreen : public QWidget {
    Q_OBJECT
public:
    explicit CheckListScreen(const NotificationArgs &args, QWidget *parent = nullptr);
    CheckListScreen(ChecklistListVariant variant, const NotificationArgs &args, QWidget *parent = nullptr);

    // The list request; runs at start and whenever a form opened here closes.
    void getCheckStatus();

    const std::optional<QList<CheckList>> &records() const { return m_records; }
    QString detailedChecklistAddress() const { return m_address.value_or(QString()); }

private:
    void rebuild();
    QWidget *recordCard(const CheckList &record, QWidget *parent);
    // "View Docs": the record's files as tiles.
    void viewDocs(const QList<SlabCheckDocument> &documents);
    void openNewForm();
    void openEdit(const CheckList &record);
    void openDetailed();
    void close();

    void openForm(const std::optional<QString> &checklistId);

    ChecklistListVariant m_variant;
    NotificationArgs m_args;
    std::optional<QString> m_address = QString();
    std::optional<QList<CheckList>> m_records;
    ui::TitleBar *m_title = nullptr;
    QVBoxLayout *m_list = nullptr;
    QPushButton *m_create = nullptr;
};

} // namespace orvane::rccchecks
