// The project overview's module cards and the screen that lays them out:
// the card rules as tables (gauge shares, cost colours, slab points, order
// rows, expiry dates, permission boxes, sales bars), the cards built from
// their values, and the screen driven against the fake backend (card set by
// is_active, dates on the requests, a slow first answer after "Submit", a
// failed budget model, Reset). Screenshots go to
// screenshots/overview-*.png.

#include "TestMain.h"
#include "BudgetTestData.h"
#include "DemoFixtures.h"
#include "TestSupport.h"
#include "TextChecks.h"

#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/budget/Budget.h"
#include "modules/budget/BudgetModuleScreen.h"
#include "modules/budget/BudgetScreen.h"
#include "modules/budget/OrderModuleCard.h"
#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewLoader.h"
#include "modules/budget/OverviewRules.h"
#include "modules/budget/OverviewScreen.h"
#include "modules/budget/PermissionModuleScreen.h"
#include "modules/budget/RccModuleScreen.h"
#include "modules/budget/SalesModuleScreen.h"
#include "modules/contracts/Contracts.h"
#include "modules/tenants/Tenants.h"
#include "ui/DateRangeFilter.h"
#include "ui/DatePicker.h"
#include "ui/FractionBar.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/RunText.h"
#include "ui/kit/WholeText.h"

#include <QScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace orvane;
using namespace orvane::budget::overview;
using orvane::budget::BudgetScreen;
using orvane::budget::OverviewLoader;
using namespace orvane::budgettest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;
using OptText = std::optional<QString>;

// The test tables store this type through Qt's meta type system. The macro has to stand at global
// scope, which is why it comes before the unnamed namespace.
Q_DECLARE_METATYPE(OptText)

namespace {
// Absent and empty are different inputs in these tables: none() has no value, while txt("") has
// one of length zero. A paid amount on the contracts card, for instance, reads "Rs 0.00" for the
// first and "0" for the second.
OptText none() { return std::nullopt; }
OptText txt(const char *s) { return QString::fromUtf8(s); }

// Takes bare JSON pairs without outer braces and puts them into an answer with error code "0";
// without members the answer is accepted but holds no module.
Reply cardsOk(const QByteArray &members = {})
{
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), members);
}

// Every operation answers with its module active.
void answerAllActive(FakeBackend &b)
{
    // The plain answers go in first for all ten operations, so the figure and payment requests are
    // accepted too. The registrations below then replace five of them with active modules.
    for (const QString &op : OverviewLoader::operations())
        b.on(op, cardsOk());
    // The RCC and permission cards are switched on by this operation, not by their own model
    // operations. The other four cards take their flag from their own model's answer.
    b.on(QStringLiteral("ws-project-overview"),
         cardsOk(R"("rcc_module":{"is_active":"1"},"permission_module":{"is_active":"1","latest_issued":["Tree NOC"]})"));
    b.on(QStringLiteral("ws-project-purchaseordermodel"), cardsOk(R"("po_module":{"is_active":"1","total_open_po":"6"})"));
    b.on(QStringLiteral("ws-project-workordermodel"), cardsOk(R"("wo_module":{"is_active":"1","total_open_po":"3"})"));
    b.on(QStringLiteral("ws-project-budgetmodel"), cardsOk(R"("budget_module":{"is_active":"1","half_pie_value":"40"})"));
    b.on(QStringLiteral("ws-project-salesmodel"), cardsOk(R"("sales_module":{"is_active":"1"})"));
}

// Runs of blanks and line breaks count as one gap and empty pieces are dropped, so two texts
// compare equal when their words are the same, however they are spaced.
QStringList wordsOf(const QString &text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }

// The wrapped texts under `root` whose lines break inside a word ("Consumptio / n").
QStringList brokenWords(QWidget *root)
{
    // The shown lines are joined with a blank and split into words again. A break between words
    // gives back the same list; a break inside one gives an extra word, as "Consumptio" and "n"
    // against "Consumption". Hidden texts are passed over, and so are AppTexts that do not wrap.
    QStringList out;
    for (ui::AppText *t : root->findChildren<ui::AppText *>())
        if (t->isVisible() && t->style().wrap && wordsOf(t->shownLines().join(QLatin1Char(' '))) != wordsOf(t->fullText()))
            out << t->shownLines().join(QStringLiteral(" / "));
    for (ui::RunText *t : root->findChildren<ui::RunText *>())
        if (t->isVisible() && wordsOf(t->shownLines().join(QLatin1Char(' '))) != wordsOf(t->text()))
            out << t->shownLines().join(QStringLiteral(" / "));
    return out;
}

// The order matters, as the list is compared with cardNames() as a whole: this is the order the
// screen reports its cards in.
const QStringList kAllCards{"RccModuleScreen",        "POModuleScreen",    "WorkOrderScreen",
                            "PermissionModuleScreen", "BudgetModuleScreen", "SalesModuleScreen"};
} // namespace

// The rule and card tests call functions and build cards directly, with no request sent. The
// screen tests open the overview through the registry, let it load from the fake backend and read
// back its cards. All of them share one window, whose size and user number cleanup puts back after
// each test.
class TstOverviewCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void gaugeShares_data();
    void gaugeShares();
    void costColours_data();
    void costColours();
    void rccPoints_data();
    void rccPoints();
    void orderRows_data();
    void orderRows();
    void customDates_data();
    void customDates();
    void permissionBoxes_data();
    void permissionBoxes();
    void salesBars_data();
    void salesBars();

    void budgetCard();
    void rccCard();
    void orderCards();
    void permissionCard();
    void salesCard_data();
    void salesCard();

    void screenCardSetByActiveFlags_data();
    void screenCardSetByActiveFlags();
    void screenSendsTheFilterDates();
    void screenDropsASlowFirstAnswerAfterSubmit();
    void screenFailedBudgetModelEndsLoading();
    void screenViewMoreOpensTheBudgetScreen();
    void screenshots();
    void cardsKeepTheirSizeAndTheirTextsWhole_data();
    void cardsKeepTheirSizeAndTheirTextsWhole();

private:
    // Returns the screen shown in the harness, or null when the registry gives no OverviewScreen.
    OverviewScreen *openOverview(const ProjectContext &ctx = skylineContext());
    std::unique_ptr<ScreenHarness> m_h;
};

void TstOverviewCards::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1920, 1080));
    // Registers the budget screens. Without it the registry could not make the overview from its
    // OverviewArgs and openOverview would return null.
    budget::registerModule();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
}

void TstOverviewCards::cleanup()
{
    // The screenshot and card size tests resize the shared window, so the size goes back to 1920
    // by 1080 here; the next test's card widths depend on it.
    m_h->reset();
    m_h->window()->resize(1920, 1080);
    // Written again after each reset, since the request checks expect this number as user_id in
    // whatever test comes next.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
}

// Takes the harness down at the end of the run instead of leaving it to the destruction of the
// test object.
void TstOverviewCards::cleanupTestCase() { m_h.reset(); }

