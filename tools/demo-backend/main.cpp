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
//                     regular expression). A case (or the default) may
//                     "keep" what its request created: the named list
//                     operation then answers with it for the rest of the run
//                     (docs/demo-backend.md).
//   media/<path>      served as /orvane-new/media/backend/<path>
//   releases.json     served as /releases (the update feed)
//   <name>.tar.gz     served as /packages/<name>.tar.gz (the feed's packages,
//                     signed with the demo key release-demo-key.pem)
//
// Beside it a notification WebSocket listens on ws://127.0.0.1:<socket-port>/socket
// (default 8091); POST /demo/push (optional body {"message":..., "data":{...}},
// default fixtures/socket/demo-push-sample.json) or --push-every N sends a
// notification to every connected client.
//
// The chat server (REST and WebSocket on one port, --chat-port, default 8092)
// serves fixtures/chat/chat-server.json; POST /demo/chat (on either port)
// {"from": user id, "chatId": ..., "content": ...} sends one message as that user.
//
// What must outlive a restart (the chat's last message id, so ids never repeat)
// lives in the data folder (--data; default: one folder per fixture folder
// under the user's data location).

#include "DemoChat.h"
#include "DemoSocket.h"
#include "DemoFixtures.h"
#include "FakeBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

using orvane::testing::DemoFixtures;
using orvane::testing::FakeBackend;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-demo-backend"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({{QStringLiteral("p"), QStringLiteral("port")}, QStringLiteral("Port on 127.0.0.1 (default 8090)."), QStringLiteral("port"), QStringLiteral("8090")});
    parser.addOption({QStringLiteral("fixtures"), QStringLiteral("Fixture folder."), QStringLiteral("dir"), QStringLiteral(ORVANE_DEMO_FIXTURES)});
    parser.addOption({QStringLiteral("socket-port"), QStringLiteral("Notification WebSocket port on 127.0.0.1 (default 8091)."), QStringLiteral("port"), QStringLiteral("8091")});
    parser.addOption({QStringLiteral("chat-port"), QStringLiteral("Chat server port on 127.0.0.1 (default 8092)."), QStringLiteral("port"), QStringLiteral("8092")});
    parser.addOption({QStringLiteral("data"), QStringLiteral("Data folder: what outlives a restart (default: one per fixture folder in the user's data location)."),
                      QStringLiteral("dir")});
    parser.addOption({QStringLiteral("push-every"), QStringLiteral("Push a sample notification every N seconds (0 = only on POST /demo/push)."), QStringLiteral("seconds"), QStringLiteral("0")});
    parser.process(app);
    const QString fixturesDir = parser.value(QStringLiteral("fixtures"));
    DemoFixtures fixtures(fixturesDir);
    DemoSocket socket(fixturesDir + QStringLiteral("/socket/demo-push-sample.json"));
    if (!socket.listen(quint16(parser.value(QStringLiteral("socket-port")).toUInt()))) {
        qCritical("orvane-demo-backend: cannot listen for the notification socket on 127.0.0.1:%s", qPrintable(parser.value(QStringLiteral("socket-port"))));
        return 1;
    }
    socket.pushEvery(parser.value(QStringLiteral("push-every")).toInt());
    QString dataDir = parser.value(QStringLiteral("data"));
    if (dataDir.isEmpty()) {
        const QByteArray key = QCryptographicHash::hash(QDir(fixturesDir).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/") + QString::fromLatin1(key);
    }
    DemoChat chat(fixturesDir, dataDir);
    if (!chat.listen(quint16(parser.value(QStringLiteral("chat-port")).toUInt()))) {
        qCritical("orvane-demo-backend: cannot listen for the chat server on 127.0.0.1:%s", qPrintable(parser.value(QStringLiteral("chat-port"))));
        return 1;
    }

    FakeBackend backend;
    backend.setFallback([&socket, &fixtures, &chat](const FakeBackend::Request &req) -> FakeBackend::Reply {
        if (req.path == QLatin1String("/demo/chat"))
            return FakeBackend::json(chat.inject(req.body));
        if (req.path == QLatin1String("/demo/push"))
            return FakeBackend::json(QByteArray("{\"pushed\":") + QByteArray::number(socket.push(req.body)) + QByteArray("}"));
        return fixtures.answer(req);
    });
    if (!backend.start(quint16(parser.value(QStringLiteral("port")).toUInt()))) {
        qCritical("orvane-demo-backend: cannot listen on 127.0.0.1:%s", qPrintable(parser.value(QStringLiteral("port"))));
        return 1;
    }
    fixtures.setBaseUrl(backend.baseUrl()); // media addresses in the answers name this port
    QObject::connect(&backend, &FakeBackend::requestReceived, [](const QString &op) {
        if (!op.isEmpty())
            qInfo("demo backend: %s", qPrintable(op));
    });
    qInfo("orvane-demo-backend listening on %s (fixtures: %s)", qPrintable(backend.baseUrl()), qPrintable(fixturesDir));
    qInfo("notification socket on ws://127.0.0.1:%u/socket (POST %s/demo/push sends a notification)", unsigned(socket.port()), qPrintable(backend.baseUrl()));
    qInfo("chat server on %s (POST /demo/chat sends a chat message)", qPrintable(chat.baseUrl()));
    return app.exec();
}
