#pragma once

// One card of the slab list. The expanded section (drawings and stage checks)
// is built only while the card is expanded, so collapsed cards stay cheap.
// The list recycles its cards: bind() shows another slab.

#include "modules/rcc/RccWidgets.h"
#include "modules/rcc/SlabRecords.h"

#include <QPointer>
#include <functional>

class QVBoxLayout;

namespace orvane::rcc {

struct SlabCardActions {
    std::function<void(int position)> toggle;
    std::function<void(int position, const QString &screenKey)> open;
    std::function<void()> print;
    std::function<void()> slabIssues;
    std::function<void(int drawing)> drawingIssues;
    std::function<void(int drawing)> revisions;
    std::function<void(int check)> slabCheck;
};

class SlabCard : public ui::TapFrame {
    Q_OBJECT
public:
    SlabCard(const SlabCardActions *actions, QWidget *parent = nullptr);
    SlabCard(const SlabDetail &slab, int position, bool showSupplies, const SlabCardActions *actions,
             QWidget *parent = nullptr);

    void bind(const SlabDetail &slab, int position, bool showSupplies, bool expanded);
    const SlabDetail &slab() const { return m_slab; }

    int position() const { return m_position; }
    bool isExpanded() const { return m_expanded != nullptr; }
    void setExpanded(bool expanded);
    QWidget *expandedSection() const { return m_expanded; }
    bool showsSupplies() const { return m_showSupplies; }

private:
    void buildBody();
    QWidget *buildExpanded();

    SlabDetail m_slab;
    int m_position = 0;
    bool m_showSupplies = false;
    const SlabCardActions *m_actions;
    QVBoxLayout *m_layout = nullptr;  // the card's: holds the body
    QVBoxLayout *m_content = nullptr; // the body's
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_expanded;
};

// A whole number of 1 or more in a count text ("2"; "2.0" counts as 2).
int issueCount(const QString &text);

} // namespace orvane::rcc
