// The loading dialog and the root's loading overlay: counted, input blocked,
// following the window, never removing anything else.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/Theme.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// The loading covers shown on a window.
QList<QWidget *> covers(QWidget *window, const QString &name = QStringLiteral("LoadingDialog"))
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            out << w;
    return out;
}

// A page with a button and an Escape shortcut that closes the page.
struct Page : QWidget {
    Page()
    {
        auto *lay = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("SUBMIT"), this);
        field = new QLineEdit(this);
        lay->addWidget(button);
        lay->addWidget(field);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        auto *esc = new QShortcut(Qt::Key_Escape, this);
        esc->setContext(Qt::WindowShortcut);
        connect(esc, &QShortcut::activated, this, [] { Navigator::instance().pop(); });
    }
    QPushButton *button;
    QLineEdit *field;
    int clicks = 0;
};

// A screen that asks for the loading dialog while it is being built, before
// the navigator has put it into the window.
struct EagerScreen : QWidget {
    explicit EagerScreen(bool guard)
    {
        if (guard)
            loading = LoadingGuard(this);
        else
            CustomLoading::progressDialog(this, true);
    }
    LoadingGuard loading;
};
} // namespace

class TstLoading : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScreenHarness> h;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        applyTheme(*qApp);
    }
    void init()
    {
        h->reset();
        h->window()->resize(1280, 800);
        h->show(new QWidget); // the bottom page
    }
    void cleanupTestCase() { h.reset(); }

    void busyFigureShowsItsFrame_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void busyFigureShowsItsFrame()
    {
        // The still disc is drawn ahead and copied under each frame's runner:
        // what shows must be the figure as drawn in one go.
        QFETCH(bool, dark);
        QWidget holder;
        holder.resize(140, 140);
        auto *anim = new BusyAnimation(dark, &holder);
        anim->setGeometry(20, 20, 100, 100);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QImage shown(anim->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        anim->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage expected(anim->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            anim->paintFrame(p, QRectF(anim->rect()), 0.0);
        }
        // The runner moves with the clock; above and below it only the disc shows.
        auto differs = [&](int y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
                if (qAbs(a.red() - b.red()) > 2 || qAbs(a.green() - b.green()) > 2 || qAbs(a.blue() - b.blue()) > 2 ||
                    qAbs(a.alpha() - b.alpha()) > 2)
                    return true;
            }
            return false;
        };
        for (int y : {0, 2, 5, 10, 15, 88, 92, 96, 99})
            QVERIFY2(!differs(y), qPrintable(QStringLiteral("row %1").arg(y)));
        // The disc is there and so is the runner.
        QVERIFY(shown.pixelColor(50, 10).alpha() > 150);
        const QColor ink = dark ? QColor(Qt::white) : QColor(17, 17, 17);
        int inked = 0;
        for (int y = 20; y < 80; ++y)
            for (int x = 30; x < 75; ++x)
                inked += shown.pixelColor(x, y) == ink;
        QVERIFY2(inked > 30, qPrintable(QString::number(inked)));
    }

    void showShowHideLeavesOne()
    {
        auto *page = new Page;
        h->show(page);
        CustomLoading::progressDialog(page, true);
        CustomLoading::progressDialog(page, true);
        QCOMPARE(CustomLoading::depth(page), 2);
        QCOMPARE(covers(h->window()).size(), 1); // one indication, counted twice
        CustomLoading::progressDialog(page, false);
        QCOMPARE(CustomLoading::depth(page), 1);
        QCOMPARE(covers(h->window()).size(), 1);
        CustomLoading::progressDialog(page, false);
        QCOMPARE(CustomLoading::depth(page), 0);
        QVERIFY(covers(h->window()).isEmpty());
        // Back to the screen as it was.
        QCOMPARE(Navigator::instance().current(), page);
        QVERIFY(clickButton(page, QStringLiteral("SUBMIT")));
        QCOMPARE(page->clicks, 1);
    }

    void hideWithNothingShownRemovesNothing()
    {
        auto *page = new Page;
        h->show(page);
        PlainDialog::show(page, QStringLiteral("Please Setup Legal In Backend"));
        QVERIFY(waitForPlainDialog());
        const int depth = Navigator::instance().depth();
        CustomLoading::progressDialog(page, false);
        CustomLoading::progressDialog(page, false);
        QCOMPARE(Navigator::instance().depth(), depth);
        QCOMPARE(Navigator::instance().current(), page);
        QVERIFY(waitForPlainDialog(100)); // the dialog on top is still there
        closeAllDialogs();
        // A later show/hide pair still works: the extra hides were not banked.
        CustomLoading::progressDialog(page, true);
        QCOMPARE(CustomLoading::depth(page), 1);
        CustomLoading::progressDialog(page, false);
        QCOMPARE(CustomLoading::depth(page), 0);
    }

    void inputIsBlocked_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::newRow("without loading (control)") << false;
        QTest::newRow("while loading") << true;
    }
    void inputIsBlocked()
    {
        QFETCH(bool, loading);
        auto *page = new Page;
        h->show(page);
        QApplication::setActiveWindow(h->window());
        page->field->setFocus();
        QVERIFY(waitUntil([&] { return page->field->hasFocus(); }));
        if (loading)
            CustomLoading::progressDialog(page, true);
        const int depth = Navigator::instance().depth();
        // A click on the button under it, typing, the mouse wheel, Escape.
        QTest::mouseClick(h->window(), Qt::LeftButton, {}, page->button->mapTo(h->window(), page->button->rect().center()));
        QTest::mouseClick(page->button, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : h->window(), QStringLiteral("abc"));
        // Read before Escape: without the loading it closes the page, which is then gone.
        const int clicks = page->clicks;
        QPointer<Page> alive(page);
        QTest::keyClick(h->window(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (loading) {
            QVERIFY(alive);
            QCOMPARE(clicks, 0);
            QCOMPARE(page->clicks, 0);
            QCOMPARE(page->field->text(), QString());
            QCOMPARE(Navigator::instance().depth(), depth); // Escape and back do nothing
            QCOMPARE(CustomLoading::depth(page), 1);
            CustomLoading::progressDialog(page, false);
            // The focus goes back where it was.
            QVERIFY(waitUntil([&] { return page->field->hasFocus(); }));
        } else {
            QVERIFY(clicks >= 1);
            QCOMPARE(Navigator::instance().depth(), depth - 1); // the control: Escape closes the page
        }
    }

    void dialogsOverTheLoadingStayUsable()
    {
        auto *page = new Page;
        h->show(page);
        CustomLoading::progressDialog(page, true);
        bool closed = false;
        MessageAlert::show(page, QStringLiteral("Saved"), [&] { closed = true; });
        MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QVERIFY(clickButton(a, QStringLiteral("CLOSE")));
        QVERIFY(closed);
        CustomLoading::progressDialog(page, false);
    }

    void followsTheWindowSize()
    {
        auto *page = new Page;
        h->show(page);
        CustomLoading::progressDialog(page, true);
        QWidget *cover = covers(h->window()).value(0);
        QVERIFY(cover);
        QCOMPARE(cover->geometry(), h->window()->rect());
        screenshot(h->window(), QStringLiteral("loading_dialog"));
        h->window()->resize(900, 640);
        QVERIFY(waitUntil([&] { return cover->geometry() == h->window()->rect(); }));
        h->window()->resize(1500, 950);
        QVERIFY(waitUntil([&] { return cover->geometry() == h->window()->rect(); }));
        // The figure stays centred.
        auto *anim = cover->findChild<BusyAnimation *>();
        QVERIFY(anim && anim->isRunning());
        const QPoint c = anim->mapTo(cover, anim->rect().center());
        QVERIFY(qAbs(c.x() - cover->width() / 2) <= 2);
        QVERIFY(qAbs(c.y() - cover->height() / 2) <= 30);
        // It plays in a box 64 high, laid out 100 high and spilling over the
        // box evenly above and below, whole.
        auto *box = cover->findChild<QWidget *>(QStringLiteral("busyBox"));
        QVERIFY(box);
        QCOMPARE(box->height(), 64);
        QCOMPARE(anim->height(), 100);
        QCOMPARE(anim->parentWidget(), cover);
        QCOMPARE(anim->geometry().center(), box->geometry().center());
        QVERIFY(cover->rect().contains(anim->geometry()));
        // It belongs to its page: a page pushed over that page takes the
        // input while it waits (the loading steps aside, counted still), and
        // once that page is gone the loading is back over its own page.
        auto *later = new Page;
        h->show(later);
        QCoreApplication::processEvents();
        QVERIFY(covers(h->window()).isEmpty());
        QVERIFY(CustomLoading::isShowing(page));
        QVERIFY(!CustomLoading::isShowing(later));
        QTest::mouseClick(later->button, Qt::LeftButton);
        QCOMPARE(later->clicks, 1);
        // A page pushed later still does not cover it once it is back.
        Navigator::instance().pop();
        QVERIFY(waitUntil([&] { return covers(h->window()).size() == 1; }));
        QCOMPARE(covers(h->window()).value(0), cover);
        QCOMPARE(cover->geometry(), h->window()->rect());
        QCOMPARE(h->window()->childAt(h->window()->rect().center())->window(), h->window());
        QTest::mouseClick(page->button, Qt::LeftButton);
        QCOMPARE(page->clicks, 0);
        CustomLoading::progressDialog(page, false);
        QVERIFY(waitUntil([&] { return covers(h->window()).isEmpty(); }));
        QTest::mouseClick(page->button, Qt::LeftButton);
        QCOMPARE(page->clicks, 1);
    }

    void showMadeBeforeTheScreenIsOnScreen_data()
    {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<bool>("alreadyShowing");
        QTest::newRow("paired calls") << false << false;
        QTest::newRow("guard") << true << false;
        QTest::newRow("guard, window already loading") << true << true;
    }
    void showMadeBeforeTheScreenIsOnScreen()
    {
        QFETCH(bool, guard);
        QFETCH(bool, alreadyShowing);
        QWidget *bottom = Navigator::instance().current();
        if (alreadyShowing)
            CustomLoading::progressDialog(bottom, true);
        auto *screen = new EagerScreen(guard);
        h->show(screen);
        // The indication moved to the window and covers all of it; the page
        // beneath keeps its own, aside while the screen stands over it.
        QCOMPARE(CustomLoading::depth(screen), 1);
        QCOMPARE(CustomLoading::depth(bottom), alreadyShowing ? 1 : 0);
        QCOMPARE(covers(h->window()).size(), 1);
        QCOMPARE(covers(h->window()).value(0)->geometry(), h->window()->rect());
        QVERIFY(covers(screen).isEmpty());
        if (guard)
            screen->loading.hide();
        else
            CustomLoading::progressDialog(screen, false);
        QCOMPARE(CustomLoading::depth(screen), 0);
        QCOMPARE(CustomLoading::depth(bottom), alreadyShowing ? 1 : 0);
        QVERIFY(covers(h->window()).isEmpty());
        if (alreadyShowing)
            CustomLoading::progressDialog(bottom, false);
        QCOMPARE(CustomLoading::depth(h->window()), 0);
    }

    void guardHidesOnceWhenDestroyed()
    {
        auto *page = new Page;
        h->show(page);
        CustomLoading::progressDialog(page, true);
        {
            LoadingGuard g(page);
            LoadingGuard moved = std::move(g);
            QCOMPARE(CustomLoading::depth(page), 2);
            moved.hide();
            moved.hide();
            QCOMPARE(CustomLoading::depth(page), 1);
        }
        QCOMPARE(CustomLoading::depth(page), 1); // the other show is untouched
        {
            LoadingGuard g(page);
        }
        QCOMPARE(CustomLoading::depth(page), 1);
        CustomLoading::progressDialog(page, false);
        QCOMPARE(CustomLoading::depth(page), 0);
    }

    void darkVariant()
    {
        auto *page = new Page;
        h->show(page);
        CustomLoadingDark::progressDialog(page, true);
        auto *anim = covers(h->window()).value(0)->findChild<BusyAnimation *>();
        QVERIFY(anim && anim->isDark());
        CustomLoadingDark::progressDialog(page, false);
        QCOMPARE(CustomLoading::depth(page), 0);
    }

    void rootOverlayIsCountedOnItsOwn()
    {
        auto *page = new Page;
        h->show(page);
        LoadingOverlay::show(page);
        CustomLoading::progressDialog(page, true);
        QCOMPARE(LoadingOverlay::depth(page), 1);
        QCOMPARE(CustomLoading::depth(page), 1);
        QWidget *overlay = covers(h->window(), QStringLiteral("LoadingOverlay")).value(0);
        QVERIFY(overlay);
        auto *ring = overlay->findChild<RingSpinner *>();
        QVERIFY(ring && ring->isRunning());
        QCOMPARE(ring->size(), QSize(50, 50));
        QCOMPARE(ring->periodMs(), 1200);
        screenshot(h->window(), QStringLiteral("loading_overlay"));
        // Hiding the dialog leaves the overlay, and the other way round.
        CustomLoading::progressDialog(page, false);
        QCOMPARE(LoadingOverlay::depth(page), 1);
        QTest::mouseClick(page->button, Qt::LeftButton);
        QCOMPARE(page->clicks, 0);
        LoadingOverlay::hide(page);
        LoadingOverlay::hide(page);
        QCOMPARE(LoadingOverlay::depth(page), 0);
        QVERIFY(covers(h->window(), QStringLiteral("LoadingOverlay")).isEmpty());
        QVERIFY(clickButton(page, QStringLiteral("SUBMIT")));
    }
};

ORVANE_TEST_MAIN(TstLoading)
#include "tst_loading.moc"
