#include "modules/budget/PermissionModuleScreen.h"

#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/FlowLayout.h"
#include "ui/Navigator.h"
#include "ui/charts/ChartView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane::budget::overview {

QColor PermissionModuleScreen::sliceColor(int index)
{
    static const QList<QColor> turn{kCardYellow, kCardOrange, kCardGreen};
    return turn.at(index % 3);
}

QColor PermissionModuleScreen::legendColor(int index) { return index < 3 ? sliceColor(index) : kCardAmber; }

PermissionModuleScreen::PermissionModuleScreen(const Values &values, const ProjectContext &context, int windowWidth,
                                               QWidget *parent)
    : ui::OverviewCard(QStringLiteral("PERMISSIONS"), windowWidth, 10, parent), m_context(context)
{
    setProperty("card", QStringLiteral("PermissionModuleScreen"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    QList<ui::ChartData> slices;
    for (int i = 0; i < values.pie_chart.size(); ++i) {
        const PieChart &p = values.pie_chart.at(i);
        slices << ui::ChartData{p.name.value_or(QString()), permissionSliceSize(p.Percentage), sliceColor(i)};
    }
    ui::ChartOptions o;
    o.tooltips = false;
    o.dataLabels = false;
    o.pieSize = 0.8;
    o.holeSize = 0.4;
    o.sliceBorderColor = Qt::black;
    o.sliceBorderWidth = 1;
    o.animationMs = 1000;
    m_chart = ui::ChartView::pie(slices, o, content());
    m_chart->setObjectName(QStringLiteral("permissionChart"));
    m_chart->setFixedSize(qMax(0, windowWidth / 3 - 70), 230);
    lay->addWidget(m_chart, 0, Qt::AlignHCenter);

    auto *legend = new QHBoxLayout;
    legend->setContentsMargins(60, 0, 60, 0);
    legend->setSpacing(4);
    for (int i = 0; i < values.pie_chart.size(); ++i) {
        const PieChart &p = values.pie_chart.at(i);
        const QColor c = legendColor(i);
        m_legendColors << c;
        auto *entry = new QWidget(content());
        auto *h = new QHBoxLayout(entry);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        auto *square = new QFrame(entry);
        square->setObjectName(QStringLiteral("legendSquare"));
        square->setFixedSize(20, 20);
        square->setAttribute(Qt::WA_StyledBackground);
        square->setStyleSheet(QStringLiteral("#legendSquare{background:%1;}").arg(c.name()));
        h->addWidget(square, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(0);
        const qreal size = 18;
        v->addWidget(cardText(p.name.value_or(QString()), cardStyle(size, Qt::white, 600), entry));
        v->addWidget(cardText(p.value.value_or(QString()), cardStyle(size, Qt::white, 600), entry));
        h->addLayout(v);
        legend->addStretch(1);
        legend->addWidget(entry);
    }
    legend->addStretch(1);
    lay->addLayout(legend);

    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(14, 0, 14, 0);
    boxes->setSpacing(0);
    boxes->addSpacing(10);
    if (!values.latest_issued.isEmpty()) {
        QStringList lines;
        for (const QString &e : latestIssuedShown(values.latest_issued))
            lines << QStringLiteral("•  ") + e;
        boxes->addWidget(box(QStringLiteral("latest"), QStringLiteral("Latest\nIssued"), lines, content()));
    }
    boxes->addSpacing(16);
    if (!values.expired.isEmpty()) {
        QStringList lines;
        for (const TotoalExpired &e : expiredShown(values.expired)) {
            lines << QStringLiteral("•  ") + e.name.value_or(QString()) + QLatin1Char(' ');
            const QString date = e.date.value_or(QString());
            m_red << (customDateIsPast(date) ? QStringLiteral(" (") + date + QLatin1Char(')') : QString());
        }
        boxes->addWidget(box(QStringLiteral("expired"), QStringLiteral("Permissions\nExpired"), lines, content(), m_red));
    }
    boxes->addSpacing(16);
    if (!values.pending.isEmpty()) {
        QStringList lines;
        for (const QString &e : pendingShown(values.pending))
            lines << QStringLiteral("•  ") + e;
        boxes->addWidget(box(QStringLiteral("pending"), QStringLiteral("Total\nPending"), lines, content()));
    }
    lay->addLayout(boxes);
    lay->addStretch(1);
    connect(this, &ui::OverviewCard::viewMoreClicked, this,
            [this] { ui::Navigator::instance().pushNamed(QStringLiteral("/permissions"), viewMoreArgs()); });
}

QWidget *PermissionModuleScreen::box(const QString &key, const QString &label, const QStringList &lines, QWidget *parent,
                                     const QStringList &redParts)
{
    m_boxes.insert(key, lines);
    QFrame *panel = cardPanel(parent, 8);
    panel->setProperty("box", key);
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(10, 8, 10, 8);
    h->setSpacing(10);
    h->addWidget(new ui::HeadingMarker(panel, 12), 0, Qt::AlignTop);
    auto labelStyle = cardStyle(14, Qt::white, 600);
    labelStyle.wrap = true;
    auto *l = cardText(label, labelStyle, panel);
    l->setFixedWidth(100);
    h->addWidget(l, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(4);
    for (int i = 0; i < lines.size(); ++i) {
        // The name and its red date on one line, the date under the name
        // when the line has no room for both.
        auto *row = new ui::FlowLayout(nullptr, 0, 0);
        row->addWidget(cardText(lines.at(i), cardStyle(16), panel));
        if (i < redParts.size() && !redParts.at(i).isEmpty())
            row->addWidget(cardText(redParts.at(i), cardStyle(16, kCardRed), panel));
        v->addLayout(row);
    }
    v->addStretch(1);
    h->addLayout(v, 1);
    panel->setMinimumHeight(52);
    return panel;
}

NotificationArgs PermissionModuleScreen::viewMoreArgs() const
{
    NotificationArgs args;
    args.project_id = m_context.projectId;
    args.project_name = m_context.projectName;
    args.towar_name = m_context.towerName;
    args.response.towar_id = m_context.towerId;
    return args;
}

} // namespace orvane::budget::overview
