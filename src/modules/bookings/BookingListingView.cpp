/*
 * Builds the booking list page and turns its counters, filter and search into requests to the
 * server. The chosen counter type and order status are members read afresh by each page request,
 * so a control sets them first and then restarts the list. The list's controller asks for a page
 * with a ticket; the answer is used only while that ticket is current, and then refills counter
 * figures, filter options and rows together. Taps on a card look up its booking by the row it
 * shows at that moment and open the matching screen or dialog.
 */
#include "modules/bookings/BookingListingView.h"

#include "core/Preferences.h"
#include "modules/booking/Booking.h"
#include "modules/bookings/BookingPagedList.h"
#include "modules/bookings/BookingsWidgets.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/ChoiceDialog.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/SearchDebounce.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {

// The position ties several arrays together: the tab labels, idleInks, m_counts and the tabs use
// the same index, so a change of order here has to be made in all of them. The strings are also
// what goes to the server as "type".
const char *const kCounterTypes[3] = {"sold", "registered", "nonregistered"};

// One booking: the shared card with the lease tag, the tenant mark and the
// penalty link.
class BookingListCard : public BookingRowCard {
public:
    // The three extra widgets are created once per card, without deciding whether they show;
    // bind() settles that for the booking at hand.
    explicit BookingListCard(QWidget *parent) : BookingRowCard(QStringLiteral("bookingListCard"), parent)
    {
        lease = bookingText(QStringLiteral("Lease"), 12, 600, ui::Theme::color(ui::Role::Warning), this);
        lease->setObjectName(QStringLiteral("leaseTag"));
        tenant = bookingText(QStringLiteral("(Tenant)"), 12, 500, ui::Theme::color(ui::Role::MutedInk), this);
        penalty = new ui::LinkButton(
            QStringLiteral("Penalty"), this, {},
            ui::LinkButton::defaultShape().corners(-1).pad(-1, -1).underlined().caption(ui::Theme::Size::Small, ui::Theme::Weight::SemiBold),
            ui::Role::Danger);
        penalty->setObjectName(QStringLiteral("penaltyLink"));
    }

    // Cards are recycled, so a card may still carry the marks of another booking. For that reason
    // every optional widget is placed on each call with its shown flag, false included; placing
    // one only when it is wanted would leave an old tag or link behind.
    void bind(const FlatBuyerRequest &b, const QString &kind, bool gst, const QString &membership)
    {
        const BookingCard c = bookingCard(b, kind, gst, membership);
        // The lines come first, since the widgets below are placed by the label of the line they
        // belong to.
        lines->setLines(c.lines);
        auto place = [this](QWidget *w, const QString &label, bool shown) { lines->placeTrailing(w, label, shown); };
        place(contact, QStringLiteral("Buyer's Name"), c.contactIcons);
        place(mail, QStringLiteral("Buyer's Name"), c.contactIcons);
        setMailActive(c.mailActive);
        // The label names the line that carries the tag, the mark and the link, so it has to agree
        // with the one bookingCard() gives the total: a lease looks for "Total Lease Value", a
        // sale for "Total Flat Value".
        const QString total = isLease(b) ? QStringLiteral("Total Lease Value") : QStringLiteral("Total Flat Value");
        // After the amount the lease tag and the tenant mark; the penalty link at the far right.
        lines->placeAfterValue(lease, total, c.leaseTag);
        lines->placeAfterValue(tenant, total, c.tenantMark);
        place(penalty, total, c.penaltyLink);
        place(docs, QStringLiteral("Approved By"), c.viewDocs);
    }

    ui::AppText *lease;
    ui::AppText *tenant;
    QPushButton *penalty;
};

} // namespace

