/*
 * Shows the payments made to one vendor as a scrolling list between a title bar and a fixed footer
 * with the total. The constructor builds everything from the values handed in and fetches nothing.
 * The list makes row widgets through a factory and fills them by index from the page's own list of
 * payments, so a widget can show one payment now and another later.
 */
#include "modules/payments/PoInvoiceTotalPaidList.h"

#include "ui/HeaderBar.h"
#include "modules/payments/VendorHistoryRules.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
// A payment's lines: number, date, amount and mode. The list reuses its
// rows: setPayment() shows another.
class PaidRow : public QWidget {
public:
    explicit PaidRow(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("paidRow"));
        auto *rl = new QVBoxLayout(this);
        rl->setContentsMargins(0, 10, 0, 10);
        rl->setSpacing(4);
        // Adds one line of caption, dash and value, and returns the value label, the only part
        // that changes later. The fixed caption width puts the dashes of the four lines in one
        // column, and the stretch gives the value the rest of the width.
        const auto line = [&](const QString &label) {
            auto *l = new QHBoxLayout;
            ui::AppText::Style ls;
            ls.fontSize = 14;
            auto *caption = new ui::AppText(label, ls, this);
            caption->setFixedWidth(140);
            l->addWidget(caption);
            l->addWidget(new ui::AppText(QStringLiteral("\u2013"), ls, this));
            ui::AppText::Style vs;
            vs.fontSize = 14;
            vs.weight = 700;
            auto *value = new ui::AppText(QString(), vs, this);
            l->addWidget(value, 1);
            rl->addLayout(l);
            return value;
        };
        m_number = line(QStringLiteral("Transacion No."));
        m_date = line(QStringLiteral("Paid On"));
        m_amount = line(QStringLiteral("Amount Paid"));
        m_mode = line(QStringLiteral("Payment Mode"));
    }
    // Sets all four values on each call, because a reused row still has the texts of the payment
    // it showed before. A missing number becomes empty text for the same reason: skipping it would
    // leave the old number standing.
    void setPayment(const history::PaymentHistory &p)
    {
        m_number->setText(p.po_no.value_or(QString()));
        m_date->setText(p.delivery_date);
        m_amount->setText(rupeesText(p.amount));
        m_mode->setText(p.payment_type);
    }

private:
    ui::AppText *m_number;
    ui::AppText *m_date;
    ui::AppText *m_amount;
    ui::AppText *m_mode;
};
} // namespace

// The payments are stored in the page before anything is built, so the row callback can go on
// reading them after the caller's list is gone.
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
    // The vendor's name over a line for each payment in view, a black rule
    // under each.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("paidList"));
    m_list->setPadding(QMargins(24, 0, 24, 13));
    m_list->setSpacing(1);
    m_list->setDividers(Qt::black, ui::CardScroller::Rule::Inset);
    // The cast to PaidRow holds because the factory makes no other kind of row. PaidRow has no
    // Q_OBJECT, so qobject_cast is not a choice here; a second row type would need its own way to
    // tell them apart.
    m_list->setRowFactory([](QWidget *parent) { return new PaidRow(parent); },
                          [this](QWidget *row, const QVariant &, int index) {
                              // QList::at() needs a valid index, so an index past the end leaves
                              // the row as it is.
                              if (index < m_payments.size())
                                  static_cast<PaidRow *>(row)->setPayment(m_payments.at(index));
                          });
    auto *head = new QWidget;
    auto *hl = new QVBoxLayout(head);
    hl->setContentsMargins(24, 12, 24, 0);
    hl->setSpacing(0);
    ui::AppText::Style ns;
    ns.fontSize = 17;
    ns.weight = 700;
    ns.align = Qt::AlignCenter;
    auto *name = new ui::AppText(capitalizeFirst(m_vendorName), ns, head);
    name->setContentsMargins(0, 0, 0, 10);
    hl->addWidget(name);
    auto *rule = new QFrame(head);
    rule->setFixedHeight(1);
    ui::setLook(rule, ui::Look().fill(ui::Role::Primary).noBorder());
    hl->addWidget(rule);
    m_list->setHeader(head);
    // The count is set once the factory, the filler and the header are in place, and must match
    // m_payments: 3 payments give the indexes 0 to 2. With no payments the vendor's name and the
    // total still show.
    m_list->setRowCount(int(m_payments.size()));
    // The stretch gives the list all spare height, and the footer, added to the page's layout and
    // not to the list, stays in place while the rows scroll.
    lay->addWidget(m_list, 1);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("paidBottom"));
    // Lets the plain widget paint a styled background. Its object name is also the one handed to
    // the look below, so the two have to be changed together.
    bottom->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(bottom, ui::CardFrame::look(QStringLiteral("paidBottom"), ui::CardFrame::Shape()
                                                                          .corners(0)
                                                                          .filled(ui::Role::LedgerFoot)
                                                                          .outlined(ui::Role::SoftOutline)
                                                                          .edge(QStringLiteral("top"))));
    auto *bb = new QHBoxLayout(bottom);
    ui::AppText::Style ts;
    ts.fontSize = 17;
    ts.weight = 700;
    ts.color = ui::Theme::color(ui::Role::Success);
    ts.align = Qt::AlignCenter;
    bb->addWidget(new ui::AppText(totalText(), ts, bottom));
    lay->addWidget(bottom);
}

// Uses the same rupeesText() as the rows, so the total and the amounts are written alike. The
// footer reads it once, while the page is built.
QString PoInvoiceTotalPaidList::totalText() const { return QStringLiteral("Total Paid  :  ") + rupeesText(m_totalPaid); }

} // namespace orvane::payments
