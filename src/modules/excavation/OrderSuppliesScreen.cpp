/*
 * Shows one slab's supplies on two tabs: material rows with a table of estimated and delivered
 * quantities, and a searchable list of order cards. The constructor starts both requests at once,
 * whichever tab is in front. Each answer is stored in a member and then drawn by its rebuild
 * method, which clears its layout and draws everything anew. m_history has three states, unset,
 * empty and filled, and each looks different on screen. Every history request takes a new number,
 * so that only the newest answer is used.
 */
#include "modules/excavation/OrderSuppliesScreen.h"

#include "core/Preferences.h"
#include "modules/excavation/ExcavationWidgets.h"
#include "modules/excavation/OrderCards.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "modules/payments/Payments.h"
#include "modules/purchase/Purchase.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/excavation/OrderHistoryRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSupplies, "orvane.excavation.supplies")

namespace orvane::excavation {

namespace {
// A missing value reads as empty text, so its table cell stays blank.
QString supplyText(const std::optional<QString> &v) { return v.value_or(QString()); }

} // namespace

// The position in this list is what identifies a preset: the rows pass it to openPreset, and the
// constructor picks the icon by it. A preset added or moved here needs the same change in the
// constructor's icon list.
QList<OrderSuppliesScreen::Preset> OrderSuppliesScreen::presets()
{
    return {{QStringLiteral("RMC"), QStringLiteral("Ready Mix Concrete"), QStringLiteral("186")},
            {QStringLiteral("STEEL"), QStringLiteral("Steel Bars"), QStringLiteral("187")},
            {QStringLiteral("CEMENT"), QStringLiteral("Cement"), QStringLiteral("185")}};
}

// The slab number is for display and for the purchase preselection; the slab id is what the
// requests, the reports and the certificate use.
OrderSuppliesScreen::OrderSuppliesScreen(const ProjectContext &context, const QString &slabNo, const QString &slabId, QWidget *parent)
    : QWidget(parent), m_context(context), m_slabNo(slabNo), m_slabId(slabId)
{
    setObjectName(QStringLiteral("OrderSuppliesScreen"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#OrderSuppliesScreen")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *title = new ui::TitleBar(ui::projectTowerTitle(context.projectName, context.towerName), this);
    connect(title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(title);
    auto *heading = text(QStringLiteral("R.C.C STRUCTURE BOOKING"), 18, this, 700, Qt::black, Qt::AlignCenter);
    heading->setContentsMargins(0, 12, 0, 12);
    root->addWidget(heading);

    // The tab bar.
    auto *bar = new QWidget(this);
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    m_bookTab = new QPushButton(QStringLiteral("BOOK"), bar);
    m_historyTab = new QPushButton(QStringLiteral("HISTORY"), bar);
    ui::TabStyle tabStyle;
    tabStyle.base = ui::Look().clear().noBorder();
    tabStyle.idle = ui::Look().ink(ui::Role::Ink);
    tabStyle.selected = ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary);
    tabStyle.fontPx = ui::Theme::Size::Field;
    tabStyle.weight = ui::Theme::Weight::Bold;
    for (QPushButton *b : {m_bookTab, m_historyTab}) {
        ui::TabStrip::styleTab(b, tabStyle);
        b->setFixedHeight(44);
        bl->addWidget(b, 1);
    }
    connect(m_bookTab, &QPushButton::clicked, this, [this] { showTab(false); });
    connect(m_historyTab, &QPushButton::clicked, this, [this] { showTab(true); });
    root->addWidget(bar);
    root->addWidget(rule(this));

    m_tabs = new QStackedWidget(this);
    root->addWidget(m_tabs, 1);

    // ---- BOOK ----
    auto *bookScroll = new QScrollArea(m_tabs);
    bookScroll->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the scroll area, so rows and table stretch with the window and
    // only the height scrolls.
    bookScroll->setWidgetResizable(true);
    auto *book = new QWidget(bookScroll);
    auto *bv = new QVBoxLayout(book);
    whiteBackground(book);
    bv->setContentsMargins(24, 8, 24, 16);
    bv->setSpacing(0);
    // Matched to presets() by position, so it must be at least as long: icons.at(i) has no
    // fallback for a missing entry.
    const QStringList icons{QStringLiteral("rmc"), QStringLiteral("steel"), QStringLiteral("cement")};
    const QList<Preset> all = presets();
    for (int i = 0; i < all.size(); ++i) {
        auto *row = new ui::TapFrame(book);
        row->setObjectName(QStringLiteral("supplyRow"));
        // i is captured by value, so each row keeps its own index after the loop has moved on.
        row->setOnTap([this, i] { openPreset(i); });
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(8, 10, 8, 10);
        auto *icon = new QLabel(row);
        icon->setPixmap(art(icons.at(i)).pixmap(36, 36));
        h->addWidget(icon);
        h->addSpacing(12);
        h->addWidget(text(all.at(i).caption, 17, row, 700), 1);
        auto *arrow = new QLabel(row);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 24));
        h->addWidget(arrow);
        bv->addWidget(row);
        bv->addWidget(rule(book, ui::Theme::color(ui::Role::Divider)));
    }
    bv->addSpacing(16);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *reports = blackBox(QStringLiteral("UPLOAD REPORTS"), book);
    connect(reports, &QPushButton::clicked, this, [this] { openUploadReports(); });
    auto *certificate = blackBox(QStringLiteral("ARCHITECT CERTIFICATE"), book);
    connect(certificate, &QPushButton::clicked, this, [this] { openArchitectCertificate(); });
    buttons->addWidget(reports);
    buttons->addSpacing(16);
    buttons->addWidget(certificate);
    buttons->addStretch(1);
    bv->addLayout(buttons);
    bv->addSpacing(16);
    bv->addWidget(rule(book, ui::Theme::color(ui::Role::SoftOutline)));
    auto *delivered = text(QStringLiteral("Total Quantity Delivered for ") + slabNo + QStringLiteral(" :"), 16, book, 600);
    delivered->setContentsMargins(0, 10, 0, 10);
    bv->addWidget(delivered);
    bv->addWidget(rule(book, ui::Theme::color(ui::Role::SoftOutline)));
    // The box and its grid are made once and stay; rebuildTable replaces only what is inside them.
    m_tableBox = new QWidget(book);
    m_table = new QGridLayout(m_tableBox);
    m_table->setContentsMargins(0, 8, 0, 8);
    m_table->setHorizontalSpacing(12);
    m_table->setVerticalSpacing(8);
    bv->addWidget(m_tableBox);
    bv->addStretch(1);
    bookScroll->setWidget(book);
    m_tabs->addWidget(bookScroll);

    // ---- HISTORY ----
    auto *historyScroll = new QScrollArea(m_tabs);
    historyScroll->setFrameShape(QFrame::NoFrame);
    historyScroll->setWidgetResizable(true);
    auto *history = new QWidget(historyScroll);
    auto *hv = new QVBoxLayout(history);
    whiteBackground(history);
    hv->setContentsMargins(0, 8, 0, 16);
    hv->setSpacing(0);
    auto *searchBox = new QWidget(history);
    auto *sl = new QHBoxLayout(searchBox);
    sl->setContentsMargins(24, 0, 24, 8);
    m_searchField = new ui::FloatTextInputField(QStringLiteral("Search by PO.No or Vendor Name"),
                                                QStringLiteral("Search by PO.No or Vendor Name"), searchBox);
    m_searchField->setObjectName(QStringLiteral("historySearch"));
    m_searchField->addAction(ui::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    m_searchField->setMinimumHeight(44);
    sl->addWidget(m_searchField);
    hv->addWidget(searchBox);
    hv->addWidget(rule(history, ui::Theme::color(ui::Role::SoftOutline)));
    // The cards have a box of their own, so rebuildHistory can clear them without touching the
    // search field above, which may have the focus.
    m_cardsBox = new QWidget(history);
    m_cardsLayout = new QVBoxLayout(m_cardsBox);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(0);
    hv->addWidget(m_cardsBox);
    hv->addStretch(1);
    historyScroll->setWidget(history);
    m_tabs->addWidget(historyScroll);

    m_search = new ui::SearchDebounce(1000, this);
    m_search->setMinimumLength(3);
    m_search->setCollapseBlanks(true);
    // Typing only feeds the debounce; a request starts when it reports a search to onSearch.
    connect(m_searchField, &QLineEdit::textChanged, m_search, &ui::SearchDebounce::textChanged);
    connect(m_search, &ui::SearchDebounce::search, this, [this](const QString &t, quint64) { onSearch(t); });

    showTab(false);
    // Drawn once without bookings, so the head row is there before the first answer arrives. The
    // history tab has no such first drawing and stays blank until its answer.
    rebuildTable();
    fetchAllRccBookingDetails();
    fetchOrderHistory();
}

// Index 1 is the history because the constructor adds the BOOK page first; showTab relies on the
// same order.
bool OrderSuppliesScreen::showsHistory() const { return m_tabs->currentIndex() == 1; }

// Both buttons are set on each call. A checkable button toggles when clicked, so a click on the
// tab already shown would otherwise leave it unmarked.
void OrderSuppliesScreen::showTab(bool history)
{
    m_bookTab->setChecked(!history);
    m_historyTab->setChecked(history);
    m_tabs->setCurrentIndex(history ? 1 : 0);
}

// The request names the project and the slab but no tower. There is no failure handler here, so
// without a usable answer m_bookings and the table stay as they were.
void OrderSuppliesScreen::fetchAllRccBookingDetails()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("slab_id"), m_slabId);
    QPointer<OrderSuppliesScreen> self(this);
    ui::RequestRoad::post(this, kRccBookingDetails, fields,
                                                     ui::RoadOptions::quiet().needsSession(),
                                                     [self](const ResponseRccBookingDetails &r) {
                                                         if (!self)
                                                             return;
                                                         self->m_bookings = r.booking_details;
                                                         self->rebuildTable();
                                                     });
}

