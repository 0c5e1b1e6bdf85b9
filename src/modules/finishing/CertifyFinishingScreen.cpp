/*
 * Records certified quantities of one finishing material against its total, and lets earlier
 * entries be changed. getFinishingList loads the units, contractors and past entries that feed the
 * two pickers and the history table. Pressing CERTIFY runs the field checks, then the quantity
 * limit, then the upload; on success certificationAccepted corrects the certified sum, empties the
 * form and reloads the lists. m_editing decides between a new entry and a change: it affects the
 * limit, the consume_id sent and the stored documents shown. The contractor and unit fields show
 * names while m_contractorId and m_unitId hold the ids to send, so each pair has to be set
 * together.
 */
#include "modules/finishing/CertifyFinishingScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/finishing/FinishingRules.h"
#include "modules/finishing/FinishingRecords.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/InputFormatters.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/PlainText.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::finishing {

namespace {

// The media folder from which rebuildStored builds the address of each stored document.
const QString kDocumentFolder = QStringLiteral("images/finishing-document");

QLabel *certifyText(const QString &text, int px, QWidget *parent, bool bold = false)
{
    auto *l = ui::plainLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// A section: a bold heading over a rounded, bordered box.
QWidget *certifySection(const QString &heading, QWidget *parent, QVBoxLayout *&inner)
{
    auto *section = new QWidget(parent);
    auto *v = new QVBoxLayout(section);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(certifyText(heading, 16, section, true));
    auto *box = new QFrame(section);
    box->setObjectName(QStringLiteral("certifyBox"));
    ui::setLook(box, ui::CardFrame::look(QStringLiteral("certifyBox"),
                                         ui::CardFrame::Shape().corners(8).clear().outlined(ui::Role::SoftOutline)));
    // The box's layout goes back through `inner`. The constructor passes the same variable for
    // each section, so whatever is added next lands in the section made last.
    inner = new QVBoxLayout(box);
    inner->setContentsMargins(14, 12, 14, 12);
    inner->setSpacing(6);
    v->addWidget(box);
    return section;
}

// A field text, ending in "..." when it does not fit.
QLabel *elidedText(const QString &text, QWidget *parent)
{
    auto *l = certifyText(QString(), 13, parent);
    ui::setPlainToolTip(l, text);
    // Measured with the label's own font, so the font has to be set first, which certifyText does.
    // Text wider than 130 pixels is cut, and the tooltip keeps it in full.
    l->setText(l->fontMetrics().elidedText(text, Qt::ElideRight, 130));
    return l;
}

// Turns an unset value into an empty string, so unset and empty count as the same in the id
// comparisons below.
QString stored(const std::optional<QString> &t) { return t.value_or(QString()); }

} // namespace

CertifyFinishingScreen::CertifyFinishingScreen(CertifyFinishingArgs args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("CertifyFinishingScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *title = new ui::TitleBar(ui::projectTowerTitle(m_args.context.projectName, m_args.context.towerName), this);
    connect(title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(title);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    auto *pl = new QVBoxLayout(page);
    pl->setContentsMargins(20, 16, 20, 20);
    pl->setSpacing(18);

    // (1.) what there is to certify.
    QVBoxLayout *box = nullptr;
    pl->addWidget(certifySection(QStringLiteral("(1.) Estimated Quantity"), page, box));
    auto *summary = new QGridLayout;
    summary->setHorizontalSpacing(16);
    summary->setVerticalSpacing(6);
    int row = 0;
    auto addRow = [&](const QString &label, QLabel *value) {
        summary->addWidget(certifyText(label, 14, page, true), row, 0);
        summary->addWidget(value, row, 1);
        ++row;
    };
    addRow(QStringLiteral("Finishing Material :"), certifyText(m_args.materialLabel, 14, page));
    // Type "1" gets no floor row. The floor_id is still sent with the requests either way.
    if (m_args.finishingType != QLatin1String("1"))
        addRow(QStringLiteral("Floor Name :\t"), certifyText(m_args.floorLabel, 14, page));
    // The three quantity labels start empty; rebuildSummary fills them here and again after each
    // certification.
    m_total = certifyText(QString(), 14, page);
    m_certified = certifyText(QString(), 14, page);
    m_remaining = certifyText(QString(), 14, page);
    m_total->setObjectName(QStringLiteral("totalQuantity"));
    m_certified->setObjectName(QStringLiteral("certifiedQuantity"));
    m_remaining->setObjectName(QStringLiteral("remainingQuantity"));
    addRow(QStringLiteral("Total Quantity :\t"), m_total);
    addRow(QStringLiteral("Certified Quantity :\t"), m_certified);
    addRow(QStringLiteral("Remaining Quantity:"), m_remaining);
    summary->setColumnStretch(1, 1);
    box->addLayout(summary);

    // (2.) the form.
    pl->addWidget(certifySection(QStringLiteral("(2.) Quantity to Certify"), page, box));
    // Appends one error label per call, and the order of the calls fixes the indexes: 0
    // contractor, 1 completed work, 2 unit. runChecks and fieldError use these numbers, so a field
    // added in between would shift them. Remark and Upload are not checked and are added without
    // this helper.
    auto addField = [&](const QString &caption, QWidget *field) {
        box->addWidget(certifyText(caption, 14, page, true));
        box->addWidget(field);
        auto *error = certifyText(QString(), 12, page);
        ui::setLook(error, ui::Look().ink(ui::Role::Danger));
        error->hide();
        box->addWidget(error);
        m_errors.append(error);
    };
    const ui::Look fieldStyle =
        ui::Look(QStringLiteral("QLineEdit,QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).padding(6, 8);
    m_contractor = new QLineEdit(page);
    m_contractor->setObjectName(QStringLiteral("contractorField"));
    m_contractor->setReadOnly(true);
    m_contractor->setPlaceholderText(QStringLiteral("Select Contractor Name"));
    m_contractor->addAction(ui::icon(QStringLiteral("chevron-down"), Qt::black), QLineEdit::TrailingPosition);
    m_contractor->setCursor(Qt::PointingHandCursor);
    // QLineEdit has no clicked signal, so the screen watches the field's mouse events itself.
    m_contractor->installEventFilter(this);
    ui::setLook(m_contractor, fieldStyle);
    addField(QStringLiteral("Contractor Name"), m_contractor);
    m_quantity = new QLineEdit(page);
    m_quantity->setObjectName(QStringLiteral("quantityField"));
    m_quantity->setPlaceholderText(QStringLiteral("Enter Completed Work"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_quantity->setValidator(new ui::LeadingDecimalFilter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit, m_quantity));
    ui::setLook(m_quantity, fieldStyle);
    addField(QStringLiteral("Work Complete"), m_quantity);
    m_unit = new QLineEdit(page);
    m_unit->setObjectName(QStringLiteral("unitField"));
    m_unit->setReadOnly(true);
    m_unit->setPlaceholderText(QStringLiteral("Unit Name"));
    m_unit->addAction(ui::icon(QStringLiteral("chevron-down"), Qt::black), QLineEdit::TrailingPosition);
    m_unit->setCursor(Qt::PointingHandCursor);
    m_unit->installEventFilter(this);
    ui::setLook(m_unit, fieldStyle);
    addField(QStringLiteral("Unit"), m_unit);
    box->addWidget(certifyText(QStringLiteral("Remark"), 14, page, true));
    m_remark = new QPlainTextEdit(page);
    m_remark->setObjectName(QStringLiteral("remarkField"));
    m_remark->setPlaceholderText(QStringLiteral("Enter Remark"));
    ui::setLook(m_remark, fieldStyle);
    // Room for three lines of text plus 20 pixels for padding and border. A line spacing of 16,
    // for example, gives a height of 68.
    m_remark->setFixedHeight(m_remark->fontMetrics().lineSpacing() * 3 + 20);
    box->addWidget(m_remark);
    box->addWidget(certifyText(QStringLiteral("Upload"), 14, page, true));
    ui::PickedFilesStrip::Options files;
    files.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
    m_files = new ui::PickedFilesStrip(files, page);
    box->addWidget(m_files);
    m_storedRow = new QWidget(page);
    m_storedRow->setObjectName(QStringLiteral("storedDocuments"));
    m_storedLayout = new QHBoxLayout(m_storedRow);
    m_storedLayout->setContentsMargins(0, 0, 0, 0);
    m_storedLayout->setSpacing(12);
    // Stays hidden until an entry with documents is opened for editing.
    m_storedRow->hide();
    box->addWidget(m_storedRow);
    m_certify = new ui::PrimaryButton(QStringLiteral("CERTIFY"), page, {},
                                      ui::ButtonShape().tall(42).corners(6).pad(0, 0).text(ui::Theme::Size::Medium,
                                                                                           ui::Theme::Weight::Bold));
    connect(m_certify, &QPushButton::clicked, this, [this] { certifyPressed(); });
    box->addSpacing(6);
    box->addWidget(m_certify);

    // (3.) what was certified before.
    pl->addWidget(certifySection(QStringLiteral("(3.) Past Certified"), page, box));
    m_historyHost = new QWidget(page);
    m_historyGrid = new QGridLayout(m_historyHost);
    m_historyGrid->setContentsMargins(0, 0, 0, 0);
    m_historyGrid->setHorizontalSpacing(12);
    m_historyGrid->setVerticalSpacing(8);
    box->addWidget(m_historyHost);
    pl->addStretch(1);
    scroll->setWidget(page);
    root->addWidget(scroll, 1);

    // The quantities arrive with the arguments, so the summary is complete before any answer
    // comes. The table shows only its headings until the list has loaded.
    rebuildSummary();
    rebuildHistory();
    // Waits for the event loop, so the request starts after the constructor has finished.
    QTimer::singleShot(0, this, [this] { getFinishingList(); });
}

bool CertifyFinishingScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The contractor and unit fields cannot be typed into: a click opens their picker.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Returning true ends the event here, so the line edit does not handle the release as
        // well.
        if (watched == m_contractor) {
            selectContractorModal();
            return true;
        }
        if (watched == m_unit) {
            selectUnitModal();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString CertifyFinishingScreen::fieldError(int field) const
{
    // An index out of range gives null and so an empty text. isHidden looks at the label's own
    // flag, so an error is still reported while the whole screen is not on display; isVisible
    // would miss it.
    QLabel *l = m_errors.value(field);
    return l && !l->isHidden() ? l->text() : QString();
}

QList<QWidget *> CertifyFinishingScreen::storedTiles() const
{
    QList<QWidget *> out;
    // The row also holds a stretch, whose widget() is null, so items are picked by widget and
    // object name.
    for (int i = 0; i < m_storedLayout->count(); ++i)
        if (QWidget *w = m_storedLayout->itemAt(i)->widget(); w && w->objectName() == QLatin1String("storedDocument"))
            out.append(w);
    return out;
}

// Has to run after each change of m_args.certifiedQuantity, because the labels are not bound to
// the value.
void CertifyFinishingScreen::rebuildSummary()
{
    m_total->setText(fixedText(m_args.totalQuantity, 2));
    m_certified->setText(fixedText(m_args.certifiedQuantity, 2));
    m_remaining->setText(fixedText(remainingQuantity(), 2));
}

// The callback `loaded` may be empty, as in the constructor's call. When given, it runs after a
// good answer and after a failed one, so it does not prove that the lists are fresh.
void CertifyFinishingScreen::getFinishingList(bool isfromUpdate, std::function<void()> loaded)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.context.projectId},
                            {QStringLiteral("towar_id"), m_args.context.towerId},
                            {QStringLiteral("finishing_id"), m_args.finishingId},
                            {QStringLiteral("floor_id"), m_args.floorId},
                            {QStringLiteral("finishing_type"), m_args.finishingType}};
    QPointer<CertifyFinishingScreen> self(this);
    ui::RoadOptions opts;
    // After a certification the certification's own cover stands for it.
    opts.loading = !isfromUpdate;
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kGetFinishingQtyList, fields), opts,
        [self, loaded](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = finishingQtyListFromJson(r.body);
            if (!parsed)
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            if (!parsed->Response || parsed->Response->error_code != QStringLiteral("0"))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, QString(), r.body};
            if (self) {
                // The three lists are replaced together and the table is redrawn at once, because
                // its edit buttons hold positions in m_history. m_editing is a copy and is not
                // touched by a reload.
                self->m_units = parsed->Response->finishing_unit;
                self->m_history = parsed->Response->finishing_consume_details;
                self->m_contractors = parsed->Response->company_details;
                self->rebuildHistory();
            }
            // Runs even when the screen is gone, so a callback that uses the screen must guard its
            // own pointer.
            if (loaded)
                loaded();
            return std::nullopt;
        },
        [loaded](const ui::RoadFailure &) {
            // The lists stay as they were; nothing to say about it. What waits
            // for the reload (a certification's success message) goes on: the
            // certification itself was taken.
            if (loaded)
                loaded();
        });
}

void CertifyFinishingScreen::selectContractorModal()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT CONTRACTOR");
    // Lines are added in the order of m_contractors, so the chosen line number leads straight back
    // to the entry. The current choice is found by id, which keeps two contractors of the same
    // name apart.
    for (const CompanyDetail &c : std::as_const(m_contractors))
        o.lines.append(ui::ChoiceDialog::Line(stored(c.company_name), stored(c.company_id) == m_contractorId));
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("ADD")};
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(420, 340);
    QPointer<CertifyFinishingScreen> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            // The line is looked up in the list as it is now, which a reload may have replaced
            // while the dialog was open. The check covers a negative line and a list that has
            // become shorter.
            if (self && line >= 0 && line < self->m_contractors.size()) {
                const CompanyDetail &c = self->m_contractors.at(line);
                // Name and id change together: runChecks tests the text, while the upload sends
                // the id.
                self->m_contractor->setText(stored(c.company_name));
                self->m_contractorId = stored(c.company_id);
            }
            dialog->finish();
            return true;
        },
        {});
}

