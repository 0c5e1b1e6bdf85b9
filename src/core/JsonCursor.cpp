/*
 * Reads JSON straight from a byte range, moving m_p towards m_end one value at a time. A caller
 * looks at the kind of the next value and calls the reader for it; a container is entered and then
 * walked with nextMember or nextElement, which return 1 for an entry, 0 at the closing bracket and
 * -1 on an error. After a 1 the value has to be read or skipped before the next entry is asked
 * for. skipValue follows this whole pattern itself.
 */
#include "core/JsonCursor.h"

#include <cmath>

namespace orvane::detail {

namespace {

// skipValue calls itself once per level, so this also bounds its use of the call stack. Level 1024
// is still accepted.
constexpr int nestingLimit = 1024;

// One UTF-8 sequence starting at p: its length, or -1 when it is not well formed
// (stray continuation byte, overlong form, surrogate, above U+10FFFF, cut short).
int decodeUtf8(const char *p, const char *end, char32_t &cp)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    const qsizetype left = end - p;
    const unsigned char b = u[0];
    // The bounds test comes first, so a sequence cut short at the end is refused without reading
    // past the buffer.
    auto cont = [&](int i) { return i < left && (u[i] & 0xC0) == 0x80; };
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    // Lead bytes C0 and C1 are left out because they could only start overlong forms. C3 A9 gives
    // (3 << 6) | 0x29 = U+00E9.
    if (b >= 0xC2 && b <= 0xDF) {
        if (!cont(1))
            return -1;
        cp = (char32_t(b & 0x1F) << 6) | (u[1] & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (!cont(1) || !cont(2))
            return -1;
        cp = (char32_t(b & 0x0F) << 12) | (char32_t(u[1] & 0x3F) << 6) | (u[2] & 0x3F);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return -1;
        cp = (char32_t(b & 0x07) << 18) | (char32_t(u[1] & 0x3F) << 12) | (char32_t(u[2] & 0x3F) << 6) | (u[3] & 0x3F);
        if (cp < 0x10000 || cp > 0x10FFFF)
            return -1;
        return 4;
    }
    return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An integral double in the 64-bit range, as Qt stores such numbers.
bool integralDouble(double d, qint64 &out)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The range has to be checked before the cast, which is undefined for values that do not fit.
    // -2^63 fits in 64 bits and 2^63 does not, hence the uneven comparisons.
    if (!std::isfinite(d) || d < -limit || d >= limit || d != std::trunc(d))
        return false;
    out = static_cast<qint64>(d);
    return true;
}

} // namespace

void JsonCursor::skipByteOrderMark()
{
    if (m_end - m_p > 3 && uchar(m_p[0]) == 0xEF && uchar(m_p[1]) == 0xBB && uchar(m_p[2]) == 0xBF)
        m_p += 3;
}

bool JsonCursor::atEnd()
{
    // Blanks after the last value still count as the end; other leftover bytes make the answer
    // false.
    skipSpace();
    return !m_broken && m_p >= m_end;
}

bool JsonCursor::literal(const char *word, qsizetype size)
{
    // The length test guards the comparison against reading past the end.
    if (m_end - m_p < size || memcmp(m_p, word, size) != 0)
        return fail("illegal value");
    m_p += size;
    return true;
}

bool JsonCursor::readNull() { return literal("null", 4); }

bool JsonCursor::readBool(bool &out)
{
    if (m_p < m_end && *m_p == 't') {
        out = true;
        return literal("true", 4);
    }
    // Whatever does not start with 't' is tried as "false", so other text fails there.
    out = false;
    return literal("false", 5);
}

bool JsonCursor::readNumber(Number &out)
{
    // The grammar Qt's reader scans: [-] (0 | digits) [. digits] [e [+-] digits],
    // every part optional; what the text is worth is then decided by Qt's own
    // number conversions, so that "1.", ".5" and friends read the same here.
    const char *start = m_p;
    bool isInt = true;
    bool plain = true; // only digits after an optional minus
    if (m_p < m_end && *m_p == '-')
        ++m_p;
    if (m_p < m_end && *m_p == '0') {
        ++m_p;
    } else {
        while (m_p < m_end && isDigit(*m_p))
            ++m_p;
    }
    if (m_p < m_end && *m_p == '.') {
        plain = false;
        ++m_p;
        while (m_p < m_end && isDigit(*m_p)) {
            isInt = isInt && *m_p == '0';
            ++m_p;
        }
    }
    if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
        plain = false;
        isInt = false;
        ++m_p;
        if (m_p < m_end && (*m_p == '-' || *m_p == '+'))
            ++m_p;
        while (m_p < m_end && isDigit(*m_p))
            ++m_p;
    }
    // At least one byte must follow a number, so a body made of a bare number fails.
    if (m_p >= m_end)
        return fail("invalid termination by number");

