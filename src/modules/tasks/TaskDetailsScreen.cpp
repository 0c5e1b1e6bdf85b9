/*
 * Lays out one task from the record given to the constructor and holds the dialog that completes
 * it. The page is built once, so a value that changes later shows only on a newly opened page. The
 * remark and picked files live in the screen: the dialog writes each edit back, and on SUBMIT it
 * closes itself and calls markTaskComplete, which reads them from there. The complete and extend
 * buttons exist only for an uncompleted task, and the enabled state of the complete button is what
 * keeps a second upload from starting.
 */
#include "modules/tasks/TaskDetailsScreen.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/tasks/ExtendDeadlinePage.h"
#include "modules/tasks/MeetingDetailsScreen.h"
#include "modules/tasks/TaskRemarks.h"
#include "modules/tasks/TaskRecords.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/kit/CardFrame.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace orvane::tasks {

namespace {


// Text stays on one line unless wrap is passed; the task title and the completion remark pass it
// because they can be long free text. The label belongs to its Qt parent.
ui::AppText *plainText(const QString &text, QWidget *parent, qreal size = 15, int weight = 400,
                       const QColor &color = Qt::black, bool wrap = false)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = color;
    s.wrap = wrap;
    return new ui::AppText(text, s, parent);
}

bool isVideoName(const QString &name) { return ui::DocumentOpener::isVideo(name); }

QLabel *pictureLabel(const QString &name, int size, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(ui::picturePixmap(name, size));
    return l;
}

} // namespace

// Task pictures and completion attachments lie under different media folders, so this and
// completionUrl are not interchangeable: the same file name gives two different addresses.
QUrl TaskDetailsScreen::taskImageUrl(const QString &name)
{
    return Settings::instance().mediaUrl(QStringLiteral("images/task-img"), name);
}

QUrl TaskDetailsScreen::completionUrl(const QString &name)
{
    return Settings::instance().mediaUrl(QStringLiteral("images/task-document"), name);
}

