// The sends whose answer is not read: the HTTP status decides. A body that is
// not the operation's record on a 200 is still the success the server has
// done (a second press would repeat it); a readable refusal still shows the
// server's msg; a JSON answer that is not JSON at all is no success where the
// answer is decoded. Each screen is the real one, against the fake backend.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/dpr/RccExtendDeadlinePage.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/rccchecks/ReportUploadPage.h"
#include "modules/rccchecks/SlabStatusScreen.h"
#include "modules/tasks/ExtendDeadlinePage.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "ui/Alerts.h"
#include "ui/Seams.h"
#include "ui/PickedFilesStrip.h"

#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Writes a real 40 by 30 PNG in one flat colour into the given folder and returns its path, so the
// upload screens have an existing image to pick. Calling it again with the same name overwrites
// the earlier picture, which lets the rows of one send share a folder.
QString pictureFile(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(0x66, 0x88, 0x44));
    img.save(path, "PNG");
    return path;
}

// Used by both the completion and the deadline extension entries. Only the id and the title are
// filled; the other fields keep their defaults.
tasks::UserTask openTask()
{
    tasks::UserTask t;
    t.task_id = QStringLiteral("1001");
    t.task_title = QStringLiteral("Check shuttering of slab 5");
    return t;
}

dpr::TaskPageArguments rccTask()
{
    dpr::TaskPageArguments a;
    a.projectId = QStringLiteral("101");
    a.towarId = QStringLiteral("201");
    a.projectName = QStringLiteral("Skyline Heights");
    a.towarName = QStringLiteral("Tower A");
    a.taskId = QStringLiteral("7100");
    return a;
}

// The stage handed to the slab status screen, which is the only send that needs one.
rcc::SlabCheck stageCheck()
{
    rcc::SlabCheck c;
    c.slab_check_title = QStringLiteral("Shuttering");
    c.slab_check_id = QStringLiteral("SC-5");
    c.slab_check_status_ok = QStringLiteral("0");
    return c;
}

// One send: the operation, whether its answer is decoded as JSON (else not
// read at all), how the screen is opened and made to send, and the message
// its success shows.
struct SendEntry {
    QString operation;
    // Decides the expected outcome of the row whose 200 answer is HTML: true means that the send
    // must not report success, false that it must.
    bool decodesJson;
    // Opens the screen and drives it up to the request. The folder is for the sends that attach a
    // picture; the others ignore it.
    std::function<void(ScreenHarness &, const QTemporaryDir &)> send;
    // Compared both ways: equal to the shown message in rows that succeed, different from it in
    // rows that fail.
    QString success;
};

// The table is built once, on the first call, and lives until the program ends. Its keys serve
// twice, as the start of each row's name and as the value by which the test finds the entry again,
// so a key must be unique.
QMap<QString, SendEntry> &sends()
{
    static QMap<QString, SendEntry> all{
        {QStringLiteral("task completion"),
         {QStringLiteral("ws-task-completed-by-user"), true,
          [](ScreenHarness &h, const QTemporaryDir &) {
              auto *s = new tasks::TaskDetailsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                                     QStringLiteral("Tower A"), openTask(), true);
              h.show(s);
              s->setRemark(QStringLiteral("Done"));
              s->markTaskComplete();
          },
          QStringLiteral("Task Completed Successfully.")}},
        {QStringLiteral("task deadline extension"),
         {QStringLiteral("ws-task-extend-date-new"), true,
          [](ScreenHarness &h, const QTemporaryDir &) {
              auto *page = new tasks::ExtendDeadlinePage(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                                         QStringLiteral("Tower A"), openTask());
              h.show(page);
              // Counted from today, so the chosen date stays in the future whenever the test runs.
              page->setDate(QDate::currentDate().addDays(3));
              page->remarkField()->setPlainText(QStringLiteral("Need more time"));
              page->submit();
          },
          QStringLiteral("Extended Date Successfully.")}},
        {QStringLiteral("RCC task extension"),
         {QStringLiteral("ws-set-dpr-completed-task-new"), true,
          [](ScreenHarness &h, const QTemporaryDir &) {
              auto *page = new dpr::RccExtendDeadlinePage(rccTask(), nullptr);
              h.show(page);
              page->setDate(QDate::currentDate().addDays(5));
              page->remarkField()->setPlainText(QStringLiteral("Rain"));
              page->submit();
          },
          QStringLiteral("Extended Date Successfully.")}},
        {QStringLiteral("slab status report"),
         {QStringLiteral("ws-set-slab-report-ok"), true,
          [](ScreenHarness &h, const QTemporaryDir &dir) {
              h.show(new QWidget);
              auto *s = new rccchecks::SlabStatusScreen(QStringLiteral("3"), QStringLiteral("Skyline Residency"), QStringLiteral("Slab 4"),
                                                        stageCheck(), QStringLiteral("44"), false);
              h.show(s);
              // The answer is queued before the click, because the click is what asks the picker
              // for a file.
              ui::FilePicker::queueAnswer({pictureFile(dir, QStringLiteral("pour.png"))});
              QTest::mouseClick(s->addFileButton(), Qt::LeftButton);
              // The picked file may not be there as soon as the click returns, so the send waits
              // for it. A failed QVERIFY leaves only this lambda, not the test function that
              // called it; the test function therefore checks for failure itself.
              QVERIFY(waitUntil([s] { return !s->pickedFiles().isEmpty(); }));
              QTest::mouseClick(s->optionButton(1), Qt::LeftButton);
              s->setSlabReport();
          },
          QStringLiteral("You have successfully submitted slab report.")}},
        {QStringLiteral("lab report upload"),
         {QStringLiteral("ws-set-lab-slab-report"), false,
          [](ScreenHarness &h, const QTemporaryDir &dir) {
              h.show(new QWidget);
              auto *page = new rccchecks::UploadReportsScreen(QStringLiteral("7"), QStringLiteral("Skyline Residency"),
                                                              QStringLiteral("Tower A"), QStringLiteral("44"));
              h.show(page);
              ui::FilePicker::queueAnswer({pictureFile(dir, QStringLiteral("cube test.png"))});
              QTest::mouseClick(page->fileBox(), Qt::LeftButton);
              // Sending before the file has been taken up would test a page without a report, so
              // the step waits until one is held.
              QVERIFY(waitUntil([page] { return page->pickedFile().has_value(); }));
              page->setuploadReport();
          },
          QStringLiteral("Uploaded Report Successfully.")}},
        {QStringLiteral("architect certificate upload"),
         {QStringLiteral("ws-set-architech-certificate-report"), true,
          [](ScreenHarness &h, const QTemporaryDir &dir) {
              h.show(new QWidget);
              NotificationArgs a;
              a.project_id = QStringLiteral("7");
              a.project_name = QStringLiteral("Skyline Residency");
              a.response.slab_id = QStringLiteral("44");
              auto *page = new rccchecks::ArchitechCertificate(a);
              h.show(page);
              ui::FilePicker::queueAnswer({pictureFile(dir, QStringLiteral("certificate.png"))});
              QTest::mouseClick(page->fileBox(), Qt::LeftButton);
              QVERIFY(waitUntil([page] { return page->pickedFile().has_value(); }));
              page->setuploadReport();
          },
          QStringLiteral("Uploaded Report Successfully.")}},
    };
    return all;
}

