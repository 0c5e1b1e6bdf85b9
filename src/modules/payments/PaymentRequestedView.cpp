/*
 * Shows a project's payment requests and lets the user approve, hold or decline them.
 * fetchProjectPaymentRequest() posts the search, its answer replaces m_rows, and the list calls
 * fillRow() for the cards in view. A tap leads through openActions() and PaymentActionDialog to
 * submitApprovePayment(), which waits under a PaymentLoadingDialog, reports the result and fetches
 * the list again. m_fetch tells the newest answer from older ones, and m_loaded decides whether
 * the loading and failure pages may still replace the list. Callbacks check a guarded pointer, as
 * the page may be closed before they run.
 */
#include "modules/payments/PaymentRequestedView.h"

#include "modules/payments/PaymentRecords.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/HeaderBar.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/SearchDebounce.h"
#include "ui/CardScroller.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {

// A missing text reads as an empty one, so tests such as isEmpty() cover both cases.
QString payText(const std::optional<QString> &t) { return t.value_or(QString()); }

// "₹ 0" for an empty amount; a missing one counts as 0; a text that is not a number too.
QString requestedAmount(const std::optional<QString> &amount)
{
    if (amount && amount->isEmpty())
        return QStringLiteral("₹ 0");
    return currencyFormat(parseNumber(payText(amount)).value_or(0));
}