void CertifyFinishingScreen::selectUnitModal()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT UNIT NAME");
    // Works like the contractor picker: line numbers are positions in m_units, and the current
    // unit is recognised by id.
    for (const FinishingUnit &u : std::as_const(m_units))
        o.lines.append(ui::ChoiceDialog::Line(stored(u.mst_finishing_unit_name), stored(u.mst_finishing_unit_id) == m_unitId));
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("ADD")};
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(420, 340);
    QPointer<CertifyFinishingScreen> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            if (self && line >= 0 && line < self->m_units.size()) {
                // As with contractors, the current list is read and both the shown name and the id
                // to send are set.
                const FinishingUnit &u = self->m_units.at(line);
                self->m_unit->setText(stored(u.mst_finishing_unit_name));
                self->m_unitId = stored(u.mst_finishing_unit_id);
            }
            dialog->finish();
            return true;
        },
        {});
}

// Tests the three fields before returning, so the user sees every problem at once. A field that is
// now right has its old message cleared and hidden.
bool CertifyFinishingScreen::runChecks()
{
    QStringList errors(3);
    if (m_contractor->text().isEmpty())
        errors[0] = QStringLiteral("(Contractor Name Cannot Be Empty)");
    // Empty text is handled first so that it gets its own message; a typed quantity that reads as
    // 0 gets the second one.
    if (m_quantity->text().isEmpty())
        errors[1] = QStringLiteral("(Completed Work Cannot Be Empty)");
    else if (quantityOf(m_quantity->text()) == 0)
        errors[1] = QStringLiteral("(Enter Greater than 0)");
    if (m_unit->text().isEmpty())
        errors[2] = QStringLiteral("(Unit Name Cannot Be Empty)");
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        m_errors.at(i)->setText(errors.at(i));
        m_errors.at(i)->setVisible(!errors.at(i).isEmpty());
        ok = ok && errors.at(i).isEmpty();
    }
    return ok;
}

