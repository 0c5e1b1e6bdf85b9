#include "ui/tree/FolderButton.h"

#include <QPainter>
#include <QString>

namespace orvane::ui {

QString FolderButton::keyFor(State state)
{
    return QStringLiteral("FolderButton#") + (state ? (*state ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"));
}

qint64 FolderButton::now() const
{
    if (!m_clock.isValid())
        const_cast<QElapsedTimer &>(m_clock).start();
    return m_clock.elapsed();
}

void FolderButton::setState(const TreeNode *node, State state)
{
    auto it = m_states.find(node);
    if (it == m_states.end()) {
        m_states.insert(node, Switch{state, state, -1});
        return;
    }
    if (it->to == state)
        return;
    // A switch that is still running restarts from the icon now shown.
    it->from = it->to;
    it->to = state;
    it->startedMs = now();
    m_lastStartMs = it->startedMs;
}

FolderButton::State FolderButton::state(const TreeNode *node) const
{
    const auto it = m_states.constFind(node);
    return it == m_states.cend() ? State{} : it->to;
}

qreal FolderButton::progress(const TreeNode *node) const
{
    const auto it = m_states.constFind(node);
    if (it == m_states.cend() || it->startedMs < 0)
        return 1.0;
    return std::clamp(qreal(now() - it->startedMs) / switchMs, 0.0, 1.0);
}

bool FolderButton::animating() const
{
    // Every switch runs for the same time, so the one started last is the
    // last to end (a forgotten node's switch counts until its time is up).
    return m_lastStartMs >= 0 && now() - m_lastStartMs < switchMs;
}

void FolderButton::paint(QPainter &p, const QRectF &r, const TreeNode *node, const IconPainter &icon) const
{
    const auto it = m_states.constFind(node);
    const State to = it == m_states.cend() ? State{} : it->to;
    const qreal t = progress(node);
    const auto scaled = [&](State s, qreal scale) {
        if (scale <= 0.0)
            return;
        p.save();
        p.translate(r.center());
        p.scale(scale, scale);
        p.translate(-r.center());
        icon(p, r, s);
        p.restore();
    };
    if (t < 1.0 && it != m_states.cend())
        scaled(it->from, 1.0 - t);
    scaled(to, t);
}

} // namespace orvane::ui