// Asks for offset 0 with a limit of 20 each time and ignores the offset in the answer, so this tab
// has no further pages; other orders are reached by searching.
void OrderSuppliesScreen::fetchOrderHistory()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("limit"), QStringLiteral("20"));
    fields.set(QStringLiteral("offset"), QStringLiteral("0"));
    fields.set(QStringLiteral("search_data"), m_searchText);
    fields.set(QStringLiteral("login_type"), SessionService::loginType());
    fields.set(QStringLiteral("slab_id"), m_slabId);
    // If a search raises the count from 1 to 2 while the first request is still out, the answer
    // holding ticket 1 no longer matches and is dropped, even when it arrives last.
    const quint64 ticket = ++m_historyFetch;
    QPointer<OrderSuppliesScreen> self(this);
    ui::RequestRoad::post(this, kGetRccBookingHistory, fields,
                                                   ui::RoadOptions::quiet().needsSession({PrefKey::loginType}),
                                                   [self, ticket](const ResponseGetOrderHistory &r) {
                                                       // An older search's answer is dropped.
                                                       if (!self || ticket != self->m_historyFetch)
                                                           return;
                                                       // Only the orders are taken from the answer; its
                                                       // project list has no use on a screen bound to one
                                                       // slab.
                                                       self->m_history = r.rcc_booking_history;
                                                       self->rebuildHistory();
                                                   });
}

