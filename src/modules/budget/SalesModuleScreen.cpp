/*
 * Lays out the sales card in its constructor: the payment figures, three fraction bars, two single
 * figure rows, the sold and unsold areas and finally the broker panel, which brokerDetails builds.
 * The window width decides the text sizes through m_wide and also sets the bar, label and company
 * name widths, each with a lower bound for narrow windows. Texts are recorded in m_figures, m_bars
 * and m_brokers as their widgets are made, with the visible labels as keys of the first two. The
 * record passed in is not kept; only the project context is, for openSales to use when "View More"
 * is clicked.
 */
#include "modules/budget/SalesModuleScreen.h"

#include "core/Format.h"
#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/FractionBar.h"
#include "ui/Navigator.h"
#include "modules/sales/Sales.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/FoldingLayout.h"
#include "ui/kit/FoldingTable.h"
#include "ui/kit/WholeText.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSalesCard, "orvane.overview.sales")

namespace orvane::budget::overview {

// m_wide is set in the initialiser list because both this body and brokerDetails, called near its
// end, choose their sizes from it.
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
    // The three figures spread across the panel, or one under another in a
    // card too narrow for them side by side.
    auto *figures = new ui::FoldingLayout(nullptr, 8, 8);
    figures->setMeasure(ui::FoldingLayout::Measure::Minimum);
    // Each label is both the visible text and the key in m_figures, so labels must stay unique
    // across the card: rewording one changes its key, and a repeated one would replace the earlier
    // figure.
    const QList<std::pair<QString, std::optional<QString>>> status{
        {QStringLiteral("Collectable"), s.payment_collectable},
        {QStringLiteral("Received"), s.payment_status_receive},
        {QStringLiteral("Overdue"), s.payment_status_over}};
    // The rule is added before each figure but the first, so three figures get two rules between
    // them and none at the edges.
    for (int i = 0; i < status.size(); ++i) {
        if (i > 0)
            figures->addRule(cardRule(payment, 0, true, 44), 44, 60);
        auto *figure = new QWidget(payment);
        auto *v = new QVBoxLayout(figure);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(cardWords(status.at(i).first, cardStyle(16, ui::Role::OverviewLightBlue, 400, Qt::AlignCenter), figure));
        v->addWidget(cardWords(status.at(i).second.value_or(QString()), cardStyle(18, Qt::white, 600, Qt::AlignCenter), figure));
        m_figures.insert(status.at(i).first, status.at(i).second.value_or(QString()));
        figures->addWidget(figure, 1);
    }
    // The folding layout was created without a parent; adding it here hands it to the panel's
    // layout, which then owns it.
    pv->addLayout(figures);
    lay->addWidget(payment);
    lay->addSpacing(20);

