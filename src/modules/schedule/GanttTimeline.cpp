/*
 * Paints the timeline beside the activity tree: a fixed band on top with a header and a strip of
 * dates, and below it the bars of the rows in view. Both views share one vertical scroll, and the
 * row positions come from the tree. Changes in either provider go through refresh, which brings
 * calendar, labels and scroll range up to date before the repaint. Positions are worked out in
 * content pixels and shifted by the scroll offsets when drawn. Hit testing repeats the painting
 * geometry, so clicks and tooltips find the bars where they were drawn.
 */
#include "modules/schedule/GanttTimeline.h"

#include "modules/schedule/DrawerRules.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/TapAccessible.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

namespace orvane::schedule {

namespace {
QColor rowTint() { return ui::Theme::color(ui::Role::ScheduleTint); }
QColor spanBand() { return ui::Theme::color(ui::Role::ScheduleGanttBand); }

} // namespace

GanttTimeline::GanttTimeline(FetchApiProvider *fetch, HomeProvider *home, ui::AnimatedTreeView *tree, QWidget *parent)
    : QAbstractScrollArea(parent), m_fetch(fetch), m_home(home), m_tree(tree)
{
    setObjectName(QStringLiteral("GanttTimeline"));
    setAccessibleName(QStringLiteral("Timeline"));
    ui::TapAccessible::setRole(this, QAccessible::Chart);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    viewport()->setMouseTracking(true);
    m_clock.start();
    m_fillTicker.setInterval(33);
    // A tick just asks for a repaint; fillOf reads the position from the clock, so a late tick
    // does not slow the animation.
    connect(&m_fillTicker, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));

    connect(fetch, &FetchApiProvider::changed, this, &GanttTimeline::refresh);
    connect(home, &HomeProvider::changed, this, &GanttTimeline::refresh);
    connect(tree, &ui::AnimatedTreeView::rowsLaidOut, this, [this] {
        updateRanges();
        viewport()->update();
    });
    // One vertical scroll for the tree and the timeline.
    QScrollBar *mine = verticalScrollBar();
    QScrollBar *theirs = tree->verticalScrollBar();
    connect(theirs, &QScrollBar::rangeChanged, this, [this, mine](int min, int max) {
        // The blocker keeps a value clamped by setRange from going back to the tree as if the user
        // had scrolled. It also mutes the scroll area's own reaction, hence the explicit repaint
        // below.
        const QSignalBlocker b(mine);
        mine->setRange(min, max);
        mine->setPageStep(m_tree->verticalScrollBar()->pageStep());
        mine->setSingleStep(m_tree->verticalScrollBar()->singleStep());
        mine->setValue(m_tree->verticalScrollBar()->value());
        viewport()->update();
    });
    connect(theirs, &QScrollBar::valueChanged, this, [this, mine](int v) {
        // Each bar's handler sets the other bar, which would answer in turn; m_syncing ends that
        // loop after one step.
        if (m_syncing)
            return;
        m_syncing = true;
        mine->setValue(v);
        m_syncing = false;
        viewport()->update();
    });
    connect(mine, &QScrollBar::valueChanged, this, [this, theirs](int v) {
        if (m_syncing)
            return;
        m_syncing = true;
        theirs->setValue(v);
        m_syncing = false;
    });
    refresh();
}

double GanttTimeline::dayWidth() const { return m_home ? dayWidthOf(m_home->zoomMode) : 0.0; }

// Rounded up so that no part of the last day is lost: 30 days at 11.428 are 342.84, giving 343
// plus the fixed 90.
int GanttTimeline::contentWidth() const { return int(std::ceil(m_calendar.dayCount() * dayWidth())) + 90; }

// Runs after every change of either provider, so the rebuild is guarded by comparing the span. A
// zoom change alone skips it and takes effect in updateRanges, which reads the new day width. The
// calendar has to be replaced before makeLabels and updateRanges run, as both read it.
void GanttTimeline::refresh()
{
    if (m_fetch && (m_fetch->scheduleStartDate != m_calStart || m_fetch->scheduleEndDate != m_calEnd)) {
        // The calendar is made once per span.
        m_calStart = m_fetch->scheduleStartDate;
        m_calEnd = m_fetch->scheduleEndDate;
        m_calendar = GanttCalendar(m_calStart, m_calEnd);
        makeLabels();
    }
    m_bandKey = {}; // whatever the change, the band is drawn afresh
    updateRanges();
    viewport()->update();
}

