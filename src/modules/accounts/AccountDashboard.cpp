/*
 * Builds the account dashboard: chart cards for purchase and work orders, and a scrolling list of
 * raw-material cards, behind three tabs. The AccountDashboard constructor lays out the page once,
 * puts up the loading page and posts three requests. Each answer is stored in m_po, m_wo or m_raw,
 * and requestEnded() counts the requests down until the last one clears m_loading and calls
 * rebuild(). From then on selectTab() changes m_tab and rebuild() makes the cards again from the
 * stored answers, with no new request.
 */
#include "modules/accounts/AccountDashboard.h"

#include "core/Preferences.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/AccountRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {

// Read from the theme once, when the program's statics are set up, so Theme::color() has to work
// that early and a later change of theme does not reach these three.
const QColor kCardFill = ui::Theme::color(ui::Role::DashCard);
const QColor kCardText = ui::Theme::color(ui::Role::DashText);
const QColor kAxisText = ui::Theme::color(ui::Role::DashAxis);

ui::CardFrame::Shape dashCardShape() { return ui::CardFrame::Shape().filled(ui::Role::DashCard).outlined(ui::Role::DashCardBorder); }

// The tabs over the dashboard: grey, purple when chosen.
ui::TabStyle dashTabStyle()
{
    ui::TabStyle s;
    s.base = ui::Look().ink(ui::Role::OnPrimary).noBorder().radius(19).padding(0, 22);
    s.idle = ui::Look().fill(ui::Role::DashTab);
    s.selected = ui::Look().fill(ui::Role::DashTabChosen);
    s.fontPx = ui::Theme::Size::Medium;
    s.weight = ui::Theme::Weight::Regular;
    return s;
}

ui::AppText *darkText(const QString &text, qreal size, int weight, Qt::Alignment align, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.align = align;
    s.color = kCardText;
    return new ui::AppText(text, s, parent);
}

// A small square in a point's colour.
class Swatch : public QWidget {
public:
    Swatch(const QColor &c, QWidget *parent) : QWidget(parent), m_color(c) { setFixedSize(14, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }

private:
    QColor m_color;
};

// Turns a card's spec into the kind of chart it names: the options shared by every kind are set
// first, then each case adds its own sizes. The fixed height at the end keeps charts side by side
// level with each other.
ui::ChartView *chartFor(const DashboardCardSpec &spec, QWidget *parent)
{
    using Chart = DashboardCardSpec::Chart;
    ui::ChartOptions o;
    o.axisLabelColor = kAxisText;
    o.dataLabelColor = Qt::white;
    o.dataLabelPx = 11;
    ui::ChartView *view = nullptr;
    // A kind added to Chart needs a case here: without one, view is still null when its height is
    // set after the switch.
    switch (spec.chart) {
    case Chart::Column:
        o.barWidth = 0.5;
        view = ui::ChartView::column(spec.points, o, parent);
        break;
    case Chart::Bar:
        o.barWidth = 0.5;
        // The match is case-sensitive and works on the spec's own title; the capitals seen on the
        // card are made separately in DashboardCard.
        if (spec.title.contains(QLatin1String("Vendor")) || spec.title.contains(QLatin1String("Contractor")))
            o.categoryLabelWidth = 80;
        view = ui::ChartView::bar(spec.points, o, parent);
        break;
    case Chart::Pie:
    case Chart::Doughnut: {
        o.pieSize = 0.85;
        // A doughnut is a pie with a hole, so both kinds share this case; the ring leaves less
        // room for text, and its labels drop from 11 to 10.
        const bool ring = spec.chart == Chart::Doughnut;
        if (ring) {
            o.holeSize = 0.55;
            o.dataLabelPx = 10;
        }
        o.sliceBorderColor = kCardFill;
        // The chart keeps the label callback after this call has returned, whereas spec is a
        // reference into a list that rebuild() holds only locally. The callback therefore owns a
        // copy.
        const DashboardCardSpec copy = spec;
        o.dataLabel = [copy](const ui::ChartData &p) { return pieLabelText(copy, p); };
        view = ui::ChartView::pie(spec.points, o, parent);
        break;
    }
    }
    view->setFixedHeight(220);
    return view;
}

} // namespace

// ---- DashboardCard ----------------------------------------------------------

