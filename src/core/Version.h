#pragma once

#include <QString>

namespace orvane {

// The version this build reports and compares against.
QString applicationVersion();
QString applicationBuildNumber();

// a.b.c counts as a x 100000 + b x 1000 + c; missing or unreadable parts count 0,
// a "+build" or "-suffix" tail is ignored.
qint64 versionNumber(const QString &version);
// -1, 0 or 1 as a is older, the same or newer than b, part by part.
int compareVersions(const QString &a, const QString &b);

} // namespace orvane
