/*
 * Builds the date dialog with its two views, and holds the text rules for typed dates. Both views
 * meet in one text field: a day picked on the month grid is written there, and typed digits are
 * regrouped there by the formatter. Either OK button parses that field and checks the bounds
 * before finish() closes the dialog and runs the callback, at most once. m_previousText mirrors
 * the field, so that the next edit can be told from a deletion. The constructor settles the bounds
 * and the initial day first, then builds the calendar view and the typed view, since
 * setShowCalendar() touches both.
 */
#include "ui/DatePicker.h"
#include "ui/Look.h"

#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::ui {

// ---- formatter and parser -------------------------------------------------------

DateAutoSlashFormatter::Value DateAutoSlashFormatter::formatEditUpdate(const Value &oldValue, const Value &newValue)
{
    // Regrouping after a deletion would undo it: removing the slash from "12/3" leaves "123",
    // which the code below would turn straight back into "12/3". Text that stands this way has not
    // been filtered, so parseTypedDate() makes its own checks.
    if (newValue.text.size() < oldValue.text.size())
        return newValue; // a deletion stands as it is
    QString digits;
    for (QChar c : newValue.text) {
        // Compared with ASCII '0' to '9' rather than QChar::isDigit(), which also accepts the
        // digits of other scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        if (digits.size() == 8)
            break;
    }
    QString out;
    // A slash is written just before the third and the fifth digit, so none trails: "12" stays
    // "12", "123" becomes "12/3" and "12345" becomes "12/34/5". Pasting "15-03-2024" into an empty
    // field gives the digits 15032024 and then "15/03/2024".
    for (int i = 0; i < digits.size(); ++i) {
        if (i == 2 || i == 4)
            out += QLatin1Char('/');
        out += digits.at(i);
    }
    out.truncate(10);
    return {out, int(out.size())};
}

// Needed before toInt(), which would also take a sign such as "+5". An empty part, as in a text
// with two slashes in a row, counts as not numeric.
static bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<QDate> parseTypedDate(const QString &text)
{
    if (text.size() != 10)
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
        return std::nullopt;
    // toInt() needs no failure check here: the parts are plain digits, and 10 characters less two
    // slashes leave at most 8 of them, which fits an int.
    const int day = parts[0].toInt(), month = parts[1].toInt(), year = parts[2].toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QDate date(year, month, day);
    // QDate refuses days a month does not have (31/04, 29/02 of a common year).
    if (!date.isValid() || date.day() != day || date.month() != month || date.year() != year)
        return std::nullopt;
    return date;
}

