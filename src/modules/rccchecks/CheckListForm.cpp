/*
 * Shows a checklist of yes/no items in folding groups and uploads it as a draft or a final
 * submission. The template answer passes through the variant's lock rule, becomes the form's group
 * list, and one card is built per group. Cards keep no copy of that data: they hold a group index
 * and read and write the form's list through it, so the list must be loaded first and keep its
 * order while they exist. Saving and submitting share one upload path, which sends that list, the
 * note and the picked files.
 */
#include "CheckListForm.h"

#include "ChecklistRules.h"
#include "ScreenParts.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "net/UploadContentType.h"
#include "ui/DocumentOpener.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/kit/CardFrame.h"
#include "ui/PlainText.h"
#include "ui/TitleBar.h"
#include "ui/PickedFilesStrip.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::rccchecks {

// Tries the server's own message first and falls back to the road's description. For a 404 whose
// body carries a message, 404 / 100 is 4, so that message is shown; for a 201 the quotient is 2
// and the body is skipped.
QString uploadFailureText(const ui::RoadFailure &failure)
{
    // The server's msg says why, except beside a 2xx that is not this
    // upload's success (a 201 "Created" is no reason to show).
    const bool uncounted2xx = failure.kind == ui::RoadFailure::HttpStatus && failure.status / 100 == 2;
    if (failure.kind != ui::RoadFailure::Transport && !uncounted2xx) {
        // A body that does not parse, or parses to an empty message, falls through to the general
        // text below, so an empty message is not returned from here.
        auto parsed = parseEnvelope<ResponseMessageSuccess>(failure.body);
        if (parsed && !messageOf(parsed.value()).isEmpty())
            return messageOf(parsed.value());
    }
    return ui::RequestRoad::failureText(failure);
}

// A multi-line field of `lines` text lines with a hint.
static QPlainTextEdit *textArea(const QString &hint, int lines, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    edit->setFont(f);
    edit->setPlaceholderText(hint);
    // Tab moves to the next field instead of typing a tab character into the text.
    edit->setTabChangesFocus(true);
    // The height follows the font, plus 18 pixels: with a line spacing of 20, three lines give 20
    // * 3 + 18 = 78. Longer text scrolls inside the field.
    const int h = QFontMetrics(f).lineSpacing() * lines + 18;
    edit->setFixedHeight(h);
    ui::setLook(edit, noteFieldLook().ink(ui::Role::Ink).on(
                          QStringLiteral(":disabled"), ui::Look().ink(ui::Role::LockedNoteInk).fill(ui::Role::LockedNoteFill)));
    return edit;
}

// The widget takes ownership of the effect, and setting another one, or null, deletes the one
// before. Repeated calls from refresh() therefore leave at most one effect on a row. Dimming is
// visual and blocks no input.
static void setDimmed(QWidget *w, bool dim)
{
    if (dim) {
        auto *fx = new QGraphicsOpacityEffect(w);
        fx->setOpacity(0.5);
        w->setGraphicsEffect(fx);
    } else {
        w->setGraphicsEffect(nullptr);
    }
}

// The same fill and ink are passed for the disabled state, so a disabled chip would still show
// whether it is the chosen answer.
static void styleChip(QPushButton *chip, bool chosen)
{
    const ui::Role fill = chosen ? ui::Role::Primary : ui::Role::Card;
    const ui::Role ink = chosen ? ui::Role::OnPrimary : ui::Role::Ink;
    const ui::ButtonShape shape = ui::ButtonShape()
                                      .corners(14)
                                      .pad(0, 16)
                                      .roles(fill, ink)
                                      .outlined(ui::Role::Primary)
                                      .whenDisabled(fill, ink, ui::Role::Primary);
    ui::setLook(chip, ui::PrimaryButton::look(shape));
    chip->setProperty("chosen", chosen);
}

// ---- group card ----

