/*
 * Shows one work order's PDF above a bar of the steps its status allows. The constructor requests
 * the preview at once; the reply brings the PDF address, the employees to choose from and two
 * flags, from which rebuildActions makes the buttons. Assigning, issuing and rejecting each pass
 * through a dialog before their request is sent, and a success ends in leave(). Replies and dialog
 * answers can arrive after the page is gone, so those callbacks hold a QPointer and test it first.
 */
#include "WoPreviewHtml.h"

#include "WoRejectDialog.h"
#include "WoWidgets.h"
#include "core/Preferences.h"
#include "ui/Alerts.h"
#include "ui/PreviewPane.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"
#include "modules/workorders/WoListRecords.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcWorkOrders)

namespace orvane::workorders {

static const QString kAssignQuestion = QStringLiteral("Are you sure you want to assign this WO?");

WoPreviewHtml::WoPreviewHtml(Args args, QWidget *parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("WoPreviewHtml"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#WoPreviewHtml")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::ViewerTitleBar(m_args.projectName.toUpper() + QStringLiteral(" - ") + m_args.woOrderNo, this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, &WoPreviewHtml::leave);
    // The status is fixed for the life of the page, so the download icon is decided once here,
    // unlike the bottom buttons, which also depend on the server's flags.
    if (m_args.status == QLatin1String("Issued") || m_args.status == QLatin1String("project")) {
        QToolButton *dl = m_bar->addAction(QStringLiteral("download"), QStringLiteral("Open outside"), 28);
        dl->setObjectName(QStringLiteral("downloadWo"));
        connect(dl, &QToolButton::clicked, this, &WoPreviewHtml::launchUrl);
        m_download = dl;
    }
    m_frame = new ui::PreviewPane(QStringLiteral("The work order could not be loaded."), this);
    m_frame->addZoomActions(m_bar);
    connect(m_frame, &ui::PreviewPane::retryRequested, this, &WoPreviewHtml::wsworkorderpreview);
    lay->addWidget(m_bar);
    lay->addWidget(m_frame, 1);
    m_actions = new QWidget(this);
    m_actionsLayout = new QHBoxLayout(m_actions);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_actionsLayout->setSpacing(12);
    lay->addWidget(m_actions);
    // This first pass works with the default flags: an "Assigned" order has no buttons yet,
    // because m_authorizeFlag starts as "0". The reply to the request below runs it again with the
    // server's values.
    rebuildActions();
    wsworkorderpreview();
}

WoPreviewHtml::~WoPreviewHtml()
{
    // A page destroyed while a rejection is under way must take its overlay down here, since
    // hideOverlay in wsWorkOrderReject does nothing once the page is gone.
    if (m_overlay)
        ui::LoadingOverlay::hide(this);
}

void WoPreviewHtml::leave() { ui::Navigator::instance().popPage(this); }

// Reads the buttons from the layout in display order, so the result follows whatever
// rebuildActions last put there: REJECT before SIGN, ASSIGN TO alone, or an empty list.
QList<QPushButton *> WoPreviewHtml::actionButtons() const
{
    QList<QPushButton *> out;
    for (int i = 0; i < m_actionsLayout->count(); ++i)
        if (auto *b = qobject_cast<QPushButton *>(m_actionsLayout->itemAt(i)->widget()))
            out.append(b);
    return out;
}

// A status change that succeeded has spent the whole band: a message closed
// beside it sends nothing again.
static ui::RoadOptions spendingTheBand(ui::RoadOptions options, const QList<QPushButton *> &band)
{
    // The first button goes in through button() and the others through alsoSpends(). For an
    // "Assigned" order that makes REJECT the main button and SIGN the additional one, whichever of
    // the two was pressed. An empty band returns the options unchanged.
    for (qsizetype i = 0; i < band.size(); ++i) {
        if (i == 0)
            options.button(band.at(i));
        else
            options.alsoSpends(band.at(i));
    }
    return options;
}

// Can be run repeatedly: the layout is emptied first, and each branch sets its own margins because
// the same layout is reused. Pointers from an earlier actionButtons() call should not be kept
// across it.
void WoPreviewHtml::rebuildActions()
{
    ui::clearLayout(m_actionsLayout);
    if (m_args.status == QLatin1String("Assigned") && m_authorizeFlag == QLatin1String("1")) {
        m_actionsLayout->setContentsMargins(20, 8, 20, 10);
        auto *reject = new ui::SimpleButton(QStringLiteral("REJECT WORK ORDER"), m_actions, [this] { rejectWorkOrder(); });
        auto *sign = new ui::SimpleButton(QStringLiteral("SIGN WORK ORDER DIGITALLY"), m_actions, [this] { issueWorkOrder(); });
        m_actionsLayout->addWidget(reject);
        m_actionsLayout->addWidget(sign);
    } else if (m_args.status == QLatin1String("Requested")) {
        m_actionsLayout->setContentsMargins(0, 0, 0, 0);
        QPushButton *assign = blackBar(QStringLiteral("ASSIGN TO"), m_actions, 46);
        assign->setObjectName(QStringLiteral("assignTo"));
        // Grey and inert while the server does not track who works on it.
        const bool inert = m_workUserTrack == QLatin1String("0");
        assign->setEnabled(!inert);
        connect(assign, &QPushButton::clicked, this, [this] { chooseAssignToModal(); });
        m_actionsLayout->addWidget(assign);
    }
    // With no buttons the whole strip is hidden, so that it takes no height below the document.
    m_actions->setVisible(m_actionsLayout->count() > 0);
}

// Serves both the first load and the retry button. The order matters in the reply: flags and
// address are stored first, then the document is shown, and the buttons are rebuilt last because
// they read the flags.
void WoPreviewHtml::wsworkorderpreview()
{
    m_frame->showLoading();
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("wo_order_id"), m_args.woOrderId},
                            {QStringLiteral("project_id"), m_args.projectId},
                            {QStringLiteral("towar_id"), towar()},
                            {QStringLiteral("fluter"), QStringLiteral("1")}};
    QPointer<WoPreviewHtml> self(this);
    ui::RequestRoad::post(
        this, kGetWoStructure, fields, ui::RoadOptions::quiet(),
        [self](const ResponseGetWoPreviewHtml &r) {
            if (!self)
                return;
            // A reply without wo_order_html counts as a failure even though the request succeeded.
            // It returns before anything is stored, so the flags, employees and buttons stay as
            // they were.
            if (!r.wo_order_html) {
                self->m_frame->showFailure(QStringLiteral("The server sent no document."));
                return;
            }
            self->m_assignees = r.assing_to_list;
            self->m_workUserTrack = r.work_user_track.value_or(QString());
            self->m_authorizeFlag = r.authorize_flag.value_or(QString());
            const std::optional<ArrWoDoc> &doc = self->m_args.woDoc;
            // The document handed in by the opener wins over the server's file, but only if it has
            // a file name and is_pdf is "1". Otherwise the address is joined from the reply: a
            // filePath of "docs/7" and a fileName of "wo.pdf" give "docs/7/wo.pdf".
            if (doc && !doc->file_name.value_or(QString()).isEmpty() && doc->is_pdf.value_or(QString()) == QLatin1String("1")) {
                self->m_pdfAddress = doc->file_path.value_or(QString());
            } else {
                if (!doc)
                    qCDebug(lcWorkOrders) << "ArrPoDoc is null";
                self->m_pdfAddress = r.filePath.value_or(QString()) + QStringLiteral("/") + r.fileName.value_or(QString());
            }
            self->m_frame->showDocument(self->m_args.projectName.toUpper(), self->m_pdfAddress);
            self->rebuildActions();
        },
        [self](const ui::RoadFailure &f) {
            if (self)
                self->m_frame->showFailure(ui::RequestRoad::failureText(f));
        });
}

