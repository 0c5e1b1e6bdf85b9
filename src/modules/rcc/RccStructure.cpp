/*
 * Shows the slabs of one tower as a paged list of cards and opens the related screens from them.
 * The paging controller asks for a page through fetchPage(); the answer goes to showPage(), which
 * stores the slabs in m_slabs, adjusts the card rows and lets updateBody() choose what the body
 * shows. Cards hold no state of their own that matters here: they are bound from m_slabs and
 * m_expanded, and report taps through one shared actions object. A reload empties the records
 * first and then asks for the first page again, and a tower change takes the same path.
 */
#include "modules/rcc/RccStructure.h"

#include "core/Preferences.h"
#include "modules/dpr/Dpr.h"
#include "modules/excavation/Excavation.h"
#include "modules/rccchecks/RccChecks.h"
#include "ui/ChoiceDialog.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "modules/rcc/SlabCard.h"
#include "modules/rcc/IssueRecords.h"
#include "modules/rcc/SlabRecords.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/Kit.h"
#include "ui/SalesKit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::rcc {

namespace {
// These are indexes into m_bodyStack, so they must match the order in which the constructor adds
// the pages: animation, list, empty label, retry panel.
constexpr int PageLoading = 0, PageList = 1, PageEmpty = 2, PageFailed = 3;

// The actions of the cards, shared by all cards of one screen.
struct Actions : QObject, SlabCardActions {
    using QObject::QObject;
};
} // namespace

