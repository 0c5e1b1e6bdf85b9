/*
 * Shows one task with its deadline history and sends its completion. The constructor builds empty
 * widgets, draws them once through refresh() and then starts the fetch; a good answer replaces
 * m_task and calls refresh() again, which redraws everything from that one member. Completing runs
 * from the dialog through markTaskComplete() to an upload, with the remark and the file paths held
 * in the page and edited by the dialog through pointers. Extending and viewing remarks are left to
 * pages pushed on top.
 */
#include "RccTaskDetails.h"

#include "DprWidgets.h"
#include "RccExtendDeadlinePage.h"
#include "RccTaskRemarks.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "net/NetworkHandler.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"
#include "modules/dpr/RccTaskRecords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcRccTask, "orvane.dpr.tasks")

namespace orvane::dpr {

namespace {


// An absent value becomes "", so its label goes blank.
QString detailText(const std::optional<QString> &v) { return v.value_or(QString()); }

// The history marker: the deadline in force is an outlined circle, an earlier
// one a red disc with a white cross.
QPixmap historyMarker(bool inForce)
{
    // The pixmap has 40 x 40 real pixels for a 20 x 20 marker. The ratio has to be set before the
    // painter is opened, because the coordinates below are in the 20 unit space.
    const qreal dpr = 2.0;
    QPixmap pm(QSize(20, 20) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the outline inside the pixmap: the pen is 1.6 wide, so 0.8 lies outside the
    // circle and the drawing spans 0.7 to 19.3 of 20.
    const QRectF r(1.5, 1.5, 17, 17);
    if (inForce) {
        p.setPen(QPen(Qt::black, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::Theme::color(ui::Role::Danger));
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        // Both strokes run from 7 to 13 and so cross at (10, 10), the centre of the disc.
        p.drawLine(QPointF(7, 7), QPointF(13, 13));
        p.drawLine(QPointF(13, 7), QPointF(7, 13));
    }
    return pm;
}

// The cast is unchecked, so w must be a widget that label() made, as the ones refresh() passes
// are.
void setTextOf(QWidget *w, const QString &text) { static_cast<ui::AppText *>(w)->setText(text); }

} // namespace

// ---- the completion dialog ---------------------------------------------------------

TaskCompletionDialog *TaskCompletionDialog::open(QWidget *context, QString *remark, QStringList *files,
                                                 std::function<void()> onSubmit)
{
    // The static open() hides the one inherited from QDialog, which is why the base call is
    // qualified. It returns at once; the outcome arrives through onSubmit.
    auto *d = new TaskCompletionDialog(context, remark, files, std::move(onSubmit));
    d->QDialog::open();
    return d;
}

// Every edit is written straight through the two pointers, so remark and files must outlive the
// dialog. RccTaskDetails passes its own members and itself as the context.
TaskCompletionDialog::TaskCompletionDialog(QWidget *context, QString *remark, QStringList *files,
                                           std::function<void()> onSubmit)
    : DprDialog(context, QStringLiteral("TASK COMPLETED?"), QSize(500, 260), true)
{
    auto *v = new QVBoxLayout(content());
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    m_remark = boxedText(QStringLiteral("Write Your Remarks..."), content(), 120);
    m_remark->setObjectName(QStringLiteral("completionRemark"));
    // Filled in before textChanged is connected, so restoring the kept remark does not write it
    // back. The same order holds for the file strip below.
    m_remark->setPlainText(*remark);
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this, remark] { *remark = m_remark->toPlainText(); });
    v->addWidget(m_remark);
    ui::PickedFilesStrip::Options o;
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("mp4")};
    m_files = new ui::PickedFilesStrip(o, content());
    m_files->setPaths(*files);
    // The strip's whole list replaces the caller's, so removing a file is carried over just like
    // adding one.
    connect(m_files, &ui::PickedFilesStrip::changed, this, [this, files] { *files = m_files->paths(); });
    v->addWidget(m_files);
    // Nothing is undone here: what was typed or picked is already in the caller's variables.
    addButton(QStringLiteral("CLOSE"), [this] { finish(); });
    // The dialog is finished before onSubmit runs, so an alert raised by the submission does not
    // open over it. The callback takes no values because the remark and files have already been
    // written to the caller.
    addButton(QStringLiteral("SUBMIT"), [this, onSubmit = std::move(onSubmit)] {
        finish();
        if (onSubmit)
            onSubmit();
    });
}

