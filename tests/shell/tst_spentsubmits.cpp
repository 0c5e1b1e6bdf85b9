// A submit that succeeded is spent: its success message dismissed by Escape
// or by a tap beside it is no second chance to send. One table over the
// screens that submit: each is filled and sent as a person would, the
// success message is dismissed (where only its button may close it, the
// message stays), and every submit of the page is pressed again: nothing more
// is sent, and the page stays as it was. Driven through the program's own
// screen registrations and the demo backend's answers.
#include "TestMain.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/PoAssignedPreviewHtml.h"
#include "modules/booking/Booking.h"
#include "modules/booking/BookaSaleFormView.h"
#include "modules/dpr/RccExtendDeadlinePage.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/tasks/ExtendDeadlinePage.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskRecords.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/PdfViewer.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {

// One submit screen of the table.
struct SubmitScreen {
    QString operation;
    QString success;  // the message its success shows
    bool dismissible; // whether Escape and a tap beside close that message
    // Opens the screen and sends its submit as a person would; the page.
    std::function<QWidget *()> send;
    // Every submit button of the page, pressed again afterwards.
    std::function<QList<QAbstractButton *>(QWidget *page)> buttons;
    // What the page's own submit entry does when something reaches it anyway.
    std::function<void(QWidget *page)> again;
};

template <class T>
T *topPageOf()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

template <class T>
T *pushedPage(T *page)
{
    ui::Navigator::instance().push(page);
    waitUntil([page] { return page->isVisible(); });
    return page;
}

// The visible dialog that shows `text`.
ui::OverlayDialog *dialogShowing(const QString &text, int timeoutMs = 8000)
{
    ui::OverlayDialog *found = nullptr;
    waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ui::OverlayDialog *>(w); d && d->isVisible() && showsText(d, text)) {
                found = d;
                return true;
            }
        return false;
    }, timeoutMs);
    return found;
}