// The form parseTypedDate() reads back: 5 March 2024 becomes "05/03/2024", with the zeros that
// make up its 10 characters. Days written by the calendar pass through the same parser as typed
// ones.
static QString dmy(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

static constexpr int kCalendarHeight = 320;
static constexpr int kLeastCalendarHeight = 200; // six weeks of days still readable

// ---- dialog ---------------------------------------------------------------------

static QFont pixelFont(int px, int weight = 400)
{
    QFont f(appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}

AutoFormatDatePickerDialog::AutoFormatDatePickerDialog(QWidget *context, const QDateTime &firstDate,
                                                       const QDateTime &initialDate, const QDateTime &lastDate, Done done)
    : OverlayDialog(context, QSize(800, 600)), m_first(firstDate), m_last(lastDate), m_done(std::move(done))
{
    setObjectName(QStringLiteral("AutoFormatDatePicker"));
    setScrimAlpha(138);
    // The caller keeps the initial date within the bounds; make sure of it.
    QDate init = initialDate.date();
    // Without a usable initial date the dialog starts on today, which is then moved into the
    // bounds like a given date. With a first day of 10/03 and an initial date of 05/03, m_initial
    // becomes 10/03.
    if (!init.isValid())
        init = QDate::currentDate();
    if (firstAllowedDay().isValid() && init < firstAllowedDay())
        init = firstAllowedDay();
    if (lastAllowedDay().isValid() && init > lastAllowedDay())
        init = lastAllowedDay();
    // Has to be set before the views are built: buildCalendarView() selects this day and marks the
    // unavailable days of its month.
    m_initial = init;

    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("datePickerCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    setLook(m_card, CardFrame::look(QStringLiteral("datePickerCard"), CardShape().corners(16).noBorderRule()));
    m_card->setFixedWidth(360);
    m_card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCard(m_card);
    auto *cl = new QVBoxLayout(m_card);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    cl->setSizeConstraint(QLayout::SetFixedSize); // the card is as high as the view it shows
    m_calendarView = buildCalendarView();
    m_typedView = buildTypedView();
    // The builders return their views without a parent; from here the card owns them.
    m_calendarView->setParent(m_card);
    m_typedView->setParent(m_card);
    m_calendarView->setFixedWidth(360);
    m_typedView->setFixedWidth(360);
    cl->addWidget(m_calendarView);
    cl->addWidget(m_typedView);
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    // setText() does not emit textEdited, so onEdited() does not run and m_previousText has to be
    // set by hand. The field thus holds a valid date from the start, and OK in the calendar view
    // works without a day being picked.
    m_field->setText(dmy(m_initial));
    m_previousText = m_field->text();
    setShowCalendar(true);
    fitCard();
}

void AutoFormatDatePickerDialog::fitCard()
{
    // The month grid gives up height on a window too low for the whole card
    // (a scale factor of 2), so the header and the buttons stay in view.
    m_calendar->setFixedHeight(kCalendarHeight);
    // Measured with the grid at its full height, so a window that has grown gives the height back.
    // If the view wants 30 more than cardRoom() offers, the grid gets 320 - 30 = 290; if it wants
    // 150 more, 170 would be too low and the least height of 200 holds.
    const int over = m_calendarView->sizeHint().height() - cardRoom().height();
    if (over > 0)
        m_calendar->setFixedHeight(qMax(kLeastCalendarHeight, kCalendarHeight - over));
    // Each layout from the grid's box out, so the dialog's own least size
    // follows before it takes its window's geometry.
    for (QWidget *w = m_calendar->parentWidget(); w; w = w == this ? nullptr : w->parentWidget())
        if (w->layout())
            w->layout()->activate();
}

// The room for the card depends on the window, so the grid height is worked out again from the
// full height.
void AutoFormatDatePickerDialog::windowChanged() { fitCard(); }

QDate AutoFormatDatePickerDialog::firstAllowedDay() const
{
    // The bounds are days: a first bound later than midnight (now minus 24
    // hours, say) still lets its own day be chosen.
    return m_first.isValid() ? m_first.date() : QDate();
}

// An invalid QDate stands for "no bound on this side"; the callers test isValid() before they
// compare.
QDate AutoFormatDatePickerDialog::lastAllowedDay() const { return m_last.isValid() ? m_last.date() : QDate(); }

// Both bounds are inclusive, and a side without a bound lets every day through on that side.
bool AutoFormatDatePickerDialog::withinBounds(const QDate &day) const
{
    if (firstAllowedDay().isValid() && day < firstAllowedDay())
        return false;
    if (lastAllowedDay().isValid() && day > lastAllowedDay())
        return false;
    return true;
}

// Writes the headline and the switch button through text and button, which therefore must not be
// null. The band is returned without a parent and is adopted by the layout the caller adds it to.
QWidget *AutoFormatDatePickerDialog::header(const QString &iconName, const QString &tooltip, AppText **text, QToolButton **button)
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("datePickerHeader"));
    band->setAttribute(Qt::WA_StyledBackground);
    setLook(band, CardFrame::look(QStringLiteral("datePickerHeader"),
                                  CardShape().filled(Role::HeaderTint).noBorderRule().cornersEach(16, 16, 0, 0)));
    auto *lay = new QVBoxLayout(band);
    lay->setContentsMargins(24, 18, 14, 14);
    lay->setSpacing(10);
    auto *caption = new QLabel(QStringLiteral("SELECT DATE"), band);
    QFont cf = pixelFont(12, 500);
    cf.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    caption->setFont(cf);
    setLook(caption, Look().ink(Role::PrimaryDisabled).clear());
    lay->addWidget(caption);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    AppText::Style s;
    s.fontSize = 22;
    s.weight = 500;
    *text = new AppText(QString(), s, band);
    (*text)->setObjectName(QStringLiteral("datePickerHeadline"));
    row->addWidget(*text, 1);
    *button = iconButton(iconName, tooltip, 22, Theme::color(Role::PickerIcon), band);
    row->addWidget(*button);
    lay->addLayout(row);
    return band;
}

// Both views get the same two captions, which press() searches for. Object names and click
// handlers are left to the caller, because OK does different work in each view.
QWidget *AutoFormatDatePickerDialog::buttonRow(QPushButton **cancel, QPushButton **ok)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(12, 4, 12, 12);
    row->addStretch();
    auto mk = [&](const QString &text, Role ink) {
        auto *b = new QPushButton(text, w);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(pixelFont(14, 600));
        b->setFixedHeight(40);
        setLook(b, LinkButton::look(LinkButton::defaultShape().corners(4).pad(0, 14).hover(Role::HeaderTint), ink));
        row->addWidget(b);
        return b;
    };
    *cancel = mk(QStringLiteral("CANCEL"), Role::MutedInk);
    *ok = mk(QStringLiteral("OK"), Role::Primary);
    return w;
}

