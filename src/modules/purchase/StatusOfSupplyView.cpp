/*
 * Shows the purchase orders of one project and tower as a paged list of cards that can be
 * searched, sorted and filtered. The list's controller asks for a page by signal,
 * fetchPoStatusOfSupply sends the request with the ticket's search and the chosen filter, and the
 * answer goes back to the list under the same ticket. The orders are held in the list alone;
 * sorting reads them out and writes them back. A waiting figure covers the page until an answer or
 * a failure arrives, and reloadFromStart brings it back. Request and dialog callbacks hold the
 * page through a QPointer, since they can outlast it.
 */
#include "modules/purchase/StatusOfSupplyView.h"

#include "core/Preferences.h"
#include "modules/purchase/InventoryManagement.h"
#include "modules/purchase/PurchaseRoad.h"
#include "modules/purchase/SuppliesPoDetails.h"
#include "modules/purchase/SupplyOrderCard.h"
#include "modules/purchase/SupplyRules.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "modules/payments/Payments.h"
#include "modules/accounts/AccountRecords.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {
// The two sort halves: boxed tabs whose chosen one is also bold.
ui::TabStyle sortTabStyle()
{
    ui::TabStyle s = ui::TabStyle::boxed();
    s.selected.weight(ui::Theme::Weight::Bold);
    s.weight = ui::Theme::Weight::Regular;
    return s;
}
} // namespace

// Builds all widgets at once, starts on the waiting figure and ends by asking for the first page
// of orders and for the filter groups. The two requests do not wait for each other.
StatusOfSupplyView::StatusOfSupplyView(const NotificationArgs &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("StatusOfSupplyView"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#StatusOfSupplyView")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::TitleBar(title(), this);
    m_bar->backButton()->setVisible(showsBackArrow());
    connect(m_bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_inventory = m_bar->addAction(QString(), QStringLiteral("Inventory"));
    m_inventory->setObjectName(QStringLiteral("inventoryButton"));
    m_inventory->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_inventory->setText(QStringLiteral("Inventory"));
    // Outlined in white on the bar, its own fill only under the pointer.
    ui::setLook(m_inventory, ui::toolButtonLook(ui::ButtonShape()
                                                    .toolButton()
                                                    .inked(ui::Role::OnPrimary)
                                                    .outlined(ui::Role::OnPrimary)
                                                    .corners(4)
                                                    .pad(5, 14)
                                                    .caption(15)
                                                    .hover(ui::Role::DarkBarHover)));
    m_inventory->setFixedSize(110, 34);
    m_inventory->hide();
    connect(m_inventory, &QToolButton::clicked, this, [this] { openInventory(); });
    lay->addWidget(m_bar);

    // The stack holds two pages: index 0 is the waiting figure and index 1 the content. Other
    // methods switch by number, so the order of the two addWidget calls on the stack matters.
    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    auto *waiting = new QWidget(body);
    auto *wl = new QVBoxLayout(waiting);
    wl->setAlignment(Qt::AlignCenter);
    wl->addWidget(new ui::BusyAnimation(false, waiting), 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);

    auto *content = new QWidget(body);
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(20, 10, 20, 0);
    cl->setSpacing(10);
    auto *header = new QHBoxLayout;
    // An empty box as wide as the filter button, 44 on either side, keeps the heading in the
    // middle of the row.
    auto *balance = new QWidget(content);
    balance->setFixedWidth(44);
    header->addWidget(balance);
    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 700;
    hs.align = Qt::AlignCenter;
    header->addWidget(new ui::AppText(QStringLiteral("STATUS OF SUPPLY"), hs, content), 1);
    m_filter = new QPushButton(content);
    m_filter->setObjectName(QStringLiteral("filterButton"));
    m_filter->setToolTip(QStringLiteral("Filter"));
    m_filter->setCursor(Qt::PointingHandCursor);
    m_filter->setFixedSize(44, 40);
    m_filter->setIcon(ui::icon(QStringLiteral("filter"), Qt::black));
    m_filter->setIconSize(QSize(24, 24));
    connect(m_filter, &QPushButton::clicked, this, [this] { openFilter(); });
    header->addWidget(m_filter);
    cl->addLayout(header);

    auto *sorts = new QHBoxLayout;
    sorts->setSpacing(0);
    m_recent = new QPushButton(QStringLiteral("Sort By Recent"), content);
    m_poNumber = new QPushButton(QStringLiteral("Sort By P.O. No."), content);
    for (QPushButton *b : {m_recent, m_poNumber}) {
        ui::TabStrip::styleTab(b, sortTabStyle());
        b->setFixedHeight(40);
        sorts->addWidget(b, 1);
    }
    // A tap on the chosen half keeps it chosen.
    connect(m_recent, &QPushButton::clicked, this, [this] {
        // A click flips a checkable button before this runs, and sortRecent returns at once when
        // recent order is already chosen. The refreshLook after it sets both checks again from
        // m_sortRecent, so one half stays chosen.
        sortRecent();
        refreshLook();
    });
    connect(m_poNumber, &QPushButton::clicked, this, [this] {
        sortPoNumber();
        refreshLook();
    });
    cl->addLayout(sorts);

    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("supplySearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by PO.No or Vendor Name"));
    m_search->setFixedHeight(44);
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(6).padding(0, 8).font(15).fill(ui::Role::Surface)
                              .on(QStringLiteral(":focus"), ui::Look().border(2, ui::Role::Primary)));
    cl->addWidget(m_search);

    m_list = new ui::PagedCardList(nullptr, content);
    // While a search is shown its one page is neither pulled down nor extended.
    m_list->setPagingWhileSearching(false);
    m_list->setObjectName(QStringLiteral("supplyList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setSpacing(12);
    m_list->setContentsPadding(4);
    m_list->setTriggerDelay(500);
    // The first function makes a card and connects it once, the second fills it for a row. The
    // card's signals carry a row number, which the slots look up in the list, so filling a card
    // again needs no new connections.
    m_list->setRowFactory(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new SupplyOrderCard(parent);
            connect(card, &SupplyOrderCard::openOrder, this, &StatusOfSupplyView::openOrder);
            connect(card, &SupplyOrderCard::openGrn, this, &StatusOfSupplyView::openGrn);
            connect(card, &SupplyOrderCard::openContacts, this, [this](int row) { openContacts(row); });
            return card;
        },
        [](QWidget *card, const QVariant &row, int index) {
            static_cast<SupplyOrderCard *>(card)->bind(row.value<RccBookingHistory>(), index);
        });
    cl->addWidget(m_list, 1);
    m_stack->addWidget(content);
    lay->addWidget(body, 1);

    // This connection has to stand before the refresh at the end of the constructor; a page asked
    // for earlier would have nobody to fetch it.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this,
            [this](const ui::PageTicket &t) { fetchPoStatusOfSupply(t); });
    // A search waits for a pause of 1000 milliseconds and for three characters. The number that
    // arrives with the text is not used, because the page ticket settles which answer counts.
    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    m_debounce->setCollapseBlanks(true);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) { searchFor(text); });

    // Puts the buttons in the starting state: recent order chosen, no filter on, and the inventory
    // button hidden because its flag starts as "0".
    refreshLook();
    m_stack->setCurrentIndex(0);
    m_list->controller()->refresh();
    getLeadFilter();
}