bool pressIn(const QString &text, const QString &caption)
{
    ui::OverlayDialog *d = dialogShowing(text);
    QAbstractButton *b = d ? findButton(d, caption) : nullptr;
    if (!b)
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

tasks::UserTask pendingTask()
{
    tasks::UserTask t;
    t.task_id = QStringLiteral("1001");
    t.task_title = QStringLiteral("Check shuttering of slab 5");
    t.task_deadline = QStringLiteral("20-12-2026");
    t.task_create_at = QStringLiteral("01-12-2026");
    t.assign_by = QStringLiteral("Vikram Shah");
    t.assign_to = QStringLiteral("Asha Patil");
    t.task_complete_status = QStringLiteral("0");
    return t;
}

QList<QPair<QString, SubmitScreen>> submitScreens()
{
    const QString extendedText = QStringLiteral("Extended Date Successfully.");
    const QString completedText = QStringLiteral("Task Completed Successfully.");
    return {
        {QStringLiteral("booking form: RESERVE"),
         {QStringLiteral("ws-set-flat-book-new"), QStringLiteral("Successfully updated your flat details."), true,
          []() -> QWidget * {
              ui::openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("InventoryNew"),
                                                        .flatNoIds = QStringList{QStringLiteral("2103")},
                                                        .totalflatAreaCount = QStringLiteral("900.0")},
                             DemoWalk::demoTower());
              auto *form = topPageOf<booking::BookaSaleFormView>();
              if (!form || !waitUntil([form] { return form->isLoaded() && !form->flats().isEmpty(); }))
                  return nullptr;
              QTest::keyClicks(form->field(QStringLiteral("mobile")), QStringLiteral("9876501234"));
              if (!clickButton(form, QStringLiteral("RESERVE")))
                  return nullptr;
              return pressIn(QStringLiteral("Are you sure, you want to reserve a flat?."), QStringLiteral("YES")) ? form : nullptr;
          },
          [](QWidget *page) { return QList<QAbstractButton *>{findButton(page, QStringLiteral("RESERVE"))}; },
          [](QWidget *page) { static_cast<booking::BookaSaleFormView *>(page)->reserve(); }}},
        {QStringLiteral("assigned purchase order: SIGN"),
         {QStringLiteral("ws-change-po-status"), QStringLiteral("Purchase order status changed successfully."), false,
          []() -> QWidget * {
              Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
              QWidget *w = ui::ScreenRegistry::instance().create(
                  accounts::PoAssignedPreviewArgs{.orderId = QStringLiteral("9004"), .poNo = QStringLiteral("PO/SH/2024/027"),
                                                  .stage = QStringLiteral("Assigned")},
                  DemoWalk::demoTower());
              auto *preview = pushedPage(qobject_cast<accounts::PoAssignedPreviewHtml *>(w));
              if (!preview || !waitUntil([preview] { return preview->actionBandShown(); }, 20000))
                  return nullptr;
              if (!clickButton(preview, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")))
                  return nullptr;
              return pressIn(QStringLiteral("Are you sure you want to Sign Digitally?"), QStringLiteral("YES")) ? preview : nullptr;
          },
          [](QWidget *page) {
              // The band's two submits: signed, neither sends again.
              return QList<QAbstractButton *>{findButton(page, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")),
                                              findButton(page, QStringLiteral("REJECT PURCHASE ORDER"))};
          },
          [](QWidget *page) {
              auto *preview = static_cast<accounts::PoAssignedPreviewHtml *>(page);
              preview->wsPurchaseOrderSignDigitally();
              preview->wsPurchaseOrderReject(QStringLiteral("changed my mind"));
          }}},
        {QStringLiteral("task details: COMPLETE TASK"),
         {QStringLiteral("ws-task-completed-by-user"), completedText, true,
          []() -> QWidget * {
              auto *details = pushedPage(new tasks::TaskDetailsScreen(QStringLiteral("101"), QStringLiteral("201"),
                                                                      QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"),
                                                                      pendingTask(), true));
              QTest::mouseClick(details->completeButton(), Qt::LeftButton);
              auto *dialog = waitForTopLevel<tasks::CompletionDialog>();
              if (!dialog)
                  return nullptr;
              QTest::keyClicks(dialog->remarkField(), QStringLiteral("Shuttering checked"));
              return dialog->press(QStringLiteral("SUBMIT")) ? details : nullptr;
          },
          [](QWidget *page) {
              auto *details = static_cast<tasks::TaskDetailsScreen *>(page);
              return QList<QAbstractButton *>{details->completeButton(), details->extendButton()};
          },
          [](QWidget *page) { static_cast<tasks::TaskDetailsScreen *>(page)->markTaskComplete(); }}},
        {QStringLiteral("task deadline: SUBMIT"),
         {QStringLiteral("ws-task-extend-date-new"), extendedText, true,
          [] {
              auto *page = pushedPage(new tasks::ExtendDeadlinePage(QStringLiteral("101"), QStringLiteral("201"),
                                                                    QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"),
                                                                    pendingTask()));
              page->setDate(QDate::currentDate().addDays(3));
              QTest::keyClicks(page->remarkField(), QStringLiteral("Rain on site"));
              QTest::mouseClick(page->submitButton(), Qt::LeftButton);
              return page;
          },
          [](QWidget *page) { return QList<QAbstractButton *>{static_cast<tasks::ExtendDeadlinePage *>(page)->submitButton()}; },
          [](QWidget *page) { static_cast<tasks::ExtendDeadlinePage *>(page)->submit(); }}},
        {QStringLiteral("RCC task: COMPLETE TASK"),
         {QStringLiteral("ws-set-dpr-completed-task"), completedText, true,
          [] () -> QWidget * {
              auto *details = pushedPage(new dpr::RccTaskDetails(DemoWalk::demoRccTask()));
              if (!waitUntil([details] { return details->isLoaded(); }) || !clickButton(details, QStringLiteral("COMPLETE TASK")))
                  return nullptr;
              auto *dialog = waitForTopLevel<dpr::TaskCompletionDialog>();
              if (!dialog)
                  return nullptr;
              QTest::keyClicks(dialog->remarkField(), QStringLiteral("Beams deshuttered"));
              return dialog->press(QStringLiteral("SUBMIT")) ? details : nullptr;
          },
          [](QWidget *page) {
              return QList<QAbstractButton *>{findButton(page, QStringLiteral("COMPLETE TASK")),
                                              static_cast<dpr::RccTaskDetails *>(page)->extendButton()};
          },
          [](QWidget *page) { static_cast<dpr::RccTaskDetails *>(page)->markTaskComplete(); }}},
        {QStringLiteral("RCC task deadline: SUBMIT"),
         {QStringLiteral("ws-set-dpr-completed-task-new"), extendedText, true,
          [] () -> QWidget * {
              auto *details = pushedPage(new dpr::RccTaskDetails(DemoWalk::demoRccTask()));
              if (!waitUntil([details] { return details->isLoaded(); }))
                  return nullptr;
              QTest::mouseClick(details->extendButton(), Qt::LeftButton);
              auto *page = topPageOf<dpr::RccExtendDeadlinePage>();
              if (!page)
                  return nullptr;
              page->setDate(QDate::currentDate().addDays(5));
              QTest::keyClicks(page->remarkField(), QStringLiteral("Props needed"));
              QTest::mouseClick(page->submitButton(), Qt::LeftButton);
              return page;
          },
          [](QWidget *page) { return QList<QAbstractButton *>{static_cast<dpr::RccExtendDeadlinePage *>(page)->submitButton()}; },
          [](QWidget *page) { static_cast<dpr::RccExtendDeadlinePage *>(page)->submit(); }}},
    };
}

} // namespace

class TstSpentSubmits : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> walk;

private Q_SLOTS:
    void initTestCase()
    {
        walk = std::make_unique<DemoWalk>();
    }
    void init()
    {
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The screen the submit screens were opened from.
        walk->show(new QWidget);
    }
    void cleanup()
    {
        walk->reset();
    }
    void cleanupTestCase()
    {
        walk.reset();
    }

    void aSucceededSubmitIsSpent_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byEscape");
        const auto all = submitScreens();
        for (int i = 0; i < all.size(); ++i)
            for (bool byEscape : {true, false})
                QTest::addRow("%s, %s", qPrintable(all.at(i).first), byEscape ? "Escape" : "a tap beside") << i << byEscape;
    }
    void aSucceededSubmitIsSpent()
    {
        QFETCH(int, row);
        QFETCH(bool, byEscape);
        const SubmitScreen s = submitScreens().at(row).second;
        FakeBackend &b = walk->backend();

        // Sent once, and it succeeded.
        QPointer<QWidget> page = s.send();
        QVERIFY(page);
        QVERIFY(b.waitFor(s.operation));
        QPointer<ui::OverlayDialog> success = dialogShowing(s.success);
        QVERIFY2(success, qPrintable(s.success));
        QVERIFY(waitUntilSettled());

        // Dismissed beside its button.
        if (byEscape)
            QTest::keyClick(success->focusWidget() ? success->focusWidget() : success.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(success, Qt::LeftButton, {}, QPoint(6, 6));
        QCoreApplication::processEvents();
        if (s.dismissible) {
            QVERIFY(waitUntil([&] { return !success || !success->isVisible(); }));
        } else {
            QVERIFY(success && success->isVisible()); // only its button closes it
        }
        QCOMPARE(ui::Navigator::instance().current(), page.data());

        // Every submit pressed again, and the page's own entry reached: nothing is sent.
        const QList<QAbstractButton *> buttons = s.buttons(page);
        QVERIFY(!buttons.isEmpty());
        for (QAbstractButton *button : buttons) {
            QVERIFY(button);
            QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
            QVERIFY(ui::RequestRoad::isSpent(button));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        s.again(page);
        QVERIFY(waitUntilSettled());
        QCOMPARE(b.count(s.operation), 1);
        QVERIFY(page);
        QCOMPARE(ui::Navigator::instance().current(), page.data());
        // No question and no second success: only what the first one left.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ui::OverlayDialog *>(w); d && d->isVisible())
                QVERIFY2(!s.dismissible && d == success, d->metaObject()->className());
    }
};

ORVANE_TEST_MAIN(TstSpentSubmits)
#include "tst_spentsubmits.moc"
