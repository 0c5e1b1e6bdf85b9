// The shared controls, the alerts, the theme and the icons.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/Alerts.h"
#include "ui/DragScroll.h"
#include "ui/DrawnAhead.h"
#include "ui/PlainText.h"
#include "ui/SignaturePad.h"
#include "ui/tree/AnimatedTreeView.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QApplication>
#include <QDirIterator>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// The longest run of pixels close to `color` in one row of `img`.
int longestRun(const QImage &img, const QColor &color, int *rowOut = nullptr)
{
    // A row or picture without a close pixel leaves best at 0 and rowOut untouched. The comparison
    // is strict, so of several runs of equal length the topmost row is reported.
    int best = 0;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0;
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Each channel may be off by up to 59 and the pixel must be nearly opaque. That takes
            // in the darker part of a smoothed edge but not a faint trace of the colour or a
            // see-through pixel.
            const bool near = qAbs(c.red() - color.red()) < 60 && qAbs(c.green() - color.green()) < 60 &&
                              qAbs(c.blue() - color.blue()) < 60 && c.alpha() > 200;
            run = near ? run + 1 : 0;
            if (run > best) {
                best = run;
                if (rowOut)
                    *rowOut = y;
            }
        }
    }
    return best;
}

// Looks for one single nearly opaque pixel within the tolerance and stops at the first. It suits
// captions and icons, whose strokes are too thin or too curved to give longestRun a useful length.
bool hasColor(const QImage &img, const QColor &color, int tolerance = 40)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) < tolerance && qAbs(c.green() - color.green()) < tolerance &&
                qAbs(c.blue() - color.blue()) < tolerance && c.alpha() > 200)
                return true;
        }
    return false;
}
} // namespace

