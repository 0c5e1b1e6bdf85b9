/*
 * Shared building blocks of the booking screens: a page frame with a title bar, texts, rules and
 * buttons in fixed styles, cards of label and value lines, and a contact dialog. A screen hands
 * its body to pageFrame(), which also makes sure the module's pictures are registered. CardLines
 * keeps a pool of LineRow widgets and binds a new list of lines to them, so a reused card keeps
 * its widgets. Controls of the caller are placed into those rows by label after the lines are set.
 */
#include "modules/bookings/BookingsWidgets.h"

#include "modules/bookings/BookingsLog.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Stands outside the namespace because Q_INIT_RESOURCE declares the generated init function in the
// scope where it is used. Inside orvane::bookings it would name a function that does not exist,
// and linking would fail.
static void initBookingsArt() { Q_INIT_RESOURCE(bookings); }

Q_LOGGING_CATEGORY(lcBookings, "orvane.bookings")

namespace orvane::bookings {

void ensureBookingsArt()
{
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // later calls cost a check. ui::ensureAssets() runs ahead of the module's own pictures.
    static const bool once = [] {
        ui::ensureAssets();
        initBookingsArt();
        return true;
    }();
    Q_UNUSED(once);
}

// Installs the layout on `screen`, so `screen` must not have one yet. The body takes the whole
// height left under the bar; with a null body only the bar is added. The bar is returned for
// callers that want to add to it.
ui::TitleBar *pageFrame(QWidget *screen, const QString &title, QWidget *body)
{
    ensureBookingsArt();
    auto *root = new QVBoxLayout(screen);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new ui::TitleBar(title, screen);
    bar->setObjectName(QStringLiteral("titleBar"));
    // `screen` is also the context object of the connection: it ends when the screen is destroyed,
    // so the captured pointer is not used after that.
    QObject::connect(bar, &ui::ViewerTitleBar::backClicked, screen, [screen] { ui::Navigator::instance().popPage(screen); });
    root->addWidget(bar);
    if (body)
        root->addWidget(body, 1);
    return bar;
}

QString pageTitle(const ProjectContext &context) { return ui::projectTowerTitle(context.projectName, context.towerName); }

QWidget *busyPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("busyPage"));
    auto *l = new QVBoxLayout(page);
    // Equal stretches above and below keep the figure in the middle at whatever height the page
    // gets.
    l->addStretch(1);
    l->addWidget(new ui::BusyAnimation(false, page), 0, Qt::AlignCenter);
    l->addStretch(1);
    return page;
}

ui::AppText *bookingText(const QString &text, qreal px, int weight, const QColor &colour, QWidget *parent, bool wrap,
                         Qt::Alignment align)
{
    ui::AppText::Style s;
    s.align = align;
    s.fontSize = px;
    s.weight = weight;
    s.color = colour;
    s.wrap = wrap;
    return new ui::AppText(text, s, parent);
}

QWidget *hLine(QWidget *parent, const QColor &colour)
{
    // Its colour painted, no style sheet of its own: the lists make one for
    // every row in view.
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
    // A plain child widget does not fill itself from its palette by default; without this the line
    // would stay invisible.
    line->setAutoFillBackground(true);
    return line;
}

QPushButton *blackBar(const QString &text, int height, QWidget *parent)
{
    return new ui::PrimaryButton(text, parent, {},
                                 ui::ButtonShape()
                                     .tall(height)
                                     .corners(-1)
                                     .pad(0, 14)
                                     .caption(ui::Theme::Size::Field, ui::Theme::Weight::Medium)
                                     .whenDisabled(ui::Role::MutedInk, ui::Role::OnPrimary));
}

QPushButton *outlineButton(const QString &text, ui::Role ink, QWidget *parent)
{
    return new ui::OutlinedButton(text, parent, {},
                                  ui::ButtonShape()
                                      .tall(0)
                                      .plainWidth()
                                      .clearFill()
                                      .corners(ui::Theme::Metric::SmallButtonRadius)
                                      .pad(4, 12)
                                      .caption(ui::Theme::Size::Small, ui::Theme::Weight::SemiBold)
                                      .pressed(ui::Role::PressedVeil)
                                      .inked(ink)
                                      .whenDisabled(std::nullopt, ui::Role::FaintInk, ui::Role::FaintInk));
}

// Builds the row from left to right: label column, dash, value, m_afterValue, a stretch,
// m_trailing. The texts start empty and are filled by setLine(), which may run many times on one
// row.
LineRow::LineRow(QWidget *parent, int labelWidth) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(8);
    auto *labels = new QVBoxLayout;
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    m_label = bookingText({}, 14, 600, Qt::black, this, true);
    m_note = bookingText({}, 11, 400, ui::Theme::color(ui::Role::SecondaryInk), this);
    labels->addWidget(m_label);
    labels->addWidget(m_note);
    auto *labelBox = new QWidget(this);
    labelBox->setLayout(labels);
    // The fixed width makes the dashes and values of rows stacked in one card line up, however
    // long their labels are. A long label wraps inside the column.
    labelBox->setFixedWidth(labelWidth);
    h->addWidget(labelBox, 0, Qt::AlignTop);
    h->addWidget(bookingText(QStringLiteral("-"), 14, 400, Qt::black, this), 0, Qt::AlignTop);
    m_value = bookingText({}, 14, 400, Qt::black, this, true);
    m_value->setObjectName(QStringLiteral("lineValue"));
    h->addWidget(m_value, 0, Qt::AlignTop);
    m_afterValue = new QHBoxLayout;
    m_afterValue->setSpacing(8);
    h->addLayout(m_afterValue);
    // The stretch takes the spare width, so controls in m_afterValue stay beside the value and
    // those in m_trailing go to the right end.
    h->addStretch(1);
    m_trailing = new QHBoxLayout;
    m_trailing->setSpacing(10);
    h->addLayout(m_trailing);
}

