/*
 * Builds a scrolling form from labelled rows, lets the user fill it by typing or through pickers,
 * and posts the result as one multipart upload. The current vehicle type id decides which of two
 * row groups is visible, and every change of that id is followed by applyGroup(). Taps on
 * read-only fields reach the pickers through the event filter; a picker's callback stores the id
 * or date in a member and writes the readable text into the field. submit() validates the visible
 * fields and only then calls addVehicle(), which reads members, field texts, slab marks and picked
 * files. The slab list is shared with the caller, so marks set here outlive the form.
 */
#include "modules/excavation/AddVehicle.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/excavation/ExcavationWidgets.h"
#include "modules/excavation/ExcavationRecords.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"
#include "ui/TimePicker.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::excavation {

namespace {
const QString kDash = QString::fromLatin1(kDashDate);

// Gives the message when the text is empty and nullopt when it is acceptable, which is the form a
// field validator returns.
std::optional<QString> required(const QString &message, const QString &text)
{
    if (text.isEmpty())
        return message;
    return std::nullopt;
}
} // namespace

// Goes back 48 hours from the given moment and drops the time of day: 10 March 09:00 becomes 8
// March 09:00, so 8 March is the first day offered. The step is elapsed time rather than calendar
// days, so a clock change close to midnight can move the result by a day.
QDate AddVehicle::firstExcavationDay(const QDateTime &now) { return now.addSecs(-48 * 3600).date(); }

