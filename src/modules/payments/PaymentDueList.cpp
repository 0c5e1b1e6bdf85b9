/*
 * Builds the page of vendors with payments due or overdue and keeps its list in step with the
 * search field. wsVenderPaymentDuelist() asks the server once the page is built and stores the
 * answer in m_all; searchFor() filters that into m_shown, and rebuildRows() tells the list how
 * many rows to offer. The list fills its reusable rows from m_shown by index, so m_shown has to be
 * final before rebuildRows() is called. A tap goes the other way: the row is turned back into an
 * index and openVendor() opens that vendor's history.
 */
#include "modules/payments/PaymentDueList.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "ui/HeaderBar.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "modules/payments/Payments.h"
#include "modules/payments/PaymentRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
// A missing text reads as an empty one, so the callers need no separate case for it.
QString dueText(const std::optional<QString> &t) { return t.value_or(QString()); }

// A vendor's row: name, order type, amount due and pending invoices, an arrow;
// a tap opens the vendor. The list reuses its rows: setVendor() shows another.
class DueRow : public ui::TapFrame {
public:
    DueRow(bool overdue, QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("dueVendorRow"));
        setCursor(Qt::PointingHandCursor);
        auto *rl = new QHBoxLayout(this);
        rl->setContentsMargins(8, 10, 8, 10);
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        // Adds one "label, value" line to the column. The labels let mouse events through, so a
        // press anywhere on the text reaches the row, which handles the tap.
        const auto line = [&](const QString &label, QWidget *value, QWidget *right = nullptr) {
            auto *hl = new QHBoxLayout;
            auto *l = new ui::AppText(label, 14, this);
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
        m_name = new ui::AppText(QString(), 14, this);
        line(QStringLiteral("Vendor Name"), m_name);
        m_grade = new ui::AppText(QString(), 14, this);
        line(QStringLiteral("Order Type"), m_grade);
        ui::AppText::Style as;
        // Overdue amounts are drawn in the danger colour and one size smaller (13) than due ones
        // (14, black).
        as.fontSize = overdue ? 13 : 14;
        as.weight = 700;
        as.color = overdue ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black);
        m_amount = new ui::AppText(QString(), as, this);
        m_amount->setObjectName(QStringLiteral("amountDue"));
        ui::AppText::Style ps;
        ps.fontSize = 13;
        ps.color = ui::Theme::color(ui::Role::Link);
        m_pending = new ui::AppText(QString(), ps, this);
        line(QStringLiteral("Amount Due"), m_amount, m_pending);
        rl->addLayout(col, 1);
        auto *arrow = new QLabel(this);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(arrow);
    }
    // Replaces the text of all four labels, so nothing of the vendor shown before is left when the
    // row is reused.
    void setVendor(const Vendor &v)
    {
        m_name->setText(QStringLiteral(": ") + dueText(v.vender_name));
        m_grade->setText(QStringLiteral(": ") + dueText(v.grade_name));
        m_amount->setText(QStringLiteral(": ") + PaymentDueList::amountDueText(v));
        m_pending->setText(PaymentDueList::pendingInvoiceText(v));
    }

