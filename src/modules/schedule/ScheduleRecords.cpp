/*
 * Turns the date texts of the schedule's server records into days, checks them, and builds the
 * drawer rows written as JSON. The checkDates overloads walk a response and return the first bad
 * date with its path, or nothing. The date getters report no error but fall back to a sentinel or
 * to no value, so wrong text is told apart from unset text only by the checks. A drawer row is
 * filled from a PmsStructure by fromActivity, and jsonOf later turns its days back into text.
 */
#include "modules/schedule/ScheduleRecords.h"

#include "core/JsonText.h"

namespace orvane::schedule {

namespace {

// dateOr already replaces empty text; value_or also covers text that is not a date, so callers get
// whenEmpty in both cases.
QDate dateWithDefault(const std::optional<QString> &text, const QDate &whenEmpty)
{
    return dateOr(text, whenEmpty).value_or(whenEmpty);
}

// For dates where unset must stay visible: gives no value instead of a sentinel, for empty and for
// unreadable text alike.
std::optional<QDate> optionalDate(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return readDate(*text);
}

// Checks of one date text: an allowed empty text, or a date.
struct DateCheck {
    QString where;
    // Holds the first failure. Each check is skipped once it is set, so a run of checks can be
    // written without testing in between.
    std::optional<QString> error;
    void emptyOk(const char *key, const std::optional<QString> &text)
    {
        // None, "" and blank text pass; "abc" for min_date gives "min_date: not a date" behind the
        // path in where.
        if (!error && text && !text->trimmed().isEmpty() && !readDate(*text))
            error = where + QLatin1String(key) + QLatin1String(": not a date");
    }
    // Present values must be date text (empty text is not a date).
    void strict(const char *key, const std::optional<QString> &text)
    {
        // None passes, but "" fails, since readDate gives nothing for it.
        if (!error && text && !readDate(*text))
            error = where + QLatin1String(key) + QLatin1String(": not a date");
    }
    void remarks(const QList<RemarkList> &list)
    {
        // A remark has no optional date: an empty created_at fails like any other wrong text.
        for (const RemarkList &r : list)
            if (!error && !readDate(r.created_at))
                error = where + QLatin1String("remark_list.created_at: not a date");
    }
};

// Checks an activity before its children and goes down depth first, adding one "details." per
// level. A bad min_date two levels down is reported as "details.details.min_date: not a date".
std::optional<QString> checkActivity(const PmsStructure &p, const QString &where)
{
    DateCheck c{where, std::nullopt};
    c.emptyOk("pms_start_date", p.pms_start_date);
    c.emptyOk("pms_end_date", p.pms_end_date);
    c.emptyOk("parent_start_date", p.parent_start_date);
    c.emptyOk("parent_end_date", p.parent_end_date);
    c.emptyOk("min_date", p.min_date);
    c.emptyOk("max_date", p.max_date);
    c.emptyOk("cms_original_start_date", p.cms_original_start_date);
    c.emptyOk("cms_original_end_date", p.cms_original_end_date);
    c.remarks(p.remark_list);
    if (c.error)
        return c.error;
    for (const PmsStructure &child : p.details)
        if (auto e = checkActivity(child, where + QStringLiteral("details.")))
            return e;
    return std::nullopt;
}

// Runs the checkDates overload that fits the item type and puts the list's key before the error,
// as in "pms_structure.details.min_date: not a date". It stops at the first failing item and does
// not give its position.
template <class List>
std::optional<QString> checkAll(const List &list, const char *key)
{
    for (const auto &item : list)
        if (auto e = checkDates(item))
            return QLatin1String(key) + QLatin1Char('.') + *e;
    return std::nullopt;
}

} // namespace

QDateTime RemarkList::createdAt() const
{
    const QDateTime dt = detail::parseDateTime(created_at.trimmed());
    return dt;
}

QDate PmsStructure::startDate() const { return dateWithDefault(pms_start_date, noStartDate()); }
QDate PmsStructure::endDate() const { return dateWithDefault(pms_end_date, noEndDate()); }
// The defaults of min and max are swapped against start and end: an unset minimum is the latest
// day and an unset maximum the earliest. Any day between the sentinels is then below the one and
// above the other, so a comparison replaces both.
QDate PmsStructure::minDate() const { return dateWithDefault(min_date, noEndDate()); }
QDate PmsStructure::maxDate() const { return dateWithDefault(max_date, noStartDate()); }
std::optional<QDate> PmsStructure::parentStartDate() const { return optionalDate(parent_start_date); }
std::optional<QDate> PmsStructure::cmsOriginalStartDate() const { return optionalDate(cms_original_start_date); }
std::optional<QDate> PmsStructure::cmsOriginalEndDate() const { return optionalDate(cms_original_end_date); }

// The first entry counts as the current work order. The pointer leads into this record's own list,
// so it holds only while the record lives and the list is unchanged.
const WorkOrderList *PmsStructure::currentWorkOrder() const
{
    if (!work_order_details || work_order_details->isEmpty())
        return nullptr;
    return &work_order_details->first();
}

std::optional<QDate> ProjectPmsInfo::startDate() const { return optionalDate(project_pms_start_date); }
std::optional<QDate> ProjectPmsInfo::endDate() const { return optionalDate(project_pms_end_date); }

QDate AddedPmsList::startDate() const { return dateWithDefault(pms_start_date, noStartDate()); }
QDate AddedPmsList::endDate() const { return dateWithDefault(pms_end_date, noEndDate()); }
// Swapped defaults as in PmsStructure, so both kinds of record compare alike.
QDate AddedPmsList::minDate() const { return dateWithDefault(min_date, noEndDate()); }
QDate AddedPmsList::maxDate() const { return dateWithDefault(max_date, noStartDate()); }
std::optional<QDate> AddedPmsList::cmsOriginalStartDate() const { return optionalDate(cms_original_start_date); }
std::optional<QDate> AddedPmsList::cmsOriginalEndDate() const { return optionalDate(cms_original_end_date); }

std::optional<QString> checkDates(const PmsStructure &p) { return checkActivity(p, QString()); }

std::optional<QString> checkDates(const AddedPmsList &a)
{
    DateCheck c{QString(), std::nullopt};
    c.emptyOk("pms_start_date", a.pms_start_date);
    c.emptyOk("pms_end_date", a.pms_end_date);
    c.emptyOk("cms_original_start_date", a.cms_original_start_date);
    c.emptyOk("cms_original_end_date", a.cms_original_end_date);
    c.emptyOk("min_date", a.min_date);
    c.emptyOk("max_date", a.max_date);
    c.remarks(a.remark_list);
    return c.error;
}

std::optional<QString> checkDates(const ResponseProjectSchedule &r)
{
    DateCheck c{QString(), std::nullopt};
    c.strict("pms_start_date", r.pms_start_date);
    c.strict("pms_end_date", r.pms_end_date);
    for (const ProjectPmsInfo &info : r.project_pms_info) {
        // The path is set before the checks of each entry. An error already found keeps its text,
        // because the path was copied into it when the check failed.
        c.where = QStringLiteral("project_pms_info.");
        c.strict("project_pms_start_date", info.project_pms_start_date);
        c.strict("project_pms_end_date", info.project_pms_end_date);
        c.strict("project_pms_updated_at", info.project_pms_updated_at);
        c.strict("project_pms_created_at", info.project_pms_created_at);
    }
    // The response's own dates and project info are settled before the activities are walked, so
    // their errors are reported first.
    if (c.error)
        return c.error;
    return checkAll(r.pms_structure, "pms_structure");
}

std::optional<QString> checkDates(const ResponseAddPmsResponse &r)
{
    DateCheck c{QString(), std::nullopt};
    c.strict("pms_start_date", r.pms_start_date);
    c.strict("pms_end_date", r.pms_end_date);
    if (c.error)
        return c.error;
    // Changed activities are checked before added ones; if both hold a bad date, the one in
    // change_data is returned.
    if (auto e = checkAll(r.change_data, "change_data"))
        return e;
    return checkAll(r.added_pms_list, "added_pms_list");
}

std::optional<QString> checkDates(const UpdateExistingDrawerResponse &r)
{
    DateCheck c{QString(), std::nullopt};
    c.strict("pms_start_date", r.pms_start_date);
    c.strict("pms_end_date", r.pms_end_date);
    if (c.error)
        return c.error;
    if (auto e = checkAll(r.change_data, "change_data"))
        return e;
    return checkAll(r.added_pms_list, "added_pms_list");
}

std::optional<QString> checkDates(const UpdateProjectPmsInfoResponse &r)
{
    DateCheck c{QString(), std::nullopt};
    c.strict("pms_start_date", r.pms_start_date);
    c.strict("pms_end_date", r.pms_end_date);
    return c.error;
}

std::optional<QString> checkDates(const ResponseDuplicatePmsResponse &r) { return checkAll(r.final_data, "final_data"); }
std::optional<QString> checkDates(const ResponseDeletePmsResponse &r) { return checkAll(r.change_data, "change_data"); }

// Copies an activity into a drawer row. With clearSentinels an unset start or end becomes no
// value; without it the row carries 1 January 2000 or 1 January 2101 as a day.
DupliacateDataPms DupliacateDataPms::fromActivity(const PmsStructure &p, bool clearSentinels)
{
    DupliacateDataPms d;
    d.mstPmsId = p.mst_pms_id;
    d.pmsCategoryName = p.pms_category_name;
    d.parentIdFk = p.parent_id_fk;
    d.pmsOrderNo = p.pms_order_no;
    d.pmsColorCode = p.pms_color_code;
    d.pmsStartDate = p.startDate();
    d.pmsEndDate = p.endDate();
    if (clearSentinels) {
        if (d.pmsStartDate == noStartDate())
            d.pmsStartDate.reset();
        if (d.pmsEndDate == noEndDate())
            d.pmsEndDate.reset();
    }
    // Minimum and maximum keep their sentinels even with clearSentinels; jsonOf blanks them when
    // the row is written.
    d.minDate = p.minDate();
    d.maxDate = p.maxDate();
    d.projectPmsIdFk = p.project_pms_id_fk;
    d.totalDays = p.pms_total_days;
    d.loadedTotalDays = p.pms_total_days;
    d.pms_color_code = p.pms_color_code;
    d.parentStartDate = p.parentStartDate();
    return d;
}

namespace {
// The JSON form of a drawer row, in the order the server reads it.
struct DupliacateDataPmsJson {
    Text pms_color_code;
    Text mstPmsId;
    Text pmsCategoryName;
    Text parentIdFk;
    Text pmsOrderNo;
    Text pmsColorCode;
    QString pmsStartDate;
    QString pmsEndDate;
    QString maxDate;
    QString minDate;
    Text projectPmsIdFk;
    Text parentStartDate;
    static constexpr auto fields()
    {
        using J = DupliacateDataPmsJson;
        // The colour code is written under two keys, pms_color_code and pmsColorCode, each from
        // its own member of the row.
        return std::tuple{field("pms_color_code", &J::pms_color_code), field("mstPmsId", &J::mstPmsId),
                          field("pmsCategoryName", &J::pmsCategoryName), field("parentIdFk", &J::parentIdFk),
                          field("pmsOrderNo", &J::pmsOrderNo), field("pmsColorCode", &J::pmsColorCode),
                          field("pmsStartDate", &J::pmsStartDate), field("pmsEndDate", &J::pmsEndDate),
                          field("maxDate", &J::maxDate), field("minDate", &J::minDate),
                          field("projectPmsIdFk", &J::projectPmsIdFk), field("parentStartDate", &J::parentStartDate)};
    }
};

// Gives empty text for no value and for the one day that means unset in this field; other valid
// days are written in ISO form. With 1 January 2101 as unset, that day gives "" and 5 March 2024
// gives "2024-03-05".
QString unlessEqual(const std::optional<QDate> &d, const QDate &unset)
{
    return d && *d != unset ? isoDate(*d) : QString();
}

DupliacateDataPmsJson jsonOf(const DupliacateDataPms &d)
{
    DupliacateDataPmsJson j;
    j.pms_color_code = d.pms_color_code;
    j.mstPmsId = d.mstPmsId;
    j.pmsCategoryName = d.pmsCategoryName;
    j.parentIdFk = d.parentIdFk;
    j.pmsOrderNo = d.pmsOrderNo;
    j.pmsColorCode = d.pmsColorCode;
    j.pmsStartDate = unlessEqual(d.pmsStartDate, noStartDate());
    j.pmsEndDate = unlessEqual(d.pmsEndDate, noEndDate());
    // The unset days must match the defaults of maxDate and minDate. With the two exchanged, an
    // unset maximum would go out as "2000-01-01".
    j.maxDate = unlessEqual(d.maxDate, noStartDate());
    j.minDate = unlessEqual(d.minDate, noEndDate());
    j.projectPmsIdFk = d.projectPmsIdFk;
    // Unlike the four days above, a missing parent start leaves the member untouched instead of
    // setting empty text.
    if (d.parentStartDate)
        j.parentStartDate = isoDate(*d.parentStartDate);
    return j;
}
} // namespace

QByteArray DupliacateDataPms::toJsonText() const { return orvane::toJsonText(jsonOf(*this)); }

// Uses jsonOf for every row, so a row in a list has the same form as one written alone, and the
// rows keep their order.
QByteArray DupliacateDataPms::listJsonText(const QList<DupliacateDataPms> &rows)
{
    QList<DupliacateDataPmsJson> out;
    out.reserve(rows.size());
    for (const DupliacateDataPms &r : rows)
        out << jsonOf(r);
    return orvane::toJsonText(out);
}

} // namespace orvane::schedule
