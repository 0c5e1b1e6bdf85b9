#pragma once

// A server-side search box's timing: one search per pause. Every change of
// the text restarts the wait; when the interval (500 ms, 1 s: the screen's
// choice) has passed since the last change, search() is emitted once with the
// text, if the text passes the rules: at least `minimumLength` characters or
// empty (an empty box searches for everything again), blanks collapsed when
// asked. Each search gets an id; a newer search (or cancel()) supersedes the
// older ones, whose answers the screen drops: a stale answer never overwrites
// a newer one.
//
// Used by the RCC task list (500 ms), the contract, booking, buyer and lead
// lists (1 s, from 3 characters, blanks collapsed) and every searched list.
//
//     m_search = new SearchDebounce(1000, this);
//     m_search->setMinimumLength(3);
//     m_search->setCollapseBlanks(true);
//     connect(field, &QLineEdit::textChanged, m_search, &SearchDebounce::textChanged);
//     connect(m_search, &SearchDebounce::search, this, [this](const QString &text, quint64 id) {
//         RequestRoad::post<Answer>(this, op, fields(text), RoadOptions::quiet(), [this, id](const Answer &a) {
//             if (!m_search->isCurrent(id))
//                 return; // an older search
//             show(a);
//         });
//     });
// With a PagedListController, hand the text to controller->search() instead:
// its own tickets drop superseded pages.

#include <QObject>
#include <QString>
#include <QTimer>

namespace orvane::ui {

class SearchDebounce : public QObject {
    Q_OBJECT
public:
    explicit SearchDebounce(int intervalMs, QObject *parent = nullptr);

    int interval() const { return m_timer.interval(); }
    // Texts of 1 .. n-1 characters (as typed, before collapsing) search nothing.
    void setMinimumLength(int characters) { m_minimum = characters; }
    int minimumLength() const { return m_minimum; }
    // "two  words " -> "two words": each pair of adjacent blanks, taken from
    // the left without overlap, becomes one, then both ends are trimmed.
    void setCollapseBlanks(bool collapse) { m_collapse = collapse; }
    static QString collapsedBlanks(const QString &text);

    // Every change of the search box (connect QLineEdit::textChanged here).
    void textChanged(const QString &text);
    // Searches now with the last text, without waiting (Enter in the box).
    void flush();
    // Drops a waiting search and supersedes the one in flight (the screen
    // restarts for another reason: a refresh, a filter, leaving).
    void cancel();

    bool isPending() const { return m_timer.isActive(); }
    // The last search emitted (0 before the first).
    quint64 currentSearch() const { return m_current; }
    // Whether the answer of this search is still wanted.
    bool isCurrent(quint64 search) const { return search != 0 && search == m_current; }
    // The text the last search was emitted with.
    QString lastSearched() const { return m_lastSearched; }

Q_SIGNALS:
    void search(const QString &text, quint64 searchId);

private:
    void fire();

    QTimer m_timer;
    QString m_text;
    QString m_lastSearched;
    int m_minimum = 0;
    bool m_collapse = false;
    quint64 m_current = 0;
    quint64 m_next = 0;
};

} // namespace orvane::ui