// ---- the page -------------------------------------------------------------------------

RccTaskDetails::RccTaskDetails(const TaskPageArguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("RccTaskDetails"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.projectName, m_args.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(40, 16, 40, 16);
    v->setSpacing(12);
    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    auto *heading = label(QStringLiteral("TASK DETAILS"), 17, body, 700);
    centre(heading);
    v->addWidget(heading);

    auto *band = new QWidget(body);
    band->setObjectName(QStringLiteral("assignorBand"));
    auto *bl = new QHBoxLayout(band);
    bl->setContentsMargins(0, 8, 0, 8);
    bl->setSpacing(20);
    auto *left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("Assignor"), 14, band, 400, ui::Theme::color(ui::Role::SecondaryInk)));
    m_assignorName = label(QString(), 17, band, 600);
    m_assignorName->setObjectName(QStringLiteral("assignorName"));
    left->addWidget(m_assignorName);
    m_assignedOn = label(QString(), 15, band);
    m_assignedOn->setObjectName(QStringLiteral("assignedOn"));
    left->addWidget(m_assignedOn);
    bl->addLayout(left, 1);
    bl->addWidget(rule(band, ui::Theme::color(ui::Role::SoftOutline), true));
    auto *right = new QVBoxLayout;
    right->addWidget(label(QStringLiteral("Deadline"), 14, band, 400, ui::Theme::color(ui::Role::SecondaryInk)));
    m_deadline = label(QString(), 22, band, 700);
    m_deadline->setObjectName(QStringLiteral("deadline"));
    right->addWidget(m_deadline);
    right->addStretch(1);
    bl->addLayout(right, 1);
    v->addWidget(band);
    v->addWidget(rule(body));

    auto *assigned = new QHBoxLayout;
    assigned->addWidget(label(QStringLiteral("Task Assigned"), 16, body, 700), 1);
    auto *remarks = whiteButton(QStringLiteral("View Remarks"), body, 36);
    connect(remarks, &QPushButton::clicked, this, [this] { openRemarks(); });
    assigned->addWidget(remarks);
    v->addLayout(assigned);
    m_taskTitle = label(QString(), 16, body);
    m_taskTitle->setObjectName(QStringLiteral("taskTitle"));
    static_cast<ui::AppText *>(m_taskTitle)->setWordWrap(true);
    v->addWidget(m_taskTitle);
    v->addWidget(rule(body));
    v->addWidget(label(QStringLiteral("Task Completed"), 16, body, 700));
    auto *history = new QWidget(body);
    history->setObjectName(QStringLiteral("history"));
    // refresh() empties and refills this layout, and historyRows() reads the rows back from it;
    // nothing else belongs in it.
    m_history = new QVBoxLayout(history);
    m_history->setContentsMargins(0, 0, 0, 0);
    m_history->setSpacing(10);
    v->addWidget(history);
    v->addStretch(1);

    // Bottom: the two actions, or "TASK COMPLETED".
    QList<QPushButton *> buttons;
    m_actions = buttonBar({QStringLiteral("COMPLETE TASK"), QStringLiteral("EXTEND DEADLINE")}, &buttons, this, 44);
    // The buttons come back in the order of the captions above, so a reordered caption list has to
    // be followed here.
    m_complete = buttons.at(0);
    m_extend = buttons.at(1);
    ui::setLook(m_extend, ui::PrimaryButton::look(ui::ButtonShape()
                                                      .corners(0)
                                                      .pad(0, 0)
                                                      .roles(ui::Role::GreyAction, ui::Role::OnPrimary)
                                                      .whenDisabled(ui::Role::SoftOutline, ui::Role::OnPrimary)
                                                      .caption(0, ui::Theme::Weight::Bold)));
    connect(m_complete, &QPushButton::clicked, this, [this] { openCompletion(); });
    connect(m_extend, &QPushButton::clicked, this, [this] { openExtension(); });
    root->addWidget(m_actions);
    m_completedBar = new QWidget(this);
    m_completedBar->setObjectName(QStringLiteral("completedBar"));
    m_completedBar->setAttribute(Qt::WA_StyledBackground);
    // The look selects by object name, so "#completedBar" must stay equal to the name set above.
    ui::setLook(m_completedBar, ui::Look(QStringLiteral("#completedBar")).fill(ui::Role::Primary));
    m_completedBar->setFixedHeight(44);
    auto *cl = new QHBoxLayout(m_completedBar);
    auto *done = label(QStringLiteral("TASK COMPLETED"), 16, m_completedBar, 700, Qt::white);
    centre(done);
    cl->addWidget(done);
    root->addWidget(m_completedBar);

    // Drawn once before any answer, which also hides one of the two bottom bars. Until the fetch
    // succeeds the names are blank, the dates show today and the actions are offered.
    refresh();
    fetchRccTaskDetails();
}

