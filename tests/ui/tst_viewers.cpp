// The PDF viewer page and the image preview viewer against the fake backend.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "core/SessionSignals.h"
#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/ImageCache.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Navigator.h"
#include "ui/OutsidePicture.h"
#include "ui/PdfPane.h"
#include "ui/PdfViewer.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QPdfWriter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// A small two-page PDF drawn at test time.
QByteArray makePdf(const QString &path)
{
    {
        // Painter and writer live in an inner block because the PDF is completed when they are
        // destroyed, painter first. Reading the file before that would give an unfinished
        // document.
        QPdfWriter w(path);
        w.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots per inch one painter unit is one point, so the coordinates below can be read
        // against an A4 page of about 595 x 842 points.
        w.setResolution(72);
        QPainter p(&w);
        p.setPen(QPen(Qt::black, 4));
        p.drawRect(40, 40, 500, 300);
        p.setFont(QFont(appFontFamily(), 28));
        p.drawText(60, 100, QStringLiteral("Slab 3 - reinforcement"));
        p.drawLine(40, 200, 540, 200);
        w.newPage();
        p.drawText(60, 100, QStringLiteral("Page two"));
    }
    // The bytes are read back from the finished file, so the copy the fake server sends and the
    // one opened from disk are the same document.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Makes a valid PNG of the size asked for, green with a white top left quarter. The tests
// recognise a picture by its size, so callers pick sizes that tell their pictures apart.
QByteArray makePng(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0x2e, 0x7d, 0x32));
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::white);
    // The painter has to let go of the image before it is saved; it would otherwise still be
    // active on it.
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// A PDF of a few hundred bytes whose two pages are each 14400 x 14400 pt
// (5 x 5 m, the largest a PDF page can be), written out by hand.
QByteArray hugePagePdf()
{
    // Blue fill over 7200 x 7200 points, a quarter of the page, so a rendered page is not blank.
    const QByteArray content = "0 0 1 rg 0 0 7200 7200 re f";
    // The place in this list sets the object number, index plus one: the catalog is 1, the page
    // tree 2, the pages 3 and 4, and the content stream 5, shared by both pages. Reordering the
    // list would break the references written inside the entries.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Contents 5 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Contents 5 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, since the cross-reference table needs the byte at
        // which each object starts.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, here 6 for 5, because entry 0 heads the
    // list of free objects. Every entry must be exactly 20 bytes, which is why a space stands
    // before each newline and the offsets are padded to ten digits.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    // The trailer names the catalog as the root and gives the byte where the table begins, which
    // is where a reader starts from.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return pdf;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table. The register starts
// with all bits set and is inverted at the end, so empty input gives 0.
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= quint8(c);
        // Each round shifts out one bit. The expression 0u - (crc & 1u) is all ones if that bit
        // was set and zero if not, so the polynomial is mixed in only in the first case, without a
        // branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A one-bit grey PNG of w x h pixels, written chunk by chunk: a few kilobytes
// on disk that decode to w * h pixels (11000 x 11000: 484 MB as a picture).
QByteArray bigPng(int w, int h)
{
    // One PNG chunk: length, type, data, checksum, with the numbers written high byte first. The
    // length counts the data alone, 13 for the header chunk, while the checksum covers type and
    // data but not the length.
    auto chunk = [](const QByteArray &type, const QByteArray &data) {
        QByteArray out;
        const quint32 n = quint32(data.size());
        out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
        out += type + data;
        const quint32 crc = crc32Of(type + data);
        out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
        return out;
    };
    // Width and height take four bytes each and the five settings one byte each, which makes the
    // 13 bytes the format demands.
    QByteArray ihdr;
    for (int v : {w, h})
        ihdr.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    ihdr.append(char(1)).append(char(0)).append(char(0)).append(char(0)).append(char(0)); // 1 bit, grey
    // Each line starts with a filter byte, 0 for none, followed by eight pixels to the byte,
    // rounded up. For 11000 pixels that is 1 + 1375 = 1376 bytes, all white, and 11000 equal lines
    // of that compress to very little.
    const QByteArray row = QByteArray(1, '\0') + QByteArray((w + 7) / 8, '\xff');
    QByteArray raw;
    raw.reserve(row.size() * h);
    for (int y = 0; y < h; ++y)
        raw += row;
    const QByteArray zlib = qCompress(raw, 9).mid(4); // qCompress: a length, then a zlib stream
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) + chunk("IEND", {});
}

// Turns the cache's callback into a plain return value. A null image comes back both for a refused
// or failed picture and for an answer that did not come in time, so callers that expect null also
// check something else.
QImage fetched(const QUrl &url)
{
    std::optional<QImage> got;
    // Declared after the result, so it is destroyed first. The cache gives nothing to an asker
    // that is gone, hence a late answer cannot write into a result that no longer exists.
    QObject owner;
    ImageCache::instance().fetch(url, &owner, [&](const QImage &img) { got = img; });
    waitUntil([&] { return got.has_value(); });
    return got.value_or(QImage());
}

// Counts by exact path, whatever the method, and so shows whether a picture or document came from
// the server or from the cache. Requests add up within a test: a later check has to include the
// earlier ones.
int requestsTo(FakeBackend &backend, const QString &path)
{
    int n = 0;
    for (const auto &r : backend.requests())
        if (r.path == path)
            ++n;
    return n;
}

// The paths under which the fake server sees pdfUrl() and imageUrl(). They must match what
// Settings::mediaUrl builds from the same folder and file name, or the replies set for them would
// not be the ones sent.
const QString kPdfPath = QStringLiteral("/orvane-new/media/backend/images/drawing/plan.pdf");
const QString kImagePath = QStringLiteral("/orvane-new/media/backend/images/slabreport/photo.png");
} // namespace

// One harness with window and fake server, one temporary folder and one sample PDF serve all
// tests. init() brings the shared state back before each test; a test then scripts the server's
// reply, shows a viewer, waits for its status and checks what was shown, requested, cached or
// handed to the opener. Settings and the image cache are single instances, so a test that changes
// a limit has to put it back.
class TstViewers : public QObject {
    Q_OBJECT
private:
    // Made in initTestCase and released in cleanupTestCase, so the window and the server go before
    // the test object's other members do.
    std::unique_ptr<ScreenHarness> h;
    // Holds the sample PDF, the picture cache and the files the tests write; it is removed with
    // the test object.
    QTemporaryDir tmp;
    QByteArray pdf;
    QString pdfFile;
    // Addresses that reached the opener's handler, in order. An address refused earlier does not
    // show up here, which is how the download tests tell a refusal from a launcher that failed.
    QList<QUrl> opened;
    // What the handler returns: false plays a desktop that cannot open the address.
    bool openerAnswer = true;