RccStructure::RccStructure(const ProjectContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("RccStructure"));
    styleRccScreen(this);
    m_tower.towar_id = context.towerId;
    m_tower.towar_name = context.towerName;
    m_paging.setLimit(QStringLiteral("10"));
    // Connected before the first refresh at the end of the constructor, so that its request for a
    // page is heard.
    connect(&m_paging, &ui::PagedListController::fetchPage, this, &RccStructure::fetchPage);

    // Owned by the screen as a QObject child. The cards keep a plain pointer to it, and its
    // callbacks capture this.
    auto *actions = new Actions(this);
    actions->toggle = [this](int pos) { toggleCard(pos); };
    actions->open = [this](int pos, const QString &key) {
        // The position was given to the card when it was bound, and the list may have been emptied
        // since.
        if (pos < 0 || pos >= m_slabs.size())
            return;
        // A copy, so the ids stay readable even if m_slabs changes while the other screen is being
        // opened.
        const SlabDetail slab = m_slabs.at(pos);
        // A key other than the three compared here ends in the last branch and opens the
        // excavation log.
        if (key == QLatin1String("DailyProgressReport"))
            openSlabScreen(dpr::SlabDprArgs{.slabId = slab.slab_id, .slabNo = slab.slab_no}, true);
        else if (key == QLatin1String("CheckListScreen"))
            openSlabScreen(rccchecks::SlabChecklistArgs{.slabId = slab.slab_id, .slabNo = slab.slab_no}, true);
        else if (key == QLatin1String("Supplies"))
            openSlabScreen(excavation::SuppliesArgs{.slabNo = slab.slab_no, .slabId = slab.slab_id}, true);
        else // the excavation log: no reload
            openSlabScreen(excavation::ExcavationArgs{.slabNo = slab.slab_no, .slabId = slab.slab_id}, false);
    };
    actions->print = [this] { openPrintDialog(); };
    actions->slabIssues = [this] { openSlabIssues(); };
    // The index counts the drawings of the expanded slab. With no expanded slab, or an index past
    // its drawings, the tap does nothing; the next two callbacks follow the same rule.
    actions->drawingIssues = [this](int i) {
        if (const SlabDetail *s = expandedSlab(); s && i >= 0 && i < s->drawings.size())
            openDrawingIssues(s->drawings.at(i));
    };
    actions->revisions = [this](int i) {
        if (const SlabDetail *s = expandedSlab(); s && i >= 0 && i < s->drawings.size())
            openRevisions(s->drawings.at(i));
    };
    actions->slabCheck = [this](int i) {
        if (const SlabDetail *s = expandedSlab(); s && i >= 0 && i < s->slab_check.size())
            openSlabCheck(s->slab_check.at(i));
    };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_header = new ui::PageHeader(QString(), true, this);
    auto *tasks = ui::cardOutlineButton(QStringLiteral("DPR Task's"), QStringLiteral("rccOutline"));
    // The context is read at the click, so the task list opens for the tower chosen by then and
    // not for the one the screen started with.
    connect(tasks, &QPushButton::clicked, this, [this] {
        ui::openScreen(dpr::TaskListArgs{}, this->context());
    });
    m_header->addAction(tasks);
    connect(m_header, &ui::PageHeader::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_header);
    updateTitle();

    auto *headingRow = new QHBoxLayout;
    headingRow->setContentsMargins(16, 6, 16, 6);
    auto *heading = ui::cardLabel(QStringLiteral("R.C.C STRUCTURE"), 18, 700, Qt::black, this);
    headingRow->addWidget(heading, 1);
    auto *refresh = ui::cardMarkButton(art::markIcon(art::Mark::Refresh, 22), 22, QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QToolButton::clicked, this, [this] { this->refresh(); });
    headingRow->addWidget(refresh);
    root->addLayout(headingRow);
    root->addWidget(ui::divider(this, ui::Theme::color(ui::Role::SoftOutline)));

    // The tower picker: shown once the server has named the towers.
    auto *towerRow = new ui::TapFrame(this);
    m_towerRow = towerRow;
    towerRow->setObjectName(QStringLiteral("towerPicker"));
    auto *tr = new QHBoxLayout(towerRow);
    tr->setContentsMargins(16, 8, 16, 8);
    m_towerName = ui::cardLabel(QString(), 15, 600, Qt::black, towerRow);
    tr->addWidget(m_towerName);
    tr->addWidget(markLabel(art::Mark::DropDown, 18, towerRow));
    tr->addStretch(1);
    towerRow->setOnTap([this] { openTowerPicker(); });
    towerRow->hide();
    root->addWidget(towerRow);

    m_bodyStack = new QStackedWidget(this);
    auto *loadingPage = new QWidget(m_bodyStack);
    auto *ll = new QVBoxLayout(loadingPage);
    ll->addStretch(1);
    ll->addWidget(new ui::BusyAnimation(false, loadingPage), 0, Qt::AlignCenter);
    ll->addStretch(1);
    m_bodyStack->addWidget(loadingPage);

    // A card for each slab in view; the cards are bound again as the list scrolls.
    m_list = new ui::CardScroller(m_bodyStack);
    m_list->setObjectName(QStringLiteral("slabList"));
    m_list->setBindAhead(24);
    m_list->setPadding(QMargins(16, 12, 16, 12));
    m_list->setSpacing(12);
    m_list->setRowFactory([actions](QWidget *parent) { return new SlabCard(actions, parent); },
                          [this](QWidget *card, const QVariant &, int row) {
                              // Whether a card is open is decided here from m_expanded, because a
                              // card is reused for other rows while scrolling. The size check
                              // skips a row whose record is gone.
                              if (row < m_slabs.size())
                                  static_cast<SlabCard *>(card)->bind(m_slabs.at(row), row, m_blockFlag == QLatin1String("1"),
                                                                      row == m_expanded);
                          });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { maybeLoadMore(); });
    // A list too short to scroll does not change its value, so the range is watched as well;
    // otherwise a short first page would not lead to the second.
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { maybeLoadMore(); });
    m_bodyStack->addWidget(m_list);

    auto *empty = ui::cardLabel(QStringLiteral("No Record Found"), 16, 500, Qt::black, m_bodyStack);
    empty->setAlignment(Qt::AlignCenter);
    m_bodyStack->addWidget(empty);

    // The panel hands back its label through m_failText, which the failure branch of fetchPage()
    // fills. RETRY uses reload() rather than refresh(), so the animation shows while it waits.
    m_bodyStack->addWidget(retryPanel(m_bodyStack, &m_failText, [this] { reload(); }));
    root->addWidget(m_bodyStack, 1);

    auto *bar = new ui::TapFrame(this);
    m_averageBar = bar;
    bar->setObjectName(QStringLiteral("averageBar"));
    ui::setLook(bar, ui::Look(QStringLiteral("#averageBar")).fill(ui::Role::Primary));
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(16, 12, 16, 12);
    bl->addStretch(1);
    m_averageText = ui::cardLabel(QString(), 15, 600, Qt::white, bar);
    bl->addWidget(m_averageText);
    bl->addWidget(markLabel(art::Mark::Info, 20, bar));
    bl->addStretch(1);
    bar->setOnTap([this] { showAverageInfo(); });
    bar->hide();
    root->addWidget(bar);

    m_cardActions = actions;
    updateBody();
    // Kept last: the request it leads to ends in updateBody(), which touches the tower row, the
    // body stack and the average bar built above.
    m_paging.refresh();
}

