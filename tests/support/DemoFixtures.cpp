/*
 * Answers requests from a folder of JSON and media files. answer() picks the route: a request with
 * an operation goes to operation(), which finds a file by name and replies with its first matching
 * case or its default, while the other paths serve a file or a 404. A rule with "keep" stores a
 * record in m_kept, and withKept() merges it into later replies of the operation it names, so the
 * order of requests affects the answers. The const methods still change the file index, the
 * counters and the kept records.
 */
#include "DemoFixtures.h"

#include <QDateTime>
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

// "*" accepts any text but an empty one, and "re:" a pattern anchored at both ends: "re:\d+"
// accepts "12" but not "12a". Anything else must be equal, case included.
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
    // Old entries must go first: the contains() test below lets the first path stand, so a moved
    // file would keep its stale one.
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

// findFixture() looks files up by bare name, so of two files with one name only one can answer.
// This groups the JSON files by name and returns the names found in more than one folder, with
// those folders relative to the root.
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
            // Sorted because a directory walk promises no order.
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

// A rule without a body gives "{}", without a status 200, and without a delay none. `local` sees
// the text before the reply is made; operation() passes a function that also merges the kept
// records.
static FakeBackend::Reply replyFrom(const QJsonObject &rule, const std::function<QByteArray(QByteArray)> &local)
{
    const QJsonValue body = rule.value(QStringLiteral("body"));
    const QByteArray text = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                           : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    FakeBackend::Reply r = FakeBackend::json(local(text), rule.value(QStringLiteral("status")).toInt(200));
    r.delayMs = rule.value(QStringLiteral("delay")).toInt(0);
    return r;
}

// "field/0/key": the text at that place in the JSON a request field holds
// (empty when it is not there).
static QString keptJsonFieldAt(const FakeBackend::Request &req, QStringList path)
{
    // The first step names the request field, the rest lead into its JSON. With "items/0/id" and
    // the field items holding [{"id":7}], "0" picks the object, "id" the number, and the result is
    // "7".
    const QJsonDocument doc = QJsonDocument::fromJson(req.field(path.takeFirst()).toUtf8());
    QJsonValue v = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    for (const QString &step : std::as_const(path)) {
        bool index = false;
        const int i = step.toInt(&index);
        // A number is an index only in an array; in an object it is looked up as a key. A missing
        // step gives an undefined value, which ends as empty text.
        v = index && v.isArray() ? v.toArray().at(i) : v.toObject().value(step);
    }
    // 15 digits keep a long id whole: the default of six would turn 1234567 into "1.23457e+06".
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

// Walks objects and arrays recursively and replaces placeholders in string values only; keys,
// numbers and booleans stay. The result is still a string, so "{seq}" becomes "9001", not the
// number.
QJsonValue DemoFixtures::fill(const QJsonValue &value, const FakeBackend::Request &req, int seq)
{
    if (value.isObject()) {
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = fill(it.value(), req, seq);
        return o;
    }
    if (value.isArray()) {
        QJsonArray a = value.toArray();
        for (int i = 0; i < a.size(); ++i)
            a[i] = fill(a.at(i), req, seq);
        return a;
    }
    if (!value.isString())
        return value;
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
    const QString text = value.toString();
    QString out;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // `from` is the end of the last placeholder. In "No. {seq}!" this copies "No. ", the
        // number follows, `from` becomes 9 and the return adds "!".
        out += text.mid(from, m.capturedStart() - from);
        // "{a|b}": the first of the two that is not empty.
        for (const QString &name : m.captured(1).split(QLatin1Char('|'))) {
            // The order of these tests matters: "now:dd/MM" holds a slash and must be taken as a
            // date format before the test for a JSON path. "ids#" counts the non-empty parts of a
            // comma list, so "4,,7" gives "2"; an empty list gives "0", which is not empty, so an
            // alternative after it is not reached.
            QString v;
            if (name == QLatin1String("seq"))
                v = QString::number(seq);
            else if (name.startsWith(QLatin1String("now:")))
                v = QDateTime::currentDateTime().toString(name.mid(4));
            else if (name.endsWith(QLatin1Char('#')))
                v = QString::number(req.field(name.chopped(1)).split(QLatin1Char(','), Qt::SkipEmptyParts).size());
            else if (name.contains(QLatin1Char('/')))
                v = keptJsonFieldAt(req, name.split(QLatin1Char('/')));
            else
                v = req.field(name);
            if (!v.isEmpty()) {
                out += v;
                break;
            }
        }
        from = m.capturedEnd();
    }
    return QString(out + text.mid(from));
}

