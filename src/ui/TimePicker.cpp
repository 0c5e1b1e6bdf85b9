/*
 * Builds a card for choosing a time on a 12-hour clock and hands the result to a callback once.
 * The two number fields and the AM/PM flag are the state: time() joins them into a 24-hour time,
 * and refresh() shows it in the headline and the buttons after a change. OK, CANCEL, Escape and a
 * tap outside lead to finish(), while a close from elsewhere is answered in closeEvent(). Both
 * check and set the same finished flag, which keeps the callback from running twice.
 */
#include "ui/TimePicker.h"
#include "ui/Look.h"

#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {
// Minutes always in two digits ("05").
class TwoDigitSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Pads to width 2 in base 10 with zeros, so 5 reads "05" and 42 stays "42".
    QString textFromValue(int value) const override { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
};

QFont timeFont(int px, int weight)
{
    QFont f(appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}
} // namespace

QString TimePicker::timeOfDayText(const QTime &time)
{
    if (!time.isValid())
        return QString();
    // Hours 0 and 12 both leave 0 and are written as 12: 0:30 gives "12:30 AM", 12:30 gives "12:30
    // PM" and 13:07 gives "1:07 PM".
    const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

TimePicker *TimePicker::show(QWidget *context, const QTime &initial, Done done)
{
    auto *d = new TimePicker(context, initial, std::move(done));
    d->open();
    return d;
}

// Builds the card from top to bottom: header, fields with AM and PM, then the two actions. The
// starting time is set only after all of them exist, because setting it refreshes the headline and
// both buttons.
TimePicker::TimePicker(QWidget *context, const QTime &initial, Done done) : OverlayDialog(context), m_done(std::move(done))
{
    setObjectName(QStringLiteral("TimePicker"));

    auto *outer = new QVBoxLayout(this);
    setScrimAlpha(138);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("timePickerCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setFixedWidth(320);
    m_card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLook(m_card, {CardFrame::look(QStringLiteral("timePickerCard"), CardShape().corners(16).noBorderRule()),
                     CardFrame::look(QStringLiteral("timePickerHeader"),
                                     CardShape().filled(Role::HeaderTint).noBorderRule().cornersEach(16, 16, 0, 0)),
                     Look(QStringLiteral("QSpinBox"))
                         .border(1, Role::Outline)
                         .radius(8)
                         .padding(4, 8)
                         .fill(Role::Surface)
                         .ink(Role::Ink)
                         .on(QStringLiteral(":focus"), Look().border(1.5, Role::Primary))});
    auto *cl = new QVBoxLayout(m_card);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);

    auto *band = new QWidget(m_card);
    band->setObjectName(QStringLiteral("timePickerHeader"));
    band->setAttribute(Qt::WA_StyledBackground);
    auto *bl = new QVBoxLayout(band);
    bl->setContentsMargins(24, 18, 24, 14);
    bl->setSpacing(10);
    auto *caption = new QLabel(QStringLiteral("SELECT TIME"), band);
    QFont cf = timeFont(12, 500);
    cf.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    caption->setFont(cf);
    setLook(caption, Look().ink(Role::PrimaryDisabled).clear());
    bl->addWidget(caption);
    AppText::Style hs;
    hs.fontSize = 22;
    hs.weight = 500;
    m_headline = new AppText(QString(), hs, band);
    m_headline->setObjectName(QStringLiteral("timePickerHeadline"));
    bl->addWidget(m_headline);
    cl->addWidget(band);

    auto *body = new QWidget(m_card);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(24, 12, 24, 4);
    row->setSpacing(8);
    m_hour = new QSpinBox(body);
    m_hour->setObjectName(QStringLiteral("hourField"));
    m_hour->setAccessibleName(QStringLiteral("Hour"));
    m_hour->setRange(1, 12);
    // Stepping up from 12 goes on to 1, and down from 1 to 12. The AM/PM flag is separate and does
    // not change with it.
    m_hour->setWrapping(true);
    m_minute = new TwoDigitSpinBox(body);
    m_minute->setObjectName(QStringLiteral("minuteField"));
    m_minute->setAccessibleName(QStringLiteral("Minute"));
    m_minute->setRange(0, 59);
    m_minute->setWrapping(true);
    // A field with its own up and down arrows (and the keys, the wheel, typing).
    auto column = [this, body](QSpinBox *box, const QString &name) {
        box->setFont(timeFont(30, 500));
        box->setAlignment(Qt::AlignCenter);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setFixedSize(84, 60);
        // Connected after the ranges are set. Setting the hour range to 1-12 moves the field from
        // its initial 0 to 1 and emits valueChanged, and refresh() would then use AM and PM
        // buttons that do not exist yet.
        connect(box, &QSpinBox::valueChanged, this, [this] { refresh(); });
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        QToolButton *up = iconButton(QStringLiteral("chevron-up"), name + QStringLiteral(" up"), 22, Qt::black, body);
        QToolButton *down = iconButton(QStringLiteral("chevron-down"), name + QStringLiteral(" down"), 22, Qt::black, body);
        // Holding an arrow down emits clicked repeatedly, so the field keeps stepping until the
        // arrow is released.
        up->setAutoRepeat(true);
        down->setAutoRepeat(true);
        connect(up, &QToolButton::clicked, box, &QSpinBox::stepUp);
        connect(down, &QToolButton::clicked, box, &QSpinBox::stepDown);
        col->addWidget(up, 0, Qt::AlignHCenter);
        col->addWidget(box);
        col->addWidget(down, 0, Qt::AlignHCenter);
        return col;
    };
    auto *colon = new QLabel(QStringLiteral(":"), body);
    colon->setFont(timeFont(30, 500));
    row->addLayout(column(m_hour, QStringLiteral("Hour")));
    row->addWidget(colon);
    row->addLayout(column(m_minute, QStringLiteral("Minute")));
    row->addSpacing(8);
    auto *periods = new QVBoxLayout;
    periods->setSpacing(6);
    periods->addStretch();
    m_am = new QPushButton(QStringLiteral("AM"), body);
    m_pmButton = new QPushButton(QStringLiteral("PM"), body);
    for (QPushButton *b : {m_am, m_pmButton}) {
        b->setObjectName(QStringLiteral("dayPeriod"));
        // The two buttons are not in an exclusive group. A click on the one already chosen would
        // uncheck it, but setPm() calls refresh(), which sets both from m_pm again.
        b->setCheckable(true);
        // A click leaves the focus in the time field, where Enter is "OK";
        // Tab reaches them (Enter or Space then picks the one reached).
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(timeFont(14, 600));
        // Outlined, black while it is the chosen half of the day.
        setLook(b, OutlinedButton::look(ButtonShape().corners(6).pad(4, 10).inked(Role::Ink).outlined(Role::Primary)
                                            .whenChecked(Role::Primary, Role::OnPrimary),
                                        Role::Surface));
        periods->addWidget(b);
    }
    periods->addStretch();
    connect(m_am, &QPushButton::clicked, this, [this] { setPm(false); });
    connect(m_pmButton, &QPushButton::clicked, this, [this] { setPm(true); });
    row->addLayout(periods);
    row->addStretch();
    cl->addWidget(body);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 12);
    buttons->addStretch();
    for (const auto &[text, ink] : {std::pair{QStringLiteral("CANCEL"), Role::MutedInk}, std::pair{QStringLiteral("OK"), Role::Primary}}) {
        auto *b = new QPushButton(text, m_card);
        b->setObjectName(QStringLiteral("timeAction"));
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(timeFont(14, 600));
        b->setFixedHeight(40);
        setLook(b, LinkButton::look(LinkButton::defaultShape().corners(4).pad(0, 14).hover(Role::HeaderTint), ink));
        buttons->addWidget(b);
        // The caption decides the role, so renaming "OK" in the list above without changing it
        // here would turn the button into a second cancel.
        if (text == QLatin1String("OK")) {
            connect(b, &QPushButton::clicked, this, [this] { finish(time()); });
            setConfirmButton(b);
        } else {
            connect(b, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
        }
    }
    cl->addLayout(buttons);
    outer->addWidget(m_card, 0, Qt::AlignCenter);

    // An invalid starting time opens on the current time here; setTime() by itself would fall back
    // to midnight.
    setTime(initial.isValid() ? initial : QTime::currentTime());
    m_hour->setFocus();
}

QTime TimePicker::time() const
{
    // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
    // and 1 PM gives 13.
    const int hour = m_hour->value() % 12 + (m_pm ? 12 : 0);
    return QTime(hour, m_minute->value());
}

void TimePicker::setTime(const QTime &t)
{
    const QTime time = t.isValid() ? t : QTime(0, 0);
    m_pm = time.hour() >= 12;
    // With the signals blocked, refresh() runs once at the end rather than in between, when the
    // new hour would stand beside the old minute.
    const QSignalBlocker bh(m_hour), bm(m_minute);
    m_hour->setValue(time.hour() % 12 == 0 ? 12 : time.hour() % 12);
    m_minute->setValue(time.minute());
    refresh();
}

void TimePicker::setPm(bool pm)
{
    m_pm = pm;
    refresh();
}

void TimePicker::refresh()
{
    m_am->setChecked(!m_pm);
    m_pmButton->setChecked(m_pm);
    m_headline->setText(timeOfDayText(time()));
}

QString TimePicker::headlineText() const { return m_headline->fullText(); }

bool TimePicker::press(const QString &caption)
{
    // Matches the exact caption among the card's push buttons and clicks the first one found. The
    // arrows are tool buttons and are not searched. An unknown caption returns false and changes
    // nothing.
    for (QPushButton *b : m_card->findChildren<QPushButton *>()) {
        if (b->text() == caption) {
            b->click();
            return true;
        }
    }
    return false;
}

// The common end of the dialog: a time means OK, an empty result means cancel. Calls after the
// first do nothing.
void TimePicker::finish(std::optional<QTime> result)
{
    if (m_finished)
        return;
    // Set before close(), because closing runs closeEvent(), which would otherwise report a cancel
    // ahead of the real result.
    m_finished = true;
    // The callback is moved to a local and called last, after the dialog is hidden and closed. No
    // member is used after it, so it may open another dialog or dispose of this one.
    Done done = std::move(m_done);
    hide();
    close();
    if (done)
        done(result);
}

void TimePicker::reject() { finish(std::nullopt); }

void TimePicker::keyPressEvent(QKeyEvent *e)
{
    OverlayDialog::keyPressEvent(e); // Enter: "OK"; Escape: as a tap outside
}

void TimePicker::closeEvent(QCloseEvent *e)
{
    // Closed from outside (the window goes away): the same as "CANCEL".
    if (!m_finished) {
        // The flag is set before the callback here too, so a callback that leads back into
        // finish() finds the work done.
        m_finished = true;
        Done done = std::move(m_done);
        if (done)
            done(std::nullopt);
    }
    e->accept();
}

void TimePicker::outsideTapped()
{
    finish(std::nullopt);
}

void TimePicker::dropCallbacks()
{
    // The flag makes finish() and closeEvent() skip the callback from now on, and emptying m_done
    // releases whatever it had captured.
    m_finished = true;
    m_done = {};
}

} // namespace orvane::ui