OverviewScreen *TstOverviewCards::openOverview(const ProjectContext &ctx)
{
    // The screen is made the way the program opens it, from its arguments and a context. The cast
    // gives null for any other kind of widget, and then nothing is shown.
    auto *screen = qobject_cast<OverviewScreen *>(ui::ScreenRegistry::instance().create(budget::OverviewArgs{}, ctx));
    if (screen)
        m_h->show(screen);
    return screen;
}

// ---- rules ----

void TstOverviewCards::gaugeShares_data()
{
    QTest::addColumn<OptText>("value");
    QTest::addColumn<double>("green");
    QTest::addColumn<QString>("label");
    QTest::newRow("40") << txt("40") << 0.4 << "40 %";
    // The two points are the value and the value less 100, and their sizes set the shares: 150 and
    // 50 give 150 / 200 = 0.75. For 40 they are 40 and -60, which gives 40 / 100 = 0.4.
    QTest::newRow("150: three quarters") << txt("150") << 0.75 << "150 %";
    QTest::newRow("0: all yellow") << txt("0") << 0.0 << "0 %";
    QTest::newRow("absent draws 0") << none() << 0.0 << "0 %";
    // The drawing falls back to 0 but the label keeps the text as received, so the two can differ.
    // An absent value gets "0 %" in the label as well.
    QTest::newRow("not a number draws 0") << txt("n/a") << 0.0 << "n/a %";
}

void TstOverviewCards::gaugeShares()
{
    QFETCH(OptText, value);
    QFETCH(double, green);
    QFETCH(QString, label);
    const QList<GaugePoint> points = gaugePoints(value);
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).label, QStringLiteral("2nd"));
    QCOMPARE(points.at(1).label, QStringLiteral("3rd"));
    // The second point follows from the first, so for 40 it is -60. A negative value is expected
    // here and is dealt with when the shares are worked out.
    QCOMPARE(points.at(1).value, points.at(0).value - 100);
    // The namespace is written out because inside this class the test slot of the same name hides
    // the function.
    const QList<double> shares = overview::gaugeShares(points);
    // A small tolerance is used because the shares come from a division and 1 - green is not exact
    // in floating point.
    QVERIFY(qAbs(shares.at(0) - green) < 1e-9);
    QVERIFY(qAbs(shares.at(1) - (1 - green)) < 1e-9);
    QCOMPARE(gaugeLabel(value), label);
}

void TstOverviewCards::costColours_data()
{
    QTest::addColumn<bool>("contract");
    QTest::addColumn<OptText>("estimate");
    QTest::addColumn<OptText>("actual");
    QTest::addColumn<bool>("red");
    // The estimate comes first and the actual cost second in each row. 100.50 is over 100 by half
    // a rupee and already red, so the decimals count.
    QTest::newRow("purchase 100 of 100.50") << false << txt("100") << txt("100.50") << true;
    // Equal amounts stay white; red needs an actual cost above the estimate.
    QTest::newRow("purchase 100 of 100") << false << txt("100") << txt("100") << false;
    // An absent estimate counts as 0, so any cost above nothing is red. An estimate that is
    // present but no number, as in the next row, gives no red.
    QTest::newRow("purchase estimate absent") << false << none() << txt("5") << true;
    QTest::newRow("purchase not a number") << false << txt("abc") << txt("5") << false;
    // The paid amount is compared with the estimated value shown beside it, not the rate.
    QTest::newRow("contract 1,000 paid of 50,000") << true << txt("50000") << txt("1000") << false;
    QTest::newRow("contract 60,000 paid of 50,000") << true << txt("50000") << txt("60000") << true;
    QTest::newRow("contract paid absent") << true << txt("50000") << none() << false;
}

void TstOverviewCards::costColours()
{
    QFETCH(bool, contract);
    QFETCH(OptText, estimate);
    QFETCH(OptText, actual);
    QFETCH(bool, red);
    if (contract) {
        overview::WoBudgetList line;
        // The rate of 500 lies below the 1,000 paid in the first contract row, so a comparison
        // with the rate would turn that row red and fail the test.
        line.budget_wo_est_contract_rate = QStringLiteral("500");
        line.budget_wo_est_contract_value = estimate;
        line.budget_wo_contract_paid = actual;
        QCOMPARE(contractPaidIsRed(line), red);
    } else {
        PoBudgetList line;
        line.est_total = estimate;
        line.purchase_amount = actual;
        QCOMPARE(purchaseCostIsRed(line), red);
    }
}

void TstOverviewCards::rccPoints_data()
{
    QTest::addColumn<OptText>("percentage");
    QTest::addColumn<double>("plotted");
    QTest::newRow("12") << txt("12") << 12.0;
    QTest::newRow("9") << txt("9") << 9.0;
    QTest::newRow("15") << txt("15") << 15.0;
    QTest::newRow("12.5 plots its value") << txt("12.5") << 12.5;
    // Text that is no number and an absent value both give 0, so the slab still has a value to
    // plot.
    QTest::newRow("not a number") << txt("twelve") << 0.0;
    QTest::newRow("absent") << none() << 0.0;
}

void TstOverviewCards::rccPoints()
{
    QFETCH(OptText, percentage);
    QFETCH(double, plotted);
    QCOMPARE(rccPointValue(percentage), plotted);
}

void TstOverviewCards::orderRows_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<OptText>("amount");
    QTest::addColumn<QString>("text");
    // Amounts are grouped the Indian way, the last three digits and then pairs, with two decimals:
    // 250000.5 becomes 2,50,000.50.
    QTest::newRow("po 250000.5") << "po" << txt("250000.5") << "Rs 2,50,000.50";
    QTest::newRow("po 100000") << "po" << txt("100000") << "Rs 1,00,000.00";
    QTest::newRow("po empty") << "po" << txt("") << "Rs 0.00";
    // On the purchases card blank, empty and absent amounts all read as zero. The contracts card
    // treats them differently, as the rows below show.
    QTest::newRow("po blanks") << "po" << txt("  ") << "Rs 0.00";
    QTest::newRow("po absent") << "po" << none() << "Rs 0.00";
    // A due amount that is absent or blank leaves the cell empty on the contracts card; no zero is
    // written.
    QTest::newRow("wo due absent") << "due" << none() << "";
    QTest::newRow("wo due blanks") << "due" << txt("   ") << "";
    QTest::newRow("wo due 412500.5") << "due" << txt("412500.5") << "Rs 4,12,500.50";
    // An empty paid amount gives a bare "0" without the currency, while an absent one gives "Rs
    // 0.00". The two must not be folded into one case.
    QTest::newRow("wo paid empty") << "paid" << txt("") << "0";
    QTest::newRow("wo paid absent") << "paid" << none() << "Rs 0.00";
    QTest::newRow("wo paid 4500") << "paid" << txt("4500") << "Rs 4,500.00";
}

void TstOverviewCards::orderRows()
{
    QFETCH(QString, rule);
    QFETCH(OptText, amount);
    QFETCH(QString, text);
    // Three rules share one table: "po" and "due" pick their functions, and any other word falls
    // to the paid rule.
    const QString shown = rule == QLatin1String("po") ? poAmountText(amount)
                          : rule == QLatin1String("due") ? woDueText(amount)
                                                         : woPaidText(amount);
    QCOMPARE(shown, text);
}

