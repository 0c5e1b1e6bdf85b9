/*
 * Turns a finished booking entry into a preview request and then into the booking itself, for the
 * four kinds of booking. The hand-offs fromSale and fromTenant flatten an entry step into one
 * Arguments value; the constructor keeps a copy, fills investor flats with their buyers and
 * requests the preview document. Both the preview and the submission are built from that same
 * copy, with kind() choosing the form builder and the server operation. Sales and leases are sent
 * as multipart bodies with document files, memberships and tenants as plain forms. Callbacks hold
 * the screen through a QPointer, and a successful booking ends in closeFlow(), which also removes
 * the entry pages beneath.
 */
#include "modules/paymentterms/BookingPreviewView.h"

#include "modules/booking/BookingRecords.h"
#include "modules/paymentterms/PaymentTermRecords.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "net/NetworkHandler.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/RequestRoad.h"
#include "ui/Look.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

// The category name lets the warning about an unusable preview address be switched on or off
// through Qt's logging rules, apart from other output.
Q_LOGGING_CATEGORY(lcBookingPreview, "orvane.paymentterms.preview")

namespace orvane::paymentterms {

namespace {

// A missing list is sent as the four-letter text null, while a list that exists but is empty goes
// through toJsonText. The two cases therefore stay distinct for the server, and the pointer is
// never dereferenced when it is null.
template <class T>
QString listJson(const SharedList<T> &list)
{
    return list ? QString::fromUtf8(toJsonText(*list)) : QStringLiteral("null");
}

// The payment rows are held by value, so unlike listJson there is no null case here.
QString rowsJson(const QList<MasoryRow> &rows)
{
    return QString::fromUtf8(toJsonText(rows));
}

// The match is exact and case-sensitive: "Finished" gives "2", and any other text, an empty one
// included, gives "1".
QString finishingCode(const QString &finishing)
{
    return finishing == QLatin1String("Finished") ? QStringLiteral("2") : QStringLiteral("1");
}

// Read from the preferences at each request rather than stored with the booking. Without a saved
// number the result is empty, and the forms then carry an empty user_id.
QString signedInMobile()
{
    return Preferences::instance().getString(PrefKey::mobileNo).value_or(QString());
}

} // namespace

// Both comparisons are exact and case-sensitive. withAsset is true for submissions and false for
// previews, so "Sell to Asset" is sent as "1" in the preview but as "2" in the sale or lease
// booking made from it.
QString fundingCode(const QString &fundingType, bool withAsset)
{
    if (fundingType == QLatin1String("Self Funding"))
        return QStringLiteral("0");
    if (withAsset && fundingType == QLatin1String("Sell to Asset"))
        return QStringLiteral("2");
    return QStringLiteral("1");
}

// Copies the entry step field by field. A value added to the booking has to be copied here as well
// as set in the form builders, or the forms will send its default. isFromTenant and isLease keep
// their false defaults, so kind() decides between sale and membership by memberShipform alone.
BookingPreviewView::Arguments BookingPreviewView::Arguments::fromSale(const booking::PaymentTermsView &e,
                                                                      const QList<MasoryRow> &rows, bool slabMode)
{
    Arguments a;
    a.totalValue = e.totalValue;
    a.arrCharges = e.arrCharges;
    // The lists are handed over as shared handles, not as fresh copies, so what
    // copyBuyersIntoFlats later writes into the flats can also be seen by other holders of the
    // list.
    a.flatList = e.flatList;
    a.arrSelectedParkingList = e.arrSelectedParkingList;
    a.buyerEmail = e.buyerEmail;
    a.ratePerSqft = e.ratePerSqft;
    a.buyerMobileNumber = e.buyerMobileNumber;
    a.buyerName = e.buyerName;
    a.flagInvestor = e.flagInvestor;
    a.fundingType = e.fundingType;
    a.gstPercentage = e.gstPercentage;
    a.gstValue = e.gstValue;
    a.projectId = e.projectId;
    a.projectName = e.projectName;
    a.strAadharCardNo = e.strAadharCardNo;
    a.strBrokerIDSelected = e.strBrokerIDSelected;
    a.strBrokerPercentage = e.strBrokerPercentage;
    a.strBuyerID = e.strBuyerID;
    a.strFinishingTypeSelected = e.strFinishingTypeSelected;
    a.flatArea = e.flatArea;
    a.flatValue = e.flatValue;
    a.strGSTValue = e.strGSTValue;
    a.strMarketValue = e.strMarketValue;
    a.strNoOfParking = e.strNoOfParking;
    a.strPanCardNo = e.strPanCardNo;
    a.strParkingID = e.strParkingID;
    a.strRemark = e.strRemark;
    a.strSDValue = e.strSDValue;
    a.strSalesLeadId = e.strSalesLeadId;
    a.strStampDutyFlag = e.strStampDutyFlag;
    a.tdsPercentage = e.tdsPercentage;
    a.tdsValue = e.tdsValue;
    a.towarId = e.towarId;
    a.arr_buyer_flatlist = e.arr_buyer_flatlist;
    a.towarName = e.towarName;
    a.arrAadharFilesUpload = e.arrAadharFilesUpload;
    a.arrPanFilesUpload = e.arrPanFilesUpload;
    a.arrBuyerDetails = e.arrBuyerDetails;
    a.strAddress = e.strAddress.value_or(QString());
    a.memberShipform = e.memberShipform;
    // Optional entry values become empty strings, because the form builders send these fields
    // whether or not they were filled in.
    auto member = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    a.member_dob = member(e.member_dob);
    a.spouse_name = member(e.spouse_name);
    a.spouse_dob = member(e.spouse_dob);
    a.child_name_1 = member(e.child_name_1);
    a.child_1_dob = member(e.child_1_dob);
    a.child_name_2 = member(e.child_name_2);
    a.child_2_dob = member(e.child_2_dob);
    a.wedding_aniversary = member(e.wedding_aniversary);
    a.residential_address = member(e.residential_address);
    a.correspndence_address = member(e.correspndence_address);
    a.exprected_wedding_year = member(e.exprected_wedding_year);
    a.member_ship_period = member(e.member_ship_period);
    a.member_aadhar_no = member(e.member_aadhar_no);
    a.paymentTermList = rows;
    // Slab mode travels as the payment_term_type code: "1" for slabs, "0" otherwise. The sale
    // preview and the sale booking send this value, whereas the membership form sends a fixed "0".
    a.strPaymentTermType = slabMode ? QStringLiteral("1") : QStringLiteral("0");
    // The step, then the buyer step and the booking form; or the membership form.
    a.flowPages = e.isMembership() ? 2 : 3;
    return a;
}

// Fills the tenant set of members, several of which only tenantForm reads. Members not assigned
// here keep their defaults.
BookingPreviewView::Arguments BookingPreviewView::Arguments::fromTenant(const booking::PaymentTermsViewTenant &e,
                                                                        const QList<MasoryRow> &rows)
{
    Arguments a;
    a.projectId = e.projectId;
    a.projectName = e.projectName;
    a.towarId = e.towarId;
    a.towarName = e.towarName;
    a.buyerName = e.tenantName;
    a.tenent_id = e.tenantId;
    a.flat_id = e.flatId;
    // The tenant entry's flats are wrapped into the shared list type here, so that listJson can
    // serialise them like those of a sale.
    a.flatList = booking::sharedList(e.flatList);
    // The entry keeps this area as a number, while Arguments and the forms carry it as text.
    a.flatArea = doubleText(e.flatArea);
    a.ratePerSqft = e.ratePerSqft;
    a.totalValue = e.totalValue;
    a.flatValue = e.flatValue;
    a.balance_consideration = e.balanceConsideration;
    a.tenent_mahad_area = e.mahadArea;
    a.tenent_lamp_adjusted = e.amountAdjusted;
    a.inventy_parking_number = e.parkingNumber;
    a.tenent_purchase_area = e.purchaseArea;
    a.tenant_proposed_area = e.proposedArea;
    a.tenant_exit_area = e.exitArea;
    a.tenent_foc_area = e.focArea;
    a.proposed_rate_per_sqft = e.proposedRatePerSqft;
    a.proposed_consideration = e.proposedConsideration;
    a.gst_amout = e.gstAmount;
    a.gstPercentage = e.gstPercentage;
    a.gstValue = e.gstValue;
    a.tdsPercentage = e.tdsPercentage;
    a.tdsValue = e.tdsValue;
    a.stampduty = e.stampDuty;
    a.paymentTermList = rows;
    // This flag is what makes kind() answer Tenant, and with it selects the tenant preview form
    // and the tenant submission.
    a.isFromTenant = true;
    a.memberShipform = QStringLiteral("0");
    // The "0" makes copyBuyersIntoFlats return at once, so a tenant's flats keep the values they
    // came with.
    a.flagInvestor = QStringLiteral("0");
    a.flat_booking_status = QStringLiteral("0");
    a.fundingType = QString();
    // The step, the tenant editor and the page beneath it.
    a.flowPages = 3;
    return a;
}

// Pairs flats and buyers by position and writes straight into the shared flat list. It has to run
// before a form is built, because the forms serialise the flats as they are at that moment. Only
// the exact flag "0" skips the work; any other value, an empty one included, counts as an investor
// booking.
void copyBuyersIntoFlats(BookingPreviewView::Arguments &a)
{
    if (a.flagInvestor == QLatin1String("0") || !a.flatList)
        return;
    // With three flats and two buyers, flats 0 and 1 take buyers 0 and 1, and flat 2 is left as it
    // was. With more buyers than flats, the surplus buyers are not used.
    for (qsizetype i = 0; i < a.flatList->size(); ++i) {
        booking::FlatList &flat = (*a.flatList)[i];
        // A missing buyer list differs from a short one: here all six buyer fields of each flat
        // are cleared, whereas a list that merely ends early leaves the remaining flats untouched.
        if (!a.arrBuyerDetails) {
            flat.buyer_name = flat.mobile_number = flat.emailid = flat.address = flat.pan = flat.aadhar = std::nullopt;
            continue;
        }
        if (i >= a.arrBuyerDetails->size())
            continue; // a flat without a buyer keeps its values
        const booking::BuyerListDetail &b = a.arrBuyerDetails->at(i);
        flat.buyer_name = b.buyer_name;
        flat.mobile_number = b.mobile_number;
        flat.emailid = b.emailid;
        flat.address = b.address;
        flat.pan = b.pan;
        flat.aadhar = b.aadhar;
    }
}

namespace {

// The runs of fields the sale, lease and membership-less booking forms share,
// each written in the server's order.

// user_id ... sd_value: who books what, at which rate.
void setBuyerHead(FormFields &f, const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    // The calls follow the order in which the fields are meant to go out. Since four form builders
    // share this run, moving or adding a line changes all four forms.
    f.set(QStringLiteral("user_id"), mobileNo);
    f.set(QStringLiteral("project_id"), a.projectId);
    f.set(QStringLiteral("buyer_name"), a.buyerName);
    f.set(QStringLiteral("flat_area"), a.flatArea);
    f.set(QStringLiteral("rate_put"), fixedText(a.ratePerSqft, 2));
    f.set(QStringLiteral("flat_value"), a.flatValue);
    // The brokerage amount is a fixed "0"; the chosen broker and percentage travel separately, in
    // the fields setBookingBody writes.
    f.set(QStringLiteral("brokerage_value"), QStringLiteral("0"));
    f.set(QStringLiteral("sd_value"), a.strSDValue);
}

// buyer_email ... lead_id: the buyer's contact, parking, flats, charges, broker and lead.
void setBookingBody(FormFields &f, const BookingPreviewView::Arguments &a)
{
    f.set(QStringLiteral("buyer_email"), a.buyerEmail);
    f.set(QStringLiteral("buyer_number"), a.buyerMobileNumber);
    f.set(QStringLiteral("podium_id"), a.strParkingID);
    f.set(QStringLiteral("no_of_park"), a.strNoOfParking);
    // The three lists of this run go through listJson, so a list that was not handed over appears
    // as the text null and the field is still present.
    f.set(QStringLiteral("flatList"), listJson(a.flatList));
    f.set(QStringLiteral("customer_charges"), listJson(a.arrCharges));
    // A constant for the forms that use this run. The flat_booking_status member of Arguments is
    // read by tenantForm only.
    f.set(QStringLiteral("flat_booking_status"), QStringLiteral("0"));
    f.set(QStringLiteral("flag_investor"), a.flagInvestor);
    f.set(QStringLiteral("aadhar_no"), a.strAadharCardNo);
    f.set(QStringLiteral("pan_no"), a.strPanCardNo);
    f.set(QStringLiteral("flat_buyer_id"), a.strBuyerID);
    f.set(QStringLiteral("parkinglist"), listJson(a.arrSelectedParkingList));
    f.set(QStringLiteral("address"), a.strAddress);
    f.set(QStringLiteral("broker_id"), a.strBrokerIDSelected);
    f.set(QStringLiteral("broker_percentage"), a.strBrokerPercentage);
    f.set(QStringLiteral("towar_id"), a.towarId);
    f.set(QStringLiteral("flat_market_value"), a.strMarketValue);
    f.set(QStringLiteral("flag_stump_cal"), a.strStampDutyFlag);
    f.set(QStringLiteral("lead_id"), a.strSalesLeadId);
}

// payment_term_type ... flat_funding_type, with the preview's "fluter" after it.
void setTermsAndFunding(FormFields &f, const BookingPreviewView::Arguments &a, const QString &termType, bool booking)
{
    // The term type is a parameter because sales pass their slab code while leases pass an empty
    // text.
    f.set(QStringLiteral("payment_term_type"), termType);
    // The one remark is sent under two field names, so both stay equal.
    f.set(QStringLiteral("flat_remark"), a.strRemark);
    f.set(QStringLiteral("flat_booking_remark"), a.strRemark);
    // The booking flag doubles as fundingCode's withAsset, which is why the code "2" can appear in
    // a submission but not in a preview.
    f.set(QStringLiteral("flat_funding_type"), fundingCode(a.fundingType, booking));
    if (!booking)
        f.set(QStringLiteral("fluter"), QStringLiteral("1"));
}

// member_ship_period, exprected_wedding_year (empty for a lease) and the buyers of the flats.
void setMembershipTail(FormFields &f, const BookingPreviewView::Arguments &a, bool lease)
{
    // A lease still sends both fields, only empty, so the set of field names stays the same as for
    // a sale.
    f.set(QStringLiteral("member_ship_period"), lease ? QString() : a.member_ship_period);
    f.set(QStringLiteral("exprected_wedding_year"), lease ? QString() : a.exprected_wedding_year);
    f.set(QStringLiteral("arr_buyer_flatlist"), listJson(a.arr_buyer_flatlist));
}

void setTds(FormFields &f, const BookingPreviewView::Arguments &a)
{
    f.set(QStringLiteral("tds_value"), a.tdsValue);
    f.set(QStringLiteral("tds_percentage"), a.tdsPercentage);
}

void setGst(FormFields &f, const BookingPreviewView::Arguments &a)
{
    f.set(QStringLiteral("gst_percentage"), a.gstPercentage);
    f.set(QStringLiteral("gst_value"), a.gstValue);
}

// The lease's tenure and terms after the shared runs.
void setLeaseTerms(FormFields &f, const BookingPreviewView::Arguments &a, bool preview)
{
    // total_value belongs to this run because setBuyerHead leaves it out; the sale builders set it
    // themselves. Both lease forms depend on this call for it.
    f.set(QStringLiteral("tenure_details"), a.tenureDetails);
    // Only the preview needs the schedule here. leaseBookingFields has already set
    // payment_term_json further up, so writing it without this condition would set the field
    // twice.
    if (preview)
        f.set(QStringLiteral("payment_term_json"), a.paymentTermJson);
    f.set(QStringLiteral("total_value"), a.totalValue);
    f.set(QStringLiteral("lease_year"), a.leaseYear);
    f.set(QStringLiteral("lease_month"), a.leaseMonth);
    f.set(QStringLiteral("flat_structure_type"), a.flatStructureType);
}

// The tenant's form: the preview also sends no_of_park and the GST pair at its
// end, the booking its GST amount as gst_value.
FormFields tenantForm(const BookingPreviewView::Arguments &a, const QString &mobileNo, bool preview)
{
    // One builder serves both tenant requests, so a field added here reaches the preview and the
    // booking alike unless it is placed under the preview condition.
    FormFields f;
    f.set(QStringLiteral("flat_area"), a.flatArea);
    f.set(QStringLiteral("towar_id"), a.towarId);
    f.set(QStringLiteral("tenent_mahad_area"), a.tenent_mahad_area);
    f.set(QStringLiteral("tenent_lamp_adjusted"), a.tenent_lamp_adjusted);
    f.set(QStringLiteral("payment_term_json"), rowsJson(a.paymentTermList));
    f.set(QStringLiteral("inventy_parking_number"), a.inventy_parking_number);
    // The preview repeats the parking number under a second name, taken from the same member so
    // that the two agree.
    if (preview)
        f.set(QStringLiteral("no_of_park"), a.inventy_parking_number);
    f.set(QStringLiteral("tenent_purchase_area"), a.tenent_purchase_area);
    f.set(QStringLiteral("flat_booking_status"), a.flat_booking_status);
    f.set(QStringLiteral("flat_value"), a.flatValue);
    // gst_value is set once in either form, but from different members: the booking takes
    // gst_amout here, while the preview takes gstValue from setGst at the end. Dropping either
    // condition would set the field twice.
    if (!preview)
        f.set(QStringLiteral("gst_value"), a.gst_amout);
    f.set(QStringLiteral("tenent_id"), a.tenent_id);
    f.set(QStringLiteral("gst_amout"), a.gst_amout);
    f.set(QStringLiteral("project_id"), a.projectId);
    f.set(QStringLiteral("balance_consideration"), a.balance_consideration);
    f.set(QStringLiteral("tenant_proposed_area"), a.tenant_proposed_area);
    f.set(QStringLiteral("stampduty"), a.stampduty);
    f.set(QStringLiteral("user_id"), mobileNo);
    f.set(QStringLiteral("rate_put"), fixedText(a.ratePerSqft, 2));
    f.set(QStringLiteral("sd_value"), a.strSDValue);
    f.set(QStringLiteral("payment_term_type"), a.strPaymentTermType);
    f.set(QStringLiteral("flatList"), listJson(a.flatList));
    f.set(QStringLiteral("remark"), a.strRemark);
    f.set(QStringLiteral("total_value"), a.totalValue);
    f.set(QStringLiteral("tenant_exit_area"), a.tenant_exit_area);
    f.set(QStringLiteral("tenent_foc_area"), a.tenent_foc_area);
    f.set(QStringLiteral("proposed_consideration"), a.proposed_consideration);
    f.set(QStringLiteral("flat_id"), a.flat_id);
    f.set(QStringLiteral("proposed_rate_per_sqft"), a.proposed_rate_per_sqft);
    f.set(QStringLiteral("fluter"), QStringLiteral("1"));
    setTds(f, a);
    if (preview)
        setGst(f, a);
    return f;
}

} // namespace

// Serves memberships as well as sales, because previewFields has no separate membership case. A
// change here therefore alters the membership preview too.
FormFields salePreviewForm(const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    FormFields f;
    setBuyerHead(f, a, mobileNo);
    f.set(QStringLiteral("total_value"), a.totalValue);
    f.set(QStringLiteral("finshing_type"), finishingCode(a.strFinishingTypeSelected));
    f.set(QStringLiteral("payment_term_json"), rowsJson(a.paymentTermList));
    setBookingBody(f, a);
    setTermsAndFunding(f, a, a.strPaymentTermType, false);
    setMembershipTail(f, a, false);
    setTds(f, a);
    setGst(f, a);
    return f;
}

// Passing true selects the preview variant of tenantForm; tenantBookingForm passes false for the
// submission.
FormFields tenantPreviewForm(const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    return tenantForm(a, mobileNo, true);
}

// Starts with the TDS and GST pairs, which the sale preview puts last. The schedule and
// total_value arrive with setLeaseTerms at the end, and the term type is sent empty.
FormFields leasePreviewForm(const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    FormFields f;
    setTds(f, a);
    setGst(f, a);
    setBuyerHead(f, a, mobileNo);
    f.set(QStringLiteral("stampduty"), a.stampduty);
    f.set(QStringLiteral("finshing_type"), finishingCode(a.strFinishingTypeSelected));
    setBookingBody(f, a);
    setTermsAndFunding(f, a, QString(), false);
    setMembershipTail(f, a, true);
    setLeaseTerms(f, a, true);
    return f;
}

// Built from the same runs as salePreviewForm, but the GST pair is split: gst_value goes before
// total_value and gst_percentage closes the form. Passing true to setTermsAndFunding leaves out
// "fluter" and allows the funding code "2".
FormFields saleBookingFields(const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    FormFields f;
    setBuyerHead(f, a, mobileNo);
    f.set(QStringLiteral("gst_value"), a.gstValue);
    f.set(QStringLiteral("total_value"), a.totalValue);
    f.set(QStringLiteral("finshing_type"), finishingCode(a.strFinishingTypeSelected));
    f.set(QStringLiteral("payment_term_json"), rowsJson(a.paymentTermList));
    setBookingBody(f, a);
    setTermsAndFunding(f, a, a.strPaymentTermType, true);
    setMembershipTail(f, a, false);
    f.set(QStringLiteral("gst_percentage"), a.gstPercentage);
    return f;
}

// Written out field by field instead of through the shared runs, because many fields that a sale
// fills are fixed or empty for a membership. Changes to setBuyerHead or setBookingBody do not
// reach this form.
FormFields membershipBookingForm(const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), mobileNo);
    f.set(QStringLiteral("project_id"), a.projectId);
    f.set(QStringLiteral("towar_id"), a.towarId);
    f.set(QStringLiteral("buyer_name"), a.buyerName);
    f.set(QStringLiteral("flat_area"), a.flatArea);
    // The rate is the constant "1"; ratePerSqft from the entry step plays no part in a membership
    // booking.
    f.set(QStringLiteral("rate_put"), QStringLiteral("1"));
    f.set(QStringLiteral("flat_value"), a.flatValue);
    f.set(QStringLiteral("flat_market_value"), QString());
    f.set(QStringLiteral("brokerage_value"), QStringLiteral("0"));
    f.set(QStringLiteral("sd_value"), QStringLiteral("0"));
    // The GST amount comes from strGSTValue here, while the sale and lease forms read gstValue.
    // The two are copied separately in fromSale.
    f.set(QStringLiteral("gst_value"), a.strGSTValue);
    f.set(QStringLiteral("total_value"), a.totalValue);
    f.set(QStringLiteral("finshing_type"), QStringLiteral("1"));
    f.set(QStringLiteral("payment_term_type"), QStringLiteral("0"));
    f.set(QStringLiteral("payment_term_json"), rowsJson(a.paymentTermList));
    f.set(QStringLiteral("buyer_email"), a.buyerEmail);
    f.set(QStringLiteral("buyer_number"), a.buyerMobileNumber);
    f.set(QStringLiteral("podium_id"), QString());
    f.set(QStringLiteral("no_of_park"), QString());
    f.set(QStringLiteral("flatList"), listJson(a.flatList));
    f.set(QStringLiteral("flat_booking_status"), QStringLiteral("0"));
    // An empty text, not listJson: the charges and the parking list of a membership are sent blank
    // rather than as null, even if the entry step handed over lists.
    f.set(QStringLiteral("customer_charges"), QString());
    f.set(QStringLiteral("flag_investor"), a.flagInvestor);
    f.set(QStringLiteral("aadhar_no"), a.strAadharCardNo);
    f.set(QStringLiteral("pan_no"), a.strPanCardNo);
    f.set(QStringLiteral("flat_buyer_id"), a.strBuyerID);
    f.set(QStringLiteral("parkinglist"), QString());
    f.set(QStringLiteral("broker_id"), QString());
    f.set(QStringLiteral("broker_percentage"), QString());
    f.set(QStringLiteral("flag_stump_cal"), QString());
    f.set(QStringLiteral("lead_id"), QString());
    f.set(QStringLiteral("flat_remark"), a.strRemark);
    f.set(QStringLiteral("flat_funding_type"), QString());
    // The family, date and address fields from here on are those fromSale flattened from optional
    // values, so details that were not entered arrive as empty strings. Apart from the wedding
    // year and the membership period, only this form sends them.
    f.set(QStringLiteral("member_dob"), a.member_dob);
    f.set(QStringLiteral("spouse_name"), a.spouse_name);
    f.set(QStringLiteral("spouse_dob"), a.spouse_dob);
    f.set(QStringLiteral("child_name_1"), a.child_name_1);
    f.set(QStringLiteral("child_1_dob"), a.child_1_dob);
    f.set(QStringLiteral("child_name_2"), a.child_name_2);
    f.set(QStringLiteral("child_2_dob"), a.child_2_dob);
    f.set(QStringLiteral("wedding_aniversary"), a.wedding_aniversary);
    f.set(QStringLiteral("residential_address"), a.residential_address);
    f.set(QStringLiteral("correspndence_address"), a.correspndence_address);
    f.set(QStringLiteral("exprected_wedding_year"), a.exprected_wedding_year);
    f.set(QStringLiteral("member_ship_period"), a.member_ship_period);
    f.set(QStringLiteral("member_aadhar_no"), a.member_aadhar_no);
    f.set(QStringLiteral("arr_buyer_flatlist"), listJson(a.arr_buyer_flatlist));
    setTds(f, a);
    return f;
}

