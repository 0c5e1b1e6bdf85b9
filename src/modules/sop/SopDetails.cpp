/*
 * Shows the checklist of one SOP and sends what the user does with it. A load fills m_sections and
 * m_employees, and rebuild() draws the widgets from them, so the records hold the state and the
 * widgets can be thrown away. Yes/No answers and remarks change the records at once and reach the
 * server with SUBMIT, which posts the whole checklist. Assignee, start date and documents have
 * requests of their own and enter the records after the server accepts them. Requests remember the
 * item's id as well as its position, since a load may move items while an answer is out.
 */
#include "modules/sop/SopDetails.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/sop/SopRules.h"
#include "modules/sop/SopTrackScreen.h"
#include "modules/sop/SopRecords.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace orvane::sop {

namespace {

// An unset date gives empty text, so the line shows its caption alone.
QString dayText(const SopDate &d) { return d.isSet() ? formatDate(d.value.date()) : QString(); }

// The chosen answer is filled, the other outlined. The disabled colours are set explicitly so that
// a disabled button still shows which answer was chosen.
QPushButton *answerToggle(const QString &text, bool filled, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("sopAnswer"));
    b->setProperty("filled", filled);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setFixedSize(64, 30);
    const ui::ButtonShape shape = ui::ButtonShape().corners(6).pad(0, 0).caption(0, ui::Theme::Weight::SemiBold);
    ui::setLook(b, filled ? ui::PrimaryButton::look(ui::ButtonShape(shape).whenDisabled(ui::Role::Primary, ui::Role::OnPrimary))
                          : ui::OutlinedButton::look(ui::ButtonShape(shape)
                                                         .roles(ui::Role::Card, ui::Role::Ink)
                                                         .outlined(ui::Role::Outline)
                                                         .whenDisabled(std::nullopt, ui::Role::Ink, ui::Role::Outline)));
    return b;
}

QLabel *markOf(bool done, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(ui::markPixmap(done ? ui::Mark::Check : ui::Mark::Circle, 22));
    l->setFixedSize(24, 24);
    return l;
}

} // namespace

SopDetails::SopDetails(const QString &projectId, const QString &towerId, const QString &projectName, const QString &towerName,
                       const std::optional<QString> &sopId, const std::optional<QString> &sopName,
                       const std::optional<QString> &assigneeId, QWidget *parent)
    : SopPage(QStringLiteral("SopDetails"), projectName, towerName, parent), m_projectId(projectId), m_towerId(towerId),
      m_projectName(projectName), m_towerName(towerName), m_sopId(sopId), m_sopName(sopName), m_assigneeId(assigneeId)
{
    // "Track" only for the whole SOP (an empty assignee id, not a missing one).
    if (m_assigneeId && m_assigneeId->isEmpty()) {
        // The request sends a missing assignee id as empty text too, so this button is where the
        // two cases differ. m_track stays unset when the button is not made.
        m_track = addTextAction(QStringLiteral("Track"));
        m_track->setObjectName(QStringLiteral("sopTrack"));
        m_track->setFixedSize(90, 30);
        connect(m_track, &QToolButton::clicked, this, [this] { openTrack(); });
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    auto *content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("sopChecklist"));
    content->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(content, ui::Look(QStringLiteral("#sopChecklist")).fill(ui::Role::Surface));
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(0);
    auto *name = sopText(m_sopName.value_or(QString()), content, 18, 700, Qt::AlignCenter);
    name->setContentsMargins(0, 12, 0, 12);
    v->addWidget(name);
    v->addWidget(sopRule(content));
    // rebuild() empties and refills just this widget; the SOP's name and the rule above it are
    // made once and stay.
    m_list = new QWidget(content);
    auto *lv = new QVBoxLayout(m_list);
    lv->setContentsMargins(16, 12, 16, 0);
    lv->setSpacing(12);
    v->addWidget(m_list);
    v->addStretch(1);
    m_scroll->setWidget(content);
    body()->addWidget(m_scroll, 1);
    // The bar sits below the scroll area, not in it, so it stays in sight however long the
    // checklist is.
    m_submit = sopBlackBar(QStringLiteral("SUBMIT"), this);
    connect(m_submit, &QPushButton::clicked, this, [this] { askSubmit(); });
    body()->addWidget(m_submit);
    // The first load starts from the event loop, after the constructor has returned and the page
    // is complete.
    QTimer::singleShot(0, this, [this] { fetchSopDetails(); });
}