// The scrolling content and the bottom bar are added to the body separately, so the bar stays in
// view however long the details are. For a completed task m_complete and m_extend stay null, and
// the methods that use them rely on that.
TaskDetailsScreen::TaskDetailsScreen(const std::optional<QString> &projectId, const std::optional<QString> &towarId,
                                     const QString &projectName, const QString &towarName, const UserTask &task,
                                     bool isFromTaskList, QWidget *parent)
    : TaskPage(QStringLiteral("TaskDetailsScreen"), projectName, towarName, parent), m_projectId(projectId),
      m_towarId(towarId), m_projectName(projectName), m_towarName(towarName), m_task(task), m_fromTaskList(isFromTaskList)
{
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, which the stretching rows and the wrapped
    // texts below need.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("taskDetailsContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    // The selector repeats the object name set above; if one is renamed without the other, the
    // fill no longer applies.
    ui::setLook(content, ui::Look(QStringLiteral("#taskDetailsContent")).fill(ui::Role::Surface));
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 20);
    v->setSpacing(10);
    v->addWidget(headingText(QStringLiteral("TASK DETAILS"), content));

    auto *band = new QWidget(content);
    band->setObjectName(QStringLiteral("assignorBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(band, ui::Look(QStringLiteral("#assignorBand")).fill(ui::Role::TaskAssignorBand));
    auto *bl = new QHBoxLayout(band);
    bl->setContentsMargins(20, 12, 20, 12);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(plainText(QStringLiteral("Assignor"), band, 14, 400, ui::Theme::color(ui::Role::SecondaryInk)));
    auto *assignor = plainText(textOf(m_task.assign_by), band, 16, 700);
    assignor->setObjectName(QStringLiteral("assignor"));
    left->addWidget(assignor);
    left->addWidget(plainText(textOf(m_task.task_create_at), band, 14));
    bl->addLayout(left, 1);
    auto *line = new QFrame(band);
    line->setFixedWidth(1);
    ui::setLook(line, ui::Look().fill(ui::Role::Outline));
    bl->addWidget(line);
    auto *right = new QVBoxLayout;
    right->setContentsMargins(20, 0, 0, 0);
    right->setSpacing(4);
    right->addWidget(plainText(QStringLiteral("Deadline"), band, 14, 400, ui::Theme::color(ui::Role::SecondaryInk)));
    // Overdue is worked out once, here: a page left open past the deadline keeps the colour it
    // started with.
    auto *deadline = plainText(textOf(m_task.task_deadline), band, 16, 700,
                               m_task.deadlineOverdue() ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black));
    deadline->setObjectName(QStringLiteral("deadline"));
    right->addWidget(deadline);
    right->addStretch(1);
    bl->addLayout(right, 1);
    v->addWidget(band);

    auto *assignedRow = new QHBoxLayout;
    assignedRow->setContentsMargins(20, 0, 20, 0);
    assignedRow->addWidget(plainText(QStringLiteral("Task Assigned"), content, 15, 500));
    assignedRow->addStretch(1);
    QPushButton *remarks = outlinedButton(QStringLiteral("View Remarks"), content);
    connect(remarks, &QPushButton::clicked, this, [this] { viewRemarks(); });
    assignedRow->addWidget(remarks);
    v->addLayout(assignedRow);

    auto *title = plainText(textOf(m_task.task_title), content, 17, 700, Qt::black, true);
    title->setObjectName(QStringLiteral("taskTitle"));
    title->setContentsMargins(20, 0, 20, 0);
    v->addWidget(title);

    // The heading is part of the condition, so a task without pictures shows no empty "Images"
    // section.
    if (!m_task.images.isEmpty()) {
        auto *label = plainText(QStringLiteral("Images"), content, 15, 500);
        label->setContentsMargins(20, 0, 20, 0);
        v->addWidget(label);
        for (const QString &name : std::as_const(m_task.images)) {
            auto *image = new ui::RemoteImage(taskImageUrl(name), 100, content);
            image->setObjectName(QStringLiteral("taskImage"));
            image->setCursor(Qt::PointingHandCursor);
            // The name is captured by value because the loop variable is gone by the time of a
            // tap; taskImageUrl is static, so the handler needs nothing from the page.
            connect(image, &ui::RemoteImage::clicked, this, [name] { ui::DocumentOpener::openImage(name, taskImageUrl(name)); });
            auto *row = new QHBoxLayout;
            row->setContentsMargins(20, 0, 20, 0);
            row->addWidget(image);
            row->addStretch(1);
            v->addLayout(row);
        }
    }

    const auto &history = m_task.task_extend_details;
    // Wording and marker depend only on position, so the list has to run from the first deadline
    // to the latest. With three entries, 0 reads "Initial by" and is marked replaced, 1 reads
    // "Extended Deadline by" and is marked replaced, and 2 reads "Extended Deadline by" and is
    // marked as in force. A single entry is both first and last: "Initial by", in force.
    for (int i = 0; i < history.size(); ++i) {
        const bool last = i == history.size() - 1;
        auto *row = new QHBoxLayout;
        row->setContentsMargins(20, 0, 20, 0);
        row->setSpacing(10);
        QLabel *marker = pictureLabel(last ? QStringLiteral("tasks-deadline-current") : QStringLiteral("tasks-deadline-replaced"),
                                      18, content);
        marker->setObjectName(last ? QStringLiteral("deadlineInForce") : QStringLiteral("deadlineReplaced"));
        row->addWidget(marker);
        auto *text = plainText(textOf(history.at(i).extended_date) + QLatin1Char(' ') +
                                   (i == 0 ? QStringLiteral("Initial by") : QStringLiteral("Extended Deadline by")) +
                                   QStringLiteral(" - ") + textOf(history.at(i).extended_by),
                               content, 14);
        text->setObjectName(QStringLiteral("historyLine"));
        row->addWidget(text, 1);
        v->addLayout(row);
    }

    // Remark and attachments come from the task record, not from m_remark and m_files, which hold
    // only what is being entered for a completion still to be sent.
    if (m_task.isCompleted()) {
        v->addWidget(ruleLine(content));
        auto *done = plainText(QStringLiteral("Task Completed"), content, 16, 700);
        done->setContentsMargins(20, 0, 20, 0);
        v->addWidget(done);
        auto *rl = plainText(QStringLiteral("Remark :"), content, 15, 500);
        rl->setContentsMargins(20, 0, 20, 0);
        v->addWidget(rl);
        auto *remark = plainText(textOf(m_task.task_remark), content, 15, 400, Qt::black, true);
        remark->setObjectName(QStringLiteral("completionRemark"));
        remark->setContentsMargins(20, 0, 20, 0);
        v->addWidget(remark);
        auto *files = new QHBoxLayout;
        files->setContentsMargins(20, 0, 20, 0);
        files->setSpacing(12);
        // Pictures and videos share one list and are told apart by file name alone. A video gets a
        // fixed picture as its tile, and its address is used only on a tap; a picture is given its
        // address at once as a thumbnail.
        for (const QString &name : std::as_const(m_task.complete_images)) {
            const QUrl url = completionUrl(name);
            if (isVideoName(name)) {
                auto *tile = new ui::TapFrame(content);
                tile->setObjectName(QStringLiteral("completionVideo"));
                tile->setFixedSize(100, 100);
                // The look is built from the object name as it is at this moment, so the name has
                // to be set first.
                ui::setLook(tile, ui::CardFrame::look(tile->objectName(),
                                                      ui::CardFrame::Shape().noFillRule().outlined(ui::Role::SoftOutline).corners(8)));
                auto *tl = new QVBoxLayout(tile);
                tl->addWidget(pictureLabel(ui::Pictures::video(), 60, tile), 0, Qt::AlignCenter);
                tile->setOnTap([url] { ui::DocumentOpener::openVideo(url); });
                files->addWidget(tile);
            } else {
                auto *image = new ui::RemoteImage(url, 100, content);
                image->setObjectName(QStringLiteral("completionImage"));
                image->setCursor(Qt::PointingHandCursor);
                connect(image, &ui::RemoteImage::clicked, this, [name, url] { ui::DocumentOpener::openImage(name, url); });
                files->addWidget(image);
            }
        }
        // Takes up the spare width, so one or two attachments stay at the left edge instead of
        // spreading over the row.
        files->addStretch(1);
        v->addLayout(files);
    }
    v->addStretch(1);
    // The scroll area takes over the content here. Qt wants the layout to be in place before this
    // call, which is why it comes after the rows are added.
    scroll->setWidget(content);
    body()->addWidget(scroll, 1);

    if (m_task.isCompleted()) {
        // Only a notice in the shape of the bar: no click is connected, and the arrow cursor keeps
        // it from looking like something to press.
        QPushButton *bar = blackBar(QStringLiteral("TASK COMPLETED"), this, 48);
        bar->setObjectName(QStringLiteral("taskCompletedBar"));
        bar->setCursor(Qt::ArrowCursor);
        body()->addWidget(bar);
    } else {
        auto *bar = new QWidget(this);
        auto *hl = new QHBoxLayout(bar);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->setSpacing(1);
        m_complete = blackBar(QStringLiteral("COMPLETE TASK"), bar, 48);
        m_extend = blackBar(QStringLiteral("EXTEND DEADLINE"), bar, 48);
        connect(m_complete, &QPushButton::clicked, this, [this] { openCompletion(); });
        connect(m_extend, &QPushButton::clicked, this, [this] { extendDeadline(); });
        hl->addWidget(m_complete, 1);
        hl->addWidget(m_extend, 1);
        body()->addWidget(bar);
    }
}

