#pragma once

// What the two paged booking lists (the bookings by status and the buyers
// under a money heading) share: the rounded search field above a card list
// ("No Record Found"), the search text taken after a pause (three characters,
// or none) restarting the list, and the recycled booking card with its lines,
// contact and mail icons and "View Docs".

#include "modules/bookings/BookingsRecords.h"
#include "ui/PagedListView.h"
#include "ui/TapFrame.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvane::ui {
class SearchDebounce;
}

namespace orvane::bookings {

class CardLines;

// One booking card: label-dash-value lines over a black divider, the
// contact and mail icons and "View Docs" (placed on the lines by the list).
class BookingRowCard : public ui::TapFrame {
public:
    BookingRowCard(const QString &objectName, QWidget *parent);
    // The mail icon black when the booking has an address, grey without.
    void setMailActive(bool active);

    CardLines *lines;
    QToolButton *contact;
    QToolButton *mail;
    QPushButton *docs;
};

class BookingPagedList : public QWidget {
    Q_OBJECT
public:
    BookingPagedList(const QString &searchName, QWidget *parent);

    QLineEdit *searchField() const { return m_search; }
    ui::SearchDebounce *searchDebounce() const { return m_debounce; }
    ui::PagedCardList *list() const { return m_list; }
    ui::PagedListController *controller() const { return m_list->controller(); }
    // The bookings shown, in order; one of them (null outside the list).
    QList<FlatBuyerRequestRef> bookings() const;
    FlatBuyerRequestRef booking(int row) const;

    // Rows of type Card (constructed with their parent): `wire` connects a
    // new card's controls, given a function reading the row it shows now;
    // `bind` fills it from its booking.
    template <class Card, class Wire, class Bind>
    void setCards(Wire wire, Bind bind)
    {
        m_list->setRowFactory(
            [wire](QWidget *parent) -> QWidget * {
                auto *card = new Card(parent);
                wire(card, [card] { return card->property("row").toInt(); });
                return card;
            },
            [bind](QWidget *w, const QVariant &row, int index) {
                auto *card = static_cast<Card *>(w);
                card->setProperty("row", index);
                if (const auto b = row.value<FlatBuyerRequestRef>())
                    bind(card, *b);
            });
    }

    // The rows go at once and the list asks again (search and choices stay).
    void reload();
    // The list starts again without a search; a search still waiting is
    // dropped and the field keeps its text.
    void restartUnsearched();

private:
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::PagedCardList *m_list = nullptr;
};

} // namespace orvane::bookings