QString StatusOfSupplyView::title() const { return ui::projectTowerTitle(m_args.project_name, m_args.towar_name); }

// Any flag other than "SideMenu", an empty one too, gives the page a back arrow. context() passes
// the same decision on as the origin "Project" or "SideMenu".
bool StatusOfSupplyView::showsBackArrow() const { return m_args.response.navigation_flag != QLatin1String("SideMenu"); }

// The flag is taken anew from each accepted page of orders. An answer without it leaves an empty
// text, which hides the button just as "0" does.
bool StatusOfSupplyView::offersInventory() const { return m_inventoryFlag == QLatin1String("1"); }

ProjectContext StatusOfSupplyView::context() const
{
    ProjectContext c;
    c.projectId = m_args.project_id;
    c.towerId = m_args.response.towar_id;
    c.projectName = m_args.project_name;
    c.towerName = m_args.towar_name;
    c.origin = showsBackArrow() ? QStringLiteral("Project") : QStringLiteral("SideMenu");
    return c;
}

// Copies the loaded rows out of the list in the order shown, so orders on pages not fetched yet
// are not among them. Changing the copy leaves the list as it is; applySort writes its result
// back.
QList<RccBookingHistory> StatusOfSupplyView::orders() const
{
    QList<RccBookingHistory> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<RccBookingHistory>(i);
    return out;
}

// The result can be null, as qobject_cast gives null for a null pointer or a widget of another
// class, so callers have to check it.
SupplyOrderCard *StatusOfSupplyView::cardForRow(int row) const
{
    return qobject_cast<SupplyOrderCard *>(m_list->cardForRow(row));
}

