/*
 * Lets the user give a rehab flat a tenant and parking slots, then posts the choice and reloads
 * the inventory. The fields sit in a body widget inside a SalesDialog, and two further dialogs,
 * one for the tenant and one for the parking, fill the read-only fields. The chosen tenant, search
 * text and slots are kept in the inventory's Assignment, so the handlers check that the inventory
 * still exists before using it. Slots are shared handles: marking one here changes the record that
 * the inventory's podiums hold. submit() checks the fields and only then calls setRehabTenent().
 */
#include "modules/sales/AssignTenantDialog.h"

#include "core/Preferences.h"
#include "modules/sales/AvailableInventory.h"
#include "modules/sales/SalesCommon.h"
#include "ui/PlainText.h"
#include "ui/SalesDialog.h"
#include "modules/sales/SalesRules.h"
#include "modules/sales/SalesHomeRecords.h"
#include "ui/ChoiceDialog.h"
#include "ui/ParkingPlacePicker.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::sales {

namespace {

// Runs `action` when a read-only field is clicked.
class ClickOpens : public QObject {
public:
    // The field is the QObject parent, so the filter is deleted with it and callers need not keep
    // the pointer.
    ClickOpens(QWidget *field, std::function<void()> action) : QObject(field), m_action(std::move(action))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // Acts on release, not press, and returns true so that the field does not handle the
        // release as well.
        if (ev->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
            m_action();
            return true;
        }
        // Keyboard users open the chooser with Space, Return or Enter; other keys, such as Tab, go
        // on to the field.
        if (ev->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(ev)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    std::function<void()> m_action;
};

// Starts hidden, and the hidden state is what the error getters below read as "no error".
QLabel *errorLabel(QWidget *parent)
{
    auto *l = ui::plainLabel(QString(), parent);
    ui::setLook(l, ui::Look().ink(ui::Role::Danger).font(13));
    l->setWordWrap(true);
    l->hide();
    return l;
}

// One call both sets and clears: an empty text hides the label, so it takes no room in the layout.
void showError(QLabel *l, const QString &text)
{
    l->setText(text);
    l->setVisible(!text.isEmpty());
}

// With ", " two slots "12" and "14" give "12, 14". A null slot adds an empty entry, and an empty
// list gives an empty string, which submit() takes as no parking chosen.
QString serialsJoined(const QList<ParkingSlot> &slots, const QString &separator)
{
    QStringList serials;
    for (const ParkingSlot &s : slots)
        serials << (s ? textOf(s->parking_serial_no) : QString());
    return serials.join(separator);
}

// The podiums as the picker shows them: a slot another flat holds is taken.
QList<ui::ParkingPlacePicker::Section> placeSections(const QList<PodiumList> &podiums, const QString &flatId)
{
    // Sections and places keep the order and number of podiums and slots, because onSlotTapped()
    // uses the tapped indexes to find the slot. That is why a null slot still gets a place, blank
    // and taken, instead of being skipped: leaving it out would shift each later place by one.
    QList<ui::ParkingPlacePicker::Section> sections;
    for (const PodiumList &podium : podiums) {
        ui::ParkingPlacePicker::Section section{textOf(podium.flat_name), podium.available, {}};
        for (const ParkingSlot &slot : podium.parking_list) {
            if (slot)
                section.places.append({textOf(slot->parking_serial_no), tenants::checkParkingAlocated(*slot, flatId),
                                       !slot->selected.isEmpty()});
            else
                section.places.append({QString(), true, false});
        }
        sections.append(section);
    }
    return sections;
}

} // namespace

// The body is built first because the dialog is opened around it; m_dialog and m_submit are
// therefore still null inside the constructor. Submit does not end the dialog by itself:
// setRehabTenent() calls finish() once the server has accepted.
AssignTenantDialog *AssignTenantDialog::open(AvailableInventory *inventory, const flatstatus::FlatDetail &flat)
{
    auto *body = new AssignTenantDialog(inventory, flat);
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Assign Tenant (Flat. No. ") + textOf(flat.inventry_flat_name) + QStringLiteral(")");
    o.width = 480;
    o.objectName = QStringLiteral("assignTenantDialog");
    body->m_dialog = ui::SalesDialog::open(inventory, o, body);
    body->m_dialog->addButton(QStringLiteral("Close"), {}, true, ui::SalesDialog::Look::Outline);
    body->m_submit = body->m_dialog->addButton(QStringLiteral("Submit"), [body] { body->submit(); }, false);
    return body;
}

AssignTenantDialog::AssignTenantDialog(AvailableInventory *inventory, const flatstatus::FlatDetail &flat)
    : m_inventory(inventory), m_flatId(textOf(flat.flat_id)), m_flatName(textOf(flat.inventry_flat_name))
{
    setObjectName(QStringLiteral("assignTenantBody"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 4);
    v->setSpacing(6);
    // Adds a caption, an input and, when `error` is given, a hidden error label beneath. The count
    // field passes nullptr, since a wrong count is reported under the parking field.
    auto field = [&](const QString &label, ui::FloatTextInputField **out, QLabel **error) {
        v->addWidget(salesText(label, 15, 600, Qt::black, this));
        *out = new ui::FloatTextInputField(label, label, this);
        (*out)->setMinimumHeight(44);
        v->addWidget(*out);
        if (error) {
            *error = errorLabel(this);
            v->addWidget(*error);
        }
        v->addSpacing(6);
    };
    field(QStringLiteral("Choose Tenant"), &m_tenant, &m_tenantError);
    field(QStringLiteral("No. Of. Parking"), &m_count, nullptr);
    field(QStringLiteral("Choose Parking"), &m_parking, &m_parkingError);
    m_tenant->setObjectName(QStringLiteral("tenantField"));
    m_count->setObjectName(QStringLiteral("parkingCountField"));
    m_parking->setObjectName(QStringLiteral("chosenParkingField"));
    // These two are filled only from the choosers or the opening state. Typing into them would let
    // the text differ from the ids kept in the assignment.
    for (ui::FloatTextInputField *f : {m_tenant, m_parking}) {
        f->setReadOnly(true);
        f->setCursor(Qt::PointingHandCursor);
        f->addAction(ui::icon(QStringLiteral("chevron-down"), Qt::black), QLineEdit::TrailingPosition);
    }
    // The count is a whole number of parkings: digits only.
    m_count->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), m_count));
    // Both lambdas hold a bare `this`; the filters belong to child fields and go away together
    // with the body.
    new ClickOpens(m_tenant, [this] { chooseTenantModal(); });
    new ClickOpens(m_parking, [this] { openParkingChooser(); });
    m_server = errorLabel(this);
    m_server->setObjectName(QStringLiteral("serverMessage"));
    v->addWidget(m_server);

    // Opening: the fields from the flat; every slot unmarked but those allotted to this flat.
    AvailableInventory::Assignment &a = inventory->assignment();
    // The assignment outlives this dialog, so slots and search text from an earlier opening are
    // dropped before the flat's own slots are collected.
    a.chosenParking.clear();
    a.tenantSearch.clear();
    QList<ParkingSlot> chosen;
    for (const PodiumList &podium : inventory->podiums())
        for (const ParkingSlot &slot : podium.parking_list) {
            if (!slot)
                continue;
            // Each slot is unmarked first, then marked again if this flat holds it. Marks left
            // from another flat's dialog would otherwise show as chosen here without being in
            // chosenParking.
            slot->selected = QString();
            if (slot->inventry_allocated_id == m_flatId) {
                slot->selected = QStringLiteral("true");
                chosen << slot;
            }
        }
    a.chosenParking = chosen;
    // Display text only; what gets sent is the slot list itself.
    m_parking->setText(serialsJoined(chosen, QStringLiteral(" ,")));
    m_count->setText(textOf(flat.inventy_parking_number));
}