// Each list pointer may be null and is then replaced by an empty list, so the rest of the class
// dereferences the pointers without checking. The order of the body matters: rows are created
// first, then validators and start values that look the fields up, and applyGroup() comes last.
AddVehicle::AddVehicle(const QString &projectId, const QString &projectName, const QString &slabId, const QString &slabNo,
                       const QString &towerId, const QString &towerName, std::shared_ptr<QList<TruckSize>> truckSizes,
                       std::shared_ptr<QList<TruckSize>> royaltyTypes, std::shared_ptr<QList<TruckSize>> vehicleTypes,
                       std::shared_ptr<QList<SlabDetail>> slabDetails, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_projectName(projectName), m_slabId(slabId), m_slabNo(slabNo),
      m_towerId(towerId), m_towerName(towerName), m_truckSizes(truckSizes ? truckSizes : std::make_shared<QList<TruckSize>>()),
      m_royaltyTypes(royaltyTypes ? royaltyTypes : std::make_shared<QList<TruckSize>>()),
      m_vehicleTypes(vehicleTypes ? vehicleTypes : std::make_shared<QList<TruckSize>>()),
      m_slabs(slabDetails ? slabDetails : std::make_shared<QList<SlabDetail>>())
{
    setObjectName(QStringLiteral("AddVehicle"));
    // A plain QWidget subclass paints no style sheet background without this attribute. The look
    // below selects by object name, so the name set above and the "#AddVehicle" selector must stay
    // equal.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#AddVehicle")).fill(ui::Role::Surface));
    const QTime created = QTime::currentTime();
    // Both times only give the time pickers a starting position. The two time fields stay empty,
    // so their validators still demand a pick.
    m_shiftFromTime = created;
    m_shiftToTime = created;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *title = new ui::TitleBar(ui::projectTowerTitle(projectName, towerName), this);
    connect(title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(title);
    root->addWidget(slabHeading(slabNo, this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("vehicleForm"));
    whiteBackground(content);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(40, 16, 40, 24);
    v->setSpacing(12);

    v->addWidget(row(QStringLiteral("Vehicle Type."), {Field::VehicleType}, content));
    // Both groups are built once and live in the layout together; the lists exist so that
    // applyGroup() can show one group and hide the other without rebuilding fields.
    m_tripRows << row(QStringLiteral("Vehicle Number."), {Field::VehicleNumber}, content)
               << row(QStringLiteral("Truck Size."), {Field::TruckSize}, content)
               << row(QStringLiteral("CUM. Loaded."), {Field::CumLoaded}, content)
               << row(QStringLiteral("Type."), {Field::RoyaltyType}, content);
    m_shiftRows << row(QStringLiteral("Shift From."), {Field::ShiftFromDate, Field::ShiftFromTime}, content)
                << row(QStringLiteral("Shift To."), {Field::ShiftToDate, Field::ShiftToTime}, content)
                << row(QStringLiteral("Shift Require."), {Field::ShiftRequired}, content)
                << row(QStringLiteral("Hiring Charges."), {Field::HiringCharges}, content);
    for (QWidget *w : std::as_const(m_tripRows))
        v->addWidget(w);
    for (QWidget *w : std::as_const(m_shiftRows))
        v->addWidget(w);
    v->addWidget(row(QStringLiteral("Royality Challan No."), {Field::ChallanNo}, content));

    v->addWidget(rule(content, ui::Theme::color(ui::Role::SoftOutline)));
    v->addWidget(text(QStringLiteral("Upload Challan"), 16, content, 600));
    ui::PickedFilesStrip::Options fo;
    fo.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
    fo.dialogCaption = QStringLiteral("Upload Challan");
    m_files = new ui::PickedFilesStrip(fo, content);
    m_files->setObjectName(QStringLiteral("challanFiles"));
    v->addWidget(m_files);

    v->addWidget(text(QStringLiteral("Select Slab"), 16, content, 600));
    // The caption label is kept in m_fromLabel because this row serves both groups and
    // applyGroup() renames it.
    auto *fromRow = row(QStringLiteral("Excavation From."), {Field::ExcavationFrom}, content, &m_fromLabel);
    v->addWidget(fromRow);
    v->addWidget(row(QStringLiteral("Date."), {Field::Date}, content));

    auto *remarkRow = new QWidget(content);
    auto *rl = new QVBoxLayout(remarkRow);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(6);
    rl->addWidget(text(QStringLiteral("Remark."), 16, remarkRow, 500));
    m_remark = new QPlainTextEdit(remarkRow);
    m_remark->setObjectName(QStringLiteral("remark"));
    m_remark->setPlaceholderText(QStringLiteral("Enter Remark "));
    m_remark->setFixedHeight(4 * m_remark->fontMetrics().lineSpacing() + 20);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(5).font(16).padding(4).fill(ui::Role::Surface));
    rl->addWidget(m_remark);
    v->addWidget(remarkRow);
    v->addStretch(1);
    scroll->setWidget(content);
    // Only the scroll area takes the spare height. The submit button is added to the outer layout
    // after it, so it stays in view while the form scrolls.
    root->addWidget(scroll, 1);

    m_submit = blackBox(QStringLiteral("SUBMIT"), this, 50);
    m_submit->setObjectName(QStringLiteral("submitVehicle"));
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    root->addWidget(m_submit);

    // Validators of the rows that need a value.
    auto need = [this](Field f, const QString &message) {
        m_fields.value(f)->setFieldValidator([message](const QString &t) { return required(message, t); });
    };
    need(Field::VehicleType, QStringLiteral("Vehicle Type Cannot be Empty"));
    need(Field::VehicleNumber, QStringLiteral("Vehicle Number Cannot be Empty"));
    need(Field::TruckSize, QStringLiteral("Truck Size Cannot be Empty"));
    need(Field::CumLoaded, QStringLiteral("CUM. Loaded Cannot be Empty"));
    need(Field::RoyaltyType, QStringLiteral("Type Cannot be Empty"));
    need(Field::ShiftFromDate, QStringLiteral("Shift From Cannot be Empty"));
    need(Field::ShiftFromTime, QStringLiteral("Shift Time Cannot be Empty"));
    need(Field::ShiftToDate, QStringLiteral("Shift To Cannot be Empty"));
    need(Field::ShiftToTime, QStringLiteral("Shift Time Cannot be Empty"));
    need(Field::ShiftRequired, QStringLiteral("Shift Require Cannot be Empty"));
    need(Field::HiringCharges, QStringLiteral("Hiring Charges Cannot be Empty"));
    need(Field::ChallanNo, QStringLiteral("Royality Challan No Cannot be Empty"));
    // The message is chosen when validation runs, not when the validator is installed, so it
    // follows the caption that the current vehicle type gives this row. The Date field gets no
    // validator; it is filled with today's date below and can only be changed through its picker.
    m_fields.value(Field::ExcavationFrom)->setFieldValidator([this](const QString &t) {
        return required(showsTripGroup() ? QStringLiteral("Excavation From Cannot be Empty.")
                                         : QStringLiteral("Used For Cannot be Empty."),
                        t);
    });

    // Typing slab names chooses the slabs of those names.
    connect(m_fields.value(Field::ExcavationFrom), &QLineEdit::textEdited, this,
            [this](const QString &t) { selectTypedSlabs(*m_slabs, t); });

    // Start: today's date, the default vehicle type from the third entry.
    m_fields.value(Field::Date)->setText(englishDate(QDate::currentDate(), kDash));
    // With fewer than three entries there is no default: the id and the field stay empty, and the
    // validator asks for a choice.
    if (m_vehicleTypes->size() >= 3) {
        const TruckSize &third = m_vehicleTypes->at(2);
        m_vehicleTypeId = third.id.value_or(QStringLiteral("0"));
        m_fields.value(Field::VehicleType)->setText(third.name.value_or(QString()));
    }
    // Must come after the default id is known and all rows exist, because it reads the first and
    // changes the visibility of the second.
    applyGroup();
}

// Creates a field and registers it in m_fields, the map through which validators, pickers and
// sending find it. A read-only field gets a hand cursor and this form as its event filter, which
// turns a tap into opening its picker; a read-only field without a branch in eventFilter() would
// not react.
ui::FloatTextInputField *AddVehicle::addField(Field f, const QString &hint, bool readOnly, QWidget *parent)
{
    auto *field = new ui::FloatTextInputField(hint, hint, parent);
    field->setReadOnly(readOnly);
    if (readOnly) {
        field->setCursor(Qt::PointingHandCursor);
        field->installEventFilter(this);
    }
    field->setMinimumHeight(44);
    m_fields.insert(f, field);
    return field;
}

// Builds a caption with one or more fields side by side beneath it, each with its own error label.
// For example, the shift rows pass a date and a time field and get two cells of equal width. If
// labelOut is given, it receives the caption label, which stays owned by the row.
QWidget *AddVehicle::row(const QString &label, const QList<Field> &fields, QWidget *parent, QLabel **labelOut)
{
    // Hint text and read-only flag per field, built on the first call and shared by later ones. A
    // new Field needs an entry here: a missing key yields an empty hint and false, meaning an
    // editable field without a hint.
    static const QMap<Field, std::pair<QString, bool>> hints{
        {Field::VehicleType, {QStringLiteral("Select Vehicle Type"), true}},
        {Field::VehicleNumber, {QStringLiteral("Enter Vehicle Number"), false}},
        {Field::TruckSize, {QStringLiteral("Select Truck Size"), true}},
        {Field::CumLoaded, {QStringLiteral("Enter CUM. Loaded"), false}},
        {Field::RoyaltyType, {QStringLiteral("Select Type"), true}},
        {Field::ShiftFromDate, {QStringLiteral("Select Date"), true}},
        {Field::ShiftFromTime, {QStringLiteral("Select Time"), true}},
        {Field::ShiftToDate, {QStringLiteral("Select Date"), true}},
        {Field::ShiftToTime, {QStringLiteral("Select Time"), true}},
        {Field::ShiftRequired, {QStringLiteral("Enter Shift Require For"), false}},
        {Field::HiringCharges, {QStringLiteral("Enter Hiring Charges"), false}},
        {Field::ChallanNo, {QStringLiteral("Enter Royality Challan No"), false}},
        {Field::ExcavationFrom, {QStringLiteral("Enter Excavation From"), false}},
        {Field::Date, {QStringLiteral("Please Select Date"), true}},
    };
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto *caption = text(label, 16, box, 500);
    if (labelOut)
        *labelOut = caption;
    v->addWidget(caption);
    auto *line = new QWidget(box);
    auto *h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    for (Field f : fields) {
        auto *cell = new QWidget(line);
        auto *cv = new QVBoxLayout(cell);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(2);
        const auto [hint, readOnly] = hints.value(f);
        auto *field = addField(f, hint, readOnly, cell);
        auto *fieldLine = new QHBoxLayout;
        fieldLine->setSpacing(10);
        fieldLine->addWidget(field, 1);
        if (f == Field::VehicleType || f == Field::TruckSize || f == Field::RoyaltyType)
            field->addAction(ui::icon(QStringLiteral("chevron-down")), QLineEdit::TrailingPosition);
        if (f == Field::Date || f == Field::ShiftFromDate || f == Field::ShiftToDate)
            field->addAction(ui::icon(QStringLiteral("calendar")), QLineEdit::TrailingPosition);
        // This field can be typed into, so a tap on it cannot open the picker as it does for
        // read-only fields; a separate button does that.
        if (f == Field::ExcavationFrom) {
            auto *pick = new ui::OutlinedButton(QStringLiteral("Select Slab"), cell, {},
                                                ui::ButtonShape().tall(44).plainWidth().corners(5).pad(0, 16).caption(15, ui::Theme::Weight::SemiBold));
            pick->setObjectName(QStringLiteral("selectSlab"));
            connect(pick, &QPushButton::clicked, this, [this] { openSlabPicker(); });
            fieldLine->addWidget(pick);
        }
        cv->addLayout(fieldLine);
        auto *error = ui::plainLabel(QString(), cell);
        error->setObjectName(QStringLiteral("fieldError"));
        ui::setLook(error, ui::Look().ink(ui::Role::Danger).font(13));
        error->hide();
        // The field receives the label to show its validation message in. The same label goes into
        // m_errors so that submit() can hide it and shownErrors() can read it.
        field->setErrorLabel(error);
        m_errors.insert(f, error);
        cv->addWidget(error);
        h->addWidget(cell, 1);
    }
    v->addWidget(line);
    return box;
}

// Worked out from the id on every call instead of being stored, so a new id has to be in
// m_vehicleTypeId before applyGroup() runs.
bool AddVehicle::showsTripGroup() const { return isTruckEntry(m_vehicleTypeId); }

// Brings row visibility and the shared caption in line with the vehicle type. Hiding a row leaves
// its text alone, so switching the type back and forth loses nothing typed.
void AddVehicle::applyGroup()
{
    const bool trip = showsTripGroup();
    for (QWidget *w : std::as_const(m_tripRows))
        w->setVisible(trip);
    for (QWidget *w : std::as_const(m_shiftRows))
        w->setVisible(!trip);
    if (auto *caption = qobject_cast<ui::AppText *>(m_fromLabel))
        caption->setText(trip ? QStringLiteral("Excavation From.") : QStringLiteral("Used For."));
}

// The map iterates in the order of the Field enum, which matches the order of the rows; a
// reordered enum would reorder the messages. isVisibleTo(this) tests visibility relative to the
// form, so a message in a hidden group is left out and the result does not depend on the form
// itself being on screen.
QStringList AddVehicle::shownErrors() const
{
    QStringList out;
    for (auto it = m_errors.cbegin(); it != m_errors.cend(); ++it)
        if (!it.value()->isHidden() && !it.value()->text().isEmpty() && m_fields.value(it.key())->isVisibleTo(this))
            out << it.value()->text();
    return out;
}

bool AddVehicle::eventFilter(QObject *obj, QEvent *ev)
{
    // Reacts to the release of the left button only, so one tap opens one picker. The type check
    // has to come first because it makes the cast to QMouseEvent valid.
    if (ev->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
        if (obj == m_fields.value(Field::VehicleType))
            openVehicleTypePicker();
        else if (obj == m_fields.value(Field::TruckSize))
            openTruckSizePicker();
        else if (obj == m_fields.value(Field::RoyaltyType))
            openTypePicker();
        else if (obj == m_fields.value(Field::Date))
            pickExcavationDate();
        else if (obj == m_fields.value(Field::ShiftFromDate))
            pickShiftDate(true);
        else if (obj == m_fields.value(Field::ShiftToDate))
            pickShiftDate(false);
        else if (obj == m_fields.value(Field::ShiftFromTime))
            pickShiftTime(true);
        else if (obj == m_fields.value(Field::ShiftToTime))
            pickShiftTime(false);
    }
    // The event is passed on instead of being swallowed, so the field still gets its release after
    // the matching press.
    return QWidget::eventFilter(obj, ev);
}

namespace {
// One single-choice picker of the form: a tap chooses at once and the
// dialog stays open; "CLOSE" and "ADD" only close it.
void openPickList(QWidget *context, const QString &title, const QList<TruckSize> &entries, const QString &chosenId,
                  std::function<QString(const TruckSize &)> choose)
{
    ui::ChoiceDialog::Options o;
    o.title = title;
    for (const TruckSize &e : entries)
        o.lines << ui::ChoiceDialog::Line(e.name.value_or(QString()), e.id.value_or(QString()) == chosenId);
    // The dialog runs in multi mode, yet the callback below resets all marks on each tap, and that
    // is what keeps at most one id marked.
    o.selection = ui::ChoiceDialog::Selection::Multi;
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("ADD")};
    ui::ChoiceDialog::open(
        context, o,
        [entries, choose](ui::ChoiceDialog *dialog, int line) {
            if (line < 0 || line >= entries.size())
                return false;
            const QString id = choose(entries.at(line));
            QList<bool> marks;
            for (const TruckSize &e : entries)
                marks << (e.id.value_or(QString()) == id);
            dialog->setMarks(marks);
            return marks.at(line);
        },
        [](const QString &) {});
}
} // namespace

// Stores the id before applyGroup(), which reads it to select the group. An entry without an id is
// stored as "-1" when it comes from the picker, which keeps it apart from the "0" used for the
// default entry.
void AddVehicle::setVehicleType(const TruckSize &entry, bool fromPicker)
{
    m_vehicleTypeId = entry.id.value_or(fromPicker ? QStringLiteral("-1") : QStringLiteral("0"));
    m_fields.value(Field::VehicleType)->setText(entry.name.value_or(QString()));
    applyGroup();
}

void AddVehicle::openVehicleTypePicker()
{
    // The callback runs later, when the form may already be gone. The QPointer is null by then,
    // and the empty string returned ends the tap without touching the form; the other pickers
    // guard themselves the same way.
    QPointer<AddVehicle> self(this);
    openPickList(this, QStringLiteral("SELECT VEHICLE TYPE"), *m_vehicleTypes, m_vehicleTypeId, [self](const TruckSize &e) {
        if (!self)
            return QString();
        self->setVehicleType(e, true);
        return self->m_vehicleTypeId;
    });
}

void AddVehicle::openTruckSizePicker()
{
    QPointer<AddVehicle> self(this);
    openPickList(this, QStringLiteral("SELECT TRUCK SIZE"), *m_truckSizes, m_truckSizeId, [self](const TruckSize &e) {
        if (!self)
            return QString();
        // The id is kept next to the text because the request sends m_truckSizeId, not the visible
        // name. An entry without an id stores an empty string.
        self->m_truckSizeId = e.id.value_or(QString());
        self->m_fields.value(Field::TruckSize)->setText(e.name.value_or(QString()));
        return self->m_truckSizeId;
    });
}

void AddVehicle::openTypePicker()
{
    QPointer<AddVehicle> self(this);
    openPickList(this, QStringLiteral("SELECT TYPE"), *m_royaltyTypes, m_royaltyTypeId, [self](const TruckSize &e) {
        if (!self)
            return QString();
        // As with the truck size, the id is what gets sent, while the name serves the display and
        // the check for an empty field.
        self->m_royaltyTypeId = e.id.value_or(QString());
        self->m_fields.value(Field::RoyaltyType)->setText(e.name.value_or(QString()));
        return self->m_royaltyTypeId;
    });
}

// Unlike the other lists, several slabs may be chosen, and each tap flips one of them directly in
// the shared list. There is nothing to confirm, so "CLOSE" is the only button.
void AddVehicle::openSlabPicker()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT SLAB");
    for (const SlabDetail &s : std::as_const(*m_slabs))
        o.lines << ui::ChoiceDialog::Line(s.name.value_or(QString()), s.isSelected());
    o.buttons = {QStringLiteral("CLOSE")};
    QPointer<AddVehicle> self(this);
    // A weak pointer, so an open dialog does not keep the list alive; the callback locks it for
    // the length of one tap and gives up if the list is gone.
    std::weak_ptr<QList<SlabDetail>> slabs = m_slabs;
    ui::ChoiceDialog::open(
        this, o,
        [self, slabs](ui::ChoiceDialog *, int line) {
            auto list = slabs.lock();
            if (!self || !list || line < 0 || line >= list->size())
                return false;
            SlabDetail &s = (*list)[line];
            // The mark is held as the text "1" or "0" in the slab entry itself.
            // selectedSlabNames() below and selectedSlabsJson() on sending both work from the list
            // holding these marks.
            s.selected = s.isSelected() ? QStringLiteral("0") : QStringLiteral("1");
            // Rebuilds the whole text from the marked slabs, so it replaces anything typed before.
            self->m_fields.value(Field::ExcavationFrom)->setText(selectedSlabNames(*list));
            return s.isSelected();
        },
        [](const QString &) {});
}

