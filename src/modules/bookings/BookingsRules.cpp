/*
 * Turns booking records into what the screens show: labelled lines, headings, status words, sums
 * and document addresses. The functions keep no state and work from their arguments, except that
 * document addresses also depend on Settings. bookingCard and buyerRowLines put their lines
 * together in display order from the small text helpers, which keeps amounts and parking alike in
 * both places. Server codes are compared as text, and where a function chooses by code its last
 * return takes whatever no test matched, so a new code silently gets that default until a test is
 * added.
 */
#include "modules/bookings/BookingsRules.h"

#include "core/Format.h"
#include "core/Settings.h"

namespace orvane::bookings {

// Folds an absent text into an empty one. Code that must tell them apart, such as plainAmountText,
// looks at the optional itself.
QString textOf(const std::optional<QString> &t) { return t.value_or(QString()); }

QString amountText(const std::optional<QString> &amount) { return currencyFormatText(amount); }

QString plainAmountText(const std::optional<QString> &amount)
{
    // An absent amount counts as 0, while text that parseNumber rejects shows "-", so an
    // unreadable figure does not pass for zero.
    if (!amount)
        return currencyFormatWothoutSymbol(0);
    const auto v = parseNumber(*amount);
    return v ? currencyFormatWothoutSymbol(*v) : QStringLiteral("-");
}

// Sales requests have no test of their own and get "0" from the last return. In listTitle the last
// return belongs to reserved inventory instead, so a new kind needs a test in both functions.
QString listStatus(const QString &kind)
{
    if (kind == kSoldInventory)
        return QStringLiteral("1");
    if (kind == kReserve)
        return QStringLiteral("3");
    return QStringLiteral("0");
}

QString listTitle(const QString &kind)
{
    if (kind == kSalesRequest)
        return QStringLiteral("SALES REQUEST");
    if (kind == kSoldInventory)
        return QStringLiteral("SOLD INVENTORY");
    return QStringLiteral("RESERVED INVENTORY");
}

// An absent optional is unequal to every text, so a booking without a funding type reads "(Bank
// Funding)", as does any code other than "0" and "2".
QString bookingFundingText(const std::optional<QString> &fundingType)
{
    if (fundingType == QStringLiteral("0"))
        return QStringLiteral("(Self Funding)");
    if (fundingType == QStringLiteral("2"))
        return QStringLiteral("(Sell to Asset)");
    return QStringLiteral("(Bank Funding)");
}

// Code "2" has no wording of its own here: it reads "(Bank Funding)" in a buyer row but "(Sell to
// Asset)" on a booking card.
QString buyerFundingText(const std::optional<QString> &fundingType)
{
    return fundingType == QStringLiteral("0") ? QStringLiteral("(Self Funding)") : QStringLiteral("(Bank Funding)");
}

bool isLease(const FlatBuyerRequest &b) { return b.flat_booking_type == QStringLiteral("1"); }

QString parkingText(const FlatBuyerRequest &b)
{
    QStringList serials;
    // value_or returns a list by value, and the range-for keeps that temporary alive until the
    // loop ends. An absent list simply gives no passes.
    for (const auto &p : b.parking_list.value_or(QList<sales::ParkingList>{}))
        serials << textOf(p.parking_serial_no);
    const QString joined = serials.join(QStringLiteral(", "));
    // The test is on the joined text, not on the number of entries, so a single parking entry
    // without a serial also shows the count alone.
    if (joined.isEmpty())
        return textOf(b.no_of_parking);
    return textOf(b.no_of_parking) + QStringLiteral(" (") + joined + QStringLiteral(")");
}

QString unitText(const FlatBuyerRequest &b)
{
    QStringList units;
    for (const auto &f : b.selected_flat.value_or(QList<sales::FlatList>{}))
        units << textOf(f.inventry_flat_name) + QStringLiteral(" (") + textOf(f.flat_area) + QStringLiteral(" Sq.ft)");
    // A booking with no selected flat gives an empty text.
    return units.join(QStringLiteral(", "));
}

QString cardDate(const QDateTime &date) { return englishDate(date, QStringLiteral("dd MMM yyyy")); }

QString nameWithDate(const std::optional<QString> &name, const std::optional<QDateTime> &date)
{
    QString out = textOf(name) + QLatin1Char(' ');
    // A date that is present but invalid is treated like no date.
    if (date && date->isValid())
        out += QLatin1Char('(') + cardDate(*date) + QLatin1Char(')');
    return out;
}

namespace {

// Returns a copy of the first element, or a default T when the list is absent or empty, so callers
// can read a field without testing the list first.
template <class T>
T firstOf(const std::optional<QList<T>> &list)
{
    return list && !list->isEmpty() ? list->first() : T{};
}

QString totalNote(bool incl) { return incl ? QStringLiteral("(Incl. GST)") : QStringLiteral("(Excl. GST)"); }

} // namespace

// Builds one of two cards. Membership flag "1" gives a fixed list of nine lines and returns early,
// leaving the icon, tag and link flags false. Otherwise the lines are appended in display order,
// some of them under a condition, so moving a statement moves the line on the card.
BookingCard bookingCard(const FlatBuyerRequest &b, const QString &kind, bool gst, const QString &membershipFlag)
{
    BookingCard c;
    const QString total = amountText(gst ? b.flat_total_value_with_gst : b.flat_total_without_gst);
    if (membershipFlag == QLatin1String("1")) {
        // Asked separately because firstOf hides whether a member was there. The remark and the
        // approver come from the booking, yet they are shown just when it has member details.
        const bool member = b.member_details && !b.member_details->isEmpty();
        const MemberDetail m = firstOf(b.member_details);
        // The empty braces in the middle are the line's note, and the accent keeps its default,
        // Plain.
        c.lines = {{QStringLiteral("Membership No."), {}, textOf(b.flat_buyer_order_no)},
                   {QStringLiteral("Membership Name."), {}, textOf(b.flat_buyer_name)},
                   {QStringLiteral("Membership Amt."), totalNote(gst), total},
                   {QStringLiteral("Unit."), {}, textOf(firstOf(b.selected_flat).inventry_flat_name)},
                   {QStringLiteral("Spouse Name."), {}, textOf(m.spouse_name)},
                   {QStringLiteral("Requested By"), {}, textOf(b.flat_requested_by_name)},
                   {QStringLiteral("Membership Period."), {}, textOf(m.member_ship_period)},
                   {QStringLiteral("Remark."), {}, member ? textOf(b.flat_booking_remark) : QString()},
                   {QStringLiteral("Approved By."), {}, member ? textOf(b.flat_approved_by_name) : QString()}};
        return c;
    }
    const bool lease = isLease(b);
    c.contactIcons = true;
    // Tests for presence alone; the form of the address is not checked.
    c.mailActive = !textOf(b.flat_buyer_email).isEmpty();
    c.leaseTag = lease;
    c.tenantMark = b.tenant_id_fk != QStringLiteral("0"); // absent or any other value: a tenant's booking
    c.penaltyLink = b.penalty_flag == QStringLiteral("1");
    c.viewDocs = kind == kSoldInventory;
    c.lines << CardLine{QStringLiteral("Booking No."), {}, textOf(b.flat_buyer_order_no) + QLatin1Char(' ') + bookingFundingText(b.flat_funding_type)}
            << CardLine{QStringLiteral("Buyer's Name"), {}, textOf(b.flat_buyer_name)};
    if (!textOf(b.broker_name).isEmpty())
        c.lines << CardLine{QStringLiteral("Broker Name"), {}, textOf(b.broker_name)};
    c.lines << CardLine{lease ? QStringLiteral("Total Lease Value") : QStringLiteral("Total Flat Value"), totalNote(gst || lease), total};
    // The value for GST purposes comes from its own field, flat_total_value, and is not derived
    // from the total above it.
    if (gst)
        c.lines << CardLine{lease ? QStringLiteral("Lease Value") : QStringLiteral("Flat Value"), QStringLiteral("(As Per GST Payable)"),
                            amountText(b.flat_total_value)};
    c.lines << CardLine{QStringLiteral("Unit"), {}, unitText(b)} << CardLine{QStringLiteral("No. of Parking"), {}, parkingText(b)}
            << CardLine{QStringLiteral("Requested By"), {}, nameWithDate(b.flat_requested_by_name, b.flat_request_date)};
    if (!lease)
        c.lines << CardLine{QStringLiteral("Reserved By"), {}, nameWithDate(b.flat_reserved_by_name, b.reserved_date)};
    c.lines << CardLine{QStringLiteral("Remark"), {}, textOf(b.flat_booking_remark)};
    // The server's "--" is passed through alone, because nameWithDate would add a space and, with
    // a valid approval date, a text like "-- (05 Mar 2026)".
    const QString approved = b.flat_approved_by_name == QStringLiteral("--") ? QStringLiteral("--")
                                                                             : nameWithDate(b.flat_approved_by_name, b.flat_approved_date);
    c.lines << CardLine{QStringLiteral("Approved By"), {}, approved};
    if (b.buyer_flat_status == QStringLiteral("4"))
        c.lines << CardLine{QStringLiteral("Status"), {}, QStringLiteral("Cancellation Request"), CardLine::Red};
    // The reason does not depend on status "4", so either line can appear without the other.
    // Trimming serves the test alone, and the text is shown as it came.
    if (!textOf(b.request_cancelation_res).trimmed().isEmpty())
        c.lines << CardLine{QStringLiteral("Cancellation Reason"), {}, textOf(b.request_cancelation_res)};
    return c;
}

CardTarget cardTarget(const FlatBuyerRequest &b, const QString &kind)
{
    // Tested before the lease check, so a reserved lease opens the booking form and not the lease
    // preview.
    if (kind == kReserve)
        return CardTarget::BookingForm;
    return isLease(b) ? CardTarget::LeasePreview : CardTarget::BookingDetails;
}

// Type ids other than "1", "2" and "3" count as payment to receive. buyerRowLines falls back the
// same way for its label, so change the two together.
QString buyersHeading(const QString &typeId)
{
    if (typeId == QLatin1String("1"))
        return QStringLiteral("TOTAL SOLD ");
    if (typeId == QLatin1String("2"))
        return QStringLiteral("PAYMENT RECEIVED");
    if (typeId == QLatin1String("3"))
        return QStringLiteral("PAYMENT OVERDUE");
    return QStringLiteral("PAYMENT TO RECEIVE");
}

// Leaner than the booking card: no lease wording, broker or reservation line, no dates beside
// names, and the unit is the booking's own flat name without areas.
QList<CardLine> buyerRowLines(const FlatBuyerRequest &b, const QString &typeId, bool gst)
{
    QList<CardLine> lines;
    lines << CardLine{QStringLiteral("Booking No."), {}, textOf(b.flat_buyer_order_no) + QLatin1Char(' ') + buyerFundingText(b.flat_funding_type)}
          << CardLine{QStringLiteral("Buyer's Name"), {}, textOf(b.flat_buyer_name)}
          << CardLine{QStringLiteral("Total Flat Value"), totalNote(gst), amountText(gst ? b.flat_total_value_with_gst : b.flat_total_without_gst)};
    if (gst)
        lines << CardLine{QStringLiteral("Flat Value"), QStringLiteral("(As Per GST Payable)"), amountText(b.flat_total_value)};
    // Type "1" lists total sales and has no payment line. For the others the amount comes from
    // show_value whichever label is chosen, so the label has to match the list that was asked for.
    if (typeId != QLatin1String("1")) {
        const QString label = typeId == QLatin1String("2")   ? QStringLiteral("Payment Received")
                              : typeId == QLatin1String("3") ? QStringLiteral("Payment Overdue")
                                                             : QStringLiteral("Payment to Receive");
        lines << CardLine{label, {}, amountText(b.show_value)};
    }
    lines << CardLine{QStringLiteral("Unit"), {}, textOf(b.inventry_flat_name)}
          << CardLine{QStringLiteral("No. of Parking"), {}, parkingText(b)}
          << CardLine{QStringLiteral("Requested By"), {}, textOf(b.flat_requested_by_name)}
          << CardLine{QStringLiteral("Remark"), {}, textOf(b.flat_booking_remark)}
          << CardLine{QStringLiteral("Approved By"), {}, textOf(b.flat_approved_by_name)};
    if (b.buyer_flat_status == QStringLiteral("4"))
        lines << CardLine{QStringLiteral("Status"), {}, QStringLiteral("Cancellation Request"), CardLine::Red};
    if (!textOf(b.request_cancelation_res).trimmed().isEmpty())
        lines << CardLine{QStringLiteral("Cancellation Reason"), {}, textOf(b.request_cancelation_res)};
    return lines;
}

// Position decides, not content. Groups [a, b], [c] and [d] give a, b as added to the flat value
// and c, d as one-time charges. An empty first group still takes the first place, and with no
// groups both lists stay empty.
ChargeSplit splitCharges(const CustomChargeGroups &groups)
{
    ChargeSplit s;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i == 0)
            s.addedToFlatValue = groups.at(0);
        else
            s.oneTime += groups.at(i);
    }
    return s;
}