// A "when" or "only" pattern of a kept record: empty accepts only an empty
// field, anything else as fieldMatches.
static bool keptPatternAccepts(const QString &actual, const QString &wanted)
{
    return wanted.isEmpty() ? actual.isEmpty() : DemoFixtures::fieldMatches(actual, wanted);
}

static QStringList keptPathOf(const QJsonValue &v)
{
    // Splitting empty text would give one empty step, which keptEditAt() would look up as a key.
    // An empty list makes it edit the root itself.
    const QString text = v.toString();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('.'));
}

// Turns each rule that applies into a record for withKept(). Placeholders and "match" values are
// resolved now, since they come from this request and a later list request does not carry them;
// "only" patterns are stored as they are and tested against that later request.
void DemoFixtures::keep(const QJsonValue &rules, const FakeBackend::Request &req) const
{
    const QJsonArray list = rules.isArray() ? rules.toArray() : QJsonArray{rules};
    for (const QJsonValue &r : list) {
        const QJsonObject rule = r.toObject();
        // "when": the request fields a record must have to be kept (an empty
        // pattern: the field is empty), as a case's "when" otherwise.
        const QJsonObject when = rule.value(QStringLiteral("when")).toObject();
        bool wanted = true;
        for (auto it = when.begin(); it != when.end() && wanted; ++it)
            wanted = keptPatternAccepts(req.field(it.key()), it.value().toString());
        if (!wanted)
            continue;
        // Each list numbers its own records, from the rule's "seq" (9001 by default).
        const QString counter = rule.value(QStringLiteral("list")).toString() + QLatin1Char('/')
                                + rule.value(QStringLiteral("at")).toString();
        // The rule's "seq" counts only for the first record of a list and place; later ones go up
        // by one (9001, 9002), even when another rule adds them.
        const int seq = m_seq.contains(counter) ? m_seq.value(counter) + 1 : rule.value(QStringLiteral("seq")).toInt(9001);
        m_seq.insert(counter, seq);
        Kept k;
        k.list = rule.value(QStringLiteral("list")).toString();
        k.at = keptPathOf(rule.value(QStringLiteral("at")));
        k.key = rule.value(QStringLiteral("key")).toString();
        const QJsonObject match = rule.value(QStringLiteral("match")).toObject();
        // The key is a field of the later list request, the value names a field of this one:
        // {"folder":"target"} shows the record only where the list's folder equals the target sent
        // now.
        for (auto it = match.begin(); it != match.end(); ++it)
            k.match.insert(it.key(), req.field(it.value().toString()));
        const QJsonObject only = rule.value(QStringLiteral("only")).toObject();
        for (auto it = only.begin(); it != only.end(); ++it)
            k.only.insert(it.key(), it.value().toString());
        for (const QJsonValue &c : rule.value(QStringLiteral("counts")).toArray())
            k.counts << c.toString();
        k.entry = fill(rule.value(QStringLiteral("entry")), req, seq).toObject();
        // "names": entry fields named after a request field's value (an id
        // the request sends, the name the list shows), when the table has it.
        const QJsonObject names = rule.value(QStringLiteral("names")).toObject();
        for (auto it = names.begin(); it != names.end(); ++it) {
            const QJsonObject n = it.value().toObject();
            // With {"label":{"from":"labelId","values":{"7":"Urgent"}}}, a labelId of 7 sets the
            // entry's label to "Urgent". An id not in the table leaves what fill() produced.
            const QJsonValue name = n.value(QStringLiteral("values")).toObject().value(req.field(n.value(QStringLiteral("from")).toString()));
            if (!name.isUndefined())
                k.entry.insert(it.key(), name);
        }
        // Only requests with an operation reach withKept(), so a record that names no list could
        // not be shown.
        if (!k.list.isEmpty())
            m_kept.append(k);
    }
}

