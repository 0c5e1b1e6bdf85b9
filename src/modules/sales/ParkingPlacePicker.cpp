/*
 * Draws the podium sections and their slots from two parallel lists, m_podiums and m_open, and
 * recreates all its rows in build() at each change. A tap on a header flips the section's flag and
 * queues a new build. A tap on a slot goes through tapSlot(), which asks isTaken() and then emits
 * slotTapped; nothing is redrawn until the owner calls refresh().
 */
#include "modules/sales/ParkingPlacePicker.h"

#include "modules/sales/SalesCommon.h"
#include "ui/TapFrame.h"
#include "ui/Marks.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvane::sales {

ParkingPlacePicker::ParkingPlacePicker(const QList<PodiumList> &podiums, TakenTest taken, QWidget *parent)
    : QWidget(parent), m_podiums(podiums), m_taken(std::move(taken))
{
    setObjectName(QStringLiteral("ParkingPlacePicker"));
    // A plain child widget does not fill its background by itself; this flag makes it use the
    // Window colour set below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // One flag per podium must exist before build() runs, because build() reads m_open at every
    // podium index. Neither list changes its length afterwards.
    for (qsizetype i = 0; i < m_podiums.size(); ++i)
        m_open << false;
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    build();
}

bool ParkingPlacePicker::isOpen(int podium) const { return m_open.value(podium, false); }

// A wrong index or a null slot counts as taken, so a caller that gets false may use the slot
// without further checks. With no taken test set, every existing slot is free; the function is
// tested first because calling an empty one would throw.
bool ParkingPlacePicker::isTaken(int podium, int slot) const
{
    if (podium < 0 || podium >= m_podiums.size())
        return true;
    const auto &slots = m_podiums.at(podium).parking_list;
    if (slot < 0 || slot >= slots.size() || !slots.at(slot))
        return true;
    return m_taken && m_taken(*slots.at(slot));
}

void ParkingPlacePicker::toggleSection(int podium)
{
    if (podium < 0 || podium >= m_open.size())
        return;
    m_open[podium] = !m_open[podium];
    // Rebuilt after the click has been delivered: the tapped header is replaced.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
}

bool ParkingPlacePicker::tapSlot(int podium, int slot)
{
    // This also guards the two at() calls below against a bad index.
    if (isTaken(podium, slot))
        return false;
    Q_EMIT slotTapped(m_podiums.at(podium).parking_list.at(slot));
    return true;
}

void ParkingPlacePicker::refresh()
{
    // Queued because the owner may call this from its slotTapped handler, while the tapped row,
    // which build() removes, is still delivering its click.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
}

void ParkingPlacePicker::build()
{
    ui::clearLayout(m_layout);
    for (int i = 0; i < m_podiums.size(); ++i) {
        const PodiumList &podium = m_podiums.at(i);
        auto *header = new ui::TapFrame(this);
        header->setObjectName(QStringLiteral("podiumHeader"));
        auto *h = new QHBoxLayout(header);
        h->setContentsMargins(16, 12, 16, 12);
        auto *arrow = new QLabel(header);
        arrow->setPixmap(ui::iconPixmap(m_open.at(i) ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"), 18, Qt::black));
        h->addWidget(arrow);
        h->addWidget(salesText(podium.flat_name.value_or(QString()), 16, 600, Qt::black, header), 1);
        h->addWidget(salesText(QStringLiteral("Available: ") + podium.available, 15, 500, Qt::black, header));
        header->setOnTap([this, i] { toggleSection(i); });
        m_layout->addWidget(header);
        m_layout->addWidget(divider(this));
        if (!m_open.at(i))
            continue;
        for (int s = 0; s < podium.parking_list.size(); ++s) {
            const ParkingSlot &slot = podium.parking_list.at(s);
            // A null slot gets no row but keeps its number: with slots A, null, C the second row
            // passes 2 to tapSlot(), not 1.
            if (!slot)
                continue;
            // Used for the look of the row alone; tapSlot() asks again at the tap, so a slot taken
            // since the last build is refused too.
            const bool taken = isTaken(i, s);
            auto *row = new ui::TapFrame(this);
            row->setObjectName(QStringLiteral("slotRow"));
            row->setProperty("serial", slot->parking_serial_no.value_or(QString()));
            row->setProperty("taken", taken);
            auto *r = new QHBoxLayout(row);
            r->setContentsMargins(48, 8, 16, 8);
            r->addWidget(salesText(slot->parking_serial_no.value_or(QString()), 15, 500,
                                   taken ? QColor(0x9E, 0x9E, 0x9E) : QColor(Qt::black), row),
                         1);
            // Any text in selected shows the tick, not one particular word.
            auto *mark = ui::markLabel(slot->selected.isEmpty() ? ui::Mark::Circle : ui::Mark::Check, 22, row);
            r->addWidget(mark);
            if (taken)
                row->setCursor(Qt::ArrowCursor);
            row->setOnTap([this, i, s] { tapSlot(i, s); });
            m_layout->addWidget(row);
        }
    }
    // Takes up the spare height, so closed sections stay together at the top.
    m_layout->addStretch(1);
}

} // namespace orvane::sales
