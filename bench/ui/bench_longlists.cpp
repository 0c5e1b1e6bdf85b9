// Every screen that lists server rows (the table of tests/support/LongLists)
// opened with 1,000 and 10,000 rows from the fake backend, against the paged
// card list given the same answer (the same records, parsed by the same
// record type, in one page, on generic cards): the time from the answer to
// the painted page, its growth from 1,000 to 10,000 rows, the frames of wheel
// scrolls through the list, and the memory the open list takes (a long text
// in a card is bench_longtext's).
//
//   bench_longlists [runs]                  (default 3; the median of the runs)
//   bench_longlists --one <screen> <records> [reference]   one measurement
//   BENCH_ONLY=<screen>                     only that screen (and its reference)
//
// Each measurement runs in a process of its own (this program started again
// with --one), so one screen's memory does not count against another's.
// Goals: answer to painted page at most 1.5x the paged list's at the same
// count, growth from 1,000 to 10,000 rows at most linear (10x), scrolling
// p99 frame <= 16 ms, memory at most 1.5x the paged list's.

#include "LongLists.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/legal/LegalRecords.h"
#include "modules/legal/PermissionRecords.h"
#include "modules/legal/VaultRecords.h"
#include "modules/payments/PaymentRecords.h"
#include "modules/projects/ProjectRecords.h"
#include "modules/purchase/InventoryRecords.h"
#include "modules/rcc/IssueRecords.h"
#include "modules/rcc/SlabRecords.h"
#include "modules/rccchecks/CheckListRecords.h"
#include "modules/sales/FlatStatusRecords.h"
#include "modules/sop/SopRecords.h"
#include "modules/tasks/TaskRecords.h"
#include "modules/tenants/TenantRecords.h"
#include "modules/bookings/BookingsRecords.h"
#include "modules/budget/BudgetRecords.h"
#include "modules/contracts/ContractRecords.h"
#include "modules/purchase/ChallanRecords.h"
#include "ui/CardScroller.h"
#include "ui/ImageCache.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <time.h>

namespace orvane { void registerAllModules(); }

using namespace orvane;
using namespace orvane::testing;

namespace {

// Resident memory of this process in KiB, taken from the kernel's status text. For "VmRSS:
// 123456 kB" the cut at 6 drops the label, trimming leaves "123456 kB" and the first word is the
// number. Gives -1 when the file can't be opened or has no such line.
qint64 rssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Processor time of the calling thread alone, so work on other threads is not in it, and only the
// difference of two calls on the same thread means something. Seconds and nanoseconds are joined
// into milliseconds: 2 s and 500,000,000 ns give 2500.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Runs the event loop in short turns until the condition holds or the time is up. The turns are
// kept to about 1 ms so that the moment the condition comes true is noticed quickly, as the
// caller's timing ends there.
bool spinUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // Asked once more after the loop, so a condition met during the last turn still counts as met
    // although the time has run out.
    return done();
}

// Keeps the event loop going for a fixed time, so timers, answers and deferred work get their
// turn; a plain sleep would leave them all waiting.
void spinFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The paged card list given a screen's answer in one page: the same request
// and record type as the screen, generic cards (a title and two lines).
template <class Response, class Row>
QWidget *pagedReference(const QString &operation, QList<Row> Response::*rows, ui::CardScroller **scroller)
{
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *list = new ui::PagedCardList(nullptr, page);
    // The first function builds a card with empty texts, the second fills a card for a given row.
    // The record itself is ignored and only the index shows, so the reference measures the list
    // and the parsing, not any screen's own formatting.
    list->setRowFactory(
        [](QWidget *parent) {
            auto *card = new ui::Card(parent);
            auto *cl = new QVBoxLayout(card);
            ui::AppText::Style title;
            title.fontSize = 16;
            title.weight = 700;
            cl->addWidget(new ui::AppText(QString(), title, card));
            cl->addWidget(new ui::AppText(QString(), 14, card));
            cl->addWidget(new ui::AppText(QString(), 14, card));
            return card;
        },
        [](QWidget *card, const QVariant &, int index) {
            // The texts are told apart only by the order in which the first function added them to
            // the card: title, then the two lines. Changing that order there means changing the
            // indexes here.
            const auto texts = card->findChildren<ui::AppText *>();
            texts.at(0)->setText(QStringLiteral("Row %1").arg(index));
            texts.at(1)->setText(QStringLiteral("The record's first line"));
            texts.at(2)->setText(QStringLiteral("The record's second line"));
        });
    lay->addWidget(list);
    *scroller = list->scroller();
    // The operation the screen's answer was installed for, with the default
    // policy; its spelling lives as long as the connection.
    const QByteArray spelling = operation.toLatin1();
    QObject::connect(list->controller(), &ui::PagedListController::fetchPage, list, [list, page, spelling, rows](const ui::PageTicket &t) {
        ui::RequestRoad::post<Response>(page, Operation(spelling.constData()), FormFields{}, ui::RoadOptions::quiet(),
                                        [list, t, rows](const Response &r) { list->deliverRecords(t, std::nullopt, r.*rows); });
    });
    // Asked for only after the connection above is made, since a fetchPage signal sent earlier
    // would reach nobody and the list would stay empty.
    list->controller()->refresh();
    return page;
}