QLineEdit *AssignTenantDialog::tenantField() const { return m_tenant; }
QLineEdit *AssignTenantDialog::countField() const { return m_count; }
QLineEdit *AssignTenantDialog::parkingField() const { return m_parking; }
// isHidden() reflects the label's own state, while isVisible() is also false when a parent is not
// shown. An error is thus reported even before the dialog is on screen.
QString AssignTenantDialog::tenantError() const { return m_tenantError->isVisible() || !m_tenantError->isHidden() ? m_tenantError->text() : QString(); }
QString AssignTenantDialog::parkingError() const { return !m_parkingError->isHidden() ? m_parkingError->text() : QString(); }
QString AssignTenantDialog::serverMessage() const { return !m_server->isHidden() ? m_server->text() : QString(); }

// An empty or non-numeric text gives 0, and with 0 no further slot can be chosen.
int AssignTenantDialog::parkingCount() const { return m_count->text().toInt(); }

// Builds one line per tenant in list order, so a line index is also an index into `tenants`. The
// callback keeps its own copy of that list, and the index stays right even if the inventory loads
// new tenants while the chooser is open.
void AssignTenantDialog::chooseTenantModal()
{
    if (!m_inventory)
        return;
    const QList<flatstatus::TenentList> tenants = m_inventory->tenants();
    const QString chosen = m_inventory->assignment().chosenTenantId;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Choose Tenant");
    o.selection = ui::ChoiceDialog::Selection::Single;
    for (const auto &t : tenants) {
        // Grey (view_flag "1") and black rows other than "0" cannot be chosen.
        ui::ChoiceDialog::Line line(textOf(t.name), textOf(t.id) == chosen && !chosen.isEmpty());
        line.enabled = t.view_flag != QLatin1String("1");
        o.lines.append(line);
    }
    o.search.shown = true;
    o.search.label = QStringLiteral("Search Tenant");
    o.search.hint = QStringLiteral("Search Tenant");
    // Matches anywhere in the name and ignores case: "BC" finds "Abcd". The loop below applies the
    // same rule by hand, and the two need to stay alike or a reopened search would show different
    // rows.
    o.search.matches = [](const ui::ChoiceDialog::Line &line, const QString &text) {
        return !line.text.isEmpty() && line.text.toLower().contains(text.toLower());
    };
    // The search of an earlier opening within this dialog is shown and applied again.
    const QString search = m_inventory->assignment().tenantSearch;
    if (!search.isEmpty()) {
        o.search.text = search;
        QList<int> shown;
        for (int i = 0; i < tenants.size(); ++i)
            if (tenants.at(i).name && tenants.at(i).name->toLower().contains(search.toLower()))
                shown << i;
        o.search.shownLines = shown;
    }
    o.buttons = {QStringLiteral("Close")};
    o.windowFraction = QSizeF(0.5, 0.6);
    // The chooser is opened over the inventory, not over this body, so its callbacks can run after
    // the body is gone.
    QPointer<AssignTenantDialog> self(this);
    m_tenantChooser = ui::ChoiceDialog::open(
        m_inventory, o,
        [self, tenants](ui::ChoiceDialog *dialog, int line) {
            if (!self || line < 0 || line >= tenants.size())
                return false;
            // The returned value is the mark the line gets. A refused tenant returns the mark the
            // line already has, so a tap on it changes nothing.
            if (!self->chooseTenant(tenants.at(line)))
                return dialog->marks().value(line);
            return true;
        },
        {},
        [self](const QString &text, const QList<int> &) {
            if (self && self->m_inventory)
                self->m_inventory->assignment().tenantSearch = text;
        });
}

