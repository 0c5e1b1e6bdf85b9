/*
 * Maps the JSON answers of the contract screens onto plain structs. Each record lists its members
 * a second time in a constexpr fields() table, which pairs a JSON key with a member and, where
 * needed, flags. Responses nest smaller records that have tables of their own, and the Op
 * constants near the end tie an operation name to the response type of its answer. A new member
 * needs both its declaration and its table entry, since the table is what links it to a key. The
 * keys follow the server's spelling, so correcting an odd one would break the match.
 */
#pragma once

// Records of the contract screens. Each operation's answer has its own
// classes (several answers have a TotalBar, a ContractList or an OrderList,
// each with other keys), so each answer lives in its own namespace:
//   category   ws-get-group-contractor-category-list
//   contractor ws-get-group-contractor-list
//   company    ws-get-group-company-contractor-list
//   details    ws-get-contractor-details
//   certify    ws-list-wo-quatification
//   invoice    ws-wo-invoice-list
//   payment    ws-get-contractor-payement
// Tables are in the order the records are written back.

#include "core/Envelope.h"
#include "core/InvoiceDatum.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QMetaType>

namespace orvane::contracts {

// A bill-of-quantities attachment.
struct NoteImage {
    // Shared by the contractor and company lists. The company card offers VIEW BOQ as soon as its
    // row holds one of these, whether or not the name inside is set.
    std::optional<QString> image_name;
    static constexpr auto fields() { return std::tuple{field("image_name", &NoteImage::image_name)}; }
};

namespace category {

// Totals of the category screen. The two amounts the server sends as JSON
// numbers are read as numbers; the others are kept as they came.
struct TotalBBar {
    // One record for two places: the list inside each FianlResult and the single total_btm_bar of
    // the response.
    std::optional<QString> total_payment;
    // A number, like over_due_amount, while the other three amounts are text. The optional keeps
    // an amount that is not there apart from a real 0.
    std::optional<double> due_amount;
    std::optional<QString> paid_amount;
    std::optional<double> over_due_amount;
    std::optional<QString> discount_amount;
    static constexpr auto fields()
    {
        using R = TotalBBar;
        // AnyJson stands on the three text amounts only. The two doubles carry no flag, so the
        // flag has to move along if a member changes its type.
        return std::tuple{field("total_payment", &R::total_payment, AnyJson), field("due_amount", &R::due_amount),
                          field("paid_amount", &R::paid_amount, AnyJson),
                          field("over_due_amount", &R::over_due_amount),
                          field("discount_amount", &R::discount_amount, AnyJson)};
    }
};

// The spelling follows the key fianl_result.
struct FianlResult {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> developer_id;
    // A list here, whereas total_bar in the contractor, company and details answers is a single
    // record. Code reading it must cope with no entry as well as with several.
    QList<TotalBBar> total_bar;
    std::optional<QString> count;
    static constexpr auto fields()
    {
        using R = FianlResult;
        // count is the one entry of this table with AnyJson; the ids and names are read as
        // ordinary text.
        return std::tuple{field("id", &R::id), field("name", &R::name), field("developer_id", &R::developer_id),
                          field("total_bar", &R::total_bar), field("count", &R::count, AnyJson)};
    }
};

// Both members are optional here, while the contractor namespace has a TowarList with plain
// strings. The two are separate types and do not convert into each other.
struct TowarList {
    std::optional<QString> towar_id;
    std::optional<QString> towar_name;
    static constexpr auto fields()
    {
        return std::tuple{field("towar_id", &TowarList::towar_id), field("towar_name", &TowarList::towar_name)};
    }
};

// A two-level choice: each order carries its own towar_list, which can be empty.
struct OrderList {
    std::optional<QString> id;
    std::optional<QString> name;
    QList<TowarList> towar_list;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrderList::id), field("name", &OrderList::name),
                          field("towar_list", &OrderList::towar_list)};
    }
};

// No entry of this table is marked Required, unlike in the other responses of this header. Callers
// should therefore expect empty lists and unset optionals, total_btm_bar included, which must be
// tested before it is dereferenced.
struct GroupContractorCategoryListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> wo_mask_flag;
    std::optional<TotalBBar> total_btm_bar;
    QList<FianlResult> fianl_result;
    QList<OrderList> order_list;
    std::optional<QString> account_flag;
    static constexpr auto fields()
    {
        using R = GroupContractorCategoryListResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("wo_mask_flag", &R::wo_mask_flag), field("total_btm_bar", &R::total_btm_bar),
                          field("fianl_result", &R::fianl_result), field("order_list", &R::order_list),
                          field("account_flag", &R::account_flag)};
    }
};

} // namespace category