// Each label list runs parallel to its calendar list and is looked up by the same index when
// painting, so the order must stay the same.
void GanttTimeline::makeLabels()
{
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    m_weekLabels.clear();
    m_monthLabels.clear();
    m_yearLabels.clear();
    // A week's first day in full, and shorter for a week of which a few days
    // lie in the range (its cell is narrower than the whole date).
    for (const WeekInfo &w : m_calendar.weeks())
        m_weekLabels << weekHeaderForms(w.start);
    for (const MonthInfoForMonth &m : m_calendar.monthSpans())
        m_monthLabels << QString::number(m.start.day()) + QStringLiteral(" - ") + english.toString(m.end, QStringLiteral("d MMM"));
    for (const YearInfo &y : m_calendar.years())
        m_yearLabels << english.toString(y.start, QStringLiteral("d MMM")) + QStringLiteral(" - ") + english.toString(y.end, QStringLiteral("d MMM"));
    // The text cache is emptied whole once it has passed 4000 entries; laidOut fills it again as
    // texts are painted.
    if (m_texts.size() > 4000)
        m_texts.clear();
}

// Keeps each laid-out text under its size, weight and content, as in 14/600/Mon, so repaints need
// no new layout. The text stands last in the key, so a slash in it cannot be taken for a
// separator. Callers finish with the returned reference before asking for another text.
const QStaticText &GanttTimeline::laidOut(const QString &text, int px, int weight)
{
    const QString key = QString::number(px) + QLatin1Char('/') + QString::number(weight) + QLatin1Char('/') + text;
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.prepare(QTransform(), scheduleFont(px, weight));
        it = m_texts.insert(key, st);
    }
    return *it;
}

// Centres horizontally whatever the alignment says: align picks just the vertical place, and
// topGap counts only for top alignment. Text larger than the cell is cut, and intersecting the
// clip keeps an outer one in force.
void GanttTimeline::drawText(QPainter &p, const QRectF &cell, const QString &text, int px, int weight, Qt::Alignment align,
                             qreal topGap)
{
    const QStaticText &st = laidOut(text, px, weight);
    const QSizeF size = st.size();
    qreal y = cell.top() + topGap;
    if (align & Qt::AlignVCenter)
        y = cell.center().y() - size.height() / 2;
    else if (align & Qt::AlignBottom)
        y = cell.bottom() - size.height();
    const qreal x = cell.center().x() - size.width() / 2;
    p.save();
    p.setClipRect(cell, Qt::IntersectClip);
    p.setFont(scheduleFont(px, weight));
    p.setPen(Qt::black);
    p.drawStaticText(QPointF(x, y), st);
    p.restore();
}

void GanttTimeline::updateRanges()
{
    QScrollBar *h = horizontalScrollBar();
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(40);
    // Content narrower than the viewport gives a range of 0 to 0, so nothing scrolls.
    h->setRange(0, std::max(0, contentWidth() - viewport()->width()));
}

// The scroll bar limits the value to its range, so updateRanges must have run for the current zoom
// and span, or the jump can fall short.
void GanttTimeline::scrollToX(double x) { horizontalScrollBar()->setValue(int(std::lround(x))); }

void GanttTimeline::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateRanges();
}

// Repaints everything instead of shifting pixels, as the top band must stay in place while the
// rows move vertically.
void GanttTimeline::scrollContentsBy(int, int) { viewport()->update(); }

// The result is in content pixels, without the scroll offset; paintStrip shifts it. A total of 4
// days at 40 pixels a day is 200 wide.
QRectF GanttTimeline::bandRect() const
{
    if (!m_home || !m_home->selectedItem)
        return {};
    const PmsStructure &item = *m_home->selectedItem;
    const double dw = dayWidth();
    const double x = marginSelected(m_fetch ? m_fetch->scheduleStartDate : std::nullopt, item.startDate(), dw);
    const double w = (percentOf(item.pms_total_days).value_or(0.0) + 1.0) * dw;
    return QRectF(x, stripTop, w, stripHeight);
}

// ---- painting ------------------------------------------------------------

QPair<QString, int> GanttTimeline::headerFit(const QStringList &forms, double cellWidth)
{
    const auto fits = [cellWidth](const QString &t, int px) {
        return QFontMetrics(scheduleFont(px, 600)).horizontalAdvance(t) <= cellWidth - 6;
    };
    // Each form is tried at sizes 14 down to 11 before the next one, so a long form in small print
    // wins over a shorter one in large print. If none fits, the last form is elided at size 11; an
    // empty list ends as an empty text.
    for (const QString &form : forms)
        for (int px = 14; px >= 11; --px)
            if (fits(form, px))
                return {form, px};
    const QString last = forms.value(forms.size() - 1);
    return {QFontMetrics(scheduleFont(11, 600)).elidedText(last, Qt::ElideRight, int(std::max(0.0, cellWidth - 6))), 11};
}

