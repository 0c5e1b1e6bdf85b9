#include "ui/CardScroller.h"

#include <QSet>

#include "ui/FocusOrder.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace orvane::ui {

namespace {
// Rows this far below the view get their cards at once (the rest of a card
// cut by the bottom edge, and the next one).
constexpr int kBelowView = 200;
// Rows bound ahead per turn of the event loop.
constexpr int kAheadPerTurn = 4;
constexpr int kDefaultEstimate = 120;
const QVariant kNoRecord;

// Why the focus moved last: Qt's focusChanged() tells no reason, the focus
// event that comes just before it does. One watcher for every list.
class FocusReasonWatch : public QObject {
public:
    static Qt::FocusReason last()
    {
        static QPointer<FocusReasonWatch> watch;
        if (!watch && qApp) {
            watch = new FocusReasonWatch(qApp);
            qApp->installEventFilter(watch);
        }
        return watch ? watch->m_last : Qt::OtherFocusReason;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_last = static_cast<QFocusEvent *>(event)->reason();
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    Qt::FocusReason m_last = Qt::OtherFocusReason;
};

// The focus came by the user's hand or came back with its window: what
// holds it stays where it is on screen (a press that scrolled its button
// away would release beside it).
bool focusStaysPut(Qt::FocusReason why)
{
    return why == Qt::MouseFocusReason || why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
}
} // namespace

CardScroller::Grid CardScroller::Grid::cells(int width, int spacing)
{
    Grid g;
    g.cellWidth = qMax(1, width);
    g.columnSpacing = qMax(0, spacing);
    const int step = g.cellWidth + g.columnSpacing;
    g.columns = [step, spacing = g.columnSpacing](int w) { return qMax(1, (w + spacing) / step); };
    return g;
}

CardScroller::Grid CardScroller::Grid::shared(std::function<int(int width)> columns, int spacing)
{
    Grid g;
    g.columns = std::move(columns);
    g.columnSpacing = qMax(0, spacing);
    return g;
}

CardScroller::CardScroller(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("cardRows"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    // Tab goes through the cards, never to the list itself; a click on it
    // takes the focus, so Page Up and Down scroll it.
    setFocusPolicy(Qt::ClickFocus);
    setBackground(QColor());
    m_relayout.setSingleShot(true);
    m_relayout.setInterval(0);
    connect(&m_relayout, &QTimer::timeout, this, &CardScroller::layoutRows);
    m_ahead.setSingleShot(true);
    m_ahead.setInterval(0);
    connect(&m_ahead, &QTimer::timeout, this, &CardScroller::prebind);
    // What the keyboard (or the program) focuses in the list is brought into
    // view, as far as it needs and no further; what a click focuses stays
    // under the pointer.
    FocusReasonWatch::last();
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || m_inLayout || !viewport()->isAncestorOf(now) || focusStaysPut(FocusReasonWatch::last()))
            return;
        showFocused(now);
    });
}

