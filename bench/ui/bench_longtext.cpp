// A work order whose re-approval reason is a 10,000-character text pasted
// from a document, against one with a short reason: the time from the list's
// answer to its cards on screen (the requested work-order list, opened
// through its route against the fake backend), then the time a window
// resize takes with that card on screen. The short reason is the reference.
//
//   bench_longtext [runs]   (default 9; the medians are printed; offscreen unless a platform is set)
// Goal: the long text within 1.5x the short one, both for opening and for a resize.

#include "FakeBackend.h"

#include "core/NotificationArgs.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/workorders/WoOrderCard.h"
#include "modules/workorders/WoRequestedView.h"
#include "modules/workorders/WorkOrders.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/kit/Kit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace orvane;
using orvane::testing::FakeBackend;

namespace {

// Clauses of a contract, a paragraph every four, cut at `length`
// characters; each run's clauses are numbered apart ("Clause 3.12"), so no
// measurement is left over from an earlier opening.
QString reasonText(int length, int run)
{
    QString text;
    int n = 0;
    while (text.size() < length) {
        text += QStringLiteral("Clause %1.%2: the contractor shall bring the shuttering material to site before the slab is cast. ")
                    .arg(run)
                    .arg(++n);
        if (n % 4 == 0)
            text += QLatin1Char('\n');
    }
    text.truncate(length);
    return text;
}

QByteArray listAnswer(const QString &reason)
{
    QJsonArray orders;
    for (int i = 1; i <= 3; ++i)
        orders.append(QJsonObject{{"wo_order_id", QString::number(9000 + i)},
                                  {"wo_order_no", QStringLiteral("wo/sky/%1").arg(1000 + i)},
                                  {"project_name", "Skyline Heights"},
                                  {"wo_assing_to_name", "Meera Joshi"},
                                  {"company_name", "Acme Builders"},
                                  {"contract_type", "Shuttering Work"},
                                  {"value_total", "495600.00"},
                                  {"value_total_with_out_gst", "420000.00"},
                                  {"wo_is_issued", i == 1 ? "0" : "3"},
                                  {"re_approved_reson", i == 1 ? reason : QString()},
                                  {"re_approved_date", i == 1 ? "14-02-2025" : ""},
                                  {"est_date", "05 Jun 2025"},
                                  {"draft_flag", "0"},
                                  {"is_star_marked", "0"},
                                  {"authorize_flag", "0"},
                                  {"arr_wo_doc", QJsonArray{}},
                                  {"upload_note_image", QJsonArray{}}});
    const QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"offset", "0"}, {"wo_mask_flag", "0"}, {"wo_order_list", orders}};
    return QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact);
}

bool spinUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Lets the posted layouts and paints of the last change run.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

struct Run {
    double openMs = 0;
    double resizeMs = 0;
    quint64 laidOut = 0; // characters broken into lines
};

// Opens the list with the given reason on row 1 and waits for its cards.
Run openOnce(FakeBackend &backend, QWidget &window, const QString &reason)
{
    backend.on(QStringLiteral("ws-get-wo-by-status"), FakeBackend::json(listAnswer(reason)));
    NotificationArgs args;
    args.project_id = QStringLiteral("101");
    args.project_name = QStringLiteral("Skyline Heights");
    args.response.towar_id = QStringLiteral("201");
    args.response.flag_redirect = QStringLiteral("Requested");
    Run run;
    const quint64 layoutsBefore = ui::textLayoutWork().characters;
    QElapsedTimer t;
    t.start();
    ui::Navigator::instance().pushNamed(QStringLiteral("/woRequestedViewScreen"), args);
    auto *list = qobject_cast<workorders::WoRequestedView *>(ui::Navigator::instance().current());
    if (!list || !spinUntil([list] { return list->cardOf(0) != nullptr; }, 60000)) {
        std::fprintf(stderr, "bench_longtext: the list did not open\n");
        std::exit(1);
    }
    settle();
    window.repaint();
    run.openMs = t.nsecsElapsed() / 1e6;
    t.restart();
    for (int w : {1180, 1240, 1300}) {
        window.resize(w, window.height());
        settle();
        window.repaint();
    }
    window.resize(1280, window.height());
    settle();
    run.resizeMs = t.nsecsElapsed() / 1e6 / 4;
    run.laidOut = ui::textLayoutWork().characters - layoutsBefore;
    ui::Navigator::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(v, (home.path() + QLatin1Char('/') + QString::fromLatin1(v)).toUtf8());
    qputenv("ORVANE_CONFIG", (home.path() + QStringLiteral("/none.conf")).toUtf8());
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("orvane.*.debug=false\norvane.*.info=false"));
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    Settings::instance().reload();
    Preferences::instance().reload();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("admin"));

    FakeBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "bench_longtext: the fake backend did not start\n");
        return 1;
    }
    backend.useAsBackend();
    backend.on(QStringLiteral("ws-wo-filter-details"),
               FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok","filter_list":[]}})"));
    backend.on(QStringLiteral("ws-get-wo-structure"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("not now")));
    workorders::registerModule();

    QWidget window;
    auto *lay = new QVBoxLayout(&window);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QStackedWidget(&window);
    lay->addWidget(stack);
    window.resize(1280, 800);
    ui::Navigator::instance().setHost(stack);
    window.show();
    settle();

    const auto shortReason = [](int run) { return QStringLiteral("Rates %1 revised after the site visit.").arg(run); };
    openOnce(backend, window, shortReason(-1)); // warm up: fonts, styles, the first page's widgets
    openOnce(backend, window, reasonText(10000, -1));
    QList<double> shortOpen, longOpen, shortResize, longResize;
    quint64 shortLayouts = 0, longLayouts = 0;
    for (int i = 0; i < runs; ++i) {
        const Run s = openOnce(backend, window, shortReason(i));
        const Run l = openOnce(backend, window, reasonText(10000, i));
        shortOpen << s.openMs;
        longOpen << l.openMs;
        shortResize << s.resizeMs;
        longResize << l.resizeMs;
        shortLayouts = s.laidOut;
        longLayouts = l.laidOut;
    }
    const auto report = [](const char *what, double ours, double reference) {
        const double ratio = reference > 0 ? ours / reference : 0;
        std::printf("long text: %s %.1f ms, short text %.1f ms, ratio %.2f (goal <= 1.50, within 1.5x) %s\n", what, ours,
                    reference, ratio, reference > 0 && ratio <= 1.5 ? "met" : "ABOVE GOAL");
    };
    std::printf("10,000-character reason against a short one, %d runs (medians); characters laid out per opening: %llu against %llu\n",
                runs, static_cast<unsigned long long>(longLayouts), static_cast<unsigned long long>(shortLayouts));
    report("opening the requested work-order list", median(longOpen), median(shortOpen));
    report("a window resize with the card on screen", median(longResize), median(shortResize));
    return 0;
}