QStringList GanttTimeline::weekHeaderForms(const QDate &weekStart)
{
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    QStringList forms;
    // Ordered from longest to shortest, which headerFit relies on to pick the fullest form that
    // fits.
    for (const char *pattern : {"dddd, d MMMM yyyy", "ddd, d MMM yyyy", "d MMM yyyy", "d MMM", "d"})
        forms << english.toString(weekStart, QString::fromLatin1(pattern));
    return forms;
}

void GanttTimeline::paintHeader(QPainter &p, int hOff, int width)
{
    const QString zoom = m_home ? m_home->zoomMode : QString();
    const double dw = dayWidth();
    const int right = hOff + width;
    double x = 0;
    const auto drawCell = [&](double w, int h, const QStringList &forms, bool bottomLine, bool rightLine) {
        const QRectF cell(x - hOff, 0, w, h);
        // Cells out of view skip the drawing but still advance x below, or later cells would slide
        // left. With an offset of 500 and cells of 280, the first is skipped and the second, at
        // 280 to 560, is drawn from -220.
        if (x + w >= hOff && x <= right) {
            // A name wider than its cell is set smaller, then in a shorter
            // form, and only then shortened, rather than cut.
            const QString key = forms.join(QLatin1Char('|')) + QLatin1Char('/') + QString::number(int(w));
            // Fits are kept per text and whole-pixel width, which saves measuring the fonts on
            // each paint; widths of 280.2 and 280.7 share an entry.
            auto fit = m_fits.constFind(key);
            if (fit == m_fits.cend())
                fit = m_fits.insert(key, headerFit(forms, w));
            drawText(p, cell, fit->first, fit->second, 600, Qt::AlignTop, fit->second == 14 ? 5 : 7);
            p.setPen(QPen(Qt::black, 1));
            if (bottomLine)
                p.drawLine(QPointF(cell.left(), cell.bottom() - 0.5), QPointF(cell.right(), cell.bottom() - 0.5));
            if (rightLine)
                p.drawLine(QPointF(cell.right() - 0.5, cell.top()), QPointF(cell.right() - 0.5, cell.bottom()));
        }
        x += w;
    };
    // The header shows weeks over days and months over weeks. At month and year zoom it has the
    // same blocks as the strip, with the name above and the dates below.
    if (zoom == zoomDays) {
        const auto &weeks = m_calendar.weeks();
        for (int i = 0; i < weeks.size(); ++i)
            drawCell(weeks.at(i).days * dw, 30, m_weekLabels.value(i), true, false);
    } else if (zoom == zoomWeek) {
        const auto &months = m_calendar.months();
        for (int i = 0; i < months.size(); ++i)
            drawCell(months.at(i).days * dw, 26, {months.at(i).name + QLatin1Char(' ') + QString::number(months.at(i).year)},
                     false, i + 1 < months.size());
    } else if (zoom == zoomMonth) {
        for (const MonthInfoForMonth &m : m_calendar.monthSpans())
            drawCell(m.days * dw, 26, {m.name + QLatin1Char(' ') + QString::number(m.start.year())}, false, true);
    } else if (zoom == zoomYear) {
        for (const YearInfo &y : m_calendar.years())
            drawCell(y.days * dw, 26, {QString::number(y.year)}, false, true);
    }
}

