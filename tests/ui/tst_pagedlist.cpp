// The paged list views and their controller: paging rules, states, recycled cards.

#include "TestMain.h"
#include "UiTestUtil.h"

#include "core/Envelope.h"
#include "core/Settings.h"
#include "ui/DragScroll.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QAbstractScrollArea>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace orvane;
using namespace orvane::ui;
using namespace orvane::testing;

namespace {
// Builds records as plain text variants, numbered from `from`: rows(20, 3) gives "Slab 20", "Slab
// 21" and "Slab 22". A count of 0 gives an empty list, which pagingStops() delivers as its empty
// page.
QList<QVariant> rows(int from, int count)
{
    QList<QVariant> out;
    for (int i = 0; i < count; ++i)
        out << QVariant(QStringLiteral("Slab %1").arg(from + i));
    return out;
}

// Catches the controller's page requests.
struct Tickets {
    // Has to be made before the first refresh() or search(), as a ticket sent earlier is not
    // caught. The lambda holds this object's address, so the object must stay where it was built.
    // The controller is the context of the connection, which therefore ends with it.
    explicit Tickets(PagedListController *c)
    {
        QObject::connect(c, &PagedListController::fetchPage, c, [this](const PageTicket &t) { all << t; });
    }
    // Kept in the order they were asked for. Its size is the number of page requests so far, which
    // the tests compare before and after a gesture to see whether the gesture asked for anything.
    QList<PageTicket> all;
    // With nothing caught yet the index is -1, for which QList::value() gives a default-made
    // ticket instead of failing as at() would.
    PageTicket last() const { return all.value(all.size() - 1); }
};

// Turns the wheel over the middle of the target. A dy of 120 is one notch of an ordinary wheel and
// a positive value turns it up, towards the start of the list. The pixel delta stays empty, so the
// angle is what counts. sendEvent() delivers at once: the target has handled the notch when this
// returns.
void wheel(QWidget *target, int dy)
{
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
}

// A list screen as modules write them: each page through the request road.
struct Item {
    QString name;
    // The key "name" has to agree with what pageBody() writes for the elements of "data".
    static constexpr auto fields() { return std::tuple{field("name", &Item::name, OrEmpty)}; }
};
// The shape of one answered page. `offset` is optional because the last page has none: ListScreen
// passes it on as it is, and an absent one tells the controller that no further page follows.
struct ItemPage {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<Item> data;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &ItemPage::error_code), field("msg", &ItemPage::msg),
                          field("offset", &ItemPage::offset, AnyText), field("data", &ItemPage::data)};
    }
};
constexpr Op<ItemPage> kSlabs{"ws-project-rcc-slab-new"};
// The same operation name as in kSlabs, as a QString for the fake backend's on(), count() and
// last(). The two have to stay equal, or the handlers and counts would look at another operation
// than the one ListScreen posts.
const QString kSlabsOp = QStringLiteral("ws-project-rcc-slab-new");

// Joins a list to the request road in both directions. The controller's fetchPage signal becomes a
// post, and its answer or failure goes back to the list together with the ticket that asked for
// it, so that the list can tell a current answer from a superseded one. Building the screen
// already sends the first request, so a test sets up the backend's handler beforehand.
struct ListScreen : QWidget {
    ListScreen()
    {
        auto *lay = new QVBoxLayout(this);
        list = new PagedListView(nullptr, this);
        // With no delay a scroll near the end asks for the next page promptly, and the tests'
        // short waits are enough to catch a request that should not have been made.
        list->setTriggerDelay(0);
        list->setDelegate(new PaintedRowDelegate(
            80,
            [](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
                p->drawText(o.rect.adjusted(12, 0, 0, 0), Qt::AlignVCenter, i.data().toString());
            },
            list));
        // The rows hold Item records, which have no text of their own as variants. This tells the
        // model how to get one; the delegate above and the test's data() check both read that
        // text.
        list->model()->setTextOf([](const QVariant &v) { return v.value<Item>().name; });
        lay->addWidget(list);
        // The ticket is captured by value in both callbacks, since the reference the signal hands
        // over is gone by the time an answer arrives. Posting with `this` as the first argument
        // ties the request to the screen, not to the list.
        connect(list->controller(), &PagedListController::fetchPage, this, [this](const PageTicket &t) {
            FormFields f;
            f.set(QStringLiteral("limit"), list->controller()->limit());
            f.set(QStringLiteral("offset"), t.offset);
            f.set(QStringLiteral("search_data"), t.search);
            RequestRoad::post(
                this, kSlabs, f, RoadOptions::quiet(),
                [this, t](const ItemPage &p) { list->deliverRecords(t, p.offset, p.data); },
                [this, t](const RoadFailure &f) { list->deliverFailure(t, RequestRoad::failureText(f)); });
        });
        // Comes last because the ticket is emitted during the call: before the connection above
        // was made, the first page's request would reach nobody.
        list->controller()->refresh();
    }
    PagedListView *list;
};

// Writes one page as the server's JSON. pageBody(40, 2, QString()) gives
// {"Response":{"error_code":"0","msg":"ok","data":[{"name":"Slab 40"},{"name":"Slab 41"}]}}.
// Nothing is escaped, so `next` has to be simple text such as a number.
QByteArray pageBody(int from, int count, const QString &next)
{
    QByteArray data;
    // The comma goes before every element but the first, so that a page of any size, an empty one
    // included, stays valid JSON.
    for (int i = 0; i < count; ++i)
        data += QByteArray(i ? "," : "") + "{\"name\":\"Slab " + QByteArray::number(from + i) + "\"}";
    QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",";
    // A null `next` leaves the key out, which is how the last page looks. An empty but non-null
    // one would still write "offset":"", a different answer.
    if (!next.isNull())
        body += "\"offset\":\"" + next.toUtf8() + "\",";
    return body + "\"data\":[" + data + "]}}";
}
} // namespace

