// The sales records as the server sends them and as the client writes them
// back: the booking record with its buyers, membership, charges and parking,
// the sales-home, flat-status, parking, plot, brochure and broker answers.

#include "TestMain.h"

#include "modules/sales/BrokerRecords.h"
#include "modules/sales/FlatBuyerRequest.h"
#include "modules/sales/FlatStatusRecords.h"
#include "modules/sales/PlotRecords.h"
#include "modules/sales/SalesHomeRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace orvane;
using namespace orvane::sales;

namespace {

// The keys of the record's JSON text in the order written.
QStringList writtenKeys(const QByteArray &json)
{
    // A text that does not open as an object gives an empty list, and a walk that stops early
    // gives a short one, so either shows up as a mismatch in the caller's comparison.
    QStringList keys;
    detail::JsonCursor c(json);
    if (!c.enterObject())
        return keys;
    // The flag is declared outside the loop because one flag has to span the whole object.
    bool first = true;
    while (c.nextMember(first) > 0) {
        keys << QString::fromUtf8(c.key().data(), qsizetype(c.key().size()));
        // nextMember leaves the cursor in front of the member's value; the value must be passed
        // over before the next key can be read.
        c.skipValue();
    }
    return keys;
}

// The text of the value at a dotted path ("Response.order_list.0.id") of a
// compact JSON text, as written (keys in their written order).
QByteArray textAt(const QByteArray &json, const QString &path)
{
    detail::JsonCursor c(json);
    // Splitting an empty text would give one empty step and a search for a member named "". The
    // empty path therefore becomes no steps at all, and the whole text is returned.
    const QStringList steps = path.isEmpty() ? QStringList() : path.split(QLatin1Char('.'));
    for (const QString &step : steps) {
        bool isIndex = false;
        // A step that reads as an integer is taken as a list index, so a member whose name is a
        // number cannot be reached by a path.
        const int index = step.toInt(&isIndex);
        // Each step enters a new object or list, so the flag starts afresh here.
        bool first = true;
        bool found = false;
        if (isIndex) {
            if (!c.enterArray())
                return "<no list>";
            // For index 1, element 0 is skipped and the loop breaks with the cursor at the start
            // of element 1, ready for the next step or for the final slice.
            for (int i = 0; c.nextElement(first) > 0; ++i) {
                if (i == index) {
                    found = true;
                    break;
                }
                c.skipValue();
            }
        } else {
            if (!c.enterObject())
                return "<no object>";
            while (c.nextMember(first) > 0) {
                if (QString::fromUtf8(c.key().data(), qsizetype(c.key().size())) == step) {
                    found = true;
                    // Leaving before skipValue keeps the cursor on the value that belongs to the
                    // matched key.
                    break;
                }
                c.skipValue();
            }
        }
        // The marker is not valid JSON, so it cannot equal a proper expected value, and the failed
        // comparison names the step that was not found.
        if (!found)
            return "<missing " + step.toUtf8() + ">";
    }
    // The value is cut out of the original bytes between the two cursor positions instead of being
    // rebuilt. Key order and number spelling stay exactly as written, and the returned array holds
    // its own copy.
    const char *start = c.position();
    c.skipValue();
    return QByteArray(start, c.position() - start);
}

// Every parser of the module, by name: the record written back as JSON text, or the failure.
Result<QByteArray> parseWith(const QString &parser, const QByteArray &body)
{
    // Each parser returns a result of a different record type. This generic lambda brings them all
    // to one type: an error is passed on unchanged, a record is written back as text. The return
    // type is spelled out so that both branches convert to it.
    auto written = [](const auto &r) -> Result<QByteArray> {
        if (!r)
            return Result<QByteArray>::failure(r.error());
        return toJsonText(r.value());
    };
    // From here to "charge" the body is the bare record itself, so paths in the rows start at one
    // of its own keys.
    if (parser == QLatin1String("booking"))
        return written(fromJsonText<FlatBuyerRequest>(body));
    if (parser == QLatin1String("buyer"))
        return written(fromJsonText<FlatBuyerInfo>(body));
    if (parser == QLatin1String("member"))
        return written(fromJsonText<MemberDetail>(body));
    if (parser == QLatin1String("podium"))
        return written(fromJsonText<PodiumList>(body));
    if (parser == QLatin1String("flat"))
        return written(fromJsonText<FlatList>(body));
    if (parser == QLatin1String("charge"))
        return written(fromJsonText<CustomCharge>(body));
    // From here on the body is a whole server answer, so paths in the rows start at Response.
    if (parser == QLatin1String("home"))
        return written(home::getProjectBuyerInventoryFromJson(body));
    if (parser == QLatin1String("flatstatus"))
        return written(flatstatus::flatStatusFromJson(body));
    if (parser == QLatin1String("parking"))
        return written(getParkingByFlatFromJson(body));
    if (parser == QLatin1String("plots"))
        return written(plotlisting::getPlotListingFromJson(body));
    if (parser == QLatin1String("plotimages"))
        return written(plotimages::plotdrawingimagesFromJson(body));
    if (parser == QLatin1String("brochure"))
        return written(brochurePlanFromJson(body));
    if (parser == QLatin1String("brokers"))
        return written(brokerlist::getBrokerListFromJson(body));
    if (parser == QLatin1String("payments"))
        return written(brokerpayments::getBrokerListFromJson(body));
    if (parser == QLatin1String("meetings"))
        return written(brokerMettingDetailModalFromJson(body));
    if (parser == QLatin1String("partnerbuyers"))
        return written(getBrokerDetailsFromJson(body));
    if (parser == QLatin1String("cashflow"))
        return written(caseFlowBuyerListFromJson(body));
    // An unknown name is a failure like any other. A row that expects failure must therefore spell
    // its parser name exactly, or it passes without reaching a parser.
    return Result<QByteArray>::failure(QStringLiteral("no parser ") + parser);
}

// The order is the order in which the booking record writes its keys, and the spellings, such as
// finshing_type and buyer_flat_upated_at, are compared as they stand. penalty_flag is left out
// because it is read but not written. A key added to the written record needs its entry here at
// the same position, and the count of 75 changed with it.
const char *kBookingKeys[] = {
    "flat_buyer_id", "project_id_fk", "flat_id_fk", "user_id_fk", "show_value", "flat_buyer_name", "flat_buyer_name_1",
    "flat_buyer_number", "flat_buyer_email", "flat_area", "flat_rate_cal", "flat_value", "podium_id_fk", "no_of_parking",
    "flat_brokerage_value", "flat_stamp_duty_value", "flat_stamp_duty_actual_value", "flat_gst_value", "flat_total_value",
    "finshing_type", "flat_buyer_payement_type", "flat_approved_by_id", "buyer_flat_status", "buyer_flat_upated_at",
    "buyer_flat_create_at", "flat_buyer_order_no", "flat_buyer_serial_no", "flat_request_date", "flat_approved_date",
    "flat_allot_letter", "flag_investor", "aadhar_no", "pan_no", "flat_gst_percentage", "flat_stump_percentage",
    "flat_tds_percentage", "flat_total_without_gst", "flat_buyer_address1", "flat_buyer_address2", "flat_auto_email_send",
    "request_cancelation_res", "broker_id_fk", "broker_percentage", "flat_aadhar_doc", "flat_pan_doc", "broker_gst_per",
    "broker_gst_value", "broker_total", "flat_buyer_doc_upload_status", "flat_buyer_towar_id_fk", "flat_market_value",
    "flag_stump_cal", "flat_funding_type", "flat_booking_remark", "bank_id_fk", "inventry_flat_name",
    "flat_approved_by_name", "broker_name", "gst_flat_total_value", "custom_charges", "broker_total_paid", "parking_list",
    "selected_flat", "doc_upload", "flat_requested_by_name", "re_approved_reson", "flat_total_value_with_gst",
    "member_details", "reserved_date", "flat_reserved_by_name", "buyer_contact_details", "mobile_number", "tenant_id_fk",
    "flat_tds_value", "flat_booking_type"};

} // namespace

