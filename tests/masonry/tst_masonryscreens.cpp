// The masonry item list and the check status page, driven as a person would
// against the fake backend.

#include "TestMain.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/masonry/Masonry.h"
#include "modules/masonry/MasonryCard.h"
#include "modules/masonry/MasonryStatusVariant.h"
#include "modules/masonry/MasonryStructure.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "modules/rccchecks/CheckListScreen.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/rccchecks/SlabStatusScreen.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/Seams.h"
#include "ui/TitleBar.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::masonry;
using orvane::testing::FakeBackend;

namespace {

// Names of the web services. The tests use them both to set the fake backend's replies and to
// count and inspect the requests: kList for the pages of items, kGetStatus for a stored report,
// kSetStatus for sending one.
const QString kList = QStringLiteral("ws-get-project-masonry-new");
const QString kGetStatus = QStringLiteral("ws-get-masonry-report-ok");
const QString kSetStatus = QStringLiteral("ws-set-masonry-report-ok");

// Builds item n with ids derived from n, so that a request can be traced back to its row: 5 gives
// masonry_id 5305, MW-305, drawing D5 and the checks C5-1 to C5-3. Several tests spell these
// values out, so a change to the scheme breaks their expectations.
QJsonObject masonryItem(int n)
{
    QJsonArray blocks{QJsonObject{{"check_title", "Line and level"}, {"check_id", QStringLiteral("C%1-1").arg(n)},
                                  {"check_status_ok", "1"}},
                      QJsonObject{{"check_title", "Bond pattern"}, {"check_id", QStringLiteral("C%1-2").arg(n)},
                                  {"check_status_ok", "0"}}};
    // Two checks under the first head, one under the second and none under the third make three
    // check rows in an open card. With head_check at 1, 0 and 0 a card shows one done and two open
    // head marks, the numbers cardMarks starts from.
    QJsonArray heads{QJsonObject{{"head_title", "Blockwork"}, {"head_id", "1"}, {"inner_block", blocks}, {"head_check", "1"}},
                     QJsonObject{{"head_title", "Internal Plaster"}, {"head_id", "2"}, {"head_check", "0"},
                                 {"inner_block", QJsonArray{QJsonObject{{"check_title", "Plaster thickness"},
                                                                        {"check_id", QStringLiteral("C%1-3").arg(n)}}}}},
                     QJsonObject{{"head_title", "External Plaster"}, {"head_id", "3"}, {"head_check", "0"}}};
    // With issuse at 1 the drawing gets its Issues button and the done mark; cardMarks_data
    // changes this one value to reach the other cases.
    QJsonArray drawings{QJsonObject{{"drawing_title", "Block wall layout"}, {"drawing_id", QStringLiteral("D%1").arg(n)},
                                    {"masonry_check_id", QStringLiteral("MC%1").arg(n)}, {"submit_report", "0"},
                                    {"issuse", "1"}, {"verify", "1"}}};
    // Ids and flags are texts throughout, because the parser rejects the complete answer when
    // masonry_id is a number.
    return QJsonObject{{"masonry_id", QString::number(5300 + n)}, {"masonry_no", QStringLiteral("MW-%1").arg(300 + n)},
                       {"est_complet_date", "18th Apr 2024"}, {"completed_date", ""}, {"complet_titile", ""},
                       {"error_title", ""}, {"complet_status", "0"}, {"issue_report", "0"},
                       {"drawings", drawings}, {"masonry_check", heads}, {"check_list_flag", "0"}};
}

FakeBackend::Reply listPage(const QJsonArray &items, const std::optional<QString> &offset)
{
    QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"masonry_details", items}};
    // Without a value the key is left out altogether, which is how the list learns that this was
    // the last page.
    if (offset)
        r.insert(QStringLiteral("offset"), *offset);
    return FakeBackend::json(QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact));
}

// Both ends are included: items(1, 10) gives ten items and items(11, 11) gives one.
QJsonArray items(int from, int to)
{
    QJsonArray a;
    for (int i = from; i <= to; ++i)
        a.append(masonryItem(i));
    return a;
}

// Produces a real PNG of 40 by 30 pixels in memory, so that a picked picture can be decoded like
// one from a user.
QByteArray pngData()
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(0xA0, 0x60, 0x40));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// Clicks near the top left corner but never past the middle, then runs the events the click
// queued. On a card this point lies in the upper part, so a second tap closes an open card instead
// of landing in its expanded section.
void tapOn(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(qMin(30, w->width() / 2), qMin(14, w->height() / 2)));
    QCoreApplication::processEvents();
}

// A button of a card once the list has placed it where a click reaches it.
QAbstractButton *reachableButton(QWidget *card, const QString &text)
{
    QAbstractButton *b = nullptr;
    // No loading cover over the list either: it takes the clicks while a page loads.
    testing::waitUntil([&] {
        // The visible region is empty while the button is scrolled out of view, even though the
        // widget exists, so finding the button is not enough.
        return (b = testing::findButton(card, text)) && !b->visibleRegion().isEmpty()
               && ui::CustomLoading::depth(card->window()) == 0;
    });
    return b;
}

