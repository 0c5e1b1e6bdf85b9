// orvane-demo-backend: a local backend with sample data, so the client can be
// run by hand without the real service.
//
// Answers come from fixture files under fixtures/ (any sub-folder):
//   <operation>.json  the answer of POST /orvane-new/<operation>. Either a plain
//                     answer body, or a rule file:
//                       {"cases": [{"when": {"field": "value"}, "status": 200, "body": {...}}],
//                        "default": {"status": 200, "body": {...}}}
//                     A case matches when every named request field has that value
//                     ("*" = any non-empty value; a value starting with "re:" is a
//                     regular expression).
//   media/<path>      served as /orvane-new/media/backend/<path>
//   releases.json     served as /releases (the update feed)
//
// Beside it a notification WebSocket listens on ws://127.0.0.1:<socket-port>/socket
// (default 8091); POST /demo/push (optional body {"message":..., "data":{...}},
// default fixtures/socket/demo-push-sample.json) or --push-every N sends a
// notification to every connected client.

#include "DemoSocket.h"
#include "FakeBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QRegularExpression>

using orvane::testing::FakeBackend;

static QString fixturesDir;

static QString findFixture(const QString &name)
{
    QDirIterator it(fixturesDir, {name}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QStringLiteral("/media/")))
            return path;
    }
    return {};
}

static bool fieldMatches(const QString &actual, const QString &wanted)
{
    if (wanted == QLatin1String("*"))
        return !actual.isEmpty();
    if (wanted.startsWith(QLatin1String("re:")))
        return QRegularExpression(QLatin1Char('^') + wanted.mid(3) + QLatin1Char('$')).match(actual).hasMatch();
    return actual == wanted;
}

static FakeBackend::Reply replyFrom(const QJsonObject &rule)
{
    FakeBackend::Reply r;
    r.status = rule.value(QStringLiteral("status")).toInt(200);
    r.delayMs = rule.value(QStringLiteral("delay")).toInt(0);
    const QJsonValue body = rule.value(QStringLiteral("body"));
    r.body = body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                             : QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    return r;
}

static FakeBackend::Reply answerOperation(const FakeBackend::Request &req)
{
    const QString path = findFixture(req.operation + QStringLiteral(".json"));
    if (path.isEmpty())
        return FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("This operation has no demo data."));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray text = f.readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    const QJsonObject obj = doc.object();
    if (!obj.contains(QStringLiteral("cases")) && !obj.contains(QStringLiteral("default")))
        return FakeBackend::json(text);
    for (const QJsonValue &c : obj.value(QStringLiteral("cases")).toArray()) {
        const QJsonObject when = c.toObject().value(QStringLiteral("when")).toObject();
        bool all = true;
        for (auto it = when.begin(); it != when.end() && all; ++it)
            all = fieldMatches(req.field(it.key()), it.value().toString());
        if (all)
            return replyFrom(c.toObject());
    }
    return replyFrom(obj.value(QStringLiteral("default")).toObject());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-demo-backend"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({{QStringLiteral("p"), QStringLiteral("port")}, QStringLiteral("Port on 127.0.0.1 (default 8090)."), QStringLiteral("port"), QStringLiteral("8090")});
    parser.addOption({QStringLiteral("fixtures"), QStringLiteral("Fixture folder."), QStringLiteral("dir"), QStringLiteral(ORVANE_DEMO_FIXTURES)});
    parser.addOption({QStringLiteral("socket-port"), QStringLiteral("Notification WebSocket port on 127.0.0.1 (default 8091)."), QStringLiteral("port"), QStringLiteral("8091")});
    parser.addOption({QStringLiteral("push-every"), QStringLiteral("Push a sample notification every N seconds (0 = only on POST /demo/push)."), QStringLiteral("seconds"), QStringLiteral("0")});
    parser.process(app);
    fixturesDir = parser.value(QStringLiteral("fixtures"));
    DemoSocket socket(fixturesDir + QStringLiteral("/socket/demo-push-sample.json"));
    if (!socket.listen(quint16(parser.value(QStringLiteral("socket-port")).toUInt()))) {
        qCritical("orvane-demo-backend: cannot listen for the notification socket on 127.0.0.1:%s", qPrintable(parser.value(QStringLiteral("socket-port"))));
        return 1;
    }
    socket.pushEvery(parser.value(QStringLiteral("push-every")).toInt());

    FakeBackend backend;
    backend.setFallback([&socket](const FakeBackend::Request &req) -> FakeBackend::Reply {
        if (req.path == QLatin1String("/demo/push"))
            return FakeBackend::json(QByteArray("{\"pushed\":") + QByteArray::number(socket.push(req.body)) + QByteArray("}"));
        if (!req.operation.isEmpty())
            return answerOperation(req);
        const QString mediaPrefix = QStringLiteral("/orvane-new/media/backend/");
        QString file;
        if (req.path.startsWith(mediaPrefix))
            file = fixturesDir + QStringLiteral("/media/") + req.path.mid(mediaPrefix.size());
        else if (req.path == QLatin1String("/releases"))
            file = findFixture(QStringLiteral("releases.json"));
        if (!file.isEmpty() && !file.contains(QStringLiteral("..")) && QFile::exists(file)) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            FakeBackend::Reply r;
            r.body = f.readAll();
            r.contentType = QMimeDatabase().mimeTypeForFile(file).name().toUtf8();
            return r;
        }
        FakeBackend::Reply missing;
        missing.status = 404;
        missing.body = "not found";
        missing.contentType = "text/plain";
        return missing;
    });
    if (!backend.start(quint16(parser.value(QStringLiteral("port")).toUInt()))) {
        qCritical("orvane-demo-backend: cannot listen on 127.0.0.1:%s", qPrintable(parser.value(QStringLiteral("port"))));
        return 1;
    }
    QObject::connect(&backend, &FakeBackend::requestReceived, [](const QString &op) {
        if (!op.isEmpty())
            qInfo("demo backend: %s", qPrintable(op));
    });
    qInfo("orvane-demo-backend listening on %s (fixtures: %s)", qPrintable(backend.baseUrl()), qPrintable(fixturesDir));
    qInfo("notification socket on ws://127.0.0.1:%u/socket (POST %s/demo/push sends a notification)", unsigned(socket.port()), qPrintable(backend.baseUrl()));
    return app.exec();
}
