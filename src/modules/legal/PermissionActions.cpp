// The card actions of the permission lists: status change, expiry date and
// remark, document upload, assignment, the list of documents ("LOD") and the
// documents of a sub-permission.

#include "modules/legal/PermissionListScreen.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/ExpiryRemarkDialog.h"
#include "modules/legal/LegalDocuments.h"
#include "net/UploadContentType.h"
#include "modules/legal/LegalLog.h"
#include "modules/legal/LegalRecords.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"

#include <QFileInfo>

namespace orvane::legal {

namespace {
// The first folder is used for the documents of sub-permissions, the second for the files of the
// LOD list; openDocuments and openLodList pass them on.
const QString kPermissionFolder = QStringLiteral("images/permission");
const QString kLodFolder = QStringLiteral("images/permission-lod");
} // namespace

// ---- status ------------------------------------------------------------------

ui::ChoiceDialog *PermissionListScreen::openStatusDialog(int position)
{
    // The position is turned into a PermissionRef at once. Dialogs and requests keep the ref and
    // resolve it again when they need the row, because the list may have changed by then; a null
    // result means the row can no longer be found.
    const PermissionRef ref = refAt(position);
    if (!resolve(ref))
        return nullptr;
    return openStatusFor(ref);
}

// Reached from the card through openStatusDialog and again after a successful upload, which
// already holds a ref and has no position to give.
ui::ChoiceDialog *PermissionListScreen::openStatusFor(const PermissionRef &ref)
{
    const PermissionDetail *p = resolve(ref);
    if (!p)
        return nullptr;
    // A status code is the index of its label written as text: status "2" marks the third line,
    // and a tap on the first line posts "0". The order of permissionStatusChoices() therefore has
    // to match the codes.
    const QString current = p->status;
    const QStringList labels = permissionStatusChoices();
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Change Status");
    for (int i = 0; i < labels.size(); ++i)
        o.lines.append(ui::ChoiceDialog::Line{labels.at(i), QString::number(i) == current});
    o.mark = ui::ChoiceMark::Radio;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("Close")};
    o.buttonWidth = 450;
    o.closeOnOutsideTap = false;
    o.closeOnEscape = true; // as its Close
    o.contentSize = QSize(400, 300);
    o.lineFontSize = 20;
    QPointer<PermissionListScreen> self(this);
    auto *dialog = ui::ChoiceDialog::open(
        this, o,
        [self, ref](ui::ChoiceDialog *d, int line) {
            // While a change is running, or once the screen is gone, the tapped line gets its
            // present mark back and nothing is posted.
            if (!self || self->m_statusBusy)
                return d->marks().value(line);
            self->postStatus(ref, QString::number(line), QPointer<ui::ChoiceDialog>(d));
            return true;
        },
        {});
    return dialog;
}

// Sends the tapped code and changes the row only after the server has accepted it. The dialog is
// held weakly, since it can be closed while the request runs.
void PermissionListScreen::postStatus(const PermissionRef &ref, const QString &code, const QPointer<ui::ChoiceDialog> &dialog)
{
    const PermissionDetail *p = resolve(ref);
    if (!p)
        return;
    // Copied now, because p must not be used after this function returns; the failure branch needs
    // the old code to restore the marks.
    const QString before = p->status;
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("trans_project_per_id"), p->trans_project_per_id.value_or(QString()));
    f.set(QStringLiteral("permission_status"), code);
    // One change at a time: the choices wait while it runs.
    m_statusBusy = true;
    // Reads the lines, changes their enabled flag and writes them back. With the dialog already
    // closed it does nothing.
    auto setEnabled = [dialog](bool enabled) {
        if (!dialog)
            return;
        QList<ui::ChoiceDialog::Line> lines = dialog->allLines();
        for (auto &l : lines)
            l.enabled = enabled;
        dialog->setLines(lines);
    };
    setEnabled(false);
    QPointer<PermissionListScreen> self(this);
    ui::RequestRoad::post(
        this, kUpdatePermissionStatus, f, ui::RoadOptions::quiet().alert().bodyNotRead(),
        [this, ref, code, dialog](const ResponseMessageSuccess &) {
            // Cleared before the row is looked up, so a row that has disappeared meanwhile cannot
            // leave status changes blocked for the whole screen.
            m_statusBusy = false;
            if (PermissionDetail *target = resolve(ref))
                target->status = code;
            if (dialog)
                dialog->finish();
            permissionChanged();
        },
        [this, before, dialog, setEnabled](const ui::RoadFailure &) {
            // The chip keeps its status; the dialog marks it again.
            m_statusBusy = false;
            setEnabled(true);
            if (dialog) {
                // Rebuilds the marks from the old status. With three lines, before "1" and a
                // failed tap on the third, the marks become false, true, false.
                QList<bool> marks;
                for (int i = 0; i < dialog->allLines().size(); ++i)
                    marks.append(QString::number(i) == before);
                dialog->setMarks(marks);
            }
        });
}