// Nothing is sent until the field checks and the limit have both passed. On either refusal the
// form keeps what was entered.
void CertifyFinishingScreen::certifyPressed()
{
    if (!runChecks())
        return;
    const double q = quantityOf(m_quantity->text());
    // The old quantity of an edited entry is already part of certifiedQuantity, so certifyLimit is
    // given it too. A new entry passes no value, which is different from passing 0.
    const std::optional<double> old =
        m_editing ? std::optional<double>(quantityOf(m_editing->finishing_consum_qty)) : std::nullopt;
    const double limit = certifyLimit(m_args.totalQuantity, m_args.certifiedQuantity, old);
    if (!withinLimit(q, limit)) {
        exceedValueModal(limit);
        return;
    }
    setFinishing();
}

void CertifyFinishingScreen::exceedValueModal(double limit)
{
    // The wording of the limit depends on whether an entry is being edited, so m_editing must
    // still be set here.
    ui::PlainDialog::show(this,
                          QStringLiteral("Certified Value Cannot Exceed more than ") + certifyLimitText(limit, m_editing.has_value()),
                          {}, QStringLiteral("OKAY"));
}

// Builds a multipart body because picked files travel with the fields. The same request serves new
// entries and changes; consume_id tells them apart.
void CertifyFinishingScreen::setFinishing()
{
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("project_id"), m_args.context.projectId);
    body.addField(QStringLiteral("towar_id"), m_args.context.towerId);
    body.addField(QStringLiteral("finishing_id"), m_args.finishingId);
    body.addField(QStringLiteral("floor_id"), m_args.floorId);
    // The "-" that certificationAccepted leaves as a marker for no choice is sent as an empty
    // company_id.
    body.addField(QStringLiteral("company_id"), m_contractorId == QLatin1String("-") ? QString() : m_contractorId);
    body.addField(QStringLiteral("remark"), m_remark->toPlainText());
    body.addField(QStringLiteral("quantity"), m_quantity->text());
    body.addField(QStringLiteral("unit_id"), m_unitId);
    const QString consumeId = m_editing ? stored(m_editing->mst_finishing_consume_id) : QString();
    // A new entry sends "0", as does an edited one without an id; editing entry 57 sends "57".
    body.addField(QStringLiteral("consume_id"), consumeId.isEmpty() ? QStringLiteral("0") : consumeId);
    for (const QString &path : m_files->paths()) {
        // Each file becomes its own part under the same field name. One unreadable file stops the
        // whole upload before anything is sent, and the form stays as it is.
        if (!body.addLocalFile(QStringLiteral("finishing_document[]"), path, uploadContentType(path))) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(QFileInfo(path).fileName()));
            return;
        }
    }
    // Taken now and captured by value, so the certified sum later grows by the quantity that was
    // sent, whatever the field holds by then.
    const double q = quantityOf(m_quantity->text());
    QPointer<CertifyFinishingScreen> self(this);
    // Certified on HTTP 200 alone (the answer is not read); a refusal says why and keeps the form.
    ui::RequestRoad::upload(this, kSetFinishingQty, body,
                                                    ui::RoadOptions{}.alert().button(m_certify).only200().bodyNotRead(),
                                                    [self, q](const ResponseMessageSuccess &) {
                                                        if (self)
                                                            self->certificationAccepted(q);
                                                    });
}

