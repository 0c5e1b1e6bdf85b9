#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

namespace orvane {

// Request fields: text keys to text values in the caller's order. Setting a key
// that is already there keeps its place and replaces its value.
class FormFields {
public:
    using Item = std::pair<QString, QString>;

    FormFields() = default;
    FormFields(std::initializer_list<Item> items);

    void set(const QString &key, const QString &value);
    QString value(const QString &key, const QString &fallback = QString()) const;
    bool contains(const QString &key) const;
    void remove(const QString &key);
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QList<Item> &items() const { return m_items; }
    QStringList keys() const;

    // application/x-www-form-urlencoded body: UTF-8, percent-encoded, in order.
    QByteArray toFormBody() const;
    static FormFields fromFormBody(const QByteArray &body);

    bool operator==(const FormFields &) const = default;

private:
    QList<Item> m_items;
};

} // namespace orvane
