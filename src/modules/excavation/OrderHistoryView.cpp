/*
 * Shows a paged list of purchase orders, narrowed by project, tower and search text. Each such
 * change goes through the list's controller, which asks fetchPage for a page with a ticket; the
 * answer is handed back with the same ticket, so one to an older request can be told apart. m_args
 * holds the current project and tower, and since fetchPage reads it when called, it must be up to
 * date before the controller restarts. A filter choice also raises the loading overlay, and
 * m_overlayShown pairs that with a single hide.
 */
#include "modules/excavation/OrderHistoryView.h"

#include "core/Preferences.h"
#include "modules/excavation/ExcavationWidgets.h"
#include "modules/excavation/OrderCards.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "modules/payments/Payments.h"
#include "modules/excavation/OrderHistoryRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "ui/TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace orvane::excavation {

namespace {
// A header row: the name in capitals and a drop-down arrow.
QWidget *filterRow(ui::AppText **label, QWidget *parent, std::function<void()> onTap)
{
    // The label is handed back through the out pointer and starts empty; showHeader writes its
    // text later.
    auto *row = new ui::TapFrame(parent);
    row->setOnTap(std::move(onTap));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(24, 8, 24, 8);
    *label = text(QString(), 16, row, 700);
    h->addWidget(*label);
    auto *arrow = new QLabel(row);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20));
    h->addWidget(arrow);
    h->addStretch(1);
    return row;
}
} // namespace

