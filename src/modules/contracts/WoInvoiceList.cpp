/*
 * Shows the invoices of one work order as a scrolling list of reusable rows. fetch() puts the
 * LoadStack into its loading state and posts the ids given to the constructor; the answer goes
 * through show(), which stores the rows and reveals the list, or the failure text is shown with a
 * retry that leads back to fetch(). The list's row factory reads m_rows by index and hands each
 * invoice to WoInvoiceRow::setInvoice(). A tap goes through openRow() to the document opener.
 */
#include "WoInvoiceList.h"

#include "ContractRules.h"
#include "ContractWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/kit/Kit.h"
#include "modules/contracts/ContractRecords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {

// Shared by the thumbnails and by openRow(), so both build the address of a file in the same way.
static const QString kInvoiceFolder = QStringLiteral("images/invoice");

namespace {
// An invoice's row: its thumbnail (the PDF picture or the uploaded picture),
// number, amounts, date and payment state. The list reuses its rows:
// setInvoice() shows another.
class WoInvoiceRow : public ui::TapFrame {
public:
    // Builds the fixed part of the row once. dashRow() passes its value label back through the
    // last argument, and setInvoice() later writes into these labels. The thumbnail is missing
    // here because its kind depends on the invoice.
    explicit WoInvoiceRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("invoiceRow"));
        setCursor(Qt::PointingHandCursor);
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(0, 10, 0, 10);
        m_layout->setSpacing(16);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(dashRow(QStringLiteral("Invoice No."), QString(), this, &m_number));
        lines->addWidget(dashRow(QStringLiteral("Total Amount"), QString(), this, &m_total));
        lines->addWidget(dashRow(QStringLiteral("Total Paid"), QString(), this, &m_paid));
        lines->addWidget(dashRow(QStringLiteral("Uploaded On"), QString(), this, &m_date));
        lines->addWidget(dashRow(QStringLiteral("Status"), QString(), this, &m_status));
        m_status->setObjectName(QStringLiteral("invoiceStatus"));
        m_layout->addLayout(lines, 1);
    }

    void setInvoice(const invoice::InvoiceDatum &inv)
    {
        const QString file = inv.invoice_image.value_or(QString());
        // The thumbnail is replaced only when it would look different. From one PDF to another the
        // same fixed picture stays; from "a.png" to "b.png" a new RemoteImage is made; the same
        // image file again keeps the one already there.
        const bool pdf = invoiceThumbnailIsPdf(file);
        // A recycled row: the previous invoice's picture goes at once, and an
        // answer for it can no longer land here.
        if (!m_thumb || pdf != m_pdf || (!pdf && file != m_file)) {
            // Null on a row's first use, where delete does nothing. Deleting the widget also takes
            // it out of the layout, so the new one can go in at the same place.
            delete m_thumb;
            if (pdf) {
                auto *label = new QLabel(this);
                label->setObjectName(QStringLiteral("pdfThumbnail"));
                label->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 70));
                label->setFixedSize(80, 80);
                label->setAlignment(Qt::AlignCenter);
                m_thumb = label;
            } else {
                m_thumb = new ui::RemoteImage(Settings::instance().mediaUrl(kInvoiceFolder, file), QSize(80, 80), this);
                m_thumb->setObjectName(QStringLiteral("imageThumbnail"));
            }
            // Index 0 puts the thumbnail to the left of the text lines, which were added first.
            m_layout->insertWidget(0, m_thumb);
        }
        // Stored after the comparison above, which needs the values of the previous invoice.
        m_pdf = pdf;
        m_file = file;
        m_number->setText(inv.invoice_no.value_or(QString()));
        m_total->setText(currencyFormat(amountOf(inv.total_amount)));
        m_paid->setText(currencyFormat(amountOf(inv.total_paid)));
        m_date->setText(inv.invoice_date.value_or(QString()));
        const InvoiceStatus st = invoiceStatus(inv.status);
        // Starts from the label's present style, so its other settings are kept while weight and
        // colour change.
        ui::AppText::Style ss = m_status->style();
        ss.weight = 700;
        // The colour is set for each invoice, with black for a state that is neither green nor
        // red; otherwise a reused row would keep the colour of the invoice before.
        ss.color = st.colour == InvoiceStatus::Green ? ui::Theme::color(ui::Role::Success)
                   : st.colour == InvoiceStatus::Red ? ui::Theme::color(ui::Role::Danger)
                                                     : QColor(Qt::black);
        m_status->setStyle(ss);
        m_status->setText(st.text);
    }