ProjectContext RccStructure::context() const
{
    // m_context keeps the tower the screen was opened with, so the tower fields are replaced by
    // those of m_tower. A missing id or name becomes an empty string.
    ProjectContext c = m_context;
    c.towerId = m_tower.towar_id.value_or(QString());
    c.towerName = m_tower.towar_name.value_or(QString());
    return c;
}

void RccStructure::updateTitle()
{
    const QString tower = m_tower.towar_name.value_or(QString());
    // Project "Green Park" with tower "Block b" gives "GREEN PARK - BLOCK B"; without a tower name
    // the dash is left out too.
    QString title = m_context.projectName.toUpper();
    if (!tower.isEmpty())
        title += QStringLiteral(" - ") + tower.toUpper();
    m_header->setTitle(title);
}

RccStructure::Body RccStructure::body() const
{
    // Read back from the stack instead of being stored separately, so the result cannot differ
    // from what is shown.
    switch (m_bodyStack->currentIndex()) {
    case PageList:
        return Body::List;
    case PageEmpty:
        return Body::Empty;
    case PageFailed:
        return Body::Failed;
    default:
        return Body::Loading;
    }
}

void RccStructure::fetchPage(const ui::PageTicket &ticket)
{
    FormFields fields;
    // A ticket without an offset stands for the first page and is sent as "0".
    fields.set(QStringLiteral("offset"), ticket.offset.isEmpty() ? QStringLiteral("0") : ticket.offset);
    fields.set(QStringLiteral("limit"), m_paging.limit());
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_tower.towar_id.value_or(QString()));

    ui::RoadOptions opts = ui::RoadOptions::quiet();
    // A tower change shows the loading dialog for exactly this request.
    opts.loading = std::exchange(m_loadingDialogForNext, false);
    // Both callbacks keep the ticket, which lets a late answer be told from the answer to the
    // newest request.
    ui::RequestRoad::post(
        this, kProjectRccSlabNew, fields, opts,
        [this, ticket](const RccStructureDataResponse &page) { showPage(ticket, page); },
        [this, ticket](const ui::RoadFailure &failure) {
            // The failure of a superseded request is dropped, so it cannot replace the state of
            // the list asked for after it.
            if (!m_paging.isCurrent(ticket))
                return;
            m_failText->setText(ui::RequestRoad::failureText(failure));
            // Must come before updateBody(), which finds the failed page through lastFailed().
            // When slabs are already listed, they stay on screen and the failure text is not
            // shown.
            m_paging.fail(ticket);
            updateBody();
        });
    // Runs right after the request is handed over, so the body reflects the waiting state without
    // an answer.
    updateBody();
}

void RccStructure::showPage(const ui::PageTicket &ticket, const RccStructureDataResponse &page)
{
    // Nothing of the page may be stored before this check, or slabs of a previous tower could be
    // mixed into the current list.
    if (!m_paging.accept(ticket, page.offset, int(page.slab_details.size())))
        return; // an answer to a superseded request
    // A page without towers keeps the earlier list, so the picker does not vanish.
    if (!page.towar_list.isEmpty())
        m_towers = page.towar_list;
    // A page without slabs changes neither the list nor the average and the flag; after a refresh
    // these are already empty.
    if (!page.slab_details.isEmpty()) {
        // The first row that is new. With 10 slabs held and 10 more arriving, from is 10 and
        // rebuildCards() adds 20 - 10 = 10 rows; a replacing page starts at 0.
        int from = int(m_slabs.size());
        if (ticket.replace) {
            m_slabs = page.slab_details;
            from = 0;
        } else {
            m_slabs.append(page.slab_details);
        }
        m_average = page.averagedata;
        m_blockFlag = page.block_flag.value_or(QString());
        m_answerCode = true;
        rebuildCards(from);
    }
    updateBody();
    // Queued so that the check runs from the event loop, after this answer has been dealt with.
    // With this as the receiver, the call is dropped if the screen is destroyed first.
    QMetaObject::invokeMethod(this, [this] { maybeLoadMore(); }, Qt::QueuedConnection);
}

