#pragma once

// The inventory of a plotted project: the site drawing with every plot as a
// coloured polygon. Available plots are picked by a tap, reserved ones continue
// their reservation, sold ones open their booking. Opened with PlotMapArgs
// (Sales.h).
// Opens (nothing reloads when they close):
//   PlotDetailsArgs                 the membership flag and the map's own selection
//   booking::BookaSaleFormArgs      mode "InventoryNew": flatNoIds, totalflatAreaCount;
//                                   mode "Reserve": the booking record, its
//                                   flat_buyer_id as flatbuyerid and strBuyerID, flatidfk
//   booking::MembershipFormArgs     mode "InventoryNew": flatNoIds;
//                                   mode "Reserve": strBuyerID, flatNoIds, the booking record
//   bookings::BookingDetailsArgs    the booking record and its flat_buyer_id, mode
//                                   "SoldInventory", memberShipForm, title (buyer's
//                                   name, a blank, the plot's flat name)

#include "core/NotificationArgs.h"
#include "modules/sales/PlotRecords.h"
#include "modules/sales/SalesRules.h"

#include <QPainterPath>
#include <QWidget>

class QStackedWidget;

namespace orvane::sales {

class PlotMapView;

class PlotDisplayView : public QWidget {
    Q_OBJECT
public:
    PlotDisplayView(const ProjectContext &context, const QString &membershipFlag, QWidget *parent = nullptr);

    enum class Body { Waiting, Failed, Map };
    Body body() const;
    bool loaded() const { return m_loaded; }
    const QList<plotlisting::PlotDetail> &plots() const { return m_plots; }
    const QList<QPainterPath> &outlines() const { return m_outlines; }
    plots::Selection selection() const { return m_selection; }
    QString drawingUrl() const { return m_drawingUrl; }
    PlotMapView *map() const { return m_map; }
    QString title() const;

    void getPlotingDisplayStatus();
    // A tap at a point of the box.
    void tapAt(const QPointF &boxPoint);
    void viewDetails();
    void proceedForBooking();

private:
    void apply(const plotlisting::ResponseGetPlotListing &r);
    void failed(const QString &why);
    bool selectionEmpty();

    ProjectContext m_context;
    QString m_membership;
    QList<plotlisting::PlotDetail> m_plots;
    QList<QPainterPath> m_outlines;
    QString m_drawingUrl;
    bool m_loaded = false;
    plots::Selection m_selection;
    QStackedWidget *m_stack = nullptr;
    PlotMapView *m_map = nullptr;
};

// Opens the booking form (or the membership form) for the picked plots, as
// the plot map and the plot details both do.
void bookPickedPlots(const ProjectContext &context, const QString &membershipFlag, const QList<plots::PlotSelection> &selection);

} // namespace orvane::sales
