/*
 * Loads a project's plots, lets the user pick free ones on a map, and sends the picks, or a single
 * reserved or sold plot, on to the matching booking screen. A load runs from
 * getPlotingDisplayStatus to apply or failed, each of which switches the page stack. apply keeps
 * m_outlines in the order of m_plots, and tapAt depends on that to turn a hit into a plot. A pick
 * is recorded twice, in the plot's selected mark and in the shared m_selection list that the
 * details page and the booking forms work from.
 */
#include "modules/sales/PlotDisplayView.h"

#include "core/Preferences.h"
#include "modules/sales/PlotMap.h"
#include "modules/sales/SalesCommon.h"
#include "modules/sales/SalesHomeRecords.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/ImageCache.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane::sales {

namespace {
// Indexes into m_stack. They must match the order of the addWidget calls in the constructor and
// still hold after the swap in failed().
constexpr int PlotPageWaiting = 0, PlotPageFailed = 1, PlotPageMap = 2;
}

// Only the flag "1" leads to the membership form, which gets the flat ids alone. With any other
// flag, an empty one included, the sale form opens and also gets the total area as text.
void bookPickedPlots(const ProjectContext &context, const QString &membershipFlag, const QList<plots::PlotSelection> &selection)
{
    const QStringList ids = plots::selectedIds(selection);
    if (membershipFlag == QLatin1String("1")) {
        openScreen(booking::MembershipFormArgs{.mode = QStringLiteral("InventoryNew"), .flatNoIds = ids}, context);
        return;
    }
    openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("InventoryNew"), .flatNoIds = ids, .totalflatAreaCount = plots::totalAreaText(selection)},
               context);
}

PlotDisplayView::PlotDisplayView(const ProjectContext &context, const QString &membershipFlag, QWidget *parent)
    : QWidget(parent), m_context(context), m_membership(membershipFlag), m_selection(std::make_shared<QList<plots::PlotSelection>>())
{
    setObjectName(QStringLiteral("PlotDisplayView"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_stack = new QStackedWidget(body);
    auto *waiting = new QWidget(m_stack);
    auto *wl = new QVBoxLayout(waiting);
    wl->addStretch(1);
    wl->addWidget(new ui::RingSpinner(Qt::black, waiting), 0, Qt::AlignCenter);
    wl->addStretch(1);
    m_stack->addWidget(waiting);
    // An empty page holds index 1 until failed() puts a panel there; without it the map would land
    // on index 1 instead of 2.
    m_stack->addWidget(new QWidget(m_stack));
    m_map = new PlotMapView(m_stack);
    // The map keeps this pointer, not a copy. A later load can therefore replace the contents of
    // m_plots in place, but each change has to be followed by repaintPlots().
    m_map->setPlots(&m_plots);
    connect(m_map, &PlotMapView::tapped, this, &PlotDisplayView::tapAt);
    m_stack->addWidget(m_map);
    v->addWidget(m_stack, 1);
    auto *bar = new QWidget(body);
    ui::setLook(bar, ui::Look().fill(ui::Role::Surface));
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(2);
    auto *details = blackBar(QStringLiteral("VIEW DETAILS"), 45, bar);
    connect(details, &QPushButton::clicked, this, &PlotDisplayView::viewDetails);
    auto *proceed = blackBar(QStringLiteral("PROCEED FOR BOOKING"), 45, bar);
    connect(proceed, &QPushButton::clicked, this, &PlotDisplayView::proceedForBooking);
    bl->addWidget(details, 1);
    bl->addWidget(proceed, 1);
    v->addWidget(bar);
    pageFrame(this, title(), body);
    getPlotingDisplayStatus();
}

QString PlotDisplayView::title() const { return ui::projectTowerTitle(m_context.projectName, m_context.towerName); }

PlotDisplayView::Body PlotDisplayView::body() const
{
    switch (m_stack->currentIndex()) {
    case PlotPageFailed: return Body::Failed;
    case PlotPageMap: return Body::Map;
    default: return Body::Waiting;
    }
}

// Starts a load, from the constructor and again from the retry button. The first callback returns
// a failure, or nullopt once apply() has run; the second passes the failure's text to failed().
// The checks come before apply(), so a rejected answer leaves the plots of an earlier load
// untouched.
void PlotDisplayView::getPlotingDisplayStatus()
{
    m_stack->setCurrentIndex(PlotPageWaiting);
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(sales::home::kGetPlotFlat, fields), ui::RoadOptions::quiet(),
        [this](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = plotlisting::getPlotListingFromJson(r.body);
            if (!parsed) {
                // A body that does not decode may still be a refusal from the server, so that
                // reading is tried before the answer is reported as unreadable.
                if (auto refusal = ui::RequestRoad::refusalOf(r.body))
                    return refusal;
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            }
            if (!isSuccess(*parsed->Response))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(*parsed->Response), r.body};
            // Every corner must be a number: the outlines are built once, here.
            for (const auto &plot : parsed->Response->plot_details)
                if (!plots::corners(plot))
                    return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, QStringLiteral("a corner is no number"), r.body};
            apply(*parsed->Response);
            return std::nullopt;
        },
        [this](const ui::RoadFailure &f) { failed(ui::RequestRoad::failureText(f)); });
}

