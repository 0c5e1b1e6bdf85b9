/*
 * Holds the records that the JSON answers for the plot map and for the plot photographs are
 * decoded into, with a parsing function for each whole answer. A record pairs its JSON keys with
 * its members in fields(), and nested records do the same down to single corners and photographs.
 * Single values stay texts as received; reading them as numbers or states is left to the code that
 * uses them.
 */
#pragma once

// The plot map's answer (ws-get-plot-flat) and the plot details' answer
// (ws-flat-plot-drawing). Each answer has its own PlotDetail.

#include "core/Envelope.h"
#include "modules/sales/FlatBuyerRequest.h"
#include "net/Operation.h"

#include <QJsonArray>

namespace orvane::sales::plotlisting {

// A corner in the drawing box, decimal texts.
struct Move {
    // Optional texts, so a corner can decode without being a usable number. PlotDisplayView tests
    // each plot with plots::corners and refuses the whole answer if one fails.
    std::optional<QString> x;
    std::optional<QString> y;

    // Ties each JSON key to the member it fills, as in the records below. A new member needs an
    // entry here too, or no key is tied to it.
    static constexpr auto fields()
    {
        using R = Move;
        return std::tuple{field("x", &R::x),
                          field("y", &R::y)};
    }
};

// A flat inside a plot. PlotDetail::booking() looks only at the first flat of its plot, so later
// ones play no part in opening a booking.
struct FlatDetail {
    std::optional<QString> floor_type_id;
    std::optional<QString> flat_name;
    std::optional<QString> flat_id;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_area;
    std::optional<QString> inventry_flat_type;
    std::optional<QString> floor_number;
    std::optional<QString> masnory_name;
    std::optional<QString> available_park;
    std::optional<QString> is_parking;
    std::optional<QString> flat_type;
    std::optional<QString> available_status;
    // The order matters, since booking() takes the first entry. An empty list means that the flat
    // has no booking to open.
    QList<FlatBuyerRequestRef> flat_buyer_details;
    QList<QJsonArray> custom_charges;

    static constexpr auto fields()
    {
        using R = FlatDetail;
        return std::tuple{field("floor_type_id", &R::floor_type_id),
                          field("flat_name", &R::flat_name),
                          field("flat_id", &R::flat_id),
                          field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_area", &R::flat_area),
                          field("inventry_flat_type", &R::inventry_flat_type),
                          field("floor_number", &R::floor_number),
                          field("masnory_name", &R::masnory_name),
                          field("available_park", &R::available_park),
                          field("is_parking", &R::is_parking),
                          field("flat_type", &R::flat_type),
                          field("available_status", &R::available_status),
                          field("flat_buyer_details", &R::flat_buyer_details, Required | NotNull | NoNullElements),
                          field("custom_charges", &R::custom_charges, Required | NotNull)};
    }
};

// One plot: available_status "1" sold, "3" reserved, otherwise available.
struct PlotDetail {
    std::optional<QString> plot_no;
    std::optional<QString> flat_id;
    Move move;
    QList<Move> plot_points;
    std::optional<QString> available_status;
    std::optional<QString> flat_name;
    std::optional<QString> inventry_flat_type;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_area;
    std::optional<QString> masonry_id_fk;
    std::optional<QString> masnory_name;
    // Holds "true" while the plot is picked and is emptied when the pick is taken back.
    // PlotDisplayView::tapAt rewrites it along with the selection list, so it is working state as
    // well as a decoded field.
    QString selected;
    std::optional<QString> floor_number;
    QList<FlatDetail> flat_details;

    // Only the exact text "true" counts; "1" or "True" reads as not picked.
    bool isSelected() const { return selected == QLatin1String("true"); }
    // The booking of a sold or reserved plot: the first record of the first flat.
    FlatBuyerRequestRef booking() const
    {
        // Either list can be empty, and first() needs an element, so both are tested, the outer
        // one first. The nullptr tells tapAt that there is no booking, and the tap then opens
        // nothing.
        if (flat_details.isEmpty() || flat_details.first().flat_buyer_details.isEmpty())
            return nullptr;
        return flat_details.first().flat_buyer_details.first();
    }

