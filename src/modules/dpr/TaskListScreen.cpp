/*
 * Shows a project's tasks as a paged list with two tabs, a search box and a filter dialog. Tabs,
 * search, filters and the return from a task all restart the list's controller, which answers with
 * a page ticket; fetchPage() turns the ticket and the screen's current tab and filters into a
 * request. The answer is used only while its ticket is current and the tab unchanged, then handed
 * back to the list, which fills its cards through makeCard() and bindCard(). State such as
 * m_pending and m_chosen must be set before a restart, since fetchPage() reads it.
 */
#include "TaskListScreen.h"

#include "DprWidgets.h"
#include "RccTaskDetails.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/kit/CardFrame.h"
#include "ui/FilterDialog.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/kit/TabStrip.h"
#include "ui/SearchDebounce.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"
#include "modules/dpr/RccTaskRecords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::dpr {

namespace {

// One number serves as the limit sent, the step of the offset and the test for a last page. If
// these differed, rows would be skipped, repeated or cut off early.
constexpr int kTaskPage = 20;

QString taskText(const std::optional<QString> &v) { return v.value_or(QString()); }

// Black and bold when chosen, white with a black outline otherwise.
ui::TabStyle taskTabStyle()
{
    ui::TabStyle s = ui::TabStyle::boxed();
    s.idle.weight(ui::Theme::Weight::Regular);
    s.selected.weight(ui::Theme::Weight::Bold);
    return s;
}

} // namespace

// Builds the header, the tabs, the search box and the list, then asks for the first page. The
// signals are connected before that request, so its ticket reaches fetchPage().
TaskListScreen::TaskListScreen(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("TaskListScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.projectName, m_args.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_filterButton = m_title->addAction(QStringLiteral("filter"), QStringLiteral("Filter"));
    m_filterButton->setObjectName(QStringLiteral("filterButton"));
    connect(m_filterButton, &QToolButton::clicked, this, [this] { openFilter(); });
    root->addWidget(m_title);

    auto *head = new QWidget(this);
    auto *hl = new QVBoxLayout(head);
    hl->setContentsMargins(24, 12, 24, 8);
    hl->setSpacing(10);
    auto *caption = label(QStringLiteral("Task's List"), 18, head, 700);
    centre(caption);
    hl->addWidget(caption);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    m_pendingTab = new QPushButton(head);
    m_completedTab = new QPushButton(head);
    m_pendingTab->setObjectName(QStringLiteral("pendingTab"));
    m_completedTab->setObjectName(QStringLiteral("completedTab"));
    // No button group: Tab reaches both tabs (a group lets it reach only the
    // chosen one); a click on the chosen tab checks it again below.
    for (QPushButton *t : {m_pendingTab, m_completedTab}) {
        ui::TabStrip::styleTab(t, taskTabStyle());
        t->setFont(QFont()); // the page's own text size, as the tabs always had
        t->setFixedHeight(40);
        tabs->addWidget(t, 1);
    }
    // showTab() returns at once for the tab already shown, without reaching its own updateTabs().
    // The second call here is what checks the clicked button again in that case.
    connect(m_pendingTab, &QPushButton::clicked, this, [this] {
        showTab(true);
        updateTabs();
    });
    connect(m_completedTab, &QPushButton::clicked, this, [this] {
        showTab(false);
        updateTabs();
    });
    hl->addLayout(tabs);
    m_search = boxedLine(QStringLiteral("Search by Task Title"), head);
    m_search->setObjectName(QStringLiteral("taskSearch"));
    m_search->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::TrailingPosition);
    hl->addWidget(m_search);
    root->addWidget(head);
    root->addWidget(rule(this));

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setObjectName(QStringLiteral("taskList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setContentsPadding(0);
    m_list->setSpacing(0);
    m_list->setTriggerDelay(0); // the next page as soon as the end shows
    m_list->controller()->setLimit(QString::number(kTaskPage));
    // Making and binding are separate steps: makeCard() builds a card without data, and bindCard()
    // may fill the same card again with another row.
    m_list->setRowFactory([this](QWidget *p) { return makeCard(p); },
                          [this](QWidget *card, const QVariant &row, int) { bindCard(card, row.value<DprTaskList>()); });
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &TaskListScreen::fetchPage);
    root->addWidget(m_list, 1);

    // The search box reaches the controller only through the debounce, so a request goes out after
    // a 500 ms pause in typing, not for each letter.
    m_debounce = new ui::SearchDebounce(500, this);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    connect(m_debounce, &ui::SearchDebounce::search, this,
            [this](const QString &text, quint64) { m_list->controller()->search(text); });

    // Both counts are still empty here, so the tabs read "PENDINGS ()" and "COMPLETED ()" until an
    // answer brings the numbers.
    updateTabs();
    updateFilterIcon();
    m_list->controller()->refresh();
}

// Copies the rows the list holds now, which are the pages loaded so far and not the whole of the
// server's tasks.
QList<DprTaskList> TaskListScreen::tasks() const
{
    QList<DprTaskList> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<DprTaskList>(i));
    return out;
}

