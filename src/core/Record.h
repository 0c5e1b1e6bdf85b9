#pragma once

// The generic record engine: every server record is a plain struct with one
// field table, and these templates read and write JSON from that table.
//
//   struct SlabCheck {
//       std::optional<QString> slab_check_id;
//       QString check_name;
//       QList<CheckItem> list_element;
//       static constexpr auto fields() {
//           return std::tuple{
//               field("slab_check_id", &SlabCheck::slab_check_id),        // absent/null -> nullopt
//               field("check_name", &SlabCheck::check_name),              // absent/null -> ""
//               field("list_element", &SlabCheck::list_element, Required), // absent -> parse fails
//           };
//       }
//   };
//
// Reading rules:
//  - QString: must be a JSON string; absent or null gives "" (Required: absent fails).
//  - std::optional<X>: absent or null gives nullopt (Required: absent fails).
//  - AnyText on a text field: any scalar JSON value is taken as text (12 -> "12").
//  - AnyJson on a text field: any JSON value at all; scalars as with AnyText,
//    objects and lists as their compact JSON text ({"id": 1} -> "{\"id\":1}").
//  - QList<X>: must be an array; absent or null gives an empty list (Required: fails).
//  - a nested record must be an object; absent gives a default record (Required: fails).
//  - int / qint64 / double / bool: must be the JSON type; absent gives 0 / false.
//  - QJsonValue / QJsonObject / QJsonArray are kept as they came.
//  - NotNull: a JSON null fails like a value of the wrong type.
//  - OrEmpty on an optional member: absent or null gives the empty value
//    (an empty list, ""), so a read record always holds it.
//  - std::shared_ptr<R>: like std::optional<R>, but copies of the record that
//    holds it share the one object (lists that hold the very records).
//  - Date-times: ISO 8601 text (a blank or a T before the time; time, fraction
//    and zone optional). A time read with a zone is held in UTC and written
//    with a trailing "Z"; a time without one is local and written without.
//    StrictDate: a text that is not a date-time (the empty text too) fails.
//    Without it such a text gives an invalid date-time, written as null.
//  - EmptyIsAbsent on an optional text or date-time: the empty text gives nullopt.
//  - NoNullElements on a list: a null element (also of its inner lists) fails.
//  - NotWritten: read, never written back.
//  - KeepDefault: absent or null keeps the value the member is initialised with.
//  - WrittenAsDate on a date-time: written as its date alone ("2026-03-05").
//  - ObjectOnly: a nested std::optional record given as anything but an
//    object (an empty list [], a text) reads as absent instead of failing.
//  - WriteOnly: a client value that is written with the record but never read
//    (a key of that name in an answer is ignored).
//  - A type with its own text form (TextValueType: static fromText(), toText())
//    is read from a JSON string by its own rule and written as its text.
// A value of another JSON type fails the whole parse with a readable reason.

#include "core/JsonCursor.h"
#include "core/JsonText.h"
#include "core/Result.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLocale>
#include <QString>
#include <cmath>
#include <limits>
#include <memory>
#include <array>
#include <concepts>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace orvane {

enum FieldRule : unsigned {
    Nullable = 0,  // the default: absent or null is "no value"
    OrEmpty = 1,   // documents that absent gives "" / an empty list (the default for non-optional members)
    Required = 2,  // absent fails the parse
    AnyText = 4,   // numbers and booleans are accepted as text
    EpochDefault = 8, // a date-time that is missing, empty or unreadable reads as the epoch
    NotNull = 16,  // a JSON null fails the parse (with Required: absent or null fails)
    AnyJson = AnyText | 32, // any JSON value is taken as text, objects and lists as compact JSON
    StrictDate = 64,     // a date-time text that does not read (the empty text too) fails the parse
    EmptyIsAbsent = 128, // the empty text reads as no value (optional texts and date-times)
    NotWritten = 256,    // read from the answer, never written by toJson
    NoNullElements = 512, // a null element of the list (or of its inner lists) fails the parse
    KeepDefault = 1024,  // absent or null leaves the member's initial value (a default text such as "0")
    WrittenAsDate = 2048, // a date-time written as the date alone, yyyy-MM-dd (read as any date-time)
    ObjectOnly = 4096,   // an optional nested record that is not an object reads as absent
    WriteOnly = 8192,    // written, never read
};