namespace contractor {

// Fifteen amounts as text; the screen uses the first five.
struct TotalBar {
    // The same five amounts come three times: without a prefix, then for contractor_, then for
    // consultant_. All are text and need converting before any arithmetic.
    std::optional<QString> total_amount, work_done, total_paid, payables, discount_amount;
    std::optional<QString> contractor_total_amount, contractor_work_done, contractor_total_paid, contractor_payables,
        contractor_discount_amount;
    std::optional<QString> consultant_total_amount, consultant_work_done, consultant_total_paid, consultant_payables,
        consultant_discount_amount;
    static constexpr auto fields()
    {
        using R = TotalBar;
        // Every member has the same type, so a key paired with the wrong one would still compile
        // and show a wrong amount without an error. Check each pair by eye when editing.
        return std::tuple{field("total_amount", &R::total_amount),
                          field("work_done", &R::work_done),
                          field("total_paid", &R::total_paid),
                          field("payables", &R::payables),
                          field("discount_amount", &R::discount_amount),
                          field("contractor_total_amount", &R::contractor_total_amount),
                          field("contractor_work_done", &R::contractor_work_done),
                          field("contractor_total_paid", &R::contractor_total_paid),
                          field("contractor_payables", &R::contractor_payables),
                          field("contractor_discount_amount", &R::contractor_discount_amount),
                          field("consultant_total_amount", &R::consultant_total_amount),
                          field("consultant_work_done", &R::consultant_work_done),
                          field("consultant_total_paid", &R::consultant_total_paid),
                          field("consultant_payables", &R::consultant_payables),
                          field("consultant_discount_amount", &R::consultant_discount_amount)};
    }
};

// Used at two levels: inside each OrderList and directly in the response's towar_list. Being plain
// strings, the members cannot tell an absent value from an empty one.
struct TowarList {
    QString towar_id;
    QString towar_name;
    static constexpr auto fields()
    {
        return std::tuple{field("towar_id", &TowarList::towar_id), field("towar_name", &TowarList::towar_name)};
    }
};

// Has the keys of the category namespace's OrderList, but its id and name are plain strings, so no
// has_value() test applies.
struct OrderList {
    QString id;
    QString name;
    QList<TowarList> towar_list;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrderList::id), field("name", &OrderList::name),
                          field("towar_list", &OrderList::towar_list)};
    }
};

// One card: a work order, or a company with several ("--" as its number).
struct ContractList {
    // ContractCardData::of compares this with "consultant" exactly, case included. Any other
    // value, or none, gives a contractor's card.
    std::optional<QString> company_type;
    std::optional<QString> mst_company_name;
    std::optional<QString> grade_id;
    // Decides how the card is built: "--" switches it to the grouped form, which shows
    // wo_order_count in place of this number and drops the ring and the three buttons.
    std::optional<QString> wo_order_no;
    std::optional<QString> wo_order_id;
    std::optional<QString> project_id;
    // A plain string here but an optional in the company list, so code moved from one list to the
    // other needs adapting.
    QString towar_id;
    std::optional<QString> est_date;
    std::optional<QString> project_name;
    std::optional<QString> contract_type;
    std::optional<QString> wo_type_order;
    // Text, turned into a number by amountOf when the card data is made. The card's colour rule
    // then works on the number, not on this text.
    std::optional<QString> dueamount;
    std::optional<QString> total_percentage;
    // Read by the card for grouped rows only. For a row with a real work order number it has no
    // effect there.
    std::optional<QString> wo_order_count;
    // Unset or "0" means an open contract, other text a closed one. Testing only whether a value
    // is present would show a "0" row as closed.
    std::optional<QString> wo_runing_status;
    QString remarks;
    // An optional list, so "not there" and "there but empty" are two states; test the optional
    // before the list. The company record has a plain list instead.
    std::optional<QList<NoteImage>> upload_note_image;
    // Shown with total_invoice as one text: "1" and "4" become "Pending Invoices 1/4".
    std::optional<QString> pending_invoice;
    std::optional<QString> total_invoice;
    std::optional<QString> company_id_fk;
    static constexpr auto fields()
    {
        using R = ContractList;
        // remarks and towar_id are plain strings without a flag; the table marks nothing as
        // Required, so a card has to cope with any of its values being unset or empty.
        return std::tuple{field("company_type", &R::company_type),
                          field("mst_company_name", &R::mst_company_name),
                          field("grade_id", &R::grade_id),
                          field("wo_order_no", &R::wo_order_no),
                          field("wo_order_id", &R::wo_order_id),
                          field("project_id", &R::project_id),
                          field("towar_id", &R::towar_id),
                          field("est_date", &R::est_date),
                          field("project_name", &R::project_name),
                          field("contract_type", &R::contract_type),
                          field("wo_type_order", &R::wo_type_order),
                          field("dueamount", &R::dueamount),
                          field("total_percentage", &R::total_percentage),
                          field("wo_order_count", &R::wo_order_count),
                          field("wo_runing_status", &R::wo_runing_status),
                          field("remarks", &R::remarks),
                          field("upload_note_image", &R::upload_note_image),
                          field("pending_invoice", &R::pending_invoice),
                          field("total_invoice", &R::total_invoice),
                          field("company_id_fk", &R::company_id_fk)};
    }
};

