// The list dialogs of the pickers: searching, choosing, marks, the empty-list
// action, closing, and sizes.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/ChoiceDialog.h"
#include "ui/FilterDialog.h"
#include "ui/RequirementChoosers.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// Expected results are written as positions in this list, so its order and spelling matter. "mas"
// hits 1 and 4, "ult" hits 2 inside "Consultant", "s" hits all five and "st" hits 3 alone.
// Changing an entry means working out the rows of searchRule_data again.
const QStringList kChoiceGrades{QStringLiteral("Shuttering Work"), QStringLiteral("Block Masonry"),
                          QStringLiteral("MEP Consultant"), QStringLiteral("Structural"),
                          QStringLiteral("masonry repairs")};

// The dialog is driven after open() has returned, so a test fetches it from the top-level windows.
// The result can be null, which is why callers check it with QVERIFY before using it.
ChoiceDialog *openedChoice() { return waitForTopLevel<ChoiceDialog>(); }

// Clicks the shown row at `row` as a person would.
void clickShownRow(ChoiceDialog *d, int row)
{
    QListView *v = d->listView();
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the view itself. The row must be scrolled into view for its centre to be clickable.
    const QRect r = v->visualRect(v->model()->index(row, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
}

// Builds a group with nothing ticked by the test: selectedCount and isSelected keep whatever the
// types start with. The tests that read them expect counts from 0 and ticks from false.
FilterList filterGroup(const QString &id, const QString &name, const QList<QPair<QString, QString>> &values)
{
    FilterList g;
    g.id = id;
    g.name = name;
    // The pairs are id first, then name. The order given here becomes the value index that
    // tapValue() and shownValues() use.
    for (const auto &[vid, vname] : values) {
        Detail d;
        d.id = vid;
        d.name = vname;
        g.details.append(d);
    }
    return g;
}

// Both groups hold three values, and the names are picked for the searches below: "iss" finds
// "Issued" at 2 but not "Assigned", and "acme" finds vendors 0 and 2 in different case. Each call
// returns a fresh list, so ticks from one test do not reach another.
QList<FilterList> filterCatalogue()
{
    return {filterGroup("1", "Status", {{"s1", "Requested"}, {"s2", "Assigned"}, {"s3", "Issued"}}),
            filterGroup("2", "Vendor", {{"10", "Acme Builders"}, {"11", "Shree Ganesh Contractors"}, {"12", "acme steel"}})};
}

FilterDialog *openedFilter() { return waitForTopLevel<FilterDialog>(); }

// As with the choice list, the row is the shown one: under a search it can differ from the value's
// index in its group. The same helper clicks group rows.
void clickFilterRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCoreApplication::processEvents();
}

// Flattens a group's ticks into one list in value order, so that a single comparison covers the
// ticks that should be off as well as those that should be on.
QList<bool> ticksOf(const FilterList &g)
{
    QList<bool> out;
    for (const Detail &d : g.details)
        out.append(d.isSelected);
    return out;
}

void typeChoiceSearch(ChoiceDialog *d, const QString &text)
{
    // Typed one key at a time, so every intermediate text is seen.
    d->searchField()->clear();
    // toLatin1() gives 0 for a character outside Latin-1, so the text passed in has to stay within
    // that set.
    for (const QChar c : text)
        QTest::keyClick(d->searchField(), c.toLatin1());
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. init() and cleanup() run around each row, so a row starts with a new
// window and no dialog left from the row before.
class TstListDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so the environment and the theme are in place before any
    // widget is created here.
    void initTestCase()
    {
        isolateEnvironment();
        applyTheme(*qApp);
    }
    void init()
    {
        // The tests count on this size: two thirds of 1200 by 800 is the 800 by 533 card in
        // sizesFollowTheWindow(). A new window per row also undoes the resizing that some tests
        // do.
        m_window.reset(new QWidget);
        m_window->resize(1200, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Dialogs go first, while the window they were opened on still exists; the window is
        // destroyed after them.
        closeAllDialogs();
        m_window.reset();
        // Objects given to deleteLater() are destroyed when their DeferredDelete event is
        // delivered. Sending those events here destroys them now, so they cannot turn up in the
        // next row's search for an open dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void searchRule_data()
    {
        QTest::addColumn<int>("minChars");
        QTest::addColumn<QStringList>("texts");
        // One list of line indices per entry in "texts": shown.at(i) is what must be listed after
        // texts.at(i) has been set. The two columns need equal lengths.
        QTest::addColumn<QList<QList<int>>>("shown");
        const QList<int> all{0, 1, 2, 3, 4};
        // Three characters: one or two leave the list as the last search left it.
        QTest::newRow("two letters change nothing") << 3 << QStringList{"ma"} << QList<QList<int>>{all};
        QTest::newRow("three letters, any case") << 3 << QStringList{"MAS"} << QList<QList<int>>{{1, 4}};
        // "mas" leaves 1 and 4; going back to "ma" is below the minimum of three, so the list is
        // not searched again and stays at 1 and 4 instead of returning to all five.
        QTest::newRow("back to two keeps the filter")
            << 3 << QStringList{"mas", "ma"} << QList<QList<int>>{{1, 4}, {1, 4}};
        // The empty text is the exception to the minimum: it has fewer than three characters, yet
        // it lists everything again.
        QTest::newRow("erased restores all") << 3 << QStringList{"mas", ""} << QList<QList<int>>{{1, 4}, all};
        QTest::newRow("matches inside a word") << 3 << QStringList{"ult"} << QList<QList<int>>{{2}};
        // The inner braces are one expected result that is an empty list, not a missing result.
        QTest::newRow("no match leaves none") << 3 << QStringList{"xyz"} << QList<QList<int>>{{}};
        // Every letter filters.
        QTest::newRow("from the first letter") << 0 << QStringList{"s", "st"}
                                               << QList<QList<int>>{{0, 1, 2, 3, 4}, {3}};
    }
    void searchRule()
    {
        QFETCH(int, minChars);
        QFETCH(QStringList, texts);
        QFETCH(QList<QList<int>>, shown);
        ChoiceDialog::Options o;
        o.title = QStringLiteral("SELECT REQUIRED SKILL");
        o.lines = ChoiceDialog::linesOf(kChoiceGrades);
        o.search.shown = true;
        o.search.label = QStringLiteral("Search Required Skill");
        o.search.minChars = minChars;
        o.buttons = {QStringLiteral("CLOSE")};
        QStringList reportedTexts;
        QList<QList<int>> reported;
        // The two lists grow together, so their last entries belong to the same report. The empty
        // arguments before this callback leave choices and buttons without a handler.
        ChoiceDialog::open(m_window.get(), o, {}, {}, [&](const QString &t, const QList<int> &s) {
            reportedTexts.append(t);
            reported.append(s);
        });
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        for (int i = 0; i < texts.size(); ++i) {
            // setText() changes the field in one step, so "mas" is seen as a whole and not as "m",
            // "ma", "mas". That is what lets the rows name each text the search gets.
            d->searchField()->setText(texts.at(i));
            // shownLines() gives positions in the full list, while the model holds just the rows
            // that are left. After "ult" the first is {2} and the row count is 1.
            QCOMPARE(d->shownLines(), shown.at(i));
            QCOMPARE(d->listView()->model()->rowCount(), shown.at(i).size());
            // The caller hears of every change with what it left, to keep it for the next opening.
            QCOMPARE(reportedTexts.last(), texts.at(i));
            QCOMPARE(reported.last(), shown.at(i));
        }
    }

    void keptSearchAtNextOpening()
    {
        // The work-order pickers: what the last search left is listed again
        // under an empty field; the slab dialog keeps its text too.
        ChoiceDialog::Options o;
        o.lines = ChoiceDialog::linesOf(kChoiceGrades);
        o.search.shown = true;
        o.search.minChars = 3;
        // The kept list is taken in its own order, 4 before 1, and an index past the five lines is
        // dropped, so {4, 1, 9} opens as {4, 1}.
        o.search.shownLines = QList<int>{4, 1, 9}; // 9 no longer exists
        ChoiceDialog::open(m_window.get(), o, {}, {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        QCOMPARE(d->searchText(), QString());
        QCOMPARE(d->shownLines(), (QList<int>{4, 1}));
        d->searchField()->setText(QStringLiteral("ma")); // too short: still the kept list
        QCOMPARE(d->shownLines(), (QList<int>{4, 1}));
        d->finish();
        // The first dialog must be gone before the next is opened, or the lookup by type could
        // return the old one.
        QTRY_VERIFY(!openTopLevel<ChoiceDialog>());

        // With a text given as well, the field opens filled and the list still matches it. The
        // minimum of three from above stays in force, because the same options are used again.
        o.search.text = QStringLiteral("mas");
        o.search.shownLines = QList<int>{1, 4};
        ChoiceDialog::open(m_window.get(), o, {}, {});
        d = openedChoice();
        QVERIFY(d);
        QCOMPARE(d->searchText(), QStringLiteral("mas"));
        QCOMPARE(d->shownLines(), (QList<int>{1, 4}));
    }

    void typingAndClickingAsAUser()
    {
        ChoiceDialog::Options o;
        o.title = QStringLiteral("Channel Partner's");
        o.lines = ChoiceDialog::linesOf({"Acme Realty", "Bright Homes", "Cosmos Brokers", "acme partners"});
        o.search.shown = true;
        o.search.label = QStringLiteral("Search by Name");
        o.search.clearButton = true;
        o.buttons = {QStringLiteral("CLOSE")};
        QList<int> tapped;
        ChoiceDialog::open(
            m_window.get(), o,
            [&](ChoiceDialog *dlg, int line) {
                // The index handed to the callback is the line's place in the full list, already
                // translated from the clicked row.
                tapped.append(line);
                // The returned value becomes the line's new mark. marks() still holds the old
                // state at this point, so negating it makes each tap a toggle.
                return !dlg->marks().at(line);
            },
            {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        typeChoiceSearch(d, QStringLiteral("ACME"));
        QCOMPARE(d->shownLines(), (QList<int>{0, 3}));
        // The second shown row is the second match, not the second partner.
        clickShownRow(d, 1);
        QTRY_COMPARE(tapped, (QList<int>{3}));
        // marks() covers all the lines, hidden ones included, which is why four values come back
        // while two rows are shown.
        QCOMPARE(d->marks(), (QList<bool>{false, false, false, true}));
        // The cross empties the field and lists everybody again.
        QAction *clear = d->searchField()->findChild<QAction *>(QStringLiteral("choiceSearchClear"));
        QVERIFY(clear);
        QVERIFY(clear->isVisible());
        clear->trigger();
        QCOMPARE(d->searchText(), QString());
        QVERIFY(!clear->isVisible());
        QCOMPARE(d->shownLines(), (QList<int>{0, 1, 2, 3}));
        screenshotWithDialogs(m_window.get(), QStringLiteral("choice_partner"));
        // CLOSE closes, the tick stays with the caller.
        QVERIFY(clickButton(d->card(), QStringLiteral("CLOSE")));
        QTRY_VERIFY(!openTopLevel<ChoiceDialog>());
    }

    // The enum travels as an int column and is cast back in the test. "toggleOff" picks the
    // callback's answer: true for each tap, or the opposite of the current mark.
    void singleAndMultiSelection_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("toggleOff");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<bool>>("marks");
        const int single = int(ChoiceDialog::Selection::Single);
        const int multi = int(ChoiceDialog::Selection::Multi);
        // Tapping 0 marks it; tapping 2 marks that one and takes the mark off 0, as a single
        // selection holds at most one.
        QTest::newRow("single: the last tap holds") << single << false << QList<int>{0, 2} << QList<bool>{false, false, true};
        QTest::newRow("single: the chosen again stays") << single << false << QList<int>{1, 1} << QList<bool>{false, true, false};
        // The first tap on 1 answers true and marks it. On the second the mark is already true, so
        // the answer is false and nothing stays marked.
        QTest::newRow("single: a tick list clears") << single << true << QList<int>{1, 1} << QList<bool>{false, false, false};
        QTest::newRow("single: clear keeps others clear") << single << true << QList<int>{0, 2, 2} << QList<bool>{false, false, false};
        QTest::newRow("multi: each flips") << multi << true << QList<int>{0, 2, 0} << QList<bool>{false, false, true};
    }
    void singleAndMultiSelection()
    {
        QFETCH(int, selection);
        QFETCH(bool, toggleOff);
        QFETCH(QList<int>, taps);
        QFETCH(QList<bool>, marks);
        ChoiceDialog::Options o;
        o.lines = ChoiceDialog::linesOf({"Sq.Ft", "Cu.M", "Kg"});
        o.selection = ChoiceDialog::Selection(selection);
        o.mark = ChoiceMark::FilledCircle;
        ChoiceDialog::open(
            m_window.get(), o,
            [toggleOff](ChoiceDialog *dlg, int line) { return toggleOff ? !dlg->marks().at(line) : true; }, {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        for (int t : taps)
            QVERIFY(d->tapLine(t));
        // Compared after the last tap, so a row states the end result of its whole sequence and
        // not the steps between.
        QCOMPARE(d->marks(), marks);
    }

    void choosingClosesWhenTheCallerSays()
    {
        // The lead form's choice lists close on a choice.
        ChoiceDialog::Options o;
        o.title = QStringLiteral("Select Source");
        // The second list sets the marks by position, so "Website" starts as the chosen line and
        // the click on "Newspaper" has to move away from it.
        o.lines = ChoiceDialog::linesOf({"Walk-in", "Website", "Newspaper"}, {false, true, false});
        o.mark = ChoiceMark::Radio;
        o.buttons = {QStringLiteral("OKAY")};
        o.contentSize = QSize(400, 340);
        QString chosen;
        ChoiceDialog::open(
            m_window.get(), o,
            [&](ChoiceDialog *dlg, int line) {
                chosen = dlg->lines().at(line);
                // The callback closes the dialog before it returns, so the dialog has to cope with
                // being finished in the middle of handling a tap and still take the returned mark.
                dlg->finish();
                return true;
            },
            [](const QString &) { QFAIL("a choice is not a button"); });
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        screenshotWithDialogs(m_window.get(), QStringLiteral("choice_radio"));
        clickShownRow(d, 2);
        QTRY_COMPARE(chosen, QStringLiteral("Newspaper"));
        QTRY_VERIFY(!openTopLevel<ChoiceDialog>());
    }

    // The same lists from the keyboard: without a search field the keys
    // start on the card, and Down enters the list at the chosen line (a
    // grey line is passed over); a choice that closes closes on Enter.
    void choosingByKeysWithoutASearch_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");
        // The list has the keys at once, on the chosen line.
        QTest::newRow("Enter: the chosen line") << QList<int>{Qt::Key_Return} << "Website";
        QTest::newRow("Down, Space: over the grey line") << QList<int>{Qt::Key_Down, Qt::Key_Space} << "Newspaper";
        QTest::newRow("Up, Enter") << QList<int>{Qt::Key_Up, Qt::Key_Return} << "Walk-in";
        QTest::newRow("Tab to OKAY, Shift+Tab back, Up, Enter")
            << QList<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Return} << "Walk-in";
        // The empty string is the untouched starting value of "got": Escape closes the dialog
        // without calling the choice callback.
        QTest::newRow("Escape: nothing") << QList<int>{Qt::Key_Escape} << "";
    }
    void choosingByKeysWithoutASearch()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        ChoiceDialog::Options o;
        o.title = QStringLiteral("Select Source");
        o.lines = ChoiceDialog::linesOf({"Walk-in", "Website", "Mailer", "Newspaper"}, {false, true, false, false});
        // Disabled after linesOf() has built the line, leaving a grey row between the chosen one
        // and the last one for Down to pass over.
        o.lines[2].enabled = false;
        o.mark = ChoiceMark::Radio;
        o.buttons = {QStringLiteral("OKAY")};
        QString got;
        ChoiceDialog::open(
            m_window.get(), o,
            [&](ChoiceDialog *dlg, int line) {
                got = dlg->lines().at(line);
                dlg->finish();
                return true;
            },
            {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        // Focus can arrive some time after the dialog is shown. Keys sent earlier would go to a
        // null widget or to one outside the dialog.
        QTRY_VERIFY(QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget()));
        // The focus widget is looked up again for each key, because Tab and Shift+Tab move it
        // between the list and the button. std::as_const keeps the loop from detaching the shared
        // list.
        for (int key : std::as_const(keys))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!openTopLevel<ChoiceDialog>());
        QCOMPARE(got, chosen);
    }

    void disabledLinesAreGreyAndDead()
    {
        ChoiceDialog::Options o;
        o.title = QStringLiteral("Choose Tenant");
        // The arguments are the text, the mark, the second text and whether the line is enabled.
        // The first line is disabled by the last false; the second relies on the defaults and can
        // be chosen.
        o.lines = {ChoiceDialog::Line(QStringLiteral("R. Menon"), false, {}, false),
                   ChoiceDialog::Line(QStringLiteral("S. Pillai"))};
        int calls = 0;
        ChoiceDialog::open(
            m_window.get(), o,
            [&](ChoiceDialog *, int) {
                ++calls;
                return true;
            },
            {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        QVERIFY(!d->tapLine(0));
        clickShownRow(d, 0);
        // That something does not happen cannot be polled for, so the test gives a late callback a
        // short time to arrive before it checks that the count is still 0.
        QTest::qWait(20);
        QCOMPARE(calls, 0);
        QVERIFY(d->tapLine(1));
        QCOMPARE(calls, 1);
        QCOMPARE(d->marks(), (QList<bool>{false, true}));
    }

    void emptyListAction()
    {
        // "ADD CUSTOM TYPE" stands in for the list only while no line is shown.
        ChoiceDialog::Options o;
        o.title = QStringLiteral("Select Requirement Type");
        o.lines = {ChoiceDialog::Line(QStringLiteral("Cement"), true, QStringLiteral("Available Vendors (4)")),
                   ChoiceDialog::Line(QStringLiteral("Ready Mix Concrete"), false, QStringLiteral("Available Vendors (2)")),
                   ChoiceDialog::Line(QStringLiteral("Steel Bars"), false, QStringLiteral("Available Vendors (0)"))};
        o.search.shown = true;
        o.search.label = QStringLiteral("Search Requirement Type");
        o.search.minChars = 3;
        o.emptyAction = QStringLiteral("ADD CUSTOM TYPE");
        o.buttons = {QStringLiteral("OK")};
        o.fullWidthButtons = true;
        o.contentSize = QSize(400, 450);
        QStringList pressed;
        ChoiceDialog::open(m_window.get(), o, {}, [&](const QString &c) { pressed.append(c); });
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        // contentSize is the size of the inner content widget, not of the card, which also has to
        // hold the title and the buttons.
        QCOMPARE(d->card()->findChild<QWidget *>(QStringLiteral("choiceContent"))->size(), QSize(400, 450));
        screenshotWithDialogs(m_window.get(), QStringLiteral("choice_types"));
        // While lines are shown the action is absent in each way it could be reached: the state,
        // the button lookup and press(), which answers false for it.
        QVERIFY(!d->emptyActionShown());
        QVERIFY(!findButton(d->card(), QStringLiteral("ADD CUSTOM TYPE")));
        QVERIFY(!d->press(QStringLiteral("ADD CUSTOM TYPE")));
        // The text is past the minimum of three characters and matches none of the three lines, so
        // the list empties and the action takes its place.
        d->searchField()->setText(QStringLiteral("Floor Tiles"));
        QVERIFY(d->emptyActionShown());
        QVERIFY(!d->listView()->isVisible());
        screenshotWithDialogs(m_window.get(), QStringLiteral("choice_types_empty"));
        QVERIFY(clickButton(d->card(), QStringLiteral("ADD CUSTOM TYPE")));
        // The action reports through the same callback as the ordinary buttons, named by its
        // caption, and then closes the dialog as they do.
        QCOMPARE(pressed, QStringList{"ADD CUSTOM TYPE"});
        QTRY_VERIFY(!openTopLevel<ChoiceDialog>());
    }

    void outsideTapAndEscape_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("picker") << true;
        QTest::newRow("flat picker") << false;
    }
    void outsideTapAndEscape()
    {
        QFETCH(bool, allowed);
        ChoiceDialog::Options o;
        o.lines = ChoiceDialog::linesOf({"A-101", "A-102"});
        o.closeOnOutsideTap = allowed;
        o.buttons = {QStringLiteral("CLOSE")};
        bool buttonRan = false;
        ChoiceDialog::open(m_window.get(), o, {}, [&](const QString &) { buttonRan = true; });
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        // Counts how often the dialog finishes. When closing is allowed the click already ends it,
        // so the Escape after it must not produce a second signal: 1, not 2.
        QSignalSpy finished(d, &QDialog::finished);
        // The dialog covers the whole window with the card inside it, so a point near the corner
        // belongs to the dialog but lies outside the card.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(finished.size(), allowed ? 1 : 0);
        QVERIFY(!buttonRan); // an outside tap runs no button
        QTRY_COMPARE(openTopLevel<ChoiceDialog>() == nullptr, allowed);
    }

    void sizesFollowTheWindow()
    {
        ChoiceDialog::Options o;
        o.title = QStringLiteral("SELECT SLAB");
        QStringList slabs;
        for (int i = 1; i <= 40; ++i)
            slabs.append(QStringLiteral("Slab %1").arg(i));
        // The mark list may be shorter than the lines: three values are given for forty slabs, and
        // slabs 2 and 3 start marked.
        o.lines = ChoiceDialog::linesOf(slabs, {false, true, true});
        o.search.shown = true;
        o.search.label = QStringLiteral("Search Slab");
        o.windowFraction = QSizeF(2.0 / 3, 2.0 / 3);
        o.buttons = {QStringLiteral("OK")};
        ChoiceDialog::open(m_window.get(), o, {}, {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        // 1200 x 2/3 is 800 and 800 x 2/3 is 533.3, which ends up as 533 whole pixels. After the
        // resize below, 900 by 600 gives 600 by 400.
        QCOMPARE(d->card()->size(), QSize(800, 533));
        m_window->resize(900, 600);
        // The dialog follows its window through events, so the new size is waited for and not read
        // at once.
        QTRY_COMPARE(d->card()->size(), QSize(600, 400));
        QCOMPARE(d->geometry(), m_window->geometry());
        screenshotWithDialogs(m_window.get(), QStringLiteral("choice_slabs"));
    }

    // A card taller than its window (a small screen, a scale factor of 2)
    // gives up list height: the rows scroll, the title and every button stay
    // inside the window; where it fits it keeps its size.
    void tallDialogsFitTheirWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QSize>("contentSize");
        QTest::addColumn<bool>("keepsItsSize");
        const QStringList ok{QStringLiteral("OK")};
        const QStringList unitBars{QStringLiteral("ADD CUSTOM UNIT"), QStringLiteral("CLOSE")};
        // Content 450 high in a window 470 high leaves 20 pixels for the title and the button, so
        // the list has to give way.
        QTest::newRow("requirement type, 800x470") << QSize(800, 470) << ok << QSize(400, 450) << false;
        QTest::newRow("unit type's two bars, 800x470") << QSize(800, 470) << unitBars << QSize(500, 404) << false;
        // Too small both ways: the content asks for 500 by 404 and the window offers 480 by 360,
        // so the width has to shrink as well.
        QTest::newRow("unit type's two bars, 480x360") << QSize(480, 360) << unitBars << QSize(500, 404) << false;
        QTest::newRow("requirement type, 1200x800") << QSize(1200, 800) << ok << QSize(400, 450) << true;
    }
    void tallDialogsFitTheirWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QStringList, buttons);
        QFETCH(QSize, contentSize);
        QFETCH(bool, keepsItsSize);
        // Resized before opening, so these rows test the first layout of the dialog and not its
        // reaction to a later change.
        m_window->resize(window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QList<RequirementTypeLine> types;
        // Thirty rows overflow the shrunken list, and marking the last one puts the chosen row out
        // of view at the far end, which the keyboard check below depends on.
        for (int i = 1; i <= 30; ++i)
            types.append({QStringLiteral("Type %1").arg(i), QString::number(i), i == 30});
        ChoiceDialog::Options o = requirementTypeChooser(types, QStringLiteral("Available Vendors ("), true);
        // The chooser's own buttons and size are replaced, so one list of types serves for the
        // one-bar and the two-bar layout.
        o.buttons = buttons;
        o.contentSize = contentSize;
        ChoiceDialog::open(m_window.get(), o, {}, {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        // The dialog must have taken over the window's geometry before anything is measured, as
        // the checks below use the dialog's rectangle as the limit.
        QTRY_COMPARE(d->geometry(), m_window->geometry());
        const QRect inside = d->rect();
        QVERIFY2(inside.contains(d->card()->geometry()), qPrintable(QStringLiteral("card %1,%2 %3x%4")
                                                                        .arg(d->card()->x()).arg(d->card()->y())
                                                                        .arg(d->card()->width()).arg(d->card()->height())));
        for (QPushButton *b : d->card()->findChildren<QPushButton *>(QStringLiteral("choiceButton"))) {
            // A button's position is relative to its own parent, so it is mapped to the dialog
            // before it is compared with the dialog and the card.
            const QRect r(b->mapTo(d, QPoint(0, 0)), b->size());
            QVERIFY2(inside.contains(r) && d->card()->geometry().contains(r), qPrintable(b->text()));
        }
        QListView *list = d->listView();
        // A list squeezed to nothing would still pass the containment checks, so a least height of
        // 40 pixels is required too.
        QCOMPARE(list->height() >= 40, true);
        if (keepsItsSize) {
            // The search field's parent is the content area, the part that contentSize describes.
            QCOMPARE(d->searchField()->parentWidget()->size(), contentSize);
        } else {
            // A scroll range above 0 shows that the rows overflow the list and can be scrolled,
            // not that they are cut off.
            QVERIFY(list->verticalScrollBar()->maximum() > 0);
            // The keyboard still reaches the last row, scrolled into view.
            QTest::keyClick(d->searchField(), Qt::Key_Down); // onto the chosen one, the last
            // No search is set, so row and line agree: the thirtieth type is row 29.
            QCOMPARE(list->currentIndex().row(), 29);
            QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
        }
        screenshotWithDialogs(m_window.get(), QStringLiteral("choice_fits_") + QString::number(window.width()) + QLatin1Char('x') +
                                                  QString::number(window.height()) + QLatin1Char('_') +
                                                  QString::number(buttons.size()));
        // The window grows again: so does the list, back to its own size.
        m_window->resize(1200, 800);
        // Shrinking must not overwrite the wanted size: in a window of 1200 by 800 the content
        // returns to exactly contentSize, also for the rows that began too small.
        QTRY_COMPARE(d->searchField()->parentWidget()->size(), contentSize);
    }

    void replacedLinesKeepTheSearch()
    {
        ChoiceDialog::Options o;
        o.lines = ChoiceDialog::linesOf({"Kg", "MT"});
        o.search.shown = true;
        ChoiceDialog::open(m_window.get(), o, {}, {});
        ChoiceDialog *d = openedChoice();
        QVERIFY(d);
        // No minimum is set in the options, and a single letter already filters: neither "Kg" nor
        // "MT" contains a "b".
        d->searchField()->setText(QStringLiteral("b"));
        QCOMPARE(d->shownLines(), QList<int>{});
        d->setLines(ChoiceDialog::linesOf({"Kg", "MT", "Bags", "Box"}, {false, false, true}));
        // The new lines are put through the search still standing in the field, so "b" now lists
        // "Bags" at 2 and "Box" at 3, in any case.
        QCOMPARE(d->shownLines(), (QList<int>{2, 3}));
        // Marks come from the new lines and not from the old ones. Three were given for four
        // lines, and the last counts as unmarked.
        QCOMPARE(d->marks(), (QList<bool>{false, false, true, false}));
        d->setTitle(QStringLiteral("Select Unit Type"));
        QVERIFY(showsText(d->card(), QStringLiteral("Select Unit Type")));
    }

    void filterTicksCountsAndDots()
    {
        QList<FilterList> kept;
        int keptGroup = -1;
        // The first callback hears of each change of ticks or group and stands for a caller that
        // stores both; the second must not run, since nothing is applied here.
        FilterDialog::open(
            m_window.get(), filterCatalogue(), {},
            [&](const QList<FilterList> &g, int group) {
                kept = g;
                keptGroup = group;
            },
            [](const QList<FilterList> &, const std::function<void()> &) { QFAIL("nothing applied"); });
        FilterDialog *d = openedFilter();
        QVERIFY(d);
        QCOMPARE(d->groupList()->count(), 2);
        QCOMPARE(d->valueList()->count(), 3);
        // The item data carries the display state: UserRole + 2 marks the group being shown,
        // UserRole + 1 is the dot on a group and the tick on a value.
        QVERIFY(d->groupList()->item(0)->data(Qt::UserRole + 2).toBool()); // the shown group on white
        clickFilterRow(d->valueList(), 0);
        clickFilterRow(d->valueList(), 2);
        // value(0) returns a default group while "kept" is still empty, so polling can begin
        // before the first report has arrived; at(0) would assert.
        QTRY_COMPARE(kept.value(0).selectedCount, 2);
        QCOMPARE(ticksOf(kept.at(0)), (QList<bool>{true, false, true}));
        QVERIFY(d->groupList()->item(0)->data(Qt::UserRole + 1).toBool()); // the dot
        QVERIFY(!d->groupList()->item(1)->data(Qt::UserRole + 1).toBool());
        // tapValue() works at once, without a click to wait for, so the count can be compared
        // directly. Of the ticks on 0 and 2, the one on 2 remains.
        QVERIFY(d->tapValue(0)); // untick: the count follows
        QCOMPARE(kept.at(0).selectedCount, 1);

        // Another group: its values, under an emptied search.
        d->searchField()->setText(QStringLiteral("iss"));
        QCOMPARE(d->shownValues(), QList<int>{2});
        clickFilterRow(d->groupList(), 1);
        // Switching groups is reported as well, although no tick changed, so that the caller can
        // reopen the dialog on the same group.
        QTRY_COMPARE(keptGroup, 1);
        QCOMPARE(d->searchField()->text(), QString());
        QCOMPARE(d->shownValues(), (QList<int>{0, 1, 2}));
        // The search is any-case "contains"; the second shown row is the group's third value.
        d->searchField()->setText(QStringLiteral("ACME"));
        QCOMPARE(d->shownValues(), (QList<int>{0, 2}));
        // Row 1 under the search "ACME" is value 2, "acme steel". A tick set by row instead of by
        // value would land on "Shree Ganesh Contractors".
        clickFilterRow(d->valueList(), 1);
        QTRY_COMPARE(ticksOf(kept.at(1)), (QList<bool>{false, false, true}));
        screenshotWithDialogs(m_window.get(), QStringLiteral("filter_dialog"));

        // A tap outside keeps the ticks with the caller and applies nothing.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(!openTopLevel<FilterDialog>());
        FilterDialog::Options again;
        again.groupIndex = keptGroup;
        // Reopened from nothing but the stored groups and group index. That Vendor is shown, with
        // its tick and the dot on Status, proves those two carry the whole state over.
        FilterDialog::open(m_window.get(), kept, again, {}, {});
        d = openedFilter();
        QVERIFY(d);
        QCOMPARE(d->groupIndex(), 1);
        QVERIFY(d->valueList()->item(2)->data(Qt::UserRole + 1).toBool());
        QVERIFY(d->groupList()->item(0)->data(Qt::UserRole + 1).toBool());
    }

    void filterApply_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("closes at once") << int(FilterDialog::ApplyMode::CloseAtOnce);
        QTest::newRow("closes when the request ended") << int(FilterDialog::ApplyMode::CloseWhenDone);
    }
    void filterApply()
    {
        QFETCH(int, mode);
        FilterDialog::Options o;
        o.apply = FilterDialog::ApplyMode(mode);
        QList<QByteArray> sent;
        std::function<void()> closer;
        FilterDialog::open(m_window.get(), filterCatalogue(), o, {},
                           [&](const QList<FilterList> &applied, const std::function<void()> &close) {
                               // The applied groups are kept as serialized text, so the comparison
                               // covers the exact form: the key order, the empty details and the
                               // absence of counts.
                               sent.append(fliterlistText(applied).toUtf8());
                               // The close function is copied out of the callback, as a caller
                               // waiting for a request would do, and is called later by the test.
                               closer = close;
                           });
        FilterDialog *d = openedFilter();
        QVERIFY(d);
        d->showGroup(1);
        // tapValue() acts on the group being shown, so showGroup(1) has to come first for this to
        // tick "acme steel" and not "Issued".
        d->tapValue(2);
        QVERIFY(clickButton(d->card(), QStringLiteral("APPLY FILTER")));
        // Every group, each with only its ticked values; neither counts nor ticks are written.
        QCOMPARE(sent, QList<QByteArray>{R"([{"name":"Status","id":"1","details":[]},)"
                                         R"({"name":"Vendor","id":"2","details":[{"id":"12","name":"acme steel"}]}])"});
        if (o.apply == FilterDialog::ApplyMode::CloseAtOnce) {
            QTRY_VERIFY(!openTopLevel<FilterDialog>());
            return;
        }
        // Open until the caller's request has ended; meanwhile no second request.
        QVERIFY(openTopLevel<FilterDialog>());
        QVERIFY(d->applyPending());
        QVERIFY(!findButton(d->card(), QStringLiteral("APPLY FILTER"))->isEnabled());
        // press() answers false while a request is pending, for RESET as well as APPLY FILTER. The
        // count of 1 below confirms that no second request went out.
        QVERIFY(!d->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(!d->press(QStringLiteral("RESET")));
        QCOMPARE(sent.size(), 1);
        closer();
        QTRY_VERIFY(!openTopLevel<FilterDialog>());
        // Destroys the closed dialog now, so that the next call really meets a deleted one. The
        // close function therefore must not hold a plain pointer to the dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closer(); // late, after the dialog is gone: nothing happens
    }

    void filterReset_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("stays open") << int(FilterDialog::ResetMode::StayOpen);
        QTest::newRow("closes") << int(FilterDialog::ResetMode::Close);
    }
    void filterReset()
    {
        QFETCH(int, mode);
        FilterDialog::Options o;
        o.reset = FilterDialog::ResetMode(mode);
        QList<FilterList> kept;
        int resets = 0;
        QList<FilterList> groupsAtReset;
        FilterDialog::open(
            m_window.get(), filterCatalogue(), o, [&](const QList<FilterList> &g, int) { kept = g; },
            [](const QList<FilterList> &, const std::function<void()> &) { QFAIL("RESET applies nothing"); },
            [&](FilterDialog *dlg) {
                ++resets; // the caller empties its applied list and asks again, or not
                // Reads the groups from inside the callback to pin the order: the ticks are
                // already cleared when the caller is told, so it can ask again with clean groups.
                groupsAtReset = dlg->groups();
            });
        FilterDialog *d = openedFilter();
        QVERIFY(d);
        // One tick in each group, so that a reset clearing just the shown group would be caught by
        // the loop below.
        d->tapValue(1);
        d->showGroup(1);
        d->tapValue(0);
        d->searchField()->setText(QStringLiteral("acme"));
        QVERIFY(clickButton(d->card(), QStringLiteral("RESET")));
        QCOMPARE(resets, 1);
        // "kept" held both ticks before RESET, so finding it empty of ticks shows that the reset
        // was also reported through the change callback.
        for (const QList<FilterList> &groups : {kept, groupsAtReset})
            for (const FilterList &g : groups) {
                QCOMPARE(g.selectedCount, 0);
                QVERIFY(!ticksOf(g).contains(true));
            }
        if (o.reset == FilterDialog::ResetMode::Close) {
            QTRY_VERIFY(!openTopLevel<FilterDialog>());
        } else {
            QVERIFY(openTopLevel<FilterDialog>());
            // Staying open means a fresh view: the search "acme" is emptied and all three values
            // are listed again.
            QCOMPARE(d->searchField()->text(), QString());
            QCOMPARE(d->shownValues(), (QList<int>{0, 1, 2}));
            QVERIFY(!d->groupList()->item(0)->data(Qt::UserRole + 1).toBool());
        }
    }

    void filterBeforeTheCatalogue()
    {
        QList<QByteArray> sent;
        FilterDialog::open(m_window.get(), {}, {}, {},
                           [&](const QList<FilterList> &applied, const std::function<void()> &) {
                               sent.append(fliterlistText(applied).toUtf8());
                           });
        FilterDialog *d = openedFilter();
        QVERIFY(d);
        QCOMPARE(d->groupList()->count(), 0);
        QCOMPARE(d->valueList()->count(), 0);
        // With no groups there is nothing to tap or show, and both calls answer false instead of
        // reading past the end of an empty list.
        QVERIFY(!d->tapValue(0));
        QVERIFY(!d->showGroup(0));
        d->searchField()->setText(QStringLiteral("x")); // nothing to search, nothing breaks
        // The catalogue arrives while the dialog is open.
        d->setGroups(filterCatalogue());
        QCOMPARE(d->groupList()->count(), 2);
        QCOMPARE(d->valueList()->count(), 0); // the search still says "x"
        d->searchField()->clear();
        QCOMPARE(d->valueList()->count(), 3);
        d->setGroups({});
        QVERIFY(clickButton(d->card(), QStringLiteral("APPLY FILTER")));
        // Applying with no groups still calls the caller, with an empty list, which is written as
        // "[]".
        QCOMPARE(sent, QList<QByteArray>{"[]"});
    }

    void filterSingleChoiceGroup()
    {
        // The lead sheet's first group is a single choice, the others multiple.
        FilterDialog::Options o;
        // The set holds group indices, not ids: 0 is "Status", whose id is "1".
        o.singleChoiceGroups = {0};
        QList<FilterList> kept;
        FilterDialog::open(m_window.get(), filterCatalogue(), o, [&](const QList<FilterList> &g, int) { kept = g; }, {});
        FilterDialog *d = openedFilter();
        QVERIFY(d);
        d->tapValue(0);
        QCOMPARE(ticksOf(kept.at(0)), (QList<bool>{true, false, false}));
        // In a single-choice group the tick moves from 0 to 1 and the count stays at 1. Tapping
        // the ticked value again, as below, clears it and leaves the group with no choice.
        d->tapValue(1);
        QCOMPARE(ticksOf(kept.at(0)), (QList<bool>{false, true, false}));
        QCOMPARE(kept.at(0).selectedCount, 1);
        d->tapValue(1);
        QCOMPARE(ticksOf(kept.at(0)), (QList<bool>{false, false, false}));
        QCOMPARE(kept.at(0).selectedCount, 0);
        d->showGroup(1);
        // Vendor is not in the set, so its ticks add up to 2, and taking one off leaves the other
        // alone.
        d->tapValue(0);
        d->tapValue(1);
        QCOMPARE(kept.at(1).selectedCount, 2);
        d->tapValue(0);
        QCOMPARE(ticksOf(kept.at(1)), (QList<bool>{false, true, false}));
        QCOMPARE(kept.at(1).selectedCount, 1);
    }

    void filterOwnTickRule()
    {
        // A caller's rule may reshape the catalogue (a ticked project adds its groups).
        FilterDialog::Options o;
        // The rule takes the place of the usual ticking and gets the groups by reference, so it
        // may change the list itself. It calls flipTick() to keep the normal tick and count
        // handling.
        o.tick = [](QList<FilterList> &groups, int group, int value) {
            FilterDialog::flipTick(groups, group, value);
            // The size check makes the addition happen once: after the first tick there are three
            // groups, and later taps in group 0 add no further copy.
            if (group == 0 && groups.size() == 2)
                groups.append(filterGroup("3", "Type", {{"t1", "Work order"}}));
        };
        FilterDialog::open(m_window.get(), filterCatalogue(), o, {}, {});
        FilterDialog *d = openedFilter();
        QVERIFY(d);
        QVERIFY(d->tapValue(1));
        // The dialog has to rebuild both lists from what the rule left behind: a third group
        // appears, and the tick just set on value 1 is still drawn.
        QCOMPARE(d->groupList()->count(), 3);
        QVERIFY(d->valueList()->item(1)->data(Qt::UserRole + 1).toBool());
        QVERIFY(d->showGroup(2));
        QCOMPARE(d->valueList()->count(), 1);
    }

    void filterKeepsOutsideTapWhenAsked()
    {
        FilterDialog::Options o;
        o.closeOnOutsideTap = false; // the notification sheet
        FilterDialog::open(m_window.get(), filterCatalogue(), o, {}, {});
        FilterDialog *d = openedFilter();
        QVERIFY(d);
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(d, Qt::Key_Escape);
        // The same option that stops the outside tap also stops Escape, so after both inputs the
        // dialog is still open.
        QVERIFY(openTopLevel<FilterDialog>());
        QCOMPARE(d->card()->size(), QSize(720, 480));
    }

private:
    // Owned here and handed to the dialogs as a plain pointer, so it must outlive them; cleanup()
    // closes them before it resets this.
    std::unique_ptr<QWidget> m_window;
};

// A Q_OBJECT class defined in a source file needs its generated .moc file included after the
// class, which is why that include stands at the very end.
ORVANE_TEST_MAIN(TstListDialogs)
#include "tst_listdialogs.moc"
