#pragma once

// Items side by side while the width holds them all, one under another when
// it does not, so that no text in them is squeezed or cut: a label with its
// value at the right end of the row (the value under the label in a narrow
// card), figures spread across a panel, a chart beside its legend. Which of
// the two follows from the width alone, so the height it asks for
// (heightForWidth) is the height it lays out.
//
//     auto *row = new FoldingLayout(widget);
//     row->addWidget(label, 1);                           // takes the spare width
//     row->addWidget(value, 0, Qt::AlignRight);           // at the right end, or under the label on the right
//
// Side by side, each item gets the width it measures (its preferred width,
// or with Measure::Minimum its minimum width, growing towards the preferred
// one), and the spare width goes to the items by their stretch; what is left
// stands before the first item aligned right (at the right end of the row);
// each item stands in the row by the vertical part of its alignment. One under
// another, an item with a horizontal alignment keeps its preferred width (as
// far as the width allows) and stands by that alignment; the others take the
// whole width. A rule (a thin line between two items) stands upright between
// them side by side, and lies across the width between them one under
// another.

#include <QLayout>
#include <QList>

namespace orvane::ui {

class FoldingLayout : public QLayout {
public:
    enum class Measure {
        Preferred, // side by side only while every item has its preferred width
        Minimum,   // side by side while every item has its minimum width (texts wrap)
    };
    explicit FoldingLayout(QWidget *parent = nullptr, int spacing = 8, int stackedSpacing = 4);
    ~FoldingLayout() override;

    void addWidget(QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
    // A thin line between the items added before and after it: `length` high
    // side by side, `length` long one under another (0: the whole width).
    void addRule(QWidget *rule, int length, int stackedLength = 0);
    void setMeasure(Measure m) { m_measure = m; invalidate(); }
    void setStackedSpacing(int px) { m_stackedSpacing = px; invalidate(); }
    // Whether the items stand one under another in `width` (the layout's whole width).
    bool foldsAt(int width) const;
    bool folded() const { return foldsAt(geometry().width()); }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct Entry {
        QLayoutItem *item = nullptr;
        int stretch = 0;
        Qt::Alignment alignment;
        bool rule = false;
        int length = 0;        // a rule's length side by side
        int stackedLength = 0; // and one under another
    };
    int measuredWidth(const Entry &e) const;
    int itemHeight(const Entry &e, int width) const;
    // Lays the items out in `rect` (or only measures, when `apply` is false); returns the height.
    int doLayout(const QRect &rect, bool apply) const;
    QList<Entry> m_items;
    int m_spacing;
    int m_stackedSpacing;
    Measure m_measure = Measure::Preferred;
    mutable QPair<int, int> m_hfw{-1, 0};
};

} // namespace orvane::ui
