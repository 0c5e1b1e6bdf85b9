/*
 * Shows the task dashboard of one project and tower: four totals above a stack of two pages, the
 * task tiles and the meeting list, with a bottom bar whose text and action follow the chosen tab.
 * The constructor builds the widgets and asks for the counts afterwards; answers are stored in
 * members first, and the rebuild methods then draw from those. Tiles and rows lead back to a
 * record by index, which is checked against the current list on a tap. Answers and callbacks hold
 * the page through a QPointer, since they can arrive after it is gone.
 */
#include "modules/tasks/TaskCountScreen.h"

#include "ui/FlowLayout.h"

#include "core/Preferences.h"
#include "modules/tasks/CreateNewMeeting.h"
#include "modules/tasks/MeetingDetailsScreen.h"
#include "modules/tasks/TaskManagerScreen.h"
#include "modules/tasks/TaskRecords.h"
#include "ui/Alerts.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/TabStrip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

namespace orvane::tasks {

namespace {

// The field is chosen by a member pointer, so the bar and the tiles share one rule for gaps:
// missing details and a missing field both give an empty string. A tile with "3" completed and no
// total reads "3 / ".
QString countText(const std::optional<Details> &d, Text Details::*member)
{
    return d ? ((*d).*member).value_or(QString()) : QString();
}

QScrollArea *whiteScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which lets the flow layout wrap its tiles again
    // when the window is resized.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The look below finds the widget by '#' and its object name, so nameless content must get a
    // name first. The tile area arrives as "taskTiles" and keeps that name.
    content->setObjectName(content->objectName().isEmpty() ? QStringLiteral("scrollContent") : content->objectName());
    content->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(content, ui::Look(QLatin1Char('#') + content->objectName()).fill(ui::Role::Surface));
    // The scroll area takes ownership of the content here, which is why the tile area can be
    // created without a parent.
    scroll->setWidget(content);
    return scroll;
}

void openTileTarget(const TileTarget &t) { t.open(); }

// A meeting's row: its title, date and participants, its tasks and a delete
// icon; a tap opens the meeting. The list recycles its rows: setMeeting()
// shows another.
class MeetingRow : public ui::TapFrame {
public:
    // Lays out a grid of four columns: label, dash, value and a widget at the right. Only the
    // value column stretches, so long text gets the spare width while the labels stay aligned at
    // 120 pixels.
    explicit MeetingRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("meetingRow"));
        auto *g = new QGridLayout(this);
        g->setContentsMargins(20, 12, 20, 12);
        g->setHorizontalSpacing(12);
        g->setVerticalSpacing(8);
        g->setColumnStretch(2, 1);
        ui::AppText::Style ls;
        ls.fontSize = 15;
        ls.weight = 500;
        // Adds one grid line and returns its value text, still empty, so that the caller can keep
        // the pointer for setMeeting(). A null `right` leaves the last column free.
        const auto addRow = [&](int r, const QString &label, bool bold, QWidget *right) {
            auto *lab = new ui::AppText(label, ls, this);
            lab->setFixedWidth(120);
            g->addWidget(lab, r, 0, Qt::AlignTop);
            ui::AppText::Style ds = ls;
            ds.color = ui::Theme::color(ui::Role::MutedInk);
            g->addWidget(new ui::AppText(QStringLiteral("-"), ds, this), r, 1, Qt::AlignTop);
            ui::AppText::Style vs;
            vs.fontSize = 15;
            vs.weight = bold ? 700 : 400;
            // Wrapping lets a long title or participant list grow the row in height instead of
            // being forced onto one line.
            vs.wrap = true;
            auto *val = new ui::AppText(QString(), vs, this);
            val->setObjectName(QStringLiteral("meetingValue"));
            g->addWidget(val, r, 2);
            if (right)
                g->addWidget(right, r, 3, Qt::AlignRight | Qt::AlignVCenter);
            return val;
        };
        ui::AppText::Style rs;
        rs.fontSize = 15;
        rs.align = Qt::AlignRight | Qt::AlignVCenter;
        m_title = addRow(0, QStringLiteral("Title"), true, new ui::AppText(QStringLiteral("Tasks"), rs, this));
        ui::AppText::Style red = rs;
        red.color = ui::Theme::color(ui::Role::Danger);
        // Made before the Date line because addRow() places it there at the right, directly below
        // the "Tasks" caption of the Title line.
        m_tasks = new ui::AppText(QString(), red, this);
        m_tasks->setObjectName(QStringLiteral("meetingTasks"));
        m_date = addRow(1, QStringLiteral("Date"), false, m_tasks);
        m_bin = greyIcon(QStringLiteral("tasks-bin"), QStringLiteral("Delete meeting"), this);
        m_bin->setObjectName(QStringLiteral("deleteMeeting"));
        m_participants = addRow(2, QStringLiteral("Participants"), false, m_bin);
    }
    // Writes all four texts on every call, with an empty string for a missing field. A recycled
    // row would otherwise go on showing a value of the meeting it held before.
    void setMeeting(const MettingDatum &m)
    {
        m_title->setText(m.metting_title.value_or(QString()));
        m_tasks->setText(m.taskcomple_details.value_or(QString()));
        m_date->setText(m.metting_create.value_or(QString()));
        m_participants->setText(m.participants.value_or(QString()));
    }
    // Handed out because the row doesn't know its own index: the page connects the click and asks
    // the list for the row's place.
    QToolButton *bin() const { return m_bin; }