// Accepts only view_flag "0" and returns whether the tenant was taken. The id and the shown name
// are set together, so a filled tenant field means that chosenTenantId belongs to it.
bool AssignTenantDialog::chooseTenant(const flatstatus::TenentList &tenant)
{
    if (tenant.view_flag != QLatin1String("0") || !m_inventory)
        return false;
    m_inventory->assignment().chosenTenantId = textOf(tenant.id);
    m_tenant->setText(textOf(tenant.name));
    showError(m_tenantError, QString());
    showError(m_server, QString()); // a refusal named the earlier choice

    return true;
}

// Does nothing without a count, because the count is the limit for the taps, and nothing while a
// chooser is already open.
void AssignTenantDialog::openParkingChooser()
{
    if (m_count->text().isEmpty() || !m_inventory || m_parkingDialog)
        return;
    const QString flatId = m_flatId;
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // A copy of the podium list is kept for as long as the picker shows it. If the inventory
    // reloads meanwhile, tapped indexes still lead to the slots on screen.
    m_pickerPodiums = m_inventory->podiums();
    auto *picker = new ui::ParkingPlacePicker(placeSections(m_pickerPodiums, flatId), scroll);
    scroll->setWidget(picker);
    v->addWidget(scroll, 1);
    // The short notice stays until its CLOSE is pressed.
    auto *notice = new QWidget(body);
    notice->setObjectName(QStringLiteral("shortNotice"));
    notice->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(notice, ui::Look(QStringLiteral("#shortNotice")).fill(ui::Role::Danger));
    auto *nl = new QHBoxLayout(notice);
    nl->setContentsMargins(14, 8, 8, 8);
    nl->addWidget(salesText(QStringLiteral("Parking allocation should not be less than parking count."), 14, 500, Qt::white, notice,
                            true),
                  1);
    auto *closeNotice = outlineButton(QStringLiteral("CLOSE"), Qt::white, notice, 13);
    connect(closeNotice, &QPushButton::clicked, notice, &QWidget::hide);
    nl->addWidget(closeNotice);
    notice->hide();
    v->addWidget(notice);
    m_picker = picker;
    m_shortNotice = notice;
    connect(picker, &ui::ParkingPlacePicker::slotTapped, this, &AssignTenantDialog::onSlotTapped);

    QWidget *window = m_inventory->window();
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("SELECT PARKING PLACE");
    o.darkTitle = false;
    // Half the window but at least 360: a window 1000 wide gives 500, one 600 wide gives 360
    // instead of 300.
    o.width = qMax(360, window->width() / 2);
    o.objectName = QStringLiteral("parkingChooser");
    // Two thirds of the window height less 110, at least 240: 900 gives 600 - 110 = 490, while 480
    // would give 210 and is raised to 240.
    body->setFixedHeight(qMax(240, window->height() * 2 / 3 - 110));
    m_parkingDialog = ui::SalesDialog::open(m_inventory, o, body);
    // pressParkingOk() decides whether the chooser ends, as too few slots must keep it open.
    m_parkingDialog->addButton(QStringLiteral("OK"), [this] { pressParkingOk(); }, false);
}

