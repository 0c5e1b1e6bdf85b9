// The checks that find cut texts (tests/support/TextChecks.h) and the kit's
// helpers that keep texts whole: an elided, clipped or squeezed text is
// found, the same text with room is not, a text marked as eliding on purpose
// is let be; a message area that scrolls though the window has room is
// found; a field keeps its hint whole; a line of controls folds when narrow.

#include "TestMain.h"
#include "TextChecks.h"
#include "UiTestUtil.h"

#include "ui/kit/Kit.h"
#include "ui/kit/WholeText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// Long enough to be cut at the 120 and 80 px widths used below, yet short enough to show whole at
// 380 px in a 16 px font. Tests also look for it inside a reported problem, so a change of wording
// must keep both widths true.
const QString kLong = QStringLiteral("Shree Balaji Cement Traders and Suppliers");

// Shows the widget and brings its layout to rest before anything is measured. A failed QVERIFY
// records the failure and returns from this helper, not from the test that called it.
void settle(QWidget *w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Layout requests are posted events; delivering them here gives the children their final
    // sizes, without which the checks would judge stale geometry.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace

// Each test builds a small page, settles it and asks the check for a list of problems. Most go
// both ways: a page with a cut text must give an exact number of entries, and the same page with
// room, or with the text marked, must give none.
class TstTextChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elidedAppTextIsFoundUnlessMarked()
    {
        QWidget page;
        page.resize(400, 200);
        auto *lay = new QVBoxLayout(&page);
        AppText::Style s;
        s.fontSize = 16;
        auto *text = new AppText(kLong, s, &page);
        text->setObjectName(QStringLiteral("vendorName"));
        // The page is 400 px wide, so it is this fixed width and not the page that forces the text
        // to elide.
        text->setFixedWidth(120);
        lay->addWidget(text);
        lay->addStretch();
        settle(&page);
        QVERIFY(text->shownText() != text->fullText());
        QStringList problems = cutTextProblems(&page);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QStringLiteral("vendorName")), qPrintable(problems.first()));
        QVERIFY(problems.first().contains(kLong));
        // Marked as eliding on purpose, it is let be.
        markElides(text);
        QVERIFY(elidesOnPurpose(text));
        QVERIFY2(cutTextProblems(&page).isEmpty(), qPrintable(cutTextProblems(&page).join(QLatin1Char('\n'))));
        // The mark can be taken back: the same unchanged text is reported again, which shows that
        // the mark alone had silenced it.
        markElides(text, false);
        QCOMPARE(cutTextProblems(&page).size(), 1);
        // With room it shows whole.
        text->setFixedWidth(380);
        QCoreApplication::processEvents();
        QVERIFY2(cutTextProblems(&page).isEmpty(), qPrintable(cutTextProblems(&page).join(QLatin1Char('\n'))));
    }

    void squeezedButtonAndLabelAreFound()
    {
        QWidget page;
        page.resize(500, 200);
        auto *lay = new QVBoxLayout(&page);
        auto *button = new QPushButton(QStringLiteral("ADD CUSTOM UNIT"), &page);
        button->setFixedWidth(60);
        auto *label = new QLabel(kLong, &page);
        label->setFixedWidth(80);
        auto *whole = new QPushButton(QStringLiteral("OK"), &page);
        lay->addWidget(button);
        lay->addWidget(label);
        lay->addWidget(whole);
        settle(&page);
        const QStringList problems = cutTextProblems(&page);
        // Three widgets, two problems: "OK" has its natural width and must not be listed. The
        // narrow button and label carry no object name, so the filters below tell them apart by
        // their text.
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems.filter(QStringLiteral("ADD CUSTOM UNIT")).size() == 1);
        QVERIFY(problems.filter(kLong).size() == 1);
    }

    void textCutByItsParentIsFound()
    {
        QWidget page;
        page.resize(300, 120);
        // The box gets no layout, so the geometry set by hand stays. The label is as wide as its
        // own text needs; only the 100 px parent cuts it, which a check of the label's own size
        // would miss.
        auto *box = new QWidget(&page);
        box->setGeometry(0, 0, 100, 40);
        auto *label = new QLabel(QStringLiteral("Total Due Rs 3,85,000.00"), box);
        label->setGeometry(0, 0, label->sizeHint().width(), 30); // wider than the box
        settle(&page);
        QVERIFY(label->width() > box->width());
        const QStringList problems = cutTextProblems(&page);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QStringLiteral("Total Due")), qPrintable(problems.first()));
    }

    void placeholderKeptWhole()
    {
        QWidget page;
        auto *lay = new QHBoxLayout(&page);
        auto *field = new QLineEdit(&page);
        field->setPlaceholderText(QStringLiteral("Enter Quantity of the material"));
        field->setStyleSheet(QStringLiteral("QLineEdit{padding:0 10px;}"));
        auto *other = new QWidget(&page);
        other->setMinimumWidth(200);
        lay->addWidget(field);
        lay->addWidget(other, 1);
        // Of 260 px the neighbour claims at least 200, so the field is left with less than 60 once
        // margins and spacing are taken off, too little for its hint.
        page.resize(260, 60);
        settle(&page);
        QVERIFY(!cutTextProblems(&page).filter(QStringLiteral("Enter Quantity")).isEmpty());
        keepPlaceholderWhole(field);
        QCOMPARE(field->minimumWidth(), placeholderWidth(field));
        // The narrowest page the layout allows. The neighbour holds the stretch, so the field gets
        // no spare width and stays whole by its minimum width alone.
        page.resize(page.minimumSizeHint().width(), 60);
        QCoreApplication::processEvents();
        QVERIFY(field->width() >= placeholderWidth(field));
        QVERIFY2(cutTextProblems(&page).isEmpty(), qPrintable(cutTextProblems(&page).join(QLatin1Char('\n'))));
    }

    void foldingRowFoldsWhenNarrow()
    {
        QWidget page;
        auto *lay = new QVBoxLayout(&page);
        // Without margins the row is as wide as the page, so the widths passed to resize below are
        // the row's own.
        lay->setContentsMargins(0, 0, 0, 0);
        auto *field = new QLineEdit(&page);
        field->setPlaceholderText(QStringLiteral("Enter Quantity"));
        keepPlaceholderWhole(field);
        auto *unit = new QPushButton(QStringLiteral("Select Unit Type"), &page);
        unit->setFixedWidth(220);
        auto *custom = new QPushButton(QStringLiteral("ADD CUSTOM UNIT"), &page);
        auto *row = new FoldingRow(field, {unit, custom}, &page);
        lay->addWidget(row);
        lay->addStretch();
        page.resize(900, 200);
        settle(&page);
        QVERIFY(!row->folded());
        QCOMPARE(unit->geometry().center().y(), field->geometry().center().y());
        // Narrower than the three side by side: the unit and its button go under the field.
        const int narrow = row->minimumSizeHint().width() + 10;
        // Guards the test itself: the new width must be less than field, a 10 px gap, the 220 px
        // unit and the button need in one line, otherwise folding would not be called for.
        QVERIFY(narrow < field->minimumWidth() + 10 + 220 + custom->sizeHint().width());
        page.resize(narrow, 200);
        QVERIFY(QTest::qWaitFor([row] { return row->folded(); }, 2000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The unit's corner is mapped to the row, so its place is known whichever widget holds it;
        // it has to start at or below the field's lower edge.
        QVERIFY(unit->mapTo(row, QPoint(0, 0)).y() >= field->geometry().bottom());
        QVERIFY2(cutTextProblems(&page).isEmpty(), qPrintable(cutTextProblems(&page).join(QLatin1Char('\n'))));
        page.resize(900, 200);
        QVERIFY(QTest::qWaitFor([row] { return !row->folded(); }, 2000));
    }

    void messageThatScrollsThoughItFitsIsFound()
    {
        QWidget page;
        page.resize(500, 400);
        auto *lay = new QVBoxLayout(&page);
        auto *scroll = new QScrollArea(&page);
        scroll->setObjectName(QStringLiteral("messageScroll"));
        scroll->setWidgetResizable(true);
        // Six sentences wrapped at about 500 px need more than 60 px but fit well within the 400
        // px page, which is the case the check looks for: scrolling with room to spare.
        scroll->setFixedHeight(60);
        auto *message = new QLabel(QStringLiteral("The server refused the connection. It may be down; please try again later. ").repeated(6), scroll);
        message->setWordWrap(true);
        scroll->setWidget(message);
        lay->addWidget(scroll);
        lay->addStretch();
        settle(&page);
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        QStringList problems = scrolledMessageProblems(&page);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QStringLiteral("messageScroll")), qPrintable(problems.first()));
        // Given the window's room, no scroll bar and no problem.
        scroll->setMinimumHeight(0);
        // setFixedHeight had set both minimum and maximum, so both are lifted. The stretch then
        // moves from the spacer, item 1, to the scroll area, item 0, which takes the free height.
        scroll->setMaximumHeight(QWIDGETSIZE_MAX);
        lay->setStretch(0, 1);
        lay->setStretch(1, 0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QVERIFY2(scrolledMessageProblems(&page).isEmpty(), qPrintable(scrolledMessageProblems(&page).join(QLatin1Char('\n'))));
    }
};

ORVANE_TEST_MAIN(TstTextChecks)
#include "tst_textchecks.moc"
