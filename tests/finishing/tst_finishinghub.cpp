// The finishing hub driven as a person would, against the fake backend, and
// one walk from the hub tile against the demo fixtures.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "modules/finishing/Finishing.h"
#include "modules/finishing/FinishingManagement.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvane::projects {
void registerModule();
}

using namespace orvane;
using namespace orvane::finishing;
using orvane::testing::FakeBackend;

namespace {

const QString kExterior = QStringLiteral("ws-get-finishing-exterior-list");
const QString kInterior = QStringLiteral("ws-get-finishing-interior-list");
const QString kSaveExterior = QStringLiteral("ws-set-finishing-exterior-quantification");

const QByteArray kRows = R"({"Response":{"error_code":"0","msg":"ok","final_result":[
 {"finishing_name":"External Paint","unit_name":"Sqft","cetify_quantity":"4200.50","boq_quantity":"12500","finishing_id":"71"},
 {"finishing_name":"Texture Coat","unit_name":"Sqft","cetify_quantity":"8000","boq_quantity":"8000","finishing_id":"72"},
 {"finishing_name":"Waterproofing","unit_name":"Sqft","cetify_quantity":"0","boq_quantity":"0","finishing_id":"73"},
 {"finishing_name":null,"unit_name":"Rmt","cetify_quantity":"0","boq_quantity":null,"finishing_id":"74"}]}})";

} // namespace