// The inventory's answer as the request road reads one: its message beside
// the same materials.
struct InventoryAnswer {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<purchase::ProjectInventoryListDatum> data;

    static constexpr auto fields()
    {
        using R = InventoryAnswer;
        // Pairs the key of each value in the answer with the member that takes it. The row type is
        // the purchase module's own, so the reference parses the same materials as the screen
        // does.
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("data", &R::data)};
    }
};

// Picks the response type and its list member by the screen's name. The names are compared whole,
// so "vault" does not catch "vault projects", and they must be spelled as longLists() spells them.
// For an unknown name it returns nullptr and leaves *list untouched.
QWidget *referenceFor(const QString &screen, const QString &operation, ui::CardScroller **list)
{
    using namespace orvane::projects;
    if (screen == QLatin1String("my projects"))
        return pagedReference(operation, &GetProjectListResponse::project_details, list);
    if (screen == QLatin1String("tower list"))
        return pagedReference(operation, &ProjectTowarListModalResponse::tower_list, list);
    if (screen == QLatin1String("team list"))
        return pagedReference(operation, &ResponseGetTeamList::Tema_Details, list);
    if (screen == QLatin1String("slab list"))
        return pagedReference(operation, &rcc::RccStructureDataResponse::slab_details, list);
    if (screen == QLatin1String("parking"))
        return pagedReference(operation, &sales::GetParkingByFlatResponse::flat_parking, list);
    // The one screen whose reference has fewer rows than records: measureOne waits for 1,000 rows
    // here when the answer holds 10,000 records.
    if (screen == QLatin1String("inventory"))
        return pagedReference(operation, &sales::flatstatus::FlatStatusResponse::flat_available_list, list);
    if (screen == QLatin1String("plans and elevation"))
        return pagedReference(operation, &legal::ResponseGetPlansElevation::plans_elevation, list);
    if (screen == QLatin1String("permissions"))
        return pagedReference(operation, &legal::ProjectPermissionResponse::permission_details, list);
    if (screen == QLatin1String("vault"))
        return pagedReference(operation, &legal::aquisitionfilelist::AquisitionFileListResponse::acquisitionList, list);
    if (screen == QLatin1String("payments due"))
        return pagedReference(operation, &payments::ResponseGetPaymentDueList::vendor_due_list, list);
    if (screen == QLatin1String("vault projects"))
        return pagedReference(operation, &legal::acquisitionlist::Response::acquisitionList, list);
    if (screen == QLatin1String("vault payments"))
        return pagedReference(operation, &legal::GetAcquisitionListResponse::plotPayemntList, list);
    if (screen == QLatin1String("sop list"))
        return pagedReference(operation, &sop::SopListResponse::sop_list, list);
    if (screen == QLatin1String("sop documents"))
        return pagedReference(operation, &sop::SopUserListModalResponse::sop_list_details, list);
    if (screen == QLatin1String("my meetings"))
        return pagedReference(operation, &tasks::GetUserMeetingByIdResponse::metting_data, list);
    if (screen == QLatin1String("slab checklists"))
        return pagedReference(operation, &rccchecks::GetAllCheckListResponse::check_list, list);
    if (screen == QLatin1String("raw material inventory"))
        return pagedReference(operation, &InventoryAnswer::data, list);
    if (screen == QLatin1String("rent receipts"))
        return pagedReference(operation, &tenants::TenantPaymentListResponse::tenant_payment_list, list);
    if (screen == QLatin1String("payments received"))
        return pagedReference(operation, &bookings::ResponseGetBuyerPaymentsDetails::flat_payment_history, list);
    if (screen == QLatin1String("demand notes"))
        return pagedReference(operation, &bookings::ResponseGetDocumentList::flat_buyer_demand_note, list);
    if (screen == QLatin1String("budget categories"))
        return pagedReference(operation, &budget::ProjectBudgetCategoriesResponse::budget_group_data, list);
    // Two screens read the same list of the same response; what differs between their references
    // is the operation passed in.
    if (screen == QLatin1String("budget all categories"))
        return pagedReference(operation, &budget::ProjectBudgetCategoriesResponse::budget_group_data, list);
    if (screen == QLatin1String("contract payments"))
        return pagedReference(operation, &contracts::payment::ResponseGetContractorPayments::payment_details, list);
    if (screen == QLatin1String("order challans"))
        return pagedReference(operation, &purchase::ResponseGetPoChallanByOrder::chalan_details, list);
    if (screen == QLatin1String("revisions"))
        return pagedReference(operation, &rcc::DrawingDetailsResponse::drawings, list);
    if (screen == QLatin1String("issue reports"))
        return pagedReference(operation, &rcc::RccIssueReportsDataResponse::slab_issue_report, list);
    return nullptr;
}

