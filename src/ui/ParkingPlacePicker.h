#pragma once

// The parking-place picker: one section per podium (its name and
// "Available: <n>"; every section starts closed and a tap on its header opens
// or closes it), one row per place with its serial number (grey when another
// flat holds it) and a green ticked circle for a chosen place, an empty
// circle otherwise. A tap on a place that is not taken is handed to the
// owner, which changes its own record (the count rules are the owner's) and
// gives the picker the marks again.

#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace orvane::ui {

class ParkingPlacePicker : public QWidget {
    Q_OBJECT
public:
    struct Place {
        QString serial;
        bool taken = false;    // held by another flat: grey, a tap does nothing
        bool selected = false; // chosen: the ticked circle
    };
    struct Section {
        QString name;
        QString available; // shown as "Available: <available>"
        QList<Place> places;
    };

    explicit ParkingPlacePicker(const QList<Section> &sections, QWidget *parent = nullptr);

    int sectionCount() const { return int(m_sections.size()); }
    bool isOpen(int section) const;
    void toggleSection(int section);
    // A tap on a place row, as a click would; false for a taken place or none.
    bool tapSlot(int section, int place);
    bool isTaken(int section, int place) const;
    // The rows show these places' marks; open sections stay open.
    void setSections(const QList<Section> &sections);

Q_SIGNALS:
    void slotTapped(int section, int place);

private:
    void build();
    QList<Section> m_sections;
    QList<bool> m_open;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace orvane::ui
