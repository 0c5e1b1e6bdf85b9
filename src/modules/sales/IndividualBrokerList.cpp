/*
 * Builds a screen that pages through bookings and shows one card for each, for a partner or for a
 * cash flow figure. The mode comes with the arguments and decides the card's rows, the bottom bar,
 * the request sent and the list taken from its answer. The list's controller asks for a page with
 * a ticket, fetch() posts the request, and the answer goes back to the list under the same ticket.
 * Search text and the GST switch both restart this path, and taps on a card open other screens.
 */
#include "modules/sales/IndividualBrokerList.h"

#include "core/Preferences.h"
#include "modules/sales/PartnerRows.h"
#include "modules/sales/SalesCommon.h"
#include "ui/TapFrame.h"
#include "modules/sales/SalesRules.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvane::sales {

namespace {

// One booking: the partner's rows or the cash flow's rows, and a right arrow.
class BookingCard : public ui::TapFrame {
public:
    // Builds the rows of one mode only; the row pointers that belong to the other mode stay null.
    // Code that touches a card must therefore branch on the mode, as bind() does. bookingNo,
    // buyer, unit and documents exist in both.
    BookingCard(bool cashFlow, QWidget *parent) : ui::TapFrame(parent), m_cashFlow(cashFlow)
    {
        setObjectName(QStringLiteral("bookingCard"));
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
        // Rows appear in the order of these calls. The row is handed back so that one statement
        // can both place it and keep its pointer for bind().
        auto add = [&](TwoTextRow *r) {
            v->addWidget(r);
            return r;
        };
        bookingNo = add(new TwoTextRow(QStringLiteral("Booking No."), {}, this));
        buyer = add(new TwoTextRow(QStringLiteral("Buyer's Name"), {}, this));
        if (!cashFlow) {
            documents = bookingNo->addButton(QStringLiteral("Documents"));
            total = add(new TwoTextRow(QStringLiteral("Total Flat Value"), QStringLiteral("(Inc. G.S.T)"), this));
            payment = total->addButton(QStringLiteral("Payment"));
            brokerage = add(new TwoTextRow(QStringLiteral("Total Brokerage"), QStringLiteral("(Inc. G.S.T)"), this));
            paid = add(new TwoTextRow(QStringLiteral("Brokerage Paid"), QStringLiteral("(Inc. G.S.T)"), this));
            unit = add(new TwoTextRow(QStringLiteral("Unit"), {}, this));
        } else {
            totalInc = add(new TwoTextRow(QStringLiteral("Total Flat Value"), QStringLiteral("(Inc. G.S.T)"), this));
            totalExcl = add(new TwoTextRow(QStringLiteral("Total Flat Value"), QStringLiteral("(Excl. G.S.T)"), this));
            flatValue = add(new TwoTextRow(QStringLiteral("Flat Value"), QStringLiteral("(As Per GST Payable)"), this));
            unit = add(new TwoTextRow(QStringLiteral("Unit"), {}, this));
            parkings = add(new TwoTextRow(QStringLiteral("No. of Parking"), {}, this));
            requested = add(new TwoTextRow(QStringLiteral("Requested By"), {}, this));
            remark = add(new TwoTextRow(QStringLiteral("Remark"), {}, this));
            approved = add(new TwoTextRow(QStringLiteral("Approved By"), {}, this));
            documents = approved->addButton(QStringLiteral("Documents"));
        }
        h->addLayout(v, 1);
        auto *arrow = new QLabel(this);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
        h->addWidget(arrow);
    }
    void bind(const FlatBuyerRequest &b, bool gst)
    {
        bookingNo->setValue(textOf(b.flat_buyer_order_no));
        buyer->setValue(textOf(b.flat_buyer_name));
        unit->setValue(textOf(b.inventry_flat_name));
        if (!m_cashFlow) {
            total->setValue(amountText(b.gst_flat_total_value));
            brokerage->setValue(amountText(b.broker_total));
            paid->setValue(amountText(b.broker_total_paid));
            // The note is given the unpaid part: a brokerage of 50000 with 20000 paid passes on
            // 30000.
            paid->setNote(partners::balanceText(b.broker_total_paid, numberOr0(b.broker_total) - numberOr0(b.broker_total_paid)));
            return;
        }
        // With GST on, the card shows the total including tax and, as Flat Value,
        // flat_total_value; with it off, that same flat_total_value moves to the row marked Excl.
        // Visibility is set both ways on each bind, so a card bound again after a switch keeps
        // nothing from the earlier state.
        totalInc->setVisible(gst);
        totalInc->setValue(amountText(b.flat_total_value_with_gst));
        totalExcl->setVisible(!gst);
        totalExcl->setValue(amountText(b.flat_total_value));
        flatValue->setVisible(gst);
        flatValue->setValue(amountText(b.flat_total_value));
        parkings->setValue(textOf(b.no_of_parking));
        requested->setValue(textOf(b.flat_requested_by_name));
        remark->setValue(textOf(b.flat_booking_remark));
        approved->setValue(textOf(b.flat_approved_by_name));
    }
    bool m_cashFlow;
    // Owned by Qt through their parent, the card; these pointers only give bind() and the list
    // access to them.
    TwoTextRow *bookingNo = nullptr, *buyer = nullptr, *total = nullptr, *brokerage = nullptr, *paid = nullptr, *unit = nullptr;
    TwoTextRow *totalInc = nullptr, *totalExcl = nullptr, *flatValue = nullptr, *parkings = nullptr, *requested = nullptr,
               *remark = nullptr, *approved = nullptr;
    QPushButton *documents = nullptr, *payment = nullptr;
};

} // namespace

