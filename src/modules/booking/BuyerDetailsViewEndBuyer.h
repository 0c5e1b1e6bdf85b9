#pragma once

// The buyer step of a sale or lease booking, after the booking form's
// PROCEED: per buyer the identity numbers, address and bank details, and the
// Aadhaar and PAN documents. End Buyer: one block per buyer of the booking
// form's own list (what is typed is written into those very records);
// Investor: one block per booked flat. "SET PAYMENT TERMS" opens the lease
// schedule when the booking has a yearly lease value, else the payment
// terms; "SKIP FOR NOW" always the payment terms. Nothing is checked or sent.

#include "modules/booking/PaymentTermsEntry.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace orvane::booking {

class BuyerDetailsViewEndBuyer : public QWidget {
    Q_OBJECT
public:
    // What the booking form hands over (in the form's order).
    struct Arguments {
        QString stampDutyPercentage;           // 1
        SharedList<FlatBuyerInfo> buyers;      // 2: End Buyer: the form's own list
        QString flatNumbers;                   // 3
        QString projectId, towarId, projectName; // 4-6
        QString buyerName, buyerEmail, buyerMobile; // 7-9
        QString buyerTypeFlag;                 // 10: "0" End Buyer, "1" Investor
        double totalArea = 0;                  // 11
        QString parkingCount;                  // 12
        QString finishingType;                 // 13
        QString podiumId;                      // 14
        QString leadId;                        // 15
        double rate = 0;                       // 16
        QString flatValue;                     // 17
        QString flatArea;                      // 18
        QString defaultGstValue;               // 19
        QString stampDutyValue;                // 20
        QString totalValue;                    // 21
        QString marketValue;                   // 22
        QString stampDutyBasis;                // 23
        QString buyerRecordId;                 // 24
        QString brokerId;                      // 25
        QString brokerPercentage;              // 26
        SharedList<CustomCharge> charges;      // 27
        SharedList<FlatList> flats;            // 28
        SharedList<ParkingList> parkings;      // 29
        QString fundingType;                   // 30
        QString remark;                        // 31
        QString towarName;                     // 32
        QString tdsPercentage, tdsValue;       // 33, 34
        QString gstPercentage, gstValue;       // 35, 36
        QString monthlyLease, yearlyLease;     // 37, 38
    };

    explicit BuyerDetailsViewEndBuyer(const Arguments &args, QWidget *parent = nullptr);

    bool investor() const { return m_args.buyerTypeFlag != QLatin1String("0"); }
    QString title() const;
    const Arguments &arguments() const { return m_args; }
    SharedList<BuyerListDetail> buyerDetails() const { return m_details; }
    SharedList<BuyerUploadFiles> aadharUploads() const { return m_aadhar; }
    SharedList<BuyerUploadFiles> panUploads() const { return m_pan; }
    int blockCount() const;
    // A field of block `block` by its label ("Buyer's Name", "Email", "Mobile Number", ...).
    QLineEdit *field(int block, const QString &label) const;

    // What taps do.
    void pickDocument(int block, bool aadhaar);
    void setPaymentTerms();
    void skipForNow();

    // The entry records the two buttons fill.
    PaymentTermsView paymentTermsEntry() const;
    SetLeasepaymenttermsview leaseEntry() const;

private:
    void rebuild();
    QWidget *buildBlock(int index);

    Arguments m_args;
    SharedList<BuyerListDetail> m_details;
    SharedList<BuyerUploadFiles> m_aadhar, m_pan;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_blocks = nullptr;
};

} // namespace orvane::booking