QWidget *AutoFormatDatePickerDialog::buildCalendarView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("calendarView"));
    auto *lay = new QVBoxLayout(view);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    QToolButton *sw = nullptr;
    lay->addWidget(header(QStringLiteral("edit"), QStringLiteral("Switch to input"), &m_calendarHeader, &sw));
    connect(sw, &QToolButton::clicked, this, [this] { setShowCalendar(false); });
    // Kept so that useCalendarOnly() can hide the switch later.
    m_calendarSwitch = sw;

    m_calendar = new QCalendarWidget(view);
    m_calendar->setObjectName(QStringLiteral("monthCalendar"));
    m_calendar->setFixedHeight(kCalendarHeight);
    // Fixed to English, like the headline in refreshCalendarHeader(), so month and day names agree
    // with it on a system set to another language.
    m_calendar->setLocale(QLocale(QLocale::English));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setGridVisible(false);
    m_calendar->setFont(pixelFont(14));
    // With these limits the grid refuses a selection outside the bounds. The bounds check in
    // onCalendarOk() is still needed, because the field may hold a typed date.
    if (firstAllowedDay().isValid())
        m_calendar->setMinimumDate(firstAllowedDay());
    if (lastAllowedDay().isValid())
        m_calendar->setMaximumDate(lastAllowedDay());
    // Selected before selectionChanged is connected below: that handler writes to m_field, which
    // buildTypedView() has not created yet at this point.
    m_calendar->setSelectedDate(m_initial);
    // Digits typed on the grid would open Qt's own month-first date editor
    // (with its markup shown as text); the typed view is where dates are typed.
    m_calendar->setDateEditEnabled(false);
    // Our own month arrows instead of the platform's.
    if (auto *prev = m_calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"))) {
        // The button is found by an object name internal to QCalendarWidget. If the lookup finds
        // nothing, Qt's own arrow simply stays.
        prev->setIcon(icon(QStringLiteral("chevron-left"), Qt::black));
        prev->setIconSize(QSize(18, 18));
        prev->setToolTip(QStringLiteral("Previous month"));
    }
    if (auto *next = m_calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"))) {
        next->setIcon(icon(QStringLiteral("chevron-right"), Qt::black));
        next->setIconSize(QSize(18, 18));
        next->setToolTip(QStringLiteral("Next month"));
    }
    QTextCharFormat weekend;
    weekend.setForeground(Theme::color(Role::PrimaryPressed));
    // Formats set for a single date win over weekday formats, so a Saturday outside the bounds
    // still gets the colour from markUnavailableDays().
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    QTextCharFormat head;
    head.setForeground(Theme::color(Role::MutedInk));
    head.setFontWeight(QFont::DemiBold);
    m_calendar->setHeaderTextFormat(head);
    // Days the bounds leave out are drawn as unavailable (the calendar itself
    // only refuses them), on every month page shown.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) { markUnavailableDays(year, month); });
    // currentPageChanged comes only when the page changes, so the opening month is marked by hand.
    markUnavailableDays(m_initial.year(), m_initial.month());
    // A light look whose primary colour is black: the chosen day white on black.
    const QString selectionFill = QStringLiteral("selection-background-color");
    const QString selectionInk = QStringLiteral("selection-color");
    setLook(m_calendar,
            {Look(QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar")).fill(Role::Surface),
             Look(QStringLiteral("QCalendarWidget QToolButton"))
                 .ink(Role::Ink).clear().noBorder().weight(Theme::Weight::SemiBold).padding(4, 8)
                 .on(QStringLiteral(":hover"), Look().fill(Role::HeaderTint).radius(4))
                 .on(QStringLiteral("::menu-indicator"), Look().set(QStringLiteral("image"), QStringLiteral("none"))),
             Look(QStringLiteral("QCalendarWidget QSpinBox"))
                 .noBorder().fill(Role::Surface).set(selectionFill, Role::Primary).set(selectionInk, Role::OnPrimary),
             Look(QStringLiteral("QCalendarWidget QAbstractItemView"))
                 .fill(Role::Surface).ink(Role::Ink).set(selectionFill, Role::Primary).set(selectionInk, Role::OnPrimary)
                 .set(QStringLiteral("outline"), QStringLiteral("0"))
                 .on(QStringLiteral(":disabled"), Look().ink(Role::SoftOutline))});
    // Picking a day (a click, or the arrow keys moving the selection) writes
    // it into the typed text, and the header shows it.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        // Setting the text from code does not reach onEdited(), so m_previousText is updated here
        // as well. With a stale value, the next keystroke would be compared with the wrong length
        // and could be taken for a deletion.
        const QString t = dmy(m_calendar->selectedDate());
        m_field->setText(t);
        m_previousText = t;
        refreshCalendarHeader();
    });
    // Sent on Enter and on a double click. The selection has been written to the field by then, so
    // onCalendarOk() reads the day just chosen.
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { onCalendarOk(); });
    auto *calBox = new QWidget(view);
    auto *cb = new QVBoxLayout(calBox);
    cb->setContentsMargins(12, 8, 12, 0);
    cb->addWidget(m_calendar);
    lay->addWidget(calBox);
    QPushButton *cancel = nullptr, *ok = nullptr;
    lay->addWidget(buttonRow(&cancel, &ok));
    cancel->setObjectName(QStringLiteral("calendarCancel"));
    ok->setObjectName(QStringLiteral("calendarOk"));
    connect(cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    connect(ok, &QPushButton::clicked, this, &AutoFormatDatePickerDialog::onCalendarOk);
    return view;
}

