/*
 * Shows the user's tasks of a project or tower as a paged list of cards that can be searched and
 * filtered by status, with the remaining total at the foot. Fetching runs through the list's
 * controller: reload, a search or a filter choice asks it, its fetchPage signal leads to
 * getUserTaskById, and the reply goes back to the list with the ticket it was asked for. The
 * filter status and the last accepted reply are kept in the screen. Opening or adding a task
 * pushes a page whose callback reloads the list.
 */
#include "modules/tasks/TaskManagerScreen.h"

#include "core/Preferences.h"
#include "modules/tasks/AddTaskScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskRules.h"
#include "modules/tasks/TaskRecords.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/SearchDebounce.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace orvane::tasks {

namespace {

// One task of the list: the title with its status mark, then five rows.
class TaskRowCard : public ui::TapFrame {
public:
    // Builds an empty card; bind() supplies the texts. Both status marks are created here and
    // bind() shows one of them, so a card can change from open to completed without being rebuilt.
    explicit TaskRowCard(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("taskRow"));
        ui::setLook(this, ui::CardFrame::look(objectName(), taskRowShape()));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 12, 20, 12);
        v->setSpacing(6);
        auto *top = new QHBoxLayout;
        ui::AppText::Style ts;
        ts.fontSize = 17;
        ts.weight = 700;
        m_title = new ui::AppText(QString(), ts, this);
        m_title->setObjectName(QStringLiteral("taskTitle"));
        top->addWidget(m_title, 1);
        m_done = statusMark(true, this);
        m_open = statusMark(false, this);
        top->addWidget(m_done);
        top->addWidget(m_open);
        v->addLayout(top);
        auto *g = new QGridLayout;
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(4);
        // The value column takes the spare width, while the fixed label width below keeps the
        // dashes lined up from card to card.
        g->setColumnStretch(2, 1);
        const QStringList labels{QStringLiteral("Assigned On"), QStringLiteral("Deadline"), QStringLiteral("Assigned To"),
                                 QStringLiteral("Assignor"), QStringLiteral("Completed By")};
        ui::AppText::Style ls;
        ls.fontSize = 14;
        ls.weight = 500;
        ui::AppText::Style ds = ls;
        ds.color = ui::Theme::color(ui::Role::MutedInk);
        // The row number is also the index into m_values, and bind() fills those by position. A
        // label added or moved here needs the same change in bind() and in the array's size of
        // five.
        for (int i = 0; i < labels.size(); ++i) {
            auto *lab = new ui::AppText(labels.at(i), ls, this);
            lab->setFixedWidth(300);
            g->addWidget(lab, i, 0);
            g->addWidget(new ui::AppText(QStringLiteral("-"), ds, this), i, 1);
            ui::AppText::Style vs;
            vs.fontSize = 14;
            m_values[i] = new ui::AppText(QString(), vs, this);
            m_values[i]->setObjectName(QStringLiteral("taskValue"));
            g->addWidget(m_values[i], i, 2);
        }
        v->addLayout(g);
    }

    // Sets each part that varies, including empty texts and the normal deadline colour, so a card
    // bound to another task keeps nothing from the one before.
    void bind(const UserTask &t, std::function<void()> onTap)
    {
        m_title->setText(t.task_title.value_or(QString()));
        m_done->setVisible(t.isCompleted());
        m_open->setVisible(!t.isCompleted());
        m_values[0]->setText(t.task_create_at.value_or(QString()));
        m_values[1]->setText(t.task_deadline.value_or(QString()));
        // Starts from the label's present style so that only the colour changes and the font size
        // stays.
        ui::AppText::Style s = m_values[1]->style();
        s.color = t.deadlineOverdue() ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black);
        m_values[1]->setStyle(s);
        m_values[2]->setText(t.assign_to.value_or(QString()));
        m_values[3]->setText(t.assign_by.value_or(QString()));
        // "--" stands for a value that is not set. A value that is set but blank shows as an empty
        // text.
        m_values[4]->setText(t.task_completed_by ? t.task_completed_by->trimmed() : QStringLiteral("--"));
        setOnTap(std::move(onTap));
    }

private:
    ui::AppText *m_title;
    QLabel *m_done;
    QLabel *m_open;
    ui::AppText *m_values[5] = {};
};

} // namespace