FormFields tenantBookingForm(const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    return tenantForm(a, mobileNo, false);
}

// The booking counterpart of leasePreviewForm. It sets the schedule itself and passes false to
// setLeaseTerms so that the schedule is not added a second time.
FormFields leaseBookingFields(const BookingPreviewView::Arguments &a, const QString &mobileNo)
{
    FormFields f;
    setBuyerHead(f, a, mobileNo);
    f.set(QStringLiteral("stampduty"), a.stampduty);
    f.set(QStringLiteral("gst_value"), a.gstValue);
    f.set(QStringLiteral("finshing_type"), finishingCode(a.strFinishingTypeSelected));
    // A lease brings its schedule as finished JSON text, which is sent as it stands;
    // paymentTermList is not used for it.
    f.set(QStringLiteral("payment_term_json"), a.paymentTermJson);
    setBookingBody(f, a);
    setTermsAndFunding(f, a, QString(), true);
    setMembershipTail(f, a, true);
    f.set(QStringLiteral("gst_percentage"), a.gstPercentage);
    setLeaseTerms(f, a, false);
    setTds(f, a);
    return f;
}

// The body is assembled in a local object and assigned to out only at the very end. When a file
// cannot be read, out keeps its former content and the caller has nothing half-built to send.
bool bookingMultipart(const FormFields &fields, const BookingPreviewView::Arguments &a, MultipartBody &out, QString *unreadable)
{
    MultipartBody body;
    for (const auto &item : fields.items())
        body.addField(item.first, item.second);
    const QString octet = QStringLiteral("application/octet-stream");
    // A missing file list counts as success and adds no parts, so a booking without documents can
    // still be sent. The first file that cannot be added ends the run.
    auto addAll = [&](const SharedList<booking::BuyerUploadFiles> &files, const QString &prefix) {
        if (!files)
            return true;
        for (const booking::BuyerUploadFiles &file : *files) {
            if (!body.addLocalFile(file.partName(prefix), file.path, octet)) {
                // The name reported is the one stored with the picked file, or the last component
                // of its path when that is empty. A caller that passes no pointer just gets false.
                if (unreadable)
                    *unreadable = file.name.isEmpty() ? QFileInfo(file.path).fileName() : file.name;
                return false;
            }
        }
        return true;
    };
    // PAN files are added before Aadhaar files, and the short-circuit means a failed PAN file
    // keeps the Aadhaar files from being tried, so exactly one unreadable file is reported.
    if (!addAll(a.arrPanFilesUpload, QStringLiteral("pan_image_")) || !addAll(a.arrAadharFilesUpload, QStringLiteral("aadhar_image_")))
        return false;
    // The upload token is read from the settings each time a body is built, so another attempt
    // picks up a token that has changed in the meantime.
    body.setBearerToken(Settings::instance().values().uploadToken);
    out = body;
    return true;
}

