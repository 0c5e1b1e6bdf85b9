#pragma once

#include "CheckListRecords.h"
#include "ChecklistVariants.h"
#include "core/NotificationArgs.h"

#include <QWidget>
#include <optional>

class QPushButton;

namespace orvane::ui {
class AppText;
class CardScroller;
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
    // The cards that exist now, for the checklists in view (and a few below), in order.
    QList<QWidget *> cards() const;
    ui::CardScroller *list() const { return m_list; }

private:
    void rebuild();
    QWidget *makeCard(QWidget *parent);
    void bindCard(QWidget *card, int index);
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
    ui::CardScroller *m_list = nullptr;
    ui::AppText *m_empty = nullptr;
    QPushButton *m_create = nullptr;
};

} // namespace orvane::rccchecks