// Loads the checklist and the employees who can be assigned. Loads may overlap, for example when
// the tracking page closes while an earlier one is still out.
void SopDetails::fetchSopDetails()
{
    // Numbers the load so that the newest wins. If load 1 answers after load 2 was started, its 1
    // no longer equals m_loads and the answer is dropped.
    const quint64 load = ++m_loads;
    // The keys are the backend's words and go out as spelled here. The assignee is "assing_to_id"
    // in this request but "assign_to_id" in changeProjectPermissionAssign(), so the two cannot be
    // merged into one constant.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("sop_id"), m_sopId.value_or(QString())},
                            {QStringLiteral("assing_to_id"), m_assigneeId.value_or(QString())}};
    QPointer<SopDetails> self(this);
    ui::RequestRoad::post(this, kSopGetDetails, fields, ui::RoadOptions{},
                                    [self, load](const Response &r) {
                                        if (!self || load != self->m_loads)
                                            return;
                                        // A load replaces everything and closes every section.
                                        self->m_employees = r.assing_to_list;
                                        self->m_sections = r.sop_details_structure;
                                        self->rebuild();
                                    });
}

// Null for an index outside the list, as value() returns a default then.
QWidget *SopDetails::sectionHeader(int section) const { return m_headers.value(section); }

// Also null for an item of a closed section, because its field has not been made.
QPlainTextEdit *SopDetails::remarkField(int section, int item) const { return m_remarks.value({section, item}); }

// Draws the whole list anew from m_sections. Whoever changes a record in a way that shows must
// call this afterwards; remarks are the exception, since a redraw would take the field away under
// the user's typing.
void SopDetails::rebuild()
{
    // The page stays where it was scrolled to (an answer redraws the whole list).
    const int scrolled = m_scroll->verticalScrollBar()->value();
    QPointer<QScrollBar> bar = m_scroll->verticalScrollBar();
    // The new cards are laid out later, and until then the bar's range does not fit them; a value
    // set now could be cut short. If the list became shorter, setValue() limits the old position
    // to the new end. The pointer guards against the page closing in between.
    QTimer::singleShot(0, this, [bar, scrolled] {
        if (bar)
            bar->setValue(scrolled);
    });
    // The cast holds because the constructor gives m_list a QVBoxLayout.
    auto *lay = static_cast<QVBoxLayout *>(m_list->layout());
    ui::clearLayout(lay);
    // Both lookups point at widgets of the old list, so they are emptied together with it.
    // m_headers is filled by appending, and its index matches the section just because it starts
    // empty here.
    m_headers.clear();
    m_remarks.clear();
    for (int s = 0; s < m_sections.size(); ++s)
        lay->addWidget(makeSection(s));
}

// Builds the card of one section. The index must be valid, and rebuild() must call this in section
// order so that the header lands at position s of m_headers.
QWidget *SopDetails::makeSection(int s)
{
    const SopDetailsStructure &sec = m_sections.at(s);
    auto *card = new QWidget(m_list);
    card->setObjectName(QStringLiteral("sopSection"));
    card->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("sopSection"),
                                          ui::CardFrame::Shape().corners(8).outlined(ui::Role::SoftOutline)));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *header = new ui::TapFrame(card);
    header->setObjectName(QStringLiteral("sopSectionHeader"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(16, 12, 16, 12);
    hl->addWidget(sopText(sec.name.value_or(QString()), header, 16, 700), 1);
    // The check mark follows the flag the server sent for the section; it is not worked out from
    // the items' answers here.
    if (sec.tick_flag.value_or(QString()) == QLatin1String("1"))
        hl->addWidget(markOf(true, header));
    auto *arrow = new QLabel(sec.expanded ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), header);
    ui::setLook(arrow, ui::Look().ink(ui::Role::DarkInk).font(ui::Theme::Size::Body));
    hl->addWidget(arrow);
    // The handler keeps the index, not a reference to the record, as a load replaces the records.
    // The rebuild that follows a load makes new handlers with new indexes.
    header->setOnTap([this, s] { toggleSection(s); });
    v->addWidget(header);
    m_headers.append(header);
    // A closed section makes no item widgets. Nothing is lost by closing it, since answers and
    // remarks are in the records already.
    if (sec.expanded) {
        for (int i = 0; i < sec.details.size(); ++i) {
            v->addWidget(sopRule(card));
            v->addWidget(makeItem(s, i, card));
        }
    }
    return card;
}

