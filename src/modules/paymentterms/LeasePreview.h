#pragma once

// The record of one lease booking: buyer, flat area, payment type, total
// value and the lease schedule with G.S.T per row. From the sold-bookings
// list ("SoldInventory") it also shows the registration documents, payment
// marks per row, the collapsible summary, the payment totals ("Received"
// opens the received payments) and the other charges; from the booking
// requests the other charges and "PREVIEW BOOKING" (the approval screen) or,
// for a booking in status "4", "CANCEL BOOKING".
//
// Opened with paymentterms::LeasePreviewArgs (Paymentterms.h) and the project context.

#include "modules/paymentterms/LeaseRecords.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
}

namespace orvane::paymentterms {

class LeasePreview : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        QString projectId, towerId, projectName, towerName;
        QString flatBuyerId;
        QString mode; // "SoldInventory" or a request list
        QString memberShipForm = QStringLiteral("0");
        booking::FlatBuyerRequestRef record;
    };

    explicit LeasePreview(const Arguments &args, QWidget *parent = nullptr);

    bool soldMode() const { return m_args.mode == QLatin1String("SoldInventory"); }
    bool isLoaded() const { return m_record.has_value(); }
    QString paymentTypeText() const;
    QString gstTitle() const;
    // The schedule's cells row by row (header first, the closing row last).
    QList<QStringList> tableTexts() const { return m_tableTexts; }
    const QList<booking::CustomCharge> &addedCharges() const { return m_added; }
    const QList<booking::CustomCharge> &oneTimeCharges() const { return m_oneTime; }
    QString badgeText() const; // "" outside the sold list
    bool summaryExpanded() const { return m_expanded; }
    // The summary's detail lines (they fade in and out), while sold.
    QWidget *summaryLines() const { return m_summaryLines; }

    // What taps do.
    void toggleSummary();
    void openDocuments();
    void openOtherCharges();
    void openReceived();
    void previewBooking();
    void cancelBooking();

private:
    void fetchBookingPaymentDetails();
    void rebuild();
    QWidget *buildTable();
    QWidget *buildBottom();
    void rejectReserveInventory(QPushButton *yes, QWidget *dialog);

    Arguments m_args;
    std::optional<LeasePreviewResponse> m_record;
    FlatBuyerDetail m_detail;
    QString m_structure;
    QString m_totalWithoutGst = QStringLiteral("0");
    QList<booking::CustomCharge> m_added, m_oneTime;
    QList<QStringList> m_tableTexts;
    bool m_expanded = false;
    QPointer<QWidget> m_summary, m_summaryLines;
    QPointer<ui::AppText> m_summaryToggle;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_root = nullptr;
};

} // namespace orvane::paymentterms

// The received payments handed to their list screen.
