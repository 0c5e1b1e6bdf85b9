// The keyboard forms of what the mouse does on the pages, with the program's
// own registrations and the demo backend's fixtures: Escape and Alt+Left do
// what the page's back arrow does; Enter signs in and verifies the code; Tab
// shows a ring on the button, tile or card it reaches and Enter or Space
// activates it; the side menu of a short, narrow window keeps its selected
// entry clear of its scroll bar and never scrolls sideways.
//
// At the default window of 1100 x 650, as a new user with the keyboard
// alone: the sign-in page, the code page, the lead's phone-code dialog, the
// chat's message box and the form pages take what is typed the moment they
// show; the mobile number's "+91 - " stays when the field is entered; Tab
// goes through Request Purchase Order and My Projects in page order with
// the back arrow (the side menu) last; the ring shows after Tab and not on a
// page a click opened; Enter verifies the lead's code and closes the time
// picker after AM or PM was clicked; and every main screen keeps these rules
// (KeyboardChecks).
#include "DemoWalk.h"
#include "FakeChatServer.h"
#include "KeyboardChecks.h"
#include "MainScreens.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/chat/Chat.h"
#include "modules/chat/ChatUI.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/leads/AddSalesLeadPage.h"
#include "modules/leads/LeadCodeDialog.h"
#include "modules/leads/Leads.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/RoleSwitch.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/purchase/Purchase.h"
#include "modules/signin/LoginScreen.h"
#include "modules/signin/RequestAccessForm.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/VerifyOtpScreen.h"
#include "modules/signin/Widgets.h"
#include "net/ChatSocketService.h"
#include "shell/AppRoutes.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/FocusOrder.h"
#include "ui/FocusRing.h"
#include "ui/Navigator.h"
#include "ui/OtpField.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimePicker.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QFocusFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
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

// What a field holds as text.
QString keysFieldText(const QWidget *w)
{
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->toPlainText();
    if (auto *code = qobject_cast<const ui::OtpField *>(w))
        return code->text();
    return {};
}

// Types as a person does, every key to whatever has the focus (the window when nothing has).
void keysTypeHere(QWidget *window, const QString &text)
{
    for (const QChar c : text) {
        QWidget *to = QApplication::focusWidget();
        QTest::keyClick(to ? to : window, c.toLatin1());
    }
}

// The default window of the client.
const QSize kDefaultWindow(1100, 650);