void AddVehicle::pickExcavationDate()
{
    const QDate today = QDate::currentDate();
    QPointer<AddVehicle> self(this);
    // The dialog opens on the day picked last, or on today before the first pick. The first day is
    // worked out anew at each opening, so it moves on while the form stays open.
    ui::CalendarDateDialog::show(this, firstExcavationDay(), m_excavationDate.value_or(today), lastExcavationDay(),
                                 [self](std::optional<QDate> day) {
                                     // No day means nothing was chosen. Before the first pick the
                                     // stored value is empty and equals no day, so picking today
                                     // is still taken.
                                     if (!self || !day || day == self->m_excavationDate)
                                         return;
                                     self->m_excavationDate = *day;
                                     self->m_fields.value(Field::Date)->setText(englishDate(*day, kDash));
                                 });
}

// One method serves both ends of the shift; the flag selects the stored date and the field. The
// range ends today, so future days are not offered.
void AddVehicle::pickShiftDate(bool from)
{
    const QDate today = QDate::currentDate();
    const std::optional<QDate> last = from ? m_shiftFromDate : m_shiftToDate;
    QPointer<AddVehicle> self(this);
    ui::CalendarDateDialog::show(this, firstShiftDay(), last.value_or(today), today, [self, from](std::optional<QDate> day) {
        if (!self || !day)
            return;
        // A reference into the form, so the assignment below updates the member. It may only be
        // formed after the check that the form still exists.
        std::optional<QDate> &stored = from ? self->m_shiftFromDate : self->m_shiftToDate;
        if (day == stored)
            return;
        stored = *day;
        self->m_fields.value(from ? Field::ShiftFromDate : Field::ShiftToDate)->setText(englishDate(*day, kDash));
    });
}