// Returns false when no preview has supplied an address yet or when the system could not open it;
// the second case is also logged. The user gets no message in either case.
bool WoPreviewHtml::launchUrl()
{
    if (m_pdfAddress.isEmpty())
        return false;
    if (!ui::SystemOpener::open(QUrl(m_pdfAddress))) {
        qCInfo(lcWorkOrders) << "Could not launch";
        return false;
    }
    return true;
}

QList<int> WoPreviewHtml::filteredAssignTo(const QString &search) const
{
    QList<int> out;
    const QString needle = search.toLower();
    for (int i = 0; i < m_assignees.size(); ++i)
        if (search.isEmpty() || m_assignees.at(i).trans_emp_name.value_or(QString()).toLower().contains(needle))
            out.append(i);
    return out;
}

// Offers the employees from the last preview reply, one line each in list order, so a line number
// is also an index into m_assignees. The choice is kept in m_assignTo and is ticked again when the
// dialog is reopened.
ui::ChoiceDialog *WoPreviewHtml::chooseAssignToModal()
{
    // The method is public, so it repeats the check that disables the ASSIGN TO button; callers
    // must be ready for a null result.
    if (m_workUserTrack == QLatin1String("0"))
        return nullptr;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Assign To");
    for (const AssingToList &a : std::as_const(m_assignees))
        o.lines.append(ui::ChoiceDialog::Line(a.trans_emp_name.value_or(QString()),
                                              !m_assignTo.isEmpty() && a.trans_emp_id.value_or(QString()) == m_assignTo));
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = QStringLiteral("Search");
    o.search.hint = QStringLiteral("Search");
    o.buttons = {QStringLiteral("SUBMIT")};
    o.fullWidthButtons = true;
    o.contentSize = QSize(400, 300);
    QPointer<WoPreviewHtml> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *, int line) {
            if (!self || line >= self->m_assignees.size())
                return false;
            // One employee at a time; a tap on the ticked one keeps it ticked.
            self->m_assignTo = self->m_assignees.at(line).trans_emp_id.value_or(QString());
            return true;
        },
        [self](const QString &caption) {
            if (self && caption == QLatin1String("SUBMIT"))
                self->updateConfirmationModal();
        });
}

