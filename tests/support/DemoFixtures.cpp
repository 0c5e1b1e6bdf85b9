#include "DemoFixtures.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace orvane::testing {

DemoFixtures::DemoFixtures(QString root, QString baseUrl) : m_root(std::move(root)), m_baseUrl(std::move(baseUrl)) {}

bool DemoFixtures::fieldMatches(const QString &actual, const QString &wanted)
{
    if (wanted == QLatin1String("*"))
        return !actual.isEmpty();
    if (wanted.startsWith(QLatin1String("re:")))
        return QRegularExpression(QLatin1Char('^') + wanted.mid(3) + QLatin1Char('$')).match(actual).hasMatch();
    return actual == wanted;
}

QString DemoFixtures::findFixture(const QString &name) const
{
    // The folder is walked once, not at every request (the walk took some 2 ms
    // of each answer). A name it does not know, or a file that has gone since,
    // walks it again, so fixtures added or moved while the demo runs are found.
    const auto known = [&] {
        const QString path = m_index.value(name);
        return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
    };
    if (const QString path = known(); !path.isEmpty())
        return path;
    m_index.clear();
    QDirIterator it(m_root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The first of a name met stands for it, as before the index.
        if (!path.contains(QStringLiteral("/media/")) && !m_index.contains(it.fileName()))
            m_index.insert(it.fileName(), path);
    }
    return known();
}

QMap<QString, QStringList> DemoFixtures::sharedFixtureNames() const
{
    QMap<QString, QStringList> folders;
    const QDir root(m_root);
    QDirIterator it(m_root, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/media/")))
            continue;
        const QFileInfo info(path);
        folders[info.fileName()] << root.relativeFilePath(info.path());
    }
    QMap<QString, QStringList> shared;
    for (auto i = folders.cbegin(); i != folders.cend(); ++i)
        if (i.value().size() > 1) {
            QStringList where = i.value();
            where.sort();
            shared.insert(i.key(), where);
        }
    return shared;
}

QByteArray DemoFixtures::local(QByteArray body) const
{
    if (m_baseUrl != QLatin1String(defaultAddress))
        body.replace(defaultAddress, m_baseUrl.toUtf8());
    return body;
}

static FakeBackend::Reply replyFrom(const QJsonObject &rule, const std::function<QByteArray(QByteArray)> &local)
{
    const QJsonValue body = rule.value(QStringLiteral("body"));
    const QByteArray text = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                           : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    FakeBackend::Reply r = FakeBackend::json(local(text), rule.value(QStringLiteral("status")).toInt(200));
    r.delayMs = rule.value(QStringLiteral("delay")).toInt(0);
    return r;
}

FakeBackend::Reply DemoFixtures::operation(const FakeBackend::Request &req) const
{
    const QString path = findFixture(req.operation + QStringLiteral(".json"));
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("This operation has no demo data."));
    const QByteArray text = f.readAll();
    const QJsonObject obj = QJsonDocument::fromJson(text).object();
    if (!obj.contains(QStringLiteral("cases")) && !obj.contains(QStringLiteral("default")))
        return FakeBackend::json(local(text));
    const auto rewrite = [this](QByteArray b) { return local(std::move(b)); };
    for (const QJsonValue &c : obj.value(QStringLiteral("cases")).toArray()) {
        const QJsonObject when = c.toObject().value(QStringLiteral("when")).toObject();
        bool all = true;
        for (auto it = when.begin(); it != when.end() && all; ++it)
            all = fieldMatches(req.field(it.key()), it.value().toString());
        if (all)
            return replyFrom(c.toObject(), rewrite);
    }
    return replyFrom(obj.value(QStringLiteral("default")).toObject(), rewrite);
}

FakeBackend::Reply DemoFixtures::file(const QString &path) const
{
    QFile f(path);
    if (path.isEmpty() || path.contains(QStringLiteral("..")) || !f.open(QIODevice::ReadOnly)) {
        FakeBackend::Reply missing;
        missing.status = 404;
        missing.body = "not found";
        missing.contentType = "text/plain";
        return missing;
    }
    FakeBackend::Reply r;
    r.body = f.readAll();
    if (path.endsWith(QLatin1String(".json")))
        r.body = local(r.body);
    r.contentType = QMimeDatabase().mimeTypeForFile(path).name().toUtf8();
    return r;
}

FakeBackend::Reply DemoFixtures::answer(const FakeBackend::Request &req) const
{
    if (!req.operation.isEmpty())
        return operation(req);
    static const QString mediaPrefix = QStringLiteral("/orvane-new/media/backend/");
    if (req.path.startsWith(mediaPrefix))
        return file(m_root + QStringLiteral("/media/") + req.path.mid(mediaPrefix.size()));
    if (req.path == QLatin1String("/releases"))
        return file(findFixture(QStringLiteral("releases.json")));
    // Release packages the feed names ("packages/<name>.tar.gz").
    static const QString packagePrefix = QStringLiteral("/packages/");
    const QString package = req.path.mid(packagePrefix.size());
    if (req.path.startsWith(packagePrefix) && package.endsWith(QLatin1String(".tar.gz")) && !package.contains(QLatin1Char('/')))
        return file(findFixture(package));
    return file({});
}

} // namespace orvane::testing