// Sends the request for one ticket. Offset and search come from the ticket, tab and filters from
// the screen at this moment; the ticket travels along so the answer can be matched to the request
// that is current when it arrives.
void TaskListScreen::fetchPage(const ui::PageTicket &ticket)
{
    // A pull restarts the list like every other restart: without the search
    // (the box keeps its text).
    QString search = ticket.search;
    if (ticket.pulled && !search.isEmpty()) {
        // Both copies are emptied: the controller's, so that it no longer holds the old search,
        // and the local one, because the ticket still carries the old text.
        m_list->controller()->setSearchText(QString());
        search.clear();
    }
    FormFields fields;
    fields.set(QStringLiteral("limit"), QString::number(kTaskPage));
    fields.set(QStringLiteral("offset"), ticket.offset);
    fields.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    fields.set(QStringLiteral("project_id"), m_args.projectId);
    fields.set(QStringLiteral("towar_id"), m_args.towarId);
    fields.set(QStringLiteral("search_data"), search);
    // The applied filters are sent, not m_groups, so ticks that were made in the dialog but not
    // applied have no effect on the list.
    fields.set(QStringLiteral("fliterlist"), fliterlistText(m_chosen));
    // The status is "0" for pending tasks and "1" for completed ones.
    fields.set(QStringLiteral("fillter_status"), m_pending ? QStringLiteral("0") : QStringLiteral("1"));
    fields.set(QStringLiteral("assign_to_id"), m_args.assignToId.value_or(QString()));
    // The tab is remembered as it was when the request left, to be compared with the tab shown
    // when the answer comes.
    const bool pending = m_pending;
    QPointer<TaskListScreen> self(this);
    // Shared by success and failure. The callback is taken out of m_closeFilter before it is
    // called, so it runs once, and an empty one is not called. The answer to a superseded ticket
    // leaves the dialog waiting for the newer one.
    const auto finished = [self, ticket] {
        // The filter dialog closes once the list it asked for has answered.
        if (self && self->m_closeFilter && self->m_list->controller()->isCurrent(ticket))
            std::exchange(self->m_closeFilter, {})();
    };
    // The answer is read whatever its error_code: a refusal simply has no rows.
    ui::RequestRoad::Interpreter read = [self, ticket, pending, finished](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        // The HTTP status is checked before the body is parsed, so an error page is reported by
        // its status and not as unreadable data.
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = fetchDprTaskListFromJson(r.body);
        if (!parsed)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
        // This check comes before anything is written, so a late answer changes neither the filter
        // groups, the counts nor the rows.
        if (!self || !self->m_list->controller()->isCurrent(ticket) || pending != self->m_pending)
            return std::nullopt; // superseded: a newer request tells the list what to show
        const std::optional<FetchDprTaskListResponse> &answer = parsed->Response;
        // Groups are taken from an answer only while there are none. Later answers would otherwise
        // overwrite the state the filter dialog handed back.
        if (self->m_groups.isEmpty() && answer)
            self->m_groups = answer->filter_arr;
        // An answer without a Response delivers no rows and no next offset, which ends the list;
        // the tab counts keep their last values.
        if (!answer) {
            self->m_list->deliverRecords(ticket, std::nullopt, QList<DprTaskList>{});
        } else {
            // The counts of both tabs come with each page, so the tab not shown is brought up to
            // date too.
            self->m_pendingCount = taskText(answer->pending_count);
            self->m_completeCount = taskText(answer->complete_count);
            self->updateTabs();
            // Our own offset moves on by a page; a short page is the last.
            const std::optional<QString> next = answer->dpr_task_list.size() < kTaskPage
                ? std::nullopt
                : std::optional<QString>(QString::number(ticket.offset.toInt() + kTaskPage));
            // At offset 20, a full page of 20 rows gives the next offset 40, while 19 rows give
            // none. With exactly 40 tasks the page at offset 20 is full, so one more request is
            // made; it returns no rows and ends the list.
            self->m_list->deliverRecords(ticket, next, answer->dpr_task_list);
        }
        finished();
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetDprTaskList, fields), ui::RoadOptions::quiet(),
                         std::move(read), [self, ticket, finished](const ui::RoadFailure &f) {
                             if (!self)
                                 return;
                             // The failure is delivered under its ticket, and finished() then also
                             // lets a waiting filter dialog close if that ticket is still current.
                             self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
                             finished();
                         });
}

