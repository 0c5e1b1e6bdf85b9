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
    const qint64 days = est.daysTo(done);
    if (days > 0)
        return QStringLiteral("Delayed (%1 Days)").arg(days);
    if (days < 0)
        return QStringLiteral("Advance (%1 Days)").arg(-days);
    return QString();
}

QString refusalText(const ui::RoadFailure &failure)
{
    // The server's msg when it refused (error_code other than "0"), whatever
    // the status; a msg beside error_code "0" (a 201 "Saved") is no reason.
    if (failure.kind != ui::RoadFailure::Transport) {
        if (auto refusal = ui::RequestRoad::refusalOf(failure.body); refusal && !refusal->message.isEmpty())
            return refusal->message;
    }
    return ui::RequestRoad::failureText(failure);
}

void showRefusal(QWidget *context, const ui::RoadFailure &failure)
{
    if (context)
        ui::MessageAlert::show(context, refusalText(failure));
}

} // namespace orvane::rcc
