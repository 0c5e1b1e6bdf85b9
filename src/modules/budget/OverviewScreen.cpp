/*
 * Shows a project's dashboard: a loading page first, then a scrolling page with a date filter and
 * the module cards. The first show, submit and reset start the loader; its changed signal queues a
 * rebuild, which reads the loader's fields and makes new cards from them. A new window width also
 * leads to a rebuild, since the cards are built for one width. The tenant card is kept apart from
 * m_cards because it outlives the rebuilds.
 */
#include "modules/budget/OverviewScreen.h"

#include "modules/budget/BudgetModuleScreen.h"
#include "modules/budget/OrderModuleCard.h"
#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewLoader.h"
#include "modules/budget/PermissionModuleScreen.h"
#include "modules/budget/RccModuleScreen.h"
#include "modules/budget/SalesModuleScreen.h"
#include "ui/BusyAnimation.h"
#include "ui/DateRangeFilter.h"
#include "ui/FlowLayout.h"
#include "ui/Navigator.h"
#include "modules/tenants/Tenants.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcOverviewScreen, "orvane.overview")

namespace orvane::budget::overview {

namespace {
// Just the exact text "1" switches a card on; an absent flag, "0" or "true" leaves it out.
bool overviewActive(const std::optional<QString> &flag) { return flag && *flag == QLatin1String("1"); }
} // namespace

OverviewScreen::OverviewScreen(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_loader(new OverviewLoader(this, context))
{
    setObjectName(QStringLiteral("OverviewScreen"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#OverviewScreen")).fill(ui::Role::DarkPage));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::TitleBar(title(), this);
    connect(m_bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_bar);

    m_stack = new QStackedWidget(this);
    lay->addWidget(m_stack, 1);

    auto *loadingPage = new QWidget(m_stack);
    loadingPage->setObjectName(QStringLiteral("overviewLoading"));
    auto *ll = new QVBoxLayout(loadingPage);
    ll->addStretch(1);
    auto *busy = new ui::BusyAnimation(true, loadingPage);
    busy->setFixedSize(100, 100);
    ll->addWidget(busy, 0, Qt::AlignCenter);
    ll->addStretch(1);
    m_stack->addWidget(loadingPage);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("overviewScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("overviewBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(body, ui::Look(QStringLiteral("#overviewBody")).fill(ui::Role::DarkPage));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(24, 16, 24, 24);
    bl->setSpacing(16);
    auto *heading = cardText(QStringLiteral("OVERVIEW"), cardStyle(22, Qt::white, 700, Qt::AlignCenter), body,
                             QStringLiteral("overviewHeading"));
    heading->setFixedHeight(40);
    bl->addWidget(heading);

    // The filter row on a white strip, so its black and outlined buttons read as they do elsewhere.
    auto *filterBox = new ui::CardFrame(QStringLiteral("overviewFilter"),
                                        ui::CardFrame::Shape().corners(8).filled(ui::Role::Surface).noBorder(), body);
    filterBox->setAttribute(Qt::WA_StyledBackground);
    // 1000 wide, or as wide as the page when it is narrower.
    filterBox->setMaximumWidth(1000);
    filterBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *fl = new QVBoxLayout(filterBox);
    fl->setContentsMargins(8, 4, 8, 4);
    m_filter = new ui::DateRangeFilter(QStringLiteral("dd-MM-yyyy"), filterBox);
    fl->addWidget(m_filter);
    bl->addWidget(filterBox, 0, Qt::AlignHCenter);
    connect(m_filter, &ui::DateRangeFilter::submitClicked, this, &OverviewScreen::submit);
    connect(m_filter, &ui::DateRangeFilter::resetClicked, this, &OverviewScreen::reset);

    m_cardsBox = new QWidget(body);
    m_cardsBox->setObjectName(QStringLiteral("overviewCards"));
    m_flow = new ui::FlowLayout(m_cardsBox, 24, 24);
    m_flow->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(m_cardsBox);
    bl->addStretch(1);
    m_scroll->setWidget(body);
    m_stack->addWidget(m_scroll);
    m_stack->setCurrentIndex(0);

    connect(m_loader, &OverviewLoader::changed, this, &OverviewScreen::scheduleRebuild);
}

QString OverviewScreen::title() const { return ui::projectTowerTitle(m_context.projectName, m_context.towerName); }

// Tells whether the first rebuild is still to come, not whether requests are running. The loading
// page has index 0 because it is added to the stack first, and nothing here goes back to it: after
// submit or reset the former cards stay visible until new ones are built.
bool OverviewScreen::isLoading() const { return m_stack->currentIndex() == 0; }

// Qt sends a show event again when a hidden page comes back, so m_started lets the first one fetch
// and keeps later ones from asking again.
void OverviewScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_started)
        return;
    m_started = true;
    m_loader->fetchAll();
}

void OverviewScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A change of height alone needs no new cards. While requests run nothing is queued, as
    // rebuild would turn back anyway and reads the width afresh once it does run.
    if (!m_loader->loading() && windowWidth() != m_builtWidth)
        scheduleRebuild();
}

// The width of the top-level window, not of this page. Cards work out their sizes from it, such as
// the permission chart's windowWidth / 3 - 70: 430 for a window of 1500.
int OverviewScreen::windowWidth() const { return window() ? window()->width() : width(); }

void OverviewScreen::submit()
{
    // The texts are handed over before fetchAll, so the new requests start with the new dates.
    m_loader->setDateTexts(m_filter->fromText(), m_filter->toText());
    m_loader->fetchAll();
}

void OverviewScreen::reset()
{
    // The fields empty; the dates last chosen stay as the pickers' starting dates.
    m_filter->emptyFields();
    m_loader->setDateTexts(QString(), QString());
    m_loader->fetchAll();
}

void OverviewScreen::scheduleRebuild()
{
    // Answers that arrive together are shown in one rebuild.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change reported while the cards are being made
        // queues another one instead of being lost.
        m_rebuildPending = false;
        rebuild();
    });
}