    const qsizetype len = m_p - start;
    const bool negative = len > 0 && *start == '-';
    const qsizetype digits = len - (negative ? 1 : 0);
    // Eighteen digits stay below 10^18 and cannot overflow 64 bits; nineteen might, so they take
    // the checked conversion. A lone minus has no digits and fails in the conversions further
    // down.
    if (plain && digits > 0 && digits <= 18) {
        // The common case, exact without any conversion call.
        qint64 v = 0;
        for (const char *c = start + (negative ? 1 : 0); c < m_p; ++c)
            v = v * 10 + (*c - '0');
        out.isInt = true;
        out.integer = negative ? -v : v;
        out.real = double(out.integer);
        return true;
    }
    // Wraps the input bytes without copying them, which is enough because the text is used only
    // within this call.
    const QByteArray text = QByteArray::fromRawData(start, len);
    bool ok = false;
    if (isInt) {
        const qlonglong v = text.toLongLong(&ok);
        if (ok) {
            out.isInt = true;
            out.integer = v;
            out.real = double(v);
            return true;
        }
    }
    // Reached by fractions, exponents and integers too large for 64 bits. "1e3" becomes the
    // integer 1000 here, while 12345678901234567890 stays a real number.
    const double d = text.toDouble(&ok);
    if (!ok)
        return fail("illegal number");
    out.real = d;
    out.isInt = integralDouble(d, out.integer);
    // integralDouble leaves its output untouched when it refuses, so a reused Number would
    // otherwise keep an old integer.
    if (!out.isInt)
        out.integer = 0;
    return true;
}

bool JsonCursor::readString(QString &out) { return scanString(&out, false); }

// Expects m_p on the opening quote and leaves it behind the closing one. With a null out and no
// key, the string is still checked but not stored. A key without escapes becomes a view into the
// input, so m_key depends on that buffer staying alive.
bool JsonCursor::scanString(QString *out, bool isKey)
{
    const char *start = ++m_p; // past the opening quote
    // While this holds, Latin-1 conversion gives the same text as UTF-8 decoding with less work.
    bool ascii = true;
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '"')
            break;
        // With an escape the bytes no longer match the text, so decoding starts again from the
        // beginning of the string.
        if (c == '\\')
            return decodeEscaped(start, out, isKey);
        if (uchar(c) < 0x80) {
            ++m_p;
            continue;
        }
        ascii = false;
        char32_t cp;
        const int n = decodeUtf8(m_p, m_end, cp);
        if (n < 0)
            return fail("invalid UTF-8 string");
        m_p += n;
    }
    if (m_p >= m_end)
        return fail("unterminated string");
    const qsizetype len = m_p - start;
    ++m_p;
    if (isKey)
        m_key = std::string_view(start, size_t(len));
    else if (out)
        *out = ascii ? QString::fromLatin1(start, len) : QString::fromUtf8(start, len);
    return true;
}