void TstOverviewCards::customDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("5th Jan 2020") << "5th Jan 2020" << QDate(2020, 1, 5);
    // Month names are matched with their case. FEB is not recognised and the month falls back to
    // January, while day 12 and year 2024 are still read.
    QTest::newRow("capitals give January") << "12 FEB 2024" << QDate(2024, 1, 12);
    QTest::newRow("JAN alone") << "JAN" << QDate();
    QTest::newRow("empty") << "" << QDate();
    // The text must split into exactly three parts at single blanks. Two or four words give no
    // date, and neither does a doubled blank, which adds an empty part between the words.
    QTest::newRow("two words") << "5th Jan" << QDate();
    QTest::newRow("four words") << "5th of Jan 2020" << QDate();
    // A first part without digits gives day 1, and a last part that is no year gives the year
    // handed in, so this becomes 1 March 2026.
    QTest::newRow("no day digits, no year") << "th Mar soon" << QDate(2026, 3, 1);
    QTest::newRow("two blanks") << "5th  Jan 2020" << QDate();
}

void TstOverviewCards::customDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // 2026 is the year to fall back on. It is passed in, so the expected dates do not change with
    // the calendar.
    const auto parsed = parseCustomDate(text, 2026);
    // A refused text gives no value; turning it into an invalid QDate lets it be compared with the
    // invalid dates in the table.
    QCOMPARE(parsed.value_or(QDate()), date);
    // A fixed moment stands in for the clock, so the outcome does not depend on the day the test
    // runs.
    const QDateTime now(QDate(2026, 6, 1), QTime(10, 0));
    // Text without a valid date is not past. The plain "<" is enough for the table because no row
    // falls on 1 June 2026 itself; that day is checked on its own below.
    QCOMPARE(customDateIsPast(text, now), date.isValid() && date < now.date());
    // Today already counts as past; tomorrow does not.
    QVERIFY(customDateIsPast(QStringLiteral("1st Jun 2026"), now));
    QVERIFY(!customDateIsPast(QStringLiteral("2nd Jun 2026"), now));
}

void TstOverviewCards::permissionBoxes_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("latest");
    QTest::addColumn<int>("expired");
    QTest::addColumn<int>("pending");
    QTest::newRow("one each") << 1 << 1 << 0 << 0;
    QTest::newRow("three") << 3 << 3 << 2 << 2;
    // The latest box takes up to four entries from the start. The other two skip the first entry
    // and then take up to three and up to four: of five entries that leaves 4, 3 and 4.
    QTest::newRow("five") << 5 << 4 << 3 << 4;
    QTest::newRow("six") << 6 << 4 << 3 << 4;
}

void TstOverviewCards::permissionBoxes()
{
    QFETCH(int, entries);
    QFETCH(int, latest);
    QFETCH(int, expired);
    QFETCH(int, pending);
    // The same numbered names fill both lists, so "P2" at the head of a result shows that exactly
    // one entry was skipped.
    QList<QString> texts;
    QList<TotoalExpired> dated;
    for (int i = 1; i <= entries; ++i) {
        texts << QStringLiteral("P%1").arg(i);
        dated << TotoalExpired{QStringLiteral("P%1").arg(i), QStringLiteral("5th Jan 2020")};
    }
    QCOMPARE(latestIssuedShown(texts).size(), latest);
    QCOMPARE(latestIssuedShown(texts).value(0), texts.value(0));
    const QList<TotoalExpired> e = expiredShown(dated);
    QCOMPARE(e.size(), expired);
    // With one entry the expired and pending lists come out empty, and first() on an empty list is
    // not allowed, hence the guards.
    if (!e.isEmpty())
        QCOMPARE(e.first().name, std::optional<QString>(QStringLiteral("P2"))); // the first is never listed
    const QStringList p = pendingShown(texts);
    QCOMPARE(p.size(), pending);
    if (!p.isEmpty())
        QCOMPARE(p.first(), QStringLiteral("P2"));
    // An absent or unreadable share gives a slice of size 1 and not 0, so the entry still takes
    // some room in the pie.
    QCOMPARE(permissionSliceSize(std::nullopt), 1.0);
    QCOMPARE(permissionSliceSize(QStringLiteral("many")), 1.0);
    QCOMPARE(permissionSliceSize(QStringLiteral("30")), 30.0);
}

void TstOverviewCards::salesBars_data()
{
    QTest::addColumn<OptText>("percent");
    QTest::addColumn<double>("fraction");
    QTest::newRow("40") << txt("40") << 0.4;
    QTest::newRow("absent") << none() << 0.0;
    // The percentage is divided by 100 and held between 0 and 1, so 150 gives 1.0 and not 1.5, and
    // -5 gives 0.
    QTest::newRow("over 100 is full") << txt("150") << 1.0;
    QTest::newRow("below 0 is empty") << txt("-5") << 0.0;
    QTest::newRow("not a number") << txt("half") << 0.0;
}

void TstOverviewCards::salesBars()
{
    QFETCH(OptText, percent);
    QFETCH(double, fraction);
    QCOMPARE(salesBarFraction(percent), fraction);
}

// ---- cards ----

