/*
 * A field that holds one date and opens a calendar to change it, and a row that joins two such
 * fields with Submit and Reset buttons. The field keeps its date apart from the flag that says
 * whether it is shown, so it can look empty and still remember where its calendar should start.
 * Code that sets or empties a field raises no signal, while a new pick in the calendar is stored,
 * drawn and then announced. The row passes its button clicks on as signals and leaves the fields
 * as they are until its owner calls clear() or emptyFields().
 */
#include "ui/DateRangeFilter.h"
#include "ui/Look.h"

#include "ui/DatePicker.h"
#include "ui/FlowLayout.h"
#include "ui/TapAccessible.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::ui {

// ---- DateField --------------------------------------------------------------

DateField::DateField(const Options &options, QWidget *parent) : QFrame(parent), m_options(options)
{
    // The style sheet names the field by this object name: keep it.
    setObjectName(QStringLiteral("DateField"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab but not focused by a click, so a tap opens the calendar without bringing up
    // the 2 px focus outline set below.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(options.hint);
    TapAccessible::setRole(this, QAccessible::ComboBox); // it opens a calendar to choose from
    setFixedHeight(44);
    setMinimumWidth(170);
    ui::setLook(this, ui::Look(QStringLiteral("#DateField"))
                          .fill(ui::Role::Surface)
                          .border(1, ui::Role::Outline)
                          .radius(ui::Theme::Metric::FieldRadius)
                          .on(QStringLiteral(":focus"), ui::Look().border(2, ui::Role::Primary)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(6);
    m_text = new ui::AppText(QString(), 15, this);
    m_text->setObjectName(QStringLiteral("dateText"));
    row->addWidget(m_text, 1);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("calendarIcon"));
    icon->setPixmap(ui::iconPixmap(QStringLiteral("calendar"), 20, Qt::black));
    icon->setFixedSize(20, 20);
    row->addWidget(icon);
    // The label was made with no text; this first call puts the hint and its colour in.
    refresh();
}

void DateField::setDate(const std::optional<QDate> &date)
{
    // An invalid QDate counts as no date, so the field then shows its hint and the picker starts
    // on today.
    m_date = date && date->isValid() ? date : std::nullopt;
    m_shown = m_date.has_value();
    refresh();
}

void DateField::emptyKeepingDate()
{
    // m_date stays for openPicker() to start from, while date() and text() now report an empty
    // field.
    m_shown = false;
    refresh();
}

QString DateField::text() const { return date() ? m_date->toString(m_options.pattern) : QString(); }

// Has to run after each change of m_date or m_shown, because the label holds a copy of the text.
void DateField::refresh()
{
    const bool shows = date().has_value();
    // Starts from the label's present style so that its size of 15 survives the change of colour.
    ui::AppText::Style s = m_text->style();
    s.color = shows ? QColor(Qt::black) : Theme::color(Role::MutedInk);
    m_text->setStyle(s);
    m_text->setText(shows ? text() : m_options.hint);
}

void DateField::openPicker()
{
    // Only the callback below clears this flag, so the picker has to call it on a cancel too, with
    // no date; otherwise the field would not open again.
    if (m_pickerOpen)
        return; // one picker per field
    const QDate today = QDate::currentDate();
    const QDate last = m_options.lastIsToday ? today : m_options.last;
    // Reads m_date and not date(), so a field emptied by emptyKeepingDate() still starts on its
    // old day.
    const QDate initial = (!m_options.openOnToday && m_date) ? *m_date : today;
    m_pickerOpen = true;
    // The field may be destroyed while the calendar is open; the callback then finds a null
    // pointer and stops.
    QPointer<DateField> self(this);
    ui::showAutoFormatDatePicker(this, m_options.first, initial, last, [self](std::optional<QDate> picked) {
        if (!self)
            return;
        self->m_pickerOpen = false;
        // Compares with the date shown, not the one remembered. With 2024/5/3 showing, picking
        // 2024/5/3 does nothing; after emptyKeepingDate() the same pick is shown and announced.
        if (!picked || (self->date() && *self->m_date == *picked))
            return;
        self->m_date = *picked;
        self->m_shown = true;
        self->refresh();
        // Emitted last, so a slot that reads date() or text() already gets the new day.
        Q_EMIT self->dateChosen(*picked);
    });
}

void DateField::mouseReleaseEvent(QMouseEvent *e)
{
    // A release outside the field does nothing, so a press can be taken back by dragging off.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        openPicker();
    QFrame::mouseReleaseEvent(e);
}

void DateField::keyPressEvent(QKeyEvent *e)
{
    // Returning without the base call leaves the event accepted, so Enter does not go on to a
    // parent such as a dialog with a default button.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        openPicker();
        return;
    }
    QFrame::keyPressEvent(e);
}

// ---- DateRangeFilter --------------------------------------------------------

namespace {
// sizeHint() adds this same gap; if the two differed, the hint would no longer fit one line.
constexpr int kFilterGap = 14; // between the fields and the buttons on one line
}

DateRangeFilter::DateRangeFilter(const QString &pattern, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DateRangeFilter"));
    // The fields and the buttons stand on one centred line, or on two when the
    // window is too narrow for both, so that nothing in the filter is cut.
    auto *flow = new ui::FlowLayout(this, kFilterGap, 10);
    flow->setContentsMargins(0, 8, 0, 8);
    flow->setCentred(true);
    // The label and both fields share one widget so that the flow moves them as a unit; the
    // buttons form the second unit.
    auto *fields = new QWidget(this);
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    ui::AppText::Style ls;
    ls.fontSize = 16;
    auto *label = new ui::AppText(QStringLiteral("Filter"), ls, fields);
    label->setObjectName(QStringLiteral("filterLabel"));
    row->addWidget(label);
    DateField::Options from;
    from.hint = QStringLiteral("Select From Date");
    from.pattern = pattern;
    DateField::Options to = from;
    to.hint = QStringLiteral("Select To Date");
    m_from = new DateField(from, fields);
    m_from->setFixedWidth(210);
    m_to = new DateField(to, fields);
    m_to->setFixedWidth(210);
    row->addWidget(m_from);
    row->addWidget(m_to);
    flow->addWidget(fields);

    auto *buttons = new QWidget(this);
    auto *brow = new QHBoxLayout(buttons);
    brow->setContentsMargins(0, 0, 0, 0);
    brow->setSpacing(14);
    // Two buttons of one size, their caption at 15 px and no padding of their own.
    const auto shape = ui::ButtonShape().sized(110, 42).plainWidth().corners(ui::Theme::Metric::SmallButtonRadius).pad(-1, -1).caption(15);
    m_submit = new ui::PrimaryButton(QStringLiteral("Submit"), buttons, {},
                                     ui::ButtonShape(shape).pressed(ui::Role::PrimaryPressed));
    m_submit->setObjectName(QStringLiteral("submitFilter"));
    m_reset = new ui::OutlinedButton(QStringLiteral("Reset"), buttons, {},
                                     ui::ButtonShape(shape).inked(ui::Role::Ink).outlined(ui::Role::Primary)
                                         .pressed(ui::Role::LightDivider),
                                     ui::Role::Surface);
    m_reset->setObjectName(QStringLiteral("resetFilter"));
    brow->addWidget(m_submit);
    brow->addWidget(m_reset);
    flow->addWidget(buttons);
    connect(m_submit, &QPushButton::clicked, this, &DateRangeFilter::submitClicked);
    connect(m_reset, &QPushButton::clicked, this, &DateRangeFilter::resetClicked);
}

QSize DateRangeFilter::sizeHint() const
{
    // The two groups are reached as the parents of m_from and m_submit, so these must stay in
    // them. With side margins of 0, the first group is the label plus 448 px (two fields of 210,
    // two gaps of 14); the gap and the button group come on top.
    const QMargins m = layout()->contentsMargins();
    const int w = m.left() + m_from->parentWidget()->sizeHint().width() + kFilterGap
                  + m_submit->parentWidget()->sizeHint().width() + m.right();
    return {w, heightForWidth(w)};
}

std::optional<QDate> DateRangeFilter::fromDate() const { return m_from->date(); }
std::optional<QDate> DateRangeFilter::toDate() const { return m_to->date(); }
QString DateRangeFilter::fromText() const { return m_from->text(); }
QString DateRangeFilter::toText() const { return m_to->text(); }

void DateRangeFilter::clear()
{
    // Also drops the remembered dates, so both pickers start on today again.
    m_from->setDate(std::nullopt);
    m_to->setDate(std::nullopt);
}

void DateRangeFilter::emptyFields()
{
    m_from->emptyKeepingDate();
    m_to->emptyKeepingDate();
}

} // namespace orvane::ui
