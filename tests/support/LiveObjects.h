#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace orvane::testing {

// Every QObject alive in the process, followed through QtCore's object hooks
// from the moment `install()` runs, so objects nobody parents are counted too.
// A screen that leaves objects behind when it closes shows as a class whose
// count grew between two censuses.
namespace LiveObjects {

// Starts following objects (idempotent); objects made before are not counted.
void install();
bool installed();
// Live objects by class name; with `keep`, only the objects it accepts.
QMap<QByteArray, int> census(const std::function<bool(const QObject *)> &keep = {});
// How many live objects `match` accepts.
int count(const std::function<bool(const QObject *)> &match);
// The classes whose count changed from `before` to `after`, as "Class +n",
// most grown first (those that shrank are left out).
QStringList grown(const QMap<QByteArray, int> &before, const QMap<QByteArray, int> &after);
// Where the live objects of `className` hang: their parents' classes
// ("QWidget < MyScreen"), the two most common with their counts.
QString parentsOf(const QByteArray &className);

} // namespace LiveObjects

} // namespace orvane::testing
