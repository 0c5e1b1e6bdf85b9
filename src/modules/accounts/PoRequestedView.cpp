/*
 * Shows the purchase orders of one project and tower as a paged list of cards, narrowed by search
 * word, date range, vendor and filter groups. The stage in the route's arguments fixes the title,
 * the status codes sent and which controls appear. Changes to the criteria go through the list
 * controller, which asks fetchProjectPoRequested() for a page; that method reads the current
 * criteria, and its answer also brings the vendor list and the signature address base. A card
 * hands its action and row number to act(), which opens the matching screen, dialog or request.
 * Network and dialog callbacks hold a QPointer to the view, because they can arrive after it has
 * gone.
 */
#include "modules/accounts/PoRequestedView.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/payments/Payments.h"
#include "modules/accounts/QuotePdf.h"
#include "modules/accounts/AccountRecords.h"
#include "modules/accounts/PoDeliveryRecords.h"
#include "ui/DateRangeFilter.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/SignatureUploadDialog.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {

// A null text and an empty one come out the same, so callers that must tell them apart have to
// test the optional itself.
QString listText(const std::optional<QString> &t) { return t.value_or(QString()); }

// An unset date goes to the server as an empty field, not as a missing one.
QString listWireDate(const std::optional<QDate> &d) { return d ? englishDate(*d, QString::fromLatin1(kWireDate)) : QString(); }

QWidget *listRule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(ui::Role::Primary).noBorder());
    return line;
}

} // namespace

// The comparison is exact and case-sensitive. With the flag "Assigned" and a project named
// "Alpha", title() gives "ALPHA - PO ASSIGNED".
PoRequestedView::Stage PoRequestedView::stageOf(const QString &flag)
{
    if (flag == QLatin1String("Verified"))
        return {QStringLiteral(" - PO REQUESTS"), QStringLiteral("0"), QStringLiteral("2")};
    if (flag == QLatin1String("Assigned"))
        return {QStringLiteral(" - PO ASSIGNED"), QStringLiteral("1"), QStringLiteral("0")};
    if (flag == QLatin1String("Issued"))
        return {QStringLiteral(" - PO ISSUED"), QStringLiteral("2"), QStringLiteral("2")};
    // An unknown or empty flag takes the title of the issued stage, but one of its two status
    // codes is left empty, so it does not send the same request as "Issued".
    return {QStringLiteral(" - PO ISSUED"), QString(), QStringLiteral("2")};
}