OrderHistoryView::OrderHistoryView(const NotificationArgs &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("OrderHistoryView"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#OrderHistoryView")).fill(ui::Role::Surface));
    // Set once here: it decides whether the back arrow or the filter rows are visible, and both
    // keep that state while the view lives.
    m_sideMenu = m_args.response.navigation_flag == QLatin1String("SideMenu");
    // From here on the pickers change m_towerName and the tower id in m_args.response, while
    // m_args.towar_name keeps the value the view was opened with.
    m_towerName = m_args.towar_name;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(QStringLiteral("ORDER HISTORY"), this);
    m_title->backButton()->setVisible(!m_sideMenu);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);

    // Page 0 is the waiting figure and page 1 the list. fetchPage selects index 1, so the two must
    // be added in this order.
    m_body = new QStackedWidget(this);
    root->addWidget(m_body, 1);

    // Until the first answer: the running figure alone.
    auto *waiting = new QWidget(m_body);
    auto *wl = new QVBoxLayout(waiting);
    wl->addStretch(1);
    wl->addWidget(new ui::BusyAnimation(false, waiting), 0, Qt::AlignHCenter);
    wl->addStretch(1);
    m_body->addWidget(waiting);

    auto *page = new QWidget(m_body);
    auto *pv = new QVBoxLayout(page);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(0);
    m_filters = new QWidget(page);
    m_filters->setObjectName(QStringLiteral("orderFilters"));
    auto *fl = new QVBoxLayout(m_filters);
    fl->setContentsMargins(0, 4, 0, 4);
    fl->setSpacing(0);
    fl->addWidget(filterRow(&m_projectText, m_filters, [this] { openProjectPicker(); }));
    m_towerRow = filterRow(&m_towerText, m_filters, [this] { openTowerPicker(); });
    fl->addWidget(m_towerRow);
    // The filter rows are built even when hidden, so showHeader can write to their labels in both
    // modes without a null check.
    m_filters->setVisible(m_sideMenu);
    pv->addWidget(m_filters);

    auto *searchBox = new QWidget(page);
    auto *sl = new QHBoxLayout(searchBox);
    sl->setContentsMargins(24, 8, 24, 8);
    m_searchField = new ui::FloatTextInputField(QStringLiteral("Search by PO.No or Vendor Name"),
                                                QStringLiteral("Search by PO.No or Vendor Name"), searchBox);
    m_searchField->setObjectName(QStringLiteral("orderSearch"));
    m_searchField->addAction(ui::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    m_searchField->setMinimumHeight(44);
    sl->addWidget(m_searchField);
    pv->addWidget(searchBox);
    pv->addWidget(rule(page, ui::Theme::color(ui::Role::SoftOutline)));

    m_list = new ui::PagedCardList(nullptr, page);
    m_list->setObjectName(QStringLiteral("orderList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setTriggerDelay(500);
    // While a search is shown, pulling down or up does nothing.
    m_list->setPagingWhileSearching(false);
    m_list->setContentsPadding(0);
    m_list->setSpacing(0);
    // The first callable makes an empty holder, the second fills it for a record. Keeping them
    // apart lets one holder serve several rows in turn.
    m_list->setRowFactory(
        [](QWidget *parent) {
            auto *holder = new QWidget(parent);
            auto *l = new QVBoxLayout(holder);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(0);
            return holder;
        },
        [this](QWidget *holder, const QVariant &row, int) {
            QLayout *l = holder->layout();
            ui::clearLayout(l); // the previous row's card goes at once
            const RccBookingHistory order = row.value<RccBookingHistory>();
            // The callbacks hold a copy of the order, so a tap acts on the record its card was
            // drawn from. The QPointer turns null when the view is destroyed, and a late call then
            // does nothing.
            QPointer<OrderHistoryView> self(this);
            OrderCardOptions o;
            o.onTap = [self, order] { if (self) self->openOrderDetails(order); };
            o.onViewDocs = [self, order] { if (self) viewPoDocuments(self, order.po_document); };
            o.onViewGrn = [self, order] { if (self) self->openGrn(order); };
            l->addWidget(orderCard(order, o, holder));
            l->addWidget(rule(holder, ui::Theme::color(ui::Role::SoftOutline)));
        });
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &OrderHistoryView::fetchPage);
    pv->addWidget(m_list, 1);
    m_body->addWidget(page);

    m_search = new ui::SearchDebounce(1000, this);
    m_search->setMinimumLength(3);
    m_search->setCollapseBlanks(true);
    connect(m_searchField, &QLineEdit::textChanged, m_search, &ui::SearchDebounce::textChanged);
    // The number sent along with the text is not needed: fetchPage tells old answers from new ones
    // by the page ticket.
    connect(m_search, &ui::SearchDebounce::search, this, [this](const QString &t, quint64) { onSearch(t); });

    showHeader();
    // Loading starts last, once fetchPage is connected and the list, the body pages and the header
    // exist, as the request and its answer use them.
    m_list->controller()->refresh();
}

// The overlay belongs to the Navigator and would outlive the view. The answer's callbacks return
// early once the view is gone, so this is the last chance to take it down.
OrderHistoryView::~OrderHistoryView() { endOverlay(); }

// Collected from the list's rows on each call; the view keeps no second copy of the orders that
// could fall out of step.
QList<RccBookingHistory> OrderHistoryView::records() const
{
    QList<RccBookingHistory> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<RccBookingHistory>(i);
    return out;
}

// The filters come from m_args, but offset and search text come from the ticket, so a request for
// a further page stays tied to the search it belongs to.
void OrderHistoryView::fetchPage(const ui::PageTicket &ticket)
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_args.project_id);
    fields.set(QStringLiteral("towar_id"), m_args.response.towar_id);
    fields.set(QStringLiteral("limit"), m_list->controller()->limit());
    fields.set(QStringLiteral("offset"), ticket.offset);
    fields.set(QStringLiteral("search_data"), ticket.search);
    fields.set(QStringLiteral("login_type"), SessionService::loginType());
    QPointer<OrderHistoryView> self(this);
    ui::RequestRoad::post(
        this, kGetRccBookingHistory, fields, ui::RoadOptions::quiet().needsSession({PrefKey::loginType}),
        [self, ticket](const ResponseGetOrderHistory &r) {
            if (!self)
                return;
            // Only an answer whose ticket has replace set takes the overlay down; one for a
            // further page leaves it alone.
            if (ticket.replace)
                self->endOverlay();
            // While a search is shown the list is its first page alone.
            const std::optional<QString> next = ticket.search.isEmpty() ? r.offset : std::nullopt;
            // A refused delivery ends the handler here, so an outdated answer can neither fill the
            // project list nor mark the view as loaded.
            if (!self->m_list->deliverRecords(ticket, next, r.rcc_booking_history))
                return; // an older request
            // Filled only while empty, so the picker's choices stay the same whichever filter is
            // applied afterwards. An answer without projects leaves the chance to the next one.
            if (self->m_projects.isEmpty())
                self->m_projects = r.order_list;
            self->m_loaded = true;
            self->m_body->setCurrentIndex(1);
        },
        [self, ticket](const ui::RoadFailure &f) {
            if (!self)
                return;
            if (ticket.replace)
                self->endOverlay();
            // m_loaded is not touched on failure; it turns true only with an accepted answer.
            self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
            // A failed first request offers Retry instead of the figure for ever.
            self->m_body->setCurrentIndex(1);
        });
}

