/*
 * Loads the payment requests, lists them and sends a decision on one of them. Each answer from
 * getAllBrokerPayment() replaces m_payments, and rebuild() makes the rows from it. A tap leads
 * through tapEntry() to a dialog whose buttons call submitApprovePayment(). A success is written
 * into m_payments and shown at once, and closing the message with its button loads the list again;
 * a failure is shown inside the dialog.
 */
#include "modules/sales/PaymentCp.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/sales/PartnerRows.h"
#include "modules/sales/SalesCommon.h"
#include "ui/PlainText.h"
#include "ui/TapFrame.h"
#include "ui/SalesDialog.h"
#include "modules/sales/SalesRules.h"
#include "modules/sales/BrokerRecords.h"
#include "modules/sales/SalesHomeRecords.h"
#include "ui/Alerts.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane::sales {

namespace {
// Only a missing value becomes dashes; an empty text is shown as it is.
QString orDashes(const std::optional<QString> &v) { return v ? *v : QStringLiteral("---"); }
} // namespace

PaymentCp::PaymentCp(const ProjectContext &context, const QString &partnerName, QWidget *parent)
    : QWidget(parent), m_context(context), m_name(partnerName)
{
    setObjectName(QStringLiteral("PaymentCp"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *name = salesText(m_name, 18, 700, Qt::black, body, false, Qt::AlignCenter);
    name->setContentsMargins(0, 10, 0, 10);
    v->addWidget(name);
    v->addWidget(divider(body, Qt::black));
    // rebuild() picks the page by number, so the order of adding counts: 0 is the text for an
    // empty list, 1 the scrolling list.
    m_stack = new QStackedWidget(body);
    auto *empty = salesText(QStringLiteral("No Payment Request Found"), 18, 500, Qt::black, m_stack, false, Qt::AlignCenter);
    m_stack->addWidget(empty);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_listHost = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_listHost);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    scroll->setWidget(m_listHost);
    m_stack->addWidget(scroll);
    v->addWidget(m_stack, 1);
    pageFrame(this, ui::projectTowerTitle(m_context.projectName, m_context.towerName), body);
    // Before the first answer m_payments is empty, so the page opens with the text for an empty
    // list.
    rebuild();
    getAllBrokerPayment();
}

ui::SalesDialog *PaymentCp::confirmation() const { return m_confirm.data(); }
// Empty when no dialog is left as well as when its refusal line is hidden.
QString PaymentCp::refusal() const { return m_refusal && !m_refusal->isHidden() ? m_refusal->text() : QString(); }

// The partner's name is not sent; m_name serves the page's heading line and the confirmation text.
void PaymentCp::getAllBrokerPayment()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("broker_id"), QString());
    fields.set(QStringLiteral("flat_buyer_id"), QString());
    ui::RequestRoad::post(this, kGetBrokerPayment, fields,
                                                                 ui::RoadOptions::quiet(),
                                                                 [this](const brokerpayments::GetBrokerListResponse &r) {
                                                                     m_payments = r.broker_payment;
                                                                     // The server's word on every entry: each may be decided anew.
                                                                     ui::RequestRoad::renewDecisions(this);
                                                                     rebuild();
                                                                 });
}

void PaymentCp::rebuild()
{
    ui::clearLayout(m_listLayout);
    // These pointers belong to the rows just cleared from the layout and must not outlive them.
    m_entries.clear();
    for (int i = 0; i < m_payments.size(); ++i) {
        const auto &p = m_payments.at(i);
        auto *entry = new ui::TapFrame(m_listHost);
        entry->setObjectName(QStringLiteral("paymentEntry"));
        auto *ev = new QVBoxLayout(entry);
        ev->setContentsMargins(40, 6, 24, 14);
        ev->setSpacing(0);
        // Captures entry and ev by reference, which is fine as it is called only within this pass
        // of the loop. It returns the row so that the status can be added to the last one.
        auto row = [&](const QString &label, const QString &value) {
            auto *r = new TwoTextRow(label, {}, entry);
            r->setValue(value);
            ev->addWidget(r);
            return r;
        };
        row(QStringLiteral("Invoice No"), orDashes(p.invoice_no));
        row(QStringLiteral(" Amount"), amountText(p.payment_amount));
        row(QStringLiteral("Paymnet Mode"), orDashes(p.payment_mode));
        // The time is turned into local time before the date is taken, which can move the day:
        // 20:00 UTC on the 3rd is 01:30 on the 4th at UTC+5:30. Without a time, today's date is
        // shown.
        const QDate requested = p.created_at ? p.created_at->toLocalTime().date() : QDate::currentDate();
        row(QStringLiteral("Requested On"), englishDate(requested, QString::fromLatin1(kShortMonthDate)));
        TwoTextRow *approved = row(QStringLiteral("Approved By"), orDashes(p.approved_by_name));
        const partners::StatusLabel status = partners::paymentStatus(p.flat_broker_payment_status);
        if (!status.text.isEmpty()) {
            auto *label = salesText(status.text, 15, 700, status.colour, approved);
            label->setObjectName(QStringLiteral("statusLabel"));
            approved->addTrailing(label);
        }
        entry->setProperty("status", status.text);
        // The index stays right because both places that change m_payments call rebuild() straight
        // after, which makes new entries.
        entry->setOnTap([this, i] { tapEntry(i); });
        m_listLayout->addWidget(entry);
        m_listLayout->addWidget(divider(m_listHost));
        m_entries << entry;
    }
    m_listLayout->addStretch(1);
    m_stack->setCurrentIndex(m_payments.isEmpty() ? 0 : 1);
}