void CertifyFinishingScreen::certificationAccepted(double q)
{
    // Read before m_editing is reset below. With 40 certified, changing an entry from 10 to 12
    // gives 40 + 12 - 10 = 42; a new entry of 5 has no old value and gives 45.
    const double old = m_editing ? quantityOf(m_editing->finishing_consum_qty) : 0.0;
    m_args.certifiedQuantity += q - old;
    // Drops the uploaded files, so the next entry does not send them again.
    m_files->clear();
    // The contractor and the unit are chosen afresh: neither picker ticks a line.
    m_contractorId = QStringLiteral("-");
    m_unitId = QStringLiteral("-");
    m_contractor->clear();
    m_quantity->clear();
    m_unit->clear();
    m_remark->clear();
    // The next certification counts as a new entry from here on. This has to come before
    // rebuildStored, which reads m_editing and would otherwise draw the old documents again.
    m_editing.reset();
    // The messages are hidden directly; runChecks would report the fields that were just emptied.
    for (QLabel *e : std::as_const(m_errors))
        e->hide();
    rebuildSummary();
    rebuildStored();
    // The emptied form is a new entry: CERTIFY sends it.
    ui::RequestRoad::renew(m_certify);
    QPointer<CertifyFinishingScreen> self(this);
    // The success message waits until the reload has ended, so it appears over the updated table.
    // The pointer is checked because the callback also runs after the screen has closed.
    getFinishingList(false, [self] {
        if (self)
            ui::PlainDialog::show(self, QStringLiteral("You have Successfully Certified."));
    });
}

