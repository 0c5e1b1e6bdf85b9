/*
 * Pages through a project's channel partners, shows each as a card, and leads on to a partner's
 * buyers, a partner's meetings or the invitation link. Scrolling, searching and the first load all
 * take one road: the list's controller emits fetchPage with a ticket, fetch() posts it, and the
 * answer goes back to the list under that same ticket. An accepted replacing answer also refreshes
 * the link and the totals, which inviteCp(), showTotals() and openPartner() read later. A card
 * holds no record, just its row number, so a tap looks the record up in the list at that moment.
 */
#include "modules/sales/BrokerManagementList.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/sales/PartnerRows.h"
#include "modules/sales/SalesCommon.h"
#include "ui/TapFrame.h"
#include "modules/sales/SalesRules.h"
#include "modules/sales/BrokerRecords.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QToolButton>
#include <QVBoxLayout>

// This declares the category without defining it. One definition, also at global scope, has to
// exist in the program for the log line in inviteCp() to link.
Q_DECLARE_LOGGING_CATEGORY(lcSales)

namespace orvane::sales {

namespace {

// One partner: five rows and a right arrow; the meeting icon is a tap target of its own.
class PartnerCard : public ui::TapFrame {
public:
    // Builds the rows with fixed captions and no values; bind() fills them. The member pointers
    // have no initial value, so each must be set here before the first bind().
    explicit PartnerCard(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("partnerCard"));
        // The card's rows, then the black divider inset 66 px on each side.
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        auto *h = new QHBoxLayout;
        h->setContentsMargins(50, 6, 24, 12);
        outer->addLayout(h);
        auto *line = new QHBoxLayout;
        line->setContentsMargins(66, 0, 66, 0);
        line->addWidget(divider(this, Qt::black));
        outer->addLayout(line);
        auto *v = new QVBoxLayout;
        v->setSpacing(0);
        name = new TwoTextRow(QStringLiteral("Channel Partner Name"), {}, this);
        meeting = ui::iconButton(QStringLiteral("sales-meeting"), QStringLiteral("CP Meeting Detail"), 32, Qt::black, this);
        meeting->setObjectName(QStringLiteral("meetingIcon"));
        // The icon sits inside the name row but stays a button with its own clicked signal, which
        // the screen connects apart from the card's tap.
        name->addTrailing(meeting);
        flats = new TwoTextRow(QStringLiteral("No. of Flats"), {}, this);
        value = new TwoTextRow(QStringLiteral("Total Flat Value"), QStringLiteral("(Inc. G.S.T)"), this);
        brokerage = new TwoTextRow(QStringLiteral("Total Brokerage"), QStringLiteral("(Inc. G.S.T)"), this);
        paid = new TwoTextRow(QStringLiteral("Brokerage Paid"), QStringLiteral("(Inc. G.S.T)"), this);
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(flats), static_cast<QWidget *>(value),
                           static_cast<QWidget *>(brokerage), static_cast<QWidget *>(paid)})
            v->addWidget(w);
        h->addLayout(v, 1);
        auto *arrow = new QLabel(this);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
        h->addWidget(arrow);
    }
    // Sets every value on the card, so binding it again to another record leaves nothing of the
    // earlier partner behind.
    void bind(const brokerlist::BrokerList &p)
    {
        name->setValue(textOf(p.company_name));
        flats->setValue(textOf(p.total_flat));
        value->setValue(amountText(p.total_flat_value));
        brokerage->setValue(amountText(p.broker_total));
        paid->setValue(amountText(p.total_paid));
        // The note of this row is not fixed like those of the value and brokerage rows: it is
        // worked out from the paid and balance amounts at each bind, with the balance passed
        // through numberOr0() first.
        paid->setNote(partners::balanceText(p.total_paid, numberOr0(p.total_balance)));
    }
    TwoTextRow *name, *flats, *value, *brokerage, *paid;
    QToolButton *meeting;
};

} // namespace

