// Every module's main screen, opened through the navigator against the demo
// fixtures with the program's own registrations and closed again, leaves no
// object behind: after a first visit (which may build what a process builds
// once: shared caches, the network's connections), a second visit ends with
// exactly the objects of every class that lived before it. A left-over object
// is named with its class and where it hangs. And the pictures buttons show
// are one pixmap each, so icons made of them share Qt's cached scaled copies
// instead of adding new ones on every open; and a full picture cache lets go
// of its least recently used pictures only, not of all of them at once.
#include "DemoWalk.h"
#include "LiveObjects.h"
#include "MainScreens.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/excavation/ExcavationWidgets.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "ui/ImageCache.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QNetworkReply>
#include <QTest>
#include <QThread>
#include <memory>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

// The program's own objects on the window's thread; the fake backend's server
// and its connections are the harness, the network's own thread keeps a
// bounded pool of connections, Qt's thread pool starts and retires its
// threads as it likes, and Qt loads its image and icon plugins (and their
// loaders) once, whenever a picture of their format is first read, and keeps
// them for the whole process.
bool programObject(const QObject *o, const QObject *backend)
{
    if (o->thread() != qApp->thread() || o->inherits("QThread") || o->inherits("QAbstractEventDispatcher"))
        return false;
    if (o->inherits("QFactoryLoader") || o->inherits("QImageIOPlugin") || o->inherits("QIconEnginePlugin"))
        return false;
    for (const QObject *p = o; p; p = p->parent())
        if (p == backend)
            return false;
    return true;
}

bool replyObject(const QObject *o)
{
    return o->inherits("QNetworkReply");
}

} // namespace

class ScreenLeaksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void closedScreenLeavesNoObject_data();
    void closedScreenLeavesNoObject();
    void picturesAreOnePixmapEach_data();
    void picturesAreOnePixmapEach();
    void screenIconsAreOneIconEach_data();
    void screenIconsAreOneIconEach();
    void fullPictureCacheLetsGoOfTheOldest();

private:
    // One visit: the screen opened, loaded, its dialogs closed, popped, and
    // every answer it asked for arrived and was let go.
    void visit(const QString &key);
    std::unique_ptr<DemoWalk> m_walk;
};

void ScreenLeaksTest::initTestCase()
{
    LiveObjects::install();
    QVERIFY(LiveObjects::installed());
    m_walk = std::make_unique<DemoWalk>();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // The home page under every screen.
    m_walk->show(new QWidget);
}

void ScreenLeaksTest::cleanupTestCase()
{
    m_walk.reset();
}

void ScreenLeaksTest::visit(const QString &key)
{
    const int depth = ui::Navigator::instance().depth();
    QVERIFY2(openMainScreen(key, mainScreenContext()), qPrintable(key + QStringLiteral(" is not registered")));
    loadAndClose(depth);
    QCOMPARE(ui::Navigator::instance().depth(), depth);
    QVERIFY2(waitUntil([] { return LiveObjects::count(replyObject) == 0; }), "a network reply was never let go");
    m_walk->backend().clearRequests();
}

void ScreenLeaksTest::closedScreenLeavesNoObject_data()
{
    QTest::addColumn<QString>("key");
    for (const QString &key : mainScreens())
        QTest::newRow(qPrintable(key)) << key;
}

void ScreenLeaksTest::closedScreenLeavesNoObject()
{
    QFETCH(QString, key);
    const QObject *backend = &m_walk->backend();
    const auto keep = [backend](const QObject *o) { return programObject(o, backend); };
    visit(key);
    if (QTest::currentTestFailed())
        return;
    const auto before = LiveObjects::census(keep);
    visit(key);
    if (QTest::currentTestFailed())
        return;
    const auto after = LiveObjects::census(keep);
    QStringList leftOver;
    for (const QString &row : LiveObjects::grown(before, after))
        leftOver << row + QStringLiteral(" under ") + LiveObjects::parentsOf(row.section(QLatin1Char(' '), 0, 0).toLatin1());
    QVERIFY2(leftOver.isEmpty(), qPrintable(key + QStringLiteral(" left behind: ") + leftOver.join(QStringLiteral("; "))));
}