QList<QWidget *> RccTaskDetails::historyRows() const
{
    // Layout items that are not widgets give null from widget() and are skipped.
    QList<QWidget *> out;
    for (int i = 0; i < m_history->count(); ++i)
        if (QWidget *w = m_history->itemAt(i)->widget())
            out << w;
    return out;
}

// The interpreter applies the answer itself, so the success callback passed to run() is empty. It
// checks in order the HTTP status, the JSON and its Response, then the server's own error code,
// and the first failure ends the reading with m_task untouched.
void RccTaskDetails::fetchRccTaskDetails()
{
    FormFields fields{{QStringLiteral("limit"), QStringLiteral("10")},
                      {QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString())},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("towar_id"), m_args.towarId},
                      {QStringLiteral("dpr_task_id"), m_args.taskIdText()}};
    QPointer<RccTaskDetails> self(this);
    ui::RequestRoad::Interpreter read = [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = rccTaskDetailFromJson(r.body);
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        // An absent error_code reads as "" and therefore fails too; only an explicit "0" is a
        // success.
        if (parsed->Response->error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, detailText(parsed->Response->msg), r.body};
        // The page may have closed meanwhile; the answer is then still a success, just not shown.
        // dpr_task_details may be absent in a good answer, in which case m_loaded becomes true
        // while m_task stays empty.
        if (self) {
            self->m_task = parsed->Response->dpr_task_details;
            self->m_loaded = true;
            self->refresh();
        }
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetDprTaskDetails, fields), ui::RoadOptions{}, std::move(read), {});
}

