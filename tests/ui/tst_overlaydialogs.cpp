// What every dialog over the window shares: it belongs to the widget that
// opened it and goes, running nothing, when that widget goes; it dims the
// window's own picture (no compositor needed) and takes the keyboard focus; a
// tap beside it and Escape do what the dialog's rule says and never press a
// button. Then the titled and scrolling message alert, the choice list beside
// its "ADD CUSTOM TYPE" and the date picker's unavailable days.
#include "TestMain.h"
#include "DialogKinds.h"
#include "UiTestUtil.h"

#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"
#include "ui/TimePicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {

using Opened = OpenedDialog;

Opened openKind(const QString &kind, QWidget *context, QStringList *ran) { return openDialogKind(kind, context, ran); }

const QStringList &allKinds() { return dialogKinds(); }

// A page of one strong colour, so that its picture under the dim is easy to tell from black.
QWidget *colouredPage(const QColor &colour)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("colouredPage"));
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, colour);
    page->setPalette(pal);
    return page;
}

void settleFade()
{
    QTest::qWait(fadeAlertDurationMs + 60); // the alerts fade in
}

} // namespace

class TstOverlayDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenHarness> h;
    // What the dialogs' callbacks did; a member, as a dialog left open runs at cleanup.
    QStringList record;

private Q_SLOTS:
    void initTestCase() { h = std::make_unique<ScreenHarness>(QSize(1100, 700)); }
    void cleanupTestCase() { h.reset(); }
    void cleanup()
    {
        closeAllDialogs();
        h->reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &k : allKinds())
            QTest::newRow(qPrintable(k)) << k;
    }

    // The page under the dialog goes (the shell replaces every page): the dialog
    // closes with it, and neither its buttons nor its signals run anything.
    void goesWithItsOpener_data() { kinds_data(); }
    void goesWithItsOpener()
    {
        QFETCH(QString, kind);
        auto *page = new QWidget;
        auto *field = new QPushButton(QStringLiteral("Flat Number"), page); // opened from a control of the page
        h->show(page);
        QStringList &ran = record;
        ran.clear();
        Opened o = openKind(kind, field, &ran);
        QVERIFY(o.dialog);
        QVERIFY(waitUntil([&] { return o.dialog->isVisible(); }));
        Navigator::instance().resetTo(new QWidget);
        QVERIFY(waitUntil([&] { return !o.dialog || !o.dialog->isVisible(); }));
        // A press that still reaches it (before it is deleted) runs nothing.
        if (o.dialog)
            o.pressButton();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(waitUntil([&] { return !o.dialog; }));
        QTest::qWait(20);
        QCOMPARE(ran, QStringList());
    }

    // A dialog opened from within another one belongs to the page beneath
    // both, and goes with it.
    void aDialogOpenedFromADialogBelongsToThePage()
    {
        auto *page = new QWidget;
        h->show(page);
        QStringList &ran = record;
        ran.clear();
        Opened choice = openKind(QStringLiteral("choice dialog"), page, &ran);
        QPointer<MessageAlert> alert = MessageAlert::show(choice.card, QStringLiteral("Already PO Quote is being send."),
                                                          [&] { ran << QStringLiteral("alert"); });
        QCOMPARE(alert->opener(), page);
        QVERIFY(waitUntil([&] { return alert->isVisible(); }));
        Navigator::instance().resetTo(new QWidget);
        QVERIFY(waitUntil([&] { return !alert && !choice.dialog; }));
        QCOMPARE(ran, QStringList());
    }

    // Around the card the window shows, dimmed, as it is drawn now: never
    // black, never a stale picture, with or without a compositing manager.
    // The card has the keyboard focus.
    void dimsTheWindow_data() { kinds_data(); }
    void dimsTheWindow()
    {
        QFETCH(QString, kind);
        QWidget *page = colouredPage(QColor(0x30, 0x80, 0xff));
        h->show(page);
        QStringList &ran = record;
        ran.clear();
        Opened o = openKind(kind, page, &ran);
        QVERIFY(waitUntil([&] { return o.dialog->isVisible(); }));
        settleFade();
        QCOMPARE(o.dialog->geometry(), h->window()->geometry());
        auto dimmedBlue = [&](const QColor &c) {
            // Blue dimmed stays blue: neither black nor the undimmed page.
            return c.alpha() == 255 && c.blue() > 20 && c.blue() < 0xff && c.red() * 3 < c.blue() && c.green() < c.blue();
        };
        QImage img = o.dialog->grab().toImage();
        for (const QPoint &at : {QPoint(6, 6), QPoint(img.width() - 6, img.height() - 6)})
            QVERIFY2(dimmedBlue(img.pixelColor(at)), qPrintable(img.pixelColor(at).name()));
        // The card itself is not dimmed.
        const QPoint inCard = o.card->mapTo(o.dialog, QPoint(o.card->width() / 2, o.card->height() - 4));
        QCOMPARE(img.pixelColor(inCard).alpha(), 255);
        QVERIFY(img.pixelColor(inCard).lightness() > 150);
        // The page beneath changes: the dim follows.
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, QColor(0x20, 0xe0, 0x20));
        page->setPalette(pal);
        QVERIFY(waitUntil([&] {
            const QColor c = o.dialog->grab().toImage().pixelColor(6, 6);
            return c.green() > 20 && c.green() > c.blue() * 2;
        }));
        QWidget *focus = o.dialog->focusWidget();
        QVERIFY(focus);
        QVERIFY(focus == o.card || o.card->isAncestorOf(focus));
        screenshotWithDialogs(h->window(), QStringLiteral("dim-") + QString(kind).replace(QLatin1Char(' '), QLatin1Char('-')));
        QCOMPARE(ran, QStringList());
    }

    // A tap beside the card and Escape close the dialog as its rule says, and
    // never run a button's action.
    void outsideTapAndEscape_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("ran");
        const QStringList none;
        for (const QString &how : {QStringLiteral("outside"), QStringLiteral("escape")}) {
            auto row = [&](const QString &kind, bool closes, const QStringList &ran) {
                QTest::newRow(qPrintable(kind + QStringLiteral(": ") + how)) << kind << how << closes << ran;
            };
            row(QStringLiteral("message alert"), true, none);
            row(QStringLiteral("confirm alert"), true, none);
            row(QStringLiteral("plain dialog"), true, none);
            row(QStringLiteral("card dialog"), true, QStringList{QStringLiteral("closed")});
            row(QStringLiteral("card dialog, no outside tap"), false, none);
            row(QStringLiteral("choice dialog"), true, QStringList{QStringLiteral("finished")});
            row(QStringLiteral("choice dialog, no outside tap"), false, none);
            row(QStringLiteral("calendar"), true, QStringList{QStringLiteral("none")});
            row(QStringLiteral("time picker"), true, QStringList{QStringLiteral("none")});
        }
        // The typed-date picker: its barrier does not close it, Escape is its CANCEL.
        QTest::newRow("date picker: outside") << "date picker" << "outside" << false << none;
        QTest::newRow("date picker: escape") << "date picker" << "escape" << true << QStringList{QStringLiteral("none")};
    }
    void outsideTapAndEscape()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        QFETCH(QStringList, ran);
        auto *page = new QWidget;
        h->show(page);
        QStringList &got = record;
        got.clear();
        Opened o = openKind(kind, page, &got);
        QVERIFY(waitUntil([&] { return o.dialog->isVisible(); }));
        if (how == QLatin1String("outside"))
            QTest::mouseClick(o.dialog, Qt::LeftButton, {}, QPoint(6, 6));
        else
            QTest::keyClick(o.dialog->focusWidget() ? o.dialog->focusWidget() : o.dialog.data(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(!o.dialog || !o.dialog->isVisible(), closes);
        QCOMPARE(got, ran);
    }

    // The titled alert shows its title above the message; a long text scrolls
    // inside the alert, which stays within the window.
    void titledAndLongAlerts()
    {
        auto *page = new QWidget;
        h->show(page);
        MessageAlert *a = MessageAlert::show(page, QStringLiteral("Order received successfully."))
                              ->setTitle(QStringLiteral("Purchase Order"));
        QVERIFY(waitForAlert() == a);
        QCOMPARE(a->title(), QStringLiteral("Purchase Order"));
        QVERIFY(showsText(a, QStringLiteral("Purchase Order")));
        QVERIFY(showsText(a, QStringLiteral("Order received successfully.")));
        auto *title = a->findChild<QLabel *>(QStringLiteral("alertTitle"));
        auto *message = a->findChild<QLabel *>(QStringLiteral("alertMessage"));
        QVERIFY(title->font().bold());
        QVERIFY(title->mapTo(a, QPoint()).y() < message->mapTo(a, QPoint()).y());
        QCOMPARE(a->messageArea()->verticalScrollBar()->maximum(), 0); // a short text does not scroll
        settleFade();
        screenshotWithDialogs(h->window(), QStringLiteral("alert-titled"));
        QVERIFY(a->press(QStringLiteral("CLOSE")));

        // An untitled alert shows no title row.
        MessageAlert *plain = MessageAlert::show(page, QStringLiteral("Saved"));
        QVERIFY(waitForAlert() == plain);
        QVERIFY(!plain->findChild<QLabel *>(QStringLiteral("alertTitle"))->isVisible());
        QVERIFY(plain->press(QStringLiteral("CLOSE")));

        QStringList rules;
        for (int i = 1; i <= 7; ++i)
            rules << QStringLiteral("%1. Existing Area + Free of Cost (FOC) + Purchased Area = Total Proposed Area, and so on for this rule").arg(i);
        h->window()->resize(1000, 650);
        MessageAlert *info = MessageAlert::show(page, rules.join(QStringLiteral("\n\n")))->setTitle(QStringLiteral("INFO"));
        QVERIFY(waitForAlert() == info);
        settleFade();
        QVERIFY(info->card()->height() <= h->window()->height());
        QScrollBar *bar = info->messageArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum()); // the last rule can be read
        auto *text = info->findChild<QLabel *>(QStringLiteral("alertMessage"));
        QVERIFY(text->height() - bar->value() <= info->messageArea()->viewport()->height() + 1);
        QVERIFY(findButton(info, QStringLiteral("CLOSE"))->isVisible());
        screenshotWithDialogs(h->window(), QStringLiteral("alert-long-info"));
        QVERIFY(info->press(QStringLiteral("CLOSE")));
        h->window()->resize(1100, 700);
    }

    // The message box never cuts its own text: at the window's first size and
    // at a large one, and again after the window changed size, a message
    // that wraps gets every line it needs, measured at the width the text is
    // given (no scroll bar, nothing below the area's edge).
    void messagesAreWhole_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QSize>("size");
        const QStringList messages = {
            QStringLiteral("Are you sure you want to request an purchase order?"),
            QStringLiteral("Successfully updated your flat details."),
            QStringLiteral("Kindly upload digital signature on backend."),
            QStringLiteral("The server did not answer within 60 s. The connection may be slow or the server busy; please try again."),
            QStringLiteral("Budget is not set for this project. Set the budget of its categories first, then sign the order again."),
        };
        for (const QSize &size : {QSize(1100, 650), QSize(1600, 1000)})
            for (int i = 0; i < messages.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1x%2 #%3").arg(size.width()).arg(size.height()).arg(i + 1)))
                    << messages.at(i) << size;
    }
    void messagesAreWhole()
    {
        QFETCH(QString, message);
        QFETCH(QSize, size);
        h->window()->resize(size);
        auto *page = new QWidget;
        h->show(page);
        const auto whole = [](MessageAlert *a) {
            auto *text = a->findChild<QLabel *>(QStringLiteral("alertMessage"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return a->messageArea()->verticalScrollBar()->maximum() == 0 && text->width() > 0
                   && text->heightForWidth(text->width()) <= a->messageArea()->viewport()->height()
                   && a->card()->geometry().bottom() < a->height();
        };
        MessageAlert *a = MessageAlert::confirm(page, message, {});
        QVERIFY(waitForAlert() == a);
        QVERIFY2(waitUntil([&] { return whole(a); }), qPrintable(message));
        settleFade();
        screenshotWithDialogs(h->window(), QStringLiteral("alert-whole-%1x%2-%3")
                                               .arg(size.width())
                                               .arg(size.height())
                                               .arg(QString::number(qHash(message), 16)));
        // The window changes size: measured again.
        h->window()->resize(size == QSize(1100, 650) ? QSize(1600, 1000) : QSize(1100, 650));
        QVERIFY2(waitUntil([&] { return whole(a); }), qPrintable(message));
        QVERIFY(a->press(QStringLiteral("NO")));
        h->window()->resize(1100, 700);
    }

    // A dialog shows only while its page is on top: a page pushed over it
    // hides it, keeping what it holds, and it comes back when its page is on
    // top again; one opened while its page is covered waits. Hidden, it is no
    // modal window that would take the input of the page on top.
    void waitsWhileAnotherPageIsOnTop_data() { kinds_data(); }
    void waitsWhileAnotherPageIsOnTop()
    {
        QFETCH(QString, kind);
        h->show(new QWidget); // the bottom page, which never closes
        auto *page = new QPushButton(QStringLiteral("Flat Number"));
        h->show(page);
        QStringList &ran = record;
        ran.clear();
        Opened o = openKind(kind, page, &ran);
        QVERIFY(waitUntil([&] { return o.dialog->isVisible(); }));
        auto *over = new QPushButton(QStringLiteral("Over"));
        h->show(over);
        QVERIFY(waitUntil([&] { return !o.dialog->isVisible(); }));
        QVERIFY(static_cast<OverlayDialog *>(o.dialog.data())->waitingForItsPage());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(Navigator::instance().current() == over);
        Navigator::instance().pop();
        QVERIFY(waitUntil([&] { return o.dialog && o.dialog->isVisible(); }));
        QCOMPARE(ran, QStringList());
        QVERIFY(o.pressButton());
        QVERIFY(!ran.isEmpty()); // its button acts, on its own page

        // Opened while another page covers its page: it waits for its page.
        ran.clear();
        h->show(new QWidget);
        Opened late = openKind(kind, page, &ran);
        QTest::qWait(20);
        QVERIFY(late.dialog && !late.dialog->isVisible());
        Navigator::instance().pop();
        QVERIFY(waitUntil([&] { return late.dialog && late.dialog->isVisible(); }));
        // Its page goes: it closes without running anything.
        Navigator::instance().popPage(page);
        QVERIFY(waitUntil([&] { return !late.dialog || !late.dialog->isVisible(); }));
        if (late.dialog)
            late.pressButton();
        QCOMPARE(ran, QStringList());
    }

    // With "ADD CUSTOM TYPE" configured the list still has the whole area while
    // it shows lines; the button takes the list's place once nothing matches.
    // When a dialog closes the focus is back on what opened it, or, when
    // the dialog's answer rebuilt it, on what stands in its place, or, when
    // it hid, on the stop after it; the next Tab goes on from there.
    void focusComesBackToItsOpener_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("meanwhile");
        for (const char *kind : {"time picker", "choice dialog", "message alert", "card dialog", "calendar"})
            for (const char *meanwhile : {"kept", "rebuilt", "hidden"})
                QTest::newRow(qPrintable(QStringLiteral("%1, opener %2").arg(QLatin1String(kind), QLatin1String(meanwhile))))
                    << QString::fromLatin1(kind) << QString::fromLatin1(meanwhile);
    }
    void focusComesBackToItsOpener()
    {
        QFETCH(QString, kind);
        QFETCH(QString, meanwhile);
        auto *page = new QWidget;
        auto *col = new QVBoxLayout(page);
        auto *date = new QLineEdit(page);
        date->setObjectName(QStringLiteral("selectDate"));
        col->addWidget(date);
        // A row of the form as a screen rebuilds it: a name and the button that opens the dialog.
        const auto makeRow = [page] {
            auto *row = new QWidget(page);
            auto *rl = new QHBoxLayout(row);
            rl->addWidget(new QLineEdit(row));
            auto *open = new QPushButton(QStringLiteral("In Time"), row);
            open->setObjectName(QStringLiteral("opener"));
            rl->addWidget(open);
            return row;
        };
        QWidget *row = makeRow();
        col->addWidget(row);
        auto *after = new QLineEdit(page);
        after->setObjectName(QStringLiteral("after"));
        col->addWidget(after);
        auto *save = new QPushButton(QStringLiteral("SAVE"), page);
        col->addWidget(save);
        col->addStretch(1);
        h->show(page);
        h->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h->window()));
        auto *opener = row->findChild<QPushButton *>(QStringLiteral("opener"));
        opener->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), opener);

        // Opened by the screen, as screens do (the button is only where the focus is).
        Opened o = openKind(kind, page, &record);
        QVERIFY(o.dialog);
        QVERIFY(waitUntil([&] { return o.dialog && o.dialog->isVisible(); }));
        QWidget *expected = opener;
        QWidget *next = after;
        if (meanwhile == QLatin1String("rebuilt")) {
            QWidget *again = makeRow();
            col->replaceWidget(row, again);
            delete row;
            again->show();
            expected = again->findChild<QPushButton *>(QStringLiteral("opener"));
        } else if (meanwhile == QLatin1String("hidden")) {
            opener->hide();
            expected = after;
            next = save;
        }
        QVERIFY(o.pressButton());
        if (auto *choice = qobject_cast<ChoiceDialog *>(o.dialog.data()); choice && choice->isVisible())
            choice->finish(); // its screen closes it on a pick
        QVERIFY(waitUntil([&] { return !o.dialog || !o.dialog->isVisible(); }));
        // The window's focus (the platform without a window manager may
        // leave no window active once the dialog has gone).
        QWidget *window = h->window();
        QVERIFY2(waitUntil([&] { return window->focusWidget() == expected; }),
                 qPrintable(QStringLiteral("the focus is on %1").arg(window->focusWidget() ? shortClassName(window->focusWidget()) + QLatin1Char(' ') + window->focusWidget()->objectName() : QStringLiteral("nothing"))));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), expected);
        QTest::keyClick(expected, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    void customActionLeavesTheListItsArea()
    {
        auto *page = new QWidget;
        h->show(page);
        ChoiceDialog::Options opts;
        opts.title = QStringLiteral("SELECT REQUIREMENT TYPE");
        QStringList types;
        for (int i = 1; i <= 12; ++i)
            types << QStringLiteral("Type %1").arg(i);
        opts.lines = ChoiceDialog::linesOf(types);
        opts.search.shown = true;
        opts.search.label = QStringLiteral("Search");
        opts.emptyAction = QStringLiteral("ADD CUSTOM TYPE");
        opts.buttons = {QStringLiteral("CLOSE")};
        opts.contentSize = QSize(400, 300);
        ChoiceDialog *d = ChoiceDialog::open(page, opts, {}, {});
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        QListView *list = d->listView();
        const int searchBottom = d->searchField()->mapTo(d, QPoint(0, d->searchField()->height())).y();
        const int contentBottom = searchBottom + (300 - d->searchField()->height());
        const int listBottom = list->mapTo(d, QPoint(0, list->height())).y();
        QVERIFY2(contentBottom - listBottom <= 12, qPrintable(QStringLiteral("%1 %2").arg(listBottom).arg(contentBottom)));
        const int rowHeight = list->sizeHintForRow(0);
        QVERIFY(list->viewport()->height() / rowHeight >= 4);
        QVERIFY(!d->emptyActionShown());
        screenshotWithDialogs(h->window(), QStringLiteral("choice-with-custom-action"));
        d->searchField()->setText(QStringLiteral("zzz"));
        QVERIFY(d->emptyActionShown());
        QVERIFY(findButton(d, QStringLiteral("ADD CUSTOM TYPE")));
        QVERIFY(!list->isVisible());
        d->finish();
    }

    // Days outside the allowed range look unavailable on every page shown.
    void unavailableDaysAreGreyed_data()
    {
        QTest::addColumn<bool>("calendarOnly");
        QTest::newRow("date picker") << false;
        QTest::newRow("calendar") << true;
    }
    void unavailableDaysAreGreyed()
    {
        QFETCH(bool, calendarOnly);
        auto *page = new QWidget;
        h->show(page);
        const QDate first(2024, 5, 10), last(2024, 7, 20);
        AutoFormatDatePickerDialog *d = calendarOnly
            ? static_cast<AutoFormatDatePickerDialog *>(CalendarDateDialog::show(page, first, QDate(2024, 5, 15), last, {}))
            : showAutoFormatDatePicker(page, first, QDate(2024, 5, 15), last, {});
        QCalendarWidget *cal = d->calendar();
        auto greyed = [cal](const QDate &day) {
            const QBrush b = cal->dateTextFormat(day).foreground();
            return b.style() != Qt::NoBrush && b.color().lightness() > 150;
        };
        QVERIFY(greyed(QDate(2024, 5, 9)));
        QVERIFY(greyed(QDate(2024, 5, 1)));
        QVERIFY(!greyed(QDate(2024, 5, 10)));
        QVERIFY(!greyed(QDate(2024, 5, 31)));
        cal->setCurrentPage(2024, 7);
        QVERIFY(!greyed(QDate(2024, 7, 20)));
        QVERIFY(greyed(QDate(2024, 7, 21)));
        QVERIFY(greyed(QDate(2024, 8, 3)));
        screenshotWithDialogs(h->window(), calendarOnly ? QStringLiteral("calendar-unavailable-days")
                                                        : QStringLiteral("datepicker-unavailable-days"));
        QVERIFY(d->press(QStringLiteral("CANCEL")));
    }
};

ORVANE_TEST_MAIN(TstOverlayDialogs)
#include "tst_overlaydialogs.moc"
