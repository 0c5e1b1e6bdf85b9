#include "modules/payments/PoInvoiceTotalPaidList.h"

#include "ui/HeaderBar.h"
#include "modules/payments/VendorHistoryRules.h"
#include "ui/Navigator.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::payments {

PoInvoiceTotalPaidList::PoInvoiceTotalPaidList(const QString &vendorName, const QString &projectName,
                                               const QList<history::PaymentHistory> &payments, const QString &totalPaid, QWidget *parent)
    : QWidget(parent), m_vendorName(vendorName), m_projectName(projectName), m_payments(payments), m_totalPaid(totalPaid)
{
    setObjectName(QStringLiteral("PoInvoiceTotalPaidList"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::HeaderBar(title(), true, this);
    connect(bar, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(24, 12, 24, 12);
    bl->setSpacing(0);
    ui::AppText::Style ns;
    ns.fontSize = 17;
    ns.weight = 700;
    ns.align = Qt::AlignCenter;
    auto *name = new ui::AppText(capitalizeFirst(m_vendorName), ns, body);
    name->setContentsMargins(0, 0, 0, 10);
    bl->addWidget(name);
    const auto rule = [body] {
        auto *f = new QFrame(body);
        f->setFixedHeight(1);
        f->setStyleSheet(QStringLiteral("background:#000;border:none;"));
        return f;
    };
    bl->addWidget(rule());
    for (const history::PaymentHistory &p : std::as_const(m_payments)) {
        auto *row = new QWidget(body);
        row->setObjectName(QStringLiteral("paidRow"));
        auto *rl = new QVBoxLayout(row);
        rl->setContentsMargins(0, 10, 0, 10);
        rl->setSpacing(4);
        const auto line = [&](const QString &label, const QString &value) {
            auto *l = new QHBoxLayout;
            ui::AppText::Style ls;
            ls.fontSize = 14;
            auto *caption = new ui::AppText(label, ls, row);
            caption->setFixedWidth(140);
            l->addWidget(caption);
            l->addWidget(new ui::AppText(QStringLiteral("\u2013"), ls, row));
            ui::AppText::Style vs;
            vs.fontSize = 14;
            vs.weight = 700;
            l->addWidget(new ui::AppText(value, vs, row), 1);
            rl->addLayout(l);
        };
        line(QStringLiteral("Transacion No."), p.po_no.value_or(QString()));
        line(QStringLiteral("Paid On"), p.delivery_date);
        line(QStringLiteral("Amount Paid"), rupeesText(p.amount));
        line(QStringLiteral("Payment Mode"), p.payment_type);
        bl->addWidget(row);
        bl->addWidget(rule());
    }
    bl->addStretch();
    scroll->setWidget(body);
    lay->addWidget(scroll, 1);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("paidBottom"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral("#paidBottom{background:#fafafa;border-top:1px solid #bdbdbd;}"));
    auto *bb = new QHBoxLayout(bottom);
    ui::AppText::Style ts;
    ts.fontSize = 17;
    ts.weight = 700;
    ts.color = QColor(0x2e, 0x7d, 0x32);
    ts.align = Qt::AlignCenter;
    bb->addWidget(new ui::AppText(totalText(), ts, bottom));
    lay->addWidget(bottom);
}

QString PoInvoiceTotalPaidList::totalText() const { return QStringLiteral("Total Paid  :  ") + rupeesText(m_totalPaid); }

} // namespace orvane::payments
