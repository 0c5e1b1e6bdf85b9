/*
 * Builds JSON text by appending to one byte array. A single flag places the commas: a finished
 * value or closing bracket sets it, and the next separate() spends it. Nesting is not tracked, so
 * the caller pairs each begin with its end and calls key() before a member's value.
 */
#include "core/JsonText.h"
#include "core/Format.h"

#include <QLocale>

namespace orvane {

void JsonText::separate()
{
    // After key("a"), integer(1), key("b") the text is "a":1,"b": because integer() sets the flag
    // and key() leaves it clear for the value.
    if (m_needComma)
        m_out += ',';
    m_needComma = false;
}

void JsonText::beginObject() { separate(); m_out += '{'; }
void JsonText::endObject() { m_out += '}'; m_needComma = true; }
void JsonText::beginArray() { separate(); m_out += '['; }
void JsonText::endArray() { m_out += ']'; m_needComma = true; }

void JsonText::key(const char *name)
{
    separate();
    appendEscaped(m_out, QString::fromUtf8(name));
    m_out += ':';
}

void JsonText::string(const QString &text) { separate(); appendEscaped(m_out, text); m_needComma = true; }
void JsonText::null() { separate(); m_out += "null"; m_needComma = true; }
void JsonText::boolean(bool v) { separate(); m_out += v ? "true" : "false"; m_needComma = true; }
void JsonText::integer(qint64 v) { separate(); m_out += QByteArray::number(v); m_needComma = true; }
void JsonText::number(double v)
{
    separate();
    // JSON cannot express NaN or infinity, so they become null.
    if (!qIsFinite(v))
        m_out += "null";
    else
        m_out += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
    m_needComma = true;
}
void JsonText::raw(const QByteArray &json) { separate(); m_out += json; m_needComma = true; }

void JsonText::appendEscaped(QByteArray &out, const QString &text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (char ch : utf8) {
        // Unsigned, so UTF-8 bytes from 0x80 up are not negative and miss the control character
        // test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                qsnprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace orvane
