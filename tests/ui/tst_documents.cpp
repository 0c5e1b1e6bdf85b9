// The shared document pieces: how a document opens (DocumentOpener) and the
// dialog of document tiles (DocumentTilesDialog), the picked-files strip and the
// content type of uploaded files.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/ImageCache.h"
#include "ui/ImagePreviewViewer.h"
#include "net/UploadContentType.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/PdfViewer.h"
#include "ui/RemoteImage.h"
#include "ui/Seams.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

// Lets addColumn<DocumentKind> and QFETCH carry the enum through Qt's meta-type system. The macro
// has to stand at global scope, outside any namespace, which is why the type is written out in
// full.
Q_DECLARE_METATYPE(orvane::ui::DocumentKind)

namespace {
// Builds a 120 x 90 picture in memory, the given colour with a white block near its top left
// corner, and returns it as PNG bytes. The tests hand these bytes to the fake backend as the body
// of a 200 reply, so the thumbnails decode a real picture.
QByteArray documentPng(const QColor &color)
{
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(color);
    QPainter p(&img);
    p.fillRect(10, 10, 50, 40, Qt::white);
    // The painter has to let go of the image before it is saved below.
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Clicks at a point in the widget's own coordinates, then runs the pending events once, so that
// what the click has posted is done before the caller checks the result.
void tapAt(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}
} // namespace

// Each test opens documents through DocumentOpener, DocumentTilesDialog or a widget and then looks
// at three places: the Navigator's current screen, the addresses recorded in desktop, and the
// openings recorded in seen. Two hooks set in initTestCase fill those lists, and init empties them
// before every test function and data row, so a check such as "desktop holds exactly this address"
// speaks of the current row alone.
class TstDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    // Holds the local files of the tests; the directory is deleted together with the test object.
    QTemporaryDir dir;
    // Addresses handed to the system opener, in order. Empty means that the document stayed inside
    // the application.
    QList<QUrl> desktop;
    // What DocumentOpener reported to its observer, in order: the kind, the address and, for a
    // file, its local path.
    QList<DocumentOpener::Opened> seen;