DashboardCard::DashboardCard(const DashboardCardSpec &spec, QWidget *parent) : QWidget(parent), m_spec(spec)
{
    setObjectName(QStringLiteral("dashboardCard"));
    // A QWidget subclass does not paint a style sheet's background by itself; Qt needs this
    // attribute for the fill to appear.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("dashboardCard"), dashCardShape()));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(14, 12, 14, 14);
    lay->setSpacing(8);
    lay->addWidget(darkText(spec.title.toUpper(), 16, 700, Qt::AlignLeft | Qt::AlignVCenter, this));
    m_chart = chartFor(spec, this);
    lay->addWidget(m_chart);

    auto *table = new QWidget(this);
    table->setObjectName(QStringLiteral("cardTable"));
    table->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(table, ui::CardFrame::look(QStringLiteral("cardTable"), ui::CardFrame::Shape().corners(6).filled(ui::Role::DashTable).outlined(ui::Role::DashCardBorder)));
    // The fixed height keeps the tables of neighbouring cards equally tall however many rows they
    // have; the stretch added last pushes a short table's rows to the top.
    table->setFixedHeight(212);
    auto *tl = new QVBoxLayout(table);
    tl->setContentsMargins(10, 8, 10, 8);
    tl->setSpacing(6);
    auto *head = new QHBoxLayout;
    // Header and rows share the 3 to 2 stretch, which keeps the values under their heading. Change
    // both together.
    head->addWidget(darkText(headerLabel(spec.title), 13, 700, Qt::AlignLeft | Qt::AlignVCenter, table), 3);
    head->addWidget(darkText(spec.valueHeader, 13, 700, Qt::AlignRight | Qt::AlignVCenter, table), 2);
    tl->addLayout(head);
    auto *divider = new QFrame(table);
    divider->setFixedHeight(1);
    ui::setLook(divider, ui::Look().fill(ui::Role::DashRule).noBorder());
    tl->addWidget(divider);
    for (const ui::ChartData &row : spec.rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(new Swatch(row.color, table));
        line->addWidget(darkText(row.label, 13, 400, Qt::AlignLeft | Qt::AlignVCenter, table), 3);
        line->addWidget(darkText(legendValueText(row.value, spec.amount), 13, 500, Qt::AlignRight | Qt::AlignVCenter, table), 2);
        tl->addLayout(line);
    }
    tl->addStretch();
    lay->addWidget(table);
}

// Worked out again from m_spec with the same headerLabel() and legendValueText() calls as the
// constructor, not read back from the widgets. A change to how a row is formatted there has to be
// made here too.
QList<QStringList> DashboardCard::tableRows() const
{
    QList<QStringList> rows{{headerLabel(m_spec.title), m_spec.valueHeader}};
    for (const ui::ChartData &row : m_spec.rows)
        rows.append({row.label, legendValueText(row.value, m_spec.amount)});
    return rows;
}

// ---- RawMaterialCard --------------------------------------------------------

RawMaterialCard::RawMaterialCard(const DatumDeveloperRawMaterialDashboard &grade, QWidget *parent) : QWidget(parent)
{
    // The style set on m_rawList is tied to this object name, so the two must stay the same for
    // the cards to get their fill and outline.
    setObjectName(QStringLiteral("rawMaterialCard"));
    setAttribute(Qt::WA_StyledBackground); // the look comes from the list's style sheet
    setFixedHeight(402);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 14, 12, 12);
    m_layout->setSpacing(20);
    m_title = darkText(QString(), 16, 700, Qt::AlignCenter, this);
    m_layout->addWidget(m_title);
    m_layout->addStretch();
    setGrade(grade);
}

// Runs once from the constructor, with an empty grade when the list's factory makes the card, and
// again whenever the list gives the card a row. On the first run m_view is null, and deleting null
// does nothing.
void RawMaterialCard::setGrade(const DatumDeveloperRawMaterialDashboard &grade)
{
    m_chart = rawMaterialChart(grade);
    m_title->setText(m_chart.title);
    // The chart is drawn for its grade's months and stock: a new grade gets
    // a chart of its own.
    delete m_view;
    ui::ChartOptions o;
    o.legend = true;
    o.legendColor = Qt::white;
    o.axisLabelColor = kAxisText;
    o.barWidth = 0.7; // two columns of 35% each
    m_view = ui::ChartView::groupedColumns(m_chart.months, m_chart.series, o, this);
    m_view->setFixedHeight(300);
    // The title is item 0 and the stretch follows it. Qt takes a deleted widget out of its layout,
    // so index 1 is the place between the two on every call.
    m_layout->insertWidget(1, m_view);
}

// ---- AccountDashboard -------------------------------------------------------

