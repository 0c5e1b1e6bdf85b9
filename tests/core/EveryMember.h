/*
 * Defines three nested records, Leaf within Branch within Every, and two helpers that check the
 * ways of reading them against each other. Each record's fields() table ties a JSON key to a
 * member pointer, with optional flags, and the engine works from that table, so a new member takes
 * part only once it is listed there. compareReadings sends one body through fromJsonText and
 * through viaDocument, compares success first and then the text written back from both records.
 */
#pragma once

// A record with one member of every kind the record engine reads, shared by
// the record tests and the fuzz target.

#include "core/Envelope.h"

#include <QJsonDocument>

namespace orvane::testrecords {

// The innermost record. An absent id can be told from an empty one, while name has no absent
// state.
struct Leaf {
    std::optional<QString> id;
    QString name;
    static constexpr auto fields() { return std::tuple{field("id", &Leaf::id), field("name", &Leaf::name)}; }
};

// Holds Leaf both as an optional and as list elements. Every in turn holds Branch as a plain
// member, an optional and a list, so leaves are also read two levels down.
struct Branch {
    QString title;
    std::optional<Leaf> leaf;          // nested optional record
    QList<Leaf> leaves;
    static constexpr auto fields()
    {
        return std::tuple{field("title", &Branch::title), field("leaf", &Branch::leaf),
                          field("leaves", &Branch::leaves)};
    }
};

struct Every {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QString text;
    QString any_text;
    QString any_json;
    std::optional<QString> maybe_text;
    QString strict_text;
    QList<QString> texts;
    QList<QString> any_texts;
    // The numbers and the flag need initialisers: a default-initialised scalar is indeterminate,
    // and with its key absent from the body two readings could differ by chance.
    int count = 0;
    qint64 big = 0;
    double amount = 0;
    bool flag = false;
    QJsonValue raw;
    QJsonObject raw_object;
    QJsonArray raw_list;
    QDateTime when;
    std::optional<QDateTime> since;
    Branch branch;                     // required nested record
    std::optional<Branch> maybe_branch;
    QList<Branch> branches;
    std::optional<QDateTime> strict_when;  // StrictDate
    std::optional<QDateTime> maybe_when;   // StrictDate | EmptyIsAbsent
    std::optional<QList<Leaf>> filled;     // OrEmpty: always present once read
    std::shared_ptr<Leaf> shared_leaf;     // copies share the one leaf
    QList<QList<Leaf>> groups;             // NoNullElements
    std::optional<QString> hidden;         // NotWritten
    QString zero = QStringLiteral("0");    // KeepDefault
    // The key, the member pointer and then the flags, which combine with |. The entries follow the
    // order of the members above, which makes a forgotten one easy to spot.
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &Every::error_code),
                          field("msg", &Every::msg),
                          field("text", &Every::text),
                          field("any_text", &Every::any_text, AnyText),
                          field("any_json", &Every::any_json, AnyJson),
                          field("maybe_text", &Every::maybe_text),
                          field("strict_text", &Every::strict_text, NotNull),
                          field("texts", &Every::texts),
                          field("any_texts", &Every::any_texts, AnyText),
                          field("count", &Every::count),
                          field("big", &Every::big),
                          field("amount", &Every::amount),
                          field("flag", &Every::flag),
                          field("raw", &Every::raw),
                          field("raw_object", &Every::raw_object),
                          field("raw_list", &Every::raw_list),
                          field("when", &Every::when),
                          field("since", &Every::since, EpochDefault),
                          field("branch", &Every::branch, Required),
                          field("maybe_branch", &Every::maybe_branch),
                          field("branches", &Every::branches),
                          field("strict_when", &Every::strict_when, StrictDate),
                          field("maybe_when", &Every::maybe_when, StrictDate | EmptyIsAbsent),
                          field("filled", &Every::filled, OrEmpty),
                          field("shared_leaf", &Every::shared_leaf),
                          field("groups", &Every::groups, NoNullElements),
                          field("hidden", &Every::hidden, NotWritten),
                          field("zero", &Every::zero, KeepDefault)};
    }
};

// The record read from decoded JSON (QJsonDocument, then the field table).
template <class R>
Result<R> viaDocument(const QByteArray &body)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    // Only an object has keys to look up, so a body such as [1] parses well and still fails here,
    // just like broken JSON.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return Result<R>::failure(QStringLiteral("unreadable"));
    return fromJson<R>(doc.object());
}

// Both ways of reading a body must agree: both fail, or both give the same record.
// Returns an empty text when they agree, else what differed.
template <class R>
QString compareReadings(const QByteArray &body)
{
    const auto direct = fromJsonText<R>(body);
    const auto decoded = viaDocument<R>(body);
    // Success is compared before any value is touched. Past this point both readings succeeded or
    // both failed. The body is cut to 200 bytes to keep the message short.
    if (direct.ok() != decoded.ok())
        return QStringLiteral("text reading %1, document reading %2 (%3)")
            .arg(direct.ok() ? QStringLiteral("ok") : direct.error(), decoded.ok() ? QStringLiteral("ok") : decoded.error(),
                 QString::fromUtf8(body.left(200)));
    // Testing direct alone is enough, as decoded has the same outcome by now. The records have no
    // operator== and shared_leaf would compare by address, so the written texts are compared
    // instead.
    if (direct.ok() && toJsonText(direct.value()) != toJsonText(decoded.value()))
        return QStringLiteral("different records: %1 / %2")
            .arg(QString::fromUtf8(toJsonText(direct.value()).left(400)), QString::fromUtf8(toJsonText(decoded.value()).left(400)));
    // Two failures count as agreement even when their error texts differ.
    return QString();
}

} // namespace orvane::testrecords