QString oneTimeAmountText(const std::optional<QString> &amount)
{
    if (!amount || amount->isEmpty())
        return QStringLiteral("\u20B90");
    return amountText(amount);
}

QString totalValueText(const std::optional<QString> &handed, const FlatBuyerRequest &b)
{
    if (handed && !handed->isEmpty())
        return amountText(handed);
    // There is no GST argument here, so the fallback is the total without GST.
    return amountText(b.flat_total_without_gst.value_or(QStringLiteral("0")));
}

QString penaltyStatusWord(const std::optional<QString> &status)
{
    const QString s = textOf(status);
    if (s == QLatin1String("0"))
        return QStringLiteral("Pending");
    if (s == QLatin1String("1"))
        return QStringLiteral("Approved");
    if (s == QLatin1String("2"))
        return QStringLiteral("Hold");
    if (s == QLatin1String("3"))
        return QStringLiteral("Rejected");
    // An unknown or absent status gives an empty text.
    return {};
}

// Approved and rejected are final. Pending and on hold can still change, and so can a penalty
// whose status is absent or unknown.
bool penaltyCanChange(const std::optional<QString> &status)
{
    return status != QStringLiteral("1") && status != QStringLiteral("3");
}

// Meant for a status that has just been set: "0" would read as declined too, since that is the
// last return.
QString penaltyResultMessage(const QString &status)
{
    if (status == QLatin1String("1"))
        return QStringLiteral("Payment approved successfully.");
    if (status == QLatin1String("2"))
        return QStringLiteral("Payment has been hold.");
    return QStringLiteral("Payment has been declined.");
}