// The start and end times share this code in the same way as the dates. The picker opens at the
// stored time, which is the form's creation time until a first pick.
void AddVehicle::pickShiftTime(bool from)
{
    QPointer<AddVehicle> self(this);
    ui::TimePicker::show(this, from ? m_shiftFromTime : m_shiftToTime, [self, from](std::optional<QTime> t) {
        if (!self || !t)
            return;
        QTime &stored = from ? self->m_shiftFromTime : self->m_shiftToTime;
        auto *field = self->m_fields.value(from ? Field::ShiftFromTime : Field::ShiftToTime);
        // A different hour or minute is taken (also the first pick of the
        // opening time, so the empty field gets it).
        if (t->hour() == stored.hour() && t->minute() == stored.minute() && !field->text().isEmpty())
            return;
        stored = *t;
        field->setText(ui::TimePicker::timeOfDayText(*t));
    });
}

void AddVehicle::submit()
{
    bool ok = true;
    // The loop does not stop at the first failure, so one press shows the messages of all visible
    // fields together.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        ui::FloatTextInputField *f = it.value();
        // Visibility is taken relative to the form, so a field scrolled out of view still counts
        // as visible and is checked; only fields in the hidden group are skipped.
        if (!f->isVisibleTo(this)) {
            // A hidden row is never checked; its old message goes away.
            m_errors.value(it.key())->hide();
            continue;
        }
        // A true result means that the field has a message to show, so it blocks sending.
        if (f->validate())
            ok = false;
    }
    if (ok)
        addVehicle();
}

