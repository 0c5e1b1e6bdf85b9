/*
 * Lays out three parts in a row: a left side for the back control, the title, and a right side for
 * the actions. The Look given to the constructor settles how they share the width. Every action
 * goes through placeAction, and it and setBack both end in balance, which recomputes the side
 * widths when the sides are matched. Clicks of either kind of back control come out as
 * backClicked.
 */
#include "ui/HeaderBar.h"
#include "ui/Look.h"
#include "ui/PlainText.h"

#include "ui/kit/Kit.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace orvane::ui {

HeaderBar::HeaderBar(const QString &title, bool back, QWidget *parent) : HeaderBar(title, back, Look{}, parent) {}

HeaderBar::HeaderBar(const QString &title, bool back, const Look &look, QWidget *parent) : QWidget(parent), m_look(look)
{
    setObjectName(QStringLiteral("HeaderBar"));
    setAttribute(Qt::WA_StyledBackground);
    if (look.growsWithTitle)
        setMinimumHeight(look.height);
    else
        setFixedHeight(look.height);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    const bool shared = look.sides == Look::Sides::Shared;
    // Shared or matched sides keep the title centred on the bar; fitted ones
    // give it what the back control and the actions leave.
    const bool sideStretches = shared || look.sides == Look::Sides::Matched;
    m_left = new QWidget(this);
    m_leftRow = new QHBoxLayout(m_left);
    m_leftRow->setContentsMargins(0, 0, 0, 0);
    if (back) {
        m_back = iconButton(QStringLiteral("back"), QStringLiteral("Back"), 24, Qt::white, m_left);
        m_back->setObjectName(QStringLiteral("backButton"));
        m_backControl = m_back;
        connect(m_back, &QToolButton::clicked, this, &HeaderBar::backClicked);
        m_leftRow->addWidget(m_back);
    }
    // The stretch after the back control holds it at the left edge; on the other side the stretch
    // comes first and pushes the actions to the right edge.
    if (sideStretches)
        m_leftRow->addStretch();
    m_right = new QWidget(this);
    m_actions = new QHBoxLayout(m_right);
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(look.actionSpacing);
    if (sideStretches)
        m_actions->addStretch();
    if (look.sides == Look::Sides::Fixed) {
        m_left->setFixedWidth(look.sideWidth);
        m_right->setFixedWidth(look.sideWidth);
    } else if (look.sides == Look::Sides::Fitted) {
        // A hidden side takes no room in the row, so the title gets its width until setBack or
        // placeAction shows it.
        m_left->setVisible(back);
        m_right->hide(); // until an action comes
    }
    if (look.plainTitle) {
        m_label = plainLabel(title, this);
        m_label->setObjectName(QStringLiteral("headerTitle"));
        m_label->setAlignment(look.titleAlign);
        // Inside this class a bare Look means the nested struct, so the styling one needs its ui::
        // prefix.
        setLook(m_label, ui::Look().ink(Role::OnPrimary).font(look.titlePx, look.titleWeight).clear());
        // With its width hint ignored, a long title cannot widen the bar or push the sides out.
        m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    } else {
        AppText::Style s;
        s.fontSize = look.titlePx;
        s.color = Theme::color(Role::OnPrimary);
        s.align = look.titleAlign;
        s.weight = look.titleWeight;
        s.wrap = look.titleWraps;
        m_title = new AppText(title, s, this);
        m_title->setObjectName(QStringLiteral("headerTitle"));
        m_label = m_title;
    }
    // With titleStretch 2 the shared parts stand 1:2:1, so 400 px of free width gives 100, 200 and
    // 100. In the other modes the title alone stretches.
    row->addWidget(m_left, shared ? 1 : 0);
    row->addWidget(m_label, shared ? look.titleStretch : 1);
    row->addWidget(m_right, shared ? 1 : 0);
    balance();
}

