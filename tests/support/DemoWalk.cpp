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
    static const bool registered = [] {
        registerAllModules();
        return true;
    }();
    Q_UNUSED(registered);
    m_fixtures = std::make_shared<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                backend().baseUrl());
    backend().setFallback([fixtures = m_fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
    ui::SystemOpener::setHandler([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

DemoWalk::~DemoWalk()
{
    ui::SystemOpener::setHandler({});
}

ProjectContext DemoWalk::demoTower()
{
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    return ctx;
}

bool DemoWalk::openHubTile(const QString &title)
{
    QWidget *screen = ui::ScreenRegistry::instance().create(QStringLiteral("WorkProgressList"), demoTower(), {});
    auto *hub = qobject_cast<projects::WorkProgressList *>(screen);
    if (!hub)
        return false;
    show(hub);
    projects::GridList *tile = nullptr;
    waitUntil([&] {
        for (projects::GridList *t : hub->tiles())
            if (t->item().titleText() == title)
                tile = t;
        return tile != nullptr;
    });
    if (!tile)
        return false;
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
    return true;
}

} // namespace orvane::testing