void GanttTimeline::paintStrip(QPainter &p, int hOff, int width)
{
    const QString zoom = m_home ? m_home->zoomMode : QString();
    const double dw = dayWidth();
    const int n = m_calendar.dayCount();
    // Also protects the divisions by the day width below. A zoom other than the four known ones
    // has width 0 and ends here.
    if (n == 0 || dw <= 0)
        return;
    // The band behind the cells.
    const QRectF band = bandRect();
    // The test is on the text: a total of exactly "0" paints no band, while a missing total
    // passes.
    if (!band.isEmpty() && m_home && m_home->selectedItem &&
        m_home->selectedItem->pms_total_days.value_or(QString()) != QLatin1String("0"))
        p.fillRect(band.translated(-hOff, 0), spanBand());

    const double top = stripTop;
    const double h = stripHeight;
    p.setPen(QPen(Qt::black, 1));
    if (zoom == zoomDays) {
        // Limits the loop to days in view: at 40 pixels a day, an offset of 500 and a width of 800
        // give indexes 12 to 33, cut at the span's last day.
        const int first = std::clamp(int(hOff / dw), 0, n - 1);
        const int last = std::clamp(int((hOff + width) / dw) + 1, 0, n - 1);
        for (int i = first; i <= last; ++i) {
            const QDate d = m_calendar.day(i);
            const QRectF cell(i * dw - hOff, top, dw, h);
            drawText(p, cell.adjusted(0, 3, 0, -h / 2), QString::number(d.day()), 14, 600, Qt::AlignBottom);
            drawText(p, cell.adjusted(0, h / 2, 0, -3), dayOfWeekName(d), 11, 400, Qt::AlignTop);
            p.setPen(QPen(Qt::black, 1));
            // The line after a Sunday falls where the header's next week begins; the one after the
            // last day closes the strip.
            if (d.dayOfWeek() == Qt::Sunday || i == n - 1)
                p.drawLine(QPointF(cell.right() - 0.5, top), QPointF(cell.right() - 0.5, top + h));
            if (d.day() == 1) {
                p.setPen(QPen(Qt::black, 2));
                p.drawLine(QPointF(cell.left() + 1, top), QPointF(cell.left() + 1, top + h));
                p.setPen(QPen(Qt::black, 1));
            }
            p.drawLine(QPointF(cell.left(), top + h - 0.5), QPointF(cell.right(), top + h - 0.5));
        }
    } else if (zoom == zoomWeek) {
        // These cells run in sevens from the schedule's first day, not from Mondays. Starting one
        // cell early covers rounding, since seven days are 79.996 pixels and a cell is 80 wide.
        const int firstWeek = std::max(0, int(hOff / (7 * dw)) - 1);
        for (int i = firstWeek * 7; i < n && i * dw <= hOff + width; i += 7) {
            const QDate a = m_calendar.day(i);
            // The last cell may hold fewer than seven days: in a span of 10, the second runs from
            // the 8th day to the 10th and is still 80 pixels wide.
            const QDate b = m_calendar.day(std::min(i + 6, n - 1));
            const QRectF cell(i * dw - hOff, top, 80, h);
            drawText(p, cell.adjusted(0, 3, 0, -h / 2), QString::number(a.day()) + QStringLiteral("  -  ") + QString::number(b.day()),
                     12, 600, Qt::AlignBottom);
            drawText(p, cell.adjusted(0, h / 2, 0, -3), dayOfWeekName(a) + QStringLiteral("  -  ") + dayOfWeekName(b), 11, 400,
                     Qt::AlignTop);
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(cell.adjusted(0, 0.5, -0.5, -0.5));
        }
    } else {
        const bool month = zoom == zoomMonth;
        double x = 0;
        const auto cell = [&](double w, const QString &text) {
            const QRectF c(x - hOff, top, w, h);
            if (x + w >= hOff && x <= hOff + width) {
                drawText(p, c, text, 11, 500, Qt::AlignVCenter);
                p.setPen(QPen(Qt::black, 1));
                p.drawRect(c.adjusted(0, 0.5, -0.5, -0.5));
            }
            // Advances for skipped cells too, so that the next one keeps its place.
            x += w;
        };
        if (month) {
            const auto &spans = m_calendar.monthSpans();
            for (int i = 0; i < spans.size(); ++i)
                cell(spans.at(i).days * dw, m_monthLabels.value(i));
        } else if (zoom == zoomYear) {
            const auto &years = m_calendar.years();
            for (int i = 0; i < years.size(); ++i)
                cell(years.at(i).days * dw, m_yearLabels.value(i));
        }
    }
}

// Gives the filled share of the track at this moment, moving linearly to the target over fillMs. A
// node met for the first time starts at 0. The state is keyed by node, so scrolling a row out of
// view and back does not restart it.
double GanttTimeline::fillOf(const Node *node, double target)
{
    const qint64 now = m_clock.elapsed();
    auto it = m_fills.find(node);
    if (it == m_fills.end()) {
        it = m_fills.insert(node, Fill{0.0, target, now});
    } else if (!qFuzzyCompare(it->to + 1.0, target + 1.0)) {
        // A new target takes over from the current position: halfway from 0 to 0.8, a change to
        // 0.2 continues from 0.4 without a jump. The 1.0 added to both sides above is there
        // because qFuzzyCompare does not work for comparisons with 0.
        const double t = std::clamp(double(now - it->startedMs) / fillMs, 0.0, 1.0);
        it->from = it->from + (it->to - it->from) * t;
        it->to = target;
        it->startedMs = now;
    }
    const double t = std::clamp(double(now - it->startedMs) / fillMs, 0.0, 1.0);
    // An unfinished fill pushes the shared end time out and keeps the ticker running; paintEvent
    // stops it after the latest end.
    if (t < 1.0) {
        m_fillsUntilMs = std::max(m_fillsUntilMs, it->startedMs + fillMs);
        if (!m_fillTicker.isActive())
            m_fillTicker.start();
    }
    return it->from + (it->to - it->from) * t;
}

