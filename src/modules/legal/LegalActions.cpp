// The actions of a legal item's card: status change, notify dates and remark,
// PDF upload, the documents dialog and the sub-documents page.

#include "modules/legal/LegalScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/LegalDocsScreen.h"
#include "modules/legal/LegalRules.h"
#include "modules/legal/NotifyDateDialog.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"

#include <QFileInfo>

namespace orvane::legal {

namespace {
const QString kLegalFolder = QStringLiteral("images/legal");
} // namespace

// ---- status ------------------------------------------------------------------

ui::ChoiceDialog *LegalScreen::openStatusDialog(int row)
{
    // A row without a record gives an empty optional; the caller then gets nullptr and no dialog
    // opens.
    const std::optional<LegalDetail> item = recordAt(row);
    if (!item)
        return nullptr;
    return openStatusFor(*item, legalStatusCode(item->legal_status));
}

// Takes the code apart from the item so that upload can pass the one it noted earlier. The
// position in the list is the status code itself: line i is marked when i equals code, and a tap
// on the third line posts "2". The order of legalStatusChoices must therefore follow the codes. A
// code outside the list marks no line.
ui::ChoiceDialog *LegalScreen::openStatusFor(const LegalDetail &item, int code)
{
    const QStringList labels = legalStatusChoices();
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("CHANGE STATUS");
    for (int i = 0; i < labels.size(); ++i)
        o.lines.append(ui::ChoiceDialog::Line{labels.at(i), i == code});
    o.mark = ui::ChoiceMark::CheckCircle;
    o.buttons = {QStringLiteral("CLOSE")};
    o.contentSize = QSize(400, 240);
    o.lineFontSize = 20;
    // The item is captured by value, so a list that reloads while the dialog is open cannot change
    // which record gets the new status.
    QPointer<LegalScreen> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, item](ui::ChoiceDialog *d, int line) {
            // The dialog closes at once; the change runs on.
            d->finish();
            if (self)
                self->postStatus(item, QString::number(line));
            return true;
        },
        {});
}

// Posts one status change per item at a time, keyed by project_legal_id, while different items may
// run side by side. Items without an id share the empty key and so wait for each other.
void LegalScreen::postStatus(const LegalDetail &item, const QString &code)
{
    const QString key = item.project_legal_id.value_or(QString());
    if (m_statusInFlight.contains(key))
        return; // this item's change is already on its way
    // Both handlers below take the key out again. A path that left it in would make this screen
    // ignore every later status change of the item.
    m_statusInFlight.insert(key);
    FormFields f;
    f.set(QStringLiteral("legal_status"), code);
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("trans_project_legal_id"), item.project_legal_id.value_or(QString()));
    // The item's own remark, not what another item's dialog left behind.
    f.set(QStringLiteral("legal_remark"), item.legal_remark.value_or(QString()));
    // Both ids come from the response part of the route arguments, not from m_args.project_id,
    // which openSubDocuments uses.
    f.set(QStringLiteral("towar_id"), m_args.response.towar_id);
    f.set(QStringLiteral("project_id"), m_args.response.project_id);
    ui::RequestRoad::post(
        this, kUpdateLegalStatus, f, ui::RoadOptions::quiet().alert().bodyNotRead(),
        [this, key](const ResponseMessageSuccess &) {
            m_statusInFlight.remove(key);
            refresh();
            ui::PlainDialog::show(this, QStringLiteral("Status Changed successfully."));
        },
        [this, key](const ui::RoadFailure &) { m_statusInFlight.remove(key); });
}

// ---- notify dates and remark ----------------------------------------------------

NotifyDateDialog *LegalScreen::openNotifyDialog(int row)
{
    const std::optional<LegalDetail> item = recordAt(row);
    if (!item)
        return nullptr;
    QPointer<LegalScreen> self(this);
    // A copy for the callback, which runs when the user saves, long after the row number may have
    // come to mean another record.
    const LegalDetail record = *item;
    auto *d = new NotifyDateDialog(this, [self, record](const QDate &initiated, const QDate &notify, const QString &remark) {
        if (self)
            self->postRemark(record, initiated, notify, remark);
    });
    d->present();
    return d;
}

