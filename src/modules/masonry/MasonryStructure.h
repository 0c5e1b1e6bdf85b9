#pragma once

// The masonry items of one tower, ten at a time, as cards. A tapped card opens
// to show its drawings and all its check heads; one card is open at a time and
// the open card is a position kept across reloads.

#include "core/NotificationArgs.h"
#include "modules/masonry/MasonryCard.h"
#include "modules/masonry/MasonryRecords.h"
#include "ui/PagedListView.h"

#include <QWidget>

namespace orvane::ui {
class TitleBar;
}

namespace orvane::masonry {

class MasonryStructure : public QWidget {
    Q_OBJECT
public:
    explicit MasonryStructure(const ProjectContext &context, QWidget *parent = nullptr);

    ui::PagedCardList *list() const { return m_list; }
    QList<MasonryDetail> items() const;
    int openCard() const { return m_open; }
    QString currentMasonryNo() const { return m_masonryNo; }
    const rcc::TowarList &selectedTower() const { return m_tower; }

    // Opens the card at `position`, or closes it when it is the open one.
    void toggleCard(int position);
    // The list from the first page (the open position stays).
    void reload();
    // The next page, appended (what coming back from the issue reports does).
    void loadNextPage();

    // The arguments the check-item, checklist and issue routes get.
    NotificationArgs checkItemArgs(int position, int head, int check) const;
    NotificationArgs checklistArgs(int position) const;
    NotificationArgs issueArgs(int position, int drawing) const;

private:
    void fetchPage(const ui::PageTicket &ticket);
    MasonryDetail itemAt(int position) const;
    void openCheckItem(int position, int head, int check);
    void openChecklist(int position);
    void openIssues(int position, int drawing, bool loadOnReturn);
    void openRevisions(int position, int drawing);

    ProjectContext m_context;
    rcc::TowarList m_tower;
    QString m_masonryNo;
    int m_open = -1;
    ui::TitleBar *m_title = nullptr;
    ui::PagedCardList *m_list = nullptr;
    MasonryCardActions m_actions;
};

} // namespace orvane::masonry