// Builds one item: question with Yes/No, dates, assignee, documents and remark. Both indexes must
// be valid. The record is read while building; the handlers take the position and look it up again
// when they run.
QWidget *SopDetails::makeItem(int s, int i, QWidget *parent)
{
    const Detail &d = m_sections.at(s).details.at(i);
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("sopItem"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(16, 10, 16, 12);
    v->setSpacing(8);

    auto *first = new QHBoxLayout;
    first->addWidget(sopText(d.name.value_or(QString()), box, 15, 600), 1);
    // "1" fills Yes and "2" fills No. A missing flag or another value leaves both outlined, which
    // is how an unanswered item looks.
    const QString flag = d.check_flag.value_or(QString());
    QPushButton *yes = answerToggle(QStringLiteral("Yes"), flag == QLatin1String("1"), box);
    QPushButton *no = answerToggle(QStringLiteral("No"), flag == QLatin1String("2"), box);
    connect(yes, &QPushButton::clicked, this, [this, s, i] { answer(s, i, true); });
    connect(no, &QPushButton::clicked, this, [this, s, i] { answer(s, i, false); });
    first->addWidget(yes);
    first->addWidget(no);
    v->addLayout(first);

    auto *start = new QHBoxLayout;
    start->addWidget(sopText(QStringLiteral("Start Date : ") + dayText(d.start_date), box));
    auto *calendar = new QToolButton(box);
    calendar->setObjectName(QStringLiteral("sopStartDate"));
    calendar->setIcon(ui::icon(QStringLiteral("calendar"), ui::Theme::color(ui::Role::DarkInk)));
    calendar->setIconSize(QSize(20, 20));
    calendar->setAutoRaise(true);
    calendar->setCursor(Qt::PointingHandCursor);
    calendar->setToolTip(QStringLiteral("Set Start Date"));
    connect(calendar, &QToolButton::clicked, this, [this, s, i] { pickStartDate(s, i); });
    start->addWidget(calendar);
    start->addStretch(1);
    v->addLayout(start);
    // The end date is just shown; this page offers no control to set it.
    v->addWidget(sopText(QStringLiteral("End Date : ") + dayText(d.end_date), box));

    auto *assign = new QHBoxLayout;
    const QString assignText = QStringLiteral("Assign To : ") + (d.assing_name ? *d.assing_name + QLatin1Char(' ') : QString());
    // Without employees there is nobody to choose, so the label is disabled. changeAssignToModal()
    // tests the same condition itself.
    const bool canAssign = !m_employees.isEmpty();
    auto *label = new QPushButton(ui::plainCaption(assignText), box);
    label->setObjectName(QStringLiteral("sopAssign"));
    label->setFlat(true);
    label->setEnabled(canAssign);
    label->setCursor(canAssign ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A link while someone can be chosen, a plain text otherwise.
    ui::ButtonShape assignShape = ui::LinkButton::defaultShape().corners(-1).alignLeft().caption(ui::Theme::Size::Medium);
    if (canAssign)
        assignShape.underlined();
    ui::setLook(label, ui::LinkButton::look(assignShape, canAssign ? ui::Role::Info : ui::Role::Ink));
    connect(label, &QPushButton::clicked, this, [this, s, i] { changeAssignToModal(s, i); });
    assign->addWidget(label);
    assign->addStretch(1);
    // The link appears with the first document. An upload appends to this list and rebuilds, so it
    // shows up without a new load.
    if (!d.upload_img.isEmpty()) {
        auto *docs = new QPushButton(QStringLiteral("View Doc"), box);
        docs->setObjectName(QStringLiteral("sopViewDoc"));
        docs->setFlat(true);
        docs->setCursor(Qt::PointingHandCursor);
        ui::setLook(docs, ui::LinkButton::look(ui::LinkButton::defaultShape().corners(-1).pad(0, 8).caption(ui::Theme::Size::Medium),
                                               ui::Role::Info));
        connect(docs, &QPushButton::clicked, this, [this, s, i] { viewDocumentsModal(s, i); });
        assign->addWidget(docs);
    }
    QPushButton *up = sopButton(QStringLiteral("Upload"), box);
    up->setObjectName(QStringLiteral("sopUpload"));
    connect(up, &QPushButton::clicked, this, [this, s, i] { upload(s, i); });
    assign->addWidget(up);
    v->addLayout(assign);

    v->addWidget(sopText(QStringLiteral("Remarks"), box));
    auto *remark = new QPlainTextEdit(box);
    remark->setObjectName(QStringLiteral("sopRemark"));
    remark->setPlaceholderText(QStringLiteral("Enter Remark"));
    // Filled before textChanged is connected, so that putting the stored text in does not write it
    // back. A missing remark would otherwise turn into an empty one.
    remark->setPlainText(d.remark.value_or(QString()));
    // Room for three lines plus 18 px for the frame and padding: a line spacing of 16 gives 66.
    remark->setFixedHeight(3 * remark->fontMetrics().lineSpacing() + 18);
    ui::setLook(remark, ui::Look(QStringLiteral("QPlainTextEdit"))
                            .border(1, ui::Role::Outline)
                            .radius(6)
                            .padding(4)
                            .font(ui::Theme::Size::Medium));
    // The id is copied because the reference d ends with a reload, while the handler lives as long
    // as the field.
    const Text id = d.id;
    connect(remark, &QPlainTextEdit::textChanged, this, [this, s, i, id, remark] {
        // Stored at once, without a redraw.
        if (Detail *item = itemFor(s, i, id))
            item->remark = remark->toPlainText();
    });
    m_remarks.insert({s, i}, remark);
    v->addWidget(remark);
    return box;
}

// Finds an item again after time has passed. The id is searched in all sections first; the
// position counts only if the item there has the same id, or if both have none. Say a request
// began for id "17" at (0, 2). If a load moved it to (1, 0), it is found there; if it is gone and
// "18" stands at (0, 2), the result is null and the answer changes no wrong item. The pointer
// leads into m_sections and must not be kept past the next load.
Detail *SopDetails::itemFor(int section, int item, const Text &id)
{
    // The item a request was started for, even when a reload moved it.
    if (id)
        if (Detail *d = findItem(m_sections, id))
            return d;
    if (section < 0 || section >= m_sections.size() || item < 0 || item >= m_sections.at(section).details.size())
        return nullptr;
    Detail *d = &m_sections[section].details[item];
    return d->id == id ? d : nullptr;
}

// Opening and closing is local and sends nothing. The flag lives in the section record, so it
// survives other rebuilds until a load replaces the records.
void SopDetails::toggleSection(int section)
{
    if (section < 0 || section >= m_sections.size())
        return;
    m_sections[section].expanded = !m_sections.at(section).expanded;
    rebuild();
}

// Applies the answer to the record by the shared rules with the present time. Nothing is sent
// until SUBMIT; the rebuild shows the new choice.
void SopDetails::answer(int section, int item, bool yes)
{
    if (section < 0 || section >= m_sections.size() || item < 0 || item >= m_sections.at(section).details.size())
        return;
    Detail &d = m_sections[section].details[item];
    if (yes)
        answerYes(d, sopNow());
    else
        answerNo(d, sopNow());
    rebuild();
}

// Does not even ask while a submission is out. setSopDetails() tests the flag again, because time
// passes between the question and its answer.
void SopDetails::askSubmit()
{
    if (m_submitting)
        return;
    QPointer<SopDetails> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to submit S.O.P?"), [self] {
        if (self)
            self->setSopDetails();
    });
}

