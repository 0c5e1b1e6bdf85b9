#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// A small writer for JSON text whose key order we choose. QJsonObject sorts its
// keys, but several server fields carry JSON text whose order matters.
class JsonText {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const char *name);
    void string(const QString &text);
    void null();
    void boolean(bool v);
    void integer(qint64 v);
    void number(double v);
    void raw(const QByteArray &json);

    const QByteArray &text() const { return m_out; }

    static void appendEscaped(QByteArray &out, const QString &text);

private:
    void separate();
    QByteArray m_out;
    bool m_needComma = false;
};

} // namespace orvane
