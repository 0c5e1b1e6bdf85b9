#pragma once

// One card of the masonry item list. The list recycles cards, so bind() makes
// the whole content again from the row's record.

#include "modules/masonry/MasonryRecords.h"
#include "ui/TapFrame.h"

#include <functional>

class QVBoxLayout;

namespace orvane::masonry {

struct MasonryCardActions {
    std::function<void(int position)> toggle;
    std::function<void(int position)> checklist;
    std::function<void(int position, int drawing)> drawingIssues; // "Issues"
    std::function<void(int position, int drawing)> warningMark;   // the red warning mark
    std::function<void(int position, int drawing)> revisions;
    std::function<void(int position, int head, int check)> checkItem;
};

// The label of head `index` on a card: head 0 its own title, then the two plasters.
QString headLabel(const MasonryDetail &item, int index);

class MasonryCard : public ui::TapFrame {
    Q_OBJECT
public:
    MasonryCard(const MasonryCardActions *actions, QWidget *parent = nullptr);

    void bind(const MasonryDetail &item, int position, bool open);
    int position() const { return m_position; }
    bool isOpen() const { return m_open; }

private:
    void buildOpenPart(QVBoxLayout *lay, QWidget *host, const MasonryDetail &item);

    const MasonryCardActions *m_actions;
    QWidget *m_body = nullptr;
    int m_position = -1;
    bool m_open = false;
};

} // namespace orvane::masonry
