/*
 * Drives the revisions page of one drawing against a fake backend and checks what it requests,
 * which rows it lets open, and where a tapped file goes. Small builders assemble the JSON answers,
 * open() registers one before the page is shown, and the tests then wait for request counts or row
 * widgets before they look at the page. The harness and the list of URLs handed to the system are
 * shared by all tests, so init() resets both. The last test needs no page: it loads the demo
 * drawings from disk.
 */
#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/Seams.h"

#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPdfDocument>
#include <QTest>

using namespace orvane;
using namespace orvane::rcc;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
const QString kRcc = QStringLiteral("ws-project-rcc-slab-details-new");
const QString kMasonry = QStringLiteral("ws-project-masonry-details-new");

// Builds one entry of the drawings array by joining strings, without JSON escaping, so names and
// file names must not contain quotes or backslashes. The PDF remark is fixed text and the DWG
// remark is a JSON null.
QByteArray revision(const QString &name, const QStringList &pdf, const QStringList &dwg)
{
    auto files = [](const QStringList &names) -> QByteArray {
        QByteArray a = "[";
        // The comma goes before an entry, from the second one on, so an empty list stays "[]" and
        // two names give two objects with one comma between them.
        for (int i = 0; i < names.size(); ++i)
            a += (i ? "," : "") + QByteArray("{\"slab_drawing_img_name\":\"") + names.at(i).toUtf8()
                + "\",\"drawing_date\":\"12 Mar 2024\"}";
        return a + "]";
    };
    return "{\"name\":\"" + name.toUtf8() + "\",\"pdf_remark\":\"Issued for construction\",\"dwg_remark\":null,\"pdf\":"
        + files(pdf) + ",\"dwg\":" + files(dwg) + "}";
}

// A null flag leaves drawing_flag out of the answer altogether, whereas "0" or "1" is sent as a
// string. Callers that pass {} for the flag therefore test the missing field, not an empty one.
Reply answer(const QList<QByteArray> &revisions, const QByteArray &flag)
{
    QByteArray list = "[";
    for (int i = 0; i < revisions.size(); ++i)
        list += (i ? "," : "") + revisions.at(i);
    list += "]";
    QByteArray extra = "\"drawings\":" + list;
    if (!flag.isNull())
        extra += ",\"drawing_flag\":\"" + flag + "\"";
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), extra);
}

// The four ids differ from one another (42, 7, 31, 100), so a request that mixes them up fails the
// field checks. Only the type varies between tests.
RevisionRccStructerView::Arguments args(const QString &type)
{
    RevisionRccStructerView::Arguments a;
    a.projectId = QStringLiteral("42");
    a.towerId = QStringLiteral("7");
    a.projectName = QStringLiteral("Green Park");
    a.title = QStringLiteral("Slab 1 - BEAM LAYOUT");
    a.type = type;
    a.drawingId = QStringLiteral("31");
    a.itemId = QStringLiteral("100");
    return a;
}

// How a file was shown.
enum class Shown { Pdf, System };

struct Seen {
    Shown kind;
    QString title;
    QUrl url;
};

// Clicks near the top left corner, not in the centre as mouseClick does by default, then runs the
// pending events so that callers can look at the result at once.
void tapRevision(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, 8));
    QCoreApplication::processEvents();
}
} // namespace

class TstRevisions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void requestPerType_data();
    void requestPerType();
    void openness_data();
    void openness();
    void openingFiles_data();
    void openingFiles();
    void failuresLeaveAnEmptyPage_data();
    void failuresLeaveAnEmptyPage();
    void demoDrawingsAreReadable();

private:
    RevisionRccStructerView *open(const QString &type, const Reply &reply, const QString &op = kRcc);
    std::unique_ptr<ScreenHarness> m_h;
    QList<Seen> m_seen;
};

void TstRevisions::init()
{
    // The harness is built for the first test and kept for the later ones; reset() then runs
    // before each test, the first included.
    if (!m_h)
        m_h = std::make_unique<ScreenHarness>();
    m_h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_seen.clear();
    // The real viewer pages open; the system's handler is watched instead of run.
    ui::SystemOpener::setHandler([this](const QUrl &u) {
        m_seen.append({Shown::System, QString(), u});
        return true;
    });
}

// The reply is registered before the page exists, so that the page's first request already finds
// it. The op must be the one the page picks for this type; otherwise the reply is never used.
RevisionRccStructerView *TstRevisions::open(const QString &type, const Reply &reply, const QString &op)
{
    m_h->backend().on(op, reply);
    auto *v = new RevisionRccStructerView(args(type));
    m_h->show(v);
    return v;
}

void TstRevisions::requestPerType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("idField");
    QTest::newRow("rcc") << "RCC" << kRcc << "slab_id";
    QTest::newRow("masonry") << "MASONRY" << kMasonry << "masnory_id";
    QTest::newRow("lower-case rcc is not RCC") << "rcc" << kMasonry << "masnory_id";
}

