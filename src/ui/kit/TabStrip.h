#pragma once

// A row of tabs, one of them selected. The selected tab's look is the
// button's checked state, so choosing a tab never swaps style sheets:
//
//     auto *tabs = new ui::TabStrip({QStringLiteral("Monthly"), QStringLiteral("Yearly")},
//                                   ui::TabStyle::boxed(), this);
//     connect(tabs, &ui::TabStrip::currentChanged, this, [this](int i) { showUnit(i); });
//
// A screen whose tabs sit in its own layout styles its buttons the same way
// with TabStrip::styleTab and checks the chosen one itself. The strip keeps
// its tabs out of an exclusive QButtonGroup: such a group lets Tab reach only
// its checked button, and every tab must be reachable.

#include "ui/Look.h"
#include "ui/kit/CardFrame.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

class QBoxLayout;

namespace orvane::ui {

class AppText;

// How the tabs of a strip look: what every tab shares (size, caption font,
// corners), and what the selected and the other tabs add to it.
struct TabStyle {
    Look base;
    Look idle;
    Look selected;
    qreal fontPx = Theme::Size::Medium;
    int weight = Theme::Weight::SemiBold;
    // Black when selected, white with a black outline otherwise.
    static TabStyle boxed();
    // Bold with a Primary bar under it when selected, plain otherwise.
    static TabStyle underlined();
};

class TabStrip : public QWidget {
    Q_OBJECT
public:
    TabStrip(const QStringList &titles, const TabStyle &style, QWidget *parent = nullptr,
             Qt::Orientation orientation = Qt::Horizontal);
    int current() const;
    // Selects tab `index` without emitting currentChanged; -1: none is selected.
    void setCurrent(int index);
    // Draws the strip as a card of `shape` around its tabs, the tabs inside
    // its outline (after its object name is set: the rule is for `#objectName`).
    void setFrame(const CardShape &shape);
    QPushButton *tab(int index) const;
    int count() const { return int(m_tabs.size()); }
    QBoxLayout *row() const { return m_row; }

    // Tab `index` shows two lines instead of its caption: the caption over a
    // figure (setFigure), each centred in its own size and weight, in `idle`
    // while another tab is chosen and in `chosen` while it is. The lines are
    // the tab's own texts (they take no clicks); its caption stays its
    // accessible name, the figure its description.
    struct Line {
        qreal px = Theme::Size::Body;
        int weight = Theme::Weight::Regular;
    };
    void setTwoLines(int index, const Line &caption, const Line &figure, Role idle, Role chosen = Role::OnPrimary,
                     int spacing = 2);
    void setFigure(int index, const QString &text);
    // Line 0 (the caption) or 1 (the figure) of a tab of two lines.
    AppText *line(int index, int which) const;

    // Makes `button` a tab of `style` (checkable; the selected look on :checked).
    static void styleTab(QPushButton *button, const TabStyle &style);

Q_SIGNALS:
    // The user chose another tab.
    void currentChanged(int index);

private:
    void choose(int index);
    QList<QPushButton *> m_tabs;
    QHash<int, QPair<AppText *, AppText *>> m_lines;
    QBoxLayout *m_row = nullptr;
    int m_current = -1;
};

} // namespace orvane::ui