// The rules a list hands on to its elements.
constexpr unsigned elementRules(unsigned rule)
{
    return (rule & (AnyText | StrictDate | NoNullElements)) | ((rule & NoNullElements) ? unsigned(NotNull) : 0u);
}

template <class C, class M>
struct Field {
    const char *key;
    M C::*member;
    unsigned rule;
};

template <class C, class M>
constexpr Field<C, M> field(const char *key, M C::*member, unsigned rule = Nullable)
{
    return Field<C, M>{key, member, rule};
}

template <class T>
concept RecordType = requires { T::fields(); };

// A value kept in a form of its own and sent as text (a date in a server's own
// format):
//   static bool fromText(const QString &text, T &out, QString &why); // false: the answer is unreadable
//   std::optional<QString> toText() const;                           // nothing: written as null
// An absent key or a JSON null gives T{}.
template <class T>
concept TextValueType = requires(const QString &s, T &out, QString &why, const T &v) {
    { T::fromText(s, out, why) } -> std::convertible_to<bool>;
    { v.toText() } -> std::convertible_to<std::optional<QString>>;
};

namespace detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type { using Inner = T; };
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<QList<T>> : std::true_type { using Inner = T; };

QString jsonTypeName(const QJsonValue &v);
// ISO 8601 date-time text, with a blank or a T between date and time.
// A time with a zone comes back in UTC; an unreadable text gives an invalid date-time.
QDateTime parseDateTime(const QString &text);
QDateTime epoch();
// "yyyy-MM-ddTHH:mm:ss.zzz", with a trailing "Z" for a UTC value.
QString dateTimeText(const QDateTime &dt);
// Scalar JSON value as text: strings as they are, integers without a decimal
// point, other numbers in their shortest round-trip form, booleans as true/false.
std::optional<QString> scalarAsText(const QJsonValue &v);
// An object or a list as its compact JSON text.
QString compactJsonText(const QJsonValue &v);

// Where a value sits in the answer ("Response.items[3].id"). Built as a chain
// on the stack while reading and only turned into text when a read fails, so a
// good answer costs no string work for its paths.
struct Path {
    const Path *parent = nullptr;
    const char *key = nullptr;    // a member of a record
    qsizetype index = -1;         // an element of a list
    const QString *text = nullptr; // a ready-made start (callers that read one value)

    Path member(const char *k) const { return Path{this, k, -1, nullptr}; }
    Path element(qsizetype i) const { return Path{this, nullptr, i, nullptr}; }
    QString toString() const;
};

template <class T>
bool readValue(const QJsonValue &v, T &out, unsigned rule, const Path &path, QString &error);

template <RecordType R>
bool readRecord(const QJsonObject &obj, R &out, const Path &path, QString &error)
{
    bool ok = true;
    std::apply([&](const auto &...f) {
        ((ok = ok && ((f.rule & WriteOnly) ||
                      readValue(obj.value(QLatin1StringView(f.key)), out.*(f.member), f.rule, path.member(f.key), error))),
         ...);
    }, R::fields());
    return ok;
}

bool fail(QString &error, const Path &path, const char *why);

// Whether an optional member's value read as empty counts as no value (EmptyIsAbsent).
template <class I>
bool readsAsAbsent(const I &inner, unsigned rule)
{
    if (!(rule & EmptyIsAbsent))
        return false;
    if constexpr (std::is_same_v<I, QString>)
        return inner.isEmpty();
    else if constexpr (std::is_same_v<I, QDateTime>)
        return !inner.isValid();
    else
        return false;
}

// A whole number that the integer type T holds. The range test comes first:
// converting an out-of-range double is undefined.
template <class T>
bool wholeNumberFits(double d)
{
    constexpr int bits = std::numeric_limits<T>::digits < 63 ? std::numeric_limits<T>::digits : 63;
    constexpr double hi = bits < 63 ? double(qint64(1) << bits) : 9223372036854775808.0; // 2^bits, exclusive
    constexpr double lo = std::numeric_limits<T>::is_signed ? -hi : 0.0;
    return d >= lo && d < hi && d == std::trunc(d);
}
bool failType(QString &error, const Path &path, const char *expected, const QJsonValue &v);
// A date-time member's text, by its rules (EmptyIsAbsent, StrictDate, EpochDefault).
bool readDateText(const QString &text, QDateTime &out, unsigned rule, const Path &path, QString &error);