CardScroller::~CardScroller()
{
    // The cards go with the list's children, after its own members.
    disconnect(m_focusWatch);
    for (auto it = m_kindOfCard.cbegin(); it != m_kindOfCard.cend(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
}

// ---- set-up ------------------------------------------------------------------

void CardScroller::setRowFactory(Create create, Bind bind, int kind)
{
    m_factories.insert(kind, Factory{std::move(create), std::move(bind)});
    scheduleLayout();
}

void CardScroller::setKindOf(KindOf kindOf)
{
    m_kindOf = std::move(kindOf);
    refreshKinds(0);
}

void CardScroller::setFullWidth(int kind, bool on)
{
    m_fullWidthKinds.removeAll(kind);
    if (on)
        m_fullWidthKinds.append(kind);
    m_linesDirty = true;
    scheduleLayout();
}

void CardScroller::setGrid(const Grid &grid)
{
    m_grid = grid;
    m_metrics = Metrics{}; // measured again at the new cell width
    m_linesDirty = true;
    for (int &h : m_heights)
        if (h >= 0)
            h = -h - 2;
    scheduleLayout();
}

void CardScroller::setSpacing(int px)
{
    m_spacing = qMax(0, px);
    m_placedLines = 0;
    scheduleLayout();
}

void CardScroller::setBackground(const QColor &colour)
{
    m_background = colour;
    // An opaque list paints all of itself: a scroll can then move the pixels
    // on screen instead of painting every card again. A clear one shows what
    // is behind it, as a scroll area does.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, colour.isValid() && colour.alpha() == 255);
    viewport()->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::NoRole);
    viewport()->update();
}

void CardScroller::setDividers(const QColor &colour, Rule rule)
{
    m_dividers = colour;
    m_rule = rule;
    viewport()->update();
}

void CardScroller::setPadding(const QMargins &padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    m_metrics = Metrics{};
    m_placedLines = 0;
    scheduleLayout();
}

void CardScroller::setHeader(QWidget *header)
{
    if (m_header == header)
        return;
    if (m_header) {
        m_header->removeEventFilter(this);
        m_header->hide();
        m_header->deleteLater();
    }
    m_header = header;
    if (header) {
        header->setParent(viewport());
        header->installEventFilter(this);
        header->show();
    }
    m_headerHeight = -1;
    m_placedLines = 0;
    scheduleLayout();
}

void CardScroller::setBindAhead(int rows)
{
    m_bindAhead = qMax(0, rows);
    scheduleLayout();
}

// ---- rows --------------------------------------------------------------------

const QVariant &CardScroller::rowAt(int row) const
{
    if (m_indexed || row < 0 || row >= m_rows.size())
        return kNoRecord;
    return m_rows.at(row);
}

void CardScroller::setRows(const QList<QVariant> &rows, Scroll scroll)
{
    m_rows = rows;
    m_indexed = false;
    resetRows(int(rows.size()), scroll);
}

void CardScroller::setRowCount(int count, Scroll scroll)
{
    m_rows.clear();
    m_indexed = true;
    resetRows(qMax(0, count), scroll);
}

void CardScroller::resetRows(int count, Scroll scroll)
{
    // Every card goes back (the focused one too: its row may be gone). The
    // focus waits on the list meanwhile (hidden with its card it would wander
    // off through the cards being recycled) and comes back to the same row
    // once it is bound again.
    int focusedRow = -1, focusedStop = -1;
    if (QWidget *f = QApplication::focusWidget(); f && viewport()->isAncestorOf(f) && (focusedRow = rowOf(f)) >= 0) {
        const QList<QWidget *> stops = focusStops(m_bound.value(focusedRow));
        focusedStop = int(stops.indexOf(f));
        m_inLayout = true; // no scroll for the list itself
        setFocus(Qt::OtherFocusReason);
        m_inLayout = false;
    }
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it) {
        it.value()->hide();
        m_free[m_kindOfCard.value(it.value())].append(it.value());
    }
    m_bound.clear();
    const int old = m_count;
    m_count = count;
    if (scroll == Scroll::Keep) {
        // The same list, changed: what was measured stands in until measured again.
        m_heights.resize(count, -1);
        for (int i = 0; i < qMin(old, count); ++i)
            if (m_heights.at(i) >= 0)
                m_heights[i] = -m_heights.at(i) - 2;
    } else {
        m_heights = QList<int>(count, -1);
        m_anchorRow = 0;
        m_anchorDelta = 0;
    }
    m_anchorRow = qMin(m_anchorRow, qMax(0, count - 1));
    refreshKinds(0);
    m_linesDirty = true;
    if (scroll == Scroll::ToTop) {
        m_inLayout = true; // laid out below, once
        verticalScrollBar()->setValue(0);
        m_inLayout = false;
    }
    layoutRows();
    // Back to the same row's control when that row is still in view; else
    // the list keeps the focus (Tab goes on from its rows in view).
    if (focusedRow >= 0 && focusedRow < m_count && hasFocus()) {
        QWidget *card = m_bound.value(focusedRow);
        const QList<QWidget *> stops = focusStops(card);
        if (card && viewport()->rect().intersects(card->geometry()) && !stops.isEmpty())
            stops.value(focusedStop, stops.first())->setFocus(Qt::OtherFocusReason);
    }
}

void CardScroller::appendRows(const QList<QVariant> &rows)
{
    if (rows.isEmpty())
        return;
    if (m_indexed) { // a list by position takes records from now on
        m_rows = QList<QVariant>(m_count);
        m_indexed = false;
    }
    m_rows.append(rows);
    addRows(int(rows.size()));
}

void CardScroller::addRows(int more)
{
    if (more <= 0)
        return;
    const int from = m_count;
    m_count += more;
    if (!m_indexed && m_rows.size() < m_count)
        m_rows.resize(m_count);
    m_heights.append(QList<int>(more, -1));
    refreshKinds(from);
    if (!m_linesDirty) {
        // The lines above keep their places: only the last one and the new ones are laid out.
        const int line = from > 0 ? lineOf(from - 1) : 0;
        buildLines(line);
        m_placedLines = qMin(m_placedLines, line);
    }
    layoutRows();
}

