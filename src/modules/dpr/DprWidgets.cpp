#include "DprWidgets.h"

#include "ui/Theme.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace orvane::dpr {

namespace {

const char *const kBoxStyle = "background:#fff;color:#000;border:1px solid #9e9e9e;border-radius:5px;padding:0 10px;";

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
    setFocusPolicy(Qt::TabFocus);
    setStyleSheet(QStringLiteral("QLineEdit{") + QLatin1String(kBoxStyle) + QStringLiteral("}"));
    if (!iconName.isEmpty()) {
        auto *a = addAction(ui::icon(iconName, QColor(0x42, 0x42, 0x42)), QLineEdit::TrailingPosition);
        connect(a, &QAction::triggered, this, &TapField::clicked);
    }
}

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
        m_pressed = false;
        if (rect().contains(e->position().toPoint()) && isEnabled())
            Q_EMIT clicked();
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TapField::keyPressEvent(QKeyEvent *e)
{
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
    e->setStyleSheet(QStringLiteral("QLineEdit{") + QLatin1String(kBoxStyle)
                     + QStringLiteral("}QLineEdit:disabled{color:#616161;background:#f5f5f5;}"));
    return e;
}

QPlainTextEdit *boxedText(const QString &hint, QWidget *parent, int height)
{
    auto *e = new QPlainTextEdit(parent);
    e->setPlaceholderText(hint);
    e->setFont(fieldFont());
    e->setFixedHeight(height);
    e->setTabChangesFocus(true);
    e->setStyleSheet(QStringLiteral("QPlainTextEdit{background:#fff;color:#000;border:1px solid #9e9e9e;"
                                    "border-radius:5px;padding:4px 6px;}"
                                    "QPlainTextEdit:disabled{color:#616161;background:#f5f5f5;}"));
    return e;
}

QPushButton *blackButton(const QString &text, QWidget *parent, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = fieldFont(15);
    f.setWeight(QFont::DemiBold);
    b->setFont(f);
    b->setFixedHeight(height);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:4px;padding:0 18px;}"
                                    "QPushButton:disabled{background:#757575;}"));
    return b;
}

QPushButton *whiteButton(const QString &text, QWidget *parent, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = fieldFont(15);
    f.setWeight(QFont::DemiBold);
    b->setFont(f);
    b->setFixedHeight(height);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#fff;color:#000;border:1px solid #000;border-radius:4px;padding:0 18px;}"
                                    "QPushButton:disabled{color:#9e9e9e;border-color:#9e9e9e;}"));
    return b;
}

ui::AppText *label(const QString &text, qreal size, QWidget *parent, int weight, const QColor &color)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = color;
    return new ui::AppText(text, s, parent);
}

void centre(ui::AppText *text)
{
    ui::AppText::Style s = text->style();
    s.align = Qt::AlignCenter;
    text->setStyle(s);
}

QFrame *rule(QWidget *parent, const QColor &color, bool vertical)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rule"));
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(color.name()));
    return line;
}

QWidget *buttonBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent, int height)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("buttonBar"));
    auto *lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    for (const QString &c : captions) {
        auto *b = blackButton(c, bar, height);
        b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:0;}"
                                        "QPushButton:disabled{background:#757575;}"));
        lay->addWidget(b, 1);
        if (buttons)
            buttons->append(b);
    }
    return bar;
}

} // namespace orvane::dpr
