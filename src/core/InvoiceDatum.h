#pragma once

#include "core/Record.h"

namespace orvane {

// One invoice of an order as the invoice lists read it: the vendor's invoices
// of a purchase order (ws-vender-po-invoice-list) and the contractor's of a
// work order (ws-wo-invoice-list) come with the same keys.
struct InvoiceDatum {
    std::optional<QString> invoice_id;
    std::optional<QString> invoice_no;
    std::optional<QString> invoice_image;
    std::optional<QString> invoice_date;
    std::optional<QString> total_paid;
    std::optional<QString> total_amount;
    std::optional<QString> status; // "0" unpaid, "1" paid, else partly paid
    static constexpr auto fields()
    {
        using R = InvoiceDatum;
        return std::tuple{field("invoice_id", &R::invoice_id),     field("invoice_no", &R::invoice_no),
                          field("invoice_image", &R::invoice_image), field("invoice_date", &R::invoice_date),
                          field("total_paid", &R::total_paid),     field("total_amount", &R::total_amount),
                          field("status", &R::status)};
    }
};

} // namespace orvane