// The answer behind the contractor list: the cards, their totals and the choices of orders and
// towers.
struct ResponseGetProjectMyContracts {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ContractList> contract_lists;
    // Held by value, so a default-built response already has a TotalBar with all its amounts
    // unset. No test for the bar itself is needed, only for each amount.
    TotalBar total_bar;
    QList<OrderList> order_list;
    std::optional<QString> type_user;
    std::optional<QString> offset;
    QList<TowarList> towar_list;
    std::optional<QString> account_flag;
    static constexpr auto fields()
    {
        using R = ResponseGetProjectMyContracts;
        // The cards, the totals and the orders are marked Required | NotNull, while towar_list
        // beside them is not. An empty towar_list therefore need not mean that the server sent an
        // empty list.
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("contract_lists", &R::contract_lists, Required | NotNull),
                          field("total_bar", &R::total_bar, Required | NotNull),
                          field("order_list", &R::order_list, Required | NotNull),
                          field("type_user", &R::type_user),
                          field("offset", &R::offset),
                          field("towar_list", &R::towar_list),
                          field("account_flag", &R::account_flag)};
    }
};

} // namespace contractor

namespace company {

// Matches the first five amounts of the contractor TotalBar, without the prefixed groups. It is
// still a type of its own, so a function taking one does not accept the other.
struct TotalBar {
    std::optional<QString> total_amount, work_done, total_paid, payables, discount_amount;
    static constexpr auto fields()
    {
        using R = TotalBar;
        return std::tuple{field("total_amount", &R::total_amount), field("work_done", &R::work_done),
                          field("total_paid", &R::total_paid), field("payables", &R::payables),
                          field("discount_amount", &R::discount_amount)};
    }
};

// No towar_list at this level, unlike the OrderList of the category and contractor namespaces.
struct OrderList {
    std::optional<QString> id;
    std::optional<QString> name;
    static constexpr auto fields() { return std::tuple{field("id", &OrderList::id), field("name", &OrderList::name)}; }
};

// One work order of the company.
struct ContractList {
    // Lacks company_type and wo_order_count, which the contractor record has. That is why the card
    // made from it has a fixed number label and is never a consultant's.
    std::optional<QString> company_id_fk;
    std::optional<QString> mst_company_name;
    std::optional<QString> grade_id;
    // The "--" mark is tested for this record as well. It hides the ring and VIEW WO, but the
    // label stays "Work Order Number" and the value stays "--".
    std::optional<QString> wo_order_no;
    std::optional<QString> wo_order_id;
    std::optional<QString> project_id;
    std::optional<QString> towar_id;
    std::optional<QString> est_date;
    std::optional<QString> project_name;
    std::optional<QString> remarks;
    // Follows the contractor record's rule: unset or "0" is open.
    std::optional<QString> wo_runing_status;
    // Its being non-empty is the whole condition for VIEW BOQ, independent of the work order
    // number.
    QList<NoteImage> upload_note_image;
    std::optional<QString> contract_type;
    std::optional<QString> dueamount;
    // Goes through companyRingShare and companyRingText, not the functions used for the contractor
    // list, so the same text is not bound to give the same ring.
    std::optional<QString> total_percentage;
    std::optional<QString> pending_invoice;
    std::optional<QString> total_invoice;
    static constexpr auto fields()
    {
        using R = ContractList;
        // upload_note_image is the only entry with flags: the list must be there even when it
        // holds nothing.
        return std::tuple{field("company_id_fk", &R::company_id_fk),
                          field("mst_company_name", &R::mst_company_name),
                          field("grade_id", &R::grade_id),
                          field("wo_order_no", &R::wo_order_no),
                          field("wo_order_id", &R::wo_order_id),
                          field("project_id", &R::project_id),
                          field("towar_id", &R::towar_id),
                          field("est_date", &R::est_date),
                          field("project_name", &R::project_name),
                          field("remarks", &R::remarks),
                          field("wo_runing_status", &R::wo_runing_status),
                          field("upload_note_image", &R::upload_note_image, Required | NotNull),
                          field("contract_type", &R::contract_type),
                          field("dueamount", &R::dueamount),
                          field("total_percentage", &R::total_percentage),
                          field("pending_invoice", &R::pending_invoice),
                          field("total_invoice", &R::total_invoice)};
    }
};

// The contractor answer cut down: type_user, towar_list and account_flag are missing, while the
// cards, the totals and the orders are required in the same way.
struct ResponseGetProjectMyContractsSubListing {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<ContractList> contract_lists;
    TotalBar total_bar;
    QList<OrderList> order_list;
    static constexpr auto fields()
    {
        using R = ResponseGetProjectMyContractsSubListing;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("offset", &R::offset),
                          field("contract_lists", &R::contract_lists, Required | NotNull),
                          field("total_bar", &R::total_bar, Required | NotNull),
                          field("order_list", &R::order_list, Required | NotNull)};
    }
};

} // namespace company

