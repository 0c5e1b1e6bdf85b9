/*
 * Builds the fields, buttons, labels and rules of the report screens, so that their sizes and
 * looks are set in one place. The helpers at the top supply the shared box look, button shape and
 * font, and the factory functions combine them with the toolkit's widgets. Each widget is created
 * with the given parent, which then owns it. TapField adds behaviour of its own: it turns mouse,
 * keyboard and icon activation into one clicked() signal.
 */
#include "DprWidgets.h"

#include "ui/Theme.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace orvane::dpr {

namespace {

// The grey bordered box of the report's fields.
ui::Look boxLook(const QString &selector, int padV = 0, int padH = 10)
{
    return ui::Look(selector)
        .fill(ui::Role::Surface)
        .ink(ui::Role::Ink)
        .border(1, ui::Role::Outline)
        .radius(ui::Theme::Metric::FieldRadius)
        .padding(padV, padH);
}

// A field that cannot be changed: grey text on a grey fill.
ui::Look lockedLook() { return ui::Look().ink(ui::Role::SecondaryInk).fill(ui::Role::SoftTint); }

// The report's buttons: `height` high, corners 4, caption 15 semi-bold.
ui::ButtonShape buttonShape(int height)
{
    return ui::ButtonShape().tall(height).corners(4).pad(0, 18).text(ui::Theme::Size::Medium, ui::Theme::Weight::SemiBold).hugging();
}

QFont fieldFont(int size = 15)
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(size);
    return f;
}

} // namespace

TapField::TapField(const QString &hint, const QString &iconName, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("tapField"));
    setReadOnly(true);
    setPlaceholderText(hint);
    setFont(fieldFont());
    setFixedHeight(45);
    setCursor(Qt::PointingHandCursor);
    // Tab can reach the field for keyboard use, while a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    ui::setLook(this, boxLook(QStringLiteral("QLineEdit")));
    if (!iconName.isEmpty()) {
        auto *a = addAction(ui::icon(iconName, ui::Theme::color(ui::Role::DarkInk)), QLineEdit::TrailingPosition);
        // The icon is a button of its own inside the line edit, so clicks on it bypass the mouse
        // handlers below and have to be relayed.
        connect(a, &QAction::triggered, this, &TapField::clicked);
    }
}

// A left press is kept from QLineEdit, which would otherwise start placing the cursor or selecting
// text. The press is only remembered; the signal waits for the release.
void TapField::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TapField::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && m_pressed) {
        // Cleared before the signal, so a slot that opens a dialog finds no press still pending.
        m_pressed = false;
        // Dragging off the field cancels the click: a release at y = 60 is outside the 45 high box
        // and emits nothing.
        if (rect().contains(e->position().toPoint()) && isEnabled())
            Q_EMIT clicked();
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TapField::keyPressEvent(QKeyEvent *e)
{
    // Return is the main key and Enter the one on the number pad. Returning without the base class
    // keeps the event accepted, so it does not travel on to the parent.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QLineEdit *boxedLine(const QString &hint, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setFont(fieldFont());
    e->setFixedHeight(45);
    ui::setLook(e, boxedLineLook());
    return e;
}

ui::Look boxedLineLook() { return boxLook(QStringLiteral("QLineEdit")).on(QStringLiteral(":disabled"), lockedLook()); }

QPlainTextEdit *boxedText(const QString &hint, QWidget *parent, int height)
{
    auto *e = new QPlainTextEdit(parent);
    e->setPlaceholderText(hint);
    e->setFont(fieldFont());
    e->setFixedHeight(height);
    // Without this, Tab would be typed into the text instead of moving to the next field.
    e->setTabChangesFocus(true);
    ui::setLook(e, boxLook(QStringLiteral("QPlainTextEdit"), 4, 6).on(QStringLiteral(":disabled"), lockedLook()));
    return e;
}

QPushButton *blackButton(const QString &text, QWidget *parent, int height)
{
    return new ui::PrimaryButton(text, parent, {}, buttonShape(height));
}

QPushButton *whiteButton(const QString &text, QWidget *parent, int height)
{
    return new ui::OutlinedButton(text, parent, {}, buttonShape(height));
}

ui::AppText *label(const QString &text, qreal size, QWidget *parent, int weight, const QColor &color)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = color;
    return new ui::AppText(text, s, parent);
}

// Changes a copy of the present style and sets it back, so size, weight and colour are kept.
void centre(ui::AppText *text)
{
    ui::AppText::Style s = text->style();
    s.align = Qt::AlignCenter;
    text->setStyle(s);
}

// Just the thickness is fixed, at one pixel; the length is left to the layout.
QFrame *rule(QWidget *parent, const QColor &color, bool vertical)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rule"));
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(color).noBorder());
    return line;
}

// Buttons are appended in caption order to the caller's list, which is not emptied first and may
// be null. The bar owns the buttons, so those pointers are valid no longer than the bar.
QWidget *buttonBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent, int height)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("buttonBar"));
    auto *lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 0);
    // One pixel of the background shows between neighbours and separates the buttons.
    lay->setSpacing(1);
    for (const QString &c : captions) {
        // The later calls replace the rounded corners and side padding of the shared shape, so the
        // buttons fill the bar squarely.
        auto *b = new ui::PrimaryButton(c, bar, {}, buttonShape(height).corners(0).pad(0, 0));
        lay->addWidget(b, 1);
        if (buttons)
            buttons->append(b);
    }
    return bar;
}

} // namespace orvane::dpr