// Wheel notches (three lines each) from `from` on, a frame each: the event,
// what it caused, and the paint of the view.
void wheelFrames(QAbstractScrollArea *view, int from, int notches, QList<double> *frames)
{
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(from);
    // Lets the jump to the starting position settle, and the repaint below draws it, so that its
    // cost does not land in the first timed frame.
    QCoreApplication::processEvents();
    QWidget *vp = view->viewport();
    vp->repaint();
    const QPoint at = vp->rect().center();
    // Stops early at the end of the list, because a notch that can't move the view would add a
    // cheap frame and flatter the figures.
    for (int i = 0; i < notches && bar->value() < bar->maximum(); ++i) {
        QElapsedTimer t;
        t.start();
        // A delta of -120 is one notch of a standard wheel turned towards the user, which scrolls
        // down.
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
        QCoreApplication::processEvents();
        // repaint() draws before it returns, which keeps the paint inside the timed stretch;
        // update() would only schedule it for later.
        vp->repaint();
        *frames << t.nsecsElapsed() / 1e6;
    }
}

// The figures of one run, in the order in which measureOne prints them and runChild reads them
// back. Times are in milliseconds; the open is kept both as elapsed time and as the main thread's
// processor time, and kib is the growth since just before the open.
struct Measured {
    double openMs = 0;
    double openCpuMs = 0;
    double p99Ms = 0;
    double slowestMs = 0;
    qint64 kib = 0;
    int cards = 0;
};