QList<SlabCard *> RccStructure::cards() const { return m_list->cardsOf<SlabCard>(); }

void RccStructure::rebuildCards(int from)
{
    // "Order Supplies" follows the newest flag: every card or none.
    const bool showSupplies = m_blockFlag == QLatin1String("1");
    // Rows are appended only if the scroller holds exactly the rows that came before the new ones.
    // The cards already there can then stay as they are, provided the supplies flag has not
    // changed.
    if (from > 0 && from == m_list->rowCount() && showSupplies == m_cardsShowSupplies) {
        m_list->addRows(int(m_slabs.size()) - from);
    } else if (from > 0 && from == m_list->rowCount()) {
        m_list->addRows(int(m_slabs.size()) - from);
        // The flag changed with this page, so the older cards must be bound again to show or hide
        // "Order Supplies".
        m_list->updateRows();
    } else {
        // Reached with from at 0, for a replaced or emptied list, or when the scroller's row count
        // does not match the records.
        m_list->setRowCount(int(m_slabs.size()));
    }
    m_cardsShowSupplies = showSupplies;
}

void RccStructure::updateBody()
{
    int page;
    // The order of these tests matters. Slabs win over everything, so loading or failing on a
    // later page leaves the list visible. With no slabs, a running request shows the empty label
    // or the animation depending on m_answerCode, and the outcome of the last request counts only
    // when none is running.
    if (!m_slabs.isEmpty())
        page = PageList;
    else if (m_paging.isLoading())
        page = m_answerCode ? PageEmpty : PageLoading;
    else if (m_paging.lastFailed())
        page = PageFailed;
    else if (m_paging.hasAnswer())
        page = PageEmpty;
    else
        page = PageLoading;
    m_bodyStack->setCurrentIndex(page);

    // An average of blanks hides the bar just as an empty one does. A value of "12" reads "Average
    // Slab Speed : 12 days".
    const QString avg = m_average.trimmed();
    m_averageBar->setVisible(!avg.isEmpty());
    m_averageText->setText(QStringLiteral("Average Slab Speed : ") + m_average + QStringLiteral(" days"));

    m_towerRow->setVisible(!m_towers.isEmpty());
    const QString tower = m_tower.towar_name.value_or(QString());
    m_towerName->setText(tower.isEmpty() ? QStringLiteral("SELECT TOWER") : tower);
}

void RccStructure::maybeLoadMore()
{
    // The scroll bar also signals while the list is hidden behind another page, for instance when
    // its rows are cleared, and that must not ask for more.
    if (m_bodyStack->currentIndex() != PageList)
        return;
    // Near the end, or a list too short to scroll: the next page follows.
    QScrollBar *sb = m_list->verticalScrollBar();
    const bool short_ = sb->maximum() <= 60;
    // With a maximum of 500 the next page is asked for from a value of 440 on; with a maximum of
    // 60 or less it is asked for at once.
    if (short_ || sb->value() >= sb->maximum() - 60)
        loadMore();
}

void RccStructure::loadMore()
{
    // Scrolling calls this many times in a row. The check for a running request keeps those calls
    // from asking for further pages before the answer is in.
    if (m_paging.isLoading() || !m_paging.hasMore())
        return;
    m_paging.loadMore();
}

void RccStructure::reload()
{
    // Cleared before refresh(), whose updateBody() would otherwise show "No Record Found" in place
    // of the animation.
    m_answerCode = false;
    refresh();
}

void RccStructure::refresh()
{
    // The records go before the new request starts, so the rows, the average bar and the body all
    // start from empty. m_expanded is kept, so the card at that position is open again once its
    // slab has arrived.
    m_slabs.clear();
    m_average.clear();
    m_blockFlag.clear();
    rebuildCards(0);
    m_paging.refresh();
    updateBody();
}

void RccStructure::toggleCard(int position)
{
    if (position < 0 || position >= m_slabs.size())
        return;
    const int previous = m_expanded;
    // With card 2 open, a tap on 2 gives -1 and closes it; a tap on 5 gives 5, and both rows are
    // bound again.
    m_expanded = previous == position ? -1 : position;
    // The cards are bound again with their open state and measured again now,
    // so the opened section has its room before anything else happens.
    if (previous >= 0 && previous < m_slabs.size())
        m_list->updateRow(previous);
    if (m_expanded >= 0)
        m_list->updateRow(m_expanded);
    // The row heights must be settled before the scroll below, which needs the opened card's new
    // size.
    m_list->layoutRows();
    if (m_expanded >= 0)
        m_list->ensureRowVisible(m_expanded);
}