IndividualBrokerList::IndividualBrokerList(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args), m_gst(args.gst)
{
    setObjectName(QStringLiteral("IndividualBrokerList"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 0, 8);
    auto *title = salesText(header(), 18, 700, Qt::black, body, false, Qt::AlignRight | Qt::AlignVCenter);
    title->setObjectName(QStringLiteral("listHeader"));
    head->addWidget(title, 56);
    head->addStretch(44);
    if (cashFlow()) {
        head->addWidget(salesText(QStringLiteral("GST"), 17, 500, Qt::black, body));
        m_gstSwitch = new ui::ToggleSwitch(body);
        m_gstSwitch->setObjectName(QStringLiteral("gstSwitch"));
        // The starting state is set before the signal is connected. The other way round, a switch
        // that starts on would call setGst() here, while m_list is still null.
        m_gstSwitch->setChecked(m_gst);
        connect(m_gstSwitch, &QAbstractButton::toggled, this, &IndividualBrokerList::setGst);
        head->addWidget(m_gstSwitch);
        head->addSpacing(25);
    }
    v->addLayout(head);
    v->addWidget(divider(body));
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(60, 10, 60, 10);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("buyerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by Buyer Name"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    // A height of 40 with a corner radius of 20 gives the field fully round ends.
    m_search->setFixedHeight(40);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Ink).radius(20).padding(0, 12).font(13).fill(ui::Role::Surface));
    searchRow->addWidget(m_search);
    v->addLayout(searchRow);
    v->addWidget(divider(body));

    m_list = new ui::PagedCardList(nullptr, body);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    // Can be captured by value because the mode is fixed: m_args is set in the constructor and not
    // changed afterwards.
    const bool cf = cashFlow();
    m_list->setRowFactory(
        [this, cf](QWidget *parent) -> QWidget * {
            auto *card = new BookingCard(cf, parent);
            // The handlers read the row number from the card when it is tapped instead of
            // capturing it, so a card that is bound to another row later opens the right booking.
            card->setOnTap([this, card] { openBooking(card->property("row").toInt()); });
            connect(card->documents, &QPushButton::clicked, this, [this, card] { openDocuments(card->property("row").toInt()); });
            // Cash flow cards have no Payment button, and connecting a null sender would fail with
            // a warning.
            if (card->payment)
                connect(card->payment, &QPushButton::clicked, this, &IndividualBrokerList::openPayment);
            return card;
        },
        [this](QWidget *w, const QVariant &row, int index) {
            // The cast relies on the factory above creating nothing but BookingCard; another kind
            // of card would need its own branch here.
            auto *card = static_cast<BookingCard *>(w);
            card->setProperty("row", index);
            if (const auto b = row.value<FlatBuyerRequestRef>())
                card->bind(*b, m_gst);
        });
    v->addWidget(m_list, 1);

    m_bar = new AmountBar(body);
    if (cf) {
        // The last argument is true for the cell whose number equals selectedTotal, so "1" picks
        // out Total Collected and the other two get false.
        m_bar->setCell(0, QStringLiteral("Total Collecteable"), amountText(m_args.collectable), Qt::black, m_args.selectedTotal == QLatin1String("0"));
        m_bar->setCell(1, QStringLiteral("Total Collected"), amountText(m_args.collected), Qt::black, m_args.selectedTotal == QLatin1String("1"));
        m_bar->setCell(2, QStringLiteral("Total Balance"), amountText(m_args.balance), Qt::black, m_args.selectedTotal == QLatin1String("2"));
    } else {
        m_bar->setCell(0, QStringLiteral("Total Amount"), amountText(m_args.totals.total_amount));
        m_bar->setCell(1, QStringLiteral("Total Paid"), amountText(m_args.totals.total_paid));
        m_bar->setCell(2, QStringLiteral("Total Balance"), amountText(m_args.totals.total_balance), ui::Theme::color(ui::Role::Danger));
    }
    v->addWidget(m_bar);
    pageFrame(this, ui::projectTowerTitle(m_context.projectName, m_context.towerName), body);

    // Both connections come before the first refresh(); a page request raised earlier would reach
    // no slot and the list would wait for an answer nobody fetches.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &IndividualBrokerList::fetch);
    // The typed text is not sent as it stands: searchSent() turns it into the search the
    // controller keeps, and fetch() later finds it in ticket.search.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_list->controller()->search(partners::searchSent(text)); });
    m_list->controller()->refresh();
}

