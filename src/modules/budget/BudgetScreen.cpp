/*
 * Shows a project's budget and rebuilds its widgets from the last answer kept in memory. A fetch
 * sends the project, the tower and the filter's dates; its success handler copies the answer into
 * members, from which the body and the summary are built anew. Taps that fold a card or the
 * summary only change a member and rebuild, with no request. A group's position ties together the
 * backend's list, the card and the screen it opens, so their order must agree. The layouts must
 * exist before the first rebuild, and the filter before the first fetch.
 */
#include "modules/budget/BudgetScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/budget/AutoRecon.h"
#include "modules/budget/BudgetCard.h"
#include "modules/budget/BudgetCategories.h"
#include "modules/budget/BudgetWidgets.h"
#include "modules/budget/OverBudgetScreen.h"
#include "modules/budget/StatutoryCostScreen.h"
#include "modules/budget/BudgetRecords.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

namespace orvane::budget {

namespace {
// An unset date becomes a null string, so its field still stands in the request, with no text in
// it.
QString apiDate(const std::optional<QDate> &d) { return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
} // namespace

// The index in this table is the group's position everywhere: in the answer's list, in m_openGroup
// and in the switch of openGroupScreen(). Moving or inserting a row means changing that switch
// too. The over-budget rows have no status of their own: position 3 follows the budget status like
// position 0, and position 4 the contract status like position 1.
const QList<BudgetScreen::GroupSlot> &BudgetScreen::groupSlots()
{
    static const QList<GroupSlot> table = {
        {"Raw Materials", GroupSlot::Budget},
        {"Contracts", GroupSlot::Contract},
        {"Statutory Cost", GroupSlot::Statutory},
        {"Raw Materials Over Budget", GroupSlot::Budget},
        {"Contracts Over Budget", GroupSlot::Contract},
    };
    return table;
}

BudgetScreen::BudgetScreen(const NotificationArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_projectId(args.project_id), m_towerId(args.response.towar_id),
      m_projectName(args.project_name), m_towerName(args.towar_name)
{
    setObjectName(QStringLiteral("BudgetScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#BudgetScreen")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    m_bar = new ui::ViewerTitleBar(title(), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_bar);

    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 600;
    hs.align = Qt::AlignCenter;
    auto *heading = new ui::AppText(QStringLiteral("BUDGET"), hs, this);
    heading->setObjectName(QStringLiteral("budgetHeading"));
    heading->setFixedHeight(40);
    lay->addWidget(heading);
    m_towerRule = rule(this);
    lay->addWidget(m_towerRule);

    m_filter = new DateRangeFilter(QStringLiteral("yyyy/M/d"), this);
    connect(m_filter, &DateRangeFilter::submitClicked, this, &BudgetScreen::submitFilter);
    connect(m_filter, &DateRangeFilter::resetClicked, this, &BudgetScreen::resetFilter);
    lay->addWidget(m_filter);
    lay->addWidget(rule(this));

    auto *scroll = new QScrollArea(this);
    // The failure handler in fetchProjectBudget() finds the scroll area by this name, so the two
    // strings must change together.
    scroll->setObjectName(QStringLiteral("budgetScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_body = new QWidget(scroll);
    m_body->setObjectName(QStringLiteral("budgetBody"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_body, ui::Look(QStringLiteral("#budgetBody")).fill(ui::Role::Surface));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(40, 6, 40, 20);
    m_bodyLayout->setSpacing(0);
    scroll->setWidget(m_body);
    lay->addWidget(scroll, 1);

    m_summary = new QWidget(this);
    m_summary->setObjectName(QStringLiteral("summaryPanel"));
    m_summaryLayout = new QVBoxLayout(m_summary);
    m_summaryLayout->setContentsMargins(0, 0, 0, 0);
    m_summaryLayout->setSpacing(0);
    lay->addWidget(m_summary);

    // Both rebuilds run before there is an answer: the statuses start as empty strings, so the
    // body is Empty, and the summary is filled from a default-made answer.
    rebuildBody();
    rebuildSummary();
    // The figures are asked for once the screen has been drawn.
    QTimer::singleShot(0, this, [this] { fetchProjectBudget(); });
}

QString BudgetScreen::title() const { return projectTowerCaption(m_projectName, m_towerName); }

std::optional<QString> BudgetScreen::statusOf(GroupSlot::Status s) const
{
    switch (s) {
    case GroupSlot::Budget:
        return m_budgetStatus;
    case GroupSlot::Contract:
        return m_contractStatus;
    case GroupSlot::Statutory:
        return m_statutoryStatus;
    }
    return std::nullopt;
}

// Picks the state from the three statuses: one "2" is enough for cards, else one empty string
// gives the empty body, and the rest is under review. So "2", "", "1" gives Cards, "1", "", "1"
// gives Empty, and "1", nullopt, "1" gives UnderReview, since a missing status matches neither
// test. With the empty check first, one blank status would hide groups that stand at "2".
BudgetScreen::Body BudgetScreen::body() const
{
    const QList<std::optional<QString>> statuses = {m_budgetStatus, m_contractStatus, m_statutoryStatus};
    const auto any = [&statuses](const char *value) {
        for (const auto &s : statuses)
            if (s && *s == QLatin1String(value))
                return true;
        return false;
    };
    if (any("2"))
        return Body::Cards;
    if (any(""))
        return Body::Empty;
    return Body::UnderReview;
}

bool BudgetScreen::groupShown(int position) const
{
    // A short group list shows the groups it has: positions past its end stay out.
    if (position < 0 || position >= groupSlots().size() || position >= m_groups.size())
        return false;
    // The title is compared exactly, case included, so a list that arrives in another order hides
    // the groups that are out of place instead of drawing them under the wrong position. A missing
    // status never equals "2".
    const GroupSlot &slot = groupSlots().at(position);
    return m_groups.at(position).title == QLatin1String(slot.title) && statusOf(slot.status) == QLatin1String("2");
}

// True until an answer comes, then only if the latest answer has towers. The "All Tower" entry
// does not blur this, as it is added only to a list that is not empty.
bool BudgetScreen::towerRuleShown() const { return !m_answer || !m_towers.isEmpty(); }

// Asks for the figures with the filter's dates as they stand at this moment. It runs after
// construction, on submit and reset, on a retry and when a group screen closes. A success replaces
// the answer and all that is derived from it; a failure after an earlier answer changes nothing,
// so the old figures stay on screen.
void BudgetScreen::fetchProjectBudget()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("start_date"), apiDate(m_filter->fromDate())},
                            {QStringLiteral("end_date"), apiDate(m_filter->toDate())},
                            {QStringLiteral("towar_id"), m_towerId}};
    // The reply can come after the screen is gone; this pointer is null by then, and both handlers
    // and the retry test it before touching a member.
    QPointer<BudgetScreen> self(this);
    ui::RequestRoad::post(this, kGetProjectBudget, fields, ui::RoadOptions{},
                                                 [self](const ProjectBudgetResponse &r) {
                                                     if (!self)
                                                         return;
                                                     self->m_answer = r;
                                                     self->m_groups = r.final_budget_result;
                                                     self->m_towers = r.towar_list;
                                                     self->m_budgetStatus = r.budget_status;
                                                     self->m_contractStatus = r.contract_status;
                                                     self->m_statutoryStatus = r.statutory_status;
                                                     if (!self->m_towers.isEmpty())
                                                         self->m_towers.prepend(TowarList{QString(), QStringLiteral("All Tower")});
                                                     // A failed first request may have hidden the panel.
                                                     self->m_summary->show();
                                                     self->rebuildBody();
                                                     self->rebuildSummary();
                                                 },
                                                 [self](const ui::RoadFailure &f) {
                                                     // No budget yet and no answer: say so, not a budget of zeros.
                                                     if (!self || self->m_answer || !ui::FailurePanel::noAnswer(f))
                                                         return;
                                                     self->m_summary->hide();
                                                     ui::FailurePanel::cover(
                                                         self->findChild<QWidget *>(QStringLiteral("budgetScroll")), f,
                                                         [self] {
                                                             if (self)
                                                                 self->fetchProjectBudget();
                                                         },
                                                         QStringLiteral("The budget could not be loaded."));
                                                 });
}

void BudgetScreen::rebuildBody()
{
    // The pointers are dropped before the layout is emptied, so cards() and autoRecoButton() do
    // not hand out widgets of the former body. m_autoReco stays null unless the body is Cards.
    m_cards.clear();
    m_autoReco = nullptr;
    ui::clearLayout(m_bodyLayout);
    m_towerRule->setVisible(towerRuleShown());

    switch (body()) {
    case Body::Cards: {
        for (int i = 0; i < groupSlots().size(); ++i) {
            if (!groupShown(i))
                continue;
            // The card gets its table position, not a count of the cards: with only groups 0 and 2
            // shown, m_cards holds two cards and the second stands for position 2. toggleGroup()
            // and openGroupScreen() work on table positions.
            auto *card = new BudgetCard(i, m_groups.at(i), m_openGroup == i, m_body);
            connect(card, &BudgetCard::toggleRequested, this, &BudgetScreen::toggleGroup);
            connect(card, &BudgetCard::openRequested, this, &BudgetScreen::openGroupScreen);
            m_cards << card;
            m_bodyLayout->addWidget(card);
        }
        m_bodyLayout->addSpacing(24);
        const ui::ButtonShape shape = ui::ButtonShape()
                                          .sized(200, 50)
                                          .corners(10)
                                          .pad(0, 0)
                                          .text(ui::Theme::Size::Subtitle)
                                          .pressed(ui::Role::PrimaryPressed);
        m_autoReco = new ui::PrimaryButton(QStringLiteral("Auto Reco"), m_body, {}, shape);
        m_autoReco->setObjectName(QStringLiteral("autoReco"));
        connect(m_autoReco, &QPushButton::clicked, this, &BudgetScreen::openAutoRecon);
        m_bodyLayout->addWidget(m_autoReco, 0, Qt::AlignHCenter);
        m_bodyLayout->addStretch(1);
        break;
    }
    case Body::Empty: {
        auto *empty = new ui::AppText(QString(), 18, m_body);
        empty->setObjectName(QStringLiteral("emptyBody"));
        m_bodyLayout->addStretch(1);
        m_bodyLayout->addWidget(empty);
        m_bodyLayout->addStretch(1);
        break;
    }
    case Body::UnderReview: {
        ui::AppText::Style s;
        s.fontSize = 18;
        s.weight = 600;
        s.align = Qt::AlignCenter;
        s.wrap = true;
        auto *review = new ui::AppText(QStringLiteral("Budget is under review and yet to be approved."), s, m_body);
        review->setObjectName(QStringLiteral("underReview"));
        m_bodyLayout->addStretch(1);
        m_bodyLayout->addWidget(review);
        m_bodyLayout->addStretch(1);
        break;
    }
    }
}

void BudgetScreen::rebuildSummary()
{
    // The text copy is emptied with the layout and refilled by addRow, so summaryRows() matches
    // the rows on screen: one when folded, four when unfolded.
    m_summaryRows.clear();
    ui::clearLayout(m_summaryLayout);
    // The height is fixed for each state, so a new row must be allowed for here: the 80 extra
    // pixels (204 - 124) are for the three further rows and their rule.
    m_summary->setFixedHeight(m_summaryOpen ? 204 : 124);
    const ProjectBudgetResponse a = m_answer.value_or(ProjectBudgetResponse{});

    m_summaryLayout->addStretch(1);
    m_summaryLayout->addWidget(rule(m_summary));
    auto *toggle = new QToolButton(m_summary);
    toggle->setObjectName(QStringLiteral("summaryArrow"));
    toggle->setAutoRaise(true);
    toggle->setCursor(Qt::PointingHandCursor);
    // One icon serves both states: turned half round it points up while the panel is folded, the
    // way the panel will grow.
    QPixmap arrow = ui::iconPixmap(QStringLiteral("chevron-down"), 24, Qt::black);
    if (!m_summaryOpen)
        arrow = arrow.transformed(QTransform().rotate(180));
    toggle->setIcon(QIcon(arrow));
    toggle->setIconSize(QSize(24, 24));
    toggle->setFixedSize(32, 22);
    toggle->setToolTip(m_summaryOpen ? QStringLiteral("View Less") : QStringLiteral("View More"));
    toggle->setAccessibleName(toggle->toolTip());
    connect(toggle, &QToolButton::clicked, this, &BudgetScreen::toggleSummary);
    m_summaryLayout->addWidget(toggle, 0, Qt::AlignHCenter);
    ui::AppText::Style vs;
    vs.fontSize = 10;
    vs.align = Qt::AlignCenter;
    auto *more = new ui::AppText(m_summaryOpen ? QStringLiteral("View Less") : QStringLiteral("View More"), vs, m_summary);
    more->setObjectName(QStringLiteral("summaryCaption"));
    m_summaryLayout->addWidget(more);

    // Adds the row and records its texts together; the amount is formatted once, so the label and
    // the record hold the same string.
    const auto addRow = [this](const QString &label, const std::optional<QString> &amount, const QColor &amountColor) {
        auto *row = new QWidget(m_summary);
        row->setObjectName(QStringLiteral("summaryRow"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(40, 4, 40, 4);
        ui::AppText::Style ls;
        ls.fontSize = 16;
        auto *l = new ui::AppText(label, ls, row);
        ls.align = Qt::AlignRight | Qt::AlignVCenter;
        ls.weight = 600;
        ls.color = amountColor;
        const QString text = formatToIndianStandardText(amount);
        auto *v = new ui::AppText(text, ls, row);
        v->setObjectName(QStringLiteral("summaryAmount"));
        rl->addWidget(l, 1);
        rl->addWidget(v);
        m_summaryLayout->addWidget(row);
        m_summaryRows << QStringList{label, text};
    };
    if (m_summaryOpen) {
        addRow(QStringLiteral("Total Paid"), a.total_paid, Qt::black);
        addRow(QStringLiteral("Total Cost to incur"), a.total_cost_to_incur, Qt::black);
        addRow(QStringLiteral("Total OverBudget Cost"), a.total_over_budget_cost, ui::Theme::color(ui::Role::Danger));
        m_summaryLayout->addWidget(rule(m_summary));
    }
    addRow(QStringLiteral("Total Estimated Cost"), a.total_cost, Qt::black);

    m_costPerSqft = QStringLiteral("Live Cost Per Sqr.Ft : ") + formatToIndianStandardText(a.cost_per_sqft);
    auto *strip = new QWidget(m_summary);
    strip->setObjectName(QStringLiteral("costStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(strip, ui::Look(QStringLiteral("#costStrip")).fill(ui::Role::Primary));
    strip->setFixedHeight(36);
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(10, 0, 10, 0);
    ui::AppText::Style cs;
    cs.fontSize = 16;
    cs.weight = 600;
    cs.color = Qt::white;
    cs.align = Qt::AlignCenter;
    auto *cost = new ui::AppText(m_costPerSqft, cs, strip);
    cost->setObjectName(QStringLiteral("costPerSqft"));
    sl->addWidget(cost);
    m_summaryLayout->addWidget(strip);
}

QList<QStringList> BudgetScreen::summaryRows() const { return m_summaryRows; }
QString BudgetScreen::costPerSqftText() const { return m_costPerSqft; }

void BudgetScreen::toggleGroup(int position)
{
    // Tapping the open group closes it and tapping another moves the mark: with 1 open, a tap on 1
    // gives -1 and a tap on 3 gives 3. A single index means at most one open card, and it outlives
    // a new fetch because only this method writes it.
    m_openGroup = m_openGroup == position ? -1 : position;
    rebuildBody();
}

void BudgetScreen::toggleSummary()
{
    m_summaryOpen = !m_summaryOpen;
    rebuildSummary();
}

void BudgetScreen::openGroupScreen(int position)
{
    // The same test that decides which cards are drawn; it also makes sure that position is a
    // valid index for m_groups.at() below.
    if (!groupShown(position))
        return;
    ProjectContext ctx;
    ctx.projectId = m_projectId;
    ctx.towerId = m_towerId;
    ctx.projectName = m_projectName;
    const FinalBudgetResult &group = m_groups.at(position);
    QWidget *screen = nullptr;
    // Positions 0 and 1 hand on the breakdown already fetched with the group; the other three pass
    // the context and captions but no figures.
    switch (position) {
    case 0:
        screen = new BudgetCategories(BudgetCategories::Kind::RawMaterial, ctx, group.arr_budget_cost);
        break;
    case 1:
        screen = new BudgetCategories(BudgetCategories::Kind::Contract, ctx, group.arr_budget_cost);
        break;
    case 2:
        screen = new StatutoryCostScreen(ctx, QString(), QStringLiteral("CONTRACTS"));
        break;
    case 3:
        screen = new OverBudgetScreen(OverBudgetScreen::Kind::RawMaterial, ctx, QString(), QStringLiteral("Over Budget"));
        break;
    case 4:
        screen = new OverBudgetScreen(OverBudgetScreen::Kind::Contract, ctx, QString(), QStringLiteral("CONTRACTS"));
        break;
    // Not reached while the table has five rows; it keeps a null screen from being pushed if a row
    // is added without a case.
    default:
        return;
    }
    // This screen may be destroyed while the other is open. The value handed back is ignored, and
    // the figures are fetched again whatever it holds.
    QPointer<BudgetScreen> self(this);
    ui::Navigator::instance().push(screen, [self](const QVariant &) {
        if (self)
            self->fetchProjectBudget();
    });
}

void BudgetScreen::openAutoRecon()
{
    ProjectContext ctx;
    ctx.projectId = m_projectId;
    ctx.towerId = m_towerId;
    ctx.projectName = m_projectName;
    ctx.towerName = m_towerName;
    // Bank reconciliation keeps its own range; coming back fetches nothing.
    ui::Navigator::instance().push(new AutoRecon(ctx));
}

void BudgetScreen::submitFilter()
{
    // Both ends are needed; with one missing, the click does nothing and the current figures stay.
    if (!m_filter->fromDate() || !m_filter->toDate())
        return;
    fetchProjectBudget();
}

void BudgetScreen::resetFilter()
{
    // Cleared first, because the fetch reads the dates from the filter and would otherwise send
    // the old range.
    m_filter->clear();
    fetchProjectBudget();
}

} // namespace orvane::budget
