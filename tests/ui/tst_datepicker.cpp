// The date picker: typed-date rules, the slash formatter, both views, bounds.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/CalendarDateDialog.h"
#include "ui/DatePicker.h"
#include "ui/Theme.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <list>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// Drives the date picker dialogs with simulated mouse and key events, and checks the typed-date
// parser and the slash formatter directly with data tables. The dialog tests open a picker on a
// fresh page, act on it in the calendar or typed view, and compare its texts, its selected day and
// the answer it gives. That answer arrives through a callback that counts its calls and stores an
// optional date, so a cancelled dialog (one call, no date) can be told from one that has not
// answered (no calls). The callbacks hold references into a list shared by the whole test object,
// so the window must be reset before that list is cleared.
struct Answer {
    int calls = 0;
    std::optional<QDate> date;
};

// The default bounds span one leap year, and the initial day sits six days before the last one. A
// step of a week from it therefore crosses the upper bound, and a typed date in 2025 is real but
// out of range.
const QDate kFirst(2024, 1, 1), kInitial(2024, 12, 25), kLast(2024, 12, 31);

// Both tooltips are accepted, so the lookup works from either view. Matching on them is needed
// because a QCalendarWidget has tool buttons of its own, for the month and the year. Gives nullptr
// when no such button is visible.
QToolButton *switchButton(AutoFormatDatePickerDialog *d)
{
    for (QToolButton *b : d->findChildren<QToolButton *>())
        if (b->isVisible() && (b->toolTip() == QStringLiteral("Switch to input") || b->toolTip() == QStringLiteral("Switch to calendar")))
            return b;
    return nullptr;
}
} // namespace

// Qt Test runs the private slots as tests; one with a matching _data slot runs once per row, and
// init() runs before every row, so rows share no page or answer.
class TstDatePicker : public QObject {
    Q_OBJECT
private:
    // Built once in initTestCase() and released in cleanupTestCase(), not left to the destructor
    // of the test object.
    std::unique_ptr<ScreenHarness> h;
    QWidget *page = nullptr;
    // Answers outlive each test function: a dialog still open is closed (and
    // answers) only when the next test resets the window.
    std::list<Answer> answers;
    // The reference stays valid while further answers are added, because a std::list does not move
    // its elements. pickingADay() relies on this when it holds two answers at once.
    Answer &fresh() { return answers.emplace_back(); }

    // The callback writes through a reference to the answer, so pass one from fresh(); a local
    // variable would be gone if the dialog answered after the test function had returned.
    AutoFormatDatePickerDialog *open(Answer &a, QDate first = kFirst, QDate initial = kInitial, QDate last = kLast)
    {
        auto *d = showAutoFormatDatePicker(page, first, initial, last, [&a](std::optional<QDate> r) {
            ++a.calls;
            a.date = r;
        });
        QTest::qWaitForWindowExposed(d);
        return d;
    }
    void typeView(AutoFormatDatePickerDialog *d)
    {
        QVERIFY(switchButton(d));
        QTest::mouseClick(switchButton(d), Qt::LeftButton);
        QVERIFY(!d->showsCalendar());
    }
    // Goes through real key events so that every character is an edit the formatter sees, as with
    // a user. Give the digits without slashes: "25122024" ends up as 25/12/2024. An empty text
    // just leaves the field cleared.
    void retype(AutoFormatDatePickerDialog *d, const QString &text)
    {
        d->field()->selectAll();
        QTest::keyClick(d->field(), Qt::Key_Backspace);
        QTest::keyClicks(d->field(), text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        applyTheme(*qApp);
    }
    void init()
    {
        // The reset has to come before the clear: a dialog left open by the previous test answers
        // while it is being closed, and its callback still writes into an element of the list.
        h->reset();
        answers.clear();
        page = new QWidget;
        h->show(page);
    }
    void cleanupTestCase() { h.reset(); }

    // An invalid QDate() as the expected value means that the text must be refused.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("ordinary") << "25/12/2024" << QDate(2024, 12, 25);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("first of the year") << "01/01/2025" << QDate(2025, 1, 1);
        QTest::newRow("31 April") << "31/04/2024" << QDate();
        QTest::newRow("29 Feb of a common year") << "29/02/2023" << QDate();
        QTest::newRow("day 0") << "00/05/2024" << QDate();
        QTest::newRow("month 13") << "12/13/2024" << QDate();
        QTest::newRow("month 0") << "12/00/2024" << QDate();
        QTest::newRow("day 32") << "32/01/2024" << QDate();
        QTest::newRow("9 characters") << "1/01/2024" << QDate();
        QTest::newRow("11 characters") << "25/12/20245" << QDate();
        // Ten characters with good numbers, so the separators are the sole reason to refuse it.
        QTest::newRow("dashes") << "25-12-2024" << QDate();
        // Also exactly ten characters, so a length check lets it through; splitting at the slashes
        // gives "2", "5", "" and "20245".
        QTest::newRow("four parts") << "2/5//20245" << QDate();
        QTest::newRow("letters") << "ab/cd/efgh" << QDate();
        // Length, slashes and the width of the parts are all right here. The signs matter because
        // QString's number conversion accepts them, so "+1" would read as day 1.
        QTest::newRow("signs") << "+1/-1/2024" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const std::optional<QDate> got = parseTypedDate(text);
        // A refused text gives nullopt, which is turned into the invalid QDate that the refusing
        // rows expect.
        QCOMPARE(got.value_or(QDate()), expected);
    }

