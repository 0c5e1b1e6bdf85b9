// What the kit's controls say to assistive technology, read as a screen
// reader reads them (QAccessible's interfaces, offscreen, no bus): a tappable
// card, a picker field, a choice row, a tappable text, a switch, the code
// field and a segmented switch each have their role, name, description and
// actions, and Press runs the tap Enter runs. The message alert is named by
// its title with the message as its description and starts on its button.
// The keyboard's side of the same controls: the ring leaves when the mouse
// is used, the arrow keys move between the tiles of a grid, and a read-only
// field is no Tab stop.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/Alerts.h"
#include "ui/FocusOrder.h"
#include "ui/FocusRing.h"
#include "ui/OtpField.h"
#include "ui/TapAccessible.h"
#include "ui/TapFrame.h"
#include "ui/ToggleSwitch.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::testing;
using ui::TapAccessible;

namespace {

// A tile that takes its own keys (as the hub's tiles do): Enter taps it.
class KeyTile : public QWidget {
public:
    // A plain QWidget with no tap callback: what a Press does to it can show only through its key
    // handling. The size matches the TapFrames it shares a grid with in arrowsMoveBetweenTiles.
    explicit KeyTile(QWidget *parent) : QWidget(parent)
    {
        // StrongFocus takes focus by Tab and by click, so the tile is a keyboard stop without help
        // from the kit.
        setFocusPolicy(Qt::StrongFocus);
        ui::FocusRing::ringOnFocus(this);
        setFixedSize(120, 80);
    }
    // Counted up only in the Return branch of keyPressEvent, so an accessible Press that shows up
    // here must have reached the tile as a Return key. makeControl hands out this member's
    // address.
    int taps = 0;

protected:
    // Only the main Return key taps; the keypad's Enter is a different key code. Other keys go to
    // QWidget, whose default handler ignores them, so Qt passes them on to the parent instead of
    // losing them here.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return)
            ++taps;
        else
            QWidget::keyPressEvent(e);
    }
};

// Call order matters: the label is appended to the layout, and the tests expect the first text of
// a card as its name and the later ones as its description. The label belongs to `parent`; the
// returned pointer is only borrowed.
QLabel *textIn(QWidget *parent, QLayout *layout, const QString &text)
{
    auto *l = new QLabel(text, parent);
    layout->addWidget(l);
    return l;
}

// Two borrowed pointers: the control belongs to the page, and the counter is either the caller's
// int or a member of the control itself. Read the count through `taps`, as the caller's own
// variable stays 0 for a KeyTile.
struct Made {
    QWidget *control = nullptr;
    int *taps = nullptr;
};