void TstOverviewCards::budgetCard()
{
    BudgetModuleScreen::Values v;
    v.half_pie_value = QStringLiteral("40");
    v.total_budget = QStringLiteral("Rs 61,25,000.00");
    v.raw_material_over_budget = {{QStringLiteral("Steel"), QStringLiteral("1,18,500")}};
    PoBudgetList po;
    po.grade_name = QStringLiteral("OPC 53");
    po.budget_est_quantity = QStringLiteral("4500 Bags");
    po.est_total = QStringLiteral("100");
    po.purchase_amount = QStringLiteral("100.50");
    // The second line has nothing set, so the card is also checked with a row made entirely of
    // absent values.
    v.poLines = {po, PoBudgetList{}};
    overview::WoBudgetList wo;
    wo.budget_wo_name = QStringLiteral("Shuttering");
    wo.budget_wo_est_contract_rate = QStringLiteral("500");
    wo.budget_wo_est_contract_value = QStringLiteral("50000");
    wo.budget_wo_contract_paid = QStringLiteral("1000");
    v.woLines = {wo};
    ProjectContext ctx = skylineContext(QString()); // the whole project: empty tower id
    BudgetModuleScreen card(v, ctx, 1920);
    // The card is sized from the window width passed to it: 1920 / 3 - 50 = 590. The height is the
    // same for every window.
    QCOMPARE(card.width(), 590);
    QCOMPARE(card.height(), 820);
    QCOMPARE(card.title(), QStringLiteral("BUDGET"));
    QCOMPARE(card.gaugeText(), QStringLiteral("40 %"));
    QCOMPARE(card.gauge()->points().size(), 2);
    QCOMPARE(card.gauge()->points().at(0).value, 40.0);
    QCOMPARE(card.rawMaterialRows().size(), 2);
    QCOMPARE(card.rawMaterialRows().at(0).texts,
             (QStringList{"OPC 53", "4500 Bags", "Rs 100.00", "", "Rs 100.50"}));
    // The cost of 100.50 is above the estimate of 100, so the card has to use the same colour rule
    // that costColours checks.
    QCOMPARE(card.rawMaterialRows().at(0).actualColor, ui::Theme::color(ui::Role::ChartRed));
    // A line with nothing: empty name, Rs 0.00 amounts, white.
    QCOMPARE(card.rawMaterialRows().at(1).texts, (QStringList{"", "", "Rs 0.00", "", "Rs 0.00"}));
    QCOMPARE(card.rawMaterialRows().at(1).actualColor, QColor(Qt::white));
    // The rate of 500 is not among the shown texts. The 1,000 paid is measured against the 50,000
    // beside it and stays white.
    QCOMPARE(card.contractRows().at(0).texts, (QStringList{"Shuttering", "Rs 50,000.00", "Rs 0.00", "Rs 1,000.00"}));
    QCOMPARE(card.contractRows().at(0).actualColor, QColor(Qt::white));
    QCOMPARE(card.overBudgetLines(), (QStringList{QStringLiteral("•  Steel 1,18,500")}));
    // A third of the window less 420: 1920 / 3 - 420 = 220. At 1185 the same sum would be
    // negative, and the width is 150 instead.
    QCOMPARE(overBudgetLineWidth(1920), 220);
    QCOMPARE(overBudgetLineWidth(1185), 150);
    QCOMPARE(overBudgetLineWidth(1300), 150); // W / 3 - 420 would be 13
    QCOMPARE(card.viewMoreTop(), card.contentTop() + 735);
    const NotificationArgs args = card.viewMoreArgs();
    // The project id travels at the top level of the arguments, while the one inside response
    // stays empty; whoever reads them has to look in the right place.
    QCOMPARE(args.project_id, QStringLiteral("101"));
    QCOMPARE(args.project_name, QStringLiteral("Skyline Heights"));
    QCOMPARE(args.towar_name, QString());
    QCOMPARE(args.response.towar_id, QString());
    QCOMPARE(args.response.project_id, QString()); // nothing else set
}

void TstOverviewCards::rccCard()
{
    RccModuleScreen::Values v;
    v.line_chart = QList<LineChart>{{QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("12")},
                                    {QStringLiteral("S2"), QStringLiteral("2"), QStringLiteral("9")},
                                    {QStringLiteral("S3"), QStringLiteral("3"), QStringLiteral("15")},
                                    {QStringLiteral("S4"), QStringLiteral("4"), QStringLiteral("12.5")}};
    v.slab_speed = QStringLiteral("7.5");
    v.slab_consumption = QList<SlabConsumption>{{QStringLiteral("Cement"), QStringLiteral("120"), QStringLiteral("950"),
                                                 QStringLiteral("Bags")}};
    // Five updates go in and the card lists the first three, in the order received.
    v.last_update = QList<QString>{"a", "b", "c", "d", "e"};
    RccModuleScreen card(v, skylineContext(), 1920);
    QCOMPARE(card.title(), QStringLiteral("RCC PROGRESS"));
    QList<double> plotted;
    QStringList names;
    for (const ui::ChartData &p : card.chart()->points()) {
        plotted << p.value;
        names << p.label;
    }
    QCOMPARE(plotted, (QList<double>{12, 9, 15, 12.5}));
    QCOMPARE(names, (QStringList{"S1", "S2", "S3", "S4"}));
    // The labels follow the plotted values without padding: whole numbers have no decimals and
    // 12.5 keeps its one.
    QCOMPARE(card.chart()->dataLabelTexts(), (QStringList{"12", "9", "15", "12.5"}));
    QCOMPARE(card.speedText(), QStringLiteral("Average Slab Speed: 7.5 days"));
    // The unit is a text of its own with a leading blank and brackets, so it can follow the
    // material's name directly.
    QCOMPARE(card.consumptionRows(), (QList<QStringList>{{"Cement", " (Bags)", "120", "950"}}));
    QCOMPARE(card.updateLines(), (QStringList{"a", "b", "c"}));
    QVERIFY(!showsText(&card, QStringLiteral("No Record Found")));

    // The chart and the updates are given as empty lists, while the speed and the consumption are
    // left as they are by default.
    RccModuleScreen::Values empty;
    empty.line_chart = QList<LineChart>{};
    empty.last_update = QList<QString>{};
    RccModuleScreen bare(empty, skylineContext(), 1920);
    QVERIFY(bare.consumptionRows().isEmpty());
    // An absent speed leaves a gap, so two blanks stand before "days". The sentence is kept and no
    // zero is put in.
    QCOMPARE(bare.speedText(), QStringLiteral("Average Slab Speed:  days"));
    bare.show();
    QVERIFY(showsText(&bare, QStringLiteral("No Record Found")));
}

void TstOverviewCards::orderCards()
{
    // total_issued_po is left out on purpose of the row check below: an absent count shows as an
    // empty cell, whereas an absent amount on this card would read "Rs 0.00".
    OrderModuleCard::Values v;
    v.total_open_po = QStringLiteral("6");
    v.total_due = QStringLiteral("250000.5");
    v.total_paid = QStringLiteral("100000");
    v.balance = QStringLiteral("150000.5");
    POModuleScreen po(v, skylineContext(), 1920);
    QCOMPARE(po.title(), QStringLiteral("PURCHASES"));
    QCOMPARE(po.rows(), (QList<QStringList>{{"Total Open PO", "6"},
                                            {"Total Issued PO", ""},
                                            {"Total Due", "Rs 2,50,000.50"},
                                            {"Total Paid", "Rs 1,00,000.00"},
                                            {"Total Balance", "Rs 1,50,000.50"}}));
    po.show();
    QVERIFY(showsText(&po, QStringLiteral("No Record Found")));
    // The purchases card leads to the account management screen. The typed lookup gives null when
    // the door holds arguments of another kind, so this checks the target as well.
    QVERIFY(po.viewMoreDoor().args<accounts::AccountManagementArgs>());

    OrderModuleCard::Values w;
    w.total_open_po = QStringLiteral("3");
    w.total_issued_po = QStringLiteral("17");
    w.total_due = QStringLiteral("  ");
    // An empty QString is a value that is present, not an absent one, and so gives the bare "0"
    // expected below.
    w.total_paid = QString();
    w.balance = QStringLiteral("0");
    w.last_update = {{QStringLiteral("WO-54 Shuttering"), QStringLiteral("Labour")}};
    WorkOrderScreen wo(w, skylineContext(), 1920);
    QCOMPARE(wo.title(), QStringLiteral("CONTRACTS"));
    QCOMPARE(wo.rows(), (QList<QStringList>{{"Total Open WO", "3"},
                                            {"Total Issued WO", "17"},
                                            {"Total Due", ""},
                                            {"Total Paid", "0"},
                                            {"Total Balance", "Rs 0.00"}}));
    // The line joins the order's name with its type in brackets, after a bullet and four blanks.
    QCOMPARE(wo.orderLines(), (QStringList{QStringLiteral("•    WO-54 Shuttering (Labour)")}));
    // The contractors of every category and developer.
    // The door owns its arguments: keep it while they are read.
    const auto woDoor = wo.viewMoreDoor();
    const contracts::ContractorsArgs *contractors = woDoor.args<contracts::ContractorsArgs>();
    QVERIFY(contractors);
    QCOMPARE(contractors->categoryId, QString());
    QCOMPARE(contractors->developerId, QString());
    WorkOrderScreen emptyWo(OrderModuleCard::Values{}, skylineContext(), 1920);
    emptyWo.show();
    // With no orders the contracts card stays silent, unlike the purchases card above, which says
    // "No Record Found".
    QVERIFY(!showsText(&emptyWo, QStringLiteral("No Record Found")));
}