void RccTaskDetails::refresh()
{
    // Stands in while there is no task, so the lines below need no separate case for it.
    const DprTaskDetails empty;
    const DprTaskDetails &t = m_task ? *m_task : empty;
    setTextOf(m_assignorName, detailText(t.assign_name));
    setTextOf(m_assignedOn, taskDateText(t.assing_on));
    setTextOf(m_deadline, taskDateText(t.deadline));
    setTextOf(m_taskTitle, detailText(t.dpr_task_title));
    // Old rows go first, since this runs again after the fetch and would otherwise append the
    // history a second time.
    ui::clearLayout(m_history);
    for (int i = 0; i < t.extend_details.size(); ++i) {
        const ExtendDetail &e = t.extend_details.at(i);
        // The list is taken as oldest first. With three entries, 0 and 1 are crossed and 2 is
        // outlined; a single entry is both the original deadline and the one in force.
        const bool inForce = i == t.extend_details.size() - 1;
        auto *row = new QWidget(m_history->parentWidget());
        row->setObjectName(QStringLiteral("historyRow"));
        row->setProperty("marker", inForce ? QStringLiteral("outlined") : QStringLiteral("crossed"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(10);
        auto *marker = new QLabel(row);
        marker->setPixmap(historyMarker(inForce));
        marker->setFixedSize(20, 20);
        rl->addWidget(marker);
        // rccTaskDetailFromJson() refuses an answer with an unreadable history date, so today's
        // date appears here for an entry that was sent without one.
        const QDate day = e.dpr_extended_date && e.dpr_extended_date->isValid() ? e.dpr_extended_date->date()
                                                                               : QDate::currentDate();
        // Entry 0 for 5 March 2025 gives "05 Mar 2025 Original Deadline by - " followed by the
        // user name; later entries say "Extended". Without a name the text ends after the dash.
        const QString text = englishDate(day, QStringLiteral("dd MMM yyyy")) + QLatin1Char(' ')
            + (i == 0 ? QStringLiteral("Original Deadline by") : QStringLiteral("Extended Deadline by"))
            + QStringLiteral(" - ") + detailText(e.user_name);
        auto *l = label(text, 15, row);
        l->setObjectName(QStringLiteral("historyText"));
        rl->addWidget(l, 1);
        m_history->addWidget(row);
    }
    // Exactly one of the two bars is shown. A task not loaded yet counts as open.
    const bool completed = m_task && m_task->isCompleted();
    m_actions->setVisible(!completed);
    m_completedBar->setVisible(completed);
}

void RccTaskDetails::openCompletion()
{
    // The dialog edits m_remark and m_files in place, so markTaskComplete() finds them current.
    QPointer<RccTaskDetails> self(this);
    TaskCompletionDialog::open(this, &m_remark, &m_files, [self] {
        if (self)
            self->markTaskComplete();
    });
}

// Reads the page's members, not the dialog, which has finished by now. Neither the remark nor the
// files are mandatory, so both may go out empty.
void RccTaskDetails::markTaskComplete()
{
    MultipartBody body;
    body.addField(QStringLiteral("project_id"), m_args.projectId);
    body.addField(QStringLiteral("dpr_task_remark"), m_remark);
    // Completing moves no deadline, so the date goes out empty.
    body.addField(QStringLiteral("extended_date"), QString());
    body.addField(QStringLiteral("dpr_task_id"), m_args.taskIdText());
    body.addField(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    body.addField(QStringLiteral("towar_id"), m_args.towarId);
    // The same value DprTaskDetails::isCompleted() looks for.
    body.addField(QStringLiteral("dpr_task_status"), QStringLiteral("1"));
    for (const QString &path : m_files) {
        // Nothing is sent when one file fails. The path stays in m_files, so the dialog shows it
        // again on the next opening, where it can be removed.
        if (!body.addLocalFile(QStringLiteral("task_document[]"), path, uploadContentType(path))) {
            qCWarning(lcRccTask) << "a picked file cannot be read; the completion was not sent";
            ui::MessageAlert::show(this, QStringLiteral("A picked file can no longer be read. Remove it and try again."));
            return;
        }
    }
    QPointer<RccTaskDetails> self(this);
    ui::RequestRoad::upload(
        this, kSetDprCompletedTask, body, ui::RoadOptions::withAlert().button(m_complete).alsoSpends(m_extend).anyJsonBody(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // Completed: neither COMPLETE TASK nor EXTEND sends anything more.
            ui::PlainDialog::show(self, QStringLiteral("Task Completed Successfully."), [self] {
                if (self)
                    ui::Navigator::instance().popPage(self);
            });
        });
}

void RccTaskDetails::openExtension()
{
    TaskPageArguments a = m_args;
    // Turns an absent id into a present "", the value the requests send in that case anyway.
    a.taskId = m_args.taskIdText();
    // Handing over this page lets the extension close both after a success.
    ui::Navigator::instance().push(new RccExtendDeadlinePage(a, this));
}

void RccTaskDetails::openRemarks() { ui::Navigator::instance().push(new RccTaskRemarks(m_args)); }

} // namespace orvane::dpr
