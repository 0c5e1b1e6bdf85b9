#include "modules/budget/RccModuleScreen.h"

#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/Navigator.h"
#include "modules/rcc/Rcc.h"
#include "ui/ScreenRegistry.h"
#include "ui/charts/ChartView.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcRccCard, "orvane.overview")

namespace orvane::budget::overview {

RccModuleScreen::RccModuleScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent)
    : ui::OverviewCard(QStringLiteral("RCC PROGRESS"), windowWidth, 10, parent), m_context(context)
{
    setProperty("card", QStringLiteral("RccModuleScreen"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    QList<ui::ChartData> points;
    for (const LineChart &p : values.line_chart.value_or(QList<LineChart>{}))
        points << ui::ChartData{p.name.value_or(QString()), rccPointValue(p.percentage), kCardYellow};
    ui::ChartOptions o;
    o.tooltips = false;
    o.dataLabelColor = kCardAmber;
    o.dataLabelPx = 12;
    o.axisLabelColor = Qt::white;
    o.axisLabelPx = 12;
    o.axisLabelsBold = true;
    o.categoryTitle = QStringLiteral("(Slab)");
    o.valueTitle = QStringLiteral("(Days)");
    o.lineColor = kCardYellow;
    o.lineWidth = 2;
    o.markerSize = 8;
    o.animationMs = 1500;
    o.margins = QMargins(10, 10, 10, 10);
    m_chart = ui::ChartView::spline(points, o, content());
    m_chart->setObjectName(QStringLiteral("slabChart"));
    m_chart->setFixedHeight(250);
    lay->addWidget(m_chart);

    lay->addSpacing(10);
    auto *speedBox = new QWidget(content());
    auto *sv = new QVBoxLayout(speedBox);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(2);
    m_speed = cardText(QStringLiteral("Average Slab Speed: ") + values.slab_speed + QStringLiteral(" days"),
                       cardStyle(16, Qt::white, 600, Qt::AlignCenter), speedBox, QStringLiteral("slabSpeed"));
    sv->addWidget(m_speed);
    auto *rule = cardRule(speedBox, m_speed->sizeHint().width());
    rule->setStyleSheet(QStringLiteral("#cardRule{background:#fff;}"));
    sv->addWidget(rule, 0, Qt::AlignHCenter);
    lay->addWidget(speedBox);
    lay->addSpacing(14);

    // The consumption panel.
    auto *panelRow = new QHBoxLayout;
    panelRow->setContentsMargins(14, 0, 14, 0);
    QFrame *panel = cardPanel(content());
    auto *pv = new QVBoxLayout(panel);
    pv->setContentsMargins(8, 8, 8, 10);
    pv->setSpacing(0);
    pv->addWidget(cardHeading(QStringLiteral("Raw Material Consumption"), 16, panel));
    pv->addSpacing(22);
    if (values.slab_consumption) {
        auto *cols = new QHBoxLayout;
        cols->setSpacing(0);
        auto column = [&](const QString &heading) {
            auto *w = new QWidget(panel);
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(4, 0, 4, 0);
            v->setSpacing(6);
            auto *h = cardText(heading, cardStyle(16, kCardBlue, 400, Qt::AlignCenter), w);
            h->setStyle([&] {
                auto s = h->style();
                s.wrap = true;
                return s;
            }());
            h->setFixedHeight(44);
            v->addWidget(h);
            return std::pair{w, v};
        };
        auto [matW, matV] = column(QString());
        auto [lastW, lastV] = column(QStringLiteral(" Consumption \n Last Slab"));
        auto [totW, totV] = column(QStringLiteral(" Consumption \n Total"));
        for (const SlabConsumption &c : *values.slab_consumption) {
            const QString name = c.name.value_or(QString());
            const QString unit = QStringLiteral(" (") + c.unit.value_or(QString()) + QLatin1Char(')');
            auto *m = new QWidget(matW);
            auto *mh = new QHBoxLayout(m);
            mh->setContentsMargins(0, 0, 0, 0);
            mh->setSpacing(0);
            mh->addStretch(1);
            auto *nameText = cardText(name, cardStyle(16, kCardBlue), m);
            nameText->setMinimumWidth(qMin(nameText->sizeHint().width(), 90));
            mh->addWidget(nameText);
            mh->addWidget(cardText(unit, cardStyle(12, kCardGrey), m));
            mh->addStretch(1);
            m->setFixedHeight(26);
            matV->addWidget(m);
            auto *q = cardText(c.quantity.value_or(QString()), cardStyle(18, Qt::white, 400, Qt::AlignCenter), lastW);
            q->setFixedHeight(26);
            lastV->addWidget(q);
            auto *t = cardText(c.total_quantity.value_or(QString()), cardStyle(18, Qt::white, 400, Qt::AlignCenter), totW);
            t->setFixedHeight(26);
            totV->addWidget(t);
            m_rows << QStringList{name, unit, c.quantity.value_or(QString()), c.total_quantity.value_or(QString())};
        }
        matV->addStretch(1);
        lastV->addStretch(1);
        totV->addStretch(1);
        // Three columns of equal width, whatever the window.
        cols->addWidget(matW, 1);
        cols->addWidget(lastW, 1);
        cols->addWidget(cardRule(panel, 0, true, 90), 0, Qt::AlignTop);
        cols->addWidget(totW, 1);
        pv->addLayout(cols);
    }
    panelRow->addWidget(panel);
    lay->addLayout(panelRow);

    lay->addSpacing(16);
    lay->addWidget(cardHeading(QStringLiteral("Latest Updates"), 16, content()));
    lay->addSpacing(10);
    m_updates = rccLatestUpdates(values.last_update.value_or(QList<QString>{}));
    if (m_updates.isEmpty()) {
        auto *none = cardText(QStringLiteral("No Record Found"), cardStyle(16, Qt::white, 400, Qt::AlignCenter), content(),
                              QStringLiteral("noUpdates"));
        none->setFixedHeight(60);
        lay->addWidget(none);
    } else {
        for (const QString &u : std::as_const(m_updates)) {
            auto *line = cardText(QStringLiteral("•  ") + u, cardStyle(14, Qt::white, 400, Qt::AlignCenter), content());
            line->setContentsMargins(20, 0, 20, 0);
            lay->addWidget(line);
            lay->addSpacing(6);
        }
    }
    lay->addStretch(1);
    connect(this, &ui::OverviewCard::viewMoreClicked, this, &RccModuleScreen::openSlabList);
}

QString RccModuleScreen::speedText() const { return m_speed->fullText(); }

void RccModuleScreen::openSlabList()
{
    QWidget *screen = ui::ScreenRegistry::instance().create(rcc::RccStructureArgs{}, m_context);
    if (!screen) {
        qCInfo(lcRccCard) << "the slab list is not available";
        return;
    }
    ui::Navigator::instance().push(screen);
}

} // namespace orvane::budget::overview
