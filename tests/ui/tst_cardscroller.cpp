// The recycled card list on its own: cards made only for the rows in view,
// each measured once per width, grids and full-width rows, the header, the
// view kept in place while rows above are measured, Tab into the next rows.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/CardScroller.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace cardscrollertest {

// Every width a card's wrapped text was asked for its height at, per row shown.
struct Measurements {
    QHash<int, QList<int>> widthsOfRow; // the card's own height, by row
    QHash<int, QSet<int>> textWidthsOfRow; // the wrapped text's, by row
    void clear()
    {
        widthsOfRow.clear();
        textWidthsOfRow.clear();
    }
};

class CountingText : public QLabel {
public:
    CountingText(Measurements *m, QWidget *parent) : QLabel(parent), m_m(m) { setWordWrap(true); }
    int row = -1;
    int heightForWidth(int w) const override
    {
        if (row >= 0)
            m_m->textWidthsOfRow[row].insert(w);
        return QLabel::heightForWidth(w);
    }

private:
    Measurements *m_m;
};

class CountingCard : public QWidget {
public:
    CountingCard(Measurements *m, QWidget *parent) : QWidget(parent), m_m(m)
    {
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(8, 8, 8, 8);
        text = new CountingText(m, this);
        button = new QPushButton(QStringLiteral("Open"), this);
        button->setFocusPolicy(Qt::StrongFocus);
        l->addWidget(text);
        l->addWidget(button);
    }
    int row = -1;
    CountingText *text;
    QPushButton *button;
    int heightForWidth(int w) const override
    {
        m_m->widthsOfRow[row] << w;
        return QWidget::heightForWidth(w);
    }

private:
    Measurements *m_m;
};

QString textOf(int row, int longRow)
{
    if (row == longRow)
        return QString(QStringLiteral("A remark pasted from a document, line after line. ")).repeated(200);
    return QStringLiteral("Row %1").arg(row);
}

// A list of `count` counting cards in a window of 400 x 600.
struct Fixture {
    QWidget window;
    CardScroller *list;
    Measurements m;
    int longRow = -1;
    explicit Fixture(int count, int longRow_ = -1) : longRow(longRow_)
    {
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        list = new CardScroller(&window);
        l->addWidget(list);
        list->setRowFactory([this](QWidget *parent) { return new CountingCard(&m, parent); },
                            [this](QWidget *card, const QVariant &, int row) {
                                auto *c = static_cast<CountingCard *>(card);
                                c->row = row;
                                c->text->row = row;
                                c->text->setText(textOf(row, longRow));
                            });
        list->setRowCount(count);
        window.resize(400, 600);
    }
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        list->layoutRows();
        return !list->cards().isEmpty();
    }
};

} // namespace cardscrollertest

using namespace cardscrollertest;