// The names are read from the "card" property, as PermissionModuleScreen sets it on itself. The
// tenant card is not in m_cards, so its name is added separately, last as on the page.
QStringList OverviewScreen::cardNames() const
{
    QStringList names;
    for (QWidget *c : m_cards)
        names << c->property("card").toString();
    if (m_tenantCard)
        names << QStringLiteral("TenantOverViewPage");
    return names;
}

QWidget *OverviewScreen::card(const QString &name) const
{
    if (name == QLatin1String("TenantOverViewPage"))
        return m_tenantCard;
    for (QWidget *c : m_cards)
        if (c->property("card").toString() == name)
            return c;
    return nullptr;
}

// Makes the module cards anew instead of updating them. When it turns back because the loader is
// busy, page and old cards stay untouched and a later call has to do the work.
void OverviewScreen::rebuild()
{
    if (m_loader->loading())
        return;
    m_stack->setCurrentIndex(1);
    const int w = windowWidth();
    m_builtWidth = w;

    // Take every card out; the tenant card keeps its own figures and goes back last.
    while (QLayoutItem *item = m_flow->takeAt(0))
        delete item;
    // Deleting a layout item does not delete its widget, so the cards need their own removal.
    // deleteLater waits for the event loop, so a card still handling an event is not destroyed
    // beneath it.
    for (QWidget *c : std::as_const(m_cards))
        c->deleteLater();
    m_cards.clear();

    // The six module cards get an empty tower id when there is none.
    ProjectContext ctx = m_context;
    const OverviewLoader &l = *m_loader;
    // The blocks run in display order. Here flag and figures come in separate records: with
    // overviewRcc active but no rccModel the card still appears, with empty lists.
    if (l.overviewRcc && overviewActive(l.overviewRcc->is_active)) {
        RccModuleScreen::Values v;
        if (l.rccModel) {
            v.line_chart = l.rccModel->line_chart;
            v.slab_speed = l.rccModel->slab_speed.value_or(QString());
            v.slab_consumption = l.rccModel->slab_consumption;
            v.last_update = l.rccModel->last_update;
        } else {
            v.line_chart = QList<LineChart>{};
            v.slab_consumption = QList<SlabConsumption>{};
            v.last_update = QList<QString>{};
        }
        m_cards << new RccModuleScreen(v, ctx, w, m_cardsBox);
    }
    if (l.poModule && overviewActive(l.poModule->is_active)) {
        OrderModuleCard::Values v;
        v.total_open_po = l.poModule->total_open_po;
        v.total_issued_po = l.poModule->total_issued_po;
        v.last_update = l.poModule->last_update;
        v.total_due = l.poPaymentDue;
        v.total_paid = l.poTotalPaid;
        v.balance = l.poBalance;
        m_cards << new POModuleScreen(v, ctx, w, m_cardsBox);
    }
    if (l.woModule && overviewActive(l.woModule->is_active)) {
        OrderModuleCard::Values v;
        v.total_open_po = l.woModule->total_open_po;
        v.total_issued_po = l.woModule->total_issued_po;
        v.total_due = l.woModule->total_due;
        v.last_update = l.woModule->last_update;
        v.total_paid = l.woTotalPaid;
        // Unlike the purchase card, which gets the loader's balance, this one is given the fixed
        // text "0".
        v.balance = QStringLiteral("0");
        m_cards << new WorkOrderScreen(v, ctx, w, m_cardsBox);
    }
    if (l.overviewPermission && overviewActive(l.overviewPermission->is_active)) {
        // Filled by position, so the order must stay that of the fields in Values. latest_issued
        // and pending have the same type, so the compiler would accept them swapped.
        PermissionModuleScreen::Values v{l.pieChart, l.latestIssued, l.expired, l.pending};
        m_cards << new PermissionModuleScreen(v, ctx, w, m_cardsBox);
    }
    if (l.budgetModule && overviewActive(l.budgetModule->is_active)) {
        BudgetModuleScreen::Values v;
        v.half_pie_value = l.budgetModule->half_pie_value;
        v.total_budget = l.budgetModule->total_budget;
        v.total_spend = l.budgetModule->total_spend;
        v.raw_material_over_budget = l.budgetModule->raw_material_over_budget;
        v.contract_over_budget = l.budgetModule->contract_over_budget;
        v.poLines = l.poBudgetLines;
        v.woLines = l.woBudgetLines;
        m_cards << new BudgetModuleScreen(v, ctx, w, m_cardsBox);
    }
    if (l.salesModule && overviewActive(l.salesModule->is_active))
        m_cards << new SalesModuleScreen(*l.salesModule, ctx, w, m_cardsBox);
    // These enter the emptied layout before the tenant card, which keeps that one last. show is
    // needed because Qt leaves a child hidden when it is added to a parent already visible.
    for (QWidget *c : std::as_const(m_cards)) {
        m_flow->addWidget(c);
        c->show();
    }

    // The tenant card is made once: it asks its own figures.
    if (!m_tenantAsked) {
        // Set before the attempt and not reset, so a card that cannot be made is not asked for
        // again at the next rebuild.
        m_tenantAsked = true;
        m_tenantCard = ui::ScreenRegistry::instance().create(tenants::TenantOverviewArgs{}, m_context);
        if (m_tenantCard)
            m_tenantCard->setParent(m_cardsBox);
        else
            qCInfo(lcOverviewScreen) << "no tenant dashboard card registered";
    }
    // The emptying above took this card's layout item too, so it is added again at each rebuild.
    // The QPointer makes the test fail if the card has been destroyed meanwhile.
    if (m_tenantCard) {
        m_flow->addWidget(m_tenantCard);
        m_tenantCard->show();
    }
    m_cardsBox->updateGeometry();
}

} // namespace orvane::budget::overview
