// 1,000 form posts through NetworkHandler to the fake backend, against the same
// bodies posted with a bare QNetworkAccessManager. The difference is what the
// helper costs per request: device fields, form encoding, reply bookkeeping and
// the transfer time-out timer Qt keeps for each request (about 5-10% here).
//
//   bench_network [runs] [posts]      (defaults: 7 runs, 1000 posts)

#include "FakeBackend.h"
#include "core/Settings.h"
#include "net/NetworkHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace orvane;
using orvane::testing::FakeBackend;

namespace {

FormFields fieldsFor(int i)
{
    return FormFields{{QStringLiteral("user_id"), QStringLiteral("9876543210")},
                      {QStringLiteral("project_id"), QString::number(100 + i % 7)},
                      {QStringLiteral("towar_id"), QString::number(i % 4)},
                      {QStringLiteral("login_type"), QStringLiteral("developer")},
                      {QStringLiteral("limit"), QStringLiteral("20")},
                      {QStringLiteral("offset"), QString::number(i * 20)},
                      {QStringLiteral("search_data"), QStringLiteral("Tower A & B +1")},
                      {QStringLiteral("fliterlist"), QStringLiteral("[]")}};
}

void spinUntil(const int &done, int target)
{
    while (done < target)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double viaHandler(const QUrl &url, int posts)
{
    int done = 0;
    QObject owner;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < posts; ++i)
        apiNetworkHandler().post(url, fieldsFor(i), &owner, [&](const HttpResponse &r) {
            if (r.status != 200)
                std::fprintf(stderr, "bench_network: unexpected status %d\n", r.status);
            ++done;
        });
    spinUntil(done, posts);
    return t.nsecsElapsed() / 1e6;
}

double viaBareManager(QNetworkAccessManager &nam, const QUrl &url, const QList<QByteArray> &bodies)
{
    int done = 0;
    QElapsedTimer t;
    t.start();
    for (const QByteArray &body : bodies) {
        QNetworkRequest req(url);
        req.setRawHeader("Content-type", "application/x-www-form-urlencoded");
        QNetworkReply *reply = nam.post(req, body);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &done] {
            (void)reply->readAll();
            reply->deleteLater();
            ++done;
        });
    }
    spinUntil(done, int(bodies.size()));
    return t.nsecsElapsed() / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The helper's own log lines would measure the terminal, not the helper.
    QLoggingCategory::setFilterRules(QStringLiteral("orvane.*=false"));
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 7;
    const int posts = argc > 2 ? qMax(1, atoi(argv[2])) : 1000;

    FakeBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "bench_network: cannot listen\n");
        return 1;
    }
    backend.useAsBackend();
    backend.on(QStringLiteral("ws-get-new-projects-details"),
               FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Record found"), "\"offset\":\"20\",\"project_list\":[]"));
    const QUrl url = Settings::instance().endpoint(QStringLiteral("ws-get-new-projects-details"));

    // The same bytes the helper sends, made once up front for the bare side.
    QList<QByteArray> bodies;
    for (int i = 0; i < posts; ++i)
        bodies << NetworkHandler::withDeviceFields(fieldsFor(i)).toFormBody();

    QNetworkAccessManager bare;
    viaHandler(url, qMin(posts, 50)); // warm both connection pools
    viaBareManager(bare, url, bodies.mid(0, qMin(posts, 50)));
    QList<double> handler, plain;
    for (int r = 0; r < runs; ++r) {
        // Alternate the two sides so that drift of a busy machine hits both.
        handler << viaHandler(url, posts);
        plain << viaBareManager(bare, url, bodies);
        backend.clearRequests();
    }
    const double h = median(handler), p = median(plain), ratio = h / p;

    QTextStream out(stdout);
    out << "bench_network: " << posts << " form posts to the fake backend, median of " << runs << " runs\n";
    out << "  NetworkHandler::post          " << QString::number(h, 'f', 1) << " ms\n";
    out << "  bare QNetworkAccessManager    " << QString::number(p, 'f', 1) << " ms\n";
    out << "  ratio " << QString::number(ratio, 'f', 2) << " (goal <= 1.20)" << (ratio <= 1.2 ? "" : "  ABOVE GOAL") << "\n";
    return 0;
}
