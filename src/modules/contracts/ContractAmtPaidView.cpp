/*
 * Shows the payments of one work order as a list of cards, with the server's total as an optional
 * last row. The constructor builds the title bar, the list and the empty notice inside a load
 * stack and queues the first fetch. An answer goes to show(), which stores the rows and the footer
 * text before it gives the list its row count. The list's callbacks read those two members when
 * they fill a card, so both must be current before the count changes.
 */
#include "ContractAmtPaidView.h"

#include "ContractRules.h"
#include "ContractWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"
#include "modules/contracts/ContractRecords.h"

#include <QPointer>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {

static const QColor kDivider = ui::Theme::color(ui::Role::Divider);

ContractAmtPaidView::ContractAmtPaidView(const QString &projectId, const QString &towerId, const QString &projectName,
                                         const QString &workOrderId, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_projectName(projectName),
      m_workOrderId(workOrderId)
{
    setObjectName(QStringLiteral("ContractAmtPaidView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::ViewerTitleBar(m_projectName.toUpper() + QStringLiteral(" - PAYMENTS"), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    // The payments in view each have a card; the server's total is the last
    // row, under them.
    auto *content = new QWidget(this);
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    ui::AppText::Style es;
    es.fontSize = 15;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Record Found"), es, content);
    m_empty->setContentsMargins(0, 40, 0, 0);
    m_empty->hide();
    cl->addWidget(m_empty);
    m_list = new ui::CardScroller(content);
    m_list->setObjectName(QStringLiteral("paymentList"));
    m_list->setBackground(Qt::white);
    m_list->setPadding(QMargins(24, 10, 24, 10));
    m_list->setSpacing(0);
    // With three payments and a total, rows 0 to 2 are kind 0 and row 3 is kind 1. A kind 0 row is
    // therefore inside m_rows, which the at() call below depends on.
    m_list->setKindOf([this](int row) { return row < m_rows.size() ? 0 : 1; });
    m_list->setRowFactory([](QWidget *parent) { return new PaymentCard(parent); },
                          [this](QWidget *card, const QVariant &, int row) {
                              // The cast holds because this registration's own factory makes
                              // nothing but PaymentCard.
                              static_cast<PaymentCard *>(card)->setPayment(m_rows.at(row));
                          });
    // The closing argument 1 ties this pair to the footer's kind. The text is read from
    // m_footerText when the row is filled, so the row number and the variant are not needed.
    m_list->setRowFactory(
        [](QWidget *parent) {
            ui::AppText::Style fs;
            fs.fontSize = 16;
            fs.weight = 700;
            fs.align = Qt::AlignCenter;
            auto *footer = new ui::AppText(QString(), fs, parent);
            footer->setObjectName(QStringLiteral("totalPaid"));
            footer->setContentsMargins(0, 14, 0, 14);
            return footer;
        },
        [this](QWidget *card, const QVariant &, int) { static_cast<ui::AppText *>(card)->setText(m_footerText); }, 1);
    cl->addWidget(m_list, 1);
    m_stack = new LoadStack(content, this, LoadStack::Indicator::Spinner); // a spinning indicator, centred
    connect(m_stack, &LoadStack::retry, this, &ContractAmtPaidView::fetch);
    lay->addWidget(m_stack, 1);
    // Runs after the constructor has returned and the event loop turns, so the creator can connect
    // to answered() before the first request starts.
    QTimer::singleShot(0, this, [this] { fetch(); });
}

QString ContractAmtPaidView::footerText() const { return m_footerText; }

void ContractAmtPaidView::fetch()
{
    m_stack->showLoading();
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("wo_order_id"), m_workOrderId}};
    // The answer can arrive after the page was popped and destroyed. The QPointer is null by then,
    // and both callbacks return before touching the view.
    QPointer<ContractAmtPaidView> self(this);
    ui::RequestRoad::post(
        this, kGetContractorPayement, fields, ui::RoadOptions::quiet(),
        [self](const payment::ResponseGetContractorPayments &r) {
            if (!self)
                return;
            self->show(r);
            // Emitted after show(), so a listener reading payments() or footerText() gets the new
            // answer. The failure path signals too, once the failed state is set.
            Q_EMIT self->answered();
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            self->m_stack->showFailed(ui::RequestRoad::failureText(f));
            Q_EMIT self->answered();
        });
}

void ContractAmtPaidView::show(const payment::ResponseGetContractorPayments &r)
{
    m_rows = r.payment_details;
    // The server's total, as sent (not the sum of the rows); none when it sent none.
    m_footerText = !m_rows.isEmpty() && r.total_paid ? QStringLiteral("Total Paid : ") + currencyFormat(amountOf(r.total_paid))
                                                     : QString();
    // Shown first: the rows are laid out once, at the list's own size.
    m_empty->setVisible(m_rows.isEmpty());
    m_list->setVisible(!m_rows.isEmpty());
    m_stack->showContent();
    // Three payments with a total make 4 rows, without one 3. No payments make 0, since the footer
    // text is then empty even if a total was sent.
    m_list->setRowCount(int(m_rows.size()) + (m_footerText.isEmpty() ? 0 : 1));
}

// ---- PaymentCard ---------------------------------------------------------------

PaymentCard::PaymentCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paymentRow"));
    auto *bl = new QVBoxLayout(this);
    bl->setContentsMargins(0, 10, 0, 11); // the divider's pixel under the lines
    bl->setSpacing(2);
    bl->addWidget(dashRow(QStringLiteral("Transaction No."), QString(), this, &m_transaction));
    bl->addWidget(dashRow(QStringLiteral("Paid On"), QString(), this, &m_date));
    bl->addWidget(dashRow(QStringLiteral("Amount Paid"), QString(), this, &m_amount));
    // dashRow has filled m_amount by now. Its style is copied and set back so that only the weight
    // differs.
    ui::AppText::Style as = m_amount->style();
    as.weight = 700;
    m_amount->setStyle(as);
    bl->addWidget(dashRow(QStringLiteral("Payment Mode"), QString(), this, &m_mode));
}

void PaymentCard::setPayment(const payment::PaymentDetail &p)
{
    // All four lines are written, absent values as empty text, so a card given another payment
    // keeps nothing of the last one.
    m_transaction->setText(p.transaction_no.value_or(QString()));
    m_date->setText(p.payment_date.value_or(QString()));
    m_amount->setText(currencyFormat(amountOf(p.payment_amount)));
    m_mode->setText(p.payment_mode.value_or(QString()));
}

QString PaymentCard::transactionNo() const { return m_transaction->fullText(); }

void PaymentCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // At a height of 120 the divider is the pixel row y = 119, inside the bottom margin and clear
    // of the text.
    p.fillRect(QRect(0, height() - 1, width(), 1), kDivider);
}

} // namespace orvane::contracts