template <class T>
bool readValue(const QJsonValue &v, T &out, unsigned rule, const Path &path, QString &error)
{
    const bool missing = v.isUndefined();
    if ((rule & NotNull) && v.isNull())
        return fail(error, path, "null");
    if constexpr (IsOptional<T>::value) {
        if (missing && (rule & Required))
            return fail(error, path, "missing");
        if (missing || v.isNull()) {
            if constexpr (std::is_same_v<typename IsOptional<T>::Inner, QDateTime>) {
                if (rule & EpochDefault) {
                    out = epoch();
                    return true;
                }
            }
            if (rule & OrEmpty)
                out.emplace();
            else
                out.reset();
            return true;
        }
        if constexpr (RecordType<typename IsOptional<T>::Inner>) {
            if ((rule & ObjectOnly) && !v.isObject()) {
                out.reset();
                return true;
            }
        }
        typename IsOptional<T>::Inner inner{};
        if (!readValue(v, inner, rule & ~unsigned(Required), path, error))
            return false;
        if (readsAsAbsent(inner, rule))
            out.reset();
        else
            out = std::move(inner);
        return true;
    } else if constexpr (IsShared<T>::value) {
        if (missing && (rule & Required))
            return fail(error, path, "missing");
        if (missing || v.isNull()) {
            if (rule & OrEmpty)
                out = std::make_shared<typename IsShared<T>::Inner>();
            else
                out.reset();
            return true;
        }
        auto inner = std::make_shared<typename IsShared<T>::Inner>();
        if (!readValue(v, *inner, rule & ~unsigned(Required), path, error))
            return false;
        out = std::move(inner);
        return true;
    } else {
        if (missing && (rule & Required))
            return fail(error, path, "missing");
        if (missing || v.isNull()) {
            if (!(rule & KeepDefault))
                out = T{};
            return true;
        }
        if constexpr (std::is_same_v<T, QString>) {
            if (v.isString()) {
                out = v.toString();
                return true;
            }
            if (rule & AnyText) {
                if (auto t = scalarAsText(v)) {
                    out = std::move(*t);
                    return true;
                }
            }
            if ((rule & AnyJson) == AnyJson && (v.isObject() || v.isArray())) {
                out = compactJsonText(v);
                return true;
            }
            return failType(error, path, "text", v);
        } else if constexpr (TextValueType<T>) {
            if (!v.isString())
                return failType(error, path, "text", v);
            QString why;
            if (!T::fromText(v.toString(), out, why))
                return fail(error, path, why.toUtf8().constData());
            return true;
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            if (!v.isString())
                return failType(error, path, "date-time text", v);
            return readDateText(v.toString(), out, rule, path, error);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!v.isBool())
                return failType(error, path, "a boolean", v);
            out = v.toBool();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (!v.isDouble())
                return failType(error, path, "a number", v);
            if (!wholeNumberFits<T>(v.toDouble()))
                return fail(error, path, "expected a whole number in range");
            out = static_cast<T>(v.toInteger());
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.isDouble())
                return failType(error, path, "a number", v);
            out = v.toDouble();
            return true;
        } else if constexpr (std::is_same_v<T, QJsonValue>) {
            out = v;
            return true;
        } else if constexpr (std::is_same_v<T, QJsonObject>) {
            if (!v.isObject())
                return failType(error, path, "an object", v);
            out = v.toObject();
            return true;
        } else if constexpr (std::is_same_v<T, QJsonArray>) {
            if (!v.isArray())
                return failType(error, path, "a list", v);
            out = v.toArray();
            return true;
        } else if constexpr (IsList<T>::value) {
            if (!v.isArray())
                return failType(error, path, "a list", v);
            const QJsonArray arr = v.toArray();
            out.clear();
            out.reserve(arr.size());
            qsizetype i = 0;
            for (const QJsonValue &item : arr) {
                // Elements take the text rule of the list but are never "missing".
                if (!readValue(item, out.emplace_back(), elementRules(rule), path.element(i), error))
                    return false;
                ++i;
            }
            return true;
        } else if constexpr (RecordType<T>) {
            if (!v.isObject())
                return failType(error, path, "an object", v);
            out = T{};
            return readRecord(v.toObject(), out, path, error);
        } else {
            static_assert(sizeof(T) == 0, "no JSON reading rule for this member type");
        }
    }
}

