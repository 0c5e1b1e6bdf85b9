/*
 * Shows the user's acquisitions and payment requests on two tabs, the payments split again into
 * two sub-tabs. The flags m_projectsTab and m_pending hold the selection; a tap sets its flag
 * first, then refreshes the buttons and sends the request, which reads the flags. Answers fill
 * m_acquisitions or m_payments, and the rebuild methods pass the counts to the lists and choose
 * the page of m_stack. Since the selection can change while a request runs, the handlers compare
 * it again before they show anything. A payment's approval goes through a dialog to
 * submitApprovePayment(), whose result message can start a new fetch.
 */
#include "modules/legal/VaultsScreen.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/ApprovePaymentDialog.h"
#include "modules/legal/LegalWidgets.h"
#include "modules/legal/VaultDetailList.h"
#include "modules/legal/VaultRules.h"
#include "modules/legal/LegalRecords.h"
#include "ui/Alerts.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane::legal {

const QString VaultsScreen::opAcquisitions = kAcquisitionList.name();
const QString VaultsScreen::opPayments = kPlotPaymentList.name();
const QString VaultsScreen::opChangeStatus = kPlotPaymentChangeStatus.name();

namespace {
// Page positions in m_stack. body(), the rebuild methods and showFailure() rely on them, so a new
// page needs a matching change here.
constexpr int kVaultProjects = 0, kVaultNoProjects = 1, kVaultPayments = 2, kVaultFailed = 3;
const QString kPaymentFolder = QStringLiteral("images/plot-payment-details");

QPushButton *vaultTab(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    // A click on a checkable button flips it by itself. Each tap handler therefore calls
    // refreshTabs(), or a tap on the selected tab would leave it unchecked.
    b->setCheckable(true);
    b->setFixedHeight(48);
    // With Ignored the text's width does not count, so two tabs added with stretch 1 share the bar
    // in equal halves.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ui::TabStyle ts = ui::TabStyle::boxed();
    ts.base = ui::Look().border(1, ui::Role::Primary).font(15, ui::Theme::Weight::SemiBold);
    ts.idle = ui::Look().fill(ui::Role::Surface).ink(ui::Role::Ink);
    ts.selected = ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary);
    ui::TabStrip::styleTab(b, ts);
    return b;
}

// A labelled row of a payment: the label in a 200 px column, a dash, the value
// and, at the right, the caller's status word or button.
QWidget *rowTwoText(const QString &label, ui::AppText **value, QWidget *trailing, QWidget *parent)
{
    // The created value label is handed back through `value`, so the caller can fill it later; the
    // text is empty until then.
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(0);
    auto *l = legalText(label, 15, 600, Qt::black, row);
    l->setFixedWidth(200);
    h->addWidget(l);
    h->addSpacing(25);
    auto *dash = new QLabel(row);
    dash->setPixmap(ui::iconPixmap(QStringLiteral("minus"), 16, ui::Theme::color(ui::Role::DarkInk)));
    h->addWidget(dash);
    h->addSpacing(35);
    *value = legalText(QString(), 15, 400, Qt::black, row);
    h->addWidget(*value, 1);
    if (trailing) {
        // The row becomes the parent and so the owner of the trailing widget, which is why callers
        // may create it without one.
        trailing->setParent(row);
        h->addWidget(trailing);
    }
    return row;
}