// The index comes from an edit button and is a position in m_history. Nothing is sent here; the
// entry is only copied into the form.
void CertifyFinishingScreen::editEntry(int index)
{
    if (index < 0 || index >= m_history.size())
        return;
    const FinishingConsumeDetail &e = m_history.at(index);
    // A copy, not a reference: m_history may be replaced by a reload while the entry is being
    // edited.
    m_editing = e;
    m_contractor->setText(stored(e.company_name));
    m_quantity->setText(stored(e.finishing_consum_qty));
    m_unit->setText(stored(e.unit_name));
    m_remark->setPlainText(stored(e.finishing_consum_remark));
    // The ids come from the entry itself, so the pickers tick the right lines and an unchanged
    // form sends the same contractor and unit.
    m_contractorId = stored(e.company_id_fk);
    m_unitId = stored(e.finishing_consume_unit_id);
    rebuildStored();
}

// Draws the document tiles of the edited entry from scratch. Without an edited entry the list is
// empty and the row is hidden. Call it after each change to m_editing or its documents, since the
// remove buttons hold positions in that list.
void CertifyFinishingScreen::rebuildStored()
{
    ui::clearLayout(m_storedLayout);
    const QList<DocumentList> docs = m_editing ? m_editing->document_list : QList<DocumentList>{};
    m_storedRow->setVisible(!docs.isEmpty());
    for (int i = 0; i < docs.size(); ++i) {
        const QString name = stored(docs.at(i).document_name);
        const QUrl address = Settings::instance().mediaUrl(kDocumentFolder, name);
        auto *tile = new QWidget(m_storedRow);
        tile->setObjectName(QStringLiteral("storedDocument"));
        // The full name is kept as a property because the caption below may be cut.
        tile->setProperty("documentName", name);
        tile->setFixedWidth(96);
        auto *tl = new QVBoxLayout(tile);
        tl->setContentsMargins(0, 10, 0, 0);
        tl->setSpacing(4);
        const bool pdf = ui::DocumentOpener::isPdf(name);
        auto *picture = new ui::TapFrame(tile);
        picture->setFixedSize(80, 80);
        auto *pv = new QVBoxLayout(picture);
        pv->setContentsMargins(0, 0, 0, 0);
        if (pdf) {
            auto *l = new QLabel(picture);
            l->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 72));
            l->setAlignment(Qt::AlignCenter);
            pv->addWidget(l);
            picture->setOnTap([name, address] { ui::DocumentOpener::openPdf(name, address); });
        } else {
            auto *image = new ui::RemoteImage(address, 80, picture);
            // The picture lets mouse events through, so the tap reaches the frame that opens the
            // document.
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            pv->addWidget(image);
            picture->setOnTap([name, address] { ui::DocumentOpener::openImage(name, address); });
        }
        tl->addWidget(picture);
        auto *caption = certifyText(QString(), 12, tile);
        caption->setText(caption->fontMetrics().elidedText(name, Qt::ElideRight, 80));
        ui::setPlainToolTip(caption, name);
        tl->addWidget(caption);
        auto *cross = new QToolButton(tile);
        cross->setObjectName(QStringLiteral("removeStored"));
        cross->setAccessibleName(QStringLiteral("Remove"));
        cross->setIcon(QIcon(ui::picturePixmap(ui::Pictures::remove(), 22)));
        cross->setIconSize(QSize(22, 22));
        cross->setFixedSize(22, 22); // the whole cross, over the picture's corner
        cross->setAutoRaise(true);
        cross->setCursor(Qt::PointingHandCursor);
        ui::setLook(cross, ui::toolButtonLook(ui::ButtonShape().toolButton().clearFill().corners(-1).pad(0, 0)));
        // The cross lies outside the tile's layout and is placed by hand. It starts at 68 and is
        // 22 wide, so it ends at 90, inside the 96 pixel tile that would cut off anything beyond.
        // The tile's top margin of 10 lets it stick out above the picture.
        cross->move(80 - 12, 0);
        cross->raise();
        // Captures the position in the document list; every removal redraws the tiles, which
        // renews these numbers.
        connect(cross, &QToolButton::clicked, this, [this, i] { deleteDocument(i); });
        m_storedLayout->addWidget(tile);
        tile->show();
    }
    // Pushes the tiles to the left when they do not fill the row.
    m_storedLayout->addStretch(1);
}

