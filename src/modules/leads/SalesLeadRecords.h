/*
 * Describes, as plain structs, the JSON answers that carry sales leads and the choices offered for
 * them. Each struct pairs its keys with its members in a static fields() tuple, and outer structs
 * nest inner ones, so a whole answer is described from the top down. A body goes through one of
 * the two FromJson functions, and the caller then tests the optional Response before reading what
 * is inside. Small methods turn flag texts such as "1" and "2" into yes or no, and the constants
 * at the end name the server calls.
 */
#pragma once

// The sales lead records: one lead as the lead list sends it (65 keys, in
// the order they are written back), the list's answer, and the reference
// lists of "ws-sales-lead-default" that the lead screens choose from.
// Members keep the server's spelling (lead_intrested, ethinicity_id_fk...).
//
// Exported for the booking screens, which take a lead as the buyer of a new
// sale (name, e-mail, phone, id, broker name).

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::leads {

// An entry is an object with one key, not a bare text, so a number is reached in two steps: pick
// the entry, then test its optional.
struct AlternatePhone {
    std::optional<QString> mobilenumber;
    static constexpr auto fields() { return std::tuple{field("mobilenumber", &AlternatePhone::mobilenumber)}; }
};

// Ids, counts and flags are held as text, so convert them before calculating or sorting by number:
// as text, "10" comes before "9". An empty optional means there is no value, which differs from a
// present but empty text, though the flag methods below treat both alike. A new key needs a member
// and also an entry in fields(), because a member without an entry is not part of the tuple.
struct SalesLead {
    std::optional<QString> mst_sales_lead_id;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> flat_buyer_id_fk;
    std::optional<QString> lead_buyer_name;
    std::optional<QString> lead_buyer_phone;
    std::optional<QString> lead_buyer_email;
    std::optional<QString> lead_requirement;
    std::optional<QString> lead_budget_value;
    std::optional<QString> lead_source;
    std::optional<QString> lead_intrested;
    std::optional<QString> lead_flat_id_fk;
    std::optional<QString> lead_location;
    std::optional<QString> broker_id_fk;
    std::optional<QString> sub_source_id_fk;
    std::optional<QString> ethinicity_id_fk;
    std::optional<QString> lead_stage_id_fk;
    std::optional<QString> lost_reason_id_fk;
    std::optional<QString> area_range_id_fk;
    std::optional<QString> location_id_fk;
    std::optional<QString> region_id_fk;
    std::optional<QString> lead_budget_id_fk;
    std::optional<QString> lead_source_id_fk;
    std::optional<QString> lead_source_manager_id;
    std::optional<QString> lead_update_access;
    std::optional<QString> lead_buyer_status;
    std::optional<QString> email_verify;
    std::optional<QString> sms_verify;
    std::optional<QString> lead_verify_messageID;
    std::optional<QString> lead_bank_name;
    std::optional<QString> lead_bank_account_holder_name;
    std::optional<QString> lead_bank_account_no;
    std::optional<QString> lead_bank_ifsc;
    std::optional<QString> lead_bank_branch;
    std::optional<QString> lead_buyer_updated_at;
    // The one member with a date type. lead_buyer_updated_at just above stays text, so the two
    // cannot be compared until that text has been parsed.
    std::optional<QDateTime> lead_buyer_created_at;
    std::optional<QString> source_manager_name;
    std::optional<QString> sub_source_name;
    std::optional<QString> ethinicity_id_name;
    std::optional<QString> lead_stage_id_name;
    std::optional<QString> lost_reason_name;
    std::optional<QString> area_range_name;
    std::optional<QString> location_name;
    std::optional<QString> region_name;
    std::optional<QString> edit_flag;
    // These are raw JSON values, not a struct, so the compiler does not check key names; a
    // misspelt key simply finds nothing. With the oldest first, the latest of three entries is at
    // index 2.
    QList<QJsonValue> details; // follow-ups, oldest first: objects of text (or null) values
    std::optional<QString> lead_owner;
    std::optional<QString> total_lead;
    std::optional<QString> flat_name;
    std::optional<QString> broker_name;
    // The list is not optional, so no alternate numbers means an empty list. An entry may still
    // lack its number, so the count of entries is not a count of numbers.
    QList<AlternatePhone> alternate_phone;
    std::optional<QString> age;
    std::optional<QString> buyer_type_id_fk;
    std::optional<QString> funding_type_id_fk;
    std::optional<QString> campaign_id_fk;
    std::optional<QString> current_owner_id_fk;
    std::optional<QString> nationality_id_fk;
    std::optional<QString> current_configuration_id_fk;
    std::optional<QString> current_owner;
    std::optional<QString> current_configuration;
    std::optional<QString> campaign;
    std::optional<QString> nationality;
    std::optional<QString> pincode;
    std::optional<QString> lead_closing_manager_id;
    std::optional<QString> closing_manager_name;

    // A follow-up's value (empty when the entry or the key is missing or null).
    QString detailValue(qsizetype entry, const QString &key) const;
    // The latest follow-up's value.
    QString latestDetail(const QString &key) const;
    // A missing status becomes an empty text, which is not "1", so such a lead is not approved.
    // The comparison is on the exact text: "01" does not match.
    bool isApproved() const { return lead_buyer_status.value_or(QString()) == QLatin1String("1"); }
    // Not the opposite of isApproved(): status "2" makes this true and the other false, but "0" or
    // a missing status makes both false. Code that sorts leads by status needs a third case for
    // these.
    bool isCancelled() const { return lead_buyer_status.value_or(QString()) == QLatin1String("2"); }
    // Only edit_flag decides this; lead_update_access is not consulted. A missing flag counts as
    // no permission.
    bool canEdit() const { return edit_flag.value_or(QString()) == QLatin1String("1"); }

    // Static and built from member pointers, so the layout can be asked for without having a lead.
    // The key texts belong to the server: when a member is renamed, its text must stay as it is.
    static constexpr auto fields()
    {
        using R = SalesLead;
        // A tuple and not an array, because the members differ in type: optional text, one
        // optional date and two lists. The two lists, details and alternate_phone, are the members
        // that are not optional, and they are the ones marked OrEmpty. Keep the entries in the
        // order of the members above, since that is also the order of writing.
        return std::tuple{field("mst_sales_lead_id", &R::mst_sales_lead_id),
                          field("project_id_fk", &R::project_id_fk),
                          field("towar_id_fk", &R::towar_id_fk),
                          field("flat_buyer_id_fk", &R::flat_buyer_id_fk),
                          field("lead_buyer_name", &R::lead_buyer_name),
                          field("lead_buyer_phone", &R::lead_buyer_phone),
                          field("lead_buyer_email", &R::lead_buyer_email),
                          field("lead_requirement", &R::lead_requirement),
                          field("lead_budget_value", &R::lead_budget_value),
                          field("lead_source", &R::lead_source),
                          field("lead_intrested", &R::lead_intrested),
                          field("lead_flat_id_fk", &R::lead_flat_id_fk),
                          field("lead_location", &R::lead_location),
                          field("broker_id_fk", &R::broker_id_fk),
                          field("sub_source_id_fk", &R::sub_source_id_fk),
                          field("ethinicity_id_fk", &R::ethinicity_id_fk),
                          field("lead_stage_id_fk", &R::lead_stage_id_fk),
                          field("lost_reason_id_fk", &R::lost_reason_id_fk),
                          field("area_range_id_fk", &R::area_range_id_fk),
                          field("location_id_fk", &R::location_id_fk),
                          field("region_id_fk", &R::region_id_fk),
                          field("lead_budget_id_fk", &R::lead_budget_id_fk),
                          field("lead_source_id_fk", &R::lead_source_id_fk),
                          field("lead_source_manager_id", &R::lead_source_manager_id),
                          field("lead_update_access", &R::lead_update_access),
                          field("lead_buyer_status", &R::lead_buyer_status),
                          field("email_verify", &R::email_verify),
                          field("sms_verify", &R::sms_verify),
                          field("lead_verify_messageID", &R::lead_verify_messageID),
                          field("lead_bank_name", &R::lead_bank_name),
                          field("lead_bank_account_holder_name", &R::lead_bank_account_holder_name),
                          field("lead_bank_account_no", &R::lead_bank_account_no),
                          field("lead_bank_ifsc", &R::lead_bank_ifsc),
                          field("lead_bank_branch", &R::lead_bank_branch),
                          field("lead_buyer_updated_at", &R::lead_buyer_updated_at),
                          field("lead_buyer_created_at", &R::lead_buyer_created_at),
                          field("source_manager_name", &R::source_manager_name),
                          field("sub_source_name", &R::sub_source_name),
                          field("ethinicity_id_name", &R::ethinicity_id_name),
                          field("lead_stage_id_name", &R::lead_stage_id_name),
                          field("lost_reason_name", &R::lost_reason_name),
                          field("area_range_name", &R::area_range_name),
                          field("location_name", &R::location_name),
                          field("region_name", &R::region_name),
                          field("edit_flag", &R::edit_flag),
                          field("details", &R::details, OrEmpty),
                          field("lead_owner", &R::lead_owner),
                          field("total_lead", &R::total_lead),
                          field("flat_name", &R::flat_name),
                          field("broker_name", &R::broker_name),
                          field("alternate_phone", &R::alternate_phone, OrEmpty),
                          field("age", &R::age),
                          field("buyer_type_id_fk", &R::buyer_type_id_fk),
                          field("funding_type_id_fk", &R::funding_type_id_fk),
                          field("campaign_id_fk", &R::campaign_id_fk),
                          field("current_owner_id_fk", &R::current_owner_id_fk),
                          field("nationality_id_fk", &R::nationality_id_fk),
                          field("current_configuration_id_fk", &R::current_configuration_id_fk),
                          field("current_owner", &R::current_owner),
                          field("current_configuration", &R::current_configuration),
                          field("campaign", &R::campaign),
                          field("nationality", &R::nationality),
                          field("pincode", &R::pincode),
                          field("lead_closing_manager_id", &R::lead_closing_manager_id),
                          field("closing_manager_name", &R::closing_manager_name)};
    }
};

// The outcome (error_code, msg) travels beside the data, and nothing in this struct compares the
// two. An empty sales_lead therefore does not tell a refused request from a search without hits;
// look at error_code for that.
struct ResponseGetAllSalesLead {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> client_access;
    std::optional<QString> mask_contact; // "2": phone and e-mail shown masked
    QList<SalesLead> sales_lead;
    std::optional<QString> offset;
    std::optional<QString> generated_lead;
    std::optional<QString> cancel_lead;
    std::optional<QString> converted_lead;

    // Only reports what the server asked for. The leads keep their full phone and e-mail, so a
    // screen has to pass the text through maskedContact() itself when this is true. A missing key
    // or another value such as "1" gives false.
    bool masksContacts() const { return mask_contact.value_or(QString()) == QLatin1String("2"); }

    // The sales_lead entry leads on to SalesLead, whose own fields() describes each element of the
    // list.
    static constexpr auto fields()
    {
        using R = ResponseGetAllSalesLead;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("client_access", &R::client_access), field("mask_contact", &R::mask_contact),
                          field("sales_lead", &R::sales_lead, OrEmpty), field("offset", &R::offset),
                          field("generated_lead", &R::generated_lead), field("cancel_lead", &R::cancel_lead),
                          field("converted_lead", &R::converted_lead)};
    }
};

