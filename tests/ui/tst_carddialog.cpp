// The card dialog every module's form dialogs build on: its close rules (a tap
// beside the card, Escape, a button that closes, a second close), the body
// that scrolls once the card would be taller than the window, and the
// layout-emptying helper the rebuilt lists use.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/CardDialog.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

// Opens real dialogs over a ScreenHarness window of a chosen size, drives them with simulated
// clicks, keys and button presses, and checks the emptying helper on a plain widget. Slots ending
// in _data supply rows; Qt Test runs the slot of the same name once per row, and QFETCH reads that
// row's values. A dialog is built on the heap, filled through body() and addButton(), shown with
// present() and closed at the latest by finish(), after which it deletes itself. Where a test has
// to see a deletion it holds a QPointer and lets events run.
class TstCardDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closeRules_data()
    {
        QTest::addColumn<bool>("outsideCloses");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("outside tap, allowed") << true << "outside" << true;
        QTest::newRow("outside tap, refused") << false << "outside" << false;
        QTest::newRow("escape, allowed") << true << "escape" << true;
        QTest::newRow("escape, refused") << false << "escape" << false;
        QTest::newRow("tap on the card") << true << "card" << false;
        // Outside taps are refused in this row, so the close can come from the button alone.
        QTest::newRow("closing button") << false << "button" << true;
    }
    void closeRules()
    {
        QFETCH(bool, outsideCloses);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        ScreenHarness h(QSize(900, 700));
        CardDialog::Options o;
        o.title = QStringLiteral("Set Tenure Details");
        o.width = 420;
        o.closeOnOutsideTap = outsideCloses;
        // The dialog deletes itself after closing, so a plain pointer could dangle in the checks
        // below; the QPointer turns null instead.
        QPointer<CardDialog> d = new CardDialog(h.window(), o);
        d->body()->addWidget(new QLabel(QStringLiteral("Body")));
        int taps = 0;
        // The final true makes this a closing button; the handler counts its runs, so a close by
        // other means can be told from a press.
        d->addButton(QStringLiteral("CLOSE"), [&taps] { ++taps; }, CardDialog::ButtonLook::outline(), true);
        QSignalSpy closed(d.data(), &CardDialog::closed);
        QSignalSpy finished(d.data(), &QDialog::finished);
        d->present();
        QVERIFY(d->isVisible());
        if (how == QLatin1String("outside"))
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else if (how == QLatin1String("card"))
            QTest::mouseClick(d->card(), Qt::LeftButton, {}, QPoint(d->card()->width() / 2, d->card()->height() / 2));
        else
            QVERIFY(d->press(QStringLiteral("CLOSE")));
        // A dialog already deleted counts as closed, hence the null test before isVisible().
        QCOMPARE(d && d->isVisible(), !closes);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(finished.count(), closes ? 1 : 0);
        QCOMPARE(taps, how == QLatin1String("button") ? 1 : 0);
        if (!d)
            return;
        // A second close, or a button pressed after the close, does nothing more.
        d->finish();
        QVERIFY(!d->press(QStringLiteral("CLOSE")));
        // One signal in all rows: where the action above closed the dialog, finish() must add
        // none; where it was refused, finish() is the first close and emits the one.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(taps, how == QLatin1String("button") ? 1 : 0);
        QVERIFY(waitUntil([&] { return d.isNull(); })); // deleted once closed
    }

    void buttonsByCaption()
    {
        ScreenHarness h(QSize(900, 700));
        CardDialog::Options o;
        o.title = QStringLiteral("DELETE");
        auto *d = new CardDialog(h.window(), o);
        int yes = 0;
        d->addButton(QStringLiteral("NO"), {}, CardDialog::ButtonLook::outline(), true);
        // Without the fourth argument the button does not close the dialog, which is why it can be
        // pressed twice below.
        QPushButton *b = d->addButton(QStringLiteral("YES"), [&yes] { ++yes; });
        d->present();
        QCOMPARE(d->buttonTexts(), (QStringList{QStringLiteral("NO"), QStringLiteral("YES")}));
        // A busy button shows no caption; it is still found by the one it was added with.
        b->setText(QString());
        QCOMPARE(d->button(QStringLiteral("YES")), b);
        b->setEnabled(false);
        // A disabled button refuses the press and its handler does not run, so the count of 2
        // below comes from the two later presses.
        QVERIFY(!d->press(QStringLiteral("YES")));
        b->setEnabled(true);
        QVERIFY(d->press(QStringLiteral("YES")));
        QVERIFY(d->press(QStringLiteral("YES"))); // a button that does not close
        QCOMPARE(yes, 2);
        QVERIFY(!d->press(QStringLiteral("MAYBE")));
        QVERIFY(d->isVisible());
        d->finish();
    }

    void bodyScrollsInALowWindow_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<bool>("scrolls");
        // The labels alone need 20 x 36 = 720 pixels: less than 1200, more than 420.
        QTest::newRow("tall window") << 1200 << false;
        QTest::newRow("low window") << 420 << true;
    }
    void bodyScrollsInALowWindow()
    {
        QFETCH(int, windowHeight);
        QFETCH(bool, scrolls);
        ScreenHarness h(QSize(900, windowHeight));
        CardDialog::Options o;
        o.title = QStringLiteral("Average Price (Units Sold)");
        o.width = 460;
        auto *d = new CardDialog(h.window(), o);
        for (int i = 0; i < 20; ++i) {
            auto *line = new QLabel(QStringLiteral("2 BHK %1").arg(i + 1));
            // A fixed height keeps the body's height independent of the font, so the rows scroll
            // or not as expected.
            line->setFixedHeight(36);
            d->body()->addWidget(line);
        }
        d->addButton(QStringLiteral("OKAY"), {}, CardDialog::ButtonLook::black(), true);
        d->present();
        // Lets pending layout work finish before geometry is read.
        QCoreApplication::processEvents();
        QPushButton *ok = d->button(QStringLiteral("OKAY"));
        // The card stays inside the window with its button in sight.
        QVERIFY(d->card()->geometry().bottom() <= d->height());
        QVERIFY(d->card()->geometry().top() >= 0);
        QVERIFY(ok->isVisible());
        // isVisible() stays true for a widget that is clipped or lies beyond the edge, so the
        // button's lower edge is also mapped into the dialog and compared with its height.
        QVERIFY(ok->mapTo(d, QPoint(0, ok->height())).y() <= d->height());
        // A scroll bar whose maximum is 0 has nothing to scroll.
        QCOMPARE(d->bodyScroll()->verticalScrollBar()->maximum() > 0, scrolls);
        if (!scrolls)
            QVERIFY(d->bodyScroll()->height() >= d->bodyWidget()->sizeHint().height());
        screenshotWithDialogs(h.window(), scrolls ? QStringLiteral("carddialog-low-window") : QStringLiteral("carddialog-tall-window"));
        d->finish();
    }

    void clearLayoutEmpties_data()
    {
        QTest::addColumn<int>("keepLast");
        QTest::newRow("everything") << 0;
        QTest::newRow("the closing stretch stays") << 1;
    }
    void clearLayoutEmpties()
    {
        QFETCH(int, keepLast);
        QWidget host;
        auto *v = new QVBoxLayout(&host);
        QPointer<QLabel> top = new QLabel(QStringLiteral("row"), &host);
        v->addWidget(top);
        auto *inner = new QHBoxLayout;
        // The label's parent is the host, not the inner layout, since a layout does not own its
        // widgets; deleting the inner layout alone would leave the label behind.
        QPointer<QLabel> nested = new QLabel(QStringLiteral("nested"), &host);
        inner->addWidget(nested);
        v->addLayout(inner);
        // The layout now holds three items: label, nested layout, stretch. Keeping the last 1
        // leaves the stretch, keeping 0 leaves none.
        v->addStretch(1);
        // Without showing the host, the labels would be invisible from the start and the
        // visibility check below would prove nothing.
        host.show();
        clearLayout(v, keepLast);
        QCOMPARE(v->count(), keepLast);
        if (keepLast)
            QVERIFY(v->itemAt(0)->spacerItem());
        // Out of sight and out of the host at once, a nested layout's widgets too.
        QVERIFY(host.findChildren<QLabel *>().isEmpty());
        QVERIFY(!top->isVisible() && !nested->isVisible());
        // Once out of the host, the labels are no longer deleted along with it, so this shows that
        // they are freed and not leaked.
        QVERIFY(waitUntil([&] { return top.isNull() && nested.isNull(); }));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file.
ORVANE_TEST_MAIN(TstCardDialog)
#include "tst_carddialog.moc"
