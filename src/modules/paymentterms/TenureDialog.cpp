/*
 * Edits the details of a chosen lease tenure: start date, yearly increments and the monthly or
 * yearly unit. open() wraps the form in a sales dialog, and the form works on its own copies, so
 * the caller sees nothing until save() hands the values to its callback. The end date is derived
 * from the start and the number of years. Increment rows are made in batches as scrolling or focus
 * nears the end, and saving falls back on the given texts for rows not made yet.
 */
#include "modules/paymentterms/TenureDialog.h"

#include "core/TypedCount.h"
#include "modules/paymentterms/LeaseSchedule.h"
#include "ui/PlainText.h"
#include "ui/SalesDialog.h"
#include "ui/CalendarDateDialog.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvane::paymentterms {

namespace {

// Serves both dates. Without a start date there is no end date either, so both labels then read
// "Select Date".
QString tenureDateText(const std::optional<QDate> &d)
{
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Select Date");
}

// The unit choice: boxed tabs with rounded corners, in the dialog's text size.
ui::TabStyle unitStyle()
{
    ui::TabStyle s = ui::TabStyle::boxed();
    s.base.radius(5).padding(6, 16);
    s.fontPx = ui::Theme::Size::Body;
    return s;
}

class TenureTap : public QObject {
public:
    TenureTap(QObject *parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            m_f();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

} // namespace

// Creates the form, places it in the dialog and adds the buttons. m_dialog is set here and not in
// the constructor, because the dialog needs the finished form first; save() and cancel() close
// through it.
TenureDialog *TenureDialog::open(QWidget *context, const QString &selectedTenure, const std::optional<QDate> &startDate,
                                 const QMap<int, QString> &increments, const QString &durationUnit, OnSave onSave)
{
    auto *body = new TenureDialog(selectedTenure, startDate, increments, durationUnit, std::move(onSave));
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Set Tenure Details");
    o.closeOnOutsideTap = true;
    o.width = 480;
    o.objectName = QStringLiteral("TenureDialog");
    body->m_dialog = ui::SalesDialog::open(context, o, body);
    QPointer<TenureDialog> self(body);
    body->m_dialog->addButton(QStringLiteral("Cancel"), {});
    // save() closes the dialog itself, and only when a start date is set, so a refused save keeps
    // the form open.
    body->m_dialog->addButton(QStringLiteral("Save"), [self] {
        if (self)
            self->save();
    }, false);
    return body;
}

TenureDialog::TenureDialog(const QString &selectedTenure, const std::optional<QDate> &startDate,
                           const QMap<int, QString> &increments, const QString &durationUnit, OnSave onSave)
    : m_start(startDate), m_unit(durationUnit), m_onSave(std::move(onSave))
{
    // The tenure arrives as text. If it is no count from 1 to the longest tenure, the form works
    // with 1 year.
    const TypedCount years = readTypedCount(selectedTenure, 1, longestTenure());
    m_years = years.within() ? int(years.value) : 1;
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 6);
    v->setSpacing(10);
    auto bold = [this](const QString &t) { return new ui::AppText(t, ui::AppText::Style{15, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, 600}, this); };
    v->addWidget(bold(QStringLiteral("Selected Lease Year : ") + QString::number(m_years) + (m_years == 1 ? QStringLiteral(" Year") : QStringLiteral(" Years"))));

    auto *dates = new QGridLayout;
    dates->addWidget(bold(QStringLiteral("Start Date :")), 0, 0);
    m_startLabel = ui::plainLabel(QString(), this);
    m_startLabel->setObjectName(QStringLiteral("startDate"));
    m_startLabel->setCursor(Qt::PointingHandCursor);
    m_startLabel->installEventFilter(new TenureTap(m_startLabel, [this] { pickStartDate(); }));
    dates->addWidget(m_startLabel, 0, 1);
    dates->addWidget(bold(QStringLiteral("End Date :")), 1, 0);
    m_endLabel = ui::plainLabel(QString(), this);
    m_endLabel->setObjectName(QStringLiteral("endDate"));
    dates->addWidget(m_endLabel, 1, 1);
    dates->setColumnStretch(1, 1);
    v->addLayout(dates);