// Toggles the tapped slot and keeps two things in step: the slot's `selected` mark and its entry
// in chosenParking. value() yields a null slot for indexes out of range, which is ignored just as
// a blank place is.
void AssignTenantDialog::onSlotTapped(int podium, int place)
{
    const ParkingSlot slot = m_pickerPodiums.value(podium).parking_list.value(place);
    if (!slot || !m_inventory)
        return;
    QList<ParkingSlot> &chosen = m_inventory->assignment().chosenParking;
    if (slot->selected.isEmpty()) {
        // With a count of 2 and two slots chosen, 2 < 2 fails, so a third tap is refused. The
        // chooser then closes and an alert opens; the two chosen slots stay as they are.
        if (chosen.size() < parkingCount()) {
            slot->selected = QStringLiteral("true");
            chosen.append(slot);
        } else {
            if (m_parkingDialog)
                m_parkingDialog->finish();
            auto *body = new QWidget;
            auto *bl = new QVBoxLayout(body);
            bl->setContentsMargins(20, 20, 20, 4);
            bl->addWidget(salesText(QStringLiteral("Parking allocation cannot exceed the parking count."), 16, 500, Qt::black, body,
                                    true, Qt::AlignCenter));
            ui::SalesDialog::Options o;
            o.width = 380;
            o.objectName = QStringLiteral("parkingLimitAlert");
            ui::SalesDialog::open(m_inventory, o, body)->addButton(QStringLiteral("OK"), {});
            return;
        }
    } else {
        // Unmarking has no limit check, so a user at the limit can give up one slot and take
        // another.
        slot->selected = QString();
        chosen.removeOne(slot);
    }
    showChosenParking();
    // The sections carry copies of the marks, so the picker needs new ones to show the change.
    if (m_picker)
        m_picker->setSections(placeSections(m_pickerPodiums, m_flatId));
}

