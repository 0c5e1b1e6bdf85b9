#pragma once

// The parking places of one parking unit of the inventory, one coloured tile
// each (allotted red, reserved blue, free green), with the parking inventory
// PDF. A tap on an allotted or reserved place opens (ui::ScreenRegistry,
// nothing reloads when they close):
//   allotted to a rehab tenant: "TenantDetail" inventy_parking_number (the place's
//       mst_parking_id), flat_id (inventry_allocated_id), tenent_id (buyer_tenant_id),
//       podium_list (an empty QList<PodiumList>)
//   allotted to a buyer: "BookingDetailsView" flatBuyerRequest (empty), mode
//       "SoldInventory", flat_buyer_id (buyer_tenant_id), title ""
//   reserved: "BookaSaleFormView" mode "Reserve Avail", flatbuyerid and strBuyerID
//       (buyer_tenant_id), flatidfk (inventry_allocated_id), flatBuyerRequest (empty),
//       flatNoIds (inventry_allocated_id alone)

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "modules/sales/FlatStatusRecords.h"

#include <QWidget>

class QHBoxLayout;

namespace orvane::ui { class FlowLayout; }

namespace orvane::ui {
class AppText;
}

namespace orvane::sales {


class ParkingListScreen : public QWidget {
    Q_OBJECT
public:
    ParkingListScreen(const ProjectContext &context, const QString &flatId, const QString &heading, QWidget *parent = nullptr);

    const QList<FlatParking> &places() const { return m_places; }
    QString pdfAddress() const { return m_pdf; }
    QString headingText() const;
    QList<QWidget *> tiles() const { return m_tiles; }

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
    QWidget *m_tilesHost = nullptr;
    ui::FlowLayout *m_flow = nullptr;
    QList<QWidget *> m_tiles;
};

} // namespace orvane::sales