void SopDetails::setSopDetails()
{
    if (m_submitting)
        return; // one submission at a time
    // The text is made from m_sections, so it covers closed sections and remarks just typed, not
    // merely what is on screen.
    const FormFields fields{{QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("sop_details"), QString::fromUtf8(sopDetailsText(m_sections))},
                            {QStringLiteral("project_id"), m_projectId}};
    // Set before the post, so that a callback arriving at once clears it rather than being
    // overtaken. Both the success and the failure path clear it; a path that did not would block
    // further submissions.
    m_submitting = true;
    QPointer<SopDetails> self(this);
    ui::RequestRoad::post(
        this, kSopSetDetails, fields, ui::RoadOptions::quiet().alert().button(m_submit).bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            self->m_submitting = false;
            self->close();
        },
        [self](const ui::RoadFailure &) {
            // Refused or failed: every edit stays for another try.
            if (self)
                self->m_submitting = false;
        });
}

// Opens the tracking of the whole SOP. On return the checklist is loaded again, whatever the page
// hands back, and the loaded records take the place of the present ones.
void SopDetails::openTrack()
{
    QPointer<SopDetails> self(this);
    ui::Navigator::instance().push(new SopTrackScreen(m_projectId, m_towerId, m_projectName, m_towerName, m_sopId, m_sopName),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->fetchSopDetails();
                                   });
}

