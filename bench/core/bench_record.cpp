// Parsing a long list answer through the record engine, against decoding the
// same body with QJsonDocument alone. The engine decodes first, so the ratio is
// what the field tables cost on top of the JSON parser.
//
//   bench_record [runs] [records]      (defaults: 15 runs, 5000 records)

#include "core/Envelope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace orvane;

namespace {

// The innermost of three nested records: OrderList holds OrderRow, which holds a list of these.
// The strings in fields() have to match the keys makeBody writes.
struct MaterialLine {
    std::optional<QString> material_id;
    QString material_name;
    QString quantity;
    QString unit;
    static constexpr auto fields()
    {
        // quantity carries AnyText because makeBody sends it as a bare JSON number (10, 15, 20)
        // while the member is a QString.
        return std::tuple{field("material_id", &MaterialLine::material_id),
                          field("material_name", &MaterialLine::material_name),
                          field("quantity", &MaterialLine::quantity, AnyText),
                          field("unit", &MaterialLine::unit)};
    }
};

// A purchase-order row as the list screens receive it: mostly text, a few
// optional members, a number sent as text, a flag, a date and a nested list.
struct OrderRow {
    std::optional<QString> po_id;
    QString po_number;
    QString vendor_name;
    QString vendor_mobile;
    QString project_name;
    QString towar_name;
    // Null in every third row (i = 0, 3, 6), so the timing covers both an empty and a filled
    // optional.
    std::optional<QString> status;
    QString amount;
    QString gst_amount;
    std::optional<QString> remark;
    QString approved_by;
    QString is_active;
    QDateTime created_at;
    bool is_signed = false;
    QList<MaterialLine> material_list;
    static constexpr auto fields()
    {
        // A new member needs an entry here and a key in makeBody, or it adds nothing to the
        // measured cost. amount arrives as a bare number and gst_amount as quoted text; both end
        // up in a QString.
        return std::tuple{field("po_id", &OrderRow::po_id),
                          field("po_number", &OrderRow::po_number),
                          field("vendor_name", &OrderRow::vendor_name),
                          field("vendor_mobile", &OrderRow::vendor_mobile),
                          field("project_name", &OrderRow::project_name),
                          field("towar_name", &OrderRow::towar_name),
                          field("status", &OrderRow::status),
                          field("amount", &OrderRow::amount, AnyText),
                          field("gst_amount", &OrderRow::gst_amount, AnyText),
                          field("remark", &OrderRow::remark),
                          field("approved_by", &OrderRow::approved_by),
                          field("is_active", &OrderRow::is_active),
                          field("created_at", &OrderRow::created_at),
                          field("is_signed", &OrderRow::is_signed),
                          field("material_list", &OrderRow::material_list, OrEmpty)};
    }
};

struct OrderList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<OrderRow> po_list;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &OrderList::error_code), field("msg", &OrderList::msg),
                          field("offset", &OrderList::offset), field("po_list", &OrderList::po_list, Required)};
    }
};