// An acquisition's row: its name, developer and address, and "View", which
// opens its document categories. The list recycles its rows:
// setAcquisition() shows another.
class AcquisitionRow : public QWidget {
public:
    explicit AcquisitionRow(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("acquisitionRow"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(20, 12, 20, 12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        m_name = legalText(QString(), 16, 600, Qt::black, this);
        m_developer = legalText(QString(), 14, 400, ui::Theme::color(ui::Role::DarkInk), this);
        m_address = legalText(QString(), 14, 400, ui::Theme::color(ui::Role::SecondaryInk), this);
        texts->addWidget(m_name);
        texts->addWidget(m_developer);
        texts->addWidget(m_address);
        h->addLayout(texts, 1);
        m_view = whiteButton(QStringLiteral("View"), QSize(90, 34), ui::Theme::Metric::SmallButtonRadius, this);
        m_view->setObjectName(QStringLiteral("viewAcquisition"));
        h->addWidget(m_view);
    }
    // Missing fields are written as empty text, so nothing of the acquisition shown before stays
    // in a recycled row.
    void setAcquisition(const acquisitionlist::AcquisitionListElement &a)
    {
        m_name->setText(a.acquisition.value_or(QString()));
        m_developer->setText(a.developer_name.value_or(QString()));
        m_address->setText(a.address.value_or(QString()));
    }
    QPushButton *view() const { return m_view; }

private:
    ui::AppText *m_name;
    ui::AppText *m_developer;
    ui::AppText *m_address;
    QPushButton *m_view;
};

// One payment request: a tap anywhere but on "View Docs" opens its approval.
// The list recycles its entries: setPayment() shows another request.
class PaymentEntry : public ui::TapFrame {
public:
    explicit PaymentEntry(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("paymentEntry"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(60, 12, 60, 12);
        v->setSpacing(0);
        v->addWidget(rowTwoText(QStringLiteral("Title "), &m_title, nullptr, this));
        v->addWidget(rowTwoText(QStringLiteral("Payment Request"), &m_amount, nullptr, this));
        // Has no parent at this point; rowTwoText() puts it into the row of the request date.
        m_word = new QLabel;
        m_word->setObjectName(QStringLiteral("paymentStatus"));
        v->addWidget(rowTwoText(QStringLiteral("Requested On"), &m_requested, m_word, this));
        m_docs = outlineChip(QStringLiteral("View Docs"), nullptr);
        m_docs->setObjectName(QStringLiteral("viewDocs"));
        setOutlineChip(m_docs, QStringLiteral("View Docs"), ui::Role::Ink, ui::Role::Ink);
        v->addWidget(rowTwoText(QStringLiteral("Dated On"), &m_dated, m_docs, this));
        v->addWidget(rowTwoText(QStringLiteral("Remark"), &m_remark, nullptr, this));
    }
    // Sets every field on each call, because the entry may have shown another payment before.
    void setPayment(const PlotPayemntList &p)
    {
        m_title->setText(p.plot_payment_title.value_or(QString()));
        m_amount->setText(paymentAmountText(p));
        m_requested->setText(paymentDateText(p.created_at));
        // A status without a word hides the label, so the branch for a known status has to show it
        // again.
        if (const std::optional<StatusWord> w = paymentStatusWord(p.plot_payment_status)) {
            m_word->setText(w->text);
            // m_wordColour starts as an invalid colour, so the first known status sets the look.
            // Going from "Pending" to "Hold" changes only the text, as both use the same orange.
            if (w->colour != m_wordColour) { // a handful of colours: the sheet changes only with one
                m_wordColour = w->colour;
                ui::setLook(m_word, ui::Look().ink(w->colour).font(15, ui::Theme::Weight::Bold));
            }
            m_word->show();
        } else {
            // m_wordColour is left alone here: the hidden label still has that look, so the
            // comparison stays right when a known status returns.
            m_word->clear();
            m_word->hide();
        }
        // The button shows only for a payment that names a document, the same condition that
        // openDocument() tests before it opens one.
        m_docs->setVisible(!p.plot_payment_document.value_or(QString()).isEmpty());
        m_dated->setText(paymentDateText(p.plot_payment_date));
        m_remark->setText(p.plot_payment_remark.value_or(QString()));
    }
    QPushButton *docs() const { return m_docs; }

private:
    ui::AppText *m_title = nullptr;
    ui::AppText *m_amount = nullptr;
    ui::AppText *m_requested = nullptr;
    ui::AppText *m_dated = nullptr;
    ui::AppText *m_remark = nullptr;
    QLabel *m_word = nullptr;
    QColor m_wordColour;
    QPushButton *m_docs = nullptr;
};
} // namespace

VaultsScreen::VaultsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VaultsScreen"));
    // Must come before the request, whose handlers work on the lists and the stack made here.
    buildUi();
    getAcquisitionList();
}

void VaultsScreen::buildUi()
{
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#VaultsScreen")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // A page of the side menu: no way back to take.
    auto *bar = new ui::TitleBar(QStringLiteral("PROJECTS VAULT"), this);
    bar->backButton()->hide();
    root->addWidget(bar);

    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    m_projectsButton = vaultTab(QStringLiteral("MY PROJECTS"), this);
    m_paymentsButton = vaultTab(QStringLiteral("PAYMENTS"), this);
    connect(m_projectsButton, &QPushButton::clicked, this, &VaultsScreen::tapProjects);
    connect(m_paymentsButton, &QPushButton::clicked, this, &VaultsScreen::tapPayments);
    tabs->addWidget(m_projectsButton, 1);
    tabs->addWidget(m_paymentsButton, 1);
    root->addLayout(tabs);

    m_subTabs = new QWidget(this);
    auto *sub = new QHBoxLayout(m_subTabs);
    sub->setContentsMargins(0, 0, 0, 0);
    sub->setSpacing(0);
    m_pendingButton = vaultTab(QStringLiteral("Pending/Hold"), m_subTabs);
    m_approvedButton = vaultTab(QStringLiteral("Approved/Rejected"), m_subTabs);
    connect(m_pendingButton, &QPushButton::clicked, this, &VaultsScreen::tapPending);
    connect(m_approvedButton, &QPushButton::clicked, this, &VaultsScreen::tapApproved);
    sub->addWidget(m_pendingButton, 1);
    sub->addWidget(m_approvedButton, 1);
    root->addWidget(m_subTabs);

    m_stack = new QStackedWidget(this);
    // Each list makes rows only for the records in view, a rule under each.
    const auto listOf = [this](const QString &name, const QColor &rules) {
        auto *list = new ui::CardScroller(m_stack);
        list->setObjectName(name);
        list->setBackground(Qt::white); // as the page: a scroll moves the pixels
        list->setPadding(QMargins(0, 0, 0, 1));
        list->setSpacing(1);
        list->setDividers(rules);
        list->setBindAhead(12);
        return list;
    };
    m_projectsList = listOf(QStringLiteral("vaultProjects"), ui::Theme::color(ui::Role::Divider));
    // The first function makes an empty row and connects it once; the second fills it for an index
    // and may run many times on the same row. The click handler therefore asks rowOf() for the
    // index at that moment.
    m_projectsList->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new AcquisitionRow(parent);
            connect(row->view(), &QPushButton::clicked, this, [this, row] { openAcquisition(m_projectsList->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // An index past the end of the list is ignored and the row keeps its content.
            if (index < m_acquisitions.size())
                static_cast<AcquisitionRow *>(row)->setAcquisition(m_acquisitions.at(index));
        });
    m_paymentsList = listOf(QStringLiteral("vaultPayments"), Qt::black);
    m_paymentsList->setRowFactory(
        [this](QWidget *parent) {
            auto *entry = new PaymentEntry(parent);
            // The two handlers keep separate actions on one entry: the frame's tap leads to the
            // approval, the button to the document.
            entry->setOnTap([this, entry] { openApproval(m_paymentsList->rowOf(entry)); });
            connect(entry->docs(), &QPushButton::clicked, this, [this, entry] { openDocument(m_paymentsList->rowOf(entry)); });
            return entry;
        },
        [this](QWidget *entry, const QVariant &, int index) {
            if (index < m_payments.size())
                static_cast<PaymentEntry *>(entry)->setPayment(m_payments.at(index));
        });
    // The order of adding gives the page index: projects 0, the "No Record Found" text 1, payments
    // 2 and the failure panel 3.
    m_stack->addWidget(m_projectsList);
    m_stack->addWidget(legalText(QStringLiteral("No Record Found"), 18, 700, Qt::black, m_stack, Qt::AlignCenter));
    m_stack->addWidget(m_paymentsList);
    QPushButton *retryButton = nullptr;
    QWidget *failure = ui::loadFailurePanel(QString(), m_stack, &retryButton);
    // The first AppText found in the panel receives the failure message. findChild() gives null
    // when there is none, hence the test in showFailure().
    m_failureText = failure->findChild<ui::AppText *>();
    connect(retryButton, &QPushButton::clicked, this, &VaultsScreen::retry);
    m_stack->addWidget(failure);
    root->addWidget(m_stack, 1);
    // These two calls bring buttons and stack in line with the flags before an answer has arrived.
    // On the projects tab the list is still empty, so "No Record Found" shows until then.
    refreshTabs();
    rebuildAcquisitions();
}

// Read from the stack's current page and not from the flags, so it reports what is on show, a
// failure included.
VaultsScreen::Body VaultsScreen::body() const
{
    switch (m_stack->currentIndex()) {
    case kVaultProjects:
        return Body::Projects;
    case kVaultNoProjects:
        return Body::NoProjects;
    case kVaultPayments:
        return Body::Payments;
    default:
        return Body::Failed;
    }
}

// The two flags are the source and the buttons only mirror them: change a flag first, then call
// this.
void VaultsScreen::refreshTabs()
{
    m_projectsButton->setChecked(m_projectsTab);
    m_paymentsButton->setChecked(!m_projectsTab);
    m_pendingButton->setChecked(m_pending);
    m_approvedButton->setChecked(!m_pending);
    m_subTabs->setVisible(!m_projectsTab);
}

// The acquisitions held from before show at once, which also leaves a failure page, and the fresh
// answer replaces them when it comes.
void VaultsScreen::tapProjects()
{
    m_projectsTab = true;
    refreshTabs();
    rebuildAcquisitions();
    getAcquisitionList();
}

// Works like tapProjects(): first the entries already held, then a request for the sub-tab that
// m_pending selects.
void VaultsScreen::tapPayments()
{
    m_projectsTab = false;
    refreshTabs();
    rebuildPayments();
    getPlotPaymentList();
}

// Does not rebuild, so what is on show stays until the answer for this sub-tab arrives. m_pending
// must be set before the request, which reads it.
void VaultsScreen::tapPending()
{
    m_pending = true;
    refreshTabs();
    getPlotPaymentList();
}

void VaultsScreen::tapApproved()
{
    m_pending = false;
    refreshTabs();
    getPlotPaymentList();
}

// Repeats the request of the selected tab; for payments m_pending picks the sub-tab again.
void VaultsScreen::retry()
{
    if (m_projectsTab)
        getAcquisitionList();
    else
        getPlotPaymentList();
}

// Call it after a rebuild method and not before, since those choose a stack page themselves and
// would cover the failure panel.
void VaultsScreen::showFailure(const QString &text)
{
    if (m_failureText)
        m_failureText->setText(text);
    m_stack->setCurrentIndex(kVaultFailed);
}

void VaultsScreen::getAcquisitionList()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    ui::RequestRoad::post(
        this, kAcquisitionList, f, ui::RoadOptions{},
        [this](const acquisitionlist::Response &r) {
            // The answer is kept even when the user has moved to the payments; tapProjects() shows
            // it on the way back.
            m_acquisitions = r.acquisitionList;
            if (m_projectsTab)
                rebuildAcquisitions();
        },
        [this](const ui::RoadFailure &failure) {
            // A failure that arrives on the payments tab changes nothing: neither the held
            // acquisitions nor the page on show.
            if (!m_projectsTab)
                return;
            // Nothing stale stays on show: the list empties and can be asked for again.
            m_acquisitions.clear();
            rebuildAcquisitions();
            showFailure(ui::RequestRoad::failureText(failure));
        });
}

void VaultsScreen::getPlotPaymentList()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    // This value names the sub-tab, "0" for Pending/Hold and "1" for Approved/Rejected. It is not
    // the status code of a payment, where "2" means hold.
    f.set(QStringLiteral("payment_type"), m_pending ? QStringLiteral("0") : QStringLiteral("1"));
    // Keeps the sub-tab this request was made for. If the user taps Approved/Rejected while the
    // pending list is on its way, true no longer equals m_pending and that answer is dropped.
    const bool pending = m_pending;
    // Goes through run() with its own reader because this answer needs the date check of
    // getAcquisitionListFromJson(). The reader returns a failure, or nullopt when the answer is
    // accepted.
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kPlotPaymentList, f), ui::RoadOptions{},
        [this, pending](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            // The HTTP status is judged before the body is parsed.
            if (auto failure = ui::RequestRoad::statusFailure(r))
                return failure;
            auto parsed = getAcquisitionListFromJson(r.body);
            if (!parsed || !parsed->Response) {
                // A body that does not fit the record may still be a refusal from the server,
                // which is preferred to the general unreadable failure. When parsing worked but
                // Response is absent there is no parser error, so that text stays empty.
                if (auto refusal = ui::RequestRoad::refusalOf(r.body))
                    return refusal;
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QString() : parsed.error(), r.body};
            }
            if (!isSuccess(*parsed->Response))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(*parsed->Response), r.body};
            // An answer for the sub-tab that is no longer selected is not shown.
            if (pending == m_pending) {
                m_payments = parsed->Response->plotPayemntList;
                // The server's word on every entry: each may be decided anew.
                ui::RequestRoad::renewDecisions(this);
                // On the projects tab the entries are only stored; tapPayments() rebuilds from
                // them later.
                if (!m_projectsTab)
                    rebuildPayments();
            }
            // A dropped answer ends here as well: it counts as handled and no failure is shown for
            // it.
            return std::nullopt;
        },
        [this, pending](const ui::RoadFailure &failure) {
            // A failure matters only while its own sub-tab is on show; otherwise the present
            // entries stay.
            if (m_projectsTab || pending != m_pending)
                return;
            // Not the previous sub-tab's entries: an empty list with Retry.
            m_payments.clear();
            // Comes before showFailure(), because it switches to the payments page and the failure
            // panel must be set last.
            rebuildPayments();
            showFailure(ui::RequestRoad::failureText(failure));
        });
}

