/*
 * Lays out one booking's received payments from the arguments alone: a search field, a list whose
 * entries are filled as they come into view, and a bar of four tax figures. The arguments stay as
 * they were given; what changes is m_shown, which holds for each list row the index of its
 * payment. A search rewrites m_shown and then gives the list its new row count, and the list's
 * bind function reads the payments back through m_shown.
 */
#include "modules/bookings/PaymentReceivedListingView.h"

#include "modules/bookings/BookingsWidgets.h"
#include "ui/CardScroller.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvane::bookings {

QString PaymentReceivedListingView::dateText(const QString &text)
{
    // Trimmed before the cut, since a leading blank would take one of the ten places: " 2026-03-05
    // 10:30" would be cut to " 2026-03-0" and fail to parse.
    const QString day = text.trimmed().left(10);
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    // Text that does not start with such a date, say "05/03/2026" or an empty string, is returned
    // untouched and untrimmed, so the entry still shows what was sent.
    return d.isValid() ? cardDate(QDateTime(d, QTime(0, 0))) : text;
}

PaymentReceivedListingView::PaymentReceivedListingView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("PaymentReceivedListingView"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(60, 10, 60, 10);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("paymentSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(40);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Ink).radius(20).padding(0, 12).font(13).fill(ui::Role::Surface));
    searchRow->addWidget(m_search);
    v->addLayout(searchRow);
    v->addWidget(hLine(body));

    // An entry for each payment in view, a rule under each.
    m_list = new ui::CardScroller(body);
    m_list->setObjectName(QStringLiteral("paymentEntries"));
    m_list->setPadding(0);
    m_list->setSpacing(0);
    // The first function builds an entry without data, the second fills it for a row. The second
    // finds the lines by their type, so an entry must keep its one CardLines child.
    m_list->setRowFactory(
        [](QWidget *parent) {
            auto *entry = new QWidget(parent);
            entry->setObjectName(QStringLiteral("paymentEntry"));
            auto *ev = new QVBoxLayout(entry);
            ev->setContentsMargins(30, 8, 30, 0);
            ev->setSpacing(0);
            ev->addWidget(new CardLines(entry, 170));
            ev->addSpacing(8);
            ev->addWidget(hLine(entry));
            return entry;
        },
        [this](QWidget *entry, const QVariant &, int row) {
            // applySearch shortens m_shown before it sets the new count, so a row from the old
            // count could lie past the end.
            if (row >= m_shown.size())
                return;
            // Two steps from row to payment: with m_shown holding 1 and 4, row 1 shows payment 4.
            const FlatPaymentHistory &p = m_args.payments.at(m_shown.at(row));
            entry->findChild<CardLines *>()->setLines({{QStringLiteral("Title"), {}, textOf(p.title), CardLine::Bold},
                                                       {QStringLiteral("Demand No."), {}, textOf(p.demand_number)},
                                                       {QStringLiteral("Payment On"), {}, dateText(p.payment_date)},
                                                       {QStringLiteral("Amount"), {}, amountText(p.flat_buyer_payment_amount)},
                                                       {QStringLiteral("Payment Mode"), {}, textOf(p.flat_buyer_payement_mode)},
                                                       {QStringLiteral("Dated On"), {}, dateText(p.flat_buyer_payment_date)},
                                                       {QStringLiteral("Remarks"), {}, textOf(p.flat_buyer_payment_remarks)}});
        });
    // Decided once, from the payments handed in. A search without a match gives a list of no rows
    // and leaves this text out.
    if (m_args.payments.isEmpty()) {
        m_empty = bookingText(QStringLiteral("No Record Found"), 16, 500, Qt::black, body, false, Qt::AlignCenter);
        m_list->hide();
        v->addWidget(m_empty, 1);
        v->addStretch(1);
    }
    v->addWidget(m_list, 1);
    m_shown.reserve(m_args.payments.size());
    // Without a search each row number equals its payment's index.
    for (int i = 0; i < m_args.payments.size(); ++i)
        m_shown << i;
    // Set after m_shown is filled, because binding a row reads it.
    m_list->setRowCount(int(m_shown.size()));

    // The G.S.T bar.
    auto *bar = new QWidget(body);
    bar->setObjectName(QStringLiteral("gstBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(bar, ui::Look(QStringLiteral("#gstBar")).fill(ui::Role::Tint));
    auto *bh = new QHBoxLayout(bar);
    bh->setContentsMargins(10, 8, 10, 8);
    const struct {
        const char *label;
        QString value;
        QColor colour;
    } figures[] = {{"Total G.S.T", m_args.gstGenerated, Qt::black},
                   {"G.S.T(as per D.N)", m_args.gstPayable, Qt::black},
                   {"G.S.T Paid", m_args.gstPaid, Qt::black},
                   {"G.S.T Due", m_args.gstDue, ui::Theme::color(ui::Role::Danger)}};
    for (const auto &f : figures) {
        auto *cell = new QVBoxLayout;
        cell->addWidget(bookingText(QString::fromLatin1(f.label), 13, 600, Qt::black, bar, false, Qt::AlignCenter));
        // A figure the caller does not have counts as zero.
        const QString amount = amountText(f.value.isEmpty() ? QStringLiteral("0") : f.value);
        // Keeps the very text shown, in the order of the figures above, for gstTexts().
        m_gstTexts << amount;
        cell->addWidget(bookingText(amount, 15, 700, f.colour, bar, false, Qt::AlignCenter));
        bh->addLayout(cell, 1);
    }
    v->addWidget(bar);
    pageFrame(this, context.projectName.toUpper() + QStringLiteral(" - Payment Received"), body);
    connect(m_search, &QLineEdit::textChanged, this, &PaymentReceivedListingView::applySearch);
}

void PaymentReceivedListingView::applySearch(const QString &text)
{
    // One or two characters leave the rows as they are: going back from "tow" to "to" keeps the
    // matches of "tow". An empty field passes, and brings every payment back.
    if (!text.isEmpty() && text.size() < 3)
        return;
    const QString needle = text.toLower();
    // Filled again from all the payments and not from the last matches, so a shorter or different
    // search can bring rows back.
    m_shown.clear();
    for (int i = 0; i < m_args.payments.size(); ++i)
        if (needle.isEmpty() || textOf(m_args.payments.at(i).title).toLower().contains(needle))
            m_shown << i;
    m_list->setRowCount(int(m_shown.size()));
}

// isHidden looks at the label's own state, so the answer holds before the page is on screen, when
// isVisible would be false. Without the label, with payments present, the answer is false.
bool PaymentReceivedListingView::showsEmptyText() const { return m_empty && !m_empty->isHidden(); }

} // namespace orvane::bookings
