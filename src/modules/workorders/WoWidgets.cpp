/*
 * Builds the shared widgets of the work-order screens, so that fields, buttons and dividers look
 * alike. Most functions create a widget under the given parent and style it by colour role through
 * ui::Look or ui::ButtonShape rather than with fixed colours. TapField and WoStepIndicator do part
 * of their own painting, with pixel positions that must fit the paddings and heights set in their
 * constructors. The last function hands date picking to the calendar dialog and reports through a
 * callback.
 */
#include "WoWidgets.h"

#include "ui/CalendarDateDialog.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QUrl>

Q_LOGGING_CATEGORY(lcWorkOrders, "orvane.workorders")

namespace orvane::workorders {

QLabel *woHeading(const QString &text, int size, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = 700;
    s.align = Qt::AlignCenter;
    return new ui::AppText(text, s, parent);
}

void woWhite(QScrollArea *scroll)
{
    // Style sheets are in use around these screens, so the colour comes from a rule, not the palette.
    QWidget *viewport = scroll->viewport();
    // The rule is tied to an object name so that it colours this widget alone and does not spread
    // to the children. Any name the viewport had is replaced.
    viewport->setObjectName(QStringLiteral("woScrollViewport"));
    ui::setLook(viewport, ui::Look(QStringLiteral("#woScrollViewport")).fill(ui::Role::Surface));
    // Without a content widget only the viewport is coloured, hence the call after setWidget(). A
    // name the content already has is kept, since other rules or lookups may rely on it, and the
    // selector is built from it.
    if (QWidget *content = scroll->widget()) {
        if (content->objectName().isEmpty())
            content->setObjectName(QStringLiteral("woScrollContent"));
        // A plain QWidget subclass does not paint a style sheet background unless this attribute
        // is set.
        content->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(content, ui::Look(QLatin1Char('#') + content->objectName()).fill(ui::Role::Surface));
    }
}

QWidget *woDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(ui::Role::WorkOrderDivider).noBorder());
    return line;
}

// The row takes over `field` as its child, so the field is deleted with it. The label has a fixed
// width and wraps, which keeps the fields of stacked rows aligned, and the field takes all the
// remaining width.
QWidget *woFormRow(const QString &label, QWidget *field, QWidget *parent, int labelWidth)
{
    auto *row = new QWidget(parent);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 6, 0, 6);
    lay->setSpacing(12);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.weight = 600;
    s.wrap = true;
    auto *text = new ui::AppText(label, s, row);
    text->setFixedWidth(labelWidth);
    lay->addWidget(text, 0, Qt::AlignVCenter);
    field->setParent(row);
    lay->addWidget(field, 1);
    return row;
}

ui::Look woFieldLook(const QString &type, int radius)
{
    return ui::Look(type).border(1, ui::Role::Outline).radius(radius);
}

ui::Look woFocusLook() { return ui::Look().border(1.5, ui::Role::Primary); }

QPushButton *woOutlinedButton(const QString &text, QWidget *parent, int radius, int padV, int padH, qreal px)
{
    return new ui::OutlinedButton(text, parent, {},
                                  ui::ButtonShape()
                                      .tall(0)
                                      .plainWidth()
                                      .corners(radius)
                                      .pad(padV, padH)
                                      .caption(px, ui::Theme::Weight::Bold)
                                      .hover(ui::Role::Tint)
                                      .whenDisabled(std::nullopt, ui::Role::Primary, ui::Role::Primary));
}

TapField::TapField(const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    // Typing cannot change the text; it is set by code, usually once a picker has answered.
    setReadOnly(true);
    setPlaceholderText(hint);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(42);
    // The 34 px of right padding keep the text clear of the arrow, which paintEvent() starts 30 px
    // from the right edge. Change the two together.
    ui::setLook(this, woFieldLook(QStringLiteral("QLineEdit"), 6)
                          .padding(6, 34, 6, 10)
                          .fill(ui::Role::Surface)
                          .font(ui::Theme::Size::Medium)
                          .on(QStringLiteral(":focus"), woFocusLook()));
    // Once a value is set the placeholder is no longer shown, so the hint is kept as the name for
    // assistive tools.
    setAccessibleName(hint);
}

void TapField::setArrowShown(bool shown)
{
    // Affects painting only: the right padding stays reserved when the arrow is hidden.
    m_arrow = shown;
    update();
}