// m_rule is computed from m_stage, and members are initialised in the order of their declaration,
// so the class must declare m_stage before m_rule. Both have to be set before title() and
// filterIconShown() are called below.
PoRequestedView::PoRequestedView(const NotificationArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_stage(args.response.flag_redirect.value_or(QString())), m_rule(stageOf(m_stage))
{
    ensureAccountIcons();
    setObjectName(QStringLiteral("PoRequestedView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_header = new HeaderBar(title(), true, this);
    connect(m_header, &HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_filterIcon = m_header->addIconAction(QStringLiteral("filter"), QStringLiteral("FILTER"));
    m_filterIcon->setObjectName(QStringLiteral("filterIcon"));
    connect(m_filterIcon, &QToolButton::clicked, this, &PoRequestedView::openFilterDialog);
    // Decided once, here: the answer depends only on the route's arguments, not on anything the
    // list loads later.
    m_filterIcon->setVisible(filterIconShown());
    lay->addWidget(m_header);

    auto *controls = new QWidget(this);
    auto *cl = new QVBoxLayout(controls);
    cl->setContentsMargins(24, 10, 24, 8);
    cl->setSpacing(8);
    m_dates = new ui::DateRangeFilter(QStringLiteral("yyyy/M/d"), controls);
    connect(m_dates, &ui::DateRangeFilter::submitClicked, this, &PoRequestedView::submitDates);
    connect(m_dates, &ui::DateRangeFilter::resetClicked, this, &PoRequestedView::resetDates);
    cl->addWidget(m_dates);

    m_search = new QLineEdit(controls);
    m_search->setObjectName(QStringLiteral("poSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by PO.No, Booking type or Vendor Name"));
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::TrailingPosition);
    m_search->setFixedHeight(42);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(6).padding(0, 10).font(15)
                              .set(QStringLiteral("background"), QStringLiteral("palette(base)")));
    cl->addWidget(m_search);
    // Typed text reaches the list only through this debounce, so a burst of keystrokes need not
    // become a burst of requests. restart() cancels whatever is still waiting in it.
    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    m_debounce->setCollapseBlanks(true);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) { searchFor(text); });

    m_vendorField = new ui::TapFrame(controls);
    m_vendorField->setObjectName(QStringLiteral("vendorField"));
    m_vendorField->setFixedHeight(42);
    ui::setLook(m_vendorField, ui::Look(QStringLiteral("#vendorField")).border(1, ui::Role::Outline).radius(6)
                                   .set(QStringLiteral("background"), QStringLiteral("palette(base)")));
    auto *vl = new QHBoxLayout(m_vendorField);
    vl->setContentsMargins(12, 0, 8, 0);
    m_vendorText = new ui::AppText(QString(), 15, m_vendorField);
    // The labels and the arrow let mouse events through, so a press anywhere on the field reaches
    // the TapFrame beneath and opens the vendor dialog.
    m_vendorText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_vendorHint = new ui::AppText(QStringLiteral("Filter by Vendor Company Name"), 15, m_vendorField);
    m_vendorHint->setStyle([] {
        ui::AppText::Style h;
        h.fontSize = 15;
        h.color = ui::Theme::color(ui::Role::MutedInk);
        return h;
    }());
    m_vendorHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Text and hint have the same stretch because they stand in for each other:
    // updateVendorField() shows exactly one of the two.
    vl->addWidget(m_vendorText, 1);
    vl->addWidget(m_vendorHint, 1);
    auto *arrow = new QLabel(m_vendorField);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20, Qt::black));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    vl->addWidget(arrow);
    m_vendorField->setOnTap([this] { openVendorDialog(); });
    cl->addWidget(m_vendorField);
    lay->addWidget(controls);
    lay->addWidget(listRule(this));

    m_list = new ui::PagedCardList(nullptr, this);
    // While a search is shown its one page is neither pulled down nor extended.
    m_list->setPagingWhileSearching(false);
    m_list->setObjectName(QStringLiteral("poList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setSpacing(12);
    m_list->setContentsPadding(16);
    // The factory makes an empty card and the second function fills it. The index given to bind()
    // comes back with the card's action, and act() uses it to look the order up in the list.
    m_list->setRowFactory([](QWidget *parent) -> QWidget * { return new PoOrderCard(parent); },
                          [this](QWidget *card, const QVariant &row, int index) {
                              static_cast<PoOrderCard *>(card)->bind(row.value<RccBookingHistory>(), m_stage, index,
                                                                     [this](PoAction a, int r) { act(a, r); });
                          });
    // The controller decides when a page is needed and hands over a ticket; the slot must answer
    // that same ticket with either records or a failure.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &PoRequestedView::fetchProjectPoRequested);
    lay->addWidget(m_list, 1);
    // No vendors are known yet, so this hides the field until the first answer brings some.
    updateVendorField();

    // After the first frame: the list, then the catalogue, side by side.
    QTimer::singleShot(0, this, [this] {
        m_list->controller()->search(QString());
        getLeadFilter();
    });
}

QString PoRequestedView::title() const { return m_args.project_name.toUpper() + m_rule.suffix; }

// The id must be present and empty. A null id hides the icon, "7" hides it, and "" shows it,
// provided the stage is not "Verified".
bool PoRequestedView::filterIconShown() const
{
    return m_stage != QLatin1String("Verified") && m_args.response.assign_to_id && m_args.response.assign_to_id->isEmpty();
}

// Needs vendors from a list answer, so the result can change with each page; updateVendorField()
// has to run after m_vendors is replaced.
bool PoRequestedView::vendorFieldShown() const { return m_stage != QLatin1String("Verified") && !m_vendors.isEmpty(); }

// Copies the records out of the list, so the result stays valid when the list is restarted.
QList<RccBookingHistory> PoRequestedView::shownOrders() const
{
    QList<RccBookingHistory> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<RccBookingHistory>(i);
    return out;
}

QString PoRequestedView::vendorFieldText() const { return m_vendorText->fullText(); }

// Asks for one page and delivers it under its ticket. Offset and search word come from the ticket,
// while dates, vendor and filter are read from the view at sending time. Whoever changes one of
// those must therefore start the list again, or later pages would follow other criteria than the
// earlier ones.
void PoRequestedView::fetchProjectPoRequested(const ui::PageTicket &ticket)
{
    const FormFields fields{
        {QStringLiteral("user_type"), Preferences::instance().stringOr(PrefKey::userType)},
        {QStringLiteral("user_id"), SessionService::userId()},
        {QStringLiteral("project_id"), m_args.project_id},
        {QStringLiteral("towar_id"), m_args.response.towar_id},
        {QStringLiteral("po_status"), m_rule.listStatus},
        {QStringLiteral("limit"), m_list->controller()->limit()},
        {QStringLiteral("offset"), ticket.offset},
        {QStringLiteral("search_data"), ticket.search},
        {QStringLiteral("login_type"), SessionService::loginType()},
        {QStringLiteral("start_date"), listWireDate(m_dates->fromDate())},
        {QStringLiteral("end_date"), listWireDate(m_dates->toDate())},
        {QStringLiteral("vender_id"), m_chosenVendor ? listText(m_chosenVendor->vender_id) : QString()},
        {QStringLiteral("invoice_status"), QString()},
        {QStringLiteral("fliterlist"), fliterlistText(m_applied)},
        {QStringLiteral("assign_to_id"), m_args.response.assign_to_id.value_or(QString())},
    };
    // The answer handlers capture this pointer instead of the view itself and test it before
    // touching any member.
    QPointer<PoRequestedView> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kPoDetailsByStatusLatest, fields), ui::RoadOptions{},
        [self, ticket](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            // The checks run from the outside in: HTTP status first, then whether the body can be
            // read, then the success mark inside it. The page may be used only after the last of
            // them.
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = getPoDetailsByStatusFromJson(r.body);
            if (!parsed || !parsed->Response) {
                // A body that does not fit the record may still be a refusal from the server, so
                // that is tried before the answer is reported as unreadable.
                if (auto refusal = ui::RequestRoad::refusalOf(r.body))
                    return refusal;
                // Parsing can succeed and still leave Response empty; there is no parser error to
                // pass on then, hence the empty text.
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QString() : parsed.error(), r.body};
            }
            const ResponseGetPoDetailsByStatus &page = *parsed->Response;
            if (!isSuccess(page))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(page), r.body};
            // An answer to a superseded request (an older search or restart) is dropped.
            if (self && self->m_list->controller()->isCurrent(ticket)) {
                // Kept for the E-sign action, which joins it with the image name of an order.
                self->m_signUrlBase = listText(page.hand_sign_url);
                // Each current answer replaces the whole vendor list. The chosen vendor is a copy
                // of its own and is not affected.
                self->m_vendors = page.vender_list;
                self->updateVendorField();
                self->m_list->deliverRecords(ticket, page.offset, page.rcc_booking_history);
                self->listRequestEnded();
            }
            // An answer dropped as superseded also ends here as a success, so the failure handler
            // does not report it.
            return std::nullopt;
        },
        [self, ticket](const ui::RoadFailure &f) {
            if (!self)
                return;
            // The failure is delivered with its ticket. Only a failure of the current request
            // counts as the end of the list request, so a late one from an older request cannot
            // close the FILTER dialog early.
            self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
            if (self->m_list->controller()->isCurrent(ticket))
                self->listRequestEnded();
        });
}