// Works like postStatus but with its own set of keys, so a remark and a status change of the same
// item do not block each other. Success reloads the list without a message.
void LegalScreen::postRemark(const LegalDetail &item, const QDate &initiated, const QDate &notify, const QString &remark)
{
    const QString key = item.project_legal_id.value_or(QString());
    if (m_remarkInFlight.contains(key))
        return; // this item's save is already on its way
    m_remarkInFlight.insert(key);
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("trans_project_legal_id"), item.project_legal_id.value_or(QString()));
    f.set(QStringLiteral("legal_remark"), remark);
    // The field names differ from the parameters: the notify date travels as exp_date and the
    // initiated date as exec_date, the field LegalCard shows after "Initiated On". Swapping them
    // would still send two valid dates.
    f.set(QStringLiteral("exp_date"), englishDate(notify, QString::fromLatin1(kWireDate)));
    f.set(QStringLiteral("exec_date"), englishDate(initiated, QString::fromLatin1(kWireDate)));
    ui::RequestRoad::post(
        this, kSetLegalRemark, f, ui::RoadOptions::quiet().alert().bodyNotRead(),
        [this, key](const ResponseMessageSuccess &) {
            m_remarkInFlight.remove(key);
            refresh();
        },
        [this, key](const ui::RoadFailure &) { m_remarkInFlight.remove(key); });
}

// ---- upload ----------------------------------------------------------------------

void LegalScreen::startUpload(int row)
{
    const std::optional<LegalDetail> item = recordAt(row);
    if (!item)
        return;
    QPointer<LegalScreen> self(this);
    const LegalDetail record = *item;
    // Just the first path is used, and an empty list starts no upload.
    ui::FilePicker::pick(this, QStringLiteral("Select Document"), QStringLiteral("PDF (*.pdf)"), false,
                         [self, record](const QStringList &paths) {
                             if (self && !paths.isEmpty())
                                 self->upload(record, paths.first());
                         });
}

// Sends the file, then reloads the list, then shows a message, and after that message offers the
// status dialog. The status is not changed by the upload request's own fields; that takes a choice
// in the dialog, which goes through postStatus.
void LegalScreen::upload(const LegalDetail &item, const QString &path)
{
    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("trans_project_legal_id"), item.project_legal_id.value_or(QString()));
    // No content type of its own: the part goes as application/octet-stream.
    if (!body.addLocalFile(QStringLiteral("legalimg"), path, QString())) {
        ui::MessageAlert::show(this, ui::RequestRoad::failureText(ui::RoadFailure{ui::RoadFailure::Unreadable}));
        return;
    }
    // Read from the record as it was when the upload was started, so the dialog that follows marks
    // that status even though refresh() has run in between.
    const int codeBefore = legalStatusCode(item.legal_status);
    // For the last step: the message's callback runs later than the answer, when the screen may be
    // gone.
    QPointer<LegalScreen> self(this);
    // HTTP 200 alone is an upload; its answer must be JSON, not read beyond a refusal.
    ui::RequestRoad::upload(
        this, kUploadLegalDiagram, body, ui::RoadOptions{}.alert().only200().anyJsonBody(), [this, self, item, codeBefore](const ResponseMessageSuccess &) {
            refresh();
            ui::PlainDialog::show(this, QStringLiteral("Document Upload Successfully."), [self, item, codeBefore] {
                // Then the status, as it was before the upload.
                if (self)
                    self->openStatusFor(item, codeBefore);
            });
        });
}

// ---- documents -------------------------------------------------------------------

ui::DocumentTilesDialog *LegalScreen::openDocuments(int row)
{
    const std::optional<LegalDetail> item = recordAt(row);
    if (!item)
        return nullptr;
    QList<ui::DocumentTile> tiles;
    // One tile for each stored file name, with its address built from the legal media folder. An
    // item without documents gives no tiles, and the dialog has emptyText for that case.
    for (const QString &name : item->document_pdf) {
        ui::DocumentTile t{name, Settings::instance().mediaUrl(kLegalFolder, name)};
        t.kind = ui::DocumentKind::Pdf; // every document of an item is a PDF
        tiles.append(t);
    }
    ui::DocumentTilesOptions o;
    o.title = item->name();
    o.contentSize = QSize(500, 300);
    o.emptyText = QStringLiteral("No Record Found");
    return ui::DocumentTilesDialog::show(this, tiles, o);
}

// Hands over ids and the title, not the record, since the new page loads its own rows. A missing
// legal_id goes on as an empty string.
void LegalScreen::openSubDocuments(int row)
{
    const std::optional<LegalDetail> item = recordAt(row);
    if (!item)
        return;
    ui::Navigator::instance().push(
        new LegalDocsScreen(m_args.project_id, m_args.response.towar_id, item->legal_id.value_or(QString()), item->name()));
}

} // namespace orvane::legal
