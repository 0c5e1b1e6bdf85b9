#pragma once

#include "platform/UpdateEngine.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;

namespace orvane::ui { class AppText; class RingSpinner; }

namespace orvane::shell {

class UpdateStatusIcon;

// "Software Updates": asks the engine whether a newer version is offered, and
// installs it and restarts on request. The skip action leaves the page.
class UpdateManagerPage : public QWidget {
    Q_OBJECT
public:
    UpdateManagerPage(std::shared_ptr<platform::UpdateEngine> engine, QUrl feedUrl, std::function<void()> skip,
                      QWidget *parent = nullptr);

    QString status() const { return m_status; }
    bool updateAvailable() const { return m_available; }
    bool updating() const { return m_updating; }

private:
    void checkForUpdates();
    void applyUpdate();
    void refresh();

    std::shared_ptr<platform::UpdateEngine> m_engine;
    QUrl m_feed;
    std::function<void()> m_skip;
    QString m_status = QStringLiteral("Checking for updates...");
    bool m_available = false;
    bool m_updating = false;

    UpdateStatusIcon *m_icon;
    ui::AppText *m_statusText;
    QPushButton *m_install;
    QPushButton *m_skipButton;
    QPushButton *m_continue;
    ui::RingSpinner *m_spinner;
};

} // namespace orvane::shell