void OrderSuppliesScreen::onSearch(const QString &text)
{
    if (text.isEmpty()) {
        m_searchField->clear();
        m_searchField->clearFocus();
    }
    // Must be stored before fetchOrderHistory runs, which reads the search text from this member
    // and not from the field.
    m_searchText = text;
    // The records shown go when a search starts.
    m_history.reset();
    // With m_history unset this leaves the tab blank, so "No Record Found" cannot show while the
    // answer is still awaited.
    rebuildHistory();
    fetchOrderHistory();
}

// Redraws the whole grid and, alongside it, m_tableTexts: one string for each text row, head
// first, with the cells joined by "|". A change to the columns has to be made in both.
void OrderSuppliesScreen::rebuildTable()
{
    ui::clearLayout(m_table);
    m_tableTexts.clear();
    const QStringList head{QStringLiteral("TYPE"), QStringLiteral("EST.QTY"), QStringLiteral("DEL. QTY"), QStringLiteral("CHANGE(%)")};
    for (int c = 0; c < head.size(); ++c)
        m_table->addWidget(text(head.at(c), 15, m_tableBox, 700, Qt::black, c ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter), 0, c);
    m_tableTexts << head.join(QLatin1Char('|'));
    m_table->addWidget(rule(m_tableBox), 1, 0, 1, 4);
    // Row 0 holds the head and row 1 the rule, so the first booking goes into row 2.
    int r = 2;
    for (const BookingDetail &b : std::as_const(m_bookings)) {
        // A name "Steel" with the unit "MT" reads "Steel (MT)".
        const QString type = supplyText(b.name) + QStringLiteral(" (") + supplyText(b.unit) + QStringLiteral(")");
        const QString change = supplyText(b.grade_percentage) + QStringLiteral("%");
        // When changeColor gives no colour for the percentage, the text stays black like the other
        // cells.
        const QColor changeInk = changeColor(b.grade_percentage).value_or(QColor(Qt::black));
        m_table->addWidget(text(type, 15, m_tableBox), r, 0);
        m_table->addWidget(text(supplyText(b.est_qunatity), 15, m_tableBox, 400, Qt::black, Qt::AlignCenter), r, 1);
        m_table->addWidget(text(supplyText(b.order_quantity), 15, m_tableBox, 400, Qt::black, Qt::AlignCenter), r, 2);
        auto *c = text(change, 15, m_tableBox, 600, changeInk, Qt::AlignCenter);
        c->setObjectName(QStringLiteral("changeCell"));
        // The colour is also kept as a dynamic property, so it can be read back from the cell
        // without parsing its style.
        c->setProperty("ink", changeInk);
        m_table->addWidget(c, r, 3);
        m_tableTexts << QStringList{type, supplyText(b.est_qunatity), supplyText(b.order_quantity), change}.join(QLatin1Char('|'));
        ++r;
    }
    // The columns share the width 3:1:1:1: of 600 pixels the type column gets about 300 and the
    // others about 100 each, as long as their contents fit.
    m_table->setColumnStretch(0, 3);
    for (int c = 1; c < 4; ++c)
        m_table->setColumnStretch(c, 1);
}