private:
    ui::AppText *m_title;
    ui::AppText *m_tasks;
    ui::AppText *m_date;
    ui::AppText *m_participants;
    QToolButton *m_bin;
};

} // namespace

TaskCountScreen::TaskCountScreen(const QString &projectId, const QString &towarId, const QString &projectName,
                                 const QString &towarName, QWidget *parent)
    : TaskPage(QStringLiteral("TaskCountScreen"), projectName, towarName, parent)
{
    // Kept for the life of the page: the requests take their project and tower ids from here, and
    // the pages and tile targets opened later get the same context.
    m_context.projectId = projectId;
    m_context.towerId = towarId;
    m_context.projectName = projectName;
    m_context.towerName = towarName;

    body()->addWidget(headingText(QStringLiteral("TASK MANAGER"), this));

    ui::TabStyle ts;
    ts.fontPx = 16;
    ts.base = ui::Look().border(1, ui::Role::Primary).font(16, ui::Theme::Weight::SemiBold);
    ts.idle = ui::Look().fill(ui::Role::Surface).ink(ui::Role::Ink);
    ts.selected = ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary);
    auto *tabs = new ui::TabStrip({QStringLiteral("MY TASK"), QStringLiteral("MY MEETINGS")}, ts, this);
    // Index 0 is "MY TASK" and 1 is "MY MEETINGS". refreshTabs() and the page stack rely on the
    // same order, so a change here must be made there too.
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = tabs->tab(i);
        b->setObjectName(QStringLiteral("taskTab"));
        b->setFixedHeight(44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Choosing "MY MEETINGS" again asks for the meetings again.
        connect(b, &QPushButton::clicked, this, [this, i] { selectTab(i == 0 ? Tab::MyTask : Tab::MyMeetings); });
        m_tabButtons[i] = b;
    }
    body()->addWidget(tabs);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("totalsBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(band, ui::Look(QStringLiteral("#totalsBand")).fill(ui::Role::Primary));
    auto *bl = new QHBoxLayout(band);
    bl->setContentsMargins(0, 10, 0, 10);
    bl->setSpacing(0);
    // The order must match the values in rebuildTotals(), which fills the cells by index. Index 3
    // is also the cell that gets its own colour below.
    const QStringList labels{QStringLiteral("Total Task"), QStringLiteral("Completed"), QStringLiteral("Pending"),
                             QStringLiteral("Ext. Deadline")};
    for (int i = 0; i < 4; ++i) {
        auto *cell = new QWidget(band);
        auto *cl = new QVBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(4);
        ui::AppText::Style ls;
        ls.fontSize = 14;
        ls.color = Qt::white;
        ls.align = Qt::AlignCenter;
        cl->addWidget(new ui::AppText(labels.at(i), ls, cell));
        ui::AppText::Style vs = ls;
        vs.fontSize = 20;
        vs.weight = 700;
        vs.color = i == 3 ? ui::Theme::color(ui::Role::TaskExtendedCount) : QColor(Qt::white);
        // Reads "0" until the first counts arrive and rebuildTotals() replaces the text.
        m_totals[i] = new ui::AppText(QStringLiteral("0"), vs, cell);
        m_totals[i]->setObjectName(QStringLiteral("totalValue"));
        cl->addWidget(m_totals[i]);
        bl->addWidget(cell, 1);
    }
    body()->addWidget(band);

    // The tiles must be added first and the meetings second: refreshTabs() switches by these
    // positions, and the failure panel covers widget 0 as the tile page.
    m_pages = new QStackedWidget(this);
    m_tileArea = new QWidget;
    m_tileArea->setObjectName(QStringLiteral("taskTiles"));
    auto *flow = new ui::FlowLayout(m_tileArea, 16, 16);
    flow->setCentred(true);
    flow->setContentsMargins(16, 20, 16, 20);
    m_pages->addWidget(whiteScroll(m_tileArea, m_pages));
    // A row for each meeting in view, a grey rule under each.
    m_meetingList = new ui::CardScroller(m_pages);
    m_meetingList->setObjectName(QStringLiteral("taskMeetings"));
    m_meetingList->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_meetingList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One pixel below the last row and, with the spacing, one between neighbours gives the rule
    // under each row its room.
    m_meetingList->setPadding(QMargins(0, 0, 0, 1));
    m_meetingList->setSpacing(1);
    m_meetingList->setDividers(ui::Theme::color(ui::Role::SoftOutline));
    m_meetingList->setBindAhead(8);
    // The first function creates a row and wires its clicks, the second fills a row with the
    // meeting at an index. Filling is separate because one row widget serves different meetings
    // over time.
    m_meetingList->setRowFactory(
        [this](QWidget *parent) {
            // The index is looked up at the moment of the click. One captured here would go stale
            // as soon as the row is reused for another meeting.
            auto *row = new MeetingRow(parent);
            row->setOnTap([this, row] { openMeeting(m_meetingList->rowOf(row)); });
            connect(row->bin(), &QToolButton::clicked, this, [this, row] { askDeleteMeeting(m_meetingList->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // m_meetings is replaced before the list gets its new row count, so an index from a
            // longer old list is skipped instead of being read past the end.
            if (index < m_meetings.size())
                static_cast<MeetingRow *>(row)->setMeeting(m_meetings.at(index));
        });
    m_pages->addWidget(m_meetingList);
    body()->addWidget(m_pages, 1);

    m_bottom = blackBar(QString(), this, 48);
    m_bottom->setObjectName(QStringLiteral("taskBottomBar"));
    connect(m_bottom, &QPushButton::clicked, this, [this] { pressBottomBar(); });
    body()->addWidget(m_bottom);

    // Needs the tab buttons, the page stack and the bottom bar, so it can't move above their
    // creation.
    refreshTabs();
    // Runs once control is back in the event loop, after construction has finished. With the page
    // as context, the call is dropped if the page is deleted before that.
    QTimer::singleShot(0, this, [this] { getTaskCount(); });
}

// Brings the buttons, the visible page and the bar text in line with m_tab. Safe to call at any
// time after construction, as setChecked() doesn't emit clicked() and so can't lead back into
// selectTab().
void TaskCountScreen::refreshTabs()
{
    for (int i = 0; i < 2; ++i) {
        // True when the button and the tab agree. On "MY MEETINGS", button 0 compares true with
        // false and is unchecked, button 1 compares false with false and is checked.
        const bool on = (i == 0) == (m_tab == Tab::MyTask);
        m_tabButtons[i]->setChecked(on);
    }
    m_pages->setCurrentIndex(m_tab == Tab::MyTask ? 0 : 1);
    m_bottom->setText(bottomBarText());
}

// m_tab is set first because the bar text and the visible page are derived from it. The meetings
// request doesn't block, so the page switches at once and shows the rows it already has until the
// answer comes. "MY TASK" shows the counts already held.
void TaskCountScreen::selectTab(Tab tab)
{
    m_tab = tab;
    if (tab == Tab::MyMeetings)
        getUserMeetingsById();
    refreshTabs();
}

// With "3" completed of "8" in the first entry the bar reads "MY TASK (3 / 8)". Before any entries
// have arrived it stays empty, and on the meetings tab the entries play no part.
QString TaskCountScreen::bottomBarText() const
{
    if (m_tab == Tab::MyMeetings)
        return QStringLiteral("CREATE NEW MEETING");
    if (m_entries.isEmpty())
        return QString();
    const auto &d = m_entries.first().details;
    return QStringLiteral("MY TASK (") + countText(d, &Details::comp_my_task) + QStringLiteral(" / ") +
           countText(d, &Details::total_my_task) + QStringLiteral(")");
}

// Loads the counts behind the totals, the tiles and the bar. It runs after construction, from the
// failure panel, and on the return from a meeting or the task manager.
void TaskCountScreen::getTaskCount()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    QPointer<TaskCountScreen> self(this);
    // Without a stored mobile number there is nobody to count for.
    ui::RequestRoad::post(this, kTaskCount, fields, ui::RoadOptions::quiet(),
                                                  [self](const TaskCountModalResponse &r) {
                                                      if (!self)
                                                          return;
                                                      // The entries must be stored before the rest: the
                                                      // totals are calculated from them, the tiles index
                                                      // into them and the bar text reads the first one.
                                                      self->m_entries = r.task_arr;
                                                      self->m_assigneeId = r.assign_to_id.value_or(QString());
                                                      self->m_stats = calculateTaskStats(self->m_entries);
                                                      self->rebuildTotals();
                                                      self->rebuildTiles();
                                                      self->refreshTabs();
                                                  },
                                                  [self](const ui::RoadFailure &f) {
                                                      // No counts came: say so, not a row of zeros.
                                                      if (!self || !self->m_entries.isEmpty() || !ui::FailurePanel::noAnswer(f))
                                                          return;
                                                      // Reached only while no entries are held, so a
                                                      // failed reload leaves the earlier tiles in view.
                                                      // The panel covers the tile page alone, and its
                                                      // callback asks for the counts again.
                                                      ui::FailurePanel::cover(self->m_pages->widget(0), f, [self] {
                                                          if (self)
                                                              self->getTaskCount();
                                                      }, QStringLiteral("The tasks could not be loaded."));
                                                  });
}

void TaskCountScreen::getUserMeetingsById()
{
    // Each call takes the next number, and an answer counts only if its number is still the
    // latest. With requests 1 and 2 under way, answer 1 is dropped whether it comes before or
    // after answer 2.
    const quint64 asked = ++m_meetingsAsked;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("search_data"), QString()}};
    QPointer<TaskCountScreen> self(this);
    ui::RequestRoad::post(this, kListMettingByUserNew, fields,
                                                      ui::RoadOptions::quiet(),
                                                      [self, asked](const GetUserMeetingByIdResponse &r) {
                                                          // An older answer never replaces a newer one.
                                                          if (!self || asked != self->m_meetingsAsked)
                                                              return;
                                                          self->m_meetings = r.metting_data;
                                                          self->rebuildMeetings();
                                                      });
}