// Lets the user choose one employee for the item. The choice is kept in m_selectedId and
// m_selectedName while the dialog is open, and the record stays as it is until the server accepts
// it. Returns null when there is nobody to choose or the position is not valid.
ui::ChoiceDialog *SopDetails::changeAssignToModal(int section, int item)
{
    if (m_employees.isEmpty() || section < 0 || section >= m_sections.size() || item < 0 ||
        item >= m_sections.at(section).details.size())
        return nullptr;
    const Detail &d = m_sections.at(section).details.at(item);
    m_selectedId = d.assing_to_id.value_or(QString());
    m_selectedName = d.assing_name.value_or(QString());
    // Works the marks out from m_selectedId, one for each employee in list order. The second test
    // matters when nobody is selected: an employee without an id would count as "" and match the
    // empty selection.
    const auto marks = [this] {
        QList<bool> out;
        for (const AssingToList &e : std::as_const(m_employees))
            out.append(e.trans_emp_id.value_or(QString()) == m_selectedId && e.trans_emp_id);
        return out;
    };
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Assign To");
    QStringList names;
    for (const AssingToList &e : std::as_const(m_employees))
        names.append(e.trans_emp_name.value_or(QString()));
    o.lines = ui::ChoiceDialog::linesOf(names, marks());
    o.buttons = {QStringLiteral("Close"), QStringLiteral("Submit")};
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(400, 300);
    // Copied now, as d may no longer exist when Submit is pressed.
    const Text id = d.id;
    QPointer<SopDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, marks](ui::ChoiceDialog *dialog, int line) {
            // The list may have been replaced by a load while the dialog was open, so the line is
            // checked against its present size. self is tested first because marks uses the page
            // without a guard of its own.
            if (!self || line < 0 || line >= self->m_employees.size())
                return false;
            const AssingToList &e = self->m_employees.at(line);
            // Tapping the chosen employee takes the choice back. With "5" selected, a tap on 5
            // gives "0" and no mark, while a tap on 7 moves the choice to "7".
            if (e.trans_emp_id && *e.trans_emp_id == self->m_selectedId) {
                self->m_selectedId = QStringLiteral("0"); // nobody
                self->m_selectedName.clear();
            } else {
                self->m_selectedId = e.trans_emp_id.value_or(QStringLiteral("0"));
                self->m_selectedName = e.trans_emp_name.value_or(QString());
            }
            // The marks are set for the whole list, since a new choice also has to clear the mark
            // of the old one.
            dialog->setMarks(marks());
            return marks().at(line);
        },
        [self, section, item, id](const QString &caption) {
            // Close, or another caption than Submit, drops the choice; the record was not changed,
            // so there is nothing to undo.
            if (!self || caption != QLatin1String("Submit"))
                return;
            if (self->itemFor(section, item, id))
                self->changeProjectPermissionAssign(self->m_selectedId, self->m_selectedName, section, item);
        });
}