// While a confirmation is open, further taps do nothing, so one dialog at most exists. An approved
// request ("1") is final here, whereas one declined earlier ("2") can be opened again once the
// list has been reloaded.
void PaymentCp::tapEntry(int index)
{
    if (index < 0 || index >= m_payments.size() || m_confirm)
        return;
    const auto &p = m_payments.at(index);
    if (p.flat_broker_payment_status == QLatin1String("1"))
        return;
    // Decided on this page already (its message dismissed without the reload).
    if (ui::RequestRoad::isDecided(this, textOf(p.broker_payment_id)))
        return;
    m_confirmText = QStringLiteral("You are paying ") + amountText(p.payment_amount) + QStringLiteral(" to ") + m_name +
                    QStringLiteral(" \n \n (This cannot be undone)");
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(24, 16, 24, 4);
    v->addWidget(salesText(m_confirmText, 16, 500, Qt::black, body, true, Qt::AlignCenter));
    auto *refusal = ui::plainLabel(QString(), body);
    ui::setLook(refusal, ui::Look().ink(ui::Role::Danger).font(13));
    refusal->setAlignment(Qt::AlignCenter);
    refusal->setWordWrap(true);
    refusal->hide();
    v->addWidget(refusal);
    // A guarded pointer, as the label lives inside the dialog and turns null with it.
    m_refusal = refusal;
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Approve Payment");
    o.darkTitle = false;
    o.cancelIcon = true;
    o.closeOnOutsideTap = false;
    o.objectName = QStringLiteral("approvePaymentDialog");
    m_confirm = ui::SalesDialog::open(this, o, body);
    // Copied out of the entry because m_payments may be replaced while the dialog is open, which
    // would leave the reference p dangling in the button handlers.
    const QString id = textOf(p.broker_payment_id);
    // The captions are also the keys for finding the buttons, below and in submitApprovePayment(),
    // so a changed caption must be changed there as well. "2" stands for declined and "1" for
    // approved.
    m_confirm->addButton(QStringLiteral("DECLINE"), [this, id] { submitApprovePayment(id, QStringLiteral("2")); }, false,
                         ui::SalesDialog::Look::Red);
    m_confirm->addButton(QStringLiteral("APPROVE"), [this, id] { submitApprovePayment(id, QStringLiteral("1")); }, false,
                         ui::SalesDialog::Look::Green);
    // The two decide the same request: one on its way holds both, and a
    // success spends both.
    ui::RequestRoad::decideTogether({m_confirm->button(QStringLiteral("APPROVE")), m_confirm->button(QStringLiteral("DECLINE"))});
}

// Works only while the confirmation is open, since the buttons handed to the request are taken
// from it. An empty id sends nothing.
void PaymentCp::submitApprovePayment(const QString &paymentId, const QString &status)
{
    if (paymentId.isEmpty() || !m_confirm)
        return;
    QPushButton *approve = m_confirm->button(QStringLiteral("APPROVE"));
    QPushButton *decline = m_confirm->button(QStringLiteral("DECLINE"));
    // Clears the message of an earlier failed try, so that it does not stand beside the new one.
    if (m_refusal)
        m_refusal->hide();
    FormFields fields;
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("broker_payment_id"), paymentId);
    fields.set(QStringLiteral("payment_status"), status);
    // The answer may arrive after the page has been closed; each handler tests this pointer before
    // it touches the page.
    QPointer<PaymentCp> self(this);
    ui::RequestRoad::post(
        this, sales::home::kBrokerPaymentAccept, fields,
        ui::RoadOptions().button(status == QLatin1String("1") ? approve : decline).decides(paymentId),
        [self, paymentId, status](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The dialog may already have been cancelled while the request was on its way; the
            // decision is still recorded below.
            if (self->m_confirm)
                self->m_confirm->finish();
            // The entry shows its decision at once; "CLOSE" reloads the list
            // as the server has it. A tap beside the message (or Escape)
            // only closes it, and the decided entry opens no second decision
            // until the list has been loaded again.
            for (brokerpayments::BrokerPayment &p : self->m_payments)
                if (textOf(p.broker_payment_id) == paymentId)
                    p.flat_broker_payment_status = status;
            // The rows do not watch m_payments, so they are made anew to show the status written
            // above.
            self->rebuild();
            const QString text = status == QLatin1String("1") ? QStringLiteral("Payment approved successfully.")
                                                              : QStringLiteral("Payment has been declined.");
            // The page can also go away while the message is open, hence the second test of self
            // in its handler.
            ui::MessageAlert::show(self, text, [self] {
                if (self)
                    self->getAllBrokerPayment();
            });
        },
        [self](const ui::RoadFailure &f) {
            // The dialog stays open with the reason in it. If it was closed in the meantime,
            // m_refusal is null and nothing is shown from here.
            if (self && self->m_refusal) {
                self->m_refusal->setText(ui::RequestRoad::failureText(f));
                self->m_refusal->show();
            }
        });
}

} // namespace orvane::sales
