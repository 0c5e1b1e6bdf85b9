#pragma once

// Helpers of the task tests: the page on top of the navigator, the buttons of
// whichever alert or dialog is open, and small local files to attach.

#include "TestSupport.h"

#include "ui/Alerts.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTest>

namespace orvane::testing::tasktest {

template <typename T>
T *topPage()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <typename T>
T *waitForPage()
{
    T *found = nullptr;
    waitUntil([&] { return (found = topPage<T>()) != nullptr && found->isVisible(); });
    return found;
}

// The open alert's or plain dialog's message ("" when none is open).
inline QString openMessage(int timeoutMs = 3000)
{
    QString text;
    waitUntil([&] {
        if (auto *a = openTopLevel<ui::MessageAlert>())
            text = a->message();
        else if (auto *p = openTopLevel<ui::PlainDialog>())
            text = p->message();
        return !text.isEmpty();
    }, timeoutMs);
    return text;
}

// Presses a button of whichever alert or plain dialog is open.
inline bool pressOnOpenDialog(const QString &caption)
{
    QDialog *found = nullptr;
    waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && findButton(d, caption))
                return (found = d) != nullptr;
        return false;
    });
    if (!found)
        return false;
    if (auto *a = qobject_cast<ui::MessageAlert *>(found))
        return a->press(caption);
    if (auto *p = qobject_cast<ui::PlainDialog *>(found))
        return p->press(caption);
    return clickButton(found, caption);
}

// A small picture file `name` in `dir` (its bytes are a real PNG whatever the name says).
inline QString pictureFile(const QString &dir, const QString &name, QColor color = QColor(0x42, 0x85, 0xF4))
{
    QImage img(48, 32, QImage::Format_RGB32);
    img.fill(color);
    const QString path = dir + QLatin1Char('/') + name;
    img.save(path, "PNG");
    return path;
}

// The field names a screen gave a form post (the device fields that every post
// carries after them left out).
inline QStringList callerKeys(const FakeBackend::Request &req)
{
    QStringList keys = req.fields.keys();
    keys.removeAll(QStringLiteral("device_details"));
    keys.removeAll(QStringLiteral("device_type"));
    return keys;
}

inline void tapWidget(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(qMin(40, w->width() / 2), qMin(20, w->height() / 2)));
    QCoreApplication::processEvents();
}

} // namespace orvane::testing::tasktest
