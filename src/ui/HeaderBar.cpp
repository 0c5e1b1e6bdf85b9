#include "ui/HeaderBar.h"
#include "ui/Look.h"

#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace orvane::ui {

HeaderBar::HeaderBar(const QString &title, bool back, QWidget *parent) : HeaderBar(title, back, Look{}, parent) {}

HeaderBar::HeaderBar(const QString &title, bool back, const Look &look, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HeaderBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(4);
    // Equal room on both sides keeps the title centred on the bar.
    auto *left = new QWidget(this);
    auto *leftLay = new QHBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    if (back) {
        m_back = iconButton(QStringLiteral("back"), QStringLiteral("Back"), 24, Qt::white, left);
        m_back->setObjectName(QStringLiteral("backButton"));
        connect(m_back, &QToolButton::clicked, this, &HeaderBar::backClicked);
        leftLay->addWidget(m_back);
    }
    leftLay->addStretch();
    auto *right = new QWidget(this);
    m_actions = new QHBoxLayout(right);
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(look.actionSpacing);
    m_actions->addStretch();
    AppText::Style s;
    s.fontSize = 17;
    s.color = Qt::white;
    s.align = Qt::AlignCenter;
    s.weight = 500;
    m_title = new AppText(title, s, this);
    m_title->setObjectName(QStringLiteral("headerTitle"));
    row->addWidget(left, 1);
    row->addWidget(m_title, look.titleStretch);
    row->addWidget(right, 1);
}

QPushButton *HeaderBar::addTextAction(const QString &caption)
{
    // The kit's bar button, 34 high, its caption at 14 px in the weight it inherits.
    auto *b = new BarButton(caption, this, {},
                            BarButton::defaultShape().tall(34).caption(Theme::Size::Body).hover(Role::HeaderButtonHover));
    m_actions->addWidget(b);
    return b;
}

QToolButton *HeaderBar::addIconAction(const QString &iconName, const QString &tooltip, int iconSize)
{
    QToolButton *b = iconButton(iconName, tooltip, iconSize, Qt::white, this);
    m_actions->addWidget(b);
    return b;
}

void HeaderBar::addWidget(QWidget *widget)
{
    widget->setParent(this);
    m_actions->addWidget(widget);
}

QString HeaderBar::title() const { return m_title->fullText(); }

void HeaderBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

} // namespace orvane::ui