    void formatter_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two digits") << "2" << "25" << "25";
        QTest::newRow("third digit gets a slash") << "25" << "251" << "25/1";
        QTest::newRow("1203") << "120" << "1203" << "12/03";
        QTest::newRow("fifth digit gets a slash") << "25/12" << "25/122" << "25/12/2";
        QTest::newRow("full date") << "25/12/202" << "25/12/2024" << "25/12/2024";
        QTest::newRow("deletion stands") << "25/12/2024" << "25/12/202" << "25/12/202";
        // A shorter text is left as it is. Regrouping its digits 1012024 would give 10/12/024 and
        // move day and month under the user's hands.
        QTest::newRow("deletion inside stands") << "11/01/2024" << "1/01/2024" << "1/01/2024";
        // The text got longer, so it is regrouped: of the nine digits 251220245 the first eight
        // are kept.
        QTest::newRow("ninth digit dropped") << "25/12/2024" << "25/12/20245" << "25/12/2024";
        QTest::newRow("pasted digits") << "" << "25122024" << "25/12/2024";
        QTest::newRow("pasted with dashes") << "" << "25-12-2024" << "25/12/2024";
        QTest::newRow("letters dropped") << "1" << "1a" << "1";
        // The second slash makes the text longer, so it is regrouped from its digits 120, which
        // gives 12/0 again.
        QTest::newRow("a digit typed into a slash") << "12/0" << "12//0" << "12/0";
        QTest::newRow("cleared by replacement") << "" << "x" << "";
    }
    void formatter()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        // The new cursor is given as 1, which for most rows is not the end of the text, so the
        // check below shows that the formatter moved it.
        const auto out = DateAutoSlashFormatter::formatEditUpdate({oldText, int(oldText.size())}, {newText, 1});
        QCOMPARE(out.text, expected);
        // Deletions are left out: when the text gets shorter, the cursor need not be at the end.
        if (newText.size() >= oldText.size())
            QCOMPARE(out.cursor, int(expected.size())); // the cursor goes to the end
    }

    // Nothing is picked or typed before OK, so the answer must come from the initial date. The
    // typed text is already filled in although the calendar view is showing.
    void opensOnTheCalendarAndOkReturnsTheInitialDate()
    {
        Answer &a = fresh();
        auto *d = open(a);
        QVERIFY(d->showsCalendar());
        QCOMPARE(d->calendar()->selectedDate(), kInitial);
        QCOMPARE(d->headerText(), QStringLiteral("Wed, 25 Dec 2024"));
        QCOMPARE(d->typedText(), QStringLiteral("25/12/2024"));
        QCOMPARE(d->calendar()->minimumDate(), kFirst);
        QCOMPARE(d->calendar()->maximumDate(), kLast);
        // This is the full height of the grid, which fitsALowWindow() expects back once the window
        // is large again.
        QCOMPARE(d->calendar()->height(), 320);
        QCOMPARE(d->card()->width(), 360);
        QVERIFY(showsText(d, QStringLiteral("SELECT DATE")));
        screenshotWithDialogs(h->window(), QStringLiteral("datepicker_calendar"));
        QVERIFY(clickButton(d, QStringLiteral("OK")));
        QCOMPARE(a.calls, 1);
        QCOMPARE(a.date, std::optional<QDate>(kInitial));
    }

    void typingDigitsAddsSlashes()
    {
        Answer &a = fresh();
        auto *d = open(a);
        typeView(d);
        QVERIFY(waitUntil([&] { return d->field()->hasFocus(); }));
        // The header depends on the view: the typed view repeats the text as dd/mm/yyyy, the
        // calendar view writes "Wed, 25 Dec 2024".
        QCOMPARE(d->headerText(), QStringLiteral("25/12/2024"));
        retype(d, QStringLiteral("25122024"));
        QCOMPARE(d->typedText(), QStringLiteral("25/12/2024"));
        // The formatter lets a deletion stand, so one Backspace takes exactly the last digit. The
        // 5 typed next makes the text longer and is regrouped into 25/12/2025.
        QTest::keyClick(d->field(), Qt::Key_Backspace);
        QCOMPARE(d->typedText(), QStringLiteral("25/12/202"));
        QTest::keyClick(d->field(), Qt::Key_5);
        QCOMPARE(d->typedText(), QStringLiteral("25/12/2025"));
        QTest::keyClick(d->field(), Qt::Key_7); // nothing beyond ten characters
        QCOMPARE(d->typedText(), QStringLiteral("25/12/2025"));
        retype(d, QString());
        QVERIFY(d->typedText().isEmpty());
        QVERIFY(d->field()->placeholderText() == QStringLiteral("dd/mm/yyyy"));
    }

    // The row names show the text after formatting, the values are the digits typed.
    void invalidTypedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("31/04/2024") << "31042024";
        QTest::newRow("00/05/2024") << "00052024";
        QTest::newRow("12/13/2024") << "12132024";
        // Becomes 12/03/20, eight characters, so a two-digit year is refused and not completed.
        QTest::newRow("too short") << "120320";
    }
    void invalidTypedDates()
    {
        QFETCH(QString, typed);
        Answer &a = fresh();
        auto *d = open(a);
        typeView(d);
        retype(d, typed);
        QVERIFY(clickButton(d, QStringLiteral("OK")));
        QCOMPARE(d->errorText(), QStringLiteral("Enter a valid date (dd/mm/yyyy)"));
        // A refused OK must neither close the dialog nor call the callback, so the user can
        // correct the text.
        QVERIFY(d->isVisible());
        QCOMPARE(a.calls, 0);
        QVERIFY(showsText(d, QStringLiteral("Enter a valid date (dd/mm/yyyy)")));
        // Typing again removes the message.
        QTest::keyClick(d->field(), Qt::Key_Backspace);
        QVERIFY(d->errorText().isEmpty());
        QVERIFY(!showsText(d, QStringLiteral("Enter a valid date (dd/mm/yyyy)")));
    }

    void digitDeletedInsideIsInvalid()
    {
        Answer &a = fresh();
        auto *d = open(a);
        typeView(d);
        retype(d, QStringLiteral("11012024"));
        // The cursor stands behind the first digit, so Backspace takes the leading 1 out of
        // 11/01/2024. The nine characters left stay as they are and fail the ten-character rule.
        d->field()->setCursorPosition(1);
        QTest::keyClick(d->field(), Qt::Key_Backspace);
        QCOMPARE(d->typedText(), QStringLiteral("1/01/2024"));
        QTest::keyClick(d->field(), Qt::Key_Return); // Enter validates too
        QCOMPARE(d->errorText(), QStringLiteral("Enter a valid date (dd/mm/yyyy)"));
        QCOMPARE(a.calls, 0);
    }

    // 15/01/2025 is a real date after the last bound, so it gets the message naming the bounds and
    // not the one for an unreadable date. The header follows the typed text even though the date
    // is refused.
    void outOfBoundsTypedDate()
    {
        Answer &a = fresh();
        auto *d = open(a);
        typeView(d);
        retype(d, QStringLiteral("15012025"));
        QTest::keyClick(d->field(), Qt::Key_Return);
        QCOMPARE(d->errorText(), QStringLiteral("Date must be between 01/01/2024 and 31/12/2024"));
        QCOMPARE(d->headerText(), QStringLiteral("15/01/2025"));
        QCOMPARE(a.calls, 0);
        screenshotWithDialogs(h->window(), QStringLiteral("datepicker_typed_error"));
        retype(d, QStringLiteral("15012024"));
        QVERIFY(d->errorText().isEmpty());
        QTest::keyClick(d->field(), Qt::Key_Return);
        // One call in total: the Enter on the refused date did not count as an answer.
        QCOMPARE(a.calls, 1);
        QCOMPARE(a.date, std::optional<QDate>(QDate(2024, 1, 15)));
    }

    // A readable typed date outlives the switch back to the calendar and still decides what OK
    // does. Since 01/06/2030 is out of bounds, OK goes back to the typed view with the message,
    // although the calendar shows a valid day.
    void calendarOkNeverReturnsAnOutOfBoundsTypedDate()
    {
        Answer &a = fresh();
        auto *d = open(a);
        typeView(d);
        retype(d, QStringLiteral("01062030"));
        QTest::mouseClick(switchButton(d), Qt::LeftButton);
        QVERIFY(d->showsCalendar());
        QCOMPARE(d->typedText(), QStringLiteral("01/06/2030")); // the typed text stays
        QCOMPARE(d->calendar()->selectedDate(), kInitial);      // the calendar opens on the initial date
        QVERIFY(clickButton(d, QStringLiteral("OK")));
        QCOMPARE(a.calls, 0);
        QVERIFY(d->isVisible());
        QVERIFY(!d->showsCalendar());
        QCOMPARE(d->errorText(), QStringLiteral("Date must be between 01/01/2024 and 31/12/2024"));
    }

    // The counterpart of the test above: "3104" becomes 31/04, which cannot be read as a date, so
    // the typed text is passed over and OK returns the day the calendar shows.
    void calendarOkWithAnUnreadableTypedTextReturnsTheInitialDate()
    {
        Answer &a = fresh();
        auto *d = open(a);
        typeView(d);
        retype(d, QStringLiteral("3104"));
        QTest::mouseClick(switchButton(d), Qt::LeftButton);
        QVERIFY(clickButton(d, QStringLiteral("OK")));
        QCOMPARE(a.date, std::optional<QDate>(kInitial));
    }

    void pickingADay()
    {
        Answer &a = fresh();
        auto *d = open(a);
        // Setting the day from code stands in for a click on the grid; the typed text and the
        // header must both follow it.
        d->calendar()->setSelectedDate(QDate(2024, 3, 7));
        QCOMPARE(d->typedText(), QStringLiteral("07/03/2024"));
        QCOMPARE(d->headerText(), QStringLiteral("Thu, 07 Mar 2024")); // the header follows the pick
        QVERIFY(clickButton(d, QStringLiteral("OK")));
        QCOMPARE(a.date, std::optional<QDate>(QDate(2024, 3, 7)));
        // The calendar cannot select outside its bounds.
        Answer &b = fresh();
        auto *e = open(b);
        // The day lies before the first bound. The test asks only that the selection and the
        // answer stay within the bounds, not which day they fall on.
        e->calendar()->setSelectedDate(QDate(2023, 6, 1));
        QVERIFY(e->calendar()->selectedDate() >= kFirst);
        QVERIFY(clickButton(e, QStringLiteral("OK")));
        QVERIFY(b.date && *b.date >= kFirst && *b.date <= kLast);
    }

    void cancelInEitherView_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("calendar") << false;
        QTest::newRow("typed") << true;
    }
    void cancelInEitherView()
    {
        QFETCH(bool, typed);
        Answer &a = fresh();
        auto *d = open(a);
        if (typed)
            typeView(d);
        QVERIFY(clickButton(d, QStringLiteral("CANCEL")));
        // The count is needed beside the empty date, because a dialog that never answered would
        // leave the date empty too.
        QCOMPARE(a.calls, 1);
        QVERIFY(!a.date);
        // The dialog object goes away some time after it has answered, so the test waits for it to
        // leave the window's children.
        QVERIFY(waitUntil([&] { return h->window()->findChildren<AutoFormatDatePickerDialog *>().isEmpty(); }));
    }

    // A tap on the barrier does not close it; Escape is the keyboard's CANCEL.
    void barrierDoesNotCloseEscapeCancels_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("calendar view") << false;
        QTest::newRow("typed view") << true;
    }
    void barrierDoesNotCloseEscapeCancels()
    {
        QFETCH(bool, typed);
        Answer &a = fresh();
        // The QPointer turns null when the dialog is destroyed, which is what the wait at the end
        // looks for.
        QPointer<AutoFormatDatePickerDialog> d = open(a);
        if (typed)
            typeView(d);
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        // Lets queued events run, so that a close merely posted by the click would show up in the
        // checks below.
        QCoreApplication::processEvents();
        QVERIFY(d->isVisible());
        QCOMPARE(a.calls, 0);
        // In the typed view the key goes to the line edit, as it would for a user with the cursor
        // there, so the field must not swallow Escape.
        QTest::keyClick(typed ? static_cast<QWidget *>(d->field()) : static_cast<QWidget *>(d), Qt::Key_Escape);
        QCOMPARE(a.calls, 1);
        QVERIFY(!a.date);
        QVERIFY(waitUntil([&] { return !d; }));
    }

    // The bounds are days: a first bound later than midnight (the purchase
    // form's "now minus 24 hours") keeps its own day, in both views.
    void firstBoundWithATimeKeepsItsDay_data()
    {
        QTest::addColumn<QTime>("firstTime");
        QTest::newRow("09:00") << QTime(9, 0);
        QTest::newRow("one minute before midnight") << QTime(23, 59);
    }
    void firstBoundWithATimeKeepsItsDay()
    {
        QFETCH(QTime, firstTime);
        Answer &a = fresh();
        // Calls the QDateTime version of the function directly, since open() takes plain dates.
        auto *d = showAutoFormatDatePicker(page, QDateTime(QDate(2024, 1, 10), firstTime), QDateTime(QDate(2024, 1, 20), QTime(0, 0)),
                                           QDateTime(QDate(2024, 1, 31), QTime(18, 0)), [&a](std::optional<QDate> r) {
                                               ++a.calls;
                                               a.date = r;
                                           });
        QCOMPARE(d->calendar()->minimumDate(), QDate(2024, 1, 10));
        // Only the day counts: taken as a moment, 10 January at midnight would lie before a first
        // bound of 10 January 09:00 and be refused.
        QVERIFY(d->withinBounds(QDate(2024, 1, 10)));
        QVERIFY(!d->withinBounds(QDate(2024, 1, 9)));
        typeView(d);
        retype(d, QStringLiteral("09012024"));
        QTest::keyClick(d->field(), Qt::Key_Return);
        QCOMPARE(d->errorText(), QStringLiteral("Date must be between 10/01/2024 and 31/01/2024"));
        retype(d, QStringLiteral("10012024")); // the first bound's own day is in
        QTest::keyClick(d->field(), Qt::Key_Return);
        QCOMPARE(a.date, std::optional<QDate>(QDate(2024, 1, 10)));
    }

    // The keyboard alone: Enter on the button that opens the picker puts the
    // keys on the month grid, the arrows move the day and the header with it,
    // digits do nothing there (no month-first editor pops up), Enter takes the
    // day; in both pickers.
    void keyboardOnTheCalendar_data()
    {
        QTest::addColumn<bool>("calendarOnly");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("header");
        const QList<int> right{Qt::Key_Right}, upLeft{Qt::Key_Up, Qt::Key_Left};
        const QList<int> digits{Qt::Key_2, Qt::Key_7, Qt::Key_Left};
        QTest::newRow("picker: Right") << false << right << QDate(2024, 12, 26) << "Thu, 26 Dec 2024";
        // Up goes back a week, from the 25th to the 18th, and Left one more day to the 17th.
        QTest::newRow("picker: Up, Left") << false << upLeft << QDate(2024, 12, 17) << "Tue, 17 Dec 2024";
        // The digits must leave the 25th selected, so Left alone leads to the 24th.
        // QCalendarWidget can open a date editor of its own when digits are typed, which is what
        // this row guards against.
        QTest::newRow("picker: digits, Left") << false << digits << QDate(2024, 12, 24) << "Tue, 24 Dec 2024";
        // A week after the 25th would be 1 January 2025, past the last bound; the selection has to
        // end on the 31st and Right must not carry it further.
        QTest::newRow("picker: Right at the last bound") << false << QList<int>{Qt::Key_Down, Qt::Key_Right}
                                                         << QDate(2024, 12, 31) << "Tue, 31 Dec 2024";
        QTest::newRow("calendar: Right") << true << right << QDate(2024, 12, 26) << "Thu, 26 Dec 2024";
        QTest::newRow("calendar: digits, Left") << true << digits << QDate(2024, 12, 24) << "Tue, 24 Dec 2024";
    }
    void keyboardOnTheCalendar()
    {
        QFETCH(bool, calendarOnly);
        QFETCH(QList<int>, keys);
        QFETCH(QDate, expected);
        QFETCH(QString, header);
        Answer &a = fresh();
        QPointer<AutoFormatDatePickerDialog> d;
        auto *opener = new QPushButton(QStringLiteral("Select Date"), page);
        opener->show();
        // The lambda uses locals of this test by reference, which holds because the button is
        // pressed while the function is still running. The answer is held by reference too, but
        // lives in the list.
        connect(opener, &QPushButton::clicked, page, [&, this] {
            auto done = [&a](std::optional<QDate> r) {
                ++a.calls;
                a.date = r;
            };
            if (calendarOnly)
                d = CalendarDateDialog::show(page, kFirst, kInitial, kLast, done);
            else
                d = showAutoFormatDatePicker(page, kFirst, kInitial, kLast, done);
        });
        // A widget reports focus only while its window is the active one, so the window is
        // activated before the button gets the focus.
        QApplication::setActiveWindow(h->window());
        opener->setFocus(Qt::TabFocusReason);
        QVERIFY(opener->hasFocus());
        QTest::keyClick(opener, Qt::Key_Return);
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // The focus sits on a child inside the calendar widget and not on the calendar itself,
        // hence the ancestor check. It may arrive after the window is exposed, so the test waits.
        QVERIFY(waitUntil([&] { return d->calendar()->isAncestorOf(QApplication::focusWidget()); }));
        QCOMPARE(d->headerText(), QStringLiteral("Wed, 25 Dec 2024"));
        // Snapshot taken before any key is sent; a widget that is visible later but not in this
        // list was popped up by the keys, and the loop below fails with its class name.
        const QList<QWidget *> before = d->findChildren<QWidget *>();
        for (int key : std::as_const(keys))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(d->calendar()->selectedDate(), expected);
        QCOMPARE(d->headerText(), header);
        for (QWidget *w : d->findChildren<QWidget *>())
            QVERIFY2(before.contains(w) || !w->isVisible(), qPrintable(w->metaObject()->className()));
        screenshotWithDialogs(h->window(), QStringLiteral("datepicker_keyboard"));
        QCOMPARE(a.calls, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(a.calls, 1);
        QCOMPARE(a.date, std::optional<QDate>(expected));
    }

    // In the window a scale of 2 leaves (800 x 470) the month grid gets
    // lower: the header and both buttons stay inside the window; back in a
    // large window it has its own height again.
    void fitsALowWindow()
    {
        Answer &a = fresh();
        // Without this a minimum size of the window could stop it from shrinking to 470 pixels in
        // height.
        h->window()->setMinimumSize(0, 0);
        h->window()->resize(800, 470);
        auto *d = open(a);
        // The dialog takes on the window's size, possibly a little later, so the sizes are polled
        // before the geometry is checked.
        QTRY_COMPARE(d->size(), QSize(800, 470));
        QVERIFY(d->calendar()->height() < 320);
        QVERIFY(d->rect().contains(d->card()->geometry()));
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->isVisible())
                QVERIFY2(d->rect().contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size())), qPrintable(b->text()));
        screenshotWithDialogs(h->window(), QStringLiteral("datepicker_low_window"));
        h->window()->resize(1280, 800);
        QTRY_COMPARE(d->calendar()->height(), 320);
        QVERIFY(clickButton(d, QStringLiteral("OK")));
        QCOMPARE(a.date, std::optional<QDate>(kInitial));
    }

    // 5 May 2026 is after the last bound, so the picker starts on 31/12/2024, and OK without a
    // pick returns that day.
    void initialDateOutsideTheBoundsIsKeptInside()
    {
        Answer &a = fresh();
        auto *d = open(a, kFirst, QDate(2026, 5, 5), kLast);
        QCOMPARE(d->initialDate(), kLast);
        QVERIFY(clickButton(d, QStringLiteral("OK")));
        QCOMPARE(a.date, std::optional<QDate>(kLast));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file
// and not in a header.
ORVANE_TEST_MAIN(TstDatePicker)
#include "tst_datepicker.moc"
