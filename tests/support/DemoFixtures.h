#pragma once

#include "FakeBackend.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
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

    // What the demo keeps of the records created during its run (see "keep"
    // in tools/demo-backend/main.cpp): per list operation, in the order kept.
    struct Kept {
        QString list;            // the list operation whose answer shows it
        QStringList at;          // the path to the array in that answer ("*": every element)
        QString key;             // set: changes the entry with this key's value (adds nothing)
        QMap<QString, QString> match; // list request field -> the value it must have
        QMap<QString, QString> only;  // list request field -> a "when" pattern it must match
        QStringList counts;      // paths of counts that go up by one for an added entry
        QJsonObject entry;       // the entry, its placeholders filled in
    };
    QList<Kept> kept() const { return m_kept; }
    void forget()
    {
        m_kept.clear();
        m_seq.clear();
    }
    // Fills the placeholders of a kept entry from the creating request:
    // "{field}" is that request field (empty when absent), "{now:<format>}"
    // the current local time in a QDateTime format, "{seq}" the record's
    // number in its list (from the rule's "seq", by default 9001, up by one
    // for each record kept); "{a|b}" the first of a and b that is not empty. Values that are
    // not texts stay as they are; an object or array is filled in throughout.
    static QJsonValue fill(const QJsonValue &value, const FakeBackend::Request &req, int seq);

    // Operation files (outside media/) whose name stands in more than one folder,
    // each with its folders: the demo would answer from whichever it met first.
    QMap<QString, QStringList> sharedFixtureNames() const;

private:
    QString findFixture(const QString &name) const;
    QByteArray local(QByteArray body) const;
    FakeBackend::Reply operation(const FakeBackend::Request &req) const;
    FakeBackend::Reply file(const QString &path) const;
    void keep(const QJsonValue &rules, const FakeBackend::Request &req) const;
    QByteArray withKept(const FakeBackend::Request &req, QByteArray body) const;

    QString m_root;
    QString m_baseUrl;
    mutable QHash<QString, QString> m_index; // file name -> its path, outside media/
    mutable QList<Kept> m_kept;
    mutable QHash<QString, int> m_seq; // the last number each list gave
};

} // namespace orvane::testing
