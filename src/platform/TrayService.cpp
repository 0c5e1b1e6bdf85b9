#include "platform/TrayService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <exception>

Q_LOGGING_CATEGORY(lcTray, "orvane.tray")

namespace orvane::platform {

TrayService &TrayService::instance()
{
    static TrayService *s = new TrayService;
    return *s;
}

TrayService::TrayService(QObject *parent) : QObject(parent) {}

TrayService::~TrayService()
{
    if (m_window)
        m_window->removeEventFilter(this);
    delete m_tray;
}

void TrayService::init(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);

    if (!m_tray && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon;
        // Qt's tray icon has no title of its own; the name travels with it for the
        // platforms that list tray icons by name.
        m_tray->setObjectName(title);
        m_tray->setProperty("title", title);
        connect(m_tray, &QSystemTrayIcon::activated, this, &TrayService::trayActivated);
        if (!m_icon.isNull()) {
            m_tray->setIcon(m_icon);
            m_tray->show();
        }
    } else if (!m_tray) {
        qCInfo(lcTray) << "No system tray on this desktop: no tray icon";
    }
}

void TrayService::setIcon(const QIcon &icon)
{
    m_icon = icon;
    if (m_tray && !m_icon.isNull() && !m_exiting) {
        m_tray->setIcon(m_icon);
        m_tray->show();
    }
}

void TrayService::trayActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A double click arrives as a click and then the double click: the click
    // alone restores, so the window comes back (and re-checks) once.
    if (reason == QSystemTrayIcon::Trigger)
        restoreWindow();
}

void TrayService::restoreWindow()
{
    if (m_window && !m_exiting) {
        if (m_window->isMinimized())
            m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        if (!m_window->isVisible())
            m_window->show();
        m_window->raise();
        m_window->activateWindow();
        raiseOpenDialog();
    }
    if (m_restoreHook)
        m_restoreHook();
    Q_EMIT restored();
}

void TrayService::raiseOpenDialog()
{
    // A modal dialog open over the window (the page's question, its picker)
    // comes back above it and keeps the keys: raised over the window, with
    // every dialog it was opened from beneath it, and active. Without a
    // window manager nothing else would put it back on top, and the window
    // it blocks would take no click and no key.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_window)
        return;
    QList<QWidget *> chain;
    for (QWidget *w = modal; w && w != m_window; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        chain.prepend(w);
    if (chain.isEmpty() || !chain.first()->parentWidget() || chain.first()->parentWidget()->window() != m_window)
        return; // not one of this window's
    for (QWidget *w : std::as_const(chain))
        if (w->isVisible())
            w->raise();
    modal->activateWindow();
}

bool TrayService::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        if (m_exiting)
            return false; // our own close while exiting goes through
        event->ignore();
        if (m_exitStarted)
            return true;
        qCInfo(lcTray) << "🛑 Window close requested: exiting app fully";
        exitApp();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TrayService::exitApp()
{
    if (m_exiting || m_exitStarted)
        return;
    m_exitStarted = true;
    qCInfo(lcTray) << "🛑 Exiting app completely...";
    try {
        if (m_socketDisconnect)
            m_socketDisconnect();
        m_exiting = true;
        if (m_window) {
            m_window->removeEventFilter(this);
            m_window->close();
        }
        if (m_tray)
            m_tray->hide();
    } catch (const std::exception &e) {
        m_exiting = true;
        qCWarning(lcTray) << "❌ Error during exit:" << e.what();
    } catch (...) {
        m_exiting = true;
        qCWarning(lcTray) << "❌ Error during exit: unknown error";
    }
    if (m_exit)
        m_exit(0);
    else
        QCoreApplication::exit(0);
}

} // namespace orvane::platform