const SlabDetail *RccStructure::expandedSlab() const
{
    // m_expanded outlives a refresh, so it can point past the end of a list that is empty or still
    // short. Callers must expect null, and the pointer they get is good only until m_slabs
    // changes.
    if (m_expanded < 0 || m_expanded >= m_slabs.size())
        return nullptr;
    return &m_slabs.at(m_expanded);
}

void RccStructure::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        refresh();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- screens opened from here ----------------------------------------------------

void RccStructure::openSlabScreen(const ui::ScreenDoor &door, bool reloadOnClose)
{
    // Left empty when no reload is wanted. Otherwise the guarded pointer covers the case that this
    // screen is gone before the opened one closes.
    std::function<void()> onClosed;
    if (reloadOnClose)
        onClosed = [self = QPointer<RccStructure>(this)] {
            if (self)
                self->reload();
        };
    door.open(context(), std::move(onClosed));
}

void RccStructure::openSlabIssues()
{
    const SlabDetail *slab = expandedSlab();
    if (!slab)
        return;
    NotificationArgs args;
    args.project_id = m_context.projectId;
    args.project_name = m_context.projectName;
    args.towar_name = context().towerName;
    args.response.towar_id = context().towerId;
    args.response.slab_id = slab->slab_id;
    // Type "1" marks issues of the slab itself, with the slab's number as title and its id as
    // check id. openDrawingIssues() sends "0" with the drawing's own values.
    args.response.slab_check_type = QStringLiteral("1");
    args.response.drawing_id = QStringLiteral("plist..drawings[]");
    args.response.drawing_title = slab->slab_no;
    args.response.slab_check_id = slab->slab_id;
    ui::Navigator::instance().push(new IssueRccReport(args), [self = QPointer<RccStructure>(this)](const QVariant &) {
        if (self)
            self->reload();
    });
}

void RccStructure::openDrawingIssues(const Drawing &drawing)
{
    const SlabDetail *slab = expandedSlab();
    if (!slab)
        return;
    NotificationArgs args;
    args.project_id = m_context.projectId;
    args.project_name = m_context.projectName;
    args.response.towar_id = context().towerId;
    args.response.slab_id = slab->slab_id;
    args.response.slab_check_type = QStringLiteral("0");
    // The values are put into args before the push, because the drawing refers into m_slabs, which
    // the reload on closing empties.
    args.response.drawing_id = drawing.drawing_id;
    args.response.drawing_title = drawing.drawing_title;
    args.response.slab_check_id = drawing.slab_check_id;
    ui::Navigator::instance().push(new IssueRccReport(args), [self = QPointer<RccStructure>(this)](const QVariant &) {
        if (self)
            self->reload();
    });
}

void RccStructure::openRevisions(const Drawing &drawing)
{
    const SlabDetail *slab = expandedSlab();
    if (!slab)
        return;
    RevisionRccStructerView::Arguments a;
    a.projectId = m_context.projectId;
    a.towerId = context().towerId;
    a.projectName = m_context.projectName;
    // Slab "Slab 3" and drawing "beam layout" give "Slab 3 - BEAM LAYOUT"; the slab number keeps
    // its case.
    a.title = slab->slab_no + QStringLiteral(" - ") + drawing.drawing_title.toUpper();
    a.type = QStringLiteral("RCC");
    a.drawingId = drawing.drawing_id;
    a.itemId = slab->slab_id;
    // Pushed without a closing callback, so the list is not reloaded and the open card and scroll
    // position are left alone.
    ui::Navigator::instance().push(new RevisionRccStructerView(a));
}

void RccStructure::openSlabCheck(const SlabCheck &check)
{
    const SlabDetail *slab = expandedSlab();
    if (!slab)
        return;
    // The report counts as submitted for a status of exactly "1"; an empty or different status
    // means it is not.
    ui::openScreen(rccchecks::SlabStatusArgs{.slabId = slab->slab_id,
                                             .slabNo = slab->slab_no,
                                             .check = check,
                                             .reportSubmitted = check.slab_check_status_ok == QLatin1String("1")},
                   context(), [self = QPointer<RccStructure>(this)] {
                       if (self)
                           self->reload();
                   });
}