ChecklistGroupCard::ChecklistGroupCard(CheckListForm *form, int groupIndex, QWidget *parent)
    : QFrame(parent), m_form(form), m_group(groupIndex)
{
    setObjectName(QStringLiteral("checklistGroup"));
    setCursor(Qt::PointingHandCursor);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("checklistGroup"), ui::CardFrame::Shape().outlined(ui::Role::Divider)));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 12, 16, 12);
    lay->setSpacing(8);

    // Reads the group out of the form's optional list, so the form must have stored the template
    // before it builds a card, with groupIndex inside that list.
    const SlabCheckList &group = form->m_groups->at(groupIndex);
    auto *header = new QWidget(this);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(0, 0, 0, 0);
    m_name = ui::plainLabel(group.name.value_or(QString()), header);
    m_name->setObjectName(QStringLiteral("groupName"));
    m_name->setWordWrap(true);
    hl->addWidget(m_name, 1);
    m_arrow = new QLabel(header);
    m_arrow->setFixedSize(24, 24);
    hl->addWidget(m_arrow);
    lay->addWidget(header);

    m_itemsArea = new QWidget(this);
    auto *il = new QVBoxLayout(m_itemsArea);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(8);
    // Item i of the group gets entry i of m_items. The handlers below capture that number rather
    // than a pointer to the item, so they look the item up afresh in the form's list when they
    // run.
    for (int i = 0; i < group.list.size(); ++i) {
        const ListElement &item = group.list.at(i);
        il->addWidget(divider(m_itemsArea));
        ItemWidgets w;
        w.chipRow = new QWidget(m_itemsArea);
        auto *cl = new QHBoxLayout(w.chipRow);
        cl->setContentsMargins(0, 0, 0, 0);
        ui::AppText::Style ns;
        ns.fontSize = 16;
        ns.wrap = true;
        cl->addWidget(new ui::AppText(item.name.value_or(QString()), ns, w.chipRow), 1);
        w.yes = new QPushButton(QStringLiteral("Yes"), w.chipRow);
        w.no = new QPushButton(QStringLiteral("No"), w.chipRow);
        for (QPushButton *chip : {w.yes, w.no}) {
            chip->setCursor(Qt::PointingHandCursor);
            chip->setFixedHeight(28);
            chip->setMinimumWidth(64);
            QFont f(ui::appFontFamily());
            f.setPixelSize(14);
            chip->setFont(f);
            cl->addWidget(chip);
        }
        connect(w.yes, &QPushButton::clicked, this, [this, i] { tapChip(i, QStringLiteral("1")); });
        connect(w.no, &QPushButton::clicked, this, [this, i] { tapChip(i, QStringLiteral("2")); });
        il->addWidget(w.chipRow);

        w.remarkRow = new QWidget(m_itemsArea);
        auto *rl = new QHBoxLayout(w.remarkRow);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->addWidget(new ui::AppText(QStringLiteral("Remarks :   "), 15, w.remarkRow), 0, Qt::AlignTop);
        w.remark = textArea(QStringLiteral("Enter Remark"), 3, w.remarkRow);
        // Filled before textChanged is connected: otherwise showing a saved remark would mark the
        // item as edited though the user had typed nothing.
        w.remark->setPlainText(item.check_remark.value_or(QString()));
        connect(w.remark, &QPlainTextEdit::textChanged, this, [this, i] {
            // Writes through to the form's list on each change, so an upload finds the remark
            // there without asking the cards. An emptied field stores an empty string, not an
            // absent value.
            ListElement &it = (*m_form->m_groups)[m_group].list[i];
            it.check_remark = m_items.at(i).remark->toPlainText();
            it.edited = true;
        });
        rl->addWidget(w.remark, 1);
        il->addWidget(w.remarkRow);
        m_items.append(w);
    }
    lay->addWidget(m_itemsArea);
    // Chevron, name colour, chip looks and locks are set in refresh(), so a new card and a changed
    // one go through the same code.
    refresh();
}

// Brings the card in line with the form's data without building or removing widgets. Call it after
// changing the group's flags or answers from outside; remark text is not copied back into the
// fields here.
void ChecklistGroupCard::refresh()
{
    const SlabCheckList &group = m_form->m_groups->at(m_group);
    const bool open = group.expandFlag == QLatin1String("1");
    using Grey = ChecklistFormVariant::Grey;
    switch (m_form->variant().grey) {
    case Grey::Never:
        m_grey = false;
        break;
    case Grey::FirstItemLockedUnanswered:
        // The first item stands for the whole group. An absent check_flag does not equal "0", so a
        // group whose first item has no flag keeps the normal ink. The isEmpty() test must come
        // first, since first() needs a non-empty list.
        m_grey = !group.list.isEmpty() && group.list.first().check_flag == QStringLiteral("0") && group.list.first().disabled;
        break;
    case Grey::LaterGroupUnanswered:
        // Locking plays no part here. Group 0 keeps the normal ink even when unanswered, while
        // group 1 greys as long as its first item's flag is "0".
        m_grey = m_group > 0 && !group.list.isEmpty() && group.list.first().check_flag == QStringLiteral("0");
        break;
    }
    QFont f(ui::appFontFamily());
    f.setPixelSize(18);
    f.setWeight(QFont::DemiBold);
    m_name->setFont(f);
    ui::setLook(m_name, ui::Look().ink(m_grey ? ui::Role::FaintInk : ui::Role::Ink));
    m_arrow->setPixmap(Pictures::chevron(open, 24));
    m_itemsArea->setVisible(open);
    // Widgets were made for the items present at construction; stopping at the shorter of the two
    // lists keeps both lookups in range if the group's size has changed since.
    for (int i = 0; i < m_items.size() && i < group.list.size(); ++i) {
        const ListElement &item = group.list.at(i);
        const ItemWidgets &w = m_items.at(i);
        // A flag that is absent, or neither "1" nor "2", leaves both chips unchosen.
        styleChip(w.yes, item.check_flag == QStringLiteral("1"));
        styleChip(w.no, item.check_flag == QStringLiteral("2"));
        setDimmed(w.chipRow, item.disabled);
        setDimmed(w.remarkRow, item.disabled);
        // The RCC new form lets remarks be written on locked items; the others do not.
        w.remark->setEnabled(!(item.disabled && m_form->variant().lockedRemarksDisabled));
    }
}

