#pragma once

// The screens that list server rows, each with a long list from the fake
// backend: how its answer is made, how the screen is opened (its own
// registration, or as its opener makes it), its recycled list, what its cards
// show and what a tap on a card asks for. The long-list test and the
// long-list benchmark use the same table.

#include "FakeBackend.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace orvane::ui { class CardScroller; }

namespace orvane::testing {

struct LongList {
    QString name;
    // The answer of the screen's list with `records` records (the inventory:
    // floors of ten units); returns the operation answered.
    std::function<QString(FakeBackend &, int records)> answer;
    // The list's rows for that many records.
    std::function<int(int records)> rows;
    // Opens the screen on the navigator and returns it.
    std::function<QWidget *()> open;
    std::function<ui::CardScroller *(QWidget *screen)> list;
    // The card shows this row's record.
    std::function<bool(QWidget *card, int row)> shows;
    // Taps the card of `row` as a person would.
    std::function<void(QWidget *card, int row)> tap;
    // The request the tap leads to names the row's record (none: the tap
    // opens the row in place, and `opened` tells).
    std::function<bool(const FakeBackend::Request &, int row)> asks;
    std::function<bool(QWidget *card, int row)> opened;
};

// Every screen of the table, in order.
QList<LongList> longLists();

} // namespace orvane::testing