private:
    // Child widgets of the row, made once in the constructor; setVendor() only changes their text.
    ui::AppText *m_name;
    ui::AppText *m_grade;
    ui::AppText *m_amount;
    ui::AppText *m_pending;
};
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
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(21).padding(0, 16).font(15)
                               .set(QStringLiteral("background"), QStringLiteral("palette(base)")));
    // searchFor() ends in rebuildRows(), which uses m_empty and m_list. Both are created further
    // down, so the field's text must not be set before then.
    connect(m_search, &QLineEdit::textChanged, this, &PaymentDueList::searchFor);
    bl->addWidget(m_search);
    auto *rule = new QFrame(body);
    rule->setFixedHeight(1);
    ui::setLook(rule, ui::Look().fill(ui::Role::SoftOutline).noBorder());
    bl->addWidget(rule);
    // A row for each vendor in view, a black rule under each.
    m_list = new ui::CardScroller(body);
    m_list->setObjectName(QStringLiteral("dueVendorList"));
    m_list->setPadding(QMargins(0, 0, 0, 13));
    m_list->setSpacing(1);
    m_list->setDividers(Qt::black);
    // The first function makes an empty row, the second fills it for an index. The danger style is
    // chosen when the row is made, which works because m_kind stays the same for the life of the
    // page.
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new DueRow(overdue(), parent);
            // The index is looked up at the moment of the tap, since a reused row may by then
            // stand for another vendor than the one it was made for.
            row->setOnTap([this, row] { openVendor(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // An index past the end of m_shown leaves the row as it is instead of reading outside
            // the list.
            if (index < m_shown.size())
                static_cast<DueRow *>(row)->setVendor(m_shown.at(index));
        });
    ui::AppText::Style es;
    es.fontSize = 16;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Record Found"), es);
    m_empty->setMinimumHeight(200);
    // The notice is the list's header, so it scrolls with the list; rebuildRows() shows it only
    // when there are no rows.
    m_list->setHeader(m_empty);
    bl->addWidget(m_list, 1);
    lay->addWidget(body, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("dueTotalBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The look is bound to the object name set above; renaming one without the other loses the
    // bar's fill.
    ui::setLook(bar, ui::Look(QStringLiteral("#dueTotalBar")).fill(ui::Role::Primary));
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
    // The total is written once: m_total comes from the caller and is not touched by the server's
    // answer.
    auto *totalLabel = new ui::AppText(totalText(), ts, bar);
    totalLabel->setObjectName(QStringLiteral("dueTotal"));
    barl->addWidget(totalLabel, 1);
    lay->addWidget(bar);

    rebuildRows();
    // The zero timer starts the request from the event loop, after the constructor has returned.
    // With the page as its context, the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] { wsVenderPaymentDuelist(); });
}

// Any kind other than "PaymentDue" counts as overdue. A project "Lake View" gives "LAKE VIEW -
// PAYMENTS DUE" or "LAKE VIEW - PAYMENTS OVERDUE".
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
    // Only an amount that is present but empty gives the short "₹ 0". A missing amount or one that
    // is not a number goes on as 0 through currencyFormat().
    if (v.dueamount && v.dueamount->isEmpty())
        return QStringLiteral("₹ 0");
    return currencyFormat(parseNumber(dueText(v.dueamount)).value_or(0));
}

// With 3 pending of 10 invoices this gives "Pending Invoice : 3 / 10"; a missing count leaves its
// place blank.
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
    // The answer may come after the page is closed, so the callback holds a guarded pointer and
    // checks it first.
    QPointer<PaymentDueList> self(this);
    // The loading dialog closes on every outcome (the request road pairs it).
    ui::RequestRoad::post(this, kPoVenderPaymentDueListOptimize, fields,
                                                     ui::RoadOptions{}, [self](const ResponseGetPaymentDueList &r) {
                                                         if (!self)
                                                             return;
                                                         self->m_all = r.vendor_due_list;
                                                         // Filters with the text now in the field, so what
                                                         // the user typed while the request was running is
                                                         // respected.
                                                         self->searchFor(self->m_search->text());
                                                     });
}

// Rebuilds m_shown from m_all on every call, in the server's order. The match ignores case and may
// be anywhere in the name: "ste" finds "Best Steel". The text is not trimmed, so a space typed at
// the end has to match too.
void PaymentDueList::searchFor(const QString &text)
{
    m_shown.clear();
    for (const Vendor &v : std::as_const(m_all))
        if (text.isEmpty() || dueText(v.vender_name).toLower().contains(text.toLower()))
            m_shown.append(v);
    rebuildRows();
}

// Call this after each change of m_shown, because the list's fill function reads m_shown by index.
void PaymentDueList::rebuildRows()
{
    m_empty->setVisible(m_shown.isEmpty());
    m_list->setRowCount(int(m_shown.size()));
}

void PaymentDueList::openVendor(int shownRow)
{
    // An index outside the rows shown is ignored. It counts in m_shown, not in m_all, as the two
    // differ while a search is active.
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    const Vendor &v = m_shown.at(shownRow);
    // Coming back keeps the search text and the rows shown.
    ui::openScreen(VendorHistoryArgs{.venderId = dueText(v.vender_id), .venderName = dueText(v.vender_name)}, m_context);
}

} // namespace orvane::payments
