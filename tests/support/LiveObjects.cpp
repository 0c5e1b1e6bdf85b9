/*
 * Keeps a set of the QObjects now alive by placing two callbacks in QtCore's hook table, and
 * answers questions about that set. `install()` has to run first; from then on a construction
 * inserts a pointer and a destruction erases it. `census`, `count` and `parentsOf` read the set
 * under the mutex the callbacks use, while `grown` compares two finished censuses and touches no
 * shared state.
 */
#include "LiveObjects.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <algorithm>
#include <mutex>
#include <unordered_set>

// QtCore's hook table for tools that follow object lifetimes: version, size,
// Qt version, then the callbacks run when an object is made and destroyed.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace orvane::testing::LiveObjects {

namespace {

constexpr int kHookVersion = 0;
constexpr int kAddObject = 3;
constexpr int kRemoveObject = 4;

struct Registry {
    std::mutex mutex;
    std::unordered_set<QObject *> objects;
    bool installed = false;
};

Registry &registry()
{
    static Registry *r = new Registry; // never destroyed: the hooks run until the very end
    return *r;
}

void objectAdded(QObject *o)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Only the pointer is kept: the hook runs inside QObject's own constructor, when
    // `metaObject()` does not yet give the derived class, so class names are read later.
    r.objects.insert(o);
}

void objectRemoved(QObject *o)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // An object made before `install()` is not in the set, and erasing it does nothing.
    r.objects.erase(o);
}

} // namespace

void install()
{
    Registry &r = registry();
    if (r.installed || qtHookData[kHookVersion] < 1)
        return;
    r.installed = true;
    qtHookData[kAddObject] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&objectRemoved);
}

bool installed()
{
    return registry().installed;
}

// `keep` runs with the mutex held, so it must not create or destroy a QObject: the hooks would
// lock the same non-recursive mutex.
QMap<QByteArray, int> census(const std::function<bool(const QObject *)> &keep)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    QMap<QByteArray, int> out;
    for (QObject *o : r.objects)
        if (!keep || keep(o))
            ++out[QByteArray(o->metaObject()->className())];
    return out;
}

int count(const std::function<bool(const QObject *)> &match)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return int(std::count_if(r.objects.cbegin(), r.objects.cend(), [&match](QObject *o) { return match(o); }));
}

QStringList grown(const QMap<QByteArray, int> &before, const QMap<QByteArray, int> &after)
{
    QList<QPair<int, QByteArray>> rows;
    // A class missing from `before` counts as 0 there: 2 QLabel before, then 5 QLabel and 1 QTimer
    // after, gives "QLabel +3" and "QTimer +1".
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (const int d = it.value() - before.value(it.key()); d > 0)
            rows.append({d, it.key()});
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QStringList out;
    for (const auto &row : rows)
        out << QStringLiteral("%1 +%2").arg(QString::fromLatin1(row.second)).arg(row.first);
    return out;
}

QString parentsOf(const QByteArray &className)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    QMap<QString, int> chains;
    for (QObject *o : r.objects) {
        if (className != o->metaObject()->className())
            continue;
        QStringList chain;
        // Nearest parent first, at most three steps up, so objects deep in different trees still
        // fall into common groups.
        for (QObject *p = o->parent(); p && chain.size() < 3; p = p->parent())
            chain << QString::fromLatin1(p->metaObject()->className());
        ++chains[chain.isEmpty() ? QStringLiteral("(no parent)") : chain.join(QStringLiteral(" < "))];
    }
    QList<QPair<int, QString>> sorted;
    for (auto it = chains.cbegin(); it != chains.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList out;
    for (qsizetype i = 0; i < sorted.size() && i < 2; ++i)
        out << QStringLiteral("%1x %2").arg(sorted[i].first).arg(sorted[i].second);
    return out.join(QStringLiteral("; "));
}

} // namespace orvane::testing::LiveObjects
