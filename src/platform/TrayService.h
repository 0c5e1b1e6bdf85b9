#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include <QSystemTrayIcon>

Q_DECLARE_LOGGING_CATEGORY(lcTray)

namespace orvane::platform {

// The tray icon and the main window's life: a tray click brings the window
// back, and closing the window always ends the whole program through exitApp,
// exactly once.
class TrayService : public QObject {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Orvane_Tarvel");

    static TrayService &instance();
    explicit TrayService(QObject *parent = nullptr);
    ~TrayService() override;

    // Takes control of the window's close button and, when the desktop has a
    // tray, puts our icon there (shown once the icon is set). No tray is not a
    // failure: there is no icon.
    void init(QWidget *window);
    // The tray's picture: the program's own icon file, read at start-up by
    // whoever starts the tray.
    void setIcon(const QIcon &icon);
    QIcon icon() const { return m_icon; }
    // A tray event: a click restores the window; every other event (the
    // double click that follows a click, the context click) does nothing.
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    // Shows (un-minimises) and focuses the window, then runs the restore hook.
    // A modal dialog open over the window stays above it and keeps the keys.
    void restoreWindow();
    // Ends the program: closes the notification socket for good, removes the
    // window and the icon, and exits with code 0. Runs once.
    void exitApp();

    // AppShell's throttled update re-check, run after every restore.
    void setRestoreHook(std::function<void()> hook) { m_restoreHook = std::move(hook); }
    // Closes the notification socket without reconnecting.
    void setSocketDisconnect(std::function<void()> disconnect) { m_socketDisconnect = std::move(disconnect); }
    // How the process ends (default: the event loop returns `code`).
    void setExitHandler(std::function<void(int code)> handler) { m_exit = std::move(handler); }

    QWidget *window() const { return m_window; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    bool isExiting() const { return m_exiting; }

Q_SIGNALS:
    void restored();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseOpenDialog();

    QPointer<QWidget> m_window;
    QPointer<QSystemTrayIcon> m_tray;
    QIcon m_icon;
    std::function<void()> m_restoreHook;
    std::function<void()> m_socketDisconnect;
    std::function<void(int)> m_exit;
    bool m_exiting = false;
    bool m_exitStarted = false; // a close request that arrives while the socket is stopped changes nothing
};

} // namespace orvane::platform