void AutoFormatDatePickerDialog::markUnavailableDays(int year, int month)
{
    QTextCharFormat unavailable;
    unavailable.setForeground(Theme::color(Role::SoftOutline));
    // A page shows a few days of the months before and after.
    const QDate first = QDate(year, month, 1).addDays(-7);
    // The grid shows six weeks, 42 days; the shortest month has 28, so 14 days after the month's
    // end are enough. For March 2024 the loop runs from 23 February to 15 April. Marks are not
    // removed again, which fits because the bounds do not change after construction.
    const QDate last = QDate(year, month, 1).addMonths(1).addDays(14);
    for (QDate day = first; day <= last; day = day.addDays(1))
        if (!withinBounds(day))
            m_calendar->setDateTextFormat(day, unavailable);
}

QWidget *AutoFormatDatePickerDialog::buildTypedView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("typedView"));
    auto *lay = new QVBoxLayout(view);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    QToolButton *sw = nullptr;
    lay->addWidget(header(QStringLiteral("calendar"), QStringLiteral("Switch to calendar"), &m_typedHeader, &sw));
    connect(sw, &QToolButton::clicked, this, [this] { setShowCalendar(true); });

    auto *body = new QWidget(view);
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(24, 20, 24, 8);
    bl->setSpacing(4);
    auto *label = new QLabel(QStringLiteral("Date"), body);
    label->setObjectName(QStringLiteral("dateFieldLabel"));
    label->setFont(pixelFont(12, 500));
    setLook(label, Look().ink(Role::CaptionInk));
    bl->addWidget(label);
    m_field = new QLineEdit(body);
    m_field->setObjectName(QStringLiteral("dateField"));
    m_field->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    // These hints only steer an on-screen keyboard. Letters and overlong text can still arrive
    // from a real keyboard or a paste, and onEdited() deals with them.
    m_field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferNumbers);
    m_field->setFont(pixelFont(16));
    m_field->setMinimumHeight(46);
    bl->addWidget(m_field);
    m_errorLabel = new QLabel(body);
    m_errorLabel->setObjectName(QStringLiteral("dateError"));
    m_errorLabel->setFont(pixelFont(12));
    setLook(m_errorLabel, Look().ink(Role::Danger));
    m_errorLabel->setWordWrap(true);
    // Keeps a line's height free while there is no error, so a short message does not make the
    // card grow.
    m_errorLabel->setMinimumHeight(18);
    bl->addWidget(m_errorLabel);
    lay->addWidget(body);
    // textEdited rather than textChanged: it reports the user's edits and not the text the
    // calendar sets.
    connect(m_field, &QLineEdit::textEdited, this, &AutoFormatDatePickerDialog::onEdited);
    connect(m_field, &QLineEdit::returnPressed, this, &AutoFormatDatePickerDialog::validateTyped);

    QPushButton *cancel = nullptr, *ok = nullptr;
    lay->addWidget(buttonRow(&cancel, &ok));
    cancel->setObjectName(QStringLiteral("typedCancel"));
    ok->setObjectName(QStringLiteral("typedOk"));
    connect(cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    connect(ok, &QPushButton::clicked, this, &AutoFormatDatePickerDialog::validateTyped);
    // Gives the field its first border and the headline its placeholder text. It uses m_field,
    // m_errorLabel and m_typedHeader, so it has to come after all three are created.
    setError(QString());
    return view;
}

