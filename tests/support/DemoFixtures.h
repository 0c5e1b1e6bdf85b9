#pragma once

#include "FakeBackend.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace orvane::testing {

// The demo backend's answers, read from a fixture folder (see
// tools/demo-backend/main.cpp for the file format): operations from
// <operation>.json (a plain body or a rule file), media files from media/, the
// update feed from releases.json. Shared by orvane-demo-backend and the tests
// that walk the real screens against the demo data.
class DemoFixtures {
public:
    // The fixtures write the demo's default address; answers name `baseUrl`
    // instead, so a server on another port still serves its own pictures.
    static constexpr const char *defaultAddress = "http://127.0.0.1:8090";

    explicit DemoFixtures(QString root, QString baseUrl = QString::fromLatin1(defaultAddress));
    void setBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }
    QString root() const { return m_root; }

    // The answer to one request: an operation's fixture ("error_code" 1 when
    // there is none), a media file or the release feed, else 404.
    FakeBackend::Reply answer(const FakeBackend::Request &req) const;

    // Whether a rule's "when" value accepts a request field: "*" is any
    // non-empty value, "re:<pattern>" a regular expression over the whole value.
    static bool fieldMatches(const QString &actual, const QString &wanted);

    // Operation files (outside media/) whose name stands in more than one folder,
    // each with its folders: the demo would answer from whichever it met first.
    QMap<QString, QStringList> sharedFixtureNames() const;

private:
    QString findFixture(const QString &name) const;
    QByteArray local(QByteArray body) const;
    FakeBackend::Reply operation(const FakeBackend::Request &req) const;
    FakeBackend::Reply file(const QString &path) const;

    QString m_root;
    QString m_baseUrl;
    mutable QHash<QString, QString> m_index; // file name -> its path, outside media/
};

} // namespace orvane::testing