void CardScroller::setRow(int row, const QVariant &value)
{
    if (row < 0 || row >= m_count)
        return;
    if (m_indexed) {
        m_rows = QList<QVariant>(m_count);
        m_indexed = false;
    }
    m_rows[row] = value;
    updateRow(row);
}

void CardScroller::updateRow(int row)
{
    if (row < 0 || row >= m_count)
        return;
    const int oldKind = kindAt(row);
    if (m_kindOf && !m_kinds.isEmpty())
        m_kinds[row] = m_kindOf(row);
    if (m_heights.at(row) >= 0)
        m_heights[row] = -m_heights.at(row) - 2;
    if (kindAt(row) != oldKind) {
        release(row);
        m_linesDirty = true;
    } else if (QWidget *w = m_bound.value(row)) {
        if (const Factory f = m_factories.value(kindAt(row)); f.bind)
            f.bind(w, rowAt(row), row);
    }
    m_placedLines = qMin(m_placedLines, lineOf(row));
    scheduleLayout();
}

void CardScroller::updateRows()
{
    const QList<int> kinds = m_kinds;
    refreshKinds(0);
    if (kinds != m_kinds)
        m_linesDirty = true;
    for (int &h : m_heights)
        if (h >= 0)
            h = -h - 2;
    for (auto it = m_bound.begin(); it != m_bound.end();) {
        const int row = it.key();
        QWidget *w = it.value();
        if (m_kindOfCard.value(w) != kindAt(row)) {
            w->hide();
            m_free[m_kindOfCard.value(w)].append(w);
            it = m_bound.erase(it);
            continue;
        }
        if (const Factory f = m_factories.value(kindAt(row)); f.bind)
            f.bind(w, rowAt(row), row);
        ++it;
    }
    m_placedLines = 0;
    scheduleLayout();
}

void CardScroller::refreshKinds(int from)
{
    if (!m_kindOf) {
        m_kinds.clear();
        return;
    }
    m_kinds.resize(m_count);
    for (int i = from; i < m_count; ++i)
        m_kinds[i] = m_kindOf(i);
}

// ---- cards -------------------------------------------------------------------

int CardScroller::rowOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != viewport(); w = w->parentWidget()) {
        if (w->parentWidget() == viewport()) {
            for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it)
                if (it.value() == w)
                    return it.key();
            return -1;
        }
    }
    return -1;
}

QList<QWidget *> CardScroller::cards() const
{
    QList<int> rows = m_bound.keys();
    std::sort(rows.begin(), rows.end());
    QList<QWidget *> out;
    out.reserve(rows.size());
    for (int r : rows)
        out.append(m_bound.value(r));
    return out;
}

int CardScroller::cardWidgetCount() const
{
    int n = int(m_bound.size());
    for (const QList<QWidget *> &f : m_free)
        n += int(f.size());
    return n;
}

QWidget *CardScroller::takeFree(int kind)
{
    QList<QWidget *> &free = m_free[kind];
    if (!free.isEmpty())
        return free.takeLast();
    const Factory f = m_factories.value(kind);
    if (!f.create)
        return nullptr;
    QWidget *w = f.create(viewport());
    if (!w)
        return nullptr;
    w->setParent(viewport());
    w->hide();
    w->installEventFilter(this);
    m_kindOfCard.insert(w, kind);
    connect(w, &QObject::destroyed, this, [this, w] {
        // A card a binder or its screen deleted: forgotten, never reused.
        m_kindOfCard.remove(w);
        for (QList<QWidget *> &f : m_free)
            f.removeAll(w);
        for (auto it = m_bound.begin(); it != m_bound.end();) {
            if (it.value() == w)
                it = m_bound.erase(it);
            else
                ++it;
        }
    });
    return w;
}

// A card given back is hidden before it is bound again: a binder may give it
// new children, which show with the card only when it is shown again.
void CardScroller::release(int row)
{
    QWidget *w = m_bound.take(row);
    if (!w)
        return;
    w->hide();
    m_free[m_kindOfCard.value(w)].append(w);
}

void CardScroller::bindRow(int row)
{
    const int kind = kindAt(row);
    QWidget *w = takeFree(kind);
    if (!w)
        return;
    if (const Factory f = m_factories.value(kind); f.bind)
        f.bind(w, rowAt(row), row);
    m_bound.insert(row, w);
    m_orderDirty = true;
}

bool CardScroller::holdsFocus(QWidget *card) const
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == card || card->isAncestorOf(f));
}

// ---- geometry ----------------------------------------------------------------