// Posts the new assignee; an id of "0" with an empty name means nobody.
void SopDetails::changeProjectPermissionAssign(const QString &id, const QString &name, int section, int item)
{
    // value() gives an empty record for a position outside the lists, so this line needs no range
    // check: itemFor() then finds nothing and the method ends.
    const Detail *d = itemFor(section, item, m_sections.value(section).details.value(item).id);
    if (!d)
        return;
    // The answer comes later, when d may point at replaced records; the copied id lets it find the
    // item again.
    const Text itemId = d->id;
    const FormFields fields{{QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("trans_sop_id"), itemId.value_or(QString())},
                            {QStringLiteral("assign_to_id"), id},
                            {QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("towar_id"), m_towerId}};
    QPointer<SopDetails> self(this);
    ui::RequestRoad::post(
        this, kSopAssignTo, fields, ui::RoadOptions{}.alert().bodyNotRead(),
        [self, id, name, section, item, itemId](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // Stored only once the server took it.
            if (Detail *target = self->itemFor(section, item, itemId)) {
                target->assing_to_id = id;
                target->assing_name = name;
            }
            self->rebuild();
            ui::MessageAlert::show(self, QStringLiteral("Assigned Successfully."));
        });
}

// First of three steps: pick a day here, confirm it in startDatePicked(), send it in setSopDate().
void SopDetails::pickStartDate(int section, int item)
{
    if (section < 0 || section >= m_sections.size() || item < 0 || item >= m_sections.at(section).details.size())
        return;
    const Detail &d = m_sections.at(section).details.at(item);
    // The calendar opens on the item's present start date, or on today when it has none.
    const QDate initial = d.start_date.isSet() ? d.start_date.value.date() : QDate::currentDate();
    QPointer<SopDetails> self(this);
    ui::CalendarDateDialog::show(this, QDate(2000, 1, 1), initial, QDate(2101, 1, 1),
                                 [self, section, item](std::optional<QDate> day) {
                                     // No day means the calendar was left without a choice, and
                                     // the item stays as it is.
                                     if (self && day)
                                         self->startDatePicked(section, item, *day);
                                 });
}

// Checks the position again, because a load may have replaced the records while the calendar was
// open.
void SopDetails::startDatePicked(int section, int item, const QDate &day)
{
    if (section < 0 || section >= m_sections.size() || item < 0 || item >= m_sections.at(section).details.size())
        return;
    const Detail &d = m_sections.at(section).details.at(item);
    // The item's own start date decides whether anything changes.
    if (d.start_date.isSet() && d.start_date.value.date() == day)
        return;
    // Remembered before the question, so it holds the picked day even if the user then declines.
    m_lastPicked = day;
    QPointer<SopDetails> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure want to set Start Date as ") + formatDate(day) + QLatin1Char('?'),
                              [self, section, item, day] {
                                  if (self)
                                      self->setSopDate(section, item, day);
                              });
}

