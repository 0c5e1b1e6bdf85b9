#pragma once

// Records of a work-order request: the rows a request sends (wo_arr_data of a
// percentage order, QtyWoItems of a quantity order), the tower's slabs and
// masonry blocks the percentage rows can be made from, and the answer of the
// two preview requests.

#include "core/Envelope.h"
#include "net/Operation.h"

namespace orvane::workorders {

// One item row of a percentage heading. Every value is text exactly as held.
struct WoArrRow {
    QString wo_name;
    QString wo_percentage;
    QString wo_amount;
    QString slab_id = QStringLiteral("0");
    QString block_id = QStringLiteral("0");
    static constexpr auto fields()
    {
        return std::tuple{field("wo_name", &WoArrRow::wo_name), field("wo_percentage", &WoArrRow::wo_percentage),
                          field("wo_amount", &WoArrRow::wo_amount), field("slab_id", &WoArrRow::slab_id),
                          field("block_id", &WoArrRow::block_id)};
    }
    // Made from a slab or a masonry block (its subtitle is not typed).
    bool isLinked() const { return slab_id != QLatin1String("0") || block_id != QLatin1String("0"); }
    bool operator==(const WoArrRow &) const = default;
};

// One heading of a percentage order: its rows, then its title.
struct WoArrHeading {
    QList<WoArrRow> inner_wo_data;
    QString title;
    static constexpr auto fields()
    {
        return std::tuple{field("inner_wo_data", &WoArrHeading::inner_wo_data), field("title", &WoArrHeading::title)};
    }
    bool operator==(const WoArrHeading &) const = default;
};

// wo_arr_data: compact JSON, keys in order, non-ASCII as it is.
QString woArrDataText(const QList<WoArrHeading> &headings);

// One item row of a quantity order.
struct QtyWoItems {
    QString wo_unit;
    QString casting_unit;
    QString wo_quantity;
    QString wo_unit_price;
    QString total_amount;
    QString wo_casting_for;
    QString id = QStringLiteral("0");
    QString selectedUnitId;
    static constexpr auto fields()
    {
        using R = QtyWoItems;
        return std::tuple{field("wo_unit", &R::wo_unit),           field("casting_unit", &R::casting_unit),
                          field("wo_quantity", &R::wo_quantity),   field("wo_unit_price", &R::wo_unit_price),
                          field("total_amount", &R::total_amount), field("wo_casting_for", &R::wo_casting_for),
                          field("id", &R::id),                     field("selectedUnitId", &R::selectedUnitId)};
    }
    bool operator==(const QtyWoItems &) const = default;
};

QString qtyWoItemsText(const QList<QtyWoItems> &items);

// ---- ws-slab-masonry-structure ----
namespace slabmasonry {

struct Slablist {
    std::optional<QString> slab_id;
    std::optional<QString> slab_name;
    static constexpr auto fields()
    {
        return std::tuple{field("slab_id", &Slablist::slab_id), field("slab_name", &Slablist::slab_name)};
    }
};

struct Block {
    std::optional<QString> block_id;
    std::optional<QString> block_name;
    static constexpr auto fields()
    {
        return std::tuple{field("block_id", &Block::block_id), field("block_name", &Block::block_name)};
    }
};

struct Masonrylist {
    std::optional<QString> masonry_id;
    std::optional<QString> masonry_name;
    QList<Block> block;
    static constexpr auto fields()
    {
        return std::tuple{field("masonry_id", &Masonrylist::masonry_id),
                          field("masonry_name", &Masonrylist::masonry_name),
                          field("block", &Masonrylist::block, Required)};
    }
};

// A structure kind: "Slab" (with its slabs) or "Masonry" (with its entries).
struct ListElement {
    std::optional<QString> name;
    std::optional<QString> id;
    std::optional<QString> selected;
    std::optional<QList<Slablist>> slablist;
    std::optional<QList<Masonrylist>> masonrylist;
    static constexpr auto fields()
    {
        return std::tuple{field("name", &ListElement::name), field("id", &ListElement::id),
                          field("selected", &ListElement::selected), field("slablist", &ListElement::slablist),
                          field("masonrylist", &ListElement::masonrylist)};
    }
};

struct ResponseWsslabmasonrystructure {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ListElement> list;
    static constexpr auto fields()
    {
        using R = ResponseWsslabmasonrystructure;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("list", &R::list, Required)};
    }
};

using Wsslabmasonrystructure = Envelope<ResponseWsslabmasonrystructure>;

} // namespace slabmasonry

// ---- ws-preview-wo-percentage and ws-pre-view-wo-created ----
struct ResponseWorkorderpreview {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> wo_pre_view;
    std::optional<QString> fileName;
    std::optional<QString> filePath;
    static constexpr auto fields()
    {
        using R = ResponseWorkorderpreview;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("wo_pre_view", &R::wo_pre_view),
                          field("fileName", &R::fileName), field("filePath", &R::filePath)};
    }
};

using Workorderpreview = Envelope<ResponseWorkorderpreview>;

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kSetWoHandSign{"ws-set-wo-hand-sign"};
inline constexpr Operation kSetWoByPercentage{"ws-set-wo-by-percentage"};
inline constexpr Operation kSetWoByQuantity{"ws-set-wo-by-quantity"};
inline constexpr Op<slabmasonry::ResponseWsslabmasonrystructure> kSlabMasonryStructure{"ws-slab-masonry-structure"};
inline constexpr Op<ResponseWorkorderpreview> kPreviewWoPercentage{"ws-preview-wo-percentage"};
inline constexpr Op<ResponseWorkorderpreview> kPreViewWoCreated{"ws-pre-view-wo-created"};

} // namespace orvane::workorders