CardScroller::Metrics CardScroller::metricsFor(int viewportWidth) const
{
    Metrics m;
    m.width = qMax(1, viewportWidth - m_padding.left() - m_padding.right());
    m.columns = m_grid.columns ? qMax(1, m_grid.columns(m.width)) : 1;
    if (m_grid.cellWidth > 0)
        m.cellWidth = m.columns == 1 && !m_grid.columns ? m.width : m_grid.cellWidth;
    else
        m.cellWidth = qMax(1, (m.width - (m.columns - 1) * m_grid.columnSpacing) / m.columns);
    if (!m_grid.columns)
        m.cellWidth = m.width;
    m.cellStep = m.cellWidth + m_grid.columnSpacing;
    return m;
}

void CardScroller::buildLines(int fromLine)
{
    fromLine = qBound(0, fromLine, int(m_lineFirst.size()));
    const int fromRow = fromLine < m_lineFirst.size() ? m_lineFirst.at(fromLine) : (fromLine == 0 ? 0 : m_count);
    m_lineFirst.resize(fromLine);
    const int columns = qMax(1, m_metrics.columns);
    int column = 0;
    for (int i = fromRow; i < m_count; ++i) {
        if (fullWidth(i)) {
            m_lineFirst.append(i);
            column = 0;
            continue;
        }
        if (column == 0)
            m_lineFirst.append(i);
        column = (column + 1) % columns;
        if (i + 1 < m_count && fullWidth(i + 1))
            column = 0;
    }
    m_lineTop.resize(m_lineFirst.size());
    m_placedLines = qMin(m_placedLines, fromLine);
    m_linesDirty = false;
}

int CardScroller::lineOf(int row) const
{
    if (m_lineFirst.isEmpty())
        return 0;
    return qMax(0, int(std::upper_bound(m_lineFirst.cbegin(), m_lineFirst.cend(), row) - m_lineFirst.cbegin()) - 1);
}

int CardScroller::heightOf(int row) const
{
    const int h = m_heights.at(row);
    if (h >= 0)
        return h;
    if (h <= -2)
        return -h - 2; // measured at another width
    const auto m = m_measured.value(kindAt(row));
    return m.second > 0 ? int(m.first / m.second) : kDefaultEstimate;
}

bool CardScroller::lineMeasured(int line) const
{
    const int end = line + 1 < m_lineFirst.size() ? m_lineFirst.at(line + 1) : m_count;
    for (int i = m_lineFirst.at(line); i < end; ++i)
        if (m_heights.at(i) < 0)
            return false;
    return true;
}

int CardScroller::lineHeight(int line) const
{
    const int first = m_lineFirst.at(line);
    const int end = line + 1 < m_lineFirst.size() ? m_lineFirst.at(line + 1) : m_count;
    int h = 0;
    for (int i = first; i < end; ++i)
        h = qMax(h, heightOf(i));
    return h;
}

void CardScroller::placeLinesFrom(int line)
{
    const int lines = int(m_lineFirst.size());
    int y = line == 0 ? m_headerHeight + m_padding.top() : m_lineTop.at(line - 1) + lineHeight(line - 1) + m_spacing;
    for (int l = line; l < lines; ++l) {
        m_lineTop[l] = y;
        y += lineHeight(l) + m_spacing;
    }
    m_placedLines = lines;
    const int total = lines == 0 ? m_headerHeight + (m_count ? m_padding.top() + m_padding.bottom() : 0)
                                 : y - m_spacing + m_padding.bottom();
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, total - viewport()->height()));
}

void CardScroller::ensureOffsets()
{
    if (m_linesDirty)
        buildLines(0);
    if (m_placedLines < m_lineFirst.size() || m_lineFirst.isEmpty())
        placeLinesFrom(qMin(m_placedLines, int(m_lineFirst.size())));
}

int CardScroller::widthOf(int row) const { return fullWidth(row) ? m_metrics.width : m_metrics.cellWidth; }

int CardScroller::xOf(int row) const
{
    if (fullWidth(row))
        return m_padding.left();
    const int line = lineOf(row);
    return m_padding.left() + (row - m_lineFirst.at(line)) * m_metrics.cellStep;
}

QRect CardScroller::rowRect(int row)
{
    if (row < 0 || row >= m_count)
        return {};
    ensureOffsets();
    return QRect(xOf(row), m_lineTop.at(lineOf(row)), widthOf(row), heightOf(row));
}