TaskManagerScreen::TaskManagerScreen(const QString &projectId, const QString &towarId, const QString &projectName,
                                     const QString &towarName, QWidget *parent)
    : TaskPage(QStringLiteral("TaskManagerScreen"), projectName, towarName, parent), m_projectId(projectId),
      m_towarId(towarId), m_projectName(projectName), m_towarName(towarName)
{
    auto *header = new QWidget(this);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(16, 4, 16, 4);
    QToolButton *filter = ui::iconButton(QStringLiteral("tasks-filter"), QStringLiteral("MY TASK FILTER"), 26, Qt::black, header);
    filter->setObjectName(QStringLiteral("taskFilter"));
    connect(filter, &QToolButton::clicked, this, [this] { selectMyTaskFilterModal(); });
    hl->addWidget(filter);
    hl->addWidget(headingText(QStringLiteral("TASK MANAGER"), header), 1);
    // Balances the filter button on the left with equal space on the right, so the heading is
    // centred on the page and not just in what is left of the row.
    hl->addSpacing(filter->sizeHint().width());
    body()->addWidget(header);

    auto *searchBox = new QWidget(this);
    auto *sl = new QHBoxLayout(searchBox);
    sl->setContentsMargins(20, 4, 20, 8);
    auto *field = new ui::FloatTextInputField(QStringLiteral("Search by Task Title"), QStringLiteral("Search by Task Title"), searchBox);
    field->setObjectName(QStringLiteral("taskSearch"));
    field->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::LeadingPosition);
    m_searchField = field;
    sl->addWidget(field);
    body()->addWidget(searchBox);
    body()->addWidget(ruleLine(this));

    // Typing goes through this delay of 1000 ms instead of straight to the controller, so a
    // request is not started for each keystroke.
    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    connect(field, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) { searchFor(text); });

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    // A search result is one page, neither refreshed nor extended.
    m_list->setPagingWhileSearching(false);
    // The cast in the binder holds because the factory makes nothing but TaskRowCard. The tap
    // handler keeps the index, not the record, so openTask reads whatever the list has at that row
    // when the tap comes.
    m_list->setRowFactory([](QWidget *parent) -> QWidget * { return new TaskRowCard(parent); },
                          [this](QWidget *card, const QVariant &row, int index) {
                              static_cast<TaskRowCard *>(card)->bind(row.value<UserTask>(), [this, index] { openTask(index); });
                          });
    // The controller decides when a page is needed and this screen only fetches it. The connection
    // has to exist before the first reload, or that request would go unheard.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this,
            [this](const ui::PageTicket &t) { getUserTaskById(t); });
    body()->addWidget(m_list, 1);

    auto *foot = new QWidget(this);
    foot->setObjectName(QStringLiteral("taskFoot"));
    foot->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(foot, ui::Look(QStringLiteral("#taskFoot")).fill(ui::Role::Primary));
    auto *fl = new QVBoxLayout(foot);
    fl->setContentsMargins(0, 0, 0, 8);
    fl->setSpacing(4);
    QPushButton *add = blackBar(QStringLiteral("ADD QUICK TASK"), foot, 44);
    add->setObjectName(QStringLiteral("addQuickTask"));
    connect(add, &QPushButton::clicked, this, [this] { addQuickTask(); });
    fl->addWidget(add);
    ui::AppText::Style rs;
    rs.fontSize = 14;
    rs.color = Qt::white;
    rs.align = Qt::AlignCenter;
    // There is no reply yet, so the line starts without a number and is filled in by the first
    // accepted one.
    m_remaining = new ui::AppText(remainingText(), rs, foot);
    m_remaining->setObjectName(QStringLiteral("tasksRemaining"));
    fl->addWidget(m_remaining);
    body()->addWidget(foot);

    // The first fetch waits for the event loop, so it runs after construction is complete. With
    // this as the context, it is dropped if the page is destroyed before then.
    QTimer::singleShot(0, this, [this] { reload(); });
}

// Copies only the rows loaded so far; with more pages to come this is fewer than the user's tasks.
QList<UserTask> TaskManagerScreen::tasks() const
{
    QList<UserTask> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<UserTask>(i));
    return out;
}

// The number is the server's own total from the last accepted reply, not a count of the loaded
// rows.
QString TaskManagerScreen::remainingText() const
{
    return QStringLiteral("Total Task Remaining : ") + (m_lastReply ? m_lastReply->total_task_pending.value_or(QString()) : QString());
}

QString TaskManagerScreen::searchText() const { return m_list->controller()->searchText(); }

void TaskManagerScreen::reload()
{
    // The search field keeps its text; the list shows all of the user's tasks again.
    m_debounce->cancel();
    // The pending search was cancelled first, since it could otherwise fire afterwards and replace
    // this result. The status filter is not touched: with "0" chosen, the reload asks with "0"
    // again.
    m_list->controller()->search(QString());
}