// Loads the filter groups independently of the list, so either answer may come first.
void PoRequestedView::getLeadFilter()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.project_id},
                            {QStringLiteral("towar_id"), m_args.response.towar_id},
                            {QStringLiteral("status_supply"), QStringLiteral("0")},
                            {QStringLiteral("po_status"), m_rule.catalogueStatus}};
    QPointer<PoRequestedView> self(this);
    ui::RequestRoad::post(this, kPoFilterDetails, fields, ui::RoadOptions::quiet(),
                                                   [self](const SalesLeadFilterResponse &r) {
                                                       if (!self)
                                                           return;
                                                       self->m_groups = r.filter_list;
                                                       // The dialog may have been opened before the
                                                       // catalogue arrived; it then gets the groups in
                                                       // place.
                                                       if (self->m_filterDialog)
                                                           self->m_filterDialog->setGroups(self->m_groups);
                                                   });
}

// Starts from the first page without a search word, keeping dates, vendor and filter. The pending
// debounced search is cancelled first, since it would otherwise fire later and replace this list.
// The text in the search field is not touched; callers that want it empty clear it before calling.
void PoRequestedView::restart()
{
    m_debounce->cancel();
    m_list->controller()->search(QString());
}

// Receives the debounced text. An empty word asks for the unsearched list and also takes the focus
// from the field.
void PoRequestedView::searchFor(const QString &text)
{
    if (text.isEmpty()) {
        // The vendor stays chosen (and is still sent); only its field is emptied.
        m_vendorText->setText(QString());
        updateVendorField();
        m_search->clearFocus();
    }
    m_list->controller()->search(text);
}

