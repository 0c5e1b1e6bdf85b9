// The dashboard card frame (size from the window width, the content cut off
// at the foot and only there, the "View More" strip and its tap), the heading
// marker's gradient and its row, the pieces that keep a card's texts whole in
// a narrow window (texts of runs that wrap between words, items side by side
// or one under another, tables that fold their columns), and the fraction bar
// (clamped targets, the fill moving to them).

#include "TestMain.h"
#include "TextChecks.h"
#include "UiTestUtil.h"

#include "ui/FractionBar.h"
#include "ui/OverviewCard.h"
#include "ui/kit/FoldingLayout.h"
#include "ui/kit/FoldingTable.h"
#include "ui/kit/RunText.h"
#include "ui/kit/WholeText.h"

#include <QSignalSpy>
#include <QTest>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
AppText::Style textStyle(qreal size, int weight = 400, const QColor &colour = Qt::white,
                         Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = colour;
    s.align = align;
    return s;
}

AppText *wholeText(const QString &text, const AppText::Style &style, QWidget *parent)
{
    auto *t = new AppText(text, style, parent);
    keepWordsWhole(t);
    return t;
}

QStringList wordsOf(const QString &text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }

// The wrapped texts under `root` whose lines break inside a word.
QStringList brokenWords(QWidget *root)
{
    QStringList out;
    for (AppText *t : root->findChildren<AppText *>())
        if (t->isVisible() && t->style().wrap && wordsOf(t->shownLines().join(QLatin1Char(' '))) != wordsOf(t->fullText()))
            out << t->shownLines().join(QStringLiteral(" / "));
    for (RunText *t : root->findChildren<RunText *>())
        if (t->isVisible() && wordsOf(t->shownLines().join(QLatin1Char(' '))) != wordsOf(t->text()))
            out << t->shownLines().join(QStringLiteral(" / "));
    return out;
}

// A host `width` wide, as tall as its layout asks, on screen.
void showAt(QWidget *host, int width)
{
    host->resize(width, qMax(1, host->heightForWidth(width)));
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    QCoreApplication::processEvents();
}
} // namespace

class TstCardFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardSize_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1920") << 1920 << 590 << true;
        QTest::newRow("1185") << 1185 << 345 << true;
        QTest::newRow("1184") << 1184 << 344 << false;
    }
    void cardSize()
    {
        QFETCH(int, window);
        QFETCH(int, width);
        QFETCH(bool, wide);
        OverviewCard card(QStringLiteral("BUDGET"), window);
        QCOMPARE(card.width(), width);
        QCOMPARE(card.height(), 820);
        QCOMPARE(OverviewCard::isWide(window), wide);
        QCOMPARE(card.title(), QStringLiteral("BUDGET"));
        QCOMPARE(card.viewMoreTop(), 784);
        card.setViewMoreTop(card.contentTop() + 735);
        QCOMPARE(card.viewMoreTop(), card.contentTop() + 735);
        // The content area stays inside the card.
        QVERIFY(card.content()->geometry().bottom() < card.height());
        QVERIFY(card.contentArea()->geometry().bottom() < card.height());
        QCOMPARE(card.contentWidth(), width - 2);
    }

    // Content taller than the card is laid out whole, every text at the height
    // its lines need, and cut off at the card's foot: the content area is
    // marked so, and a text crossing only the foot is no cut text. A text
    // cut at a side still is.
    void contentCutOffAtTheFootOnly()
    {
        OverviewCard card(QStringLiteral("BUDGET"), 1100);
        auto *lay = new QVBoxLayout(card.content());
        lay->setContentsMargins(14, 0, 14, 0);
        QList<AppText *> texts;
        for (int i = 0; i < 40; ++i) {
            texts << wholeText(QStringLiteral("Line %1 of a long text that wraps in a narrow card").arg(i), textStyle(16), card.content());
            lay->addWidget(texts.last());
        }
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(waitUntil([&] { return card.content()->height() > card.contentArea()->height(); }));
        QVERIFY(clipsAtFootOnPurpose(card.contentArea()));
        QCOMPARE(card.content()->width(), card.contentArea()->width());
        for (AppText *t : std::as_const(texts)) {
            QVERIFY(t->shownLines().size() > 1);
            QCOMPARE(t->height(), t->heightForWidth(t->width())); // none squeezed
        }
        QVERIFY(texts.last()->mapTo(&card, QPoint(0, 0)).y() > card.height()); // beyond the foot
        QStringList problems = cutTextProblems(&card);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(brokenWords(&card).isEmpty());

        auto *wide = new AppText(QStringLiteral("A caption that does not wrap and is wider than this card"), textStyle(16), card.content());
        wide->setFixedWidth(QFontMetrics(wide->font()).horizontalAdvance(wide->fullText()) + 10);
        lay->insertWidget(0, wide);
        QVERIFY(waitUntil([&] { return wide->isVisible() && wide->y() >= 0 && wide->width() > card.contentArea()->width(); }));
        QCoreApplication::processEvents();
        problems = cutTextProblems(&card);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QStringLiteral("cut by its parent")), qPrintable(problems.first()));
    }

    // A label with its value at the right end of the row, the value under it
    // where the row is too narrow, wrapping after its "Rs" where even that
    // is; the height the layout asks for is the height it lays out.
    void labelAndValueFold_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<int>("valueLines");
        QTest::newRow("side by side") << 420 << false << 1;
        QTest::newRow("value under the label") << 250 << true << 1;
        QTest::newRow("value broken after Rs") << 160 << true << 2;
    }
    void labelAndValueFold()
    {
        QFETCH(int, width);
        QFETCH(bool, folded);
        QFETCH(int, valueLines);
        QWidget host;
        auto *row = new FoldingLayout(&host, 8, 2);
        AppText *label = wholeText(QStringLiteral("Total Balance"), textStyle(18, 600), &host);
        AppText *value = wholeText(QStringLiteral("Rs 24,65,000.00"), textStyle(20, 600, Qt::white, Qt::AlignRight | Qt::AlignVCenter), &host);
        row->addWidget(label, 1);
        row->addWidget(value, 0, Qt::AlignRight);
        showAt(&host, width);
        QCOMPARE(row->foldsAt(width), folded);
        QCOMPARE(row->folded(), folded);
        QCOMPARE(value->geometry().right(), width - 1); // at the right end
        QCOMPARE(label->x(), 0);
        if (folded)
            QVERIFY(value->y() >= label->geometry().bottom());
        else
            QVERIFY(qAbs(value->geometry().center().y() - label->geometry().center().y()) <= 1);
        QCOMPARE(value->shownLines().size(), valueLines);
        QCOMPARE(host.heightForWidth(width), qMax(label->geometry().bottom(), value->geometry().bottom()) + 1);
        const QStringList problems = cutTextProblems(&host);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(brokenWords(&host).isEmpty());
    }

    // Measured by their minimum widths, items stay side by side with their
    // texts wrapped while the narrowest words fit; a rule stands upright
    // between them, and lies across one under another.
    void minimumWidthsAndRules()
    {
        QWidget host;
        auto *row = new FoldingLayout(&host, 8, 6);
        row->setMeasure(FoldingLayout::Measure::Minimum);
        AppText *left = wholeText(QStringLiteral("Total Sold (Sq.Ft)"), textStyle(14), &host);
        auto *rule = new QFrame(&host);
        rule->setFixedSize(1, 44); // the layout gives it its size
        AppText *right = wholeText(QStringLiteral("Total Unsold (Sq.Ft)"), textStyle(14), &host);
        row->addWidget(left, 1);
        row->addRule(rule, 44, 60);
        row->addWidget(right, 1);
        const int narrowest = left->minimumWidth() + right->minimumWidth() + 1 + 2 * 8;
        showAt(&host, narrowest);
        QVERIFY(!row->folded());
        QCOMPARE(rule->size(), QSize(1, 44));
        QVERIFY(left->shownLines().size() > 1);
        QVERIFY(cutTextProblems(&host).isEmpty());
        showAt(&host, narrowest - 1);
        QVERIFY(row->folded());
        QCOMPARE(rule->size(), QSize(60, 1));
        QVERIFY(rule->y() > left->geometry().bottom() && right->y() > rule->y());
        QVERIFY(cutTextProblems(&host).isEmpty());
    }

    // A text of runs in their own sizes and colours wraps as one between
    // words, never inside one, its further lines after a bullet's indent,
    // and is never narrower than its widest word.
    void runTextWrapsBetweenWords_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 400 << 1;
        QTest::newRow("two lines") << 180 << 2;
        QTest::newRow("a word a line") << 10 << 3; // the bullet keeps its first word
    }
    void runTextWrapsBetweenWords()
    {
        QFETCH(int, width);
        QFETCH(int, lines);
        QWidget host;
        auto *lay = new QVBoxLayout(&host);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *text = new RunText({{QStringLiteral("•  Electrical Conduits "), textStyle(14)}, {QStringLiteral("1,18,500"), textStyle(12, 400, Qt::red)}},
                                 &host);
        text->setHangingIndent(text->advanceOf(QStringLiteral("•  ")));
        lay->addWidget(text);
        QCOMPARE(text->text(), QStringLiteral("•  Electrical Conduits 1,18,500"));
        QVERIFY(text->minimumSizeHint().width() >= text->advanceOf(QStringLiteral("•  ")) + text->advanceOf(QStringLiteral("Electrical")));
        host.setStyleSheet(QStringLiteral("background:#000;"));
        showAt(&host, qMax(width, text->minimumSizeHint().width()));
        QCOMPARE(text->shownLines().size(), lines);
        QVERIFY(text->shownLines().first().startsWith(QStringLiteral("•  Electrical")));
        QCOMPARE(text->height(), text->heightForWidth(text->width()));
        QVERIFY(brokenWords(&host).isEmpty());
        QVERIFY(cutTextProblems(&host).isEmpty());
        // The amount in its own colour.
        const QImage img = text->grab().toImage();
        bool red = false;
        for (int y = 0; y < img.height() && !red; ++y)
            for (int x = 0; x < img.width() && !red; ++x) {
                const QColor c = img.pixelColor(x, y);
                red = c.red() > 150 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY(red);
    }

    // A table keeps its columns' shares where its cells fit them, puts each
    // row's name over its figures where they do not, and makes each row a
    // block of headed figures where even the figures do not fit side by side.
    void tableFolds_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("arrangement");
        QTest::newRow("side by side") << 420 << int(FoldingTable::Arrangement::SideBySide);
        QTest::newRow("name above") << 250 << int(FoldingTable::Arrangement::FirstAbove);
        QTest::newRow("row blocks") << 160 << int(FoldingTable::Arrangement::RowBlocks);
    }
    void tableFolds()
    {
        QFETCH(int, width);
        QFETCH(int, arrangement);
        QWidget host;
        auto *lay = new QVBoxLayout(&host);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *table = new FoldingTable({31, 34, 34}, &host);
        table->setSpacing(4, 6);
        const auto heading = [](const QString &text) {
            return [text](QWidget *p) -> QWidget * { return wholeText(text, textStyle(14, 400, Qt::blue, Qt::AlignCenter), p); };
        };
        table->setHeadings({{}, heading(QStringLiteral("Est. Cost")), heading(QStringLiteral("Cont. Paid"))});
        table->setRulesAfter({1});
        for (const QString &name : {QStringLiteral("Waterproofing"), QStringLiteral("Shuttering")})
            table->addRow({wholeText(name, textStyle(14), table), wholeText(QStringLiteral("Rs 11,40,000.00"), textStyle(13), table),
                           wholeText(QStringLiteral("Rs 12,02,000.00"), textStyle(13), table)});
        table->arrange(width);
        lay->addWidget(table);
        showAt(&host, width);
        QCOMPARE(int(table->arrangement()), arrangement);
        if (table->arrangement() == FoldingTable::Arrangement::SideBySide) {
            // The shares of the width, the name's column never narrower than its word.
            const QList<int> w = table->columnWidths();
            QCOMPARE(w.size(), 3);
            QCOMPARE(w.at(0) + w.at(1) + w.at(2) + 2 * 4, width);
            QVERIFY(qAbs(w.at(1) - w.at(2)) <= 1);
        }
        // In row blocks each figure has its heading beside or over it.
        const QList<AppText *> texts = host.findChildren<AppText *>();
        const int headings = int(std::count_if(texts.cbegin(), texts.cend(),
                                               [](AppText *t) { return t->isVisible() && t->fullText() == QLatin1String("Est. Cost"); }));
        QCOMPARE(headings, table->arrangement() == FoldingTable::Arrangement::RowBlocks ? 2 : 1);
        const QStringList problems = cutTextProblems(&host);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(brokenWords(&host).isEmpty());
    }

    void shareWidths_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("minimums");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("the shares") << 300 << QList<int>{10, 10, 10} << QList<int>{93, 103, 104};
        QTest::newRow("a wide name") << 300 << QList<int>{150, 10, 10} << QList<int>{150, 75, 75};
        QTest::newRow("exactly the minimums") << 180 << QList<int>{60, 60, 60} << QList<int>{60, 60, 60};
        QTest::newRow("too narrow") << 170 << QList<int>{60, 60, 60} << QList<int>{};
    }
    void shareWidths()
    {
        QFETCH(int, room);
        QFETCH(QList<int>, minimums);
        QFETCH(QList<int>, widths);
        const QList<int> got = FoldingTable::shareWidths(room, {31, 34, 34}, minimums);
        QCOMPARE(got, widths);
    }

    // A heading too long for its row wraps between words; the marker stands
    // beside its first line, and a centred one is as narrow as its lines.
    void markerHeadingWraps_data()
    {
        QTest::addColumn<bool>("centred");
        QTest::newRow("centred") << true;
        QTest::newRow("at the left") << false;
    }
    void markerHeadingWraps()
    {
        QFETCH(bool, centred);
        QWidget host;
        auto *lay = new QVBoxLayout(&host);
        lay->setContentsMargins(0, 0, 0, 0);
        QWidget *row = markerHeading(QStringLiteral("Raw Material Consumption"), textStyle(16, 600), &host, centred);
        lay->addWidget(row);
        showAt(&host, 200);
        auto *label = row->findChild<AppText *>(QStringLiteral("headingText"));
        auto *marker = row->findChild<HeadingMarker *>();
        QCOMPARE(label->shownLines(), (QStringList{"Raw Material", "Consumption"}));
        QCOMPARE(label->x(), marker->geometry().right() + 1 + 8);
        QVERIFY(marker->y() >= label->y() && marker->geometry().bottom() <= label->y() + QFontMetrics(label->font()).height() + 1);
        if (centred) {
            const int left = marker->x();
            const int right = host.width() - 1 - label->geometry().right();
            QVERIFY2(qAbs(left - right) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
        } else {
            QCOMPARE(marker->x(), 0);
        }
        QVERIFY(cutTextProblems(&host).isEmpty());
    }

    void viewMoreTap()
    {
        OverviewCard card(QStringLiteral("SALES"), 1920);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QSignalSpy spy(&card, &OverviewCard::viewMoreClicked);
        QCOMPARE(card.viewMoreLink()->fullText(), QStringLiteral("View More"));
        QTest::mouseClick(card.viewMoreLink(), Qt::LeftButton, {}, card.viewMoreLink()->rect().center());
        QCOMPARE(spy.count(), 1);
        // A press on the card elsewhere opens nothing.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, 300));
        QCOMPARE(spy.count(), 1);
    }

    void markerGradient()
    {
        HeadingMarker marker;
        QCOMPARE(marker.size(), QSize(20, 20));
        const QImage img = marker.grab().toImage();
        const QColor top = img.pixelColor(10, 0);
        const QColor bottom = img.pixelColor(10, img.height() - 1);
        QVERIFY(top.blue() > top.red());       // blue at the top
        QVERIFY(bottom.red() > bottom.blue()); // red at the foot
    }

    void fractionTargets_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("target");
        QTest::newRow("0.4") << 0.4 << 0.4;
        QTest::newRow("over 1") << 1.5 << 1.0;
        QTest::newRow("below 0") << -0.2 << 0.0;
        QTest::newRow("not a number") << std::nan("") << 0.0;
    }
    void fractionTargets()
    {
        QFETCH(double, given);
        QFETCH(double, target);
        FractionBar bar(Qt::green);
        bar.setFraction(given);
        QCOMPARE(bar.fraction(), target);
        QCOMPARE(FractionBar::fromPercentText(QStringLiteral("40")), 0.4);
        QCOMPARE(FractionBar::fromPercentText(QStringLiteral("abc")), 0.0);
        QCOMPARE(FractionBar::fromPercentText(QStringLiteral("250")), 1.0);
    }

    void fractionMovesToItsTarget()
    {
        FractionBar bar(Qt::green);
        bar.setFixedWidth(200);
        bar.show();
        QCOMPARE(bar.shownFraction(), 0.0);
        bar.setFraction(0.5);
        QVERIFY(bar.isAnimating());
        QVERIFY(waitUntil([&] { return !bar.isAnimating(); }, FractionBar::kAnimationMs + 3000));
        QCOMPARE(bar.shownFraction(), 0.5);
        const QImage img = bar.grab().toImage();
        QCOMPARE(img.pixelColor(50, 5), QColor(Qt::green));
        QVERIFY(img.pixelColor(150, 5) != QColor(Qt::green));
    }
};

ORVANE_TEST_MAIN(TstCardFrame)
#include "tst_cardframe.moc"