namespace details {

// One discount, in spite of the name; the array is discount_arr in the response.
struct DiscountArr {
    std::optional<QString> discount_amount;
    std::optional<QString> discount_image;
    std::optional<QString> discount_description;
    QString discount_add_date; // written back as yyyy-MM-dd (see readWorkOrderDetails)
    static constexpr auto fields()
    {
        using R = DiscountArr;
        // Only the date is Required | NotNull, which fits its being a plain string. Amount, image
        // and description may each be unset.
        return std::tuple{field("discount_amount", &R::discount_amount), field("discount_image", &R::discount_image),
                          field("discount_description", &R::discount_description),
                          field("discount_add_date", &R::discount_add_date, Required | NotNull)};
    }
};

// All twelve values are optional text, the amounts and percentages too. A calculation has to
// convert them first and decide what an unset one counts as.
struct HeaderPart {
    std::optional<QString> value_one;
    std::optional<QString> value_two;
    std::optional<QString> value_total;
    std::optional<QString> gst_percentage;
    std::optional<QString> discount_amount;
    std::optional<QString> retention_percentage;
    std::optional<QString> retention_amount;
    std::optional<QString> sub_total;
    std::optional<QString> gst_amount;
    std::optional<QString> wo_type_order;
    std::optional<QString> wo_tds;
    std::optional<QString> wo_tds_percentage; // absent reads "0" (see readWorkOrderDetails)
    static constexpr auto fields()
    {
        using R = HeaderPart;
        return std::tuple{field("value_one", &R::value_one),
                          field("value_two", &R::value_two),
                          field("value_total", &R::value_total),
                          field("gst_percentage", &R::gst_percentage),
                          field("discount_amount", &R::discount_amount),
                          field("retention_percentage", &R::retention_percentage),
                          field("retention_amount", &R::retention_amount),
                          field("sub_total", &R::sub_total),
                          field("gst_amount", &R::gst_amount),
                          field("wo_type_order", &R::wo_type_order),
                          field("wo_tds", &R::wo_tds),
                          field("wo_tds_percentage", &R::wo_tds_percentage)};
    }
};

// One bill-of-quantities line.
struct ContractorDetail {
    // The lines arrive as a flat list in contractor_details. The type is also declared as a
    // metatype at the end, so a line can be carried in a QVariant.
    std::optional<QString> trans_id;
    std::optional<QString> name;
    std::optional<QString> header_name;
    std::optional<QString> id;
    std::optional<QString> type;
    std::optional<QString> check_type_id;
    std::optional<QString> key;
    std::optional<QString> percentage;
    std::optional<QString> wo_rate;
    std::optional<QString> amount;
    std::optional<QString> wo_unit_name;
    std::optional<QString> percentage_completed;
    // Text, like the other is_ and _flag members. Compare the content: an optional holding "0" is
    // true in a plain if, because that only asks whether a value is present.
    std::optional<QString> is_paid;
    std::optional<QString> is_completed;
    std::optional<QString> is_requested;
    std::optional<QString> amount_completed;
    std::optional<QString> due_flag;
    std::optional<QString> partial_flag;
    static constexpr auto fields()
    {
        using R = ContractorDetail;
        // Eighteen entries of one type and none with a flag, so the compiler cannot notice a key
        // that is paired with the wrong member.
        return std::tuple{field("trans_id", &R::trans_id),
                          field("name", &R::name),
                          field("header_name", &R::header_name),
                          field("id", &R::id),
                          field("type", &R::type),
                          field("check_type_id", &R::check_type_id),
                          field("key", &R::key),
                          field("percentage", &R::percentage),
                          field("wo_rate", &R::wo_rate),
                          field("amount", &R::amount),
                          field("wo_unit_name", &R::wo_unit_name),
                          field("percentage_completed", &R::percentage_completed),
                          field("is_paid", &R::is_paid),
                          field("is_completed", &R::is_completed),
                          field("is_requested", &R::is_requested),
                          field("amount_completed", &R::amount_completed),
                          field("due_flag", &R::due_flag),
                          field("partial_flag", &R::partial_flag)};
    }
};

// Four amounts, without the discount_amount found in the contractor and company bars. Here
// discounts come in discount_arr and in header_part.
struct TotalBar {
    std::optional<QString> total_amount, work_done, total_paid, payables;
    static constexpr auto fields()
    {
        using R = TotalBar;
        return std::tuple{field("total_amount", &R::total_amount), field("work_done", &R::work_done),
                          field("total_paid", &R::total_paid), field("payables", &R::payables)};
    }
};

// The answer for one work order: its discounts, one header, its bill-of-quantities lines and its
// totals.
struct ResponseGetWorkOrderDetails {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<DiscountArr> discount_arr;
    HeaderPart header_part;
    QList<ContractorDetail> contractor_details;
    TotalBar total_bar;
    std::optional<QString> pay_btn_active;
    static constexpr auto fields()
    {
        using R = ResponseGetWorkOrderDetails;
        // The four parts that are lists or nested records are required; the three loose texts are
        // not. pay_btn_active can thus be unset, which callers must allow for.
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("discount_arr", &R::discount_arr, Required | NotNull),
                          field("header_part", &R::header_part, Required | NotNull),
                          field("contractor_details", &R::contractor_details, Required | NotNull),
                          field("total_bar", &R::total_bar, Required | NotNull),
                          field("pay_btn_active", &R::pay_btn_active)};
    }
};

} // namespace details

