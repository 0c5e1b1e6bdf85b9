/*
 * Describes backend answers as plain structs and ties each operation name to the struct its answer
 * fills. A struct's static fields() pairs the name used in the answer with a pointer to the
 * member, so the struct can be handled generically without code of its own. UserDetails and
 * CmsDetail are not answers themselves but the elements of lists inside them. A new member needs
 * its own entry in fields(), or that table does not know it.
 */
#pragma once

// The answers of the sign-in road, the content pages and the account deactivation.

#include "core/Envelope.h"
#include "net/Operation.h"

namespace orvane::signin {

// ws-mobile-no-exit: the backend has sent a one-time code.
struct LoginOtpResponse {
    // An optional keeps an absent value apart from an empty string, so test it before
    // dereferencing.
    std::optional<QString> error_code;
    std::optional<QString> status;
    std::optional<QString> msg;
    std::optional<QString> request_id;
    std::optional<QString> user_type;

    static constexpr auto fields()
    {
        using R = LoginOtpResponse;
        return std::tuple{
            field("error_code", &R::error_code),
            field("status", &R::status),
            field("msg", &R::msg),
            field("request_id", &R::request_id),
            field("user_type", &R::user_type),
        };
    }
};

// One user as the verification answer describes it.
struct UserDetails {
    // Ids and the phone number are text, so a leading zero or plus sign is not lost to a number
    // conversion.
    std::optional<QString> user_id;
    std::optional<QString> user_name;
    std::optional<QString> company_id;
    std::optional<QString> company_name;
    std::optional<QString> mobile_no;
    std::optional<QString> user_profile;
    std::optional<QString> desingnation;
    std::optional<QString> profile_img;
    std::optional<QString> user_type;

    static constexpr auto fields()
    {
        using R = UserDetails;
        return std::tuple{
            field("user_id", &R::user_id),
            field("user_name", &R::user_name),
            field("company_id", &R::company_id),
            field("company_name", &R::company_name),
            field("mobile_no", &R::mobile_no),
            field("user_profile", &R::user_profile),
            field("desingnation", &R::desingnation),
            field("profile_img", &R::profile_img),
            field("user_type", &R::user_type),
        };
    }
};

// ws-mobile-no-with-otp-login: the code was right and this is who signed in.
struct VerifyOtpResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // A list starts empty, so by itself it cannot tell a missing list from one sent with no users.
    QList<UserDetails> user_details;
    // Separate from the user_type inside each UserDetails; nothing here keeps the two equal.
    std::optional<QString> user_type;
    QList<UserDetails> developer_details;

    static constexpr auto fields()
    {
        using R = VerifyOtpResponse;
        // The member pointers have two types here, optional string and list, which a tuple can
        // hold side by side.
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("user_details", &R::user_details),
            field("user_type", &R::user_type),
            field("developer_details", &R::developer_details),
        };
    }
};

// One content page in one language.
struct CmsDetail {
    // As text, ids compare character by character: "10" sorts before "9".
    std::optional<QString> cms_val_id;
    std::optional<QString> cms_id;
    std::optional<QString> page_title;
    std::optional<QString> page_content;
    std::optional<QString> page_seo_title_lang;
    std::optional<QString> page_meta_keyword;
    std::optional<QString> page_meta_description;
    std::optional<QString> lang_id;

    static constexpr auto fields()
    {
        using R = CmsDetail;
        return std::tuple{
            field("cms_val_id", &R::cms_val_id),
            field("cms_id", &R::cms_id),
            field("page_title", &R::page_title),
            field("page_content", &R::page_content),
            field("page_seo_title_lang", &R::page_seo_title_lang),
            field("page_meta_keyword", &R::page_meta_keyword),
            field("page_meta_description", &R::page_meta_description),
            field("lang_id", &R::lang_id),
        };
    }
};

// ws-cms-details
struct ResponseGetCmsDetails {
    // Unlike the other answers, these two are plain strings that start out null, so check them
    // with isEmpty().
    QString error_code;
    QString msg;
    QList<CmsDetail> cms_details;

    // Of all the tables here, only this one marks an entry Required, and only the list.
    static constexpr auto fields()
    {
        using R = ResponseGetCmsDetails;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("cms_details", &R::cms_details, Required),
        };
    }
};

// ws-mobile-no-detactive-otp answers with the same five members as the code request.
using ResponseSubmitDeactivateAccount = LoginOtpResponse;

// The operations of this module.
inline constexpr Op<LoginOtpResponse> kMobileNoExit{"ws-mobile-no-exit"};
inline constexpr Op<VerifyOtpResponse> kMobileNoWithOtpLogin{"ws-mobile-no-with-otp-login"};
inline constexpr Op<ResponseGetCmsDetails> kCmsDetails{"ws-cms-details"};
// The answer type is an alias, so this has the same type as kMobileNoExit and differs only in its
// name; a field added to LoginOtpResponse reaches both.
inline constexpr Op<ResponseSubmitDeactivateAccount> kMobileNoDetactiveOtp{"ws-mobile-no-detactive-otp"};

} // namespace orvane::signin