void TstOverviewCards::permissionCard()
{
    PermissionModuleScreen::Values v;
    // The last two entries have no usable share, one absent and one no number. Both get size 1, as
    // the sizes 50, 30, 1, 1 below show.
    v.pie_chart = {{QStringLiteral("Issued"), QStringLiteral("14"), QStringLiteral("50")},
                   {QStringLiteral("Pending"), QStringLiteral("6"), QStringLiteral("30")},
                   {QStringLiteral("Expired"), QStringLiteral("5"), std::nullopt},
                   {QStringLiteral("Other"), QStringLiteral("1"), QStringLiteral("x")}};
    v.latest_issued = {"A", "B", "C", "D", "E", "F"};
    // The first entry is left out of the box. The other three cover a date long past, one far
    // ahead and an empty one.
    v.expired = {{QStringLiteral("First"), QStringLiteral("5th Jan 2020")},
                 {QStringLiteral("Fire NOC"), QStringLiteral("5th Jan 2020")},
                 {QStringLiteral("Height NOC"), QStringLiteral("1st Jan 2999")},
                 {QStringLiteral("Tree NOC"), QString()}};
    v.pending = {"Pending"};
    PermissionModuleScreen card(v, skylineContext(), 1920);
    QCOMPARE(card.title(), QStringLiteral("PERMISSIONS"));
    QList<double> sizes;
    QList<QColor> colours;
    for (const ui::ChartData &p : card.chart()->points()) {
        sizes << p.value;
        colours << p.color;
    }
    QCOMPARE(sizes, (QList<double>{50, 30, 1, 1}));
    const QColor yellow = ui::Theme::color(ui::Role::ChartYellow);
    const QColor orange = ui::Theme::color(ui::Role::ChartOrange);
    const QColor green = ui::Theme::color(ui::Role::ChartGreen);
    // The slices take three colours in turn, so the fourth is yellow again. The legend's fourth
    // colour is amber, so slices and legend must not be built from one list.
    QCOMPARE(colours, (QList<QColor>{yellow, orange, green, yellow}));
    QCOMPARE(card.legendColors(), (QList<QColor>{yellow, orange, green, ui::Theme::color(ui::Role::OverviewAmber)}));
    QCOMPARE(card.boxLines(QStringLiteral("latest")), (QStringList{"•  A", "•  B", "•  C", "•  D"}));
    // The names end in a blank because the date in brackets may follow on the same line.
    QCOMPARE(card.boxLines(QStringLiteral("expired")), (QStringList{"•  Fire NOC ", "•  Height NOC ", "•  Tree NOC "}));
    // There is one part per listed line, filled just for the past date. The future and the empty
    // date give empty text, which keeps the list in step with the names.
    QCOMPARE(card.expiredRedParts(), (QStringList{" (5th Jan 2020)", "", ""}));
    // A pending list of one: the box with its label and no lines.
    QVERIFY(card.hasBox(QStringLiteral("pending")));
    QVERIFY(card.boxLines(QStringLiteral("pending")).isEmpty());
    const NotificationArgs args = card.viewMoreArgs();
    // A context with a tower puts its id into response and its name at the top level, where the
    // budget card for the whole project left both empty.
    QCOMPARE(args.response.towar_id, QStringLiteral("201"));
    QCOMPARE(args.towar_name, QStringLiteral("Tower A"));

    PermissionModuleScreen empty(PermissionModuleScreen::Values{}, skylineContext(), 1920);
    // A box without entries is left out altogether. That differs from the pending list of one,
    // which keeps its box although no line remains.
    QVERIFY(!empty.hasBox(QStringLiteral("latest")) && !empty.hasBox(QStringLiteral("expired")));
    QVERIFY(empty.chart()->points().isEmpty());
}

// The two widths lie on either side of a change in layout: the rule under the brokers is 76 long
// at 1200 and 60 at 1184.
void TstOverviewCards::salesCard_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("rule");
    QTest::newRow("1200 wide") << 1200 << 76;
    QTest::newRow("1184 narrow") << 1184 << 60;
}

void TstOverviewCards::salesCard()
{
    QFETCH(int, width);
    QFETCH(int, rule);
    SalesModule s;
    // The first entry alone supplies the bar and the figure of "Total Sold"; the second, with 70,
    // is there to show that it is passed over.
    s.available_value = {{QStringLiteral("40"), QStringLiteral("48 / 120")}, {QStringLiteral("70"), QStringLiteral("x")}};
    s.flat_reserved = QStringLiteral("9");
    s.total_sold_avg = QStringLiteral("4250.5");
    // The first value of a broker, 485000, lands in the third column, after the name and the 12.
    // The second broker lacks the last amount, and the third is one more than the card lists.
    s.broker_detail = {{QStringLiteral("485000"), QStringLiteral("Prime Realty"), QStringLiteral("12"), QStringLiteral("320000")},
                       {QStringLiteral("850"), QStringLiteral("Sai Estates"), QStringLiteral("5"), std::nullopt},
                       {QStringLiteral("1"), QStringLiteral("Third"), QStringLiteral("1"), QStringLiteral("1")}};
    SalesModuleScreen card(s, skylineContext(), width);
    QCOMPARE(card.title(), QStringLiteral("SALES"));
    QCOMPARE(card.bar(QStringLiteral("Total Sold"))->fraction(), 0.4);
    QCOMPARE(card.figure(QStringLiteral("Total Sold")), QStringLiteral("48 / 120"));
    QCOMPARE(card.bar(QStringLiteral("Total Reserved"))->fraction(), 0.0); // no percentage: empty
    QCOMPARE(card.figure(QStringLiteral("Total Reserved")), QStringLiteral("9"));
    // With nothing set for it, this row keeps an empty bar and an empty figure.
    QCOMPARE(card.bar(QStringLiteral("Successful Leads"))->fraction(), 0.0);
    QCOMPARE(card.figure(QStringLiteral("Successful Leads")), QString());
    QCOMPARE(card.figure(QStringLiteral("Total Sold (Sq.Ft) avg")), QStringLiteral("(Avg. Rs 4,250.50)"));
    // Two of the three brokers are listed, and the absent amount of the second reads "Rs 0.00".
    QCOMPARE(card.brokerRows(), (QList<QStringList>{{"Prime Realty", "12", "Rs 4,85,000.00", "Rs 3,20,000.00"},
                                                    {"Sai Estates", "5", "Rs 850.00", "Rs 0.00"}}));
    QCOMPARE(card.brokerRuleLength(), rule);
}

// ---- the screen ----