int CardScroller::measureHeader()
{
    if (!m_header || m_header->isHidden())
        return 0;
    const int w = viewport()->width();
    if (m_header->width() != w)
        m_header->resize(w, qMax(1, m_header->height()));
    if (QLayout *l = m_header->layout())
        l->activate();
    const int h = m_header->hasHeightForWidth() ? m_header->heightForWidth(w) : m_header->sizeHint().height();
    return qBound(m_header->minimumHeight(), qMax(0, h), m_header->maximumHeight());
}

// A card is laid out at the width it is shown at before it is asked for its
// height, so its texts are wrapped at that width only.
int CardScroller::measure(QWidget *w, int row)
{
    // The polish a new widget waits for may change its size (a button asks
    // its card's layout again then): done now, before the card is measured,
    // not after, when it would be measured twice.
    QCoreApplication::sendPostedEvents(w, QEvent::PolishRequest);
    for (QWidget *child : w->findChildren<QWidget *>())
        QCoreApplication::sendPostedEvents(child, QEvent::PolishRequest);
    const int width = widthOf(row);
    if (w->width() != width)
        w->resize(width, qMax(1, w->height()));
    if (QLayout *l = w->layout())
        l->activate();
    int h = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
    h = qBound(w->minimumHeight(), qMax(1, h), w->maximumHeight());
    // What the binding asked of the card's layout is done.
    QCoreApplication::removePostedEvents(w, QEvent::LayoutRequest);
    auto &m = m_measured[kindAt(row)];
    m.first += h;
    m.second += 1;
    return h;
}

void CardScroller::scheduleLayout()
{
    if (!m_relayout.isActive())
        m_relayout.start();
}

void CardScroller::layoutRows()
{
    if (m_inLayout)
        return;
    m_relayout.stop();
    // Not shown yet at its size: nothing is bound or measured at a width it
    // will not have (its resize comes when it is shown).
    if (testAttribute(Qt::WA_PendingResizeEvent))
        return;
    m_inLayout = true;

    // The rows' height sets the scroll range, which may bring the scroll bar
    // and narrow the view: the width is settled before any card is measured.
    for (int settle = 0; settle < 3; ++settle) {
        const int viewWidth = viewport()->width();
        const Metrics metrics = metricsFor(viewWidth);
        if (!(metrics == m_metrics)) {
            const bool columnsChanged = metrics.columns != m_metrics.columns;
            const bool widthChanged = metrics.width != m_metrics.width || metrics.cellWidth != m_metrics.cellWidth;
            m_metrics = metrics;
            if (widthChanged) // a new width changes every wrapped card: measured again when shown
                for (int &h : m_heights)
                    if (h >= 0)
                        h = -h - 2;
            if (columnsChanged)
                m_linesDirty = true;
            m_placedLines = 0;
        }
        const int headerHeight = measureHeader();
        if (headerHeight != m_headerHeight) {
            m_headerHeight = headerHeight;
            m_placedLines = 0;
        }
        ensureOffsets();
        // The scroll area shows or hides its bar on a later turn of the
        // event loop; here it does so now.
        QScrollBar *vbar = verticalScrollBar();
        if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && (vbar->maximum() > vbar->minimum()) != vbar->isVisibleTo(this)) {
            QEvent relayout(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(this, &relayout);
        }
        if (viewport()->width() == viewWidth)
            break;
    }

    QScrollBar *bar = verticalScrollBar();
    int firstRow = 0, viewEnd = 0, aheadEnd = 0;
    for (int pass = 0; pass < 4; ++pass) {
        ensureOffsets();
        // The row that was at the top stays there while rows above it are measured.
        if (m_count > 0 && (bar->value() > 0 || m_anchorRow > 0)) {
            const int anchor = qMin(m_anchorRow, m_count - 1);
            const int want = m_lineTop.at(lineOf(anchor)) + m_anchorDelta;
            if (want != bar->value() && want >= 0)
                bar->setValue(want);
        }
        const int top = bar->value();
        const int bottom = top + viewport()->height();
        const int lines = int(m_lineFirst.size());
        int firstLine = int(std::upper_bound(m_lineTop.cbegin(), m_lineTop.cend(), top) - m_lineTop.cbegin()) - 1;
        firstLine = qBound(0, firstLine, qMax(0, lines - 1));
        if (firstLine < lines && m_lineTop.at(firstLine) + lineHeight(firstLine) < top && firstLine + 1 < lines)
            ++firstLine; // the line above the view ends in the spacing
        int lastLine = firstLine;
        while (lastLine < lines && m_lineTop.at(lastLine) < bottom + kBelowView)
            ++lastLine;
        firstRow = lines ? m_lineFirst.at(firstLine) : 0;
        const int guessEnd = lastLine < lines ? m_lineFirst.at(lastLine) : m_count;

        // Rows that left give their cards back first, so the new rows reuse them.
        for (const int row : m_bound.keys())
            if ((row < firstRow || row >= qMin(m_count, guessEnd + m_bindAhead)) && !holdsFocus(m_bound.value(row)))
                release(row);
        // Line by line down the view, each measured before the next is placed:
        // rows estimated too low make no cards for lines that will not show.
        bool changed = false;
        viewEnd = firstRow;
        for (int line = firstLine; line < lines && m_lineTop.at(line) < bottom + kBelowView; ++line) {
            const int end = line + 1 < lines ? m_lineFirst.at(line + 1) : m_count;
            bool measured = false, missing = false;
            for (int i = m_lineFirst.at(line); i < end; ++i) {
                if (!m_bound.contains(i)) {
                    bindRow(i);
                    if (!m_bound.contains(i)) {
                        missing = true; // no factory for this kind
                        break;
                    }
                }
                if (m_heights.at(i) < 0) {
                    const int h = measure(m_bound.value(i), i);
                    if (h != heightOf(i))
                        changed = true;
                    m_heights[i] = h;
                    measured = true;
                }
            }
            if (missing)
                break;
            viewEnd = end;
            if (measured)
                placeLinesFrom(line); // the lines below move with what was measured
        }
        aheadEnd = qMin(m_count, viewEnd + m_bindAhead);
        for (const int row : m_bound.keys())
            if (row >= aheadEnd && !holdsFocus(m_bound.value(row)))
                release(row);
        // Cards bound ahead earlier and changed since are measured too.
        for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it) {
            const int i = it.key();
            if (i >= viewEnd && m_heights.at(i) < 0) {
                m_heights[i] = measure(it.value(), i);
                m_placedLines = qMin(m_placedLines, lineOf(i));
            }
        }
        if (!changed)
            break;
    }
    ensureOffsets();

    const int top = bar->value();
    if (m_count > 0) {
        m_anchorRow = firstRow;
        m_anchorDelta = top - m_lineTop.at(lineOf(firstRow));
    }
    if (m_header) {
        m_header->setGeometry(0, -top, viewport()->width(), m_headerHeight);
    }
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it) {
        const int i = it.key();
        QWidget *w = it.value();
        w->setGeometry(xOf(i), m_lineTop.at(lineOf(i)) - top, widthOf(i), heightOf(i));
        w->show();
        // Showing it ran what its layout still waited for.
        QCoreApplication::removePostedEvents(w, QEvent::LayoutRequest);
    }
    if (m_orderDirty)
        orderTabs();
    m_viewEnd = viewEnd;
    m_aheadEnd = aheadEnd;
    bool missing = false;
    for (int i = viewEnd; i < aheadEnd && !missing; ++i)
        missing = !m_bound.contains(i);
    if (missing && !m_ahead.isActive())
        m_ahead.start();
    m_inLayout = false;
    Q_EMIT cardsLaidOut();
}

