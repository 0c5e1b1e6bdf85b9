// The shared document pieces: how a document opens (DocumentOpener).

#include "TestMain.h"
#include "UiTestUtil.h"

#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/Seams.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

Q_DECLARE_METATYPE(orvane::ui::DocumentKind)

class TstDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    QTemporaryDir dir;
    QList<QUrl> desktop;
    QList<DocumentOpener::Opened> seen;

    QWidget *top() const { return Navigator::instance().current(); }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        QVERIFY(dir.isValid());
        SystemOpener::setHandler([this](const QUrl &u) {
            desktop.append(u);
            return true;
        });
        DocumentOpener::setObserver([this](const DocumentOpener::Opened &o) { seen.append(o); });
    }
    void cleanupTestCase()
    {
        SystemOpener::setHandler({});
        DocumentOpener::setObserver({});
    }
    void init()
    {
        h->reset();
        h->show(new QLabel(QStringLiteral("screen")));
        desktop.clear();
        seen.clear();
    }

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
        QTest::addColumn<QString>("file");
        QTest::addColumn<DocumentKind>("kind");
        QTest::newRow("pdf") << "beam layout.pdf" << DocumentKind::Pdf;
        QTest::newRow("capital pdf") << "BEAM.PDF" << DocumentKind::Pdf;
        QTest::newRow("picture") << "site.png" << DocumentKind::Image;
        QTest::newRow("capital video") << "POUR.MP4" << DocumentKind::Video;
    }
    void opensByTheAddress()
    {
        QFETCH(QString, file);
        QFETCH(DocumentKind, kind);
        QWidget *screen = top();
        const QUrl address = Settings::instance().mediaUrl(QStringLiteral("images/slab-check-document"), file);
        bool closed = false;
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
            QCOMPARE(QUrl(pdf->url()), address);
            QCOMPARE(pdf->title(), QStringLiteral("Title"));
            QVERIFY(!pdf->isFile());
        } else {
            auto *image = qobject_cast<ImagePreviewViewer *>(page);
            QVERIFY(image);
            QCOMPARE(QUrl(image->url()), address);
        }
        Navigator::instance().pop();
        QVERIFY(closed);
        QCOMPARE(top(), screen);
    }

    // The caller's kind wins over the name (lists whose entries are all PDFs).
    void theCallersKind()
    {
        const QUrl address(QStringLiteral("http://127.0.0.1:1/media/tenant/consent.jpg"));
        QVERIFY(qobject_cast<PdfViewer *>(DocumentOpener::open(DocumentKind::Pdf, QStringLiteral("consent.jpg"), address)));
        QVERIFY(qobject_cast<ImagePreviewViewer *>(DocumentOpener::open(DocumentKind::Image, QString(), QUrl())));
        QCOMPARE(qobject_cast<ImagePreviewViewer *>(top())->status(), ImagePreviewViewer::Status::NoAddress);
        QVERIFY(desktop.isEmpty());
    }

    // A video address that is not http(s) is refused, not handed to the desktop.
    void refusedVideo()
    {
        SystemOpener::setHandler({}); // the real opener's check
        QVERIFY(!DocumentOpener::openVideo(QUrl(QStringLiteral("file:///etc/passwd.mp4"))));
        QVERIFY(!DocumentOpener::openVideo(QUrl(QStringLiteral("javascript:alert(1)"))));
        SystemOpener::setHandler([this](const QUrl &u) {
            desktop.append(u);
            return true;
        });
    }

    // A picked local PDF opens from the file; other local kinds open nothing.
    void localFiles()
    {
        const QString pdf = dir.filePath(QStringLiteral("Cube Test.PDF"));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
        f.close();
        auto *page = qobject_cast<PdfViewer *>(DocumentOpener::openLocal(QStringLiteral("Cube Test.PDF"), pdf));
        QVERIFY(page);
        QVERIFY(page->isFile());
        QCOMPARE(page->url(), pdf);
        QCOMPARE(seen.last().localPath, pdf);
        QCOMPARE(seen.last().address, QUrl::fromLocalFile(pdf));
        Navigator::instance().pop();
        QVERIFY(!DocumentOpener::openLocal(QStringLiteral("a.png"), dir.filePath(QStringLiteral("a.png"))));
        QVERIFY(!DocumentOpener::openLocal(QStringLiteral("nothing"), QString()));
        QCOMPARE(Navigator::instance().depth(), 1);
        QVERIFY(desktop.isEmpty());
    }
};

ORVANE_TEST_MAIN(TstDocuments)
#include "tst_documents.moc"