bool JsonCursor::decodeEscaped(const char *start, QString *out, bool isKey)
{
    const bool keep = out || isKey;
    QString text;
    m_p = start;
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '"')
            break;
        if (c == '\\') {
            ++m_p;
            if (m_p >= m_end)
                return fail("invalid escape sequence");
            // The escaped byte is consumed here, so an escaped quote never reaches the test that
            // ends the string.
            const char e = *m_p++;
            char16_t ch;
            switch (e) {
            case 'b': ch = 0x08; break;
            case 'f': ch = 0x0C; break;
            case 'n': ch = 0x0A; break;
            case 'r': ch = 0x0D; break;
            case 't': ch = 0x09; break;
            case 'u': {
                if (m_end - m_p < 4)
                    return fail("invalid escape sequence");
                unsigned v = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = hexValue(m_p[i]);
                    if (h < 0)
                        return fail("invalid escape sequence");
                    v = (v << 4) | unsigned(h);
                }
                m_p += 4;
                ch = char16_t(v);
                break;
            }
            default:
                // Any other escaped byte stands for itself, as Qt reads it.
                ch = char16_t(uchar(e));
                break;
            }
            if (keep)
                text.append(QChar(ch));
        } else if (uchar(c) < 0x80) {
            if (keep)
                text.append(QChar(char16_t(uchar(c))));
            ++m_p;
        } else {
            char32_t cp;
            const int n = decodeUtf8(m_p, m_end, cp);
            if (n < 0)
                return fail("invalid UTF-8 string");
            m_p += n;
            if (keep)
                text.append(QChar::fromUcs4(cp));
        }
    }
    if (m_p >= m_end)
        return fail("unterminated string");
    ++m_p;
    if (isKey) {
        // m_key is only a view, so the decoded key needs storage that outlives this call; the next
        // escaped key overwrites it.
        m_keyBuffer = text.toUtf8();
        m_key = std::string_view(m_keyBuffer.constData(), size_t(m_keyBuffer.size()));
    } else if (out) {
        *out = std::move(text);
    }
    return true;
}

bool JsonCursor::enter()
{
    ++m_p;
    // The matching decrease is in nextMember and nextElement at the closing bracket, so the count
    // follows open containers and not their total.
    if (++m_depth > nestingLimit)
        return fail("too deeply nested document");
    return true;
}

bool JsonCursor::enterObject() { return enter(); }
bool JsonCursor::enterArray() { return enter(); }

// Pass first as true for a newly entered object and keep the same variable for all its members. On
// 1 the name is in m_key and m_p stands on the value.
int JsonCursor::nextMember(bool &first)
{
    if (m_broken)
        return -1;
    skipSpace();
    if (m_p >= m_end)
        return fail("unterminated object"), -1;
    if (*m_p == '}') {
        ++m_p;
        --m_depth;
        return 0;
    }
    if (first) {
        first = false;
    } else {
        if (*m_p != ',')
            return fail("unterminated object"), -1;
        ++m_p;
        skipSpace();
        // A name must follow the comma, so {"a":1,} is refused.
        if (m_p >= m_end || *m_p != '"')
            return fail("object is missing after a comma"), -1;
    }
    if (*m_p != '"')
        return fail("unterminated object"), -1;
    if (!scanString(nullptr, true))
        return -1;
    skipSpace();
    if (m_p >= m_end || *m_p != ':')
        return fail("missing name separator"), -1;
    ++m_p;
    skipSpace();
    if (m_p >= m_end)
        return fail("unterminated object"), -1;
    return 1;
}

int JsonCursor::nextElement(bool &first)
{
    if (m_broken)
        return -1;
    skipSpace();
    if (m_p >= m_end)
        return fail("unterminated array"), -1;
    if (*m_p == ']') {
        ++m_p;
        --m_depth;
        return 0;
    }
    // The first element has no comma before it, so nothing is consumed and m_p already stands on
    // its value.
    if (first) {
        first = false;
        return 1;
    }
    if (*m_p != ',')
        return fail("missing value separator"), -1;
    ++m_p;
    skipSpace();
    if (m_p >= m_end)
        return fail("unterminated array"), -1;
    return 1;
}

bool JsonCursor::skipValue()
{
    // Skipped values go through the same readers as wanted ones, so malformed content is an error
    // even where the caller ignores it.
    switch (peek()) {
    case Kind::End:
        return fail("value missing");
    case Kind::Null:
        return readNull();
    case Kind::Bool: {
        bool b;
        return readBool(b);
    }
    case Kind::Number: {
        Number n;
        return readNumber(n);
    }
    case Kind::String:
        return scanString(nullptr, false);
    case Kind::Array: {
        if (!enterArray())
            return false;
        bool first = true;
        int r;
        while ((r = nextElement(first)) > 0)
            if (!skipValue())
                return false;
        // The loop also ends on -1, so only a 0, the closing bracket, counts as success.
        return r == 0;
    }
    case Kind::Object: {
        if (!enterObject())
            return false;
        bool first = true;
        int r;
        while ((r = nextMember(first)) > 0)
            if (!skipValue())
                return false;
        return r == 0;
    }
    }
    return false;
}

} // namespace orvane::detail