// Tab pressed until the focus is on `target` (false when a round never gets there).
bool keysTabTo(QWidget *window, QWidget *target, int limit = 200)
{
    for (int i = 0; i < limit && QApplication::focusWidget() != target; ++i)
        keysPress(window, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// The stops Tab visits from the focus on, until it comes round again.
QList<QWidget *> keysTabRound(QWidget *window, int limit = 300)
{
    QList<QWidget *> round;
    for (int i = 0; i < limit; ++i) {
        keysPress(window, Qt::Key_Tab);
        QWidget *at = QApplication::focusWidget();
        if (!at || round.contains(at))
            break;
        round << at;
    }
    return round;
}

} // namespace

class tst_keyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

    FakeBackend &backend() { return m_walk->backend(); }

    // The sign-in page of a first start, as the program's route makes it.
    signin::TutorialScreen *openSignIn()
    {
        Preferences::instance().clear();
        auto *tutorial = qobject_cast<signin::TutorialScreen *>(ui::RouteRegistry::instance().build(QStringLiteral("/tutorial"), nullptr));
        if (tutorial)
            m_walk->show(tutorial);
        return tutorial;
    }

    // The shell with My Projects loaded.
    signin::SideMenuScreen *openMyProjects()
    {
        if (!ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")))
            return nullptr;
        auto *menu = qobject_cast<signin::SideMenuScreen *>(keysTop());
        if (!menu)
            return nullptr;
        auto *list = qobject_cast<projects::ProjectListScreenView *>(menu->pageWidget(signin::SideMenuScreen::ProjectListPage));
        if (!list || !waitUntil([&] { return menu->isLoaded() && list->isLoaded() && !list->cards().isEmpty(); }, 8000) || !keysSettled())
            return nullptr;
        return menu;
    }

    // A new lead of Skyline Heights, Tower A, with a phone number typed in
    // and its code dialog opened by "Verify".
    leads::LeadCodeDialog *openLeadCode(leads::AddSalesLeadPage **formOut = nullptr)
    {
        auto *form = qobject_cast<leads::AddSalesLeadPage *>(ui::ScreenRegistry::instance().create(leads::AddSalesLeadArgs{}, mainScreenContext()));
        if (!form)
            return nullptr;
        m_walk->show(form);
        if (!keysSettled())
            return nullptr;
        keysType(form->field(QStringLiteral("leadPhone")), QStringLiteral("9822012345"));
        if (!backend().waitFor(QStringLiteral("ws-lead-phone-exit")) || !keysSettled() || !clickButton(form, QStringLiteral("Verify")))
            return nullptr;
        if (formOut)
            *formOut = form;
        return waitForTopLevel<leads::LeadCodeDialog>();
    }

    // The daily progress report form of the demo's Slab 8, loaded.
    dpr::AddDprScreen *openReportForm()
    {
        auto *form = new dpr::AddDprScreen(DemoWalk::demoReportForm());
        m_walk->show(form);
        if (!waitUntil([form] { return form->isLoaded(); }, 8000) || !keysSettled())
            return nullptr;
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_walk = std::make_unique<DemoWalk>();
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
        // The screen is the one the route declares.
        const auto page = [](const char *route) {
            const ui::RouteDeclaration *declared = ui::RouteRegistry::instance().declaration(QString::fromLatin1(route));
            const QString screen = declared ? declared->screen : QString();
            QTest::addRow("%s, Escape", route) << QString::fromLatin1(route) << screen << int(Qt::Key_Escape) << int(Qt::NoModifier);
            QTest::addRow("%s, Alt+Left", route) << QString::fromLatin1(route) << screen << int(Qt::Key_Left) << int(Qt::AltModifier);
        };
        page("/legal");
        page("/budgetScreen");
        page("/permissions");
        page("/sopScreen");
        page("/tenantManagementScreen");
        page("/dailyProgressReportScreen");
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

    // A page or dialog where the user types takes the keys the moment it
    // shows: typed before any click, the text lands in its first field (the
    // sign-in form's name, the code boxes, the chat's message box, a form's
    // first field).
    void focusStartsWhereTheUserTypes_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"sign-in, first start", "sign-in, after Logout", "code page", "lead's phone code",
                                 "chat's message box", "Request Purchase Order", "daily progress report", "lead form",
                                 "request access form"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }
    void focusStartsWhereTheUserTypes()
    {
        QFETCH(QString, page);
        auto &nav = ui::Navigator::instance();
        m_walk->window()->resize(kDefaultWindow);
        QWidget *field = nullptr; // where the keys must land; null: the page's first field
        QWidget *shown = nullptr;
        std::unique_ptr<FakeChatServer> chatServer;
        if (page == QLatin1String("sign-in, first start")) {
            signin::TutorialScreen *tutorial = openSignIn();
            QVERIFY(tutorial);
            shown = tutorial;
            field = tutorial->login()->nameField()->field();
        } else if (page == QLatin1String("sign-in, after Logout")) {
            QVERIFY(openMyProjects());
            QVERIFY(clickButton(keysTop()->findChild<QWidget *>(QStringLiteral("menuColumn")), QStringLiteral("Logout")));
            ui::MessageAlert *confirm = waitForAlert();
            QVERIFY(confirm);
            QVERIFY(confirm->press(QStringLiteral("YES")));
            QVERIFY(waitUntil([] { return qobject_cast<signin::TutorialScreen *>(keysTop()) && keysTop()->isVisible(); }, 5000));
            auto *tutorial = static_cast<signin::TutorialScreen *>(keysTop());
            shown = tutorial;
            field = tutorial->login()->nameField()->field();
        } else if (page == QLatin1String("code page")) {
            signin::TutorialScreen *tutorial = openSignIn();
            QVERIFY(tutorial);
            signin::LoginScreen *login = tutorial->login();
            keysType(login->nameField()->field(), QStringLiteral("Asha Patil"));
            keysType(login->mobileField()->field(), signin::LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
            QVERIFY(clickButton(tutorial, QStringLiteral("SIGN IN")));
            QVERIFY(waitUntil([login] { return login->inCodeStep() && login->codeStep()->isVisible(); }));
            QVERIFY(keysSettled());
            shown = tutorial;
            field = login->codeStep()->codeField();
        } else if (page == QLatin1String("lead's phone code")) {
            leads::LeadCodeDialog *code = openLeadCode();
            QVERIFY(code);
            shown = code;
            field = code->codeField();
        } else if (page == QLatin1String("chat's message box")) {
            chatServer = std::make_unique<FakeChatServer>();
            QVERIFY(chatServer->start());
            chatServer->useAsChatServer();
            const QString me = Preferences::instance().stringOr(PrefKey::mobileNo);
            chatServer->addUser(me, QStringLiteral("Asha Patil"));
            chatServer->addUser(QStringLiteral("9811100002"), QStringLiteral("Rahul Mehta"));
            chatServer->addChat({QStringLiteral("p2p-rahul"), QStringLiteral("p2p"), QString(), {me, QStringLiteral("9811100002")}});
            ChatSocketService::instance().close();
            QVERIFY(ui::openScreen(chat::ChatArgs{}, mainScreenContext()));
            auto *chat = qobject_cast<chat::ChatUI *>(keysTop());
            QVERIFY(chat);
            QVERIFY(waitUntil([chat] { return !chat->listLoading() && chat->chatList().size() == 1; }, 8000));
            QListView *list = chat->chatListView();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
            QVERIFY(waitUntil([chat] { return chat->selectedChat().has_value() && !chat->historyLoading(); }));
            shown = chat;
            field = chat->messageField();
        } else if (page == QLatin1String("Request Purchase Order")) {
            QVERIFY(ui::openScreen(purchase::PurchaseRequestArgs{}, mainScreenContext()));
            shown = keysTop();
        } else if (page == QLatin1String("daily progress report")) {
            shown = openReportForm();
        } else if (page == QLatin1String("lead form")) {
            QVERIFY(ui::openScreen(leads::AddSalesLeadArgs{}, mainScreenContext()));
            shown = keysTop();
        } else {
            nav.push(new signin::RequestAccessForm);
            shown = keysTop();
        }
        QVERIFY(shown);
        if (!field) {
            // A form's answers first; then it holds the focus in its first field.
            QVERIFY(keysSettled());
            const QString problem = firstFieldFocusProblem(shown);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            field = QApplication::focusWidget();
        }
        QVERIFY(field);
        const QString before = keysFieldText(field);
        keysTypeHere(shown->window(), QStringLiteral("7"));
        QCOMPARE(keysFieldText(field), before + QStringLiteral("7"));
        QCOMPARE(ui::FocusRing::ringed(), nullptr); // no click and no Tab: nothing to ring
        screenshotWithDialogs(m_walk->window(), QStringLiteral("keyboard-focus-") + QString(page).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char('\'')).remove(QLatin1Char(',')));
        closeAllDialogs();
    }

    // The mobile number's "+91 - " is the field's start, not its content:
    // entering the field by Tab, Enter or Shift+Tab selects at most what
    // follows it, and typing goes after it.
    void mobilePrefixStays_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("digits"); // in the field before it is entered again
        QTest::newRow("Tab from Name") << int(Qt::Key_Tab) << QString();
        QTest::newRow("Enter in Name") << int(Qt::Key_Return) << QString();
        QTest::newRow("Shift+Tab from Company") << int(Qt::Key_Backtab) << QString();
        QTest::newRow("Tab from Name, digits there") << int(Qt::Key_Tab) << QStringLiteral("12345");
    }
    void mobilePrefixStays()
    {
        QFETCH(int, key);
        QFETCH(QString, digits);
        m_walk->window()->resize(kDefaultWindow);
        signin::TutorialScreen *tutorial = openSignIn();
        QVERIFY(tutorial);
        signin::LoginScreen *login = tutorial->login();
        QLineEdit *mobile = login->mobileField()->field();
        if (!digits.isEmpty()) {
            keysType(mobile, signin::LoginScreen::mobilePrefix + digits);
            login->nameField()->field()->setFocus(Qt::MouseFocusReason); // back up with a click
        }
        keysTypeHere(m_walk->window(), QStringLiteral("Asha"));
        QCOMPARE(login->nameField()->field()->text(), QStringLiteral("Asha"));
        if (key == Qt::Key_Backtab) {
            login->companyField()->field()->setFocus(Qt::MouseFocusReason);
            keysPress(m_walk->window(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            keysPress(m_walk->window(), Qt::Key(key));
        }
        QCOMPARE(QApplication::focusWidget(), mobile);
        QVERIFY2(!mobile->selectedText().contains(QStringLiteral("+91")), qPrintable(mobile->selectedText()));
        keysTypeHere(m_walk->window(), QStringLiteral("98765"));
        QCOMPARE(mobile->text(), signin::LoginScreen::mobilePrefix + QStringLiteral("98765"));
    }

    // Tab goes through the page as it stands: Request Purchase Order from
    // Unit Price on to Upload, Other Remarks, ADD MORE REQUEST, PREVIEW and
    // the back arrow last; My Projects through the role switch (with its
    // ring) and the project cards, then the side menu.
    void tabFollowsThePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("Request Purchase Order") << QStringLiteral("Request Purchase Order");
        QTest::newRow("My Projects") << QStringLiteral("My Projects");
    }
    void tabFollowsThePage()
    {
        QFETCH(QString, page);
        m_walk->window()->resize(kDefaultWindow);
        QWidget *window = m_walk->window();
        QWidget *shown = nullptr;
        if (page == QLatin1String("Request Purchase Order")) {
            QVERIFY(ui::openScreen(purchase::PurchaseRequestArgs{}, mainScreenContext()));
            shown = keysTop();
            QVERIFY(keysSettled());
        } else {
            shown = openMyProjects();
        }
        QVERIFY(shown);
        const QString problem = tabChainProblem(shown);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        if (page == QLatin1String("Request Purchase Order")) {
            auto *unitPrice = shown->findChild<QLineEdit *>(QStringLiteral("unitPriceField"));
            QVERIFY(unitPrice);
            unitPrice->setFocus(Qt::MouseFocusReason);
            QStringList after;
            for (QWidget *w : keysTabRound(window))
                after << w->objectName();
            const QStringList expected{QStringLiteral("addFile"), QStringLiteral("remarkField"), QStringLiteral("addMoreRequest"),
                                       QStringLiteral("previewPurchaseOrder"), QStringLiteral("backButton")};
            qsizetype at = 0;
            for (const QString &name : expected) {
                const qsizetype found = after.indexOf(name, at);
                QVERIFY2(found >= 0, qPrintable(name + QStringLiteral(" after ") + after.join(QStringLiteral(", "))));
                at = found + 1;
            }
            QCOMPARE(after.indexOf(QStringLiteral("backButton")), after.indexOf(QStringLiteral("previewPurchaseOrder")) + 1);
            screenshot(window, QStringLiteral("keyboard-tab-request-purchase-order"));
            return;
        }

        auto *menu = static_cast<signin::SideMenuScreen *>(shown);
        auto *list = static_cast<projects::ProjectListScreenView *>(menu->pageWidget(signin::SideMenuScreen::ProjectListPage));
        projects::RoleSwitch *roles = list->roleSwitch();
        QVERIFY(roles && roles->isVisible());
        QVERIFY(keysTabTo(window, roles));
        QCOMPARE(ui::FocusRing::ringed(), roles);
        screenshot(window, QStringLiteral("keyboard-tab-my-projects-role-switch"));
        QVERIFY(keysRingDrawn(window, roles));
        const QList<QWidget *> round = keysTabRound(window);
        qsizetype lastCard = -1, firstEntry = round.size();
        for (qsizetype i = 0; i < round.size(); ++i) {
            if (qobject_cast<projects::ProjectCard *>(round.at(i)))
                lastCard = i;
            if (round.at(i)->objectName() == QLatin1String("menuEntry"))
                firstEntry = qMin(firstEntry, i);
        }
        QVERIFY(lastCard >= 0);
        QVERIFY(firstEntry < round.size());
        QVERIFY2(lastCard < firstEntry, "a menu entry comes before a project card");

        // The switch from the keyboard: the arrow keys, Enter and Space.
        const int count = int(roles->segments().size());
        QVERIFY(count >= 2);
        QVERIFY(keysTabTo(window, roles));
        const int first = roles->currentIndex();
        const bool atEnd = first == count - 1;
        const Qt::Key away = atEnd ? Qt::Key_Left : Qt::Key_Right, back = atEnd ? Qt::Key_Right : Qt::Key_Left;
        for (const auto &[key, expected] : {std::pair{away, atEnd ? first - 1 : first + 1}, std::pair{back, first},
                                            std::pair{Qt::Key_Return, (first + 1) % count},
                                            std::pair{Qt::Key_Space, (first + 2) % count}}) {
            keysPress(window, key);
            QCOMPARE(roles->currentIndex(), expected);
            QVERIFY(keysSettled());
            QCOMPARE(QApplication::focusWidget(), roles);
        }
    }

    // The ring is the keyboard's: a page opened by a click shows none (not
    // on its back arrow either) until Tab moves the focus.
    void ringShowsForTheKeyboardOnly_data()
    {
        QTest::addColumn<QString>("click");
        QTest::newRow("project card") << QStringLiteral("project card");
        QTest::newRow("tower card") << QStringLiteral("tower card");
        QTest::newRow("hub tile") << QStringLiteral("hub tile");
    }
    void ringShowsForTheKeyboardOnly()
    {
        QFETCH(QString, click);
        m_walk->window()->resize(kDefaultWindow);
        QWidget *window = m_walk->window();
        QWidget *target = nullptr;
        if (click == QLatin1String("project card")) {
            signin::SideMenuScreen *menu = openMyProjects();
            QVERIFY(menu);
            auto *list = static_cast<projects::ProjectListScreenView *>(menu->pageWidget(signin::SideMenuScreen::ProjectListPage));
            for (projects::ProjectCard *c : list->cards())
                if (c->project().project_name == QStringLiteral("Skyline Heights"))
                    target = c;
        } else if (click == QLatin1String("tower card")) {
            auto *towers = new projects::ProjectTowarList(QStringLiteral("101"), QStringLiteral("Skyline Heights"));
            m_walk->show(towers);
            QVERIFY(waitUntil([towers] { return !towers->cards().isEmpty(); }, 8000));
            target = towers->cards().first();
        } else {
            projects::WorkProgressList *hub = m_walk->openHub();
            QVERIFY(hub);
            target = DemoWalk::hubTile(hub, QStringLiteral("Budget"));
        }
        QVERIFY(target);
        QVERIFY(keysSettled());
        QWidget *from = keysTop();
        tapInView(target);
        QVERIFY(waitUntil([from] { return keysTop() != from; }));
        QVERIFY(keysSettled());
        QWidget *opened = keysTop();
        QCOMPARE(ui::FocusRing::ringed(), nullptr);
        QAbstractButton *back = shownBackArrow(opened);
        QVERIFY(back);
        QVERIFY(!keysRingDrawn(window, back));
        screenshot(window, QStringLiteral("keyboard-no-ring-after-") + QString(click).replace(QLatin1Char(' '), QLatin1Char('-')));
        keysPress(window, Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && opened->isAncestorOf(focus));
        if (!ui::FocusOrder::isTypingField(focus)) {
            QCOMPARE(ui::FocusRing::ringed(), focus);
            QVERIFY(keysRingDrawn(window, focus));
        }
    }

    // The hub's tiles are a grid for the arrow keys: Right and Left go to
    // the tile beside (on to the next line), Down and Up to the line below
    // and above, the ring going with the focus.
    void arrowsMoveBetweenTheHubsTiles()
    {
        m_walk->window()->resize(kDefaultWindow);
        QWidget *window = m_walk->window();
        // The demo's hub with all its tiles (a case above answers with one).
        backend().on(projects::WorkProgressList::operation(),
                     [this](const FakeBackend::Request &r) { return m_walk->fixtures().answer(r); });
        projects::WorkProgressList *hub = m_walk->openHub();
        QVERIFY(hub);
        QVERIFY(waitUntil([hub] { return hub->tiles().size() > 5; }, 8000));
        QVERIFY(keysSettled());
        const QList<projects::GridList *> tiles = hub->tiles();
        QVERIFY(keysTabTo(window, tiles.first()));
        keysPress(window, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), tiles.at(1));
        QCOMPARE(ui::FocusRing::ringed(), tiles.at(1));
        keysPress(window, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), tiles.at(0));
        // Down: the tile under it on the next line.
        keysPress(window, Qt::Key_Down);
        projects::GridList *below = qobject_cast<projects::GridList *>(QApplication::focusWidget());
        QVERIFY(below && tiles.contains(below));
        QVERIFY(below->y() > tiles.first()->y());
        QCOMPARE(below->x(), tiles.first()->x());
        QCOMPARE(ui::FocusRing::ringed(), below);
        keysPress(window, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), tiles.first());
        screenshot(window, QStringLiteral("keyboard-hub-arrows"));
    }

    // Enter confirms a dialog with one obvious action: the lead's code
    // ("Verify OTP"), and the time picker of the daily report's team rows
    // after AM or PM was clicked.
    void enterConfirmsTheDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Verify OTP") << QStringLiteral("Verify OTP");
        QTest::newRow("time picker after AM") << QStringLiteral("AM");
        QTest::newRow("time picker after PM") << QStringLiteral("PM");
    }
    void enterConfirmsTheDialog()
    {
        QFETCH(QString, dialog);
        m_walk->window()->resize(kDefaultWindow);
        QWidget *window = m_walk->window();
        if (dialog == QLatin1String("Verify OTP")) {
            leads::AddSalesLeadPage *form = nullptr;
            leads::LeadCodeDialog *code = openLeadCode(&form);
            QVERIFY(code);
            keysTypeHere(code, QStringLiteral("1234"));
            QCOMPARE(code->codeField()->text(), QStringLiteral("1234"));
            QCOMPARE(backend().count(QStringLiteral("ws-lead-otp-verify")), 0);
            keysPress(code, Qt::Key_Return);
            QVERIFY(backend().waitFor(QStringLiteral("ws-lead-otp-verify")));
            QCOMPARE(backend().last(QStringLiteral("ws-lead-otp-verify")).field(QStringLiteral("code")), QStringLiteral("1234"));
            QVERIFY(waitUntil([form] { return form->phoneVerified() == QLatin1String("1"); }));
            QVERIFY(waitUntil([] { return !openTopLevel<leads::LeadCodeDialog>(); }));
            QCOMPARE(backend().count(QStringLiteral("ws-lead-otp-verify")), 1);
            return;
        }
        dpr::AddDprScreen *form = openReportForm();
        QVERIFY(form);
        auto *inTime = form->findChild<QLineEdit *>(QStringLiteral("inTime"));
        QVERIFY(inTime);
        QVERIFY(inTime->text().isEmpty());
        tapInView(inTime);
        auto *picker = waitForTopLevel<ui::TimePicker>();
        QVERIFY(picker);
        QAbstractButton *period = findButton(picker->card(), dialog);
        QVERIFY(period);
        QTest::mouseClick(period, Qt::LeftButton, {}, period->rect().center());
        QCOMPARE(picker->headlineText().right(2), dialog);
        const QString chosen = picker->headlineText();
        screenshotWithDialogs(window, QStringLiteral("keyboard-time-picker-") + dialog);
        keysPress(picker, Qt::Key_Return);
        QVERIFY(waitUntil([] { return !openTopLevel<ui::TimePicker>(); }));
        QVERIFY(waitUntil([form] {
            auto *shown = form->findChild<QLineEdit *>(QStringLiteral("inTime"));
            return shown && !shown->text().isEmpty();
        }));
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("inTime"))->text(), chosen);
    }

    // Every module's main screen, as the soak opens them: once its answers
    // are in, a screen with a field holds the focus in its first one, and Tab
    // goes round it in page order, every stop showing the focus.
    void everyMainScreenKeepsTheKeyboardRules_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString &name : mainScreens())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyMainScreenKeepsTheKeyboardRules()
    {
        QFETCH(QString, screen);
        m_walk->window()->resize(kDefaultWindow);
        QVERIFY(openMainScreen(screen, mainScreenContext()));
        QWidget *page = keysTop();
        QVERIFY(page);
        QVERIFY(waitUntil([page] { return page->isVisible(); }));
        QVERIFY(keysSettled());
        closeAllDialogs();
        QVERIFY(keysSettled());
        const QString first = firstFieldFocusProblem(page);
        QVERIFY2(first.isEmpty(), qPrintable(first));
        const QString tab = tabChainProblem(page);
        QVERIFY2(tab.isEmpty(), qPrintable(tab));
    }
};

ORVANE_TEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
