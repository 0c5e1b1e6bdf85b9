// A file handed to the desktop's opener says so when it does not open: the
// desktop has no program for it ("xdg-open: no method available"), or has no
// opener at all. A message over the page that asked names the file's address,
// and nothing else changes; a file that opens says nothing. Driven through
// the opener start-up installs (the desktop services, with a stand-in
// xdg-open on the search path) and the daily report list's own documents
// dialog, the program's screen registrations and the demo backend's answers.
#include "TestMain.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "modules/dpr/DailyProgressReport.h"
#include "shell/DesktopServices.h"
#include "shell/StartupServices.h"
#include "ui/Alerts.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/kit/Kit.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/Seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::testing;

namespace {

enum class Desktop { NoProgram, NoOpener, Opens };

// What the stand-in opener does, as the real one does it: it notes the
// address it was given, then says it has no program for it, or opens it.
QByteArray openerScript(Desktop desktop, const QString &notes)
{
    QByteArray s = "#!/bin/sh\necho \"$1\" >> '" + notes.toUtf8() + "'\n";
    if (desktop == Desktop::NoProgram)
        s += "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    else
        s += "exit 0\n";
    return s;
}

dpr::DailyProgressReport *openedReportList()
{
    if (!ui::Navigator::instance().pushNamed(QStringLiteral("/dailyProgressReportScreen"), DemoWalk::demoSlabArgs()))
        return nullptr;
    auto *list = qobject_cast<dpr::DailyProgressReport *>(ui::Navigator::instance().current());
    if (list && !waitUntil([list] { return !list->reports().isEmpty(); }))
        return nullptr;
    return list;
}

QToolButton *downloadButtonOf(QWidget *viewer)
{
    return viewer ? viewer->findChild<QToolButton *>(QStringLiteral("downloadButton")) : nullptr;
}

} // namespace

class TstDesktopOpener : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> walk;
    std::unique_ptr<shell::StartupServices> services;
    QTemporaryDir bin;
    QByteArray searchPath;

    QString notes() const { return bin.filePath(QStringLiteral("handed")); }
    void standInOpener(Desktop desktop)
    {
        QFile::remove(notes());
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        script.remove();
        if (desktop == Desktop::NoOpener)
            return;
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(openerScript(desktop, notes()));
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QStringList handed() const
    {
        QFile f(notes());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(bin.isValid());
        walk = std::make_unique<DemoWalk>();
        // The real opener, not the walk's recorder.
        ui::SystemOpener::setHandler({});
        services = std::make_unique<shell::StartupServices>();
        shell::installDesktopServices(*services);
        searchPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
    }
    void cleanupTestCase()
    {
        qputenv("PATH", searchPath);
        ui::SystemOpener::setLauncher({});
        walk.reset();
    }
    void init()
    {
        storeDoorWalkUser(); // the demo's signed-in user
    }
    void cleanup()
    {
        walk->reset();
    }

    void aFileThatDoesNotOpenIsSaid_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("desktop");
        QTest::addColumn<QString>("file");
        const QList<std::tuple<const char *, int, QString>> documents = {
            {"video tile", 2, QStringLiteral("/images/drp-upload/slab8-pour-walkthrough.mp4")},
            {"pdf viewer: download", 0, QString()},
            {"image viewer: download", 1, QStringLiteral("/images/drp-upload/slab8-pour-evening.png")},
        };
        const QList<std::pair<const char *, Desktop>> desktops = {
            {"no program for it", Desktop::NoProgram},
            {"no opener", Desktop::NoOpener},
            {"opens", Desktop::Opens},
        };
        for (const auto &[what, tile, file] : documents)
            for (const auto &[how, desktop] : desktops)
                QTest::addRow("%s, %s", what, how) << tile << int(desktop) << file;
    }
    void aFileThatDoesNotOpenIsSaid()
    {
        QFETCH(int, tile);
        QFETCH(int, desktop);
        QFETCH(QString, file);
        standInOpener(Desktop(desktop));
        if (QTest::currentTestFailed())
            return;
        dpr::DailyProgressReport *list = openedReportList();
        QVERIFY(list);
        list->viewDocuments(list->reports().first());
        auto *docs = waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(docs);
        QCOMPARE(docs->tiles().size(), 3);
        QUrl address = docs->documents().at(tile).address;
        if (!file.isEmpty())
            QVERIFY2(address.toString().endsWith(file), qPrintable(address.toString()));
        docs->openTile(tile);
        // A viewer page opens for a PDF or a picture; its download hands the address over.
        QWidget *asked = list;
        if (tile != 2) {
            QVERIFY(waitUntil([list] { return ui::Navigator::instance().current() != list; }));
            asked = ui::Navigator::instance().current();
            QVERIFY(tile == 0 ? qobject_cast<ui::PdfViewer *>(asked) != nullptr
                              : qobject_cast<ui::ImagePreviewViewer *>(asked) != nullptr);
            QToolButton *download = downloadButtonOf(asked);
            QVERIFY(download);
            QTest::mouseClick(download, Qt::LeftButton);
        }
        const int depth = ui::Navigator::instance().depth();

        if (Desktop(desktop) == Desktop::Opens) {
            QVERIFY(waitUntil([&] { return handed().size() == 1; }));
            QCOMPARE(handed().first(), address.toString(QUrl::FullyEncoded));
            QVERIFY(noAlertOpen(300));
        } else if (tile == 1) {
            // The image viewer says it in its own snack bar, not the opener's alert.
            QVERIFY(waitUntil([asked] { return ui::SnackBar::current(asked) != nullptr; }));
            QCOMPARE(ui::SnackBar::current(asked)->text(), QStringLiteral("Could not launch download link"));
            QVERIFY(noAlertOpen(300));
            if (Desktop(desktop) == Desktop::NoProgram)
                QCOMPARE(handed(), QStringList{address.toString(QUrl::FullyEncoded)});
            screenshot(walk->window(), QStringLiteral("not-opened-%1-%2").arg(tile).arg(desktop));
        } else {
            ui::MessageAlert *alert = waitForAlert();
            QVERIFY(alert);
            QCOMPARE(alert->message(), QStringLiteral("The file could not be opened:\n") + address.toDisplayString());
            QVERIFY(alert->isVisible());
            QCOMPARE(ui::Navigator::instance().pageOf(alert->opener()), asked);
            if (Desktop(desktop) == Desktop::NoProgram)
                QCOMPARE(handed(), QStringList{address.toString(QUrl::FullyEncoded)});
            QVERIFY(waitUntil([alert] { return alert->fade() >= 1.0; }));
            screenshotWithDialogs(walk->window(), QStringLiteral("not-opened-%1-%2").arg(tile).arg(desktop));
            QVERIFY(alert->press(QStringLiteral("CLOSE")));
        }
        // Nothing else changes: the same page, the dialog or viewer as it was.
        QCOMPARE(ui::Navigator::instance().current(), asked);
        QCOMPARE(ui::Navigator::instance().depth(), depth);
        if (tile == 2)
            QVERIFY(docs->isVisible());
    }
};

ORVANE_TEST_MAIN(TstDesktopOpener)
#include "tst_desktopopener.moc"
