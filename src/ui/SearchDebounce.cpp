#include "ui/SearchDebounce.h"

namespace orvane::ui {

SearchDebounce::SearchDebounce(int intervalMs, QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SearchDebounce::fire);
}

QString SearchDebounce::collapsedBlanks(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out.trimmed();
}

void SearchDebounce::textChanged(const QString &text)
{
    m_text = text;
    m_timer.start(); // restarts the wait
}

void SearchDebounce::flush()
{
    m_timer.stop();
    fire();
}

void SearchDebounce::cancel()
{
    m_timer.stop();
    m_current = ++m_next; // nothing emitted carries this id: every answer in flight is stale
}

void SearchDebounce::fire()
{
    // A text too short to search leaves what is shown as it is.
    if (!m_text.isEmpty() && m_text.size() < m_minimum)
        return;
    const QString text = m_collapse ? collapsedBlanks(m_text) : m_text;
    m_current = ++m_next;
    m_lastSearched = text;
    Q_EMIT search(text, m_current);
}

} // namespace orvane::ui
