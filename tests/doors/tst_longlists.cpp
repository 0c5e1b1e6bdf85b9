// A large developer's account: every screen that lists server rows, opened
// through its own registration (or as its opener makes it) against the fake
// backend with 10,000 rows (tests/support/LongLists). The screen makes
// widgets only for the rows in view: scrolled from the top to the end, it
// holds about as many widgets as at the top, each card shows its own row, and
// a tap on a card far down the list asks for that card's record.
#include "DemoWalk.h"
#include "LongLists.h"
#include "TestSupport.h"

#include "ui/CardScroller.h"
#include "ui/Seams.h"

#include <QScrollBar>
#include <QTest>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

constexpr int kLongRecords = 10000;

int widgetsUnder(QWidget *w) { return int(w->findChildren<QWidget *>().size()); }

// Every card shows the record of the row it stands for.
bool cardsShowTheirRows(ui::CardScroller *list, const LongList &screen, QString *wrong)
{
    for (QWidget *card : list->cards()) {
        const int row = list->rowOf(card);
        if (row < 0 || !screen.shows(card, row)) {
            *wrong = QStringLiteral("the card of row %1 shows another record").arg(row);
            return false;
        }
    }
    return true;
}

LongList longListNamed(const QString &name)
{
    for (const LongList &l : longLists())
        if (l.name == name)
            return l;
    return {};
}

} // namespace

class tst_longlists : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

private Q_SLOTS:
    void initTestCase() { m_walk = std::make_unique<DemoWalk>(); }
    void init()
    {
        m_walk->reset();
        m_walk->window()->resize(1280, 800);
        storeDoorWalkUser();
    }
    void cleanupTestCase() { m_walk.reset(); }

    void longListMakesWidgetsForTheRowsInView_data()
    {
        QTest::addColumn<QString>("screen");
        for (const LongList &l : longLists())
            QTest::newRow(qPrintable(l.name)) << l.name;
    }
    void longListMakesWidgetsForTheRowsInView()
    {
        QFETCH(QString, screen);
        const LongList s = longListNamed(screen);
        FakeBackend &b = m_walk->backend();
        s.answer(b, kLongRecords);
        QWidget *page = s.open();
        QVERIFY(page);
        ui::CardScroller *list = s.list(page);
        QVERIFY(list);
        const int rows = s.rows(kLongRecords);
        QVERIFY(waitUntil([&] { return list->rowCount() == rows && !list->cards().isEmpty(); }, 30000));
        QVERIFY(waitUntilSettled(20000));
        QCoreApplication::processEvents();

        // A screenful of cards, not one per row.
        const int atTop = widgetsUnder(page);
        QVERIFY2(atTop < 2500, qPrintable(QString::number(atTop)));
        QVERIFY2(list->cardWidgetCount() < 200, qPrintable(QString::number(list->cardWidgetCount())));
        QString wrong;
        QVERIFY2(cardsShowTheirRows(list, s, &wrong), qPrintable(wrong));

        // Scrolled down to the end the rows come into view in the cards made
        // before: the widgets stay about as many.
        QScrollBar *bar = list->verticalScrollBar();
        for (int step = 1; step <= 8; ++step) {
            bar->setValue(int(qint64(bar->maximum()) * step / 8));
            QCoreApplication::processEvents();
            QVERIFY(waitUntil([&] { return !list->cards().isEmpty(); }));
            const int widgets = widgetsUnder(page);
            QVERIFY2(widgets <= atTop + 300,
                     qPrintable(QStringLiteral("%1 widgets at the top, %2 at step %3").arg(atTop).arg(widgets).arg(step)));
            QVERIFY2(cardsShowTheirRows(list, s, &wrong), qPrintable(wrong));
        }
        QVERIFY(list->cardForRow(rows - 1));

        // A tap on a card near the end asks for that card's record.
        const int row = rows - 3;
        list->ensureRowVisible(row);
        QWidget *card = list->cardForRow(row);
        QVERIFY(card);
        b.clearRequests();
        s.tap(card, row);
        if (QTest::currentTestFailed())
            return;
        if (s.opened) {
            QVERIFY(waitUntil([&] { return list->cardForRow(row) && s.opened(list->cardForRow(row), row); }));
            return;
        }
        QVERIFY2(waitUntil([&] {
                     for (const FakeBackend::Request &r : b.requests())
                         if (s.asks(r, row))
                             return true;
                     return false;
                 }, 8000),
                 qPrintable(QStringLiteral("no request for row %1").arg(row)));
    }
};

ORVANE_TEST_MAIN(tst_longlists)
#include "tst_longlists.moc"
