#pragma once

#include "DemoFixtures.h"
#include "TestSupport.h"

#include <QList>
#include <QUrl>
#include <memory>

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

private:
    // Shared with the backend's answering function, which may still answer
    // while the harness closes.
    std::shared_ptr<DemoFixtures> m_fixtures;
    QList<QUrl> m_opened;
};

} // namespace orvane::testing