class TstFinishingHub : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    std::unique_ptr<testing::DemoFixtures> demo;

    FakeBackend &backend() { return h->backend(); }

    // Clicks reach the hub once no loading cover lies over it.
    static bool clickWhenFree(FinishingManagement *s, const QString &caption)
    {
        return testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }) && testing::clickButton(s, caption);
    }

    FinishingManagement *showHub(const QString &tower = QStringLiteral("Tower A"))
    {
        ProjectContext c;
        c.projectId = QStringLiteral("101");
        c.towerId = QStringLiteral("201");
        c.projectName = QStringLiteral("Skyline Heights");
        c.towerName = tower;
        h->show(new QWidget);
        auto *s = new FinishingManagement(c);
        h->show(s);
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        registerModule();
    }

    void init()
    {
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        backend().on(kExterior, FakeBackend::json(kRows));
        backend().on(kInterior, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"final_result\":[]"));
        backend().on(kSaveExterior, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Saved")));
    }

    void exteriorTableAndMarks()
    {
        FinishingManagement *s = showHub();
        QVERIFY(backend().waitFor(kExterior));
        const auto asked = backend().last(kExterior);
        QCOMPARE(asked.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(testing::showsText(s, QStringLiteral("12,500")));
        QVERIFY(testing::showsText(s, QStringLiteral("4200.50")));
        QCOMPARE(s->markOf(0)->property("mark").toInt(), int(CertifyMark::Yellow));
        QCOMPARE(s->markOf(1)->property("mark").toInt(), int(CertifyMark::Green));
        QCOMPARE(s->markOf(2)->property("mark").toInt(), int(CertifyMark::None));
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        testing::screenshot(h->window(), QStringLiteral("finishing-exterior"));

        // Typing follows at once; three decimals keep two; an empty field restores the BOQ.
        QTest::keyClicks(s->quantityField(2), QStringLiteral("12.345"));
        QCOMPARE(s->quantityField(2)->text(), QStringLiteral("12.34"));
        QCOMPARE(s->exteriorRows().at(2).boq_quantity, std::optional<QString>(QStringLiteral("12.34")));
        QCOMPARE(s->markOf(2)->property("mark").toInt(), int(CertifyMark::None)); // nothing certified of a BOQ above 0
        QTest::keyClicks(s->quantityField(1), QStringLiteral("9"));
        QCOMPARE(s->markOf(1)->property("mark").toInt(), int(CertifyMark::Yellow)); // 8000 of 80009
        s->quantityField(1)->clear();
        QCOMPARE(s->markOf(1)->property("mark").toInt(), int(CertifyMark::Green));
        // A changed row asks to save first.
        QTest::mouseClick(s->certifyButton(2), Qt::LeftButton);
        auto *please = testing::waitForPlainDialog();
        QVERIFY(please);
        QCOMPARE(please->message(), QStringLiteral("Please Save Changes?"));
        please->press(QStringLiteral("Ok"));
        s->quantityField(2)->clear();
        QCOMPARE(s->exteriorRows().at(2).boq_quantity, std::optional<QString>(QStringLiteral("0")));

        // The search filters by name in lower case.
        QTest::keyClicks(s->searchField(), QStringLiteral("PAINT"));
        QCOMPARE(s->shownRows(), QList<int>{0});
        s->searchField()->setText(QStringLiteral("nothing"));
        QVERIFY(testing::showsText(s, QStringLiteral("No Record Found")));
        s->searchField()->clear();
    }

    void saveSendsEveryRow()
    {
        FinishingManagement *s = showHub();
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        QTest::keyClicks(s->quantityField(1), QStringLiteral("9000"));
        s->searchField()->setText(QStringLiteral("paint")); // Texture Coat is hidden now
        // "No" restores every row, also the hidden one.
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        auto *ask = testing::waitForPlainDialog();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("Are you Sure, You want to update Exterior Quantification?"));
        ask->press(QStringLiteral("No"));
        QCOMPARE(s->exteriorRows().at(1).boq_quantity, std::optional<QString>(QStringLiteral("8000")));
        QVERIFY(s->quantityField(1)->text().isEmpty());
        QTest::keyClicks(s->quantityField(0), QStringLiteral("13000"));
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSaveExterior));
        const auto sent = backend().last(kSaveExterior);
        QCOMPARE(sent.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "finishing_type", "finishing_arr"}));
        QCOMPARE(sent.field("finishing_type"), QStringLiteral("1"));
        QCOMPARE(sent.field("finishing_arr"),
                 QStringLiteral("[{\"qty\":\"13000\",\"id\":\"71\"},{\"qty\":\"8000\",\"id\":\"72\"},{\"qty\":\"0\",\"id\":\"73\"},"
                                "{\"qty\":null,\"id\":\"74\"}]"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Saved Successfully."));
        QVERIFY(backend().waitFor(kExterior, 2));
        done->press(QStringLiteral("Okay"));
    }

    void refusedSaveKeepsTheValues()
    {
        backend().on(kSaveExterior, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Quantity locked")));
        FinishingManagement *s = showHub();
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        QTest::keyClicks(s->quantityField(0), QStringLiteral("13000"));
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Quantity locked"));
        QCOMPARE(s->exteriorRows().at(0).boq_quantity, std::optional<QString>(QStringLiteral("13000")));
        QCOMPARE(backend().count(kExterior), 1); // nothing fetched again
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        alert->press(QStringLiteral("CLOSE"));
        QVERIFY(!testing::waitForPlainDialog(200));
    }

    void tabsFetchTheirLists()
    {
        FinishingManagement *s = showHub(QString());
        QVERIFY(backend().waitFor(kExterior));
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS"));
        QVERIFY(clickWhenFree(s, QStringLiteral("Interior")));
        QVERIFY(backend().waitFor(kInterior));
        QCOMPARE(s->tab(), FinishingManagement::Tab::Interior);
        QVERIFY(!testing::showsText(s, QStringLiteral("SAVE")));
        QVERIFY(clickWhenFree(s, QStringLiteral("Interior"))); // the selected tab fetches again
        QVERIFY(backend().waitFor(kInterior, 2));
        QVERIFY(clickWhenFree(s, QStringLiteral("Exterior")));
        QVERIFY(backend().waitFor(kExterior, 2));
        // A refused fetch keeps what the table shows.
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 4; }));
        backend().on(kExterior, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data")));
        QVERIFY(clickWhenFree(s, QStringLiteral("Exterior")));
        QVERIFY(backend().waitFor(kExterior, 3));
        QTest::qWait(50);
        QCOMPARE(s->exteriorRows().size(), 4);
        QCOMPARE(ui::CustomLoading::depth(s), 0);
    }

    void demoWalkFromTheTile()
    {
        demo = std::make_unique<testing::DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                              backend().baseUrl());
        testing::DemoFixtures *fixtures = demo.get();
        for (const QString &op : {kExterior, kInterior, kSaveExterior})
            backend().on(op, [fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
        backend().setFallback([fixtures](const FakeBackend::Request &req) { return fixtures->answer(req); });
        projects::registerModule();
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        QWidget *hubScreen = ui::ScreenRegistry::instance().create(QStringLiteral("WorkProgressList"), ctx, {});
        QVERIFY(hubScreen);
        h->show(hubScreen);
        auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
        projects::GridList *tile = nullptr;
        QVERIFY(testing::waitUntil([&] {
            for (projects::GridList *t : hub->tiles())
                if (t->item().titleText() == QLatin1String("Finishings"))
                    tile = t;
            return tile != nullptr;
        }));
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
        FinishingManagement *s = nullptr;
        QVERIFY(testing::waitUntil([&] { return (s = qobject_cast<FinishingManagement *>(ui::Navigator::instance().current())); }));
        QVERIFY(testing::waitUntil([s] { return s->exteriorRows().size() == 5; }));
        QTest::keyClicks(s->quantityField(4), QStringLiteral("700"));
        QVERIFY(clickWhenFree(s, QStringLiteral("SAVE")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Saved Successfully."));
        done->press(QStringLiteral("Okay"));
        QVERIFY(testing::waitUntil([this, s] { return ui::CustomLoading::depth(s) == 0 && backend().count(kExterior) >= 2; }));
        QTest::qWait(50);
        QVERIFY(testing::clickButton(s, QStringLiteral("Interior")));
        QVERIFY(testing::waitUntil([s] { return s->floors().size() == 3; }));
        QVERIFY(testing::showsText(s, QStringLiteral("Floor 1 (50.00 %)")));
        testing::screenshot(h->window(), QStringLiteral("finishing-demo-interior"));
        ui::Navigator::instance().pop();
    }

    void cleanupTestCase()
    {
        // The harness answers its last requests while it closes: before the fixtures go.
        h.reset();
        demo.reset();
    }
};

ORVANE_TEST_MAIN(TstFinishingHub)
#include "tst_finishinghub.moc"