void PoRequestedView::submitDates()
{
    // Half a range is ignored: with only a start date chosen, no request is sent and the list
    // stays as it is.
    if (!m_dates->fromDate() || !m_dates->toDate())
        return;
    restart();
}

void PoRequestedView::resetDates()
{
    // The dates have to be cleared before the refresh, because the request reads them from this
    // filter.
    m_dates->clear();
    // The search word stays.
    m_list->controller()->refresh();
}

// Brings the field in line with m_vendors and the displayed name. Call it after changing either
// one; it sends no request.
void PoRequestedView::updateVendorField()
{
    m_vendorField->setVisible(vendorFieldShown());
    m_vendorText->setVisible(!m_vendorText->fullText().isEmpty());
    m_vendorHint->setVisible(m_vendorText->fullText().isEmpty());
}

void PoRequestedView::openVendorDialog()
{
    // The second test keeps a second press from opening another dialog on top of the first.
    if (!vendorFieldShown() || m_vendorDialog)
        return;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT VENDOR");
    o.buttons = {QStringLiteral("OKAY")};
    // Lines are added in the order of m_vendors, so the line number reported by the dialog serves
    // as the index for chooseVendor(). The mark is set by comparing vendor ids, not positions,
    // because the list may have been replaced since the choice was made.
    for (const VenderListPO &v : std::as_const(m_vendors))
        o.lines.append({listText(v.vender_company_name), m_chosenVendor && m_chosenVendor->vender_id == v.vender_id});
    QPointer<PoRequestedView> self(this);
    m_vendorDialog = ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            // The dialog is finished before the choice is applied, and it is closed even if the
            // view has gone.
            dialog->finish();
            if (self)
                self->chooseVendor(line);
            return true;
        },
        {});
}

// Stores a copy of the vendor, shows its name and starts the list again. The choice must be stored
// before restart(), as the new request reads the vendor id from it. An index outside the list
// changes nothing.
void PoRequestedView::chooseVendor(int index)
{
    if (index < 0 || index >= m_vendors.size())
        return;
    m_chosenVendor = m_vendors.at(index);
    m_vendorText->setText(listText(m_chosenVendor->vender_company_name));
    updateVendorField();
    restart();
}

