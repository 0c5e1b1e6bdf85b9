#pragma once

#include "DemoFixtures.h"
#include "TestSupport.h"
#include "core/NotificationArgs.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/RccTaskDetails.h"

#include <QList>
#include <QUrl>
#include <memory>

namespace orvane::projects {
class GridList;
class WorkProgressList;
} // namespace orvane::projects

namespace orvane::testing {

// A walk through the demo: the screen harness whose fake backend answers from
// the demo backend's own fixtures, with the program's theme and every module
// registered as the program registers them at start-up. Addresses handed to
// the desktop opener are recorded instead of opened (the address check still
// runs first).
class DemoWalk : public ScreenHarness {
public:
    explicit DemoWalk(QSize size = QSize(1280, 800));
    ~DemoWalk();
    DemoFixtures &fixtures() { return *m_fixtures; }
    const QList<QUrl> &opened() const { return m_opened; }
    void clearOpened() { m_opened.clear(); }

    // The demo's Skyline Heights, Tower A (project 101, tower 201).
    static ProjectContext demoTower();
    // Its Slab 8 (slab 208): the daily report list's route argument, and
    // the report form's arguments.
    static NotificationArgs demoSlabArgs();
    static dpr::AddDprScreen::Arguments demoReportForm();
    // Its RCC task 7100.
    static dpr::TaskPageArguments demoRccTask();
    // Shows the hub of `tower`; null when it does not open.
    projects::WorkProgressList *openHub(const ProjectContext &tower = demoTower());
    // The hub's tile titled `title` once it shows (null when it does not).
    static projects::GridList *hubTile(projects::WorkProgressList *hub, const QString &title);
    // Taps that tile as a person would; false when it does not show.
    static bool tapHubTile(projects::WorkProgressList *hub, const QString &title);

private:
    // Shared with the backend's answering function, which may still answer
    // while the harness closes.
    std::shared_ptr<DemoFixtures> m_fixtures;
    QList<QUrl> m_opened;
};

} // namespace orvane::testing
