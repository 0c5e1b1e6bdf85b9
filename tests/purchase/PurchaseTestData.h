/*
 * Builds the server answers, the project context and the user gestures that purchase tests work
 * with. The JSON helpers nest: units go into a type, types into the default list, and the result
 * is wrapped in a fake backend reply. The screen and dialog helpers poll until something appears
 * and give null when it does not, so a test has to check the pointer before using it. The gestures
 * send real mouse and key events and then let the event loop run, so their effects can be tested
 * straight away.
 */
#pragma once

// Answers, contexts and gestures the purchase tests share.

#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace orvane::purchasetest {

using testing::FakeBackend;

// Adds the quotes but escapes nothing, so the text must not contain a quote or a backslash.
inline QByteArray quoted(const QString &s) { return "\"" + s.toUtf8() + "\""; }

// The ids 101 and 201 are what tests look for in project_id and towar_id of a request.
inline ProjectContext skylineTowerA()
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower A");
    c.vendorMagicLink = QStringLiteral("https://links.example/vendor/101");
    return c;
}

// A unit as the server writes it.
inline QByteArray unitJson(const char *id, const char *name, const char *flag)
{
    return QByteArray("{\"unit_id\":\"") + id + "\",\"unit_name\":\"" + name + "\",\"flag\":\"" + flag + "\"}";
}

// The units must already be joined by commas and carry no brackets; an empty value gives an empty
// array.
inline QByteArray typeJson(const char *id, const char *name, const char *count, const QByteArray &units)
{
    return QByteArray("{\"finishing_id\":\"") + id + "\",\"finishing_name\":\"" + name + "\",\"count\":\"" + count
           + "\",\"finishing_unit\":[" + units + "]}";
}

inline QByteArray cementJson() { return typeJson("185", "Cement", "4", unitJson("11", "Bags", "1") + "," + unitJson("12", "MT", "0")); }
inline QByteArray rmcJson() { return typeJson("186", "Ready Mix Concrete", "3", unitJson("21", "Cu.M", "1")); }
inline QByteArray steelJson() { return typeJson("187", "Steel Bars", "5", unitJson("31", "MT", "1") + "," + unitJson("32", "Kg", "0")); }

// The default list: slabs S1..Sn (ids 301..), the three types, the custom-type permission.
inline FakeBackend::Reply defaultListReply(int slabs = 3, const char *customAllowed = "1",
                                           const QByteArray &types = cementJson() + "," + rmcJson() + "," + steelJson())
{
    QByteArray s = "[";
    // Counts from 1, so three slabs run from S1 with id 301 to S3 with id 303, and zero slabs
    // leave an empty array.
    for (int i = 1; i <= slabs; ++i)
        s += QByteArray(i > 1 ? "," : "") + "{\"slab_name\":\"S" + QByteArray::number(i) + "\",\"slab_id\":\"" + QByteArray::number(300 + i) + "\"}";
    s += "]";
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                 "\"slab_details\":" + s + ",\"finishing_type_list\":[" + types + "],\"custome_btn_active\":\""
                                     + customAllowed + "\"");
}

inline FakeBackend::Reply gradeReply(const QByteArray &units, const QStringList &descriptions, int delayMs = 0)
{
    QByteArray d = "[";
    for (int i = 0; i < descriptions.size(); ++i)
        d += QByteArray(i ? "," : "") + "{\"trans_grade_type_name\":" + quoted(descriptions.at(i)) + "}";
    d += "]";
    FakeBackend::Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                                 "\"finishing_unit\":[" + units + "],\"similar_description\":" + d);
    r.delayMs = delayMs;
    return r;
}

// Answers by grade_id: cement, ready mix concrete and steel, as the demo does.
inline FakeBackend::Reply gradeByType(const FakeBackend::Request &req)
{
    const QString id = req.field(QStringLiteral("grade_id"));
    if (id == QLatin1String("185"))
        return gradeReply(unitJson("11", "Bags", "1") + "," + unitJson("12", "MT", "0"), {QStringLiteral("OPC 53 Grade"), QStringLiteral("PPC Cement")});
    if (id == QLatin1String("186"))
        return gradeReply(unitJson("21", "Cu.M", "1"), {QStringLiteral("M25 Design Mix")});
    if (id == QLatin1String("187"))
        return gradeReply(unitJson("31", "MT", "1") + "," + unitJson("32", "Kg", "0"), {QStringLiteral("Fe500D 12 mm")});
    // An unknown id gets a well-formed answer with empty lists, not an error.
    return gradeReply({}, {});
}

template <typename T>
T *currentScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <typename T>
T *waitForScreen(int timeoutMs = 5000)
{
    T *found = nullptr;
    // The lambda writes to found on every poll, so it keeps what the last look saw; null means
    // that another kind of screen was on top.
    testing::waitUntil([&] { return (found = currentScreen<T>()) != nullptr && found->isVisible(); }, timeoutMs);
    return found;
}

inline ui::ChoiceDialog *waitForChoice(const QString &title, int timeoutMs = 3000)
{
    ui::ChoiceDialog *found = nullptr;
    testing::waitUntil([&] {
        found = testing::openTopLevel<ui::ChoiceDialog>();
        return found && found->title() == title;
    }, timeoutMs);
    // The title is tested again because the wait may have ended with a dialog of another title in
    // found, which callers must not get.
    return found && found->title() == title ? found : nullptr;
}

// Types into a field as a person would (the field's filters apply).
inline void typeInto(QLineEdit *field, const QString &text, bool clearFirst = true)
{
    field->setFocus();
    if (clearFirst) {
        field->selectAll();
        // Clearing by key press sends the deletion through the field's own key handling, which
        // setText() would bypass. With clearFirst off, the new text joins what is there.
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    QTest::keyClicks(field, text);
    QCoreApplication::processEvents();
}

inline void tap(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    QCoreApplication::processEvents();
}

// False means there was no visible back button and nothing was clicked. True means the click was
// delivered, not that the screen agreed to close.
inline bool pressBack(QWidget *screen)
{
    auto *back = screen->findChild<QToolButton *>(QStringLiteral("backButton"));
    if (!back || !back->isVisible())
        return false;
    QTest::mouseClick(back, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

} // namespace orvane::purchasetest
