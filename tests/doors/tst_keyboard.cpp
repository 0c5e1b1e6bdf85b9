// The keyboard forms of what the mouse does on the pages, with the program's
// own registrations and the demo backend's fixtures: Escape and Alt+Left do
// what the page's back arrow does; Enter signs in and verifies the code; Tab
// shows a ring on the button, tile or card it reaches and Enter or Space
// activates it; the side menu of a short, narrow window keeps its selected
// entry clear of its scroll bar and never scrolls sideways.
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/LoginScreen.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/VerifyOtpScreen.h"
#include "modules/signin/Widgets.h"
#include "shell/AppRoutes.h"
#include "ui/CustomLoading.h"
#include "ui/FocusRing.h"
#include "ui/Navigator.h"
#include "ui/OtpField.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QFocusFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

QWidget *keysTop() { return ui::Navigator::instance().current(); }

// No loading dialog or spinner left anywhere, no request unanswered and no
// list about to ask for its next page: the page's answers are in and handled.
bool keysSettled() { return waitUntilSettled(8000); }

// A key as a person presses it: to the widget with the focus, or the window.
void keysPress(QWidget *window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *to = QApplication::focusWidget();
    QTest::keyClick(to ? to : window, key, mods);
    QCoreApplication::processEvents();
}

void keysType(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

NotificationArgs keysArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("102");
    a.project_name = QStringLiteral("Green Acres");
    return a;
}

QByteArray keysHubAnswer()
{
    const QJsonObject tile{{QStringLiteral("title"), QStringLiteral("Budget")},
                           {QStringLiteral("discription"), QStringLiteral("Budget")},
                           {QStringLiteral("complete"), QString()},
                           {QStringLiteral("issuse"), QStringLiteral("0")},
                           {QStringLiteral("is_active"), QStringLiteral("1")},
                           {QStringLiteral("is_setup_done"), QStringLiteral("1")},
                           {QStringLiteral("group_flag"), QStringLiteral("0")}};
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_over_view\":\"0\",\"project_structure\":["
        + QJsonDocument(tile).toJson(QJsonDocument::Compact) + "],\"Tema_Details\":[]}}";
}

// The ring's colour shows along the widget's left edge.
bool keysRingDrawn(QWidget *window, QWidget *w)
{
    const QImage shot = window->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    const QPoint left = w->mapTo(window, QPoint(0, w->height() / 2));
    for (int dx = 0; dx <= 2; ++dx) {
        const QColor c = shot.pixelColor(int((left.x() + dx) * dpr), int(left.y() * dpr));
        if (c.blue() > 180 && c.red() < 100)
            return true;
    }
    return false;
}

} // namespace