    v->addWidget(bold(QStringLiteral("Increments (Year - %):")));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Allows 40 pixels a row, with year 1 having none, up to 180: 3 years give 80, and 10 years
    // give 180 and scroll. A single year leaves a strip of 8.
    m_scroll->setFixedHeight(m_years > 1 ? std::min(180, 40 * (m_years - 1)) : 8);
    auto *rows = new QWidget(m_scroll);
    m_rows = new QGridLayout(rows);
    m_rows->setContentsMargins(0, 0, 8, 0);
    m_rows->setColumnStretch(2, 1);
    // Has to be set before makeRows(), which fills each field from it.
    m_increments = increments;
    // A long tenure has a row for every year: they are made a screenful
    // ahead of where the list is scrolled (or focused) to, not all at once.
    makeRows(1 + kRowsAhead);
    m_scroll->setWidget(rows);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Makes more rows once the list is within one visible height of its end. With a maximum of
        // 1000 and a height of 180 that begins at 820.
        if (value >= m_scroll->verticalScrollBar()->maximum() - m_scroll->height())
            makeRows(m_made + kRowsAhead);
    });
    v->addWidget(m_scroll);

    auto *units = new QHBoxLayout;
    units->addWidget(bold(QStringLiteral("Duration :")));
    m_monthly = new QPushButton(QStringLiteral("Monthly"), this);
    m_yearly = new QPushButton(QStringLiteral("Yearly"), this);
    for (QPushButton *b : {m_monthly, m_yearly})
        ui::TabStrip::styleTab(b, unitStyle());
    connect(m_monthly, &QPushButton::clicked, this, [this] { chooseUnit(QStringLiteral("Monthly")); });
    connect(m_yearly, &QPushButton::clicked, this, [this] { chooseUnit(QStringLiteral("Yearly")); });
    units->addWidget(m_monthly);
    units->addWidget(m_yearly);
    units->addStretch(1);
    v->addLayout(units);
    refresh();
}

// Worked out on each call and not stored, so it cannot fall behind a changed start date.
std::optional<QDate> TenureDialog::endDate() const
{
    if (!m_start)
        return std::nullopt;
    return addLeaseYears(*m_start, m_years);
}

// Makes the missing rows up to the given year, capped at the tenure; years already made are left
// alone, so repeated calls do no harm. Year 1 has no increment, which puts year y in grid row y -
// 2. With 5 years made, a tenure of 7 and a request for 9, it adds years 6 and 7 in grid rows 4
// and 5.
void TenureDialog::makeRows(int upToYear)
{
    const int last = std::min(upToYear, m_years);
    if (last <= m_made)
        return;
    // The stretch sits in the empty grid row after the last field. The next year is about to take
    // that row, so the stretch is removed first and set again below the new end.
    m_rows->setRowStretch(m_made - 1, 0);
    QWidget *rows = m_rows->parentWidget();
    for (int y = m_made + 1; y <= last; ++y) {
        auto *label = new QLabel(rowLabel(y), rows);
        auto *field = new QLineEdit(rows);
        field->setPlaceholderText(QStringLiteral("%"));
        field->setText(m_increments.value(y));
        field->setFixedWidth(120);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Cuts the text back to its leading decimal number. setText() raises textChanged again,
        // and that nested call stops when nothing is left to cut. The cursor is held within the
        // shorter text.
        connect(field, &QLineEdit::textChanged, field, [field](const QString &t) {
            const QString kept = leadingDecimal(t);
            if (kept != t) {
                const int cursor = std::min(field->cursorPosition(), int(kept.size()));
                field->setText(kept);
                field->setCursorPosition(cursor);
            }
        });
        field->installEventFilter(this); // a field near the end, focused by Tab, makes the next rows
        m_rows->addWidget(label, y - 2, 0);
        m_rows->addWidget(field, y - 2, 1);
        // Chains each field to the one before it, so Tab follows the years even across batches.
        // Year 2 has no field before it.
        if (y > 2)
            setTabOrder(m_fields.value(y - 1), field);
        m_fields.insert(y, field);
        m_labels.insert(y, label);
        // Qt does not show a child added to a parent that is already visible. Rows made before the
        // dialog appears are shown along with it.
        if (isVisible()) {
            label->show();
            field->show();
        }
    }
    m_made = last;
    m_rows->setRowStretch(m_made - 1, 1); // the rows stand at the top
}