AccountDashboard::AccountDashboard(const QString &projectId, const QString &towerId, const QString &projectName,
                                   QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_projectName(projectName)
{
    setObjectName(QStringLiteral("AccountDashboard"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_header = new HeaderBar(title(), true, this);
    connect(m_header, &HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_header);

    auto *host = new QWidget(this);
    host->setObjectName(QStringLiteral("dashboardBody"));
    host->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(host, ui::Look(QStringLiteral("#dashboardBody")).fill(ui::Role::DashPage));
    m_stack = new QStackedLayout(host);
    m_loadingPage = new QWidget(host);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->addStretch();
    ll->addWidget(new ui::BusyAnimation(true, m_loadingPage), 0, Qt::AlignCenter);
    ll->addStretch();
    m_stack->addWidget(m_loadingPage);

    m_tabsPage = new QWidget(host);
    auto *tl = new QVBoxLayout(m_tabsPage);
    tl->setContentsMargins(0, 14, 0, 0);
    tl->setSpacing(14);
    auto *strip = new QHBoxLayout;
    strip->addStretch();
    for (const QString &caption : {QStringLiteral("Purchase Order"), QStringLiteral("Work Order"), QStringLiteral("Raw Material")}) {
        auto *b = new QPushButton(caption, m_tabsPage);
        ui::TabStrip::styleTab(b, dashTabStyle());
        b->setFixedHeight(38);
        b->setMinimumWidth(150);
        // m_tab holds "PO" for the first tab and the plain caption for the other two. rebuild()
        // makes the same translation when it marks the buttons, so both places must agree.
        const QString tab = caption == QLatin1String("Purchase Order") ? QStringLiteral("PO") : caption;
        connect(b, &QPushButton::clicked, this, [this, tab] { selectTab(tab); });
        m_tabButtons << b;
        strip->addWidget(b);
    }
    strip->addStretch();
    tl->addLayout(strip);
    // The purchase and work order charts, or a card for each raw material in view.
    m_pages = new QStackedWidget(m_tabsPage);
    auto *scroll = new QScrollArea(m_pages);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    ui::setLook(scroll, ui::Look(QStringLiteral("QScrollArea")).clear());
    m_content = new QWidget(scroll);
    m_content->setObjectName(QStringLiteral("dashboardContent"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_content, ui::Look(QStringLiteral("#dashboardContent")).fill(ui::Role::DashPage));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 6, 0, 24);
    m_contentLayout->setSpacing(20);
    scroll->setWidget(m_content);
    m_chartsPage = scroll;
    m_pages->addWidget(scroll);
    m_rawList = new ui::CardScroller(m_pages);
    m_rawList->setObjectName(QStringLiteral("rawMaterialList"));
    m_rawList->setBackground(ui::Theme::color(ui::Role::DashPage));
    m_rawList->setPadding(QMargins(30, 6, 30, 24));
    m_rawList->setSpacing(20);
    m_rawList->setGrid(ui::CardScroller::Grid::shared([](int) { return 3; }, 40));
    // One style for every card.
    ui::setLook(m_rawList, ui::CardFrame::look(QStringLiteral("rawMaterialCard"), dashCardShape()));
    // The factory makes blank cards and the second callback fills a card with the grade at its
    // row. The index test covers a call for a row m_raw does not have, and the cast holds because
    // the factory makes nothing but RawMaterialCard.
    m_rawList->setRowFactory([](QWidget *parent) { return new RawMaterialCard(DatumDeveloperRawMaterialDashboard{}, parent); },
                             [this](QWidget *card, const QVariant &, int index) {
                                 if (index < m_raw.size())
                                     static_cast<RawMaterialCard *>(card)->setGrade(m_raw.at(index));
                             });
    m_pages->addWidget(m_rawList);
    tl->addWidget(m_pages, 1);
    m_stack->addWidget(m_tabsPage);
    lay->addWidget(host, 1);

    // m_loading starts true, so this first rebuild() only marks the tab and shows the loading
    // page. The requests come last because their answers lead back to rebuild(), which uses the
    // widgets made above.
    rebuild();
    loadAllData();
}

// A project named "Alpha" gives "ACCOUNT DASHBOARD - ALPHA"; without a name the dash is left out
// as well.
QString AccountDashboard::title() const
{
    QString t = QStringLiteral("ACCOUNT DASHBOARD");
    if (!m_projectName.isEmpty())
        t += QStringLiteral(" - ") + m_projectName.toUpper();
    return t;
}

// Posts three requests with the same fields. They may end in any order, as each writes only its
// own member; one that fails leaves that member at its default, and its tab still opens.
void AccountDashboard::loadAllData()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId}};
    // Set before the first post, so that even a request ending at once is counted against all
    // three.
    m_pending = 3;
    // Turns null when the dashboard is destroyed, so an answer that comes after the page has
    // closed is dropped instead of touching a dead object.
    QPointer<AccountDashboard> self(this);
    // Each request ends one way or another (answer, refusal, failure); the
    // tabs show once all three have.
    const auto ended = [self](const ui::RoadFailure &) {
        if (self)
            self->requestEnded();
    };
    ui::RequestRoad::post(
        this, kDeveloperPoDashboard, fields, ui::RoadOptions::quiet(),
        [self](const GetDeveloperPoDashboardResponse &r) {
            if (!self)
                return;
            // An answer without data still counts as ended; the tab's cards are then built from an
            // empty Data.
            self->m_po = r.data.value_or(Data{});
            self->requestEnded();
        },
        ended);
    ui::RequestRoad::post(
        this, kDeveloperWoDashboard, fields, ui::RoadOptions::quiet(),
        [self](const GetDeveloperPoDashboardResponse &r) {
            if (!self)
                return;
            self->m_wo = r.data.value_or(Data{});
            self->requestEnded();
        },
        ended);
    ui::RequestRoad::post(
        this, kDeveloperRawMaterialDashboard, fields, ui::RoadOptions::quiet(),
        [self](const GetDeveloperRawMaterialDashboardResponse &r) {
            if (!self)
                return;
            self->m_raw = r.data;
            self->requestEnded();
        },
        ended);
}