void VaultsScreen::rebuildAcquisitions()
{
    // The page changes only while the projects tab is selected, so this cannot pull the user away
    // from the payments. The row count below is updated in both cases.
    if (m_projectsTab)
        m_stack->setCurrentIndex(m_acquisitions.isEmpty() ? kVaultNoProjects : kVaultProjects);
    m_projectsList->setRowCount(int(m_acquisitions.size()));
    m_projectsList->layoutRows();
}

void VaultsScreen::rebuildPayments()
{
    // The payments page is used for an empty list too, which then has no entries; the "No Record
    // Found" page belongs to the projects.
    if (!m_projectsTab)
        m_stack->setCurrentIndex(kVaultPayments);
    m_paymentsList->setRowCount(int(m_payments.size()));
    m_paymentsList->layoutRows();
}

QList<QPushButton *> VaultsScreen::viewButtons() const
{
    QList<QPushButton *> out;
    // Covers the rows that exist now, not one for each acquisition. The cast relies on the factory
    // in buildUi() making only AcquisitionRow objects.
    for (QWidget *row : m_projectsList->cards())
        out.append(static_cast<AcquisitionRow *>(row)->view());
    return out;
}

QList<QWidget *> VaultsScreen::paymentEntries() const { return m_paymentsList->cards(); }