// ---- dialogs ---------------------------------------------------------------------

void RccStructure::showAverageInfo()
{
    ui::PlainDialog::show(this, QStringLiteral("Average Slab speed is based on a algorithm calculated on the last 3 slabs."));
}

void RccStructure::openPrintDialog()
{
    if (!expandedSlab())
        return;
    const int slabPos = m_expanded;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("PRINT DRAWINGS");
    o.lineFontSize = 15;
    // One line per drawing in the same order, since the toggle callback uses the line number as an
    // index into drawings.
    for (const Drawing &d : m_slabs.at(slabPos).drawings)
        o.lines.append({d.drawing_title, d.selected});
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("SUBMIT")};
    // The callbacks find the slab by id and not by position, as the list may be reloaded while the
    // dialog is open.
    const QString slabId = m_slabs.at(slabPos).slab_id;
    ui::ChoiceDialog::open(
        this, o,
        [self = QPointer<RccStructure>(this), slabId](ui::ChoiceDialog *, int line) {
            // The selection lives in the slab's records until the list reloads.
            if (!self)
                return false;
            for (SlabDetail &s : self->m_slabs) {
                // If the slab is no longer listed or now has fewer drawings, the loop finds
                // nothing and the line is reported as not selected.
                if (s.slab_id != slabId || line >= s.drawings.size())
                    continue;
                // The flag is flipped in the record itself and its new state returned, so a dialog
                // opened later starts with the same selection.
                s.drawings[line].selected = !s.drawings[line].selected;
                return s.drawings[line].selected;
            }
            return false;
        },
        [self = QPointer<RccStructure>(this), slabId](const QString &caption) {
            // CLOSE sends nothing but leaves the selection in the records.
            if (!self || caption != QLatin1String("SUBMIT"))
                return;
            QStringList ids;
            for (const SlabDetail &s : std::as_const(self->m_slabs))
                if (s.slab_id == slabId)
                    for (const Drawing &d : s.drawings)
                        if (d.selected)
                            ids.append(d.drawing_id);
            self->printDrawings(ids, slabId);
        });
}

void RccStructure::printDrawings(const QStringList &drawingIds, const QString &slabId)
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("slab_id"), slabId);
    // Selected drawings 14 and 17 are sent as "14,17".
    fields.set(QStringLiteral("drawing_id"), drawingIds.join(QLatin1Char(',')));
    QPointer<RccStructure> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kSetDiagramRequest, fields), ui::RoadOptions::quiet(),
        [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            // The answer's body says nothing more than its status.
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            // The request may end after the screen has gone, in which case the message is skipped;
            // the result still counts as a success.
            if (self)
                ui::PlainDialog::show(self, QStringLiteral("Hard copy will be delivered at site in 3 working days."));
            return std::nullopt;
        },
        {});
}

void RccStructure::openTowerPicker()
{
    if (m_towers.isEmpty())
        return;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT TOWER");
    o.lineFontSize = 15;
    for (const TowarList &t : std::as_const(m_towers))
        o.lines.append({t.towar_name.value_or(QString()), t.towar_id.value_or(QString()) == m_tower.towar_id.value_or(QString())});
    o.buttons = {QStringLiteral("CLOSE")};
    // The line number refers to the towers as listed when the dialog opened, so the callback keeps
    // its own copy; a page arriving meanwhile may replace m_towers.
    const QList<TowarList> towers = m_towers;
    ui::ChoiceDialog::open(
        this, o,
        [self = QPointer<RccStructure>(this), towers](ui::ChoiceDialog *dialog, int line) {
            // The picker is finished first, because choosing a tower starts a request with a
            // loading dialog.
            dialog->finish();
            if (self)
                self->chooseTower(towers.at(line));
            return true;
        },
        {});
}

void RccStructure::chooseTower(const TowarList &tower)
{
    // Set before reload(), since fetchPage() takes the tower id for the request from m_tower.
    m_tower = tower;
    updateTitle();
    // Also set ahead of the reload: the next fetchPage() uses it up, so later pages of this tower
    // load without the dialog.
    m_loadingDialogForNext = true;
    reload();
}

} // namespace orvane::rcc
