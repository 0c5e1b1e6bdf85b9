/*
 * Reads the answer with the plot payments and adds a date check to the general JSON reading: one
 * invalid date fails the whole answer.
 */
#include "modules/legal/VaultRecords.h"

namespace orvane::legal {

Result<GetAcquisitionList> getAcquisitionListFromJson(const QByteArray &body)
{
    auto r = fromJsonText<GetAcquisitionList>(body);
    // An envelope without a Response is returned as it is, so the caller must test Response too.
    if (!r || !r->Response)
        return r;
    // A date-time text the parser rejects makes the whole answer unreadable.
    const QList<PlotPayemntList> &rows = r->Response->plotPayemntList;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PlotPayemntList &p = rows.at(i);
        for (const auto *d : {&p.plot_payment_date, &p.created_at, &p.updated_at})
            if (d->has_value() && !(*d)->isValid())
                return Result<GetAcquisitionList>::failure(QStringLiteral("Response.plotPayemntList[%1]: unreadable date").arg(i));
    }
    return r;
}

} // namespace orvane::legal