namespace certify {

// One entry, although it is called a list; the response holds a QList of these.
struct QuatificationList {
    std::optional<QString> mst_wo_quatification_id;
    std::optional<QString> trans_wo_id_fk;
    std::optional<QString> wo_quatification_value;
    std::optional<QString> user_id_fk;
    // Not an optional: a QDateTime without a value is an invalid one, so ask isValid() before
    // formatting it.
    QDateTime wo_quatification_update_at;
    QDateTime wo_quatification_created_at;
    std::optional<QString> wo_quatification_remark;
    std::optional<QString> username;
    // Kept as raw JSON, so the items' kinds are not fixed by this record. Use labReports() where
    // text is wanted.
    QJsonArray lab_report;
    static constexpr auto fields()
    {
        using R = QuatificationList;
        // Both timestamps and lab_report must be present. An entry without reports therefore
        // carries an empty array, not a missing key.
        return std::tuple{field("mst_wo_quatification_id", &R::mst_wo_quatification_id),
                          field("trans_wo_id_fk", &R::trans_wo_id_fk),
                          field("wo_quatification_value", &R::wo_quatification_value),
                          field("user_id_fk", &R::user_id_fk),
                          field("wo_quatification_update_at", &R::wo_quatification_update_at, Required | NotNull),
                          field("wo_quatification_created_at", &R::wo_quatification_created_at, Required | NotNull),
                          field("wo_quatification_remark", &R::wo_quatification_remark),
                          field("username", &R::username),
                          field("lab_report", &R::lab_report, Required | NotNull)};
    }
    // The fact-sheet names, items as text.
    QStringList labReports() const;
};

// image_url stands once beside the list and not in each entry, so code handling a single entry has
// to be given it separately.
struct ResponseGetCompletedPercentageList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<QuatificationList> quatification_list;
    std::optional<QString> image_url;
    static constexpr auto fields()
    {
        using R = ResponseGetCompletedPercentageList;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("quatification_list", &R::quatification_list, Required | NotNull),
                          field("image_url", &R::image_url)};
    }
};

} // namespace certify