// Returns null when there is nothing to complete: m_complete is null for a task that was already
// completed when the page was built, and disabled while the button is held by an upload. Otherwise
// the dialog starts with the remark and files kept from an earlier opening.
CompletionDialog *TaskDetailsScreen::openCompletion()
{
    if (!m_complete || !m_complete->isEnabled())
        return nullptr; // on its way, or completed
    auto *d = new CompletionDialog(this, m_remark, m_files);
    d->open();
    return d;
}

// Sends user, task, remark, status "1" and the picked files as one multipart upload. The body is
// built in full before a button changes state, so a file that can't be read leaves the page
// usable, with the remark and files still there.
void TaskDetailsScreen::markTaskComplete()
{
    // One completion at a time; a completed task is not sent again.
    if (!m_complete || !m_complete->isEnabled())
        return;
    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("task_id"), textOf(m_task.task_id));
    body.addField(QStringLiteral("task_remark"), m_remark);
    body.addField(QStringLiteral("task_status"), QStringLiteral("1"));
    for (const QString &path : std::as_const(m_files)) {
        // Each file goes under the same field name, whose brackets mark it as a list. The first
        // unreadable file ends the whole attempt, so a completion is not sent with part of its
        // attachments.
        if (!body.addLocalFile(QStringLiteral("task_document[]"), path, uploadContentType(path))) {
            ui::MessageAlert::show(this, QStringLiteral("Could not read ") + QFileInfo(path).fileName() + QLatin1Char('.'));
            return;
        }
    }
    // Neither button works while it is on its way; a completed task spends both.
    m_extend->setEnabled(false);
    // The answer can arrive after the page is gone, so the callbacks hold this guarded pointer and
    // test it instead of capturing this.
    QPointer<TaskDetailsScreen> self(this);
    // The state of m_complete is handed to the request through button(), and the guard at the top
    // of this method depends on it. The failure handler brings back only m_extend, because that is
    // the one this method disabled itself.
    ui::RequestRoad::upload(
        this, kTaskCompletedByUser, body,
        ui::RoadOptions{}.alert().anyJsonBody().button(m_complete).alsoSpends(m_extend),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The page closes from the message's callback, not from the reply, so the user gets to
            // read the message first. The pointer is tested again there because the page can go
            // while the message is open.
            ui::PlainDialog::show(self, QStringLiteral("Task Completed Successfully."), [self] {
                if (self)
                    self->finishAfterCompletion();
            });
        },
        [self](const ui::RoadFailure &) {
            // Remark and files stay for another try.
            if (self)
                self->m_extend->setEnabled(true);
        });
}