void TstRevisions::requestPerType()
{
    QFETCH(QString, type);
    QFETCH(QString, op);
    QFETCH(QString, idField);
    RevisionRccStructerView *v = open(type, answer({}, {}), op);
    QVERIFY(m_h->backend().waitFor(op, 1));
    const auto req = m_h->backend().last(op);
    // Compares the first five fields by name and order; fields after them are not looked at.
    QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{idField, "drawing_id", "user_id", "towar_id", "project_id"}));
    QCOMPARE(req.field(idField), QStringLiteral("100"));
    QCOMPARE(req.field("drawing_id"), QStringLiteral("31"));
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    // The title joins project name and drawing title with " - " and puts it all in capitals:
    // "Green Park" becomes "GREEN PARK".
    QCOMPARE(v->title(), QStringLiteral("GREEN PARK - SLAB 1 - BEAM LAYOUT"));
    // A second request can't be waited for when none should come, so the test gives it 100 ms to
    // show up before it counts.
    QTest::qWait(100);
    QCOMPARE(m_h->backend().count(op), 1); // once, no refresh
}

// The list has one value per revision, in the order of the answer R0, R1, R2. With flag "0" only
// R2, the newest position in the list, may be opened.
void TstRevisions::openness_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QList<bool>>("open");
    QTest::newRow("flag 0: only the last") << QByteArray("0") << QList<bool>{false, false, true};
    QTest::newRow("flag missing: all") << QByteArray() << QList<bool>{true, true, true};
    QTest::newRow("flag 1: all") << QByteArray("1") << QList<bool>{true, true, true};
}

void TstRevisions::openness()
{
    QFETCH(QByteArray, flag);
    QFETCH(QList<bool>, open);
    // The fetched column named open hides the member function of that name, hence the explicit
    // this->.
    RevisionRccStructerView *v = this->open(QStringLiteral("RCC"),
                                            answer({revision("R0", {"r0.pdf"}, {"r0.dwg"}), revision("R1", {"r1.pdf"}, {}),
                                                    revision("R2", {"r2.pdf"}, {"r2a.dwg", "r2b.dwg"})},
                                                   flag));
    QVERIFY(waitUntil([&] { return v->findChildren<QWidget *>(QStringLiteral("revisionRow")).size() == 3; }));
    const auto rows = v->findChildren<QWidget *>(QStringLiteral("revisionRow"));
    for (int i = 0; i < 3; ++i) {
        QWidget *row = rows.at(i);
        QCOMPARE(row->property("revisionOpen").toBool(), open.at(i));
        auto *fx = qobject_cast<QGraphicsOpacityEffect *>(row->graphicsEffect());
        // A row without an opacity effect counts as fully opaque, so an open row may either have
        // no effect or one at 1.0. A closed row must be dimmed to 0.2.
        QCOMPARE(fx ? fx->opacity() : 1.0, open.at(i) ? 1.0 : 0.2);
        tapRevision(row);
        const int files = row->findChildren<QWidget *>(QStringLiteral("fileLine")).size();
        // Open rows show their PDF and DWG files together: R0 has 1 + 1 = 2, R1 has 1 + 0 = 1, R2
        // has 1 + 2 = 3. A closed row still shows none after the tap.
        const int expected = open.at(i) ? (i == 2 ? 3 : (i == 0 ? 2 : 1)) : 0;
        QCOMPARE(files, expected);
    }
    // Files list the PDF entries first, then the DWG entries.
    const auto lines = rows.at(2)->findChildren<QWidget *>(QStringLiteral("fileLine"));
    // R2 has one PDF and two DWG files, so index 0 is the PDF and index 2 the second DWG.
    QCOMPARE(lines.at(0)->property("fileName").toString(), QStringLiteral("r2.pdf"));
    QCOMPARE(lines.at(2)->property("fileName").toString(), QStringLiteral("r2b.dwg"));
    QVERIFY(showsText(rows.at(2), QStringLiteral("Pdf Remark : ")));
    QVERIFY(showsText(rows.at(2), QStringLiteral("Issued for construction")));
    if (flag == "0")
        screenshot(m_h->window(), QStringLiteral("rcc_revisions"));
    tapRevision(rows.at(2)); // collapses
    QCOMPARE(rows.at(2)->findChildren<QWidget *>(QStringLiteral("fileLine")).size(), 0);
}

// Viewer and folder are decided separately. "WALL.PDF" of type MASONRY shows it: the viewer check
// ignores case and opens the PDF page, while the folder check does not and falls back to
// images/drawing.
void TstRevisions::openingFiles_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("icon");
    const int pdf = int(Shown::Pdf), system = int(Shown::System);
    QTest::newRow("rcc pdf") << "RCC" << "plan.pdf" << pdf << "images/drawing" << "pdfIcon";
    QTest::newRow("capital PDF is a PDF") << "RCC" << "PLAN.PDF" << pdf << "images/drawing" << "pdfIcon";
    QTest::newRow("rcc dwg") << "RCC" << "plan.dwg" << system << "images/drawing" << "dwgIcon";
    QTest::newRow("rcc picture to the system") << "RCC" << "site.JPG" << system << "images/drawing" << "dwgIcon";
    QTest::newRow("masonry pdf") << "MASONRY" << "wall.pdf" << pdf << "images/masonry" << "pdfIcon";
    // Only a masonry file ending exactly in "pdf" comes from the masonry folder.
    QTest::newRow("masonry dwg from drawing") << "MASONRY" << "wall.dwg" << system << "images/drawing" << "dwgIcon";
    QTest::newRow("masonry capital PDF from drawing") << "MASONRY" << "WALL.PDF" << pdf << "images/drawing" << "pdfIcon";
    QTest::newRow("masonry picture from drawing") << "MASONRY" << "wall.png" << system << "images/drawing" << "dwgIcon";
    QTest::newRow("other type pdf") << "FINISHING" << "tile.pdf" << pdf << "images/drawing" << "pdfIcon";
}