QStringList OrderSuppliesScreen::tableTexts() const { return m_tableTexts; }

void OrderSuppliesScreen::rebuildHistory()
{
    // Emptied together with the layout, since m_cards would otherwise keep pointers to cards that
    // clearLayout has removed.
    m_cards.clear();
    ui::clearLayout(m_cardsLayout);
    if (!m_history)
        return; // before an answer: neither cards nor the empty text
    // The notice is not added to m_cards, which holds order cards alone and so stays empty here.
    if (m_history->isEmpty()) {
        auto *none = text(QStringLiteral("No Record Found"), 16, m_cardsBox, 500, Qt::black, Qt::AlignCenter);
        none->setContentsMargins(0, 40, 0, 40);
        m_cardsLayout->addWidget(none);
        return;
    }
    QPointer<OrderSuppliesScreen> self(this);
    // Each callback copies its order. The loop's reference points into m_history, which the next
    // search resets, so capturing it by reference would leave it dangling.
    for (const RccBookingHistory &order : std::as_const(*m_history)) {
        OrderCardOptions o;
        // The history page leaves these options at their defaults. The tap differs too: here it
        // opens the order's arr_po_doc entries, and the order details are reached through
        // onDelQty.
        o.palette = DeliveryPalette::Supplies;
        o.checkedByRow = false;
        o.delQtyButton = true;
        o.deliveredToWhenBlank = true;
        o.onTap = [self, order] { if (self) PurchaseOrdersDialog::open(self, order.arr_po_doc); };
        o.onDelQty = [self, order] { if (self) OrderDetailsDialog::open(self, order, OrderDetailsDialog::Options{false, false}); };
        o.onViewDocs = [self, order] { if (self) viewPoDocuments(self, order.po_document); };
        o.onViewGrn = [self, order] {
            if (!self)
                return;
            // The context is read when the card is tapped and is the screen's own project and
            // tower. A missing order id is passed as an empty string.
            ui::openScreen(payments::GrnListArgs{.orderId = order.order_id.value_or(QString())}, self->m_context);
        };
        QWidget *card = orderCard(order, o, m_cardsBox);
        m_cardsLayout->addWidget(card);
        m_cardsLayout->addWidget(rule(m_cardsBox, ui::Theme::color(ui::Role::SoftOutline)));
        m_cards << card;
    }
}

void OrderSuppliesScreen::openPreset(int index)
{
    const QList<Preset> all = presets();
    // An index outside the presets opens nothing.
    if (index < 0 || index >= all.size())
        return;
    // The preselection carries the slab's number, whereas the reports and certificate screens are
    // given its id.
    ui::openScreen(purchase::PurchaseRequestArgs{.preselection = purchase::PurchasePreselection{m_slabNo, all.at(index).typeName, all.at(index).typeId}},
                   m_context);
}

void OrderSuppliesScreen::openUploadReports()
{
    ui::openScreen(rccchecks::LabReportsArgs{.slabId = m_slabId}, m_context);
}

// Repacks the context into the arguments a named route takes: project and tower names at the top
// level, tower and slab ids inside response. Fields not set here keep their defaults.
NotificationArgs OrderSuppliesScreen::certificateArgs() const
{
    NotificationArgs a;
    a.project_id = m_context.projectId;
    a.project_name = m_context.projectName;
    a.towar_name = m_context.towerName;
    a.response.towar_id = m_context.towerId;
    a.response.slab_id = m_slabId;
    return a;
}

void OrderSuppliesScreen::openArchitectCertificate()
{
    // The route is looked up by its text at run time, so its spelling must match the registration
    // exactly. If the push is refused, the user stays on this screen and the log line is the only
    // trace.
    if (!ui::Navigator::instance().pushNamed(QStringLiteral("/architechCertificate"), certificateArgs()))
        qCInfo(lcSupplies) << "no screen registered for /architechCertificate";
}

} // namespace orvane::excavation
