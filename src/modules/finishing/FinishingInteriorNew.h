#pragma once

// One floor of the interior tab: a heading with the floor's title and its
// ready-for-possession box, then a grid of the floor's units (a frozen
// "Unit No." column) by its interior work types (scrolling sideways), and a
// grey column with the open/close arrow. Only the open card shows its unit
// lines. Switches and marks change the hub's floor in place and are sent at
// once through the actions; a tap on an entry opens its certification.

#include "modules/finishing/FinishingRecords.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;

namespace orvane::finishing {

class FrozenColumnGrid;

// What a card asks of the hub.
struct InteriorCardActions {
    std::function<void()> expand;
    std::function<void(const QString &floorId, const QString &id, const QString &flag)> setTypeFlag;
    std::function<void(const QString &floorIds, const QString &flag)> setReady;
    std::function<void(int unit, int column)> certify;
};

// The ready-for-possession box: ticked in green, or empty in black.
class ReadyBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit ReadyBox(bool ticked, QWidget *parent = nullptr);
    bool isTicked() const { return m_ticked; }
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_ticked;
};

class FinishingInteriorNew : public QWidget {
    Q_OBJECT
public:
    // `floor` is the hub's own floor, changed in place; it outlives the card.
    FinishingInteriorNew(FinalResultInterior *floor, bool open, InteriorCardActions actions, QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    int unitCount() const;
    int columnCount() const;
    QString title() const;

    // What a person presses (tests drive these as clicks).
    ReadyBox *floorReadyBox() const { return m_floorBox; }
    QAbstractButton *unitSwitch(int unit) const;
    ReadyBox *unitReadyBox(int unit) const;
    QAbstractButton *entrySwitch(int unit, int column) const;
    QWidget *entryCell(int unit, int column) const;
    QWidget *headerCell(int column) const;
    QWidget *arrow() const { return m_arrow; }

    void switchEntry(int unit, int column, bool on);
    void switchUnit(int unit, bool on);
    void askUnitReady(int unit);
    void askFloorReady();

private:
    void rebuild();
    QWidget *titleCard(int unit, QWidget *parent);
    QWidget *titleCardHead(int column, QWidget *parent);
    QWidget *finishingCard(int unit, int column, QWidget *parent);
    QList<BodyPart> *totalsRow();

    FinalResultInterior *m_floor;
    bool m_open;
    InteriorCardActions m_actions;
    QWidget *m_content = nullptr;
    QLabel *m_title = nullptr;
    ReadyBox *m_floorBox = nullptr;
    QLabel *m_arrow = nullptr;
    QList<QAbstractButton *> m_unitSwitches;
    QList<ReadyBox *> m_unitBoxes;
    QList<QList<QAbstractButton *>> m_entrySwitches;
    QList<QList<QWidget *>> m_entryCells;
    QList<QWidget *> m_headerCells;
};

} // namespace orvane::finishing