void TstOverviewCards::screenCardSetByActiveFlags_data()
{
    // The two bodies replace the overview and the budget model answers; the other cards stay
    // active in every row. cards lists what is expected without the tenant card, which the test
    // adds itself.
    QTest::addColumn<QByteArray>("overview");
    QTest::addColumn<QByteArray>("budget");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("every module") << QByteArray(R"("rcc_module":{"is_active":"1"},"permission_module":{"is_active":"1"})")
                                  << QByteArray(R"("budget_module":{"is_active":"1"})") << kAllCards;
    // A flag of "0" and a module without any flag have the same result: the card is left out.
    QTest::newRow("rcc and permission off")
        << QByteArray(R"("rcc_module":{"is_active":"0"},"permission_module":{})") << QByteArray(R"("budget_module":{"is_active":"1"})")
        << QStringList{"POModuleScreen", "WorkOrderScreen", "BudgetModuleScreen", "SalesModuleScreen"};
    // Here permission_module is missing from the overview altogether, which also leaves its card
    // out.
    QTest::newRow("budget inactive ends loading, no card")
        << QByteArray(R"("rcc_module":{"is_active":"1"})") << QByteArray(R"("budget_module":{"is_active":"0"})")
        << QStringList{"RccModuleScreen", "POModuleScreen", "WorkOrderScreen", "SalesModuleScreen"};
}

void TstOverviewCards::screenCardSetByActiveFlags()
{
    QFETCH(QByteArray, overview);
    QFETCH(QByteArray, budget);
    QFETCH(QStringList, cards);
    auto &b = m_h->backend();
    // The fully active set comes first, and the row's own answers are then registered over it.
    answerAllActive(b);
    b.on(QStringLiteral("ws-project-overview"), cardsOk(overview));
    b.on(QStringLiteral("ws-project-budgetmodel"), cardsOk(budget));
    // The RCC figures fail: the card still shows, with empty lists.
    b.on(QStringLiteral("ws-project-rccmodel"), Reply{500, QByteArray("{}")});
    // A stand-in tenant card, so its place is seen (its own module builds the real one).
    ui::ScreenRegistry::instance().add<tenants::TenantOverviewArgs>([](const tenants::TenantOverviewArgs &, const ProjectContext &ctx) {
        auto *w = new QLabel(QStringLiteral("tenants of ") + ctx.projectId);
        w->setFixedSize(300, 200);
        // The cast gives the lambda the return type QWidget *, where it would otherwise return a
        // QLabel *.
        return static_cast<QWidget *>(w);
    });
    OverviewScreen *screen = openOverview();
    QVERIFY(screen);
    QCOMPARE(screen->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    // Loading ends with the budget model's answer, which may come before the rest. The 11
    // requests, ten operations and the repeated vendor payment, are therefore waited for
    // separately.
    QVERIFY(waitUntil([&] { return !screen->isLoading() && b.requests().size() == 11; }));
    QTest::qWait(100);
    // The tenant card comes after the module cards, so its name is added at the end before the
    // ordered comparison.
    QCOMPARE(screen->cardNames(), cards + QStringList{QStringLiteral("TenantOverViewPage")});
    // Rows may leave the RCC card out, so its contents are checked where it exists. Its own
    // figures failed, and it must show the empty note instead of disappearing.
    if (auto *rcc = qobject_cast<RccModuleScreen *>(screen->card(QStringLiteral("RccModuleScreen")))) {
        QVERIFY(rcc->chart()->points().isEmpty());
        QVERIFY(showsText(rcc, QStringLiteral("No Record Found")));
    }
    // Registered again without a card: the overview leaves it out.
    ui::ScreenRegistry::instance().add<tenants::TenantOverviewArgs>(
        [](const tenants::TenantOverviewArgs &, const ProjectContext &) -> QWidget * { return nullptr; });
}

void TstOverviewCards::screenSendsTheFilterDates()
{
    auto &b = m_h->backend();
    answerAllActive(b);
    OverviewScreen *screen = openOverview();
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
    QTest::qWait(50);
    // The first load's requests are dropped, so the counts below belong to "Submit" alone and
    // waiting for two vendor payments does not succeed at once.
    b.clearRequests();
    screen->filter()->fromField()->setDate(QDate(2025, 3, 5));
    screen->filter()->toField()->setDate(QDate(2025, 3, 10));
    QCOMPARE(screen->filter()->fromText(), QStringLiteral("05-03-2025"));
    QVERIFY(clickButton(screen, QStringLiteral("Submit")));
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QTest::qWait(50);
    const FakeBackend::Request budget = b.last(QStringLiteral("ws-project-budgetmodel"));
    // The first five keys are compared in order; the device fields that follow them are left out
    // of this check.
    QCOMPARE(budget.fields.keys().mid(0, 5), (QStringList{"towar_id", "project_id", "user_id", "start_date", "end_date"}));
    QCOMPARE(budget.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(budget.field("project_id"), QStringLiteral("101"));
    QCOMPARE(budget.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(budget.field("start_date"), QStringLiteral("2025-03-05"));
    // The chosen last day, 10 March, is sent as the day after. The budget overview below sends
    // both texts as the fields show them.
    QCOMPARE(budget.field("end_date"), QStringLiteral("2025-03-11"));
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("start_date"), QStringLiteral("05-03-2025"));
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("end_date"), QStringLiteral("10-03-2025"));

    // Reset empties the fields and asks again without dates.
    b.clearRequests();
    QVERIFY(clickButton(screen, QStringLiteral("Reset")));
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QCOMPARE(screen->filter()->fromText(), QString());
    // One module operation and the budget overview stand for the two ways of sending dates; both
    // must be empty after Reset.
    QCOMPARE(b.last(QStringLiteral("ws-project-salesmodel")).field("start_date"), QString());
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("end_date"), QString());
    QVERIFY(!screen->isLoading()); // Reset does not bring the loading state back
    QCOMPARE(screen->filter()->toText(), QString());
    QCOMPARE(screen->filter()->fromDate(), std::nullopt);

    // The dates last chosen stay as the pickers' starting dates, and the same
    // date picked again fills the emptied field.
    screen->filter()->fromField()->openPicker();
    auto *picker = waitForTopLevel<ui::AutoFormatDatePickerDialog>();
    QVERIFY(picker);
    QCOMPARE(picker->initialDate(), QDate(2025, 3, 5));
    // OK is pressed without touching the date, so the field has to take the picker's starting date
    // although it was empty and the date is the same as before.
    QVERIFY(picker->press(QStringLiteral("OK")));
    QCOMPARE(screen->filter()->fromText(), QStringLiteral("05-03-2025"));
    screen->filter()->toField()->openPicker();
    picker = waitForTopLevel<ui::AutoFormatDatePickerDialog>();
    QVERIFY(picker);
    QCOMPARE(picker->initialDate(), QDate(2025, 3, 10));
    QVERIFY(picker->press(QStringLiteral("CANCEL")));
    // The picker opened on 10 March, but cancelling must not write that date into the field.
    QCOMPARE(screen->filter()->toText(), QString());
}

