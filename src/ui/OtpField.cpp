/*
 * Takes a short numeric code and paints it as a row of boxes, with no child widgets. Typed digits
 * and pasted text go through append() to setText(), which filters them, stores the result and
 * sends the signals; Backspace calls setText() directly with one digit less. Painting reads the
 * stored text, the focus and the shake offset, so a change to any of them has to ask for a
 * repaint.
 */
#include "ui/OtpField.h"

#include "ui/FocusOrder.h"
#include "ui/TapAccessible.h"
#include "ui/kit/Kit.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSequentialAnimationGroup>
#include <QPropertyAnimation>

namespace orvane::ui {

OtpField::OtpField(int length, QWidget *parent) : QWidget(parent), m_length(length)
{
    setObjectName(QStringLiteral("OtpField"));
    setFocusPolicy(Qt::StrongFocus);
    FocusOrder::markTypingField(this); // a page or dialog that shows it gives it the focus
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAccessibleName(QStringLiteral("One-time code"));
    // To a screen reader: a text field showing the digits typed so far.
    TapAccessible::setRole(this, QAccessible::EditableText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// With 4 boxes the width is 4 * 50 + 3 * 14 + 24 = 266. The extra 24 leaves 12 on each side,
// enough for the widest shake step of 10.
QSize OtpField::sizeHint() const
{
    // Room on both sides for the shake.
    return {m_length * boxSize + (m_length - 1) * gap + 24, boxSize + 4};
}

void OtpField::setText(const QString &text)
{
    QString digits;
    // isDigit() also accepts digits of other scripts, hence the ASCII bound. With 4 boxes, "12-34
    // 56" becomes "1234".
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128 && digits.size() < m_length)
            digits.append(c);
    // Setting the same digits again sends nothing, so completed() is not repeated for an unchanged
    // code.
    if (digits == m_text)
        return;
    m_text = digits;
    update();
    QAccessibleValueChangeEvent told(this, m_text);
    QAccessible::updateAccessibility(&told);
    Q_EMIT textChanged(m_text);
    if (m_text.size() == m_length)
        Q_EMIT completed();
}

void OtpField::append(const QString &input)
{
    // A full field drops further input instead of replacing it. In a partly filled one setText()
    // cuts the excess: "12" plus "3456" gives "1234".
    if (m_text.size() >= m_length)
        return;
    setText(m_text + input);
}

void OtpField::setShakeOffset(qreal v)
{
    m_shakeOffset = v;
    update();
}

void OtpField::shake()
{
    auto *group = new QSequentialAnimationGroup(this);
    const qreal steps[] = {-10, 10, -8, 8, -4, 4, 0};
    for (qreal target : steps) {
        // No start value is set, so each step starts from the offset the one before it left. Seven
        // steps of 45 ms take 315 ms.
        auto *a = new QPropertyAnimation(this, "shakeOffset", group);
        a->setDuration(45);
        a->setEndValue(target);
        group->addAnimation(a);
    }
    m_shaking = true;
    connect(group, &QAbstractAnimation::finished, this, [this] {
        m_shaking = false;
        setShakeOffset(0);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void OtpField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int total = m_length * boxSize + (m_length - 1) * gap;
    const qreal x0 = (width() - total) / 2.0 + m_shakeOffset;
    const qreal y0 = (height() - boxSize) / 2.0;
    QFont f(appFontFamily());
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    // Once every box is filled, the last one stays the current box.
    const int active = qMin(int(m_text.size()), m_length - 1);
    for (int i = 0; i < m_length; ++i) {
        // The inset of 1 keeps the pen, 2 wide and centred on the edge, within the box's 50
        // pixels.
        const QRectF box(x0 + i * (boxSize + gap) + 1, y0 + 1, boxSize - 2, boxSize - 2);
        const bool current = hasFocus() && i == active;
        QColor border = Theme::color(Role::FaintInk);
        if (i < m_text.size())
            border = Theme::color(Role::Success);
        if (current)
            border = Qt::black;
        p.setPen(QPen(border, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 5, 5);
        if (i < m_text.size()) {
            p.setPen(Theme::color(Role::Success));
            p.drawText(box, Qt::AlignCenter, m_text.mid(i, 1));
        } else if (current) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(QPointF(box.center().x(), box.top() + 14), QPointF(box.center().x(), box.bottom() - 14));
        }
    }
}

void OtpField::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        append(QGuiApplication::clipboard()->text());
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        if (!m_text.isEmpty())
            setText(m_text.left(m_text.size() - 1));
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // As a line edit does: said, and left to the dialog around (its one action).
        Q_EMIT returnPressed();
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QWidget::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128) {
        append(t);
        return;
    }
    // Ignored keys, Escape among them, go on to the parent widget.
    e->ignore();
}

void OtpField::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

void OtpField::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    // The black border and the caret depend on hasFocus().
    update();
}

void OtpField::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

} // namespace orvane::ui