// The body's outer object, whose single key "Response" holds the real answer. The optional has to
// be tested before it is dereferenced, as reading an empty one is undefined behaviour.
struct GetAllSalesLead {
    std::optional<ResponseGetAllSalesLead> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &GetAllSalesLead::Response)}; }
};

// A follow-up entry holds text (or null) values only; anything else fails the answer.
Result<GetAllSalesLead> getAllSalesLeadFromJson(const QByteArray &body);

// "9876543210" -> "******3210": all but the last four characters starred; a
// text of four characters or fewer stays as it is.
QString maskedContact(const QString &text);

// ---- reference lists ------------------------------------------------------------

struct AreaRangeList {
    // This id and name pair is not limited to area ranges: sources, stages, locations,
    // nationalities and more in ResponseSalesLeadDefaultFilter use it too. A change to its keys
    // would alter how all of those lists are described.
    std::optional<QString> id;
    std::optional<QString> name;
    static constexpr auto fields() { return std::tuple{field("id", &AreaRangeList::id), field("name", &AreaRangeList::name)}; }
};

// Brokers come under their own key names, broker_id and company_name, so they cannot share the id
// and name pair above.
struct BrokerList {
    std::optional<QString> broker_id;
    std::optional<QString> company_name;
    static constexpr auto fields()
    {
        return std::tuple{field("broker_id", &BrokerList::broker_id), field("company_name", &BrokerList::company_name)};
    }
};