    // The flags on the lists and on move make a missing or null value a decoding error instead of
    // an empty default. An empty list still passes, which is why booking() tests for it.
    static constexpr auto fields()
    {
        using R = PlotDetail;
        return std::tuple{field("plot_no", &R::plot_no),
                          field("flat_id", &R::flat_id),
                          field("move", &R::move, Required | NotNull),
                          field("plot_points", &R::plot_points, Required | NotNull | NoNullElements),
                          field("available_status", &R::available_status),
                          field("flat_name", &R::flat_name),
                          field("inventry_flat_type", &R::inventry_flat_type),
                          field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_area", &R::flat_area),
                          field("masonry_id_fk", &R::masonry_id_fk),
                          field("masnory_name", &R::masnory_name),
                          field("selected", &R::selected),
                          field("floor_number", &R::floor_number),
                          field("flat_details", &R::flat_details, Required | NotNull | NoNullElements)};
    }
};

struct FloorDetail {
    std::optional<QString> flat_name;
    std::optional<QString> inventry_flat_id;

    static constexpr auto fields()
    {
        using R = FloorDetail;
        return std::tuple{field("flat_name", &R::flat_name),
                          field("inventry_flat_id", &R::inventry_flat_id)};
    }
};

struct ResponseGetPlotListing {
    // Kept beside the data because an answer can decode well and still report an error;
    // PlotDisplayView checks isSuccess() before it uses the plots.
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> plot_drawing;
    QList<PlotDetail> plot_details;
    QList<FloorDetail> floor_details;

    static constexpr auto fields()
    {
        using R = ResponseGetPlotListing;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("plot_drawing", &R::plot_drawing),
                          field("plot_details", &R::plot_details, Required | NotNull | NoNullElements),
                          field("floor_details", &R::floor_details, Required | NotNull | NoNullElements)};
    }
};

using GetPlotListing = Envelope<ResponseGetPlotListing>;

// Decodes the whole body and also counts a null Response as a failure. After a success the caller
// can dereference Response without a test of its own, as PlotDisplayView does.
inline Result<GetPlotListing> getPlotListingFromJson(const QByteArray &body)
{
    auto r = fromJsonText<GetPlotListing>(body);
    // r is tested first, because a failed result has no envelope to look into.
    if (r && !r->Response)
        return Result<GetPlotListing>::failure(QStringLiteral("Response: null"));
    return r;
}

} // namespace orvane::sales::plotlisting

namespace orvane::sales::plotimages {

// One photograph: the file name under images/plot-direction-img and its caption.
struct Images {
    // May begin with a slash of its own, which decides whether plotPhotoUrl looks inside the
    // photograph folder or beside it.
    std::optional<QString> name;
    std::optional<QString> title;

    static constexpr auto fields()
    {
        using R = Images;
        return std::tuple{field("name", &R::name),
                          field("title", &R::title)};
    }
};

// Fills one section of the details page. With no images the section still appears, with an empty
// strip between name and description.
struct PlotDetail {
    std::optional<QString> name;
    std::optional<QString> description;
    QList<Images> images;

    static constexpr auto fields()
    {
        using R = PlotDetail;
        return std::tuple{field("name", &R::name),
                          field("description", &R::description),
                          field("images", &R::images, Required | NotNull | NoNullElements)};
    }
};

struct ResponsePlotdrawingimages {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // The details page shows the plots in this order.
    QList<PlotDetail> plot_details;

    static constexpr auto fields()
    {
        using R = ResponsePlotdrawingimages;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("plot_details", &R::plot_details, Required | NotNull | NoNullElements)};
    }
};

using Plotdrawingimages = Envelope<ResponsePlotdrawingimages>;

// Gives the same promise as getPlotListingFromJson: success means that Response is there.
// PlotDetailsView does not call it, since the callback it gives to RequestRoad::post receives the
// inner record directly.
inline Result<Plotdrawingimages> plotdrawingimagesFromJson(const QByteArray &body)
{
    auto r = fromJsonText<Plotdrawingimages>(body);
    if (r && !r->Response)
        return Result<Plotdrawingimages>::failure(QStringLiteral("Response: null"));
    return r;
}

} // namespace orvane::sales::plotimages

namespace orvane::sales::plotlisting {

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<plotimages::ResponsePlotdrawingimages> kFlatPlotDrawing{"ws-flat-plot-drawing"};

} // namespace orvane::sales::plotlisting