// m_pending runs 3, 2, 1, 0, and only the step to 0 opens the tabs. The test for more than 0 makes
// a surplus call do nothing instead of counting below zero.
void AccountDashboard::requestEnded()
{
    if (m_pending > 0 && --m_pending == 0) {
        m_loading = false;
        rebuild();
    }
}

// A tab chosen while loading is remembered and shown once the answers are in. Text that is neither
// "Work Order" nor "Raw Material" brings up the purchase order cards.
void AccountDashboard::selectTab(const QString &tab)
{
    m_tab = tab;
    rebuild();
}

QList<RawMaterialCard *> AccountDashboard::rawMaterialCards() const
{
    if (m_tab != QLatin1String("Raw Material"))
        return {};
    return m_rawList->cardsOf<RawMaterialCard>();
}

// Searches by the text on the button, so the first tab is "Purchase Order" here, not "PO"; null
// when no button carries the caption.
QPushButton *AccountDashboard::tabButton(const QString &caption) const
{
    for (QPushButton *b : m_tabButtons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Besides laying the cards out, this appends them to m_cards, so rebuild() has to empty that list
// before the first row. The cards are children of the row and go when it is deleted.
QWidget *AccountDashboard::cardRow(const QList<DashboardCardSpec> &specs, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(30, 0, 30, 0);
    lay->setSpacing(30);
    for (const DashboardCardSpec &spec : specs) {
        auto *card = new DashboardCard(spec, row);
        m_cards << card;
        lay->addWidget(card, 1, Qt::AlignTop);
    }
    return row;
}

void AccountDashboard::rebuild()
{
    m_stack->setCurrentWidget(m_loading ? m_loadingPage : m_tabsPage);
    // Each button is set from m_tab and not from the click, so a second click on the chosen tab
    // leaves it chosen, and a selectTab() call from code marks the right button.
    for (QPushButton *b : m_tabButtons) {
        const bool on = (b->text() == QLatin1String("Purchase Order") ? QStringLiteral("PO") : b->text()) == m_tab;
        b->setChecked(on);
    }
    // m_cards holds bare pointers to the cards in this layout, so it is emptied before they are
    // cleared away.
    m_cards.clear();
    ui::clearLayout(m_contentLayout);
    if (m_loading)
        return;
    if (m_tab == QLatin1String("Raw Material")) {
        m_pages->setCurrentWidget(m_rawList);
        // Only the count is handed over; the cards read their grades from m_raw by index, so m_raw
        // must be filled before this.
        m_rawList->setRowCount(int(m_raw.size()));
        return;
    }
    m_pages->setCurrentWidget(m_chartsPage);
    m_rawList->setRowCount(0);
    const QList<DashboardCardSpec> specs = m_tab == QLatin1String("Work Order") ? workOrderCards(m_wo) : purchaseOrderCards(m_po);
    // Specs 0 to 2 make the first row and 3 to 5 the second. QList::mid() returns fewer or none
    // when the list is short, so that is no error; a seventh spec would not be shown.
    m_contentLayout->addWidget(cardRow(specs.mid(0, 3), m_content));
    m_contentLayout->addWidget(cardRow(specs.mid(3, 3), m_content));
    m_contentLayout->addStretch();
}


} // namespace orvane::accounts