// Doesn't touch m_meetings itself: the row stays until the reload after the message brings the new
// list. The id comes from askDeleteMeeting(), once the user has confirmed.
void TaskCountScreen::deleteMeetingById(const QString &meetingId)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("metting_id"), meetingId},
                            {QStringLiteral("task_id"), QString()}};
    QPointer<TaskCountScreen> self(this);
    ui::RequestRoad::post(
        this, kDeleteMettingTaskById, fields, ui::RoadOptions::quiet().alert().bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The reload hangs on the dialog's destruction rather than on a button, so each way of
            // closing it counts. The page is the receiver, so the connection ends with it.
            ui::PlainDialog *d = ui::PlainDialog::show(self, QStringLiteral("Task Deleted Successfully."));
            // The meeting is gone on the server: the list follows however the message closes.
            QObject::connect(d, &QObject::destroyed, self, [self] {
                if (self)
                    self->getUserMeetingsById();
            });
        });
}

void TaskCountScreen::rebuildTotals()
{
    // Same order as the labels in the constructor; swapping two values here would put numbers
    // under the wrong captions.
    const int values[4] = {m_stats.total, m_stats.completed, m_stats.pending, m_stats.extended};
    for (int i = 0; i < 4; ++i)
        m_totals[i]->setText(QString::number(values[i]));
}