void GanttTimeline::paintRows(QPainter &p, int hOff)
{
    if (!m_tree || !m_fetch)
        return;
    const int vOff = verticalScrollBar()->value();
    const int rowsHeight = viewport()->height() - topBand;
    const double dw = dayWidth();
    const bool haveDays = !m_calendar.isEmpty() && dw > 0;
    p.save();
    p.setClipRect(QRect(0, topBand, viewport()->width(), rowsHeight));
    for (const ui::AnimatedTreeView::PaintedRow &r : m_tree->rowsBetween(vOff, vOff + rowsHeight)) {
        const Node *n = Node::of(r.entry->node);
        const int y = topBand + r.top - vOff;
        p.save();
        // A row may be visible only in part, so it is clipped to the range the tree reports and
        // again to the area below the top band.
        p.setClipRect(QRect(0, topBand + r.clipTop - vOff, viewport()->width(), r.clipBottom - r.clipTop).intersected(
            QRect(0, topBand, viewport()->width(), rowsHeight)));
        if (m_home && n->data && m_home->selectedItem == n->data)
            p.fillRect(QRect(0, y, viewport()->width(), r.height), rowTint());
        // A row without usable dates can still be tinted as selected, but gets no bar and no
        // percentage.
        const std::optional<BarGeometry> g = haveDays && n->data ? barGeometry(*n->data, m_calendar.start(), dw) : std::nullopt;
        if (g) {
            const QColor colour = activityColour(n->data->pms_color_code);
            const QRectF bar(g->left - hOff, y + (r.height - barHeight) / 2.0, g->width, barHeight);
            p.setRenderHint(QPainter::Antialiasing);
            // The inner progress bar, filled to the completed part.
            const QRectF track = bar.adjusted(8, (barHeight - 6) / 2.0, -8, -(barHeight - 6) / 2.0);
            // The track loses 8 pixels at each end, so short bars have none: a total of 5 at 2
            // pixels a day makes a 12-pixel bar and a track width of -4.
            if (track.width() > 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(rowTint());
                p.drawRoundedRect(track, 3, 3);
                QColor fill = colour;
                fill.setAlphaF(0.8 * colour.alphaF());
                p.setBrush(fill);
                // Virtual rows show the final fill at once and leave the animation state of their
                // node untouched.
                const double f = r.virtualRow ? g->fill : fillOf(n, g->fill);
                p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * f, track.height()), 3, 3);
            }
            if (g->extension > 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(ui::Theme::color(ui::Role::ScheduleExtension));
                p.drawRoundedRect(QRectF(bar.right() - g->extension, bar.top(), g->extension, barHeight), 10, 10);
            }
            // Without clearing the brush, the outline would be filled with the last colour and
            // cover the track. Drawing it after the extension keeps the border visible there too.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colour, 2));
            p.drawRoundedRect(bar.adjusted(1, 1, -1, -1), 9, 9);
            const QString percent = barPercentText(n->data->consume_percentage);
            if (!percent.isEmpty()) {
                const QStaticText &text = laidOut(percent, 13, 500);
                // The label sits just right of the bar on a white box of its own, which hides the
                // row tint behind the text.
                const QRectF label(bar.right() + 4, y, std::ceil(text.size().width()) + 8, r.height);
                p.fillRect(label, Qt::white);
                p.setFont(scheduleFont(13, 500));
                p.setPen(Qt::black);
                p.drawStaticText(QPointF(label.left() + 4, label.center().y() - text.size().height() / 2), text);
            }
        }
        p.restore();
    }
    p.restore();
}

