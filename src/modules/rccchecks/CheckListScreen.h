#pragma once

#include "CheckListRecords.h"
#include "ChecklistVariants.h"
#include "core/NotificationArgs.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;
class QPushButton;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::rccchecks {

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