void TstRevisions::openingFiles()
{
    QFETCH(QString, type);
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QString, folder);
    QFETCH(QString, icon);
    // Any type other than exactly "RCC" goes to the masonry request, "FINISHING" included, though
    // its files come from the drawing folder.
    const QString op = type == QLatin1String("RCC") ? kRcc : kMasonry;
    RevisionRccStructerView *v = open(type, answer({revision("R0", {file}, {})}, {}), op);
    QVERIFY(waitUntil([&] { return !v->findChildren<QWidget *>(QStringLiteral("revisionRow")).isEmpty(); }));
    QWidget *row = v->findChildren<QWidget *>(QStringLiteral("revisionRow")).first();
    // The file lines are looked up after this tap because a collapsed row has none.
    tapRevision(row);
    QWidget *line = row->findChild<QWidget *>(QStringLiteral("fileLine"));
    QVERIFY(line);
    QVERIFY(line->findChild<QWidget *>(icon));
    tapRevision(line);
    const QUrl expected = Settings::instance().mediaUrl(folder, file);
    // The expected URL comes from the same settings the app uses, so its path is also compared
    // with a literal one; a wrong folder layout there would otherwise go unnoticed.
    QVERIFY(expected.path().endsWith(QLatin1String("/orvane-new/media/backend/") + folder + QLatin1Char('/') + file));
    QWidget *top = ui::Navigator::instance().current();
    if (kind == int(Shown::System)) {
        QCOMPARE(m_seen.size(), 1);
        QCOMPARE(m_seen.first().url, expected);
        // Handing a file to the system must leave the revisions page on top, with no viewer page
        // pushed.
        QCOMPARE(top, v);
    } else {
        auto *pdf = qobject_cast<ui::PdfViewer *>(top);
        QVERIFY(pdf);
        QCOMPARE(QUrl(pdf->url()), expected);
        QCOMPARE(pdf->title(), file);
        QVERIFY(!pdf->isFile());
        QVERIFY(m_seen.isEmpty());
    }
}

void TstRevisions::failuresLeaveAnEmptyPage_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::newRow("no Response") << FakeBackend::json("{}");
    QTest::newRow("server error") << FakeBackend::envelope("1", "No drawings");
    QTest::newRow("status 404") << FakeBackend::json("{}", 404);
    Reply dropped;
    dropped.drop = true;
    QTest::newRow("no answer") << dropped;
}

void TstRevisions::failuresLeaveAnEmptyPage()
{
    QFETCH(Reply, reply);
    // Holds the answer back so that the loading dialog can be seen between the request and the
    // failure.
    reply.delayMs = 150;
    RevisionRccStructerView *v = open(QStringLiteral("RCC"), reply);
    QVERIFY(m_h->backend().waitFor(kRcc, 1));
    QVERIFY(ui::CustomLoading::isShowing(v));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(v); }));
    // After a failure the page just stays empty: no revisions, no rows and no alert.
    QVERIFY(v->revisions().isEmpty());
    QVERIFY(v->findChildren<QWidget *>(QStringLiteral("revisionRow")).isEmpty());
    QVERIFY(noAlertOpen());
}

void TstRevisions::demoDrawingsAreReadable()
{
    // If the variable is unset, the path starts at "/tools", the folders are most likely not
    // found, and the counts at the end fail.
    const QString root = qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures/media/images/");
    int pdfs = 0, pictures = 0;
    for (const QString folder : {QStringLiteral("drawing"), QStringLiteral("masonry")}) {
        const QDir dir(root + folder);
        for (const QString &name : dir.entryList(QDir::Files)) {
            const QString path = dir.filePath(name);
            if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                QPdfDocument doc;
                QCOMPARE(doc.load(path), QPdfDocument::Error::None);
                QCOMPARE(doc.pageCount(), 1);
                ++pdfs;
            } else if (name.endsWith(QLatin1String(".png"))) {
                QVERIFY2(!QImage(path).isNull(), qPrintable(name));
                ++pictures;
            }
        }
    }
    // The loops check nothing when the folders are missing or empty, so these minimums keep the
    // test from passing without a single file read.
    QVERIFY(pdfs >= 4);
    QVERIFY(pictures >= 2);
}

// The test class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included
// below it; without that its meta-object code is missing at link time.
ORVANE_TEST_MAIN(TstRevisions)
#include "tst_revisions.moc"
