#pragma once

// The RCC structure of one project and tower: a paged list of slab cards, one
// of which can be expanded to show its drawings and stage checks.
//
// Screens of other modules are opened through ui::ScreenRegistry with the
// screen's ProjectContext (projectId, towerId and towerName of the current
// tower, projectName):
//   dpr::TaskListArgs            "DPR Task's" in the header
//   dpr::SlabDprArgs             the slab's "DPR"
//   rccchecks::SlabChecklistArgs the slab's "Checklist"
//   excavation::SuppliesArgs     "Order Supplies"
//   excavation::ExcavationArgs   "Excavation/Debris"
//   rccchecks::SlabStatusArgs    a stage check of the expanded slab
// The list reloads from the first page when the daily progress reports, the
// checklist, the supplies page, the issue reports or the slab status close.

#include "core/NotificationArgs.h"
#include "modules/rcc/SlabRecords.h"
#include "ui/PagedListController.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class CardScroller;
class PageHeader;
class ScreenDoor;
}

namespace orvane::rcc {

class SlabCard;
struct SlabCardActions;

class RccStructure : public QWidget {
    Q_OBJECT
public:
    explicit RccStructure(const ProjectContext &context, QWidget *parent = nullptr);

    // What the list area shows.
    enum class Body { Loading, List, Empty, Failed };
    Body body() const;
    const QList<SlabDetail> &slabs() const { return m_slabs; }
    int expandedPosition() const { return m_expanded; }
    const TowarList &currentTower() const { return m_tower; }
    const QList<TowarList> &towers() const { return m_towers; }
    QString averageSpeed() const { return m_average; }
    ui::PagedListController &paging() { return m_paging; }
    // The cards that exist now, for the slabs in view (and a few below), in order.
    QList<SlabCard *> cards() const;
    ui::CardScroller *list() const { return m_list; }

    // Reload from the first page (the list is emptied, the animation shows).
    void reload();
    // The refresh the user asks for: the list is emptied and the first page
    // asked again; a list that has had slabs shows "No Record Found" meanwhile.
    void refresh();
    void loadMore();
    // Expands the card at `position`, or collapses it when it is the expanded one.
    void toggleCard(int position);
    // Chooses a tower of the picker and loads its first page.
    void chooseTower(const TowarList &tower);
    // The print request for the expanded slab with the selected drawings.
    void printDrawings(const QStringList &drawingIds, const QString &slabId);
    // The dialogs of the screen (the print dialog, the tower picker).
    void openPrintDialog();
    void openTowerPicker();

    ProjectContext context() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void fetchPage(const ui::PageTicket &ticket);
    void showPage(const ui::PageTicket &ticket, const RccStructureDataResponse &page);
    void rebuildCards(int from);
    void updateBody();
    void updateTitle();
    void maybeLoadMore();
    void openSlabScreen(const ui::ScreenDoor &door, bool reloadOnClose);
    void openSlabIssues();
    void openDrawingIssues(const Drawing &drawing);
    void openRevisions(const Drawing &drawing);
    void openSlabCheck(const SlabCheck &check);
    void showAverageInfo();
    const SlabDetail *expandedSlab() const;

    ProjectContext m_context;
    TowarList m_tower;
    QList<TowarList> m_towers;
    QList<SlabDetail> m_slabs;
    QString m_average;
    QString m_blockFlag;
    // Set by the first page with slabs; cleared by a reload (not by a refresh):
    // until then the running figure stands for the empty list.
    bool m_answerCode = false;
    int m_expanded = -1;
    bool m_loadingDialogForNext = false;
    ui::PagedListController m_paging;

    ui::PageHeader *m_header = nullptr;
    QWidget *m_towerRow = nullptr;
    QLabel *m_towerName = nullptr;
    QStackedWidget *m_bodyStack = nullptr;
    ui::CardScroller *m_list = nullptr;
    bool m_cardsShowSupplies = false;
    QLabel *m_failText = nullptr;
    QWidget *m_averageBar = nullptr;
    QLabel *m_averageText = nullptr;
    const SlabCardActions *m_cardActions = nullptr;
};

} // namespace orvane::rcc