// Sends the confirmed day and changes the record after the server accepted it, so a refused date
// does not show on the page.
void SopDetails::setSopDate(int section, int item, const QDate &day)
{
    const Detail *d = itemFor(section, item, m_sections.value(section).details.value(item).id);
    if (!d)
        return;
    const Text itemId = d->id;
    // The request carries both dates; end_date goes out empty, as this page sets the start alone.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("trans_sop_id"), itemId.value_or(QString())},
                            {QStringLiteral("end_date"), QString()},
                            {QStringLiteral("start_date"), formatDate(day)}};
    QPointer<SopDetails> self(this);
    ui::RequestRoad::post(this, kSopDateSet, fields, ui::RoadOptions{}.alert().bodyNotRead(),
                                                  [self, section, item, itemId, day](const ResponseMessageSuccess &) {
                                                      if (!self)
                                                          return;
                                                      // The record holds date and time, so the day is
                                                      // stored as its midnight. startDatePicked() compares
                                                      // the date part, so picking the same day again
                                                      // changes nothing.
                                                      if (Detail *target = self->itemFor(section, item, itemId))
                                                          target->start_date.value = QDateTime(day, QTime(0, 0));
                                                      self->rebuild();
                                                  });
}

// One document per upload: the first path is used, and leaving the picker without a file ends
// here. Both letter cases are in the filter because file name patterns can be case-sensitive.
void SopDetails::upload(int section, int item)
{
    QPointer<SopDetails> self(this);
    ui::FilePicker::pick(this, QStringLiteral("Upload"), QStringLiteral("Documents (*.pdf *.PDF *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG)"),
                         false, [self, section, item](const QStringList &paths) {
                             if (self && !paths.isEmpty())
                                 self->uploadPermissionDoc(section, item, paths.first());
                         });
}

// Sends the file with the item's id as a multipart body, then adds the document to the item
// without loading the checklist again.
void SopDetails::uploadPermissionDoc(int section, int item, const QString &path)
{
    const Detail *d = itemFor(section, item, m_sections.value(section).details.value(item).id);
    if (!d)
        return;
    const Text itemId = d->id;
    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("trans_sop_id"), itemId.value_or(QString()));
    body.addField(QStringLiteral("project_id"), m_projectId);
    body.addField(QStringLiteral("towar_id"), m_towerId);
    // A file that cannot be read is reported by its name, and no request is made.
    if (!body.addLocalFile(QStringLiteral("sop_document"), path, uploadContentType(path))) {
        ui::MessageAlert::show(this, QStringLiteral("Could not read ") + QFileInfo(path).fileName() + QLatin1Char('.'));
        return;
    }
    QPointer<SopDetails> self(this);
    ui::RequestRoad::upload(
        this, kSopDocUpload, body, ui::RoadOptions{}.alert(),
        [self, section, item, itemId](const SopDocUploadResponse &r) {
            if (!self)
                return;
            // The name comes from the server's answer, not from the local path, because
            // viewDocumentsModal() builds the document's address from it.
            if (Detail *target = self->itemFor(section, item, itemId))
                target->upload_img.append(UploadImg{QStringLiteral("1"), r.file_name});
            self->rebuild();
            ui::MessageAlert::show(self, QStringLiteral("Document Uploaded Successfully."));
        });
}

// Shows the item's documents as tiles, in the order of upload_img. Returns null for a position
// that is not valid; an item without documents would give an empty dialog, but its link is not
// made.
ui::DocumentTilesDialog *SopDetails::viewDocumentsModal(int section, int item)
{
    if (section < 0 || section >= m_sections.size() || item < 0 || item >= m_sections.at(section).details.size())
        return nullptr;
    QList<ui::DocumentTile> tiles;
    for (const UploadImg &doc : m_sections.at(section).details.at(item).upload_img) {
        ui::DocumentTile t;
        t.name = doc.doc_name.value_or(QString());
        // A document without a name keeps its tile but gets no address, since the address would
        // lead to the folder and not to a file.
        if (!t.name.isEmpty())
            t.address = Settings::instance().mediaUrl(QStringLiteral("images/sop-document"), t.name);
        tiles.append(t);
    }
    ui::DocumentTilesOptions o;
    o.title = QStringLiteral("View Documents");
    o.contentSize = QSize(500, 300);
    o.pictureSide = 150;
    return ui::DocumentTilesDialog::show(this, tiles, o);
}

} // namespace orvane::sop