void TapField::mousePressEvent(QMouseEvent *e)
{
    // The base class handles the press first, so focus and cursor are settled before a slot opens
    // something. The signal comes last, and nothing here touches the field after the slots have
    // run.
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        Q_EMIT tapped();
}

void TapField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        // Gives keyboard users the same action as a tap. The base class is skipped, so the key
        // stays accepted and does not travel on to a parent, where Enter could press a dialog's
        // default button.
        Q_EMIT tapped();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TapField::paintEvent(QPaintEvent *e)
{
    // The field is painted first, so the arrow lies on top. In a field 300 wide and 42 high the 22
    // px icon is drawn at x 270, y 10, leaving 8 px at its right.
    QLineEdit::paintEvent(e);
    if (!m_arrow)
        return;
    QPainter p(this);
    const QPixmap arrow = ui::iconPixmap(QStringLiteral("chevron-down"), 22, ui::Theme::color(ui::Role::DarkInk));
    p.drawPixmap(width() - 30, (height() - 22) / 2, arrow);
}

QPushButton *inviteButton(const QString &text, QWidget *parent)
{
    QPushButton *b = woOutlinedButton(text, parent, 8, 4, 14, ui::Theme::Size::Body);
    b->setObjectName(QStringLiteral("inviteButton"));
    b->setMinimumHeight(36);
    return b;
}

void openInvitation(const QString &link)
{
    if (link.isEmpty())
        return;
    const QUrl url(link);
    // A failed opening is only logged, without the link itself.
    if (!ui::SystemOpener::open(url))
        qCInfo(lcWorkOrders) << "Could not launch";
}

QPushButton *blackBar(const QString &text, QWidget *parent, int height)
{
    return new ui::PrimaryButton(text, parent, {},
                                 ui::ButtonShape()
                                     .tall(height)
                                     .plainWidth()
                                     .corners(0)
                                     .pad(0, 0)
                                     .caption(ui::Theme::Size::Field, ui::Theme::Weight::SemiBold)
                                     .whenDisabled(ui::Role::WorkOrderBarDisabled, ui::Role::OnActionDisabled));
}

// `current` counts from 0, so 0 is "WO Type" and 2 is "Review"; with another value no step is
// marked.
WoStepIndicator::WoStepIndicator(int current, QWidget *parent) : QWidget(parent), m_current(current)
{
    setObjectName(QStringLiteral("woSteps"));
    setMinimumHeight(64);
}

void WoStepIndicator::paintEvent(QPaintEvent *)
{
    static const char *const names[] = {"WO Type", "Items Details", "Review"};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = qMin(width(), 560);
    const int left = (width() - w) / 2;
    const int r = 11;
    const int cy = 18;
    // The steps are centred and spread over at most 560 px, with the outer circles 50 px from the
    // ends. At a width of 600 the left edge is 20 and the gap 230, so the centres lie at 70, 300
    // and 530.
    const qreal gap = (w - 2 * 50) / 2.0;
    QFont f(ui::appFontFamily());
    f.setPixelSize(13);
    p.setFont(f);
    for (int i = 0; i < 3; ++i) {
        const QPointF c(left + 50 + gap * i, cy);
        if (i < 2) {
            p.setPen(QPen(ui::Theme::color(ui::Role::Primary), 1.5));
            // The line runs from rim to rim, so it does not cross an unfilled circle; the last
            // step has none.
            p.drawLine(QPointF(c.x() + r, cy), QPointF(c.x() + gap - r, cy));
        }
        p.setPen(QPen(ui::Theme::color(ui::Role::Primary), 1.5));
        p.setBrush(ui::Theme::color(i == m_current ? ui::Role::Primary : ui::Role::Surface));
        p.drawEllipse(c, r, r);
        p.setPen(ui::Theme::color(ui::Role::Ink));
        const QRectF label(c.x() - 60, cy + r + 6, 120, 20);
        // A fresh copy for each label, so the bold of the current step does not carry over to the
        // next.
        QFont lf = f;
        lf.setWeight(i == m_current ? QFont::Bold : QFont::Normal);
        p.setFont(lf);
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(names[i]));
    }
}

void pickDate(QWidget *context, const QDate &first, const QDate &initial, const QDate &last,
                        std::function<void(std::optional<QDate>)> done)
{
    // `done` is called without a check, so it must hold a function: an empty one would throw
    // std::bad_function_call.
    ui::CalendarDateDialog::show(context, first, initial, last,
                                 [done = std::move(done)](std::optional<QDate> d) { done(d); });
}

} // namespace orvane::workorders
