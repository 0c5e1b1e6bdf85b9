#include "modules/budget/SalesModuleScreen.h"

#include "core/Format.h"
#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/FractionBar.h"
#include "ui/Navigator.h"
#include "modules/sales/Sales.h"
#include "ui/ScreenRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSalesCard, "orvane.overview.sales")

namespace orvane::budget::overview {

SalesModuleScreen::SalesModuleScreen(const SalesModule &s, const ProjectContext &context, int windowWidth, QWidget *parent)
    : ui::OverviewCard(QStringLiteral("SALES"), windowWidth, 14, parent), m_context(context), m_wide(isWide(windowWidth))
{
    setProperty("card", QStringLiteral("SalesModuleScreen"));
    const qreal labelSize = m_wide ? 16 : 14;
    const qreal figureSize = m_wide ? 18 : 16;
    const qreal averageSize = m_wide ? 14 : 12;
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(14, 0, 14, 0);
    lay->setSpacing(0);

    // Payment status (its own fixed sizes).
    QFrame *payment = cardPanel(content());
    auto *pv = new QVBoxLayout(payment);
    pv->setContentsMargins(8, 8, 8, 8);
    pv->setSpacing(0);
    pv->addWidget(cardHeading(QStringLiteral("Payment Status"), 16, payment));
    pv->addSpacing(12);
    auto *figures = new QHBoxLayout;
    const QList<std::pair<QString, std::optional<QString>>> status{
        {QStringLiteral("Collectable"), s.payment_collectable},
        {QStringLiteral("Received"), s.payment_status_receive},
        {QStringLiteral("Overdue"), s.payment_status_over}};
    for (int i = 0; i < status.size(); ++i) {
        if (i > 0)
            figures->addWidget(cardRule(payment, 0, true, 44));
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(cardText(status.at(i).first, cardStyle(16, kCardLightBlue, 400, Qt::AlignCenter), payment));
        v->addWidget(cardText(status.at(i).second.value_or(QString()), cardStyle(18, Qt::white, 600, Qt::AlignCenter), payment));
        m_figures.insert(status.at(i).first, status.at(i).second.value_or(QString()));
        figures->addLayout(v, 1);
    }
    pv->addLayout(figures);
    lay->addWidget(payment);
    lay->addSpacing(20);

    // The three bars.
    const auto first = [](const QList<AvailableValue> &l) { return l.isEmpty() ? AvailableValue{} : l.first(); };
    const AvailableValue sold = first(s.available_value);
    const AvailableValue leads = first(s.success_lead);
    const QList<std::tuple<QString, QColor, std::optional<QString>, QString>> bars{
        {QStringLiteral("Total Sold"), kCardGreen, sold.percentage, sold.value.value_or(QString())},
        {QStringLiteral("Total Reserved"), kCardOrange, s.flat_reserved_pencentage, s.flat_reserved.value_or(QString())},
        {QStringLiteral("Successful Leads"), kCardOrange, leads.percentage, leads.value.value_or(QString())}};
    const int barLength = qMax(40, windowWidth / 3 - 218);
    const int rowRoom = widthFor(windowWidth) - 2 - 2 * 14 - 50 - 20; // the bar and its figure
    for (const auto &[label, colour, percent, figure] : bars) {
        lay->addWidget(ui::markerHeading(label, cardStyle(labelSize, Qt::white, 600), content(), false, 14));
        lay->addSpacing(6);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addSpacing(50); // the bar row starts after 50 of space
        auto *figureText = cardText(figure, cardStyle(figureSize, Qt::white, 600), content());
        auto *bar = new ui::FractionBar(colour, content());
        bar->setObjectName(label);
        // The bar gives up what its figure needs beyond the room left to it.
        bar->setFixedWidth(qMax(40, qMin(barLength, rowRoom - figureText->sizeHint().width())));
        bar->setFraction(salesBarFraction(percent));
        row->addWidget(bar, 0, Qt::AlignVCenter);
        row->addSpacing(20);
        row->addWidget(figureText, 1);
        lay->addLayout(row);
        lay->addSpacing(16);
        m_bars.insert(label, bar);
        m_figures.insert(label, figure);
    }

    const auto figureRow = [&](const QString &label, const std::optional<QString> &value, int labelWidth) {
        auto *row = new QWidget(content());
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(new ui::HeadingMarker(row, 14));
        auto *l = cardText(label, cardStyle(labelSize, Qt::white, 600), row);
        if (labelWidth > 0)
            l->setFixedWidth(labelWidth);
        h->addWidget(l);
        h->addStretch(1);
        h->addWidget(cardText(value.value_or(QString()), cardStyle(figureSize, Qt::white, 600), row));
        m_figures.insert(label, value.value_or(QString()));
        return row;
    };
    lay->addWidget(figureRow(QStringLiteral("Pending Approval"), s.pending_request, 0));
    lay->addSpacing(16);
    lay->addWidget(figureRow(QStringLiteral("Avg. Price to Achieve"), s.next_target_price, qMax(60, windowWidth / 3 - 236)));
    lay->addSpacing(10);

    // Sold and unsold area.
    QFrame *area = cardPanel(content());
    auto *ah = new QHBoxLayout(area);
    ah->setContentsMargins(8, 8, 8, 8);
    const auto areaColumn = [&](const QString &label, const std::optional<QString> &value, const std::optional<QString> &avg) {
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(cardText(label, cardStyle(labelSize, kCardLightBlue, 400, Qt::AlignCenter), area));
        v->addWidget(cardText(value.value_or(QString()), cardStyle(figureSize, Qt::white, 600, Qt::AlignCenter), area));
        const QString average = averageText(avg);
        v->addWidget(cardText(average, cardStyle(averageSize, Qt::white, 400, Qt::AlignCenter), area));
        m_figures.insert(label, value.value_or(QString()));
        m_figures.insert(label + QStringLiteral(" avg"), average);
        return v;
    };
    ah->addLayout(areaColumn(QStringLiteral("Total Sold (Sq.Ft)"), s.total_sold_sqft, s.total_sold_avg), 1);
    ah->addWidget(cardRule(area, 0, true, 44));
    ah->addLayout(areaColumn(QStringLiteral("Total Unsold (Sq.Ft)"), s.unsold_inventry, s.total_unsold_avg), 1);
    lay->addWidget(area);
    lay->addSpacing(14);
    lay->addWidget(brokerDetails(s.broker_detail, windowWidth / 3.0 - 78, content()));
    lay->addStretch(1);
    connect(this, &ui::OverviewCard::viewMoreClicked, this, &SalesModuleScreen::openSales);
}

QWidget *SalesModuleScreen::brokerDetails(const QList<BrokerDetail> &brokers, double width, QWidget *parent)
{
    QFrame *panel = cardPanel(parent);
    panel->setProperty("panel", QStringLiteral("brokers"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    v->addWidget(cardHeading(QStringLiteral("Broker Details"), 16, panel));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    const qreal labelSize = m_wide ? 16 : 14;
    m_ruleLength = m_wide ? 76 : 60;
    const auto stacked = [&](const QString &top, const QString &bottom, const QColor &colour) {
        auto *w = new QWidget(panel);
        auto *c = new QVBoxLayout(w);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(2);
        c->addWidget(cardText(top, cardStyle(labelSize, colour, 400, Qt::AlignCenter), w));
        c->addWidget(cardRule(w, m_ruleLength), 0, Qt::AlignHCenter);
        c->addWidget(cardText(bottom, cardStyle(labelSize, colour, 400, Qt::AlignCenter), w));
        return w;
    };
    grid->addWidget(ui::markerHeading(QStringLiteral("Company"), cardStyle(labelSize), panel, false, 14), 0, 0);
    grid->addWidget(cardText(QStringLiteral("Total Sold"), cardStyle(labelSize, kCardBlue, 400, Qt::AlignCenter), panel), 0, 1);
    grid->addWidget(stacked(QStringLiteral("Total Brokerage"), QStringLiteral("Total Paid"), kCardBlue), 0, 2);
    for (int i = 0; i < brokers.size() && i < 2; ++i) {
        const BrokerDetail &b = brokers.at(i);
        const QStringList row{b.company_name.value_or(QString()), b.total_sold.value_or(QString()),
                              formatToIndianStandardText(b.broker_total), formatToIndianStandardText(b.tot_paid)};
        // A name longer than its box takes a second line.
        ui::AppText::Style companyStyle = cardStyle(labelSize);
        companyStyle.wrap = true;
        auto *company = cardText(row.at(0), companyStyle, panel);
        company->setFixedWidth(qMax(20, int(0.31 * width) - 40));
        company->setContentsMargins(10, 0, 0, 0);
        grid->addWidget(company, i + 1, 0);
        grid->addWidget(cardText(row.at(1), cardStyle(labelSize, Qt::white, 400, Qt::AlignCenter), panel), i + 1, 1);
        grid->addWidget(stacked(row.at(2), row.at(3), Qt::white), i + 1, 2);
        m_brokers << row;
    }
    grid->setColumnStretch(0, 31);
    grid->setColumnStretch(1, 34);
    grid->setColumnStretch(2, 34);
    v->addLayout(grid);
    return panel;
}

void SalesModuleScreen::openSales()
{
    ProjectContext ctx = m_context;
    ctx.origin = QStringLiteral("Project");
    QWidget *screen = ui::ScreenRegistry::instance().create(sales::SalesHomeArgs{}, ctx);
    if (!screen) {
        qCInfo(lcSalesCard) << "the sales home is not available";
        return;
    }
    ui::Navigator::instance().push(screen);
}

} // namespace orvane::budget::overview
