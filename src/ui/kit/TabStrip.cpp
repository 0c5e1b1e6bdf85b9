/*
 * Builds a row or column of checkable buttons and keeps the index of the chosen one in m_current.
 * Clicks and setCurrent() both go through choose(), but only a click that moves the choice emits
 * currentChanged(). setTwoLines() swaps a button's text for two labels held in m_lines, and has to
 * run before setFigure() can show anything on that tab.
 */
#include "ui/kit/TabStrip.h"

#include "ui/kit/Kit.h"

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
    // The transparent border holds the 2px that the selected tab's line takes, so the text does
    // not shift when the choice moves.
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
    // Base and idle go on the plain selector and selected on :checked, whose higher specificity
    // wins where both set the same property.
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
            // Compared before choose() overwrites m_current. choose() runs even for the current
            // tab, because the click has just unchecked that button and it must be checked again.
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
    // With three tabs, 0 to 2 choose a tab, -1 unchecks them all, and any other index leaves the
    // choice as it is.
    if (tab(index) || index == -1)
        choose(index);
}

void TabStrip::setFrame(const CardShape &shape)
{
    // A QWidget subclass needs this attribute for its style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setLook(this, CardFrame::look(objectName(), shape));
    // The tabs sit inside the outline, as in a card's frame.
    const int inset = shape.borderRule && shape.edgeSide.isEmpty() ? qCeil(shape.borderWidth) : 0;
    // Rounded up so that a fractional outline stays uncovered: a width of 1.5 insets the tabs by
    // 2.
    setContentsMargins(inset, inset, inset, inset);
}

void TabStrip::setTwoLines(int index, const Line &caption, const Line &figure, Role idle, Role chosen, int spacing)
{
    QPushButton *b = tab(index);
    // A second call for the same tab does nothing, so its layout and its connection are made only
    // once.
    if (!b || m_lines.contains(index))
        return;
    const QString text = b->text();
    b->setText(QString());
    b->setAccessibleName(text);
    auto *lines = new QVBoxLayout(b);
    lines->setSpacing(spacing);
    const auto make = [b](const QString &t, const Line &line) {
        AppText::Style s;
        s.fontSize = line.px;
        s.weight = line.weight;
        s.align = Qt::AlignCenter;
        auto *l = new AppText(t, s, b);
        // Presses on the labels fall through to the button beneath, which does the checking.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    AppText *top = make(text, caption);
    AppText *bottom = make(QString(), figure);
    lines->addWidget(top);
    lines->addWidget(bottom);
    m_lines.insert(index, {top, bottom});
    const auto ink = [top, bottom, idle, chosen](bool on) {
        for (AppText *l : {top, bottom}) {
            AppText::Style s = l->style();
            s.color = Theme::color(on ? chosen : idle);
            l->setStyle(s);
        }
    };
    connect(b, &QPushButton::toggled, this, ink);
    // toggled fires only on a change, so the starting colour is set by hand; the first tab is
    // already checked after construction.
    ink(b->isChecked());
}

void TabStrip::setFigure(int index, const QString &text)
{
    // A tab without two lines has no such label, and the call then has no effect.
    if (AppText *l = line(index, 1)) {
        l->setText(text);
        tab(index)->setAccessibleDescription(text); // told after its caption, as it shows
    }
}

AppText *TabStrip::line(int index, int which) const
{
    const auto it = m_lines.constFind(index);
    if (it == m_lines.constEnd())
        return nullptr;
    return which == 0 ? it->first : which == 1 ? it->second : nullptr;
}

QPushButton *TabStrip::tab(int index) const { return index >= 0 && index < m_tabs.size() ? m_tabs.at(index) : nullptr; }

} // namespace orvane::ui