void ScreenLeaksTest::picturesAreOnePixmapEach_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::newRow("remove") << ui::Pictures::remove() << 24;
    QTest::newRow("pdf") << ui::Pictures::pdf() << 100;
    QTest::newRow("video") << ui::Pictures::video() << 40;
    QTest::newRow("add file") << ui::Pictures::addFile() << 64;
    QTest::newRow("no image") << ui::Pictures::noImage() << 48;
}

void ScreenLeaksTest::picturesAreOnePixmapEach()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    const QPixmap first = ui::picturePixmap(name, size);
    QVERIFY(!first.isNull());
    QCOMPARE(first.devicePixelRatio(), 2.0);
    QCOMPARE(first.deviceIndependentSize().toSize(), QSize(size, size));
    // Qt's icon engine caches scaled pixmaps by this key: a new key on every call adds new entries on every open.
    QCOMPARE(ui::picturePixmap(name, size).cacheKey(), first.cacheKey());
    QVERIFY(ui::picturePixmap(name, size + 1).cacheKey() != first.cacheKey());
}

// Icons every open of a screen asks for again (Qt caches rendered and scaled
// pixmaps by the icon's key, so a new key each time adds entries each time).
void ScreenLeaksTest::screenIconsAreOneIconEach_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("excavation add") << 0;
    QTest::newRow("excavation filter") << 1;
    QTest::newRow("schedule back, white") << 2;
    QTest::newRow("schedule plus") << 3;
}

void ScreenLeaksTest::screenIconsAreOneIconEach()
{
    QFETCH(int, which);
    const auto make = [which]() -> QIcon {
        switch (which) {
        case 0:
            return excavation::art(QStringLiteral("add-circle"));
        case 1:
            return excavation::art(QStringLiteral("filter-sort"));
        case 2:
            return schedule::art::icon(schedule::art::Glyph::Back, 22, Qt::white);
        default:
            return schedule::art::icon(schedule::art::Glyph::PlusCircle, 20);
        }
    };
    const QIcon first = make();
    QVERIFY(!first.isNull());
    QVERIFY(!first.pixmap(24, 24).isNull());
    QCOMPARE(make().cacheKey(), first.cacheKey());
}

void ScreenLeaksTest::fullPictureCacheLetsGoOfTheOldest()
{
    ui::ImageCache &cache = ui::ImageCache::instance();
    cache.clearAll();
    // Large pictures (19.2 MB each in memory): five fill the cache, a sixth needs room.
    QImage big(2400, 2000, QImage::Format_RGB32);
    big.fill(QColor(0x5B, 0x5F, 0xC7));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(big.save(&buffer, "PNG"));
    QList<QUrl> urls;
    for (int i = 0; i < 6; ++i) {
        const QString path = QStringLiteral("/media/soak/site-%1.png").arg(i);
        m_walk->backend().onPath(path, FakeBackend::Reply{200, png, "image/png"});
        urls << QUrl(m_walk->backend().baseUrl() + path);
    }
    QObject asker;
    for (int i = 0; i < urls.size(); ++i) {
        bool arrived = false;
        cache.fetch(urls.at(i), &asker, [&arrived](const QImage &img) { arrived = !img.isNull(); });
        QVERIFY2(waitUntil([&] { return arrived; }), qPrintable(urls.at(i).toString()));
        if (i == 1)
            QVERIFY(!cache.inMemory(urls.at(0)).isNull()); // the first is used again: the second is now the oldest
    }
    QVERIFY2(cache.inMemory(urls.at(1)).isNull(), "the least recently used picture made room");
    for (int i : {0, 2, 3, 4, 5})
        QVERIFY2(!cache.inMemory(urls.at(i)).isNull(), qPrintable(QStringLiteral("picture %1 was let go too").arg(i)));
    cache.clearAll();
    m_walk->backend().clearRequests();
}

ORVANE_TEST_MAIN(ScreenLeaksTest)
#include "tst_screenleaks.moc"
