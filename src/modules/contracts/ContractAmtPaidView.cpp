#include "ContractAmtPaidView.h"

#include "ContractRules.h"
#include "ContractWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {

static const QString kPayments = QStringLiteral("ws-get-contractor-payement");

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
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listHost = new QWidget(scroll);
    auto *hl = new QVBoxLayout(m_listHost);
    hl->setContentsMargins(24, 10, 24, 10);
    hl->setSpacing(0);
    hl->addStretch();
    scroll->setWidget(m_listHost);
    m_stack = new LoadStack(scroll, this, LoadStack::Indicator::Spinner); // a spinning indicator, centred
    connect(m_stack, &LoadStack::retry, this, &ContractAmtPaidView::fetch);
    lay->addWidget(m_stack, 1);
    QTimer::singleShot(0, this, [this] { fetch(); });
}

QString ContractAmtPaidView::footerText() const
{
    auto *t = m_footer ? qobject_cast<ui::AppText *>(m_footer) : nullptr;
    return t ? t->fullText() : QString();
}

void ContractAmtPaidView::fetch()
{
    m_stack->showLoading();
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("wo_order_id"), m_workOrderId}};
    QPointer<ContractAmtPaidView> self(this);
    ui::RequestRoad::post<payment::ResponseGetContractorPayments>(
        this, kPayments, fields, ui::RoadOptions::quiet(),
        [self](const payment::ResponseGetContractorPayments &r) {
            if (!self)
                return;
            self->show(r);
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
    auto *layout = static_cast<QVBoxLayout *>(m_listHost->layout());
    ui::clearLayout(layout, 1);
    m_footer = nullptr;
    if (m_rows.isEmpty()) {
        ui::AppText::Style es;
        es.fontSize = 15;
        es.align = Qt::AlignCenter;
        auto *empty = new ui::AppText(QStringLiteral("No Record Found"), es, m_listHost);
        empty->setContentsMargins(0, 40, 0, 0);
        layout->insertWidget(0, empty);
        m_stack->showContent();
        return;
    }
    int at = 0;
    for (const auto &p : m_rows) {
        auto *block = new QWidget(m_listHost);
        block->setObjectName(QStringLiteral("paymentRow"));
        block->setAttribute(Qt::WA_StyledBackground);
        block->setStyleSheet(QStringLiteral("#paymentRow{border-bottom:1px solid #e0e0e0;}"));
        auto *bl = new QVBoxLayout(block);
        bl->setContentsMargins(0, 10, 0, 10);
        bl->setSpacing(2);
        bl->addWidget(dashRow(QStringLiteral("Transaction No."), p.transaction_no.value_or(QString()), block));
        bl->addWidget(dashRow(QStringLiteral("Paid On"), p.payment_date.value_or(QString()), block));
        ui::AppText *amount = nullptr;
        bl->addWidget(dashRow(QStringLiteral("Amount Paid"), currencyFormat(amountOf(p.payment_amount)), block, &amount));
        ui::AppText::Style as = amount->style();
        as.weight = 700;
        amount->setStyle(as);
        bl->addWidget(dashRow(QStringLiteral("Payment Mode"), p.payment_mode.value_or(QString()), block));
        layout->insertWidget(at++, block);
    }
    // The server's total, as sent (not the sum of the rows); none when it sent none.
    if (r.total_paid) {
        ui::AppText::Style fs;
        fs.fontSize = 16;
        fs.weight = 700;
        fs.align = Qt::AlignCenter;
        auto *footer = new ui::AppText(QStringLiteral("Total Paid : ") + currencyFormat(amountOf(r.total_paid)), fs,
                                       m_listHost);
        footer->setObjectName(QStringLiteral("totalPaid"));
        footer->setContentsMargins(0, 14, 0, 14);
        layout->insertWidget(at, footer);
        m_footer = footer;
    }
    m_stack->showContent();
}

} // namespace orvane::contracts