// Keeps the band as a picture and paints it again only when the key differs, so vertical scrolling
// and running fills reuse it. Whatever affects the band must be part of the key or pass through
// refresh, which clears it.
const QPixmap &GanttTimeline::topBandPicture(int hOff, int width)
{
    const bool bandShown = m_home && m_home->selectedItem &&
                           m_home->selectedItem->pms_total_days.value_or(QString()) != QLatin1String("0");
    const BandKey key{hOff, width, m_home ? m_home->zoomMode : QString(), m_calStart, m_calEnd,
                      bandShown ? bandRect() : QRectF(), viewport()->devicePixelRatioF()};
    if (key == m_bandKey && !m_bandPicture.isNull())
        return m_bandPicture;
    // Sized in device pixels: 800 wide at a ratio of 2 gives 1600. The ratio is set before
    // painting so that the painting code can keep using logical pixels. A width of 0 is raised to
    // 1, as a painter cannot open an empty pixmap.
    const QSize size = QSize(std::max(1, width), topBand) * key.dpr;
    if (m_bandPicture.size() != size)
        m_bandPicture = QPixmap(size);
    m_bandPicture.setDevicePixelRatio(key.dpr);
    // The pixmap is reused between repaints, so its old content has to be covered first.
    m_bandPicture.fill(Qt::white);
    QPainter p(&m_bandPicture);
    paintStrip(p, hOff, width);
    paintHeader(p, hOff, width);
    m_bandKey = key;
    return m_bandPicture;
}

void GanttTimeline::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const int hOff = horizontalScrollBar()->value();
    const int width = viewport()->width();
    paintRows(p, hOff);
    p.drawPixmap(0, 0, topBandPicture(hOff, width));
    // Checked after the rows are painted, since fillOf may just have moved the end time.
    if (m_clock.elapsed() >= m_fillsUntilMs)
        m_fillTicker.stop();
}

// ---- pointer -------------------------------------------------------------

QRectF GanttTimeline::barRect(const Node *node) const
{
    if (!m_tree || !node || !node->data || m_calendar.isEmpty())
        return {};
    const int vOff = verticalScrollBar()->value();
    const int hOff = horizontalScrollBar()->value();
    for (const ui::AnimatedTreeView::PaintedRow &r : m_tree->rowsBetween(vOff, vOff + viewport()->height() - topBand)) {
        // A virtual row does not count as the node's place. A node without a row in view falls
        // through to the empty rectangle at the end.
        if (r.virtualRow || r.entry->node != node)
            continue;
        const std::optional<BarGeometry> g = barGeometry(*node->data, m_calendar.start(), dayWidth());
        if (!g)
            return {};
        // The same formula as in paintRows, in viewport pixels; the two must change together or
        // clicks will miss the bars.
        return QRectF(g->left - hOff, topBand + r.top - vOff + (r.height - barHeight) / 2.0, g->width, barHeight);
    }
    return {};
}

QString GanttTimeline::percentTextOf(const Node *node) const
{
    return node && node->data ? barPercentText(node->data->consume_percentage) : QString();
}

// Each candidate goes through barRect, which walks the visible rows again, so the cost grows with
// the square of their number. A returned node has data, since barRect is empty without it, and the
// tooltip code relies on that.
Node *GanttTimeline::barAt(const QPoint &pos) const
{
    if (!m_tree || pos.y() < topBand)
        return nullptr;
    const int vOff = verticalScrollBar()->value();
    for (const ui::AnimatedTreeView::PaintedRow &r : m_tree->rowsBetween(vOff, vOff + viewport()->height() - topBand)) {
        if (r.virtualRow)
            continue;
        Node *n = Node::of(r.entry->node);
        if (barRect(n).contains(pos))
            return n;
    }
    return nullptr;
}

void GanttTimeline::mousePressEvent(QMouseEvent *e)
{
    // Another button clears the stored press, so a tap can start only with the left one.
    m_pressed = e->button() == Qt::LeftButton ? barAt(e->position().toPoint()) : nullptr;
}

void GanttTimeline::mouseReleaseEvent(QMouseEvent *e)
{
    // A tap needs press and release on the same bar. The stored press is cleared first, so it is
    // used up even when the release lands elsewhere, and before any slot of barTapped runs.
    Node *pressed = m_pressed;
    m_pressed = nullptr;
    if (pressed && barAt(e->position().toPoint()) == pressed)
        Q_EMIT barTapped(pressed);
}

bool GanttTimeline::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        // Passing the bar's rectangle makes the tip go away once the pointer leaves that bar.
        if (Node *n = barAt(he->pos()))
            QToolTip::showText(he->globalPos(), ui::plainToolTip(barTooltip(*n->data)), viewport(), barRect(n).toRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

} // namespace orvane::schedule