// Runs after the field has already changed, which is why the text before the edit has to come from
// m_previousText. Typing 1 after "12/03" arrives as "12/031" and is shown as "12/03/1".
void AutoFormatDatePickerDialog::onEdited(const QString &text)
{
    const DateAutoSlashFormatter::Value out =
        DateAutoSlashFormatter::formatEditUpdate({m_previousText, int(m_previousText.size())}, {text, m_field->cursorPosition()});
    QString shown = out.text.left(10);
    // When the formatter changes nothing, the field is left alone and the cursor stays where the
    // user put it, for example after a deletion in the middle.
    if (shown != text) {
        const QSignalBlocker block(m_field);
        m_field->setText(shown);
        // After setText(), because that call moves the cursor itself.
        m_field->setCursorPosition(qMin(out.cursor, int(shown.size())));
    }
    m_previousText = shown;
    // The first edit after a failed OK clears the message. The test spares the field a new style
    // on each keystroke.
    if (!m_errorText.isEmpty())
        setError(QString());
}

// Keeps the stored text, the label and the field's border in step; an empty text means no error.
// Change the error through here and not through m_errorText alone.
void AutoFormatDatePickerDialog::setError(const QString &text)
{
    m_errorText = text;
    m_errorLabel->setText(text);
    const bool fails = !text.isEmpty();
    setLook(m_field, Look(QStringLiteral("QLineEdit#dateField"))
                         .border(fails ? 2 : 1, fails ? Role::Danger : Role::Outline)
                         .radius(Theme::Metric::FieldRadius)
                         .padding(0, 12)
                         .fill(Role::Surface)
                         .on(QStringLiteral(":focus"), Look().border(2, fails ? Role::Danger : Role::Primary)));
    refreshTypedHeader();
}