// A restart (tab, APPLY FILTER, return from a task) sends no search; the box keeps its text.
void TaskListScreen::restart() { m_list->controller()->search(QString()); }

// Switches between pending (true) and completed (false). m_pending changes before restart(),
// because the new request reads it, and an answer still on its way for the other tab no longer
// matches it.
void TaskListScreen::showTab(bool pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    updateTabs();
    restart();
}

// Writes the counts as the server sent them, as text, and sets both check marks from m_pending, so
// exactly one tab is chosen whatever a click did to the buttons.
void TaskListScreen::updateTabs()
{
    m_pendingTab->setText(QStringLiteral("PENDINGS (") + m_pendingCount + QLatin1Char(')'));
    m_completedTab->setText(QStringLiteral("COMPLETED (") + m_completeCount + QLatin1Char(')'));
    m_pendingTab->setChecked(m_pending);
    m_completedTab->setChecked(!m_pending);
}

void TaskListScreen::updateFilterIcon()
{
    // The icon depends on the applied filters alone; ticks not yet applied leave it as it is.
    const bool on = filtersApplied();
    m_filterButton->setIcon(ui::icon(QStringLiteral("filter"), on ? Qt::black : Qt::white));
    // Applied filters: the icon turns black on a white square.
    ui::ButtonShape chosen = ui::ButtonShape().toolButton().corners(4).pad(-1, -1);
    chosen.fill = ui::Role::OnPrimary;
    ui::setLook(m_filterButton, on ? ui::toolButtonLook(chosen) : ui::toolButtonLook());
    m_filterButton->setProperty("highlighted", on);
}

// Opens the dialog on the groups as they were last left. Two sets are kept apart: m_groups and
// m_groupIndex are what the dialog shows, m_chosen is what requests send. The first callback
// stores the former, the second applies the latter.
void TaskListScreen::openFilter()
{
    ui::FilterDialog::Options o;
    o.groupIndex = m_groupIndex;
    o.reset = ui::FilterDialog::ResetMode::StayOpen;
    o.apply = ui::FilterDialog::ApplyMode::CloseWhenDone;
    QPointer<TaskListScreen> self(this);
    ui::FilterDialog::open(
        this, m_groups, o,
        [self](const QList<FilterList> &groups, int groupIndex) {
            if (!self)
                return;
            self->m_groups = groups;
            self->m_groupIndex = groupIndex;
        },
        [self](const QList<FilterList> &applied, const std::function<void()> &close) {
            if (!self)
                return;
            self->m_chosen = applied;
            self->updateFilterIcon();
            // Kept before the restart so that finished() finds it when the new page answers. If a
            // tab is changed meanwhile, the newer request takes over and its answer closes the
            // dialog.
            self->m_closeFilter = close;
            self->restart();
        });
    // RESET unticks the dialog only: the list on screen keeps the filters it
    // was loaded with (a load-more goes on with them) until APPLY FILTER.
}

