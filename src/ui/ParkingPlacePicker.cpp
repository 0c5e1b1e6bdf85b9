/*
 * Shows sections of places as a column of tappable rows and builds the whole column again after a
 * change. The data is a copy of the sections plus a list of open flags matched by index; toggling
 * or replacing sections updates it at once, and the widgets follow from a queued build(). A tapped
 * place is only reported through slotTapped: its mark changes when the owner calls setSections().
 */
#include "ui/ParkingPlacePicker.h"

#include "ui/Marks.h"
#include "ui/SalesKit.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane::ui {

ParkingPlacePicker::ParkingPlacePicker(const QList<Section> &sections, QWidget *parent)
    : QWidget(parent), m_sections(sections)
{
    setObjectName(QStringLiteral("ParkingPlacePicker"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // One closed flag per section, filled before build() runs, because build() reads m_open.at(i)
    // for every section.
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_open << false;
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    build();
}

bool ParkingPlacePicker::isOpen(int section) const { return m_open.value(section, false); }

bool ParkingPlacePicker::isTaken(int section, int place) const
{
    // An index outside the lists counts as taken, so tapSlot() needs just this one test before it
    // emits.
    if (section < 0 || section >= m_sections.size())
        return true;
    const QList<Place> &places = m_sections.at(section).places;
    if (place < 0 || place >= places.size())
        return true;
    return places.at(place).taken;
}

void ParkingPlacePicker::toggleSection(int section)
{
    if (section < 0 || section >= m_open.size())
        return;
    m_open[section] = !m_open[section];
    // Rebuilt after the click has been delivered: the tapped header is replaced.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
}

bool ParkingPlacePicker::tapSlot(int section, int place)
{
    if (isTaken(section, place))
        return false;
    Q_EMIT slotTapped(section, place);
    return true;
}

void ParkingPlacePicker::setSections(const QList<Section> &sections)
{
    m_sections = sections;
    // Open flags follow the index, not the name: with the second of three sections open, a new
    // list of three keeps its second open. Added sections start closed.
    m_open.resize(m_sections.size(), false);
    // Queued because the owner may call this from its slotTapped handler, while the row that
    // build() replaces is still handling the click.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
}

void ParkingPlacePicker::build()
{
    clearLayout(m_layout);
    for (int i = 0; i < m_sections.size(); ++i) {
        const Section &section = m_sections.at(i);
        auto *header = new TapFrame(this);
        header->setObjectName(QStringLiteral("podiumHeader"));
        auto *h = new QHBoxLayout(header);
        h->setContentsMargins(16, 12, 16, 12);
        auto *arrow = new QLabel(header);
        arrow->setPixmap(iconPixmap(m_open.at(i) ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"), 18, Qt::black));
        h->addWidget(arrow);
        h->addWidget(salesText(section.name, 16, 600, Qt::black, header), 1);
        h->addWidget(salesText(QStringLiteral("Available: ") + section.available, 15, 500, Qt::black, header));
        // The handler keeps the index, not the section reference, and looks the data up when
        // tapped. Rows from before a queued build() can still be tapped, and the range tests turn
        // away an index that is gone.
        header->setOnTap([this, i] { toggleSection(i); });
        m_layout->addWidget(header);
        m_layout->addWidget(divider(this));
        if (!m_open.at(i))
            continue;
        for (int s = 0; s < section.places.size(); ++s) {
            const Place &place = section.places.at(s);
            auto *row = new TapFrame(this);
            row->setObjectName(QStringLiteral("slotRow"));
            row->setProperty("serial", place.serial);
            row->setProperty("taken", place.taken);
            auto *r = new QHBoxLayout(row);
            r->setContentsMargins(48, 8, 16, 8);
            r->addWidget(salesText(place.serial, 15, 500, place.taken ? Theme::color(Role::FaintInk) : QColor(Qt::black), row), 1);
            r->addWidget(markLabel(place.selected ? Mark::Check : Mark::Circle, 22, row));
            if (place.taken)
                row->setCursor(Qt::ArrowCursor);
            row->setOnTap([this, i, s] { tapSlot(i, s); });
            m_layout->addWidget(row);
        }
    }
    m_layout->addStretch(1);
}

} // namespace orvane::ui