namespace invoice {

using orvane::InvoiceDatum;

// The entries are the shared InvoiceDatum from core, made visible in this namespace by the using
// line above. Changing that record affects its other users as well.
struct ResponseGetWoInvoiceList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<InvoiceDatum> invoice_data;
    std::optional<QString> invoice_path;
    static constexpr auto fields()
    {
        using R = ResponseGetWoInvoiceList;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("invoice_data", &R::invoice_data, Required | NotNull),
                          field("invoice_path", &R::invoice_path)};
    }
};

} // namespace invoice

namespace payment {

// The four lines of a PaymentCard. Unset texts show as empty, and the amount is converted by
// amountOf before it is formatted.
struct PaymentDetail {
    std::optional<QString> transaction_no;
    std::optional<QString> payment_amount;
    std::optional<QString> payment_mode;
    std::optional<QString> payment_date;
    static constexpr auto fields()
    {
        using R = PaymentDetail;
        return std::tuple{field("transaction_no", &R::transaction_no), field("payment_amount", &R::payment_amount),
                          field("payment_mode", &R::payment_mode), field("payment_date", &R::payment_date)};
    }
};

// No payments is the case of an empty payment_details: the view then shows "No Record Found" and
// no footer, whatever total_paid says.
struct ResponseGetContractorPayments {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<PaymentDetail> payment_details;
    std::optional<QString> total_paid;
    static constexpr auto fields()
    {
        using R = ResponseGetContractorPayments;
        // total_paid carries no flag because it may be left out; the view then lists the payments
        // without a total row.
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("payment_details", &R::payment_details, Required | NotNull),
                          field("total_paid", &R::total_paid)};
    }
};

} // namespace payment

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<payment::ResponseGetContractorPayments> kGetContractorPayement{"ws-get-contractor-payement"};
// Reads the entries; the operation below writes one and gets a general message record back, not
// the updated list.
inline constexpr Op<certify::ResponseGetCompletedPercentageList> kListWoQuatification{"ws-list-wo-quatification"};
inline constexpr Op<ResponseMessageSuccess> kSetWoQuatification{"ws-set-wo-quatification"};
inline constexpr Op<invoice::ResponseGetWoInvoiceList> kWoInvoiceList{"ws-wo-invoice-list"};
// Covers the contractor list, the next one the company list. Their rows are different ContractList
// types, which meet only in ContractCardData::of.
inline constexpr Op<contractor::ResponseGetProjectMyContracts> kGetGroupContractorList{"ws-get-group-contractor-list"};
inline constexpr Op<company::ResponseGetProjectMyContractsSubListing> kGetGroupCompanyContractorList{"ws-get-group-company-contractor-list"};
// A plain Operation, not an Op, so no answer type is attached here. The caller has to turn the
// answer into a ResponseGetWorkOrderDetails itself; the notes on discount_add_date and
// wo_tds_percentage name readWorkOrderDetails for that.
inline constexpr Operation kGetContractorDetails{"ws-get-contractor-details"};
// The only operation here that sets needsSession; the others leave the options at their defaults.
inline constexpr Op<category::GroupContractorCategoryListResponse> kGetGroupContractorCategoryList{"ws-get-group-contractor-category-list", {.needsSession = true}};

} // namespace orvane::contracts

// The macro has to stand outside the namespaces and name the types in full. A QVariant holding one
// of the two ContractList types does not yield the other, so read it back with the type that was
// put in.
Q_DECLARE_METATYPE(orvane::contracts::contractor::ContractList)
Q_DECLARE_METATYPE(orvane::contracts::company::ContractList)
Q_DECLARE_METATYPE(orvane::contracts::details::ContractorDetail)