// Users also have their own key names and so need a separate type, although the shape is again one
// id and one name.
struct AssingUserList {
    std::optional<QString> trans_emp_id;
    std::optional<QString> trans_emp_name;
    static constexpr auto fields()
    {
        return std::tuple{field("trans_emp_id", &AssingUserList::trans_emp_id),
                          field("trans_emp_name", &AssingUserList::trans_emp_name)};
    }
};

// The two flat types the server names; any other text reads as none.
enum class InventryFlatType { THE_2_BHK, THE_3_BHK };
// Takes an optional so that a member can be passed in directly, without a test for a missing value
// first.
std::optional<InventryFlatType> inventryFlatTypeOf(const std::optional<QString> &text);
// The opposite direction. It accepts the very type that inventryFlatTypeOf() returns, but a text
// that read as none cannot be recovered this way, so keep the original text where it matters.
std::optional<QString> inventryFlatTypeText(const std::optional<InventryFlatType> &type);

// The flat type is stored as text and not as the enum, so a type the enum does not know is still
// there to show, even though flatType() gives none for it.
struct FlatDetail {
    std::optional<QString> flat_name;
    std::optional<QString> inventry_flat_type; // as sent; flatType() reads it
    std::optional<QString> flat_id;
    std::optional<QString> inventry_flat_name;
    std::optional<QString> flat_area;
    std::optional<QString> masonry_id_fk;