// Watches the increment fields so that moving by Tab, which may not scroll far enough, also makes
// rows in time. The event is passed on, and the field still gets its focus.
bool TenureDialog::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            if (it.value() == obj && it.key() > m_made - kRowsAhead / 2)
                makeRows(m_made + kRowsAhead);
    }
    return QWidget::eventFilter(obj, e);
}

QString TenureDialog::rowLabel(int year) { return tenureOrdinal(year) + QStringLiteral(" Year"); }

// Makes the rows up to that year first, so a year far down the list can be asked for directly. A
// year outside 2 to the tenure gives null.
QLineEdit *TenureDialog::incrementField(int year)
{
    makeRows(year);
    return m_fields.value(year);
}

// Built from the tenure and not from the widgets, so it also lists years whose rows are not made
// yet.
QStringList TenureDialog::rowLabels() const
{
    QStringList out;
    for (int y = 2; y <= m_years; ++y)
        out << rowLabel(y);
    return out;
}

QString TenureDialog::startText() const
{
    return tenureDateText(m_start);
}

QString TenureDialog::endText() const
{
    return tenureDateText(endDate());
}

// Writes the start date, the end date and the unit to the widgets; each setter calls it after its
// change. Both dates share one look, because the end date depends on the start.
void TenureDialog::refresh()
{
    const ui::Look date = ui::Look().ink(m_start ? ui::Role::Ink : ui::Role::FaintInk).font(15);
    m_startLabel->setText(startText());
    ui::setLook(m_startLabel, date);
    m_endLabel->setText(endText());
    ui::setLook(m_endLabel, date);
    m_monthly->setChecked(m_unit == QLatin1String("Monthly"));
    m_yearly->setChecked(m_unit == QLatin1String("Yearly"));
}

void TenureDialog::setStartDate(const QDate &date)
{
    m_start = date;
    refresh();
}

// The picker opens on the chosen date, or on today if there is none. Closing it without a day
// keeps the date as it was.
void TenureDialog::pickStartDate()
{
    QPointer<TenureDialog> self(this);
    // A long tenure ends the picker earlier: the lease must end within the written years.
    ui::CalendarDateDialog::show(this, firstLeaseStart(), m_start.value_or(QDate::currentDate()), lastLeaseStart(m_years),
                                 [self](std::optional<QDate> day) {
                                     if (self && day)
                                         self->setStartDate(*day);
                                 });
}

void TenureDialog::chooseUnit(const QString &unit)
{
    m_unit = unit;
    refresh();
}

// Without a start date it shows a message and changes nothing. Otherwise it collects the values,
// closes the dialog and then calls back.
void TenureDialog::save()
{
    if (!m_start) {
        ui::SnackBar::showMessage(this, QStringLiteral("Please select a start date"), 4000);
        return;
    }
    // The rows made carry what was typed; a row never scrolled to, its text as given.
    QMap<int, QString> incs;
    // Builds a fresh map for years 2 to the tenure, empty texts included. Increments given for
    // later years drop out: a 3-year tenure hands over years 2 and 3 only, and a 1-year tenure an
    // empty map.
    for (int y = 2; y <= m_years; ++y) {
        const QLineEdit *field = m_fields.value(y);
        incs.insert(y, field ? field->text() : m_increments.value(y));
    }
    // The callback and its values are copied to locals, since finishing the dialog may destroy
    // this form. Nothing of the form may be read after finish().
    const OnSave onSave = m_onSave;
    const QDate start = *m_start;
    const QString unit = m_unit;
    QPointer<ui::SalesDialog> d = m_dialog;
    if (d)
        d->finish();
    if (onSave)
        onSave(start, incs, unit);
}

// Closes without calling back, so the caller's values stay as they were.
void TenureDialog::cancel()
{
    if (m_dialog)
        m_dialog->finish();
}

} // namespace orvane::paymentterms