// `edit` applied to the value at `path` under `root` (a missing step: nothing changes).
static QJsonValue keptEditAt(const QJsonValue &root, QStringList path, const std::function<QJsonValue(const QJsonValue &)> &edit)
{
    if (path.isEmpty())
        return edit(root);
    if (path.first() == QLatin1String("*")) { // every element of an array
        if (!root.isArray())
            return root;
        // Each element gets its own copy of the remaining path; one that lacks a step stays as it
        // is while the others change.
        path.removeFirst();
        QJsonArray a = root.toArray();
        for (int i = 0; i < a.size(); ++i)
            a[i] = keptEditAt(a.at(i), path, edit);
        return a;
    }
    if (!root.isObject() || !root.toObject().contains(path.first()))
        return root;
    // JSON values are copies, so a changed child has to be put back into its parent, level by
    // level up to the root.
    QJsonObject o = root.toObject();
    const QString step = path.takeFirst();
    o.insert(step, keptEditAt(o.value(step), path, edit));
    return o;
}

// Lets ids be compared as text: a kept "9001" from fill() equals a fixture's number 9001. Other
// types give empty text, which withKept() does not accept as a key.
static QString keptTextOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return QString();
}

QByteArray DemoFixtures::withKept(const FakeBackend::Request &req, QByteArray body) const
{
    // Checked before parsing, so a reply with nothing to merge keeps its exact text instead of
    // being written anew.
    bool any = false;
    for (const Kept &k : std::as_const(m_kept))
        any = any || k.list == req.operation;
    if (!any)
        return body;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return body;
    QJsonValue root = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    // Applied in the order they were kept, each on the result of the one before. A later change
    // can therefore edit a row that an earlier record added, and the newest added row ends up
    // first.
    for (const Kept &k : std::as_const(m_kept)) {
        if (k.list != req.operation)
            continue;
        bool shows = true;
        for (auto it = k.match.cbegin(); it != k.match.cend() && shows; ++it)
            shows = req.field(it.key()) == it.value();
        for (auto it = k.only.cbegin(); it != k.only.cend() && shows; ++it)
            shows = keptPatternAccepts(req.field(it.key()), it.value());
        if (!shows)
            continue;
        // Stays false when the place is not in the reply or the record only changes rows, so the
        // counts rise just for a new row, and by one even if "*" put it in several lists.
        bool added = false;
        root = keptEditAt(root, k.at, [&](const QJsonValue &v) -> QJsonValue {
            // A value that is not an array reads as an empty list, so a null there becomes a list
            // with the new row.
            QJsonArray rows = v.toArray();
            if (!k.key.isEmpty()) {
                // A change of an entry the list has: its fields take the kept values.
                const QString wanted = keptTextOf(k.entry.value(k.key));
                // Without a key text nothing may match, or rows lacking the key would compare
                // equal to it. There is no break: every row with the key is changed, and if none
                // has it the record is not added.
                for (int i = 0; i < rows.size() && !wanted.isEmpty(); ++i) {
                    QJsonObject row = rows.at(i).toObject();
                    if (keptTextOf(row.value(k.key)) != wanted)
                        continue;
                    // Fields the entry does not name keep the values of the row.
                    for (auto f = k.entry.begin(); f != k.entry.end(); ++f)
                        row.insert(f.key(), f.value());
                    rows[i] = row;
                }
                return rows;
            }
            rows.prepend(k.entry); // the newest first, as a list of the server's
            added = true;
            return rows;
        });
        if (!added)
            continue;
        for (const QString &count : k.counts)
            root = keptEditAt(root, count.split(QLatin1Char('.')), [](const QJsonValue &v) -> QJsonValue {
                // The count keeps its type: 4 becomes 5, "4" becomes "5", and text that is not a
                // whole number stays.
                if (v.isDouble())
                    return v.toDouble() + 1;
                bool ok = false;
                const qlonglong n = v.toString().toLongLong(&ok);
                return ok ? QJsonValue(QString::number(n + 1)) : v;
            });
    }
    return root.isArray() ? QJsonDocument(root.toArray()).toJson(QJsonDocument::Compact)
                          : QJsonDocument(root.toObject()).toJson(QJsonDocument::Compact);
}