void AssignTenantDialog::showChosenParking()
{
    if (m_inventory)
        m_parking->setText(serialsJoined(m_inventory->assignment().chosenParking, QStringLiteral(", ")));
}

// Returns false only when there is no chooser or inventory; true means the press was handled, even
// if the chooser stays open.
bool AssignTenantDialog::pressParkingOk()
{
    if (!m_parkingDialog || !m_inventory)
        return false;
    const qsizetype chosen = m_inventory->assignment().chosenParking.size();
    // With a count of 3, one or two chosen slots show the notice and keep the chooser open. None
    // at all is allowed and closes it, as does a full choice.
    if (chosen >= 1 && chosen < parkingCount()) {
        if (m_shortNotice)
            m_shortNotice->show();
        return true;
    }
    m_parkingDialog->finish();
    return true;
}

bool AssignTenantDialog::showsShortNotice() const { return m_shortNotice && !m_shortNotice->isHidden(); }

// Both checks run before the result is used, so the user sees the tenant and the parking error
// together.
void AssignTenantDialog::submit()
{
    bool valid = true;
    if (m_tenant->text().isEmpty()) {
        showError(m_tenantError, QStringLiteral("Tenant Cannot Be Empty"));
        valid = false;
    } else {
        showError(m_tenantError, QString());
    }
    const qsizetype chosen = m_inventory ? m_inventory->assignment().chosenParking.size() : 0;
    // The numbers are compared only when both fields are filled: count "3" with two slots fails,
    // count "2" with two passes. This also catches a count changed after the slots were chosen.
    if (!m_count->text().isEmpty() && !m_parking->text().isEmpty() && double(chosen) != m_count->text().toDouble()) {
        showError(m_parkingError, QStringLiteral("Parking Allocation should be same as Entered Parking Count"));
        valid = false;
    } else {
        showError(m_parkingError, QString());
    }
    if (valid)
        setRehabTenent();
}

// Sends the assignment as it stands, without checking it again, so callers go through submit()
// first.
void AssignTenantDialog::setRehabTenent()
{
    if (!m_inventory)
        return;
    const AvailableInventory::Assignment &a = m_inventory->assignment();
    const ProjectContext ctx = m_inventory->context();
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    // The count as the dialog shows it: the user may have changed the flat's number.
    fields.set(QStringLiteral("inventy_parking_number"), m_count->text());
    fields.set(QStringLiteral("tenent_id"), a.chosenTenantId);
    fields.set(QStringLiteral("flat_id"), m_flatId);
    // The chosen slots travel as one JSON text in a single form field, not as repeated fields.
    fields.set(QStringLiteral("parking_id"), QString::fromUtf8(toJsonText(a.chosenParking)));
    fields.set(QStringLiteral("project_id"), ctx.projectId);
    fields.set(QStringLiteral("towar_id"), ctx.towerId);
    // Clears an earlier refusal, so that a message seen after this attempt belongs to it.
    showError(m_server, QString());
    // The answer may come after the dialog or the whole screen has been closed, so each is tested
    // on its own. If only the dialog is gone, the inventory is still reloaded.
    QPointer<AssignTenantDialog> self(this);
    QPointer<AvailableInventory> inventory = m_inventory;
    ui::RequestRoad::post(
        m_inventory, sales::home::kSetRehabTenent, fields, ui::RoadOptions().button(m_submit).bodyNotRead(),
        [self, inventory](const ResponseMessageSuccess &) {
            if (self && self->m_dialog)
                self->m_dialog->finish();
            if (inventory)
                inventory->getFlatStatus();
        },
        [self](const ui::RoadFailure &f) {
            // A refusal keeps the dialog and says why; nothing was saved.
            if (self)
                showError(self->m_server, ui::RequestRoad::failureText(f));
        });
}

} // namespace orvane::sales
