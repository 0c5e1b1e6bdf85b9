/*
 * Turns one report and its accompanying texts into the body of a save, preview or generation
 * request. A key list from DprFieldOrders goes to dprFields, which asks dprValue for each key;
 * dprValue finds a function in one shared table and runs it on the report. dprMultipart then
 * copies the finished fields into a body and appends the picked files. A new key therefore needs
 * two entries, one in each order that sends it and one in the table.
 */
#include "DprPayload.h"

#include "DprVariant.h"
#include "core/Format.h"
#include "net/NetworkHandler.h"
#include "net/UploadContentType.h"
#include "ui/DocumentOpener.h"

#include <QFileInfo>
#include <QHash>
#include <functional>
#include <limits>

namespace orvane::dpr {

DprFieldOrders DprFieldOrders::rcc()
{
    // The three lists are not interchangeable: dpr_status is only in save, fluter only in preview
    // and temporary_file_name only in generate, while preview has no project_dpr_id and save no
    // drp_contract_progress_json.
    DprFieldOrders o;
    o.save = {"user_id", "project_id", "towar_id", "project_dpr_id", "remark", "dpr_status", "consultant_json",
              "total_man_power", "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date",
              "drp_activity_json", "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement", "visitors",
              "dpr_today_activity", "dpr_yesterday_activity", "dpr_staff", "dpr_stock_list"};
    // Preview spells the activities key dpr_activity_json where the other two use
    // drp_activity_json. The second difficulties key ends in a space that belongs to the key and
    // has its own table entry; trimming it would name the same key twice.
    o.preview = {"user_id", "project_id", "towar_id", "remark", "consultant_json", "total_man_power",
                 "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date", "dpr_activity_json",
                 "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement", "dpr_today_activity",
                 "dpr_yesterday_activity", "dpr_difficulti_requirement ", "fluter", "drp_contract_progress_json",
                 "visitors", "dpr_staff", "dpr_stock_list"};
    o.generate = {"project_dpr_id", "user_id", "project_id", "towar_id", "remark", "consultant_json",
                  "total_man_power", "drp_work_json", "drp_labour_json", "slab_id", "slab_no", "dpr_date",
                  "drp_activity_json", "work_type", "drp_order_delivered_json", "dpr_difficulti_requirement",
                  "dpr_today_activity", "dpr_yesterday_activity", "temporary_file_name",
                  "drp_contract_progress_json", "dpr_staff", "dpr_stock_list", "visitors"};
    return o;
}

// Takes off blanks, sign and prefix by hand, checks what is left, converts it unsigned and applies
// the sign last. For example " -0x10 " becomes "-0x10", then "0x10", then "10" in base 16, which
// is 16, and the result is -16. "1.5", "1 2" and "--3" all give 0.
qint64 labourCount(const QString &value)
{
    QString t = value.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    // The size test leaves a bare "0x" in base 10, where the x is then rejected and the result is
    // 0.
    if (t.size() > 2 && t.at(0) == QLatin1Char('0') && (t.at(1) == QLatin1Char('x') || t.at(1) == QLatin1Char('X'))) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty())
        return 0;
    // Only digits of the base: no second sign, no blanks inside, no point.
    for (const QChar c : t) {
        // isDigit also accepts the digits of other scripts, so the code point is limited to ASCII
        // as well.
        const bool digit = c.isDigit() && c.unicode() < 128;
        const bool hex = base == 16 && ((c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                                        || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
        if (!digit && !hex)
            return 0;
    }
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return 0;
    // A qint64 reaches one further below zero than above it: 9223372036854775808 is accepted with
    // a minus sign and counts 0 without one.
    const qulonglong limit = negative ? qulonglong(std::numeric_limits<qint64>::max()) + 1
                                      : qulonglong(std::numeric_limits<qint64>::max());
    if (magnitude > limit)
        return 0; // too large to be read as a number
    // The negation is done in unsigned arithmetic, because the largest negative magnitude has no
    // positive qint64 to negate.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

QString totalManPower(const QList<CustomType> &labour)
{
    // Values "12", "", "3.5" and "0x10" add up as 12 + 0 + 16 and give "28"; an empty list gives
    // "0".
    qint64 sum = 0;
    for (const CustomType &c : labour)
        if (!c.value.isEmpty())
            sum += labourCount(c.value);
    return QString::number(sum);
}

// Takes the calendar day in the date's own time zone, without converting to UTC or local time
// first.
QString dprDateText(const QDateTime &date) { return englishDate(date.date(), QString::fromLatin1(kWireDate)); }

namespace {

QString jsonOf(const auto &value) { return QString::fromUtf8(toJsonText(value)); }

using ValueOf = std::function<QString(const DprReport &, const DprTexts &)>;

const QHash<QString, ValueOf> &payloadValues()
{
    // Built once, on the first call, and shared by all later ones. The functions capture nothing
    // and receive the report and texts as arguments, so no data of an earlier report can stay in
    // the table.
    static const QHash<QString, ValueOf> values = [] {
        QHash<QString, ValueOf> v;
        v.insert(QStringLiteral("user_id"), [](const DprReport &, const DprTexts &t) { return t.userId; });
        v.insert(QStringLiteral("project_id"), [](const DprReport &r, const DprTexts &) { return r.projectId; });
        v.insert(QStringLiteral("towar_id"), [](const DprReport &r, const DprTexts &) { return r.towarId; });
        v.insert(QStringLiteral("project_dpr_id"), [](const DprReport &r, const DprTexts &) { return r.projectDprId; });
        v.insert(QStringLiteral("remark"), [](const DprReport &, const DprTexts &) { return QString(); });
        v.insert(QStringLiteral("dpr_status"), [](const DprReport &, const DprTexts &) { return QStringLiteral("0"); });
        v.insert(QStringLiteral("consultant_json"),
                 [](const DprReport &r, const DprTexts &) { return jsonOf(r.chosenContractors()); });
        v.insert(QStringLiteral("total_man_power"),
                 [](const DprReport &r, const DprTexts &) { return totalManPower(r.customTypeList); });
        v.insert(QStringLiteral("drp_work_json"), [](const DprReport &r, const DprTexts &) { return jsonOf(r.workProgressList); });
        v.insert(QStringLiteral("drp_labour_json"), [](const DprReport &r, const DprTexts &) { return jsonOf(r.customTypeList); });
        v.insert(QStringLiteral("slab_id"), [](const DprReport &r, const DprTexts &) { return r.slabId; });
        v.insert(QStringLiteral("slab_no"), [](const DprReport &r, const DprTexts &) { return r.slabNo; });
        v.insert(QStringLiteral("dpr_date"), [](const DprReport &, const DprTexts &t) { return t.dprDate; });
        // One function serves both spellings of the key, so preview and the other requests send
        // the same activities. An unset activityList gives the JSON word null, while a set one
        // goes through chosenActivities even if nothing in it is chosen.
        const ValueOf activities = [](const DprReport &r, const DprTexts &) {
            return r.activityList ? jsonOf(r.chosenActivities()) : QStringLiteral("null");
        };
        v.insert(QStringLiteral("drp_activity_json"), activities);
        v.insert(QStringLiteral("dpr_activity_json"), activities);
        v.insert(QStringLiteral("work_type"), [](const DprReport &, const DprTexts &t) { return t.workType; });
        v.insert(QStringLiteral("drp_order_delivered_json"),
                 [](const DprReport &r, const DprTexts &) { return jsonOf(r.orderDeliveredList); });
        const ValueOf difficulties = [](const DprReport &, const DprTexts &t) { return t.difficulties; };
        v.insert(QStringLiteral("dpr_difficulti_requirement"), difficulties);
        v.insert(QStringLiteral("dpr_difficulti_requirement "), difficulties);
        v.insert(QStringLiteral("visitors"), [](const DprReport &, const DprTexts &t) { return t.visitors; });
        v.insert(QStringLiteral("dpr_today_activity"),
                 [](const DprReport &r, const DprTexts &) { return jsonOf(r.todayPlanActivityList); });
        v.insert(QStringLiteral("dpr_yesterday_activity"),
                 [](const DprReport &r, const DprTexts &) { return jsonOf(r.dprYesterdayActivityList); });
        // Only a missing list gives null; a list that is present but empty is still written as a
        // list.
        v.insert(QStringLiteral("dpr_staff"), [](const DprReport &, const DprTexts &t) {
            return t.staff ? jsonOf(*t.staff) : QStringLiteral("null");
        });
        v.insert(QStringLiteral("dpr_stock_list"), [](const DprReport &r, const DprTexts &) { return jsonOf(r.dprStockList); });
        v.insert(QStringLiteral("fluter"), [](const DprReport &, const DprTexts &) { return QStringLiteral("1"); });
        v.insert(QStringLiteral("drp_contract_progress_json"),
                 [](const DprReport &r, const DprTexts &) { return jsonOf(r.contractProgressList); });
        v.insert(QStringLiteral("temporary_file_name"),
                 [](const DprReport &, const DprTexts &t) { return t.temporaryFileName; });
        return v;
    }();
    return values;
}

} // namespace

// An unknown key gives an empty string and no error, so a misspelling in an order list goes into
// the request as an empty field. Both calls return the same static table, which is what makes
// comparing their iterators valid.
QString dprValue(const QString &key, const DprReport &report, const DprTexts &texts)
{
    const auto it = payloadValues().constFind(key);
    return it == payloadValues().constEnd() ? QString() : (*it)(report, texts);
}

FormFields dprFields(const QStringList &order, const DprReport &report, const DprTexts &texts)
{
    FormFields f;
    for (const QString &key : order)
        f.set(key, dprValue(key, report, texts));
    return f;
}

// Only the file name is tested, so a folder cannot decide the kind: "clips.mp4/a.jpg" is judged as
// "a.jpg" and goes as an image.
QString dprFilePartName(const QString &path)
{
    return ui::DocumentOpener::isVideo(QFileInfo(path).fileName()) ? QStringLiteral("drpuploadvedio[]")
                                                                    : QStringLiteral("drpuploadimg[]");
}

// Stops at the first file that cannot be added. By then the body already holds all fields and the
// earlier files, so after false the caller must not send it.
bool dprMultipart(const FormFields &fields, const QStringList &pickedFiles, MultipartBody &out)
{
    for (const auto &[key, value] : fields.items())
        out.addField(key, value);
    for (const QString &path : pickedFiles)
        if (!out.addLocalFile(dprFilePartName(path), path, uploadContentType(path)))
            return false;
    return true;
}

} // namespace orvane::dpr
