#pragma once

// The parking places of one parking unit of the inventory, one coloured tile
// each (allotted red, reserved blue, free green), with the parking inventory
// PDF. A tap on an allotted or reserved place opens (nothing reloads when
// they close):
//   allotted to a rehab tenant: tenants::TenantDetailArgs with the place's
//       mst_parking_id, inventry_allocated_id and buyer_tenant_id, no podiums
//   allotted to a buyer: bookings::BookingDetailsArgs with an empty record,
//       mode "SoldInventory", buyer_tenant_id as its flat_buyer_id
//   reserved: booking::BookaSaleFormArgs in mode "Reserve Avail", buyer_tenant_id
//       as flatbuyerid and strBuyerID, inventry_allocated_id as flatidfk and the
//       one flat, an empty record

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "modules/sales/FlatStatusRecords.h"

#include <QWidget>

class QHBoxLayout;

namespace orvane::ui {
class AppText;
class CardScroller;
}

namespace orvane::sales {


class ParkingListScreen : public QWidget {
    Q_OBJECT
public:
    ParkingListScreen(const ProjectContext &context, const QString &flatId, const QString &heading, QWidget *parent = nullptr);

    const QList<FlatParking> &places() const { return m_places; }
    QString pdfAddress() const { return m_pdf; }
    QString headingText() const;
    // The tiles that exist now, for the places in view (and a few below), in order.
    QList<QWidget *> tiles() const;
    ui::CardScroller *list() const { return m_list; }

    void getParkingByFlat();
    void getParkingInventeryPdf();
    void tapPlace(int index);
    void download();

private:
    FormFields fields() const;
    void rebuild();

    ProjectContext m_context;
    QString m_flatId;
    QString m_heading;
    QList<FlatParking> m_places;
    QString m_pdf;
    ui::AppText *m_headingText = nullptr;
    ui::CardScroller *m_list = nullptr;
};

} // namespace orvane::sales
