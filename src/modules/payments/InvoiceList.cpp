/*
 * Shows the invoices of one purchase order with thumbnail, amounts and payment state, and opens
 * the tapped one as a PDF or a picture. The constructor builds a stack of three pages (spinner,
 * failure panel, list) and queues the first fetch. A good answer fills m_rows and switches to the
 * list, whose bind callback hands each visible row its invoice by index; a failed one switches to
 * the failure panel, whose button starts the fetch again. Row widgets are reused, so setInvoice()
 * has to reset whatever the previous invoice left behind.
 */
#include "modules/payments/InvoiceList.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/HeaderBar.h"
#include "modules/payments/VendorHistoryRules.h"
#include "modules/payments/VendorHistoryRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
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
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString invText(const std::optional<QString> &t) { return t.value_or(QString()); }
QUrl invoiceUrl(const QString &name) { return Settings::instance().mediaUrl(QStringLiteral("images/invoice"), name); }

// An invoice's row: its thumbnail (the PDF picture or the uploaded picture),
// number, amounts, date and payment state. The list reuses its rows:
// setInvoice() shows another.
class InvoiceRow : public ui::TapFrame {
public:
    explicit InvoiceRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("invoiceRow"));
        // Kept as a member because the thumbnail is not made here: setInvoice() inserts it to the
        // left of the text column once it knows which kind is needed.
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(0, 10, 0, 10);
        m_layout->setSpacing(16);
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        // Adds one caption and value line to the column and returns the value label, so the order
        // of the calls below is the order on screen.
        const auto line = [&](const QString &label) {
            auto *l = new QHBoxLayout;
            ui::AppText::Style ls;
            ls.fontSize = 14;
            auto *caption = new ui::AppText(label, ls, this);
            caption->setFixedWidth(120);
            l->addWidget(caption);
            auto *value = new ui::AppText(QString(), valueStyle(), this);
            l->addWidget(value, 1);
            col->addLayout(l);
            return value;
        };
        m_number = line(QStringLiteral("Invoice No."));
        m_total = line(QStringLiteral("Total Amount"));
        m_paid = line(QStringLiteral("Total Paid"));
        m_date = line(QStringLiteral("Uploaded On"));
        m_status = line(QStringLiteral("Status"));
        m_layout->addLayout(col, 1);
    }

    // The texts are set every time, but the thumbnail is replaced only when it has to be: on first
    // use, when the kind changes, or when an uploaded picture has another name. Going from "a.jpg"
    // to "b.jpg" builds a new one; going from one PDF to another keeps the label, since both show
    // the same picture.
    void setInvoice(const invoices::InvoiceDatum &d)
    {
        const QString name = invText(d.invoice_image);
        const bool pdf = showsPdfThumbnail(name);
        // A recycled row: the previous invoice's picture goes at once, and an
        // answer for it can no longer land here.
        if (!m_thumb || pdf != m_pdf || (!pdf && m_name != name)) {
            // Deleting the widget also takes it out of the layout, so the new one can go in at
            // position 0. On first use the pointer is null and the delete does nothing.
            delete m_thumb;
            if (pdf) {
                auto *pic = new QLabel(this);
                pic->setObjectName(QStringLiteral("pdfThumb"));
                pic->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 100));
                pic->setFixedSize(100, 100);
                m_thumb = pic;
            } else {
                m_thumb = new ui::RemoteImage(invoiceUrl(name), QSize(100, 100), this);
                m_thumb->setObjectName(QStringLiteral("imageThumb"));
            }
            m_thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_layout->insertWidget(0, m_thumb);
        }
        // Remembered for the comparison above at the next call, so these two must be set after it.
        m_pdf = pdf;
        m_name = name;
        m_number->setText(invText(d.invoice_no));
        m_total->setText(rupeesText(invText(d.total_amount)));
        m_paid->setText(rupeesText(invText(d.total_paid)));
        m_date->setText(invText(d.invoice_date));
        // The style starts afresh from the base at each call, so a reused row does not keep the
        // colour of its last status. "Unpaid" stays at size 14 in the default colour, "Paid" gets
        // size 13 and the success colour, and "Partially Paid" gets size 13 and the danger colour.
        ui::AppText::Style ss = valueStyle();
        ss.weight = 700;
        const QString status = InvoiceList::statusText(d);
        if (status != QLatin1String("Unpaid")) {
            ss.fontSize = 13;
            ss.color = status == QLatin1String("Paid") ? ui::Theme::color(ui::Role::Success) : ui::Theme::color(ui::Role::Danger);
        }
        m_status->setStyle(ss);
        m_status->setText(status);
    }

