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
#include "ui/FocusOrder.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"

#include <QAbstractButton>
#include <QApplication>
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

// The row of the list the focus is in, or -1 when it is not in the list.
int focusRow(ui::CardScroller *list)
{
    QWidget *f = QApplication::focusWidget();
    return f && list->viewport()->isAncestorOf(f) ? list->rowOf(f) : -1;
}

// The buttons of a card a person can press, in page order.
QList<QAbstractButton *> pressableButtons(QWidget *card)
{
    QList<QAbstractButton *> out;
    for (QWidget *w : ui::FocusOrder::tabStops(card))
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b != card && b->isEnabled() && !b->size().isEmpty())
            out.append(b);
    for (QAbstractButton *b : card->findChildren<QAbstractButton *>())
        if (!out.contains(b) && b->isVisible() && b->isEnabled() && !b->size().isEmpty())
            out.append(b);
    return out;
}

// Counts the mouse releases that reach the widgets around a button: a
// release the button did not take (it had moved from under the pointer)
// goes on to its card.
class ReleaseCounter : public QObject {
public:
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return QObject::eventFilter(watched, event);
    }
};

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

    // Opens the screen with its long answer and waits until its rows are in.
    void openLong(const LongList &s, QWidget **page, ui::CardScroller **list)
    {
        s.answer(m_walk->backend(), kLongRecords);
        QVERIFY(*page = s.open());
        QVERIFY(*list = s.list(*page));
        const int rows = s.rows(kLongRecords);
        QVERIFY(waitUntil([&] { return (*list)->rowCount() == rows && !(*list)->cards().isEmpty(); }, 30000));
        QVERIFY(waitUntilSettled(20000));
    }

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
        QWidget *page = nullptr;
        ui::CardScroller *list = nullptr;
        openLong(s, &page, &list);
        if (QTest::currentTestFailed())
            return;
        const int rows = s.rows(kLongRecords);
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

    // A press and its release at the centre of a button on a card taller
    // than the list's view, the card's top above the view or the button at
    // its bottom edge: the button takes the click and runs its own action,
    // the release never reaches the card (whose tap would open its preview).
    void cardButtonsTakeTheirOwnClick_data() { longListMakesWidgetsForTheRowsInView_data(); }
    void cardButtonsTakeTheirOwnClick()
    {
        QFETCH(QString, screen);
        const LongList s = longListNamed(screen);
        FakeBackend &b = m_walk->backend();
        constexpr int records = 20;
        s.answer(b, records);
        QWidget *page = s.open();
        QVERIFY(page);
        ui::CardScroller *list = s.list(page);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return list->rowCount() == s.rows(records) && !list->cards().isEmpty(); }, 20000));
        QVERIFY(waitUntilSettled(20000));
        const int row = qMin(1, list->rowCount() - 1);
        list->ensureRowVisible(row);
        QWidget *card = list->cardForRow(row);
        QVERIFY(card);
        const int buttons = int(pressableButtons(card).size());
        if (buttons == 0)
            return; // its cards only show their row
        // The list as low as makes the card higher than its view (a card
        // that is higher than the window's list at its default size).
        QWidget *window = page->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        list->setMaximumHeight(qMax(24, card->height() * 3 / 4 + list->height() - list->viewport()->height()));
        QVERIFY(waitUntil([&] { return list->cardForRow(row) && list->cardForRow(row)->height() > list->viewport()->height(); }));
        QScrollBar *bar = list->verticalScrollBar();
        ui::Navigator &nav = ui::Navigator::instance();

        for (int i = 0; i < buttons; ++i) {
            for (const bool atBottom : {false, true}) {
                closeAllDialogs();
                nav.popUntil([page](QWidget *w) { return w == page; });
                QVERIFY(waitUntilSettled());
                QCOMPARE(nav.current(), page);
                list->ensureRowVisible(row);
                card = list->cardForRow(row);
                QVERIFY(card);
                QList<QAbstractButton *> now = pressableButtons(card);
                QVERIFY(i < now.size());
                QAbstractButton *button = now.at(i);
                const QString what = QStringLiteral("\"%1\" (%2 of %3%4)").arg(button->text()).arg(i + 1).arg(buttons).arg(atBottom ? ", at the view's bottom" : ", at its top");
                // The button in view, the card's top above the view (or the
                // button at the view's bottom edge).
                const int y = button->mapTo(list->viewport(), QPoint(0, 0)).y() + bar->value();
                bar->setValue(atBottom ? y + button->height() + 2 - list->viewport()->height() : y - 2);
                list->layoutRows();
                QCoreApplication::processEvents();
                const QRect shown(button->mapTo(list->viewport(), QPoint(0, 0)), button->size());
                if (!list->viewport()->rect().contains(shown))
                    continue; // the list cannot scroll it there
                ReleaseCounter counter;
                for (QWidget *p = button->parentWidget(); p && p != list->viewport(); p = p->parentWidget())
                    p->installEventFilter(&counter);
                bool clicked = false;
                const auto watch = connect(button, &QAbstractButton::clicked, this, [&clicked] { clicked = true; });
                b.clearRequests();
                // The platform gives the release to the widget the press went
                // to, at the pointer's place on screen: where the button stands
                // then.
                const QPoint at = button->mapTo(window, button->rect().center());
                QTest::mousePress(button, Qt::LeftButton, {}, button->mapFrom(window, at));
                QTest::mouseRelease(button, Qt::LeftButton, {}, button->mapFrom(window, at));
                disconnect(watch);
                QVERIFY(waitUntilSettled());
                QVERIFY2(clicked, qPrintable(what + QStringLiteral(" missed its click")));
                QVERIFY2(counter.releases == 0, qPrintable(what + QStringLiteral(": the release went to its card")));
            }
        }
    }

    // On the keyboard the list is its rows, whichever are in view: Tab from
    // the page enters at the first row, goes on into the rows below (which
    // scroll in, the cards made staying few) and Shift+Tab from what follows
    // the list enters at its last row; the list itself is never a stop.
    void keyboardWalksTheWholeList_data() { longListMakesWidgetsForTheRowsInView_data(); }
    void keyboardWalksTheWholeList()
    {
        QFETCH(QString, screen);
        const LongList s = longListNamed(screen);
        QWidget *page = nullptr;
        ui::CardScroller *list = nullptr;
        openLong(s, &page, &list);
        if (QTest::currentTestFailed())
            return;
        const int rows = s.rows(kLongRecords);
        QWidget *window = page->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        QWidget *scope = ui::FocusOrder::scopeOf(list);
        QVERIFY(scope);
        const QList<QWidget *> stops = ui::FocusOrder::tabStops(scope);
        QVERIFY(!stops.contains(list));
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < stops.size(); ++i)
            if (list->isAncestorOf(stops.at(i))) {
                if (first < 0)
                    first = i;
                last = i;
            }
        // Cards that only show their row (a tap asks for nothing) have
        // nothing for the keyboard; every other list is reached by Tab.
        if (first < 0 && !s.asks)
            return;
        QVERIFY2(first >= 0, "no card of the list takes Tab, though a tap on one asks for its record");
        // What Tab comes from before the list and goes on to after it; a page
        // that is all list (its header holding the page's controls) goes
        // round the list itself.
        const qsizetype n = stops.size();
        QWidget *before = stops.at((first + n - 1) % n);
        QWidget *after = stops.at((last + 1) % n);
        const bool alone = first == 0 && last == n - 1;
        QVERIFY2(alone || (!list->isAncestorOf(before) && !list->isAncestorOf(after)),
                 qPrintable(QStringLiteral("the list's stops are not together: %1 of %2 to %3").arg(first).arg(n).arg(last)));
        const auto lastRowsLastStop = [&]() -> QWidget * {
            for (int r = rows - 1; r >= rows - 64 && r >= 0; --r) {
                list->ensureRowVisible(r);
                if (QWidget *card = list->cardForRow(r); card && !list->focusStops(card).isEmpty())
                    return list->focusStops(card).last();
            }
            return nullptr;
        };

        // Scrolled half way down, Tab from the page still enters at the top
        // (the header's first control, or the first row's).
        QWidget *top = list->header() && !list->focusStops(list->header()).isEmpty() ? list->focusStops(list->header()).first()
                                                                                      : nullptr;
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        list->layoutRows();
        QWidget *from = alone ? lastRowsLastStop() : before;
        QVERIFY(from);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab);
        int row = focusRow(list);
        if (top) {
            QCOMPARE(QApplication::focusWidget(), top);
        } else {
            QVERIFY2(row >= 0, qPrintable(QStringLiteral("Tab went to %1").arg(QApplication::focusWidget()->metaObject()->className())));
            for (int r = 0; r < row; ++r) {
                QWidget *card = list->cardForRow(r);
                QVERIFY2(!card || list->focusStops(card).isEmpty(), qPrintable(QStringLiteral("Tab entered at row %1, not %2").arg(row).arg(r)));
            }
            top = QApplication::focusWidget();
        }

        // On down past the rows that were in view.
        const int inView = int(list->cards().size());
        const int widgets = list->cardWidgetCount();
        for (int press = 0; press < 400 && row < inView * 2 + 2; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const int now = focusRow(list);
            QVERIFY2(now >= row && (now >= 0 || list->header()->isAncestorOf(QApplication::focusWidget())),
                     qPrintable(QStringLiteral("Tab went from row %1 to %2 (%3 %4)").arg(row).arg(now).arg(QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()), QApplication::focusWidget()->objectName() + QLatin1Char('/') + QApplication::focusWidget()->accessibleName())));
            if (now >= 0)
                QVERIFY(list->viewport()->rect().intersects(list->cardForRow(now)->geometry()));
            row = now;
        }
        QVERIFY2(row >= inView * 2 + 2, qPrintable(QStringLiteral("Tab stayed at row %1").arg(row)));
        QVERIFY2(list->cardWidgetCount() <= widgets + 40, qPrintable(QStringLiteral("%1 cards, %2 at the start").arg(list->cardWidgetCount()).arg(widgets)));

        // Back in from below (round from the top): the last row; Tab from
        // there leaves the list (goes round to its top).
        QWidget *backFrom = alone ? top : after;
        backFrom->setFocus(Qt::TabFocusReason);
        QTest::keyClick(backFrom, Qt::Key_Backtab, Qt::ShiftModifier);
        row = focusRow(list);
        QVERIFY2(row >= rows - 64 && row < rows, qPrintable(QStringLiteral("Shift+Tab entered at row %1 of %2").arg(row).arg(rows)));
        QWidget *lastStop = lastRowsLastStop();
        QCOMPARE(QApplication::focusWidget(), lastStop);
        QTest::keyClick(lastStop, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), alone ? top : after);
    }
};

ORVANE_TEST_MAIN(tst_longlists)
#include "tst_longlists.moc"
