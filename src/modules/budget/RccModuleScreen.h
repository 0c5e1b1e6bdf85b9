#pragma once

// The RCC card of the project overview: days per slab as a spline, the
// average slab speed, the raw-material consumption of the last slab and in
// total, and the first three latest updates. "View More" opens the slab list
// (rcc::RccStructureArgs) with the card's project context. It fetches nothing.

#include "core/NotificationArgs.h"
#include "modules/budget/OverviewRecords.h"
#include "ui/OverviewCard.h"

#include <QStringList>

namespace orvane::ui {
class ChartView;
}

namespace orvane::budget::overview {

class RccModuleScreen : public ui::OverviewCard {
    Q_OBJECT
public:
    struct Values {
        std::optional<QList<LineChart>> line_chart;
        QString slab_speed;
        std::optional<QList<SlabConsumption>> slab_consumption;
        std::optional<QList<QString>> last_update;
    };
    RccModuleScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent = nullptr);

    ui::ChartView *chart() const { return m_chart; }
    QString speedText() const;
    // Each consumption line: material, unit label, last slab, total.
    const QList<QStringList> &consumptionRows() const { return m_rows; }
    QStringList updateLines() const { return m_updates; }

private:
    void openSlabList();
    ProjectContext m_context;
    ui::ChartView *m_chart = nullptr;
    ui::AppText *m_speed = nullptr;
    QList<QStringList> m_rows;
    QStringList m_updates;
};

} // namespace orvane::budget::overview