// Depends on m_applied alone, so it has to be called after each change to it, as the apply and
// reset handlers do.
void PoRequestedView::updateFilterIcon()
{
    // While a filter is on, the white icon turns black on a white tile.
    if (m_applied.isEmpty()) {
        ui::setLook(m_filterIcon, ui::Look());
    } else {
        ui::ButtonShape tile = ui::ButtonShape().toolButton().corners(4).pad(-1, -1);
        tile.fill = ui::Role::OnPrimary;
        ui::setLook(m_filterIcon, ui::toolButtonLook(tile));
    }
    m_filterIcon->setIcon(ui::icon(QStringLiteral("filter"), m_applied.isEmpty() ? QColor(Qt::white) : QColor(Qt::black)));
}

// Opens the dialog with the groups and the group position kept from last time. Its three handlers
// store the edited groups, apply a filter and reset it; applying and resetting both start the list
// again.
void PoRequestedView::openFilterDialog()
{
    if (!filterIconShown() || m_filterDialog)
        return;
    ui::FilterDialog::Options o;
    o.groupIndex = m_groupIndex;
    o.reset = ui::FilterDialog::ResetMode::StayOpen;
    o.apply = ui::FilterDialog::ApplyMode::CloseWhenDone;
    QPointer<PoRequestedView> self(this);
    m_filterDialog = ui::FilterDialog::open(
        this, m_groups, o,
        [self](const QList<FilterList> &groups, int groupIndex) {
            if (!self)
                return;
            // Kept so that a dialog opened later shows the same ticks and the same group.
            self->m_groups = groups;
            self->m_groupIndex = groupIndex;
        },
        [self](const QList<FilterList> &applied, const std::function<void()> &close) {
            if (!self)
                return;
            self->m_applied = applied;
            self->updateFilterIcon();
            // Stored before the restart, so that listRequestEnded() finds it when the answer
            // arrives. On apply the path is: store the filter, restart, fetch, answer or failure,
            // then close.
            self->m_closeFilterDialog = close;
            self->restart();
        },
        [self](ui::FilterDialog *) {
            if (!self)
                return;
            // Cleared before the restart, because the request sends the filter from m_applied.
            self->m_applied.clear();
            self->updateFilterIcon();
            self->restart();
        });
}

// Called for a current answer and for a current failure alike, so a failed request does not leave
// the dialog waiting.
void PoRequestedView::listRequestEnded()
{
    // The FILTER dialog closes once the list asked for by "APPLY FILTER" has come back.
    if (m_closeFilterDialog) {
        // Moved out and emptied before the call, so the function runs once even if closing leads
        // back here. The explicit reset is needed because a moved-from std::function is not
        // guaranteed to be empty.
        auto close = std::move(m_closeFilterDialog);
        m_closeFilterDialog = {};
        close();
    }
}

// Carries out a card's action. The row is the one the card was bound with, so it is checked
// against the list's present length before use.
void PoRequestedView::act(PoAction action, int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    // A copy, because screens and dialogs opened below can outlast the row, which a restart of the
    // list replaces.
    const RccBookingHistory order = m_list->row<RccBookingHistory>(row);
    switch (action) {
    case PoAction::Open:
        // Exactly one document opens the order directly. With none or with several, for example
        // three, the documents dialog comes first.
        if (order.arr_po_doc.size() == 1)
            openOrder(order, order.arr_po_doc.first());
        else
            openOrderDocuments(order);
        return;
    case PoAction::ViewDoc:
        viewDocs(order);
        return;
    case PoAction::ViewGrn: {
        ProjectContext ctx;
        ctx.projectId = m_args.project_id;
        ctx.towerId = m_args.response.towar_id;
        ctx.projectName = m_args.project_name;
        ui::openScreen(payments::GrnListArgs{.orderId = listText(order.order_id)}, ctx);
        return;
    }
    // This screen gets the project and tower names, whereas the GRN list above gets the project
    // and tower ids; the order id goes along in both cases.
    case PoAction::ViewChallan: {
        ProjectContext ctx;
        ctx.projectName = m_args.project_name;
        ctx.towerName = m_args.towar_name;
        ui::openScreen(payments::ChalanArgs{.orderId = listText(order.order_id)}, ctx);
        return;
    }
    case PoAction::QuoteReceived:
        ui::Navigator::instance().push(new QuotePdf(listText(order.order_id)));
        return;
    case PoAction::ESign: {
        // The route's ids when it has them, else the order's own.
        ui::SignatureUploadDialog::Order o;
        // An id of blanks counts as missing, so " " from the route falls back to the order's own.
        // The route's id is passed on untrimmed.
        o.projectId = m_args.response.project_id.trimmed().isEmpty() ? listText(order.project_id_fk) : m_args.response.project_id;
        o.towarId = m_args.response.towar_id.trimmed().isEmpty() ? order.receivedTowerId.value_or(QString()) : m_args.response.towar_id;
        o.orderId = listText(order.order_id);
        // Without an image name the address stays empty instead of pointing at the bare base. With
        // the base "media/sign" and the image "a.png" it becomes "media/sign/a.png".
        o.signatureUrl = listText(order.po_hand_sign_img).trimmed().isEmpty()
                             ? QString()
                             : m_signUrlBase + QStringLiteral("/") + listText(order.po_hand_sign_img);
        o.status = m_stage;
        QPointer<PoRequestedView> self(this);
        // However it closes, the list starts again.
        m_signatureDialog = ui::SignatureUploadDialog::open(
            this, {kSetPoHandSign, QStringLiteral("po_hand_sing")}, o, [self](const QByteArray &) {
                if (self)
                    self->restart();
            });
        return;
    }
    case PoAction::DelQty:
        getOrderDetails(listText(order.order_id));
        return;
    }
}

