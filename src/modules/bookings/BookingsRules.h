#pragma once

// The rules of the booking-record screens, free of widgets: what a booking
// card or buyer row says, the charge split, the cash flow's red total and
// stage dates, the document tiles and where each document lives.

#include "modules/bookings/BookingsRecords.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace orvane::bookings {

// The booking list's kinds.
inline const QString kSalesRequest = QStringLiteral("SalesRequest");
inline const QString kSoldInventory = QStringLiteral("SoldInventory");
inline const QString kReserve = QStringLiteral("Reserve");
// The document page's tenant kind, spelt as the server's callers spell it.
inline const QString kTenantKind = QStringLiteral("TENANAT");

QString textOf(const std::optional<QString> &t);
// An amount text in the currency format; absent or not a number counts as 0.
QString amountText(const std::optional<QString> &amount);
// The same without the symbol (the cash flow's row figures).
QString plainAmountText(const std::optional<QString> &amount);

// "status" of the booking list by kind, and its header title.
QString listStatus(const QString &kind);
QString listTitle(const QString &kind);

// "(Self Funding)", "(Bank Funding)"; the booking list also knows "(Sell to Asset)".
QString bookingFundingText(const std::optional<QString> &fundingType);
QString buyerFundingText(const std::optional<QString> &fundingType);

bool isLease(const FlatBuyerRequest &b);
// "2 (P1, P2)", or the count alone without serials.
QString parkingText(const FlatBuyerRequest &b);
// "A-101 (950 Sq.ft), A-102 (900 Sq.ft)".
QString unitText(const FlatBuyerRequest &b);
// "Name (05 Mar 2026)", or "Name " without a date.
QString nameWithDate(const std::optional<QString> &name, const std::optional<QDateTime> &date);
// Dates on cards and rows: "dd MMM yyyy".
QString cardDate(const QDateTime &date);

// One line of a booking card or buyer row.
struct CardLine {
    QString label;
    QString note;  // under the label ("(Incl. GST)"), may be empty
    QString value;
    enum Accent { Plain, Red, Bold } accent = Plain;
    bool operator==(const CardLine &) const = default;
};

// What a booking card of the booking list shows.
struct BookingCard {
    QList<CardLine> lines;
    bool contactIcons = false; // the contact and mail icons of "Buyer's Name"
    bool mailActive = false;   // the mail icon is black (an e-mail address is known)
    bool leaseTag = false;
    bool tenantMark = false;
    bool penaltyLink = false;
    bool viewDocs = false;
};
BookingCard bookingCard(const FlatBuyerRequest &b, const QString &kind, bool gst, const QString &membershipFlag);

// Where a tap on a booking card leads.
enum class CardTarget { BookingForm, LeasePreview, BookingDetails };
CardTarget cardTarget(const FlatBuyerRequest &b, const QString &kind);

// The buyers list: heading and the lines of a row.
QString buyersHeading(const QString &typeId);
QList<CardLine> buyerRowLines(const FlatBuyerRequest &b, const QString &typeId, bool gst);

// A booking's other charges: the first group is added to the flat value, every
// later group is charged once.
struct ChargeSplit {
    QList<CustomCharge> addedToFlatValue;
    QList<CustomCharge> oneTime;
};
ChargeSplit splitCharges(const CustomChargeGroups &groups);
// An amount of a one-time charge: "₹0" when the text is absent or empty.
QString oneTimeAmountText(const std::optional<QString> &amount);
// "Total Value(100%)": the handed value when not empty, else the record's value, else 0.
QString totalValueText(const std::optional<QString> &handed, const FlatBuyerRequest &b);

// Penalties.
QString penaltyStatusWord(const std::optional<QString> &status);
bool penaltyCanChange(const std::optional<QString> &status);
QString penaltyResultMessage(const QString &status);

// The cash flow's red total: the balances of the stages of payment type "1"
// that are not empty; nothing when one of them is not a number.
std::optional<double> redTotal(const QList<CashFlowList> &stages);
// "dd-MM-yyyy", "" for no date.
QString formatDate(const std::optional<QDateTime> &date);
// "(Compl. dd-MM-yyyy)", else "(Est. dd-MM-yyyy)", else "".
QString stageDateText(const CashFlowList &stage);

// The document page.
QStringList documentTiles(const QString &kind, const QString &plotFlag);
// An address the server hands as it is: only http and https are opened.
std::optional<QUrl> serverAddress(const QString &text);
// Where a demand note or invoice lives: a name whose last piece is exactly
// "pdf" in the kind's own folder, any other file (X.PDF too) in images/invoice.
// Which viewer opens it and which picture it shows is DocumentOpener's kind.
QUrl bookingDocumentAddress(const QString &kind, const QString &fileName);

} // namespace orvane::bookings