// Type "1" balances "100", "" and "50" beside a type "2" balance of "70" give 150. If the "50"
// were "x", there would be no total at all. With no stage that counts, the result is 0, not
// nothing.
std::optional<double> redTotal(const QList<CashFlowList> &stages)
{
    double sum = 0;
    for (const CashFlowList &s : stages) {
        // The emptiness test also covers an absent balance, which makes the dereference below
        // valid; keep it ahead of the parse.
        if (s.cash_flow_payment_type != QStringLiteral("1") || textOf(s.balance).isEmpty())
            continue;
        const auto v = parseNumber(*s.balance);
        // Gives up instead of skipping the stage, because a partial sum would look like a complete
        // one.
        if (!v)
            return std::nullopt;
        sum += *v;
    }
    return sum;
}

QString formatDate(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return {};
    // Takes the day in the date's own time zone, without conversion. Day and month are padded to
    // two digits, so 5 March 2026 becomes "05-03-2026".
    const QDate d = date->date();
    return QStringLiteral("%1-%2-%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}

QString stageDateText(const CashFlowList &stage)
{
    // The completed date is tried first, and the estimate is used when formatDate finds no valid
    // completion date.
    if (const QString end = formatDate(stage.end_date); !end.isEmpty())
        return QStringLiteral("(Compl. ") + end + QLatin1Char(')');
    if (const QString start = formatDate(stage.start_date); !start.isEmpty())
        return QStringLiteral("(Est. ") + start + QLatin1Char(')');
    return {};
}

QStringList documentTiles(const QString &kind, const QString &plotFlag)
{
    // The tenant kind is tested before the plot flag, so a tenant gets these six tiles whatever
    // the flag says.
    if (kind == kTenantKind)
        return {QStringLiteral("Allotment Letter"), QStringLiteral("Consent"), QStringLiteral("PAAA"),
                QStringLiteral("Identity Proof"), QStringLiteral("TOT"), QStringLiteral("Compensation Receipt")};
    if (plotFlag == QLatin1String("1"))
        return {QStringLiteral("Allotment Letter"), QStringLiteral("Demand Notes"), QStringLiteral("Invoices")};
    return {QStringLiteral("Allotment Letter"), QStringLiteral("Custom Charges"), QStringLiteral("Demand Notes"),
            QStringLiteral("Invoices"), QStringLiteral("Bank Letter"), QStringLiteral("Architectural Certificate"),
            QStringLiteral("Possession Letter")};
}

std::optional<QUrl> serverAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // Validity is not enough, since a relative text such as "letter.pdf" is a valid URL too.
    // Asking for a host rules such names out.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

// The text after the last "." decides the folder: "a.b.pdf" counts as pdf, and a name without a
// "." is compared whole.
QUrl bookingDocumentAddress(const QString &kind, const QString &fileName)
{
    // The server files a note by the last piece after a "." written exactly
    // "pdf": X.PDF lives with the pictures (though it opens as a PDF).
    if (fileName.section(QLatin1Char('.'), -1) != QLatin1String("pdf"))
        return Settings::instance().mediaUrl(QStringLiteral("images/invoice"), fileName);
    // The kind must be exactly "Demand" for the demand note folder; any other text is treated as
    // an invoice.
    return Settings::instance().mediaUrl(kind == QLatin1String("Demand") ? QStringLiteral("sell-demand-note") : QStringLiteral("sell-invoice"),
                                         fileName);
}

} // namespace orvane::bookings