// One control of each kind on `page`; `taps` counts what its tap ran.
Made makeControl(const QString &kind, QWidget *page, int &taps)
{
    // The row joins the page's layout while still empty, which gives it its owner. A `kind` that
    // matches no branch adds only the stretch and leaves `control` null.
    auto *row = new QHBoxLayout;
    // The cast is unchecked: the page must carry a QVBoxLayout, as newPage builds it, because
    // QLayout itself has no addLayout.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    Made m;
    m.taps = &taps;
    if (kind == QLatin1String("tower card")) {
        auto *card = new ui::TapFrame(page);
        auto *v = new QVBoxLayout(card);
        textIn(card, v, QStringLiteral("Tower A"));
        textIn(card, v, QStringLiteral("Skyline Heights"));
        textIn(card, v, QStringLiteral("Pune"));
        // The lambda keeps a reference to the caller's counter, so that int has to live as long as
        // the card can be tapped.
        card->setOnTap([&taps] { ++taps; });
        row->addWidget(card);
        m.control = card;
    } else if (kind == QLatin1String("picker field")) {
        // The caption is a sibling placed before the frame, not a child of it. Nothing else on the
        // page says "Flat Number", so the name the test expects has to be found from this label.
        auto *caption = new QLabel(QStringLiteral("Flat Number"), page);
        row->addWidget(caption);
        auto *frame = new ui::TapFrame(page);
        auto *h = new QHBoxLayout(frame);
        auto *line = new QLineEdit(QStringLiteral("A-101"), frame);
        // The inner line only displays the value, "A-101", which the test expects as the frame's
        // own. Without NoFocus the line would be a focus target of its own inside the control.
        line->setReadOnly(true);
        line->setFocusPolicy(Qt::NoFocus);
        h->addWidget(line);
        frame->setOnTap([&taps] { ++taps; });
        row->addWidget(frame);
        m.control = frame;
    } else if (kind == QLatin1String("choice row")) {
        auto *choice = new ui::TapFrame(page);
        auto *h = new QHBoxLayout(choice);
        textIn(choice, h, QStringLiteral("2 BHK"));
        // Shared ownership, because both lambdas outlive this function: one flips the flag and the
        // other reads it. It starts true, hence the 1 in the `checked` column; one tap makes it
        // false.
        auto picked = std::make_shared<bool>(true);
        choice->setOnTap([&taps, picked] {
            ++taps;
            *picked = !*picked;
        });
        // The state is handed over as a function, not as a value, so after a tap the flag can be
        // read afresh and no second copy needs updating.
        TapAccessible::setChoice(choice, QAccessible::CheckBox, [picked] { return *picked; });
        row->addWidget(choice);
        m.control = choice;
    } else if (kind == QLatin1String("text link")) {
        auto *link = new QLabel(QStringLiteral("Terms & Conditions"), page);
        ui::FocusRing::makeTappable(link, [&taps] { ++taps; });
        row->addWidget(link);
        m.control = link;
    } else if (kind == QLatin1String("switch")) {
        // The label is not made a buddy of the switch and the switch gets no accessible name, so
        // the expected "GST" has to come from the neighbouring text.
        row->addWidget(new QLabel(QStringLiteral("GST"), page));
        auto *sw = new ui::ToggleSwitch(page);
        sw->setFixedSize(48, 28);
        // clicked, unlike toggled, is not emitted by a mere setChecked, so the count proves that a
        // real activation took place. With `page` as context the connection ends when the page
        // goes.
        QObject::connect(sw, &QAbstractButton::clicked, page, [&taps] { ++taps; });
        row->addWidget(sw);
        m.control = sw;
    } else if (kind == QLatin1String("code field")) {
        auto *otp = new ui::OtpField(4, page);
        // Half filled on purpose of the value check: two of four digits, and the expected value is
        // "48" with no padding for the empty places.
        otp->setText(QStringLiteral("48"));
        row->addWidget(otp);
        m.control = otp;
    } else if (kind == QLatin1String("tile with its own keys")) {
        auto *tile = new KeyTile(page);
        // The same word is also the first label inside the tile. The expected description is "2
        // issues Reported" alone, so a text already used as the name must not be repeated there.
        tile->setAccessibleName(QStringLiteral("Budget"));
        auto *v = new QVBoxLayout(tile);
        textIn(tile, v, QStringLiteral("Budget"));
        textIn(tile, v, QStringLiteral("2 issues Reported"));
        row->addWidget(tile);
        m.control = tile;
        // Replaces the caller's counter set above, as the tile counts its own taps.
        m.taps = &tile->taps;
    }
    row->addStretch(1);
    return m;
}

// Controls are added after the page has gone to the harness. Qt shows and lays out such late
// children through queued events, which is why tests that depend on visibility or position call
// processEvents after building.
QWidget *newPage(ScreenHarness &h)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setAlignment(Qt::AlignTop);
    h.show(page);
    return page;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Every test builds its own ScreenHarness and page, so the rows share no widgets