void TaskDetailsScreen::finishAfterCompletion()
{
    // From a meeting's task list the meeting details close too; under a
    // notification the shell stays.
    // The page that opened this one, wherever it stands now: a page pushed
    // meanwhile from outside (a notification) stays.
    QWidget *below = ui::Navigator::instance().openerOf(this);
    // Both conditions matter. TaskManagerScreen passes true for isFromTaskList, so a task opened
    // there closes only itself. Without an opener the cast yields null, and close() is used as
    // well.
    if (!m_fromTaskList && qobject_cast<MeetingDetailsScreen *>(below))
        ui::Navigator::instance().popPage(below);
    else
        close();
}

// An unset tower id is passed on as an empty string, while the project id keeps its optional form.
// No callback is given to push, so this method does nothing more when the pushed page closes.
void TaskDetailsScreen::extendDeadline()
{
    ui::Navigator::instance().push(new ExtendDeadlinePage(m_projectId, m_towarId.value_or(QString()), m_projectName,
                                                          m_towarName, m_task));
}

void TaskDetailsScreen::viewRemarks()
{
    ui::Navigator::instance().push(new TaskRemarks(m_projectId, m_towarId.value_or(QString()), m_projectName, m_towarName,
                                                   m_task.task_id));
}

// ---- the completion dialog ------------------------------------------------------

CompletionDialog::CompletionDialog(TaskDetailsScreen *screen, const QString &remark, const QStringList &files)
    : ui::OverlayDialog(screen), m_screen(screen)
{
    setObjectName(QStringLiteral("CompletionDialog"));
    setScrimAlpha(138);

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("completionCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_card, ui::CardFrame::look(m_card->objectName(), ui::CardFrame::Shape().noBorder().corners(12)));
    m_card->setFixedWidth(560);
    setCard(m_card);
    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(24, 20, 24, 20);
    v->setSpacing(14);
    v->addWidget(headingText(QStringLiteral("TASK COMPLETED?"), m_card));
    m_remark = new QPlainTextEdit(m_card);
    m_remark->setObjectName(QStringLiteral("completionRemark"));
    m_remark->setPlaceholderText(QStringLiteral("Write Your Remarks..."));
    // Filled in before textChanged is connected, so restoring the kept remark is not written back
    // to the screen as an edit.
    m_remark->setPlainText(remark);
    // Room for five lines of text: a line spacing of 20 pixels gives 5 * 20 + 16 = 116. Longer
    // remarks scroll inside the field.
    m_remark->setFixedHeight(5 * m_remark->fontMetrics().lineSpacing() + 16);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).padding(6).font(15));
    // Written back on every change rather than on closing, so each way of closing the dialog keeps
    // the text. The screen is tested because it is held by a guarded pointer.
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] {
        if (m_screen)
            m_screen->setRemark(m_remark->toPlainText());
    });
    v->addWidget(m_remark);
    ui::PickedFilesStrip::Options o;
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("mp4")};
    m_files = new ui::PickedFilesStrip(o, m_card);
    // As with the remark, the kept paths go in before the signal is connected. Later changes send
    // the full list, which replaces the one in the screen.
    m_files->setPaths(files);
    connect(m_files, &ui::PickedFilesStrip::changed, this, [this] {
        if (m_screen)
            m_screen->setPickedFiles(m_files->paths());
    });
    v->addWidget(m_files);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    // The caption is also the key that press() compares, so a new wording here needs the same
    // change there; otherwise the button does nothing.
    for (const QString &caption : {QStringLiteral("CLOSE"), QStringLiteral("SUBMIT")}) {
        auto *b = new ui::PrimaryButton(
            caption, m_card, {},
            ui::ButtonShape().tall(0).plainWidth().corners(6).pad(-1, -1).caption(15, ui::Theme::Weight::SemiBold));
        b->setObjectName(QStringLiteral("completionButton"));
        // Enter can press an auto-default button in a dialog, which could submit a completion by
        // accident.
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
        connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
        buttons->addWidget(b, 1);
    }
    v->addLayout(buttons);
    outer->addWidget(m_card, 0, Qt::AlignCenter);
}

// Shared by the buttons and by direct callers. The result tells whether the caption was known, not
// whether a completion was sent: SUBMIT returns true even if markTaskComplete stops early.
bool CompletionDialog::press(const QString &caption)
{
    if (caption == QLatin1String("CLOSE")) {
        close();
        return true;
    }
    if (caption == QLatin1String("SUBMIT")) {
        // Copied to a local so that nothing after close() reads a member of the dialog. Closing
        // comes first so that a message from markTaskComplete, such as an unreadable file, appears
        // over the page and not over this dialog.
        QPointer<TaskDetailsScreen> screen = m_screen;
        close();
        if (screen)
            screen->markTaskComplete();
        return true;
    }
    return false;
}

// Nothing has to be saved here, as each edit is already in the screen.
void CompletionDialog::outsideTapped() { close(); }

} // namespace orvane::tasks