// Builds the bar, the document pane and the button, then starts the preview request itself, so the
// screen needs no separate call to begin.
BookingPreviewView::BookingPreviewView(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("BookingPreviewView"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_bar = new ui::TitleBar(title(), this);
    // Back asks the navigator to pop this page only, which returns to the step that opened it; the
    // whole flow is left only through closeFlow() after a successful booking.
    connect(m_bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    QToolButton *zoomIn = m_bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"));
    QToolButton *zoomOut = m_bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"));
    // The lambda reads m_document at the click, not now, so it can be connected before the pane is
    // created below.
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_document->toggleZoom(); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_document->toggleZoom(); });
    root->addWidget(m_bar);

    m_document = new ui::PreviewPane(QStringLiteral("The booking preview could not be loaded."), this, ui::PreviewPane::Waiting::Spinner);
    connect(m_document, &ui::PreviewPane::retryRequested, this, [this] { wsSaleBookingPreview(); });
    root->addWidget(m_document, 1);

    // The doubled ampersand is Qt's escape for a literal one; a single ampersand would be taken as
    // a keyboard mnemonic marker.
    m_book = new ui::PrimaryButton(QStringLiteral("SET PAYMENT TERMS && BOOK"), this, [this] { book(); },
                                   ui::ButtonShape()
                                       .tall(40)
                                       .plainWidth()
                                       .corners(-1)
                                       .pad(-1, -1)
                                       .caption(16, ui::Theme::Weight::SemiBold)
                                       .whenDisabled(ui::Role::PreviewButtonDisabled, ui::Role::OnPrimary));
    m_book->setObjectName(QStringLiteral("bookBar"));
    root->addWidget(m_book);

    // The order matters: the preview form serialises the flat list, so the buyers must be in place
    // before the request is built. The request also needs m_document, which it switches to loading
    // first.
    copyBuyersIntoFlats(m_args);
    wsSaleBookingPreview();
}

