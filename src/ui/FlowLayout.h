#pragma once

#include <QLayout>
#include <QList>

namespace orvane::ui {

// Lays its items out left to right and wraps them onto further lines (cards,
// tiles, places); hidden widgets take no room. Each line starts at the left or,
// with setCentred, stands in the middle of the width.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int hSpacing = 16, int vSpacing = 16);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return doLayout(QRect(0, 0, width, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    // Removes and deletes every item and its widget.
    void clearAll();
    // Each line centred in the width instead of starting at the left.
    void setCentred(bool centred) { m_centred = centred; }

private:
    int doLayout(const QRect &rect, bool testOnly) const;
    QList<QLayoutItem *> m_items;
    int m_h;
    int m_v;
    bool m_centred = false;
};

} // namespace orvane::ui