// Turns the position into ids before sending, because by the time the answer arrives the list may
// have changed or another entry may be open.
void CertifyFinishingScreen::deleteDocument(int index)
{
    if (!m_editing || index < 0 || index >= m_editing->document_list.size())
        return;
    const QString documentId = stored(m_editing->document_list.at(index).document_id);
    const QString consumeId = stored(m_editing->mst_finishing_consume_id);
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.context.projectId},
                            {QStringLiteral("towar_id"), m_args.context.towerId},
                            {QStringLiteral("document_id"), documentId}};
    QPointer<CertifyFinishingScreen> self(this);
    // The tile goes only once the server has removed the document.
    ui::RequestRoad::post(
        this, kConsumeDocumentRemove, fields, ui::RoadOptions{}.alert().bodyNotRead(),
        [self, documentId, consumeId](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // Removes the first document with this id and stops there, since the removal shifts
            // the positions behind it.
            auto drop = [&documentId](QList<DocumentList> &list) {
                for (int i = 0; i < list.size(); ++i)
                    if (stored(list.at(i).document_id) == documentId) {
                        list.removeAt(i);
                        return;
                    }
            };
            // The user may have opened another entry in the meantime, so the edited copy is
            // changed only if it is still the same one.
            if (self->m_editing && stored(self->m_editing->mst_finishing_consume_id) == consumeId)
                drop(self->m_editing->document_list);
            // m_editing is separate from the history, so the document has to leave both. Otherwise
            // opening the entry again would bring the removed tile back.
            for (FinishingConsumeDetail &e : self->m_history)
                if (stored(e.mst_finishing_consume_id) == consumeId)
                    drop(e.document_list);
            self->rebuildStored();
        });
}

