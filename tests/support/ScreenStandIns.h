#pragma once

// Screens of other modules stood in by recording registry entries, and small
// helpers to find the current page and tap what a person would tap.

#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QVariantMap>
#include <QWidget>
#include <memory>

namespace orvane::testing {

// One opening of a stand-in screen: its key, context and extra values.
struct Opened {
    QString key;
    ProjectContext context;
    QVariantMap extra;
};

// Registers stand-ins under `keys` that record every opening; each builds a
// plain page named "standin-<key>". Returns the shared record of openings.
inline std::shared_ptr<QList<Opened>> recordScreens(const QStringList &keys)
{
    auto log = std::make_shared<QList<Opened>>();
    for (const QString &key : keys)
        ui::ScreenRegistry::instance().add(key, [key, log](const ProjectContext &c, const QVariantMap &extra) -> QWidget * {
            log->append(Opened{key, c, extra});
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("standin-") + key);
            return w;
        });
    return log;
}

template <class T>
T *currentScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

template <class T>
T *waitForScreen()
{
    T *found = nullptr;
    waitUntil([&] { return (found = currentScreen<T>()) != nullptr && found->isVisible(); });
    return found;
}

// Clicks a widget at its centre, as a person would.
inline void tapWidget(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// The child of `root` with this object name, clicked.
template <class T = QWidget>
bool tapNamed(QWidget *root, const QString &name)
{
    auto *w = root->findChild<T *>(name);
    if (!w || !w->isVisible())
        return false;
    tapWidget(w);
    return true;
}

// Pops the top page (a stand-in) as its back arrow would.
inline void closeTop()
{
    ui::Navigator::instance().pop();
    QCoreApplication::processEvents();
}

} // namespace orvane::testing