void TaskManagerScreen::searchFor(const QString &text)
{
    // The controller is still told about the cleared text, so a later filter choice no longer
    // sends the old search. Text made only of spaces does not count as empty here; it is trimmed
    // below and asks for the list without a search.
    if (text.isEmpty()) {
        // Clearing the field fetches nothing: the last result stays until the next fetch.
        m_list->controller()->setSearchText(QString());
        return;
    }
    m_list->controller()->search(text.trimmed());
}

// Fetches the one page the ticket describes. Offset and search come from the ticket, not from the
// present state of the screen, so the reply is judged by what was really asked.
void TaskManagerScreen::getUserTaskById(const ui::PageTicket &ticket)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towarId},
                            {QStringLiteral("offset"), ticket.offset},
                            {QStringLiteral("search_data"), ticket.search},
                            {QStringLiteral("limit"), QStringLiteral("20")},
                            {QStringLiteral("fillter_status"), m_filterStatus}};
    const bool searching = !ticket.search.isEmpty();
    QPointer<TaskManagerScreen> self(this);
    ui::RequestRoad::post(
        this, kUserTaskByIdNew, fields, ui::RoadOptions{},
        [self, ticket, searching](const GetUserTaskByIdResponse &r) {
            if (!self)
                return;
            // A search result is one page; "0" or no offset ends the list.
            std::optional<QString> next = r.offset;
            // Without a search, an offset of "20" is passed on for the next page and "0" becomes
            // no offset. During a search even "20" is dropped.
            if (searching || (next && *next == QLatin1String("0")))
                next.reset();
            if (!self->m_list->deliverRecords(ticket, next, r.user_task))
                return; // a newer request owns the list
            // Stored only after the list has taken the page, so the total at the foot comes from
            // the same reply as the newest rows.
            self->m_lastReply = r;
            self->m_remaining->setText(self->remainingText());
        },
        [self, ticket](const ui::RoadFailure &) {
            // The ticket goes back on failure too, so the list can tell which request failed.
            if (self)
                self->m_list->deliverFailure(ticket);
        });
}

// The marks on the three lines come from m_filterStatus, so the dialog opens with the filter now
// in force ticked.
void TaskManagerScreen::selectMyTaskFilterModal()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("MY TASK FILTER");
    o.lines = ui::ChoiceDialog::linesOf({QStringLiteral("ALL"), QStringLiteral("PENDING"), QStringLiteral("COMPLETED")},
                                        {m_filterStatus.isEmpty(), m_filterStatus == QLatin1String("0"),
                                         m_filterStatus == QLatin1String("1")});
    o.buttons = {QStringLiteral("CLOSE")};
    o.contentSize = QSize(360, 150);
    QPointer<TaskManagerScreen> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *d, int line) {
            const QString values[3] = {QString(), QStringLiteral("0"), QStringLiteral("1")};
            d->finish();
            // The choice is applied on the next turn of the event loop, after this handler has
            // returned to the dialog. The value is copied into the inner handler because the array
            // is local.
            if (self)
                QTimer::singleShot(0, self, [self, v = values[line]] {
                    if (self)
                        self->choose(v);
                });
            return true;
        },
        {});
}

void TaskManagerScreen::choose(const QString &status)
{
    // The picked value is not stored directly: nextFilterStatus works out the new status from the
    // old one and the pick.
    m_filterStatus = nextFilterStatus(m_filterStatus, status);
    // The search stays: a choice during a search reloads the search result.
    m_list->controller()->refresh();
}

// The row number was fixed when the card was bound and the list may have changed since, so it is
// checked first. The final true marks the details page as opened from a task list, which makes it
// close only itself after a completion.
void TaskManagerScreen::openTask(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    QPointer<TaskManagerScreen> self(this);
    ui::Navigator::instance().push(new TaskDetailsScreen(m_projectId, m_towarId, m_projectName, m_towarName,
                                                         m_list->row<UserTask>(row), true),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->reload();
                                   });
}

// Reloads when the callback runs without looking at its result, so the list is fetched again even
// if no task was added. As after openTask, that drops a running search.
void TaskManagerScreen::addQuickTask()
{
    QPointer<TaskManagerScreen> self(this);
    ui::Navigator::instance().push(new AddTaskScreen(m_projectId, m_towarId, m_projectName, m_towarName),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->reload();
                                   });
}

} // namespace orvane::tasks