void TstOverviewCards::screenDropsASlowFirstAnswerAfterSubmit()
{
    auto &b = m_h->backend();
    answerAllActive(b);
    const QString op = QStringLiteral("ws-project-purchaseordermodel");
    Reply slow = cardsOk(R"("po_module":{"is_active":"1","total_open_po":"first load"})");
    slow.delayMs = 500;
    // Given to the first purchase order request; the "March" answer registered below serves the
    // later ones.
    b.onNext(op, slow);
    b.on(op, cardsOk(R"("po_module":{"is_active":"1","total_open_po":"March"})"));
    OverviewScreen *screen = openOverview();
    // The first load must have taken the slow answer before "Submit" is pressed, or the two
    // answers could change places.
    QVERIFY(b.waitFor(op, 1));
    // Loading ends while the purchase order answer is still on its way, because it hangs on the
    // budget model alone. That makes it possible to submit during the wait.
    QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
    screen->filter()->fromField()->setDate(QDate(2025, 3, 1));
    screen->filter()->toField()->setDate(QDate(2025, 3, 31));
    QVERIFY(clickButton(screen, QStringLiteral("Submit")));
    // Reads the value in the first row of the purchases card, "Total Open PO", and gives empty
    // text while the card does not exist yet.
    auto totalBudget = [&] {
        auto *card = qobject_cast<OrderModuleCard *>(screen->card(QStringLiteral("POModuleScreen")));
        return card ? card->rows().at(0).at(1) : QString();
    };
    QVERIFY(waitUntil([&] { return totalBudget() == QLatin1String("March"); }));
    // 700 ms is longer than the 500 ms delay, so a late "first load" would have replaced "March"
    // by the comparison below.
    QTest::qWait(700); // the first load's answer has come and gone
    QCOMPARE(totalBudget(), QStringLiteral("March"));
}

void TstOverviewCards::screenFailedBudgetModelEndsLoading()
{
    auto &b = m_h->backend();
    answerAllActive(b);
    Reply failed{500, QByteArray("{}")};
    // The delay keeps the answer back long enough for the loading state to be seen before it ends.
    failed.delayMs = 150;
    b.on(QStringLiteral("ws-project-budgetmodel"), failed);
    OverviewScreen *screen = openOverview();
    QVERIFY(screen->isLoading());
    QVERIFY(waitUntil([&] { return !screen->isLoading(); }));
    QTest::qWait(50);
    // What arrived is shown; no budget card without a budget module.
    QVERIFY(screen->cardNames().contains(QStringLiteral("POModuleScreen")));
    QVERIFY(!screen->cardNames().contains(QStringLiteral("BudgetModuleScreen")));
    // The failed request ends loading quietly, without a message box over the cards that did
    // arrive.
    QVERIFY(noAlertOpen());
}

void TstOverviewCards::screenViewMoreOpensTheBudgetScreen()
{
    auto &b = m_h->backend();
    answerAllActive(b);
    // The budget screen asks this as soon as it opens, so the answer has to be in place before the
    // link is clicked.
    b.on(QStringLiteral("ws-get-project-budget"), cardsOk());
    OverviewScreen *screen = openOverview(skylineContext(QString()));
    // The card is built when its model's answer arrives, so the link cannot be looked up before
    // then.
    QVERIFY(waitUntil([&] { return screen->card(QStringLiteral("BudgetModuleScreen")) != nullptr; }));
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    // The whole project: the six cards get an empty tower id.
    QCOMPARE(b.last(QStringLiteral("ws-project-rccmodel")).field("towar_id"), QString());
    auto *card = qobject_cast<ui::OverviewCard *>(screen->card(QStringLiteral("BudgetModuleScreen")));
    QTest::mouseClick(card->viewMoreLink(), Qt::LeftButton, {}, card->viewMoreLink()->rect().center());
    QVERIFY(waitUntil([] { return qobject_cast<BudgetScreen *>(ui::Navigator::instance().current()) != nullptr; }));
    QVERIFY(b.waitFor(QStringLiteral("ws-get-project-budget")));
    // The project id has passed from the context through the card's arguments to the new screen's
    // request.
    QCOMPARE(b.last(QStringLiteral("ws-get-project-budget")).field("project_id"), QStringLiteral("101"));
}

void TstOverviewCards::screenshots()
{
    auto &b = m_h->backend();
    // The handlers below hold this object by reference, so it has to live as long as they may be
    // called. The fixtures are found through the environment variable ORVANE_TEST_SOURCE_DIR.
    DemoFixtures demo(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                      b.baseUrl());
    // The demo's own answers, over the handlers of the tests before.
    for (const QString &op : OverviewLoader::operations())
        b.on(op, [&demo](const FakeBackend::Request &req) { return demo.answer(req); });
    OverviewScreen *screen = openOverview();
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QVERIFY(waitUntil([&] { return screen->cardNames().size() == 6; }));
    QTest::qWait(1700); // let the charts grow in for the picture
    // Every card lies on its own shadow, painted by the card's shadow widget just
    // beneath it and a little lower, without a graphics effect on the card.
    for (const QString &name : screen->cardNames()) {
        auto *card = qobject_cast<ui::OverviewCard *>(screen->card(name));
        QVERIFY2(card && card->shadow(), qPrintable(name));
        QVERIFY(!card->graphicsEffect());
        ui::CardShadow *shadow = card->shadow();
        QCOMPARE(shadow->parentWidget(), card->parentWidget());
        QVERIFY(shadow->isVisible());
        QVERIFY(shadow->geometry().contains(card->geometry()));
        QVERIFY(shadow->geometry().bottom() > card->geometry().bottom());
        // The children of a widget are kept in stacking order, so a lower index means painted
        // earlier. Other child objects are filtered out before the positions are compared.
        const QWidgetList siblings = [&] {
            QWidgetList out;
            for (QObject *o : card->parentWidget()->children())
                if (auto *w = qobject_cast<QWidget *>(o))
                    out << w;
            return out;
        }();
        QVERIFY(siblings.indexOf(shadow) < siblings.indexOf(card)); // painted first, so beneath
    }
    {
        // On the black page the shadow shows as a grey edge just under a card.
        auto *card = qobject_cast<ui::OverviewCard *>(screen->card(screen->cardNames().first()));
        const QImage page = m_h->window()->grab().toImage();
        // One point lies 2 below the card's foot, where the shadow should still show, and the
        // other 20 below it, clear of the edge.
        const QPoint under = card->mapTo(m_h->window(), QPoint(card->width() / 2, card->height() + 2));
        const QPoint away = card->mapTo(m_h->window(), QPoint(card->width() / 2, card->height() + 20));
        const qreal dpr = page.devicePixelRatio();
        // The grabbed image is in device pixels while the points are in logical ones, so both are
        // multiplied by the pixel ratio; without that a scaled display would be sampled in the
        // wrong place.
        QVERIFY(page.pixelColor(under * dpr).lightness() > page.pixelColor(away * dpr).lightness());
    }
    QVERIFY(!screenshot(m_h->window(), QStringLiteral("overview-1920")).isEmpty());
    screen->scrollArea()->verticalScrollBar()->setValue(screen->scrollArea()->verticalScrollBar()->maximum());
    QVERIFY(!screenshot(m_h->window(), QStringLiteral("overview-1920-lower")).isEmpty());

    m_h->window()->resize(1184, 900);
    // Cards carry the window width they were built for. Waiting for 1184 makes sure the picture
    // shows the new cards and not those of the wide window.
    QVERIFY(waitUntil([&] {
        auto *c = qobject_cast<ui::OverviewCard *>(screen->card(QStringLiteral("SalesModuleScreen")));
        return c && c->windowWidth() == 1184;
    }));
    QTest::qWait(1700);
    screen->scrollArea()->verticalScrollBar()->setValue(0);
    QVERIFY(!screenshot(m_h->window(), QStringLiteral("overview-1184")).isEmpty());
    screen->scrollArea()->verticalScrollBar()->setValue(screen->scrollArea()->verticalScrollBar()->maximum());
    QVERIFY(!screenshot(m_h->window(), QStringLiteral("overview-1184-lower")).isEmpty());

    m_h->reset();
    m_h->window()->resize(1920, 1080);
    ProjectContext riverside;
    // The third demo project has no active module. No tower is set in its context either, so it is
    // opened as a whole project.
    riverside.projectId = QStringLiteral("103");
    riverside.projectName = QStringLiteral("Riverside Towers");
    OverviewScreen *inactive = openOverview(riverside);
    QVERIFY(waitUntil([&] { return !inactive->isLoading(); }));
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QTest::qWait(100);
    // With no module active the screen has no cards at all, yet it still shows its heading.
    QCOMPARE(inactive->cardNames(), QStringList());
    QVERIFY(showsText(inactive, QStringLiteral("OVERVIEW")));
    QVERIFY(!screenshot(m_h->window(), QStringLiteral("overview-inactive")).isEmpty());
}