// Qt Test calls the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once for each row and reads it
// with QFETCH. A failed QVERIFY or QCOMPARE returns from the slot at once, so nothing after it in
// that slot runs.
class TstControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. The theme set here stays on the application for the whole
    // run: themeIsApplied reads it back, and the other tests draw their widgets under it.
    void initTestCase()
    {
        isolateEnvironment();
        applyTheme(*qApp);
    }
    // Runs after each test and after each data row, also when a check failed and the test returned
    // early, so a dialog left open does not get in the way of the next one.
    void cleanup() { closeAllDialogs(); }

    // Counts the drawings DrawnAhead asks for and notes which thread ran them. The count goes 1
    // for the first size, 3 after the two larger sizes, and 4 after clear().
    void drawnAheadDrawsEachSizeOnce()
    {
        // What each drawing was: its size and whether it ran on the window's thread.
        struct Log {
            // Atomic because the drawing callback raises the counters on another thread while the
            // test reads them on the window's thread.
            std::atomic<int> draws{0};
            std::atomic<int> onWindowThread{0};
            // Works as a gate. A drawing takes one of the 1000 permits and gives it straight back,
            // so it passes freely until the test takes all 1000 and thereby holds every drawing
            // that reaches the gate.
            QSemaphore gate{1000};
        };
        // Shared with the callback, which holds its own copy of the pointer, so the counters and
        // the gate outlive this function if a check fails while a drawing is still running.
        auto log = std::make_shared<Log>();
        QThread *windowThread = QThread::currentThread();
        DrawnAhead ahead([log, windowThread](QSize pixels, qreal) {
            log->gate.acquire();
            log->gate.release();
            if (QThread::currentThread() == windowThread)
                ++log->onWindowThread;
            // A QImage and not a QPixmap, since this runs off the window's thread. The ratio
            // passed in is ignored here, so the 2.0 checked below has to be put on the picture by
            // DrawnAhead itself.
            QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::red);
            ++log->draws;
            return img;
        });

        // Drawn ahead once, off the window's thread; a second resize to the same
        // size, after the drawing finished, does not start it again.
        ahead.prepare(QSize(100, 50), 2.0);
        // The count rises just before the callback returns its image, so the result may still be
        // on its way to the window's thread when the next prepare() comes. Neither that call nor
        // picture() may start another drawing.
        QVERIFY(waitUntil([&] { return log->draws == 1; }));
        ahead.prepare(QSize(100, 50), 2.0);
        const QImage first = ahead.picture(QSize(100, 50), 2.0);
        // The size handed to picture() is in device pixels: 100 by 50 at ratio 2.0 stays a 100 by
        // 50 image and is not doubled.
        QCOMPARE(first.size(), QSize(100, 50));
        QCOMPARE(first.devicePixelRatio(), 2.0);
        QCOMPARE(first.pixelColor(10, 10), QColor(Qt::red));
        ahead.picture(QSize(100, 50), 2.0);
        // A superfluous drawing would run on another thread and show up late, so it gets a moment
        // to be counted before the total is compared.
        QTest::qWait(20);
        QCOMPARE(log->draws.load(), 1);
        QCOMPARE(log->onWindowThread.load(), 0);

        // The window is dragged larger while a drawing is on its way: one drawing
        // at a time, and the paint draws its own size rather than take the other.
        log->gate.acquire(1000);
        ahead.prepare(QSize(200, 50), 1.0);
        ahead.prepare(QSize(300, 50), 1.0);
        // The gate has to open before picture() is called. The paint draws on the window's thread
        // through the same callback, and with the gate shut it would wait there for permits that
        // only this thread gives back.
        log->gate.release(1000);
        QCOMPARE(ahead.picture(QSize(300, 50), 1.0).size(), QSize(300, 50));
        QCOMPARE(log->onWindowThread.load(), 1);
        // Three is the one drawing from before, the one begun off the window's thread, and the one
        // the paint made itself. If both prepare() calls had started a drawing, the count would
        // reach 4.
        QVERIFY(waitUntil([&] { return log->draws == 3; }));
        QTest::qWait(20);
        QCOMPARE(log->draws.load(), 3);

        // What it shows changed: drawn again.
        ahead.clear();
        QCOMPARE(ahead.picture(QSize(300, 50), 1.0).size(), QSize(300, 50));
        // No wait is needed here: with nothing kept after clear(), picture() has to draw before it
        // can return, so the count has already gone from 3 to 4.
        QCOMPARE(log->draws.load(), 4);
    }

    // Checks the style an AppText has when only a text and a size are given, then makes it narrow
    // and wide in turn. The tooltip is there only while the text is cut, so it comes at 120 px and
    // goes again at 2000 px.
    void appTextDefaultsAndElision()
    {
        AppText t(QStringLiteral("A rather long caption that cannot fit into a narrow box"), 16);
        QCOMPARE(t.style().color, QColor(Qt::black));
        QCOMPARE(t.style().weight, 400);
        QCOMPARE(t.style().height, 1.0);
        QCOMPARE(t.font().pixelSize(), 16);
        t.resize(120, 30);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // Painted with an ellipsis, while text() keeps the whole text for everybody else.
        QVERIFY(t.shownText().endsWith(QChar(0x2026)));
        QVERIFY(t.shownText().size() < t.fullText().size());
        QCOMPARE(t.text(), t.fullText());
        QCOMPARE(t.toolTip(), t.fullText());
        t.resize(2000, 30);
        QCOMPARE(t.shownText(), t.fullText());
        QVERIFY(t.toolTip().isEmpty());
    }

    // Labels made on a page that is not shown yet (the way every page is
    // built) get their tooltip and size from the width and font they end up
    // with, also after a change made while hidden.
    void appTextOnAPageShownLater_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("changeWhileHidden");
        QTest::addColumn<bool>("cut");
        // The same long caption is cut at 120 px and fits at 1200 px, with and without a font
        // change. The second pair catches a width that was measured with the old font and kept.
        QTest::newRow("narrow") << 120 << false << true;
        QTest::newRow("wide") << 1200 << false << false;
        QTest::newRow("narrow, font changed while hidden") << 120 << true << true;
        QTest::newRow("wide, font changed while hidden") << 1200 << true << false;
    }

    // Everything up to show() happens on a hidden page, where the label has no final width yet.
    // The size hint must follow each change at once, while tooltip and shortened text are read
    // only after the page is on screen.
    void appTextOnAPageShownLater()
    {
        QFETCH(int, width);
        QFETCH(bool, changeWhileHidden);
        QFETCH(bool, cut);
        QWidget page;
        auto *lay = new QVBoxLayout(&page);
        // Starts with a short text so that setText() has to replace a size hint that was already
        // asked for. A hint kept from "Short" would fail the comparison below.
        auto *t = new AppText(QStringLiteral("Short"), 16, &page);
        lay->addWidget(t);
        const QString longText = QStringLiteral("A rather long caption that cannot fit into a narrow box");
        const int shortWidth = t->sizeHint().width();
        t->setText(longText);
        QVERIFY(t->sizeHint().width() > shortWidth);
        if (changeWhileHidden) {
            // Goes through setFont() and not through the style: 16 px becomes 18 px, and the hint
            // of the same text must grow although nothing has been painted yet.
            QFont f = t->font();
            f.setPixelSize(18);
            const int before = t->sizeHint().width();
            t->setFont(f);
            QVERIFY(t->sizeHint().width() > before);
        }
        page.resize(width, 80);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The tooltip holds the whole text, without an ellipsis, and is empty when the label shows
        // everything. The next line checks that the shown text agrees with it.
        QCOMPARE(t->toolTip(), cut ? longText : QString());
        QCOMPARE(t->shownText() != longText, cut);
    }

    void appTextIgnoresSystemTextSize()
    {
        const QFont before = QApplication::font();
        QFont big = before;
        // pointSize() is -1 for a font whose size was set in pixels, so there is nothing to
        // multiply and 36 is used instead. A 10 point font becomes 30 points.
        big.setPointSize(before.pointSize() > 0 ? before.pointSize() * 3 : 36);
        QApplication::setFont(big);
        AppText t(QStringLiteral("Fixed"), 15);
        QCOMPARE(t.font().pixelSize(), 15);
        // The application font is shared by the whole run, and themeIsApplied later reads its
        // family, so the earlier one is put back.
        QApplication::setFont(before);
    }

    // Tags and entities in the text must come back from text() character for character. The plain
    // format is what keeps the label from guessing markup out of what it is given.
    void appTextIsNeverMarkup()
    {
        AppText t(QStringLiteral("<b>bold</b> &amp;"), 14);
        QCOMPARE(t.textFormat(), Qt::PlainText);
        QCOMPARE(t.text(), QStringLiteral("<b>bold</b> &amp;"));
    }

    // Server text through the kit's helpers reads as it is: a tooltip (escaped
    // only when QToolTip would take it for markup), a label made plain by the
    // kit or by the start-up guard, the client's markup around data, a caption.
    void plainTextHelpers_data()
    {
        QTest::addColumn<QString>("text");
        // The rows differ in what could go wrong: a tag at the start or only after a line break,
        // an entity that would turn into another character, and two blanks in a row, which HTML
        // folds into one unless they are kept on purpose.
        QTest::newRow("ordinary") << QStringLiteral("Skyline Heights");
        QTest::newRow("markup") << QStringLiteral("Site <img src=\"file:///etc/x.png\"> <font size=7>office</font>");
        QTest::newRow("markup after a line") << QStringLiteral("Site\n<b>office</b>");
        QTest::newRow("an entity") << QStringLiteral("a &lt; b");
        QTest::newRow("blanks kept") << QStringLiteral("<b>two  blanks</b>");
    }
    // Takes one text through each way it can reach the screen: tooltip, plain label, guarded
    // label, client markup, shortened caption. The last check, on a button's ampersand, uses a
    // text of its own and is the same for every row.
    void plainTextHelpers()
    {
        QFETCH(QString, text);
        // A tooltip reads as the text: plain, or markup whose document is the text.
        const QString tip = plainToolTip(text);
        // QToolTip decides by the same Qt::mightBeRichText test, so the branch follows what a user
        // would see: either the tip is read as HTML and must give back the text, or it is shown as
        // it stands.
        if (Qt::mightBeRichText(tip)) {
            QTextDocument doc;
            doc.setHtml(tip);
            // Runs of blanks can be kept with non-breaking ones. They are turned into ordinary
            // blanks so that the comparison is about what reads on screen and not about how it was
            // kept.
            QCOMPARE(doc.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')), text);
        } else {
            QCOMPARE(tip, text);
        }
        if (!Qt::mightBeRichText(text))
            QCOMPARE(tip, text); // an ordinary tooltip is left as it was
        // A label made by the kit and one left to the guard both show the text as it is.
        QWidget host;
        // Two ways to the same result: plainLabel() sets the format itself, and the bare QLabel is
        // left for the guard to change. madePlainByGuard() tells them apart, so the guard must not
        // claim a label that was plain already.
        QLabel *plain = plainLabel(text, &host);
        auto *left = new QLabel(text, &host);
        host.show();
        QCOMPARE(plain->textFormat(), Qt::PlainText);
        QCOMPARE(left->textFormat(), Qt::PlainText);
        QVERIFY(!madePlainByGuard(plain));
        QVERIFY(madePlainByGuard(left));
        // The client's own markup keeps its data as characters.
        QLabel *rich = richLabel(markup(QStringLiteral("<b>%1</b> - %2"), text, QStringLiteral("R&D")), &host);
        // Pending events run first, so that anything that acts on new labels has had its turn
        // before the format is read. A label made by richLabel() must still be rich afterwards.
        QCoreApplication::processEvents();
        QCOMPARE(rich->textFormat(), Qt::RichText);
        QTextDocument doc;
        doc.setHtml(rich->text());
        // Both sides are simplified because HTML folds line breaks and repeated blanks, which some
        // rows contain. What remains to compare is the characters: tags from the data must show as
        // text, and so must the ampersand in "R&D".
        QCOMPARE(doc.toPlainText().simplified(), QString(text + QStringLiteral(" - R&D")).simplified());
        // An elided text's tooltip: the whole text as it reads.
        AppText cut(text + QStringLiteral(" and a tail long enough to be cut"), 14, &host);
        // At 40 px even the shortest row is cut, because of the added tail, so a tooltip must
        // exist. It has to be the one plainToolTip() gives, or a cut text with tags would be read
        // as markup.
        cut.resize(40, 20);
        cut.show();
        QVERIFY(!cut.toolTip().isEmpty());
        QCOMPARE(cut.toolTip(), plainToolTip(cut.fullText()));
        // A caption shows its ampersand.
        QPushButton button(plainCaption(QStringLiteral("Profit & Loss")));
        // A button takes a single ampersand as the mark of an Alt shortcut and hides it. An empty
        // key sequence means Qt finds no such mark in the caption that plainCaption() returned.
        QCOMPARE(QKeySequence::mnemonic(button.text()), QKeySequence());
    }

    // Tells the underline from the letters by the length of a run of red pixels: the line must
    // cover over 80 % of the text's width, while without it the longest run stays below 20 pixels.
    void appTextUnderlineTakesTheTextColour()
    {
        AppText::Style s;
        s.fontSize = 20;
        s.color = Qt::red;
        s.underline = true;
        AppText t(QStringLiteral("iii iii iii"), s);
        // Ten pixels more than the hint, so the text is surely not shortened and the underline can
        // reach its full length.
        t.resize(t.sizeHint() + QSize(10, 0));
        const QImage img = t.grab().toImage();
        // Glyphs of "i" never make a long red run; only the underline does.
        QVERIFY2(longestRun(img, Qt::red) > t.fontMetrics().horizontalAdvance(QStringLiteral("iii iii iii")) * 0.8,
                 "no red underline under the text");
        // Zero means not one nearly black pixel, so neither the line nor a letter fell back to the
        // default text colour.
        QCOMPARE(longestRun(img, Qt::black), 0);

        s.underline = false;
        AppText plain(QStringLiteral("iii iii iii"), s);
        plain.resize(t.size());
        QVERIFY(longestRun(plain.grab().toImage(), Qt::red) < 20);
    }

    // Two texts differ only in the line height factor. A text with 5 lines of 20 px would be 100
    // px high at 1.0 and 150 px at 1.5. The check asks for 140, which leaves room for rounding on
    // each line.
    void appTextWrappedLineHeight()
    {
        AppText::Style s;
        s.fontSize = 16;
        s.wrap = true;
        const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
        AppText single(text, s);
        s.height = 1.5;
        AppText tall(text, s);
        const int h1 = single.heightForWidth(150), h2 = tall.heightForWidth(150);
        QVERIFY(h1 > single.fontMetrics().height()); // wraps onto several lines
        QVERIFY2(h2 >= h1 * 1.4, qPrintable(QStringLiteral("%1 vs %2").arg(h1).arg(h2)));
    }

    // A long wrapped text (a remark pasted from a document) is laid out once
    // for each width it is measured or painted at, however often the layouts
    // ask, and again only when its text, style or font changes; painting part
    // of it draws what painting all of it draws there.
    void appTextLaysOutOncePerWidth()
    {
        // Pasted with a line break every few words: some four hundred paragraphs,
        // more than the kit's shared measurements keep at three widths.
        QString text;
        for (int n = 1; text.size() < 10000; ++n)
            text += QStringLiteral("Clause %1: cubes pass.\n").arg(n);
        text.truncate(10000);
        AppText::Style s;
        s.fontSize = 15;
        s.wrap = true;
        AppText t(text, s);
        // The counter keeps adding up and is not reset here, so each check compares it with a
        // value taken just before. Work done by other texts in between would be counted too.
        const auto work = [] { return textLayoutWork().characters; };
        quint64 before = work();
        const int at600 = t.heightForWidth(600);
        // Three widths are measured once each: 600, the width sizeHint() chooses by itself, and 3,
        // which is narrower than a word and so gives the tallest result.
        const int at480 = t.sizeHint().height();
        const int at3 = t.heightForWidth(3);
        QVERIFY(at3 > at480 && at480 >= at600);
        const quint64 threeWidths = work() - before;
        // Three layouts of 10000 characters may cost 30000 at the most. One layout too many, such
        // as a second pass for the same width, would already exceed it.
        QVERIFY2(threeWidths <= 3 * 10000, qPrintable(QString::number(threeWidths)));
        before = work();
        // Asks in turn for all three widths, twenty times over. Keeping only the latest width
        // would give the same heights but raise the counter, which is compared after the paint
        // below.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(t.heightForWidth(600), at600);
            QCOMPARE(t.sizeHint().height(), at480);
            QCOMPARE(t.minimumSizeHint().height(), t.fontMetrics().height());
            QCOMPARE(t.heightForWidth(3), at3);
        }
        // The widget gets exactly the width and height measured before, so painting can use the
        // layout already made for 600 and needs no fourth one.
        t.resize(600, at600);
        const QImage whole = t.grab().toImage();
        QCOMPARE(work(), before); // measured and painted from the layouts made

        // Painting a band of it draws what the whole paint drew there.
        const QRect band(0, at600 / 2, 600, 97);
        QCOMPARE(t.grab(band).toImage(), whole.copy(band));

        // The same text again changes nothing; another text, style or font is laid out afresh.
        t.setText(text);
        QCOMPARE(t.heightForWidth(600), at600);
        QCOMPARE(work(), before);
        t.setText(text + QStringLiteral(" and one more clause"));
        // At least as high, not higher: the added words may still fit on the last line. That the
        // text really was laid out again is shown by the counter.
        QVERIFY(t.heightForWidth(600) >= at600);
        QVERIFY(work() > before);
        before = work();
        // A larger style size must make the text higher at the same width. Before the next change
        // the counter is read again, so that each change has to cause work of its own.
        s.fontSize = 20;
        t.setStyle(s);
        QVERIFY(t.heightForWidth(600) > at600);
        QVERIFY(work() > before);
        before = work();
        QFont bigger = t.font();
        // Changes the font directly and leaves the style alone, a second way in that must also
        // drop the old layouts. From 15 px to 26 px is a factor of about 1.7, so more than 1.5
        // times the height is expected.
        bigger.setPixelSize(26);
        t.setFont(bigger);
        QVERIFY(t.heightForWidth(600) > at600 * 1.5);
        QVERIFY(work() > before);
    }

    // What a text shows and asks for is what its font gives, for every width,
    // ellipsis and font (the measurements are kept per font and text, shared
    // by every text on screen).
    void appTextMeasuresAsItsFont_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width"); // -1: just its width, -2: a pixel less
        QTest::addColumn<int>("overflow");
        const QString longText = QStringLiteral("A rather long caption that cannot fit into a narrow box");
        QTest::newRow("fits") << QStringLiteral("Slab 12 - Tower 3") << 400 << int(Qt::ElideRight);
        QTest::newRow("cut at the right") << longText << 120 << int(Qt::ElideRight);
        QTest::newRow("cut in the middle") << longText << 120 << int(Qt::ElideMiddle);
        QTest::newRow("cut at the left") << longText << 120 << int(Qt::ElideLeft);
        // These two rows sit on either side of the limit: at exactly its own width a text is shown
        // whole, and with one pixel less it must be shortened.
        QTest::newRow("just its width") << QStringLiteral("Completed") << -1 << int(Qt::ElideRight);
        QTest::newRow("a pixel short") << QStringLiteral("Completed") << -2 << int(Qt::ElideRight);
        QTest::newRow("empty") << QString() << 100 << int(Qt::ElideRight);
        QTest::newRow("a line break") << QStringLiteral("two\nlines") << 400 << int(Qt::ElideRight);
    }

    // QFontMetrics serves as the reference: shown text, size hint and tooltip are each worked out
    // again from the widget's own font and compared, for three fonts on one and the same widget.
    void appTextMeasuresAsItsFont()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, overflow);
        const auto mode = Qt::TextElideMode(overflow);
        AppText::Style s;
        s.overflow = mode;
        AppText t(text, s);
        t.show(); // the tooltip follows the size it is given on screen
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // The same text in three fonts, the last one given after it was first measured.
        for (const auto &[size, weight] : {std::pair{14, 400}, std::pair{20, 700}, std::pair{11, 400}}) {
            s.fontSize = size;
            s.weight = weight;
            t.setStyle(s);
            // Taken after setStyle(), from the font the widget now really has. Metrics from the
            // previous round would give a wrong expectation.
            const QFontMetrics fm(t.font());
            // Turns the codes from the table into pixels. If the text is 80 px wide in this font,
            // -1 gives 80 and -2 gives 79; any other value is the width itself.
            const int w = width == -1 ? fm.horizontalAdvance(text) : width == -2 ? fm.horizontalAdvance(text) - 1 : width;
            t.resize(w, 40);
            const QString expected = fm.elidedText(text, mode, w);
            QCOMPARE(t.shownText(), expected);
            // The hint is for the whole text, also when a shortened one is on show, and is 2 px
            // wider than the text. A layout that grants the hint therefore never causes an
            // ellipsis.
            QCOMPARE(t.sizeHint().width(), fm.horizontalAdvance(text) + 2);
            QCOMPARE(t.toolTip(), expected == text ? QString() : text);
            // The text changes and back: measured again, the same answer.
            t.setText(text + QStringLiteral(" and more"));
            QCOMPARE(t.shownText(), fm.elidedText(text + QStringLiteral(" and more"), mode, w));
            // Going back to the first text must give the first answer again. A measurement stored
            // under the wrong text or font would show here.
            t.setText(text);
            QCOMPARE(t.shownText(), expected);
        }
    }

    // A text is painted where QPainter::drawText puts it: every alignment,
    // shortened, cut at the edge, underlined, wrapped.
    void appTextPaintsAsDrawText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("overflow");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("wrap");
        const QString longText = QStringLiteral("Checklist, drawings and reports of this slab");
        const int v = Qt::AlignVCenter;
        // In each row the order is text, alignment, overflow, underline, wrap. Only the last row
        // wraps. The two ElideNone rows keep the text whole, so it runs past the edge and is cut
        // there, on the side the alignment decides.
        QTest::newRow("left") << QStringLiteral("Slab 12 - Tower 3") << int(Qt::AlignLeft | v) << int(Qt::ElideRight) << false << false;
        QTest::newRow("right") << QStringLiteral("12/03/2024") << int(Qt::AlignRight | v) << int(Qt::ElideRight) << false << false;
        QTest::newRow("centre") << QStringLiteral("In progress") << int(Qt::AlignHCenter | v) << int(Qt::ElideRight) << false << false;
        QTest::newRow("top") << QStringLiteral("In progress") << int(Qt::AlignLeft | Qt::AlignTop) << int(Qt::ElideRight) << false << false;
        QTest::newRow("shortened") << longText << int(Qt::AlignLeft | v) << int(Qt::ElideRight) << false << false;
        QTest::newRow("cut at the edge") << longText << int(Qt::AlignLeft | v) << int(Qt::ElideNone) << false << false;
        QTest::newRow("cut, right aligned") << longText << int(Qt::AlignRight | v) << int(Qt::ElideNone) << false << false;
        QTest::newRow("underlined") << QStringLiteral("View details") << int(Qt::AlignLeft | v) << int(Qt::ElideRight) << true << false;
        QTest::newRow("wrapped") << longText << int(Qt::AlignHCenter | v) << int(Qt::ElideRight) << false << true;
    }

    // Grabs the widget, draws the same lines by hand into a second image and compares the two
    // pixel by pixel, with no tolerance at all.
    void appTextPaintsAsDrawText()
    {
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(int, overflow);
        QFETCH(bool, underline);
        QFETCH(bool, wrap);
        AppText::Style s;
        s.fontSize = 16;
        s.color = QColor(0x33, 0x33, 0x99);
        s.align = Qt::Alignment(align);
        s.overflow = Qt::TextElideMode(overflow);
        s.underline = underline;
        s.wrap = wrap;
        AppText t(text, s);
        // 200 px is too narrow for the long text at 16 px, so it is shortened, cut or wrapped
        // depending on the row. The wrapped row gets 90 px of height for its several lines.
        t.resize(200, wrap ? 90 : 36);
        const QImage ours = t.grab().toImage();
        for (int pass = 0; pass < 2; ++pass) // a second paint draws from what the first prepared
            QCOMPARE(t.grab().toImage(), ours);

        // The same lines through QPainter::drawText.
        QImage ref(ours.size(), ours.format());
        ref.setDevicePixelRatio(ours.devicePixelRatio());
        ref.fill(t.palette().color(QPalette::Window));
        QPainter p(&ref);
        p.setFont(t.font());
        p.setPen(s.color);
        const QRect r = t.contentsRect();
        const QFontMetrics fm(t.font());
        // The fractional font height is rounded up, and is never below 1. Rounding down would move
        // each further line a little more away from where the widget puts it.
        const int lh = qMax(1, qCeil(QFontMetricsF(t.font()).height()));
        // The lines come from the widget, already wrapped or shortened. This test is therefore
        // about where and how they are painted; whether the shortening is right is checked in
        // appTextMeasuresAsItsFont.
        const QStringList lines = t.shownLines();
        int y = r.top();
        // Centres the whole block of lines. One line of 19 px in a height of 36 starts at (36 -
        // 19) / 2 = 8. A block higher than the widget would give a negative start, which is held
        // at the top instead.
        if (s.align & Qt::AlignVCenter)
            y = r.top() + qMax(0, (r.height() - int(lines.size()) * lh) / 2);
        for (const QString &line : lines) {
            // Each line gets a rectangle of the font's height, centred in its line height. The
            // vertical alignment passed on is always the centre, since the top or centre choice
            // was already made in y.
            p.drawText(QRect(r.left(), y + (lh - fm.height()) / 2, r.width(), fm.height()),
                       int((s.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter) | Qt::TextSingleLine, line);
            y += lh;
        }
        // The painter has to finish before the image's pixels are read.
        p.end();
        int differ = 0;
        for (int yy = 0; yy < ours.height(); ++yy)
            for (int xx = 0; xx < ours.width(); ++xx)
                differ += ours.pixel(xx, yy) != ref.pixel(xx, yy);
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
        // Two empty pictures would be equal as well. The wider tolerance of 90 helps with thin,
        // smoothed letters that hardly reach the full text colour.
        QVERIFY(longestRun(ours, s.color) > 0 || hasColor(ours, s.color, 90)); // something was painted
    }

    // A card looks and lays out its content as the style-sheet card it
    // replaces (white, a light 1 px border, corners of radius 10): the same
    // content rectangle, the same pixels but for the smoothing of the corners.
    void cardLooksAsTheStyleSheetCard_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("a list row") << QSize(420, 120);
        QTest::newRow("a wide row") << QSize(1200, 64);
        // 18 px is less than two corners of radius 10, so left and right corners overlap and the
        // card has no straight top edge.
        QTest::newRow("too small for the pieces") << QSize(18, 40);
    }

    // Puts the card and a style-sheet frame side by side in one window, grabs them in one picture
    // and compares pixel by pixel. Off the corners they must be equal; at the corners only slight
    // differences from smoothing may occur.
    void cardLooksAsTheStyleSheetCard()
    {
        QFETCH(QSize, size);
        QWidget host;
        // A grey ground, because on white the smoothed corner pixels of a white card would hardly
        // show. The attribute lets the plain widget paint the background from its style sheet.
        host.setStyleSheet(QStringLiteral("#cardHost{background:#f0f0f0;}"));
        host.setObjectName(QStringLiteral("cardHost"));
        host.setAttribute(Qt::WA_StyledBackground);
        // Room for both cards with 10 px around and between them. For 420 px the card covers 10 to
        // 429, the reference starts at 440, and the window is 2 * 420 + 30 = 870 px wide.
        host.resize(size.width() * 2 + 30, size.height() + 20);
        auto *card = new Card(&host);
        auto *reference = new QFrame(&host);
        reference->setObjectName(QStringLiteral("Card"));
        reference->setStyleSheet(QStringLiteral("#Card{background:#fff;border:1px solid #e3e3e3;border-radius:10px;}"));
        // Both get the same layout and one child, so any difference in the child's place comes
        // from the frame itself, for example from a border that is painted but not kept out of the
        // content.
        for (QFrame *f : {static_cast<QFrame *>(card), reference}) {
            auto *lay = new QVBoxLayout(f);
            lay->setContentsMargins(16, 10, 16, 10);
            lay->addWidget(new QWidget(f));
        }
        card->setGeometry(10, 10, size.width(), size.height());
        reference->setGeometry(size.width() + 20, 10, size.width(), size.height());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(card->contentsRect(), reference->contentsRect());
        QCOMPARE(card->layout()->itemAt(0)->widget()->geometry(), reference->layout()->itemAt(0)->widget()->geometry());
        const QImage img = host.grab().toImage();
        const int r = 10;
        int cornerDiffers = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QColor a = img.pixelColor(10 + x, 10 + y), b = img.pixelColor(size.width() + 20 + x, 10 + y);
                // A pixel belongs to a corner only if it is within 10 px of a side edge and also
                // of the top or bottom edge. The straight edges, with their border line, are
                // outside and have to match exactly.
                const bool corner = (x < r || x >= size.width() - r) && (y < r || y >= size.height() - r);
                if (a == b)
                    continue;
                // A card narrower than 22 px is excused from this rule, since its corners run into
                // each other. The limit on how far a colour may be off applies to it as well.
                QVERIFY2(corner || size.width() < 2 * r + 2,
                         qPrintable(QStringLiteral("(%1, %2) differs off the corners").arg(x).arg(y)));
                ++cornerDiffers;
                QVERIFY2(qAbs(a.red() - b.red()) < 70 && qAbs(a.green() - b.green()) < 70,
                         qPrintable(QStringLiteral("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a.name(), b.name())));
            }
        // Even in the corners fewer than half of the pixels may differ: 4 * 10 * 10 / 2 = 200 of
        // 400. More would mean another shape and not just other smoothing.
        if (size.width() >= 2 * r + 2)
            QVERIFY(cornerDiffers < 4 * r * r / 2);
    }

    void buttons()
    {
        QWidget host;
        auto *lay = new QVBoxLayout(&host);
        // One button adds 1 and the other 10, so a total of 11 shows that each action ran once. A
        // double click would give 12 or 21, and swapped or missing actions show too.
        int taps = 0;
        auto *simple = new SimpleButton(QStringLiteral("SUBMIT"), &host, [&] { ++taps; });
        auto *border = new BorderButton(QStringLiteral("BACK"), &host, [&] { taps += 10; });
        lay->addWidget(simple);
        lay->addWidget(border);
        host.resize(500, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(simple->height(), 50);
        QCOMPARE(border->height(), 50);
        QVERIFY(simple->width() > 450); // as wide as the parent allows
        QCOMPARE(simple->font().pixelSize(), 17);
        QVERIFY(border->font().bold());
        QVERIFY(clickButton(&host, QStringLiteral("SUBMIT")));
        QVERIFY(clickButton(&host, QStringLiteral("BACK")));
        QCOMPARE(taps, 11);
        const QImage img = simple->grab().toImage();
        // Row 6 of 50, in the middle column, is inside the edge and above the caption, so it shows
        // the fill. The border button is sampled at the same place.
        QCOMPARE(img.pixelColor(img.width() / 2, 6), QColor(Qt::black));
        const QImage bimg = border->grab().toImage();
        QCOMPARE(bimg.pixelColor(bimg.width() / 2, 6), QColor(Qt::white));
    }

    // An empty caption means no button at all, whatever its colour. A caption without an action
    // gives a button that is there but disabled.
    void rowThreeTextButton_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("black");
        QTest::addColumn<bool>("withAction");
        QTest::newRow("no caption") << QString() << false << true;
        QTest::newRow("empty caption, black") << QString() << true << true;
        QTest::newRow("white button") << QStringLiteral("VIEW") << false << true;
        QTest::newRow("black button") << QStringLiteral("PAY") << true << true;
        QTest::newRow("no action: disabled") << QStringLiteral("PAY") << true << false;
    }
    void rowThreeTextButton()
    {
        QFETCH(QString, caption);
        QFETCH(bool, black);
        QFETCH(bool, withAction);
        int taps = 0;
        RowThreeTextOptions o;
        o.buttonText = caption;
        o.isActionButtonBlack = black;
        // Left unset in the last row: the empty function is what rowThreeText goes by when it
        // disables the button.
        if (withAction)
            o.onTapButton = [&] { ++taps; };
        o.titleSubValue = QStringLiteral("per month");
        o.titleValueColor = Qt::darkGreen;
        // The row is made without a parent, so the test owns it and the unique_ptr deletes it,
        // also on the early return below.
        std::unique_ptr<QWidget> row(rowThreeText(QStringLiteral("Monthly Rent"), QStringLiteral("1,00,000.00"), o));
        row->resize(900, 50);
        row->show();
        QVERIFY(QTest::qWaitForWindowExposed(row.get()));
        // A third of the 900 px the row was given, so the title takes one of three equal columns.
        QCOMPARE(row->findChild<AppText *>(QStringLiteral("rowTitle"))->width(), 300);
        QCOMPARE(row->findChild<AppText *>(QStringLiteral("rowValue"))->style().color, QColor(Qt::darkGreen));
        QVERIFY(showsText(row.get(), QStringLiteral("per month")));
        auto *button = row->findChild<QPushButton *>(QStringLiteral("rowButton"));
        if (caption.isEmpty()) {
            QVERIFY(!button);
            return;
        }
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isEnabled(), withAction);
        if (withAction) {
            const QImage img = button->grab().toImage();
            // Six pixels from the left at half height lies beside the caption and shows the fill.
            // Only an enabled button is looked at, so the colours of a disabled one are left open
            // here.
            const QColor fill = img.pixelColor(6, img.height() / 2);
            QCOMPARE(fill, black ? QColor(Qt::black) : QColor(Qt::white));
            // The caption shows in the opposite colour.
            QVERIFY(hasColor(img, black ? QColor(Qt::white) : QColor(Qt::black)));
            QVERIFY(clickButton(row.get(), caption));
            QCOMPARE(taps, 1);
        }
    }

    // Follows the placeholder and the outline through the states of a field: never touched,
    // focused, submitted with Return, left for another widget, disabled.
    void floatFieldHintAndFocusHandOver()
    {
        QWidget form;
        auto *lay = new QVBoxLayout(&form);
        auto *name = new FloatTextInputField(QStringLiteral("Name"), QStringLiteral("Enter your name"), &form);
        auto *company = new FloatTextInputField(QStringLiteral("Company Name"), QStringLiteral("Enter company"), &form);
        auto *other = new QPushButton(QStringLiteral("x"), &form);
        name->setNextField(company);
        lay->addWidget(name);
        lay->addWidget(company);
        lay->addWidget(other);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Keyboard focus goes to widgets of the active window only, so without this the hasFocus()
        // waits below could time out.
        QApplication::setActiveWindow(&form);
        // The window may hand the first field the focus; start from a form nobody touched.
        other->setFocus();
        QVERIFY(waitUntil([&] { return other->hasFocus(); }));
        // Added after the focus has settled on the button, so this field has certainly never had
        // it. It must show its label, "Name", and not the hint.
        auto *fresh = new FloatTextInputField(QStringLiteral("Name"), QStringLiteral("Enter your name"), &form);
        lay->insertWidget(0, fresh);
        fresh->show();
        QCOMPARE(fresh->placeholderText(), QStringLiteral("Name"));
        QCOMPARE(name->outlineWidth(), 0.8);
        QCOMPARE(name->outlineColor(), QColor(0x9e, 0x9e, 0x9e));
        QTest::mouseClick(name, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return name->hasFocus(); }));
        QCOMPARE(name->placeholderText(), QStringLiteral("Enter your name"));
        QCOMPARE(name->outlineWidth(), 1.5);
        QCOMPARE(name->outlineColor(), QColor(Qt::black));
        QTest::keyClicks(name, QStringLiteral("Asha"));
        // Set up after the typing, so the count covers the Return key alone, and that must submit
        // exactly once.
        QSignalSpy submitted(name, &FloatTextInputField::submitted);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        // After Return the field shows its label again and passes the focus on to the field set
        // with setNextField().
        QCOMPARE(name->placeholderText(), QStringLiteral("Name"));
        QVERIFY(waitUntil([&] { return company->hasFocus(); }));
        QVERIFY(!name->hasFocus());
        // Losing the focus the ordinary way counts as a focus change.
        other->setFocus();
        QVERIFY(waitUntil([&] { return !company->hasFocus(); }));
        // Here the hint stays, unlike after Return, where the label came back. A change that
        // treats both ways of losing the focus alike would break one of the two checks.
        QCOMPARE(company->placeholderText(), QStringLiteral("Enter company"));
        company->setEnabled(false);
        QCOMPARE(company->outlineWidth(), 1.0);
        QCOMPARE(company->outlineColor(), QColor(Qt::black));
    }

    // Takes one field through a failed check, a correction and saving. The second field has no
    // validator and must not keep the form from being valid.
    void floatFieldFormValidation()
    {
        QWidget form;
        auto *lay = new QVBoxLayout(&form);
        auto *mobile = new FloatTextInputField(QStringLiteral("Mobile Number"), {}, &form);
        auto *error = new QLabel(&form);
        mobile->setErrorLabel(error);
        // No value means the text is accepted; otherwise the string is the message that goes into
        // the error label. Here only the length counts, so the empty field fails as well.
        mobile->setFieldValidator([](const QString &t) -> std::optional<QString> {
            if (t.size() != 10)
                return QStringLiteral("Please enter valid mobile number");
            return std::nullopt;
        });
        QString saved;
        mobile->setOnSaved([&](const QString &t) { saved = t; });
        auto *free = new FloatTextInputField(QStringLiteral("Company Name"), {}, &form);
        lay->addWidget(mobile);
        lay->addWidget(error);
        lay->addWidget(free);
        form.show();
        QVERIFY(!validateFields(&form));
        QVERIFY(mobile->showsError());
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Please enter valid mobile number"));
        QCOMPARE(mobile->outlineColor(), QColor(0xd3, 0x2f, 0x2f));
        // Five characters are still not valid, yet the error goes away. A new text only clears the
        // message, and the rule is applied again at the next validateFields().
        mobile->setText(QStringLiteral("98765"));
        QVERIFY(!mobile->showsError()); // typing clears the shown error
        QVERIFY(!error->isVisible());
        mobile->setText(QStringLiteral("9876543210"));
        QVERIFY(validateFields(&form));
        // Hands the text to the setOnSaved callback. Nothing else in this test fills the variable,
        // so its value proves the call.
        saveFields(&form);
        QCOMPARE(saved, QStringLiteral("9876543210"));
    }

    void cardTitleIconOrder()
    {
        // Made without a parent. The row's layout takes them in, so they become its children and
        // are deleted together with it.
        auto *a = new QPushButton(QStringLiteral("A"));
        auto *b = new QPushButton(QStringLiteral("B"));
        std::unique_ptr<QWidget> row(cardTitleIcon({a, b}, QStringLiteral("Slab 1")));
        auto *lay = row->layout();
        auto *title = qobject_cast<AppText *>(lay->itemAt(0)->widget());
        QVERIFY(title);
        QCOMPARE(title->fullText(), QStringLiteral("Slab 1"));
        QCOMPARE(title->style().fontSize, 20.0);
        QCOMPARE(title->style().weight, 700);
        // The title comes first and the buttons follow in the order they were given.
        QCOMPARE(lay->itemAt(1)->widget(), a);
        QCOMPARE(lay->itemAt(2)->widget(), b);
    }

    void messageAlertLookAndButtons()
    {
        ScreenHarness h;
        auto *page = new QWidget;
        h.show(page);
        MessageAlert *a = MessageAlert::show(page, QStringLiteral("Record saved successfully"));
        // Compares pointers: the alert that is found on screen must be the very one that show()
        // returned.
        QVERIFY(waitForAlert() == a);
        QCOMPARE(a->buttonTexts(), QStringList{QStringLiteral("CLOSE")});
        QCOMPARE(a->parentWidget(), h.window());
        QCOMPARE(a->geometry(), h.window()->geometry());
        auto *logo = a->findChild<QLabel *>(QStringLiteral("alertLogo"));
        QVERIFY(logo && logo->pixmap().height() == 80);
        auto *msg = a->findChild<QLabel *>(QStringLiteral("alertMessage"));
        QCOMPARE(msg->text(), QStringLiteral("Record saved successfully"));
        QCOMPARE(msg->font().pixelSize(), 16);
        QVERIFY(msg->alignment() & Qt::AlignHCenter);
        QAbstractButton *close = findButton(a, QStringLiteral("CLOSE"));
        QCOMPARE(close->height(), 40);
        QCOMPARE(close->font().pixelSize(), 15);
        settleAnimations();
        // The overlay's colour is right only once the fade has reached 1.0. Sampling earlier would
        // measure a lighter shade.
        QTRY_COMPARE(a->fade(), 1.0);
        // The overlay is black at 87 % over the window's own picture (drawn, not seen through).
        const QImage img = a->grab().toImage();
        const QColor corner = img.pixelColor(5, 5);
        const QColor under = a->windowPicture().toImage().pixelColor(5, 5);
        QCOMPARE(corner.alpha(), 255);
        // Black at 222 of 255 leaves 33 parts of 255 of the picture below: a white pixel of 255
        // ends up at 33. Two steps either way allow for rounding.
        QVERIFY2(qAbs(corner.red() - qRound(under.red() * (255 - 222) / 255.0)) <= 2, qPrintable(QString::number(corner.red())));
        screenshotWithDialogs(h.window(), QStringLiteral("alert_message"));
        // The window grows: the alert follows.
        h.window()->resize(1400, 900);
        QVERIFY(waitUntil([&] { return a->geometry() == h.window()->geometry(); }));
        QVERIFY(a->press(QStringLiteral("CLOSE")));
        QVERIFY(noAlertOpen());
    }

    // A button's action runs from its button alone: a tap beside the alert or
    // Escape closes it (unless its screen forbids that) and runs nothing.
    void messageAlertDismissal_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("closes");
        // The columns are the gesture, whether it is a yes/no question, whether it may be
        // dismissed, the name of the action that must have run, and whether the alert is gone
        // afterwards. CLOSE still works on an alert that cannot be dismissed.
        QTest::newRow("message: CLOSE") << "CLOSE" << false << true << "close" << true;
        QTest::newRow("message: tap outside") << "outside" << false << true << "" << true;
        QTest::newRow("message: tap on the card") << "card" << false << true << "" << false;
        QTest::newRow("message: Escape") << "escape" << false << true << "" << true;
        QTest::newRow("confirm: YES") << "YES" << true << true << "yes" << true;
        QTest::newRow("confirm: NO") << "NO" << true << true << "no" << true;
        QTest::newRow("confirm: tap outside") << "outside" << true << true << "" << true;
        QTest::newRow("confirm: Escape") << "escape" << true << true << "" << true;
        QTest::newRow("not dismissible: tap outside") << "outside" << false << false << "" << false;
        QTest::newRow("not dismissible: Escape") << "escape" << false << false << "" << false;
        QTest::newRow("not dismissible: CLOSE") << "CLOSE" << false << false << "close" << true;
    }
    void messageAlertDismissal()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirm);
        QFETCH(bool, dismissible);
        QFETCH(QString, expected);
        QFETCH(bool, closes);
        ScreenHarness h;
        auto *page = new QWidget;
        h.show(page);
        // Each callback adds its own name, so one comparison shows which action ran, how often,
        // and that no other did.
        QStringList ran;
        MessageAlert *a = confirm
            ? MessageAlert::confirm(page, QStringLiteral("Are you sure you want to logout?"), [&] { ran << "yes"; },
                                    [&] { ran << "no"; })
            : MessageAlert::show(page, QStringLiteral("Saved"), [&] { ran << "close"; });
        a->setDismissible(dismissible);
        QVERIFY(waitForAlert());
        if (confirm)
            QCOMPARE(a->buttonTexts(), (QStringList{QStringLiteral("NO"), QStringLiteral("YES")}));
        // The point (8, 8) is in the corner beside the card. The click on the card goes to its
        // centre and must leave the alert open.
        if (how == QLatin1String("outside"))
            QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(8, 8));
        else if (how == QLatin1String("card"))
            QTest::mouseClick(a, Qt::LeftButton, {}, a->card()->geometry().center());
        else if (how == QLatin1String("escape"))
            QTest::keyClick(a, Qt::Key_Escape);
        else
            QVERIFY(clickButton(a, how));
        QCOMPARE(ran, expected.isEmpty() ? QStringList() : QStringList{expected});
        QCOMPARE(noAlertOpen(), closes);
        // Nothing runs twice, nor late.
        QTest::qWait(10);
        QCOMPARE(ran.size(), expected.isEmpty() ? 0 : 1);
        // Some rows leave the alert open. It is closed here, while the harness still exists,
        // because the harness is destroyed on return and cleanup() only runs after that.
        closeAllDialogs();
    }

    // Only a yes action is given, so the no action can be left out. The animations must settle
    // first, or the picture would show a half-faded alert.
    void confirmScreenshot()
    {
        ScreenHarness h;
        auto *page = new QWidget;
        h.show(page);
        MessageAlert::confirm(page, QStringLiteral("Are you sure you want to logout?"), [] {});
        QVERIFY(waitForAlert());
        settleAnimations();
        screenshotWithDialogs(h.window(), QStringLiteral("alert_confirm"));
    }

    void plainDialog_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Okay") << false << "Okay" << "okay";
        QTest::newRow("Okay: tap outside") << false << "outside" << "";
        QTest::newRow("Yes") << true << "Yes" << "yes";
        QTest::newRow("No") << true << "No" << "no";
        QTest::newRow("confirm: tap outside") << true << "outside" << "";
        QTest::newRow("confirm: Escape") << true << "escape" << "";
    }
    // In contrast to MessageAlert there is no row in which the dialog stays open: each gesture
    // closes it, and a tap outside or Escape does so without running an action.
    void plainDialog()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        ScreenHarness h;
        auto *page = new QWidget;
        h.show(page);
        QStringList ran;
        PlainDialog *d = confirm ? PlainDialog::confirm(page, QStringLiteral("Do you want to delete this drawing?"),
                                                        [&] { ran << "yes"; }, [&] { ran << "no"; })
                                 : PlainDialog::show(page, QStringLiteral("Please Setup Sales Inventory In Backend"),
                                                     [&] { ran << "okay"; });
        QVERIFY(waitForPlainDialog() == d);
        const QStringList captions = confirm ? QStringList{QStringLiteral("No"), QStringLiteral("Yes")}
                                             : QStringList{QStringLiteral("Okay")};
        QCOMPARE(d->buttonTexts(), captions);
        for (const QString &c : captions) {
            QAbstractButton *b = findButton(d, c);
            QVERIFY(b);
            QCOMPARE(b->width(), 250);
        }
        auto *msg = d->findChild<QLabel *>(QStringLiteral("plainMessage"));
        QVERIFY(msg->font().bold());
        QVERIFY(msg->alignment() & Qt::AlignHCenter);
        // Taken in one row for each kind of dialog and before the click, which closes it.
        if (how == QLatin1String("Okay") || how == QLatin1String("Yes"))
            screenshotWithDialogs(h.window(), confirm ? QStringLiteral("plain_confirm") : QStringLiteral("plain_okay"));
        if (how == QLatin1String("outside"))
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(6, 6));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else
            QVERIFY(clickButton(d, how));
        QCOMPARE(ran, expected.isEmpty() ? QStringList() : QStringList{expected});
        QVERIFY(noAlertOpen());
    }

    void snackBar()
    {
        ScreenHarness h;
        auto *page = new QWidget;
        h.show(page);
        SnackBar *s = SnackBar::showMessage(page, QStringLiteral("Could not launch download link"), 150);
        // current() names the bar on show for a page. It changes to the newer bar at once and
        // becomes null when that bar has gone by itself; nothing here closes it.
        QCOMPARE(SnackBar::current(page), s);
        QCOMPARE(s->text(), QStringLiteral("Could not launch download link"));
        QVERIFY(s->geometry().bottom() > h.window()->height() - 80); // at the bottom
        // A newer one replaces it.
        SnackBar *t = SnackBar::showMessage(page, QStringLiteral("Second"), 150);
        QCOMPARE(SnackBar::current(page), t);
        QVERIFY(waitUntil([&] { return SnackBar::current(page) == nullptr; }));
    }

    void everyIconRenders()
    {
        // Walks through the icons built into the program, so a newly added one is covered without
        // touching this test. A picture counts as painted as soon as one pixel is more than half
        // opaque.
        QDirIterator it(QStringLiteral(":/orvane/icons"));
        int count = 0;
        while (it.hasNext()) {
            const QString name = QFileInfo(it.next()).completeBaseName();
            const QImage img = iconPixmap(name, 32, Qt::black).toImage();
            bool painted = false;
            for (int y = 0; y < img.height() && !painted; ++y)
                for (int x = 0; x < img.width() && !painted; ++x)
                    painted = qAlpha(img.pixel(x, y)) > 128;
            QVERIFY2(painted, qPrintable(name));
            ++count;
        }
        // Without this an empty or misnamed resource folder would pass, because the loop would
        // have nothing to check.
        QVERIFY(count >= 20);
        for (const char *needed : {"back", "chevron-right", "search", "download", "zoom-in", "zoom-out", "refresh", "file",
                                   "pdf", "image", "calendar", "close", "menu", "team", "chat", "logout", "error", "minus"})
            QVERIFY2(hasIcon(QString::fromLatin1(needed)), needed);
        // An unknown name gives a null pixmap that a caller can test for, not an empty picture of
        // the asked size.
        QVERIFY(iconPixmap(QStringLiteral("no-such-icon"), 24).isNull());
        // Tinting: white icon on demand, the error icon keeps its red.
        QVERIFY(hasColor(iconPixmap(QStringLiteral("close"), 32, Qt::white).toImage(), Qt::white));
        QVERIFY(hasColor(iconPixmap(QStringLiteral("error"), 40).toImage(), QColor(0xd3, 0x2f, 0x2f)));
    }

    // Reads back what applyTheme() set in initTestCase(): style sheet, palette and font of the
    // application.
    void themeIsApplied()
    {
        QVERIFY(themeStyleSheet().contains(QStringLiteral("QScrollBar::handle:vertical")));
        QCOMPARE(qApp->styleSheet(), themeStyleSheet());
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(Qt::black));
        QCOMPARE(QApplication::font().family(), appFontFamily());
        QVERIFY(appFontFamily().contains(QStringLiteral("DejaVu")));
        QVERIFY(!appLogo(80).isNull());
        QCOMPARE(appLogo(80).height(), 80);
    }

    // A scrolling page moves when dragged; a press that does not move still
    // clicks, a drag over a text field selects its text, and a widget that
    // asks to keep its drag keeps it.
    void dragScrollingOnAPage()
    {
        QWidget window;
        auto *lay = new QVBoxLayout(&window);
        auto *area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        lay->addWidget(area);
        auto *content = new QWidget;
        auto *col = new QVBoxLayout(content);
        auto *field = new QLineEdit(QStringLiteral("Slab 8 reinforcement checked"), content);
        field->setMinimumHeight(40);
        col->addWidget(field);
        auto *button = new QPushButton(QStringLiteral("SUBMIT"), content);
        button->setMinimumHeight(50);
        col->addWidget(button);
        auto *keeper = new QLabel(QStringLiteral("signature"), content);
        keeper->setMinimumHeight(80);
        // Set before scrolling is enabled on the area. In dragScrollingLeavesOwnDragsAlone it is
        // set afterwards, and both orders must work.
        setDragScrollAllowed(keeper, false);
        col->addWidget(keeper);
        auto *pad = new SignaturePad(content);
        pad->setMinimumHeight(120);
        col->addWidget(pad);
        auto *filler = new QWidget(content);
        // Far taller than the 500 px window, so there is something to scroll; otherwise the bar
        // would stay at 0 and the checks for "did not move" would prove nothing.
        filler->setMinimumHeight(2000);
        col->addWidget(filler);
        area->setWidget(content);
        enableDragScrolling(area);
        enableDragScrolling(area); // twice is harmless
        QVERIFY(hasDragScrolling(area));
        window.resize(400, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar *bar = area->verticalScrollBar();
        QScroller *scroller = QScroller::scroller(area->viewport());
        // The page can glide on after the mouse is released. Waiting until the scroller is
        // inactive gives a final bar value and keeps one drag from running into the next.
        auto settle = [&] { return waitUntil([&] { return scroller->state() == QScroller::Inactive; }); };

        // A drag on the empty part of the page moves it.
        const QPoint empty = filler->mapTo(area->viewport(), QPoint(50, 50));
        dragBy(area->viewport(), empty, QPoint(0, -250));
        QVERIFY(settle());
        // The pointer moves 250 px but only 200 are asked for, as the first part of a drag can be
        // used up in telling it from a click.
        QVERIFY2(bar->value() >= 200, qPrintable(QString::number(bar->value())));
        // Back to the top, because the next three parts expect a value of 0 as the sign that the
        // page did not move.
        bar->setValue(0);

        // A drag over the field selects its text and leaves the page where it is.
        QApplication::setActiveWindow(&window);
        dragBy(field, QPoint(4, field->height() / 2), QPoint(field->width() - 10, 0));
        QVERIFY(settle());
        QCOMPARE(bar->value(), 0);
        QVERIFY(!field->selectedText().isEmpty());

        // A widget that keeps its drag keeps it.
        dragBy(keeper, QPoint(20, 40), QPoint(0, -60));
        QVERIFY(settle());
        QCOMPARE(bar->value(), 0);

        // Nor does a drag that draws on a signature pad.
        dragBy(pad, QPoint(20, 40), QPoint(60, -60));
        QVERIFY(settle());
        QCOMPARE(bar->value(), 0);

        // A press without a move is a click.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(clicked.count(), 1);
        // A drag that starts on the button scrolls and does not click.
        dragBy(button, button->rect().center(), QPoint(0, -200));
        QVERIFY(settle());
        QVERIFY(bar->value() > 0);
        QCOMPARE(clicked.count(), 1);
    }

    // enableDragScrolling() must do nothing on views where a drag already has a meaning, and
    // hasDragScrolling() tells whether it took hold. The plain list at the end shows that it does
    // for a view without such a drag.
    void dragScrollingLeavesOwnDragsAlone()
    {
        QPlainTextEdit text;
        enableDragScrolling(&text);
        QVERIFY(!hasDragScrolling(&text)); // a drag selects text
        QListView dragging;
        // Has to come before enableDragScrolling(), which is expected to see that this list lets
        // its items be dragged.
        dragging.setDragEnabled(true);
        enableDragScrolling(&dragging);
        QVERIFY(!hasDragScrolling(&dragging)); // a drag moves an item
        AnimatedTreeView tree;
        enableDragScrolling(&tree);
        QVERIFY(!hasDragScrolling(&tree)); // a drag moves a row
        QListView plain;
        enableDragScrolling(&plain);
        QVERIFY(hasDragScrolling(&plain));
        // Forbidding it afterwards has to count as well, although scrolling was already enabled on
        // this list.
        setDragScrollAllowed(&plain, false);
        QVERIFY(!hasDragScrolling(&plain));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included at the
// end, after the class is complete.
ORVANE_TEST_MAIN(TstControls)
#include "tst_controls.moc"
