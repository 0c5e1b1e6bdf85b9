/*
 * Provides the search field with its card list, and the basic card, on which the booking lists are
 * built. Typed text passes through the debounce, which clears the rows and hands the search to the
 * list's controller; the page that owns the list answers the controller's requests. Row numbers
 * from cards are turned back into bookings here, with the range checked.
 */
#include "modules/bookings/BookingPagedList.h"

#include "modules/bookings/BookingsWidgets.h"
#include "ui/SearchDebounce.h"
#include "ui/Look.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::bookings {

BookingRowCard::BookingRowCard(const QString &objectName, QWidget *parent) : ui::TapFrame(parent)
{
    setObjectName(objectName);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 10, 24, 0);
    outer->setSpacing(8);
    lines = new CardLines(this, 190);
    outer->addWidget(lines);
    outer->addWidget(hLine(this, Qt::black));
    contact = new QToolButton(this);
    contact->setObjectName(QStringLiteral("contactIcon"));
    contact->setAutoRaise(true);
    contact->setIconSize(QSize(22, 22));
    contact->setIcon(ui::icon(QStringLiteral("bookings-contact"), ui::Theme::color(ui::Role::BrightSuccess)));
    // Gets no icon here: setMailActive() supplies it, so a list has to call that when it fills a
    // card.
    mail = new QToolButton(this);
    mail->setObjectName(QStringLiteral("mailIcon"));
    mail->setAutoRaise(true);
    mail->setIconSize(QSize(22, 22));
    docs = outlineButton(QStringLiteral("View Docs"), ui::Role::Ink, this);
    docs->setObjectName(QStringLiteral("viewDocs"));
}

// Changes the colour only. The button stays enabled, so a grey icon still reacts to taps.
void BookingRowCard::setMailActive(bool active)
{
    mail->setIcon(ui::icon(QStringLiteral("bookings-mail"), active ? QColor(Qt::black) : ui::Theme::color(ui::Role::FaintInk)));
}

BookingPagedList::BookingPagedList(const QString &searchName, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(60, 4, 60, 10);
    m_search = new QLineEdit(this);
    m_search->setObjectName(searchName);
    m_search->setPlaceholderText(QStringLiteral("Search by Booking No. or Buyer's Name"));
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(40);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Ink).radius(20).padding(0, 12).font(13).fill(ui::Role::Surface));
    searchRow->addWidget(m_search);
    v->addLayout(searchRow);
    v->addWidget(hLine(this));
    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    // A search shows its one page, neither pulled down nor extended.
    m_list->setPagingWhileSearching(false);
    v->addWidget(m_list, 1);

    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    m_debounce->setCollapseBlanks(true);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    // Emptied text also gives up the focus. The rows are cleared before the search starts, so
    // results of the former text do not stand under the new one.
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) {
        if (text.isEmpty())
            m_search->clearFocus();
        m_list->clearRows();
        m_list->controller()->search(text);
    });
}

QList<FlatBuyerRequestRef> BookingPagedList::bookings() const
{
    QList<FlatBuyerRequestRef> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<FlatBuyerRequestRef>(i);
    return out;
}

// With 20 rows, 0 to 19 give a booking, while -1 and 20 give null. Callers have to test for it, as
// a tap can name a row that clearRows() has just removed.
FlatBuyerRequestRef BookingPagedList::booking(int row) const
{
    if (row < 0 || row >= m_list->rowCount())
        return nullptr;
    return m_list->row<FlatBuyerRequestRef>(row);
}

// Uses refresh() and not search(), which leaves the controller's current search text in force.
void BookingPagedList::reload()
{
    m_list->clearRows();
    m_list->controller()->refresh();
}

void BookingPagedList::restartUnsearched()
{
    // Must be cancelled, or text typed just before would still arrive after its pause and restart
    // the list with a search again.
    m_debounce->cancel();
    m_list->clearRows();
    m_list->controller()->search(QString());
}

} // namespace orvane::bookings