    // Worked out from the text at each call and not stored, so it cannot fall out of step when
    // inventry_flat_type is changed.
    std::optional<InventryFlatType> flatType() const { return inventryFlatTypeOf(inventry_flat_type); }

    static constexpr auto fields()
    {
        using R = FlatDetail;
        return std::tuple{field("flat_name", &R::flat_name), field("inventry_flat_type", &R::inventry_flat_type),
                          field("flat_id", &R::flat_id), field("inventry_flat_name", &R::inventry_flat_name),
                          field("flat_area", &R::flat_area), field("masonry_id_fk", &R::masonry_id_fk)};
    }
};

// One answer brings all the choice lists together. Most share the row type AreaRangeList, so the
// compiler will not notice when one list is used in place of another; check the member name with
// care.
struct ResponseSalesLeadDefaultFilter {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<FlatDetail> flat_details;
    // Separate from area_range_list further down, which has the same row type but its own key.
    QList<AreaRangeList> range_list;
    QList<AreaRangeList> source_list;
    QList<AreaRangeList> sub_sources;
    QList<AreaRangeList> ethnicity;
    QList<AreaRangeList> location;
    QList<AreaRangeList> lead_stage;
    QList<AreaRangeList> lost_reason;
    QList<BrokerList> broker_list;
    // Plain texts without an id, unlike the neighbouring lists, so the text itself is the only
    // thing to identify a choice by.
    QList<QString> requirement;
    QList<AreaRangeList> broker_location;
    QList<AreaRangeList> area_range_list;
    QList<AssingUserList> assing_user_list;
    QList<AreaRangeList> invenster;
    QList<AreaRangeList> campaign;
    QList<AreaRangeList> current_owner;
    QList<AreaRangeList> nationality;
    QList<AreaRangeList> current_configuration;
    QList<AreaRangeList> buyer_type;
    QList<AreaRangeList> funding_type;

    // Because so many members have the same type, an entry that pairs a key with the wrong list
    // would still compile. Compare the text and the member name in each line when adding one.
    static constexpr auto fields()
    {
        using R = ResponseSalesLeadDefaultFilter;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("flat_details", &R::flat_details, OrEmpty),
                          field("range_list", &R::range_list, OrEmpty),
                          field("source_list", &R::source_list, OrEmpty),
                          field("sub_sources", &R::sub_sources, OrEmpty),
                          field("ethnicity", &R::ethnicity, OrEmpty),
                          field("location", &R::location, OrEmpty),
                          field("lead_stage", &R::lead_stage, OrEmpty),
                          field("lost_reason", &R::lost_reason, OrEmpty),
                          field("broker_list", &R::broker_list, OrEmpty),
                          field("requirement", &R::requirement, OrEmpty),
                          field("broker_location", &R::broker_location, OrEmpty),
                          field("area_range_list", &R::area_range_list, OrEmpty),
                          field("assing_user_list", &R::assing_user_list, OrEmpty),
                          field("invenster", &R::invenster, OrEmpty),
                          field("campaign", &R::campaign, OrEmpty),
                          field("current_owner", &R::current_owner, OrEmpty),
                          field("nationality", &R::nationality, OrEmpty),
                          field("current_configuration", &R::current_configuration, OrEmpty),
                          field("buyer_type", &R::buyer_type, OrEmpty),
                          field("funding_type", &R::funding_type, OrEmpty)};
    }
};

// Wrapped in the same way as GetAllSalesLead: one key, and an optional to test before use.
struct SalesLeadDefaultFilter {
    std::optional<ResponseSalesLeadDefaultFilter> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &SalesLeadDefaultFilter::Response)}; }
};

// Yields the outer object, so there are two things to test: first the Result, then the optional
// Response inside it.
Result<SalesLeadDefaultFilter> salesLeadDefaultFilterFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseSalesLeadDefaultFilter> kSalesLeadDefault{"ws-sales-lead-default"};
// Has the same answer type as kSalesLeadDefault, so code written for one answer can also read the
// other.
inline constexpr Op<ResponseSalesLeadDefaultFilter> kSalesLeadUpdate{"ws-sales-lead-update"};
// A plain Operation carries no answer type, unlike the two Op constants above. Nothing here ties
// it to GetAllSalesLead, so the caller has to pick getAllSalesLeadFromJson() itself.
inline constexpr Operation kSalesLeadList{"ws-sales-lead-list"};
inline constexpr Operation kLeadFilter{"ws-lead-filter"};

} // namespace orvane::leads

// Lets a QVariant hold a whole lead, for instance as item data in a model. The macro specialises a
// Qt template, so it must stand outside the namespace, use the full name and come after the
// complete struct.
Q_DECLARE_METATYPE(orvane::leads::SalesLead)