// For callers that read one value themselves, with the path as text.
template <class T>
bool readValue(const QJsonValue &v, T &out, unsigned rule, const QString &path, QString &error)
{
    return readValue(v, out, rule, Path{nullptr, nullptr, -1, &path}, error);
}

template <class T>
void writeValue(JsonText &w, const T &value);
template <class T>
void writeMember(JsonText &w, const T &value, unsigned rule);

template <RecordType R>
void writeRecord(JsonText &w, const R &rec)
{
    w.beginObject();
    std::apply([&](const auto &...f) {
        ((f.rule & NotWritten ? void() : (w.key(f.key), writeMember(w, rec.*(f.member), f.rule))), ...);
    }, R::fields());
    w.endObject();
}

// A member by its rules: a date-time WrittenAsDate as its date alone, else as its type says.
template <class T>
void writeMember(JsonText &w, const T &value, unsigned rule)
{
    if constexpr (std::is_same_v<T, QDateTime> || std::is_same_v<T, std::optional<QDateTime>>) {
        if (rule & WrittenAsDate) {
            const QDateTime *t = nullptr;
            if constexpr (std::is_same_v<T, QDateTime>)
                t = &value;
            else if (value)
                t = &*value;
            if (t && t->isValid())
                w.string(t->date().toString(QStringLiteral("yyyy-MM-dd")));
            else
                w.null();
            return;
        }
    }
    writeValue(w, value);
}