// Redraws the whole table: the headings take row 0 and entry i takes row i + 1. With no entries
// only the headings are left.
void CertifyFinishingScreen::rebuildHistory()
{
    ui::clearLayout(m_historyGrid);
    const QStringList heads{QStringLiteral("Contractor Name"), QStringLiteral("Certified"), QStringLiteral("Remark"),
                            QStringLiteral("Created By"),      QStringLiteral("Completed At"), QStringLiteral("Action")};
    for (int c = 0; c < heads.size(); ++c)
        m_historyGrid->addWidget(certifyText(heads.at(c), 13, m_historyHost, true), 0, c);
    const QString total = fixedText(m_args.totalQuantity, 2);
    for (int i = 0; i < m_history.size(); ++i) {
        const FinishingConsumeDetail &e = m_history.at(i);
        const int r = i + 1;
        m_historyGrid->addWidget(elidedText(stored(e.company_name), m_historyHost), r, 0);
        // Shows the entry's quantity in its stored text against the material's total, not against
        // what remains.
        m_historyGrid->addWidget(certifyText(stored(e.finishing_consum_qty) + QStringLiteral(" / ") + total, 13, m_historyHost), r, 1);
        m_historyGrid->addWidget(elidedText(stored(e.finishing_consum_remark), m_historyHost), r, 2);
        m_historyGrid->addWidget(elidedText(stored(e.user_name), m_historyHost), r, 3);
        // An entry without a creation time shows today's date.
        const QDate day = e.finishing_consum_created_at ? e.finishing_consum_created_at->date() : QDate::currentDate();
        m_historyGrid->addWidget(certifyText(day.toString(QStringLiteral("dd-MM-yyyy")), 13, m_historyHost), r, 4);
        auto *edit = new ui::PrimaryButton(QStringLiteral("Edit/View"), m_historyHost, {},
                                           ui::ButtonShape().tall(0).corners(5).pad(4, 10).text(ui::Theme::Size::Caption).hugging());
        edit->setObjectName(QStringLiteral("editEntry"));
        // The button holds the entry's position, so the table must be redrawn whenever m_history
        // is replaced. Removing a document leaves the positions unchanged.
        connect(edit, &QPushButton::clicked, this, [this, i] { editEntry(i); });
        m_historyGrid->addWidget(edit, r, 5);
    }
    // The first five columns share the spare width; the Action column keeps the width of its
    // button.
    for (int c = 0; c < 5; ++c)
        m_historyGrid->setColumnStretch(c, 1);
    // Widgets added to a host that is already on screen start hidden, so each one is shown
    // explicitly.
    for (int i = 0; i < m_historyGrid->count(); ++i)
        if (QWidget *w = m_historyGrid->itemAt(i)->widget())
            w->show();
}

} // namespace orvane::finishing
