#pragma once

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcSocket)

namespace orvane {

// The notification socket's connection log: the newest lines in memory (each
// starting with the time of day in brackets) and a counter per message kind.
// Every line also goes to the "orvane.socket" logging category.
class DebugService : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxLines = 100;

    static DebugService &instance();
    explicit DebugService(QObject *parent = nullptr);

    // Adds "[hh:mm:ss.zzz] message"; the oldest line goes once there are more than MaxLines.
    void log(const QString &message);
    // Adds 1 to the count of `kind` ("received", "heartbeat").
    void trackMessage(const QString &kind);

    QStringList connectionLogs() const { return m_lines; }
    int messageCount(const QString &kind) const { return m_counts.value(kind); }
    QHash<QString, int> messageCounts() const { return m_counts; }
    // Lines whose message (the part after the time) starts with `prefix`.
    QStringList linesStartingWith(const QString &prefix) const;
    void clear();

    // The message part of a log line (without "[time] ").
    static QString messageOf(const QString &line);

Q_SIGNALS:
    // Told after every change (a line or a count).
    void changed();

private:
    QStringList m_lines;
    QHash<QString, int> m_counts;
};

} // namespace orvane
