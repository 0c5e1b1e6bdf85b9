#pragma once

// What one opening of the payment-term step carries. Plain records, so the
// buyer step, the membership form and the tenant allotment editor fill them
// without linking the payment-terms module; the step reads them and hands
// the values on to the booking preview.
//
// Lists are shared (std::shared_ptr): the step and the preview hold the very
// lists of the screens before them, so what a later step writes into an entry
// is seen by the earlier ones when the user goes back. A null list is an
// absent one (sent as the text "null").
//
// Opened through ui::ScreenRegistry with the payment-terms module's argument
// structs (modules/paymentterms/Paymentterms.h), each holding one entry.

#include "modules/booking/BookingRecords.h"

#include <QMetaType>
#include <memory>
#include <optional>

namespace orvane::booking {

template <class T>
using SharedList = std::shared_ptr<QList<T>>;

template <class T>
SharedList<T> sharedList(QList<T> items = {})
{
    return std::make_shared<QList<T>>(std::move(items));
}

// A sale booking (from the buyer step) or a club-membership booking (from the
// membership form, memberShipform "1"). Members 1 to 36 stand in the order
// the openers hand them over; the named values follow.
struct PaymentTermsView {
    QString totalValue;                              // 1  total without GST (decimal text)
    SharedList<CustomCharge> arrCharges;             // 2  the selected other charges
    SharedList<FlatList> flatList;                   // 3  the booked flats
    SharedList<ParkingList> arrSelectedParkingList;  // 4  the selected parking places
    QString buyerEmail;                              // 5
    double ratePerSqft = 0;                          // 6  shown under "RATE PER Sq.Ft."
    double flatAreaNumber = 0;                       // 7  shown under "FLAT AREA"
    QString buyerMobileNumber;                       // 8
    QString buyerName;                               // 9
    QString flagInvestor;                            // 10 "0" end buyer / Gold, "1" investor / Silver
    QString extraText;                               // 11 the flat number (carried, not read)
    QString fundingType;                             // 12 "Self Funding", "Bank Funding", "Sell to Asset"
    QString gstPercentage;                           // 13
    QString gstValue;                                // 14 GST at that percentage
    QString projectId;                               // 15
    QString projectName;                             // 16
    QString strAadharCardNo;                         // 17 the first buyer's
    QString strBrokerIDSelected;                     // 18
    QString strBrokerPercentage;                     // 19
    QString strBuyerID;                              // 20
    QString strFinishingTypeSelected;                // 21 "Finished" or another name
    QString flatArea;                                // 22 flat area as text
    QString flatValue;                               // 23
    QString strGSTValue;                             // 24 GST at the project's rate
    QString strMarketValue;                          // 25
    QString strNoOfParking;                          // 26
    QString strPanCardNo;                            // 27 the first buyer's
    QString strParkingID;                            // 28 podium id
    QString rateText;                                // 29 the rate as text (carried, not read)
    QString strRemark;                               // 30
    QString strSDValue;                              // 31
    QString strSalesLeadId;                          // 32
    QString strStampDutyFlag;                        // 33
    QString tdsPercentage;                           // 34
    QString tdsValue;                                // 35
    QString towarId;                                 // 36

    // Named values.
    SharedList<FlatBuyerInfo> arr_buyer_flatlist;        // the booking form's buyer list
    QString towarName;                                   // "" = no tower in the titles
    SharedList<BuyerUploadFiles> arrAadharFilesUpload;   // file parts "aadhar_image_<index>"
    SharedList<BuyerUploadFiles> arrPanFilesUpload;      // file parts "pan_image_<index>"
    SharedList<BuyerListDetail> arrBuyerDetails;         // the buyers of the buyer step
    std::optional<QString> strAddress;                   // the first buyer's address
    QString memberShipform = QStringLiteral("0");        // "1" a membership booking
    std::optional<QString> member_dob, spouse_name, spouse_dob, child_name_1, child_1_dob, child_name_2,
        child_2_dob, wedding_aniversary, residential_address, correspndence_address, exprected_wedding_year,
        member_ship_period, member_aadhar_no;

    bool isMembership() const { return memberShipform == QLatin1String("1"); }
};

// A rehab tenant's allotment (from the tenant details screen). Members 1 to 28
// in the order the opener hands them over; it has no named values.
struct PaymentTermsViewTenant {
    QString totalValue;              // 1  total consideration (decimal text)
    QList<FlatList> flatList;        // 2  one flat: flat_name, flat_id, isSelected false
    QString balanceConsideration;    // 3
    QString tenantName;              // 4
    QString flatId;                  // 5
    double ratePerSqft = 0;          // 6  read from the text of 15
    double flatArea = 0;             // 7  read from the text of 26
    QString gstAmount;               // 8  two decimals; also the submission's gst_value
    QString gstPercentage;           // 9
    QString gstValue;                // 10
    QString parkingNumber;           // 11
    QString projectId;               // 12
    QString projectName;             // 13
    QString proposedConsideration;   // 14
    QString proposedRatePerSqft;     // 15
    QString stampDuty;               // 16 "" when none applies
    QString flatValue;               // 17
    QString tdsPercentage;           // 18
    QString tdsValue;                // 19
    QString exitArea;                // 20
    QString proposedArea;            // 21
    QString focArea;                 // 22
    QString tenantId;                // 23
    QString amountAdjusted;          // 24
    QString mahadArea;               // 25
    QString purchaseArea;            // 26
    QString towarId;                 // 27
    QString towarName;               // 28 "" = no tower in the titles
};

// A lease booking (from the buyer step when the booking form has a yearly
// lease value): the lease schedule step and the lease preview read it.
struct SetLeasepaymenttermsview {
    QString yearlyLeaseValue;     // the form's total value: the schedule's yearly base (decimal text)
    QString gstPercentage;        // G.S.T of every schedule row ("5" counts when it is no number)
    QString flatArea;
    QString projectName, towarName, projectId, towarId;
    QString leaseYear, leaseMonth; // the lease texts as typed in the booking form
    QString buyerName, buyerEmail, buyerMobileNumber;
    QString flagInvestor;
    QString strPanCardNo, strAadharCardNo; // the first buyer's
    std::optional<QString> strAddress;     // the first buyer's address
    double ratePerSqft = 0;
    QString flatValue, strMarketValue;
    QString strGSTValue;          // G.S.T of the booking form (not sent: the schedule's total goes instead)
    QString strSDValue, stampduty, strStampDutyFlag;
    QString tdsPercentage, tdsValue;
    QString strFinishingTypeSelected, fundingType, strRemark;
    QString strNoOfParking, strParkingID;
    QString strSalesLeadId, strBuyerID, strBrokerIDSelected, strBrokerPercentage;
    SharedList<FlatList> flatList;
    SharedList<CustomCharge> arrCharges;
    SharedList<ParkingList> arrSelectedParkingList;
    SharedList<FlatBuyerInfo> arr_buyer_flatlist;
    SharedList<BuyerUploadFiles> arrPanFilesUpload, arrAadharFilesUpload;
    SharedList<BuyerListDetail> arrBuyerDetails;
};

} // namespace orvane::booking

