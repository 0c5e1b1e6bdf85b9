/*
 * Builds one overview card for either purchase orders or work orders, the kind choosing titles,
 * amount formats and the screen behind "View More". The constructor does all the building: it
 * turns the given values into label and value pairs, lays them out as ruled rows, then lists the
 * latest orders below. The same texts stay in m_rows and m_lines, so they can be read back without
 * searching the widgets. A tap goes through openOrders, which asks viewMoreDoor for the target.
 */
#include "modules/budget/OrderModuleCard.h"

#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/Navigator.h"
#include "modules/accounts/Accounts.h"
#include "modules/contracts/Contracts.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/FoldingLayout.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcOrderCard, "orvane.overview.orders")

namespace orvane::budget::overview {

OrderModuleCard::OrderModuleCard(Kind kind, const Values &values, const ProjectContext &context, int windowWidth,
                                 QWidget *parent)
    : ui::OverviewCard(kind == Kind::Purchase ? QStringLiteral("PURCHASES") : QStringLiteral("CONTRACTS"), windowWidth, 34,
                       parent),
      m_kind(kind), m_context(context)
{
    const bool po = kind == Kind::Purchase;
    setProperty("card", po ? QStringLiteral("POModuleScreen") : QStringLiteral("WorkOrderScreen"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    const QString suffix = po ? QStringLiteral(" PO") : QStringLiteral(" WO");
    // The fields named "po" carry the work-order figures too: with Kind::WorkOrder and
    // total_open_po "4" the first row reads "Total Open WO" and "4". A missing count gives an
    // empty text, while the three amounts go through the formatters.
    m_rows = {
        {QStringLiteral("Total Open") + suffix, values.total_open_po.value_or(QString())},
        {QStringLiteral("Total Issued") + suffix, values.total_issued_po.value_or(QString())},
        {QStringLiteral("Total Due"), po ? poAmountText(values.total_due) : woDueText(values.total_due)},
        {QStringLiteral("Total Paid"), po ? poAmountText(values.total_paid) : woPaidText(values.total_paid)},
        {QStringLiteral("Total Balance"), poAmountText(values.balance)},
    };
    const int inset = 28;
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(inset, 0, inset, 0);
    rows->setSpacing(10);
    for (int i = 0; i < m_rows.size(); ++i) {
        // A rule goes before each row but the first, so five rows get four; width 0 leaves its
        // width to the layout.
        if (i > 0)
            rows->addWidget(cardRule(content(), 0));
        // The marker and the label, the value at the right end of the row; in
        // a card too narrow for both on one line, the value under the label.
        auto *row = new QWidget(content());
        auto *h = new ui::FoldingLayout(row, 8, 2);
        h->addWidget(cardHeading(m_rows.at(i).at(0), 18, row, false), 1);
        h->addWidget(cardWords(m_rows.at(i).at(1), cardStyle(20, Qt::white, 600, Qt::AlignRight | Qt::AlignVCenter), row,
                               QStringLiteral("rowValue")),
                     0, Qt::AlignRight);
        rows->addWidget(row);
    }
    lay->addLayout(rows);
    lay->addSpacing(10);
    lay->addSpacing(14);
    auto *heading = cardHeading(po ? QStringLiteral("Latest Purchases") : QStringLiteral("Latest Work Orders"), 20, content(),
                                false);
    heading->setContentsMargins(inset, 0, inset, 0);
    lay->addWidget(heading);
    lay->addSpacing(14);
    auto *list = new QVBoxLayout;
    list->setContentsMargins(34, 0, 34, 0);
    list->setSpacing(6);
    for (const LastUpdate &u : values.last_update) {
        // The name in white, directly followed by its type in grey; a long
        // line goes on under the name.
        const QString name = u.name.value_or(QString());
        const QString type = QStringLiteral(" (") + u.type.value_or(QString()) + QLatin1Char(')');
        const QString bullet = QStringLiteral("•    ");
        list->addWidget(cardBullet(bullet, {{name, cardStyle(16)}, {type, cardStyle(16, ui::Role::FaintInk)}}, content()));
        // Joins the same three pieces as the drawn line, so orderLines() matches what the card
        // shows.
        m_lines << bullet + name + type;
    }
    lay->addLayout(list);
    if (values.last_update.isEmpty() && po) {
        auto *none = cardText(QStringLiteral("No Record Found"), cardStyle(16, Qt::white, 400, Qt::AlignCenter), content(),
                              QStringLiteral("noOrders"));
        none->setFixedHeight(200);
        lay->addWidget(none);
    }
    if (!po)
        lay->addSpacing(120);
    // Takes up the spare height, so the content stays at the top of a taller card.
    lay->addStretch(1);
    connect(this, &ui::OverviewCard::viewMoreClicked, this, &OrderModuleCard::openOrders);
}

ui::ScreenDoor OrderModuleCard::viewMoreDoor() const
{
    // Two returns rather than one conditional expression, since the two argument structs are
    // different types and each converts to a ScreenDoor by itself.
    if (m_kind == Kind::Purchase)
        return accounts::AccountManagementArgs{};
    return contracts::ContractorsArgs{};
}

void OrderModuleCard::openOrders()
{
    // The origin is set on a copy, so m_context keeps what the caller passed.
    ProjectContext ctx = m_context;
    ctx.origin = QStringLiteral("Project");
    const ui::ScreenDoor door = viewMoreDoor();
    if (!door.open(ctx))
        qCInfo(lcOrderCard).noquote() << "no screen registered for" << door.screen();
}

} // namespace orvane::budget::overview
