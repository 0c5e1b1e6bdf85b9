/*
 * Shows a project's profit and loss as up to two costing cards in a scroll area, with a result bar
 * below it. fetchProfitLoss posts the user, project and tower ids; an answer replaces the four
 * stored parts and calls rebuild, which makes the cards and result lines from them. A tap on a
 * card leads to the project budget or the sales home. The budget details are not drawn: they
 * decide whether the budget may be opened.
 */
#include "modules/budget/ProfitAndLoss.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/budget/BudgetWidgets.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/RequestRoad.h"
#include "modules/sales/Sales.h"
#include "modules/budget/ProfitLossRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QLoggingCategory>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcProfitLoss, "orvane.budget.pnl")

namespace orvane::budget {

ProfitAndLoss::ProfitAndLoss(const ProjectContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("ProfitAndLoss"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#ProfitAndLoss")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::ViewerTitleBar(title(), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] {
        // Pops just when another page lies beneath, so the bottom page of the stack is not taken
        // away.
        if (ui::Navigator::instance().depth() > 1)
            ui::Navigator::instance().popPage(this);
    });
    lay->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pnlScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("pnlBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(body, ui::Look(QStringLiteral("#pnlBody")).fill(ui::Role::Surface));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(40, 0, 40, 24);
    bl->setSpacing(0);
    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 600;
    hs.align = Qt::AlignCenter;
    auto *heading = new ui::AppText(QStringLiteral("PROFIT & LOSS"), hs, body);
    heading->setObjectName(QStringLiteral("pnlHeading"));
    heading->setFixedHeight(50);
    bl->addWidget(heading);
    bl->addWidget(rule(body, ui::Theme::color(ui::Role::BudgetRule)));
    m_content = new QWidget(body);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    bl->addWidget(m_content);
    bl->addStretch(1);
    scroll->setWidget(body);
    lay->addWidget(scroll, 1);

    // Added to the outer layout, not to the scrolled body, so the result stays in view while the
    // cards scroll.
    m_resultBar = new QWidget(this);
    m_resultBar->setObjectName(QStringLiteral("pnlResult"));
    m_resultBar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_resultBar, ui::Look(QStringLiteral("#pnlResult")).fill(ui::Role::Primary));
    m_resultLayout = new QVBoxLayout(m_resultBar);
    m_resultLayout->setContentsMargins(20, 10, 20, 10);
    m_resultLayout->setSpacing(4);
    lay->addWidget(m_resultBar);

    // Runs on empty lists here, which hides the result bar, so no blank coloured strip shows while
    // the answer is awaited.
    rebuild();
    // The request starts from the event loop, after the constructor has returned. With `this` as
    // context it is dropped if the page is destroyed before then.
    QTimer::singleShot(0, this, [this] { fetchProfitLoss(); });
}

QString ProfitAndLoss::title() const { return projectTowerCaption(m_context.projectName, m_context.towerName); }

void ProfitAndLoss::fetchProfitLoss()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The answer may come after the page is closed. The callbacks hold this guarded pointer, which
    // turns null with the page, and test it before touching a member.
    QPointer<ProfitAndLoss> self(this);
    ui::RequestRoad::post(this, kGetProfitabilityList, fields,
                                                      ui::RoadOptions{},
                                                      [self](const ResponseProfitLossResponse &r) {
                                                          if (!self)
                                                              return;
                                                          // The four parts are replaced before the single
                                                          // rebuild, so the page does not mix figures of two
                                                          // answers. The failure callback leaves them as they
                                                          // were.
                                                          self->m_budgetDetails = r.budget_details;
                                                          self->m_project = r.project_costly;
                                                          self->m_inventory = r.inventry_costly;
                                                          self->m_results = r.result_costly;
                                                          self->rebuild();
                                                      },
                                                      [self](const ui::RoadFailure &f) {
                                                          // No figures came: say so instead of an empty statement.
                                                          if (self && ui::FailurePanel::noAnswer(f))
                                                              ui::FailurePanel::cover(
                                                                  self->findChild<QWidget *>(QStringLiteral("pnlScroll")), f,
                                                                  [self] {
                                                                      // The retry runs later still, when the page may be
                                                                      // gone, so it makes its own test.
                                                                      if (self)
                                                                          self->fetchProfitLoss();
                                                                  },
                                                                  QStringLiteral("The profit and loss could not be loaded."));
                                                      });
}

