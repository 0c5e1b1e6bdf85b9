#pragma once

// The money of a booking, worked out in one go from what the booking form
// holds: each chosen charge priced for the picked flats, the charges summed,
// the agreement value from the rate (or the rate from the agreement value),
// the total value without GST, the two GST amounts, the stamp duty and, for a
// lease, the monthly value. No widgets: the form copies its field texts in,
// runs recalculate() and shows what comes out.
//
// A text that must be read as a number and is not one (the empty text too)
// stops the recalculation with every output, charge amounts included, as it
// was before; recalculate() then answers false.

#include "modules/booking/BookingRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane::booking {

// "1000 SqFt" -> "1000", "₹ 4,500.00" -> "4500.00": the text without each given piece.
QString withoutAll(QString text, std::initializer_list<const char16_t *> pieces);
// A money text as a number: without "₹", "," and " ".
std::optional<double> moneyNumber(const QString &text);

struct BookingFigures {
    // Inputs, as the fields show them.
    QString area;            // "1000 SqFt"
    QString rate;            // rewritten in the currency form
    QString agreementValue;  // rewritten in the currency form
    QString marketValue;
    QString yearlyLease;
    QString monthlyLease;    // rewritten with two decimals in a lease
    QString gstPercent;
    QString parkingCount;
    QList<CustomCharge *> addedCharges;   // "Added to Flat Value"
    QList<CustomCharge *> oneTimeCharges; // "One Time Charges"
    QStringList selectedFlatIds;
    QList<FlatList> flats;
    bool includeParking = false;
    int selectedParkingCount = 0;
    std::optional<Percentagate> percentages;
    QString bookingType; // "1" lease only
    bool stampDutyOn = false;
    int stampDutyBasis = 0; // 0 agreement value and charges, 1 market value
    bool tdsOn = false;

    // Outputs.
    double totalOtherCharges = 0;
    QString totalOtherChargesText;
    double totalValue = 0;
    double defaultGstValue = 0;
    double gstValue = 0;
    double stampDutyValue = 0;
    QString stampDutyValueText = QStringLiteral("0");
    double tdsValue = 0;

    // A lease: the lease-only project or a typed monthly value.
    bool isLease() const { return bookingType == QLatin1String("1") || !monthlyLease.isEmpty(); }
};

// Works every output out again; false (and nothing changed) when a text it
// needs is no number or the percentages are missing.
bool recalculate(BookingFigures &f);

// The names of the chosen charges joined by ", " (added ones first).
QString chosenChargeNames(const BookingFigures &f);

// A tap on the TDS box: the TDS worked out at that moment and the box flipped.
// A sale with an empty agreement value changes nothing (false).
bool toggleTds(BookingFigures &f);

// A tap on the stamp-duty box of a lease: flipped, the duty taken on the total value.
void toggleLeaseStampDuty(BookingFigures &f);

} // namespace orvane::booking