// The tests run in order of precedence: a lease wins over the tenant flag, and both win over the
// membership code. Anything left, including an unknown memberShipform, is a sale.
BookingPreviewView::Kind BookingPreviewView::kind() const
{
    if (m_args.isLease)
        return Kind::Lease;
    if (m_args.isFromTenant)
        return Kind::Tenant;
    if (m_args.memberShipform == QLatin1String("1"))
        return Kind::Membership;
    return Kind::Sale;
}

// Project "Palm" with tower "A" gives "PALM - A  (SALES PREVIEW)", with two spaces before the
// bracket; without a tower it gives "PALM (SALES PREVIEW)". The suffix is the same for all kinds
// of booking.
QString BookingPreviewView::title() const
{
    const QString project = m_args.projectName.toUpper();
    if (m_args.towarName.isEmpty())
        return project + QStringLiteral(" (SALES PREVIEW)");
    return project + QStringLiteral(" - ") + m_args.towarName.toUpper() + QStringLiteral("  (SALES PREVIEW)");
}

// Derives the state from the pane at each call instead of keeping a copy, so the two cannot drift
// apart. Loading leaves the switch and is reported as Waiting.
BookingPreviewView::Body BookingPreviewView::body() const
{
    switch (m_document->state()) {
    case ui::PreviewPane::State::Document:
        return Body::Shown;
    case ui::PreviewPane::State::Failed:
        return Body::Failed;
    case ui::PreviewPane::State::Loading:
        break;
    }
    return Body::Waiting;
}