void VaultsScreen::openAcquisition(int index)
{
    if (index < 0 || index >= m_acquisitions.size())
        return;
    const acquisitionlist::AcquisitionListElement &a = m_acquisitions.at(index);
    // Developer id first, then acquisition id. Both are QString, so swapped arguments would
    // compile and go unnoticed. A missing id is passed as empty text.
    ui::Navigator::instance().push(new VaultDetailList(a.developer_id_fk.value_or(QString()), a.acquisition_id.value_or(QString())));
}

void VaultsScreen::openDocument(int index)
{
    if (index < 0 || index >= m_payments.size())
        return;
    const QString name = m_payments.at(index).plot_payment_document.value_or(QString());
    if (name.isEmpty())
        return;
    // The name is placed under the payment folder, then its extension picks the viewer: "bill.PDF"
    // opens as a PDF, while "scan.jpg" or a name without a dot opens as an image.
    const QUrl url = Settings::instance().mediaUrl(kPaymentFolder, name);
    // The extension ignores case: a .PDF is a PDF too.
    if (isPdfName(name))
        ui::DocumentOpener::openPdf(name, url);
    else
        ui::DocumentOpener::openImage(name, url);
}

// Returns null without a dialog for an index outside the list or a payment already decided;
// otherwise the dialog that is now on show.
ApprovePaymentDialog *VaultsScreen::openApproval(int index)
{
    if (index < 0 || index >= m_payments.size())
        return nullptr;
    // A copy, since a refresh can replace m_payments while the dialog is open. The decision then
    // still concerns the payment that was tapped.
    const PlotPayemntList payment = m_payments.at(index);
    // Approved or declined on this page already (its message closed by a tap
    // beside it, which does not fetch again): no second decision before the
    // list shows it. A payment put on hold stays open to a decision.
    if (ui::RequestRoad::isDecided(this, payment.id.value_or(QString())))
        return nullptr;
    QPointer<VaultsScreen> self(this);
    // The callback needs the dialog, which does not exist until its constructor returns. The
    // shared holder is captured empty and filled right after; the QPointer in it turns null once
    // the dialog is deleted.
    auto dialog = std::make_shared<QPointer<ApprovePaymentDialog>>();
    auto *d = new ApprovePaymentDialog(this, payment, [self, dialog, payment](const QString &status) {
        if (self)
            self->submitApprovePayment(*dialog, payment, status);
    });
    *dialog = d;
    // Shown only after the holder is filled, so a choice made in the dialog finds it there.
    d->present();
    return d;
}

