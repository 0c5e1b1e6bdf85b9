// The dashboard card frame (size from the window width, the cut-off content,
// the "View More" strip and its tap), the heading marker's gradient, and the
// fraction bar (clamped targets, the fill moving to them).

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/FractionBar.h"
#include "ui/OverviewCard.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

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
    }

    // On the overview page a card is a third of the window less 50 while that
    // is wide enough for its texts; a narrower window lays the cards out in
    // fewer columns, each filling its share of the row.
    void widthInWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1920") << 1920 << 590 << 3;
        QTest::newRow("1600") << 1600 << 483 << 3;
        QTest::newRow("1560") << 1560 << 470 << 3;
        QTest::newRow("1559") << 1559 << 482 << 3;
        QTest::newRow("1500") << 1500 << 706 << 2;
        QTest::newRow("1100") << 1100 << 506 << 2;
        QTest::newRow("1000") << 1000 << 936 << 1;
        QTest::newRow("800") << 800 << 736 << 1;
        QTest::newRow("400") << 400 << 470 << 1;
    }
    void widthInWindow()
    {
        QFETCH(int, window);
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(OverviewCard::widthInWindow(window), width);
        QVERIFY(OverviewCard::widthInWindow(window) >= OverviewCard::kNarrowest);
        // The columns and the gaps between them fit the page's row (but for a window narrower than one card).
        const int row = window - 2 * OverviewCard::kPageMargin - OverviewCard::kScrollBar;
        if (row >= OverviewCard::kNarrowest)
            QVERIFY(columns * width + (columns - 1) * OverviewCard::kGap <= row);
        // A card built for layoutWidthFor() is that wide.
        OverviewCard card(QStringLiteral("BUDGET"), OverviewCard::layoutWidthFor(window));
        QCOMPARE(card.width(), width);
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
