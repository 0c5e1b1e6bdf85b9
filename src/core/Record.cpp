/*
 * Turns dates, scalars and nested JSON into the forms the record templates store or write, and
 * read failures into messages that name the place in the answer. A failing reader passes its Path
 * to fail() or failType(), which fill the error text and return false for the caller to hand up.
 * Date texts enter through readDateText(), which applies the field's rules to what parseDateTime()
 * makes of them; dateTimeText() is the way back out. The one state kept between calls is the
 * system time zone used for quickly read dates.
 */
#include "core/Record.h"

#include <QLocale>
#include <QTimeZone>
#include <QVariant>
#include <QVarLengthArray>

namespace orvane::detail {

// The words complete failType()'s "got ..." and match kindName(), so both readers report a wrong
// type alike.
QString jsonTypeName(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Array: return QStringLiteral("a list");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

QString Path::toString() const
{
    // Collect the chain from the leaf up, then write it from the root down.
    QVarLengthArray<const Path *, 16> chain;
    // A default Path at the root adds no text, so element 3 of a top-level list with member id
    // gives "[3].id", and a first key gets no leading dot.
    for (const Path *p = this; p; p = p->parent)
        chain.append(p);
    QString out;
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        const Path *p = chain[i];
        if (p->text) {
            out += *p->text;
        } else if (p->key) {
            if (!out.isEmpty())
                out += QLatin1Char('.');
            out += QString::fromUtf8(p->key);
        } else if (p->index >= 0) {
            out += QLatin1Char('[') + QString::number(p->index) + QLatin1Char(']');
        }
    }
    return out;
}

// Returns false in every case, so a reader can end with "return fail(...)". A missing id in
// element 3 gives "[3].id: missing"; an empty path is shown as "(answer)".
bool fail(QString &error, const Path &path, const char *why)
{
    const QString where = path.toString();
    error = (where.isEmpty() ? QStringLiteral("(answer)") : where) + QLatin1String(": ") + QString::fromUtf8(why);
    return false;
}

bool failType(QString &error, const Path &path, const char *expected, const QJsonValue &v)
{
    const QByteArray why = QByteArray("expected ") + expected + ", got " + jsonTypeName(v).toUtf8();
    return fail(error, path, why.constData());
}

std::optional<QString> scalarAsText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Qt keeps integers that were written without a fraction as integers.
        const QVariant var = v.toVariant();
        // Whole numbers skip the double below, which cannot hold each one beyond 2^53:
        // 9007199254740993 would come out ending in 2.
        if (var.typeId() == QMetaType::LongLong)
            return QString::number(var.toLongLong());
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    default:
        return std::nullopt;
    }
}

// QJsonDocument holds only an object or a list at its top, so scalars take the other function;
// null and undefined give "".
QString compactJsonText(const QJsonValue &v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return scalarAsText(v).value_or(QString());
}

// "yyyy-MM-dd HH:mm:ss" or with a T, optionally ".zzz": the form the server
// writes, read without the general parser. Anything else (or a date that does
// not exist) takes the general road below.
static bool quickDateTime(const QString &t, QDateTime &out)
{
    const qsizetype n = t.size();
    // Must precede the fixed positions read below: 19 characters reach the seconds, 23 add a dot
    // and three digits.
    if (n != 19 && n != 23)
        return false;
    const QChar *c = t.constData();
    auto num = [&](int from, int len, int &v) {
        v = 0;
        for (int i = from; i < from + len; ++i) {
            const char16_t u = c[i].unicode();
            if (u < '0' || u > '9')
                return false;
            v = v * 10 + (u - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, sec, ms = 0;
    if (c[4] != QLatin1Char('-') || c[7] != QLatin1Char('-') || (c[10] != QLatin1Char(' ') && c[10] != QLatin1Char('T')) ||
        c[13] != QLatin1Char(':') || c[16] != QLatin1Char(':'))
        return false;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) || !num(17, 2, sec))
        return false;
    if (n == 23 && (c[19] != QLatin1Char('.') || !num(20, 3, ms)))
        return false;
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec, ms);
    // Well-formed digits can still name no real day, such as 2026-02-30.
    if (!date.isValid() || !time.isValid())
        return false;
    // Looked up on the first call and reused for the life of the process.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    out = QDateTime(date, time, zone);
    return out.isValid();
}

QDateTime parseDateTime(const QString &text)
{
    QDateTime quick;
    if (quickDateTime(text, quick))
        return quick;
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid() && t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    // A time with a zone ("Z", "+05:30") is held in UTC.
    if (dt.isValid() && (dt.timeSpec() == Qt::OffsetFromUTC || dt.timeSpec() == Qt::UTC))
        dt = dt.toUTC();
    return dt;
}

bool readDateText(const QString &text, QDateTime &out, unsigned rule, const Path &path, QString &error)
{
    // Tested first, so an empty or blank text passes here even when StrictDate is set too.
    if ((rule & EmptyIsAbsent) && text.trimmed().isEmpty()) {
        out = QDateTime();
        return true;
    }
    out = parseDateTime(text);
    if (out.isValid())
        return true;
    // Comes before StrictDate: a field with both rules gets the epoch, not an error.
    if (rule & EpochDefault) {
        out = epoch();
        return true;
    }
    if (rule & StrictDate)
        return fail(error, path, "expected a date-time");
    // With neither rule the read succeeds and leaves an invalid date-time in `out`.
    return true;
}

// Midnight in local time, not UTC, so dateTimeText() writes it without a "Z".
QDateTime epoch()
{
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0));
}

QString dateTimeText(const QDateTime &dt)
{
    const QString text = dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return dt.timeSpec() == Qt::UTC ? text + QLatin1Char('Z') : text;
}

const char *kindName(JsonCursor::Kind k)
{
    switch (k) {
    case JsonCursor::Kind::Null: return "null";
    case JsonCursor::Kind::Bool: return "a boolean";
    case JsonCursor::Kind::Number: return "a number";
    case JsonCursor::Kind::String: return "text";
    case JsonCursor::Kind::Array: return "a list";
    case JsonCursor::Kind::Object: return "an object";
    case JsonCursor::Kind::End: break;
    }
    return "nothing";
}

// Callers also come here when the cursor is intact but text remains, hence the second reason.
QString unreadable(const JsonCursor &c)
{
    const char *why = c.broken() ? c.errorText() : "garbage at the end of the document";
    return QLatin1String("unreadable answer: ") + QString::fromUtf8(why);
}

Result<QJsonDocument> decodeJson(const QByteArray &body)
{
    QJsonParseError err{};
    QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError)
        return Result<QJsonDocument>::failure(QLatin1String("unreadable answer: ") + err.errorString());
    return doc;
}

} // namespace orvane::detail