// Called from the constructor for the title, so it may use only m_args, which is already set by
// then, and none of the widgets.
QString IndividualBrokerList::header() const
{
    return cashFlow() ? partners::cashFlowHeader(m_args.name, m_args.selectedTotal) : m_args.name.toUpper();
}

// Builds a new list from the rows the card list holds at this moment; a later page or refresh does
// not change a list already returned.
QList<FlatBuyerRequestRef> IndividualBrokerList::bookings() const
{
    QList<FlatBuyerRequestRef> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<FlatBuyerRequestRef>(i);
    return out;
}

void IndividualBrokerList::setGst(bool on)
{
    // Calling setGst(true) while the switch is off flips the switch, whose signal calls
    // setGst(true) again; the switch now agrees and that inner call does the work, once. The outer
    // call must return, or the list would be refreshed twice. Without a switch, in partner mode,
    // the value is taken directly.
    if (m_gstSwitch && m_gstSwitch->isChecked() != on) {
        m_gstSwitch->setChecked(on); // toggled() comes back here
        return;
    }
    // Has to be stored before the loop and the refresh, since the bind function and fetch() both
    // read m_gst.
    m_gst = on;
    // The cards show the new state's values at once; the list restarts from the first page.
    for (int i = 0; i < m_list->rowCount(); ++i)
        m_list->setRow(i, m_list->rowAt(i));
    // Needed because the switch is also part of the request, as cash_flow_gst, so the pages
    // already loaded answer the earlier state.
    m_list->controller()->refresh();
}

