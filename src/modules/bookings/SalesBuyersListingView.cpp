/*
 * Shows the buyers of one booking type page by page, with a search, and opens a booking, its
 * documents, or the buyer's number or mail from a card. The paged list owns the search field and
 * the records, and its controller asks for pages through fetchPage. Each request carries a ticket,
 * and fetch hands the answer or the failure back with that same ticket, so the list can tell which
 * request it belongs to. The controller's state changes also show and hide the running figure.
 */
#include "modules/bookings/SalesBuyersListingView.h"

#include "core/Preferences.h"
#include "modules/bookings/BookingPagedList.h"
#include "ui/BusyAnimation.h"
#include "modules/bookings/BookingsWidgets.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/SearchDebounce.h"
#include "ui/Seams.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QEvent>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {

// A sold booking: the shared card's lines, icons and "View Docs".
class BuyerRowCard : public BookingRowCard {
public:
    explicit BuyerRowCard(QWidget *parent) : BookingRowCard(QStringLiteral("buyerRow"), parent) {}
    // Fills a card for one booking. The icons and the button are placed by line label, so the
    // labels here must match the ones buyerRowLines produces.
    void bind(const FlatBuyerRequest &b, const QString &typeId, bool gst)
    {
        lines->setLines(buyerRowLines(b, typeId, gst));
        lines->placeTrailing(contact, QStringLiteral("Buyer's Name"));
        lines->placeTrailing(mail, QStringLiteral("Buyer's Name"));
        lines->placeTrailing(docs, QStringLiteral("Approved By"));
        // Follows the same test as openMail, which does nothing for a buyer without an address.
        setMailActive(!textOf(b.flat_buyer_email).isEmpty());
    }
};

} // namespace

