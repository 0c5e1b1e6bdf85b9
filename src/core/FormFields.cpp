/*
 * Holds request fields as a list of key and value pairs and converts them to and from a
 * form-encoded body. Lookups scan from the front, so the first match wins. Setting a field avoids
 * duplicates, but parsing appends pairs as they come, so a parsed body can hold a key twice.
 */
#include "core/FormFields.h"

#include <QUrl>

namespace orvane {

FormFields::FormFields(std::initializer_list<Item> items)
{
    for (const auto &item : items)
        set(item.first, item.second);
}

void FormFields::set(const QString &key, const QString &value)
{
    for (auto &item : m_items) {
        if (item.first == key) {
            item.second = value;
            return;
        }
    }
    m_items.append({key, value});
}

QString FormFields::value(const QString &key, const QString &fallback) const
{
    for (const auto &item : m_items)
        if (item.first == key)
            return item.second;
    return fallback;
}

bool FormFields::contains(const QString &key) const
{
    for (const auto &item : m_items)
        if (item.first == key)
            return true;
    return false;
}

void FormFields::remove(const QString &key)
{
    // Drops all pairs with this key, including repeats from a parsed body.
    m_items.removeIf([&](const Item &i) { return i.first == key; });
}

QStringList FormFields::keys() const
{
    QStringList out;
    for (const auto &item : m_items)
        out << item.first;
    return out;
}

QByteArray FormFields::toFormBody() const
{
    // QUrlQuery would leave '+' as it is, which the server reads as a space.
    QByteArray body;
    for (const auto &item : m_items) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(item.first);
        body += '=';
        body += QUrl::toPercentEncoding(item.second);
    }
    return body;
}

FormFields FormFields::fromFormBody(const QByteArray &body)
{
    FormFields out;
    // Splitting an empty body would still give one empty piece, and so a pair with an empty key.
    if (body.isEmpty())
        return out;
    for (QByteArray pair : body.split('&')) {
        // Plus signs become spaces before percent decoding, so an encoded %2B still ends up as a
        // plus.
        pair.replace('+', ' ');
        const int eq = pair.indexOf('=');
        // The first '=' splits the pair: "a=b=c" gives "a" and "b=c", and a bare "a" gets an empty
        // value.
        const QByteArray k = eq < 0 ? pair : pair.left(eq);
        const QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        out.m_items.append({QUrl::fromPercentEncoding(k), QUrl::fromPercentEncoding(v)});
    }
    return out;
}

} // namespace orvane