// Stands between SUBMIT and the request, and is also where a failed assignment returns to.
// m_assignTo is untouched by a failure, so answering yes again resends the same employee.
void WoPreviewHtml::updateConfirmationModal()
{
    QPointer<WoPreviewHtml> self(this);
    ui::MessageAlert::confirm(this, kAssignQuestion, [self] {
        if (self)
            self->setWoAssignTo();
    });
}

void WoPreviewHtml::setWoAssignTo()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.projectId},
                            {QStringLiteral("towar_id"), towar()},
                            {QStringLiteral("work_order_id"), m_args.woOrderId},
                            {QStringLiteral("assign_to_id"), m_assignTo}};
    QPointer<WoPreviewHtml> self(this);
    // Nothing in the reply is used: reaching the success callback is enough to close the page, and
    // no success message is shown.
    ui::RequestRoad::post(
        this, kSetWoAssignTo, fields, ui::RoadOptions().bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (self)
                self->leave();
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // The question comes back for another try once the reason was read.
            ui::MessageAlert::show(self, ui::RequestRoad::failureText(f), [self] {
                if (self)
                    self->updateConfirmationModal();
            });
        });
}

void WoPreviewHtml::issueWorkOrder()
{
    QPointer<WoPreviewHtml> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to issue this work order?"), [self] {
        if (self)
            self->wsWorkOrderSignDigitally();
    });
}

// Issuing and rejecting go to the same address and differ in wo_status: "1" here with an empty
// remark, "2" with the typed remark in wsWorkOrderReject.
void WoPreviewHtml::wsWorkOrderSignDigitally()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("wo_order_id"), m_args.woOrderId},
                            {QStringLiteral("wo_status"), QStringLiteral("1")},
                            {QStringLiteral("order_status"), QString()},
                            {QStringLiteral("remark"), QString()},
                            {QStringLiteral("project_id"), m_args.projectId},
                            {QStringLiteral("towar_id"), towar()}};
    QPointer<WoPreviewHtml> self(this);
    ui::RequestRoad::post(
        this, kSetContractorWoStatus, fields, spendingTheBand(ui::RoadOptions(), actionButtons()),
        [self](const ResponseSetWorkOrderStatus &) {
            // The zero timer lets this callback return before the message opens. Passing the page
            // as the timer's context cancels it if the page is destroyed in between. The page is
            // left only when the message is closed.
            QTimer::singleShot(0, self, [self] {
                if (self)
                    ui::MessageAlert::show(self, QStringLiteral("Work order issued successfully."), [self] {
                        if (self)
                            self->leave();
                    });
            });
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // The gateway gave up: the page closes, as the server may well have issued it.
            if (f.kind == ui::RoadFailure::HttpStatus && f.status == 504) {
                self->leave();
                return;
            }
            ui::MessageAlert::show(self, ui::RequestRoad::failureText(f));
        });
}

// The first callback copies the remark into m_remark at every edit, so text typed before a NO is
// there when the dialog is opened again. It also means m_remark already equals the text passed
// with YES, which is why the second callback ignores its argument.
void WoPreviewHtml::rejectWorkOrder()
{
    QPointer<WoPreviewHtml> self(this);
    WoRejectDialog::open(
        this, m_remark,
        [self](const QString &remark) {
            if (self)
                self->m_remark = remark;
        },
        [self](const QString &) {
            if (self)
                self->wsWorkOrderReject();
        });
}

void WoPreviewHtml::wsWorkOrderReject()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("wo_order_id"), m_args.woOrderId},
                            {QStringLiteral("wo_status"), QStringLiteral("2")},
                            {QStringLiteral("order_status"), QString()},
                            {QStringLiteral("remark"), m_remark},
                            {QStringLiteral("project_id"), m_args.projectId},
                            {QStringLiteral("towar_id"), towar()}};
    ui::LoadingOverlay::show(this);
    // Records that this page put the overlay up, for hideOverlay and the destructor; whichever
    // comes first takes it down.
    m_overlay = true;
    QPointer<WoPreviewHtml> self(this);
    // The flag is cleared before hiding, so a second call, or the destructor later, does not hide
    // the overlay twice.
    auto hideOverlay = [self] {
        if (self && self->m_overlay) {
            self->m_overlay = false;
            ui::LoadingOverlay::hide(self);
        }
    };
    ui::RequestRoad::post(
        this, kSetContractorWoStatus, fields, spendingTheBand(ui::RoadOptions::quiet(), actionButtons()),
        [self, hideOverlay](const ResponseSetWorkOrderStatus &) {
            // The overlay stays up until this deferred step and goes just before the message, so
            // the page is not usable in the gap between them. A failure removes it directly.
            QTimer::singleShot(0, self, [self, hideOverlay] {
                hideOverlay();
                if (self)
                    ui::MessageAlert::show(self, QStringLiteral("Work order rejected successfully."), [self] {
                        if (self)
                            self->leave();
                    });
            });
        },
        [self, hideOverlay](const ui::RoadFailure &f) {
            hideOverlay();
            if (self)
                ui::MessageAlert::show(self, ui::RequestRoad::failureText(f));
        });
}

} // namespace orvane::workorders
