// The schedule tree with 50 x 10 x 10 activities (5,550 rows when open) over
// two years, beside a plain QTreeView of the same rows: expand all, collapse
// all, one branch of 110 rows, a scroll from top to bottom, and the Gantt
// chart's scroll (tree and timeline together), sideways scroll and zoom.
// Each line prints ours, the QTreeView's and the ratio (ours / QTreeView).
//
//   bench_schedule [runs]      (default 9; the medians are printed)

#include "modules/schedule/DragAndDropTreeView.h"
#include "modules/schedule/FetchApiProvider.h"
#include "modules/schedule/GanttTimeline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

using namespace orvane;
using namespace orvane::schedule;

namespace {

// Returns one activity as a JSON object with its numbers sent as text. details is pasted in as
// ready-made JSON, so it must be empty or a comma-separated run of objects. The name is not
// escaped and must hold no quotes.
QByteArray activity(int id, int parent, const QString &name, const QDate &start, const QDate &end, const QByteArray &details)
{
    return "{\"mst_pms_id\":\"" + QByteArray::number(id) + "\",\"parent_id_fk\":\"" + QByteArray::number(parent) +
           "\",\"pms_category_name\":\"" + name.toUtf8() + "\",\"pms_start_date\":\"" + start.toString(Qt::ISODate).toUtf8() +
           "\",\"pms_end_date\":\"" + end.toString(Qt::ISODate).toUtf8() + "\",\"pms_total_days\":\"" +
           QByteArray::number(start.daysTo(end)) + "\",\"consume_percentage\":\"" + QByteArray::number(id % 100) +
           "\",\"pms_color_code\":\"#26A69A\",\"details\":[" + details + "]}";
}

// Builds the tree from the inside out: the leaves of a stage are joined first, then passed to the
// stage as its details, and the stages likewise to their block. Ids are taken on the way down, so
// a parent's id is known before its children are written: block 1 is id 1, its first stage 2, that
// stage's tasks 3 to 12, the next stage 13. A block uses 1 + 10 + 100 = 111 ids, so block 2 has id
// 112.
QByteArray bigSchedule()
{
    const QDate first(2026, 1, 1);
    QByteArray tops;
    int id = 1;
    for (int t = 0; t < 50; ++t) {
        const int topId = id++;
        QByteArray kids;
        for (int c = 0; c < 10; ++c) {
            const int kidId = id++;
            QByteArray leaves;
            for (int l = 0; l < 10; ++l) {
                // The remainder keeps start dates within 700 days of the first. Block 50 starts on
                // day 686, and its third stage at 686 + 14 = 700 wraps to day 0, so a child can
                // start before its parent.
                const QDate s = first.addDays((t * 14 + c * 7 + l * 3) % 700);
                if (l)
                    leaves += ',';
                leaves += activity(id++, kidId, QStringLiteral("Task %1.%2.%3").arg(t + 1).arg(c + 1).arg(l + 1), s, s.addDays(6), {});
            }
            if (c)
                kids += ',';
            const QDate s = first.addDays((t * 14 + c * 7) % 700);
            kids += activity(kidId, topId, QStringLiteral("Stage %1.%2").arg(t + 1).arg(c + 1), s, s.addDays(40), leaves);
        }
        if (t)
            tops += ',';
        const QDate s = first.addDays((t * 14) % 700);
        tops += activity(topId, 0, QStringLiteral("Block %1").arg(t + 1), s, s.addDays(90), kids);
    }
    return "{\"Response\":{\"error_code\":\"0\",\"pms_start_date\":\"2026-01-01\",\"pms_end_date\":\"2027-12-31\","
           "\"default_flag\":\"0\",\"project_pms_info\":[{\"mst_project_pms_id\":\"1\",\"project_pms_name\":\"Bench\"}],"
           "\"pms_structure\":[" + tops + "]}}";
}

// Copies the parsed activities into the model for the plain tree, keeping order and depth, so both
// views show the same rows. The lambda is held in a std::function because it has to call itself by
// name. The model takes ownership of the items through appendRow.
void fillReference(QStandardItemModel &model, const ResponseProjectSchedule &r)
{
    std::function<void(QStandardItem *, const QList<PmsStructure> &)> add = [&](QStandardItem *parent, const QList<PmsStructure> &items) {
        for (const PmsStructure &p : items) {
            auto *item = new QStandardItem(p.name());
            item->setSizeHint(QSize(0, 50));
            parent->appendRow(item);
            add(item, p.details);
        }
    };
    add(model.invisibleRootItem(), r.pms_structure);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// The CPU time of the whole process (every thread): on a shared machine the
// wall time also counts the time other programs held the cores.
qint64 cpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The two medians are taken separately, so they may come from different runs.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

// The median wall and CPU time of `work` over the runs, each after `prepare`.
Timing timed(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    QList<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        // Preparation stays outside the clock. Events are processed before the clocks start, so
        // layout and paint work left over from prepare is not charged to work.
        prepare();
        QCoreApplication::processEvents();
        const qint64 c0 = cpuNs();
        QElapsedTimer t;
        t.start();
        work();
        wall << t.nsecsElapsed() / 1e6;
        cpu << (cpuNs() - c0) / 1e6;
    }
    return {median(wall), median(cpu)};
}

// The tree's own work is held to 1.5x the plain QTreeView; the Gantt chart
// paints the tree and the timeline beside it against the tree alone, so 2x.
// Each figure twice: wall time, then CPU time.
void report(const char *what, const Timing &ours, const Timing &reference, double goal = 1.5)
{
    const auto line = [&](const char *kind, double o, double r) {
        // A reference time of 0 gives ratio 0 here, but the r > 0 test below still stops it from
        // counting as met.
        const double ratio = r > 0 ? o / r : 0.0;
        std::printf("%s%s: ours %.2f ms, QTreeView %.2f ms, ratio %.2f (goal <= %.2f) %s\n", what, kind, o, r, ratio, goal,
                    r > 0 && ratio <= goal ? "met" : "ABOVE GOAL");
    };
    line("", ours.wallMs, reference.wallMs);
    line(", CPU time", ours.cpuMs, reference.cpuMs);
}

// Moves down one viewport height at a time and paints at each stop. The callers pass a paint that
// uses repaint(), which draws at once; update() would let several stops merge into one paint. For
// 5,550 rows of 50 px and a 900 px viewport that makes 308 stops.
void scrollPages(QAbstractScrollArea *area, const std::function<void()> &paint)
{
    QScrollBar *bar = area->verticalScrollBar();
    // At least 1, since a step of 0 would never end the loop.
    const int step = std::max(1, area->viewport()->height());
    for (int v = 0; v <= bar->maximum(); v += step) {
        bar->setValue(v);
        paint();
    }
}

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    // Messages go to stderr, so the figures on stdout stay unmixed. QtInfoMsg has a higher value
    // than QtWarningMsg in Qt's enum, so info messages pass this test too, while debug messages
    // are dropped.
    if (type >= QtWarningMsg && !msg.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    // Must come before the QApplication, which picks its platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    // Parsed once and used for both the reference model and applySchedule, so the two trees cannot
    // differ in their data.
    const auto parsed = parseScheduleAnswer<ResponseProjectSchedule>(bigSchedule());
    if (!parsed) {
        std::fprintf(stderr, "bench_schedule: %s\n", qPrintable(parsed.error()));
        return 1;
    }

    QWidget window;
    auto *lay = new QHBoxLayout(&window);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *home = new HomeProvider(&window);
    auto *fetch = new FetchApiProvider(home, &window, &window);
    auto *examples = new ExamplesView(fetch, home, &window);
    lay->addWidget(examples, 3);
    QStandardItemModel model;
    fillReference(model, parsed.value());
    auto *reference = new QTreeView(&window);
    reference->setUniformRowHeights(true);
    // Makes the scroll bar count pixels, as scrollPages expects. Counted in rows, a step of one
    // viewport height would jump over hundreds of rows.
    reference->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    reference->setHeaderHidden(true);
    reference->setModel(&model);
    lay->addWidget(reference, 1);
    window.resize(1600, 900);
    window.show();
    QCoreApplication::processEvents();
    if (!fetch->applySchedule(parsed.value())) {
        std::fprintf(stderr, "bench_schedule: the schedule did not build\n");
        return 1;
    }
    DragAndDropTreeView *chart = examples->chart();
    ui::AnimatedTreeView *tree = chart->tree();
    GanttTimeline *timeline = chart->timeline();
    ui::TreeController &c = fetch->treeController;
    QCoreApplication::processEvents();

    const auto paintTree = [&] { tree->viewport()->repaint(); };
    const auto paintRef = [&] { reference->viewport()->repaint(); };
    const auto paintGantt = [&] {
        tree->viewport()->repaint();
        timeline->viewport()->repaint();
    };
    // Finishing the animations puts the tree in its final state at once, and going back to the top
    // gives every run the same rows in view. This and expandOurs serve both as preparation and as
    // timed work.
    const auto collapseOurs = [&] {
        c.collapseAll();
        tree->finishAnimations();
        tree->verticalScrollBar()->setValue(0);
    };
    const auto expandOurs = [&] {
        c.expandAll();
        tree->finishAnimations();
        tree->verticalScrollBar()->setValue(0);
    };

    // 111 is one block with its 10 stages and 100 tasks; 50 blocks give 5,550.
    std::printf("%d activities, %d rows when all are open, %d runs\n", int(model.rowCount()) * 111, 5550, runs);
    // The tree alone first (the timeline beside it hidden), then the whole chart.
    timeline->hide();
    // The branch movement itself takes its 300 ms by design; these times are the
    // work around it: the change, the flat rows, the layout and one paint.
    report("expand all", timed(runs, collapseOurs, [&] { expandOurs(); paintTree(); }),
           timed(runs, [&] { reference->collapseAll(); }, [&] { reference->expandAll(); paintRef(); }));
    report("collapse all", timed(runs, expandOurs, [&] { collapseOurs(); paintTree(); }),
           timed(runs, [&] { reference->expandAll(); }, [&] { reference->collapseAll(); paintRef(); }));
    // Taken once and used in every run, so it relies on collapsing and expanding to keep the
    // nodes. It matches model.index(0, 0) on the reference side: both are Block 1.
    ui::TreeNode *firstTop = c.roots().first();
    report("open one branch of 110 rows", timed(runs, collapseOurs, [&] {
               c.expandCascading({firstTop});
               tree->finishAnimations();
               paintTree();
           }),
           timed(runs, [&] { reference->collapseAll(); }, [&] {
               reference->expandRecursively(model.index(0, 0));
               paintRef();
           }));
    // The branch runs leave just the first block open, so both trees are opened fully before their
    // scrolls are compared.
    expandOurs();
    reference->expandAll();
    QCoreApplication::processEvents();
    report("scroll 5,550 rows top to bottom", timed(runs, [&] { tree->verticalScrollBar()->setValue(0); }, [&] { scrollPages(tree, paintTree); }),
           timed(runs, [&] { reference->verticalScrollBar()->setValue(0); }, [&] { scrollPages(reference, paintRef); }));
    timeline->show();
    // Set before the Gantt runs, so both scrolls are measured at the DAYS scale.
    home->setZoomMode(zoomDays);
    QCoreApplication::processEvents();
    const Timing refScroll =
        timed(runs, [&] { reference->verticalScrollBar()->setValue(0); }, [&] { scrollPages(reference, paintRef); });
    // Moves the timeline's scroll bar rather than the tree's; paintGantt then draws both halves,
    // so the cost of each is counted.
    report("Gantt scroll, tree and timeline, DAYS", timed(runs, [&] { timeline->verticalScrollBar()->setValue(0); }, [&] {
               scrollPages(timeline, paintGantt);
           }),
           refScroll, 2.0);
    // Still compared with the plain tree's vertical scroll, as is the zoom below, so these ratios
    // set different kinds of work side by side. Only the timeline is repainted here.
    report("Gantt sideways over two years, DAYS", timed(runs, [&] { timeline->horizontalScrollBar()->setValue(0); }, [&] {
               QScrollBar *h = timeline->horizontalScrollBar();
               const int step = std::max(1, timeline->viewport()->width());
               for (int x = 0; x <= h->maximum(); x += step) {
                   h->setValue(x);
                   timeline->viewport()->repaint();
               }
           }),
           refScroll, 2.0);
    // No preparation is needed: the cycle ends on DAYS, which is where the next run has to start.
    // One run covers four zoom changes with four paints of the tree and timeline.
    report("Gantt zoom DAYS-WEEK-MONTH-YEAR-DAYS", timed(runs, [] {}, [&] {
               for (const QString &z : {zoomWeek, zoomMonth, zoomYear, zoomDays}) {
                   home->setZoomMode(z);
                   paintGantt();
               }
           }),
           refScroll, 2.0);
    // Figures above their goals are reported in the text alone; the exit code is 1 only when the
    // schedule does not parse or build.
    return 0;
}