FakeBackend::Reply DemoFixtures::operation(const FakeBackend::Request &req) const
{
    const QString path = findFixture(req.operation + QStringLiteral(".json"));
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("This operation has no demo data."));
    const QByteArray text = f.readAll();
    const QJsonObject obj = QJsonDocument::fromJson(text).object();
    // Without either key the file is itself the reply body. A file whose top level is an array
    // comes here too, as its object is empty.
    if (!obj.contains(QStringLiteral("cases")) && !obj.contains(QStringLiteral("default")))
        return FakeBackend::json(local(withKept(req, text)));
    // Records are merged first, so that addresses inside them are rewritten too.
    const auto rewrite = [this, &req](QByteArray b) { return local(withKept(req, std::move(b))); };
    const auto chosen = [&](const QJsonObject &rule) {
        // A rule may keep what the request created, for the lists that follow.
        if (rule.contains(QStringLiteral("keep")))
            keep(rule.value(QStringLiteral("keep")), req);
        // The reply is built after keep(), so a record kept for this same operation already shows
        // in it.
        return replyFrom(rule, rewrite);
    };
    // The first case that matches wins, so narrow cases belong before broad ones; a case without
    // "when" matches every request.
    for (const QJsonValue &c : obj.value(QStringLiteral("cases")).toArray()) {
        const QJsonObject when = c.toObject().value(QStringLiteral("when")).toObject();
        bool all = true;
        for (auto it = when.begin(); it != when.end() && all; ++it)
            all = fieldMatches(req.field(it.key()), it.value().toString());
        if (all)
            return chosen(c.toObject());
    }
    // With no default either, the empty rule answers "{}" with status 200.
    return chosen(obj.value(QStringLiteral("default")).toObject());
}

FakeBackend::Reply DemoFixtures::file(const QString &path) const
{
    QFile f(path);
    // An empty path is how callers ask for the 404, and what findFixture() returns for an unknown
    // name. The ".." test covers the whole path, so the root folder must be given without it as
    // well.
    if (path.isEmpty() || path.contains(QStringLiteral("..")) || !f.open(QIODevice::ReadOnly)) {
        FakeBackend::Reply missing;
        missing.status = 404;
        missing.body = "not found";
        missing.contentType = "text/plain";
        return missing;
    }
    FakeBackend::Reply r;
    r.body = f.readAll();
    // Only JSON text has its addresses rewritten; images and archives go out byte for byte.
    if (path.endsWith(QLatin1String(".json")))
        r.body = local(r.body);
    r.contentType = QMimeDatabase().mimeTypeForFile(path).name().toUtf8();
    return r;
}

FakeBackend::Reply DemoFixtures::answer(const FakeBackend::Request &req) const
{
    // The operation decides first; the path matters only for requests without one.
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
    // The index holds bare file names, so a package must be a single name with no folder.
    // `package` means something only once the prefix has matched.
    if (req.path.startsWith(packagePrefix) && package.endsWith(QLatin1String(".tar.gz")) && !package.contains(QLatin1Char('/')))
        return file(findFixture(package));
    return file({});
}

} // namespace orvane::testing