// Adds the heading and the card to the end of m_contentLayout itself; the card is returned for
// connecting its tap, not for placing. Calls must therefore come in display order.
TapPanel *ProfitAndLoss::costingCard(const QString &heading, const QList<InventryCostly> &lines, QWidget *parent)
{
    ui::AppText::Style hs;
    hs.fontSize = 16;
    hs.weight = 600;
    auto *title = new ui::AppText(heading, hs, parent);
    title->setObjectName(QStringLiteral("costingHeading"));
    title->setFixedHeight(44);
    m_contentLayout->addWidget(title);
    auto *card = new TapPanel(parent);
    card->setObjectName(QStringLiteral("costingCard"));
    card->setAccessibleName(heading);
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("costingCard"), ui::CardFrame::Shape().outlined(ui::Role::BudgetRule)));
    auto *cl = new QVBoxLayout(card);
    cl->setContentsMargins(18, 8, 18, 8);
    cl->setSpacing(0);
    for (int i = 0; i < lines.size(); ++i) {
        // Rules go between rows, not around them: three lines get two.
        if (i > 0)
            cl->addWidget(rule(card, ui::Theme::color(ui::Role::Divider)));
        auto *row = ui::rowThreeText(lines.at(i).title.value_or(QString()), formatToIndianStandardText(lines.at(i).totalcost),
                                     {}, card);
        // Mouse events pass through the row to the card beneath it, so a click on a figure counts
        // as a tap on the card.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (row->layout())
            row->layout()->setContentsMargins(0, 10, 0, 10);
        cl->addWidget(row);
    }
    m_contentLayout->addWidget(card);
    return card;
}

void ProfitAndLoss::rebuild()
{
    // Reset before the layout is cleared: when a new answer has an empty list no card is made for
    // it, and the pointer would otherwise still name the former one.
    m_projectCard = nullptr;
    m_inventoryCard = nullptr;
    ui::clearLayout(m_contentLayout);
    if (!m_project.isEmpty()) {
        m_contentLayout->addSpacing(10);
        m_projectCard = costingCard(QStringLiteral("PROJECT COSTING"), m_project, m_content);
        connect(m_projectCard, &TapPanel::tapped, this, &ProfitAndLoss::openProjectCosting);
    }
    // This gap is added with or without a project card, so the inventory heading keeps its
    // distance from the rule when it stands alone.
    m_contentLayout->addSpacing(24);
    if (!m_inventory.isEmpty()) {
        m_inventoryCard = costingCard(QStringLiteral("INVENTORY SALES COSTING"), m_inventory, m_content);
        connect(m_inventoryCard, &TapPanel::tapped, this, &ProfitAndLoss::openInventoryCosting);
    }

    m_resultLines.clear();
    ui::clearLayout(m_resultLayout);
    // The result holds the gross line and, normally, the per square foot line;
    // a result of one entry shows the gross line alone.
    if (!m_results.isEmpty())
        m_resultLines << QStringLiteral("GROSS PROFIT / LOSS : ") + formatToIndianStandardText(m_results.at(0).totalcost);
    // The lines go by position in the list, and entries after the second are not shown.
    if (m_results.size() > 1)
        m_resultLines << QStringLiteral("Per Sq ft : ") + formatToIndianStandardText(m_results.at(1).totalcost);
    for (const QString &line : std::as_const(m_resultLines)) {
        ui::AppText::Style s;
        s.fontSize = 17;
        s.weight = 600;
        s.color = Qt::white;
        s.align = Qt::AlignCenter;
        auto *t = new ui::AppText(line, s, m_resultBar);
        t->setObjectName(QStringLiteral("resultLine"));
        m_resultLayout->addWidget(t);
    }
    // With no result entries there are no lines, and the whole bar goes away instead of standing
    // empty.
    m_resultBar->setVisible(!m_resultLines.isEmpty());
}

void ProfitAndLoss::openProjectCosting()
{
    // Just the exact status "2" opens the budget. Missing details or another status lead to the
    // message, and no page is pushed.
    if (!m_budgetDetails || m_budgetDetails->budget_status != QLatin1String("2")) {
        ui::PlainDialog::show(this, QStringLiteral("You don't have an access to this module"), {}, QStringLiteral("Okay"));
        return;
    }
    NotificationArgs args;
    args.project_id = m_context.projectId;
    args.project_name = m_context.projectName;
    args.towar_name = m_context.towerName;
    args.response.towar_id = m_context.towerId;
    ui::Navigator::instance().pushNamed(QStringLiteral("/budgetScreen"), args);
}

void ProfitAndLoss::openInventoryCosting()
{
    // A copy, so that the origin set for the sales home stays out of this page's own context,
    // which later taps and requests use.
    ProjectContext ctx = m_context;
    ctx.origin = QStringLiteral("Project");
    // The registry picks the screen by the type of the arguments, so this page need not know the
    // widget's class. The result can be null, and the tap then leaves just a log entry.
    QWidget *screen = ui::ScreenRegistry::instance().create(sales::SalesHomeArgs{}, ctx);
    if (!screen) {
        qCInfo(lcProfitLoss) << "the sales home is not part of this build";
        return;
    }
    ui::Navigator::instance().push(screen);
}

} // namespace orvane::budget