// Called only after submit() has passed the fields. Picked values go out as ids from the members,
// while typed values, dates and times go out as the text on screen; a change to a date's display
// format therefore also changes the request.
void AddVehicle::addVehicle()
{
    auto value = [this](Field f) { return m_fields.value(f)->text(); };
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("project_id"), m_projectId);
    body.addField(QStringLiteral("slab_id"), m_slabId);
    // The keys are names in the request and must keep their exact spelling, including the unusual
    // ones.
    body.addField(QStringLiteral("towar_id"), m_towerId);
    body.addField(QStringLiteral("vehicle_type"), m_vehicleTypeId);
    body.addField(QStringLiteral("vehicle_no"), value(Field::VehicleNumber));
    body.addField(QStringLiteral("truck_size"), m_truckSizeId);
    body.addField(QStringLiteral("cum_loaded_value"), value(Field::CumLoaded));
    body.addField(QStringLiteral("type_royality"), m_royaltyTypeId);
    body.addField(QStringLiteral("chalan_no"), value(Field::ChallanNo));
    // The same field also fills "used_for" further down, since one row serves both groups under
    // different captions.
    body.addField(QStringLiteral("from_excution"), value(Field::ExcavationFrom));
    body.addField(QStringLiteral("excution_date"), value(Field::Date));
    body.addField(QStringLiteral("hiring_charges"), value(Field::HiringCharges));
    body.addField(QStringLiteral("shift_start_date"), value(Field::ShiftFromDate));
    body.addField(QStringLiteral("shift_end_date"), value(Field::ShiftToDate));
    body.addField(QStringLiteral("shift_start_time"), value(Field::ShiftFromTime));
    body.addField(QStringLiteral("shift_end_time"), value(Field::ShiftToTime));
    body.addField(QStringLiteral("used_for"), value(Field::ExcavationFrom));
    body.addField(QStringLiteral("shift_required"), value(Field::ShiftRequired));
    // Built from the marks in the shared list rather than from the names in the text field, so
    // both ways of choosing slabs must keep the marks current.
    body.addField(QStringLiteral("slab_json"), selectedSlabsJson(*m_slabs));
    body.addField(QStringLiteral("remark"), m_remark->toPlainText());
    for (const QString &path : m_files->paths()) {
        // Each file becomes a part under the same key. The first one that cannot be read ends the
        // method before anything is sent, and the form keeps its contents for another try.
        if (!body.addLocalFile(QStringLiteral("excavation_upload[]"), path, uploadContentType(path))) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(QFileInfo(path).fileName()));
            return;
        }
    }
    QPointer<AddVehicle> self(this);
    ui::RequestRoad::upload(
        this, kExcavationAdd, body, ui::RoadOptions().button(m_submit).alert().bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            ui::PlainDialog::show(self, QStringLiteral("Vehicle Added Successfully."), [self] {
                // Checked again because the form can disappear between the success answer and the
                // moment the dialog is closed.
                if (self)
                    ui::Navigator::instance().popPage(self);
            });
        });
}

} // namespace orvane::excavation
