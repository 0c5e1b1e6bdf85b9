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
#include <QWidget>
#include <memory>

namespace orvane::testing {

// One opening of a stand-in screen: its screen's name, the context and the
// arguments as the opener built them (typed: args<Args>()).
struct Opened {
    QString key; // the screen's name (Args::screen)
    ProjectContext context;
    ui::ScreenDoor door;

    // The arguments when the opening was of the screen of `Args`, else null.
    template <class Args>
    const Args *args() const
    {
        return door.args<Args>();
    }
};

// Registers a stand-in for the screen of each argument type that records
// every opening; each builds a plain page named "standin-<screen>". Returns
// the shared record of openings.
template <class... Args>
std::shared_ptr<QList<Opened>> recordScreens(std::shared_ptr<QList<Opened>> log = std::make_shared<QList<Opened>>())
{
    (ui::ScreenRegistry::instance().add<Args>([log](const Args &args, const ProjectContext &c) -> QWidget * {
         log->append(Opened{QString::fromLatin1(Args::screen), c, ui::ScreenDoor(args)});
         auto *w = new QWidget;
         w->setObjectName(QStringLiteral("standin-") + QString::fromLatin1(Args::screen));
         return w;
     }),
     ...);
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