// Looks once and does not wait. Where a page may take a moment to appear, the tests call this
// inside waitUntil.
template <typename T>
T *currentPage()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

// The shown page when it is the owner's class configured as `name`.
template <typename T>
T *currentPage(const QString &name)
{
    // One screen class serves several modules, so the object name has to tell the masonry setup
    // from the others.
    T *page = currentPage<T>();
    return page && page->objectName() == name ? page : nullptr;
}

} // namespace

// The harness lasts for the complete run, while init resets it and sets the default replies again
// before each test function and each data row. A test therefore starts with its own replies and
// request counts, sets what it needs, shows a page through showList or statusScreen and then
// checks both the widgets and the requests.
class TstMasonryScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Folder for the files handed to the file picker; it is deleted together with the test object.
    QTemporaryDir files;

    FakeBackend &backend() { return h->backend(); }

    // The values the requests and titles are checked against: 101 comes back as project_id, 201 as
    // towar_id, and the two names form the title SKYLINE HEIGHTS - TOWER A.
    ProjectContext context() const
    {
        ProjectContext c;
        c.projectId = QStringLiteral("101");
        c.towerId = QStringLiteral("201");
        c.projectName = QStringLiteral("Skyline Heights");
        c.towerName = QStringLiteral("Tower A");
        return c;
    }

    // The list asks for its first page once shown, so the reply for kList must be set before this
    // is called.
    MasonryStructure *showList()
    {
        auto *s = new MasonryStructure(context());
        h->show(s);
        return s;
    }

    // Waits for the row's card and gives null when none appears in time. The tests call it again
    // after each tap or reload, because a card pointer kept from before may no longer be the one
    // in the list.
    MasonryCard *card(MasonryStructure *s, int row)
    {
        MasonryCard *c = nullptr;
        testing::waitUntil([&] { return (c = qobject_cast<MasonryCard *>(s->list()->cardForRow(row))) != nullptr; });
        return c;
    }

    // Writes a file the picker can hand out and returns its path. With picture set to false the
    // content is plain text, which is enough for an .mp4 here because the file is only sent. The
    // QFile closes on return, so the bytes are on disk before the path is used.
    QString makeFile(const QString &name, bool picture = true)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(picture ? pngData() : QByteArray("clip bytes of ") + name.toUtf8());
        return path;
    }

    // The status page of a check item, as the route "/masonryStatusScreen" opens it.
    rccchecks::SlabStatusScreen *statusScreen(const NotificationArgs &args)
    {
        // A blank page goes beneath, because the status page closes itself after a stored report
        // and needs a page to return to.
        auto *below = new QWidget;
        h->show(below);
        // Built through the route and not with new, so the module's registration is tested as
        // well. Another class or object name gives null.
        auto *s = qobject_cast<rccchecks::SlabStatusScreen *>(
            ui::RouteRegistry::instance().build(QStringLiteral("/masonryStatusScreen"), &args));
        if (!s || s->objectName() != QLatin1String("MasonryStatusScreen"))
            return nullptr;
        h->show(s);
        return s;
    }

    // These are the ids of item 5 from masonryItem. The id of the check item sits in
    // masonry_check_id and goes out as check_id.
    NotificationArgs statusArgs() const
    {
        NotificationArgs a;
        a.project_name = QStringLiteral("Skyline Heights");
        a.response.masonry_no = QStringLiteral("MW-305");
        a.response.head_id = QStringLiteral("1");
        a.response.masonry_id = QStringLiteral("5305");
        a.response.masonry_check_id = QStringLiteral("C5-1");
        return a;
    }

    // Picks one file and waits up to a second for the list of picked files to grow. It reports
    // nothing when the file is not taken, so the tests check pickedFiles themselves.
    void pick(rccchecks::SlabStatusScreen *s, const QString &path)
    {
        const int before = int(s->pickedFiles().size());
        // Queued before the click, since the click is what asks the picker for its answer.
        ui::FilePicker::queueAnswer({path});
        QTest::mouseClick(s->addFileButton(), Qt::LeftButton);
        testing::waitUntil([&] { return s->pickedFiles().size() > before; }, 1000);
        QTest::qWait(10);
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        QVERIFY(files.isValid());
        // This is the masonry module's own function, found through the using directive. The other
        // two modules are registered as well because the cards lead to their revision, issue,
        // checklist and status screens.
        registerModule();
        rcc::registerModule();
        rccchecks::registerModule();
    }

    // Qt Test calls this before each test function and again before each row of a data-driven one.
    void init()
    {
        h->reset();
        // Set again after each reset; the requests carry this number as user_id.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // By default no report is stored, so a status page opens in entry mode. A test that wants
        // the view mode sets another reply for the same name.
        backend().on(kGetStatus, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("none"), "\"masonry_report\":[]"));
    }

    // ---- the item list ----

    void listFieldsAndPaging()
    {
        // The reply depends on the offset asked for: 0 gives ten items and the next offset 10,
        // anything else the final two items.
        backend().on(kList, [](const FakeBackend::Request &req) {
            if (req.field("offset") == QLatin1String("0"))
                return listPage(items(1, 10), QStringLiteral("10"));
            FakeBackend::Reply last = listPage(items(11, 12), std::nullopt); // no offset: the last page
            // The delay keeps the second page on its way long enough for the loading dialog to be
            // seen below.
            last.delayMs = 400;
            return last;
        });
        MasonryStructure *s = showList();
        QVERIFY(backend().waitFor(kList));
        const auto first = backend().last(kList);
        // Compares the names in the order they were sent, so a reordered request fails too.
        QCOMPARE(first.fields.keys().mid(0, 5), (QStringList{"offset", "limit", "user_id", "project_id", "towar_id"})); // then the device fields
        QCOMPARE(first.field("offset"), QStringLiteral("0"));
        QCOMPARE(first.field("limit"), QStringLiteral("10"));
        QCOMPARE(first.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(first.field("project_id"), QStringLiteral("101"));
        QCOMPARE(first.field("towar_id"), QStringLiteral("201"));
        QVERIFY(testing::waitUntil([s] { return s->list()->rowCount() >= 10; }));
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(testing::showsText(s, QStringLiteral("MASONRY")));
        QScrollBar *bar = s->list()->scrollArea()->verticalScrollBar();
        // One jump to the end may not be enough to make the list ask for more, so this tries up to
        // four times, waiting up to a second each, and stops at the second request.
        for (int i = 0; i < 4 && backend().count(kList) < 2; ++i) {
            bar->setValue(bar->maximum());
            backend().waitFor(kList, 2, 1000);
        }
        QCOMPARE(backend().count(kList), 2);
        QCOMPARE(backend().last(kList).field("offset"), QStringLiteral("10"));
        // Load-more runs under the loading dialog too, and takes it down with its answer.
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) > 0 || s->list()->rowCount() == 12; }));
        // The wait above also ends when the rows arrive, so a list that loads without its dialog
        // fails here instead of using up the time limit.
        QVERIFY(ui::CustomLoading::depth(s) > 0);
        QVERIFY(testing::waitUntil([s] { return s->list()->rowCount() == 12; }));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        // The page without an offset ends paging: page 1 is not appended again.
        bar->setValue(bar->maximum());
        // There is no event to wait for when the point is that nothing happens, so a fixed time is
        // given in which a wrong third request would show.
        QTest::qWait(300);
        bar->setValue(bar->maximum());
        QTest::qWait(300);
        QCOMPARE(backend().count(kList), 2);
        QCOMPARE(s->list()->rowCount(), 12);
        // The last item is checked by number, since a repeated first page would end in MW-310.
        QCOMPARE(s->items().last().masonry_no, std::optional<QString>(QStringLiteral("MW-312")));
    }

    void emptyAndFailedFirstPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The enum is carried as an int, so each row casts its state and the test casts the list's
        // state before comparing.
        QTest::addColumn<int>("state");
        // An accepted answer without items is Empty. The three rows after it are Failed, although
        // two of them arrive with HTTP status 200.
        QTest::newRow("no items") << 200 << QByteArray(R"({"Response":{"error_code":"0","masonry_details":[]}})")
                                  << int(ui::PagedListBase::State::Empty);
        QTest::newRow("refused") << 200 << QByteArray(R"({"Response":{"error_code":"1","msg":"No data"}})")
                                 << int(ui::PagedListBase::State::Failed);
        QTest::newRow("status 500") << 500 << QByteArray("oops") << int(ui::PagedListBase::State::Failed);
        // The status and the error code are fine here, but masonry_id is a number, so the answer
        // cannot be read and counts as a failure.
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"Response":{"error_code":"0","masonry_details":[{"masonry_id":1}]}})")
                                    << int(ui::PagedListBase::State::Failed);
    }
    void emptyAndFailedFirstPage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        backend().on(kList, FakeBackend::json(body, status));
        MasonryStructure *s = showList();
        QVERIFY(backend().waitFor(kList));
        QVERIFY(testing::waitUntil([s] { return s->list()->state() != ui::PagedListBase::State::Loading; }));
        QCOMPARE(int(s->list()->state()), state);
        // The loading dialog must be gone after a failure too, or it would block the Retry button.
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        const bool empty = state == int(ui::PagedListBase::State::Empty);
        QCOMPARE(testing::showsText(s, QStringLiteral("No Record Found")), empty);
        // A failed first page offers Retry. The reply is replaced before the button is pressed, so
        // the second request succeeds and brings two rows.
        if (!empty) {
            backend().on(kList, listPage(items(1, 2), std::nullopt));
            QVERIFY(testing::clickButton(s, QStringLiteral("Retry")));
            QVERIFY(backend().waitFor(kList, 2));
            QVERIFY(testing::waitUntil([s] { return s->list()->rowCount() == 2; }));
        }
    }

    // The marks of a card and its open part, by the item's texts.
    void cardMarks_data()
    {
        // The changes are merged into item 1 by cardMarks. Most keys are fields of the item
        // itself; drawing_issuse, head1_check and two_heads are made up for this table and reach
        // into the nested lists.
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("completion");  // object name of the title's mark
        QTest::addColumn<bool>("checklistMark");
        QTest::addColumn<int>("headMarksDone");
        QTest::addColumn<int>("headMarksOpen");
        QTest::addColumn<bool>("issuesButton");
        QTest::addColumn<QString>("drawingEnd");
        QTest::addColumn<bool>("greyTitle");

        // Together with the next two rows this fixes the rule for the title's mark: status 2
        // counts as done only while complet_titile is empty, whereas status 1 with a headline is
        // done.
        QTest::newRow("status 2, no headline: done") << QJsonObject{{"complet_status", "2"}} << "slabDone" << false << 1 << 2
                                                     << true << "drawingEndDone" << false;
        QTest::newRow("status 2 with a headline: open")
            << QJsonObject{{"complet_status", "2"}, {"complet_titile", "Completed"}} << "slabOpen" << false << 1 << 2 << true
            << "drawingEndDone" << false;
        QTest::newRow("status 1 with a headline: done")
            << QJsonObject{{"complet_status", "1"}, {"complet_titile", "Completed"}} << "slabDone" << false << 1 << 2 << true
            << "drawingEndDone" << false;
        QTest::newRow("status 0: open") << QJsonObject{{"complet_status", "0"}} << "slabOpen" << false << 1 << 2 << true
                                        << "drawingEndDone" << false;
        // The mark appears for null, while the 0 that masonryItem sends leaves it out, as the
        // other rows show.
        QTest::newRow("checklist flag null: mark") << QJsonObject{{"check_list_flag", QJsonValue::Null}} << "slabOpen" << true
                                                   << 1 << 2 << true << "drawingEndDone" << false;
        // In this row and the next the Issues button goes and the drawing's end mark turns to
        // open; only the value 0 also greys the title.
        QTest::newRow("issuse 2: black title, no button")
            << QJsonObject{{"drawing_issuse", "2"}} << "slabOpen" << false << 1 << 2 << false << "drawingEndOpen" << false;
        QTest::newRow("issuse 0: grey title") << QJsonObject{{"drawing_issuse", "0"}} << "slabOpen" << false << 1 << 2 << false
                                              << "drawingEndOpen" << true;
        // The index in head1_check counts from 0, so this changes the second head. Null counts as
        // done, which moves one mark over: two done and one open.
        QTest::newRow("head_check null: done") << QJsonObject{{"head1_check", QJsonValue::Null}} << "slabOpen" << false << 2 << 1
                                               << true << "drawingEndDone" << false;
        // Dropping the last head removes one open mark, leaving one done and one open.
        QTest::newRow("two heads") << QJsonObject{{"two_heads", true}} << "slabOpen" << false << 1 << 1 << true
                                   << "drawingEndDone" << false;
    }
    // Puts the row's changes into the item, shows it as the sole card and checks the closed card
    // first, then the opened one.
    void cardMarks()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, completion);
        QFETCH(bool, checklistMark);
        QFETCH(int, headMarksDone);
        QFETCH(int, headMarksOpen);
        QFETCH(bool, issuesButton);
        QFETCH(QString, drawingEnd);
        QFETCH(bool, greyTitle);
        QJsonObject item = masonryItem(1);
        // Qt's JSON values are copies, so heads and drawings are edited on their own and have to
        // be inserted into the item again after the loop. Without that step the changes to them
        // would be lost.
        QJsonArray heads = item.value(QStringLiteral("masonry_check")).toArray();
        QJsonArray drawings = item.value(QStringLiteral("drawings")).toArray();
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.key() == QLatin1String("drawing_issuse")) {
                QJsonObject d = drawings.at(0).toObject();
                d.insert(QStringLiteral("issuse"), it.value());
                drawings.replace(0, d);
            } else if (it.key() == QLatin1String("head1_check")) {
                QJsonObject hd = heads.at(1).toObject();
                hd.insert(QStringLiteral("head_check"), it.value());
                heads.replace(1, hd);
            } else if (it.key() == QLatin1String("two_heads")) {
                heads.removeLast();
            } else {
                item.insert(it.key(), it.value());
            }
        }
        item.insert(QStringLiteral("masonry_check"), heads);
        item.insert(QStringLiteral("drawings"), drawings);
        backend().on(kList, listPage(QJsonArray{item}, std::nullopt));
        MasonryStructure *s = showList();
        MasonryCard *c = card(s, 0);
        QVERIFY(c);
        // The done and the open mark have different object names, so finding the expected one also
        // tells which of them is shown.
        QVERIFY(c->findChild<QLabel *>(completion));
        QCOMPARE(c->findChild<QLabel *>(QStringLiteral("checklistMark")) != nullptr, checklistMark);
        QCOMPARE(int(c->findChildren<QLabel *>(QStringLiteral("headDone")).size()), headMarksDone);
        QCOMPARE(int(c->findChildren<QLabel *>(QStringLiteral("headOpen")).size()), headMarksOpen);
        QStringList labels;
        for (QLabel *l : c->findChildren<QLabel *>(QStringLiteral("headLabel")))
            labels << l->text();
        QStringList expected{QStringLiteral("Blockwork"), QStringLiteral("Internal Plaster"), QStringLiteral("External Plaster")};
        // The number of labels follows from the marks: with two heads, 1 + 1 gives the first two
        // names.
        QCOMPARE(labels, expected.mid(0, headMarksDone + headMarksOpen));
        QVERIFY(testing::showsText(c, QStringLiteral("Est Deadline - 18th Apr 2024")));
        // The open part does not exist at all in a closed card, so its absence shows the card is
        // still closed.
        QVERIFY(!c->findChild<QWidget *>(QStringLiteral("expandedSection")));
        tapOn(c);
        // Takes the card from the list again on each poll, so the checks below look at the one
        // that is open now.
        QVERIFY(testing::waitUntil([&] { return (c = card(s, 0)) && c->isOpen(); }));
        QWidget *section = c->findChild<QWidget *>(QStringLiteral("expandedSection"));
        QVERIFY(section);
        QVERIFY(testing::showsText(section, QStringLiteral("VERIFIED")));
        QVERIFY(testing::showsText(section, QStringLiteral("DRAWINGS")));
        QWidget *row = section->findChild<QWidget *>(QStringLiteral("drawingRow"));
        QVERIFY(row);
        QCOMPARE(testing::findButton(row, QStringLiteral("Issues")) != nullptr, issuesButton);
        QVERIFY(row->findChild<QLabel *>(drawingEnd));
        auto *title = row->findChild<QLabel *>(QStringLiteral("drawingTitle"));
        // The grey title is recognised by its tone property, which does not depend on the colours
        // the style paints.
        QCOMPARE(title->property("rccTone").toString() == QLatin1String("faintInk"), greyTitle);
        // The open part shows the head titles in capitals, while the labels of the closed card
        // keep them as sent. External Plaster is left out here because the row with two heads
        // removes it.
        QVERIFY(testing::showsText(section, QStringLiteral("BLOCKWORK")));
        QVERIFY(testing::showsText(section, QStringLiteral("INTERNAL PLASTER")));
    }

    // Walks from one list through each screen a card leads to and back. What matters on return
    // differs: the status page starts the list again, Issues appends the next page, and the
    // warning mark loads nothing. The request counts taken before each step are what tell these
    // apart.
    void openCardAndNavigation()
    {
        QJsonArray list = items(1, 10);
        QJsonObject third = list.at(2).toObject();
        // The third item gets three reported issues and a drawing with submit_report at 1, which
        // sets it apart from its neighbours. Most of the steps below use this card.
        third.insert(QStringLiteral("issue_report"), QStringLiteral("3"));
        QJsonArray drawings = third.value(QStringLiteral("drawings")).toArray();
        QJsonObject d = drawings.at(0).toObject();
        d.insert(QStringLiteral("submit_report"), QStringLiteral("1"));
        drawings.replace(0, d);
        third.insert(QStringLiteral("drawings"), drawings);
        list.replace(2, third);
        backend().on(kList, [list](const FakeBackend::Request &req) {
            // The second page holds a single item and no offset, so the list has eleven rows once
            // it is appended.
            if (req.field("offset") == QLatin1String("0"))
                return listPage(list, QStringLiteral("10"));
            return listPage(items(11, 11), std::nullopt);
        });
        // The revisions may come back empty, because only the request and the title are checked.
        backend().on(QStringLiteral("ws-project-masonry-details-new"),
                     FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"drawings\":[]"));
        MasonryStructure *s = showList();
        QVERIFY(testing::waitUntil([s] { return s->list()->rowCount() == 10; }));
        QVERIFY(testing::showsText(card(s, 2), QStringLiteral("3 issues Reported")));
        QVERIFY(!testing::showsText(card(s, 1), QStringLiteral("issues Reported")));

        // Opening one card closes the other; both taps set the current number.
        tapOn(card(s, 0));
        QCOMPARE(s->openCard(), 0);
        tapOn(card(s, 2));
        QCOMPARE(s->openCard(), 2);
        QVERIFY(!card(s, 0)->isOpen());
        QCOMPARE(s->currentMasonryNo(), QStringLiteral("MW-303"));
        // A tap on the open part does not close the card.
        tapOn(card(s, 2)->findChild<QWidget *>(QStringLiteral("expandedSection")));
        QCOMPARE(s->openCard(), 2);
        tapOn(card(s, 2));
        // Closing the card leaves no open row, shown as -1, but the current number stays at the
        // last card tapped.
        QCOMPARE(s->openCard(), -1);
        QCOMPARE(s->currentMasonryNo(), QStringLiteral("MW-303"));
        tapOn(card(s, 1));
        QCOMPARE(s->currentMasonryNo(), QStringLiteral("MW-302"));
        // Opens the third card again, which the steps below need.
        tapOn(card(s, 2));
        QCOMPARE(s->currentMasonryNo(), QStringLiteral("MW-303"));
        testing::screenshot(h->window(), QStringLiteral("masonry-list-open-card"));

        // A check item opens the status page with the item's ids.
        const int listRequests = backend().count(kList);
        auto rows = card(s, 2)->findChildren<QWidget *>(QStringLiteral("checkItemRow"));
        QCOMPARE(rows.size(), 3);
        // Index 1 is the second check under the first head, hence head_id 1 and C3-2 in the
        // request.
        tapOn(rows.at(1));
        auto *status = currentPage<rccchecks::SlabStatusScreen>(QStringLiteral("MasonryStatusScreen"));
        QVERIFY(status);
        QVERIFY(backend().waitFor(kGetStatus));
        const auto asked = backend().last(kGetStatus);
        QCOMPARE(asked.fields.keys().mid(0, 4), (QStringList{"user_id", "head_id", "masonry_id", "check_id"}));
        QCOMPARE(asked.field("head_id"), QStringLiteral("1"));
        QCOMPARE(asked.field("masonry_id"), QStringLiteral("5303"));
        QCOMPARE(asked.field("check_id"), QStringLiteral("C3-2"));
        QVERIFY(testing::showsText(status, QStringLiteral("MW-303")));
        // Back: the list starts again at offset "0" with the same card open.
        ui::Navigator::instance().popPage(status);
        QVERIFY(backend().waitFor(kList, listRequests + 1));
        QCOMPARE(backend().last(kList).field("offset"), QStringLiteral("0"));
        // Ten rows were there before the reload as well, so the controller has to be asked whether
        // loading has ended.
        QVERIFY(testing::waitUntil([s] { return s->list()->rowCount() == 10 && !s->list()->controller()->isLoading(); }));
        QCOMPARE(s->openCard(), 2);
        QVERIFY(card(s, 2)->isOpen());

        // The drawing's revisions.
        s->list()->scrollToRow(2);
        QCoreApplication::processEvents();
        tapOn(card(s, 2)->findChild<QWidget *>(QStringLiteral("drawingTitle")));
        auto *revisions = currentPage<rcc::RevisionRccStructerView>();
        QVERIFY(revisions);
        QCOMPARE(revisions->title(), QStringLiteral("SKYLINE HEIGHTS - MW-303 - BLOCK WALL LAYOUT"));
        QVERIFY(backend().waitFor(QStringLiteral("ws-project-masonry-details-new")));
        const auto rev = backend().last(QStringLiteral("ws-project-masonry-details-new"));
        // This request spells the field masnory_id, while the issue and status requests use
        // masonry_id. The backend is asked by these exact names, so the spelling has to stay.
        QCOMPARE(rev.field("masnory_id"), QStringLiteral("5303"));
        QCOMPARE(rev.field("drawing_id"), QStringLiteral("D3"));
        ui::Navigator::instance().popPage(revisions);

        // "Issues" and the warning mark open the issue route with the drawing's ids.
        s->list()->scrollToRow(2);
        QCoreApplication::processEvents();
        // The button is awaited because a loading dialog over the list would take the click.
        QAbstractButton *issuesButton = reachableButton(card(s, 2), QStringLiteral("Issues"));
        QVERIFY(issuesButton);
        QTest::mouseClick(issuesButton, Qt::LeftButton);
        rcc::IssueRccReport *issues = nullptr;
        QVERIFY(testing::waitUntil([&] { return (issues = currentPage<rcc::IssueRccReport>()) != nullptr; }));
        QCOMPARE(issues->objectName(), QStringLiteral("IssueMasonryReport"));
        QVERIFY(backend().waitFor(QStringLiteral("ws-get-masonry-issue-report")));
        const auto il = backend().last(QStringLiteral("ws-get-masonry-issue-report"));
        // Here check_id carries the drawing's id, D3, and not that of a check item; head_id is 0
        // as no head is involved.
        QCOMPARE(il.field("head_id"), QStringLiteral("0"));
        QCOMPARE(il.field("masonry_id"), QStringLiteral("5303"));
        QCOMPARE(il.field("check_id"), QStringLiteral("D3"));
        QCOMPARE(il.field("check_type"), QStringLiteral("0"));
        // Back from "Issues": the page at the current offset is appended.
        const int before = backend().count(kList);
        ui::Navigator::instance().popPage(issues);
        QVERIFY(backend().waitFor(kList, before + 1));
        // 10 is the offset the first page announced, so this is the next page and not a restart.
        QCOMPARE(backend().last(kList).field("offset"), QStringLiteral("10"));
        // Ten rows plus the one of the second page.
        QVERIFY(testing::waitUntil([s] { return s->list()->rowCount() == 11; }));
        // The warning mark: the same screen, nothing reloads on return.
        s->list()->scrollToRow(2);
        QCoreApplication::processEvents();
        auto *warn = card(s, 2)->findChild<QToolButton *>(QStringLiteral("drawingIssueMark"));
        QVERIFY(warn);
        // The mark is found by object name and not by its text, so reachableButton cannot serve
        // here and the same two conditions are awaited directly.
        QVERIFY(testing::waitUntil([&] { return !warn->visibleRegion().isEmpty() && ui::CustomLoading::depth(s) == 0; }));
        QTest::mouseClick(warn, Qt::LeftButton);
        QVERIFY(testing::waitUntil([&] { return (issues = currentPage<rcc::IssueRccReport>()) != nullptr; }));
        QCOMPARE(issues->objectName(), QStringLiteral("IssueMasonryReport"));
        const int afterWarn = backend().count(kList);
        ui::Navigator::instance().popPage(issues);
        // Gives a wrong reload time to show up before the counts are compared.
        QTest::qWait(150);
        QCOMPARE(backend().count(kList), afterWarn);

        // "Checklist": the item's checklists.
        s->list()->scrollToRow(1);
        QCoreApplication::processEvents();
        QAbstractButton *checklist = reachableButton(card(s, 1), QStringLiteral("Checklist"));
        QVERIFY(checklist);
        // The padding spaces belong to the button's text, although findButton also finds it by the
        // bare word.
        QCOMPARE(checklist->text(), QStringLiteral("         Checklist         "));
        QTest::mouseClick(checklist, Qt::LeftButton);
        rccchecks::CheckListScreen *checklists = nullptr;
        QVERIFY(testing::waitUntil([&] { return (checklists = currentPage<rccchecks::CheckListScreen>(QStringLiteral("CheckListMasonryScreen"))) != nullptr; }));
        QVERIFY(backend().waitFor(QStringLiteral("ws-project-get-masnory-check-list")));
        const auto cl = backend().last(QStringLiteral("ws-project-get-masnory-check-list"));
        // The masonry id goes out as slab_id; row 1 is MW-302 with the id 5302.
        QCOMPARE(cl.field("slab_id"), QStringLiteral("5302"));
        QCOMPARE(cl.field("towar_id"), QStringLiteral("201"));
        QCOMPARE(checklists->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        ui::Navigator::instance().popPage(checklists);
    }

    // ---- the check status page ----

    void statusModes()
    {
        // Entry while the stored list is empty.
        rccchecks::SlabStatusScreen *s = statusScreen(statusArgs());
        QVERIFY(backend().waitFor(kGetStatus));
        QVERIFY(testing::waitUntil([s] { return s->report().has_value(); }));
        // An empty masonry_report list leaves the page in entry mode, with SUBMIT and the file
        // counter at 0/4.
        QVERIFY(!s->reportSubmitted());
        QVERIFY(testing::showsText(s, QStringLiteral("MASONRY STATUS")));
        QVERIFY(testing::showsText(s, QStringLiteral("Masonry Images")));
        QVERIFY(testing::showsText(s, QStringLiteral("Completed On : -")));
        QVERIFY(testing::showsText(s, QStringLiteral("0/4")));
        QVERIFY(testing::showsText(s, QStringLiteral("SUBMIT")));
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS"));
        testing::screenshot(h->window(), QStringLiteral("masonry-status-entry"));

        // View mode once a report is stored: videos only, "No Image Uploaded".
        backend().on(kGetStatus, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"masonry_report\":[{\"est_complet_date\":\"8th Apr 2024\",\"submit_date\":\"12th Apr 2024\","
            "\"masonry_report_review\":\"Perfect Work\",\"image\":[],\"report_vedio\":[\"walk.mp4\"]}]"));
        NotificationArgs none; // from a notification without ids
        none.project_name = QStringLiteral("Skyline Heights");
        // A second page is built for the view mode, after the reply was changed, since the first
        // one has already read its answer.
        rccchecks::SlabStatusScreen *v = statusScreen(none);
        // The first page made one request, so the second one belongs to the new page.
        QVERIFY(backend().waitFor(kGetStatus, 2));
        const auto asked = backend().last(kGetStatus);
        // Without ids the request still goes out and these fields read as empty.
        QCOMPARE(asked.field("head_id"), QString(""));
        QCOMPARE(asked.field("masonry_id"), QString(""));
        QCOMPARE(asked.field("check_id"), QString(""));
        QVERIFY(testing::waitUntil([v] { return v->reportSubmitted(); }));
        QTest::qWait(20);
        QVERIFY(testing::showsText(v, QStringLiteral("12th Apr 2024")));
        QVERIFY(testing::showsText(v, QStringLiteral("Perfect Work")));
        // The report has a clip but no pictures, so the text for missing images appears next to
        // one video button.
        QVERIFY(testing::showsText(v, QStringLiteral("No Image Uploaded")));
        QVERIFY(testing::showsText(v, QStringLiteral("Masonry Review/Comments")));
        QVERIFY(!testing::showsText(v, QStringLiteral("SUBMIT")));
        QCOMPARE(v->findChildren<QPushButton *>(QStringLiteral("reportVideo")).size(), 1);
    }

    void statusUploadParts()
    {
        // Must be in place before SUBMIT is confirmed; error code 0 makes the page treat the
        // report as stored.
        backend().on(kSetStatus, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Report submitted")));
        rccchecks::SlabStatusScreen *s = statusScreen(statusArgs());
        QPointer<rccchecks::SlabStatusScreen> page(s); // the screen closes by itself once the report is stored
        QVERIFY(testing::waitUntil([s] { return s->report().has_value(); }));
        // Two clips and two pictures fill the limit of four. The capitals in B.MP4 test that the
        // file type is recognised in either case.
        pick(s, makeFile(QStringLiteral("a.mp4"), false));
        pick(s, makeFile(QStringLiteral("B.MP4"), false));
        pick(s, makeFile(QStringLiteral("c.png")));
        pick(s, makeFile(QStringLiteral("d.jpg")));
        // A fifth file is refused.
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("e.png"))});
        // Clicked directly, because pick would spend its full second waiting for a file that is
        // not going to be added.
        QTest::mouseClick(s->addFileButton(), Qt::LeftButton);
        QTest::qWait(50);
        // The refused pick may have left its answer in the queue, where the next use of the picker
        // would receive it.
        ui::FilePicker::clearAnswers();
        QCOMPARE(s->pickedFiles().size(), 4);
        QVERIFY(testing::showsText(s, QStringLiteral("4/4")));
        // A comment typed under "Add Comments" is not sent with a verdict.
        QTest::mouseClick(s->optionButton(3), Qt::LeftButton);
        // Option 3 is the one with a comment field. Choosing option 2 afterwards has to leave the
        // typed text out, which the empty reason below confirms.
        QTest::keyClicks(s->commentField(), QStringLiteral("joints raked"));
        QTest::mouseClick(s->optionButton(2), Qt::LeftButton);
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSetStatus));
        const auto req = backend().last(kSetStatus);
        // The text parts are compared in the order they were sent.
        QCOMPARE(req.textPartNames(), (QStringList{"user_id", "masonry_id", "check_id", "head_id", "message", "reason"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("masonry_id"), QStringLiteral("5305"));
        QCOMPARE(req.field("check_id"), QStringLiteral("C5-1"));
        QCOMPARE(req.field("head_id"), QStringLiteral("1"));
        QCOMPARE(req.field("message"), QStringLiteral("Perfect Work"));
        QCOMPARE(req.field("reason"), QString(""));
        // The upload carries no authorization header.
        QCOMPARE(req.header("authorization"), QByteArray());
        const auto parts = req.fileParts();
        QCOMPARE(parts.size(), 4);
        // The part name follows from the file: both clips go out as slab_vedio[], both pictures as
        // slabimage[]. The parts keep the order of picking.
        QCOMPARE(parts.at(0).name, QStringLiteral("slab_vedio[]"));
        QCOMPARE(parts.at(1).name, QStringLiteral("slab_vedio[]")); // MP4 in capitals too
        QCOMPARE(parts.at(2).name, QStringLiteral("slabimage[]"));
        QCOMPARE(parts.at(2).fileName, QStringLiteral("c.png"));
        for (const auto &p : parts)
            QCOMPARE(p.contentType, QStringLiteral("application/octet-stream"));
        // Once the report has been asked for again, the screen closes, then the
        // message shows over the page beneath; a tap beside it closes it too.
        QVERIFY(backend().waitFor(kGetStatus, 2));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("You have successfully submitted slab report."));
        // The QPointer turns null when the page is destroyed, so this waits for the page to be
        // really gone and not merely hidden.
        QVERIFY(testing::waitUntil([&] { return !page; }));
        // The message belongs to the page beneath; tied to the closed status page it would have
        // lost its opener.
        QCOMPARE(done->opener(), ui::Navigator::instance().current());
        QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(testing::noAlertOpen());
    }

    void statusUploadRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // An accepted request with an error code in its answer is a refusal too, and its msg is
        // what the alert must show.
        QTest::newRow("200 with error code 1")
            << 200 << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Report already stored")).body
            << "Report already stored";
        // An empty message means the wording of the alert is not checked for this row, only that
        // there is one.
        QTest::newRow("status 500") << 500 << QByteArray("fault") << QString();
    }
    void statusUploadRefused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        // Holds the answer back so that the second tap on SUBMIT falls into the running upload.
        reply.delayMs = 150;
        backend().on(kSetStatus, reply);
        rccchecks::SlabStatusScreen *s = statusScreen(statusArgs());
        QVERIFY(testing::waitUntil([s] { return s->report().has_value(); }));
        pick(s, makeFile(QStringLiteral("wall.png")));
        QTest::mouseClick(s->optionButton(0), Qt::LeftButton);
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        // A second tap while the upload runs sends nothing.
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")) || true);
        QVERIFY(backend().waitFor(kSetStatus));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        if (!message.isEmpty())
            QCOMPARE(alert->message(), message);
        // Checked after the alert has come, when the second tap has had its chance to send
        // something.
        QCOMPARE(backend().count(kSetStatus), 1);
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        // A refusal must cost the user nothing: the file, the chosen option and the page itself
        // stay, so the report can be sent again.
        QCOMPARE(s->pickedFiles().size(), 1);
        QCOMPARE(s->chosenOption(), std::optional<int>(0));
        QVERIFY(!s->reportSubmitted());
        QCOMPARE(ui::Navigator::instance().current(), s);
        // Closes the alert so that it does not stay open into the next row.
        alert->press(QStringLiteral("CLOSE"));
    }
};

ORVANE_TEST_MAIN(TstMasonryScreens)
#include "tst_masonryscreens.moc"
