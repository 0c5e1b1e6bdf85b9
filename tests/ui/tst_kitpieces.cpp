// Small shared pieces: the time picker, the calendar-only date dialog, the
// search debounce, the progress ring, the mail link, the status marks, the
// title bar, the header bars of the pages and the viewers and the tappable frame.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/CalendarDateDialog.h"
#include "ui/FocusRing.h"
#include "ui/HeaderBar.h"
#include "ui/Marks.h"
#include "ui/ProgressRing.h"
#include "ui/SearchDebounce.h"
#include "ui/Seams.h"
#include "ui/TapFrame.h"
#include "ui/TimePicker.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/kit/LinkText.h"
#include "ui/kit/TabStrip.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

using ShapeMaker = std::function<QWidget *(QWidget *host)>;
using ShapePoints = QList<QPair<QPoint, orvane::ui::Role>>;
// Test columns travel through Qt's meta-type system, so both types are declared to it. The aliases
// are needed as well: the comma inside QList<QPair<...>> would split the type into two arguments
// of this macro and of QFETCH.
Q_DECLARE_METATYPE(ShapeMaker)
Q_DECLARE_METATYPE(ShapePoints)

class TstKitPieces : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;

private Q_SLOTS:
    // Runs once before the first test, so all tests share this one harness. Whatever a test leaves
    // on it has to be undone by init().
    void initTestCase() { h = std::make_unique<ScreenHarness>(); }
    void init()
    {
        // Qt Test calls init() before every test function and again before every data row, so a
        // row cannot rely on a page or dialog of the row before it. The plain label stands as the
        // screen for tests that show no page of their own, such as the dialog tests.
        h->reset();
        closeAllDialogs();
        h->show(new QLabel(QStringLiteral("screen")));
    }

    // ---- tab strip ----

    // Every tab is reached by Tab (an exclusive button group would keep the
    // others out of the chain), a click chooses one and says so once, and the
    // chosen tab's look is its checked state.
    void tabStrip()
    {
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        auto *before = new QPushButton(QStringLiteral("Before"), page);
        // Three tabs let the test choose the last one and then the middle one, both different from
        // the tab 0 that a new strip starts on.
        auto *tabs = new ui::TabStrip({QStringLiteral("Monthly"), QStringLiteral("Yearly"), QStringLiteral("Custom")},
                                      ui::TabStyle::boxed(), page);
        lay->addWidget(before);
        lay->addWidget(tabs);
        h->show(page);
        // The spy is in place before the focus walk, so the count of 1 after the first click also
        // proves that moving focus over the tabs chose nothing.
        QSignalSpy changed(tabs, &ui::TabStrip::currentChanged);
        QCOMPARE(tabs->current(), 0);
        before->setFocus();
        // The key goes to whatever has the focus now, starting from the button before the strip.
        // Step i must land on tab i, so a skipped or unreachable tab fails at once.
        for (int i = 0; i < tabs->count(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), tabs->tab(i));
        }
        QTest::mouseClick(tabs->tab(2), Qt::LeftButton);
        QCOMPARE(tabs->current(), 2);
        QVERIFY(tabs->tab(2)->isChecked() && !tabs->tab(0)->isChecked());
        QCOMPARE(changed.count(), 1);
        QTest::mouseClick(tabs->tab(2), Qt::LeftButton); // choosing the chosen tab keeps it
        QVERIFY(tabs->tab(2)->isChecked());
        QCOMPARE(changed.count(), 1);
        // A choice made by code moves the strip from tab 2 to tab 1 without a signal: the count
        // stays at 1. Callers can therefore set the current tab from their own state without being
        // called back.
        tabs->setCurrent(1);
        QCOMPARE(tabs->current(), 1);
        QCOMPARE(changed.count(), 1);
        screenshot(h->window(), QStringLiteral("kit_tabstrip"));
    }

    // A strip drawn as a card keeps its tabs inside the outline, and a strip
    // can show no tab chosen (a list whose kind is none of its tabs).
    void tabStripFramedAndNoneChosen()
    {
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        auto *tabs = new ui::TabStrip({QStringLiteral("Transit"), QStringLiteral("Rental")}, ui::TabStyle::boxed(), page);
        tabs->setObjectName(QStringLiteral("framedTabs"));
        // Square corners and a 2 px outline make columns 0 and 1 pure outline colour at any
        // height, which the two pixel checks below depend on.
        tabs->setFrame(ui::CardFrame::Shape().corners(0).noFillRule().outlined(ui::Role::Danger, 2));
        // This margin comes on top of the outline's width. Without the 1 px here the first tab
        // would start at (2, 2), directly against the outline.
        tabs->row()->setContentsMargins(1, 1, 1, 1);
        // With a height of 40, the y of 20 sampled below is the middle of the left edge.
        tabs->setFixedSize(200, 40);
        for (int i = 0; i < tabs->count(); ++i)
            tabs->tab(i)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        lay->addWidget(tabs);
        h->show(page);
        // 2 px of outline plus 1 px of row margin puts the first tab at 3 in both directions,
        // clear of the outline.
        QCOMPARE(tabs->tab(0)->geometry().topLeft(), QPoint(3, 3));
        const QImage shot = tabs->grab().toImage();
        QCOMPARE(shot.pixelColor(0, 20), ui::Theme::color(ui::Role::Danger));
        QCOMPARE(shot.pixelColor(1, 20), ui::Theme::color(ui::Role::Danger));
        // Counts over both setCurrent calls and the click that follow. The final count of 1
        // belongs to the click, so neither clearing the choice nor asking for a missing tab is
        // announced.
        QSignalSpy changed(tabs, &ui::TabStrip::currentChanged);
        tabs->setCurrent(-1);
        QCOMPARE(tabs->current(), -1);
        QVERIFY(!tabs->tab(0)->isChecked() && !tabs->tab(1)->isChecked());
        tabs->setCurrent(5); // no such tab: nothing changes
        QCOMPARE(tabs->current(), -1);
        // Choosing must also work from the state with no tab chosen, where there is no earlier tab
        // to uncheck.
        QTest::mouseClick(tabs->tab(1), Qt::LeftButton);
        QCOMPARE(tabs->current(), 1);
        QVERIFY(tabs->tab(1)->isChecked() && !tabs->tab(0)->isChecked());
        QCOMPARE(changed.count(), 1);
    }

    // A tab of two lines: a caption over a figure, in the idle ink until it is
    // chosen; a click on a line is the tab's, and the figure is told after the caption.
    void tabStripTwoLines()
    {
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        ui::TabStyle style;
        style.idle = ui::Look().fill(ui::Role::SoftTint);
        style.selected = ui::Look().fill(ui::Role::Primary);
        auto *tabs = new ui::TabStrip({QStringLiteral("Total Sold"), QStringLiteral("Registered")}, style, page);
        // The last argument is the ink a tab's two lines wear while it is not chosen. The tabs get
        // different inks, Ink and Success, so the checks below can tell whose colour was applied.
        tabs->setTwoLines(0, {14, 600}, {16, 700}, ui::Role::Ink);
        tabs->setTwoLines(1, {14, 600}, {16, 700}, ui::Role::Success);
        tabs->setFigure(1, QStringLiteral("14"));
        lay->addWidget(tabs);
        h->show(page);
        // The button's own text is empty because the two lines show the words. A screen reader
        // would then have nothing to read, so the caption is given as the accessible name and the
        // figure as the description.
        QCOMPARE(tabs->tab(1)->text(), QString());
        QCOMPARE(tabs->tab(1)->accessibleName(), QStringLiteral("Registered"));
        QCOMPARE(tabs->tab(1)->accessibleDescription(), QStringLiteral("14"));
        QCOMPARE(tabs->line(1, 0)->fullText(), QStringLiteral("Registered"));
        QCOMPARE(tabs->line(1, 1)->fullText(), QStringLiteral("14"));
        // line() answers null for a line beyond the second and for a tab that does not exist, so
        // callers can test the pointer instead of the range.
        QVERIFY(!tabs->line(1, 2) && !tabs->line(5, 0));
        // Tab 0 is chosen from the start and so wears the chosen ink, although its idle ink is
        // Ink. Tab 1 still shows its own Success.
        QCOMPARE(tabs->line(0, 0)->style().color, ui::Theme::color(ui::Role::OnPrimary));
        QCOMPARE(tabs->line(1, 1)->style().color, ui::Theme::color(ui::Role::Success));
        QSignalSpy changed(tabs, &ui::TabStrip::currentChanged);
        // The click is sent to the line lying on the tab, not to the tab. It has to reach the tab
        // and count once; a line that kept the click would leave the count at 0.
        QTest::mouseClick(tabs->line(1, 1), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tabs->current(), 1);
        // The choice moved from tab 0 to tab 1, so both must be recoloured: the new one to the
        // chosen ink, the old one back to its idle ink.
        QCOMPARE(tabs->line(1, 0)->style().color, ui::Theme::color(ui::Role::OnPrimary));
        QCOMPARE(tabs->line(0, 1)->style().color, ui::Theme::color(ui::Role::Ink));
        // With no tab chosen, tab 1 must fall back to Success as well. Recolouring just the newly
        // chosen tab would miss this case.
        tabs->setCurrent(-1);
        QCOMPARE(tabs->line(1, 1)->style().color, ui::Theme::color(ui::Role::Success));
    }

    // ---- the kit's shapes ----

    // Each shape the kit offers in place of a hand-made look draws what it
    // says: seen on a host of a known colour, the named pixels have the named
    // roles (an unknown property in the look would leave the style's own).
    // A point's negative coordinate counts from the right or bottom edge.
    void kitShapes_data()
    {
        using Maker = ShapeMaker;
        using Points = ShapePoints;
        // Each row carries a function instead of a widget because the host it needs as parent is
        // built later, in kitShapes(), once for every row.
        QTest::addColumn<Maker>("make");
        QTest::addColumn<Role>("host");
        QTest::addColumn<Points>("points");
        QTest::addColumn<bool>("gapsInTopEdge");   // a dashed outline
        QTest::addColumn<int>("captionStartsBefore"); // x the caption's first pixel lies left of (-1: any)
        // Fixes the size the points are written for: in 120 by 36, x = 60 is the middle of the top
        // edge and y = 18 the middle of the left edge, both away from rounded corners.
        const auto sized = [](QWidget *w) {
            w->setFixedSize(120, 36);
            return w;
        };
        // The host is Primary, so a Primary pixel at (4, 18) means the inside is see-through, and
        // one at (0, 0) means the outline rounds the corner instead of filling it.
        QTest::newRow("bar button: no fill, outline and caption on the bar")
            << Maker([=](QWidget *host) { return sized(new BarButton(QStringLiteral("Share"), host)); }) << Role::Primary
            << Points{{{0, 18}, Role::OnPrimary}, {{4, 18}, Role::Primary}, {{60, 0}, Role::OnPrimary}, {{0, 0}, Role::Primary}}
            << false << -1;
        // Column 1 is the second pixel of the outline and column 3 lies inside it, so a 1 px
        // outline fails the first point and a 4 px one the second.
        QTest::newRow("outline of 2 px")
            << Maker([=](QWidget *host) {
                   return sized(new OutlinedButton(QStringLiteral("Save"), host, {},
                                                   ButtonShape().corners(0).outlined(Role::Danger, 2)));
               })
            << Role::Surface << Points{{{1, 18}, Role::Danger}, {{3, 18}, Role::Card}} << false << -1;
        // The four numbers are top corners first, then bottom corners. With 0, 0, 12, 12 both top
        // corner pixels are filled, while both bottom ones show the host behind the curve.
        QTest::newRow("corners each their own")
            << Maker([=](QWidget *host) {
                   return sized(new PrimaryButton(QStringLiteral("Go"), host, {}, ButtonShape().cornersEach(0, 0, 12, 12)));
               })
            << Role::Surface
            << Points{{{0, 0}, Role::Primary}, {{-1, 0}, Role::Primary}, {{0, -1}, Role::Surface}, {{-1, -1}, Role::Surface}}
            << false << -1;
        // The one point, (60, 3), is just inside the 2 px outline and shows the fill. The outline
        // itself is judged by the scan of the top edge, since where a dash or a gap falls is not
        // fixed.
        QTest::newRow("dashed outline")
            << Maker([=](QWidget *host) {
                   return sized(new OutlinedButton(QStringLiteral("Add"), host, {},
                                                   ButtonShape().corners(0).outlined(Role::Danger, 2).dashed()));
               })
            << Role::Surface << Points{{{60, 18 - 15}, Role::Card}} << true << -1;
        QTest::newRow("checked fill")
            << Maker([=](QWidget *host) {
                   auto *b = new PrimaryButton(QStringLiteral("Day"), host, {},
                                               ButtonShape().corners(0).whenChecked(Role::Danger, Role::OnPrimary));
                   // Must come before setChecked(): a button that is not checkable ignores being
                   // checked, and the row would then see the plain fill.
                   b->setCheckable(true);
                   b->setChecked(true);
                   return sized(b);
               })
            << Role::Surface << Points{{{4, 4}, Role::Danger}} << false << -1;
        // (60, 0) has the rule and (60, 1) already the fill, so the rule is exactly 1 px. (0, 18)
        // shows that the left edge got none.
        QTest::newRow("a rule along the top only")
            << Maker([=](QWidget *host) {
                   return sized(new PrimaryButton(QStringLiteral("Done"), host, {},
                                                  ButtonShape().corners(0).edge(QStringLiteral("top"), 1, Role::Danger)));
               })
            << Role::Surface << Points{{{60, 0}, Role::Danger}, {{60, 1}, Role::Primary}, {{0, 18}, Role::Primary}} << false << -1;
        // The point at -4 is x = 196 of 200, where the host must show through. The caption's first
        // pixel must come before x = 12.
        QTest::newRow("link button: no fill, caption at the left")
            << Maker([=](QWidget *host) {
                   auto *b = new LinkButton(QStringLiteral("View all"), host, {},
                                            LinkButton::defaultShape().alignLeft().caption(14));
                   // Much wider than the caption needs, so that a centred caption would start far
                   // to the right of x = 12 and be caught.
                   b->setFixedSize(200, 30);
                   return b;
               })
            << Role::Surface << Points{{{-4, 15}, Role::Surface}} << false << 12;
        // No icon is set, so nothing at all should be drawn: the middle and the corner must both
        // be the host's colour. A frame or panel of the style's own would show at one of them.
        QTest::newRow("tool button: nothing but its icon")
            << Maker([=](QWidget *host) {
                   auto *b = new QToolButton(host);
                   setLook(b, toolButtonLook());
                   b->setFixedSize(40, 40);
                   return b;
               })
            << Role::Primary << Points{{{20, 20}, Role::Primary}, {{0, 0}, Role::Primary}} << false << -1;
        // (60, -1) is the bottom row, y = 35 of 36. The top and left edges show the card's fill,
        // so naming one edge takes the outline off the others.
        QTest::newRow("card with a bottom rule only")
            << Maker([=](QWidget *host) {
                   return sized(new CardFrame(QStringLiteral("ruled"),
                                              CardFrame::Shape().corners(0).outlined(Role::Danger).edge(QStringLiteral("bottom")),
                                              host));
               })
            << Role::Surface << Points{{{60, -1}, Role::Danger}, {{60, 0}, Role::Card}, {{0, 18}, Role::Card}} << false << -1;
        // The reverse of the button row with its own corners: here the top is round and the bottom
        // square, checked on a card because it has a shape type of its own.
        QTest::newRow("card with its top corners round")
            << Maker([=](QWidget *host) {
                   return sized(new CardFrame(QStringLiteral("tab"), CardFrame::Shape().cornersEach(10, 10, 0, 0).noBorder(), host));
               })
            << Role::Surface << Points{{{0, 0}, Role::Surface}, {{0, -1}, Role::Card}, {{-1, -1}, Role::Card}} << false << -1;
    }
    // Builds the row's widget in the middle of a coloured page, takes one picture of the whole
    // page and reads the pixels from it. The two optional scans, for dashes and for the caption's
    // start, use the same picture.
    void kitShapes()
    {
        using Maker = ShapeMaker;
        using Points = ShapePoints;
        QFETCH(Maker, make);
        QFETCH(Role, host);
        QFETCH(Points, points);
        QFETCH(bool, gapsInTopEdge);
        QFETCH(int, captionStartsBefore);
        auto *page = new QFrame;
        // The name has to match the selector in the look below. It limits the fill to the page; a
        // rule without it could reach the widget under test and colour it too.
        page->setObjectName(QStringLiteral("shapeHost"));
        setLook(page, Look(QStringLiteral("#shapeHost")).fill(host));
        auto *lay = new QVBoxLayout(page);
        QWidget *w = make(page);
        // Centring keeps the widget at its fixed size with the host visible around it, instead of
        // stretching it over the page.
        lay->addWidget(w, 0, Qt::AlignCenter);
        h->show(page);
        QVERIFY(QTest::qWaitForWindowExposed(page->window()));
        // The page is grabbed, not the widget, so that see-through parts and rounded corners show
        // the host's colour, which the points compare against.
        const QImage shot = page->grab().toImage();
        const QRect r = w->geometry();
        // Turns a point of the widget into one of the page. QRect::right() is the last column
        // inside, hence the + 1: in a widget 120 wide, -1 gives left + 119, the last column, and
        // -4 in one 200 wide gives left + 196.
        const auto at = [&](QPoint p) {
            return QPoint(p.x() < 0 ? r.right() + 1 + p.x() : r.left() + p.x(), p.y() < 0 ? r.bottom() + 1 + p.y() : r.top() + p.y());
        };
        // The message names the point, the colour found and the role expected, since one row
        // checks several points and the row's name alone would not tell which failed.
        for (const auto &[point, role] : points)
            QVERIFY2(shot.pixelColor(at(point)) == Theme::color(role),
                     qPrintable(QStringLiteral("(%1,%2) is %3, not %4")
                                    .arg(point.x()).arg(point.y()).arg(shot.pixelColor(at(point)).name(), Theme::name(role))));
        if (gapsInTopEdge) {
            int marked = 0, gaps = 0;
            // Walks the top row of pixels, leaving out 8 at each end to stay clear of the corners.
            // A pixel in the host's colour is a gap, any other is marked. A solid outline gives no
            // gaps and an undrawn widget no marks, so both counts must be above 0.
            for (int x = 8; x < r.width() - 8; ++x)
                (shot.pixelColor(at(QPoint(x, 0))) == Theme::color(host) ? gaps : marked) += 1;
            QVERIFY2(marked > 0 && gaps > 0, qPrintable(QStringLiteral("%1 marked, %2 gaps").arg(marked).arg(gaps)));
        }
        if (captionStartsBefore >= 0) {
            int first = -1;
            // Goes column by column from the left, so the first pixel that differs from the host
            // gives the caption's left end. The break leaves only the inner loop; the outer one
            // stops through its own test of first.
            for (int x = 0; x < r.width() && first < 0; ++x)
                for (int y = 0; y < r.height(); ++y)
                    if (shot.pixelColor(at(QPoint(x, y))) != Theme::color(host)) {
                        first = x;
                        break;
                    }
            // A first of -1 means that nothing was drawn. It is refused separately because it
            // would otherwise pass as being left of the limit.
            QVERIFY2(first >= 0 && first < captionStartsBefore, qPrintable(QString::number(first)));
        }
    }

    // A caption written in the look is the button's font once it is polished,
    // over the font a parent's rule would give it.
    void captionInTheLook()
    {
        auto *page = new QWidget;
        // A rule for the type QPushButton on the parent reaches every push button below it. The
        // size of 20 differs from the button's own 15, so the result shows which of the two won.
        setLook(page, Look(QStringLiteral("QPushButton")).font(20));
        auto *lay = new QVBoxLayout(page);
        auto *b = new QPushButton(QStringLiteral("Reserve"), page);
        setLook(b, PrimaryButton::look(ButtonShape().caption(15, Theme::Weight::SemiBold)));
        lay->addWidget(b);
        h->show(page);
        // A font from a style sheet is put on the widget when it is polished, so the font is read
        // after that has surely happened.
        b->ensurePolished();
        QCOMPARE(b->font().pixelSize(), 15);
        QCOMPARE(b->font().weight(), QFont::DemiBold);
    }

    // A link text is a tappable control of the ring: Tab reaches it, Enter
    // and a click open it once each, and a screen reader hears a link with
    // its text (also after the text changed) and can press it.
    void linkText()
    {
        ui::FocusRing::install();
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        auto *before = new QPushButton(QStringLiteral("Before"), page);
        auto *link = new ui::LinkText(QStringLiteral("View All"), page);
        lay->addWidget(before);
        lay->addWidget(link);
        h->show(page);
        // One spy counts all three ways of opening the link: the key makes it 1, the click 2 and
        // the screen reader's press 3. A way that fired twice would break the next count.
        QSignalSpy opened(link, &ui::LinkText::clicked);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(opened.count(), 1);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened.count(), 2);
        // Changed before the accessible interface is asked for its name, so a name still holding
        // the first text, \"View All\", would fail.
        link->setText(QStringLiteral("View More"));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(link);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Link);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("View More"));
        QVERIFY(a->actionInterface());
        // Presses the link as a screen reader does, through the action interface and without any
        // key or mouse event.
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened.count(), 3);
    }

    // ---- time picker ----

    void timeOfDayText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        // The hour is written without a leading zero but the minute always with two digits, so
        // 9:05 rather than 09:05 or 9:5.
        QTest::newRow("morning") << QTime(9, 5) << "9:05 AM";
        // Hours 0 and 12 both read as 12 and differ only in AM and PM; a plain remainder by 12
        // would show them as 0.
        QTest::newRow("just after midnight") << QTime(0, 30) << "12:30 AM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
        QTest::newRow("afternoon") << QTime(13, 7) << "1:07 PM";
        // Seconds are dropped, not rounded: 23:59:59 stays 11:59 PM and does not become midnight.
        QTest::newRow("last minute") << QTime(23, 59, 59) << "11:59 PM";
        QTest::newRow("invalid") << QTime() << "";
    }
    void timeOfDayText()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(TimePicker::timeOfDayText(time), text);
    }

    // Opens the picker on an afternoon time, changes it by typing, by the day period and by an
    // arrow key, and checks after each step that time() and the headline agree. OK must then give
    // the last state exactly once.
    void timePicker()
    {
        std::optional<QTime> answer;
        int answers = 0;
        // The callback writes to locals of this function, and the QPointer turns null when the
        // dialog is deleted. The test waits for that before it ends.
        QPointer<TimePicker> d = TimePicker::show(h->window(), QTime(13, 7, 42), [&](std::optional<QTime> t) {
            answer = t;
            ++answers;
        });
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        // 13:07 is split into hour 1 and PM. The minute is compared as text because its value of 7
        // would not show the leading zero.
        QCOMPARE(d->hourField()->value(), 1);
        QCOMPARE(d->minuteField()->text(), QStringLiteral("07"));
        QCOMPARE(d->headlineText(), QStringLiteral("1:07 PM"));
        // Typing into the fields, then the day period.
        d->hourField()->selectAll();
        // selectAll() before typing makes the digits replace the old number; otherwise they would
        // be added to the 1 already there.
        QTest::keyClicks(d->hourField(), QStringLiteral("12"));
        d->minuteField()->selectAll();
        QTest::keyClicks(d->minuteField(), QStringLiteral("0"));
        QVERIFY(d->press(QStringLiteral("AM")));
        // 12 with AM is hour 0. The 42 seconds of the starting time are gone too: QTime(0, 0) has
        // none, and the comparison is exact.
        QCOMPARE(d->time(), QTime(0, 0));
        QCOMPARE(d->headlineText(), QStringLiteral("12:00 AM"));
        QTest::keyClick(d->minuteField(), Qt::Key_Down); // wraps below 00
        // The minute goes from 00 to 59 and leaves the hour alone: the result is 0:59, not 23:59.
        QCOMPARE(d->time(), QTime(0, 59));
        QTest::qWait(30);
        screenshotWithDialogs(h->window(), QStringLiteral("time_picker"));
        QVERIFY(d->press(QStringLiteral("OK")));
        // Waits until the dialog is deleted, not just answered, so that a second answer given
        // while closing would still be counted below.
        QVERIFY(waitUntil([&] { return !d; }));
        QCOMPARE(answers, 1);
        QCOMPARE(answer, std::optional<QTime>(QTime(0, 59)));
    }

    void timePickerCancels_data()
    {
        QTest::addColumn<QString>("how");
        // The text of this row is also the caption handed to press(); the other two rows are just
        // names for the branches.
        QTest::newRow("CANCEL") << "CANCEL";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("outside") << "outside";
    }
    void timePickerCancels()
    {
        QFETCH(QString, how);
        bool called = false;
        // Starts with a valid time, so the empty answer checked at the end can only have come from
        // the callback.
        std::optional<QTime> answer = QTime(1, 1);
        QPointer<TimePicker> d = TimePicker::show(h->window(), QTime(8, 0), [&](std::optional<QTime> t) {
            called = true;
            answer = t;
        });
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        // The click outside is sent to the dialog widget itself at (4, 4), near its top left
        // corner: the widget covers more than the visible picker, and a press on that surrounding
        // area cancels.
        if (how == QLatin1String("CANCEL"))
            QVERIFY(d->press(how));
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(waitUntil([&] { return called; }));
        QVERIFY(!answer);
    }

    // ---- calendar-only date dialog ----

    void calendarDateDialog()
    {
        // A fixed day instead of the real one keeps the weekday names and the limits below the
        // same on every run. It serves as the first day that can be picked.
        const QDate today(2025, 3, 5);
        std::optional<QDate> answer;
        bool called = false;
        // The dates are the first day allowed, the day shown at the start and the last day
        // allowed, as the checks of the header and of the calendar's limits confirm.
        QPointer<CalendarDateDialog> d = CalendarDateDialog::show(h->window(), today, QDate(2025, 3, 10), QDate(2045, 1, 1),
                                                                  [&](std::optional<QDate> day) {
                                                                      called = true;
                                                                      answer = day;
                                                                  });
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        // No way into a typed view.
        QVERIFY(d->showsCalendar());
        QVERIFY(!findButton(d, QStringLiteral("Switch to input")));
        // Looks at the tool tips as well, for a switch drawn as an icon without a caption. A
        // hidden one is accepted; a visible one is not.
        for (QToolButton *b : d->findChildren<QToolButton *>())
            QVERIFY(!(b->toolTip() == QLatin1String("Switch to input") && b->isVisible()));
        QCOMPARE(d->headerText(), QStringLiteral("Mon, 10 Mar 2025"));
        QCOMPARE(d->calendar()->minimumDate(), today);
        QCOMPARE(d->calendar()->maximumDate(), QDate(2045, 1, 1));
        // 1 March lies before the minimum of 5 March. The pick is dropped, not moved to the
        // nearest allowed day, so the selection stays on 10 March.
        d->pickDay(QDate(2025, 3, 1)); // before the first day: not taken
        QCOMPARE(d->selectedDate(), QDate(2025, 3, 10));
        d->pickDay(QDate(2025, 4, 2));
        QCOMPARE(d->headerText(), QStringLiteral("Wed, 02 Apr 2025")); // follows the pick
        QTest::qWait(30);
        screenshotWithDialogs(h->window(), QStringLiteral("calendar_date_dialog"));
        QVERIFY(d->press(QStringLiteral("OK")));
        QVERIFY(waitUntil([&] { return called; }));
        // The answer is the day picked last, in another month than the one the dialog opened on.
        QCOMPARE(answer, std::optional<QDate>(QDate(2025, 4, 2)));

        // Escape and a tap outside cancel.
        for (int i = 0; i < 2; ++i) {
            // Both are set back for each round: called so that the wait is for this dialog, answer
            // to a real date so that an empty one must come from the callback.
            called = false;
            answer = QDate(2000, 1, 1);
            // The QPointer is pointed at a new dialog in each round. Here the first allowed day is
            // also the day shown at the start.
            d = CalendarDateDialog::show(h->window(), today, today, QDate(2045, 1, 1), [&](std::optional<QDate> day) {
                called = true;
                answer = day;
            });
            QVERIFY(waitUntil([&] { return d->isVisible(); }));
            if (i == 0)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
            QVERIFY(waitUntil([&] { return called; }));
            QVERIFY(!answer);
        }
    }

    // The typed-view picker keeps its own rules: a tap beside it does not
    // close it; Escape is its CANCEL.
    void datePickerIgnoresTheBarrier()
    {
        bool called = false;
        std::optional<QDate> answer = QDate(1999, 1, 1);
        QPointer<AutoFormatDatePickerDialog> d = showAutoFormatDatePicker(
            h->window(), QDate(2000, 1, 1), QDate(2024, 5, 1), QDate(2101, 1, 1), [&](std::optional<QDate> day) {
                called = true;
                answer = day;
            });
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        // Gives a late answer the time to arrive before the check that none came; checking
        // straight after the click could miss a close that was merely queued.
        QTest::qWait(30);
        QVERIFY(!called);
        QTest::keyClick(d, Qt::Key_Escape);
        // Checked without waiting: Escape must give its answer while the key is still being
        // handled.
        QVERIFY(called);
        QVERIFY(!answer);
    }

    // ---- search debounce ----

    void searchDebounceRules_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("collapse");
        QTest::addColumn<QStringList>("typed"); // each a change of the box
        QTest::addColumn<QStringList>("searched");
        // The three changes come quicker than the pause, so one search runs, with the text as it
        // stood last.
        QTest::newRow("only the last of quick keystrokes") << 0 << false << QStringList{"b", "br", "bri"} << QStringList{"bri"};
        QTest::newRow("no minimum: a cleared box searches") << 0 << false << QStringList{"a", ""} << QStringList{""};
        QTest::newRow("one or two characters search nothing") << 3 << true << QStringList{"b", "br"} << QStringList{};
        QTest::newRow("three characters") << 3 << true << QStringList{"b", "br", "bri"} << QStringList{"bri"};
        // Empty text passes in spite of the minimum of 3, because clearing the box has to bring
        // back the full list. The \"br\" before it is too short and is also replaced in time.
        QTest::newRow("empty searches everything again") << 3 << true << QStringList{"br", ""} << QStringList{""};
        // Two blanks become one and the one at the end is cut off, leaving 7 of the 9 characters.
        QTest::newRow("blanks collapsed and trimmed") << 3 << true << QStringList{"flat  a1 "} << QStringList{"flat a1"};
        // Each pair of blanks becomes one in a single pass, so four leave two. Collapsing a whole
        // run to one blank would give \"a b\" and fail.
        QTest::newRow("four blanks become two") << 3 << true << QStringList{"a    b"} << QStringList{"a  b"};
        // The two blanks count towards the minimum: \"  a\" has 3 characters and passes, and only
        // then is it trimmed to \"a\". Measuring after the trim would search nothing.
        QTest::newRow("counted before collapsing") << 3 << true << QStringList{"  a"} << QStringList{"a"};
        QTest::newRow("kept as typed") << 0 << false << QStringList{" two  words "} << QStringList{" two  words "};
    }
    void searchDebounceRules()
    {
        QFETCH(int, minimum);
        QFETCH(bool, collapse);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, searched);
        // Four times the 15 ms between the changes below, so each change is meant to arrive while
        // the one before is still waiting.
        SearchDebounce d(60);
        d.setMinimumLength(minimum);
        d.setCollapseBlanks(collapse);
        QStringList seen;
        // Keeps the text of every search in order; the second argument, the search's number, does
        // not matter here.
        connect(&d, &SearchDebounce::search, this, [&](const QString &t, quint64) { seen << t; });
        for (const QString &t : typed) {
            d.textChanged(t);
            QTest::qWait(15); // quicker than the interval
        }
        // Until the pause has ended, however long a loaded machine takes to end it.
        QTRY_VERIFY_WITH_TIMEOUT(!d.isPending(), 5000);
        // The whole list is compared, so an extra search fails as well as a missing one. Waiting
        // on isPending() instead of on the signal also serves the rows where no search is
        // expected.
        QCOMPARE(seen, searched);
    }

    // One search per pause; a pause restarts with every keystroke.
    void searchDebounceTiming()
    {
        SearchDebounce d(200);
        QCOMPARE(d.interval(), 200);
        QSignalSpy spy(&d, &SearchDebounce::search);
        QElapsedTimer clock;
        clock.start();
        d.textChanged(QStringLiteral("ab"));
        // Shorter than the interval of 200 ms, so the first text is still waiting when the second
        // one comes.
        QTest::qWait(120);
        d.textChanged(QStringLiteral("abc")); // restarts the wait
        QVERIFY(d.isPending());
        QVERIFY(spy.wait(1000));
        // The second change comes after about 120 ms and waits a full 200 more, about 320 in all.
        // A pause that was not restarted would end near 200; the limit of 300 leaves some room for
        // timer inaccuracy.
        QVERIFY(clock.elapsed() >= 300);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), QStringLiteral("abc"));
        // Longer than one interval, so a timer that repeated instead of firing once would have
        // given a second search by now.
        QTest::qWait(250);
        QCOMPARE(spy.size(), 1); // nothing more without a change
        d.textChanged(QStringLiteral("abcd"));
        // The search is sent inside flush() itself: the count is 2 on the next line with no wait,
        // and nothing is left pending to send it again.
        d.flush(); // Enter: at once
        QCOMPARE(spy.size(), 2);
        QVERIFY(!d.isPending());
    }

    // Answers of superseded searches are not wanted.
    void supersededSearches()
    {
        SearchDebounce d(20);
        QList<quint64> ids;
        connect(&d, &SearchDebounce::search, this, [&](const QString &, quint64 id) { ids << id; });
        // Before the first search no number is current, not even 0, so a number left at its zero
        // default does not pass for a wanted answer.
        QVERIFY(!d.isCurrent(0));
        d.textChanged(QStringLiteral("one"));
        // Waits for the search itself, since its number exists for the caller only once the signal
        // has come.
        QVERIFY(waitUntil([&] { return ids.size() == 1; }));
        const quint64 first = ids.first();
        QVERIFY(d.isCurrent(first));
        d.textChanged(QStringLiteral("two"));
        QVERIFY(d.isCurrent(first)); // still the one in flight while the next waits
        QVERIFY(waitUntil([&] { return ids.size() == 2; }));
        // The first number went stale when the second search was sent, not when its text was
        // typed. Answers to the first could thus still be shown during the pause.
        QVERIFY(!d.isCurrent(first));
        QVERIFY(d.isCurrent(ids.last()));
        QCOMPARE(d.lastSearched(), QStringLiteral("two"));
        d.textChanged(QStringLiteral("three"));
        d.cancel(); // a refresh: the waiting search never runs, the last one is stale
        // Three times the interval of 20 ms, long enough for the cancelled search to have run if
        // it were still waiting.
        QTest::qWait(60);
        QCOMPARE(ids.size(), 2);
        QVERIFY(!d.isCurrent(ids.last()));
    }

    // ---- progress ring ----

    void progressRing_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("fraction");
        QTest::newRow("none") << 0.0 << 0.0;
        QTest::newRow("a third") << 33.3 << 0.333;
        QTest::newRow("done") << 100.0 << 1.0;
        // Values outside 0 to 100 are held at the ends: 140 gives a full ring and -5 an empty one.
        QTest::newRow("over") << 140.0 << 1.0;
        QTest::newRow("negative") << -5.0 << 0.0;
        // Not-a-number compares false with everything and can slip through a plain range check, so
        // it has a row of its own and must count as 0.
        QTest::newRow("not a number") << qQNaN() << 0.0;
    }
    void progressRing()
    {
        QFETCH(double, percent);
        QFETCH(double, fraction);
        ProgressRing ring(percent);
        // Compared with a tolerance because 33.3 / 100 and 0.333 need not be the same double.
        QVERIFY(qAbs(ring.fraction() - fraction) < 1e-9);
        // The size a ring has when none is given; the picture test below passes its own size and
        // thickness.
        QCOMPARE(ring.size(), QSize(24, 24));
        QVERIFY(ring.testAttribute(Qt::WA_TransparentForMouseEvents)); // the tile takes the tap
    }

    // Checks the direction and start of the arc on a ring of 48 px with a band 6 px wide. The full
    // ring beside it is there for the screenshot and is not measured.
    void progressRingPicture()
    {
        auto *page = new QWidget;
        page->setStyleSheet(QStringLiteral("background:#fff;"));
        auto *half = new ProgressRing(50, page, 48, 6);
        half->move(10, 10);
        auto *full = new ProgressRing(100, page, 48, 6);
        full->move(70, 10);
        h->show(page);
        const QImage img = half->grab().toImage();
        // The right half (12 to 6 o'clock) is green, the left half grey.
        const QColor right = img.pixelColor(img.width() - 4, img.height() / 2);
        // Both samples lie at mid height inside the 6 px band: x = 3 within columns 0 to 5 on the
        // left, and width - 4 = 44 within 42 to 47 on the right.
        const QColor left = img.pixelColor(3, img.height() / 2);
        // The colours are judged by their balance, not by exact values: clearly more green than
        // red on the right, nearly equal and light on the left.
        QVERIFY2(right.green() > right.red() + 40, qPrintable(right.name()));
        QVERIFY2(qAbs(left.red() - left.green()) < 10 && left.red() > 150, qPrintable(left.name()));
        screenshot(page, QStringLiteral("progress_rings"));
    }

    // ---- mail link ----

    void mailLinks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("link"); // empty: refused
        QTest::newRow("plain") << "asha.patil@example.com" << "mailto:asha.patil@example.com";
        // Blanks at the ends are trimmed away, while the plus sign inside the name is kept as it
        // is.
        QTest::newRow("blanks around") << "  ravi+site@orvane.co.in " << "mailto:ravi+site@orvane.co.in";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no at") << "asha.example.com" << "";
        // In a mailto link the question mark starts header fields such as the subject, so an
        // address carrying one is refused rather than cut short.
        QTest::newRow("a header") << "a@example.com?subject=hi" << "";
        QTest::newRow("a second address") << "a@example.com,b@example.com" << "";
        QTest::newRow("a blank inside") << "a b@example.com" << "";
        QTest::newRow("a web address") << "https://example.com" << "";
        QTest::newRow("already a link") << "mailto:a@example.com" << "";
        QTest::newRow("a command") << "a@example.com\" & calc" << "";
        // A part after the at sign is not enough; the domain has to contain a dot as well.
        QTest::newRow("no top-level domain") << "a@localhost" << "";
        // The line break is in the middle, where trimming the ends does not remove it, so the
        // whole text is refused.
        QTest::newRow("a new line") << "a@example.com\nBcc: c@example.com" << "";
    }
    void mailLinks()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        QList<QUrl> opened;
        // Records each URL and reports success, so a false from openMail() can only come from the
        // check of the address.
        SystemOpener::setHandler([&](const QUrl &u) {
            opened << u;
            return true;
        });
        // For a refused address mailUrl() gives an empty URL, whose text equals the empty link of
        // the row.
        QCOMPARE(SystemOpener::mailUrl(address).toString(), link);
        QCOMPARE(SystemOpener::openMail(address), !link.isEmpty());
        // Counting the calls shows that a refused address does not reach the handler at all,
        // beyond openMail() returning false.
        QCOMPARE(opened.size(), link.isEmpty() ? 0 : 1);
        if (!link.isEmpty()) {
            QCOMPARE(opened.first().scheme(), QStringLiteral("mailto"));
            QCOMPARE(opened.first().toString(), link);
        }
        // The handler is still set and would accept the URL, so this refusal is the opener's own,
        // made on the scheme.
        QVERIFY(!SystemOpener::open(QUrl(QStringLiteral("mailto:a@example.com")))); // the web opener stays http(s)
        // The handler refers to the local list, which ends with this function, so it is taken out
        // before the function returns.
        SystemOpener::setHandler({});
    }

    // ---- marks, title bar, tap frame ----

    void marks()
    {
        for (Mark m : {Mark::Check, Mark::BlueCheck, Mark::Circle, Mark::Warning}) {
            QVERIFY(hasIcon(markIconName(m)));
            // A mark asked for at 20 is drawn at twice the density: 40 by 40 real pixels that
            // report a size of 20 by 20.
            const QPixmap pm = markPixmap(m, 20);
            QCOMPARE(pm.deviceIndependentSize().toSize(), QSize(20, 20));
            QCOMPARE(pm.devicePixelRatio(), 2.0); // sharp on dense screens
        }
        const QImage check = markPixmap(Mark::Check, 20).toImage();
        // The image is read in real pixels, so (6, 20) of 40 by 40 is 3 units from the left edge
        // at mid height.
        const QColor c = check.pixelColor(6, 20); // inside the disc, off the tick
        QVERIFY2(c.green() > 120 && c.red() < 90, qPrintable(c.name()));
        const QImage warning = markPixmap(Mark::Warning, 20).toImage();
        // The middle column, 36 of 40 pixels down, near the bottom of the mark.
        QVERIFY(warning.pixelColor(20, 36).red() > 180);
        // Each of these pictures must yield a pixmap; a name that could not be drawn gives a null
        // one, and the message tells which.
        for (const QString &picture : {Pictures::pdf(), Pictures::video(), Pictures::addFile(), Pictures::noImage(), Pictures::remove()})
            QVERIFY2(!picturePixmap(picture, 40).isNull(), qPrintable(picture));
        // Made without a parent, so nothing else would delete the label; the test does it itself.
        QLabel *l = markLabel(Mark::Circle, 22);
        QCOMPARE(l->size(), QSize(22, 22));
        delete l;
    }

    void titleBar_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("tower");
        QTest::addColumn<QString>("title");
        QTest::newRow("with tower") << "Skyline Heights" << "Tower A" << "SKYLINE HEIGHTS - TOWER A";
        // Without a tower the separator goes too, so no dangling \" - \" is left behind the
        // project's name.
        QTest::newRow("without tower") << "Skyline Heights" << "" << "SKYLINE HEIGHTS";
        QTest::newRow("nothing") << "" << "" << "";
    }
    void titleBar()
    {
        QFETCH(QString, project);
        QFETCH(QString, tower);
        QFETCH(QString, title);
        QCOMPARE(projectTowerTitle(project, tower), title);
        auto *page = new QWidget;
        auto *bar = new TitleBar(projectTowerTitle(project, tower), page);
        // The page has no layout, so the bar is placed by hand: 900 wide, in the height it chose
        // itself.
        bar->setGeometry(0, 0, 900, bar->height());
        h->show(page);
        QCOMPARE(bar->title(), title);
        QCOMPARE(bar->titleText()->style().fontSize, 18.0);
        // The title is centred on the bar, not after the arrow.
        const QRect t(bar->titleText()->mapTo(bar, QPoint(0, 0)), bar->titleText()->size());
        // On a bar of 900 the title's centre must lie within 2 px of 450. Centring it in the room
        // to the right of the arrow would shift it further than that.
        QVERIFY(qAbs(t.center().x() - bar->width() / 2) <= 2);
        QSignalSpy back(bar, &TitleBar::backClicked);
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        // All rows would use the same picture name, so only the fullest title is kept.
        if (!tower.isEmpty())
            screenshot(bar, QStringLiteral("title_bar"));
    }

    // The black bars over the account pages and over the viewers: the same
    // bar, each with its own right margin and room between the actions.
    void headerBars_data()
    {
        // The bar's class is chosen by the first column; the other three are the measures in which
        // the two bars differ. Height, left margin and colour are the same for both and are
        // checked without a column.
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<int>("rightMargin");
        QTest::addColumn<int>("actionSpacing");
        QTest::addColumn<int>("actionSize");
        QTest::newRow("page") << false << 12 << 10 << 36;
        QTest::newRow("viewer") << true << 8 << 2 << 38;
    }
    void headerBars()
    {
        QFETCH(bool, viewer);
        QFETCH(int, rightMargin);
        QFETCH(int, actionSpacing);
        QFETCH(int, actionSize);
        auto *page = new QWidget;
        // The two classes offer different calls, so each branch fills these common pointers and
        // the checks after it are written once.
        QWidget *bar = nullptr;
        QToolButton *back = nullptr;
        QWidget *titleText = nullptr;
        QList<QToolButton *> actions;
        const QString title = QStringLiteral("PAYMENTS OF SKYLINE HEIGHTS");
        if (viewer) {
            auto *b = new ViewerTitleBar(title, page);
            actions << b->addAction(QStringLiteral("filter"), QStringLiteral("Filter"))
                    << b->addAction(QStringLiteral("download"), QStringLiteral("Download"));
            bar = b;
            back = b->backButton();
            titleText = b->titleText();
            QCOMPARE(b->title(), title);
        } else {
            auto *b = new HeaderBar(title, true, page);
            actions << b->addIconAction(QStringLiteral("filter"), QStringLiteral("Filter"))
                    << b->addIconAction(QStringLiteral("download"), QStringLiteral("Download"));
            bar = b;
            back = b->backButton();
            // Here the title is looked up by its object name, which may find nothing; the QVERIFY
            // on titleText below stops the test before a null pointer is used.
            titleText = b->findChild<QWidget *>(QStringLiteral("headerTitle"));
            QCOMPARE(b->title(), title);
        }
        // At 600 wide, the title centre expected below is (8 + 600 - 12) / 2 = 298 for the page
        // bar and (8 + 600 - 8) / 2 = 300 for the viewer's.
        bar->setGeometry(0, 0, 600, bar->height());
        h->show(page);
        QCOMPARE(bar->height(), 56);
        QVERIFY(back && titleText);
        // Positions are mapped to the bar because a control may sit inside a nested widget, where
        // its own geometry() would count from that widget.
        auto at = [bar](QWidget *w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
        QCOMPARE(at(back).left(), 8);
        QCOMPARE(actions.at(1)->size(), QSize(actionSize, actionSize));
        // QRect::right() is the last column inside, hence the - 1. On 600 px the last action ends
        // at 599 - 12 = 587 on a page and at 599 - 8 = 591 in a viewer.
        QCOMPARE(at(actions.at(1)).right(), bar->width() - 1 - rightMargin);
        // Counts the empty columns between the actions. On a page the second starts at 552 and the
        // first ends at 541, so 552 - 541 - 1 = 10.
        QCOMPARE(at(actions.at(1)).left() - at(actions.at(0)).right() - 1, actionSpacing);
        // The title is centred between the margins: equal room for the arrow and the actions.
        QVERIFY(qAbs(at(titleText).center().x() - (8 + bar->width() - rightMargin) / 2) <= 1);
        // Two pixels below the top edge in the middle, above the title's letters, so it is the
        // bar's own colour that is read.
        QCOMPARE(bar->grab().toImage().pixelColor(bar->width() / 2, 2), QColor(Qt::black));
        // Under the pointer each icon stays white on a faint panel: the panel
        // shows against the black bar, the icon stands out from it (with the
        // theme, as the program shows them).
        qApp->setStyleSheet(themeStyleSheet());
        // A failing check returns from the function at once, so the guard, not a last line, takes
        // the theme off again. Otherwise the tests after this one would run with it. It must stay
        // a named variable to last until the end of the function.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        for (QToolButton *button : QList<QToolButton *>{back} + actions) {
            QTest::mouseMove(button, button->rect().center());
            // The hover look depends on the enter event having arrived, so the test waits for it
            // and then lets the repaint run before the picture is taken.
            QVERIFY(waitUntil([button] { return button->underMouse(); }));
            QCoreApplication::processEvents();
            const QImage shot = bar->grab().toImage();
            const QRect r(button->mapTo(bar, QPoint(0, 0)), button->size());
            // Lightness runs from 0 for black to 255 for white. The sample is 3 px in from the
            // left edge at mid height, beside the icon and on the panel.
            const int panel = shot.pixelColor(r.left() + 3, r.center().y()).lightness();
            // The brightest pixel anywhere in the button stands for the icon, so its shape and
            // exact position need not be known.
            int icon = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    icon = qMax(icon, shot.pixelColor(x, y).lightness());
            // Above 15 the panel can be told from the black bar; below 90 it stays faint.
            QVERIFY2(panel > 15 && panel < 90, qPrintable(button->objectName() + QStringLiteral(" panel %1").arg(panel)));
            // Asks for contrast, not for a fixed white: on a panel of 60 the icon has to be
            // brighter than 200.
            QVERIFY2(icon - panel > 140, qPrintable(button->objectName() + QStringLiteral(" icon %1 on %2").arg(icon).arg(panel)));
            if (button == back)
                screenshot(bar, viewer ? QStringLiteral("header_bar_viewer_hover") : QStringLiteral("header_bar_page_hover"));
        }
        // Takes the pointer off the last button, so the final picture shows the bar with no button
        // lit.
        QTest::mouseMove(titleText, titleText->rect().center());
        // The signal is named by text because bar is a plain QWidget pointer here; the typed form
        // would need to know which of the two classes it is.
        QSignalSpy backs(bar, SIGNAL(backClicked()));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(backs.size(), 1);
        screenshot(bar, viewer ? QStringLiteral("header_bar_viewer") : QStringLiteral("header_bar_page"));
    }

    // The bar's other arrangements: sides as wide as they need (the actions
    // follow the title, a wrapped title makes the bar taller), sides of one
    // width, sides matched to the wider; a plain-label title; a back control
    // of the caller's, reached by Tab before the actions, its click the bar's.
    void headerBarSides_data()
    {
        QTest::addColumn<int>("sides");
        QTest::addColumn<bool>("plain");
        // The enum goes through the table as an int and is turned back in the test, which spares
        // it a meta-type declaration.
        QTest::newRow("fitted") << int(HeaderBar::Look::Sides::Fitted) << false;
        QTest::newRow("fixed") << int(HeaderBar::Look::Sides::Fixed) << false;
        QTest::newRow("matched, plain title") << int(HeaderBar::Look::Sides::Matched) << true;
    }
    void headerBarSides()
    {
        QFETCH(int, sides);
        QFETCH(bool, plain);
        const auto kind = HeaderBar::Look::Sides(sides);
        HeaderBar::Look look;
        // Left and right margins differ on purpose, 8 and 16, so a calculation that mixed them up
        // would show. These numbers, the spacing of 12 and the side width of 48 return in the
        // positions checked below.
        look.margins = QMargins(8, 0, 16, 0);
        look.spacing = 12;
        look.sides = kind;
        look.sideWidth = 48;
        look.plainTitle = plain;
        // Wrapping, growing and left alignment are switched on together for the fitted row; the
        // other two keep a centred title on one line and a fixed height.
        const bool fitted = kind == HeaderBar::Look::Sides::Fitted;
        look.titleWraps = fitted;
        look.growsWithTitle = fitted;
        look.titleAlign = fitted ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        auto *page = new QWidget;
        auto *bar = new HeaderBar(QStringLiteral("SCHEDULE"), false, look, page);
        QToolButton *back = HeaderBar::plainBack(ui::icon(QStringLiteral("back"), Qt::white), 24, bar);
        // The bar takes over a control made by the caller. It must then answer for it in both
        // backControl() and backButton(), and pass its click on as backClicked().
        bar->setBack(back);
        auto *action = new QPushButton(QStringLiteral("A wide action of the bar"), page);
        bar->addWidget(action);
        bar->setGeometry(0, 0, 500, bar->sizeHint().height());
        h->show(page);
        QCOMPARE(bar->backControl(), back);
        QCOMPARE(bar->backButton(), back);
        QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
        // With a plain title titleText() is null while titleLabel() still gives a label, so code
        // that serves both kinds has to use titleLabel().
        QCOMPARE(bool(bar->titleText()), !plain);
        QVERIFY(bar->titleLabel());
        QLabel *title = bar->titleLabel();
        auto at = [bar](QWidget *w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
        // A side of fixed width centres its back control.
        QCOMPARE(at(back).left(), kind == HeaderBar::Look::Sides::Fixed ? 8 + (48 - back->width()) / 2 : 8);
        // Positions are counted on a bar 500 wide. right() is the last column inside, so a + 1 or
        // - 1 appears wherever a gap or an edge is worked out from it.
        switch (kind) {
        case HeaderBar::Look::Sides::Fitted:
            // The title starts one spacing after the back control and the action one spacing after
            // the title; the action ends at 500 - 1 - 16 = 483.
            QCOMPARE(at(title).left(), at(back).right() + 1 + 12);
            QCOMPARE(at(action).left(), at(title).right() + 1 + 12);
            QCOMPARE(at(action).right(), bar->width() - 1 - 16);
            break;
        case HeaderBar::Look::Sides::Fixed:
            // The title fills what the two sides leave: from 8 + 48 + 12 = 68 to 500 - 16 - 48 -
            // 12 - 1 = 423.
            QCOMPARE(at(title).left(), 8 + 48 + 12);
            QCOMPARE(at(title).right(), bar->width() - 16 - 48 - 12 - 1);
            break;
        default: // matched: both sides as wide as the action, the title centred between the margins
            // Makes sure the row tests something: with an action no wider than 48, matched sides
            // could not be told from fixed ones.
            QVERIFY(at(action).width() > 48);
            // The room left of the title, from the margin at 8, equals the room right of it, up to
            // the margin at 484. A title starting at 180 would have to end at 311, with 172 on
            // both sides.
            QCOMPARE(at(title).left() - 8, bar->width() - 16 - at(title).right() - 1);
            break;
        }
        bar->setTitle(QStringLiteral("SCHEDULE MANAGEMENT (SKYLINE HEIGHTS - TOWER A, THE LONG NAME OF A PROJECT)"));
        QCOMPARE(bar->title(), QStringLiteral("SCHEDULE MANAGEMENT (SKYLINE HEIGHTS - TOWER A, THE LONG NAME OF A PROJECT)"));
        if (fitted) {
            QVERIFY(bar->hasHeightForWidth());
            // The page has no layout that would ask for the height, so the test does what a layout
            // does: it asks for the height at this width and sets it, not going below the minimum.
            bar->resize(500, qMax(bar->minimumHeight(), bar->heightForWidth(500)));
            QCoreApplication::processEvents();
            // 56 is the height of the bar with one line, so anything above it means that the
            // wrapped title got its room. The line count after it rules out a bar that grew
            // without wrapping.
            QVERIFY2(bar->height() > 56, qPrintable(QString::number(bar->height())));
            QVERIFY(bar->titleText()->shownLines().size() > 1);
        } else {
            // The same long title must not change the height of the bars that do not grow.
            QCOMPARE(bar->height(), 56);
        }
        bar->window()->activateWindow(); // the dialogs of the tests before may have had it
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(bar->window()));
        back->setFocus();
        QCOMPARE(QApplication::focusWidget(), back);
        QTest::keyClick(back, Qt::Key_Tab);
        // The action was created as a child of the page, yet it follows the back control directly
        // in the tab order; the title between them takes no focus.
        QCOMPARE(QApplication::focusWidget(), action);
        QSignalSpy backs(bar, SIGNAL(backClicked()));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(backs.size(), 1);
    }

    // Goes from a frame without a handler to one with it, then through the clicks that must not
    // count as a tap: on a child, let go outside, and with the right button.
    void tapFrame()
    {
        auto *frame = new TapFrame;
        frame->resize(200, 60);
        auto *inner = new QPushButton(QStringLiteral("Inner"), frame);
        // Puts the button well to the right of (10, 10), so the clicks there hit the frame itself.
        inner->move(120, 10);
        h->show(frame);
        int taps = 0, innerClicks = 0;
        connect(inner, &QPushButton::clicked, this, [&] { ++innerClicks; });
        QVERIFY(!frame->isTappable());
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(10, 10)); // inert: nothing
        frame->setOnTap([&] { ++taps; });
        // Setting a handler is all it takes to make the frame tappable; there is no separate
        // switch to keep in step.
        QVERIFY(frame->isTappable());
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(taps, 1);
        QTest::mouseClick(inner, Qt::LeftButton); // the child keeps its click
        QCOMPARE(innerClicks, 1);
        QCOMPARE(taps, 1);
        // A tap is a press and a release both inside the frame. Dragging out before letting go is
        // the user's way to back out, so the count must stay at 1.
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(frame->width() + 40, 10)); // let go outside
        QCOMPARE(taps, 1);
        QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(taps, 1);
    }
};

ORVANE_TEST_MAIN(TstKitPieces)
#include "tst_kitpieces.moc"
