/*
 * Joins the screen harness to the demo's answers and gives tests their starting points. The
 * constructor applies the theme, registers the modules, hooks the fixtures in as the backend's
 * fallback and diverts the desktop opener into a list; the destructor undoes that last,
 * process-wide step. The static helpers name one tower, slab and task by matching ids, so a hub, a
 * report form and a task page built from them concern the same records.
 */
#include "DemoWalk.h"

#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QTest>

namespace orvane { void registerAllModules(); }

namespace orvane::testing {

DemoWalk::DemoWalk(QSize size) : ScreenHarness(size)
{
    ui::applyTheme(*qApp);
    // A static initialiser runs once per process, so a second walk in the same test program
    // doesn't register the modules again.
    static const bool registered = [] {
        registerAllModules();
        return true;
    }();
    Q_UNUSED(registered);
    // baseUrl() is read here, once, so the server must already have its port.
    m_fixtures = std::make_shared<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                backend().baseUrl());
    // As the fallback it ranks last: a reply set with on(), onNext() or onPath() wins, so a test
    // can replace one answer and keep the demo's others.
    backend().setFallback([fixtures = m_fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
    ui::SystemOpener::setHandler([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

DemoWalk::~DemoWalk()
{
    // The handler captured this walk, so it must not outlive it.
    ui::SystemOpener::setHandler({});
}

ProjectContext DemoWalk::demoTower()
{
    return ProjectContext{.projectId = QStringLiteral("101"),
                          .towerId = QStringLiteral("201"),
                          .projectName = QStringLiteral("Skyline Heights"),
                          .towerName = QStringLiteral("Tower A")};
}

NotificationArgs DemoWalk::demoSlabArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    a.response.slab_id = QStringLiteral("208");
    a.response.slab_no = QStringLiteral("Slab 8");
    return a;
}

dpr::AddDprScreen::Arguments DemoWalk::demoReportForm()
{
    dpr::AddDprScreen::Arguments a;
    a.projectId = QStringLiteral("101");
    a.towarId = QStringLiteral("201");
    a.projectName = QStringLiteral("Skyline Heights");
    a.towarName = QStringLiteral("Tower A");
    a.slabTitle = a.slabNo = QStringLiteral("Slab 8");
    a.slabId = QStringLiteral("208");
    return a;
}

dpr::TaskPageArguments DemoWalk::demoRccTask()
{
    dpr::TaskPageArguments a;
    a.projectId = QStringLiteral("101");
    a.towarId = QStringLiteral("201");
    a.projectName = QStringLiteral("Skyline Heights");
    a.towarName = QStringLiteral("Tower A");
    a.taskId = QStringLiteral("7100");
    return a;
}

projects::WorkProgressList *DemoWalk::openHub(const ProjectContext &tower)
{
    // The project list and the tower list make the hub themselves.
    auto *hub = new projects::WorkProgressList(tower);
    show(hub);
    return hub;
}

projects::GridList *DemoWalk::hubTile(projects::WorkProgressList *hub, const QString &title)
{
    if (!hub)
        return nullptr;
    projects::GridList *found = nullptr;
    // tiles() is read afresh on each try, since tiles may appear after the hub is shown. If titles
    // repeat, the last one wins.
    waitUntil([&] {
        for (projects::GridList *t : hub->tiles())
            if (t->item().titleText() == title)
                found = t;
        return found != nullptr;
    });
    return found;
}

bool DemoWalk::tapHubTile(projects::WorkProgressList *hub, const QString &title)
{
    projects::GridList *tile = hubTile(hub, title);
    // Pressed half-way across but near the top: a tile 300 wide is hit at (150, 20), whatever its
    // height.
    if (tile)
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
    return tile != nullptr;
}

} // namespace orvane::testing
