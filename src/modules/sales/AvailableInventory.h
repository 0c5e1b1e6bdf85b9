#pragma once

// Every unit of a project or tower as a grid of coloured tiles, one row per
// floor: available flats are picked for a booking, sold and reserved units
// open their booking, parking units their parking list, rehab flats their
// tenant or the tenant assignment. The server's inventory PDF opens outside.
// Screens it opens (nothing reloads when they close):
//   booking::BookaSaleFormArgs    mode "InventoryNew": flatNoIds, totalflatAreaCount;
//                                 mode "Reserve Avail": floor_type_id, flatbuyerid,
//                                 strBuyerID, flatidfk, an empty record, flatNoIds
//   booking::MembershipFormArgs   mode "InventoryNew": flatNoIds; mode "Reserve": the
//                                 unit's first booking record, strBuyerID, flatNoIds
//   bookings::BookingDetailsArgs  an empty record, mode "SoldInventory", the unit's
//                                 flat_buyer_id, memberShipForm, inventryFlatName
//   ParkingListArgs               the unit and its heading (floor name, ", ", unit name)
//   tenants::TenantDetailArgs     the unit, its tenant, parking reference and the podiums

#include "core/NotificationArgs.h"
#include "modules/sales/FlatStatusRecords.h"
#include "modules/sales/SalesRules.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace orvane::ui { class CardScroller; }

namespace orvane::sales {

class AssignTenantDialog;
class FlatTile;

class AvailableInventory : public QWidget {
    Q_OBJECT
public:
    AvailableInventory(const ProjectContext &context, const QString &membershipFlag, const QString &saleAccFlag,
                       QWidget *parent = nullptr);

    bool isLoading() const { return !m_floors.has_value(); }
    const QList<flatstatus::FlatAvailableList> &floors() const;
    const QList<PodiumList> &podiums() const { return m_podiums; }
    const QList<flatstatus::TenentList> &tenants() const { return m_tenants; }
    QString answerUserId() const { return m_userId; }
    QStringList selectedFlats() const { return m_selected; }
    double totalSelectedArea() const { return m_totalArea; }
    QString pdfLink() const { return m_pdfLink; }
    QString title() const;
    // The tiles that exist now, of the floors in view (and a few below), in order.
    QList<FlatTile *> tiles() const;
    ui::CardScroller *list() const { return m_list; }
    // The tile of a unit, by its flat id.
    FlatTile *tileOf(const QString &flatId) const;

    void getFlatStatus();
    void getAvailableInventeryPdf();
    void tapUnit(const QString &flatId);
    void proceedForBooking();
    void openLegend();
    void openPdf();

    // The tenant assignment's state, kept across openings of its dialog.
    struct Assignment {
        QString chosenTenantId;
        QString tenantSearch;
        QList<ParkingSlot> chosenParking;
    };
    Assignment &assignment() { return m_assignment; }
    AssignTenantDialog *assignDialog() const;
    ProjectContext context() const { return m_context; }

private:
    void apply(flatstatus::FlatStatusResponse &&r);
    void rebuildGrid();
    flatstatus::FlatDetail *unit(const QString &flatId, QString *floorName = nullptr);
    void toggle(flatstatus::FlatDetail &flat);
    void changeAssignTenantModal(const flatstatus::FlatDetail &flat);

    ProjectContext m_context;
    QString m_membership;
    QString m_saleAcc;
    std::optional<QList<flatstatus::FlatAvailableList>> m_floors;
    QString m_userId;
    QList<flatstatus::TenentList> m_tenants;
    QList<PodiumList> m_podiums;
    QStringList m_selected;
    double m_totalArea = 0;
    QString m_pdfLink;
    Assignment m_assignment;
    quint64 m_loads = 0;

    QStackedWidget *m_stack = nullptr;
    ui::CardScroller *m_list = nullptr;
    QPointer<AssignTenantDialog> m_assignDialog;
};

} // namespace orvane::sales