// Passes the project, the tower and the task's id to the details page. When that page closes, the
// list restarts whatever it returned, since the task may have changed there.
void TaskListScreen::openTask(const DprTaskList &task)
{
    TaskPageArguments a;
    a.projectId = m_args.projectId;
    a.towarId = m_args.towarId;
    a.projectName = m_args.projectName;
    a.towarName = m_args.towarName;
    a.taskId = task.dpr_task_id;
    QPointer<TaskListScreen> self(this);
    ui::Navigator::instance().push(new RccTaskDetails(a), [self](const QVariant &) {
        if (self)
            self->restart();
    });
}

// ---- cards ------------------------------------------------------------------------

QWidget *TaskListScreen::makeCard(QWidget *parent)
{
    // The card starts as a frame with an empty title, mark and row area. bindCard() finds these by
    // object name and uses them without a null check, so the names must be the same in both
    // methods.
    auto *card = new ui::TapFrame(parent);
    card->setObjectName(QStringLiteral("taskCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("taskCard"), ui::CardShape().corners(0).noFillRule()
                                                                          .outlined(ui::Role::SoftOutline)
                                                                          .sideRule(QStringLiteral("bottom"))));
    auto *lay = new QVBoxLayout(card);
    lay->setContentsMargins(24, 10, 24, 10);
    lay->setSpacing(2);
    auto *top = new QHBoxLayout;
    auto *title = label(QString(), 18, card, 700);
    title->setObjectName(QStringLiteral("taskTitle"));
    top->addWidget(title, 1);
    auto *mark = new QLabel(card);
    mark->setObjectName(QStringLiteral("taskMark"));
    top->addWidget(mark);
    lay->addLayout(top);
    auto *rows = new QWidget(card);
    rows->setObjectName(QStringLiteral("taskRows"));
    auto *rl = new QVBoxLayout(rows);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    lay->addWidget(rows);
    return card;
}

// Fills a card for one task, replacing whatever it showed before: title, mark, rows and tap
// handler are set anew on each call.
void TaskListScreen::bindCard(QWidget *card, const DprTaskList &task)
{
    card->findChild<ui::AppText *>(QStringLiteral("taskTitle"))->setText(taskText(task.dpr_task_title));
    auto *mark = card->findChild<QLabel *>(QStringLiteral("taskMark"));
    // The mark follows the tab on screen.
    mark->setPixmap(ui::markPixmap(m_pending ? ui::Mark::Circle : ui::Mark::Check, 22));
    auto *rows = card->findChild<QWidget *>(QStringLiteral("taskRows"));
    // The cast relies on makeCard() giving this widget a QVBoxLayout.
    auto *rl = static_cast<QVBoxLayout *>(rows->layout());
    // The rows are built afresh on each binding; without clearing, a card bound a second time
    // would show both tasks' rows.
    ui::clearLayout(rl);
    const std::optional<QDate> completed = task.completedOn();
    ui::RowThreeTextOptions deadline;
    // A missed deadline is shown in the danger colour; otherwise the options keep their default.
    // The same result is stored on the row as the "missed" property.
    if (task.deadlineMissed())
        deadline.titleValueColor = ui::Theme::color(ui::Role::Danger);
    rl->addWidget(ui::rowThreeText(QStringLiteral("Assigned On"), taskDateText(task.assing_on), {}, rows));
    auto *d = ui::rowThreeText(QStringLiteral("Deadline"), taskDateText(task.deadline), deadline, rows);
    d->setObjectName(QStringLiteral("deadlineRow"));
    d->setProperty("missed", task.deadlineMissed());
    rl->addWidget(d);
    // A task without a completion date shows "--"; the date is dereferenced only when there is
    // one.
    rl->addWidget(ui::rowThreeText(QStringLiteral("Completed On"),
                                   completed ? englishDate(*completed, QString::fromLatin1(kDashDate)) : QStringLiteral("--"),
                                   {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Slab No."), taskText(task.slab_name), {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Assignor"), taskText(task.assign_name), {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Completed By"), taskText(task.completed_name), {}, rows));
    // The handler holds its own copy of the task, so it does not depend on the list's row staying
    // in place. Setting it on each binding makes a reused card open the task it shows now.
    QPointer<TaskListScreen> self(this);
    static_cast<ui::TapFrame *>(card)->setOnTap([self, task] {
        if (self)
            self->openTask(task);
    });
}

} // namespace orvane::dpr
