// The door walk once more over sparse answers: every answer of the demo's
// fixtures thinned the way a real server thins them (keys left out, lists
// empty or of one row, values null), and every hub tile and side-menu page
// opened and left again. Nothing crashes, no page waits for ever, and each
// page shows its content or says it could not load it.
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/SideMenuScreen.h"
#include "shell/AppRoutes.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

enum class Thinning { DropAndNull, EmptyLists, OneRowAndNulls };

// Keys every answer keeps: without them no screen can tell success from refusal.
bool sparseKeeps(const QString &key)
{
    return key == QLatin1String("Response") || key == QLatin1String("error_code") || key == QLatin1String("msg")
           || key == QLatin1String("status");
}

QJsonValue thinValue(const QJsonValue &v, Thinning how, int &counter);

QJsonObject thinObject(const QJsonObject &o, Thinning how, int &counter)
{
    QJsonObject out;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        if (sparseKeeps(key)) {
            out.insert(key, it->isObject() ? QJsonValue(thinObject(it->toObject(), how, counter)) : it.value());
            continue;
        }
        const int n = counter++;
        if (how == Thinning::DropAndNull && n % 3 == 1)
            continue; // left out
        if ((how == Thinning::DropAndNull || how == Thinning::OneRowAndNulls) && n % 3 == 2 && !it->isArray() && !it->isObject()) {
            out.insert(key, QJsonValue::Null);
            continue;
        }
        out.insert(key, thinValue(it.value(), how, counter));
    }
    return out;
}

QJsonValue thinValue(const QJsonValue &v, Thinning how, int &counter)
{
    if (v.isObject())
        return thinObject(v.toObject(), how, counter);
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        if (how == Thinning::EmptyLists || a.isEmpty())
            return QJsonArray();
        if (how == Thinning::OneRowAndNulls)
            return QJsonArray{thinValue(a.first(), how, counter)};
        QJsonArray out;
        for (const QJsonValue &e : a)
            out.append(thinValue(e, how, counter));
        return out;
    }
    return v;
}

// The fixture's answer, thinned when it is a JSON object, after `lateMs`.
FakeBackend::Reply thinned(FakeBackend::Reply r, Thinning how, int lateMs)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return r;
    int counter = 0;
    r.body = QJsonDocument(thinObject(doc.object(), how, counter)).toJson(QJsonDocument::Compact);
    // Every thinned answer equally late (or at once): what the pages make of
    // the answers, not the fixtures' own timing.
    r.delayMs = lateMs;
    return r;
}

QWidget *sparseTop() { return ui::Navigator::instance().current(); }

// Nothing on its way: no loading dialog, overlay or spinner, no request
// unanswered, no list about to ask for its next page.
bool sparseSettled() { return waitUntilSettled(8000); }

void sparseClick(QWidget *w) { tapInView(w); }

// What a settled page shows: its failure panel, an alert, or something of its own.
QString sparseOutcome(QWidget *page)
{
    for (QWidget *w : page->findChildren<QWidget *>(QStringLiteral("errorIcon")))
        if (w->isVisible())
            return QStringLiteral("failure panel");
    if (!noAlertOpen())
        return QStringLiteral("alert");
    int shown = 0;
    for (QWidget *w : page->findChildren<QWidget *>())
        shown += w->isVisible() ? 1 : 0;
    return shown > 0 ? QStringLiteral("content") : QString();
}

} // namespace

Q_DECLARE_METATYPE(Thinning)

class tst_sparsedoors : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