template <class T>
void writeValue(JsonText &w, const T &value)
{
    if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        if (value)
            writeValue(w, *value);
        else
            w.null();
    } else if constexpr (std::is_same_v<T, QString>) {
        w.string(value);
    } else if constexpr (TextValueType<T>) {
        if (const std::optional<QString> text = value.toText())
            w.string(*text);
        else
            w.null();
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (value.isValid())
            w.string(dateTimeText(value));
        else
            w.null();
    } else if constexpr (std::is_same_v<T, bool>) {
        w.boolean(value);
    } else if constexpr (std::is_integral_v<T>) {
        w.integer(static_cast<qint64>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        w.number(value);
    } else if constexpr (std::is_same_v<T, QJsonValue>) {
        if (value.isUndefined() || value.isNull())
            w.null();
        else if (value.isObject())
            w.raw(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        else if (value.isArray())
            w.raw(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        else if (value.isString())
            w.string(value.toString());
        else if (value.isBool())
            w.boolean(value.toBool());
        else
            w.number(value.toDouble());
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        w.raw(QJsonDocument(value).toJson(QJsonDocument::Compact));
    } else if constexpr (std::is_same_v<T, QJsonArray>) {
        w.raw(QJsonDocument(value).toJson(QJsonDocument::Compact));
    } else if constexpr (IsList<T>::value) {
        w.beginArray();
        for (const auto &item : value)
            writeValue(w, item);
        w.endArray();
    } else if constexpr (RecordType<T>) {
        writeRecord(w, value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON writing rule for this member type");
    }
}

// ---- reading straight from the text ----------------------------------
//
// fromJsonText() fills a record while it walks the answer text once, with the
// same rules as the readers above (which work on a decoded QJsonObject). A
// member that appears twice counts with its last value, as in a QJsonObject;
// a value that cannot be read is only an error once its member is not given
// again, so the text is always read to its end and a broken text always wins.

const char *kindName(JsonCursor::Kind k);

template <class T>
bool readDirect(JsonCursor &c, T &out, unsigned rule, const Path &path, QString &error);

// The value at the cursor has the wrong kind: step over it and report.
inline bool wrongKind(JsonCursor &c, JsonCursor::Kind k, const char *expected, const Path &path, QString &error)
{
    if (!c.skipValue())
        return false;
    const QByteArray why = QByteArray("expected ") + expected + ", got " + kindName(k);
    return fail(error, path, why.constData());
}

template <RecordType R>
constexpr auto fieldKeys()
{
    return std::apply([](const auto &...f) { return std::array<std::string_view, sizeof...(f)>{std::string_view(f.key)...}; },
                      R::fields());
}

// Whether each member is read from an answer (WriteOnly members are not).
template <RecordType R>
constexpr auto fieldsRead()
{
    return std::apply([](const auto &...f) { return std::array<bool, sizeof...(f)>{((f.rule & WriteOnly) == 0)...}; },
                      R::fields());
}

template <RecordType R, std::size_t... I>
bool readMemberDirect(std::size_t index, JsonCursor &c, R &out, const Path &path, QString &error, std::index_sequence<I...>)
{
    constexpr auto table = R::fields();
    bool ok = false;
    auto readIf = [&](auto i) {
        constexpr auto f = std::get<decltype(i)::value>(table);
        if (index != decltype(i)::value)
            return false;
        if constexpr ((f.rule & KeepDefault) != 0)
            out.*(f.member) = R{}.*(f.member); // a key given twice counts with its last value only
        ok = readDirect(c, out.*(f.member), f.rule, path.member(f.key), error);
        return true;
    };
    (void)(readIf(std::integral_constant<std::size_t, I>{}) || ...);
    return ok;
}

template <RecordType R, std::size_t... I>
bool finishRecordDirect(R &out, const Path &path, QString &error, const unsigned char *state, QString *errors,
                        std::index_sequence<I...>)
{
    constexpr auto table = R::fields();
    // In table order, like the readers above: a member that failed, or one that
    // was never given (missing Required members fail, the others take their default).
    auto finish = [&](auto i) {
        constexpr std::size_t n = decltype(i)::value;
        constexpr auto f = std::get<n>(table);
        if (state[n] == 2) {
            error = std::move(errors[n]);
            return false;
        }
        if (state[n] == 0)
            return readValue(QJsonValue(QJsonValue::Undefined), out.*(f.member), f.rule, path.member(f.key), error);
        return true;
    };
    return (finish(std::integral_constant<std::size_t, I>{}) && ...);
}

template <RecordType R>
bool readRecordDirect(JsonCursor &c, R &out, const Path &path, QString &error)
{
    constexpr auto keys = fieldKeys<R>();
    constexpr auto reads = fieldsRead<R>();
    constexpr std::size_t N = keys.size();
    using Seq = std::make_index_sequence<N>;
    if (!c.enterObject())
        return false;
    unsigned char state[N ? N : 1] = {}; // 0 not given, 1 read, 2 failed
    QString errors[N ? N : 1];
    std::size_t hint = 0; // answers usually list members in table order
    bool first = true;
    int r;
    while ((r = c.nextMember(first)) > 0) {
        const std::string_view key = c.key();
        std::size_t index = N;
        if (hint < N && keys[hint] == key) {
            index = hint;
        } else {
            for (std::size_t i = 0; i < N; ++i) {
                if (keys[i] == key) {
                    index = i;
                    break;
                }
            }
        }
        if (index < N && !reads[index])
            index = N; // a client value: whatever the answer says is ignored
        if (index == N) {
            if (!c.skipValue())
                return false;
            continue;
        }
        hint = index + 1;
        QString why;
        const bool ok = readMemberDirect(index, c, out, path, why, Seq{});
        if (c.broken())
            return false;
        state[index] = ok ? 1 : 2;
        errors[index] = ok ? QString() : std::move(why);
    }
    if (r < 0)
        return false;
    return finishRecordDirect(out, path, error, state, errors, Seq{});
}

template <class T>
bool readDirect(JsonCursor &c, T &out, unsigned rule, const Path &path, QString &error)
{
    using Kind = JsonCursor::Kind;
    const Kind k = c.peek();
    if (k == Kind::End)
        return c.fail("value missing");
    if (k == Kind::Null) {
        if (!c.readNull())
            return false;
        // Null follows exactly the rules of the readers above.
        return readValue(QJsonValue(QJsonValue::Null), out, rule, path, error);
    }
    if constexpr (IsOptional<T>::value) {
        if constexpr (RecordType<typename IsOptional<T>::Inner>) {
            if ((rule & ObjectOnly) && k != Kind::Object) {
                if (!c.skipValue())
                    return false;
                out.reset();
                return true;
            }
        }
        typename IsOptional<T>::Inner inner{};
        if (!readDirect(c, inner, rule & ~unsigned(Required), path, error))
            return false;
        if (readsAsAbsent(inner, rule))
            out.reset();
        else
            out = std::move(inner);
        return true;
    } else if constexpr (IsShared<T>::value) {
        auto inner = std::make_shared<typename IsShared<T>::Inner>();
        if (!readDirect(c, *inner, rule & ~unsigned(Required), path, error))
            return false;
        out = std::move(inner);
        return true;
    } else if constexpr (std::is_same_v<T, QString>) {
        if (k == Kind::String)
            return c.readString(out);
        if ((rule & AnyText) && k == Kind::Number) {
            JsonCursor::Number n;
            if (!c.readNumber(n))
                return false;
            out = n.isInt ? QString::number(n.integer) : QString::number(n.real, 'g', QLocale::FloatingPointShortest);
            return true;
        }
        if ((rule & AnyText) && k == Kind::Bool) {
            bool b;
            if (!c.readBool(b))
                return false;
            out = b ? QStringLiteral("true") : QStringLiteral("false");
            return true;
        }
        if ((rule & AnyJson) == AnyJson && (k == Kind::Object || k == Kind::Array)) {
            // Decoded by Qt and written back compact, exactly as the tree reader does.
            const char *start = c.position();
            if (!c.skipValue())
                return false;
            QJsonParseError err{};
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(start, c.position() - start), &err);
            if (err.error != QJsonParseError::NoError)
                return c.fail("unreadable value");
            out = compactJsonText(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
            return true;
        }
        return wrongKind(c, k, "text", path, error);
    } else if constexpr (TextValueType<T>) {
        if (k != Kind::String)
            return wrongKind(c, k, "text", path, error);
        QString text;
        if (!c.readString(text))
            return false;
        QString why;
        if (!T::fromText(text, out, why))
            return fail(error, path, why.toUtf8().constData());
        return true;
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (k != Kind::String)
            return wrongKind(c, k, "date-time text", path, error);
        QString text;
        if (!c.readString(text))
            return false;
        return readDateText(text, out, rule, path, error);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (k != Kind::Bool)
            return wrongKind(c, k, "a boolean", path, error);
        return c.readBool(out);
    } else if constexpr (std::is_integral_v<T>) {
        if (k != Kind::Number)
            return wrongKind(c, k, "a number", path, error);
        JsonCursor::Number n;
        if (!c.readNumber(n))
            return false;
        if (!wholeNumberFits<T>(n.real))
            return fail(error, path, "expected a whole number in range");
        out = static_cast<T>(n.integer);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (k != Kind::Number)
            return wrongKind(c, k, "a number", path, error);
        JsonCursor::Number n;
        if (!c.readNumber(n))
            return false;
        out = static_cast<T>(n.real);
        return true;
    } else if constexpr (std::is_same_v<T, QJsonValue> || std::is_same_v<T, QJsonObject> || std::is_same_v<T, QJsonArray>) {
        if constexpr (std::is_same_v<T, QJsonObject>) {
            if (k != Kind::Object)
                return wrongKind(c, k, "an object", path, error);
        } else if constexpr (std::is_same_v<T, QJsonArray>) {
            if (k != Kind::Array)
                return wrongKind(c, k, "a list", path, error);
        }
        // Kept as it came: the checked text of the value, decoded by Qt.
        const char *start = c.position();
        if (!c.skipValue())
            return false;
        const QByteArray wrapped = QByteArray("[" + QByteArray::fromRawData(start, c.position() - start) + "]");
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &err);
        if (err.error != QJsonParseError::NoError)
            return c.fail("unreadable value");
        const QJsonValue v = doc.array().at(0);
        if constexpr (std::is_same_v<T, QJsonValue>)
            out = v;
        else if constexpr (std::is_same_v<T, QJsonObject>)
            out = v.toObject();
        else
            out = v.toArray();
        return true;
    } else if constexpr (IsList<T>::value) {
        if (k != Kind::Array)
            return wrongKind(c, k, "a list", path, error);
        if (!c.enterArray())
            return false;
        out.clear();
        bool first = true;
        int r;
        qsizetype i = 0;
        while ((r = c.nextElement(first)) > 0) {
            // Elements take the text rule of the list but are never "missing".
            if (!readDirect(c, out.emplace_back(), elementRules(rule), path.element(i), error)) {
                if (c.broken())
                    return false;
                // Step over the rest so the text is still read to its end.
                while ((r = c.nextElement(first)) > 0)
                    if (!c.skipValue())
                        return false;
                return false;
            }
            ++i;
        }
        return r == 0;
    } else if constexpr (RecordType<T>) {
        if (k != Kind::Object)
            return wrongKind(c, k, "an object", path, error);
        out = T{};
        return readRecordDirect(c, out, path, error);
    } else {
        static_assert(sizeof(T) == 0, "no JSON reading rule for this member type");
    }
}

Result<QJsonDocument> decodeJson(const QByteArray &body);
// "unreadable answer: <why>" for a text the cursor could not read.
QString unreadable(const JsonCursor &c);

} // namespace detail

// Reads a record from a decoded JSON object.
template <RecordType R>
Result<R> fromJson(const QJsonObject &obj)
{
    R rec{};
    QString error;
    if (!detail::readRecord(obj, rec, detail::Path{}, error))
        return Result<R>::failure(error);
    return rec;
}

// Reads a record from body text, which must hold a JSON object.
// The text is read once, straight into the record; the result is the same as
// fromJson() of the decoded object.
template <RecordType R>
Result<R> fromJsonText(const QByteArray &body)
{
    detail::JsonCursor c(body);
    c.skipByteOrderMark();
    const auto kind = c.peek();
    if (kind != detail::JsonCursor::Kind::Object) {
        if (kind == detail::JsonCursor::Kind::Array && c.skipValue() && c.atEnd())
            return Result<R>::failure(QStringLiteral("the answer is not a JSON object"));
        return Result<R>::failure(detail::unreadable(c));
    }
    R rec{};
    QString error;
    const bool ok = detail::readRecordDirect(c, rec, detail::Path{}, error);
    if (c.broken() || !c.atEnd())
        return Result<R>::failure(detail::unreadable(c));
    if (!ok)
        return Result<R>::failure(error);
    return rec;
}

// Reads a list of records from body text holding a JSON array.
template <RecordType R>
Result<QList<R>> listFromJsonText(const QByteArray &body)
{
    detail::JsonCursor c(body);
    c.skipByteOrderMark();
    const auto kind = c.peek();
    if (kind != detail::JsonCursor::Kind::Array) {
        if (kind == detail::JsonCursor::Kind::Object && c.skipValue() && c.atEnd())
            return Result<QList<R>>::failure(QStringLiteral("the answer is not a JSON list"));
        return Result<QList<R>>::failure(detail::unreadable(c));
    }
    QList<R> out;
    QString error;
    const bool ok = detail::readDirect(c, out, Nullable, detail::Path{}, error);
    if (c.broken() || !c.atEnd())
        return Result<QList<R>>::failure(detail::unreadable(c));
    if (!ok)
        return Result<QList<R>>::failure(error);
    return out;
}

// Writes a record (or list, or optional) as compact JSON text, keys in table order.
template <class T>
QByteArray toJsonText(const T &value)
{
    JsonText w;
    detail::writeValue(w, value);
    return w.text();
}

// The same as a QJsonValue, for callers that want to inspect it.
template <class T>
QJsonValue toJsonValue(const T &value)
{
    const QByteArray text = "[" + toJsonText(value) + "]";
    return QJsonDocument::fromJson(text).array().at(0);
}

} // namespace orvane