// Builds the form afresh at each call, so a retry sends the current m_args and mobile number. Sale
// and Membership share the default branch.
FormFields BookingPreviewView::previewFields() const
{
    const QString mobile = signedInMobile();
    switch (kind()) {
    case Kind::Lease:
        return leasePreviewForm(m_args, mobile);
    case Kind::Tenant:
        return tenantPreviewForm(m_args, mobile);
    default:
        return salePreviewForm(m_args, mobile);
    }
}

// Runs on opening and again for every retry. It does not clear m_address or m_tempName, so after a
// failed retry they still hold the values of an earlier success.
void BookingPreviewView::wsSaleBookingPreview()
{
    m_document->showLoading();
    const auto &operation = kind() == Kind::Lease ? kTemplateFlatLeaseBefore : kTemplateFlatSellBefore;
    // The answer may arrive after the user has gone back and the widget is destroyed. The QPointer
    // then reads as null and the callbacks do nothing; a captured raw pointer would dangle.
    QPointer<BookingPreviewView> self(this);
    ui::RequestRoad::post(
        this, operation, previewFields(), ui::RoadOptions::quiet(),
        [self](const ResponseWebgetSalePreview &r) {
            if (!self)
                return;
            const auto address = previewDocumentAddress(r.filePath, r.fileName);
            if (!address) {
                // "null/null" or a path that is no web address is never opened.
                qCWarning(lcBookingPreview) << "the preview answer names no web address; it is not opened";
                self->showFailure(QString());
                return;
            }
            self->m_tempName = r.fileName.value_or(QString());
            // Must be stored before showDocument(), which takes the address from this member.
            self->m_address = *address;
            self->showDocument();
        },
        [self](const ui::RoadFailure &f) {
            if (self)
                self->showFailure(ui::RequestRoad::failureText(f));
        });
}