BrokerManagementList::BrokerManagementList(const ProjectContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("BrokerManagementList"));
    ensureSalesArt();
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 16, 8);
    // Matches the 110 px width of the invite button on the right, so that the stretched heading
    // between them stays centred on the page.
    head->addSpacing(110);
    head->addWidget(salesText(QStringLiteral("CHANNEL PARTNER'S"), 18, 800, Qt::black, body, false, Qt::AlignCenter), 1);
    auto *invite = outlineButton(QStringLiteral("Invite CP"), Qt::black, body);
    invite->setFixedWidth(110);
    connect(invite, &QPushButton::clicked, this, &BrokerManagementList::inviteCp);
    head->addWidget(invite);
    v->addLayout(head);
    v->addWidget(divider(body));
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(60, 10, 60, 10);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("partnerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by CP Name"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(40);
    // The radius of 20 is half the fixed height of 40, which gives the field fully round ends.
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Ink).radius(20).padding(0, 12).font(13).fill(ui::Role::Surface));
    searchRow->addWidget(m_search);
    v->addLayout(searchRow);
    v->addWidget(divider(body));

    m_list = new ui::PagedCardList(nullptr, body);
    m_list->setSpacing(0);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    // The first function creates a card and wires it once, the second binds a record to it. The
    // handlers read the "row" property when they fire instead of capturing a number, because the
    // row is not known until the card is bound and can change with a later bind.
    m_list->setRowFactory(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new PartnerCard(parent);
            card->setOnTap([this, card] { openPartner(card->property("row").toInt()); });
            connect(card->meeting, &QToolButton::clicked, this, [this, card] { openMeetings(card->property("row").toInt()); });
            return card;
        },
        [](QWidget *w, const QVariant &row, int index) {
            // The cast holds because the factory above creates nothing but PartnerCard; a second
            // kind of card would need a check here.
            auto *card = static_cast<PartnerCard *>(w);
            card->setProperty("row", index);
            card->bind(row.value<brokerlist::BrokerList>());
        });
    v->addWidget(m_list, 1);
    m_bar = new AmountBar(body);
    // Stays hidden until showTotals() runs after the first accepted full load, so no empty amounts
    // appear before that.
    m_bar->hide();
    v->addWidget(m_bar);
    pageFrame(this, ui::projectTowerTitle(m_context.projectName, m_context.towerName), body);

    // Has to be connected before refresh() at the end of the constructor, or the request for the
    // first page could go unheard.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &BrokerManagementList::fetch);
    // Every change searches at once: from three characters the text, below that the whole list.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_list->controller()->search(partners::searchSent(text)); });
    m_list->controller()->refresh();
}

// Returns copies of the records the list holds now, in row order. With further pages still
// unloaded, this is fewer than the server has.
QList<brokerlist::BrokerList> BrokerManagementList::partners() const
{
    QList<brokerlist::BrokerList> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<brokerlist::BrokerList>(i);
    return out;
}

// Answers one request of the list's controller. Offset and search text come from the ticket, not
// from the search field, which may have changed since. Both outcomes hand the ticket back to the
// list. In the success handler deliverRecords() stands first in the condition, so a later page,
// whose ticket does not replace, still delivers its records before the early return.
void BrokerManagementList::fetch(const ui::PageTicket &ticket)
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("offset"), ticket.offset);
    fields.set(QStringLiteral("limit"), m_list->controller()->limit());
    fields.set(QStringLiteral("broker_search"), ticket.search);
    ui::RequestRoad::post(
        this, kGetBrokerList, fields, ui::RoadOptions::quiet(),
        [this, ticket](const brokerlist::GetBrokerListResponse &r) {
            // A superseded search's answer is dropped by the list; only a full
            // load replaces the link and the totals.
            if (!m_list->deliverRecords(ticket, r.offset, r.broker_list) || !ticket.replace)
                return;
            m_link = textOf(r.broker_link);
            m_totals = r.total_bar;
            m_answered = true;
            showTotals();
        },
        [this, ticket](const ui::RoadFailure &) { m_list->deliverFailure(ticket); });
}

// Draws the bar from m_totals. An answer without totals counts as an empty TotalBar, so the cells
// are still rewritten and keep no figures of an earlier load.
void BrokerManagementList::showTotals()
{
    const brokerlist::TotalBar t = m_totals.value_or(brokerlist::TotalBar{});
    // An empty total gives a blank cell instead of going through amountText(), unlike the paid and
    // balance cells below.
    const QString total = t.total_amount == QString() ? QString() : amountText(t.total_amount);
    m_bar->setCell(0, QStringLiteral("Total Amount"), total);
    m_bar->setCell(1, QStringLiteral("Total Paid"), amountText(t.total_paid));
    m_bar->setCell(2, QStringLiteral("Total Balance"), amountText(t.total_balance), ui::Theme::color(ui::Role::Danger));
    // Nothing sets m_answered back to false, so once shown the bar stays through later searches
    // and failed loads.
    m_bar->setVisible(m_answered);
}

// Does nothing while no link has arrived. If the system cannot open the link, that goes to the log
// and the screen stays as it is.
void BrokerManagementList::inviteCp()
{
    if (m_link.isEmpty())
        return;
    if (!ui::SystemOpener::open(QUrl(m_link)))
        qCInfo(lcSales) << "Could not launch";
}

// The row comes from a card's property or an outside caller, so it is checked against the present
// list: with 20 rows, 0 to 19 pass. The totals handed on are those of the last full load, not sums
// for this partner, and an empty record if there are none.
void BrokerManagementList::openPartner(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto p = m_list->row<brokerlist::BrokerList>(row);
    openScreen(BrokerBuyersArgs{.mode = QStringLiteral("BROKERMANAGEMENT"),
                                .totals = m_totals.value_or(brokerlist::TotalBar{}),
                                .id = textOf(p.broker_id),
                                .name = textOf(p.company_name)},
               m_context);
}

// Applies the same range check as openPartner(), then hands on just the partner's id.
void BrokerManagementList::openMeetings(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    openScreen(BrokerMeetingsArgs{.brokerId = textOf(m_list->row<brokerlist::BrokerList>(row).broker_id)}, m_context);
}

} // namespace orvane::sales