// Builds the tile for one index of m_entries, which must be in range. The tile keeps that index
// and not the record, which holds because a new answer replaces the entries and the tiles
// together.
QWidget *TaskCountScreen::makeTile(int entry)
{
    const TaskArr &e = m_entries.at(entry);
    auto *card = new ui::TapFrame(m_tileArea);
    card->setObjectName(QStringLiteral("dashboardCard"));
    card->setProperty("tileId", e.id.value_or(QString()));
    card->setFixedSize(240, 110);
    // The look is addressed by object name, so the name has to be set before this call.
    ui::setLook(card, ui::CardFrame::look(card->objectName(), ui::CardFrame::Shape().outlined(ui::Role::Primary)));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(8);
    ui::AppText::Style ns;
    ns.fontSize = 16;
    ns.weight = 700;
    ns.align = Qt::AlignCenter;
    auto *name = new ui::AppText(e.name.value_or(QString()), ns, card);
    name->setObjectName(QStringLiteral("tileName"));
    v->addWidget(name);
    ui::AppText::Style cs = ns;
    cs.fontSize = 24;
    auto *count = new ui::AppText(countText(e.details, &Details::comp_my_task) + QStringLiteral(" / ") +
                                      countText(e.details, &Details::total_my_task),
                                  cs, card);
    count->setObjectName(QStringLiteral("tileCount"));
    v->addWidget(count);
    card->setOnTap([this, entry] { openTile(entry); });
    return card;
}

