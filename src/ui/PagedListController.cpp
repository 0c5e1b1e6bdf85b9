#include "ui/PagedListController.h"

namespace orvane::ui {

PagedListController::PagedListController(QObject *parent) : QObject(parent) {}

void PagedListController::start(const QString &offset, bool replace, bool pulled)
{
    ++m_generation;
    m_loading = true;
    m_failed = false;
    if (replace)
        m_answered = false;
    Q_EMIT stateChanged();
    Q_EMIT fetchPage(PageTicket{m_generation, offset, m_search, replace, pulled});
}

void PagedListController::refresh() { start(QStringLiteral("0"), true); }
void PagedListController::pullRefresh() { start(QStringLiteral("0"), true, true); }

void PagedListController::search(const QString &text)
{
    m_search = text;
    start(QStringLiteral("0"), true);
}

void PagedListController::loadMore()
{
    if (m_loading || !m_nextOffset)
        return;
    start(*m_nextOffset, false);
}

bool PagedListController::accept(const PageTicket &ticket, const std::optional<QString> &nextOffset, int rowsInAnswer)
{
    // Only the request still awaited: a superseded one, or a second answer to
    // the same request, is stale.
    if (!isCurrent(ticket) || !m_loading)
        return false;
    m_loading = false;
    m_answered = true;
    // No next offset, the same offset again, or an empty page: the end of the list.
    if (!nextOffset || nextOffset->isEmpty() || *nextOffset == ticket.offset || rowsInAnswer == 0)
        m_nextOffset.reset();
    else
        m_nextOffset = nextOffset;
    Q_EMIT stateChanged();
    return true;
}

bool PagedListController::keep(const PageTicket &ticket)
{
    if (!isCurrent(ticket) || !m_loading)
        return false;
    m_loading = false;
    m_answered = true;
    Q_EMIT stateChanged();
    return true;
}

void PagedListController::fail(const PageTicket &ticket)
{
    if (!isCurrent(ticket) || !m_loading)
        return;
    m_loading = false;
    m_failed = true;
    Q_EMIT stateChanged();
}

} // namespace orvane::ui