// One screen (or its reference) in this process: prints "result ...".
int measureOne(const QString &screen, int records, bool reference)
{
    ScreenHarness harness;
    ui::applyTheme(*qApp);
    registerAllModules();
    storeDoorWalkUser();
    ui::ImageCache::instance().clearAll();
    FakeBackend &b = harness.backend();

    QString operation;
    int rows = records;
    std::function<void()> open;
    ui::CardScroller *list = nullptr;
    QWidget *page = nullptr;
    LongList l;
    for (const LongList &each : longLists())
        if (each.name == screen)
            l = each;
    // An entry with no answer function means that no name matched in the loop above and l is still
    // the default one.
    if (!l.answer) {
        std::fprintf(stderr, "no screen named %s\n", qPrintable(screen));
        return 2;
    }
    // Puts the rows into the fake backend before anything is opened, and gives back the
    // operation's name, by which the timer below recognises the list's request.
    operation = l.answer(b, records);
    // The paged list shows a row per record of the answer (the inventory: per floor).
    rows = reference ? (screen == QLatin1String("inventory") ? records / 10 : records) : l.rows(records);
    // Fills in page and list, which the wait further down reads by reference. The entry l is
    // captured by value, so the function carries its own copy.
    open = [&, l] {
        if (reference) {
            page = referenceFor(screen, operation, &list);
            ui::Navigator::instance().push(page);
        } else {
            page = l.open();
            list = l.list(page);
        }
    };
    // The answer leaves the server: the time from here to the painted page.
    QElapsedTimer sinceAnswer;
    double cpuAtAnswer = 0;
    QObject::connect(&b, &FakeBackend::requestReceived, &b, [&](const QString &op) {
        // Other requests of the page don't touch the clock. If the list's operation is asked for
        // again, the timer starts over and the time counts from the latest request.
        if (op == operation) {
            sinceAnswer.start();
            cpuAtAnswer = threadCpuMs();
        }
    });
    // Start-up work finishes first and freed heap pages go back to the system, so the baseline
    // taken next is not raised by memory the list did not ask for.
    spinFor(200);
    malloc_trim(0);
    const qint64 rss0 = rssKiB();

    open();
    // Ready means that the request was seen, the expected number of rows is there and at least one
    // card widget exists. The row count alone would be true before there is anything to paint.
    // After 60 seconds the run counts as failed.
    if (!spinUntil([&] { return list && sinceAnswer.isValid() && list->rowCount() == rows && !list->cards().isEmpty(); }, 60000)) {
        std::fprintf(stderr, "%s: the list did not show its %d rows\n", qPrintable(screen), rows);
        return 1;
    }
    // Paints the whole window at once, so the time read next includes the paint.
    harness.window()->repaint();
    Measured m;
    m.openMs = sinceAnswer.nsecsElapsed() / 1e6;
    m.openCpuMs = threadCpuMs() - cpuAtAnswer;

    spinFor(300); // the cards bound ahead while idle, the answers after the list's
    QList<double> frames;
    // Lists of 20 rows or fewer are not scrolled, and their frame figures stay 0.
    if (rows > 20) {
        QScrollBar *bar = list->verticalScrollBar();
        wheelFrames(list, 0, 150, &frames);
        // After up to 150 notches from the top come up to 50 from each of four places further
        // down. With a maximum of 1,000,000 they start at 200,000, 400,000, 600,000 and 800,000.
        // The product is taken in 64 bits because the scroll range of a long list times k could
        // overflow an int.
        for (int k = 1; k <= 4; ++k)
            wheelFrames(list, int(qint64(bar->maximum()) * k / 5), 50, &frames);
        std::sort(frames.begin(), frames.end());
        // With all 350 frames the index is 346.5 cut to 346, so three frames are slower than the
        // one reported. The bound keeps the index inside the list.
        m.p99Ms = frames.isEmpty() ? 0 : frames.at(qMin<qsizetype>(frames.size() - 1, qsizetype(frames.size() * 0.99)));
        m.slowestMs = frames.isEmpty() ? 0 : frames.last();
    }
    spinFor(200);
    // Emptied before memory is read, so that cached pictures are not counted as the list's own
    // memory; the trim then hands the freed pages back.
    ui::ImageCache::instance().clearMemory();
    malloc_trim(0);
    m.kib = rssKiB() - rss0;
    m.cards = list->cardWidgetCount();
    // The line runChild looks for. The word "result" and the order of the six values are the
    // contract between the two processes, so a change here needs the same change there.
    std::printf("result %.3f %.3f %.3f %.3f %lld %d\n", m.openMs, m.openCpuMs, m.p99Ms, m.slowestMs, (long long)m.kib, m.cards);
    return 0;
}

// Runs one measurement in a fresh process and waits for it. Gives nothing when the child does not
// finish in time, exits with an error, or prints no complete result line.
std::optional<Measured> runChild(const QString &program, const QString &screen, int records, bool reference)
{
    QProcess p;
    // The child's errors go straight to this program's error output, while its standard output
    // stays captured for the parsing below.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--one"), screen, QString::number(records)};
    if (reference)
        args << QStringLiteral("reference");
    p.start(program, args);
    // Three minutes leave room for the child's own 60-second wait for the list, so a list that
    // never fills is normally reported by the child itself.
    if (!p.waitForFinished(180000) || p.exitCode() != 0) {
        p.kill();
        return std::nullopt;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("result "))
            continue;
        const QList<QByteArray> f = line.split(' ');
        // The word "result" and six values make seven parts, which is why the values start at
        // index 1.
        if (f.size() < 7)
            break;
        Measured m;
        m.openMs = f.at(1).toDouble();
        m.openCpuMs = f.at(2).toDouble();
        m.p99Ms = f.at(3).toDouble();
        m.slowestMs = f.at(4).toDouble();
        m.kib = f.at(5).toLongLong();
        m.cards = f.at(6).toInt();
        return m;
    }
    return std::nullopt;
}

// Takes its own copy to sort. Three values give the middle one; an even count gives the upper of
// the two in the middle, so 4, 6, 8 and 10 give 8. An empty list gives 0.
double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Each figure gets its own median, so the result may mix runs: the open time can come from the
// first run and the memory from the third.
Measured medianOf(const QList<Measured> &runs)
{
    Measured m;
    const auto pick = [&runs](auto f) {
        QList<double> v;
        for (const Measured &r : runs)
            v << double(f(r));
        return median(v);
    };
    m.openMs = pick([](const Measured &r) { return r.openMs; });
    m.openCpuMs = pick([](const Measured &r) { return r.openCpuMs; });
    m.p99Ms = pick([](const Measured &r) { return r.p99Ms; });
    m.slowestMs = pick([](const Measured &r) { return r.slowestMs; });
    m.kib = qint64(pick([](const Measured &r) { return r.kib; }));
    m.cards = int(pick([](const Measured &r) { return r.cards; }));
    return m;
}