// 15 March 2024 reads "Fri, 15 Mar 2024". Called by hand wherever the grid's signals are blocked.
void AutoFormatDatePickerDialog::refreshCalendarHeader()
{
    if (m_calendarHeader && m_calendar)
        m_calendarHeader->setText(
            QLocale(QLocale::English).toString(m_calendar->selectedDate(), QStringLiteral("ddd, dd MMM yyyy")));
}

// Runs on a switch to the typed view and from setError(), so the headline shows the field's text
// as it was at that moment.
void AutoFormatDatePickerDialog::refreshTypedHeader()
{
    if (m_typedHeader && m_field)
        m_typedHeader->setText(m_field->text().isEmpty() ? QStringLiteral("dd/mm/yyyy") : m_field->text());
}

void AutoFormatDatePickerDialog::setShowCalendar(bool calendar)
{
    // headerText(), press() and keyPressEvent() choose the view by this flag.
    m_showCalendar = calendar;
    if (calendar) {
        // The calendar opens on the initial date; the typed text stays as it is.
        m_calendar->blockSignals(true);
        // With signals on, selectionChanged would write the initial date over the typed text. The
        // page change is silent too, which costs nothing: the initial month was marked when the
        // view was built, and those marks stay.
        m_calendar->setSelectedDate(m_initial);
        // Selecting the day again may leave another month on screen if the user had paged away, so
        // the page is set explicitly.
        m_calendar->setCurrentPage(m_initial.year(), m_initial.month());
        m_calendar->blockSignals(false);
        refreshCalendarHeader();
        // Hidden before the other view is shown, so the card, which follows its content's size,
        // does not have to hold both at once.
        m_typedView->hide();
        m_calendarView->show();
        // The keys go to the month grid at once: the arrows move the day,
        // Enter takes it.
        m_calendar->setFocus(Qt::OtherFocusReason);
    } else {
        refreshTypedHeader();
        m_calendarView->hide();
        m_typedView->show();
        m_field->setFocus(Qt::OtherFocusReason);
        m_field->setCursorPosition(int(m_field->text().size()));
    }
}

QString AutoFormatDatePickerDialog::typedText() const { return m_field->text(); }

QString AutoFormatDatePickerDialog::headerText() const
{
    return m_showCalendar ? m_calendarHeader->fullText() : m_typedHeader->fullText();
}

// Takes the day from the field, not from the grid. With an initial date of 10/06/2024, typing
// 15/06/2024, switching to the calendar and pressing OK returns 15/06/2024, although the grid has
// gone back to the 10th.
void AutoFormatDatePickerDialog::onCalendarOk()
{
    const std::optional<QDate> typed = parseTypedDate(m_field->text());
    if (!typed) {
        // An empty or half-typed field is no error in this view: the initial date is returned,
        // which the constructor has already put within the bounds.
        finish(m_initial);
        return;
    }
    if (!withinBounds(*typed)) {
        // Never hand back a day outside the bounds: say why, where it was typed.
        setShowCalendar(false);
        setError(QStringLiteral("Date must be between ") + dmy(m_first.date()) + QStringLiteral(" and ") + dmy(m_last.date()));
        return;
    }
    finish(*typed);
}

// Stricter than onCalendarOk(): text that is no date keeps the dialog open with a message instead
// of falling back to the initial date. The format is checked first, since the bounds can only be
// compared with a real day.
void AutoFormatDatePickerDialog::validateTyped()
{
    const std::optional<QDate> typed = parseTypedDate(m_field->text());
    if (!typed) {
        setError(QStringLiteral("Enter a valid date (dd/mm/yyyy)"));
        return;
    }
    if (!withinBounds(*typed)) {
        setError(QStringLiteral("Date must be between ") + dmy(m_first.date()) + QStringLiteral(" and ") + dmy(m_last.date()));
        return;
    }
    finish(*typed);
}