// Binds a few of the rows below the view that have no card yet (the program
// is idle), then lays out again.
void CardScroller::prebind()
{
    int done = 0;
    for (int i = m_viewEnd; i < qMin(m_aheadEnd, m_count) && done < kAheadPerTurn; ++i) {
        if (m_bound.contains(i))
            continue;
        bindRow(i);
        if (QWidget *w = m_bound.value(i)) {
            if (m_heights.at(i) < 0) {
                m_heights[i] = measure(w, i);
                m_placedLines = qMin(m_placedLines, lineOf(i));
            }
        }
        ++done;
    }
    if (done > 0)
        layoutRows();
}

// ---- events ------------------------------------------------------------------

void CardScroller::scrollContentsBy(int, int dy)
{
    if (m_inLayout)
        return;
    // The cards on screen move with the pixels (one blit, Qt repaints only the
    // strip the move uncovers); then the rows that came into view get their
    // cards and those that left give theirs back.
    if (dy != 0 && qAbs(dy) < viewport()->height())
        viewport()->scroll(0, dy);
    // The view's new top is where the user put it. It is held by the first
    // line in view that is measured already: rows coming into view above it
    // may measure other than their estimate without moving what was in view.
    if (m_count > 0 && !m_lineTop.isEmpty() && !m_linesDirty && m_lineTop.size() == m_lineFirst.size()) {
        const int top = verticalScrollBar()->value();
        const int bottom = top + viewport()->height();
        const int lines = int(m_lineFirst.size());
        int line = int(std::upper_bound(m_lineTop.cbegin(), m_lineTop.cend(), top) - m_lineTop.cbegin()) - 1;
        line = qBound(0, line, lines - 1);
        int held = line;
        while (!lineMeasured(held) && held + 1 < lines && m_lineTop.at(held + 1) < bottom)
            ++held;
        if (!lineMeasured(held))
            held = line;
        m_anchorRow = m_lineFirst.at(held);
        m_anchorDelta = top - m_lineTop.at(held);
    }
    layoutRows();
}

