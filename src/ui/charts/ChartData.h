#pragma once

// One point of a dashboard chart: its category (the label), its value and the
// colour it is drawn in. The account, lead, tenant, budget and overview
// dashboards hand their charts lists of these.

#include <QColor>
#include <QList>
#include <QString>

namespace orvane::ui {

struct ChartData {
    QString label;
    double value = 0;
    QColor color;
};

// One series of a grouped column chart ("In" and "Out" per month).
struct ChartSeries {
    QString name;
    QColor color;
    QList<double> values; // one per category
};

} // namespace orvane::ui
