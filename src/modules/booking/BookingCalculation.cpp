/*
 * Prices a booking from the texts of its form. recalculate() works on a copy of the figures: it
 * prices the chosen charges, derives the agreement value from the rate or the rate from the
 * agreement value, then takes stamp duty, GST and a lease's monthly value, and replaces the
 * caller's figures only at the end. The two toggle functions change the figures directly; for a
 * lease they take their percentage of the total value left by the last recalculation, so that has
 * to run first.
 */
#include "modules/booking/BookingCalculation.h"

#include "core/Format.h"

#include <utility>

namespace orvane::booking {

namespace {

// A missing text and one that is no number both come back empty, so callers need one check for the
// two cases.
std::optional<double> numberIn(const std::optional<QString> &text)
{
    return text ? parseNumber(*text) : std::nullopt;
}

bool isChosen(const CustomCharge &c) { return c.selected.value_or(QString()) == QLatin1String("true"); }

} // namespace

QString withoutAll(QString text, std::initializer_list<const char16_t *> pieces)
{
    for (const char16_t *p : pieces)
        text.remove(QString::fromUtf16(p));
    return text;
}

std::optional<double> moneyNumber(const QString &text)
{
    return parseNumber(withoutAll(text, {u"\u20B9", u",", u" "}));
}

bool recalculate(BookingFigures &f)
{
    if (!f.percentages)
        return false;
    // The copy still points at the same charge objects as f, so a charge amount must not be
    // written before the last possible failure.
    BookingFigures out = f;
    QList<std::pair<CustomCharge *, QString>> amounts; // written once everything has read
    out.totalOtherCharges = 0;
    out.totalValue = 0;
    double s = 0; // the charges that join the value
    const QString areaText = withoutAll(f.area, {u"SqFt", u"Sq.ft.", u",", u" "});
    std::optional<double> area;
    auto readArea = [&]() -> bool {
        if (!area)
            area = parseNumber(areaText);
        return area.has_value();
    };

    // The flats picked, an id that occurs twice counting twice.
    QList<const FlatList *> matching;
    for (const QString &id : f.selectedFlatIds)
        for (const FlatList &flat : f.flats)
            if (flat.flat_id.value_or(QString()) == id)
                matching << &flat;
    // Floor number times value times flat area, summed over the picked flats: floors 3 and 5 with
    // 1000 each and a value of 10 give 30000 + 50000 = 80000. One unreadable floor or area fails
    // the sum.
    auto floorRise = [&](double value) -> std::optional<double> {
        double sum = 0;
        for (const FlatList *flat : matching) {
            const auto floor = numberIn(flat->floor_number);
            const auto flatArea = numberIn(flat->flat_area);
            if (!floor || !flatArea)
                return std::nullopt;
            sum += *floor * value * *flatArea;
        }
        return sum;
    };

    QList<CustomCharge *> charges = f.addedCharges;
    charges += f.oneTimeCharges;
    for (CustomCharge *c : std::as_const(charges)) {
        if (!c || !isChosen(*c))
            continue;
        if (!c->calculated || !c->collected)
            return false;
        const QString calculated = *c->calculated;
        const bool floorRiseCharge = c->charges_id.value_or(QString()) == QLatin1String("3");
        if (calculated == QLatin1String("2")) {
            if (!f.includeParking)
                continue;
            const auto value = numberIn(c->value);
            if (!value)
                return false;
            // Picked parking places win over the typed count, and with neither the charge counts
            // once: a value of 200000 with 2 places gives 400000.
            double n = 1;
            if (f.selectedParkingCount > 0) {
                n = f.selectedParkingCount;
            } else if (!f.parkingCount.isEmpty()) {
                const auto count = parseNumber(f.parkingCount);
                if (!count)
                    return false;
                n = *count;
            }
            const double b = *value * n;
            s += b;
            amounts.append({c, doubleText(b)});
            out.totalOtherCharges += b;
            continue;
        }
        if (calculated != QLatin1String("0") && calculated != QLatin1String("1"))
            continue;
        const auto value = numberIn(c->value);
        if (!value)
            return false;
        // The charge with id "3" is priced by floor whether its text is "0" or "1". Otherwise "0"
        // is per unit of area and "1" per picked flat, so 500 for 3 flats gives 1500.
        std::optional<double> a;
        if (floorRiseCharge)
            a = floorRise(*value);
        else if (calculated == QLatin1String("0"))
            a = readArea() ? std::optional<double>(*area * *value) : std::nullopt;
        else
            a = *value * matching.size();
        if (!a)
            return false;
        const bool joinsValue = *c->collected == QLatin1String("0");
        const QString gst = c->charges_gst.value_or(QString());
        // Only a charge kept out of the value gets its own GST here, because the GST on the total
        // below covers the ones that join it: 100000 at 18 becomes 118000.
        if (!joinsValue && !gst.isEmpty()) {
            const auto g = parseNumber(gst);
            if (!g)
                return false;
            *a += *a * *g / 100;
        }
        out.totalOtherCharges += *a;
        if (joinsValue)
            s += *a;
        amounts.append({c, doubleText(*a)});
    }
    out.totalOtherChargesText = currencyFormat(out.totalOtherCharges);

    const auto stampPercent = [&]() { return numberIn(f.percentages->stamp_durty); };
    // The stamp duty on basis `b`; false when a number is missing.
    auto stampDuty = [&](double b) -> bool {
        out.stampDutyValue = 0;
        if (out.stampDutyOn) {
            const auto p = stampPercent();
            if (!p)
                return false;
            out.stampDutyValue = b * *p / 100;
        }
        out.stampDutyValueText = doubleText(out.stampDutyValue);
        return true;
    };
    auto basis = [&](double total) -> std::optional<double> {
        // With the box off, an unreadable market value must not stop the recalculation, so a
        // harmless number is handed back.
        if (!out.stampDutyOn)
            return 0.0; // not used
        if (out.stampDutyBasis == 0) {
            const auto written = moneyNumber(out.agreementValue);
            return written ? std::optional<double>(*written + s) : std::nullopt;
        }
        if (out.stampDutyBasis == 1)
            return moneyNumber(out.marketValue);
        return total;
    };

    // A written agreement value wins over the rate, so a new rate takes effect only while the
    // agreement text is empty.
    const QString v = withoutAll(f.agreementValue, {u"\u20B9", u",", u" "});
    if (v.isEmpty() && f.rate.isEmpty()) {
        out.totalValue = s;
    } else if (v.isEmpty()) {
        const auto r = moneyNumber(f.rate);
        if (!r || !readArea())
            return false;
        // A rate of "4,500" on "1000 SqFt" gives 4500000; joining charges of 50000 make the total
        // 4550000.
        const double flatValue = *r * *area;
        out.agreementValue = currencyFormat(flatValue);
        const double t = flatValue + s;
        const auto b = basis(t);
        if (!b || !stampDuty(*b))
            return false;
        out.totalValue = t;
    } else {
        const auto value = parseNumber(v);
        if (!value || !readArea())
            return false;
        // The other direction: 4500000 on 1000 gives a rate of 4500.
        out.rate = currencyFormat(*value / *area);
        const double t = *value + s;
        out.agreementValue = currencyFormat(*value);
        const auto b = basis(t);
        if (!b || !stampDuty(*b))
            return false;
        out.totalValue = t;
    }

    const auto gstPer = numberIn(f.percentages->gst_per);
    const auto g = parseNumber(f.gstPercent.trimmed());
    if (!gstPer || !g)
        return false;
    out.defaultGstValue = out.totalValue * *gstPer / 100;
    out.gstValue = out.totalValue * *g / 100;

    // A lease drops the sale total for the yearly value, so GST is taken again on that: 120000 a
    // year gives 10000 a month.
    if (f.isLease()) {
        const auto yearly = parseNumber(f.yearlyLease);
        if (!yearly)
            return false;
        out.totalValue = *yearly;
        out.monthlyLease = fixedText(*yearly / 12, 2);
        out.gstValue = out.totalValue * *g / 100;
    }

    // No failure can follow from here on, so the shared charge objects may now be written.
    for (const auto &[charge, text] : std::as_const(amounts))
        charge->total_value = text;
    f = std::move(out);
    return true;
}

QString chosenChargeNames(const BookingFigures &f)
{
    QStringList names;
    for (const QList<CustomCharge *> *list : {&f.addedCharges, &f.oneTimeCharges})
        for (const CustomCharge *c : *list)
            if (c && isChosen(*c))
                names << c->name.value_or(QString());
    return names.join(QStringLiteral(", "));
}

bool toggleTds(BookingFigures &f)
{
    // A missing percentage counts as 0, while one that is present but no number leaves the box as
    // it was.
    const QString p = f.percentages ? f.percentages->tds_percentage.value_or(QStringLiteral("0")) : QStringLiteral("0");
    const auto percent = parseNumber(p);
    if (!percent)
        return false;
    if (f.isLease()) {
        f.tdsOn = !f.tdsOn;
        f.tdsValue = f.totalValue * *percent / 100;
        return true;
    }
    if (f.agreementValue.isEmpty())
        return false;
    const auto value = parseNumber(withoutAll(f.agreementValue, {u"\u20B9", u","}));
    if (!value)
        return false;
    f.tdsValue = *value * *percent / 100;
    f.tdsOn = !f.tdsOn;
    return true;
}

void toggleLeaseStampDuty(BookingFigures &f)
{
    f.stampDutyOn = !f.stampDutyOn;
    // Without a readable percentage the box still flips and the duty keeps its former value.
    const auto p = f.percentages ? numberIn(f.percentages->stamp_durty) : std::nullopt;
    if (p)
        f.stampDutyValue = f.totalValue * *p / 100;
}

} // namespace orvane::booking