void BookingPreviewView::showFailure(const QString &why) { m_document->showFailure(why); }

void BookingPreviewView::showDocument()
{
    m_document->showDocument(QString(), m_address); // the preview file stays on the server once it has loaded
}

// The check on the button also covers calls that do not come from a tap: a disabled button blocks
// clicks, but not a direct call of this method. Sale and Lease share the default branch, and
// submitSaleBooking tells them apart.
void BookingPreviewView::book()
{
    if (!m_book->isEnabled())
        return; // a submission is on its way
    switch (kind()) {
    case Kind::Tenant:
        wsSetFlatTenentBook();
        break;
    case Kind::Membership:
        webServiceForReserveBooking();
        break;
    default:
        submitSaleBooking();
        break;
    }
}

void BookingPreviewView::submitSaleBooking()
{
    const bool lease = kind() == Kind::Lease;
    // The form and, further down, the operation hang on the same lease flag, so they must be
    // changed together or one kind of booking would be sent to the other's operation.
    const FormFields fields = lease ? leaseBookingFields(m_args, signedInMobile()) : saleBookingFields(m_args, signedInMobile());
    MultipartBody body;
    QString unreadable;
    // Nothing has been sent at this point, so a vanished file ends the attempt locally and the
    // screen stays open.
    if (!bookingMultipart(fields, m_args, body, &unreadable)) {
        ui::MessageAlert::show(this, QStringLiteral("The document \"%1\" can no longer be read. Go back and pick it again.").arg(unreadable));
        return;
    }
    QPointer<BookingPreviewView> self(this);
    // A booking is sent on HTTP 200 alone; its JSON answer is not read beyond a refusal.
    ui::RequestRoad::upload(
        this, lease ? kSetFlatLeaseBook : booking::kSetFlatBookNew, body,
        ui::RoadOptions::withAlert().button(m_book).only200().anyJsonBody(), [self](const ResponseMessageSuccess &) {
            if (self)
                self->succeeded(QStringLiteral("Successfully Sent For Approval"));
        });
}