// ---- expiry date and remark ------------------------------------------------------

QWidget *PermissionListScreen::openExpiryDialog(int position)
{
    const PermissionRef ref = refAt(position);
    const PermissionDetail *p = resolve(ref);
    if (!p)
        return nullptr;
    ExpiryRemarkDialog::Preset preset;
    // The register starts from the saved remark and actual expiry date. An empty date text leaves
    // both the shown text and the preset date unset.
    if (m_setup.variant == Variant::Register) {
        preset.remark = p->permission_remark.value_or(QString());
        const QString actual = p->exp_date_actual.value_or(QString());
        if (!actual.isEmpty()) {
            preset.dateText = actual;
            preset.date = dateFromActual(actual);
        }
    } else {
        // Nothing is sent without a picked date, so SUBMIT waits for one.
        preset.submitNeedsDate = true;
    }
    QPointer<PermissionListScreen> self(this);
    // The callback keeps the ref rather than p, whose target may have moved or gone by the time
    // the dialog is submitted.
    auto *dialog = new ExpiryRemarkDialog(this, preset, [self, ref](const std::optional<QDate> &date, const QString &remark) {
        if (self)
            self->postRemark(ref, date, remark);
    });
    dialog->present();
    return dialog;
}

// Posts the date and remark, then fills the row from the server's answer and not from what was
// typed, so the card shows what the server returned.
void PermissionListScreen::postRemark(const PermissionRef &ref, const std::optional<QDate> &date, const QString &remark)
{
    const PermissionDetail *p = resolve(ref);
    if (!p)
        return;
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("trans_project_per_id"), p->trans_project_per_id.value_or(QString()));
    // The date is optional here; expiryRequestText() decides what is sent when none was picked.
    f.set(QStringLiteral("exp_date"), expiryRequestText(date));
    f.set(QStringLiteral("permission_remark"), remark);
    ui::RequestRoad::post(
        this, kSetPermissionRemark, f, ui::RoadOptions::quiet().alert(), [this, ref](const ResponsePermissionPersionResponse &answer) {
            PermissionDetail *target = resolve(ref);
            if (!target)
                return;
            const std::optional<RemarkData> &data = answer.remark_data;
            // For the assignee an answer without an expiry date leaves the card as it was. For the
            // register it is applied as it comes: without remark_data both the date and the remark
            // on the card are cleared.
            if (m_setup.variant == Variant::Assignee && (!data || data->exp_date.value_or(QString()).isEmpty()))
                return;
            target->exp_date = data ? data->exp_date : std::nullopt;
            target->permission_remark = data ? data->remark : std::nullopt;
            permissionChanged();
        });
}

// ---- upload ----------------------------------------------------------------------

QStringList PermissionListScreen::uploadTypes(bool cardLevel) const
{
    // The assignee may choose PDF only. In the register the second type depends on where the
    // upload began: dwg from the card itself, mp4 from one of its sub-permissions.
    if (m_setup.variant == Variant::Assignee)
        return {QStringLiteral("pdf")};
    return cardLevel ? QStringList{QStringLiteral("pdf"), QStringLiteral("dwg")}
                     : QStringList{QStringLiteral("pdf"), QStringLiteral("mp4")};
}