// Sends the request for one page. Offset and search come from the ticket and not from the search
// field, so the answer matches what was asked even if the user has typed on since.
void StatusOfSupplyView::fetchPoStatusOfSupply(const ui::PageTicket &ticket)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.project_id},
                            {QStringLiteral("towar_id"), m_args.response.towar_id},
                            {QStringLiteral("limit"), m_list->controller()->limit()},
                            {QStringLiteral("offset"), ticket.offset},
                            {QStringLiteral("search_data"), ticket.search},
                            {QStringLiteral("login_type"), SessionService::loginType()},
                            {QStringLiteral("fliterlist"), fliterlistText(m_chosen)}};
    QPointer<StatusOfSupplyView> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kSupplierBookingHistory, fields), ui::RoadOptions::quiet(),
        rootInterpreter<GetPoStatusOfSupply>(&getPoStatusOfSupplyFromJson,
                                             [self, ticket](const ResponseGetPoStatusOfSupply &answer) {
                                                 if (!self)
                                                     return;
                                                 // A search answers the whole list: no next page.
                                                 const std::optional<QString> next =
                                                     ticket.search.isEmpty() ? answer.offset : std::nullopt;
                                                 // This stands before the other changes so that a
                                                 // late answer to an older request cannot alter the
                                                 // inventory flag, the sort or the page shown.
                                                 if (!self->m_list->deliverRecords(ticket, next, answer.rcc_booking_history))
                                                     return; // a newer page owns the list
                                                 self->m_inventoryFlag = answer.po_raw_material_flag.value_or(QString());
                                                 self->m_loaded = true;
                                                 // A new page arrives in the server's order, so under
                                                 // the P.O. number sort all loaded rows are sorted
                                                 // again: with 20 rows shown and 20 new ones, the 40
                                                 // are ordered together. In recent order the new rows
                                                 // stay as they came.
                                                 if (!self->m_sortRecent)
                                                     self->applySort();
                                                 self->refreshLook();
                                                 self->m_stack->setCurrentIndex(1);
                                                 Q_EMIT self->pageApplied();
                                             }),
        [self, ticket](const ui::RoadFailure &f) {
            if (!self)
                return;
            // m_loaded is not set here, so after a failed first page isLoaded() stays false
            // although the content is showing. When a later page fails it stays true, as the
            // earlier rows were loaded.
            self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
            // The list says what went wrong (with Retry) rather than the figure running on.
            self->m_stack->setCurrentIndex(1);
        });
}

void StatusOfSupplyView::searchFor(const QString &text)
{
    // An empty text ends the search, so the cursor leaves the field as well. The controller still
    // gets the empty text, which brings back the list without a search.
    if (text.isEmpty())
        m_search->clearFocus();
    m_list->controller()->search(text);
}

// The search and the loaded rows go, while the chosen filter and the sort stay and apply to the
// new first page.
void StatusOfSupplyView::reloadFromStart()
{
    m_loaded = false;
    m_stack->setCurrentIndex(0);
    {
        // Without the blocker, clear() would emit textChanged and start the debounce for a second
        // search beside the one below. The braces end the block at once, so later typing is heard
        // again.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    // Text typed within the last second may still be waiting. Its search would otherwise run after
    // the reload and replace the fresh list with search results.
    m_debounce->cancel();
    m_list->controller()->search(QString());
}

// Sorts a copy of the rows and puts each order back at its new index. The number of rows stays the
// same, so every index written exists, and an empty list passes through unchanged.
void StatusOfSupplyView::applySort()
{
    QList<RccBookingHistory> all = orders();
    if (m_sortRecent)
        sortByRequirementDate(all);
    else
        sortByPoNumber(all);
    for (int i = 0; i < all.size(); ++i)
        m_list->setRow(i, QVariant::fromValue(all.at(i)));
}

// Sorts what is loaded by requirement date without asking the server for orders. When recent order
// is already chosen it does nothing, so the rows are not written again.
void StatusOfSupplyView::sortRecent()
{
    if (m_sortRecent)
        return;
    m_sortRecent = true;
    applySort();
    refreshLook();
}

void StatusOfSupplyView::sortPoNumber()
{
    if (!m_sortRecent)
        return;
    m_sortRecent = false;
    // m_sortRecent has to be false by now, because getLeadFilter sends it as status_supply: "0"
    // for this sort and "1" for recent order.
    getLeadFilter();
    applySort();
    refreshLook();
}

// Brings the buttons in line with m_sortRecent, m_inventoryFlag and m_chosen. Nothing watches
// these members, so each change to one of them needs a call of this method.
void StatusOfSupplyView::refreshLook()
{
    m_recent->setChecked(m_sortRecent);
    m_poNumber->setChecked(!m_sortRecent);
    m_inventory->setVisible(offersInventory());
    m_filter->setProperty("active", filterActive());
    // Grey with a grey outline while a filter is on, white outlined in black otherwise.
    const bool active = filterActive();
    ui::setLook(m_filter, ui::OutlinedButton::look(ui::ButtonShape().corners(6).pad(-1, -1).outlined(active ? ui::Role::Outline : ui::Role::Primary),
                                                   active ? ui::Role::FilterActive : ui::Role::Card));
}

// Fetches the groups that the filter dialog offers. An answer replaces m_groups as a whole and
// also reaches a dialog that is still open, while m_chosen is left alone, so an applied filter
// stays in force. With no failure function given, a failed request leaves the groups already held.
void StatusOfSupplyView::getLeadFilter()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.project_id},
                            {QStringLiteral("towar_id"), m_args.response.towar_id},
                            {QStringLiteral("status_supply"), m_sortRecent ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("po_status"), QStringLiteral("2")}};
    QPointer<StatusOfSupplyView> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(accounts::kPoFilterDetails, fields), ui::RoadOptions::quiet(),
                         rootInterpreter<SalesLeadFilter>(&salesLeadFilterFromJson,
                                                          [self](const SalesLeadFilterResponse &answer) {
                                                              if (!self)
                                                                  return;
                                                              self->m_groups = answer.filter_list;
                                                              if (self->m_filterDialog)
                                                                  self->m_filterDialog->setGroups(self->m_groups);
                                                          }),
                         {});
}