class TstCardScroller : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measuresEachCardOncePerWidth_data()
    {
        QTest::addColumn<int>("longRow");
        QTest::newRow("short texts") << -1;
        QTest::newRow("a 10,000-character text") << 2;
    }
    void measuresEachCardOncePerWidth()
    {
        QFETCH(int, longRow);
        Fixture f(1000, longRow);
        QVERIFY(f.show());
        QVERIFY(waitUntilSettled());
        const auto onceEach = [&f](int width) -> QString {
            for (QWidget *card : f.list->cards()) {
                const int row = f.list->rowOf(card);
                const int inner = width - 16; // the card's margins
                if (f.m.widthsOfRow.value(row) != QList<int>{width}) {
                    QStringList widths;
                    for (const int w : f.m.widthsOfRow.value(row))
                        widths << QString::number(w);
                    return QStringLiteral("row %1 measured at %2 (shown at %3)").arg(row).arg(widths.join(QLatin1String(", "))).arg(width);
                }
                for (const int w : f.m.textWidthsOfRow.value(row))
                    if (w != inner)
                        return QStringLiteral("row %1's text laid out at %2 (shown at %3)").arg(row).arg(w).arg(inner);
            }
            return {};
        };
        const int width = f.list->viewport()->width() - 24; // the padding
        QString fault = onceEach(width);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(f.list->cardForRow(0));

        // Away and back: rows measured at this width keep their heights.
        f.m.clear();
        f.list->scrollToRow(600);
        QTRY_VERIFY(f.list->cardForRow(600));
        f.list->scrollToRow(0);
        f.list->layoutRows();
        for (const int row : {0, 1, 2, 3})
            QVERIFY2(f.m.widthsOfRow.value(row).isEmpty(), qPrintable(QString::number(row)));

        // A new width: each card in view measured once more, at that width.
        f.m.clear();
        f.window.resize(300, 600);
        QTRY_COMPARE(f.list->viewport()->width(), 300 - f.list->verticalScrollBar()->width());
        f.list->layoutRows();
        fault = onceEach(f.list->viewport()->width() - 24);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // A row that changed is measured again, once.
        f.m.clear();
        f.list->updateRow(1);
        f.list->layoutRows();
        QCOMPARE(f.m.widthsOfRow.value(1).size(), 1);
        QVERIFY(f.m.widthsOfRow.value(0).isEmpty());
    }

    void widgetsStayBoundedWhileScrolling()
    {
        Fixture f(10000);
        QVERIFY(f.show());
        const int atTop = f.list->cardWidgetCount();
        QVERIFY(atTop > 0 && atTop < 60);
        QScrollBar *bar = f.list->verticalScrollBar();
        for (int step = 1; step <= 20; ++step) {
            bar->setValue(int(qint64(bar->maximum()) * step / 20));
            f.list->layoutRows();
            QVERIFY2(f.list->cardWidgetCount() <= atTop + 20, qPrintable(QString::number(f.list->cardWidgetCount())));
            for (QWidget *card : f.list->cards()) {
                auto *c = static_cast<CountingCard *>(card);
                QCOMPARE(c->text->text(), textOf(f.list->rowOf(card), -1));
            }
        }
        QVERIFY(f.list->cardForRow(9999));
    }

    void grid_data()
    {
        QTest::addColumn<bool>("cells");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cellWidth");
        // 400 px less the scroll bar and 12 px padding each side: 100 px cells 10 apart, three a line.
        QTest::newRow("fixed cells") << true << 3 << 100;
        // Two columns sharing the width, 8 px apart.
        QTest::newRow("shared") << false << 2 << -1;
    }
    void grid()
    {
        QFETCH(bool, cells);
        QFETCH(int, columns);
        QFETCH(int, cellWidth);
        Fixture f(100);
        // Every seventh row is a heading on a line of its own.
        f.list->setKindOf([](int row) { return row % 7 == 0 ? 1 : 0; });
        f.list->setRowFactory([](QWidget *parent) { return new QLabel(parent); },
                              [](QWidget *card, const QVariant &, int row) {
                                  static_cast<QLabel *>(card)->setText(QStringLiteral("Heading %1").arg(row));
                              },
                              1);
        f.list->setFullWidth(1);
        f.list->setGrid(cells ? CardScroller::Grid::cells(100, 10) : CardScroller::Grid::shared([](int) { return 2; }, 8));
        f.list->setRowCount(100);
        QVERIFY(f.show());
        QCOMPARE(f.list->columnCount(), columns);
        const int inner = f.list->viewport()->width() - 24;
        const int cell = cellWidth > 0 ? cellWidth : (inner - 8) / 2;
        const int step = cell + (cells ? 10 : 8);
        const QRect heading = f.list->rowRect(0);
        QCOMPARE(heading.x(), 12);
        QCOMPARE(heading.width(), inner);
        // Rows 1..6 after the heading, `columns` a line, each line under the last.
        for (int row = 1; row < 7; ++row) {
            const QRect r = f.list->rowRect(row);
            const int first = 1 + (row - 1) / columns * columns;
            QCOMPARE(r.width(), cell);
            QCOMPARE(r.x(), 12 + (row - first) * step);
            QCOMPARE(r.y(), f.list->rowRect(first).y());
            if (first > 1)
                QVERIFY(r.y() > f.list->rowRect(first - columns).bottom());
        }
        QVERIFY(f.list->rowRect(1).y() > heading.bottom());
        // The next heading starts a line of its own under the last row of the group.
        QVERIFY(f.list->rowRect(7).y() > f.list->rowRect(6).bottom());
        QCOMPARE(f.list->rowRect(7).x(), 12);
        QCOMPARE(qobject_cast<QLabel *>(f.list->cardForRow(7))->text(), QStringLiteral("Heading 7"));
    }

    void headerScrollsWithRows()
    {
        Fixture f(200);
        auto *header = new QLabel(QStringLiteral("Projects"));
        header->setFixedHeight(80);
        f.list->setHeader(header);
        QVERIFY(f.show());
        QCOMPARE(header->geometry(), QRect(0, 0, f.list->viewport()->width(), 80));
        QCOMPARE(f.list->rowRect(0).y(), 80 + 12);
        QCOMPARE(f.list->cardForRow(0)->y(), 92);
        f.list->verticalScrollBar()->setValue(50);
        f.list->layoutRows();
        QCOMPARE(header->y(), -50);
        QCOMPARE(f.list->cardForRow(0)->y(), 42);
    }

    // Rows above the view stand at an estimate until they are measured; the
    // row the user looks at stays where it is while they are.
    void viewStaysWhileRowsAboveAreMeasured()
    {
        QWidget window;
        auto *l = new QVBoxLayout(&window);
        auto *list = new CardScroller(&window);
        l->addWidget(list);
        list->setRowFactory([](QWidget *parent) { return new QLabel(parent); },
                            [](QWidget *card, const QVariant &, int row) {
                                auto *label = static_cast<QLabel *>(card);
                                label->setText(QStringLiteral("Row %1").arg(row));
                                label->setFixedHeight(row < 500 ? 200 : 40); // the rows above are taller
                            });
        list->setRowCount(1000);
        window.resize(400, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list->scrollToRow(520);
        QWidget *card = list->cardForRow(520);
        QVERIFY(card);
        QCOMPARE(card->y(), 0);
        // Up, a few wheel steps at a time, into the taller rows: each step moves
        // the view by what it scrolled, however the rows above measure.
        QScrollBar *bar = list->verticalScrollBar();
        for (int step = 0; step < 60; ++step) {
            QWidget *watched = nullptr;
            for (QWidget *c : list->cards())
                if (!watched && c->y() >= 200)
                    watched = c;
            QVERIFY(watched);
            const int row = list->rowOf(watched);
            const int before = watched->y();
            bar->setValue(bar->value() - 60);
            list->layoutRows();
            QCOMPARE(list->cardForRow(row), watched);
            QCOMPARE(watched->y(), before + 60);
        }
        QVERIFY(list->rowOf(list->cards().first()) < 500);
    }

    void tabMovesIntoTheNextRows()
    {
        Fixture f(500);
        QVERIFY(f.show());
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto *first = static_cast<CountingCard *>(f.list->cardForRow(0));
        first->button->setFocus(Qt::TabFocusReason);
        QVERIFY(first->button->hasFocus());
        for (int row = 1; row < 40; ++row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *card = static_cast<CountingCard *>(f.list->cardForRow(row));
            QVERIFY2(card && card->button->hasFocus(), qPrintable(QString::number(row)));
            QVERIFY(f.list->viewport()->rect().contains(card->geometry()));
        }
        // Back again, scrolled back in.
        for (int row = 38; row >= 0; --row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            auto *card = static_cast<CountingCard *>(f.list->cardForRow(row));
            QVERIFY2(card && card->button->hasFocus(), qPrintable(QString::number(row)));
        }
    }

    // The card holding the focus keeps its widget while it scrolls away.
    void focusedCardKeepsItsWidget()
    {
        Fixture f(500);
        QVERIFY(f.show());
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto *first = static_cast<CountingCard *>(f.list->cardForRow(0));
        first->button->setFocus();
        f.list->scrollToRow(300);
        QCOMPARE(f.list->cardForRow(0), first);
        QVERIFY(first->button->hasFocus());
        QCOMPARE(first->text->text(), QStringLiteral("Row 0"));
    }
};

ORVANE_TEST_MAIN(TstCardScroller)
#include "tst_cardscroller.moc"