// Rows are reused, so each property is set in both directions: a row that showed a Red line goes
// back to black for a plain one. The accent is a single choice, so a Red line has weight 400 and a
// Bold one is black with weight 700.
void LineRow::setLine(const CardLine &line)
{
    m_label->setText(line.label);
    m_note->setText(line.note);
    // A hidden widget takes no room in the layout, so a line without a note is not taller than its
    // label.
    m_note->setVisible(!line.note.isEmpty());
    ui::AppText::Style s = m_value->style();
    s.color = line.accent == CardLine::Red ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black);
    s.weight = line.accent == CardLine::Bold ? 700 : 400;
    m_value->setStyle(s);
    m_value->setText(line.value);
}

QString LineRow::label() const { return m_label->fullText(); }
QString LineRow::value() const { return m_value->fullText(); }

CardLines::CardLines(QWidget *parent, int labelWidth) : QWidget(parent), m_labelWidth(labelWidth)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

// The pool grows when needed and does not shrink. After five lines, a list of three binds rows 0
// to 2 and hides rows 3 and 4, which keep their old texts. Row i shows line i, and m_rows is at
// least as long as m_lines; rowOf() depends on both.
void CardLines::setLines(const QList<CardLine> &lines)
{
    m_lines = lines;
    while (m_rows.size() < lines.size()) {
        auto *row = new LineRow(this, m_labelWidth);
        m_layout->addWidget(row);
        m_rows << row;
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const bool shown = i < lines.size();
        if (shown)
            m_rows[i]->setLine(lines.at(i));
        m_rows[i]->setVisible(shown);
    }
}

// Searches m_lines and not the rows, because a hidden row still holds the label of an earlier
// list. With duplicate labels the first line wins.
LineRow *CardLines::rowOf(const QString &label) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).label == label)
            return m_rows.at(i);
    return nullptr;
}

void CardLines::placeTrailing(QWidget *control, const QString &label, bool shown) { place(control, label, shown, false); }

void CardLines::placeAfterValue(QWidget *control, const QString &label, bool shown) { place(control, label, shown, true); }

// The control is first taken out of both layouts of each row, since it may stand in either one
// from an earlier call; removeWidget() does nothing where it is absent. setLines() does not move
// controls, so place them again after it, or they stay in a row that may now show another label.
void CardLines::place(QWidget *control, const QString &label, bool shown, bool afterValue)
{
    for (LineRow *row : std::as_const(m_rows)) {
        row->trailing()->removeWidget(control);
        row->afterValue()->removeWidget(control);
    }
    // Both a false `shown` and an unknown label end in a null row, and so in a hidden control.
    LineRow *row = shown ? rowOf(label) : nullptr;
    if (row) {
        if (afterValue)
            row->afterValue()->addWidget(control, 0, Qt::AlignTop);
        else
            row->trailing()->addWidget(control);
        control->show();
    } else {
        control->hide();
    }
}

QStringList CardLines::labels() const
{
    QStringList out;
    for (const CardLine &l : m_lines)
        out << l.label;
    return out;
}

// open() returns at once, so the caller gets the dialog while it is still on show and does not
// wait for an answer.
ContactDialog *ContactDialog::show(QWidget *context, const Lines &lines)
{
    auto *d = new ContactDialog(context, lines);
    d->open();
    return d;
}

// Stacks logo, rule, scrolling lines and the "Close" bar in a card of fixed width. The entries are
// kept in m_lines so that lines() can give them back.
ContactDialog::ContactDialog(QWidget *window, const Lines &lines) : ui::OverlayDialog(window, QSize(520, 420)), m_lines(lines)
{
    setObjectName(QStringLiteral("ContactDialog"));
    auto *outer = new QVBoxLayout(this);
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("contactCard"));
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("contactCard"), ui::CardFrame::Shape().corners(8).noBorder()));
    card->setFixedWidth(440);
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(0, 16, 0, 0);
    v->setSpacing(10);
    auto *logo = new QLabel(card);
    logo->setPixmap(ui::appLogo(70));
    logo->setAlignment(Qt::AlignCenter);
    v->addWidget(logo);
    v->addWidget(hLine(card));
    auto *area = new QScrollArea(card);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *inner = new QWidget(area);
    auto *il = new QVBoxLayout(inner);
    il->setContentsMargins(20, 0, 20, 0);
    // Both texts have stretch 1, so they share the width evenly, the left one aligned left and the
    // right one aligned right.
    for (const auto &line : lines) {
        auto *h = new QHBoxLayout;
        h->addWidget(bookingText(line.first, 15, 500, Qt::black, inner), 1);
        h->addWidget(bookingText(line.second, 15, 400, Qt::black, inner, false, Qt::AlignRight | Qt::AlignVCenter), 1);
        il->addLayout(h);
    }
    il->addStretch(1);
    area->setWidget(inner);
    // The minimum height grows by 30 per entry up to 200: three entries give 130, five give 190,
    // and six would give 220 but stop at 200. Longer lists scroll.
    area->setMinimumHeight(qMin(200, 40 + 30 * int(lines.size())));
    v->addWidget(area, 1);
    m_close = blackBar(QStringLiteral("Close"), 46, card);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(m_close);
    setCard(card);
}

// Presses the button by its caption. click() sends the same signal as a tap, so the dialog closes
// through accept(); another caption changes nothing and returns false.
bool ContactDialog::press(const QString &caption)
{
    if (caption != m_close->text())
        return false;
    m_close->click();
    return true;
}

} // namespace orvane::bookings