// The chips stay enabled on a locked item, so a tap there still arrives here. toggleAnswer decides
// what the tap does to the item, and the card is redrawn when it returns true.
void ChecklistGroupCard::tapChip(int item, const QString &answer)
{
    ListElement &it = (*m_form->m_groups)[m_group].list[item];
    if (toggleAnswer(it, answer))
        refresh();
}

// Folds or unfolds the group on a left press that no child widget has taken, so bare areas of the
// open card count as a tap target too.
void ChecklistGroupCard::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(e);
        return;
    }
    SlabCheckList &group = (*m_form->m_groups)[m_group];
    // A "0" becomes "1" and any other value becomes "0", matching refresh(), which shows the items
    // for "1" alone.
    group.expandFlag = group.expandFlag == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    refresh();
    e->accept();
}

// ---- form ----

ChecklistFormVariant rccChecklistVariant(CheckListForm::Mode mode)
{
    // New keeps the variant's defaults and Edit overrides some of them, so changing a default
    // affects New, and also Edit where it is not set below.
    ChecklistFormVariant v;
    if (mode == CheckListForm::Mode::Edit) {
        v.objectName = QStringLiteral("CreateCheckList");
        v.templateAsUserZero = false;
        v.askForChecklistId = true;
        v.lock = ChecklistFormVariant::Lock::AnsweredAndMerge;
        v.grey = ChecklistFormVariant::Grey::Never;
        v.lockedRemarksDisabled = true;
        v.partialBeforeProjectId = false;
        v.editing = true;
    }
    return v;
}

CheckListForm::CheckListForm(Mode mode, Arguments args, QWidget *parent)
    : CheckListForm(rccChecklistVariant(mode), std::move(args), parent)
{
}