void HeaderBar::setBack(QAbstractButton *back)
{
    if (!back)
        return;
    if (m_backControl && m_backControl != back) {
        // The old control is deleted at once, so m_back must not keep pointing at it. It stays
        // null when the new control is no QToolButton, and backControl() is then the one to ask.
        delete m_backControl;
        m_back = nullptr;
    }
    back->setParent(m_left);
    // Index 0 puts the control before the stretch that may already be in the row.
    m_leftRow->insertWidget(0, back);
    m_backControl = back;
    if (auto *tool = qobject_cast<QToolButton *>(back))
        m_back = tool;
    connect(back, &QAbstractButton::clicked, this, &HeaderBar::backClicked);
    if (m_look.sides == Look::Sides::Fitted)
        m_left->show();
    balance();
}

QToolButton *HeaderBar::plainBack(const QIcon &icon, int iconSize, QWidget *bar)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QStringLiteral("backButton"));
    b->setIcon(icon);
    b->setIconSize(QSize(iconSize, iconSize));
    b->setAutoRaise(true);
    b->setAccessibleName(QStringLiteral("Back"));
    setLook(b, toolButtonLook());
    return b;
}

QPushButton *HeaderBar::roundBack(const QIcon &icon, int iconSize, int size, Role hover, QWidget *bar)
{
    auto *b = new QPushButton(bar);
    b->setObjectName(QStringLiteral("backButton"));
    b->setAccessibleName(QStringLiteral("Back"));
    b->setIcon(icon);
    b->setIconSize(QSize(iconSize, iconSize));
    b->setFixedSize(size, size);
    b->setCursor(Qt::PointingHandCursor);
    // Corners of half the size make the square button a circle: 20 for a size of 40.
    setLook(b, LinkButton::look(LinkButton::defaultShape().corners(size / 2.0).pad(-1, -1).hover(hover), Role::OnPrimary));
    return b;
}

void HeaderBar::balance()
{
    if (m_look.sides != Look::Sides::Matched)
        return;
    // Both sides as wide as the wider one, so the title stays centred. Hidden
    // actions count too: showing one later must not squeeze it.
    int actions = 0;
    // The leading stretch has no widget and is skipped. Spacing is added from the second action
    // on: hints of 60 and 40 with a spacing of 10 give 60 + 50 = 110.
    for (int i = 0; i < m_actions->count(); ++i)
        if (QWidget *w = m_actions->itemAt(i)->widget())
            actions += w->sizeHint().width() + (actions ? m_actions->spacing() : 0);
    // The back control counts with its present width, not its hint. A sideWidth of 48, actions of
    // 110 and a back control of 40 make both sides 110.
    const int width = qMax(m_look.sideWidth, qMax(actions, m_backControl ? m_backControl->width() : 0));
    m_left->setFixedWidth(width);
    m_right->setFixedWidth(width);
}

QPushButton *HeaderBar::addTextAction(const QString &caption)
{
    // The kit's bar button, 34 high, its caption at 14 px in the weight it inherits.
    auto *b = new BarButton(caption, this, {},
                            BarButton::defaultShape().tall(34).caption(Theme::Size::Body).hover(Role::HeaderButtonHover));
    placeAction(b);
    return b;
}

QToolButton *HeaderBar::addIconAction(const QString &iconName, const QString &tooltip, int iconSize)
{
    QToolButton *b = iconButton(iconName, tooltip, iconSize, Qt::white, this);
    placeAction(b);
    return b;
}

void HeaderBar::addWidget(QWidget *widget)
{
    // The bar takes ownership, and the widget must not be null.
    widget->setParent(this);
    placeAction(widget);
}

void HeaderBar::placeAction(QWidget *widget)
{
    m_actions->addWidget(widget);
    // A fitted right side has been hidden since construction; the first action brings it out.
    if (m_look.sides == Look::Sides::Fitted)
        m_right->show();
    balance();
}

// The kit's text may be showing a shortened title, so the full one is asked for.
QString HeaderBar::title() const { return m_title ? m_title->fullText() : m_label->text(); }

void HeaderBar::setTitle(const QString &title)
{
    // m_label is set for both kinds of title, so m_title is what tells them apart. The side widths
    // do not depend on the title, so no balance is needed.
    if (m_title)
        m_title->setText(title);
    else
        m_label->setText(title);
}

void HeaderBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::color(Role::Primary));
}

} // namespace orvane::ui