// An empty text ends the search: the ticket then carries no search text, and fetchPage goes back
// to using the server's offset for further pages.
void OrderHistoryView::onSearch(const QString &text)
{
    if (text.isEmpty()) {
        m_searchField->clear();
        m_searchField->clearFocus();
    }
    m_list->controller()->search(text);
}

// The capitals are for display only; the stored names keep their case. The tower row stays hidden
// until a project with towers is chosen, since only chooseProject fills m_towers.
void OrderHistoryView::showHeader()
{
    m_projectText->setText(m_args.project_name.toUpper());
    m_towerText->setText(m_towerName.toUpper());
    m_towerRow->setVisible(!m_towers.isEmpty());
}

void OrderHistoryView::openProjectPicker()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT PROJECT");
    // The lines follow the order of m_projects, because chooseProject uses the picked line number
    // directly as an index into that list.
    for (const OrderList &p : std::as_const(m_projects))
        o.lines << ui::ChoiceDialog::Line(p.name, p.id == m_args.project_id);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    o.closeOnOutsideTap = false;
    QPointer<OrderHistoryView> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *d, int line) {
            if (!self)
                return false;
            self->chooseProject(line);
            d->finish();
            return true;
        },
        [](const QString &) {});
}

void OrderHistoryView::openTowerPicker()
{
    if (m_towers.isEmpty())
        return;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT TOWER");
    for (const TowarList &t : std::as_const(m_towers))
        o.lines << ui::ChoiceDialog::Line(t.towar_name, t.towar_id == m_args.response.towar_id);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    o.closeOnOutsideTap = false;
    QPointer<OrderHistoryView> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *d, int line) {
            if (!self)
                return false;
            self->chooseTower(line);
            d->finish();
            return true;
        },
        [](const QString &) {});
}

void OrderHistoryView::chooseProject(int index)
{
    // An index outside the list changes nothing and sends no request.
    if (index < 0 || index >= m_projects.size())
        return;
    const OrderList p = m_projects.at(index);
    m_args.project_id = p.id;
    m_args.project_name = p.name;
    // The tower belongs to the project just left. If its id stayed, the next request would pair
    // the new project with another project's tower.
    m_args.response.towar_id.clear();
    m_towerName = QStringLiteral("ALL TOWER");
    m_towers.clear();
    // A project with two towers gives three lines: "All Tower" at 0, then its own at 1 and 2. One
    // without towers leaves the list empty, which hides the tower row.
    if (!p.towar_list.isEmpty()) {
        m_towers << TowarList{QString(), QStringLiteral("All Tower")};
        m_towers << p.towar_list;
    }
    showHeader();
    restartWithOverlay();
}

void OrderHistoryView::chooseTower(int index)
{
    if (index < 0 || index >= m_towers.size())
        return;
    // Index 0 stores the empty id of "All Tower", so the request goes out with an empty towar_id.
    m_args.response.towar_id = m_towers.at(index).towar_id;
    m_towerName = m_towers.at(index).towar_name;
    showHeader();
    restartWithOverlay();
}

// Cancelling comes first: a search still waiting in the debounce would otherwise fire after the
// restart and narrow the list again.
void OrderHistoryView::restartWithOverlay()
{
    // The search text goes (the field keeps what was typed).
    m_search->cancel();
    // Two filter choices in quick succession raise the overlay once, matching the single hide in
    // endOverlay.
    if (!m_overlayShown) {
        m_overlayShown = true;
        ui::Navigator::instance().showLoadingOverlay();
    }
    m_list->controller()->search(QString());
}

// Reached from answers, failures and the destructor, often with nothing to hide. The flag makes
// such calls do nothing, so the Navigator never gets a hide without a show from this view.
void OrderHistoryView::endOverlay()
{
    if (m_overlayShown) {
        m_overlayShown = false;
        ui::Navigator::instance().hideLoadingOverlay();
    }
}

void OrderHistoryView::openOrderDetails(const RccBookingHistory &order)
{
    OrderDetailsDialog::open(this, order, OrderDetailsDialog::Options{true, true});
}

// Project and tower are the current filter choice, not values read from the order; under "All
// Tower" the tower id passed on is empty. An order without an id passes an empty string.
void OrderHistoryView::openGrn(const RccBookingHistory &order)
{
    ProjectContext ctx;
    ctx.projectId = m_args.project_id;
    ctx.towerId = m_args.response.towar_id;
    ctx.projectName = m_args.project_name;
    ctx.towerName = m_towerName;
    ui::openScreen(payments::GrnListArgs{.orderId = order.order_id.value_or(QString())}, ctx);
}

} // namespace orvane::excavation