void CardScroller::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    m_placedLines = 0;
    layoutRows();
}

bool CardScroller::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::LayoutRequest && !m_inLayout) {
        if (obj == m_header) {
            scheduleLayout();
        } else if (auto *w = qobject_cast<QWidget *>(obj)) {
            // A card grew or shrank by itself: measured again.
            for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it) {
                if (it.value() != w)
                    continue;
                const int row = it.key();
                if (m_heights.at(row) >= 0)
                    m_heights[row] = -m_heights.at(row) - 2;
                scheduleLayout();
                break;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(obj, ev);
}

bool CardScroller::viewportEvent(QEvent *ev)
{
    if (ev->type() == QEvent::Resize && !m_inLayout)
        scheduleLayout(); // the scroll bar came or went
    if (ev->type() == QEvent::Paint) {
        QPainter p(viewport());
        const QRect area = static_cast<QPaintEvent *>(ev)->rect();
        if (m_background.isValid())
            p.fillRect(area, m_background);
        if (m_dividers.isValid() && m_spacing > 0 && m_placedLines == m_lineFirst.size()) {
            const int top = verticalScrollBar()->value();
            const int lines = int(m_lineFirst.size());
            const int left = m_rule == Rule::Inset ? m_padding.left() : 0;
            const int across = viewport()->width() - (m_rule == Rule::Inset ? m_padding.left() + m_padding.right() : 0);
            int line = int(std::upper_bound(m_lineTop.cbegin(), m_lineTop.cend(), top + area.top()) - m_lineTop.cbegin()) - 1;
            for (line = qMax(0, line); line < lines && m_lineTop.at(line) - top <= area.bottom(); ++line)
                p.fillRect(QRect(left, m_lineTop.at(line) + lineHeight(line) - top, across, qMin(m_spacing, 1)),
                           m_dividers);
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(ev);
}

// ---- moving along ------------------------------------------------------------

void CardScroller::scrollToRow(int row)
{
    if (row < 0 || row >= m_count)
        return;
    ensureOffsets();
    m_anchorRow = row;
    m_anchorDelta = 0;
    m_inLayout = true; // placed below, once
    verticalScrollBar()->setValue(m_lineTop.at(lineOf(row)));
    m_inLayout = false;
    layoutRows();
}

void CardScroller::ensureRowVisible(int row)
{
    if (row < 0 || row >= m_count)
        return;
    layoutRows();
    scrollToShow(rowRect(row));
}

void CardScroller::ensureWidgetVisible(QWidget *w)
{
    if (!w || !viewport()->isAncestorOf(w) || m_inLayout)
        return;
    layoutRows();
    scrollToShow(QRect(w->mapTo(viewport(), QPoint(0, 0)) + QPoint(0, verticalScrollBar()->value()), w->size()));
}

// Scrolls as little as shows `r` (in the list's content): its top when it is
// above the view or higher than the view, else its bottom at the view's.
void CardScroller::scrollToShow(const QRect &r)
{
    QScrollBar *bar = verticalScrollBar();
    const int top = bar->value();
    const int height = viewport()->height();
    int want = top;
    if (r.top() < top || r.height() > height)
        want = r.top();
    else if (r.bottom() + 1 > top + height)
        want = r.bottom() + 1 - height;
    if (want == top)
        return;
    bar->setValue(want);
    layoutRows();
}

// The card of what has the focus shows whole when it fits in the view; a
// card higher than the view scrolls only as far as the focused control needs.
void CardScroller::showFocused(QWidget *w)
{
    const int row = rowOf(w);
    if (row >= 0 && rowRect(row).height() <= viewport()->height())
        ensureRowVisible(row);
    else
        ensureWidgetVisible(w);
}

void CardScroller::orderTabs()
{
    m_orderDirty = false;
    // The cards take their turns in row order (a card made for a row further
    // down must not come first).
    QWidget *previous = nullptr;
    for (QWidget *card : cards()) {
        if (previous && card->focusPolicy() != Qt::NoFocus && previous->focusPolicy() != Qt::NoFocus)
            QWidget::setTabOrder(previous, card);
        if (card->focusPolicy() != Qt::NoFocus)
            previous = card;
    }
}

QList<QWidget *> CardScroller::focusStops(QWidget *card) const
{
    // The card itself when it takes the focus, then its parts as they stand
    // on it: the page's own rule.
    QList<QWidget *> out;
    if (!card || !card->isVisible())
        return out;
    // A card bound a moment ago stands where its parts will be only once its
    // layout has run.
    if (QLayout *layout = card->layout())
        layout->activate();
    if ((card->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && card->isEnabled() && !card->focusProxy())
        out.append(card);
    out += FocusOrder::tabStops(card);
    return out;
}

bool CardScroller::focusRow(int row, bool first)
{
    // A row out of view comes in first (its card is made); then the stop the
    // focus reaches shows, as far as it needs.
    layoutRows();
    QWidget *card = m_bound.value(row);
    if (!card || !card->isVisible() || !viewport()->rect().intersects(card->geometry())) {
        ensureRowVisible(row);
        card = m_bound.value(row);
    }
    const QList<QWidget *> stops = focusStops(card);
    if (stops.isEmpty())
        return false;
    QWidget *stop = first ? stops.first() : stops.last();
    stop->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    showFocused(stop);
    return true;
}

bool CardScroller::focusFirstRowFrom(int row, bool forward)
{
    // Rows without a stop (headings, cards that only show their row) are
    // passed over, a bounded number of cards made for it. Past that bound
    // only rows of a kind not yet passed over are tried: a last row of its
    // own kind (a form for one more entry) is still reached after any number
    // of rows without a stop, and no card is made for the others.
    const int step = forward ? 1 : -1;
    QSet<int> withoutStops;
    for (int r = row, tries = 0; r >= 0 && r < m_count; r += step) {
        const int kind = m_kindOf ? m_kindOf(r) : 0;
        if (tries >= 64 && withoutStops.contains(kind))
            continue;
        ++tries;
        if (focusRow(r, forward))
            return true;
        withoutStops.insert(kind);
        if (!m_kindOf && tries >= 64)
            return false;
    }
    return false;
}

bool CardScroller::enterFocus(bool first)
{
    const Qt::FocusReason reason = first ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const QList<QWidget *> head = focusStops(m_header);
    if (first && !head.isEmpty()) {
        verticalScrollBar()->setValue(0);
        layoutRows();
        head.first()->setFocus(reason);
        return true;
    }
    if (first)
        return focusFirstRowFrom(0, true);
    if (focusFirstRowFrom(m_count - 1, false))
        return true;
    if (!head.isEmpty()) {
        verticalScrollBar()->setValue(0);
        layoutRows();
        head.last()->setFocus(reason);
        return true;
    }
    return false;
}

bool CardScroller::moveFocus(bool next)
{
    QWidget *f = QApplication::focusWidget();
    if (f == this) {
        // The list a click focused: on to the first card in view (back to
        // the last one).
        return focusFirstRowFrom(next ? m_anchorRow : qMin(m_viewEnd, m_count) - 1, next);
    }
    if (!f || !viewport()->isAncestorOf(f))
        return false;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (m_header && (f == m_header || m_header->isAncestorOf(f))) {
        const QList<QWidget *> stops = focusStops(m_header);
        const int at = int(stops.indexOf(f));
        if (at >= 0 && next && at + 1 < stops.size()) {
            stops.at(at + 1)->setFocus(reason);
            return true;
        }
        if (at >= 0 && !next && at > 0) {
            stops.at(at - 1)->setFocus(reason);
            return true;
        }
        return next && focusFirstRowFrom(0, true);
    }
    const int row = rowOf(f);
    if (row < 0)
        return false;
    const QList<QWidget *> stops = focusStops(m_bound.value(row));
    const int at = int(stops.indexOf(f));
    if (at >= 0 && (next ? at + 1 < stops.size() : at > 0)) {
        QWidget *stop = stops.at(next ? at + 1 : at - 1);
        stop->setFocus(reason);
        showFocused(stop);
        return true;
    }
    // On into the next row (or back into the one before), scrolled in.
    if (focusFirstRowFrom(row + (next ? 1 : -1), next))
        return true;
    if (!next) {
        const QList<QWidget *> head = focusStops(m_header);
        if (!head.isEmpty()) {
            verticalScrollBar()->setValue(0);
            head.last()->setFocus(reason);
            return true;
        }
    }
    return false;
}

bool CardScroller::focusNextPrevChild(bool next)
{
    return moveFocus(next) || QAbstractScrollArea::focusNextPrevChild(next);
}

} // namespace orvane::ui