    // The three bars.
    const auto first = [](const QList<AvailableValue> &l) { return l.isEmpty() ? AvailableValue{} : l.first(); };
    // An empty list yields a default record, so its bar and heading are still drawn, with no
    // percentage and an empty figure. When there are several entries, just the first is used.
    const AvailableValue sold = first(s.available_value);
    const AvailableValue leads = first(s.success_lead);
    // The percentage stays optional up to salesBarFraction, which turns it into the bar's fill,
    // while the figure is already plain text because it is both shown and recorded.
    const QList<std::tuple<QString, QColor, std::optional<QString>, QString>> bars{
        {QStringLiteral("Total Sold"), ui::Theme::color(ui::Role::ChartGreen), sold.percentage, sold.value.value_or(QString())},
        {QStringLiteral("Total Reserved"), ui::Theme::color(ui::Role::ChartOrange), s.flat_reserved_pencentage, s.flat_reserved.value_or(QString())},
        {QStringLiteral("Successful Leads"), ui::Theme::color(ui::Role::ChartOrange), leads.percentage, leads.value.value_or(QString())}};
    // A third of the window less a fixed amount, never under 40: a window of 1200 gives 400 - 218
    // = 182, while one of 600 gives -18 and so 40.
    const int barLength = qMax(40, windowWidth / 3 - 218);
    // The 2 * 14 stands for the side margins of the outer layout, and 50 and 20 for the spacings
    // added to each row below, so these must change together. In all 100 is taken off: a card
    // width of 382 leaves 282.
    const int rowRoom = widthFor(windowWidth) - 2 - 2 * 14 - 50 - 20; // the bar and its figure
    for (const auto &[label, colour, percent, figure] : bars) {
        lay->addWidget(ui::markerHeading(label, cardStyle(labelSize, Qt::white, 600), content(), false, 14));
        lay->addSpacing(6);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addSpacing(50); // the bar row starts after 50 of space
        // The figure is made before the bar because its size hint decides how long the bar may be.
        // With room for 282 and a bar length of 182, a figure 60 wide leaves the bar at 182, one
        // of 150 cuts it to 132, and one of 260 would leave 22, so the bar stops at 40 and the row
        // needs more than its room.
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

    // A marker and a label with its figure at the right end of the row, or
    // under the label where the row has no room for both.
    const auto figureRow = [&](const QString &label, const std::optional<QString> &value, int labelWidth) {
        // A labelWidth of 0 lets the label stretch over the free space. A positive one fixes the
        // label's width, though never below its own minimum, and a stretch after it takes the
        // rest.
        auto *row = new QWidget(content());
        auto *fold = new ui::FoldingLayout(row, 8, 2);
        auto *lead = new QWidget(row);
        auto *h = new QHBoxLayout(lead);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(new ui::HeadingMarker(lead, 14), 0, Qt::AlignTop);
        auto *l = cardWords(label, cardStyle(labelSize, Qt::white, 600), lead);
        if (labelWidth > 0)
            l->setFixedWidth(qMax(labelWidth, l->minimumWidth()));
        h->addWidget(l, labelWidth > 0 ? 0 : 1);
        if (labelWidth > 0)
            h->addStretch(1);
        fold->addWidget(lead, 1);
        fold->addWidget(cardWords(value.value_or(QString()), cardStyle(figureSize, Qt::white, 600, Qt::AlignRight | Qt::AlignVCenter), row),
                        0, Qt::AlignRight);
        // Recorded under the label as shown; a missing value is stored as an empty text, so the
        // key exists either way.
        m_figures.insert(label, value.value_or(QString()));
        return row;
    };
    lay->addWidget(figureRow(QStringLiteral("Pending Approval"), s.pending_request, 0));
    lay->addSpacing(16);
    // For a window of 1200 the label width is 400 - 236 = 164. In a window of 600 the sum is -36,
    // and the lower bound of 1 keeps figureRow on its fixed-width path, where the label's minimum
    // width then applies; a 0 would switch it to the stretching label.
    lay->addWidget(figureRow(QStringLiteral("Avg. Price to Achieve"), s.next_target_price, qMax(1, windowWidth / 3 - 236)));
    lay->addSpacing(10);

    // Sold and unsold area.
    QFrame *area = cardPanel(content());
    // Two columns spread across the panel; their texts wrap between words, and
    // a card too narrow even for that puts one under the other.
    auto *ah = new ui::FoldingLayout(area, 8, 8);
    ah->setContentsMargins(8, 8, 8, 8);
    ah->setMeasure(ui::FoldingLayout::Measure::Minimum);
    // Builds one column of label, figure and average. It records two entries: the figure under the
    // label, and the average under the label followed by " avg".
    const auto areaColumn = [&](const QString &label, const std::optional<QString> &value, const std::optional<QString> &avg) {
        auto *column = new QWidget(area);
        auto *v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(cardWords(label, cardStyle(labelSize, ui::Role::OverviewLightBlue, 400, Qt::AlignCenter), column));
        v->addWidget(cardWords(value.value_or(QString()), cardStyle(figureSize, Qt::white, 600, Qt::AlignCenter), column));
        const QString average = averageText(avg);
        v->addWidget(cardWords(average, cardStyle(averageSize, Qt::white, 400, Qt::AlignCenter), column));
        m_figures.insert(label, value.value_or(QString()));
        m_figures.insert(label + QStringLiteral(" avg"), average);
        return column;
    };
    ah->addWidget(areaColumn(QStringLiteral("Total Sold (Sq.Ft)"), s.total_sold_sqft, s.total_sold_avg), 1);
    ah->addRule(cardRule(area, 0, true, 44), 44, 60);
    ah->addWidget(areaColumn(QStringLiteral("Total Unsold (Sq.Ft)"), s.unsold_inventry, s.total_unsold_avg), 1);
    lay->addWidget(area);
    lay->addSpacing(14);
    // The width is divided as a floating-point number and serves brokerDetails for the company
    // name box alone; the table itself is arranged from contentWidth().
    lay->addWidget(brokerDetails(s.broker_detail, windowWidth / 3.0 - 78, content()));
    lay->addStretch(1);
    connect(this, &ui::OverviewCard::viewMoreClicked, this, &SalesModuleScreen::openSales);
}

// Returns the finished panel for the caller to place in a layout. It also sets m_ruleLength and
// appends to m_brokers without clearing it, so a second call on the same card would add the rows
// again.
QWidget *SalesModuleScreen::brokerDetails(const QList<BrokerDetail> &brokers, double width, QWidget *parent)
{
    QFrame *panel = cardPanel(parent);
    panel->setProperty("panel", QStringLiteral("brokers"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    v->addWidget(cardHeading(QStringLiteral("Broker Details"), 16, panel));
    const qreal labelSize = m_wide ? 16 : 14;
    m_ruleLength = m_wide ? 76 : 60;
    // A local copy lets the lambda below capture the length by value and do without the card
    // itself.
    const int ruleLength = m_ruleLength;
    const auto stacked = [ruleLength, labelSize](const QString &top, const QString &bottom, const QColor &colour, QWidget *parent) {
        auto *w = new QWidget(parent);
        auto *c = new QVBoxLayout(w);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(2);
        c->addWidget(cardWords(top, cardStyle(labelSize, colour, 400, Qt::AlignCenter), w));
        c->addWidget(cardRule(w, ruleLength), 0, Qt::AlignHCenter);
        c->addWidget(cardWords(bottom, cardStyle(labelSize, colour, 400, Qt::AlignCenter), w));
        return w;
    };
    // Company 31 %, Total Sold 34 %, the amounts 34 % of the panel; in a card
    // too narrow for that, each company over its figures.
    auto *table = new ui::FoldingTable({31, 34, 34}, panel);
    table->setObjectName(QStringLiteral("brokerTable"));
    table->setSpacing(4, 6);
    // The headings are functions that the table calls with the parent to build under. They hold
    // labelSize and stacked by value, so they do not depend on this method's locals still
    // existing.
    table->setHeadings({
        [labelSize](QWidget *p) -> QWidget * { return ui::markerHeading(QStringLiteral("Company"), cardStyle(labelSize), p, false, 14); },
        [labelSize](QWidget *p) -> QWidget * {
            return cardWords(QStringLiteral("Total Sold"), cardStyle(labelSize, ui::Role::ChartBlue, 400, Qt::AlignCenter), p);
        },
        [stacked](QWidget *p) -> QWidget * { return stacked(QStringLiteral("Total Brokerage"), QStringLiteral("Total Paid"), ui::Theme::color(ui::Role::ChartBlue), p); },
    });
    // At most the first two brokers are shown and recorded, in the order received: five give two
    // rows, and an empty list leaves the headings alone.
    for (int i = 0; i < brokers.size() && i < 2; ++i) {
        const BrokerDetail &b = brokers.at(i);
        // The texts are prepared once and used for both the cells and m_brokers, so the record
        // matches what is shown, including the formatted amounts.
        const QStringList row{b.company_name.value_or(QString()), b.total_sold.value_or(QString()),
                              formatToIndianStandardText(b.broker_total), formatToIndianStandardText(b.tot_paid)};
        // The name in a box 0.31 of the panel less 40 wide, 10 in from the
        // left, and never narrower than its longest word: a longer name wraps.
        auto *companyCell = new QWidget(table);
        auto *ch = new QHBoxLayout(companyCell);
        ch->setContentsMargins(10, 0, 0, 0);
        auto *company = cardWords(row.at(0), cardStyle(labelSize), companyCell);
        // At a window width of 1200 the width passed in is 322, and int(99.82) - 40 gives 59; a
        // name whose longest word needs 80 gets 80. In a narrow window the sum can turn negative,
        // and the minimum width then decides.
        company->setFixedWidth(qMax(company->minimumWidth(), int(0.31 * width) - 40));
        ch->addWidget(company);
        ch->addStretch(1);
        table->addRow({companyCell, cardWords(row.at(1), cardStyle(labelSize, Qt::white, 400, Qt::AlignCenter), table),
                       stacked(row.at(2), row.at(3), Qt::white, table)});
        m_brokers << row;
    }
    // The 14 is the side margin of the card's outer layout and the 8 that of this panel, 44 in
    // all: a content width of 300 leaves 256. Changing either margin means changing this sum too.
    table->arrange(contentWidth() - 2 * 14 - 2 * 8); // the panel, inset 14 at either side, less its margins
    v->addWidget(table);
    return panel;
}

void SalesModuleScreen::openSales()
{
    // The origin is set on a copy, so the card's own context keeps the origin it was given.
    ProjectContext ctx = m_context;
    ctx.origin = QStringLiteral("Project");
    QWidget *screen = ui::ScreenRegistry::instance().create(sales::SalesHomeArgs{}, ctx);
    // With no screen from the registry the click is just logged, and the overview stays in front.
    if (!screen) {
        qCInfo(lcSalesCard) << "the sales home is not available";
        return;
    }
    ui::Navigator::instance().push(screen);
}

} // namespace orvane::budget::overview