private:
    QHBoxLayout *m_layout;
    QWidget *m_thumb = nullptr;
    bool m_pdf = false;
    QString m_file;
    ui::AppText *m_number = nullptr;
    ui::AppText *m_total = nullptr;
    ui::AppText *m_paid = nullptr;
    ui::AppText *m_date = nullptr;
    ui::AppText *m_status = nullptr;
};
} // namespace

WoInvoiceList::WoInvoiceList(const QString &projectId, const QString &towerId, const QString &projectName,
                             const QString &workOrderId, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_projectName(projectName),
      m_workOrderId(workOrderId)
{
    setObjectName(QStringLiteral("WoInvoiceList"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // A project named "Green Park" gives the title "GREEN PARK - INVOICE".
    m_bar = new ui::ViewerTitleBar(m_projectName.toUpper() + QStringLiteral(" - INVOICE"), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_bar);

    // A row for each invoice in view, a divider after each.
    m_list = new ui::CardScroller;
    m_list->setObjectName(QStringLiteral("invoiceList"));
    m_list->setPadding(QMargins(20, 10, 20, 10));
    m_list->setSpacing(1);
    m_list->setDividers(ui::Theme::color(ui::Role::Divider), ui::CardScroller::Rule::Inset);
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new WoInvoiceRow(parent);
            // The row's place is looked up at the tap, since the same widget stands for different
            // invoices over time.
            row->setOnTap([this, row] { openRow(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // Guards against an index beyond m_rows; the row is then left as it was.
            if (index < m_rows.size())
                static_cast<WoInvoiceRow *>(row)->setInvoice(m_rows.at(index));
        });
    ui::AppText::Style es;
    es.fontSize = 15;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Record Found"), es);
    m_empty->setContentsMargins(0, 40, 0, 0);
    m_list->setHeader(m_empty);
    m_empty->hide(); // until an answer without rows
    // The stack shows the list, the loading state or a failure in the same space, so the list and
    // its empty text are built before it.
    m_stack = new LoadStack(m_list, this);
    connect(m_stack, &LoadStack::retry, this, &WoInvoiceList::fetch);
    lay->addWidget(m_stack, 1);
    // Runs once control is back in the event loop, which leaves the creator time to connect to
    // answered().
    QTimer::singleShot(0, this, [this] { fetch(); });
}

// Also the target of the stack's retry, so it begins by replacing a failure on show with the
// loading state.
void WoInvoiceList::fetch()
{
    m_stack->showLoading();
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("work_order_id"), m_workOrderId}};
    // Becomes null if the page is closed before the answer, and the handlers then do nothing.
    QPointer<WoInvoiceList> self(this);
    ui::RequestRoad::post(
        this, kWoInvoiceList, fields, ui::RoadOptions::quiet(),
        [self](const invoice::ResponseGetWoInvoiceList &r) {
            if (!self)
                return;
            // The rows are in place before answered() is emitted, so a listener can read
            // invoices() straight away.
            self->show(r.invoice_data);
            Q_EMIT self->answered();
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // m_rows is not touched by a failure, and answered() follows here as well: it marks
            // the end of a request, whatever the outcome.
            self->m_stack->showFailed(ui::RequestRoad::failureText(f));
            Q_EMIT self->answered();
        });
}

// This overload hides QWidget::show() for calls made through WoInvoiceList; it fills the page and
// does not make the widget visible.
void WoInvoiceList::show(const QList<invoice::InvoiceDatum> &rows)
{
    // Must come before setRowCount(), because the row factory takes the invoices from m_rows.
    m_rows = rows;
    m_empty->setVisible(rows.isEmpty());
    m_stack->showContent();
    m_list->setRowCount(int(rows.size()));
}

QList<QWidget *> WoInvoiceList::rows() const { return m_list->cards(); }

// The index comes from a tap or from a caller, so it is checked against m_rows; outside it nothing
// opens.
void WoInvoiceList::openRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The opener gets the bare file name as well as the full address built from it. An invoice
    // without a file gives an empty name.
    const QString file = m_rows.at(row).invoice_image.value_or(QString());
    ui::DocumentOpener::open(file, Settings::instance().mediaUrl(kInvoiceFolder, file));
}

} // namespace orvane::contracts
