#pragma once

// One card of the slab list. The expanded section (drawings and stage checks)
// is built only while the card is expanded, so collapsed cards stay cheap.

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
    SlabCard(const SlabDetail &slab, int position, bool showSupplies, const SlabCardActions *actions,
             QWidget *parent = nullptr);

    int position() const { return m_position; }
    bool isExpanded() const { return m_expanded != nullptr; }
    void setExpanded(bool expanded);
    QWidget *expandedSection() const { return m_expanded; }
    bool showsSupplies() const { return m_showSupplies; }

private:
    QWidget *buildExpanded();

    SlabDetail m_slab;
    int m_position;
    bool m_showSupplies;
    const SlabCardActions *m_actions;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_expanded;
};

// A whole number of 1 or more in a count text ("2"; "2.0" counts as 2).
int issueCount(const QString &text);

} // namespace orvane::rcc