void PlotDisplayView::apply(const plotlisting::ResponseGetPlotListing &r)
{
    m_plots = r.plot_details;
    m_drawingUrl = textOf(r.plot_drawing);
    // Rebuilt from nothing so that outline i belongs to plot i. The request callback has already
    // turned away answers with unreadable corners, so the empty fallback below is not reached from
    // there.
    m_outlines.clear();
    for (const auto &plot : m_plots)
        m_outlines << plots::outlineOf(plots::corners(plot).value_or(QList<QPointF>{}));
    m_loaded = true;
    m_stack->setCurrentIndex(PlotPageMap);
    m_map->repaintPlots();
    // The drawing is a complete address (no media folder in front of it).
    if (!m_drawingUrl.isEmpty())
        ui::ImageCache::instance().fetch(QUrl(m_drawingUrl), this, [this](const QImage &img) {
            // A null image leaves the map as it is; plots can be picked without a drawing behind
            // them.
            if (!img.isNull())
                m_map->setDrawing(img);
        });
}

void PlotDisplayView::failed(const QString &why)
{
    QPushButton *retry = nullptr;
    QWidget *panel = ui::loadFailurePanel(why, m_stack, &retry);
    QWidget *old = m_stack->widget(PlotPageFailed);
    // Inserting at 1 pushes the old page to 2 and the map to 3. Taking the old page out brings the
    // map back to 2, where PlotPageMap expects it.
    m_stack->insertWidget(PlotPageFailed, panel);
    m_stack->removeWidget(old);
    // removeWidget only takes the page out of the stack, so it has to be deleted separately.
    old->deleteLater();
    connect(retry, &QPushButton::clicked, this, &PlotDisplayView::getPlotingDisplayStatus);
    m_stack->setCurrentIndex(PlotPageFailed);
}

// Chooses by available_status: "1" opens the booking, "3" continues the reservation, and the rest
// toggles the pick. A missing status equals neither text, so such a plot can be picked.
void PlotDisplayView::tapAt(const QPointF &boxPoint)
{
    const int hit = plots::hitTest(m_outlines, boxPoint);
    if (hit < 0 || hit >= m_plots.size())
        return;
    // A reference, since the toggle below writes the mark into the stored plot.
    plotlisting::PlotDetail &plot = m_plots[hit];
    if (plot.available_status == QLatin1String("3") || plot.available_status == QLatin1String("1")) {
        // Reserved or sold: a plot without its booking record opens nothing.
        const FlatBuyerRequestRef booking = plot.booking();
        if (!booking)
            return;
        if (plot.available_status == QLatin1String("1")) {
            // flat_details has a first element here, because booking() can only take its record
            // from the first flat.
            const QString title = textOf(booking->flat_buyer_name) + QStringLiteral(" ") + textOf(plot.flat_details.first().flat_name);
            openScreen(bookings::BookingDetailsArgs{.record = booking,
                                                    .mode = QStringLiteral("SoldInventory"),
                                                    .flatBuyerId = textOf(booking->flat_buyer_id),
                                                    .memberShipForm = m_membership,
                                                    .title = title},
                       m_context);
        } else if (m_membership == QLatin1String("1")) {
            openScreen(booking::MembershipFormArgs{.mode = QStringLiteral("Reserve"),
                                                   .flatBuyerRequest = booking,
                                                   .flatNoIds = QStringList{textOf(plot.flat_id)},
                                                   .strBuyerID = textOf(booking->flat_buyer_id)},
                       m_context);
        } else {
            openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("Reserve"),
                                                  .flatBuyerRequest = booking,
                                                  .strBuyerID = textOf(booking->flat_buyer_id),
                                                  .flatbuyerid = textOf(booking->flat_buyer_id),
                                                  .flatidfk = textOf(plot.flat_id)},
                       m_context);
        }
        return;
    }
    // The mark and the list entry change together, or the map and the booking forms would
    // disagree. Removal goes by flat_id and stops at the first match.
    if (plot.isSelected()) {
        plot.selected = QString();
        for (qsizetype i = 0; i < m_selection->size(); ++i)
            if (m_selection->at(i).flat_id == textOf(plot.flat_id)) {
                m_selection->removeAt(i);
                break;
            }
    } else {
        plot.selected = QStringLiteral("true");
        m_selection->append({textOf(plot.flat_id), textOf(plot.flat_name), textOf(plot.flat_area), textOf(plot.floor_number)});
    }
    m_map->repaintPlots();
}

// Guards both bars, which lie outside the stack and can be clicked while the page still waits or
// has failed. It shows the message itself, so a caller only has to return.
bool PlotDisplayView::selectionEmpty()
{
    if (!m_selection->isEmpty())
        return false;
    ui::MessageAlert::show(this, QStringLiteral("Please select a Plot."));
    return true;
}

void PlotDisplayView::viewDetails()
{
    if (selectionEmpty())
        return;
    // Hands over the shared list itself, so the details page works on the picks as they stand and
    // not on a snapshot.
    openScreen(PlotDetailsArgs{.memberShipForm = m_membership, .selection = m_selection}, m_context);
}

void PlotDisplayView::proceedForBooking()
{
    if (selectionEmpty())
        return;
    bookPickedPlots(m_context, m_membership, *m_selection);
}

} // namespace orvane::sales
