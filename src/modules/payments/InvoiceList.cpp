#include "modules/payments/InvoiceList.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/HeaderBar.h"
#include "modules/payments/VendorHistoryRules.h"
#include "ui/BusyAnimation.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString invText(const std::optional<QString> &t) { return t.value_or(QString()); }
QUrl invoiceUrl(const QString &name) { return Settings::instance().mediaUrl(QStringLiteral("images/invoice"), name); }
} // namespace

InvoiceList::InvoiceList(const QString &projectId, const QString &projectName, const QString &orderId, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_projectName(projectName), m_orderId(orderId)
{
    setObjectName(QStringLiteral("InvoiceList"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::HeaderBar(title(), true, this);
    connect(bar, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget(m_stack);
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new ui::RingSpinner(Qt::black, loading), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);
    QPushButton *retry = nullptr;
    m_failure = ui::loadFailurePanel(QStringLiteral("The invoices could not be loaded."), m_stack, &retry);
    connect(retry, &QPushButton::clicked, this, [this] {
        m_stack->setCurrentIndex(0);
        wsvenderpoinvoicelist();
    });
    m_stack->addWidget(m_failure);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(24, 8, 24, 16);
    m_rowsLayout->setSpacing(0);
    scroll->setWidget(rows);
    m_stack->addWidget(scroll);
    lay->addWidget(m_stack, 1);
    QTimer::singleShot(0, this, [this] { wsvenderpoinvoicelist(); });
}

QString InvoiceList::title() const { return m_projectName.toUpper() + QStringLiteral(" - INVOICE"); }

bool InvoiceList::failureShown() const { return m_stack->currentWidget() == m_failure; }

QString InvoiceList::statusText(const invoices::InvoiceDatum &d)
{
    const QString s = invText(d.status);
    if (s == QLatin1String("0"))
        return QStringLiteral("Unpaid");
    if (s == QLatin1String("1"))
        return QStringLiteral("Paid");
    return QStringLiteral("Partially Paid");
}

void InvoiceList::wsvenderpoinvoicelist()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), QString()},
                            {QStringLiteral("order_id"), m_orderId}};
    QPointer<InvoiceList> self(this);
    ui::RequestRoad::post<invoices::ResponseGetInvoiceList>(
        this, QStringLiteral("ws-vender-po-invoice-list"), fields, ui::RoadOptions::quiet().needsSession(),
        [self](const invoices::ResponseGetInvoiceList &r) {
            if (!self)
                return;
            self->m_loaded = true;
            self->m_rows = r.invoice_data;
            self->rebuildRows();
            self->m_stack->setCurrentIndex(2);
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

void InvoiceList::rebuildRows()
{
    ui::clearLayout(m_rowsLayout);
    QWidget *host = m_rowsLayout->parentWidget();
    if (m_rows.isEmpty()) {
        ui::AppText::Style es;
        es.fontSize = 18;
        es.weight = 600;
        es.align = Qt::AlignCenter;
        auto *empty = new ui::AppText(QStringLiteral("No Record Found"), es, host);
        empty->setMinimumHeight(240);
        m_rowsLayout->addWidget(empty);
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        const invoices::InvoiceDatum &d = m_rows.at(i);
        auto *row = new ui::TapFrame(host);
        row->setObjectName(QStringLiteral("invoiceRow"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 10, 0, 10);
        rl->setSpacing(16);
        const QString name = invText(d.invoice_image);
        if (showsPdfThumbnail(name)) {
            auto *pic = new QLabel(row);
            pic->setObjectName(QStringLiteral("pdfThumb"));
            pic->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 100));
            pic->setFixedSize(100, 100);
            pic->setAttribute(Qt::WA_TransparentForMouseEvents);
            rl->addWidget(pic);
        } else {
            auto *img = new ui::RemoteImage(invoiceUrl(name), QSize(100, 100), row);
            img->setObjectName(QStringLiteral("imageThumb"));
            img->setAttribute(Qt::WA_TransparentForMouseEvents);
            rl->addWidget(img);
        }
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        const auto line = [&](const QString &label, const QString &value, const ui::AppText::Style &vs) {
            auto *l = new QHBoxLayout;
            ui::AppText::Style ls;
            ls.fontSize = 14;
            auto *caption = new ui::AppText(label, ls, row);
            caption->setFixedWidth(120);
            l->addWidget(caption);
            l->addWidget(new ui::AppText(value, vs, row), 1);
            col->addLayout(l);
        };
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.weight = 600;
        line(QStringLiteral("Invoice No."), invText(d.invoice_no), vs);
        line(QStringLiteral("Total Amount"), rupeesText(invText(d.total_amount)), vs);
        line(QStringLiteral("Total Paid"), rupeesText(invText(d.total_paid)), vs);
        line(QStringLiteral("Uploaded On"), invText(d.invoice_date), vs);
        ui::AppText::Style ss = vs;
        ss.weight = 700;
        const QString status = statusText(d);
        if (status != QLatin1String("Unpaid")) {
            ss.fontSize = 13;
            ss.color = status == QLatin1String("Paid") ? QColor(0x2e, 0x7d, 0x32) : QColor(0xd3, 0x2f, 0x2f);
        }
        line(QStringLiteral("Status"), status, ss);
        rl->addLayout(col, 1);
        row->setOnTap([this, i] { openInvoice(i); });
        m_rowsLayout->addWidget(row);
        auto *rule = new QFrame(host);
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background:#e0e0e0;border:none;"));
        m_rowsLayout->addWidget(rule);
    }
    m_rowsLayout->addStretch();
}

void InvoiceList::openInvoice(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString name = invText(m_rows.at(row).invoice_image);
    if (opensAsPdf(name))
        ui::DocumentOpener::openPdf(name, invoiceUrl(name));
    else
        ui::DocumentOpener::openImage(name, invoiceUrl(name));
}

} // namespace orvane::payments
