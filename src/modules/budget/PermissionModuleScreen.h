#pragma once

// The permissions card of the project overview: a doughnut of the
// permissions by status with its legend of counts, and the latest-issued,
// expired and pending boxes. "View More" pushes "/permissions" with the
// card's project context. It fetches nothing.

#include "core/NotificationArgs.h"
#include "modules/budget/OverviewRecords.h"
#include "ui/OverviewCard.h"

#include <QColor>
#include <QStringList>

namespace orvane::ui {
class ChartView;
}

namespace orvane::budget::overview {

class PermissionModuleScreen : public ui::OverviewCard {
    Q_OBJECT
public:
    struct Values {
        QList<PieChart> pie_chart;
        QList<QString> latest_issued;
        QList<TotoalExpired> expired;
        QList<QString> pending;
    };
    PermissionModuleScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent = nullptr);

    ui::ChartView *chart() const { return m_chart; }
    // The legend squares' colours, in list order.
    const QList<QColor> &legendColors() const { return m_legendColors; }
    // The lines of a box ("latest", "expired", "pending"); empty when the box is left out.
    QStringList boxLines(const QString &box) const { return m_boxes.value(box); }
    bool hasBox(const QString &box) const { return m_boxes.contains(box); }
    // The red date parts of the expired lines ("" where none).
    const QStringList &expiredRedParts() const { return m_red; }
    NotificationArgs viewMoreArgs() const;

    static QColor sliceColor(int index);
    static QColor legendColor(int index);

private:
    QWidget *box(const QString &key, const QString &label, const QStringList &lines, QWidget *parent,
                 const QStringList &redParts = {});
    ProjectContext m_context;
    ui::ChartView *m_chart = nullptr;
    QList<QColor> m_legendColors;
    QHash<QString, QStringList> m_boxes;
    QStringList m_red;
};

} // namespace orvane::budget::overview
