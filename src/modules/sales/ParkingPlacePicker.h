#pragma once

// The parking-place picker, exported by the sales module: one section per
// podium (its name and "Available: <n>"; every section starts closed and a
// tap on its header opens or closes it), one row per slot with its serial
// number (grey when the taken test says another flat holds it) and a green
// ticked circle for a chosen slot ("selected" is "true"), an empty circle
// otherwise. A tap on a slot that is not taken is handed to the owner, which
// changes the slot's mark (the count rules are the owner's) and refreshes.
// The slots are the podium list's own records: a mark set here is seen by
// every list that holds them.

#include "modules/sales/FlatListRecords.h"

#include <QList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace orvane::sales {

class ParkingPlacePicker : public QWidget {
    Q_OBJECT
public:
    using TakenTest = std::function<bool(const ParkingList &slot)>;

    ParkingPlacePicker(const QList<PodiumList> &podiums, TakenTest taken, QWidget *parent = nullptr);

    int podiumCount() const { return int(m_podiums.size()); }
    bool isOpen(int podium) const;
    void toggleSection(int podium);
    // A tap on a slot row, as a click would; false for a taken slot or none.
    bool tapSlot(int podium, int slot);
    bool isTaken(int podium, int slot) const;
    // The rows show their slots' marks again.
    void refresh();

Q_SIGNALS:
    void slotTapped(const orvane::sales::ParkingSlot &slot);

private:
    void build();
    QList<PodiumList> m_podiums;
    TakenTest m_taken;
    QList<bool> m_open;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace orvane::sales