private Q_SLOTS:
    void initTestCase()
    {
        m_walk = std::make_unique<DemoWalk>();
    }
    void cleanupTestCase() { m_walk.reset(); }

    void everyDoorOverSparseAnswers_data()
    {
        QTest::addColumn<Thinning>("how");
        QTest::addColumn<int>("lateMs");
        QTest::newRow("keys left out, values null") << Thinning::DropAndNull << 0;
        QTest::newRow("lists empty") << Thinning::EmptyLists << 0;
        QTest::newRow("lists of one row, values null") << Thinning::OneRowAndNulls << 0;
        // A slow server: a list of one-row pages fetches its next pages one
        // after the other, each with the loading dialog; the page has settled
        // only when the last of them has come.
        QTest::newRow("lists of one row, values null, answers late") << Thinning::OneRowAndNulls << 250;
    }
    void everyDoorOverSparseAnswers()
    {
        QFETCH(Thinning, how);
        QFETCH(int, lateMs);
        m_walk->reset();
        auto &p = Preferences::instance();
        p.setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        p.setString(PrefKey::userId, QStringLiteral("501"));
        p.setString(PrefKey::loginType, QStringLiteral("consultant"));
        p.setString(PrefKey::userName, QStringLiteral("Asha Patil"));
        for (const QString &flag : {PrefKey::accountmanagment, PrefKey::masterDashboardFlag, PrefKey::statusofsupply, PrefKey::mycontract,
                                    PrefKey::orderhistory, PrefKey::acquisitionTab})
            p.setString(flag, QStringLiteral("1"));
        auto &b = m_walk->backend();
        // The hub's own answer stays whole: it is the map of the walk.
        b.on(projects::WorkProgressList::operation(), [this](const FakeBackend::Request &req) { return m_walk->fixtures().answer(req); });
        b.setFallback([this, how, lateMs](const FakeBackend::Request &req) { return thinned(m_walk->fixtures().answer(req), how, lateMs); });

        QStringList outcomes;
        QStringList wrong; // pages that wait for ever or show nothing
        auto *hub = m_walk->openHub();
        QVERIFY(waitUntil([hub] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        const int tiles = int(hub->tiles().size());
        for (int i = 0; i < tiles; ++i) {
            QVERIFY(waitUntil([hub, i] { return hub->tiles().size() > i; }));
            const QString title = hub->tiles().at(i)->item().titleText();
            sparseClick(hub->tiles().at(i));
            QVERIFY2(waitUntil([hub] { return sparseTop() != hub || waitForPlainDialog(0); }), qPrintable(title));
            if (sparseTop() == hub) { // a module not set up: its dialog
                closeAllDialogs();
                continue;
            }
            QWidget *page = sparseTop();
            const QString outcome = sparseSettled() ? sparseOutcome(page) : QStringLiteral("still loading");
            outcomes << title + QStringLiteral(": ") + (outcome.isEmpty() ? QStringLiteral("nothing") : outcome);
            if (outcome.isEmpty() || outcome == QLatin1String("still loading"))
                wrong << title + QStringLiteral(": ") + (outcome.isEmpty() ? QStringLiteral("nothing") : outcome);
            closeAllDialogs();
            QAbstractButton *back = shownBackArrow(page);
            if (!back) {
                wrong << title + QStringLiteral(": no back arrow");
                ui::Navigator::instance().popPage(page);
            } else {
                sparseClick(back);
            }
            QVERIFY2(waitUntil([hub] { return sparseTop() == hub; }), qPrintable(title));
        }

        // Every page of the side menu.
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(sparseTop());
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        for (const QString &entry : menu->visibleEntries()) {
            if (entry == QLatin1String("Logout"))
                continue;
            // A thinned answer of a page may switch entries off (the server's flags decide).
            QWidget *column = menu->findChild<QWidget *>(QStringLiteral("menuColumn"));
            if (!waitUntil([&] { return findButton(column, entry) != nullptr; }, 1000) && !menu->visibleEntries().contains(entry))
                continue;
            QVERIFY2(findButton(column, entry), qPrintable(entry));
            QVERIFY2(clickButton(column, entry), qPrintable(entry));
            const int page = menu->currentPage();
            QVERIFY2(waitUntil([menu, page] { return menu->pageWidget(page) != nullptr; }), qPrintable(entry));
            const QString outcome = sparseSettled() ? sparseOutcome(menu->pageWidget(page)) : QStringLiteral("still loading");
            QCOMPARE(sparseTop(), menu);
            outcomes << entry + QStringLiteral(": ") + (outcome.isEmpty() ? QStringLiteral("nothing") : outcome);
            if (outcome.isEmpty() || outcome == QLatin1String("still loading"))
                wrong << entry + QStringLiteral(": ") + (outcome.isEmpty() ? QStringLiteral("nothing") : outcome);
            closeAllDialogs();
        }
        qInfo().noquote() << outcomes.join(QStringLiteral("; "));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        b.setFallback([this](const FakeBackend::Request &req) { return m_walk->fixtures().answer(req); });
    }
};

ORVANE_TEST_MAIN(tst_sparsedoors)
#include "tst_sparsedoors.moc"