    QWidget *top() const { return Navigator::instance().current(); }
    // Address of an uploaded file below images/drp-upload. The fake backend's replies are
    // registered by this address's path, so a tile and its reply have to use the same name.
    QUrl media(const QString &name) const { return Settings::instance().mediaUrl(QStringLiteral("images/drp-upload"), name); }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        QVERIFY(dir.isValid());
        // Stands in for the desktop: it notes the address and answers true, as if the system had
        // opened it. No real player or spreadsheet program starts while the tests run.
        SystemOpener::setHandler([this](const QUrl &u) {
            desktop.append(u);
            return true;
        });
        DocumentOpener::setObserver([this](const DocumentOpener::Opened &o) { seen.append(o); });
    }
    // Both hooks capture this test object, so they are taken out before it goes away.
    void cleanupTestCase()
    {
        SystemOpener::setHandler({});
        DocumentOpener::setObserver({});
    }
    void init()
    {
        // Qt Test calls init before every data row too. The order matters: the harness and the
        // dialogs of the last row go first, then a plain label becomes the only screen (localFiles
        // counts on a depth of 1), and the two lists are emptied last, so nothing recorded on the
        // way is left in them.
        h->reset();
        closeAllDialogs();
        // Names such as site-1.png come back in other tests; a picture kept from an earlier one
        // would hide whether this test's reply was used.
        ImageCache::instance().clearAll();
        h->show(new QLabel(QStringLiteral("screen")));
        desktop.clear();
        seen.clear();
    }

    // The extension is the lower-cased text after the last dot, or the whole name when it has no
    // dot, so "pdf" alone counts as a PDF. What is not recognised falls back to Image: "drawing"
    // gives the extension "drawing", "plan." gives an empty one, and both are pictures.
    void kindOfAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("extension");
        QTest::newRow("pdf") << "plan.pdf" << DocumentKind::Pdf << "pdf";
        QTest::newRow("capital PDF") << "PLAN.PDF" << DocumentKind::Pdf << "pdf";
        QTest::newRow("mixed case") << "Beam.Pdf" << DocumentKind::Pdf << "pdf";
        QTest::newRow("video") << "walk.mp4" << DocumentKind::Video << "mp4";
        QTest::newRow("capital video") << "CLIP.MP4" << DocumentKind::Video << "mp4";
        QTest::newRow("picture") << "site.JPG" << DocumentKind::Image << "jpg";
        QTest::newRow("last dot decides") << "report.pdf.png" << DocumentKind::Image << "png";
        QTest::newRow("pdf then video") << "scan.pdf.mp4" << DocumentKind::Video << "mp4";
        QTest::newRow("spreadsheet") << "costs.xlsx" << DocumentKind::Spreadsheet << "xlsx";
        QTest::newRow("capital spreadsheet") << "COSTS.XLSX" << DocumentKind::Spreadsheet << "xlsx";
        QTest::newRow("no dot") << "pdf" << DocumentKind::Pdf << "pdf";
        QTest::newRow("no dot, a word") << "drawing" << DocumentKind::Image << "drawing";
        QTest::newRow("trailing dot") << "plan." << DocumentKind::Image << "";
        QTest::newRow("empty") << "" << DocumentKind::Image << "";
    }
    void kindOfAName()
    {
        QFETCH(QString, name);
        QFETCH(DocumentKind, kind);
        QFETCH(QString, extension);
        QCOMPARE(DocumentOpener::kindOf(name), kind);
        QCOMPARE(DocumentOpener::extensionOf(name), extension);
    }

    // A server document opens as its address's file name says, over the screen.
    void opensByTheAddress_data()
    {
        // The names mix blanks and capitals on purpose: the blank has to survive the trip through
        // the address, and the capitals must not change the kind.
        QTest::addColumn<QString>("file");
        QTest::addColumn<DocumentKind>("kind");
        QTest::newRow("pdf") << "beam layout.pdf" << DocumentKind::Pdf;
        QTest::newRow("capital pdf") << "BEAM.PDF" << DocumentKind::Pdf;
        QTest::newRow("picture") << "site.png" << DocumentKind::Image;
        QTest::newRow("capital video") << "POUR.MP4" << DocumentKind::Video;
    }
    // Two outcomes are checked. A video returns no page, leaves the screen as it was and sends its
    // address to the desktop. A PDF or a picture returns the page that is now on top, and popping
    // that page runs the callback and uncovers the old screen.
    void opensByTheAddress()
    {
        QFETCH(QString, file);
        QFETCH(DocumentKind, kind);
        QWidget *screen = top();
        const QUrl address = Settings::instance().mediaUrl(QStringLiteral("images/slab-check-document"), file);
        bool closed = false;
        // The callback writes to a local variable by reference, which holds because the page is
        // popped before this function ends.
        QWidget *page = DocumentOpener::open(QStringLiteral("Title"), address, [&](const QVariant &) { closed = true; });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().kind, kind);
        QCOMPARE(seen.first().address, address);
        if (kind == DocumentKind::Video) {
            QVERIFY(!page);
            QCOMPARE(top(), screen);
            QCOMPARE(desktop, QList<QUrl>{address});
            return;
        }
        QVERIFY(desktop.isEmpty()); // never the desktop
        QCOMPARE(top(), page);
        if (kind == DocumentKind::Pdf) {
            auto *pdf = qobject_cast<PdfViewer *>(page);
            QVERIFY(pdf);
            // The viewer gives its address as text. Turning it back into a QUrl compares the
            // addresses themselves, so a blank written as such or as %20 makes no difference.
            QCOMPARE(QUrl(pdf->url()), address);
            QCOMPARE(pdf->title(), QStringLiteral("Title"));
            QVERIFY(!pdf->isFile());
        } else {
            auto *image = qobject_cast<ImagePreviewViewer *>(page);
            QVERIFY(image);
            QCOMPARE(QUrl(image->url()), address);
        }
        Navigator::instance().pop();
        // The callback has run by the time pop returns; nothing is waited for here.
        QVERIFY(closed);
        QCOMPARE(top(), screen);
    }

    // The caller's kind wins over the name (lists whose entries are all PDFs).
    void theCallersKind()
    {
        // By its name this would be a picture: kindOf gives Image for a .jpg. The kind passed in
        // makes it a PdfViewer all the same.
        const QUrl address(QStringLiteral("http://127.0.0.1:1/media/tenant/consent.jpg"));
        QVERIFY(qobject_cast<PdfViewer *>(DocumentOpener::open(DocumentKind::Pdf, QStringLiteral("consent.jpg"), address)));
        // An empty address still opens the viewer, which then reports NoAddress instead of
        // loading. It lies on top of the PDF opened before, so top() below is this one.
        QVERIFY(qobject_cast<ImagePreviewViewer *>(DocumentOpener::open(DocumentKind::Image, QString(), QUrl())));
        QCOMPARE(qobject_cast<ImagePreviewViewer *>(top())->status(), ImagePreviewViewer::Status::NoAddress);
        QVERIFY(desktop.isEmpty());
    }

    // A video address that is not http(s) is refused, not handed to the desktop.
    void refusedVideo()
    {
        SystemOpener::setHandler({}); // the real opener's check
        // The file name alone would pass as a video; the scheme is what gets it refused.
        QVERIFY(!DocumentOpener::openVideo(QUrl(QStringLiteral("file:///etc/passwd.mp4"))));
        QVERIFY(!DocumentOpener::openVideo(QUrl(QStringLiteral("javascript:alert(1)"))));
        // initTestCase installs the recording handler only once, so it is put back here for the
        // tests that follow.
        SystemOpener::setHandler([this](const QUrl &u) {
            desktop.append(u);
            return true;
        });
    }

    // A picked local PDF opens from the file; other local kinds open nothing.
    void localFiles()
    {
        // The capital extension checks that a local file's kind ignores case, as a server
        // document's does.
        const QString pdf = dir.filePath(QStringLiteral("Cube Test.PDF"));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A bare header is enough: the test asks which viewer opens and with which path, not what
        // it draws.
        f.write("%PDF-1.4");
        f.close();
        auto *page = qobject_cast<PdfViewer *>(DocumentOpener::openLocal(QStringLiteral("Cube Test.PDF"), pdf));
        QVERIFY(page);
        QVERIFY(page->isFile());
        QCOMPARE(page->url(), pdf);
        QCOMPARE(seen.last().localPath, pdf);
        QCOMPARE(seen.last().address, QUrl::fromLocalFile(pdf));
        Navigator::instance().pop();
        // A picture and an empty path both give a null page, and the caller has to expect that
        // from openLocal.
        QVERIFY(!DocumentOpener::openLocal(QStringLiteral("a.png"), dir.filePath(QStringLiteral("a.png"))));
        QVERIFY(!DocumentOpener::openLocal(QStringLiteral("nothing"), QString()));
        // Back to the one screen that init has shown: the viewer was popped and the two refused
        // calls pushed nothing.
        QCOMPARE(Navigator::instance().depth(), 1);
        QVERIFY(desktop.isEmpty());
    }

    // What a tile shows and how its document opens, by kind.
    void tilesByKind_data()
    {
        // The last column is the object name of the child widget that the tile must contain for
        // that kind.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("forced"); // -1: by the name
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("picture");
        QTest::newRow("pdf") << "cube test.pdf" << -1 << DocumentKind::Pdf << "tilePdf";
        QTest::newRow("long pdf name") << "slab7-curing-log-week-three.pdf" << -1 << DocumentKind::Pdf << "tilePdf";
        QTest::newRow("capital PDF") << "SCAN.PDF" << -1 << DocumentKind::Pdf << "tilePdf";
        QTest::newRow("video") << "pour.MP4" << -1 << DocumentKind::Video << "tileVideo";
        QTest::newRow("picture") << "site.jpeg" << -1 << DocumentKind::Image << "tileThumbnail";
        QTest::newRow("spreadsheet") << "rates.xlsx" << -1 << DocumentKind::Spreadsheet << "tileSpreadsheet";
        QTest::newRow("capital spreadsheet") << "RATES.XLSX" << -1 << DocumentKind::Spreadsheet << "tileSpreadsheet";
        // The name ends in .jpg and would give a thumbnail; the kind set by the caller decides
        // both the tile's picture and the viewer.
        QTest::newRow("a name tested by the caller") << "x.pdf.jpg" << int(DocumentKind::Pdf) << DocumentKind::Pdf << "tilePdf";
    }
    // Shows a dialog with a single tile, checks its picture and caption, then taps it. Videos and
    // spreadsheets go to the system opener and leave the dialog in place. PDFs and pictures push a
    // viewer, and the dialog hides until that viewer is popped.
    void tilesByKind()
    {
        QFETCH(QString, name);
        QFETCH(int, forced);
        QFETCH(DocumentKind, kind);
        QFETCH(QString, picture);
        // The kind stays unset here, which lets the dialog work it out from the name.
        DocumentTile tile{name, media(name)};
        if (forced >= 0)
            tile.kind = DocumentKind(forced);
        // A closed dialog may be deleted at once or just hidden. The QPointer turns null in the
        // first case, so later checks can test it before using it.
        QPointer<DocumentTilesDialog> d = DocumentTilesDialog::show(h->window(), {tile});
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        QCOMPARE(d->kindOf(0), kind);
        QWidget *t = d->tiles().first();
        QVERIFY(t->findChild<QWidget *>(picture));
        const AppText *caption = t->findChild<AppText *>(QStringLiteral("tileCaption"));
        QCOMPARE(caption->fullText(), name);
        // The lines are joined without a separator, so a blank or hyphen at a line break has to be
        // part of one of the lines; a cut or shortened caption would not add up to the name.
        QCOMPARE(caption->shownLines().join(QString()), name); // whole, over as many lines as it needs
        if (name.startsWith(QLatin1String("slab7")))
            screenshotWithDialogs(h->window(), QStringLiteral("documents-long-name-tile"));
        QWidget *screen = top();
        tapAt(t, QPoint(20, 20));
        if (kind == DocumentKind::Video || kind == DocumentKind::Spreadsheet) {
            QCOMPARE(desktop, QList<QUrl>{media(name)});
            QCOMPARE(top(), screen);
            QVERIFY(d->isVisible()); // the system opens it; the dialog stays
            if (kind == DocumentKind::Spreadsheet)
                screenshot(d, QStringLiteral("documents-spreadsheet-tile"));
            return;
        }
        QVERIFY(desktop.isEmpty());
        QVERIFY(top() != screen);
        QVERIFY(kind == DocumentKind::Pdf ? qobject_cast<PdfViewer *>(top()) != nullptr
                                          : qobject_cast<ImagePreviewViewer *>(top()) != nullptr);
        QVERIFY(!d->isVisible()); // steps aside for the viewer...
        Navigator::instance().pop();
        QVERIFY(waitUntil([&] { return d && d->isVisible(); })); // ...and comes back
        QCOMPARE(top(), screen);
    }

    // The DPR's dialog: "SELECT DOCUMENT", 500 x 300, no buttons, closed by a
    // tap outside or Escape; a PDF titled with its whole address.
    void selectDocumentDialog()
    {
        // The replies have to be in place before the dialog is shown, since its thumbnails ask for
        // these paths.
        h->backend().onPath(media(QStringLiteral("site-1.png")).path(), FakeBackend::Reply{200, documentPng(QColor(0x2e, 0x7d, 0x32)), "image/png"});
        h->backend().onPath(media(QStringLiteral("site-2.jpeg")).path(), FakeBackend::Reply{200, documentPng(QColor(0x15, 0x65, 0xc0)), "image/png"});
        QList<DocumentTile> tiles;
        // Per tile: the caption, the address, no kind of its own (nullopt, so the name decides)
        // and the title for the viewer. The title here is the whole address, which the PDF check
        // further down reads back.
        for (const QString &name : {QStringLiteral("site-1.png"), QStringLiteral("plan.pdf"), QStringLiteral("pour.mp4"),
                                    QStringLiteral("site-2.jpeg"), QStringLiteral("a rather long document name.pdf")})
            tiles.append({name, media(name), std::nullopt, media(name).toString()});
        DocumentTilesOptions o;
        o.pictureSide = 150;
        QPointer<DocumentTilesDialog> d = DocumentTilesDialog::show(h->window(), tiles, o);
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        QVERIFY(showsText(d, QStringLiteral("SELECT DOCUMENT")));
        QCOMPARE(d->contentArea()->size(), QSize(500, 300));
        QCOMPARE(d->findChildren<QAbstractButton *>().size(), 0);
        QCOMPARE(d->tiles().size(), 5);
        // Tiles are 24 apart both ways and wrap within the area.
        QList<QWidget *> t = d->tiles();
        // Thumbnails load after the dialog is shown, so the first one is waited for. With its
        // picture in, it must still have the 150 x 150 asked for in the options.
        QVERIFY(waitUntil([&] { return t.at(0)->findChild<RemoteImage *>()->hasPicture(); }));
        QCOMPARE(t.at(0)->findChild<RemoteImage *>()->size(), QSize(150, 150));
        // QRect::right() is the last pixel inside, x + width - 1, hence the extra 1. A tile 166
        // wide at x = 0 has its right edge at 165; with the next one at 190 the gap is 190 - 165 -
        // 1 = 24.
        QCOMPARE(t.at(1)->x() - t.at(0)->geometry().right() - 1, 24);
        QCOMPARE(t.at(0)->y(), t.at(1)->y());
        QVERIFY(t.at(2)->y() > t.at(0)->y()); // 3 x 166 + 2 x 24 > 500: a new line
        // The same count downwards: bottom() is also the last pixel inside.
        QCOMPARE(t.at(2)->y() - t.at(0)->geometry().bottom() - 1, 24);
        for (QWidget *tile : t)
            QVERIFY(tile->geometry().right() < d->contentArea()->width());
        // Leaves time for outstanding painting before the picture is taken.
        QTest::qWait(50);
        screenshotWithDialogs(h->window(), QStringLiteral("tiles_select_document"));

        tapAt(t.at(1), QPoint(20, 20));
        auto *pdf = qobject_cast<PdfViewer *>(top());
        QVERIFY(pdf);
        QCOMPARE(pdf->title(), media(QStringLiteral("plan.pdf")).toString());
        Navigator::instance().pop();
        QVERIFY(waitUntil([&] { return d && d->isVisible(); }));

        QTest::keyClick(d, Qt::Key_Escape);
        // Deleted or merely hidden, either counts as closed.
        QVERIFY(waitUntil([&] { return !d || !d->isVisible(); }));
        d = DocumentTilesDialog::show(h->window(), tiles, o);
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        // The dialog is as large as its window, so a point near its corner is still a tap on the
        // dialog, only not on the card.
        tapAt(d, QPoint(5, 5)); // outside the card
        QVERIFY(waitUntil([&] { return !d || !d->isVisible(); }));
    }

    // A dialog that only its button closes, with capitalised captions.
    void closedByItsButton()
    {
        // Switches off closing by an outside tap and gives the dialog a button instead. Escape has
        // to be ignored too with these options, though it closes the dialog in the test above.
        DocumentTilesOptions o;
        o.title = QStringLiteral("VIEW BOQ");
        o.closeCaption = QStringLiteral("Close");
        o.closeOnOutsideTap = false;
        o.capitaliseCaptions = true;
        QPointer<DocumentTilesDialog> d =
            DocumentTilesDialog::show(h->window(), {{QStringLiteral("bOQ sheet.PDF"), media(QStringLiteral("bOQ sheet.PDF"))}}, o);
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        // Capitalising raises the first letter and lowers all the rest, the extension included:
        // "bOQ sheet.PDF" becomes "Boq sheet.pdf". The address keeps the name as it was given.
        QCOMPARE(d->captionOf(0), QStringLiteral("Boq sheet.pdf"));
        QVERIFY(showsText(d, QStringLiteral("Boq sheet.pdf")));
        tapAt(d, QPoint(5, 5));
        QTest::keyClick(d, Qt::Key_Escape);
        // That something does not happen cannot be waited for, so the dialog gets 30 ms in which
        // it could have closed.
        QTest::qWait(30);
        QVERIFY(d && d->isVisible());
        QVERIFY(clickButton(d, QStringLiteral("Close")));
        QVERIFY(waitUntil([&] { return !d || !d->isVisible(); }));
    }

    void emptyList()
    {
        // With no tiles the dialog still opens, and the text from the options takes their place.
        DocumentTilesOptions o;
        o.emptyText = QStringLiteral("No Result Found");
        QPointer<DocumentTilesDialog> d = DocumentTilesDialog::show(h->window(), {}, o);
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        QVERIFY(d->tiles().isEmpty());
        QVERIFY(showsText(d, QStringLiteral("No Result Found")));
    }

    // The dialog covers its window, also after the window is resized.
    void followsTheWindow()
    {
        QPointer<DocumentTilesDialog> d = DocumentTilesDialog::show(h->window(), {});
        QVERIFY(waitUntil([&] { return d->isVisible(); }));
        h->window()->resize(1100, 650);
        QVERIFY(waitUntil([&] { return d->geometry() == h->window()->geometry(); }));
        QVERIFY(d->card()->geometry().center().x() - d->width() / 2 <= 1);
        // The window belongs to the harness that all tests share, so it is not left at the smaller
        // size.
        h->window()->resize(1280, 800);
    }

    // Writes a small file into the temporary directory and returns its path: a 160 x 120
    // two-coloured picture if a format is given, otherwise a short text with a PDF header,
    // whatever the name says. Although it stands among the slots, Qt Test does not run it as a
    // test, because it takes arguments and returns a value.
    QString localFile(const QString &name, const char *format = nullptr)
    {
        const QString path = dir.filePath(name);
        if (format) {
            QImage img(160, 120, QImage::Format_RGB32);
            img.fill(QColor(0xef, 0x6c, 0x00));
            QPainter p(&img);
            p.fillRect(0, 60, 160, 60, QColor(0x42, 0x42, 0x42));
            p.end();
            img.save(path, format);
        } else {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4 not much");
        }
        return path;
    }

    void tileKinds_data()
    {
        QTest::addColumn<QString>("path");
        // The kind travels as an int, so this enum needs no meta-type declaration like the one for
        // DocumentKind.
        QTest::addColumn<int>("kind");
        using K = PickedFilesStrip::TileKind;
        QTest::newRow("jpg") << "/tmp/a.jpg" << int(K::Picture);
        QTest::newRow("capital JPG") << "/tmp/PHOTO.JPG" << int(K::Picture);
        QTest::newRow("jpeg") << "/tmp/b.Jpeg" << int(K::Picture);
        QTest::newRow("png") << "C:\\site\\c.png" << int(K::Picture);
        QTest::newRow("capital MP4") << "/tmp/CLIP.MP4" << int(K::Video);
        QTest::newRow("pdf") << "/tmp/plan.Pdf" << int(K::Pdf);
        // Only the part after the last slash counts: "notes" has no dot, so the ".pdf" of the
        // folder is not taken. Unlike DocumentOpener::kindOf, which falls back to Image, an
        // unknown extension gives None here.
        QTest::newRow("a folder with a dot") << "/tmp/x.pdf/notes" << int(K::None);
        QTest::newRow("other") << "/tmp/notes.txt" << int(K::None);
    }
    void tileKinds()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(int(PickedFilesStrip::tileKindOf(path)), kind);
    }

    // Pick, show, remove, open: as a person would.
    void pickedFiles()
    {
        auto *page = new QWidget;
        auto *strip = new PickedFilesStrip(page);
        // The page has no layout, so the strip is placed by hand: 900 wide, at its own height.
        strip->setGeometry(10, 10, 900, strip->height());
        h->show(page);
        int changes = 0;
        connect(strip, &PickedFilesStrip::changed, strip, [&] { ++changes; });
        const QString png = localFile(QStringLiteral("bay 3.png"), "PNG");
        const QString pdf = localFile(QStringLiteral("CUBE.PDF"));
        const QString photo = localFile(QStringLiteral("PHOTO.JPG"), "JPG");
        const QString other = localFile(QStringLiteral("notes.txt"));
        for (const QString &path : {png, pdf, photo, other}) {
            // The answer is queued before the click, so the picker finds it when the add tile asks
            // for a file. Waiting for each path before the next click keeps the order of the list
            // certain.
            FilePicker::queueAnswer({path});
            QTest::mouseClick(strip->addButton(), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return strip->paths().contains(path); }));
        }
        FilePicker::queueAnswer({}); // cancelled: nothing changes
        QTest::mouseClick(strip->addButton(), Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(strip->paths(), (QStringList{png, pdf, photo, other}));
        // One signal for each added file; the cancelled pick sent none.
        QCOMPARE(changes, 4);
        // Every kind but the text file has a tile with its cross.
        const QList<QWidget *> tiles = strip->tiles();
        // Four paths but three tiles: notes.txt stays in the list and is kept with the others,
        // only nothing is shown for it. Positions among the tiles and among the paths can
        // therefore differ.
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles.at(2)->property("filePath").toString(), photo);
        for (QWidget *t : tiles)
            QVERIFY(t->findChild<QPushButton *>(QStringLiteral("removeFile"))->isVisibleTo(page));
        QTest::qWait(30);
        screenshot(page, QStringLiteral("picked_files"));

        // The PDF opens from the file.
        QTest::mouseClick(tiles.at(1)->findChild<QPushButton *>(QStringLiteral("filePicture")), Qt::LeftButton);
        auto *viewer = qobject_cast<PdfViewer *>(top());
        QVERIFY(viewer);
        QVERIFY(viewer->isFile());
        QCOMPARE(viewer->url(), pdf);
        Navigator::instance().pop();

        // Removing the middle tile keeps the others in order.
        QTest::mouseClick(tiles.at(1)->findChild<QPushButton *>(QStringLiteral("removeFile")), Qt::LeftButton);
        QCOMPARE(strip->paths(), (QStringList{png, photo, other}));
        // Gives the strip time to bring its tiles in line with the paths. They are then fetched
        // anew, because the list taken earlier still holds the removed one.
        QTest::qWait(20);
        QCOMPARE(strip->tiles().size(), 2);
        // fileIndex is the position in paths(), and it moves up after a removal: the photo was at
        // 2 behind the picture and the PDF, and is at 1 now. A stale index would make its cross
        // remove notes.txt.
        QCOMPARE(strip->tiles().at(1)->property("fileIndex").toInt(), 1);
        QTest::mouseClick(strip->tiles().at(1)->findChild<QPushButton *>(QStringLiteral("removeFile")), Qt::LeftButton);
        QCOMPARE(strip->paths(), (QStringList{png, other}));
        QVERIFY(desktop.isEmpty());
    }

    // A full strip ignores the add tile: no dialog opens.
    void atMostSoManyFiles()
    {
        // A queued answer serves as the probe. If the click on the full strip opened the picker,
        // the answer would be used up and the later click would have nothing to add.
        PickedFilesStrip::Options o;
        o.maxFiles = 2;
        auto *strip = new PickedFilesStrip(o);
        h->show(strip);
        strip->addPath(localFile(QStringLiteral("a.png"), "PNG"));
        strip->addPath(localFile(QStringLiteral("b.png"), "PNG"));
        FilePicker::queueAnswer({localFile(QStringLiteral("c.png"), "PNG")});
        QTest::mouseClick(strip->addButton(), Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(strip->count(), 2);
        // Removing a.png leaves b.png and makes room for one, so the same click now adds c.png at
        // the end and the count is 2 again.
        strip->removeAt(0);
        QTest::mouseClick(strip->addButton(), Qt::LeftButton); // the queued answer is still there
        QVERIFY(waitUntil([&] { return strip->count() == 2; }));
        QVERIFY(strip->paths().last().endsWith(QLatin1String("c.png")));
        // Queued answers outlive the strip; one left over would be served to the next test that
        // opens the picker.
        FilePicker::clearAnswers();
    }

    // The content type every RCC upload sends its files with.
    void uploadContentTypes_data()
    {
        // The type is a fixed "application/pdf/" followed by the lower-cased extension, for
        // pictures and videos too. Without an extension the slash stays at the end. Dots in folder
        // names do not count, with either kind of slash.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("png") << "site.png" << "application/pdf/png";
        QTest::newRow("capitals") << "/home/u/PHOTO.JPG" << "application/pdf/jpg";
        QTest::newRow("pdf") << "report.pdf" << "application/pdf/pdf";
        QTest::newRow("video") << "CLIP.MP4" << "application/pdf/mp4";
        QTest::newRow("last dot") << "a.mp4.png" << "application/pdf/png";
        QTest::newRow("dot in a folder only") << "/tmp/x.y/README" << "application/pdf/";
        QTest::newRow("windows folder") << "C:\\x.y\\scan" << "application/pdf/";
        QTest::newRow("no extension") << "README" << "application/pdf/";
    }
    void uploadContentTypes()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QCOMPARE(uploadContentType(file), type);
    }

    // The one thumbnail widget: loading, shown, failed; a click is a press and
    // a release on it.
    void remoteImage()
    {
        // Three thumbnails cover the three ends: an address that gives a picture, one answered
        // with 404, and an empty one. A single number as size means a square.
        const QUrl good = media(QStringLiteral("thumb.png"));
        const QUrl missing = media(QStringLiteral("gone.png"));
        h->backend().onPath(good.path(), FakeBackend::Reply{200, documentPng(Qt::darkCyan), "image/png"});
        h->backend().onPath(missing.path(), FakeBackend::Reply{404, "no", "text/plain"});
        auto *page = new QWidget;
        auto *a = new RemoteImage(good, QSize(120, 80), page);
        auto *b = new RemoteImage(missing, 60, page);
        auto *c = new RemoteImage(QUrl(), 60, page);
        b->move(130, 0);
        c->move(200, 0);
        // The spy is set up before the page is shown, so it sees the state changes from the start.
        // Exactly one is expected: from loading to shown.
        QSignalSpy arrived(a, &RemoteImage::stateChanged);
        h->show(page);
        QCOMPARE(a->size(), QSize(120, 80));
        QCOMPARE(c->state(), RemoteImage::State::Failed); // no address: nothing asked
        QVERIFY(waitUntil([&] { return a->state() != RemoteImage::State::Loading && b->state() != RemoteImage::State::Loading; }));
        QVERIFY(a->hasPicture());
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(b->state(), RemoteImage::State::Failed);
        QSignalSpy clicks(a, &RemoteImage::clicked);
        QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.size(), 1);
        QTest::mousePress(a, Qt::LeftButton, {}, QPoint(10, 10));
        // x = 300 lies beyond the 120 pixels of the widget, so this press and release are not a
        // click and the count stays at 1.
        QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(300, 10)); // let go elsewhere
        QCOMPARE(clicks.size(), 1);
        screenshot(page, QStringLiteral("remote_images"));
    }
};

// The class is declared in a .cpp file, so the moc output is included at the end, where the class
// is already known.
ORVANE_TEST_MAIN(TstDocuments)
#include "tst_documents.moc"
