/*
 * Builds the card once, in the constructor, from the values handed to it: a spline chart, the
 * average speed with a rule fitted to its text, the consumption table and the update lines,
 * stacked top to bottom. While laying these out it also records the shown texts in m_rows and
 * m_updates, which the accessors return, so widgets and records must be filled together. The
 * values are not kept, so later changes to them do not reach the card. Only the project context is
 * stored for later, when "View More" makes openSlabList ask the screen registry for the slab list
 * and push it.
 */
#include "modules/budget/RccModuleScreen.h"

#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/Navigator.h"
#include "modules/rcc/Rcc.h"
#include "ui/ScreenRegistry.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/FoldingTable.h"
#include "ui/kit/WholeText.h"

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

    // A missing list is treated as an empty one, so the chart is created in every case and m_chart
    // is set once the constructor ends. A point without a name gets an empty label.
    QList<ui::ChartData> points;
    for (const LineChart &p : values.line_chart.value_or(QList<LineChart>{}))
        points << ui::ChartData{p.name.value_or(QString()), rccPointValue(p.percentage), ui::Theme::color(ui::Role::ChartYellow)};
    ui::ChartOptions o;
    o.tooltips = false;
    o.dataLabelColor = ui::Theme::color(ui::Role::OverviewAmber);
    o.dataLabelPx = 12;
    o.axisLabelColor = Qt::white;
    o.axisLabelPx = 12;
    o.axisLabelsBold = true;
    o.categoryTitle = QStringLiteral("(Slab)");
    o.valueTitle = QStringLiteral("(Days)");
    o.lineColor = ui::Theme::color(ui::Role::ChartYellow);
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
    m_speed = cardWords(QStringLiteral("Average Slab Speed: ") + values.slab_speed + QStringLiteral(" days"),
                        cardStyle(16, Qt::white, 600, Qt::AlignCenter), speedBox, QStringLiteral("slabSpeed"));
    sv->addWidget(m_speed);
    // The rule under the text is as wide as its widest line.
    const QFontMetrics speedMetrics(m_speed->font());
    // The width is the smaller of the text on one line and the text wrapped to the card. A text
    // 180 wide in a 300 wide card gives 180 and a rule of 182; one of 260 in a 200 wide card takes
    // its widest wrapped line instead. The height of 65536 keeps the rectangle from limiting the
    // wrapped text, and qMax keeps its width positive.
    const int speedWidth = qMin(speedMetrics.horizontalAdvance(m_speed->fullText()),
                                speedMetrics.boundingRect(QRect(0, 0, qMax(1, contentWidth()), 1 << 16), Qt::TextWordWrap,
                                                          m_speed->fullText()).width());
    auto *rule = cardRule(speedBox, speedWidth + 2);
    ui::setLook(rule, ui::Look(QStringLiteral("#cardRule")).fill(ui::Role::OnPrimary));
    sv->addWidget(rule, 0, Qt::AlignHCenter);
    lay->addWidget(speedBox);
    lay->addSpacing(14);

    // The consumption panel: the materials and their two figures in three
    // columns of equal width; in a narrow card each material over its
    // figures, narrower still each material a block of its own.
    const int panelInset = 14;
    auto *panelRow = new QHBoxLayout;
    panelRow->setContentsMargins(panelInset, 0, panelInset, 0);
    QFrame *panel = cardPanel(content());
    auto *pv = new QVBoxLayout(panel);
    const int panelMargin = 8;
    pv->setContentsMargins(panelMargin, 8, panelMargin, 10);
    pv->setSpacing(0);
    pv->addWidget(cardHeading(QStringLiteral("Raw Material Consumption"), 16, panel));
    pv->addSpacing(22);
    // Without a consumption list the panel holds just its heading. A list that is present but
    // empty still gives a table, with headings and no rows, and m_rows stays empty in both cases.
    if (values.slab_consumption) {
        auto *table = new ui::FoldingTable({1, 1, 1}, panel);
        table->setObjectName(QStringLiteral("consumptionTable"));
        table->setSpacing(6, 6);
        // Returns a function that builds the heading under whatever parent the table passes. The
        // text is captured by value because the argument is a temporary that is gone once this
        // call returns.
        const auto heading = [](const QString &text) {
            return [text](QWidget *parent) -> QWidget * {
                return cardWords(text, cardStyle(16, ui::Role::ChartBlue, 400, Qt::AlignCenter), parent);
            };
        };
        table->setHeadings({{}, heading(QStringLiteral(" Consumption \n Last Slab")), heading(QStringLiteral(" Consumption \n Total"))});
        // The grey rule along the right side of the last-slab column.
        table->setRulesAfter({1});
        for (const SlabConsumption &c : *values.slab_consumption) {
            const QString name = c.name.value_or(QString());
            // The unit label carries its own leading space and brackets: "kg" becomes " (kg)", and
            // a missing unit becomes " ()". The same text goes into m_rows.
            const QString unit = QStringLiteral(" (") + c.unit.value_or(QString()) + QLatin1Char(')');
            auto *material = new ui::RunText({{name, cardStyle(16, ui::Role::ChartBlue, 400, Qt::AlignCenter)}, {unit, cardStyle(12, ui::Role::FaintInk)}},
                                             table);
            material->setMinimumHeight(26);
            const auto figure = [&](const std::optional<QString> &v) {
                ui::AppText *t = cardWords(v.value_or(QString()), cardStyle(18, Qt::white, 400, Qt::AlignCenter), table);
                t->setMinimumHeight(26);
                return t;
            };
            table->addRow({material, figure(c.quantity), figure(c.total_quantity)});
            m_rows << QStringList{name, unit, c.quantity.value_or(QString()), c.total_quantity.value_or(QString())};
        }
        // The width left for the table is the content less the insets of panelRow and the side
        // margins of the panel: 300 gives 300 - 28 - 16 = 256. The two constants are shared with
        // the layouts above so that the sum follows any change to them.
        table->arrange(contentWidth() - 2 * panelInset - 2 * panelMargin);
        pv->addWidget(table);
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
        // as_const keeps the loop from detaching the shared list, which iterating a non-const Qt
        // container can do.
        for (const QString &u : std::as_const(m_updates)) {
            auto *line = cardText(QStringLiteral("•  ") + u, cardStyle(14, Qt::white, 400, Qt::AlignCenter), content());
            line->setContentsMargins(20, 0, 20, 0);
            ui::keepWordsWhole(line);
            lay->addWidget(line);
            lay->addSpacing(6);
        }
    }
    // Takes up spare height at the bottom, so the sections keep their spacing at the top of a
    // taller card.
    lay->addStretch(1);
    connect(this, &ui::OverviewCard::viewMoreClicked, this, &RccModuleScreen::openSlabList);
}

QString RccModuleScreen::speedText() const { return m_speed->fullText(); }

// Runs on the card's viewMoreClicked signal. A null screen from the registry is logged and the
// user stays on the overview; nothing is pushed.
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