// The message of the dialog or alert that opened, "" when none did.
QString shownMessage(int timeoutMs = 3000)
{
    QString text;
    waitUntil([&] {
        if (auto *d = openTopLevel<ui::PlainDialog>())
            text = d->message();
        else if (auto *a = openTopLevel<ui::MessageAlert>())
            text = a->message();
        return !text.isEmpty();
    }, timeoutMs);
    return text;
}

} // namespace

// Runs each send against four answers. One harness and one temporary folder serve all rows; what
// differs per row is the backend's answer and the screen that the entry opens.
class TstAnswerNotRead : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        QVERIFY(dir.isValid());
    }
    void init()
    {
        // This calls the harness's own reset and keeps the object, unlike the h.reset() in
        // cleanupTestCase, which destroys it. It comes first so that the settings and the fallback
        // below are put in place afterwards.
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        // Whatever a screen reloads after its success finds nothing new.
        h->backend().setFallback([](const FakeBackend::Request &) { return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")); });
    }
    void cleanup() { closeAllDialogs(); }
    void cleanupTestCase() { h.reset(); }

    void statusDecides_data()
    {
        QTest::addColumn<QString>("send");
        QTest::addColumn<Reply>("answer");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("refusal");
        // Four rows for each of the six sends, 24 in all. The map iterates in key order, so rows
        // are sorted by name and not by their place in the table.
        for (auto it = sends().cbegin(); it != sends().cend(); ++it) {
            const QString name = it.key();
            QTest::newRow(qPrintable(name + QStringLiteral(": JSON that is not the record")))
                << name << FakeBackend::json(R"({"stored":true})") << true << QString();
            // The only row whose expectation depends on the entry. Of the six sends just the lab
            // report upload has decodesJson false, so it alone must succeed here.
            QTest::newRow(qPrintable(name + QStringLiteral(": a body that is no JSON")))
                << name << Reply{200, QByteArray("<html>stored</html>"), "text/html"} << !it.value().decodesJson << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(": a readable refusal")))
                << name << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Not allowed now.")) << false
                << QStringLiteral("Not allowed now.");
            // Carries the same body as the first row, so the status 500 is the only difference
            // that can turn success into failure.
            QTest::newRow(qPrintable(name + QStringLiteral(": a server error")))
                << name << FakeBackend::json(R"({"stored":true})", 500) << false << QString();
        }
    }
    void statusDecides()
    {
        QFETCH(QString, send);
        QFETCH(Reply, answer);
        QFETCH(bool, succeeds);
        QFETCH(QString, refusal);
        // value() returns a copy, and binding it to a const reference keeps that copy alive until
        // the function ends.
        const SendEntry &entry = sends().value(send);
        // The answer must be registered before the send, or the request would meet the fallback
        // set in init.
        h->backend().on(entry.operation, answer);
        entry.send(*h, dir);
        // A check that failed inside the send only ended the lambda. Stopping here avoids waiting
        // for a request that was never made.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(h->backend().waitFor(entry.operation));
        const QString shown = shownMessage();
        if (succeeds)
            QCOMPARE(shown, entry.success);
        else
            QVERIFY2(shown != entry.success, qPrintable(shown));
        // Only the refusal row carries a text, which must be shown exactly as the server sent it.
        if (!refusal.isEmpty())
            QCOMPARE(shown, refusal);
        // Counted after the message has been awaited, so a second request made in the meantime
        // would show up as 2 and fail the row.
        QCOMPARE(h->backend().count(entry.operation), 1);
    }
};

ORVANE_TEST_MAIN(TstAnswerNotRead)
#include "tst_answernotread.moc"