// Joins the JSON by hand and escapes nothing, so text added here must be free of quotes and
// backslashes. Row 1, for example, gets amount 125017, gst_amount "22503.06", status "Pending",
// is_signed true and the date 2024-03-11.
QByteArray makeBody(int records)
{
    QByteArray out = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"Record found\",\"offset\":\"" +
                     QByteArray::number(records) + "\",\"po_list\":[";
    for (int i = 0; i < records; ++i) {
        if (i)
            out += ',';
        const QByteArray n = QByteArray::number(i);
        // The day is 10 + i % 18, so it runs from 10 to 27: two digits without padding, and a real
        // March date in every row.
        out += "{\"po_id\":\"" + n + "\",\"po_number\":\"PO/2024/" + n +
               "\",\"vendor_name\":\"Shree Ganesh Cement Suppliers\",\"vendor_mobile\":\"98" + QByteArray::number(10000000 + i) +
               "\",\"project_name\":\"Orchid Heights Phase " + QByteArray::number(i % 7) +
               "\",\"towar_name\":\"Tower " + QByteArray::number(i % 4) +
               "\",\"status\":" + (i % 3 ? QByteArray("\"Pending\"") : QByteArray("null")) +
               ",\"amount\":" + QByteArray::number(125000 + i * 17) +
               ",\"gst_amount\":\"" + QByteArray::number((125000 + i * 17) * 0.18, 'f', 2) +
               "\",\"remark\":\"Deliver before the slab casting of level " + QByteArray::number(i % 30) +
               "\",\"approved_by\":\"Site Engineer\",\"is_active\":\"1\",\"created_at\":\"2024-03-" +
               QByteArray::number(10 + i % 18) + " 10:20:30\",\"is_signed\":" + (i % 2 ? "true" : "false") +
               ",\"material_list\":[";
        // main checks that the last row has exactly three materials, so a change to this count
        // must be made there too.
        for (int m = 0; m < 3; ++m) {
            if (m)
                out += ',';
            out += "{\"material_id\":\"" + QByteArray::number(m + 1) + "\",\"material_name\":\"" +
                   (m == 0 ? QByteArray("OPC 53 Grade Cement") : m == 1 ? QByteArray("TMT Bar 12 mm") : QByteArray("River Sand")) +
                   "\",\"quantity\":" + QByteArray::number(10 + m * 5) + ",\"unit\":\"" +
                   (m == 0 ? QByteArray("Bag") : m == 1 ? QByteArray("Kg") : QByteArray("Brass")) + "\"}";
        }
        out += "]}";
    }
    out += "]}}";
    return out;
}

// Times f by itself on each run and takes the middle of the sorted times, so one slow run hardly
// moves the result. For 15 runs that is index 7; for an even count it is the upper of the two
// middle values. runs must be at least 1, because at() needs an element to return.
template <class F>
double medianMs(int runs, F &&f)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and qMax turns that into one run, which keeps
    // medianMs from an empty list.
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 15;
    const int records = argc > 2 ? qMax(1, atoi(argv[2])) : 5000;
    // Built once, outside the timed calls, so both sides parse the same bytes and the building is
    // not measured.
    const QByteArray body = makeBody(records);

    // Both sides once before timing, and a check that the engine read everything.
    const auto check = parseEnvelope<OrderList>(body);
    // The order of the tests matters: records is at least 1, so once the size matches, last() has
    // a row to return.
    if (!check || check->po_list.size() != records || check->po_list.last().material_list.size() != 3) {
        std::fprintf(stderr, "bench_record: the engine did not read the body: %s\n", qPrintable(check.error()));
        return 1;
    }
    (void)QJsonDocument::fromJson(body);

    // Both timed lambdas add to this sum and the end of main reads it, so the parse results count
    // as used and the work cannot be dropped as dead code.
    qsizetype sink = 0;
    const double bare = medianMs(runs, [&] { sink += QJsonDocument::fromJson(body).object().size(); });
    // The result is dereferenced without a test because the same body was already parsed
    // successfully above.
    const double engine = medianMs(runs, [&] { sink += parseEnvelope<OrderList>(body)->po_list.size(); });
    const double ratio = engine / bare;

    QTextStream out(stdout);
    out << "bench_record: " << records << " records (" << body.size() / 1024 << " KiB), median of " << runs << " runs\n";
    out << "  record engine           " << QString::number(engine, 'f', 2) << " ms\n";
    out << "  QJsonDocument::fromJson " << QString::number(bare, 'f', 2) << " ms\n";
    // Missing the goal changes this text but not the exit code.
    out << "  ratio " << QString::number(ratio, 'f', 2) << " (goal <= 1.50)" << (ratio <= 1.5 ? "" : "  ABOVE GOAL") << "\n";
    if (sink == 42)
        out << "";
    return 0;
}