BookingListingView::BookingListingView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args)
{
    setObjectName(QStringLiteral("BookingListingView"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *stackHost = new QWidget(body);
    m_stack = new QStackedLayout(stackHost);
    // The first widget added to a QStackedLayout becomes the current one, so the busy page shows
    // until showLoaded() switches to the content.
    m_stack->addWidget(busyPage(stackHost));
    m_content = new QWidget(stackHost);
    m_stack->addWidget(m_content);
    v->addWidget(stackHost, 1);

    auto *cv = new QVBoxLayout(m_content);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 16, 8);
    auto *filter = ui::iconButton(QStringLiteral("filter"), QStringLiteral("FILTER"), 26, Qt::black, m_content);
    filter->setObjectName(QStringLiteral("filterIcon"));
    connect(filter, &QToolButton::clicked, this, &BookingListingView::openFilter);
    head->addWidget(filter);
    auto *title = bookingText(listTitle(m_args.kind), 18, 700, Qt::black, m_content, false, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("listTitle"));
    head->addWidget(title, 1);
    // Space on the right to weigh against the filter button on the left, which keeps the title
    // near the middle.
    head->addSpacing(30);
    cv->addLayout(head);
    m_paged = new BookingPagedList(QStringLiteral("bookingSearch"), m_content);
    // These three pointers are shortcuts to parts of m_paged, which remains their owner.
    m_search = m_paged->searchField();
    m_debounce = m_paged->searchDebounce();
    m_list = m_paged->list();
    // The handlers call rowOf() when the tap comes instead of keeping a number from the time of
    // wiring. A card first filled for row 2 and later reused for row 14 thus opens row 14.
    m_paged->setCards<BookingListCard>(
        [this](BookingListCard *card, const std::function<int()> &rowOf) {
            card->setOnTap([this, rowOf] { openCard(rowOf()); });
            connect(card->penalty, &QPushButton::clicked, this, [this, rowOf] { openPenalty(rowOf()); });
            connect(card->docs, &QPushButton::clicked, this, [this, rowOf] { openDocuments(rowOf()); });
            connect(card->contact, &QToolButton::clicked, this, [this, rowOf] { openContacts(rowOf(), false); });
            connect(card->mail, &QToolButton::clicked, this, [this, rowOf] { openContacts(rowOf(), true); });
        },
        [this](BookingListCard *card, const FlatBuyerRequest &b) { card->bind(b, m_args.kind, m_args.gst, m_args.membershipFlag); });
    cv->addWidget(m_paged, 1);

    // The counters, always shown: tabs of a caption over a figure, the chosen
    // one black; a tap on any of them restarts the list.
    const QStringList labels{QStringLiteral("Total Sold"), QStringLiteral("Registered"), QStringLiteral("Non-Registered")};
    const ui::Role idleInks[3] = {ui::Role::Ink, ui::Role::Success, ui::Role::Danger};
    ui::TabStyle counterTab;
    counterTab.base = ui::Look().noBorder().radius(0).padding(0, 0);
    counterTab.idle = ui::Look().fill(ui::Role::SoftTint);
    counterTab.selected = ui::Look().fill(ui::Role::Primary);
    // The strip is a child of body, beside the stack and not inside it, so the counters can be
    // used while the busy page is still up.
    m_counters = new ui::TabStrip(labels, counterTab, body);
    auto *bar = m_counters;
    bar->setObjectName(QStringLiteral("countersBar"));
    for (int i = 0; i < 3; ++i) {
        QPushButton *cell = m_counters->tab(i);
        cell->setObjectName(QStringLiteral("counter_") + QLatin1String(kCounterTypes[i]));
        cell->setFixedHeight(64);
        cell->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        cell->setFocusPolicy(Qt::TabFocus); // Tab reaches it; a tap leaves the search field its focus
        m_counters->row()->setStretch(i, 1);
        m_counters->setTwoLines(i, {14, 600}, {16, 700}, idleInks[i]);
        // A copy for this tab, captured by value: the handler runs long after the loop has ended.
        const QString type = QLatin1String(kCounterTypes[i]);
        connect(cell, &QPushButton::clicked, this, [this, type] { selectCounter(type); });
    }
    v->addWidget(bar);
    pageFrame(this, pageTitle(m_context), body);
    // Before any answer this marks "sold", the initial m_type, as chosen and leaves the figures
    // blank.
    updateCounters();

    // Connected before refresh(), so that the very first page request finds its handler.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &BookingListingView::fetch);
    m_list->controller()->refresh();
}

QStringList BookingListingView::counterTexts() const { return {m_counts[0], m_counts[1], m_counts[2]}; }

QList<FlatBuyerRequestRef> BookingListingView::bookings() const { return m_paged->bookings(); }

// Brings the strip in line with m_type and m_counts. A type that is not in kCounterTypes leaves
// chosen at -1, so none of the three tabs is passed as current.
void BookingListingView::updateCounters()
{
    int chosen = -1;
    for (int i = 0; i < 3; ++i) {
        if (m_type == QLatin1String(kCounterTypes[i]))
            chosen = i;
        m_counters->setFigure(i, m_counts[i]);
    }
    m_counters->setCurrent(chosen);
}

// Takes effect once, on the first current answer or failure. Later restarts keep the content page,
// with its search field and filter, in view.
void BookingListingView::showLoaded()
{
    if (!m_loaded) {
        m_loaded = true;
        m_stack->setCurrentWidget(m_content);
    }
}

// Answers one page request of the controller. The ticket is copied into both callbacks, because it
// decides on arrival whether the list still waits for this answer; offset and search come from it,
// while counter and filter are taken from the members at the time of sending.
void BookingListingView::fetch(const ui::PageTicket &ticket)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("status"), listStatus(m_args.kind));
    f.set(QStringLiteral("limit"), m_list->controller()->limit());
    f.set(QStringLiteral("offset"), ticket.offset);
    f.set(QStringLiteral("search_data"), ticket.search);
    f.set(QStringLiteral("type"), m_type);
    f.set(QStringLiteral("order_status"), m_orderStatus);
    // The flag runs opposite to the member: with gst true "0" is sent, with gst false "1".
    f.set(QStringLiteral("gst_flag"), m_args.gst ? QStringLiteral("0") : QStringLiteral("1"));
    ui::RequestRoad::post(
        this, kGetFlatBuyerRequest, f, ui::RoadOptions::quiet(),
        [this, ticket](const ResponseGetSaleBuyerRequest &r) {
            // An answer for a list that has been restarted since is dropped whole.
            if (!m_list->controller()->isCurrent(ticket))
                return;
            // The figures and the filter options come with every page, so they are replaced on
            // each current answer and not only on the first.
            m_counts[0] = textOf(r.total_sold);
            m_counts[1] = textOf(r.total_registered);
            m_counts[2] = textOf(r.total_unregistered);
            m_options = r.order_short;
            updateCounters();
            // A search shows one page.
            const std::optional<QString> next = ticket.search.isEmpty() ? r.offset : std::nullopt;
            m_list->deliverRecords(ticket, next, r.flat_buyer_request);
            showLoaded();
        },
        [this, ticket](const ui::RoadFailure &failure) {
            // A late failure must not mark a restarted list as failed; the newer request will
            // report its own outcome.
            if (!m_list->controller()->isCurrent(ticket))
                return;
            m_list->deliverFailure(ticket, ui::RequestRoad::failureText(failure));
            showLoaded(); // the list shows "Retry" instead of an endless animation
        });
}

