// Appending 250 pages of 20 rows to the paged list views, then scrolling
// from the top to the bottom, with the time per page at 5,000 rows and the
// peak memory of the process. A bare QListView over a QStandardItemModel
// receives the same pages first as the reference; the list view's append at
// 5,000 rows is printed as a ratio to it.
//
//   bench_pagedlist [pages] [runs]   (default 250 pages, 3 runs; offscreen unless a platform is set)
//   BENCH_ONLY=reference|list|cards runs one of the three (for a profiler).
//   BENCH_SPLIT=1 also prints, for the last pages, the append itself apart
//   from the layout and painting that follow it.

#include "ui/PagedListView.h"
#include "ui/kit/Kit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <time.h>

using namespace orvane;
using namespace orvane::ui;

namespace {

struct SlabRow {
    QString name;
    QString status;
    QString date;
};

QList<QVariant> page(int from)
{
    QList<QVariant> rows;
    rows.reserve(20);
    for (int i = 0; i < 20; ++i) {
        const int n = from + i;
        rows << QVariant::fromValue(SlabRow{QStringLiteral("Slab %1 - Tower %2").arg(n).arg(n % 7 + 1),
                                            n % 3 ? QStringLiteral("In progress") : QStringLiteral("Completed"),
                                            QStringLiteral("%1/%2/2024").arg(n % 28 + 1, 2, 10, QLatin1Char('0')).arg(n % 12 + 1, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

void paintRow(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index)
{
    const SlabRow row = index.data(PagedListModel::RowRole).value<SlabRow>();
    const QRect r = o.rect.adjusted(12, 4, -12, -4);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QColor(0xe3, 0xe3, 0xe3));
    p->setBrush(Qt::white);
    p->drawRoundedRect(r, 8, 8);
    p->setPen(Qt::black);
    QFont f = o.font;
    f.setPixelSize(16);
    f.setBold(true);
    p->setFont(f);
    p->drawText(r.adjusted(14, 8, -14, 0), Qt::AlignLeft | Qt::AlignTop, row.name);
    f.setPixelSize(14);
    f.setBold(false);
    p->setFont(f);
    p->setPen(QColor(0x55, 0x55, 0x55));
    p->drawText(r.adjusted(14, 0, -14, -8), Qt::AlignLeft | Qt::AlignBottom, row.status);
    p->drawText(r.adjusted(14, 0, -14, -8), Qt::AlignRight | Qt::AlignBottom, row.date);
}

qint64 peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Wall time and the CPU time of the whole process (every thread: the raster
// engine fills large areas on pooled threads). On a shared machine the wall
// time also counts the time other programs held the cores; the CPU time is
// what this process itself spent.
struct Clock {
    QElapsedTimer wall;
    qint64 cpuStart = 0;
    static qint64 cpuNs()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    void start()
    {
        cpuStart = cpuNs();
        wall.start();
    }
    double wallMs() const { return wall.nsecsElapsed() / 1e6; }
    double cpuMs() const { return (cpuNs() - cpuStart) / 1e6; }
};

struct Result {
    double totalMs = 0;
    double pageAt5000Ms = 0;  // median append of the last ten pages, wall
    double firstPagesMs = 0;  // median append of the first ten pages, wall
    double pageAt5000Cpu = 0; // the same in CPU time
    double firstPagesCpu = 0;
    qint64 rssAtEndKb = 0;    // peak RSS once every row is in
    double scrollMs = 0;
    int scrollSteps = 0;
    double worstStepMs = 0;
    double worstStepCpu = 0;
    double medianStepMs = 0;
    double wheelMedianMs = 0; // a wheel notch (72 px) at a time, painting what the event loop paints
    double wheelWorstMs = 0;
    double wheelWorstCpu = 0;
    int rows = 0;
};

// Appends `pages` pages with `append(p)`, timing each with the layout and
// paint it causes, then scrolls from the top to the bottom a screen at a time
// (each screen painted whole), then by wheel notches (what the event loop paints).
Result run(const std::function<void(int)> &append, const std::function<int()> &rowCount, QAbstractScrollArea *area, int pages)
{
    Result res;
    QList<double> head, tail, headCpu, tailCpu;
    QElapsedTimer total;
    total.start();
    for (int p = 0; p < pages; ++p) {
        Clock t;
        t.start();
        append(p);
        const double deliverMs = t.wallMs();
        settle(); // layout and paint of what the append changed
        if (qEnvironmentVariableIsSet("BENCH_SPLIT") && p >= pages - 3)
            std::printf("  deliver %.2f ms, events %.2f ms\n", deliverMs, t.wallMs() - deliverMs);
        const double ms = t.wallMs();
        const double cpu = t.cpuMs();
        if (p < 10) {
            head << ms;
            headCpu << cpu;
        }
        if (p >= pages - 10) {
            tail << ms;
            tailCpu << cpu;
        }
    }
    res.totalMs = total.nsecsElapsed() / 1e6;
    res.pageAt5000Ms = median(tail);
    res.firstPagesMs = median(head);
    res.pageAt5000Cpu = median(tailCpu);
    res.firstPagesCpu = median(headCpu);
    res.rssAtEndKb = peakRssKb();
    res.rows = rowCount();

    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(0);
    settle();
    area->viewport()->repaint();
    QElapsedTimer scroll;
    scroll.start();
    QList<double> steps;
    QList<std::pair<double, int>> cpuSteps;
    const int step = qMax(1, area->viewport()->height());
    for (int v = 0; v <= bar->maximum(); v += step) {
        Clock s;
        s.start();
        bar->setValue(v);
        area->viewport()->repaint();
        const double ms = s.wallMs();
        steps << ms;
        cpuSteps << std::pair{s.cpuMs(), res.scrollSteps};
        res.worstStepMs = qMax(res.worstStepMs, ms);
        res.worstStepCpu = qMax(res.worstStepCpu, cpuSteps.last().first);
        ++res.scrollSteps;
    }
    if (qEnvironmentVariableIsSet("BENCH_STEPS")) { // the slowest screens in CPU time, with their number
        std::sort(cpuSteps.begin(), cpuSteps.end(), std::greater<>());
        for (int i = 0; i < qMin(8, int(cpuSteps.size())); ++i)
            std::printf("  screen %d: CPU %.2f ms\n", cpuSteps.at(i).second, cpuSteps.at(i).first);
    }
    bar->setValue(bar->maximum());
    area->viewport()->repaint();
    res.scrollMs = scroll.nsecsElapsed() / 1e6;
    res.medianStepMs = median(steps);

    // Wheel notches from the top: only what the move uncovers needs painting.
    bar->setValue(0);
    settle();
    QList<double> notches;
    for (int n = 0; n < 300 && bar->value() < bar->maximum(); ++n) {
        Clock s;
        s.start();
        bar->setValue(bar->value() + 72);
        QCoreApplication::processEvents();
        const double ms = s.wallMs();
        notches << ms;
        res.wheelWorstMs = qMax(res.wheelWorstMs, ms);
        res.wheelWorstCpu = qMax(res.wheelWorstCpu, s.cpuMs());
    }
    res.wheelMedianMs = median(notches);
    return res;
}

// Appends through the controller the way screens do.
Result runPaged(PagedListBase *list, QAbstractScrollArea *area, int pages)
{
    auto last = std::make_shared<PageTicket>();
    QObject::connect(list->controller(), &PagedListController::fetchPage, list, [last](const PageTicket &t) { *last = t; });
    list->setTriggerDelay(1000000); // the bench asks for each page itself
    list->controller()->refresh();
    return run(
        [&](int p) {
            list->deliver(*last, p + 1 < pages ? std::optional<QString>(QString::number((p + 1) * 20)) : std::nullopt, page(p * 20));
            list->controller()->loadMore();
        },
        [list] { return list->rowCount(); }, area, pages);
}

void report(const char *what, const Result &r, int pages)
{
    std::printf("%s: %d pages of 20 rows (%d rows) appended in %.1f ms\n", what, pages, r.rows, r.totalMs);
    std::printf("%s: append page at %d rows: %.2f ms (CPU %.2f ms)\n", what, r.rows, r.pageAt5000Ms, r.pageAt5000Cpu);
    std::printf("%s: append growth: first 10 pages %.2f ms, last 10 pages %.2f ms, last / first %.2f (CPU %.2f)\n", what,
                r.firstPagesMs, r.pageAt5000Ms, r.firstPagesMs > 0 ? r.pageAt5000Ms / r.firstPagesMs : 0.0,
                r.firstPagesCpu > 0 ? r.pageAt5000Cpu / r.firstPagesCpu : 0.0);
    std::printf("%s: peak RSS with %d rows in: %.1f MB\n", what, r.rows, r.rssAtEndKb / 1024.0);
    std::printf("%s: scroll top to bottom: %.1f ms in %d screens, median screen %.2f ms, worst screen %.2f ms (CPU %.2f ms)\n",
                what, r.scrollMs, r.scrollSteps, r.medianStepMs, r.worstStepMs, r.worstStepCpu);
    std::printf("%s: scroll by wheel notches of 72 px: median %.2f ms, worst %.2f ms (CPU %.2f ms)\n", what, r.wheelMedianMs,
                r.wheelWorstMs, r.wheelWorstCpu);
}

// The median of each figure over the runs.
Result medianOf(const QList<Result> &runs)
{
    const auto pick = [&runs](double Result::*f) {
        QList<double> v;
        for (const Result &r : runs)
            v << r.*f;
        return median(v);
    };
    Result m = runs.last();
    for (double Result::*f : {&Result::totalMs, &Result::pageAt5000Ms, &Result::firstPagesMs, &Result::pageAt5000Cpu,
                              &Result::firstPagesCpu, &Result::scrollMs, &Result::worstStepMs, &Result::worstStepCpu,
                              &Result::medianStepMs, &Result::wheelMedianMs, &Result::wheelWorstMs, &Result::wheelWorstCpu})
        m.*f = pick(f);
    return m;
}

const char *verdict(bool met) { return met ? "met" : "ABOVE GOAL"; }

} // namespace

// The offscreen platform warns about every window size hint; the numbers are what counts here.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type >= QtWarningMsg && !msg.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pages = argc > 1 ? qMax(1, atoi(argv[1])) : 250;
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 3;
    const QByteArray only = qgetenv("BENCH_ONLY"); // reference, list or cards (profiling one of them)
    const auto wanted = [&only](const char *what) { return only.isEmpty() || only == what; };

    const auto referenceRun = [pages] {
        // Qt's own list and item model, defaults, the same rows and row height.
        QWidget window;
        auto *lay = new QVBoxLayout(&window);
        lay->setContentsMargins(0, 0, 0, 0);
        QStandardItemModel model;
        auto *view = new QListView(&window);
        view->setModel(&model);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel); // scrolled by the pixel like ours
        lay->addWidget(view);
        window.resize(1280, 800);
        window.show();
        settle();
        return run(
            [&model](int p) {
                QList<QStandardItem *> items;
                items.reserve(20);
                for (const QVariant &v : page(p * 20)) {
                    const SlabRow r = v.value<SlabRow>();
                    auto *item = new QStandardItem(r.name + QLatin1Char('\n') + r.status + QStringLiteral("  ") + r.date);
                    item->setSizeHint(QSize(0, 72));
                    items << item;
                }
                for (QStandardItem *item : items)
                    model.appendRow(item);
            },
            [&model] { return model.rowCount(); }, view, pages);
    };
    const auto listRun = [pages] {
        QWidget window;
        auto *lay = new QVBoxLayout(&window);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *list = new PagedListView(nullptr, &window);
        list->setDelegate(new PaintedRowDelegate(72, paintRow, list));
        lay->addWidget(list);
        window.resize(1280, 800);
        window.show();
        settle();
        return runPaged(list, list->listView(), pages);
    };
    int cardWidgets = 0;
    const auto cardsRun = [pages, &cardWidgets] {
        QWidget window;
        auto *lay = new QVBoxLayout(&window);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *list = new PagedCardList(nullptr, &window);
        list->setRowFactory(
            [](QWidget *parent) {
                auto *card = new Card(parent);
                auto *cl = new QVBoxLayout(card);
                AppText::Style title;
                title.fontSize = 16;
                title.weight = 700;
                cl->addWidget(new AppText(QString(), title, card));
                auto *row = new QHBoxLayout;
                row->addWidget(new AppText(QString(), 14, card), 1);
                row->addWidget(new AppText(QString(), 14, card));
                cl->addLayout(row);
                auto *open = new SimpleButton(QStringLiteral("VIEW"), card);
                cl->addWidget(open);
                return card;
            },
            [](QWidget *card, const QVariant &v, int) {
                const SlabRow r = v.value<SlabRow>();
                const auto texts = card->findChildren<AppText *>();
                texts.at(0)->setText(r.name);
                texts.at(1)->setText(r.status);
                texts.at(2)->setText(r.date);
            });
        lay->addWidget(list);
        window.resize(1280, 800);
        window.show();
        settle();
        const Result r = runPaged(list, list->scrollArea(), pages);
        cardWidgets = list->cardWidgetCount();
        return r;
    };

    const qint64 rssBefore = peakRssKb();
    // The three take turns in every run, so a change in the machine's load
    // falls on all of them; each figure is the median over the runs.
    QList<Result> refs, lists, cards;
    for (int i = 0; i < runs; ++i) {
        if (wanted("reference"))
            refs << referenceRun();
        if (wanted("list"))
            lists << listRun();
        if (wanted("cards"))
            cards << cardsRun();
    }
    std::printf("%d runs, medians\n", runs);
    if (!refs.isEmpty())
        report("QListView reference", medianOf(refs), pages);
    if (!lists.isEmpty()) {
        const Result r = medianOf(lists);
        report("paged list", r, pages);
        if (!refs.isEmpty()) {
            const Result reference = medianOf(refs);
            const double ratio = reference.pageAt5000Ms > 0 ? r.pageAt5000Ms / reference.pageAt5000Ms : 0.0;
            std::printf("paged list: append page at %d rows ratio to the QListView reference %.2f (goal <= 1.20) %s\n", r.rows,
                        ratio, verdict(ratio <= 1.2));
            const double cpuRatio = reference.pageAt5000Cpu > 0 ? r.pageAt5000Cpu / reference.pageAt5000Cpu : 0.0;
            std::printf("paged list: append page at %d rows ratio to the QListView reference, CPU time %.2f (goal <= 1.20) %s\n",
                        r.rows, cpuRatio, verdict(cpuRatio <= 1.2));
        }
        const double growth = r.firstPagesMs > 0 ? r.pageAt5000Ms / r.firstPagesMs : 0.0;
        std::printf("paged list: append growth ratio last / first pages %.2f (goal <= 1.50, flat) %s\n", growth,
                    verdict(growth <= 1.5));
        const double cpuGrowth = r.firstPagesCpu > 0 ? r.pageAt5000Cpu / r.firstPagesCpu : 0.0;
        std::printf("paged list: append growth ratio last / first pages, CPU time %.2f (goal <= 1.50, flat) %s\n", cpuGrowth,
                    verdict(cpuGrowth <= 1.5));
    }
    if (!cards.isEmpty()) {
        const Result r = medianOf(cards);
        report("paged cards", r, pages);
        std::printf("paged cards: worst screen while scrolling %.2f ms (goal < 16 ms) %s\n", r.worstStepMs,
                    verdict(r.worstStepMs < 16));
        std::printf("paged cards: worst screen while scrolling, CPU time %.2f ms (goal < 16 ms) %s\n", r.worstStepCpu,
                    verdict(r.worstStepCpu < 16));
        std::printf("paged cards: %d card widgets for %d rows\n", cardWidgets, r.rows);
    }
    std::printf("peak RSS %.1f MB (process before: %.1f MB)\n", peakRssKb() / 1024.0, rssBefore / 1024.0);
    return 0;
}
