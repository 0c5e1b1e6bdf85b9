/*
 * Reads the server's answers into records and applies the rules that the generic JSON reader does
 * not. Each parser starts with fromJsonText; the list and the stored report are then checked for
 * unreadable dates, and the starting data and the stored report have their selection flags
 * cleared. The preview needs neither step.
 */
#include "DprRecords.h"

namespace orvane::dpr {

namespace {

// A date that was sent but could not be read.
bool unreadableDate(const std::optional<QDateTime> &d) { return d.has_value() && !d->isValid(); }

void clearTicks(QList<Skill> &skills)
{
    for (Skill &s : skills)
        s.isSelected = false;
}

// Clears the ticks of the nested skills too, since each contractor carries its own list.
void clearTicks(QList<ContrctorList> &contractors)
{
    for (ContrctorList &c : contractors) {
        c.isSelected = false;
        clearTicks(c.skill);
    }
}

} // namespace

Result<GetProjectDprList> getProjectDprListFromJson(const QByteArray &body)
{
    auto parsed = fromJsonText<GetProjectDprList>(body);
    // A missing Response is not a failure here, so callers must test for it before reading the
    // rows.
    if (!parsed || !parsed->Response)
        return parsed;
    const QList<ProjctDprList> &rows = parsed->Response->projct_dpr_list;
    // One bad date rejects the whole list; the index counts from zero, so the third row is
    // reported as [2].
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ProjctDprList &r = rows.at(i);
        if (unreadableDate(r.drp_issue_date) || unreadableDate(r.drp_updated_at) || unreadableDate(r.drp_created_at))
            return Result<GetProjectDprList>::failure(
                QStringLiteral("Response.projct_dpr_list[%1]: a date that cannot be read").arg(i));
    }
    return parsed;
}

Result<GetProjectDprContractor> getProjectDprContractorFromJson(const QByteArray &body)
{
    auto parsed = fromJsonText<GetProjectDprContractor>(body);
    if (parsed && parsed->Response) {
        // Must be a reference, so that the flags are cleared in the result being returned.
        ResponseGetProjectDprContractor &r = *parsed.value().Response;
        clearTicks(r.contrctor_list);
        for (MasnoryList &m : r.masnory_list)
            m.isSelected = false;
    }
    return parsed;
}

Result<GetEditDprResponse> getEditDprResponseFromJson(const QByteArray &body)
{
    auto parsed = fromJsonText<GetEditDprResponse>(body);
    if (!parsed || !parsed->Response || !parsed->Response->project_dpr_details)
        return parsed;
    ProjectDprDetails &d = *parsed.value().Response->project_dpr_details;
    if (unreadableDate(d.drp_issue_date) || unreadableDate(d.drp_updated_at) || unreadableDate(d.drp_created_at))
        return Result<GetEditDprResponse>::failure(
            QStringLiteral("Response.project_dpr_details: a date that cannot be read"));
    // Only the flags change; the typed head counts stay as stored.
    clearTicks(d.consultant_json);
    clearTicks(d.dpr_activity_json);
    return parsed;
}

Result<DprPreviewHtml> dprPreviewHtmlFromJson(const QByteArray &body) { return fromJsonText<DprPreviewHtml>(body); }

} // namespace orvane::dpr