// Tests the lists in two ways. Most slots play the server themselves: Tickets catches what the
// controller asks for and the slot answers with deliver() or deliverFailure(), so the order and
// timing of answers are in its hands. The slots that use ListScreen go through the request road to
// the fake backend instead. One window serves them all, and init() clears it before each slot, so
// no slot depends on what another left behind.
class TstPagedList : public QObject {
    Q_OBJECT
private:
    // Made in initTestCase() and reset in cleanupTestCase(), so that the window goes while the
    // application object still exists and not with this test object.
    std::unique_ptr<ScreenHarness> h;

private Q_SLOTS:
    void initTestCase() { h = std::make_unique<ScreenHarness>(); }
    // Runs before each data row as well as each slot. The empty widget is the bottom page; what a
    // test shows afterwards lies over it.
    void init()
    {
        h->reset();
        h->show(new QWidget);
    }
    void cleanupTestCase() { h.reset(); }

    // Works on a view that is not shown, so no scrolling or layout asks for pages and each ticket
    // comes from a call made here. The offsets go "0", "20", then "0" again for the search.
    void searchRestartsAtZero()
    {
        PagedListView view;
        Tickets t(view.controller());
        view.controller()->refresh();
        QCOMPARE(t.last().offset, QStringLiteral("0"));
        QVERIFY(t.last().replace);
        // deliver() returns whether the ticket was still wanted. The "20" given here is the
        // server's next offset, and loadMore() below sends it back unchanged.
        QVERIFY(view.deliver(t.last(), QStringLiteral("20"), rows(0, 20)));
        view.controller()->loadMore();
        QCOMPARE(t.last().offset, QStringLiteral("20"));
        QVERIFY(!t.last().replace);
        QVERIFY(view.deliver(t.last(), QStringLiteral("40"), rows(20, 20)));
        QCOMPARE(view.rowCount(), 40);
        view.controller()->search(QStringLiteral("B-12"));
        QCOMPARE(t.last().offset, QStringLiteral("0"));
        QCOMPARE(t.last().search, QStringLiteral("B-12"));
        QVERIFY(t.last().replace);
        QVERIFY(view.deliver(t.last(), QStringLiteral("20"), rows(100, 3)));
        QCOMPARE(view.rowCount(), 3); // the search answer replaces the list
        QCOMPARE(view.rowAt(0).toString(), QStringLiteral("Slab 100"));
        // Paging goes on within the search.
        view.controller()->loadMore();
        QCOMPARE(t.last().search, QStringLiteral("B-12"));
        // The offset is the one the server named, not a count of rows: the search answer held 3
        // rows, yet the next request asks for "20".
        QCOMPARE(t.last().offset, QStringLiteral("20"));
    }

    void supersededAnswersAreDropped()
    {
        PagedListView view;
        Tickets t(view.controller());
        view.controller()->refresh();
        // Copied, because last() gives the newer ticket as soon as search() has asked again.
        const PageTicket first = t.last();
        view.controller()->search(QStringLiteral("tower"));
        const PageTicket second = t.last();
        // The older answer arrives late: dropped, and its failure changes nothing either.
        QVERIFY(!view.deliver(first, QStringLiteral("20"), rows(0, 20)));
        view.deliverFailure(first);
        QCOMPARE(view.rowCount(), 0);
        // Still loading, not failed: the request that counts is the second one, and it is still
        // open.
        QCOMPARE(view.state(), PagedListBase::State::Loading);
        QVERIFY(view.deliver(second, std::nullopt, rows(50, 2)));
        QCOMPARE(view.rowCount(), 2);
        QCOMPARE(view.rowAt(1).toString(), QStringLiteral("Slab 51"));
        // A ticket is good for one answer. Taken twice, this one would replace the two rows of the
        // search with a single other one.
        QVERIFY(!view.deliver(second, QStringLiteral("20"), rows(0, 1))); // answered already
        QCOMPARE(view.rowCount(), 2);
    }