void BookingListingView::reload()
{
    // Counter, filter and search stay; the rows go at once.
    m_paged->reload();
}

// The type is stored before the restart because fetch() reads it from there. The new tab is marked
// at once, still over the old figures, which change when the answer arrives.
void BookingListingView::selectCounter(const QString &type)
{
    m_type = type;
    updateCounters();
    m_paged->restartUnsearched();
}

// Offers the options of the latest answer; before the first one the list is empty. A tap on a line
// applies it straight away, without waiting for "OKAY".
void BookingListingView::openFilter()
{
    QList<ui::ChoiceDialog::Line> lines;
    // The has_value() test keeps an option without an id from being marked as chosen, even if its
    // text happens to equal an empty m_orderStatus.
    for (const OrderShort &o : m_options)
        lines << ui::ChoiceDialog::Line(textOf(o.name), textOf(o.id) == m_orderStatus && o.id.has_value());
    ui::ChoiceDialog::Options opts;
    opts.title = QStringLiteral("FILTER");
    opts.lines = lines;
    opts.selection = ui::ChoiceDialog::Selection::Single;
    opts.buttons = {QStringLiteral("OKAY")};
    ui::ChoiceDialog::open(
        this, opts,
        [this](ui::ChoiceDialog *dialog, int line) {
            if (line >= 0 && line < m_options.size()) {
                // The id is copied before the dialog is finished and the list restarted, so
                // nothing afterwards depends on the option itself.
                const QString id = textOf(m_options.at(line).id);
                dialog->finish();
                chooseFilter(id);
            }
            return true;
        },
        {});
}