// and can run alone.
class TstAccessible : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every row, also when a failed check has returned early. It matters
    // for the alert test, which ends without closing its alert.
    void cleanup() { closeAllDialogs(); }

    // Role, name, description, value and actions of each kind of control.
    void controlsSayWhatTheyAre_data()
    {
        // The values streamed into each row must follow these columns in number, order and type.
        // The role travels as an int, so both the rows and the comparison cast the enum.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("checked"); // -1: not a choice
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        // Three labels become two texts: the first is the name, the other two are joined with a
        // comma and a space.
        QTest::newRow("tower card") << QStringLiteral("tower card") << int(QAccessible::Button) << QStringLiteral("Tower A")
                                    << QStringLiteral("Skyline Heights, Pune") << QString() << QStringList{press} << -1;
        // The list is compared as a whole, so order counts: press first, then showMenu.
        QTest::newRow("picker field") << QStringLiteral("picker field") << int(QAccessible::ComboBox) << QStringLiteral("Flat Number")
                                      << QString() << QStringLiteral("A-101")
                                      << QStringList{press, QAccessibleActionInterface::showMenuAction()} << -1;
        QTest::newRow("choice row") << QStringLiteral("choice row") << int(QAccessible::CheckBox) << QStringLiteral("2 BHK") << QString()
                                    << QString() << QStringList{press, toggle} << 1;
        QTest::newRow("text link") << QStringLiteral("text link") << int(QAccessible::Link) << QStringLiteral("Terms & Conditions")
                                   << QString() << QString() << QStringList{press} << -1;
        // makeControl never turns the switch on, so it is checkable but unchecked: 0, not -1.
        QTest::newRow("switch named by its label") << QStringLiteral("switch") << int(QAccessible::CheckBox) << QStringLiteral("GST")
                                                   << QString() << QString() << QStringList{press, toggle} << 0;
        // makeControl sets no name here, so "One-time code" must come from the field itself. Its
        // one action is setFocus, which is why it has no row in pressRunsTheTap.
        QTest::newRow("code field") << QStringLiteral("code field") << int(QAccessible::EditableText) << QStringLiteral("One-time code")
                                    << QString() << QStringLiteral("48") << QStringList{QAccessibleActionInterface::setFocusAction()}
                                    << -1;
        QTest::newRow("tile with its own keys") << QStringLiteral("tile with its own keys") << int(QAccessible::Button)
                                                << QStringLiteral("Budget") << QStringLiteral("2 issues Reported") << QString()
                                                << QStringList{press} << -1;
    }
    void controlsSayWhatTheyAre()
    {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, value);
        QFETCH(QStringList, actions);
        QFETCH(int, checked);
        ScreenHarness h(QSize(700, 400));
        QWidget *page = newPage(h);
        int taps = 0;
        const Made made = makeControl(kind, page, taps);
        QCoreApplication::processEvents();
        // QAccessible's cache owns the interface, so the test must not delete it.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(made.control);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        // An empty `value` means "not compared", not "must be empty"; rows without a value say
        // nothing about what the control reports there.
        if (!value.isEmpty())
            QCOMPARE(iface->text(QAccessible::Value), value);
        QAccessibleActionInterface *action = iface->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), actions);
        // The column holds two facts: -1 expects a control that is not checkable, while 0 and 1
        // expect a checkable one in that state.
        QCOMPARE(iface->state().checkable, checked >= 0);
        if (checked >= 0)
            QCOMPARE(bool(iface->state().checked), checked == 1);
        QVERIFY(iface->state().focusable);
    }

    // Press runs the tap Enter runs; a choice's Toggle does too, and its
    // state follows.
    void pressRunsTheTap_data()
    {
        // The kind doubles as the row's name. The choice row is kept apart because it goes through
        // Toggle instead of Press.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        for (const char *kind : {"tower card", "picker field", "text link", "tile with its own keys", "switch"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << QAccessibleActionInterface::pressAction();
        QTest::newRow("choice row toggled") << QStringLiteral("choice row") << QAccessibleActionInterface::toggleAction();
    }
    // One counter runs through three steps: the accessible action takes it from 0 to 1, Return to
    // 2, and the action on the disabled control must leave it at 2.
    void pressRunsTheTap()
    {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        ScreenHarness h(QSize(700, 400));
        QWidget *page = newPage(h);
        int taps = 0;
        const Made made = makeControl(kind, page, taps);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(made.control);
        QVERIFY(iface && iface->actionInterface());
        // Taken before the action, since the state is live. The switch goes from false to true,
        // the choice row from true to false.
        const bool wasChecked = iface->state().checked;
        iface->actionInterface()->doAction(action);
        // Compared with no event processing in between, so the tap must have run before doAction
        // returns. Exactly 1 also rules out a tap that runs twice.
        QCOMPARE(*made.taps, 1);
        if (iface->state().checkable)
            QCOMPARE(bool(iface->state().checked), !wasChecked);
        // Enter from the keyboard runs the same tap.
        made.control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(made.control, Qt::Key_Return);
        QCOMPARE(*made.taps, 2);
        // An inert control does nothing on Press.
        made.control->setEnabled(false);
        // Uses the interface obtained while the control was enabled, so the disabled state has to
        // be noticed at the time of the call.
        iface->actionInterface()->doAction(action);
        QCOMPARE(*made.taps, 2);
    }

    // A segmented switch: a tab list with one tab per segment, the chosen
    // one selected; Press on a tab chooses it.
    void segmentsAreTabs()
    {
        ScreenHarness h(QSize(700, 400));
        QWidget *page = newPage(h);
        auto *roles = new QWidget(page);
        roles->setFixedSize(360, 44);
        roles->setFocusPolicy(Qt::StrongFocus);
        roles->setAccessibleName(QStringLiteral("Role"));
        page->layout()->addWidget(roles);
        const QStringList labels{QStringLiteral("DEVELOPER"), QStringLiteral("CONSULTANT"), QStringLiteral("CONTRACTOR")};
        // The only record of the chosen segment. The second and third functions below read and
        // write it by reference, so it must outlive their use; the labels are captured by value.
        int current = 0;
        TapAccessible::setSegments(
            roles, [labels] { return labels; }, [&current] { return current; }, [&current](int i) { current = i; });
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(roles);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::PageTabList);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Role"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("DEVELOPER"));
        QCOMPARE(iface->childCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *tab = iface->child(i);
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), labels.at(i));
            QCOMPARE(bool(tab->state().selected), i == 0);
            // Parent and index must lead back to where the child came from: the same interface
            // pointer and the same number, 0 to 2.
            QCOMPARE(tab->parent(), iface);
            QCOMPARE(iface->indexOfChild(tab), i);
        }
        // Press on the third tab calls the chooser with 2, which does nothing but store it. No
        // update is announced, so the selection and the value checked next have to be read through
        // the functions again.
        iface->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(current, 2);
        QVERIFY(iface->child(2)->state().selected);
        QVERIFY(!iface->child(0)->state().selected);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("CONTRACTOR"));
    }

    // The message alert: named by its title (the program's name without
    // one), its message the description, the focus on its button with no
    // ring (it was opened by a click).
    void alertIsNamedAndStartsOnItsButton_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("focused");
        // One button stands for a message and two for a confirmation; the test uses only the
        // length of this list. A confirmation starts on NO, so a Return pressed at once does not
        // land on YES.
        QTest::newRow("message") << QString() << QStringList{QStringLiteral("CLOSE")} << QStringLiteral("CLOSE");
        QTest::newRow("titled") << QStringLiteral("INFO") << QStringList{QStringLiteral("CLOSE")} << QStringLiteral("CLOSE");
        QTest::newRow("confirmation") << QString() << QStringList{QStringLiteral("NO"), QStringLiteral("YES")} << QStringLiteral("NO");
    }
    void alertIsNamedAndStartsOnItsButton()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QFETCH(QString, focused);
        ScreenHarness h(QSize(700, 500));
        QWidget *page = newPage(h);
        // The alert is opened by a mouse tap on a real button, not by a direct call, because the
        // check for no ring at the end depends on how it was opened.
        auto *opener = new QPushButton(QStringLiteral("Open"), page);
        page->layout()->addWidget(opener);
        const QString message = QStringLiteral("Order received successfully.");
        // A QPointer turns null if the alert is deleted, so the wait below can test it instead of
        // reading a dangling pointer.
        QPointer<ui::MessageAlert> alert;
        QObject::connect(opener, &QPushButton::clicked, page, [&] {
            alert = buttons.size() == 1 ? ui::MessageAlert::show(page, message) : ui::MessageAlert::confirm(page, message, [] {});
            // The title comes after the alert has been created, so the accessible name has to
            // follow a later change.
            if (!title.isEmpty())
                alert->setTitle(title);
        });
        QCoreApplication::processEvents();
        tapInView(opener);
        QVERIFY(waitUntil([&] { return alert && alert->isVisible(); }));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(alert.data());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Dialog);
        QCOMPARE(iface->text(QAccessible::Name), title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
        QCOMPARE(iface->text(QAccessible::Description), message);
        // Visible does not yet mean focused, so the focus gets a wait of its own. focusWidget is
        // null while nothing has focus, hence the test before isAncestorOf; the lines after it
        // rely on a focus widget being there.
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() && alert->isAncestorOf(QApplication::focusWidget()); }));
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY2(button, qPrintable(QApplication::focusWidget()->metaObject()->className()));
        QCOMPARE(button->text(), focused);
        QCOMPARE(ui::FocusRing::ringed(), nullptr);
    }

    // The ring is the keyboard's: a click anywhere takes it away, also where
    // the focus stays (a card a click does not focus), and it does not come
    // back after a dialog that click opened.
    void mouseTakesTheRingAway()
    {
        ScreenHarness h(QSize(700, 400));
        QWidget *page = newPage(h);
        auto *button = new QPushButton(QStringLiteral("First"), page);
        page->layout()->addWidget(button);
        auto *card = new ui::TapFrame(page);
        card->setFixedSize(200, 80);
        QPointer<ui::MessageAlert> alert;
        card->setOnTap([&] { alert = ui::MessageAlert::show(page, QStringLiteral("Saved")); });
        page->layout()->addWidget(card);
        QCoreApplication::processEvents();
        // The reason matters: TabFocusReason marks the focus as coming from the keyboard, which is
        // what brings up the ring this test then takes away.
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui::FocusRing::ringed(), button);
        tapInView(card);
        QVERIFY(waitUntil([&] { return alert && alert->isVisible(); }));
        QCOMPARE(ui::FocusRing::ringed(), nullptr);
        QVERIFY(alert->press(QStringLiteral("CLOSE")));
        // The click did not focus the card, so the button still had the focus when the alert
        // opened and gets it back on closing.
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == button; }));
        // Lets pending events run first, so that a ring coming back late with the returned focus
        // would be caught.
        QCoreApplication::processEvents();
        QCOMPARE(ui::FocusRing::ringed(), nullptr);
        // The keyboard brings it back.
        QTest::keyClick(button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), card);
        QCOMPARE(ui::FocusRing::ringed(), card);
    }

    // The arrow keys move between the tiles of a grid: Left and Right in
    // reading order (on to the next line), Up and Down to the nearest tile
    // on the line above or below; at the grid's edge nothing moves.
    void arrowsMoveBetweenTiles_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // Tiles are numbered in reading order, three to a line: 0 1 2 above 3 4 5. Right from 2
        // gives 3, and Down from 1 gives 4. Rows where `from` equals `to` expect the key to move
        // nothing.
        QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("right at the line's end") << 2 << int(Qt::Key_Right) << 3;
        QTest::newRow("left") << 4 << int(Qt::Key_Left) << 3;
        QTest::newRow("left at the line's start") << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("down") << 1 << int(Qt::Key_Down) << 4;
        QTest::newRow("up") << 5 << int(Qt::Key_Up) << 2;
        QTest::newRow("down to a shorter line") << 2 << int(Qt::Key_Down) << 5;
        QTest::newRow("up at the top") << 1 << int(Qt::Key_Up) << 1;
        QTest::newRow("right at the last") << 5 << int(Qt::Key_Right) << 5;
    }
    void arrowsMoveBetweenTiles()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        ScreenHarness h(QSize(700, 400));
        QWidget *page = newPage(h);
        auto *gridHost = new QWidget(page);
        auto *grid = new QGridLayout(gridHost);
        QList<QWidget *> tiles;
        for (int i = 0; i < 6; ++i) {
            QWidget *tile = nullptr;
            // The kinds alternate. Left and Right change the index by 1, Up and Down by 3, so
            // every move in the table goes from one kind to the other, such as KeyTile 1 to
            // TapFrame 4.
            if (i % 2) {
                tile = new KeyTile(gridHost);
            } else {
                auto *frame = new ui::TapFrame(gridHost);
                frame->setFixedSize(120, 80);
                frame->setOnTap([] {});
                tile = frame;
            }
            grid->addWidget(tile, i / 3, i % 3);
            tiles << tile;
        }
        page->layout()->addWidget(gridHost);
        // The tiles get their places only when the layout has run, and Up and Down look for the
        // nearest tile.
        QCoreApplication::processEvents();
        tiles.at(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tiles.at(from), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), tiles.at(to));
        // The ring is checked only after a real move; at an edge the test asks just that the focus
        // stays.
        if (from != to)
            QCOMPARE(ui::FocusRing::ringed(), tiles.at(to));
    }

    // A read-only field shows a value nobody can change: Tab passes it by.
    void readOnlyFieldIsNoTabStop()
    {
        ScreenHarness h(QSize(700, 400));
        QWidget *page = newPage(h);
        // Creation order gives Qt's default tab order, so the read-only field lies between the two
        // editable ones and has to be skipped in both directions.
        auto *rate = new QLineEdit(page);
        auto *area = new QLineEdit(QStringLiteral("900.0 SqFt"), page);
        area->setReadOnly(true);
        auto *value = new QLineEdit(page);
        for (QWidget *w : {static_cast<QWidget *>(rate), static_cast<QWidget *>(area), static_cast<QWidget *>(value)})
            page->layout()->addWidget(w);
        QCoreApplication::processEvents();
        QVERIFY(ui::FocusOrder::isReadOnlyField(area));
        QVERIFY(!ui::FocusOrder::isReadOnlyField(rate));
        QVERIFY(!ui::FocusOrder::tabStops(page).contains(area));
        rate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), value);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
        QTest::keyClick(value, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), rate);
        // Once it can be changed it is a stop again.
        area->setReadOnly(false);
        // The focus is on `rate` again from the step before. Only the read-only property has
        // changed since, with no call to refresh the order.
        QTest::keyClick(rate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), area);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included after it, where
// the full definition is known.
ORVANE_TEST_MAIN(TstAccessible)
#include "tst_accessible.moc"