ui::FilterDialog *StatusOfSupplyView::openFilter()
{
    ui::FilterDialog::Options o;
    o.reset = ui::FilterDialog::ResetMode::Close;
    o.apply = ui::FilterDialog::ApplyMode::CloseAtOnce;
    QPointer<StatusOfSupplyView> self(this);
    // The three functions handle a change in the dialog, APPLY and RESET. A change is kept in
    // m_groups, which the next opening starts from; the list of orders follows m_chosen, which
    // only the other two functions set.
    m_filterDialog = ui::FilterDialog::open(
        this, m_groups, o,
        [self](const QList<FilterList> &groups, int) {
            if (self)
                self->m_groups = groups;
        },
        [self](const QList<FilterList> &applied, const std::function<void()> &) {
            if (!self)
                return;
            // The filter has to be stored before the reload, because the page request reads it
            // from m_chosen.
            self->m_chosen = applied;
            self->refreshLook();
            self->reloadFromStart();
        },
        [self](ui::FilterDialog *) {
            if (!self)
                return;
            self->m_chosen.clear();
            self->refreshLook();
            self->reloadFromStart();
        });
    return m_filterDialog;
}

void StatusOfSupplyView::openOrder(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const RccBookingHistory order = m_list->row<RccBookingHistory>(row);
    QPointer<StatusOfSupplyView> self(this);
    // The value handed back is ignored: every return from the order reloads the list, since
    // deliveries may have been entered there.
    ui::Navigator::instance().push(new SuppliesPoDetails(context(), order), [self](const QVariant &) {
        if (self)
            self->reloadFromStart();
    });
}

void StatusOfSupplyView::openGrn(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const RccBookingHistory order = m_list->row<RccBookingHistory>(row);
    ui::openScreen(payments::GrnListArgs{.orderId = order.order_id.value_or(QString())}, context());
}

ui::ChoiceDialog *StatusOfSupplyView::openContacts(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return nullptr;
    // The cards report a row number and not an order, so each of the three card actions checks the
    // range and then takes its own copy of the row.
    const RccBookingHistory order = m_list->row<RccBookingHistory>(row);
    ui::ChoiceDialog::Options o;
    o.title = order.vender_name.value_or(QString());
    o.mark = ui::ChoiceMark::None;
    o.buttons = {QStringLiteral("Close")};
    o.contentSize = QSize(400, 200);
    o.subtitleColor = ui::Theme::color(ui::Role::ContactSubtitle);
    for (const VenderPhone &p : order.vender_phone)
        o.lines.append(ui::ChoiceDialog::Line(p.vender_name.value_or(QString()), false, p.vender_phone_number.value_or(QString())));
    // The function for a tap answers false for every line and the lines carry no mark, so the
    // dialog only shows the numbers and nothing can be chosen.
    return ui::ChoiceDialog::open(this, o, [](ui::ChoiceDialog *, int) { return false; }, {});
}

void StatusOfSupplyView::openInventory()
{
    ui::Navigator::instance().push(new InventoryManagement(context()));
}

} // namespace orvane::purchase
