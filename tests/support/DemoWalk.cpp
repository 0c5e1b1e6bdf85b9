#include "DemoWalk.h"

#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QApplication>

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

} // namespace orvane::testing