SalesBuyersListingView::SalesBuyersListingView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args)
{
    setObjectName(QStringLiteral("SalesBuyersListingView"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *band = bookingText(heading(), 17, 700, Qt::black, body, false, Qt::AlignCenter);
    band->setObjectName(QStringLiteral("buyersHeading"));
    band->setFixedHeight(44);
    v->addWidget(band);
    m_paged = new BookingPagedList(QStringLiteral("buyerSearch"), body);
    // These three belong to m_paged and are kept here only as shortcuts.
    m_search = m_paged->searchField();
    m_debounce = m_paged->searchDebounce();
    m_list = m_paged->list();
    // The first function wires a card, the second fills it with a booking. The handlers call rowOf
    // when tapped and not while wiring, so they act on the row the card stands for at that moment.
    m_paged->setCards<BuyerRowCard>(
        [this](BuyerRowCard *card, const std::function<int()> &rowOf) {
            card->setOnTap([this, rowOf] { openBooking(rowOf()); });
            connect(card->docs, &QPushButton::clicked, this, [this, rowOf] { openDocuments(rowOf()); });
            connect(card->contact, &QToolButton::clicked, this, [this, rowOf] { openNumber(rowOf()); });
            connect(card->mail, &QToolButton::clicked, this, [this, rowOf] { openMail(rowOf()); });
        },
        [this](BuyerRowCard *card, const FlatBuyerRequest &b) { card->bind(b, m_args.typeId, m_args.gst); });
    v->addWidget(m_paged, 1);
    // The total is the text the caller passed in; neither a search nor a reload changes it.
    auto *bottom = bookingText(heading() + QStringLiteral("  :  ") + m_args.totalText, 16, 600, Qt::white, body, false, Qt::AlignCenter);
    bottom->setObjectName(QStringLiteral("buyersTotal"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(bottom, ui::Look().fill(ui::Role::Primary));
    bottom->setFixedHeight(48);
    v->addWidget(bottom);
    pageFrame(this, pageTitle(m_context), body);

    // Connected before refresh() below, or the request for the first page would reach nobody.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &SalesBuyersListingView::fetch);
    // While a page is on its way the running figure stands over the lower
    // part of the list, in place of the list's own spinners.
    m_list->setOwnSpinners(false);
    // A child of the list and outside any layout, so it can lie over the rows; its position has to
    // be set by hand in placeFigure.
    m_figure = new ui::BusyAnimation(false, m_list);
    m_figure->setObjectName(QStringLiteral("buyersRunningFigure"));
    // Lets taps through to the cards under the figure.
    m_figure->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A resize of the list is the one event that moves the figure without a state change.
    m_list->installEventFilter(this);
    connect(m_list->controller(), &ui::PagedListController::stateChanged, this, &SalesBuyersListingView::placeFigure);
    m_list->controller()->refresh();
    // Gives the figure its first place and visibility, whatever signals refresh() has sent.
    placeFigure();
}

bool SalesBuyersListingView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::Resize)
        placeFigure();
    // The event is only observed and goes on to the list as usual.
    return QWidget::eventFilter(watched, event);
}

// Centres the figure and keeps it 40 pixels above the list's lower edge: in a list of 800 by 600
// it stands at 350, 460. A list only 120 high would give -20, so the top is held at 0. Visibility
// follows the loading state on each call.
void SalesBuyersListingView::placeFigure()
{
    const QSize side(100, 100);
    m_figure->setGeometry((m_list->width() - side.width()) / 2, qMax(0, m_list->height() - side.height() - 40), side.width(),
                          side.height());
    m_figure->setVisible(m_list->controller()->isLoading());
    m_figure->raise();
}

// isVisible also depends on the parents, so this is false while the page itself is not on screen,
// even during loading.
bool SalesBuyersListingView::showsRunningFigure() const { return m_figure && m_figure->isVisible(); }

QString SalesBuyersListingView::heading() const { return buyersHeading(m_args.typeId); }

QList<FlatBuyerRequestRef> SalesBuyersListingView::bookings() const { return m_paged->bookings(); }

void SalesBuyersListingView::fetch(const ui::PageTicket &ticket)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("limit"), m_list->controller()->limit());
    f.set(QStringLiteral("offset"), ticket.offset);
    f.set(QStringLiteral("search_data"), ticket.search);
    f.set(QStringLiteral("type_id"), m_args.typeId);
    f.set(QStringLiteral("gst_flag"), m_args.gst ? QStringLiteral("1") : QStringLiteral("0"));
    // The list drops the answer of a superseded search or reload.
    ui::RequestRoad::post(
        this, kGetProjectBuyerList, f, ui::RoadOptions::quiet(),
        [this, ticket](const ResponseWsgetprojectbuyerlist &r) {
            // The server's offset is passed on only without a search. A search answer carries no
            // next offset, so its records are delivered without a further page to ask for.
            const std::optional<QString> next = ticket.search.isEmpty() ? r.offset : std::nullopt;
            m_list->deliverRecords(ticket, next, r.project_buyer_details_list);
        },
        [this, ticket](const ui::RoadFailure &failure) { m_list->deliverFailure(ticket, ui::RequestRoad::failureText(failure)); });
}

void SalesBuyersListingView::openBooking(int row)
{
    // The row may no longer have a booking, so this and the other openers test the result before
    // using it.
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    // The callback can run after this page has been destroyed, so it holds a guarded pointer and
    // not a plain this.
    QPointer<SalesBuyersListingView> self(this);
    openScreen(BookingDetailsArgs{.record = b, .mode = QStringLiteral("SoldInventory"), .flatBuyerId = textOf(b->flat_buyer_id)}, m_context,
               [self] {
                   if (!self)
                       return;
                   // Loads the list again, since the booking may have changed on the details
                   // screen.
                   self->m_paged->reload();
               });
}

void SalesBuyersListingView::openDocuments(int row)
{
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    openScreen(DocumentsArgs{.holderId = textOf(b->flat_buyer_id), .fundingType = textOf(b->flat_funding_type)}, m_context);
}

void SalesBuyersListingView::openNumber(int row)
{
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    ContactDialog::show(this, {qMakePair(QStringLiteral("Mobile Number : ") + textOf(b->flat_buyer_number), QString())});
}

void SalesBuyersListingView::openMail(int row)
{
    const FlatBuyerRequestRef b = m_paged->booking(row);
    if (!b)
        return;
    const QString address = textOf(b->flat_buyer_email);
    // Repeats the test made in bind, because the click is connected for every card, with or
    // without an address.
    if (!address.isEmpty())
        ui::SystemOpener::openMail(address);
}

} // namespace orvane::bookings
