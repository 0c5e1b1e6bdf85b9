/*
 * Collects a new date, a remark and optional pictures for a task and uploads them as one multipart
 * request. submit runs both checks and calls assignTask only if they pass; a success shows a
 * message, and closing it leads to finishAfterExtension. The date lives in m_date, and both the
 * field text and the request value are derived from it. The submit button also serves as a state
 * flag, since submit returns at once while it is disabled.
 */
#include "modules/tasks/ExtendDeadlinePage.h"

#include "core/Preferences.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskRules.h"
#include "modules/tasks/TaskRecords.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>

namespace orvane::tasks {

ExtendDeadlinePage::ExtendDeadlinePage(const std::optional<QString> &projectId, const QString &towarId,
                                       const QString &projectName, const QString &towarName, const UserTask &task,
                                       QWidget *parent)
    : TaskPage(QStringLiteral("ExtendDeadlinePage"), projectName, towarName, parent), m_projectId(projectId),
      m_towarId(towarId), m_task(task)
{
    body()->addWidget(headingText(QStringLiteral("EXTEND DEADLINE"), this));
    body()->addWidget(ruleLine(this));
    body()->addSpacing(10);

    m_dateField = new TapField(QStringLiteral("Select Extend Date"), true, this);
    m_dateField->setObjectName(QStringLiteral("extendDate"));
    m_dateField->setRequiredMessage(QStringLiteral("(Extend Date Cannot be Empty)"));
    connect(m_dateField, &TapField::tapped, this, [this] { openDatePicker(); });
    body()->addWidget(labelledRow(QStringLiteral("Extend Date"), m_dateField->withMessage(), this));

    // The remark is a plain multi-line editor and not a TapField, so it needs its own message
    // label, kept hidden until submit finds the remark empty.
    auto *remarkBox = new QWidget(this);
    auto *rv = new QVBoxLayout(remarkBox);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(2);
    m_remark = new QPlainTextEdit(remarkBox);
    m_remark->setObjectName(QStringLiteral("extendRemark"));
    m_remark->setPlaceholderText(QStringLiteral("Remark"));
    // Room for three lines of text plus 22 pixels: with a line spacing of 18 the height is 3 * 18
    // + 22 = 76.
    m_remark->setFixedHeight(3 * m_remark->fontMetrics().lineSpacing() + 22);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).padding(6).font(15));
    rv->addWidget(m_remark);
    m_remarkMessage = ui::plainLabel(QString(), remarkBox);
    m_remarkMessage->setObjectName(QStringLiteral("fieldMessage"));
    ui::setLook(m_remarkMessage, ui::Look().ink(ui::Role::Danger).font(13));
    m_remarkMessage->hide();
    rv->addWidget(m_remarkMessage);
    body()->addWidget(labelledRow(QStringLiteral("Remark"), remarkBox, this));

    auto *imageLabel = new ui::AppText(QStringLiteral("Add Image"), 15, this);
    imageLabel->setContentsMargins(20, 10, 20, 4);
    body()->addWidget(imageLabel);
    ui::PickedFilesStrip::Options o;
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    m_images = new ui::PickedFilesStrip(o, this);
    m_images->setContentsMargins(20, 0, 20, 0);
    body()->addWidget(m_images);
    body()->addStretch(1);

    m_submit = blackBar(QStringLiteral("SUBMIT"), this, 48);
    m_submit->setObjectName(QStringLiteral("extendSubmit"));
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    body()->addWidget(m_submit);
}

// Gives empty text while no date is chosen. The same text fills the field and the extend_date
// value, so another format here would change the request too.
QString ExtendDeadlinePage::dateText() const { return m_date ? dashDate(*m_date) : QString(); }

// isVisible() is also false while the page itself is not shown, so the result is empty then, even
// if a check has failed.
QString ExtendDeadlinePage::dateMessage() const
{
    return m_dateField->messageLabel()->isVisible() ? m_dateField->messageLabel()->text() : QString();
}

// Visibility decides, not the text: submit sets the wording on every check, even when the remark
// passes.
QString ExtendDeadlinePage::remarkMessage() const
{
    return m_remarkMessage->isVisible() ? m_remarkMessage->text() : QString();
}

// Opens on the date chosen before, or on today for a first pick.
void ExtendDeadlinePage::openDatePicker()
{
    const QDate today = QDate::currentDate();
    QPointer<ExtendDeadlinePage> self(this);
    ui::CalendarDateDialog::show(this, today, m_date.value_or(today), QDate(today.year() + 20, 1, 1),
                                 [self](std::optional<QDate> day) {
                                     if (self && day)
                                         self->setDate(*day);
                                 });
}

void ExtendDeadlinePage::setDate(const QDate &date)
{
    // Must come before the field is written, because dateText() reads m_date.
    m_date = date;
    m_dateField->setText(dateText());
}

void ExtendDeadlinePage::submit()
{
    if (!m_submit->isEnabled())
        return; // on its way, or extended
    // Both checks at once, each under its field; a remark of blanks passes.
    const bool dateOk = !m_dateField->validate().has_value();
    const bool remarkOk = !m_remark->toPlainText().isEmpty();
    m_remarkMessage->setText(QStringLiteral("(Remark Cannot be Empty)"));
    m_remarkMessage->setVisible(!remarkOk);
    if (dateOk && remarkOk)
        assignTask();
}

// Relies on submit for the checks: called without a date, it would send extend_date as empty text.
void ExtendDeadlinePage::assignTask()
{
    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    // An absent project id, like an absent task id below, goes out as an empty value, so the
    // request has the same fields each time.
    body.addField(QStringLiteral("project_id"), m_projectId.value_or(QString()));
    body.addField(QStringLiteral("towar_id"), m_towarId);
    body.addField(QStringLiteral("task_id"), m_task.task_id.value_or(QString()));
    body.addField(QStringLiteral("extend_remark"), m_remark->toPlainText());
    body.addField(QStringLiteral("extend_date"), dateText());
    for (const QString &path : m_images->paths()) {
        // Each picture is added under the same "extend_document[]" name. One unreadable file ends
        // the attempt before anything is sent; the button has not been handed to the upload yet,
        // so the user can change the pictures and press SUBMIT again.
        if (!body.addLocalFile(QStringLiteral("extend_document[]"), path, uploadContentType(path))) {
            ui::MessageAlert::show(this, QStringLiteral("Could not read ") + QFileInfo(path).fileName() + QLatin1Char('.'));
            return;
        }
    }
    QPointer<ExtendDeadlinePage> self(this);
    // The road is given m_submit, the same button whose enabled state submit tests, which is how a
    // running upload holds back a second press.
    ui::RequestRoad::upload(
        this, kTaskExtendDateNew, body, ui::RoadOptions{}.alert().button(m_submit).anyJsonBody(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // SUBMIT is spent: a message closed beside it cannot send it again.
            ui::PlainDialog::show(self, QStringLiteral("Extended Date Successfully."), [self] {
                if (self)
                    self->finishAfterExtension();
            });
        });
}

void ExtendDeadlinePage::finishAfterExtension()
{
    // Back to the screen that opened the task details (this page and the
    // details that opened it, wherever they stand).
    QWidget *below = ui::Navigator::instance().openerOf(this);
    // The cast gives null both when there is no opener and when the opener is another kind of
    // page; in either case just this page closes. With pages [list, details, this], popping the
    // details page brings the list back.
    if (qobject_cast<TaskDetailsScreen *>(below))
        ui::Navigator::instance().popPage(below);
    else
        close();
}

} // namespace orvane::tasks