// Replaces the whole set of tiles instead of updating it. Deleting a widget also takes it out of
// its layout, so only the list of pointers has to be cleared by hand. Five entries give four
// tiles, for indexes 1 to 4.
void TaskCountScreen::rebuildTiles()
{
    qDeleteAll(m_tileWidgets);
    m_tileWidgets.clear();
    // The first entry is the user's own tasks: it has the bottom bar, no tile.
    for (int i = 1; i < m_entries.size(); ++i) {
        QWidget *tile = makeTile(i);
        m_tileArea->layout()->addWidget(tile);
        m_tileWidgets.append(tile);
    }
    m_tileArea->updateGeometry();
}

void TaskCountScreen::openTile(int entry)
{
    // Entry 0 is refused along with indexes past the end, since it is reached through the bottom
    // bar and has no tile.
    if (entry < 1 || entry >= m_entries.size())
        return;
    openTileTarget(tileTargetFor(m_entries.at(entry).id.value_or(QString()), m_context, m_assigneeId));
}

// Keep asks the list to hold its scroll position, so a reload after a delete or a return doesn't
// send the user back to the top.
void TaskCountScreen::rebuildMeetings() { m_meetingList->setRowCount(int(m_meetings.size()), ui::CardScroller::Scroll::Keep); }

QList<QWidget *> TaskCountScreen::meetingRows() const { return m_meetingList->cards(); }

// An index outside the current list does nothing. On the return both the meetings and the counts
// are asked for again, since the visited page can add and delete tasks as well as change the
// meeting.
void TaskCountScreen::openMeeting(int index)
{
    if (index < 0 || index >= m_meetings.size())
        return;
    QPointer<TaskCountScreen> self(this);
    auto *details = new MeetingDetailsScreen(m_context.projectId, m_context.towerId, m_context.projectName,
                                             m_context.towerName, m_meetings.at(index));
    ui::Navigator::instance().push(details, [self](const QVariant &) {
        if (!self)
            return;
        self->getUserMeetingsById();
        self->getTaskCount();
    });
}

void TaskCountScreen::askDeleteMeeting(int index)
{
    if (index < 0 || index >= m_meetings.size())
        return;
    // The id is read before the question is shown. A reload while the dialog is open could move
    // another meeting to this index, and the confirmation would then hit the wrong one.
    const QString meetingId = m_meetings.at(index).metting_id.value_or(QString());
    QPointer<TaskCountScreen> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to delete\n this meeting?"), [self, meetingId] {
        if (self)
            self->deleteMeetingById(meetingId);
    });
}

// Opens the page that belongs to the current tab and, on the return, reloads just what that page
// affects: the counts after the task manager, the meetings after the new meeting page.
void TaskCountScreen::pressBottomBar()
{
    QPointer<TaskCountScreen> self(this);
    if (m_tab == Tab::MyTask) {
        ui::Navigator::instance().push(new TaskManagerScreen(m_context.projectId, m_context.towerId, m_context.projectName,
                                                             m_context.towerName),
                                       [self](const QVariant &) {
                                           if (self)
                                               self->getTaskCount();
                                       });
        return;
    }
    ui::Navigator::instance().push(new CreateNewMeeting(m_context.projectId, m_context.towerId, m_context.projectName,
                                                        m_context.towerName),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->getUserMeetingsById();
                                   });
}

} // namespace orvane::tasks