void PermissionListScreen::startUpload(int position, int subIndex)
{
    const PermissionRef ref = refAt(position);
    const PermissionDetail *p = resolve(ref);
    // A negative subIndex means the upload began on the card: the document goes to the first
    // sub-permission, while the file types are still those of the card. In the register, -1 gives
    // target 0 and the filter "Documents (*.pdf *.dwg)"; 2 needs at least three sub-permissions
    // and gives "Documents (*.pdf *.mp4)".
    const int target = subIndex < 0 ? 0 : subIndex;
    if (!p || target >= p->sub_permission.size())
        return; // nothing to file the document under
    QStringList patterns;
    for (const QString &t : uploadTypes(subIndex < 0))
        patterns << QStringLiteral("*.") + t;
    const QString filter = QStringLiteral("Documents (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    QPointer<PermissionListScreen> self(this);
    ui::FilePicker::pick(this, QStringLiteral("Select Document"), filter, false, [self, ref, target](const QStringList &paths) {
        if (!self || paths.isEmpty())
            return;
        self->upload(ref, target, paths.first());
    });
}

void PermissionListScreen::upload(const PermissionRef &ref, int subIndex, const QString &path)
{
    // Checked again although startUpload did so, because the list may have changed while the file
    // picker was open.
    const PermissionDetail *p = resolve(ref);
    if (!p || subIndex >= p->sub_permission.size())
        return;
    // Set for as long as the upload lasts; the unreadable-file branch and both answer callbacks
    // clear it.
    m_chosenFile = path;
    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    // This field carries the id of the sub-permission here, whereas the status, remark and
    // assignment requests send the permission's own id under the same name.
    body.addField(QStringLiteral("trans_project_per_id"), p->sub_permission.at(subIndex).id.value_or(QString()));
    body.addField(QStringLiteral("drawing_is_pdf"), QStringLiteral("1"));
    if (!body.addLocalFile(QStringLiteral("permisionimg"), path, uploadContentType(path))) {
        qCWarning(lcLegal) << "upload: the chosen file cannot be read";
        m_chosenFile.clear();
        // No request is started in this case, so the alert has to be shown here; its text is the
        // one RequestRoad gives for an unreadable file.
        ui::MessageAlert::show(this, ui::RequestRoad::failureText(ui::RoadFailure{ui::RoadFailure::Unreadable}));
        return;
    }
    ui::RequestRoad::upload(
        this, kUploadPermissionDiagram, body, ui::RoadOptions{}.alert().only200(),
        [this, ref, subIndex](const UploadPermissionDiagraMResponseResponse &answer) {
            m_chosenFile.clear();
            // The row and the index are both checked once more, since a reload during the upload
            // may have removed the permission or shortened its sub-permissions.
            PermissionDetail *target = resolve(ref);
            if (!target || subIndex >= target->sub_permission.size())
                return;
            // A reference, not a copy: the new file name and date must land in the list's own row
            // for permissionChanged() to show them.
            SubPermission &sub = target->sub_permission[subIndex];
            sub.sub_permission_pdf.append(answer.document_name.value_or(QString()));
            sub.last_update_date = lastUpdatedText(QDate::currentDate());
            target->upload_flag = QStringLiteral("1");
            permissionChanged();
            // An upload leads straight on to the status choice. It comes last, after the row has
            // been updated.
            openStatusFor(ref);
        },
        [this](const ui::RoadFailure &) { m_chosenFile.clear(); });
}

// ---- assignment ----------------------------------------------------------------

ui::ChoiceDialog *PermissionListScreen::openAssignDialog(int position)
{
    const PermissionRef ref = refAt(position);
    const PermissionDetail *p = resolve(ref);
    if (!p || m_setup.variant != Variant::Register)
        return nullptr;
    // Shared by the tap and button callbacks, which outlive this function. It starts as the
    // present assignee, so "Submit" without a tap sends that same id again.
    auto chosen = std::make_shared<QString>(p->assing_to_id.value_or(QString()));
    // A copy, so that line numbers keep pointing at the right employee even if m_employees is
    // replaced while the dialog is open. The extra test for an empty id below keeps employees
    // without an id from being marked when nobody is assigned.
    const QList<AssingToList> employees = m_employees;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Assign To");
    for (const AssingToList &e : employees)
        o.lines.append(ui::ChoiceDialog::Line{e.trans_emp_name.value_or(QString()), e.trans_emp_id.value_or(QString()) == *chosen && !chosen->isEmpty()});
    o.mark = ui::ChoiceMark::CheckCircle;
    o.buttons = {QStringLiteral("Close"), QStringLiteral("Submit")};
    o.buttonWidth = 225;
    // "Submit" waits for the answer: the dialog closes on success only.
    o.openButtons = {QStringLiteral("Submit")};
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(400, 300);
    o.lineFontSize = 19;
    QPointer<PermissionListScreen> self(this);
    // The button callback is created before open() has returned the dialog, so it captures this
    // shared holder, which is filled afterwards. The QPointer inside turns null if the dialog is
    // deleted.
    auto dialog = std::make_shared<QPointer<ui::ChoiceDialog>>();
    auto sending = std::make_shared<bool>(false);
    *dialog = ui::ChoiceDialog::open(
        this, o,
        [chosen, employees](ui::ChoiceDialog *d, int line) {
            // An employee without an id counts as "0", the same value as nobody.
            const QString id = employees.at(line).trans_emp_id.value_or(QStringLiteral("0"));
            const bool wasMarked = d->marks().value(line);
            // Tapping the marked employee assigns nobody.
            *chosen = wasMarked ? QStringLiteral("0") : id;
            // Rebuilds all marks so that at most one stays set. With four employees, tapping the
            // third gives false, false, true, false; tapping it again clears all four and sets the
            // choice to "0".
            QList<bool> marks;
            for (int i = 0; i < employees.size(); ++i)
                marks.append(!wasMarked && i == line);
            d->setMarks(marks);
            return !wasMarked;
        },
        [self, ref, chosen, dialog, sending](const QString &caption) {
            if (!self || caption != QLatin1String("Submit") || *sending)
                return; // a second press while the first is on its way sends nothing
            *sending = true;
            // The sending flag is released on success and on failure alike, so after a failed
            // attempt "Submit" can be pressed again in the dialog that is still open.
            self->postAssign(ref, *chosen, [dialog, sending](bool assigned) {
                *sending = false;
                if (assigned && *dialog)
                    (*dialog)->finish();
            });
        });
    return *dialog;
}

// Calls done, if given, exactly once for each outcome handled here: at once with false when the
// row is gone, otherwise from the request's answer. The assignment dialog relies on this to accept
// a new press.
void PermissionListScreen::postAssign(const PermissionRef &ref, const QString &assignee, std::function<void(bool)> done)
{
    const PermissionDetail *p = resolve(ref);
    if (!p) {
        if (done)
            done(false);
        return;
    }
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("trans_project_per_id"), p->trans_project_per_id.value_or(QString()));
    // As chosen: "0" is nobody, an empty text stays empty.
    f.set(QStringLiteral("assign_to_id"), assignee);
    f.set(QStringLiteral("project_id"), m_setup.projectId);
    f.set(QStringLiteral("towar_id"), m_setup.towerId);
    ui::RequestRoad::post(
        this, kProjectPermissionAssign, f, ui::RoadOptions::quiet().alert().bodyNotRead(),
        [this, done](const ResponseMessageSuccess &) {
            // The row is not edited in place as after a status or remark change; fetch(false) is
            // started instead, before the dialog is told to close.
            fetch(false);
            if (done)
                done(true);
        },
        [done](const ui::RoadFailure &) {
            if (done)
                done(false);
        });
}

