/*
 * Builds the form that moves the deadline of a task and uploads the result as one multipart
 * request. submit() checks the two mandatory fields and shows what is missing under each; only
 * when both are filled does assignTask() collect the body and send it. The chosen day is held
 * twice, in m_chosen for reopening the calendar and as the date field's text, which the check and
 * the request read, so both have to change together in setDate(). After a successful upload the
 * page is popped along with the details page it came from.
 */
#include "RccExtendDeadlinePage.h"

#include "DprWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "net/NetworkHandler.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "modules/dpr/RccTaskRecords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvane::dpr {

namespace {


// Starts hidden, so the layout gives the line no room until showError() puts text in it.
QLabel *errorLine(QWidget *parent)
{
    auto *l = ui::plainLabel(QString(), parent);
    ui::setLook(l, ui::Look().ink(ui::Role::Danger));
    l->hide();
    return l;
}

// An empty text hides the line again, so the same call raises an error and withdraws it.
void showError(QLabel *l, const QString &text)
{
    l->setText(text);
    l->setVisible(!text.isEmpty());
}

} // namespace

RccExtendDeadlinePage::RccExtendDeadlinePage(const TaskPageArguments &args, QWidget *details, QWidget *parent)
    : QWidget(parent), m_args(args), m_details(details)
{
    setObjectName(QStringLiteral("RccExtendDeadlinePage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.projectName, m_args.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);

    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(50, 16, 50, 16);
    v->setSpacing(10);
    auto *heading = label(QStringLiteral("ADD TASK"), 17, body, 700);
    centre(heading);
    v->addWidget(heading);
    v->addWidget(rule(body));

    // The error sits in a column with its field, so a line that appears pushes the rows below down
    // and stays aligned with the field, not with the 200 wide caption.
    const auto row = [body, v](const QString &caption, QWidget *field, QLabel *error) {
        auto *r = new QHBoxLayout;
        r->setSpacing(10);
        auto *l = label(caption, 16, body, 500);
        l->setFixedWidth(200);
        r->addWidget(l, 0, Qt::AlignTop);
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        col->addWidget(field);
        col->addWidget(error);
        r->addLayout(col, 1);
        v->addLayout(r);
    };
    m_date = new TapField(QStringLiteral("Select Extend Date"), QStringLiteral("calendar"), body);
    m_date->setObjectName(QStringLiteral("extendDate"));
    connect(m_date, &TapField::clicked, this, [this] { pickDate(); });
    m_dateError = errorLine(body);
    row(QStringLiteral("Extend Date"), m_date, m_dateError);
    m_remark = boxedText(QStringLiteral("Remark"), body);
    m_remark->setObjectName(QStringLiteral("extendRemark"));
    m_remarkError = errorLine(body);
    row(QStringLiteral("Remark"), m_remark, m_remarkError);
    v->addWidget(label(QStringLiteral("Add Image"), 16, body, 500));
    ui::PickedFilesStrip::Options o;
    // Pictures only: unlike the completion dialog of the details page, mp4 is not in this list.
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    m_files = new ui::PickedFilesStrip(o, body);
    v->addWidget(m_files);
    v->addStretch(1);
    root->addWidget(body, 1);

    QList<QPushButton *> buttons;
    root->addWidget(buttonBar({QStringLiteral("SUBMIT")}, &buttons, this, 44));
    // One caption was passed in, so the first button is SUBMIT.
    m_submit = buttons.first();
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
}

// isVisible() is also false while the page itself is not on screen, so an error raised then reads
// as empty here.
QString RccExtendDeadlinePage::dateError() const { return m_dateError->isVisible() ? m_dateError->text() : QString(); }
QString RccExtendDeadlinePage::remarkError() const { return m_remarkError->isVisible() ? m_remarkError->text() : QString(); }

void RccExtendDeadlinePage::pickDate()
{
    const QDate today = QDate::currentDate();
    QPointer<RccExtendDeadlinePage> self(this);
    // The range moves with the current day: opened on 15 March 2025 it runs from that day to 1
    // January 2045. An earlier choice is preselected, otherwise today.
    ui::CalendarDateDialog::show(this, today, m_chosen.value_or(today), QDate(today.year() + 20, 1, 1),
                                 [self](std::optional<QDate> d) {
                                     // Without a date the earlier choice stays as it was; the
                                     // guarded pointer covers a page closed before the dialog
                                     // answers.
                                     if (self && d)
                                         self->setDate(*d);
                                 });
}

void RccExtendDeadlinePage::setDate(const QDate &day)
{
    m_chosen = day;
    // The request sends this very text, so 5 March 2025 travels as "05-03-2025"; changing the
    // format here changes what the server gets.
    m_date->setText(englishDate(day, QString::fromLatin1(kDashDate)));
}

void RccExtendDeadlinePage::submit()
{
    // Blanks count as a remark; only an empty field is refused.
    const bool dateMissing = m_date->text().isEmpty();
    const bool remarkMissing = m_remark->toPlainText().isEmpty();
    // Both lines are set before the return, so two missing fields show together and a field filled
    // since the last press loses its error.
    showError(m_dateError, dateMissing ? QStringLiteral("(Extend Date Cannot be Empty)") : QString());
    showError(m_remarkError, remarkMissing ? QStringLiteral("(Remark Cannot be Empty)") : QString());
    if (dateMissing || remarkMissing)
        return;
    assignTask();
}

void RccExtendDeadlinePage::assignTask()
{
    MultipartBody body;
    // The user is identified by the stored mobile number, sent as "" when none is stored.
    body.addField(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    body.addField(QStringLiteral("project_id"), m_args.projectId);
    body.addField(QStringLiteral("towar_id"), m_args.towarId);
    body.addField(QStringLiteral("dpr_task_id"), m_args.taskIdText());
    body.addField(QStringLiteral("dpr_task_remark"), m_remark->toPlainText());
    // "0" keeps the task open; the completion upload of the details page sends "1" in the same
    // field.
    body.addField(QStringLiteral("dpr_task_status"), QStringLiteral("0"));
    body.addField(QStringLiteral("extended_date"), m_date->text());
    for (const QString &path : m_files->paths()) {
        // One unreadable file stops everything before the upload starts, and the date, remark and
        // picked files stay in the form for another try.
        if (!body.addLocalFile(QStringLiteral("extend_document[]"), path, uploadContentType(path))) {
            ui::MessageAlert::show(this, QStringLiteral("A picked file can no longer be read. Remove it and try again."));
            return;
        }
    }
    QPointer<RccExtendDeadlinePage> self(this);
    ui::RequestRoad::upload(
        this, kSetDprCompletedTaskNew, body, ui::RoadOptions::withAlert().button(m_submit).anyJsonBody(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The page can also go while this dialog is open, hence the second check inside its
            // callback.
            ui::PlainDialog::show(self, QStringLiteral("Extended Date Successfully."), [self] {
                if (!self)
                    return;
                // This page and the details under it.
                QWidget *bottom = self->m_details ? self->m_details.data() : static_cast<QWidget *>(self.data());
                // If the details page has already gone, m_details is null and this page is popped
                // alone.
                ui::Navigator::instance().popPage(bottom);
            });
        });
}

} // namespace orvane::dpr
