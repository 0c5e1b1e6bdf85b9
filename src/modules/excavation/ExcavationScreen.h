#pragma once

#include "core/NotificationArgs.h"
#include "modules/excavation/ExcavationRecords.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace orvane::ui {
class AppText;
class ChoiceDialog;
class TitleBar;
} // namespace orvane::ui

namespace orvane::excavation {

// The pick lists of the slab's tower, held by the log and handed to every
// add-vehicle form as the very same lists (the form marks the log's own slab
// entries as chosen).
struct PickLists {
    std::shared_ptr<QList<TruckSize>> vehicleTypes = std::make_shared<QList<TruckSize>>();
    std::shared_ptr<QList<TruckSize>> truckSizes = std::make_shared<QList<TruckSize>>();
    std::shared_ptr<QList<TruckSize>> royaltyTypes = std::make_shared<QList<TruckSize>>();
    std::shared_ptr<QList<SlabDetail>> slabs = std::make_shared<QList<SlabDetail>>();
};

// The excavation and debris log of one slab: one page of vehicle entries at a
// time (a newer page replaces the shown one), filtered by truck size (the
// filter icon) and by royalty type (a tile of the totals bar). Pulling the
// list down (a wheel pull past the top, or F5) starts again from the first
// page without the truck-size filter; pulling it up (past the end) asks for
// the next page. "ADD VEHICLE" opens the form; the log reloads when it
// closes. A card opens the entry's detail page.
class ExcavationScreen : public QWidget {
    Q_OBJECT
public:
    ExcavationScreen(const ProjectContext &context, const QString &slabNo, const QString &slabId, QWidget *parent = nullptr);

    const ProjectContext &context() const { return m_context; }
    QString slabNo() const { return m_slabNo; }
    QString slabId() const { return m_slabId; }

    QString offset() const { return m_offset; }
    QString truckFilter() const { return m_truckFilter; }
    QString royaltyFilter() const { return m_royaltyFilter; }
    const std::optional<GetExcavationListResponse> &shownPage() const { return m_page; }
    const BottomBar &selectedTruckSize() const { return m_selectedTruck; }
    const PickLists &pickLists() const { return m_lists; }
    bool showsPage() const { return m_page.has_value(); }

    // What the controls do, as a click or a pull would.
    void refresh();
    void loadMore();
    void openTruckFilter();
    void chooseTile(int index);
    void openAddVehicle();
    void openDetail(int index);

    // The card widgets of the shown page, the tiles, the header texts.
    QList<QWidget *> cards() const { return m_cards; }
    QList<QWidget *> tiles() const { return m_tiles; }
    QString totalsText() const;
    QWidget *filterButton() const { return m_filterButton; }
    QWidget *listContent() const { return m_content; }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void getDefaultList();
    void getExcavationList();
    void showPage();
    void rebuildTotals();
    QWidget *makeCard(const FinalExcavalionList &entry, int index, QWidget *parent);

    ProjectContext m_context;
    QString m_slabNo;
    QString m_slabId;

    QString m_royaltyFilter;
    QString m_truckFilter;
    QString m_offset = QStringLiteral("0");
    std::optional<GetExcavationListResponse> m_page;
    QList<BottomBar> m_bottomBar;
    BottomBar m_selectedTruck{QString(), QString(), QString(), std::nullopt};
    PickLists m_lists;
    quint64 m_fetch = 0;

    ui::TitleBar *m_title = nullptr;
    QStackedWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QWidget *m_filterButton = nullptr;
    ui::AppText *m_totals = nullptr;
    QWidget *m_tileRow = nullptr;
    QHBoxLayout *m_tileLayout = nullptr;
    QList<QWidget *> m_cards;
    QList<QWidget *> m_tiles;
    int m_pull = 0;
    QTimer m_pullTimer;
    bool m_pullDown = true;
};

} // namespace orvane::excavation