// Answers the controller's request for one page. The ticket supplies the offset and the search
// text, while the limit comes from the controller.
void IndividualBrokerList::fetch(const ui::PageTicket &ticket)
{
    FormFields fields;
    if (!cashFlow()) {
        fields.set(QStringLiteral("user_id"), SessionService::userId());
        fields.set(QStringLiteral("project_id"), m_context.projectId);
        fields.set(QStringLiteral("towar_id"), m_context.towerId);
        fields.set(QStringLiteral("offset"), ticket.offset);
        fields.set(QStringLiteral("limit"), m_list->controller()->limit());
        // The same m_args.id means a partner here and is sent as masnory_id in cash flow mode.
        fields.set(QStringLiteral("broker_id"), m_args.id);
        fields.set(QStringLiteral("broker_search"), ticket.search);
    } else {
        fields.set(QStringLiteral("masnory_id"), m_args.id);
        fields.set(QStringLiteral("project_id"), m_context.projectId);
        fields.set(QStringLiteral("str_selected_flag"), m_args.selectedTotal);
        fields.set(QStringLiteral("offset"), ticket.offset);
        fields.set(QStringLiteral("towar_id"), m_context.towerId);
        fields.set(QStringLiteral("limit"), m_list->controller()->limit());
        fields.set(QStringLiteral("user_id"), SessionService::userId());
        fields.set(QStringLiteral("select_type_id"), m_args.typeId);
        fields.set(QStringLiteral("cash_flow_gst"), m_gst ? QStringLiteral("1") : QStringLiteral("0"));
        fields.set(QStringLiteral("search_data"), ticket.search);
    }
    // The list drops the answer of a superseded search or switch state.
    auto failed = [this, ticket](const ui::RoadFailure &) { m_list->deliverFailure(ticket); };
    // The two operations have different response types and keep their bookings under different
    // names, hence two calls. Both end in deliverRecords() or, on failure, deliverFailure(), each
    // with a copy of the ticket, because the answer arrives after fetch() has returned.
    if (!cashFlow())
        ui::RequestRoad::post(
            this, kGetBrokerDetails, fields, ui::RoadOptions::quiet(),
            [this, ticket](const GetBrokerDetailsResponse &r) { m_list->deliverRecords(ticket, r.offset, r.flat_buyer_request); }, failed);
    else
        ui::RequestRoad::post(
            this, kGetCaseFlowBuyerList, fields, ui::RoadOptions::quiet(),
            [this, ticket](const CaseFlowBuyerListResponse &r) { m_list->deliverRecords(ticket, r.offset, r.project_buyer_details_list); },
            failed);
}

// Ignores a row outside the list, which can happen when the list has become shorter since the
// caller took the number.
void IndividualBrokerList::openBooking(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const FlatBuyerRequestRef b = m_list->row<FlatBuyerRequestRef>(row);
    // A null record still opens the screen, with an empty flat_buyer_id; the check guards only the
    // reading of the id.
    openScreen(bookings::BookingDetailsArgs{.record = b, .mode = QStringLiteral("SoldInventory"), .flatBuyerId = b ? textOf(b->flat_buyer_id) : QString()},
               m_context);
}

void IndividualBrokerList::openDocuments(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const FlatBuyerRequestRef b = m_list->row<FlatBuyerRequestRef>(row);
    // Passes on two texts and not the record, so the documents screen depends on the holder id
    // alone to find the booking.
    openScreen(bookings::DocumentsArgs{.holderId = b ? textOf(b->flat_buyer_id) : QString(),
                                       .fundingType = b ? textOf(b->flat_funding_type) : QString()},
               m_context);
}

// Takes no row because the payments belong to the partner, who is the same for every card of the
// list.
void IndividualBrokerList::openPayment()
{
    openScreen(PartnerPaymentsArgs{.name = m_args.name}, m_context);
}

} // namespace orvane::sales
