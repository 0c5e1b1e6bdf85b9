#include "modules/payments/PaymentDueList.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/HeaderBar.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "modules/payments/Payments.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString dueText(const std::optional<QString> &t) { return t.value_or(QString()); }
} // namespace

PaymentDueList::PaymentDueList(const ProjectContext &context, const QString &kind, const QString &total,
                               const QString &paymentType, QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(kind), m_total(total), m_paymentType(paymentType)
{
    setObjectName(QStringLiteral("PaymentDueList"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_header = new ui::HeaderBar(title(), true, this);
    connect(m_header, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_header);

    auto *body = new QWidget(this);
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(24, 12, 24, 0);
    bl->setSpacing(10);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("vendorSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by Vendor Name"));
    m_search->setFixedHeight(42);
    m_search->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #9e9e9e;border-radius:21px;padding:0 16px;font-size:15px;"
                                           "background:palette(base);}"));
    connect(m_search, &QLineEdit::textChanged, this, &PaymentDueList::searchFor);
    bl->addWidget(m_search);
    auto *rule = new QFrame(body);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background:#bdbdbd;border:none;"));
    bl->addWidget(rule);
    auto *scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 12);
    m_rowsLayout->setSpacing(0);
    scroll->setWidget(rows);
    bl->addWidget(scroll, 1);
    lay->addWidget(body, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("dueTotalBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#dueTotalBar{background:#000;}"));
    bar->setFixedHeight(52);
    auto *barl = new QHBoxLayout(bar);
    barl->setContentsMargins(24, 0, 24, 0);
    auto *icon = new QLabel(bar);
    icon->setPixmap(ui::iconPixmap(QStringLiteral("user"), 24, Qt::white));
    barl->addWidget(icon);
    ui::AppText::Style ts;
    ts.fontSize = 17;
    ts.weight = 700;
    ts.color = Qt::white;
    auto *totalLabel = new ui::AppText(totalText(), ts, bar);
    totalLabel->setObjectName(QStringLiteral("dueTotal"));
    barl->addWidget(totalLabel, 1);
    lay->addWidget(bar);

    rebuildRows();
    QTimer::singleShot(0, this, [this] { wsVenderPaymentDuelist(); });
}

QString PaymentDueList::title() const
{
    return m_context.projectName.toUpper() + (overdue() ? QStringLiteral(" - PAYMENTS OVERDUE") : QStringLiteral(" - PAYMENTS DUE"));
}

QString PaymentDueList::totalText() const
{
    // A total that is not a number shows ₹ 0.00.
    return (overdue() ? QStringLiteral("Payment Overdue  ") : QStringLiteral("Payment Due  ")) + QStringLiteral(" : ")
           + currencyFormat(parseNumber(m_total).value_or(0));
}

QString PaymentDueList::amountDueText(const Vendor &v)
{
    if (v.dueamount && v.dueamount->isEmpty())
        return QStringLiteral("₹ 0");
    return currencyFormat(parseNumber(dueText(v.dueamount)).value_or(0));
}

QString PaymentDueList::pendingInvoiceText(const Vendor &v)
{
    return QStringLiteral("Pending Invoice : ") + dueText(v.pending_invoice) + QStringLiteral(" / ") + dueText(v.totalInvCount);
}

void PaymentDueList::wsVenderPaymentDuelist()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("payment_type"), m_paymentType}};
    QPointer<PaymentDueList> self(this);
    // The loading dialog closes on every outcome (the request road pairs it).
    ui::RequestRoad::post<ResponseGetPaymentDueList>(this, QStringLiteral("ws-po-vender-payment-due-list-optimize"), fields,
                                                     ui::RoadOptions{}, [self](const ResponseGetPaymentDueList &r) {
                                                         if (!self)
                                                             return;
                                                         self->m_all = r.vendor_due_list;
                                                         self->searchFor(self->m_search->text());
                                                     });
}

void PaymentDueList::searchFor(const QString &text)
{
    m_shown.clear();
    for (const Vendor &v : std::as_const(m_all))
        if (text.isEmpty() || dueText(v.vender_name).toLower().contains(text.toLower()))
            m_shown.append(v);
    rebuildRows();
}

void PaymentDueList::rebuildRows()
{
    ui::clearLayout(m_rowsLayout);
    QWidget *host = m_rowsLayout->parentWidget();
    if (m_shown.isEmpty()) {
        ui::AppText::Style es;
        es.fontSize = 16;
        es.align = Qt::AlignCenter;
        auto *empty = new ui::AppText(QStringLiteral("No Record Found"), es, host);
        empty->setMinimumHeight(200);
        m_rowsLayout->addWidget(empty);
    }
    for (int i = 0; i < m_shown.size(); ++i) {
        const Vendor &v = m_shown.at(i);
        auto *row = new ui::TapFrame(host);
        row->setObjectName(QStringLiteral("dueVendorRow"));
        row->setCursor(Qt::PointingHandCursor);
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(8, 10, 8, 10);
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        const auto line = [&](const QString &label, QWidget *value, QWidget *right = nullptr) {
            auto *hl = new QHBoxLayout;
            auto *l = new ui::AppText(label, 14, row);
            l->setFixedWidth(140);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            hl->addWidget(l);
            value->setAttribute(Qt::WA_TransparentForMouseEvents);
            hl->addWidget(value, 1);
            if (right) {
                right->setAttribute(Qt::WA_TransparentForMouseEvents);
                hl->addWidget(right);
            }
            col->addLayout(hl);
        };
        line(QStringLiteral("Vendor Name"), new ui::AppText(QStringLiteral(": ") + dueText(v.vender_name), 14, row));
        line(QStringLiteral("Order Type"), new ui::AppText(QStringLiteral(": ") + dueText(v.grade_name), 14, row));
        ui::AppText::Style as;
        as.fontSize = overdue() ? 13 : 14;
        as.weight = 700;
        as.color = overdue() ? QColor(0xd3, 0x2f, 0x2f) : QColor(Qt::black);
        auto *amount = new ui::AppText(QStringLiteral(": ") + amountDueText(v), as, row);
        amount->setObjectName(QStringLiteral("amountDue"));
        ui::AppText::Style ps;
        ps.fontSize = 13;
        ps.color = QColor(0x1e, 0x6f, 0xd9);
        line(QStringLiteral("Amount Due"), amount, new ui::AppText(pendingInvoiceText(v), ps, row));
        rl->addLayout(col, 1);
        auto *arrow = new QLabel(row);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(arrow);
        row->setOnTap([this, i] { openVendor(i); });
        m_rowsLayout->addWidget(row);
        auto *divider = new QFrame(host);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:#000;border:none;"));
        m_rowsLayout->addWidget(divider);
    }
    m_rowsLayout->addStretch();
}

void PaymentDueList::openVendor(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    const Vendor &v = m_shown.at(shownRow);
    // Coming back keeps the search text and the rows shown.
    ui::openScreen(VendorHistoryArgs{.venderId = dueText(v.vender_id), .venderName = dueText(v.vender_name)}, m_context);
}

} // namespace orvane::payments