const char *verdict(bool met) { return met ? "met" : "ABOVE GOAL"; }

// Drops debug, info and warning messages, so that they neither clutter the report nor cost time in
// the measured stretches. Critical and fatal ones go to the error output, away from the result
// line.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    // Must be set before QApplication is made, which is when Qt chooses its platform plugin. A
    // value already set by the caller is kept, so the benchmark can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child's way in: it measures once and leaves before any of the report code below.
    if (args.size() >= 4 && args.at(1) == QLatin1String("--one"))
        return measureOne(args.at(2), args.at(3).toInt(), args.size() > 4 && args.at(4) == QLatin1String("reference"));

    // At least one run: 0, a negative number or a word that is no number all end up as 1.
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 3;
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    const QString program = QCoreApplication::applicationFilePath();
    bool failed = false;
    QStringList lines;
    std::printf("%d runs each, medians; every figure is one process's (the screen, or the paged list with the same answer)\n", runs);
    for (const LongList &l : longLists()) {
        if (!only.isEmpty() && l.name != only)
            continue;
        // Runs grouped by record count, 1000 or 10000.
        QHash<int, QList<Measured>> screenRuns, referenceRuns;
        for (int run = 0; run < runs; ++run) {
            for (const int records : {1000, 10000}) {
                // The screen and its reference take turns, so a change in the
                // machine's load falls on both.
                const auto s = runChild(program, l.name, records, false);
                const auto r = runChild(program, l.name, records, true);
                // If either of the pair fails, both are dropped, which keeps the two medians on
                // the same number of runs. The remaining runs still go on.
                if (!s || !r) {
                    std::printf("%s with %d rows: FAILED\n", qPrintable(l.name), records);
                    failed = true;
                    continue;
                }
                screenRuns[records] << *s;
                referenceRuns[records] << *r;
            }
        }
        // Growth needs both sizes, so a screen lacking one gets no figures at all. The references
        // need no check of their own, as they are filled in step with the screen's.
        if (screenRuns[1000].isEmpty() || screenRuns[10000].isEmpty())
            continue;
        const QByteArray name = l.name.toUtf8();
        for (const int records : {1000, 10000}) {
            const Measured s = medianOf(screenRuns[records]);
            const Measured r = medianOf(referenceRuns[records]);
            const double ratio = r.openMs > 0 ? s.openMs / r.openMs : 0;
            std::printf("%s: answer to painted page with %d rows %.1f ms (processor %.1f ms), paged list %.1f ms (processor %.1f ms): "
                        "ratio %.2f (goal <= 1.50) %s\n",
                        name.constData(), records, s.openMs, s.openCpuMs, r.openMs, r.openCpuMs, ratio, verdict(ratio <= 1.5));
        }
        const Measured s1 = medianOf(screenRuns[1000]), s10 = medianOf(screenRuns[10000]);
        const Measured r10 = medianOf(referenceRuns[10000]);
        // Ten times the rows may take up to ten times as long: 40 ms growing to 320 ms is 8.00x
        // and meets the goal.
        const double growth = s1.openMs > 0 ? s10.openMs / s1.openMs : 0;
        std::printf("%s: growth of the answer to painted page from 1,000 to 10,000 rows %.2fx (processor %.2fx) (goal <= 10.00, at most linear) %s\n",
                    name.constData(), growth, s1.openCpuMs > 0 ? s10.openCpuMs / s1.openCpuMs : 0.0, verdict(growth <= 10.0));
        std::printf("%s: scroll p99 frame with 10,000 rows %.2f ms, slowest %.2f ms, paged list p99 %.2f ms (goal <= 16 ms) %s\n",
                    name.constData(), s10.p99Ms, s10.slowestMs, r10.p99Ms, verdict(s10.p99Ms <= 16));
        // Compares growth in memory, not whole processes: 30,000 KiB against the paged list's
        // 20,000 gives 1.50, which still meets the goal.
        const double memory = r10.kib > 0 ? double(s10.kib) / double(r10.kib) : 0;
        std::printf("%s: memory with 10,000 rows %.1f MB (%d card widgets), paged list %.1f MB (%d): ratio %.2f (goal <= 1.50) %s\n",
                    name.constData(), s10.kib / 1024.0, s10.cards, r10.kib / 1024.0, r10.cards, memory, verdict(memory <= 1.5));
    }
    // Only failed measurements make the exit code 1. A missed goal shows as ABOVE GOAL in the text
    // and leaves it at 0.
    return failed ? 1 : 0;
}