    // The four answers to the second page after which no third may be asked for. That page is
    // requested with offset "20", so a next offset of "20" would load the same rows over and over,
    // and an empty page ends the list even though it names the new offset "60".
    void pagingStops_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("count");
        // The null string stands for an answer without the key, as the column holds a QString and
        // not an optional. The row below it is empty but not null, so it reaches deliver() as an
        // optional that holds an empty text.
        QTest::newRow("no next offset") << QString() << 20;
        QTest::newRow("empty next offset") << QStringLiteral("") << 20;
        QTest::newRow("the same offset again") << QStringLiteral("20") << 20;
        QTest::newRow("an empty page") << QStringLiteral("60") << 0;
    }
    void pagingStops()
    {
        QFETCH(QString, next);
        QFETCH(int, count);
        auto *view = new PagedListView;
        view->setTriggerDelay(0);
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        QVERIFY(view->deliver(t.last(), QStringLiteral("20"), rows(0, 20)));
        view->controller()->loadMore();
        const std::optional<QString> nextOffset = next.isNull() ? std::nullopt : std::optional<QString>(next);
        QVERIFY(view->deliver(t.last(), nextOffset, rows(20, count)));
        QVERIFY(!view->controller()->hasMore());
        // Two by now, one for each page. The count must stay there through the scroll, the direct
        // loadMore() and the wait, which leaves time for a request triggered by the scroll to show
        // up.
        const int asked = int(t.all.size());
        // Scrolling to the end asks for nothing more, and page one is not loaded again.
        view->listView()->scrollToBottom();
        view->controller()->loadMore();
        QTest::qWait(50);
        QCOMPARE(int(t.all.size()), asked);
        QCOMPARE(view->rowCount(), 20 + count);
    }

    // Follows the states of a first page: Loading, Failed, Loading again as soon as Retry is
    // pressed, then Rows. Retry makes a new ticket with offset "0", and the failure delivered
    // without a text of its own shows the general one.
    void failedFirstPageShowsRetry()
    {
        auto *view = new PagedListView;
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        QCOMPARE(view->state(), PagedListBase::State::Loading);
        view->deliverFailure(t.last());
        QCOMPARE(view->state(), PagedListBase::State::Failed);
        QVERIFY(showsText(view, QStringLiteral("Something went wrong. Please try again.")));
        screenshot(h->window(), QStringLiteral("pagedlist_failed"));
        QVERIFY(clickButton(view, QStringLiteral("Retry")));
        QCOMPARE(t.all.size(), 2);
        QCOMPARE(t.last().offset, QStringLiteral("0"));
        QCOMPARE(view->state(), PagedListBase::State::Loading);
        QVERIFY(view->deliver(t.last(), std::nullopt, rows(0, 4)));
        QCOMPARE(view->state(), PagedListBase::State::Rows);
        QVERIFY(!findButton(view, QStringLiteral("Retry")));
    }

    // A failed list inside a page whose own request failed too: one failure
    // shows, with one "Retry" (the page's); the list's shows once the page's
    // Retry has taken the page's away, and it is the failure panel of pages.
    void aFailedListUnderAFailedPageShowsOneRetry()
    {
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        auto *view = new PagedListView(nullptr, page);
        lay->addWidget(view);
        h->show(page);
        Tickets t(view->controller());
        view->controller()->refresh();
        int pageRetries = 0;
        // The page's panel is up before the list fails, so the list's failure arrives while it is
        // already covered. The callback just counts, which shows whose Retry was pressed.
        FailurePanel::cover(page, QStringLiteral("No connection"), [&pageRetries] { ++pageRetries; });
        view->deliverFailure(t.last(), QStringLiteral("The server did not answer."));
        QCOMPARE(view->state(), PagedListBase::State::Failed);
        const auto visibleRetries = [page] {
            int n = 0;
            // isVisibleTo(page) asks whether the button would show if the page did, so the count
            // does not depend on the state of the window around it.
            for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
                n += b->text() == QLatin1String("Retry") && b->isVisibleTo(page) ? 1 : 0;
            return n;
        };
        QCOMPARE(visibleRetries(), 1);
        QVERIFY(clickButton(page, QStringLiteral("Retry")));
        QCOMPARE(pageRetries, 1);
        // The page's Retry did not reach the list: its controller has asked once, at the start.
        // The one Retry counted next is therefore the list's own, uncovered now that the page's
        // panel is gone.
        QCOMPARE(t.all.size(), 1);
        QCOMPARE(visibleRetries(), 1);
        QVERIFY(FailurePanel::of(view->findChild<QWidget *>(QStringLiteral("pagedListStatus"))));
        QVERIFY(showsText(view, QStringLiteral("The server did not answer.")));
        QVERIFY(clickButton(view, QStringLiteral("Retry")));
        QCOMPARE(t.all.size(), 2);
        // The list is loading again, so its panel and the button on it have gone.
        QCOMPARE(visibleRetries(), 0);
    }

    void emptyAnswerShowsTheEmptyText()
    {
        auto *view = new PagedListView;
        view->setEmptyText(QStringLiteral("No Project Found"));
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        // An answer with no rows is a success: the state is Empty rather than Failed, and no Retry
        // is offered.
        QVERIFY(view->deliver(t.last(), std::nullopt, {}));
        QCOMPARE(view->state(), PagedListBase::State::Empty);
        QVERIFY(showsText(view, QStringLiteral("No Project Found")));
        QVERIFY(!findButton(view, QStringLiteral("Retry")));
        screenshot(h->window(), QStringLiteral("pagedlist_empty"));
    }

    void laterPageFailureKeepsRowsAndOffersRetry()
    {
        auto *view = new PagedListView;
        view->setTriggerDelay(0);
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        QVERIFY(view->deliver(t.last(), QStringLiteral("20"), rows(0, 20)));
        view->controller()->loadMore();
        QVERIFY(view->showsMoreSpinner());
        view->deliverFailure(t.last());
        // The state stays Rows because there is something to show. The failure of the later page
        // appears in the strip below the rows, not in place of them.
        QCOMPARE(view->state(), PagedListBase::State::Rows);
        QCOMPARE(view->rowCount(), 20);
        QVERIFY(view->showsMoreRetry());
        // No retry by itself while scrolling.
        const int asked = int(t.all.size());
        view->listView()->scrollToBottom();
        QTest::qWait(30);
        QCOMPARE(int(t.all.size()), asked);
        QVERIFY(clickButton(view, QStringLiteral("Retry")));
        // The failed page did not move the paging on: Retry asks for the same offset, and its 5
        // rows are added to the 20 kept, making 25.
        QCOMPARE(t.last().offset, QStringLiteral("20"));
        QVERIFY(view->deliver(t.last(), std::nullopt, rows(20, 5)));
        QCOMPARE(view->rowCount(), 25);
        QVERIFY(!view->showsMoreRetry());
    }

    // A list whose screen shows the loading dialog leaves its own spinners
    // out; its Retry strip stays.
    void ownSpinnersFollowTheOption_data()
    {
        QTest::addColumn<bool>("own");
        QTest::newRow("own spinners") << true;
        QTest::newRow("the screen's loading dialog") << false;
    }
    // Goes through the two places where a list can show that it is busy, the first page and the
    // strip for a later one, and counts the indicators in each. The state is Loading either way:
    // the option changes what is drawn, not what the list does.
    void ownSpinnersFollowTheOption()
    {
        QFETCH(bool, own);
        auto *view = new PagedListView;
        view->setTriggerDelay(0);
        view->setOwnSpinners(own);
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        QCOMPARE(view->state(), PagedListBase::State::Loading);
        QCOMPARE(busyIndicatorsShown(view), own ? 1 : 0);
        QVERIFY(view->deliver(t.last(), QStringLiteral("20"), rows(0, 20)));
        QCOMPARE(busyIndicatorsShown(view), 0);
        view->controller()->loadMore();
        QCOMPARE(view->showsMoreSpinner(), own);
        QCOMPARE(busyIndicatorsShown(view), own ? 1 : 0);
        view->deliverFailure(t.last());
        QVERIFY(view->showsMoreRetry());
        QCOMPARE(busyIndicatorsShown(view), 0);
    }

    void loadsMoreNearTheEndThroughTheRoad()
    {
        // Serves 47 rows in three pages: offset 0 gives rows 0 to 19 and next "20", offset 20
        // gives rows 20 to 39 and next "40", and offset 40 gives the last 7 without a next offset.
        // The handler has to be in place before the screen is built, as its constructor sends the
        // first request.
        h->backend().on(kSlabsOp, [](const FakeBackend::Request &r) {
            const int offset = r.field(QStringLiteral("offset")).toInt();
            if (offset >= 40)
                return FakeBackend::json(pageBody(offset, 7, QString()));
            return FakeBackend::json(pageBody(offset, 20, QString::number(offset + 20)));
        });
        auto *screen = new ListScreen;
        h->show(screen);
        QVERIFY(waitUntil([&] { return screen->list->rowCount() == 20; }));
        // Time for a request too many to arrive. Twenty rows of 80 pixels are 1600 high, so the
        // end of the list is still well out of view.
        QTest::qWait(50);
        QCOMPARE(h->backend().count(kSlabsOp), 1); // a full screen asks for nothing more yet
        QCOMPARE(screen->list->model()->data(screen->list->model()->index(0)).toString(), QStringLiteral("Slab 0"));
        screenshot(h->window(), QStringLiteral("pagedlist_rows"));
        screen->list->listView()->scrollToBottom();
        QVERIFY(waitUntil([&] { return screen->list->rowCount() == 40; }));
        QCOMPARE(h->backend().last(kSlabsOp).field(QStringLiteral("offset")), QStringLiteral("20"));
        QCOMPARE(h->backend().last(kSlabsOp).field(QStringLiteral("limit")), QStringLiteral("20"));
        screen->list->listView()->scrollToBottom();
        QVERIFY(waitUntil([&] { return screen->list->rowCount() == 47; }));
        screen->list->listView()->scrollToBottom();
        QTest::qWait(100);
        QCOMPARE(h->backend().count(kSlabsOp), 3); // the last page had no next offset
        // A search restarts at "0" on the server too.
        screen->list->controller()->search(QStringLiteral("Slab 4"));
        QVERIFY(waitUntil([&] { return h->backend().count(kSlabsOp) == 4; }));
        QCOMPARE(h->backend().last(kSlabsOp).field(QStringLiteral("offset")), QStringLiteral("0"));
        QCOMPARE(h->backend().last(kSlabsOp).field(QStringLiteral("search_data")), QStringLiteral("Slab 4"));
    }

    // A server that never answers: after the time-out the list says so above
    // "Retry", and the log has one line for it.
    void silentServerSaysSoInThePanel()
    {
        // Set before the screen is built, as that is when the request goes out. The guard below
        // puts 60 back even if a check fails and leaves the function early; otherwise later tests
        // would run with the one-second limit.
        Settings::instance().mutableValues().httpTimeoutSeconds = 1;
        auto restore = qScopeGuard([] { Settings::instance().mutableValues().httpTimeoutSeconds = 60; });
        FakeBackend::Reply silent;
        silent.silent = true;
        h->backend().on(kSlabsOp, silent);
        QStringList log;
        // qInstallMessageHandler() takes a plain function pointer, so the lambda cannot capture
        // the local log. It reaches it through this static pointer, which is cleared once the
        // former handler is back and before the log goes out of scope.
        static QStringList *sink = nullptr;
        sink = &log;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            if (sink)
                sink->append(m);
        });
        auto *screen = new ListScreen;
        h->show(screen);
        // The wait is far longer than the one-second limit, so that a slow machine still reaches
        // the Failed state.
        QVERIFY(waitUntil([&] { return screen->list->state() == PagedListBase::State::Failed; }, 8000));
        qInstallMessageHandler(previous);
        sink = nullptr;
        QVERIFY(showsText(screen, QStringLiteral("The server did not answer within 1 s.")));
        QVERIFY(findButton(screen, QStringLiteral("Retry")));
        // Comparing the whole filtered list checks the count along with the text: a second
        // "request failed:" line would fail it just as a missing one would.
        QCOMPARE(log.filter(QStringLiteral("request failed:")), QStringList{QStringLiteral("request failed: ") + kSlabsOp + QStringLiteral(" TimedOut")});
        screenshot(h->window(), QStringLiteral("pagedlist_timed_out"));
    }

    void shortPageAsksForTheNextByItself()
    {
        auto *view = new PagedListView;
        view->setTriggerDelay(0);
        // Three rows of 30 pixels take 90, so there is nothing to scroll and no scroll event will
        // come. The list has to notice by itself that its end is in view. The delegate has no
        // paint function, as the drawing does not matter here.
        view->setDelegate(new PaintedRowDelegate(30, {}, view));
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        QVERIFY(view->deliver(t.last(), QStringLiteral("3"), rows(0, 3)));
        QVERIFY(waitUntil([&] { return t.all.size() == 2; }));
        QCOMPARE(t.last().offset, QStringLiteral("3"));
    }

    void refreshByPullAndKey()
    {
        auto *view = new PagedListView;
        view->setTriggerDelay(0);
        view->setDelegate(new PaintedRowDelegate(60, {}, view)); // 40 rows: more than a screen
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        QVERIFY(view->deliver(t.last(), std::nullopt, rows(0, 40)));
        // One notch up at the top is not a pull; a few are.
        wheel(view->listView()->viewport(), 120);
        QTest::qWait(20);
        QCOMPARE(t.all.size(), 1);
        // Three notches up have been sent once these two are done, 360 in all. The checks place
        // the threshold of a pull above one notch without fixing its exact value.
        wheel(view->listView()->viewport(), 120);
        wheel(view->listView()->viewport(), 120);
        QVERIFY(waitUntil([&] { return t.all.size() == 2; }));
        QVERIFY(t.last().replace);
        QCOMPARE(t.last().offset, QStringLiteral("0"));
        // Answers the pull, so that the next part starts from a list at rest and not from one
        // still refreshing.
        QVERIFY(view->deliver(t.last(), std::nullopt, rows(0, 40)));
        // Scrolled down, wheeling up only scrolls.
        view->listView()->scrollToBottom();
        wheel(view->listView()->viewport(), 120);
        wheel(view->listView()->viewport(), 120);
        wheel(view->listView()->viewport(), 120);
        QTest::qWait(20);
        QCOMPARE(t.all.size(), 2);
        // The window has to be active and the list focused for the key to go where a user's would.
        QApplication::setActiveWindow(h->window());
        view->listView()->setFocus();
        QTest::keyClick(view->listView(), Qt::Key_F5);
        QVERIFY(waitUntil([&] { return t.all.size() == 3; }));
        QVERIFY(t.last().replace);
    }

    // A list whose search result is one page: while a search is shown a
    // pull, F5 and scrolling to the end ask for nothing; without one they do,
    // and a pull's ticket says it was pulled.
    void pagingOffWhileSearching()
    {
        auto *view = new PagedListView;
        view->setTriggerDelay(0);
        view->setPagingWhileSearching(false);
        view->setDelegate(new PaintedRowDelegate(60, {}, view));
        h->show(view);
        Tickets t(view->controller());
        // The search makes the first request here, without a refresh() before it, so the count of
        // tickets starts at 1 with the search's own.
        view->controller()->search(QStringLiteral("slab"));
        // Names a next offset on purpose: there is more to load, so whatever stays quiet below
        // does so because of the search and not because the paging has ended.
        QVERIFY(view->deliver(t.last(), QStringLiteral("40"), rows(0, 40)));
        QVERIFY(!view->pullActive());
        QVERIFY(!view->loadMoreActive());
        for (int i = 0; i < 4; ++i)
            wheel(view->listView()->viewport(), 120);
        QApplication::setActiveWindow(h->window());
        view->listView()->setFocus();
        QTest::keyClick(view->listView(), Qt::Key_F5);
        view->refreshNow();
        view->listView()->scrollToBottom();
        QTest::qWait(50);
        QCOMPARE(t.all.size(), 1);

        // The search emptied: the same gestures work again.
        view->controller()->search(QString());
        // Emptying the search asks for the whole list at once. That ticket is not marked as
        // pulled, since no gesture of the user asked for it.
        QCOMPARE(t.all.size(), 2);
        QVERIFY(!t.last().pulled);
        QVERIFY(view->deliver(t.last(), QStringLiteral("40"), rows(0, 40)));
        view->listView()->scrollToTop();
        view->listView()->setFocus();
        QTest::keyClick(view->listView(), Qt::Key_F5);
        QVERIFY(waitUntil([&] { return t.all.size() == 3; }));
        // F5 counts as a pull: its ticket carries the same mark, and like any refresh it replaces
        // the rows.
        QVERIFY(t.last().pulled);
        QVERIFY(t.last().replace);
        QVERIFY(view->deliver(t.last(), QStringLiteral("40"), rows(0, 40)));
        view->listView()->scrollToBottom();
        QVERIFY(waitUntil([&] { return t.all.size() == 4; }));
        QCOMPARE(t.last().offset, QStringLiteral("40"));
        QVERIFY(!t.last().replace);
    }

    void cardsAreRecycledAndBoundRight()
    {
        auto *list = new PagedCardList;
        int created = 0;
        // The first function builds a blank card, the second fills it for a row. A card that
        // scrolls out is filled again for another row, so the second must set everything that
        // differs between rows: here both the title and, whether open or not, the visibility of
        // the second text. A part left unset would still show the former row's.
        list->setRowFactory(
            [&](QWidget *parent) {
                ++created;
                auto *card = new Card(parent);
                auto *lay = new QVBoxLayout(card);
                auto *title = new AppText(QString(), 16, card);
                title->setObjectName(QStringLiteral("cardTitle"));
                lay->addWidget(title);
                auto *more = new AppText(QStringLiteral("Checklist, drawings and reports of this slab"), 14, card);
                more->setObjectName(QStringLiteral("cardMore"));
                lay->addWidget(more);
                return card;
            },
            [](QWidget *card, const QVariant &row, int) {
                const QVariantMap m = row.toMap();
                card->findChild<AppText *>(QStringLiteral("cardTitle"))->setText(m.value(QStringLiteral("name")).toString());
                card->findChild<AppText *>(QStringLiteral("cardMore"))->setVisible(m.value(QStringLiteral("open")).toBool());
            });
        h->show(list);
        Tickets t(list->controller());
        list->controller()->refresh();
        QList<QVariant> many;
        for (int i = 0; i < 5000; ++i)
            many << QVariantMap{{QStringLiteral("name"), QStringLiteral("Slab %1").arg(i)}, {QStringLiteral("open"), false}};
        QVERIFY(list->deliver(t.last(), std::nullopt, many));
        QCOMPARE(list->rowCount(), 5000);
        // Looks at every row that has a card at the moment. It returns how many there are, or -1
        // at the first card with another row's title, so "> 0" asks for both: some card exists and
        // none is wrong.
        auto check = [&] {
            int seen = 0;
            for (int i = 0; i < list->rowCount(); ++i) {
                if (QWidget *card = list->cardForRow(i)) {
                    ++seen;
                    if (card->findChild<AppText *>(QStringLiteral("cardTitle"))->fullText() != QStringLiteral("Slab %1").arg(i))
                        return -1;
                }
            }
            return seen;
        };
        QVERIFY(check() > 0);
        QScrollBar *bar = list->scrollArea()->verticalScrollBar();
        for (int step = 0; step < 30; ++step) {
            // Multiplies before dividing, since step / 29 in whole numbers would be 0 until the
            // last step. The steps run from 0 to the full maximum, in jumps of many rows, so that
            // the cards are filled anew for far-off records.
            bar->setValue(bar->maximum() * step / 29);
            QCoreApplication::processEvents();
            QVERIFY2(check() > 0, "a card shows another row's record");
        }
        QVERIFY(list->cardForRow(4999));
        QVERIFY2(list->cardWidgetCount() < 40, qPrintable(QString::number(list->cardWidgetCount())));
        // As many cards were built as exist now, so none was thrown away and built again on the
        // way through the 5000 rows.
        QCOMPARE(created, list->cardWidgetCount());

        // Expanding a card keeps it in the record and pushes the next one down.
        list->scrollToRow(10);
        QCoreApplication::processEvents();
        QWidget *c10 = list->cardForRow(10);
        QWidget *c11 = list->cardForRow(11);
        QVERIFY(c10 && c11);
        const int gapBefore = c11->y() - c10->y();
        // Whether a card is open is part of its record. The test changes the record and hands it
        // back through setRow(); changing the widget alone would be lost when the card is filled
        // for another row.
        QVariantMap m = list->rowAt(10).toMap();
        m[QStringLiteral("open")] = true;
        list->setRow(10, m);
        QVERIFY(waitUntil([&] {
            // Looked up again on each try, as the widgets standing for rows 10 and 11 may be
            // others after the change.
            QWidget *a = list->cardForRow(10), *b = list->cardForRow(11);
            return a && b && b->y() - a->y() > gapBefore;
        }));
        // Scrolled away and back, the card is still open (a recycled card was bound again).
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        list->scrollToRow(10);
        QCoreApplication::processEvents();
        QVERIFY(list->cardForRow(10)->findChild<AppText *>(QStringLiteral("cardMore"))->isVisible());
        QVERIFY(!list->cardForRow(11)->findChild<AppText *>(QStringLiteral("cardMore"))->isVisible());
        screenshot(h->window(), QStringLiteral("pagedcards"));
    }

    void cardListLoadsMoreToo()
    {
        auto *list = new PagedCardList;
        list->setTriggerDelay(0);
        list->setRowFactory([](QWidget *p) { return new AppText(QString(), 16, p); },
                            [](QWidget *w, const QVariant &v, int) { static_cast<AppText *>(w)->setText(v.toString()); });
        h->show(list);
        Tickets t(list->controller());
        list->controller()->refresh();
        QVERIFY(list->deliver(t.last(), QStringLiteral("60"), rows(0, 60)));
        // Sixty rows are more than the screen holds, so the first answer leads to no second
        // request until the bar is moved to the end.
        QCOMPARE(t.all.size(), 1);
        QScrollBar *bar = list->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(waitUntil([&] { return t.all.size() == 2; }));
        QCOMPARE(t.last().offset, QStringLiteral("60"));
    }

    // A page that lands below the last row on screen paints none of the rows
    // on screen again (only those the load-more strip uncovers), a page that
    // lands on screen is painted, and rows below show once scrolled to.
    void appendPaintsOnlyWhatShows()
    {
        // Shared with the delegate, which lives on with the view after this function has returned
        // and may still be asked to paint.
        auto painted = std::make_shared<QList<int>>();
        auto *view = new PagedListView;
        view->setTriggerDelay(1000000); // the test asks for each page itself
        view->setDelegate(new PaintedRowDelegate(
            60,
            [painted](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
                *painted << i.row();
                p->drawText(o.rect.adjusted(12, 0, 0, 0), Qt::AlignVCenter, i.data().toString());
            },
            view));
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        QListView *lv = view->listView();
        QScrollBar *bar = lv->verticalScrollBar();
        // Several rounds, because handling one event can post the next, such as a layout that asks
        // for a repaint.
        const auto settle = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        // A short first page, then the rest of the screen and more: both on screen, painted.
        QVERIFY(view->deliver(t.last(), QStringLiteral("3"), rows(0, 3)));
        QVERIFY(waitUntil([&] { return painted->contains(2); }));
        view->controller()->loadMore();
        // Lets the load-more strip finish its own painting before the record is cleared, so that
        // what is noted afterwards comes from the delivered page.
        settle();
        painted->clear();
        QVERIFY(view->deliver(t.last(), QStringLiteral("40"), rows(3, 37)));
        QVERIFY(waitUntil([&] { return painted->contains(3) && painted->contains(8); }));
        // Forty rows of 60 pixels are 2400, more than the viewport. That makes sure the pages
        // delivered below, from row 40 on, land out of view, without which the loop would prove
        // nothing.
        QVERIFY(lv->viewport()->height() < 40 * 60);

        for (int pageStart : {40, 60}) {
            view->controller()->loadMore();
            settle();
            QVERIFY(view->showsMoreSpinner());
            // The area the strip covers, in the viewport's coordinates as visualRect() uses them.
            // It has to be taken while the strip still shows, before the page arrives and removes
            // it.
            const QRect strip(lv->viewport()->mapFrom(view, view->findChild<QWidget *>(QStringLiteral("pagedListFooter"))->pos()),
                              QSize(lv->viewport()->width(), 52));
            painted->clear();
            const int maximumBefore = bar->maximum();
            QVERIFY(view->deliver(t.last(), QString::number(pageStart + 20), rows(pageStart, 20)));
            settle();
            QVERIFY(!view->showsMoreSpinner());
            // The range has grown, so the rows did arrive: a list that painted nothing because it
            // added nothing would fail here.
            QVERIFY(bar->maximum() > maximumBefore);
            for (int row : std::as_const(*painted))
                QVERIFY2(lv->visualRect(view->model()->index(row)).intersects(strip),
                         qPrintable(QStringLiteral("row %1 painted again").arg(row)));
        }
        bar->setValue(bar->maximum());
        QVERIFY(waitUntil([&] { return painted->contains(79); }));
        // Forty rows and two pages of 20 make 80, so row 79 is the last and stands at the lower
        // edge once scrolled down.
        QCOMPARE(lv->indexAt(QPoint(20, lv->viewport()->height() - 10)).row(), 79);
        screenshot(h->window(), QStringLiteral("pagedlist_appended"));
    }

    // Scrolled a little at a time (a wheel, a drag), the cards move with the
    // screen: each stays under its row, in order, and the window shows what a
    // full repaint at that place shows.
    void cardsMoveWithSmallScrolls()
    {
        auto *list = new PagedCardList;
        list->setTriggerDelay(1000000);
        list->setRowFactory(
            [](QWidget *parent) {
                auto *card = new Card(parent);
                auto *lay = new QVBoxLayout(card);
                auto *title = new AppText(QString(), 16, card);
                title->setObjectName(QStringLiteral("smallScrollTitle"));
                lay->addWidget(title);
                return card;
            },
            [](QWidget *card, const QVariant &row, int) {
                card->findChild<AppText *>(QStringLiteral("smallScrollTitle"))->setText(row.toString());
                // A binder that builds part of the card afresh each time (as some screens do).
                delete card->findChild<AppText *>(QStringLiteral("smallScrollFresh"));
                // Made after the former one is deleted, so that the card holds one widget of this
                // name and findChild() cannot return a stale one. On a new card there is none yet,
                // and deleting null does nothing.
                auto *fresh = new AppText(QStringLiteral("Built for ") + row.toString(), 14, card);
                fresh->setObjectName(QStringLiteral("smallScrollFresh"));
                card->layout()->addWidget(fresh);
            });
        h->show(list);
        Tickets t(list->controller());
        list->controller()->refresh();
        QVERIFY(list->deliver(t.last(), std::nullopt, rows(0, 200)));
        QCoreApplication::processEvents();
        QScrollBar *bar = list->scrollArea()->verticalScrollBar();
        QWidget *viewport = list->scrollArea()->viewport();
        // The rows whose card is visible, in rising order as the loop goes through them, so that
        // neighbours in this list should also be neighbours on screen.
        const auto shown = [&] {
            QList<int> out;
            for (int i = 0; i < list->rowCount(); ++i)
                if (QWidget *c = list->cardForRow(i); c && c->isVisible())
                    out << i;
            return out;
        };
        // Forty steps of 37 down and twenty of 53 up: 1480 pixels down, 1060 back, ending at 420.
        // The steps are small so that most cards stay on screen and have to be moved rather than
        // filled anew.
        for (int step = 0; step < 60; ++step) {
            bar->setValue(bar->value() + (step < 40 ? 37 : -53));
            QCoreApplication::processEvents();
            const QList<int> on = shown();
            QVERIFY(!on.isEmpty());
            for (int k = 0; k < on.size(); ++k) {
                QWidget *c = list->cardForRow(on.at(k));
                QCOMPARE(c->findChild<AppText *>(QStringLiteral("smallScrollTitle"))->fullText(),
                         QStringLiteral("Slab %1").arg(on.at(k)));
                auto *fresh = c->findChild<AppText *>(QStringLiteral("smallScrollFresh"));
                QVERIFY2(fresh && fresh->isVisible() && fresh->geometry().bottom() < c->height(),
                         "a part the binder built does not show");
                if (k > 0) {
                    QWidget *above = list->cardForRow(on.at(k - 1));
                    QCOMPARE(on.at(k), on.at(k - 1) + 1);
                    // bottom() is the last pixel inside the card, so one more is the first below
                    // it, and then come the 10 of spacing. A card at y 0 with a height of 80 has
                    // its bottom at 79, and the next has to start at 90.
                    QCOMPARE(c->y(), above->geometry().bottom() + 1 + 10); // the spacing, no overlap
                }
            }
            // With the check below it, leaves no blank band: the first card starts at most 12
            // pixels from the top and the last ends at most 12 short of the lower edge.
            QVERIFY(list->cardForRow(on.first())->y() <= 12);
            QVERIFY(list->cardForRow(on.last())->geometry().bottom() >= viewport->height() - 12);
        }
        // What the screen holds after the moves is what painting it afresh gives.
        QWidget *window = h->window();
        QScreen *screen = window->screen();
        // Read from the screen, as QWidget::grab() would paint the widgets afresh and hide any
        // pixels left wrong by the moves.
        const QImage moved = screen->grabWindow(window->winId()).toImage();
        window->repaint();
        const QImage fresh = screen->grabWindow(window->winId()).toImage();
        QCOMPARE(moved.size(), fresh.size());
        QVERIFY(moved == fresh);
        screenshot(window, QStringLiteral("pagedcards_scrolled"));
    }

    // Both lists move when dragged with the mouse (or a finger), and a press
    // that does not move still opens its row.
    void dragMovesTheLists()
    {
        auto *view = new PagedListView;
        view->setTriggerDelay(0);
        view->setDelegate(new PaintedRowDelegate(60, {}, view));
        h->show(view);
        Tickets t(view->controller());
        view->controller()->refresh();
        // No next offset, so reaching the end during a drag asks for no page and the range stays
        // as it is.
        QVERIFY(view->deliver(t.last(), std::nullopt, rows(0, 40)));
        QVERIFY(hasDragScrolling(view->listView()));
        QWidget *viewport = view->listView()->viewport();
        QScrollBar *bar = view->listView()->verticalScrollBar();
        QScroller *scroller = QScroller::scroller(viewport);
        QCOMPARE(bar->value(), 0);
        dragBy(viewport, QPoint(viewport->width() / 2, viewport->height() - 40), QPoint(0, -300));
        QVERIFY(waitUntil([&] { return scroller->state() == QScroller::Inactive; }));
        // A lower bound, since the list may run on for a while after the release; the wait above
        // lets that finish first.
        QVERIFY2(bar->value() >= 250, qPrintable(QString::number(bar->value())));
        // Dragging down again goes back up (from a known place: a quick drag
        // flicks on past where the finger stopped).
        bar->setValue(300);
        // The finger goes down 400 pixels from a value of 300, further than there is to scroll, so
        // the bar has to stop at exactly 0.
        dragBy(viewport, QPoint(viewport->width() / 2, 40), QPoint(0, 400));
        QVERIFY(waitUntil([&] { return scroller->state() == QScroller::Inactive; }));
        QCOMPARE(bar->value(), 0);
        QSignalSpy clicked(view, &PagedListView::rowClicked);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(40, 90));
        QCOMPARE(clicked.count(), 1);
        // The list is at its top and its rows are 60 high, so a click at y 90 falls in the row
        // from 60 to 119, which has index 1.
        QCOMPARE(clicked.first().first().toInt(), 1);

        auto *cards = new PagedCardList;
        cards->setTriggerDelay(0);
        cards->setRowFactory([](QWidget *p) { auto *t = new AppText(QString(), 16, p); t->setMinimumHeight(60); return t; },
                             [](QWidget *w, const QVariant &v, int) { static_cast<AppText *>(w)->setText(v.toString()); });
        h->show(cards);
        Tickets ct(cards->controller());
        cards->controller()->refresh();
        QVERIFY(cards->deliver(ct.last(), std::nullopt, rows(0, 40)));
        QAbstractScrollArea *area = cards->scrollArea();
        QVERIFY(hasDragScrolling(area));
        QScrollBar *cbar = area->verticalScrollBar();
        // The range is known once the cards have been laid out, which can come after deliver(). A
        // drag of 300 needs that much room, or the check on the distance would fail for want of
        // it.
        QTRY_VERIFY(cbar->maximum() > 300);
        dragBy(area->viewport(), QPoint(area->viewport()->width() / 2, area->viewport()->height() - 40), QPoint(0, -300));
        QVERIFY(waitUntil([&] { return QScroller::scroller(area->viewport())->state() == QScroller::Inactive; }));
        QVERIFY2(cbar->value() >= 250, qPrintable(QString::number(cbar->value())));
    }
};

// The moc file included next holds the meta-object code of the class above, needed here because a
// Q_OBJECT class is declared in a .cpp file. It has to come after the class.
ORVANE_TEST_MAIN(TstPagedList)
#include "tst_pagedlist.moc"