// ---- documents -------------------------------------------------------------------

ui::ChoiceDialog *PermissionListScreen::openLodList(int position)
{
    const PermissionRef ref = refAt(position);
    const PermissionDetail *p = resolve(ref);
    if (!p || m_setup.variant != Variant::Register)
        return nullptr;
    // A copy for the tap callback, so the lines and the documents stay matched while the dialog is
    // open.
    const QList<LodList> lod = p->lod_list;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("List Of Documents");
    if (lod.isEmpty()) {
        o.mark = ui::ChoiceMark::None;
        o.lines.append(ui::ChoiceDialog::Line{QStringLiteral("No Record Found"), false, QString(), false});
    } else {
        o.mark = ui::ChoiceMark::CheckCircle;
        // The marks here are information, not a choice: a document is marked when it has a file
        // name.
        for (const LodList &d : lod)
            o.lines.append(ui::ChoiceDialog::Line{d.document_name.value_or(QString()), !d.file_name.value_or(QString()).isEmpty()});
    }
    o.buttons = {QStringLiteral("CLOSE")};
    o.fullWidthButtons = true;
    o.contentSize = QSize(400, 300);
    return ui::ChoiceDialog::open(
        this, o,
        [lod](ui::ChoiceDialog *d, int line) {
            // Read first and returned unchanged on both paths, so tapping a document opens it
            // without switching its mark.
            const bool mark = d->marks().value(line);
            // Covers the "No Record Found" line: its index 0 is not below the size 0 of the empty
            // list.
            if (line >= lod.size())
                return mark;
            const LodList &doc = lod.at(line);
            const QString file = doc.file_name.value_or(QString());
            // The page opens over the list, which comes back when it closes.
            QPointer<ui::ChoiceDialog> dialog(d);
            // Hidden rather than closed, so the same dialog can be shown again by the callback;
            // the QPointer covers the case that it was deleted while the document was open.
            d->hide();
            openFolderDocument(doc.document_name.value_or(QString()), file, kLodFolder, file, [dialog] {
                if (dialog)
                    dialog->show();
            });
            return mark;
        },
        {});
}

QWidget *PermissionListScreen::openDocuments(int position, int subIndex)
{
    const PermissionRef ref = refAt(position);
    const PermissionDetail *p = resolve(ref);
    if (!p)
        return nullptr;
    QStringList files;
    if (subIndex >= 0 && subIndex < p->sub_permission.size())
        files = p->sub_permission.at(subIndex).sub_permission_pdf; // none without sub-permissions: "No Record Found"
    // Matches uploadTypes(), where the assignee can add PDF files only.
    const bool allPdf = m_setup.variant == Variant::Assignee;
    return openPermissionDocuments(this, p->name(), files, kPermissionFolder, allPdf);
}

} // namespace orvane::legal
