#pragma once

// One booking of a flat: area, parking, rate and value, the buyer's payment
// schedule with the state of each instalment, the amounts due and received,
// the registration documents and the other charges. A booking request leads
// to the server's preview or, when its buyer asked for it, to its
// cancellation. Whatever record it is opened with, the server's record
// replaces it once loaded.

#include "core/NotificationArgs.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/BookingsRules.h"
#include "ui/OverlayDialog.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class TapFrame;
}

namespace orvane::bookings {

class CardLines;

// "Other Charges": the charges added to the flat value and the one-time
// charges; "CLOSE" alone closes it.
class OtherChargesDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    static OtherChargesDialog *show(QWidget *context, const ChargeSplit &charges);
    // Each charge as "name|left amount|right amount", per band.
    QStringList addedLines() const { return m_added; }
    QStringList oneTimeLines() const { return m_oneTime; }
    bool press(const QString &caption);

private:
    OtherChargesDialog(QWidget *window, const ChargeSplit &charges);
    QStringList m_added;
    QStringList m_oneTime;
    QPushButton *m_close = nullptr;
};

class BookingDetailsView : public QWidget {
    Q_OBJECT
public:
    using Arguments = BookingDetailsArgs;
    enum class Body { Loading, Failed, Shown };

    BookingDetailsView(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);

    Body body() const { return m_body; }
    bool soldLayout() const { return m_args.mode == kSoldInventory; }
    const FlatBuyerRequest &record() const { return *m_record; }
    QString heading() const;
    QString badgeText() const;
    QString actionText() const; // "CANCEL BOOKING", "PREVIEW BOOKING" or ""
    bool otherChargesOffered() const;
    const ChargeSplit &charges() const { return m_charges; }
    QStringList figureTexts() const;  // area, parking, rate, total value
    QStringList totalsTexts() const;  // the totals bar
    QStringList scheduleMarks() const; // per instalment: "done", "overdue", "open"
    bool summaryOpen() const { return m_expanded; }
    // The summary's open part (it fades and grows), in the sold layout.
    QWidget *summaryDetails() const { return m_summaryDetails; }

    void load();
    void toggleSummary();
    void openRegistration();
    void openOtherCharges();
    void pressAction();
    void openReceived();

private:
    void apply(const ResponseGetBuyerPaymentsDetails &r);
    void rebuild();
    void cancelBooking();

    ProjectContext m_context;
    Arguments m_args;
    FlatBuyerRequestRef m_record;
    Body m_body = Body::Loading;
    bool m_expanded = false;
    QList<BuyerPaymentDetail> m_schedule;
    ChargeSplit m_charges;
    QList<ArrRegistrationDoc> m_registration;
    QList<FlatPaymentHistory> m_history;
    std::optional<PaymentBottomBar> m_totals;
    QString m_otherChargesFlag;
    // Figures of the answer, "0" until it gives them.
    QString m_subTotal = QStringLiteral("0"), m_tds = QStringLiteral("0"), m_gst = QStringLiteral("0"),
            m_gstPayable = QStringLiteral("0"), m_amountDue = QStringLiteral("0"), m_gstPaid = QStringLiteral("0"),
            m_gstDue = QStringLiteral("0"), m_gstGenerated = QStringLiteral("0");

    QPointer<QWidget> m_summaryDetails;
    QPointer<ui::AppText> m_summaryToggle;
    QPointer<QLabel> m_summaryArrow;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_failure = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
};

} // namespace orvane::bookings
