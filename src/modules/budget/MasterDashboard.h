#pragma once

// The master dashboard, a page of the side menu ("MasterDashboard"): one wide
// table with a row per project or tower the server reports for the user and,
// across each row, its permissions, purchase and work orders, invoices,
// payments, sales and latest daily progress report. Every group of cells
// opens that row's project in the matching module screen.
//
// The header row stays in place while the rows scroll under it; header and
// rows scroll sideways together. Rows are painted as they come into view, so
// a few hundred projects cost no widgets.

#include "modules/budget/MasterDashboardCells.h"
#include "modules/budget/MasterDashboardModel.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QPushButton;

namespace orvane::ui {
class BusyAnimation;
}

namespace orvane::budget {

// A column group's title, a gap of 20, then its sub-header labels side by
// side in equal shares, each in its own box; 300 wide.
class CustomColumnHeader : public QWidget {
    Q_OBJECT
public:
    CustomColumnHeader(const QString &title, const QStringList &labels, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    QStringList labels() const { return m_labels; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_title;
    QStringList m_labels;
};

// One group's cell of a body row: its values side by side in equal shares,
// centred, 300 wide and 73 high. The table paints it and takes its taps.
struct CustomColumnHeaderBody {
    QStringList values;
    // The share of the cell a point falls in (-1 outside).
    static int shareAt(const QRect &cell, int shares, const QPoint &pos);
    void paint(QPainter &p, const QRect &cell) const;
};

class MasterDashboardTable : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kFirstColumnWidth = 200;
    static constexpr int kGroupWidth = 300;
    static constexpr int kRowWidth = kFirstColumnWidth + kDashboardGroupCount * kGroupWidth; // 2300
    static constexpr int kHeaderHeight = 80;
    static constexpr int kRowHeight = 73;

    explicit MasterDashboardTable(QWidget *parent = nullptr);

    void setRows(const QList<model::MasterDashboardElement> &rows);
    const QList<model::MasterDashboardElement> &rows() const { return m_rows; }

    // The header row (moves sideways with the rows, never up or down).
    QWidget *headerRow() const { return m_headerRow; }
    // Where a cell sits in the viewport: group -1 is the project column; sub
    // is the sub-column for the split groups (the whole group otherwise).
    QRect cellRect(int row, int group, int sub = -1) const;
    // The DPR link of a row in the viewport (empty when it has none).
    QRect linkRect(int row) const;
    // Rows painted in the last paint (first, last), for the recycling check.
    QPair<int, int> paintedRows() const { return m_painted; }

Q_SIGNALS:
    void cellTapped(int row, orvane::budget::DashboardGroup group, int sub);
    void linkTapped(int row);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void updateRanges();
    void placeHeader();
    // What a viewport point hits: row, group (-1 project column), sub, link.
    struct Hit {
        int row = -1;
        int group = -2;
        int sub = -1;
        bool link = false;
    };
    Hit hitAt(const QPoint &pos) const;
    QRect rowLinkRect(int row) const;

    QList<model::MasterDashboardElement> m_rows;
    QWidget *m_headerClip = nullptr;
    QWidget *m_headerRow = nullptr;
    Hit m_pressed;
    QPair<int, int> m_painted{-1, -1};
};

// The page.
class MasterDashboard : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Failed, Loaded };

    explicit MasterDashboard(QWidget *parent = nullptr);

    void getMasterDashboardList();

    State state() const { return m_state; }
    MasterDashboardTable *table() const { return m_table; }
    QPushButton *retryButton() const { return m_retry; }
    ui::BusyAnimation *animation() const { return m_animation; }

    // What a tap on a group of a row opens (the table's taps come here).
    void openCell(int row, DashboardGroup group, int sub);
    void openReport(int row);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setState(State s);

    QStackedWidget *m_stack = nullptr;
    ui::BusyAnimation *m_animation = nullptr;
    QWidget *m_failure = nullptr;
    QPushButton *m_retry = nullptr;
    MasterDashboardTable *m_table = nullptr;
    State m_state = State::Loading;
    bool m_fetched = false;
    int m_generation = 0;
};

} // namespace orvane::budget
