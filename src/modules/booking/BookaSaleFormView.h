#pragma once

// The booking form of one or more flats: buyer, flats, values, parking, other
// charges, broker, GST, stamp duty and TDS; RESERVE books the flats as
// reserved at once, REJECT (a reservation opened from its list) rejects it.
// The modes:
//   "InventoryNew"  flats picked on the inventory grid or plot map (flatNoIds, totalflatAreaCount);
//   "Reserve Avail" a reserved flat or parking: the booking's payment details fill the form;
//   "Reserve"       a reservation with its booking record (REJECT offered);
//   "Inventory"     a booking record to complete;
//   anything else   "BookNewSale": a new booking, possibly from a lead.
// The flat list of the project (ws-get-flat-list-by-project) fills the pickers.

#include "core/NotificationArgs.h"
#include "modules/booking/Booking.h"
#include "modules/booking/BookingCalculation.h"
#include "modules/booking/BookingRecords.h"
#include "modules/booking/BuyerDetailsViewEndBuyer.h"
#include "ui/ParkingPlacePicker.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class TitleBar;
class SalesDialog;
}

namespace orvane::booking {

// What PROCEED checks, in its order.
struct ProceedInput {
    int selectedFlats = 0;
    QString rate, agreement, mobile;
    QString bookingType, monthlyLease;
    QString brokerId, brokerPercent;
    bool includeParking = false;
    QString parkingCount;
    int chosenParkings = 0;
};
// The first failing check's message, or nothing when PROCEED may go on.
std::optional<QString> proceedProblem(const ProceedInput &in);

class BookaSaleFormView : public QWidget {
    Q_OBJECT
public:
    using Arguments = BookaSaleFormArgs;

    BookaSaleFormView(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);
    ~BookaSaleFormView() override;

    QString title() const;
    QString mode() const { return m_mode; }
    bool isLoaded() const { return m_loaded; }

    // What the form holds (tests, the proceed step).
    const BookingFigures &figures() const { return m_f; }
    const QList<FlatList> &flats() const { return m_flats; }
    const QStringList &selectedFlatIds() const { return m_f.selectedFlatIds; }
    const QList<sales::ParkingSlot> &selectedParkings() const { return m_selectedParkings; }
    const QList<std::shared_ptr<CustomCharge>> &addedCharges() const { return m_added; }
    const QList<std::shared_ptr<CustomCharge>> &oneTimeCharges() const { return m_oneTime; }
    BuyerContacts buyerContacts() const { return m_buyers; }
    QString bookingType() const { return m_f.bookingType; }
    QString buyerType() const { return m_buyerType; }
    QString fundingType() const { return m_fundingType; }
    QString brokerId() const { return m_brokerId; }
    QString otherChargeNames() const { return m_otherChargeNames; }
    QString parkingNumbersText() const { return m_parkingNumbers; }
    int availableParkingCount() const { return m_availableParking; }
    bool reserveEnabled() const;

    // Field by name: "buyerName", "email", "mobile", "flatNumbers", "area", "finishing",
    // "rate", "agreement", "market", "yearly", "monthly", "parkingCount", "otherCharges",
    // "brokerName", "brokerPercent", "gstPercent", "remark"; buyer lines "buyer0", "buyer1", ...
    QLineEdit *field(const QString &name) const;
    QPlainTextEdit *remarkField() const { return m_remark; }

    // The actions, as a tap would run them.
    void setBuyerType(const QString &type);
    void setFundingType(const QString &type);
    void addBuyer();
    void removeBuyer(int index);
    void openFlatPicker();
    void openFinishingPicker();
    void openBrokerPicker();
    void openOtherCharges();
    void openParkingPicker();
    void tapIncludeParking();
    void tapStampDuty();
    void tapTds();
    void reserve();
    void reject();
    // PROCEED: the checks, then the buyer step with everything the form holds.
    void proceed();
    BuyerDetailsViewEndBuyer::Arguments buyerStepArguments() const;
    // The value fields' Enter, Tab and focus-out (what typing in them triggers).
    void submitRate();
    void submitAgreement();
    void submitMarket();
    void submitParkingCount();
    void recalculate();

    QPointer<ui::SalesDialog> openDialog() const { return m_dialog; }
    QPointer<ui::ParkingPlacePicker> parkingPicker() const { return m_picker; }

private:
    void fetchDefaultSalesMgtDropdown();
    void fetchBookingPaymentDetails();
    void applyFlatList(const ResponseGetFlatListByProject &r);
    void applyPaymentDetails(const ResponseGetBuyerPaymentsDetails &r);
    void prefill(const FlatBuyerRequest &rec, bool withGst);
    void paymentDetailsFailed(const QString &why);
    void updaterecords();
    void readFields();
    void showFigures();
    void rebuild();
    QWidget *buildForm();
    void closeFlatPicker();
    void tapSlot(const sales::ParkingSlot &slot);
    QList<ui::ParkingPlacePicker::Section> parkingSections() const;
    void updateParkingNo();
    bool checkReserve();
    void webServiceForReserveBooking();
    FlatBuyerRequest record() const;
    QLineEdit *valueField(const QString &name, const QString &hint);

    ProjectContext m_context;
    Arguments m_args;
    QString m_mode;
    bool m_loaded = false;
    bool m_paymentDetailsApplied = false;
    std::optional<ResponseGetFlatListByProject> m_pendingFlatList; // "Reserve Avail": after the payment details

    BookingFigures m_f;
    BuyerContacts m_buyers;
    QList<FlatList> m_flats;
    QList<FinishingBookList> m_finishing;
    std::optional<FinishingBookList> m_selectedFinishing;
    QString m_finishingText;
    QList<PodiumList> m_podiums;
    int m_availableParking = 0;
    QList<sales::ParkingSlot> m_selectedParkings;
    QString m_parkingNumbers;
    QList<std::shared_ptr<CustomCharge>> m_added;
    QList<std::shared_ptr<CustomCharge>> m_oneTime;
    QString m_otherChargeNames;
    QList<BorkerList> m_brokers;
    std::optional<BorkerList> m_selectedBroker;
    QString m_brokerId;
    QString m_averagePrice;
    QString m_buyerType = QStringLiteral("End Buyer");
    QString m_fundingType = QStringLiteral("Self Funding");
    QString m_podiumId;
    QString m_leadId;
    QString m_buyerIdArg;
    // Field texts while the body is rebuilt.
    QHash<QString, QString> m_texts;

    ui::TitleBar *m_bar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_foot = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QPlainTextEdit *m_remark = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_gstAmount = nullptr;
    QLabel *m_stampAmount = nullptr;
    QLabel *m_tdsAmount = nullptr;
    QLabel *m_otherNames = nullptr;
    QLabel *m_parkingNumbersLabel = nullptr;
    QLabel *m_mobileCounter = nullptr;
    QPushButton *m_reserve = nullptr;
    QPushButton *m_proceed = nullptr;
    QPointer<ui::SalesDialog> m_dialog;
    QPointer<ui::ParkingPlacePicker> m_picker;
    QList<PodiumList> m_pickerPodiums; // the podiums the picker shows
    std::optional<QString> m_pickerOwnFlat; // an edited booking's flat, whose places stay free
};

} // namespace orvane::booking