// Fetches the delivered quantities and shows them in a dialog. If card A is pressed with ticket 1
// and card B with ticket 2, the answer for A finds m_deliveryTicket at 2 and is dropped, so only
// B's dialog opens.
void PoRequestedView::getOrderDetails(const QString &orderId)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()}, {QStringLiteral("order_id"), orderId}};
    // Only the newest press is answered: a late answer for another card is dropped.
    const quint64 ticket = ++m_deliveryTicket;
    QPointer<PoRequestedView> self(this);
    ui::RequestRoad::post(this, kPoDeliveryDetails, fields, ui::RoadOptions::quiet(),
                                                     [self, ticket](const PoDeliveryDetailsResponse &r) {
                                                         if (!self || ticket != self->m_deliveryTicket)
                                                             return;
                                                         self->m_delivery = r;
                                                         self->m_deliveryDialog = DeliveredQuantityDialog::open(self, r);
                                                     });
}

// Opens the order on the screen for its stage: "Verified" gets the whole record, other stages get
// the order's id, its number and the given document, so doc has no effect for "Verified". The
// project context comes from the order, not from the route. If afterClose is given, it replaces
// the usual return to a fresh list.
void PoRequestedView::openOrder(const RccBookingHistory &order, const ArrPoDoc &doc, std::function<void()> afterClose)
{
    ProjectContext ctx;
    ctx.projectId = listText(order.project_id_fk);
    ctx.towerId = order.towar_id_fk;
    ctx.projectName = listText(order.project_name);
    const bool verified = m_stage == QLatin1String("Verified");
    QPointer<PoRequestedView> self(this);
    // Back from the order: the list starts again from its first page with no
    // search, and the search field shows none either.
    const auto restart = afterClose ? afterClose : std::function<void()>([self] {
        // The view may have been destroyed while the order's screen was open.
        if (!self)
            return;
        // The emptied field's own search is dropped by the restart, which asks once.
        self->m_search->clear();
        self->restart();
    });
    if (verified)
        ui::openScreen(PoDetailsArgs{.order = order}, ctx, restart);
    else
        ui::openScreen(PoAssignedPreviewArgs{.orderId = listText(order.order_id), .poNo = listText(order.po_no), .stage = m_stage, .document = doc},
                       ctx, [restart] { restart(); });
}

