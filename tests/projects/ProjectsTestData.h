/*
 * Builds JSON text by hand for project tests: single records are joined into an array, which is
 * wrapped with three role flags in a FakeBackend envelope. A separate helper draws and encodes PNG
 * bytes in memory, so no image file is needed.
 */
#pragma once

// Small answer bodies shared by the project screen tests.

#include "FakeBackend.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QBuffer>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace projects_test {

// Converts to UTF-8 only; quotes and backslashes are not escaped, so arguments must already be
// valid inside a JSON string.
inline QByteArray q(const QString &s) { return s.toUtf8(); }

// One project record.
inline QByteArray project(const QString &id, const QString &name, const QString &place, const QString &towerFlag,
                          const QString &towerName = QString(), const QString &image = QString())
{
    // A non-empty towerName makes towar_id "t" plus the id, so id "7" gives "t7"; a null or empty
    // one leaves towar_id as "".
    QByteArray o = "{\"project_id\":\"" + q(id) + "\",\"project_name\":\"" + q(name) + "\",\"place_name\":\"" + q(place)
                   + "\",\"towar_id\":\"" + (towerName.isEmpty() ? QByteArray() : QByteArray("t") + q(id)) + "\"";
    // Null and empty differ here: a null QString omits the key, while QString("") sends it with an
    // empty value.
    if (!towerName.isNull())
        o += ",\"tower_name\":\"" + q(towerName) + "\"";
    if (!towerFlag.isNull())
        o += ",\"tower_flag\":\"" + q(towerFlag) + "\"";
    if (!image.isEmpty())
        o += ",\"project_img_name\":\"" + q(image) + "\"";
    o += ",\"contractor_magic_link\":\"https://links.example/c/" + q(id) + "\",\"vend_magic_link\":\"https://links.example/v/"
         + q(id) + "\",\"consultant_magic_link\":\"https://links.example/k/" + q(id) + "\"}";
    return o;
}

// A successful project-list answer; `extra` adds members (leading comma included by the caller).
inline orvane::testing::FakeBackend::Reply projectList(const QString &d, const QString &c, const QString &k,
                                                        const QList<QByteArray> &projects, const QByteArray &extra = {})
{
    QByteArray list = "[";
    // The comma precedes every record but the first, so an empty list yields "[]".
    for (int i = 0; i < projects.size(); ++i)
        list += (i ? "," : "") + projects[i];
    list += "]";
    return orvane::testing::FakeBackend::envelope(
        QStringLiteral("0"), QStringLiteral("ok"),
        "\"is_developer\":\"" + q(d) + "\",\"is_consultant\":\"" + q(c) + "\",\"is_contractor\":\"" + q(k)
            + "\",\"project_details\":" + list + extra);
}

// A PNG picture of one colour (project images served by the fake backend).
inline QByteArray pngOf(const QColor &color, QSize size = QSize(60, 40))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QPainter p(&img);
    // At the default 60x40 this darkens rows 20 to 39.
    p.fillRect(QRect(0, size.height() / 2, size.width(), size.height() / 2), color.darker(140));
    // Painting must finish before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace projects_test