    QString pdfUrl() const { return Settings::instance().mediaUrl(QStringLiteral("images/drawing"), QStringLiteral("plan.pdf")).toString(); }
    QString imageUrl() const
    {
        return Settings::instance().mediaUrl(QStringLiteral("images/slabreport"), QStringLiteral("photo.png")).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        // Sends the picture cache into the temporary folder, so the tests neither read nor fill
        // the cache of the user running them. It has to be set before the cache first works out
        // its folder.
        qputenv("XDG_CACHE_HOME", (tmp.path() + QStringLiteral("/cache")).toUtf8());
        applyTheme(*qApp);
        pdfFile = tmp.path() + QStringLiteral("/plan.pdf");
        pdf = makePdf(pdfFile);
        QVERIFY(pdf.startsWith("%PDF"));
        // The handler stands in for the desktop: it notes the address and opens nothing. It keeps
        // a pointer to this object, so cleanupTestCase takes it out again.
        SystemOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return openerAnswer;
        });
    }
    void init()
    {
        h->reset();
        // A test may shorten the timeout, as failures() does, and could end early on a failed
        // check; setting it here keeps one test's value out of the next.
        Settings::instance().mutableValues().httpTimeoutSeconds = 60;
        // Empties memory and disk. A picture left by an earlier test has the same address and
        // would be shown without a request, which would upset the counts.
        ImageCache::instance().clearAll();
        opened.clear();
        openerAnswer = true;
        h->show(new QWidget);
    }
    void cleanupTestCase()
    {
        SystemOpener::setHandler({});
        h.reset();
    }

    // ---- PDF ----

    void networkDocumentAndZoom()
    {
        h->backend().onPath(kPdfPath, FakeBackend::Reply{200, pdf, "application/pdf"});
        auto *v = new PdfViewer(QStringLiteral("plan.pdf"), pdfUrl());
        // The spy is attached before the page is shown, so a signal sent early in loading is
        // counted as well.
        QSignalSpy loaded(v, &PdfViewer::loaded);
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Ready; }));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(v->pageCount(), 2);
        QCOMPARE(requestsTo(h->backend(), kPdfPath), 1);
        QCOMPARE(h->backend().requests().last().method, QStringLiteral("GET"));
        QCOMPARE(v->titleBar()->title(), QStringLiteral("plan.pdf"));
        QCOMPARE(v->pdfView()->pageMode(), QPdfView::PageMode::MultiPage);
        QCOMPARE(v->zoomFactor(), 0.75);
        QCOMPARE(v->columnWidth(), 700);
        // The column width is known at once, but the view gets it from a later layout pass, hence
        // the wait.
        QVERIFY(waitUntil([&] { return v->pdfView()->width() == 700; }));
        // Compares the middle of the view, mapped into the page, with the middle of the page. Two
        // pixels are allowed for the rounding of odd widths.
        auto centred = [&] {
            const QRect r(v->pdfView()->mapTo(v, QPoint(0, 0)), v->pdfView()->size());
            return qAbs(r.center().x() - v->width() / 2) <= 2;
        };
        QVERIFY(waitUntil(centred));
        QTest::qWait(400); // pages are rendered in the background
        screenshot(h->window(), QStringLiteral("pdf_network"));

        // Zoom in enlarges, again and again; zoom out shrinks.
        const qreal start = v->zoomFactor();
        v->zoomIn();
        QCOMPARE(v->columnWidth(), 940);
        QVERIFY(waitUntil([&] { return v->pdfView()->width() == 940; }));
        QVERIFY(waitUntil(centred));
        const qreal once = v->zoomFactor();
        QVERIFY(once > start);
        // The viewer's factor and the one Qt's view draws with are separate values; for a page of
        // ordinary size they have to agree.
        QCOMPARE(v->pdfView()->zoomFactor(), once);
        v->zoomIn();
        QVERIFY(v->zoomFactor() > once);
        QCOMPARE(v->columnWidth(), 940); // a second zoom-in does not narrow it again
        QTest::qWait(400);
        screenshot(h->window(), QStringLiteral("pdf_network_zoomed"));
        v->zoomOut();
        // Steps can be undone: after two steps in, two steps out pass through the same factors and
        // end at the starting zoom and the 700 px column.
        QCOMPARE(v->zoomFactor(), once);
        v->zoomOut();
        QCOMPARE(v->zoomFactor(), start);
        QCOMPARE(v->columnWidth(), 700);
        v->zoomOut();
        QVERIFY(v->zoomFactor() < start);
        QCOMPARE(v->columnWidth(), 700);
        // It stops at its limits instead of wrapping round.
        for (int i = 0; i < 20; ++i)
            v->zoomOut();
        // Twenty steps are enough to reach the lower limit, so one step more must leave the factor
        // as it is. The upper limit is tested below with thirty steps and must lie above 2 and at
        // or below 4.
        const qreal smallest = v->zoomFactor();
        QVERIFY(smallest > 0.2);
        v->zoomOut();
        QCOMPARE(v->zoomFactor(), smallest);
        for (int i = 0; i < 30; ++i)
            v->zoomIn();
        QVERIFY(v->zoomFactor() <= 4.0);
        QVERIFY(v->zoomFactor() > 2.0);

        // The title bar's buttons do the same.
        auto *fresh = new PdfViewer(QStringLiteral("plan.pdf"), pdfUrl());
        h->show(fresh);
        QVERIFY(waitUntil([&] { return fresh->status() == PdfViewer::Status::Ready; }));
        // The buttons are found by object name, made of the icon's name and "Button"; renaming one
        // makes findChild return null here.
        QTest::mouseClick(fresh->titleBar()->findChild<QToolButton *>(QStringLiteral("zoom-outButton")), Qt::LeftButton);
        QVERIFY(fresh->zoomFactor() < 0.75);
        QCOMPARE(fresh->columnWidth(), 700);
        QTest::mouseClick(fresh->titleBar()->findChild<QToolButton *>(QStringLiteral("zoom-inButton")), Qt::LeftButton);
        // The first press only makes up for the zoom-out above; this second one takes the page
        // past its starting zoom of 0.75.
        QTest::mouseClick(fresh->titleBar()->findChild<QToolButton *>(QStringLiteral("zoom-inButton")), Qt::LeftButton);
        QVERIFY(fresh->zoomFactor() > 0.75);
        QCOMPARE(fresh->columnWidth(), 940);
    }

    // The previews' zoom: one flag flipped by either button, the column 700
    // or 940 and the page following it; a press while the document is still
    // downloading holds once it arrives.
    void widthToggle_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("zoom-in first") << QStringLiteral("zoom-inButton");
        QTest::newRow("zoom-out first") << QStringLiteral("zoom-outButton");
    }
    void widthToggle()
    {
        QFETCH(QString, first);
        FakeBackend::Reply slow{200, pdf, "application/pdf"};
        // The delay keeps the viewer in its loading state long enough for the first button press
        // to fall before the document arrives.
        slow.delayMs = 300;
        h->backend().onPath(kPdfPath, slow);
        auto *v = new PdfViewer(QStringLiteral("plan.pdf"), pdfUrl());
        // Switches the buttons from stepwise zoom to the two widths, before the page is shown and
        // before any press.
        v->setWidthToggle(true);
        h->show(v);
        auto press = [&](const QString &name) { QTest::mouseClick(v->titleBar()->findChild<QToolButton *>(name), Qt::LeftButton); };
        QCOMPARE(v->status(), PdfViewer::Status::Loading);
        press(first);
        QCOMPARE(v->columnWidth(), 940);
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Ready; }));
        QCOMPARE(v->columnWidth(), 940);
        QVERIFY(waitUntil([&] { return v->pdfView()->width() == 940; }));
        // The zoom grows with the column, so the page keeps filling it: from 0.75 at 700 px to
        // about 1.007 at 940. The order matters, because 940 / 700 by itself would be an integer
        // division and give 1.
        const qreal wide = PdfViewer::networkZoom * 940 / 700;
        QCOMPARE(v->zoomFactor(), wide);
        QCOMPARE(v->pdfView()->zoomFactor(), wide);
        // The column is wide already, so even the zoom-in button narrows it: in this mode a press
        // flips the width whichever button it was.
        press(QStringLiteral("zoom-inButton"));
        QCOMPARE(v->columnWidth(), 700);
        QCOMPARE(v->pdfView()->zoomFactor(), PdfViewer::networkZoom);
        press(QStringLiteral("zoom-outButton"));
        QCOMPARE(v->columnWidth(), 940);
        press(QStringLiteral("zoom-outButton"));
        QCOMPARE(v->columnWidth(), 700);
        // Never more than the two widths, however often it is pressed.
        for (int i = 0; i < 9; ++i)
            press(QStringLiteral("zoom-inButton"));
        // Nine presses from 700 px, an odd number, end on the wide column; an even number would
        // end at 700 again.
        QCOMPARE(v->columnWidth(), 940);
        QCOMPARE(v->zoomFactor(), wide);
    }

    void downloadHandsTheAddressOver()
    {
        h->backend().onPath(kPdfPath, FakeBackend::Reply{200, pdf, "application/pdf"});
        auto *v = new PdfViewer(QStringLiteral("plan.pdf"), pdfUrl());
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Ready; }));
        QTest::mouseClick(v->titleBar()->findChild<QToolButton *>(QStringLiteral("downloadButton")), Qt::LeftButton);
        // The opener gets the very address the viewer loaded from, once. The request count below
        // stays at 1, so the download is left to the desktop.
        QCOMPARE(opened, QList<QUrl>{QUrl(pdfUrl())});
        QCOMPARE(requestsTo(h->backend(), kPdfPath), 1); // the client fetched nothing more
        // The back arrow closes the page.
        QTest::mouseClick(v->titleBar()->backButton(), Qt::LeftButton);
        QVERIFY(Navigator::instance().current() != v);
    }

    void localFile()
    {
        // The flag says that the address is a path on this computer; the same path is passed again
        // as the last argument, and the message about a refused download ends with it.
        auto *v = new PdfViewer(QStringLiteral("plan.pdf"), pdfFile, true, pdfFile);
        QSignalSpy loaded(v, &PdfViewer::loaded);
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Ready; }));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(h->backend().requests().size(), 0);
        QCOMPARE(v->pdfView()->pageMode(), QPdfView::PageMode::SinglePage);
        QCOMPARE(v->zoomFactor(), 1.0);
        // Zero stands for no fixed column: a local document uses the whole body and shows one page
        // at a time, unlike the scrolling column of a server document.
        QCOMPARE(v->columnWidth(), 0);
        QVERIFY(v->pdfView()->width() > 1200); // fills the body
        QVERIFY(showsText(v, QStringLiteral("1 / 2")));
        // In single page mode the arrow button is the way on, and the page label follows it. The
        // wait is there because the label may change after the click.
        QTest::mouseClick(v->findChild<QToolButton *>(QStringLiteral("chevron-rightButton")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return showsText(v, QStringLiteral("2 / 2")); }));
        QTest::qWait(400);
        screenshot(h->window(), QStringLiteral("pdf_local"));
        v->zoomIn();
        QVERIFY(v->zoomFactor() > 1.0);
        QVERIFY(v->pdfView()->width() > 1200);
        // Download of a local path: refused by the opener's rule; a message
        // says so, with the path, and nothing else changes.
        QVERIFY(!v->download());
        // The handler was not reached, though download() was called: the path was refused before
        // that, which is also why the call returned false.
        QVERIFY(opened.isEmpty());
        MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QVERIFY(alert->message().endsWith(pdfFile));
        alert->press(QStringLiteral("CLOSE"));
        QCOMPARE(v->status(), PdfViewer::Status::Ready);
    }

    // A few hundred bytes of PDF with pages of 5 x 5 m: every page is
    // rendered within the pixel budget, opened and zoomed; the zoom stops at
    // the budget.
    void hugePagesStayWithinThePixelBudget_data()
    {
        QTest::addColumn<bool>("network");
        QTest::newRow("local file") << false;
        QTest::newRow("server document") << true;
    }
    void hugePagesStayWithinThePixelBudget()
    {
        QFETCH(bool, network);
        const QByteArray bytes = hugePagePdf();
        QVERIFY(bytes.size() < 1024);
        const QString path = tmp.filePath(QStringLiteral("huge.pdf"));
        {
            // The inner block closes the file, so all bytes are on disk before the viewer opens
            // it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        if (network)
            h->backend().onPath(kPdfPath, FakeBackend::Reply{200, bytes, "application/pdf"});
        auto *v = network ? new PdfViewer(QStringLiteral("huge.pdf"), pdfUrl()) : new PdfViewer(QStringLiteral("huge.pdf"), path, true, path);
        // Every page image Qt Pdf's view renders, from the first on.
        auto *renderer = v->pdfView()->findChild<QPdfPageRenderer *>();
        // The renderer is an inner child of Qt's PDF view. If a Qt version no longer has it, the
        // test stops here and does not pass without having seen an image.
        QVERIFY(renderer);
        QList<QSize> rendered;
        // Connected before the page is shown, so the first image is counted too; that is the one
        // made at the opening zoom, before any button could limit it.
        connect(renderer, &QPdfPageRenderer::pageRendered, this,
                [&rendered](int, QSize, const QImage &image, QPdfDocumentRenderOptions, quint64) { rendered << image.size(); });
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Ready; }));
        QCOMPARE(v->pageCount(), 2);
        auto *pane = v->findChild<PdfPane *>();
        QVERIFY(pane);
        // Each round judges the images made since the last zoom change and then zooms in once
        // more: the opening zoom, one step in, two steps in. The images of the third step are
        // judged after the loop.
        for (int step = 0; step < 3; ++step) {
            if (step == 0)
                QVERIFY(waitUntil([&] { return !rendered.isEmpty(); }, 20000));
            // The product is taken in 64 bits. At a factor of 4 a side of 14400 points would be
            // 57600 pixels, and 57600 x 57600 is about 3.3 thousand million, more than an int
            // holds.
            for (const QSize &size : std::as_const(rendered))
                QVERIFY2(qint64(size.width()) * size.height() <= PdfPane::pixelBudget,
                         qPrintable(QStringLiteral("a page rendered at %1 x %2").arg(size.width()).arg(size.height())));
            QVERIFY(pane->largestPagePixels() <= PdfPane::pixelBudget);
            // Cleared before the zoom, so the wait below is ended by an image of the new zoom and
            // not by one left from the old.
            rendered.clear();
            const qreal before = v->pdfView()->zoomFactor();
            v->zoomIn();
            // At the cap the view's factor stays the same and no new image is due; waiting for one
            // would run into the timeout.
            if (v->pdfView()->zoomFactor() != before)
                QVERIFY(waitUntil([&] { return !rendered.isEmpty(); }, 20000));
        }
        for (const QSize &size : std::as_const(rendered))
            QVERIFY(qint64(size.width()) * size.height() <= PdfPane::pixelBudget);
        // The zoom asked for went past the budget; the one in use stopped there,
        // and zooming in further is not offered.
        QVERIFY(pane->zoomCapped());
        // The viewer keeps the zoom that was asked for, the view the one in use, so a gap between
        // them is the sign that the cap took hold.
        QVERIFY(v->pdfView()->zoomFactor() < v->zoomFactor());
        if (!network) {
            QVERIFY(!v->findChild<QToolButton *>(QStringLiteral("zoom-inButton"))->isEnabled());
            v->zoomOut();
        }
        screenshot(h->window(), QStringLiteral("pdf_huge_pages"));
        // An ordinary document keeps its zoom.
        auto *plain = new PdfViewer(QStringLiteral("plan.pdf"), pdfFile, true, pdfFile);
        h->show(plain);
        QVERIFY(waitUntil([&] { return plain->status() == PdfViewer::Status::Ready; }));
        plain->zoomIn();
        // The counterpart: a small page stays within the budget, so the zoom asked for and the
        // zoom in use are equal.
        QCOMPARE(plain->pdfView()->zoomFactor(), plain->zoomFactor());
    }

    void failures_data()
    {
        // Each row is one way for a download to go wrong: by status, by content, by a dropped
        // connection or by silence. The 200 in the last two rows belongs to the row's shape; drop
        // and silent decide what happens.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("silent");
        QTest::newRow("404") << 404 << QByteArray("no such file") << false << false;
        QTest::newRow("500") << 500 << QByteArray() << false << false;
        QTest::newRow("not a PDF") << 200 << QByteArray("<html>error page</html>") << false << false;
        // It begins like a real PDF and then breaks off, so a look at the first bytes would let it
        // pass; only opening the document shows that it is unusable.
        QTest::newRow("cut-off PDF") << 200 << QByteArray("%PDF-1.4\n1 0 obj") << false << false;
        QTest::newRow("empty body") << 200 << QByteArray() << false << false;
        QTest::newRow("dropped connection") << 200 << QByteArray() << true << false;
        QTest::newRow("silent server") << 200 << QByteArray() << false << true;
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(bool, silent);
        // One second keeps the silent row short. The message checked below names this number, so
        // the two change together.
        if (silent)
            Settings::instance().mutableValues().httpTimeoutSeconds = 1;
        FakeBackend::Reply bad{status, body, "application/pdf"};
        bad.drop = drop;
        bad.silent = silent;
        h->backend().onPath(kPdfPath, bad);
        auto *v = new PdfViewer(QStringLiteral("plan.pdf"), pdfUrl());
        QSignalSpy failed(v, &PdfViewer::failed);
        QSignalSpy loaded(v, &PdfViewer::loaded);
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Failed; }, 8000));
        // One failure gives one signal, and loaded is not sent along with it.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(loaded.count(), 0);
        QVERIFY(showsText(v, QStringLiteral("Failed to load document")));
        // ...and what went wrong, in the words every failure uses.
        if (silent)
            QVERIFY(showsText(v, QStringLiteral("The server did not answer within 1 s.")));
        // The tag is a plain C string; with a QLatin1String on the other side the texts are
        // compared, not the pointers.
        if (QTest::currentDataTag() == QLatin1String("404"))
            QVERIFY(showsText(v, QStringLiteral("The server answered with status 404 (Not Found).")));
        if (silent)
            screenshot(h->window(), QStringLiteral("pdf_timed_out"));
        if (QTest::currentDataTag() == QLatin1String("404"))
            screenshot(h->window(), QStringLiteral("pdf_failed"));
        // The server recovers: "Retry" shows the document.
        Settings::instance().mutableValues().httpTimeoutSeconds = 60;
        h->backend().onPath(kPdfPath, FakeBackend::Reply{200, pdf, "application/pdf"});
        QVERIFY(clickButton(v, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Ready; }));
        // The spy has watched the same viewer since before the failure, so this 1 is the retry's
        // success: the page recovered in place and did not need to be opened anew.
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!showsText(v, QStringLiteral("Failed to load document")));
    }

    void unusableAddressesFailAtOnce_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isFile");
        QTest::newRow("missing local file") << tmp.path() + QStringLiteral("/gone.pdf") << true;
        QTest::newRow("empty address") << QString() << false;
        // The file may well exist, but the viewer was told to expect a server document. A file:
        // address must then fail and not be read from this computer.
        QTest::newRow("file: address for a network document") << QStringLiteral("file:///etc/hostname") << false;
    }
    void unusableAddressesFailAtOnce()
    {
        QFETCH(QString, url);
        QFETCH(bool, isFile);
        auto *v = new PdfViewer(QStringLiteral("x.pdf"), url, isFile, url);
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == PdfViewer::Status::Failed; }));
        // The failure is found before the network is touched: the server saw no request in any of
        // the rows.
        QCOMPARE(h->backend().requests().size(), 0);
    }

    void closedWhileDownloading()
    {
        FakeBackend::Reply slow{200, pdf, "application/pdf"};
        slow.delayMs = 300;
        h->backend().onPath(kPdfPath, slow);
        // A QPointer turns null when the page is deleted, so the wait below can see the deletion
        // without touching a dead object.
        QPointer<PdfViewer> v = new PdfViewer(QStringLiteral("plan.pdf"), pdfUrl());
        h->show(v);
        QCOMPARE(v->status(), PdfViewer::Status::Loading);
        Navigator::instance().popPage(v);
        QVERIFY(waitUntil([&] { return v.isNull(); }));
        // The reply was held back 300 ms and the page is gone by now. Waiting 450 ms lets the
        // reply arrive inside this test, where a callback into the deleted page would show.
        QTest::qWait(450); // the late answer reaches nobody
    }

    // ---- images ----

    void imageWithoutAddress()
    {
        auto *v = new ImagePreviewViewer(QString(), QString());
        h->show(v);
        // Checked right after show() without a wait: with no address there is nothing to load, and
        // the page does not pass through a loading state first.
        QCOMPARE(v->status(), ImagePreviewViewer::Status::NoAddress);
        QVERIFY(showsText(v, QStringLiteral("No Record Found")));
        QCOMPARE(v->titleBar()->title(), QString());
        QTest::mouseClick(v->titleBar()->findChild<QToolButton *>(QStringLiteral("downloadButton")), Qt::LeftButton);
        // Pressing Download without an address does nothing at all: the opener is not reached, and
        // no snack bar complains.
        QVERIFY(opened.isEmpty());
        QVERIFY(!SnackBar::current(v));
        QCOMPARE(h->backend().requests().size(), 0);
    }

    void imageLoadsAfterRetryAndIsCached()
    {
        h->backend().onPath(kImagePath, FakeBackend::json("down", 503));
        auto *v = new ImagePreviewViewer(QStringLiteral("photo.png"), imageUrl());
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == ImagePreviewViewer::Status::Failed; }));
        QVERIFY(showsText(v, QStringLiteral("Failed to load image")));
        QVERIFY(showsText(v, QStringLiteral("The server answered with status 503 (Service Unavailable).")));
        QVERIFY(findButton(v, QStringLiteral("Retry")));
        screenshot(h->window(), QStringLiteral("image_failed"));
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, makePng(1600, 900), "image/png"});
        QVERIFY(clickButton(v, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return v->status() == ImagePreviewViewer::Status::Ready; }));
        QCOMPARE(v->imageView()->image().size(), QSize(1600, 900));
        // Two requests: the one answered with 503 and the retry. The count has to stay at 2
        // further down, when a second page shows the same address.
        QCOMPARE(requestsTo(h->backend(), kImagePath), 2);
        screenshot(h->window(), QStringLiteral("image_ready"));

        // Another page with the same address: from the cache, also after this run's memory is gone.
        ImageCache::instance().clearMemory();
        auto *again = new ImagePreviewViewer(QStringLiteral("photo.png"), imageUrl());
        h->show(again);
        QVERIFY(waitUntil([&] { return again->status() == ImagePreviewViewer::Status::Ready; }));
        QCOMPARE(requestsTo(h->backend(), kImagePath), 2);
        QDir disk(ImageCache::instance().diskFolder());
        // Proves that the cache folder lies inside the temporary folder, as set up in
        // initTestCase, before its files are counted.
        QVERIFY(disk.absolutePath().startsWith(tmp.path()));
        QCOMPARE(disk.entryList(QDir::Files).size(), 1);
    }

    // Many pictures of one address (a list of cards) ask the server once; an
    // asker that is gone by the answer gets nothing, the others get the image.
    void manyAskersOneRequest()
    {
        FakeBackend::Reply slow{200, makePng(30, 20), "image/png"};
        slow.delayMs = 200;
        h->backend().onPath(kImagePath, slow);
        QList<QSize> got;
        auto *gone = new QObject;
        QObject keep;
        for (int i = 0; i < 3; ++i)
            ImageCache::instance().fetch(imageUrl(), &keep, [&got](const QImage &img) { got << img.size(); });
        ImageCache::instance().fetch(imageUrl(), gone, [&got](const QImage &) { got << QSize(-1, -1); });
        // Removed while the answer is still 200 ms away. Its callback would add a size of -1 x -1,
        // which the comparison below would catch.
        delete gone;
        QVERIFY(waitUntil([&] { return got.size() == 3; }));
        // A little more time after the third answer, so that a stray fourth one would be in the
        // list before it is compared.
        QTest::qWait(50);
        QCOMPARE(got, QList<QSize>(3, QSize(30, 20)));
        QCOMPARE(requestsTo(h->backend(), kImagePath), 1);
        // A failure reaches every asker too and is not remembered.
        ImageCache::instance().clearAll();
        h->backend().onPath(kImagePath, FakeBackend::Reply{500, QByteArray("no"), "text/plain"});
        got.clear();
        for (int i = 0; i < 2; ++i)
            ImageCache::instance().fetch(imageUrl(), &keep, [&got](const QImage &img) { got << img.size(); });
        QVERIFY(waitUntil([&] { return got.size() == 2; }));
        QCOMPARE(got, QList<QSize>(2, QSize(0, 0))); // a null image
        // The server's count was not reset in between: one request for the picture above and one
        // shared by these two askers. Since clearAll() emptied the cache, the failure could not be
        // hidden by the earlier picture.
        QCOMPARE(requestsTo(h->backend(), kImagePath), 2);
    }

    // A picture kept on disk by an earlier run is read once for all its askers,
    // without the server; one let go of while it was read is delivered but not
    // kept; a damaged entry is dropped and the server asked again.
    void diskEntriesComeBackAsked()
    {
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, makePng(64, 48), "image/png"});
        ImageCache &cache = ImageCache::instance();
        QObject keep;
        QList<QSize> got;
        cache.fetch(imageUrl(), &keep, [&got](const QImage &img) { got << img.size(); });
        QVERIFY(waitUntil([&] { return got.size() == 1; }));
        QCOMPARE(requestsTo(h->backend(), kImagePath), 1);
        // init() emptied the folder and one picture was fetched, so the first file listed is that
        // picture's entry.
        const QString entry = QDir(cache.diskFolder()).filePath(QDir(cache.diskFolder()).entryList(QDir::Files).value(0));
        QVERIFY(QFileInfo(entry).isFile());

        // Forgets the pictures in memory but leaves the disk alone, which puts the cache in the
        // state of a freshly started client.
        cache.clearMemory();
        got.clear();
        for (int i = 0; i < 2; ++i)
            cache.fetch(imageUrl(), &keep, [&got](const QImage &img) { got << img.size(); });
        QVERIFY(got.isEmpty()); // never inside the call
        QVERIFY(waitUntil([&] { return got.size() == 2; }));
        QCOMPARE(got, QList<QSize>(2, QSize(64, 48)));
        QCOMPARE(requestsTo(h->backend(), kImagePath), 1);
        // A picture read from disk goes back into memory, so the next asker needs neither disk nor
        // server.
        QCOMPARE(cache.inMemory(QUrl(imageUrl())).size(), QSize(64, 48));

        cache.clearMemory();
        got.clear();
        cache.fetch(imageUrl(), &keep, [&got](const QImage &img) { got << img.size(); });
        cache.clearMemory(); // e.g. the user signed out while it was read
        QVERIFY(waitUntil([&] { return got.size() == 1; }));
        QCOMPARE(got.value(0), QSize(64, 48));
        QVERIFY(cache.inMemory(QUrl(imageUrl())).isNull());

        // Memory is empty after the step before, so the next fetch has to go to this file. With
        // the picture still in memory the damage would go unnoticed.
        QFile damaged(entry);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a picture");
        damaged.close();
        got.clear();
        cache.fetch(imageUrl(), &keep, [&got](const QImage &img) { got << img.size(); });
        QVERIFY(waitUntil([&] { return got.size() == 1; }));
        QCOMPARE(got.value(0), QSize(64, 48));
        QCOMPARE(requestsTo(h->backend(), kImagePath), 2);
        // The picture is read from the file's content; had the damaged text stayed, it would come
        // out null.
        QVERIFY(!QImage(entry).isNull()); // replaced by the server's picture
    }

    // The user's pictures are theirs alone: the folder 0700 (also one an
    // older version left open), each file 0600 whatever the mask.
    void cachedPicturesArePrivate()
    {
        ImageCache &cache = ImageCache::instance();
        QVERIFY(QDir().mkpath(cache.diskFolder()));
        // Qt writes permissions as hex digits for owner, user, group and others, so 0x7755 means
        // mode 0755: open for others to read, and the cache has to close it.
        QVERIFY(QFile::setPermissions(cache.diskFolder(), QFileDevice::Permissions(0x7755)));
        // The client's own cache folder (<cache>/Orvane) is private too, not only its pictures.
        const QString own = QFileInfo(cache.diskFolder()).absolutePath();
        QVERIFY(QFile::setPermissions(own, QFileDevice::Permissions(0x7755)));
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, makePng(32, 32), "image/png"});
        // With a mask of 0 nothing is taken away from the mode a file is created with, so 0600 can
        // come only from the cache itself.
        const mode_t oldMask = ::umask(0);
        QObject keep;
        bool got = false;
        cache.fetch(imageUrl(), &keep, [&got](const QImage &) { got = true; });
        // The outcome is kept in a variable and checked after the mask is back. A QVERIFY here
        // would leave the function on failure with mask 0 still set for the whole process.
        const bool answered = waitUntil([&] { return got && !QDir(cache.diskFolder()).entryList(QDir::Files).isEmpty(); });
        ::umask(oldMask);
        QVERIFY(answered);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(cache.diskFolder()).constData(), &st), 0);
        // The mask 0777 drops the bits for the file's type and leaves the permissions.
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QCOMPARE(::stat(QFile::encodeName(own).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        // Hidden files are listed too, so a temporary file left over from writing would make the
        // count more than 1.
        const QStringList files = QDir(cache.diskFolder()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        QCOMPARE(::stat(QFile::encodeName(QDir(cache.diskFolder()).filePath(files.first())).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    // The disk keeps at most its size bound (the oldest pictures go first) of
    // pictures younger than its age bound (an older one is asked for again).
    void diskCacheKeepsToItsBounds()
    {
        ImageCache &cache = ImageCache::instance();
        const QByteArray png = makePng(200, 200);
        QStringList urls;
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("bound-%1.png").arg(i);
            h->backend().onPath(QStringLiteral("/orvane-new/media/backend/images/slabreport/") + name, FakeBackend::Reply{200, png, "image/png"});
            urls << Settings::instance().mediaUrl(QStringLiteral("images/slabreport"), name).toString();
        }
        // Room for exactly three of the equal pictures: the fourth must push out one, and only
        // one.
        cache.setDiskBounds(3 * png.size(), ImageCache::defaultMaxAgeSeconds);
        QObject keep;
        // Waits for one picture and tells whether the answer came at all; whether it came from
        // disk or server is read from networkFetches().
        auto fetchOne = [&](const QString &url) {
            bool got = false;
            cache.fetch(url, &keep, [&got](const QImage &) { got = true; });
            return waitUntil([&] { return got; });
        };
        QDir disk(cache.diskFolder());
        // Works out the file name as the cache does, the SHA-256 of the encoded address in hex. If
        // the cache names its files differently, the wait for the entry below fails.
        auto entryOf = [&](const QString &url) {
            return disk.filePath(QString::fromLatin1(QCryptographicHash::hash(QUrl(url).toEncoded(), QCryptographicHash::Sha256).toHex()));
        };
        for (int i = 0; i < 4; ++i) {
            QVERIFY(fetchOne(urls[i]));
            // Each picture is on the disk before the next one comes, ten seconds younger than the one before.
            QVERIFY(waitUntil([&] { return QFileInfo::exists(entryOf(urls[i])); }));
            QFile f(entryOf(urls[i]));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The times are set by hand to 100, 90, 80 and 70 seconds ago, because files written
            // moments apart might not differ enough. Picture 0 is thus clearly the oldest when
            // picture 3 needs room.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-100 + 10 * i), QFileDevice::FileModificationTime));
        }
        QVERIFY(!QFileInfo::exists(entryOf(urls[0])));
        QCOMPARE(disk.entryList(QDir::Files).size(), 3);
        qint64 total = 0;
        for (const QFileInfo &info : disk.entryInfoList(QDir::Files))
            total += info.size();
        QVERIFY(total <= 3 * png.size());
        // The first picture went: it comes from the server again; the last did not.
        cache.clearMemory();
        // The fetch counter runs on across tests, so the difference counts: picture 3 adds
        // nothing, as it comes from disk, and picture 0 adds one.
        const int before = cache.networkFetches();
        QVERIFY(fetchOne(urls[3]));
        QCOMPARE(cache.networkFetches(), before);
        QVERIFY(fetchOne(urls[0]));
        QCOMPARE(cache.networkFetches(), before + 1);

        // A picture older than the age bound is asked for again, and replaced.
        cache.setDiskBounds(ImageCache::defaultDiskLimit, 3600);
        // Every entry is set two hours back against a bound of one hour. Picture 3, served from
        // disk a moment ago, now has to come from the server, which makes the second fetch since
        // the count was taken.
        for (const QFileInfo &info : disk.entryInfoList(QDir::Files)) {
            QFile f(info.filePath());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600), QFileDevice::FileModificationTime));
        }
        cache.clearMemory();
        QVERIFY(fetchOne(urls[3]));
        QCOMPARE(cache.networkFetches(), before + 2);
        // The cache is shared by all tests, and clearAll() in init() is there for pictures, so the
        // bounds are put back here.
        cache.setDiskBounds(ImageCache::defaultDiskLimit, ImageCache::defaultMaxAgeSeconds);
    }

    // A sign-out takes every picture with it, also one still on its way.
    void signOutClearsTheCache()
    {
        ImageCache &cache = ImageCache::instance();
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, makePng(40, 30), "image/png"});
        QObject keep;
        bool got = false;
        cache.fetch(imageUrl(), &keep, [&got](const QImage &) { got = true; });
        // Waits for the disk entry as well as the answer, because the file may be written later.
        // Without it the empty folder after the sign-out would prove nothing.
        QVERIFY(waitUntil([&] { return got && !QDir(cache.diskFolder()).entryList(QDir::Files).isEmpty(); }));
        FakeBackend::Reply slow{200, makePng(50, 50), "image/png"};
        slow.delayMs = 300;
        const QString late = QStringLiteral("/orvane-new/media/backend/images/slabreport/late.png");
        h->backend().onPath(late, slow);
        const QString lateUrl = Settings::instance().mediaUrl(QStringLiteral("images/slabreport"), QStringLiteral("late.png")).toString();
        bool lateGot = false;
        cache.fetch(lateUrl, &keep, [&lateGot](const QImage &) { lateGot = true; });
        // Sent by hand, with one picture stored and another 300 ms from its answer. The checks
        // right below do not wait, so memory and disk must be empty by the time the signal
        // returns.
        Q_EMIT SessionSignals::instance().signedOut();
        QVERIFY(cache.inMemory(QUrl(imageUrl())).isNull());
        QVERIFY(QDir(cache.diskFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(waitUntil([&] { return lateGot; }));
        // What was asked for before the sign-out is delivered, not kept.
        QTest::qWait(100);
        // Asked again after the late answer and some time for a write: a picture requested before
        // the sign-out must not bring the folder or the memory back to life.
        QVERIFY(QDir(cache.diskFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(cache.inMemory(QUrl(lateUrl)).isNull());
    }

    void imageFitsAndZooms()
    {
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, makePng(2000, 500), "image/png"});
        auto *v = new ImagePreviewViewer(QStringLiteral("photo.png"), imageUrl());
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == ImagePreviewViewer::Status::Ready; }));
        ZoomImageView *view = v->imageView();
        QCoreApplication::processEvents();
        // Contain: the whole picture inside the view.
        const QRect shown = view->mapFromScene(view->sceneRect()).boundingRect();
        QVERIFY(shown.width() <= view->viewport()->width() + 2);
        QVERIFY(shown.height() <= view->viewport()->height() + 2);
        QVERIFY(qAbs(shown.width() - view->viewport()->width()) <= 2); // wide image: fits the width
        const qreal fit = view->scaleFactor();
        view->zoomBy(2.0);
        // Slightly less than the factor of 2 asked for, so small rounding does not fail the test.
        QVERIFY(view->scaleFactor() > fit * 1.9);
        QVERIFY(!view->isFitted());
        // A double click is the way back from any zoom: it fits the picture again, at the same
        // scale as when it was opened.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
        QVERIFY(view->isFitted());
        QCOMPARE(view->scaleFactor(), fit);
        view->zoomBy(0.01); // never smaller than the fitted picture
        QVERIFY(view->scaleFactor() >= fit - 1e-9);
    }

    void imageShimmersWhileLoading()
    {
        FakeBackend::Reply slow{200, makePng(40, 40), "image/png"};
        slow.delayMs = 400;
        h->backend().onPath(kImagePath, slow);
        auto *v = new ImagePreviewViewer(QStringLiteral("photo.png"), imageUrl());
        h->show(v);
        // The reply is held back 400 ms, so the page is still loading here and the placeholder can
        // be examined.
        QCOMPARE(v->status(), ImagePreviewViewer::Status::Loading);
        auto *shimmer = v->findChild<Shimmer *>();
        QVERIFY(shimmer && shimmer->isVisible());
        QCOMPARE(shimmer->height(), 300);
        QVERIFY(shimmer->width() > 1200);
        screenshot(h->window(), QStringLiteral("image_loading"));
        QVERIFY(waitUntil([&] { return v->status() == ImagePreviewViewer::Status::Ready; }));
        QVERIFY(!shimmer->isVisible());
    }

    // Server pictures are read by the format their first bytes name: an SVG
    // that refers to anything outside itself (a picture of this computer by
    // its path, a file: address, an entity) is not drawn, whatever type it
    // comes under; PNG, JPEG and an SVG that refers only to itself are.
    void outsidePicturesAreRasterOnly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("drawn");
        // A real red picture is saved on this computer for the SVG rows to point at. A reference
        // that was followed would therefore find something to draw, and a refusal cannot be
        // mistaken for a missing file.
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString local = tmp.filePath(QStringLiteral("local.png"));
        red.save(local);
        const QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                              "width=\"64\" height=\"48\"><image xlink:href=\"%1\" width=\"64\" height=\"48\"/></svg>")
                                   .arg(local).toUtf8();
        QByteArray jpeg;
        {
            QBuffer b(&jpeg);
            b.open(QIODevice::WriteOnly);
            red.save(&b, "JPEG");
        }
        // The same SVG under two types: the type the server names must not open a way in.
        QTest::newRow("svg as image/svg+xml") << svg << QByteArray("image/svg+xml") << false;
        QTest::newRow("svg as image/png") << svg << QByteArray("image/png") << false;
        // Blank lines in front move the tag away from the first bytes, so a test for "<svg" at the
        // very start would miss it.
        QTest::newRow("svg after a blank line") << QByteArray("\n\n") + svg << QByteArray("image/png") << false;
        const QString open = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                            "width=\"64\" height=\"48\">");
        QTest::newRow("svg using a local file")
            << (open + QStringLiteral("<use xlink:href=\"%1#x\"/></svg>").arg(QUrl::fromLocalFile(local).toString())).toUtf8()
            << QByteArray("image/svg+xml") << false;
        QTest::newRow("svg filled from a local file")
            << (open + QStringLiteral("<rect width=\"64\" height=\"48\" style=\"fill:url('%1')\"/></svg>").arg(local)).toUtf8()
            << QByteArray("image/svg+xml") << false;
        QTest::newRow("svg with an entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") + open.toUtf8() +
                   "<text>&x;</text></svg>"
            << QByteArray("image/svg+xml") << false;
        // Not even one that refers only to itself: outside pictures are raster.
        QTest::newRow("svg that refers only to itself")
            << (open + QStringLiteral("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/></linearGradient></defs>"
                                      "<rect width=\"64\" height=\"48\" fill=\"url(#g)\"/></svg>")).toUtf8()
            << QByteArray("image/svg+xml") << false;
        QTest::newRow("png") << makePng(64, 48) << QByteArray("image/png") << true;
        QTest::newRow("jpeg") << jpeg << QByteArray("image/jpeg") << true;
        // The reverse case: a type that says nothing about pictures does not keep a good JPEG from
        // being drawn, because the bytes decide.
        QTest::newRow("jpeg as application/octet-stream") << jpeg << QByteArray("application/octet-stream") << true;
    }
    void outsidePicturesAreRasterOnly()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(bool, drawn);
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, body, type});
        auto *v = new ImagePreviewViewer(QStringLiteral("photo.png"), imageUrl());
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() != ImagePreviewViewer::Status::Loading; }));
        // Compared as two yes-or-no values, so one line serves both the rows that must be drawn
        // and those that must fail.
        QCOMPARE(v->status() == ImagePreviewViewer::Status::Ready, drawn);
        if (drawn)
            QCOMPARE(v->imageView()->image().size(), QSize(64, 48));
        // Nothing refused is kept on disk.
        QCOMPARE(QDir(ImageCache::instance().diskFolder()).entryList(QDir::Files).size(), drawn ? 1 : 0);
    }

    // A picture is fetched by the rules of every outside download: an address
    // with a user name and password in it is not asked for.
    void pictureAddressesWithCredentialsAreNotFetched()
    {
        QUrl url(imageUrl());
        url.setUserInfo(QStringLiteral("user:secret"));
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, makePng(10, 10), "image/png"});
        QVERIFY(fetched(url).isNull());
        // The null image alone could also mean a failed download; zero requests show that the
        // address was turned down before the server was asked. The plain address below then loads
        // from the same reply.
        QCOMPARE(requestsTo(h->backend(), kImagePath), 0);
        QVERIFY(!fetched(QUrl(imageUrl())).isNull());
        QCOMPARE(requestsTo(h->backend(), kImagePath), 1);
    }

    // A picture is decoded no larger than it is ever shown and within a pixel
    // bound judged before decoding; one above the memory's limit is delivered
    // without pushing the other pictures out.
    void picturesHaveAPixelBound()
    {
        ImageCache &cache = ImageCache::instance();
        // 11000 x 11000 in a few kilobytes: refused before a pixel is decoded.
        const QByteArray giant = bigPng(11000, 11000);
        // Guards the point of the test: the file must be small, so that a limit on the download's
        // size could not be what stops it.
        QVERIFY(giant.size() < 400 * 1024);
        // 6000 x 3000: decoded scaled to the largest size a view shows.
        const QByteArray large = bigPng(6000, 3000);
        h->backend().onPath(QStringLiteral("/media/giant.png"), FakeBackend::Reply{200, giant, "image/png"});
        h->backend().onPath(QStringLiteral("/media/large.png"), FakeBackend::Reply{200, large, "image/png"});
        h->backend().onPath(QStringLiteral("/media/a.png"), FakeBackend::Reply{200, makePng(300, 300), "image/png"});
        h->backend().onPath(QStringLiteral("/media/b.png"), FakeBackend::Reply{200, makePng(300, 300), "image/png"});
        const QString base = h->backend().baseUrl();
        const QUrl a(base + QStringLiteral("/media/a.png")), b(base + QStringLiteral("/media/b.png"));
        // Two ordinary pictures go into memory first, so that it can be checked below that the
        // refused giant did not push them out.
        QVERIFY(!fetched(a).isNull());
        QVERIFY(!fetched(b).isNull());
        QVERIFY(fetched(QUrl(base + QStringLiteral("/media/giant.png"))).isNull());
        QVERIFY(!cache.inMemory(a).isNull());
        QVERIFY(!cache.inMemory(b).isNull());
        const QImage scaled = fetched(QUrl(base + QStringLiteral("/media/large.png")));
        // The longer side is brought down to the largest size shown and the other follows in
        // proportion, so 6000 x 3000 keeps its 2 to 1 shape.
        QCOMPARE(scaled.size(), QSize(OutsidePicture::maxShownSide, OutsidePicture::maxShownSide / 2));

        // A memory of 800 KB: the two small pictures fit, the large one does not and is not kept.
        QVERIFY(scaled.sizeInBytes() > 800 * 1000);
        cache.clearMemory();
        // At four bytes a pixel a 300 x 300 picture takes 360,000 bytes, so both need 720,000 and
        // stay under the 800,000 allowed, while the large one alone is above it.
        cache.setMemoryLimit(800 * 1000);
        QVERIFY(!fetched(a).isNull());
        QVERIFY(!fetched(b).isNull());
        // The asker gets the picture in full size even though it is too big to keep; the limit
        // governs what stays in memory, not what is delivered.
        QCOMPARE(fetched(QUrl(base + QStringLiteral("/media/large.png"))).size(), scaled.size());
        QVERIFY(cache.inMemory(QUrl(base + QStringLiteral("/media/large.png"))).isNull());
        QVERIFY(!cache.inMemory(a).isNull());
        QVERIFY(!cache.inMemory(b).isNull());
        // Put back for the tests that follow, which share this cache.
        cache.setMemoryLimit(ImageCache::defaultMemoryLimit);
    }

    void notAnImage()
    {
        h->backend().onPath(kImagePath, FakeBackend::Reply{200, QByteArray("this is text"), "image/png"});
        auto *v = new ImagePreviewViewer(QStringLiteral("photo.png"), imageUrl());
        h->show(v);
        QVERIFY(waitUntil([&] { return v->status() == ImagePreviewViewer::Status::Failed; }));
        // The reply claimed to be a PNG with status 200, so it was the content that was found
        // wanting; a kept entry would make the failure last beyond this answer.
        QVERIFY(QDir(ImageCache::instance().diskFolder()).entryList(QDir::Files).isEmpty()); // failures are not cached
    }

    void imageDownload_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("openerSays");
        QTest::addColumn<bool>("said");
        // An empty address here stands for the ordinary picture address, which the test fills in
        // itself together with a good reply.
        QTest::newRow("opened") << QString() << true << false;
        QTest::newRow("launcher cannot open it") << QString() << false << true;
        // The handler would say yes, yet a message is expected: this address is refused before the
        // handler is asked.
        QTest::newRow("address the opener refuses") << QStringLiteral("javascript:alert(1)") << true << true;
    }
    void imageDownload()
    {
        QFETCH(QString, url);
        QFETCH(bool, openerSays);
        QFETCH(bool, said);
        if (url.isEmpty()) {
            url = imageUrl();
            h->backend().onPath(kImagePath, FakeBackend::Reply{200, makePng(50, 50), "image/png"});
        }
        openerAnswer = openerSays;
        auto *v = new ImagePreviewViewer(QStringLiteral("photo.png"), url);
        h->show(v);
        // Any end of loading will do. The picture loads in the first two rows and cannot in the
        // third, and Download has to work the same way in each.
        QVERIFY(waitUntil([&] { return v->status() != ImagePreviewViewer::Status::Loading; }));
        const auto before = v->status();
        QTest::mouseClick(v->titleBar()->findChild<QToolButton *>(QStringLiteral("downloadButton")), Qt::LeftButton);
        // The page's own snack bar says it, not the opener's alert.
        QVERIFY(noAlertOpen());
        if (said) {
            QVERIFY(waitUntil([&] { return SnackBar::current(v) != nullptr; }));
            QCOMPARE(SnackBar::current(v)->text(), QStringLiteral("Could not launch download link"));
            QVERIFY(SnackBar::current(v)->isVisible());
        } else {
            QVERIFY(!SnackBar::current(v));
        }
        // A launcher that fails has still been given the address, so the first two rows both
        // expect one entry; only the refused address leaves the list empty.
        if (url.startsWith(QLatin1String("http")))
            QCOMPARE(opened, QList<QUrl>{QUrl(url)});
        else
            QVERIFY(opened.isEmpty());
        QCOMPARE(v->status(), before); // nothing else changes
        QCOMPARE(Navigator::instance().current(), v);
    }
};

ORVANE_TEST_MAIN(TstViewers)
#include "tst_viewers.moc"