// Qt Test runs the private slots as tests, except that records_data is called first to fill the
// table from which records is run once per row. The tests share no state, so they can be run
// singly or in another order.
class TstSalesRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bookingKeysInOrder()
    {
        // The same list serves twice: to build the body that is read, and as the expected order of
        // what is written.
        QStringList expected;
        for (const char *k : kBookingKeys)
            expected << QString::fromLatin1(k);
        // Checking the table first separates a slip in the table from a change in the writer.
        QCOMPARE(expected.size(), 75);
        // Read with every key (penalty_flag too), written with 75 and never penalty_flag.
        QByteArray body = "{";
        // Each entry ends in a comma; the penalty_flag member added after the loop closes the
        // object without a dangling one. All 75 values are null, which also shows that a null is
        // accepted for each of these keys, the lists included.
        for (const char *k : kBookingKeys)
            body += QByteArray("\"") + k + "\":null,";
        body += "\"penalty_flag\":\"1\"}";
        const auto read = fromJsonText<FlatBuyerRequest>(body);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read->penalty_flag, std::optional<QString>(QStringLiteral("1")));
        // String lists compare element by element, so a moved key fails here just as a missing one
        // does.
        QCOMPARE(writtenKeys(toJsonText(read.value())), expected);
        // An empty record: 75 nulls, the five lists included.
        const QByteArray empty = toJsonText(FlatBuyerRequest{});
        QCOMPARE(writtenKeys(empty), expected);
        // QJsonObject does not keep the written order, which is why the order is checked through
        // writtenKeys. Here it serves to count distinct keys and to look at their values.
        const QJsonObject o = QJsonDocument::fromJson(empty).object();
        QCOMPARE(o.size(), 75);
        // A record built in code writes its lists as null, while one read from "{}" writes them as
        // [], as the row on absent lists shows. The two are not interchangeable on the way back to
        // the server.
        for (auto it = o.begin(); it != o.end(); ++it)
            QVERIFY2(it.value().isNull(), qPrintable(it.key()));
    }

    // One row per rule: what a parser makes of a body, as the value written back at a path.
    void records_data()
    {
        // The columns must keep the order and types of the values streamed in the row helper, and
        // their names are the ones fetched in records.
        QTest::addColumn<QString>("parser");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("expected");
        // Failing rows leave out path and expected, since records returns before using them. The
        // byte arrays are compared exactly, so expected must be compact JSON with the keys in
        // written order.
        auto row = [](const char *name, const char *parser, const QByteArray &body, bool ok, const char *path = "",
                      const QByteArray &expected = {}) {
            QTest::newRow(name) << QString::fromLatin1(parser) << body << ok << QString::fromLatin1(path) << expected;
        };
        // The booking record.
        row("booking: date and time with a blank", "booking", "{\"buyer_flat_create_at\":\"2024-03-05 10:20:30\"}", true,
            "buyer_flat_create_at", "\"2024-03-05T10:20:30.000\"");
        // 10:20:30 less the offset of 5 hours 30 minutes is 04:50:30 UTC. A time that came without
        // a zone, as in the row above, is written without the Z and is not shifted.
        row("booking: zoned time written in UTC with Z", "booking", "{\"buyer_flat_upated_at\":\"2024-03-05T10:20:30+05:30\"}",
            true, "buyer_flat_upated_at", "\"2024-03-05T04:50:30.000Z\"");
        // The missing time is filled in as midnight.
        row("booking: date alone", "booking", "{\"flat_approved_date\":\"2024-03-05\"}", true, "flat_approved_date",
            "\"2024-03-05T00:00:00.000\"");
        // Empty text counts as absent for the reservation and request dates only among the dates
        // tried here; the approval and creation dates below reject it. A shared date reader must
        // keep the two behaviours apart.
        row("booking: empty reservation date is absent", "booking", "{\"reserved_date\":\"\"}", true, "reserved_date", "null");
        row("booking: empty request date is absent", "booking", "{\"flat_request_date\":\"\"}", true, "flat_request_date", "null");
        // The fraction is padded to three digits, so .5 becomes .500.
        row("booking: request date with a fraction", "booking", "{\"flat_request_date\":\"2024-03-05T10:20:30.5\"}", true,
            "flat_request_date", "\"2024-03-05T10:20:30.500\"");
        row("booking: empty approval date fails", "booking", "{\"flat_approved_date\":\"\"}", false);
        row("booking: empty creation date fails", "booking", "{\"buyer_flat_create_at\":\"\"}", false);
        // The leniency for this field covers the empty text alone; other text must still be a
        // date.
        row("booking: reservation date that is no date fails", "booking", "{\"reserved_date\":\"soon\"}", false);
        // Counts and flags travel as text. A JSON number or boolean is refused rather than
        // converted.
        row("booking: number of parkings as a number fails", "booking", "{\"no_of_parking\":2}", false);
        row("booking: a flag as a boolean fails", "booking", "{\"flag_investor\":true}", false);
        // Reading turns an absent or null list into an empty one, so code that works on a read
        // record can tell no difference between the two.
        row("booking: lists absent are empty once read", "booking", "{}", true, "parking_list", "[]");
        row("booking: lists null are empty too", "booking", "{\"member_details\":null}", true, "member_details", "[]");
        // The outer list holds groups and each group holds charges. The empty second group
        // survives as [], and the keys missing from the charge come back as null in their fixed
        // places.
        row("booking: charge groups keep their shape", "booking",
            "{\"custom_charges\":[[{\"id\":\"1\",\"name\":\"Club\",\"selected\":\"true\",\"total_value\":\"50000\"}],[]]}", true,
            "custom_charges",
            "[[{\"id\":\"1\",\"charges_id\":null,\"name\":\"Club\",\"value\":null,\"calculated\":null,\"collected\":null,\"charges_gst\":null,\"selected\":\"true\",\"total_value\":\"50000\",\"unit\":null}],[]]");
        // A null in place of the whole list is accepted, but a null inside it is not: each element
        // has to be a list.
        row("booking: a charge group that is null fails", "booking", "{\"custom_charges\":[[],null]}", false);
        row("booking: a charge group that is a record fails", "booking", "{\"custom_charges\":[{\"id\":\"1\"}]}", false);
        row("booking: a parking slot that is text fails", "booking", "{\"parking_list\":[\"P1\"]}", false);
        // A buyer's missing texts become "", unlike the booking's own missing texts, which stay
        // null.
        row("booking: buyers read with their defaults", "booking", "{\"buyer_contact_details\":[{\"buyer_name\":\"Rohan\"}]}",
            true, "buyer_contact_details.0.gstno", "\"\"");
        // The flat's mark is a real boolean, whereas the mark of a charge or a parking slot is
        // text.
        row("booking: the selected flat keeps its boolean mark", "booking", "{\"selected_flat\":[{\"flat_id\":\"9\",\"isSelected\":true}]}",
            true, "selected_flat.0.isSelected", "true");
        row("booking: unknown keys are ignored", "booking", "{\"surprise\":5,\"flat_buyer_id\":\"77\"}", true, "flat_buyer_id",
            "\"77\"");
        // The empty path compares the whole record, which fixes both the defaults and the key
        // order.
        row("buyer: an empty object gives 18 empty texts", "buyer", "{}", true, "",
            "{\"id\":\"\",\"buyer_name\":\"\",\"mobile_number\":\"\",\"emailid\":\"\",\"address\":\"\",\"address1\":\"\",\"address2\":\"\",\"flatNo\":\"\",\"flat_id\":\"\",\"flatArea\":\"\",\"bank_name\":\"\",\"bank_account_holder_name\":\"\",\"bank_account_no\":\"\",\"bank_ifsc\":\"\",\"bank_branch\":\"\",\"pan\":\"\",\"aadhar\":\"\",\"gstno\":\"\"}");
        row("buyer: a number fails", "buyer", "{\"flatArea\":950}", false);
        // The birth date is in a form the date fields are not shown to accept and comes back
        // character for character, while the creation time beside it is parsed.
        row("member: dates of birth stay texts", "member", "{\"member_dob\":\"12/04/1988\",\"member_ship_created_at\":\"2024-01-02 09:00:00\"}",
            true, "member_dob", "\"12/04/1988\"");
        row("member: empty creation time fails", "member", "{\"member_ship_created_at\":\"\"}", false);
        // The flat-list records.
        row("podium: no available count reads as 0", "podium", "{\"flat_name\":\"P1\"}", true, "available", "\"0\"");
        row("podium: available as a number fails", "podium", "{\"available\":3}", false);
        // Only the mark falls back to an empty text; the other missing keys of the slot stay null.
        row("podium: a slot without a mark reads as not chosen", "podium", "{\"parking_list\":[{\"mst_parking_id\":\"5\"}]}", true,
            "parking_list.0",
            "{\"parking_serial_no\":null,\"mst_parking_id\":\"5\",\"selected\":\"\",\"inventry_allocated_id\":null,\"parking_is_allocated\":null}");
        row("flat: the mark as text fails", "flat", "{\"isSelected\":\"true\"}", false);
        row("flat: no parking list is written as []", "flat", "{}", true, "parking_list", "[]");
        // The body puts selected last, yet it is written between charges_gst and total_value: the
        // order comes from the record, not from the input.
        row("charge: written with selected as the eighth key", "charge",
            "{\"id\":\"1\",\"charges_id\":\"3\",\"name\":\"Floor rise\",\"value\":\"50\",\"calculated\":\"0\",\"collected\":\"0\",\"charges_gst\":\"\",\"total_value\":\"9000\",\"unit\":\"per Sq.ft.\",\"selected\":\"false\"}",
            true, "",
            "{\"id\":\"1\",\"charges_id\":\"3\",\"name\":\"Floor rise\",\"value\":\"50\",\"calculated\":\"0\",\"collected\":\"0\",\"charges_gst\":\"\",\"selected\":\"false\",\"total_value\":\"9000\",\"unit\":\"per Sq.ft.\"}");
        // The sales home.
        row("home: a body of error_code alone", "home", "{\"Response\":{\"error_code\":\"0\"}}", true, "Response",
            "{\"error_code\":\"0\",\"msg\":null,\"order_list\":[],\"project_buyer_list\":null,\"flat_buyer_request\":[],\"sale_acc_tab\":null,\"show_leads\":null,\"sales_plot_flag\":null,\"broker_list\":[],\"towar_list\":[],\"member_ship_form\":null,\"download_link\":null}");
        // Absent and null Response both read successfully as no Response, so callers must test for
        // it before use. The plot listing is stricter and fails.
        row("home: no Response", "home", "{}", true, "Response", "null");
        row("home: Response null", "home", "{\"Response\":null}", true, "Response", "null");
        row("home: error_code as a number fails", "home", "{\"Response\":{\"error_code\":0}}", false);
        row("home: order_list as text fails", "home", "{\"Response\":{\"order_list\":\"x\"}}", false);
        row("home: configurations null are empty", "home", "{\"Response\":{\"project_buyer_list\":{\"flat_configuration_avg\":null}}}",
            true, "Response.project_buyer_list.flat_configuration_avg", "[]");
        // The projects and figures are shared with the overview's sales card, which
        // takes null elements; the sales home does not.
        row("home: a null tower of a project fails", "home",
            "{\"Response\":{\"order_list\":[{\"id\":\"1\",\"towar_list\":[{\"towar_id\":\"201\"},null]}]}}", false);
        row("home: a null configuration fails", "home",
            "{\"Response\":{\"project_buyer_list\":{\"flat_configuration_avg\":[null]}}}", false);
        row("home: a null tower fails", "home", "{\"Response\":{\"towar_list\":[null]}}", false);
        // These elements are kept as plain JSON of any kind and are not checked as booking
        // records, so even a text and a number pass.
        row("home: raw bookings come back as they were read", "home",
            "{\"Response\":{\"flat_buyer_request\":[{\"a\":[1,true,null]},\"x\",3]}}", true, "Response.flat_buyer_request",
            "[{\"a\":[1,true,null]},\"x\",3]");
        // The flat status.
        row("flat status: an empty object has no Response", "flatstatus", "{}", true, "Response", "null");
        row("flat status: an empty Response", "flatstatus", "{\"Response\":{}}", true, "Response",
            "{\"error_code\":null,\"msg\":null,\"flat_available_list\":[],\"user_id\":null,\"tenent_list\":[],\"podium_list\":[]}");
        // A missing record stays null, while a missing list, as in the next row, becomes empty.
        // Floor details must be tested before their units are reached.
        row("flat status: a floor without details", "flatstatus", "{\"Response\":{\"flat_available_list\":[{}]}}", true,
            "Response.flat_available_list.0.floor_details", "null");
        row("flat status: a floor without units", "flatstatus",
            "{\"Response\":{\"flat_available_list\":[{\"floor_details\":{\"floor_name\":\"1st\"}}]}}", true,
            "Response.flat_available_list.0.floor_details.flat_details", "[]");
        // The tail 1.1.id picks the second group, then its second charge, whose id is 3.
        row("flat status: a unit keeps two charge groups", "flatstatus",
            "{\"Response\":{\"flat_available_list\":[{\"floor_details\":{\"flat_details\":[{\"custom_charges\":[[{\"id\":\"1\"}],[{\"id\":\"2\"},{\"id\":\"3\"}]]}]}}]}}",
            true, "Response.flat_available_list.0.floor_details.flat_details.0.custom_charges.1.1.id", "\"3\"");
        row("flat status: an area as a number fails", "flatstatus",
            "{\"Response\":{\"flat_available_list\":[{\"floor_details\":{\"flat_details\":[{\"flat_area\":950}]}}]}}", false);
        row("parking: no places", "parking", "{\"Response\":{\"error_code\":\"0\"}}", true, "Response.flat_parking", "[]");
        row("parking: a place that is text fails", "parking", "{\"Response\":{\"flat_parking\":[\"P1\"]}}", false);
        // The plots.
        row("plots: Response is required", "plots", "{}", false);
        // floor_details is the one missing here; an empty plot_details is enough to satisfy its
        // own requirement.
        row("plots: the lists are required", "plots", "{\"Response\":{\"error_code\":\"0\",\"plot_details\":[]}}", false);
        // Both lists of the plot and the outer floor_details are given, so the missing move is
        // what makes the body fail.
        row("plots: a plot without move fails", "plots",
            "{\"Response\":{\"plot_details\":[{\"plot_points\":[],\"flat_details\":[]}],\"floor_details\":[]}}", false);
        // An empty move is enough, and its x and y are written as null. selected is not in the
        // body and comes out as an empty text.
        row("plots: selected written before floor_number", "plots",
            "{\"Response\":{\"plot_details\":[{\"flat_id\":\"7\",\"move\":{},\"plot_points\":[{\"x\":\"1\",\"y\":\"2\"}],\"flat_details\":[],\"floor_number\":\"0\"}],\"floor_details\":[]}}",
            true, "Response.plot_details.0",
            "{\"plot_no\":null,\"flat_id\":\"7\",\"move\":{\"x\":null,\"y\":null},\"plot_points\":[{\"x\":\"1\",\"y\":\"2\"}],\"available_status\":null,\"flat_name\":null,\"inventry_flat_type\":null,\"inventry_flat_name\":null,\"flat_area\":null,\"masonry_id_fk\":null,\"masnory_name\":null,\"selected\":\"\",\"floor_number\":\"0\",\"flat_details\":[]}");
        // The plot is complete this time, so the failure comes from the flat inside it, which has
        // charges but no list of bookings.
        row("plots: a plot flat without bookings fails", "plots",
            "{\"Response\":{\"plot_details\":[{\"move\":{},\"plot_points\":[],\"flat_details\":[{\"custom_charges\":[]}]}],\"floor_details\":[]}}",
            false);
        row("plot images: images are required", "plotimages", "{\"Response\":{\"plot_details\":[{\"name\":\"Plot 7\"}]}}", false);
        // The brochure and the partners.
        row("brochure: no list", "brochure", "{\"Response\":{\"error_code\":\"0\"}}", true, "Response.sell_brochure_plan", "[]");
        row("brochure: a creation time that is no date fails", "brochure",
            "{\"Response\":{\"sell_brochure_plan\":[{\"created_at\":\"yesterday\"}]}}", false);
        // The input has error_code first; the written order puts broker_link ahead of it.
        row("brokers: written with the link first", "brokers", "{\"Response\":{\"error_code\":\"0\",\"broker_link\":\"https://x\"}}",
            true, "Response", "{\"broker_link\":\"https://x\",\"error_code\":\"0\",\"msg\":null,\"broker_list\":[],\"total_bar\":null,\"offset\":null}");
        // An empty text is no date here, as with the booking's creation time.
        row("payments: a request date that is no date fails", "payments",
            "{\"Response\":{\"broker_payment\":[{\"created_at\":\"\"}]}}", false);
        row("meetings: no log", "meetings", "{\"Response\":{\"error_code\":\"0\"}}", true, "Response.broker_meeting_list", "[]");
        row("meetings: an empty creation time fails", "meetings", "{\"Response\":{\"broker_meeting_list\":[{\"created_at\":\"\"}]}}", false);
        row("partner buyers: bookings in a page", "partnerbuyers",
            "{\"Response\":{\"error_code\":\"0\",\"flat_buyer_request\":[{\"flat_buyer_id\":\"5\"}],\"offset\":\"20\"}}", true,
            "Response.flat_buyer_request.0.flat_buyer_id", "\"5\"");
        // The booking's total is a number where text is required. One bad element fails the whole
        // answer instead of being dropped from the list.
        row("cash flow: a booking that fails fails the page", "cashflow",
            "{\"Response\":{\"project_buyer_details_list\":[{\"flat_total_value\":1}]}}", false);
    }
    void records()
    {
        QFETCH(QString, parser);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, path);
        QFETCH(QByteArray, expected);
        const auto written = parseWith(parser, body);
        // Success and failure are both compared with the row. On a mismatch the message is the
        // parser's error, or "read" when a body was accepted that should have failed.
        QVERIFY2(written.ok() == ok, qPrintable(written.ok() ? QStringLiteral("read") : written.error()));
        // A failed result has no value to look into, so rows that expect failure end here.
        if (!ok)
            return;
        QCOMPARE(textAt(written.value(), path), expected);
    }

    // A record read from the answer shares its slots and bookings with the lists that hold them.
    void recordsAreShared()
    {
        // The line break and blanks between the two members are part of the body, so this also
        // reads JSON that is not compact.
        const auto status = flatstatus::flatStatusFromJson(
            "{\"Response\":{\"podium_list\":[{\"parking_list\":[{\"mst_parking_id\":\"5\"}]}],\n"
            "                \"flat_available_list\":[{\"floor_details\":{\"flat_details\":[{\"flat_buyer_details\":[{\"flat_buyer_id\":\"9\"}]}]}}]}}");
        QVERIFY(status.ok());
        const auto podiums = status->Response->podium_list;         // a copy of the list...
        // The new list holds the same slot as the answer, not a second slot with equal contents.
        QList<ParkingSlot> chosen{podiums.first().parking_list.first()}; // ...and of the chosen slots
        chosen.first()->selected = QStringLiteral("true");
        // The change made through the chosen list is seen through the original answer. If copying
        // a list also copied its slots, this mark would be lost.
        QVERIFY(status->Response->podium_list.first().parking_list.first()->isSelected());
        const auto floors = status->Response->flat_available_list;
        const FlatBuyerRequestRef booking = floors.first().floor_details->flat_details.first().firstBooking();
        // The handle is tested before it is used, since a flat may have no booking.
        QVERIFY(booking);
        booking->flat_buyer_name = QStringLiteral("Rohan Mehta");
        // The name is read back through the answer's own lists, not through the copy in floors, so
        // it shows that both lead to one booking.
        QCOMPARE(status->Response->flat_available_list.first().floor_details->flat_details.first().flat_buyer_details.first()->flat_buyer_name,
                 std::optional<QString>(QStringLiteral("Rohan Mehta")));
        // Marking a slot and editing a booking leave the flat's own mark unset.
        QVERIFY(!floors.first().floor_details->flat_details.first().selected);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here,
// after the class definition.
ORVANE_TEST_MAIN(TstSalesRecords)
#include "tst_salesrecords.moc"