class tst_keyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

    FakeBackend &backend() { return m_walk->backend(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_walk = std::make_unique<DemoWalk>();
        shell::installRouteRules();
    }
    void init()
    {
        m_walk->reset();
        m_walk->window()->resize(1280, 800);
        storeDoorWalkUser();
        turnOnEveryMenuEntry();
    }
    void cleanupTestCase() { m_walk.reset(); }

    // Escape and Alt+Left on a named page: the page goes as its back arrow
    // takes it; on the page below, which has no back arrow, nothing happens.
    void backKeysLeaveThePage_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const auto page = [](const char *route, const char *screen) {
            QTest::addRow("%s, Escape", route) << QString::fromLatin1(route) << QString::fromLatin1(screen) << int(Qt::Key_Escape)
                                               << int(Qt::NoModifier);
            QTest::addRow("%s, Alt+Left", route) << QString::fromLatin1(route) << QString::fromLatin1(screen) << int(Qt::Key_Left)
                                                 << int(Qt::AltModifier);
        };
        page("/legal", "LegalScreen");
        page("/budgetScreen", "BudgetScreen");
        page("/permissions", "Permissions");
        page("/sopScreen", "SopScreen");
        page("/tenantManagementScreen", "TenantManagementList");
        page("/dailyProgressReportScreen", "DailyProgressReport");
    }
    void backKeysLeaveThePage()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto &nav = ui::Navigator::instance();
        QVERIFY(nav.pushNamed(QStringLiteral("/dashboard")));
        QWidget *menu = keysTop();
        QVERIFY(waitUntil([menu] { return menu->isVisible(); }));
        QVERIFY(keysSettled());
        // The shell has no back arrow: the keys leave it where it is.
        keysPress(m_walk->window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(nav.depth(), 1);

        QVERIFY(nav.pushNamed(route, keysArgs()));
        QWidget *page = keysTop();
        QCOMPARE(shortClassName(page), screen);
        QVERIFY(keysSettled());
        QVERIFY(nav.backArrow());
        // Also with a field of the page holding the focus.
        for (QLineEdit *field : page->findChildren<QLineEdit *>())
            if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) {
                field->setFocus();
                break;
            }
        keysPress(m_walk->window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(waitUntil([&] { return nav.depth() == 1; }));
        QCOMPARE(keysTop(), menu);
    }

    // Enter in the sign-in form's last field does what SIGN IN does, and Enter
    // after the code's fourth digit what VERIFY does; three digits only shake.
    void enterSignsIn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("verifies");
        QTest::newRow("four digits") << QStringLiteral("4821") << true;
        QTest::newRow("three digits") << QStringLiteral("482") << false;
    }
    void enterSignsIn()
    {
        QFETCH(QString, code);
        QFETCH(bool, verifies);
        Preferences::instance().clear();
        QWidget *start = ui::RouteRegistry::instance().build(QStringLiteral("/tutorial"), nullptr);
        auto *tutorial = qobject_cast<signin::TutorialScreen *>(start);
        QVERIFY(tutorial);
        m_walk->show(tutorial);
        signin::LoginScreen *login = tutorial->login();
        keysType(login->nameField()->field(), QStringLiteral("Asha Patil"));
        QTest::keyClick(login->nameField()->field(), Qt::Key_Return); // on to the mobile number
        QCOMPARE(QApplication::focusWidget(), login->mobileField()->field());
        keysType(login->mobileField()->field(), signin::LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        QTest::keyClick(login->mobileField()->field(), Qt::Key_Return); // on to the company
        QCOMPARE(backend().count(QStringLiteral("ws-mobile-no-exit")), 0);
        QWidget *company = QApplication::focusWidget();
        QVERIFY(company);
        QTest::keyClick(company, Qt::Key_Return);
        QVERIFY(waitUntil([login] { return login->inCodeStep(); }));
        QCOMPARE(backend().count(QStringLiteral("ws-mobile-no-exit")), 1);
        QCOMPARE(backend().last(QStringLiteral("ws-mobile-no-exit")).field(QStringLiteral("mobile_no")), QStringLiteral("9876543210"));

        signin::VerifyOtpScreen *step = login->codeStep();
        step->codeField()->setFocus();
        QTest::keyClicks(step->codeField(), code);
        QTest::keyClick(step->codeField(), Qt::Key_Enter);
        if (!verifies) {
            QVERIFY(keysSettled());
            QCOMPARE(backend().count(QStringLiteral("ws-mobile-no-with-otp-login")), 0);
            QCOMPARE(keysTop(), tutorial);
            return;
        }
        QVERIFY(backend().waitFor(QStringLiteral("ws-mobile-no-with-otp-login")));
        QCOMPARE(backend().last(QStringLiteral("ws-mobile-no-with-otp-login")).field(QStringLiteral("code")), code);
        QVERIFY(waitUntil([] { return qobject_cast<signin::SideMenuScreen *>(keysTop()) != nullptr; }));
    }

    // Tab reaches a button, a tile or a card: a ring shows around it, and
    // Enter or Space does what a click does.
    void focusedControlShowsARingAndActivates_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        for (const char *control : {"hub tile", "team button", "tower card", "back arrow"}) {
            QTest::addRow("%s, Enter", control) << QString::fromLatin1(control) << int(Qt::Key_Return);
            QTest::addRow("%s, Space", control) << QString::fromLatin1(control) << int(Qt::Key_Space);
        }
    }
    void focusedControlShowsARingAndActivates()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        auto &nav = ui::Navigator::instance();
        QWidget *target = nullptr;
        QString opens; // the page the control opens; empty: it goes back
        if (control == QLatin1String("tower card")) {
            auto *towers = new projects::ProjectTowarList(QStringLiteral("101"), QStringLiteral("Skyline Heights"));
            m_walk->show(towers);
            QVERIFY(waitUntil([towers] { return !towers->cards().isEmpty(); }, 8000));
            target = towers->cards().first();
            opens = QStringLiteral("WorkProgressList");
        } else {
            backend().on(projects::WorkProgressList::operation(), FakeBackend::json(keysHubAnswer()));
            m_walk->show(new QWidget); // a page to go back to
            ProjectContext c;
            c.projectId = QStringLiteral("102");
            c.projectName = QStringLiteral("Green Acres");
            auto *hub = new projects::WorkProgressList(c);
            m_walk->show(hub);
            QVERIFY(waitUntil([hub] { return hub->tiles().size() == 1; }));
            if (control == QLatin1String("hub tile")) {
                target = hub->tiles().first();
                opens = QStringLiteral("BudgetScreen");
            } else if (control == QLatin1String("team button")) {
                target = hub->teamButton();
                opens = QStringLiteral("TeamListView");
            } else {
                target = nav.backArrow();
            }
        }
        QVERIFY(target);
        QVERIFY(keysSettled());
        QWidget *page = keysTop();
        const int depth = nav.depth();
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(ui::FocusRing::ringed(), target);
        screenshot(m_walk->window(), QStringLiteral("keyboard-ring-") + QString(control).replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY(keysRingDrawn(m_walk->window(), target));
        QTest::keyClick(target, Qt::Key(key));
        QCoreApplication::processEvents();
        if (opens.isEmpty()) {
            QVERIFY(waitUntil([&] { return nav.depth() == depth - 1; }));
            return;
        }
        QVERIFY(waitUntil([&] { return keysTop() != page; }));
        QCOMPARE(shortClassName(keysTop()), opens);
        QCOMPARE(nav.depth(), depth + 1);
    }

    // The side menu of a short window: its scroll bar shows, and neither the
    // selected entry nor any other lies under it; Tab through the entries
    // never moves the menu sideways.
    void sideMenuFitsBesideItsScrollBar_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("scaled"); // in a start of its own at QT_SCALE_FACTOR=2
        QTest::newRow("800x500 (1600x1000 at 2)") << QSize(800, 500) << false;
        QTest::newRow("1000x500") << QSize(1000, 500) << false;
        QTest::newRow("1280x480") << QSize(1280, 480) << false;
        QTest::newRow("1600x1000 at scale 2") << QSize(800, 500) << true;
    }
    void sideMenuFitsBesideItsScrollBar()
    {
        QFETCH(QSize, window);
        QFETCH(bool, scaled);
        if (scaled && !inScaledScreenRun()) {
            const auto failure = runOnScaledScreen(
                {QStringLiteral("tst_keyboard"), QStringLiteral("sideMenuFitsBesideItsScrollBar:1600x1000 at scale 2")},
                "PASS   : tst_keyboard::sideMenuFitsBesideItsScrollBar(1600x1000 at scale 2)");
            QVERIFY2(!failure, failure ? failure->constData() : "");
            return;
        }
        if (scaled)
            QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 500));
        m_walk->window()->resize(window);
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(keysTop());
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded() && menu->isWide(); }));
        QWidget *column = menu->findChild<QWidget *>(QStringLiteral("menuColumn"));
        QVERIFY(clickButton(column, QStringLiteral("Project Vault")));
        QVERIFY(keysSettled());
        auto *scroll = column->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QVERIFY(waitUntil([scroll] { return scroll->verticalScrollBar()->isVisible(); }));
        QWidget *viewport = scroll->viewport();
        const QList<QPushButton *> entries = column->findChildren<QPushButton *>(QStringLiteral("menuEntry"));
        QVERIFY(entries.size() >= 9);
        screenshot(m_walk->window(), QStringLiteral("keyboard-side-menu-%1x%2%3").arg(window.width()).arg(window.height()).arg(scaled ? QStringLiteral("-scale-2") : QString()));
        for (QPushButton *entry : entries) {
            entry->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QCOMPARE(scroll->widget()->x(), 0);
            QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
            const QRect shown(entry->mapTo(scroll, QPoint(0, 0)), entry->size());
            const QRect bar = scroll->verticalScrollBar()->geometry();
            const QString where = QStringLiteral("%1: %2..%3, view %4, bar %5..%6")
                                      .arg(entry->text().trimmed())
                                      .arg(shown.left())
                                      .arg(shown.right())
                                      .arg(viewport->width())
                                      .arg(scroll->verticalScrollBar()->mapTo(scroll, QPoint(0, 0)).x())
                                      .arg(bar.width());
            QVERIFY2(shown.right() < viewport->mapTo(scroll, QPoint(viewport->width(), 0)).x(), qPrintable(where));
            QVERIFY2(shown.right() < scroll->verticalScrollBar()->mapTo(scroll, QPoint(0, 0)).x(), qPrintable(where));
        }
    }
};

ORVANE_TEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
