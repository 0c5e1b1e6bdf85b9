#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace orvane::detail {

// A forward-only reader over JSON text, used by the record engine to fill
// records straight from an answer body without building a QJsonDocument first.
//
// It accepts exactly what QJsonDocument::fromJson accepts (the same leniencies:
// control characters inside strings, unknown escapes taken literally, ".5",
// "1."; the same refusals: invalid UTF-8, numbers out of range, more than 1024
// levels of nesting), so both ways of reading an answer agree. Numbers are
// classified as Qt does: an integral value in the 64-bit range is an integer.
//
// Any syntax error marks the cursor broken; every later call then fails.
class JsonCursor {
public:
    enum class Kind : char { End, Null, Bool, Number, String, Array, Object };

    struct Number {
        bool isInt = false;
        qint64 integer = 0;
        double real = 0; // the value as a double, also for integers
    };

    JsonCursor(const char *begin, const char *end) : m_p(begin), m_end(end) {}
    explicit JsonCursor(const QByteArray &text) : JsonCursor(text.constData(), text.constData() + text.size()) {}

    bool broken() const { return m_broken; }
    const char *errorText() const { return m_why; }
    const char *position() const { return m_p; }

    // A UTF-8 byte order mark at the very start is skipped, as Qt does.
    void skipByteOrderMark();
    // Only white space is left.
    bool atEnd();

    // What the next value is (white space skipped, nothing consumed). A
    // character that starts no value counts as a number, which then fails.
    Kind peek()
    {
        skipSpace();
        if (m_p >= m_end)
            return Kind::End;
        switch (*m_p) {
        case 'n': return Kind::Null;
        case 't':
        case 'f': return Kind::Bool;
        case '"': return Kind::String;
        case '[': return Kind::Array;
        case '{': return Kind::Object;
        default: return Kind::Number;
        }
    }

    // Each consumes one value of the kind peek() named.
    bool readNull();
    bool readBool(bool &out);
    bool readNumber(Number &out);
    bool readString(QString &out);

    // Objects: enterObject() consumes "{"; then each nextMember() returns 1 with
    // the cursor on the member's value (its key in key()), 0 after the closing
    // "}", -1 when the text is broken. `first` starts true and is kept by the caller.
    bool enterObject();
    int nextMember(bool &first);
    std::string_view key() const { return m_key; }

    // Arrays: the same with elements.
    bool enterArray();
    int nextElement(bool &first);

    // Consumes (and checks) one value of any kind.
    bool skipValue();

    bool fail(const char *why)
    {
        if (!m_broken) {
            m_broken = true;
            m_why = why;
            m_p = m_end;
        }
        return false;
    }

private:
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool literal(const char *word, qsizetype size);
    bool enter();
    bool scanString(QString *out, bool isKey);
    bool decodeEscaped(const char *start, QString *out, bool isKey);

    const char *m_p;
    const char *m_end;
    int m_depth = 0;
    bool m_broken = false;
    const char *m_why = "";
    std::string_view m_key;
    QByteArray m_keyBuffer; // a key that held escape sequences, decoded
};

} // namespace orvane::detail
