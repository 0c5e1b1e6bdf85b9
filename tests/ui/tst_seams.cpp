// The two doors to the desktop: the file picker and the system opener.

#include "TestMain.h"
#include "TestSupport.h"

#include "ui/Seams.h"

#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

// Tests the opener and the picker through their hooks, so no desktop program or file dialog is
// involved. A handler set on SystemOpener records the addresses passed on and supplies the result,
// while answers queued on FilePicker are given to pick calls in turn, on a later turn of the event
// loop. Both hooks are static and outlast a test, so the handler is removed again and a queued
// answer must be used or cleared.
class TstSeams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { isolateEnvironment(); }

    void openerAllowsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://media.example.test/orvane-new/media/backend/images/drawing/a%20b.pdf" << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/orvane-new/media/backend/userfiles/x.png" << true;
        // QUrl turns the scheme into lower case when it parses, so HTTPS is treated like https.
        QTest::newRow("upper-case scheme") << "HTTPS://media.example.test/a.pdf" << true;
        QTest::newRow("javascript") << "javascript:alert(document.cookie)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:text/html;base64,PHNjcmlwdD4=" << false;
        QTest::newRow("ftp") << "ftp://files.example.test/a.pdf" << false;
        QTest::newRow("smb") << "smb://server/share/a.pdf" << false;
        QTest::newRow("no scheme (a local path)") << "/home/user/report.pdf" << false;
        // The scheme alone is not enough: three slashes leave the host empty, and the address is
        // refused.
        QTest::newRow("http without a host") << "http:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void openerAllowsOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QList<QUrl> handed;
        SystemOpener::setHandler([&](const QUrl &u) {
            handed << u;
            return true;
        });
        // Has to be set before open is called. It takes one matching warning, and QTest fails the
        // row if none comes, so the refusal must also be logged.
        if (!allowed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused to open")));
        QCOMPARE(SystemOpener::isAllowed(QUrl(url)), allowed);
        QCOMPARE(SystemOpener::open(QUrl(url)), allowed);
        QCOMPARE(handed.size(), allowed ? 1 : 0);
        if (allowed)
            QCOMPARE(handed[0], QUrl(url));
        // The handler refers to the local list, so it must be gone before this function returns.
        SystemOpener::setHandler({});
    }

    void openerReportsWhatTheDesktopSays()
    {
        SystemOpener::setHandler([](const QUrl &) { return false; });
        QVERIFY(!SystemOpener::open(QUrl(QStringLiteral("https://media.example.test/a.pdf"))));
        SystemOpener::setHandler({});
    }

    void pickerAnswersInOrder()
    {
        QWidget parent;
        FilePicker::queueAnswer({QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.png")});
        // An empty list stands for a cancelled dialog, and the caller is still told.
        FilePicker::queueAnswer({});
        QList<QStringList> answers;
        FilePicker::pick(&parent, QStringLiteral("Select files"), QStringLiteral("Documents (*.pdf *.png)"), true,
                         [&](const QStringList &p) { answers << p; });
        FilePicker::pick(&parent, QStringLiteral("Select files"), QString(), false, [&](const QStringList &p) { answers << p; });
        QCOMPARE(answers.size(), 0); // never answered inside the call
        QVERIFY(waitUntil([&] { return answers.size() == 2; }));
        QCOMPARE(answers[0], (QStringList{QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.png")}));
        QVERIFY(answers[1].isEmpty()); // cancelled
    }

    void pickerWithoutParentStillAnswers()
    {
        FilePicker::queueAnswer({QStringLiteral("/tmp/c.pdf")});
        QStringList got;
        FilePicker::pick(nullptr, QString(), QString(), false, [&](const QStringList &p) { got = p; });
        QVERIFY(waitUntil([&] { return !got.isEmpty(); }));
        QCOMPARE(got, QStringList{QStringLiteral("/tmp/c.pdf")});
    }

    void pickerDropsTheAnswerForAGoneParent()
    {
        auto *parent = new QWidget;
        FilePicker::queueAnswer({QStringLiteral("/tmp/a.pdf")});
        bool called = false;
        FilePicker::pick(parent, QString(), QString(), false, [&](const QStringList &) { called = true; });
        // The parent goes before the event loop has turned, so the answer is still pending and
        // must be dropped with it.
        delete parent;
        QTest::qWait(20);
        QVERIFY(!called);
        // Keeps the queued answer from reaching a later pick if it was not used up.
        FilePicker::clearAnswers();
    }
};

ORVANE_TEST_MAIN(TstSeams)
#include "tst_seams.moc"
