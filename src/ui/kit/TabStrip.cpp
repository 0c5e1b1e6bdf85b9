#include "ui/kit/TabStrip.h"

#include <QBoxLayout>
#include <QtMath>

namespace orvane::ui {

TabStyle TabStyle::boxed()
{
    TabStyle s;
    s.base = Look().border(1, Role::Primary);
    s.idle = Look().fill(Role::Card).ink(Role::Ink);
    s.selected = Look().fill(Role::Primary).ink(Role::OnPrimary);
    return s;
}

TabStyle TabStyle::underlined()
{
    TabStyle s;
    s.base = Look().clear().noBorder().set(QStringLiteral("border-bottom"), QStringLiteral("2px solid transparent"));
    s.idle = Look().ink(Role::Ink);
    s.selected = Look().border(QStringLiteral("bottom"), 2, Role::Primary).weight(Theme::Weight::Bold);
    s.weight = Theme::Weight::Regular;
    return s;
}

void TabStrip::styleTab(QPushButton *button, const TabStyle &style)
{
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::font(style.fontPx, style.weight));
    const QString sel = QStringLiteral("QPushButton");
    setLook(button, {Look(sel).on(QString(), style.base).on(QString(), style.idle),
                     Look(sel).on(QStringLiteral(":checked"), style.selected)});
}

TabStrip::TabStrip(const QStringList &titles, const TabStyle &style, QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
{
    m_row = orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    for (int i = 0; i < titles.size(); ++i) {
        auto *b = new QPushButton(titles.at(i), this);
        styleTab(b, style);
        m_tabs.append(b);
        m_row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const bool changed = m_current != i;
            choose(i);
            if (changed)
                Q_EMIT currentChanged(i);
        });
    }
    choose(0);
}

void TabStrip::choose(int index)
{
    m_current = index;
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(i == index);
}

int TabStrip::current() const { return m_current; }

void TabStrip::setCurrent(int index)
{
    if (tab(index) || index == -1)
        choose(index);
}

void TabStrip::setFrame(const CardShape &shape)
{
    setAttribute(Qt::WA_StyledBackground);
    setLook(this, CardFrame::look(objectName(), shape));
    // The tabs sit inside the outline, as in a card's frame.
    const int inset = shape.borderRule && shape.edgeSide.isEmpty() ? qCeil(shape.borderWidth) : 0;
    setContentsMargins(inset, inset, inset, inset);
}

QPushButton *TabStrip::tab(int index) const { return index >= 0 && index < m_tabs.size() ? m_tabs.at(index) : nullptr; }

} // namespace orvane::ui
