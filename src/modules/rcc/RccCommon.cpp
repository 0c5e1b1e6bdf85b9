/*
 * Turns slab dates into a delay text and failed requests into a message for the user. A refusal
 * prefers the server's own msg and falls back to the general failure text.
 */
#include "modules/rcc/RccCommon.h"

#include "core/Envelope.h"
#include "ui/Alerts.h"
#include "ui/RequestRoad.h"

#include <QDate>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcRcc, "orvane.rcc")

namespace orvane::rcc {

static QDate parseSlabDate(QString text)
{
    // The day's ordinal ending has to go before the parse: "2nd Jan 2024" becomes "2 Jan 2024".
    // Month names are read as English whatever the system's language.
    static const QRegularExpression ordinal(QStringLiteral("(st|nd|rd|th)"));
    text.remove(ordinal);
    return QLocale(QLocale::English).toDate(text.trimmed(), QStringLiteral("d MMM yyyy"));
}

QString getDelayText(const QString &estimatedDate, const QString &completedDate)
{
    const QDate est = parseSlabDate(estimatedDate);
    const QDate done = parseSlabDate(completedDate);
    if (!est.isValid() || !done.isValid())
        return QString();
    // Positive when completion came later: 3 Jan to 5 Jan gives "Delayed (2 Days)", the reverse
    // "Advance (2 Days)". The same day gives an empty text, as does an unreadable date.
    const qint64 days = est.daysTo(done);
    if (days > 0)
        return QStringLiteral("Delayed (%1 Days)").arg(days);
    if (days < 0)
        return QStringLiteral("Advance (%1 Days)").arg(-days);
    return QString();
}

QString refusalText(const ui::RoadFailure &failure)
{
    // The server's msg says why, except beside a 2xx that is not this
    // request's success (a 201 "Saved" is no reason to show).
    const bool uncounted2xx = failure.kind == ui::RoadFailure::HttpStatus && failure.status / 100 == 2;
    if (failure.kind != ui::RoadFailure::Transport && !uncounted2xx) {
        auto bare = parseEnvelope<ResponseMessageSuccess>(failure.body);
        if (bare && !messageOf(bare.value()).isEmpty())
            return messageOf(bare.value());
    }
    return ui::RequestRoad::failureText(failure);
}

void showRefusal(QWidget *context, const ui::RoadFailure &failure)
{
    // A screen closed in the meantime arrives here as null, and then no message is shown.
    if (context)
        ui::MessageAlert::show(context, refusalText(failure));
}

} // namespace orvane::rcc