QPushButton *outlinedButton(const QString &caption, QWidget *parent)
{
    // Its look comes from the list's style sheet.
    auto *b = new QPushButton(caption, parent);
    // The list's style sheet selects buttons by this name, so it must match the selector set in
    // the view's constructor.
    b->setObjectName(QStringLiteral("rowButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(28);
    return b;
}

} // namespace

// ---- PaymentActionDialog ----------------------------------------------------

PaymentActionDialog *PaymentActionDialog::open(QWidget *context, const QString &message, bool approve,
                                               std::function<void(const QString &)> onChoice)
{
    // The static open() hides the one inherited from QDialog, hence the qualified call below. It
    // returns at once; the user's choice arrives later through onChoice.
    auto *d = new PaymentActionDialog(context, message, approve, std::move(onChoice));
    d->QDialog::open();
    return d;
}

PaymentActionDialog::PaymentActionDialog(QWidget *window, const QString &message, bool approve,
                                         std::function<void(const QString &)> onChoice)
    : ui::OverlayDialog(window), m_message(message), m_onChoice(std::move(onChoice))
{
    setObjectName(QStringLiteral("PaymentActionDialog"));
    setScrimAlpha(120);
    m_card = new ui::CardFrame(QStringLiteral("actionCard"), ui::CardFrame::Shape().noBorderRule(), this);
    setCard(m_card);
    m_card->setFixedWidth(460);
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(20, 14, 20, 20);
    lay->setSpacing(12);
    auto *head = new QHBoxLayout;
    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 700;
    head->addWidget(new ui::AppText(QStringLiteral("Approve Payment"), hs, m_card), 1);
    QToolButton *close = ui::iconButton(QStringLiteral("close"), QStringLiteral("close"), 20, Qt::black, m_card);
    connect(close, &QToolButton::clicked, this, [this] { press(QStringLiteral("close")); });
    head->addWidget(close);
    lay->addLayout(head);
    auto *rule = new QFrame(m_card);
    rule->setFixedHeight(1);
    ui::setLook(rule, ui::Look().fill(ui::Role::SoftOutline).noBorder());
    lay->addWidget(rule);
    ui::AppText::Style ms;
    ms.fontSize = 16;
    ms.wrap = true;
    ms.align = Qt::AlignCenter;
    auto *text = new ui::AppText(message, ms, m_card);
    text->setObjectName(QStringLiteral("actionMessage"));
    // Every line of the message, however long the amount and the vendor's name.
    text->setMinimumHeight(text->heightForWidth(460 - 40));
    lay->addWidget(text);
    ui::AppText::Style ns;
    ns.fontSize = 13;
    ns.align = Qt::AlignCenter;
    ns.color = ui::Theme::color(ui::Role::SecondaryInk);
    lay->addWidget(new ui::AppText(QStringLiteral("(This cannot be undone)"), ns, m_card));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Also the list of captions press() accepts, so a button that is not offered cannot be pressed
    // by name either.
    m_buttons = {QStringLiteral("DECLINE"), QStringLiteral("HOLD")};
    if (approve)
        m_buttons << QStringLiteral("APPROVE");
    for (const QString &caption : std::as_const(m_buttons)) {
        const ui::Role fill = caption == QLatin1String("DECLINE") ? ui::Role::Decline
                              : caption == QLatin1String("HOLD")  ? ui::Role::Hold
                                                                   : ui::Role::BrightSuccess;
        buttons->addWidget(new ui::PrimaryButton(caption, m_card, [this, caption] { press(caption); },
                                                 ui::ButtonShape()
                                                     .tall(40)
                                                     .plainWidth()
                                                     .corners(ui::Theme::Metric::SmallButtonRadius)
                                                     .pad(-1, -1)
                                                     .caption(15, ui::Theme::Weight::SemiBold)
                                                     .roles(fill, ui::Role::OnPrimary)));
    }
    lay->addLayout(buttons);
    // Comes last, because the card's size depends on everything added above.
    place();
}

// Handles a button by its caption and returns false, with the dialog left open, for a caption it
// does not offer, such as "APPROVE" when approve was false. "close" is accepted and ends the
// dialog without calling onChoice.
bool PaymentActionDialog::press(const QString &caption)
{
    if (caption != QLatin1String("close") && !m_buttons.contains(caption))
        return false;
    // A local copy, so the call below does not depend on a member of a dialog that is already
    // closed and due for deletion.
    const auto onChoice = m_onChoice;
    // Escape and a tap outside do nothing (reject() is empty): close here.
    QDialog::done(QDialog::Rejected);
    deleteLater();
    if (caption == QLatin1String("close") || !onChoice)
        return true;
    // The codes the server gets: "1" approve, "3" hold, "2" decline. Decline is the remaining
    // case, since other captions were turned away above.
    const QString code = caption == QLatin1String("APPROVE") ? QStringLiteral("1")
                         : caption == QLatin1String("HOLD")  ? QStringLiteral("3")
                                                              : QStringLiteral("2");
    // Called after the dialog has closed, so the loading dialog that the view opens in response
    // does not appear on top of it.
    onChoice(code);
    return true;
}

// Fits the card to its content first, then centres it: a card 460 wide in a dialog 1000 wide
// starts at 270.
void PaymentActionDialog::place()
{
    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

// ---- PaymentLoadingDialog ---------------------------------------------------

PaymentLoadingDialog *PaymentLoadingDialog::open(QWidget *context)
{
    // Takes the top-level window of the given widget, so callers can pass any widget inside it.
    auto *d = new PaymentLoadingDialog(context->window());
    d->QDialog::open();
    return d;
}

PaymentLoadingDialog::PaymentLoadingDialog(QWidget *window) : ui::OverlayDialog(window)
{
    setObjectName(QStringLiteral("PaymentLoadingDialog"));
    setScrimAlpha(120);
    m_card = new ui::CardFrame(QStringLiteral("loadingCard"), ui::CardFrame::Shape().noBorderRule(), this);
    setCard(m_card);
    auto *lay = new QHBoxLayout(m_card);
    lay->setContentsMargins(24, 18, 32, 18);
    lay->setSpacing(18);
    lay->addWidget(new ui::RingSpinner(Qt::black, m_card, 32, 4), 0, Qt::AlignVCenter);
    ui::AppText::Style ts;
    ts.fontSize = 16;
    lay->addWidget(new ui::AppText(QStringLiteral("Loading"), ts, m_card), 0, Qt::AlignVCenter);
    place();
}

// Closes the dialog and schedules its deletion. It offers the user no button, so whoever opened it
// has to call this on each outcome. A second call does nothing, thanks to m_done.
void PaymentLoadingDialog::finish()
{
    if (m_done)
        return;
    m_done = true;
    QDialog::done(QDialog::Rejected);
    deleteLater();
}

// Sizes before centring, as the position is worked out from the card's final width and height.
void PaymentLoadingDialog::place()
{
    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

// ---- PaymentRequestedView ---------------------------------------------------

PaymentRequestedView::PaymentRequestedView(const ProjectContext &context, const QString &status, QWidget *parent)
    : QWidget(parent), m_context(context), m_status(status)
{
    setObjectName(QStringLiteral("PaymentRequestedView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_header = new ui::HeaderBar(title(), true, this);
    connect(m_header, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    QToolButton *sort = m_header->addIconAction(QStringLiteral("filter"), QStringLiteral("FILTER"));
    connect(sort, &QToolButton::clicked, this, &PaymentRequestedView::selectFilterModal);
    lay->addWidget(m_header);

    auto *host = new QWidget(this);
    // Holds the loading page and the list page from the start; a failure page joins them only when
    // a first fetch fails. The page added first is the one shown.
    m_stack = new QStackedLayout(host);
    m_loadingPage = new QWidget(host);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->addStretch();
    // A progress indicator until the first answer.
    ll->addWidget(new ui::RingSpinner(Qt::black, m_loadingPage, 40, 4), 0, Qt::AlignCenter);
    ll->addStretch();
    m_stack->addWidget(m_loadingPage);

    m_listPage = new QWidget(host);
    auto *pl = new QVBoxLayout(m_listPage);
    pl->setContentsMargins(24, 12, 24, 0);
    pl->setSpacing(10);
    m_search = new QLineEdit(m_listPage);
    m_search->setObjectName(QStringLiteral("paymentSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by PO.No or Vendor Name"));
    m_search->setFixedHeight(42);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(21).padding(0, 16).font(15)
                               .set(QStringLiteral("background"), QStringLiteral("palette(base)")));
    pl->addWidget(m_search);
    // The server does this search, so the typing passes through the debounce rather than posting a
    // request for every key.
    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    // The text passed in is only tested for being empty; the fetch reads the field itself. An
    // empty search drops the focus and brings back the full list.
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) {
        if (text.isEmpty())
            m_search->clearFocus();
        fetchProjectPaymentRequest();
    });
    // A card for each request in view, a black rule under each.
    m_list = new ui::CardScroller(m_listPage);
    m_list->setObjectName(QStringLiteral("paymentList"));
    m_list->setPadding(QMargins(0, 0, 0, 17));
    m_list->setSpacing(1);
    m_list->setDividers(Qt::black);
    // One style for every row's buttons and badge.
    ui::ButtonShape rowButton = ui::ButtonShape()
                                    .corners(4)
                                    .pad(0, 12)
                                    .caption(12, ui::Theme::Weight::SemiBold)
                                    .hover(ui::Role::RowButtonHover);
    rowButton.selector = QStringLiteral("QPushButton#rowButton");
    // Set once on the list and inherited by its cards, so filling a card needs no style work of
    // its own. The badge is found by its object name, which fillRow() sets.
    ui::setLook(m_list, ui::OutlinedButton::look(rowButton)
                            << ui::Look(QStringLiteral("QLabel#holdBadge")).fill(ui::Role::Hold).radius(9).padding(1, 12)
                                   .font(12, ui::Theme::Weight::SemiBold));
    // The first function makes a bare frame with only its tap handler. The contents are left to
    // fillRow(), because the number of lines and buttons differs between requests.
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new ui::TapFrame(parent);
            row->setObjectName(QStringLiteral("paymentRow"));
            row->setCursor(Qt::PointingHandCursor);
            // Asks the list for the index when tapped, as the frame may have been reused for
            // another request.
            row->setOnTap([this, row] { openActions(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) { fillRow(static_cast<ui::TapFrame *>(row), index); });
    ui::AppText::Style es;
    es.fontSize = 16;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Data Found"), es);
    m_empty->setMinimumHeight(200);
    m_list->setHeader(m_empty);
    m_empty->hide(); // until an answer without rows
    pl->addWidget(m_list, 1);
    m_stack->addWidget(m_listPage);
    lay->addWidget(host, 1);

    // Starts the first fetch from the event loop once the page is built; if the page is deleted
    // before that, Qt drops the call.
    QTimer::singleShot(0, this, [this] { fetchProjectPaymentRequest(); });
}

QString PaymentRequestedView::title() const
{
    return m_context.projectName.toUpper() + (requestedList() ? QStringLiteral(" - REQUESTED PAYMENTS") : QStringLiteral(" - APPROVED PAYMENTS"));
}

// The pointer alone is not enough: the failure page stays in the stack after "Retry", so it must
// also be the page in front.
bool PaymentRequestedView::failureShown() const { return m_failurePage && m_stack->currentWidget() == m_failurePage; }

void PaymentRequestedView::fetchProjectPaymentRequest()
{
    // payment_status here selects a list: "1" for "Approved", "0" for any other status. It is not
    // the decision code that submitApprovePayment() sends under the same key.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("payment_status"), m_status == QLatin1String("Approved") ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("search_data"), m_search->text()}};
    // Only the newest fetch's answer is shown (a slower, older search is dropped).
    const quint64 ticket = ++m_fetch;
    // Before the first answer, a retry swaps the failure page for the spinner. Afterwards the
    // present rows stay visible while a new search runs.
    if (!m_loaded)
        m_stack->setCurrentWidget(m_loadingPage);
    QPointer<PaymentRequestedView> self(this);
    ui::RequestRoad::post(
        this, kPaymentDetailsByStatus, fields, ui::RoadOptions::quiet(),
        [self, ticket](const ResponseGetPaymentDetailsStatus &r) {
            // If fetch 2 starts while fetch 1 is under way, m_fetch is 2 and the answer carrying
            // ticket 1 is dropped here, even when it arrives last.
            if (!self || ticket != self->m_fetch)
                return;
            self->m_loaded = true;
            self->m_rows = r.po_wo_payment;
            self->m_stack->setCurrentWidget(self->m_listPage);
            ui::RequestRoad::renewDecisions(self);
            self->rebuildRows();
        },
        [self, ticket](const ui::RoadFailure &f) {
            // Once a list has been loaded, a failed fetch leaves it on screen rather than
            // replacing it with the failure page.
            if (!self || ticket != self->m_fetch || self->m_loaded)
                return;
            // A first fetch that fails offers "Retry" instead of waiting forever.
            if (self->m_failurePage) {
                // Taking a widget out of the stack does not delete it, so the panel of the
                // previous failure is deleted separately.
                self->m_stack->removeWidget(self->m_failurePage);
                self->m_failurePage->deleteLater();
            }
            QPushButton *retry = nullptr;
            self->m_failurePage = ui::loadFailurePanel(QStringLiteral("The payment requests could not be loaded."), self, &retry);
            ui::setLoadFailureDetail(self->m_failurePage, ui::RequestRoad::failureText(f));
            connect(retry, &QPushButton::clicked, self, &PaymentRequestedView::fetchProjectPaymentRequest);
            // The panel has to be in the stack before it can be made the current page.
            self->m_stack->addWidget(self->m_failurePage);
            self->m_stack->setCurrentWidget(self->m_failurePage);
        });
}

// Gives the card's label and value pairs in display order. fillRow() recognises "Project",
// "Payment Requested" and "Requested On" by their text to place the badge and the buttons, so a
// renamed label must be changed there too.
QList<QPair<QString, QString>> PaymentRequestedView::rowLines(const PoWoPayment &p, bool requestedListShown)
{
    Q_UNUSED(requestedListShown);
    QList<QPair<QString, QString>> lines = {
        {QStringLiteral("WO. No."), payText(p.po_no)},
        {QStringLiteral("Invoice No."), payText(p.invoice_no)},
        {payText(p.po_wo_flag) == QLatin1String("1") ? QStringLiteral("Contractor") : QStringLiteral("Vendor"), payText(p.vender_name)},
        {QStringLiteral("Project"), payText(p.request_by)},
        {QStringLiteral("Payment Requested"), requestedAmount(p.amount_request)},
        {QStringLiteral("Requested On"), payText(p.invoice_payment_created_at)},
        {QStringLiteral("Payment Mode"), payText(p.payment_mode)},
    };
    // Only the exact text "--" removes the line; a missing approver keeps it with an empty value.
    if (payText(p.approved_by) != QLatin1String("--"))
        lines.append({QStringLiteral("Approved By"), payText(p.approved_by)});
    // Goes straight to currencyFormat(), so an empty advance is formatted as 0 there and does not
    // become the "₹ 0" of requestedAmount().
    lines.append({QStringLiteral("Advance Adjusted"), currencyFormat(parseNumber(payText(p.advance_amount)).value_or(0))});
    if (!payText(p.document_remark).isEmpty())
        lines.append({QStringLiteral("Remark"), payText(p.document_remark)});
    return lines;
}

// Names the buttons a request has. fillRow() tests the same two fields on its own, so a changed
// condition belongs in both places.
QStringList PaymentRequestedView::rowButtons(const PoWoPayment &p)
{
    QStringList out;
    if (!payText(p.document_img).isEmpty())
        out << QStringLiteral("VIEW DOC");
    if (!p.po_invoice_image.isEmpty())
        out << QStringLiteral("VIEW INVOICE");
    return out;
}

// An empty amount for "Vendor A" reads "You are paying ₹ 0 to Vendor A".
QString PaymentRequestedView::actionMessage(const PoWoPayment &p)
{
    return QStringLiteral("You are paying ") + requestedAmount(p.amount_request) + QStringLiteral(" to ") + payText(p.vender_name);
}

// Takes the codes made by PaymentActionDialog::press(); whatever is neither "1" nor "3" is
// reported as declined.
QString PaymentRequestedView::resultMessage(const QString &code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("Payment approved successfully.");
    if (code == QLatin1String("3"))
        return QStringLiteral("Payment has been hold.");
    return QStringLiteral("Payment has been declined.");
}

// Stable, so requests of the same vendor keep their order among themselves. The comparison is
// case-sensitive, which puts "Zed" before "abc", and a missing name sorts first as an empty text.
void PaymentRequestedView::sortByCompany(QList<PoWoPayment> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const PoWoPayment &a, const PoWoPayment &b) {
        return QString::compare(payText(a.vender_name), payText(b.vender_name), Qt::CaseSensitive) < 0;
    });
}

// Call this after m_rows is replaced or reordered, since the cards are filled from it by index.
void PaymentRequestedView::rebuildRows()
{
    m_empty->setVisible(m_rows.isEmpty());
    m_list->setRowCount(int(m_rows.size()));
}

// A row's card is reused for the rows that scroll in: its lines, badge and
// buttons are made again for its new row (a request shows only the lines
// and buttons it has).
void PaymentRequestedView::fillRow(ui::TapFrame *row, int i)
{
    if (i < 0 || i >= m_rows.size())
        return;
    const PoWoPayment &p = m_rows.at(i);
    // The cast relies on the card's layout having been made below, on its first filling; nothing
    // else may give the frame a layout of another kind.
    auto *rl = static_cast<QHBoxLayout *>(row->layout());
    if (rl) {
        // Empties the layout and keeps it, as a widget that already has a layout does not accept a
        // second one.
        ui::clearLayout(rl);
    } else {
        rl = new QHBoxLayout(row);
        rl->setContentsMargins(8, 10, 8, 10);
    }
    auto *col = new QVBoxLayout;
    col->setSpacing(4);
    const auto lines = rowLines(p, requestedList());
    for (const auto &line : lines) {
        auto *hl = new QHBoxLayout;
        auto *label = new ui::AppText(line.first, 14, row);
        label->setFixedWidth(170);
        // Labels and values let the mouse through to the card, which opens the actions. The two
        // buttons do not, so they take their own clicks.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        hl->addWidget(label);
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.weight = line.first == QLatin1String("Payment Requested") ? 700 : 400;
        auto *value = new ui::AppText(QStringLiteral(": ") + line.second, vs, row);
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        hl->addWidget(value, 1);
        // The badge belongs to the requested list only; on the approved list a hold_status of "1"
        // shows nothing.
        if (line.first == QLatin1String("Project") && requestedList() && payText(p.hold_status) == QLatin1String("1")) {
            auto *hold = new QLabel(QStringLiteral("Hold"), row);
            hold->setObjectName(QStringLiteral("holdBadge"));
            hl->addWidget(hold);
        }
        if (line.first == QLatin1String("Payment Requested") && !payText(p.document_img).isEmpty()) {
            QPushButton *b = outlinedButton(QStringLiteral("VIEW DOC"), row);
            // The index is captured by value. That fits because the buttons are made anew each
            // time the card is filled for another request.
            connect(b, &QPushButton::clicked, this, [this, i] { viewDoc(i); });
            hl->addWidget(b);
        }
        if (line.first == QLatin1String("Requested On") && !p.po_invoice_image.isEmpty()) {
            QPushButton *b = outlinedButton(QStringLiteral("VIEW INVOICE"), row);
            connect(b, &QPushButton::clicked, this, [this, i] { viewInvoice(i); });
            hl->addWidget(b);
        }
        col->addLayout(hl);
    }
    rl->addLayout(col, 1);
    auto *arrow = new QLabel(row);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    rl->addWidget(arrow);
}

void PaymentRequestedView::openActions(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // A copy, not a reference: a search may replace m_rows while the dialog is still open, and the
    // decision must go to the payment the user saw.
    const PoWoPayment p = m_rows.at(row);
    // Approved or declined on this page already: no second decision before
    // the list shows it (a payment put on hold stays open to a decision).
    if (ui::RequestRoad::isDecided(this, payText(p.payment_vender_id)))
        return;
    QPointer<PaymentRequestedView> self(this);
    // The third argument offers "APPROVE" on the requested list only; an approved payment can just
    // be declined or put on hold.
    PaymentActionDialog::open(this, actionMessage(p), requestedList(), [self, p](const QString &code) {
        if (self)
            self->submitApprovePayment(code, payText(p.payment_vender_id));
    });
}

void PaymentRequestedView::submitApprovePayment(const QString &code, const QString &paymentVenderId)
{
    // payment_status carries the decision here: "1" approve, "2" decline, "3" hold.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("payment_vender_id"), paymentVenderId},
                            {QStringLiteral("payment_status"), code}};
    QPointer<PaymentRequestedView> self(this);
    // "Loading" while the change is on its way; it closes on every outcome,
    // and a failure says why in the message alert.
    QPointer<PaymentLoadingDialog> busy = PaymentLoadingDialog::open(this);
    // An approval or a decline passes the payment's id to decides(), which is what openActions()
    // later checks. A hold passes an empty text, so the payment can still be decided.
    ui::RequestRoad::post(
        this, kPaymentChangeStatus, fields, ui::RoadOptions::quiet().alert().decides(code == QLatin1String("3") ? QString() : paymentVenderId),
        [self, code, busy](const ResponseMessageSuccess &) {
            // Comes before the check of the page, so the loading dialog is closed even when the
            // page is gone.
            if (busy)
                busy->finish();
            if (!self)
                return;
            // The list is fetched again however the message closes.
            ui::RequestRoad::afterMessage(ui::MessageAlert::show(self, resultMessage(code)), [self] {
                if (self)
                    self->fetchProjectPaymentRequest();
            });
        },
        [busy](const ui::RoadFailure &) {
            // After a failure the list is not fetched again; the rows stay as they were.
            if (busy)
                busy->finish();
        });
}

void PaymentRequestedView::selectFilterModal()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("FILTER");
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("OKAY")};
    o.contentSize = QSize(360, 110);
    o.lines = {{QStringLiteral("Latest"), m_sort == Sort::Latest}, {QStringLiteral("Company A-Z"), m_sort == Sort::CompanyAZ}};
    QPointer<PaymentRequestedView> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            // The dialog is closed first and without a condition, so it goes away even if the page
            // no longer exists.
            dialog->finish();
            if (self)
                self->chooseSort(line == 0 ? Sort::Latest : Sort::CompanyAZ);
            return true;
        },
        {});
}