// The choice outlives a change of counter: after picking id "2" and then tapping "Registered", the
// next request carries order_status "2" with type "registered".
void BookingListingView::chooseFilter(const QString &id)
{
    m_orderStatus = id;
    m_paged->restartUnsearched();
}

// Opens the screen cardTarget() picks for the booking and the kind of list. A row that no longer
// exists gives a null booking and opens nothing.
void BookingListingView::openCard(int row)
{
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    // The opened screen may outlast this page, so the callback holds a guarded pointer and does
    // nothing once the page is gone.
    QPointer<BookingListingView> self(this);
    auto reloadAfter = [self] {
        if (self)
            self->reload();
    };
    switch (cardTarget(*b, m_args.kind)) {
    case CardTarget::BookingForm:
        // Missing custom charges and contacts are handed over as empty lists. The contacts go into
        // a newly made shared list, so changes the form makes to that list do not reach the record
        // shown here.
        openScreen(booking::BookaSaleFormArgs{.mode = m_args.kind,
                                              .towarName = m_context.towerName,
                                              .flatBuyerRequest = b,
                                              .customCharges = b->custom_charges.value_or(CustomChargeGroups{}),
                                              .strBuyerID = textOf(b->flat_buyer_id),
                                              .flatbuyerid = textOf(b->flat_buyer_id),
                                              .flatidfk = textOf(b->flat_id_fk),
                                              .buyerContactDetails = std::make_shared<QList<FlatBuyerInfo>>(
                                                  b->buyer_contact_details.value_or(QList<FlatBuyerInfo>{}))},
                   m_context, reloadAfter);
        return;
    case CardTarget::LeasePreview:
        // No reload callback here, unlike the other two targets: the list stays as it is after the
        // lease preview.
        openScreen(paymentterms::LeasePreviewArgs{.flatBuyerId = textOf(b->flat_buyer_id),
                                                  .mode = m_args.kind,
                                                  .memberShipForm = m_args.membershipFlag,
                                                  .record = b},
                   m_context);
        return;
    case CardTarget::BookingDetails:
        // The record and total come from the row already loaded, while flatBuyerId tells the
        // details page which booking to load from the server.
        openScreen(BookingDetailsArgs{.record = b,
                                      .mode = m_args.kind,
                                      .flatBuyerId = textOf(b->flat_buyer_id),
                                      .memberShipForm = m_args.membershipFlag,
                                      .flatTotalValue = b->flat_total_without_gst},
                   m_context, reloadAfter);
        return;
    }
}

void BookingListingView::openPenalty(int row)
{
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    openScreen(PenaltyArgs{.flatBuyerId = textOf(b->flat_buyer_id)}, m_context);
}

void BookingListingView::openDocuments(int row)
{
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    // The kind is left at its default, an empty string, which marks the holder as a booking and
    // not a tenant.
    openScreen(DocumentsArgs{.holderId = textOf(b->flat_buyer_id), .fundingType = textOf(b->flat_funding_type), .plotFlag = m_args.plotFlag},
               m_context);
}

// Serves both icons: mail selects the address, otherwise the mobile number. Two buyers give two
// lines, each a name with its value; a booking without contact details still opens the dialog,
// with no lines.
void BookingListingView::openContacts(int row, bool mail)
{
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    ContactDialog::Lines lines;
    for (const FlatBuyerInfo &i : b->buyer_contact_details.value_or(QList<FlatBuyerInfo>{}))
        lines << qMakePair(i.buyer_name, mail ? i.emailid : i.mobile_number);
    ContactDialog::show(this, lines);
}

} // namespace orvane::bookings
