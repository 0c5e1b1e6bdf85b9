// The navigator's flows and taps: a flow closes exactly its own pages,
// wherever they stand, and leaves a page pushed from outside (a
// notification) where it is; a double click that opens a page is one tap.
#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/CardScroller.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {

QWidget *named(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

QStringList stackNames()
{
    QStringList out;
    for (QWidget *p : Navigator::instance().pages())
        out << p->objectName();
    return out;
}

} // namespace

class TstNavigator : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;

private Q_SLOTS:
    void initTestCase() { h = std::make_unique<ScreenHarness>(QSize(1100, 650)); }
    void cleanupTestCase() { h.reset(); }
    void cleanup() { h->reset(); }

    // A form, its preview and the viewer it opened form one flow; a page a
    // notification pushed meanwhile, and the page opened from it, are no
    // part of it. Closing the form closes its flow, the topmost first, and
    // nothing else.
    void aFlowClosesItsOwnPages_data()
    {
        QTest::addColumn<bool>("outsideOnTop");
        QTest::newRow("notification on top") << true;
        QTest::newRow("notification beneath the flow's last page") << false;
    }
    void aFlowClosesItsOwnPages()
    {
        QFETCH(bool, outsideOnTop);
        auto &nav = Navigator::instance();
        QStringList closed;
        const auto callback = [&closed](const QString &name) {
            return [&closed, name](const QVariant &result) { closed << name + QLatin1Char('=') + result.toString(); };
        };
        h->show(named(QStringLiteral("list")));
        QWidget *form = named(QStringLiteral("form"));
        nav.push(form, callback(QStringLiteral("form")));
        QWidget *preview = named(QStringLiteral("preview"));
        nav.push(preview, callback(QStringLiteral("preview")));
        QWidget *outside = named(QStringLiteral("notification"));
        QWidget *viewer = named(QStringLiteral("viewer"));
        if (outsideOnTop) {
            nav.push(viewer, callback(QStringLiteral("viewer")));
            nav.pushFromOutside(outside);
        } else {
            nav.pushFromOutside(outside);
            // The preview answers late and opens its viewer: the page on top opened it.
            nav.push(viewer, callback(QStringLiteral("viewer")));
        }
        QWidget *opened = named(QStringLiteral("opened from the notification"));
        if (outsideOnTop)
            nav.push(opened);
        QCOMPARE(nav.openerOf(preview), form);
        QCOMPARE(nav.openerOf(outside), nullptr);
        QCOMPARE(nav.pageOf(preview), preview);

        nav.popPage(form, QStringLiteral("done"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (outsideOnTop) {
            QCOMPARE(stackNames(), (QStringList{"list", "notification", "opened from the notification"}));
            QCOMPARE(closed, (QStringList{"viewer=", "preview=", "form=done"}));
            QCOMPARE(nav.current(), opened);
        } else {
            // The viewer was opened while the notification was on top: it goes with the notification's flow, not the form's.
            QCOMPARE(stackNames(), (QStringList{"list", "notification", "viewer"}));
            QCOMPARE(closed, (QStringList{"preview=", "form=done"}));
            QCOMPARE(nav.current(), viewer);
        }
        QVERIFY(h->stack()->currentWidget() == nav.current());
        // The page on top leaves by its back arrow: the list beneath the flow shows.
        while (nav.depth() > 1)
            nav.pop();
        QCOMPARE(nav.current()->objectName(), QStringLiteral("list"));
    }

    // A double click that opens a page is one tap: the second press lands
    // nowhere on the new page when it comes within the platform's
    // double-click interval; a tap after it works as always, and so does a
    // press long after a page that an answer opened.
    // A page whose first field stands below what shows (an issue form under
    // the issues already reported) opens at its top, the page holding the
    // focus; one whose first field shows gives it that field, unscrolled.
    void firstFocusKeepsThePageAtItsTop_data()
    {
        QTest::addColumn<bool>("recycled");
        QTest::addColumn<int>("rowsAbove");
        QTest::newRow("recycled list, field below") << true << 7;
        QTest::newRow("recycled list, field in view") << true << 1;
        QTest::newRow("scroll area, field below") << false << 7;
        QTest::newRow("scroll area, field in view") << false << 1;
    }
    void firstFocusKeepsThePageAtItsTop()
    {
        QFETCH(bool, recycled);
        QFETCH(int, rowsAbove);
        auto *page = new QWidget;
        auto *col = new QVBoxLayout(page);
        auto *form = new QWidget;
        auto *fl = new QVBoxLayout(form);
        auto *field = new QLineEdit(form);
        fl->addWidget(field);
        const auto reported = [](QWidget *parent) {
            auto *card = new QLabel(QStringLiteral("Reported issue"), parent);
            card->setFixedHeight(80);
            return card;
        };
        QScrollBar *bar = nullptr;
        if (recycled) {
            auto *list = new ui::CardScroller(page);
            list->setRowFactory(reported, [](QWidget *, const QVariant &, int) {}, 0);
            list->setRowFactory([form](QWidget *parent) { form->setParent(parent); return form; }, [](QWidget *, const QVariant &, int) {}, 1);
            list->setKindOf([rowsAbove](int row) { return row < rowsAbove ? 0 : 1; });
            list->setRowCount(rowsAbove + 1);
            col->addWidget(list);
            bar = list->verticalScrollBar();
        } else {
            auto *area = new QScrollArea(page);
            area->setWidgetResizable(true);
            auto *content = new QWidget;
            auto *cl = new QVBoxLayout(content);
            for (int i = 0; i < rowsAbove; ++i)
                cl->addWidget(reported(content));
            cl->addWidget(form);
            area->setWidget(content);
            col->addWidget(area);
            bar = area->verticalScrollBar();
        }
        h->window()->resize(1100, 650);
        h->show(page);
        h->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h->window()));
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == page; }));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        QCOMPARE(QApplication::focusWidget(), rowsAbove > 1 ? page : static_cast<QWidget *>(field));
    }

    void aDoubleClickIsOneTap()
    {
        auto &nav = Navigator::instance();
        h->show(named(QStringLiteral("list")));
        auto *card = new QPushButton(QStringLiteral("Skyline Heights"));
        h->show(card);
        auto *tile = new QPushButton(QStringLiteral("REQUEST WORK ORDER"));
        int tileTaps = 0;
        connect(tile, &QPushButton::clicked, this, [&tileTaps] { ++tileTaps; });
        connect(card, &QPushButton::clicked, this, [tile] { Navigator::instance().push(tile); });
        const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const ulong t = ulong(QTest::lastMouseTimestamp) + 10 * interval;

        tapAtTime(card, t); // the first click opens the page
        QVERIFY(waitUntil([&] { return nav.current() == tile && tile->isVisible(); }));
        tapAtTime(tile, t + 120); // its second click: nothing
        QCOMPARE(tileTaps, 0);
        tapAtTime(tile, t + 40 + interval + 10); // a tap of its own
        QCOMPARE(tileTaps, 1);

        // A page an answer opens long after the last tap takes the next press.
        nav.pop();
        QVERIFY(waitUntil([&] { return nav.current() == card; }));
        auto *late = new QPushButton(QStringLiteral("Retry"));
        int lateTaps = 0;
        connect(late, &QPushButton::clicked, this, [&lateTaps] { ++lateTaps; });
        const ulong before = t + 10 * interval;
        tapAtTime(card, before - 5 * interval); // pops nothing: the card pushes the tile
        nav.popPage(tile);
        nav.push(late);
        QVERIFY(waitUntil([&] { return late->isVisible(); }));
        tapAtTime(late, before);
        QCOMPARE(lateTaps, 1);
        QTest::lastMouseTimestamp = int(before + 10 * interval);

        // The test library's clicks are far apart in time: each one is a tap.
        QTest::mouseClick(late, Qt::LeftButton);
        QCOMPARE(lateTaps, 2);
    }
};

ORVANE_TEST_MAIN(TstNavigator)
#include "tst_navigator.moc"