void PaymentRequestedView::chooseSort(Sort sort)
{
    m_sort = sort;
    // "Latest" keeps the present order; the server's order comes back with the next fetch.
    if (sort == Sort::CompanyAZ) {
        // Sorts m_rows itself, so every index now means another request and the cards must be
        // filled again.
        sortByCompany(m_rows);
        rebuildRows();
    }
}

// Opens the request's document by the ending of its address, in any case: a PDF under its file
// name, anything else as an image under a fixed title.
void PaymentRequestedView::viewDoc(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString url = payText(m_rows.at(row).document_img);
    if (url.toLower().endsWith(QLatin1String(".pdf"))) {
        // Only the last part of the path is kept, so "files/bill.pdf" gives the title "bill" after
        // the ending is removed below.
        const QString last = QUrl(url).path().section(QLatin1Char('/'), -1);
        // Every ".pdf" goes from the title as written (a capital ".PDF" stays).
        QString title = last;
        title.remove(QStringLiteral(".pdf"), Qt::CaseSensitive);
        ui::DocumentOpener::openPdf(title, QUrl(url));
    } else {
        ui::DocumentOpener::openImage(QStringLiteral("Requested Document"), QUrl(url));
    }
}

void PaymentRequestedView::viewInvoice(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString name = m_rows.at(row).po_invoice_image;
    // The record holds just a file name, so the full address is built from the media settings. The
    // name also serves as the title, with its ending left on.
    const QUrl url = Settings::instance().mediaUrl(QStringLiteral("images/invoice"), name);
    // The ending is compared without regard to case, so "a.PDF" opens as a PDF too; everything
    // else is opened as an image.
    if (ui::DocumentOpener::extensionOf(name).compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        ui::DocumentOpener::openPdf(name, url);
    else
        ui::DocumentOpener::openImage(name, url);
}

} // namespace orvane::payments