CheckListForm::CheckListForm(ChecklistFormVariant variant, Arguments args, QWidget *parent)
    : QWidget(parent), m_variant(std::move(variant)), m_args(std::move(args))
{
    // The parameters were moved from above, so the body reads m_variant and m_args. The object
    // name must be set before the look, whose selector is '#' plus that name.
    setObjectName(m_variant.objectName);
    // Without this attribute a QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QLatin1Char('#') + objectName()).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.projectName, m_args.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { close(); });
    lay->addWidget(m_title);

    // A variant without a heading gets one from the slab number: "B2" gives "B2 Checklist".
    auto *heading = boldText(m_variant.heading.isEmpty() ? m_args.slabNo + QStringLiteral(" Checklist") : m_variant.heading, 18, this);
    heading->setContentsMargins(16, 12, 16, 12);
    lay->addWidget(heading);
    lay->addWidget(divider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("formBody"));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(16, 12, 16, 16);
    bl->setSpacing(12);
    // Empty until the template arrives. rebuildGroups() puts the cards in here, which keeps them
    // above the note box however late they come.
    auto *groupsHost = new QWidget(body);
    m_groupsLayout = new QVBoxLayout(groupsHost);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_groupsLayout->setSpacing(10);
    bl->addWidget(groupsHost);

    auto *noteBox = new QFrame(body);
    noteBox->setObjectName(QStringLiteral("noteBox"));
    ui::CardShape noteShape = ui::CardShape().filled(ui::Role::Tint).corners(10);
    if (m_variant.borderedNoteBox)
        noteShape.outlined(ui::Role::Primary);
    else
        noteShape.noBorderRule();
    ui::setLook(noteBox, ui::CardFrame::look(QStringLiteral("noteBox"), noteShape));
    auto *nl = new QVBoxLayout(noteBox);
    nl->setContentsMargins(16, 14, 16, 14);
    nl->setSpacing(12);
    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(new ui::AppText(QStringLiteral("Add Note :   "), 16, noteBox), 0, Qt::AlignTop);
    m_note = textArea(QStringLiteral("Add Note"), 4, noteBox);
    m_note->setObjectName(QStringLiteral("noteField"));
    noteRow->addWidget(m_note, 1);
    nl->addLayout(noteRow);
    // The "Upload" row: the label, then the add tile and the picked files.
    auto *uploadLine = new QHBoxLayout;
    uploadLine->setSpacing(16);
    uploadLine->addWidget(boldText(QStringLiteral("Upload"), 16, noteBox), 0, Qt::AlignVCenter);
    m_files = new ui::PickedFilesStrip(noteBox);
    m_files->setObjectName(QStringLiteral("uploadRow"));
    uploadLine->addWidget(m_files, 1);
    nl->addLayout(uploadLine);
    bl->addWidget(noteBox);
    bl->addStretch();
    scroll->setWidget(body);
    lay->addWidget(scroll, 1);

    QList<QPushButton *> buttons;
    lay->addWidget(bottomBar({QStringLiteral("SAVE"), QStringLiteral("SUBMIT")}, &buttons, this));
    // The buttons are taken in the order of the labels above. Reordering the labels without these
    // indexes would make a draft button submit.
    m_save = buttons.at(0);
    m_submit = buttons.at(1);
    // A draft goes out at once, while submitting first asks for confirmation in submitPressed().
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_sending)
            setSlabCheckList(QStringLiteral("0"));
    });
    connect(m_submit, &QPushButton::clicked, this, [this] { submitPressed(); });

    // Comes last because takeTemplate() writes to the note field and the groups layout made above.
    getSlabCheckList();
}

QString CheckListForm::note() const { return m_note->toPlainText(); }

QStringList CheckListForm::pickedFiles() const { return m_files->paths(); }

// Asks for the template and leaves the rest to takeTemplate(). It can be called again, but a
// further answer replaces the groups, the note and the checklist id, including what the user
// entered meanwhile.
void CheckListForm::getSlabCheckList()
{
    if (m_variant.templateNeedsIds && (m_args.projectId.isEmpty() || m_args.slabId.isEmpty()))
        return;
    // The new form asks for the template as user "0"; the server relies on it.
    FormFields fields{{QStringLiteral("user_id"), m_variant.templateAsUserZero ? QStringLiteral("0") : SessionService::userId()},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("towar_id"), m_args.towarId},
                      {QStringLiteral("slab_id"), m_args.slabId},
                      {QStringLiteral("project_slab_check_id"),
                       m_variant.askForChecklistId ? m_args.projectSlabCheckId.value_or(QString()) : QString()}};
    // Becomes null when the form is destroyed, so an answer that arrives after the page is gone is
    // dropped.
    QPointer<CheckListForm> self(this);
    ui::RequestRoad::post<SlabCheckListResponse>(this, m_variant.templateOperation, fields,
                                                 ui::RoadOptions::quiet(), [self](const SlabCheckListResponse &r) {
                                                     if (self)
                                                         self->takeTemplate(r);
                                                 });
}

// The lock rule runs first, while the response still holds its groups, because the next step moves
// them out. The cards are built last since they read the stored list, not the response.
void CheckListForm::takeTemplate(SlabCheckListResponse response)
{
    if (m_variant.lock == ChecklistFormVariant::Lock::Staged)
        applyStagedUnlock(response);
    else
        lockAnsweredAndMerge(response);
    m_groups = std::move(response.slab_check_list);
    m_note->setPlainText(response.remark.value_or(QString()));
    // Kept for the upload, which sends it back as project_slab_check_id; empty when the answer had
    // none.
    m_checklistId = response.project_slab_check_id.value_or(QString());
    rebuildGroups();
}

