#pragma once

// One unit of the inventory grid: a header band in the status colour with
// the unit's name, the size line, the type line (bookable and rehab units),
// the flat number, a black border when picked, and the registration marker
// "R" beside the box.

#include "modules/sales/FlatStatusRecords.h"

#include <QAbstractButton>

namespace orvane::sales {

class FlatTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit FlatTile(const flatstatus::FlatDetail &flat, QWidget *parent = nullptr);
    void setFlat(const flatstatus::FlatDetail &flat);
    const flatstatus::FlatDetail &flat() const { return m_flat; }
    QString flatId() const { return m_flat.flat_id.value_or(QString()); }
    // The lines the tile shows, top to bottom (header first), and its marker.
    QStringList lines() const;
    QString marker() const;
    QColor bandColour() const;
    QColor borderColour() const;
    QSize sizeHint() const override;

    static constexpr int boxWidth = 118;
    static constexpr int markerWidth = 16;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    flatstatus::FlatDetail m_flat;
};

} // namespace orvane::sales