// A membership sends no document files, so it goes out as a plain form post and needs no
// unreadable-file check.
void BookingPreviewView::webServiceForReserveBooking()
{
    QPointer<BookingPreviewView> self(this);
    ui::RequestRoad::post(
        this, booking::kSetFlatMemberBook, membershipBookingForm(m_args, signedInMobile()),
        ui::RoadOptions::withAlert().button(m_book), [self](const ResponseMessageSuccess &) {
            if (self)
                self->succeeded(QStringLiteral("Successfully updated your flat details."));
        });
}

// The tenant booking is also a plain post. Handing m_book to the request ties the button to it,
// and that button's enabled state is what book() checks before starting another submission.
void BookingPreviewView::wsSetFlatTenentBook()
{
    QPointer<BookingPreviewView> self(this);
    ui::RequestRoad::post(
        this, kSetFlatTenentBook, tenantBookingForm(m_args, signedInMobile()),
        ui::RoadOptions::withAlert().button(m_book), [self](const ResponseMessageSuccess &) {
            if (self)
                self->succeeded(QStringLiteral("Successfully Sent For Approval."));
        });
}

// The common end of all three submissions; only the wording differs. The alert's callback may run
// after this screen is gone, hence the guarded pointer instead of a bare this.
void BookingPreviewView::succeeded(const QString &message)
{
    QPointer<BookingPreviewView> self(this);
    // The booking is made: the road has spent the bar, so a second tap sends nothing.
    // Only its CLOSE leaves the flow; a tap beside it does not close it.
    ui::MessageAlert::show(this, message, [self] {
        if (self)
            self->closeFlow();
    })->setDismissible(false);
}

void BookingPreviewView::closeFlow()
{
    // This screen and the flow's pages that opened it, one after the other
    // (never the bottom page), wherever they stand: a page pushed meanwhile
    // from outside stays.
    auto &nav = ui::Navigator::instance();
    // Climbs from the preview to the lowest page of the flow. With flowPages 3 and the stack home,
    // form, buyers, step, preview, it passes step and buyers and ends on form. If form were the
    // bottom page, it would stop at buyers. With flowPages 0 it stays on the preview.
    QWidget *first = this;
    for (int i = 0; i < m_args.flowPages; ++i) {
        QWidget *opener = nav.openerOf(first);
        // Ends the climb early when a page has no opener or its opener is the bottom page, so a
        // flowPages larger than the real depth does no harm.
        if (!opener || opener == nav.pages().value(0))
            break;
        first = opener;
    }
    // One pop on the lowest page found is enough, as the navigator is relied on to take along the
    // pages opened from it, this screen included.
    nav.popPage(first);
}

} // namespace orvane::paymentterms