// Cards are replaced rather than updated, as their widgets match the items they were built for.
// deleteLater() leaves the destruction to the event loop, so a card whose handler is still running
// is not deleted under it.
void CheckListForm::rebuildGroups()
{
    for (ChecklistGroupCard *card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    if (!m_groups)
        return;
    for (int i = 0; i < m_groups->size(); ++i) {
        auto *card = new ChecklistGroupCard(this, i, m_groupsLayout->parentWidget());
        m_groupsLayout->addWidget(card);
        m_cards.append(card);
    }
}

// m_sending is tested here and again on confirmation, because an upload may have started while the
// question was open.
void CheckListForm::submitPressed()
{
    if (m_sending)
        return;
    QPointer<CheckListForm> self(this);
    ui::PlainDialog::confirm(this,
                             QStringLiteral("Are You Sure? You want to Submit? \nOnce Submitted, it cannot be amended!"),
                             [self] {
                                 if (self && !self->m_sending)
                                     self->setSlabCheckList(QStringLiteral("1"));
                             });
}

// Checks first, then builds the body, then sends; the early returns leave the form as it was. A
// status other than "0" counts as a submission when the button is picked, yet is sent as given.
void CheckListForm::setSlabCheckList(const QString &saveStatus)
{
    if (!(saveStatus == QLatin1String("0") ? m_save : m_submit)->isEnabled())
        return; // on its way, or stored

    // Without the project the server would file the checklist under nobody:
    // say so instead of sending (without a session the road sends nothing).
    if (m_args.projectId.isEmpty()) {
        ui::MessageAlert::show(this, QStringLiteral("This checklist belongs to no project and cannot be sent."));
        return;
    }
    // Built once and added at one of two places below. With partialBeforeProjectId it sits between
    // slab_check_list and project_id, otherwise after project_slab_check_id.
    const QString partial = QString::fromUtf8(changedItemsJsonText(m_groups));
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("save_status"), saveStatus);
    body.addField(QStringLiteral("remark"), note());
    body.addField(QStringLiteral("slab_id"), m_args.slabId);
    body.addField(QStringLiteral("towar_id"), m_args.towarId);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("slab_check_list"), QString::fromUtf8(groupsJsonText(m_groups)));
    if (m_variant.partialBeforeProjectId)
        body.addField(QStringLiteral("slab_check_partial_list"), partial);
    body.addField(QStringLiteral("project_id"), m_args.projectId);
    body.addField(QStringLiteral("project_slab_check_id"), m_checklistId);
    if (!m_variant.partialBeforeProjectId)
        body.addField(QStringLiteral("slab_check_partial_list"), partial);
    const QStringList files = m_files->paths();
    for (const QString &path : files) {
        // One unreadable file stops the whole upload before anything is sent, so a checklist does
        // not go out with a document missing. The buttons are still untouched here, so the user
        // can change the selection and try again.
        if (!body.addLocalFile(QStringLiteral("slab_check_document[]"), path, uploadContentType(path))) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(QFileInfo(path).fileName()));
            return;
        }
    }

    QPointer<CheckListForm> self(this);
    const bool draft = saveStatus == QLatin1String("0");
    const QString done = draft ? QStringLiteral("Saved") : QStringLiteral("Submitted");
    // The pressed button is handed to the road through the options, while this form disables and
    // re-enables the other one itself. That one is held in a QPointer because the failure callback
    // runs later and the button may be gone.
    QPushButton *pressed = draft ? m_save : m_submit;
    QPointer<QPushButton> other = draft ? m_submit : m_save;
    // Every checklist save counts HTTP 200 alone (a 201 is not its success)
    // and does not read the answer's body. Both buttons are off while it is
    // on its way; a checklist stored once is stored: both are spent, so the
    // message closed beside it sends nothing again.
    ui::RequestRoad::upload<ResponseMessageSuccess>(
        this, m_variant.saveOperation, body,
        ui::RoadOptions().only200().bodyNotRead().needsSession().button(pressed).alsoSpends(other),
        [self, done](const ResponseMessageSuccess &) {
            if (!self)
                return;
            self->m_sending = false;
            // The page closes from the message's callback, not straight away. The form is tested
            // again there because it may have been destroyed while the message was open.
            ui::PlainDialog::show(self, QStringLiteral("Checklist ") + done + QStringLiteral(" Successfully."), [self] {
                if (self)
                    self->close();
            });
        },
        [self, other](const ui::RoadFailure &failure) {
            if (!self)
                return;
            // Everything typed stays, so the user can send again.
            self->m_sending = false;
            if (other)
                other->setEnabled(true);
            ui::MessageAlert::show(self, uploadFailureText(failure));
        });
    m_sending = true;
    if (other)
        other->setEnabled(false);
}

// Hides QWidget::close() inside this class, so the back button and the success message pop the
// page from the navigator. A call through a QWidget pointer would still run Qt's own close().
void CheckListForm::close() { ui::Navigator::instance().popPage(this); }

} // namespace orvane::rccchecks