// Sends the chosen status for one payment. On success the dialog finishes and a result message
// follows; on failure it is made usable again. It may be gone by either time, so both handlers
// test the pointer.
void VaultsScreen::submitApprovePayment(const QPointer<ApprovePaymentDialog> &dialog, const PlotPayemntList &payment,
                                        const QString &status)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("status"), status);
    f.set(QStringLiteral("payment_id"), payment.id.value_or(QString()));
    f.set(QStringLiteral("developer_id"), payment.developer_id_fk.value_or(QString()));
    // Approve and decline pass the payment's id to decides(), the mark that openApproval() checks
    // through isDecided(). Hold ("2") passes empty text instead, so the payment can be opened
    // again. renewDecisions() lifts the marks when a fresh list arrives.
    ui::RequestRoad::post(
        this, kPlotPaymentChangeStatus, f, ui::RoadOptions::quiet().alert().decides(status == QLatin1String("2") ? QString() : payment.id.value_or(QString())),
        [this, dialog, status](const ResponseMessageSuccess &) {
            if (dialog)
                dialog->finish();
            // The message can outlast this page, so its button tests a guarded pointer before it
            // fetches the list again.
            QPointer<VaultsScreen> self(this);
            // "CLOSE" fetches the sub-tab again; a tap outside only closes.
            ui::PlainDialog::show(this, approvalResultText(status), [self] {
                if (self)
                    self->getPlotPaymentList();
            }, QStringLiteral("CLOSE"));
        },
        [dialog](const ui::RoadFailure &) {
            // The dialog stays, ready for another choice.
            if (dialog)
                dialog->setBusy(false);
        });
}

} // namespace orvane::legal