private:
    static ui::AppText::Style valueStyle()
    {
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.weight = 600;
        return vs;
    }

    QHBoxLayout *m_layout;
    QWidget *m_thumb = nullptr;
    bool m_pdf = false;
    QString m_name;
    ui::AppText *m_number;
    ui::AppText *m_total;
    ui::AppText *m_paid;
    ui::AppText *m_date;
    ui::AppText *m_status;
};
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
    // Pages are selected by number elsewhere, so they must be added in this order: 0 spinner, 1
    // failure panel, 2 list.
    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget(m_stack);
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new ui::RingSpinner(Qt::black, loading), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);
    QPushButton *retry = nullptr;
    m_failure = ui::loadFailurePanel(QStringLiteral("The invoices could not be loaded."), m_stack, &retry);
    connect(retry, &QPushButton::clicked, this, [this] {
        // The fetch itself does not change the page, so Retry brings the spinner back first. The
        // initial fetch needs no such step, as page 0 is current from the start.
        m_stack->setCurrentIndex(0);
        wsvenderpoinvoicelist();
    });
    m_stack->addWidget(m_failure);
    // A row for each invoice in view, a light rule under each.
    m_list = new ui::CardScroller(m_stack);
    m_list->setObjectName(QStringLiteral("invoiceList"));
    m_list->setPadding(QMargins(24, 8, 24, 17));
    m_list->setSpacing(1);
    m_list->setDividers(ui::Theme::color(ui::Role::Divider), ui::CardScroller::Rule::Inset);
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new InvoiceRow(parent);
            // Asks the list for the row's index when tapped, since a reused row may have moved to
            // another invoice since it was made.
            row->setOnTap([this, row] { openInvoice(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            if (index < m_rows.size())
                static_cast<InvoiceRow *>(row)->setInvoice(m_rows.at(index));
        });
    ui::AppText::Style es;
    es.fontSize = 18;
    es.weight = 600;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Record Found"), es);
    m_empty->setMinimumHeight(240);
    // The message is the list's header, so it appears on the list page itself and an empty answer
    // needs no page of its own.
    m_list->setHeader(m_empty);
    m_empty->hide(); // until an answer without rows
    m_stack->addWidget(m_list);
    lay->addWidget(m_stack, 1);
    // Queued rather than called directly, so the request starts after construction is complete; it
    // is cancelled if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] { wsvenderpoinvoicelist(); });
}

QString InvoiceList::title() const { return m_projectName.toUpper() + QStringLiteral(" - INVOICE"); }

bool InvoiceList::failureShown() const { return m_stack->currentWidget() == m_failure; }

// "0" is unpaid and "1" is paid; anything else, a missing status included, counts as partially
// paid. setInvoice() compares these exact words to choose the style, so a changed wording must be
// changed there too.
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
    // Becomes null when the screen is destroyed, so an answer that comes after the page was closed
    // is dropped.
    QPointer<InvoiceList> self(this);
    ui::RequestRoad::post(
        this, kVenderPoInvoiceList, fields, ui::RoadOptions::quiet(),
        [self](const invoices::ResponseGetInvoiceList &r) {
            if (!self)
                return;
            self->m_loaded = true;
            // Stored before rebuildRows(), which reads the new rows for both the empty message and
            // the row count.
            self->m_rows = r.invoice_data;
            self->m_stack->setCurrentIndex(2);
            self->rebuildRows();
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // The detail is set before the switch, so the panel does not appear with the text of
            // an earlier failure.
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

void InvoiceList::rebuildRows()
{
    // Decided anew for each answer: a Retry that brings rows hides the message, and one that
    // brings none shows it over a list of zero rows.
    m_empty->setVisible(m_rows.isEmpty());
    m_list->setRowCount(int(m_rows.size()));
}

void InvoiceList::openInvoice(int row)
{
    // Rejects an index outside the current rows before it is used to read one.
    if (row < 0 || row >= m_rows.size())
        return;
    const QString name = invText(m_rows.at(row).invoice_image);
    // The viewer is chosen by opensAsPdf() and the thumbnail by showsPdfThumbnail(), two separate
    // tests on the same file name. Both the picture viewer and the row's thumbnail take their
    // address from invoiceUrl().
    if (opensAsPdf(name))
        ui::DocumentOpener::openPdf(name, invoiceUrl(name));
    else
        ui::DocumentOpener::openImage(name, invoiceUrl(name));
}

} // namespace orvane::payments