// Lists the order's documents. The first entry stands for the order itself and opens its screen;
// the later ones open as PDF files.
void PoRequestedView::openOrderDocuments(const RccBookingHistory &order)
{
    ui::CardDialog::Options o;
    o.title = QStringLiteral("PURCHASE ORDER'S");
    o.objectName = QStringLiteral("poDocumentsDialog");
    // Half the window, but at least 360: a window 1000 wide gives 500, one 600 wide gives 360.
    o.width = std::max(360, window()->width() / 2);
    auto *dialog = new ui::CardDialog(this, o);
    m_documentsDialog = dialog;
    // The entries in a band 40 % of the window high: the name in blue,
    // underlined, its date at the right.
    auto *band = new QScrollArea(dialog->bodyWidget());
    band->setObjectName(QStringLiteral("poDocumentsBand"));
    band->setFrameShape(QFrame::NoFrame);
    band->setWidgetResizable(true);
    // Multiplied before dividing, so the integer division loses less than one pixel: a height of
    // 801 gives 320.
    band->setFixedHeight(window()->height() * 2 / 5);
    auto *entries = new QWidget(band);
    auto *el = new QVBoxLayout(entries);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(8);
    QPointer<PoRequestedView> self(this);
    // Entries check this as well as the view, so a tap is ignored once the dialog has finished or
    // been destroyed.
    QPointer<ui::CardDialog> guard(dialog);
    for (int i = 0; i < order.arr_po_doc.size(); ++i) {
        // Copied, because the tap handler runs long after this method and its order reference have
        // ended.
        const ArrPoDoc doc = order.arr_po_doc.at(i);
        auto *row = new ui::TapFrame(entries);
        row->setObjectName(QStringLiteral("poDocumentEntry"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 4, 0, 4);
        ui::AppText::Style name;
        name.fontSize = 15;
        name.color = ui::Theme::color(ui::Role::Link);
        name.underline = true;
        rl->addWidget(new ui::AppText(listText(doc.file_name), name, row), 1);
        ui::AppText::Style when;
        when.fontSize = 14;
        when.align = Qt::AlignRight | Qt::AlignVCenter;
        rl->addWidget(new ui::AppText(QStringLiteral("(") + listText(doc.created_at) + QStringLiteral(")"), when, row));
        // Captures the order and the document by value, and the view and the dialog by guarded
        // pointers.
        row->setOnTap([self, guard, order, doc, i] {
            if (!self || !guard || guard->finished())
                return;
            if (i != 0) {
                guard->finish();
                ui::DocumentOpener::openPdf(listText(doc.file_name), QUrl(listText(doc.file_path)));
                return;
            }
            // The order opens over the dialog, which waits beneath it; when the
            // order closes, so does the dialog, and a second later the list
            // starts again.
            guard->hide();
            // The function passed here takes the place of openOrder()'s own restart, so the list
            // is not asked for twice.
            self->openOrder(order, doc, [self, guard] {
                if (guard)
                    guard->finish();
                QTimer::singleShot(1000, self, [self] {
                    if (!self)
                        return;
                    self->m_search->clear(); // as on any way back from an order
                    self->restart();
                });
            });
        });
        el->addWidget(row);
    }
    // Keeps a short list of entries at the top of the band instead of spreading it over the
    // height.
    el->addStretch();
    band->setWidget(entries);
    dialog->body()->addWidget(band);
    dialog->addButton(QStringLiteral("OK"), {}, ui::CardDialog::ButtonLook::black(), true);
    dialog->present();
}

// Makes one tile per stored file name, with the address built from the media settings. An order
// without documents still opens the dialog, with no tiles in it.
void PoRequestedView::viewDocs(const RccBookingHistory &order)
{
    QList<ui::DocumentTile> tiles;
    for (const QString &name : order.po_document) {
        // A spreadsheet shows the spreadsheet tile and opens outside the program.
        tiles.append({name, Settings::instance().mediaUrl(QStringLiteral("images/po-document"), name)});
    }
    ui::DocumentTilesOptions o;
    o.title = QStringLiteral("View Documents");
    o.contentSize = {400, 320};
    o.closeCaption = QStringLiteral("OKAY");
    ui::DocumentTilesDialog::show(this, tiles, o);
}

} // namespace orvane::accounts