// In every window the cards are W / 3 - 50 wide and 820 high, and every text
// inside them is whole, wrapped between words: labels over their values,
// values broken after their "Rs", table columns folded; what does not fit
// is cut off at the card's foot only. The demo's figures are the long ones.
void TstOverviewCards::cardsKeepTheirSizeAndTheirTextsWhole_data()
{
    QTest::addColumn<int>("width");
    // Says where the budget's totals belong at that width: beside the half ring, or under it.
    QTest::addColumn<bool>("totalsBeside");
    QTest::newRow("800 (1600 at twice the scale)") << 800 << false;
    QTest::newRow("1100") << 1100 << false;
    QTest::newRow("1184") << 1184 << false;
    QTest::newRow("1185") << 1185 << false;
    QTest::newRow("1500") << 1500 << false; // beside the ring their values would reach the panels
    QTest::newRow("1600") << 1600 << true;
    QTest::newRow("1920") << 1920 << true;
}

void TstOverviewCards::cardsKeepTheirSizeAndTheirTextsWhole()
{
    QFETCH(int, width);
    QFETCH(bool, totalsBeside);
    auto &b = m_h->backend();
    DemoFixtures demo(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                      b.baseUrl());
    for (const QString &op : OverviewLoader::operations())
        b.on(op, [&demo](const FakeBackend::Request &req) { return demo.answer(req); });
    // The window gets its width before the screen is opened, so the cards are laid out for it from
    // the start.
    m_h->window()->resize(width, 1000);
    OverviewScreen *screen = openOverview();
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    // Six cards alone are not enough: each must also have been built for this width, or the sizes
    // below could be read from an earlier layout.
    QVERIFY(waitUntil([&] {
        if (screen->cardNames().size() != 6)
            return false;
        for (const QString &name : screen->cardNames())
            if (qobject_cast<ui::OverviewCard *>(screen->card(name))->windowWidth() != width)
                return false;
        return true;
    }));
    QVERIFY(waitUntilSettled());
    for (const QString &name : screen->cardNames()) {
        auto *card = qobject_cast<ui::OverviewCard *>(screen->card(name));
        // The division is a whole-number one, so 800 gives 266 - 50 = 216 and 1184 gives 394 - 50
        // = 344.
        QCOMPARE(card->width(), width / 3 - 50);
        QCOMPARE(card->height(), 820);
        QVERIFY(ui::clipsAtFootOnPurpose(card->contentArea()));
        const QStringList cut = cutTextProblems(card);
        // The message names the card and lists the texts found, one to a line, so a failure can be
        // traced without opening the picture.
        QVERIFY2(cut.isEmpty(), qPrintable(name + QLatin1Char('\n') + cut.join(QLatin1Char('\n'))));
        const QStringList broken = brokenWords(card);
        QVERIFY2(broken.isEmpty(), qPrintable(name + QLatin1Char('\n') + broken.join(QLatin1Char('\n'))));
    }
    // The budget's totals 30 in from the right of the area: 26 down beside
    // the half ring where it leaves them room, under the gauge otherwise, the
    // panels then starting below them.
    auto *budget = qobject_cast<BudgetModuleScreen *>(screen->card(QStringLiteral("BudgetModuleScreen")));
    QCOMPARE(budget->totalsBesideGauge(), totalsBeside);
    const QRect totals = budget->totals()->geometry();
    // QRect::right() is the last column inside the rectangle, one less than left plus width; the 1
    // is added to get the true edge.
    QCOMPARE(totals.right() + 1, budget->contentWidth() - 30);
    if (totalsBeside)
        QCOMPARE(totals.top(), 26);
    else
        QVERIFY(totals.top() > budget->findChild<ui::AppText *>(QStringLiteral("gaugeLabel"))->geometry().bottom());
    QWidget *panel = nullptr;
    // The panel is found by its dynamic property, as it is looked up among plain widgets with no
    // type or object name to ask for.
    for (QWidget *w : budget->findChildren<QWidget *>())
        if (w->property("panel").toString() == QLatin1String("rawMaterial"))
            panel = w;
    QVERIFY(panel);
    // Panel and totals may have different parents, so both are mapped to the card's content before
    // their heights are compared.
    const int panelTop = panel->mapTo(budget->content(), QPoint(0, 0)).y();
    QVERIFY(panelTop >= 170);
    // The totals' own height is the offset, so this is their lower edge; the panel has to start
    // below it in both layouts.
    QVERIFY(panelTop > budget->totals()->mapTo(budget->content(), QPoint(0, totals.height())).y());
    // Each over-budget line laid out in its width, wrapping in it.
    QVERIFY(!budget->findChildren<ui::RunText *>().isEmpty());
    for (ui::RunText *line : budget->findChildren<ui::RunText *>())
        QCOMPARE(line->width(), overBudgetLineWidth(width));
    screenshot(m_h->window(), QStringLiteral("overview-cards-%1").arg(width));
    // The window's picture shows what fits on the screen; this one takes the whole scrolled page,
    // including the cards below the fold.
    screenshot(screen->scrollArea()->widget(), QStringLiteral("overview-cards-%1-whole").arg(width));
}

// As the Q_OBJECT class is defined in this .cpp, its moc source is included after it; without that
// the test would not link.
ORVANE_TEST_MAIN(TstOverviewCards)
#include "tst_overviewcards.moc"
