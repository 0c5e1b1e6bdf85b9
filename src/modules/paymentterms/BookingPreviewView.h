#pragma once

// The last screen of a new booking: the server-made preview document of the
// booking, and "SET PAYMENT TERMS & BOOK", which submits it. One screen for
// four bookings:
//   - a sale (multipart ws-set-flat-book-new with the buyers' PAN and Aadhaar files),
//   - a club membership (ws-set-flat-member-book),
//   - a rehab tenant's allotment (ws-set-flat-tenent-book),
//   - a lease (preview ws-template-flat-lease-before, multipart ws-set-flat-lease-book).
// The preview document is asked for once when the screen opens and stays on
// the server. A submission counts only on HTTP 200/201 with error_code "0";
// any failure shows the server's msg (or what went wrong) and the screen
// stays for another try. After success the message's "CLOSE" closes the
// booking flow beneath the screen.

#include "modules/booking/PaymentTermsEntry.h"
#include "core/FormFields.h"
#include "modules/paymentterms/PaymentTermRecords.h"
#include "net/NetworkHandler.h"
#include "ui/PreviewPane.h"
#include "ui/PdfViewer.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedLayout;
class QToolButton;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::paymentterms {

using booking::SharedList;

class BookingPreviewView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Sale, Membership, Tenant, Lease };

    // What the preview is opened with (the booking's values, by the names
    // the server's fields are built from). Lists are the earlier steps' own.
    struct Arguments {
        QString projectName, projectId, towarId, towarName;
        QString buyerName, flagInvestor, fundingType;
        QString memberShipform = QStringLiteral("0");
        QString flatArea, flatValue, totalValue;
        double ratePerSqft = 0;
        QString tdsPercentage, tdsValue, gstPercentage, gstValue;
        SharedList<booking::FlatList> flatList;
        QList<MasoryRow> paymentTermList;
        SharedList<booking::BuyerUploadFiles> arrAadharFilesUpload, arrPanFilesUpload;
        SharedList<booking::BuyerListDetail> arrBuyerDetails;
        SharedList<booking::CustomCharge> arrCharges;
        SharedList<booking::ParkingList> arrSelectedParkingList;
        SharedList<booking::FlatBuyerInfo> arr_buyer_flatlist;
        QString buyerEmail, buyerMobileNumber, strAddress, strFinishingTypeSelected, strNoOfParking, strParkingID,
            strSalesLeadId, strPanCardNo, strAadharCardNo, strGSTValue, strSDValue, strMarketValue, strStampDutyFlag,
            strPaymentTermType, strBuyerID, strBrokerIDSelected, strBrokerPercentage, strRemark;
        QString member_dob, spouse_name, spouse_dob, child_name_1, child_1_dob, child_name_2, child_2_dob,
            wedding_aniversary, residential_address, correspndence_address, exprected_wedding_year, member_ship_period,
            member_aadhar_no;
        bool isFromTenant = false;
        QString tenent_mahad_area, tenent_lamp_adjusted, inventy_parking_number, tenent_purchase_area,
            flat_booking_status, tenent_id, gst_amout, balance_consideration, tenant_proposed_area, stampduty, flat_id,
            tenant_exit_area, tenent_foc_area, proposed_rate_per_sqft, proposed_consideration;
        // A lease booking: the schedule's JSON text and totals, the tenure.
        bool isLease = false;
        QString flatStructureType, leaseYear, leaseMonth, tenureDetails, paymentTermJson;
        // How many pages beneath the preview belong to the booking flow (the
        // steps back to the booking form, the membership form or the tenant
        // editor, and for a tenant the page beneath it): "CLOSE" closes them too.
        int flowPages = 0;

        // The sale or membership step's hand-off.
        static Arguments fromSale(const booking::PaymentTermsView &entry, const QList<MasoryRow> &rows, bool slabMode);
        // The rehab tenant step's hand-off.
        static Arguments fromTenant(const booking::PaymentTermsViewTenant &entry, const QList<MasoryRow> &rows);
    };

    explicit BookingPreviewView(const Arguments &args, QWidget *parent = nullptr);

    Kind kind() const;
    QString title() const;
    const Arguments &arguments() const { return m_args; }
    // The preview document's address once the server made it ("" before).
    QString previewAddress() const { return m_address; }
    QString temporaryFileName() const { return m_tempName; }
    bool isWide() const { return m_document->isZoomed(); }
    int documentWidth() const { return m_document->documentWidth(); }
    enum class Body { Waiting, Shown, Failed };
    Body body() const;
    // The bottom bar's submit (always on, also before the preview has loaded).
    QPushButton *bookButton() const { return m_book; }
    ui::PdfViewer *viewer() const { return m_document->viewer(); }

    // The form of the preview request and of the submission (tests).
    FormFields previewFields() const;
    void toggleZoom() { m_document->toggleZoom(); }
    // "SET PAYMENT TERMS & BOOK", as a tap runs it.
    void book();
    void retryPreview() { wsSaleBookingPreview(); }

private:
    void wsSaleBookingPreview();
    void showFailure(const QString &why);
    void showDocument();
    void submitSaleBooking();
    void webServiceForReserveBooking();
    void wsSetFlatTenentBook();
    void succeeded(const QString &message);
    void closeFlow();

    Arguments m_args;
    QString m_address;
    QString m_tempName;
    ui::TitleBar *m_bar = nullptr;
    ui::PreviewPane *m_document = nullptr;
    QPushButton *m_book = nullptr;
};

// The request forms, built from the preview's values in the server's order.
// `mobileNo` is the signed-in user.
FormFields salePreviewForm(const BookingPreviewView::Arguments &a, const QString &mobileNo);
FormFields tenantPreviewForm(const BookingPreviewView::Arguments &a, const QString &mobileNo);
FormFields leasePreviewForm(const BookingPreviewView::Arguments &a, const QString &mobileNo);
FormFields saleBookingFields(const BookingPreviewView::Arguments &a, const QString &mobileNo);
FormFields membershipBookingForm(const BookingPreviewView::Arguments &a, const QString &mobileNo);
FormFields tenantBookingForm(const BookingPreviewView::Arguments &a, const QString &mobileNo);
FormFields leaseBookingFields(const BookingPreviewView::Arguments &a, const QString &mobileNo);
// The multipart body of a sale or lease booking: the fields, then a part
// "pan_image_<index>" per PAN file and "aadhar_image_<index>" per Aadhaar
// file (application/octet-stream, the file's own name), the bearer header.
// False, with the file that could not be read, when a picked file is gone.
bool bookingMultipart(const FormFields &fields, const BookingPreviewView::Arguments &a, MultipartBody &out,
                      QString *unreadable = nullptr);
// An investor booking: each flat takes the name, mobile number, e-mail,
// address, PAN and Aadhaar of the buyer at its position (no buyers: none).
void copyBuyersIntoFlats(BookingPreviewView::Arguments &a);

// The flat_funding_type code of a submission: "0" Self Funding, "2" Sell to
// Asset, "1" anything else (the previews send "0" or "1").
QString fundingCode(const QString &fundingType, bool withAsset);

} // namespace orvane::paymentterms
