#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace orvane::ui {

// One page request handed to the screen.
struct PageTicket {
    quint64 generation = 0;
    QString offset;  // as the server wants it: text
    QString search;
    bool replace = false; // true: the answer replaces the list (first page or new search)
    bool pulled = false;  // asked for by a pull (or F5), not by the screen
};

// Paging for "pull to refresh / load more" lists: limit and offset as text, a
// search restarts at "0", the next offset comes from the answer, answers to a
// superseded request are dropped, an answer without a next offset stops paging.
class PagedListController : public QObject {
    Q_OBJECT
public:
    explicit PagedListController(QObject *parent = nullptr);

    QString limit() const { return m_limit; }
    void setLimit(const QString &limit) { m_limit = limit; }
    QString searchText() const { return m_search; }

    // First page (or reload from the top) with the current search.
    void refresh();
    // The same asked for by a pull: the ticket says so, for a screen whose
    // pull sends other fields than its own restarts.
    void pullRefresh();
    // A new search text: restarts at "0".
    void search(const QString &text);
    // The search text the next request sends, without a request now (a
    // cleared field whose last result stays until the next fetch).
    void setSearchText(const QString &text) { m_search = text; Q_EMIT stateChanged(); }
    // The next page, if there is one and nothing is loading.
    void loadMore();

    // The screen reports the answer. Returns false when the ticket is stale
    // (a newer request was made, or this one was answered already): the screen
    // must then drop the answer.
    bool accept(const PageTicket &ticket, const std::optional<QString> &nextOffset, int rowsInAnswer);
    // The request of this ticket failed (screen keeps what it shows).
    void fail(const PageTicket &ticket);
    // The answer to this ticket changes nothing (a pull answered with an
    // empty page where the screen keeps its list): the request is over, and
    // the next offset stays as it was. False when the ticket is stale.
    bool keep(const PageTicket &ticket);
    bool isCurrent(const PageTicket &ticket) const { return ticket.generation == m_generation; }

    bool isLoading() const { return m_loading; }
    bool hasMore() const { return m_nextOffset.has_value(); }
    // At least one answer has arrived since the last refresh/search.
    bool hasAnswer() const { return m_answered; }
    bool lastFailed() const { return m_failed; }

Q_SIGNALS:
    // The screen posts this page and reports back with accept()/fail().
    void fetchPage(const orvane::ui::PageTicket &ticket);
    void stateChanged();

private:
    void start(const QString &offset, bool replace, bool pulled = false);
    QString m_limit = QStringLiteral("20");
    QString m_search;
    std::optional<QString> m_nextOffset;
    quint64 m_generation = 0;
    bool m_loading = false;
    bool m_answered = false;
    bool m_failed = false;
};

} // namespace orvane::ui
