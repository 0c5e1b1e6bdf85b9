/*
 * Keeps a short in-memory log of timed lines and a count per message kind, and emits changed()
 * after each update. Readers get the lines back whole or, through messageOf(), without their time.
 */
#include "net/DebugService.h"

#include <QTime>

Q_LOGGING_CATEGORY(lcSocket, "orvane.socket")

namespace orvane {

DebugService &DebugService::instance()
{
    static DebugService *s = new DebugService;
    return *s;
}

DebugService::DebugService(QObject *parent) : QObject(parent) {}

void DebugService::log(const QString &message)
{
    const QString line = QLatin1Char('[') + QTime::currentTime().toString(Qt::ISODateWithMs) + QStringLiteral("] ") + message;
    m_lines.append(line);
    while (m_lines.size() > MaxLines)
        m_lines.removeFirst();
    qCInfo(lcSocket).noquote() << line;
    Q_EMIT changed();
}

void DebugService::trackMessage(const QString &kind)
{
    // A kind not seen before is inserted with 0 and then becomes 1.
    ++m_counts[kind];
    Q_EMIT changed();
}

QStringList DebugService::linesStartingWith(const QString &prefix) const
{
    QStringList out;
    for (const QString &l : m_lines) {
        const QString m = messageOf(l);
        if (m.startsWith(prefix))
            out.append(m);
    }
    return out;
}

void DebugService::clear()
{
    m_lines.clear();
    m_counts.clear();
    Q_EMIT changed();
}

QString DebugService::messageOf(const QString &line)
{
    // The first "] " ends the time, so later ones stay in the message: "[12:00:00.000] a] b" gives
    // "a] b".
    const int end = line.indexOf(QStringLiteral("] "));
    return line.startsWith(QLatin1Char('[')) && end > 0 ? line.mid(end + 2) : line;
}

} // namespace orvane
