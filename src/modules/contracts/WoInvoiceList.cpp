#include "WoInvoiceList.h"

#include "ContractRules.h"
#include "ContractWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {

static const QString kInvoiceList = QStringLiteral("ws-wo-invoice-list");
static const QString kInvoiceFolder = QStringLiteral("images/invoice");

WoInvoiceList::WoInvoiceList(const QString &projectId, const QString &towerId, const QString &projectName,
                             const QString &workOrderId, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_projectName(projectName),
      m_workOrderId(workOrderId)
{
    setObjectName(QStringLiteral("WoInvoiceList"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::ViewerTitleBar(m_projectName.toUpper() + QStringLiteral(" - INVOICE"), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_bar);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listHost = new QWidget(scroll);
    auto *hl = new QVBoxLayout(m_listHost);
    hl->setContentsMargins(20, 10, 20, 10);
    hl->setSpacing(0);
    hl->addStretch();
    scroll->setWidget(m_listHost);
    m_stack = new LoadStack(scroll, this);
    connect(m_stack, &LoadStack::retry, this, &WoInvoiceList::fetch);
    lay->addWidget(m_stack, 1);
    QTimer::singleShot(0, this, [this] { fetch(); });
}

void WoInvoiceList::fetch()
{
    m_stack->showLoading();
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("work_order_id"), m_workOrderId}};
    QPointer<WoInvoiceList> self(this);
    ui::RequestRoad::post<invoice::ResponseGetWoInvoiceList>(
        this, kInvoiceList, fields, ui::RoadOptions::quiet(),
        [self](const invoice::ResponseGetWoInvoiceList &r) {
            if (!self)
                return;
            self->show(r.invoice_data);
            Q_EMIT self->answered();
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            self->m_stack->showFailed(ui::RequestRoad::failureText(f));
            Q_EMIT self->answered();
        });
}

void WoInvoiceList::show(const QList<invoice::InvoiceDatum> &rows)
{
    m_rows = rows;
    for (QWidget *w : std::as_const(m_rowWidgets))
        w->deleteLater();
    m_rowWidgets.clear();
    auto *layout = static_cast<QVBoxLayout *>(m_listHost->layout());
    if (rows.isEmpty()) {
        ui::AppText::Style es;
        es.fontSize = 15;
        es.align = Qt::AlignCenter;
        auto *empty = new ui::AppText(QStringLiteral("No Record Found"), es, m_listHost);
        empty->setContentsMargins(0, 40, 0, 0);
        layout->insertWidget(0, empty);
        m_rowWidgets.append(empty);
    }
    for (int i = 0; i < rows.size(); ++i) {
        const auto &inv = rows.at(i);
        const QString file = inv.invoice_image.value_or(QString());
        auto *row = new ui::TapFrame(m_listHost);
        row->setObjectName(QStringLiteral("invoiceRow"));
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("#invoiceRow{border-bottom:1px solid #e0e0e0;}"));
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 10, 0, 10);
        l->setSpacing(16);
        if (invoiceThumbnailIsPdf(file)) {
            auto *pdf = new QLabel(row);
            pdf->setObjectName(QStringLiteral("pdfThumbnail"));
            pdf->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 70));
            pdf->setFixedSize(80, 80);
            pdf->setAlignment(Qt::AlignCenter);
            l->addWidget(pdf);
        } else {
            auto *img = new ui::RemoteImage(Settings::instance().mediaUrl(kInvoiceFolder, file), QSize(80, 80), row);
            img->setObjectName(QStringLiteral("imageThumbnail"));
            l->addWidget(img);
        }
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(dashRow(QStringLiteral("Invoice No."), inv.invoice_no.value_or(QString()), row));
        lines->addWidget(dashRow(QStringLiteral("Total Amount"), currencyFormat(amountOf(inv.total_amount)), row));
        lines->addWidget(dashRow(QStringLiteral("Total Paid"), currencyFormat(amountOf(inv.total_paid)), row));
        lines->addWidget(dashRow(QStringLiteral("Uploaded On"), inv.invoice_date.value_or(QString()), row));
        const InvoiceStatus st = invoiceStatus(inv.status);
        ui::AppText *status = nullptr;
        lines->addWidget(dashRow(QStringLiteral("Status"), st.text, row, &status));
        ui::AppText::Style ss = status->style();
        ss.weight = 700;
        ss.color = st.colour == InvoiceStatus::Green ? QColor(0x2E, 0x7D, 0x32)
                   : st.colour == InvoiceStatus::Red ? QColor(0xD3, 0x2F, 0x2F)
                                                     : QColor(Qt::black);
        status->setStyle(ss);
        status->setObjectName(QStringLiteral("invoiceStatus"));
        l->addLayout(lines, 1);
        row->setOnTap([this, i] { openRow(i); });
        layout->insertWidget(i, row);
        m_rowWidgets.append(row);
    }
    m_stack->showContent();
}

void WoInvoiceList::openRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString file = m_rows.at(row).invoice_image.value_or(QString());
    ui::DocumentOpener::open(file, Settings::instance().mediaUrl(kInvoiceFolder, file));
}

} // namespace orvane::contracts