bool AutoFormatDatePickerDialog::press(const QString &caption)
{
    // Both views exist the whole time and share their captions, so the search is limited to the
    // one on screen; otherwise the hidden view's button could be clicked.
    QWidget *view = m_showCalendar ? m_calendarView : m_typedView;
    for (QPushButton *b : view->findChildren<QPushButton *>()) {
        if (b->text() == caption) {
            b->click();
            return true;
        }
    }
    return false;
}

// The one way out for OK, CANCEL, Enter and Escape; an empty result means cancelled. Further calls
// do nothing.
void AutoFormatDatePickerDialog::finish(std::optional<QDate> result)
{
    if (m_finished)
        return;
    // Set before close(), which leads to closeEvent(): that would otherwise report a cancel ahead
    // of the real result.
    m_finished = true;
    // Moved into a local so that the callback runs after the dialog has closed and no member is
    // read from then on. The callback may therefore open another dialog.
    Done done = std::move(m_done);
    hide();
    close();
    if (done)
        done(result);
}

// Relies on the switch and both views, so a subclass can call it once this class's constructor has
// run.
void AutoFormatDatePickerDialog::useCalendarOnly()
{
    m_calendarOnly = true;
    m_calendarSwitch->hide();
    setShowCalendar(true);
}

void AutoFormatDatePickerDialog::outsideTapped()
{
    // In the dialog with both views a tap outside is ignored, so a half-typed date is not lost by
    // accident.
    if (m_calendarOnly)
        finish(std::nullopt);
}

void AutoFormatDatePickerDialog::keyPressEvent(QKeyEvent *e)
{
    // reject() is overridden to do nothing, so the cancel key has to be turned into finish() here.
    if (e->matches(QKeySequence::Cancel)) {
        finish(std::nullopt); // as "CANCEL"
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_showCalendar)
        return; // Enter in the calendar picks a day (activated), nothing more
    OverlayDialog::keyPressEvent(e);
}

void AutoFormatDatePickerDialog::closeEvent(QCloseEvent *e)
{
    // Closed from outside (the window goes away): the same as "CANCEL".
    if (!m_finished) {
        // Set before the callback runs, so a callback that leads back into finish() or
        // closeEvent() does not report a second time.
        m_finished = true;
        Done done = std::move(m_done);
        if (done)
            done(std::nullopt);
    }
    e->accept();
}

// After this neither finish() nor closeEvent() calls back. finish() then also returns before
// hide() and close(), so the dialog's own buttons no longer close it.
void AutoFormatDatePickerDialog::dropCallbacks()
{
    m_finished = true;
    m_done = {};
}

AutoFormatDatePickerDialog *showAutoFormatDatePicker(QWidget *context, const QDateTime &firstDate, const QDateTime &initialDate,
                                                     const QDateTime &lastDate, AutoFormatDatePickerDialog::Done done)
{
    auto *d = new AutoFormatDatePickerDialog(context, firstDate, initialDate, lastDate, std::move(done));
    d->open();
    return d;
}

// Midnight is only a filler, because the bounds and the initial date are compared by day. An
// invalid QDate stays invalid as a QDateTime: as a bound it sets no limit, as the initial date it
// means today.
AutoFormatDatePickerDialog *showAutoFormatDatePicker(QWidget *context, const QDate &firstDate, const QDate &initialDate,
                                                     const QDate &lastDate, AutoFormatDatePickerDialog::Done done)
{
    return showAutoFormatDatePicker(context, QDateTime(firstDate, QTime(0, 0)), QDateTime(initialDate, QTime(0, 0)),
                                    QDateTime(lastDate, QTime(0, 0)), std::move(done));
}

} // namespace orvane::ui
