#pragma once

// The Gantt chart of a schedule: the title bar and the activity tree on the
// left (400 wide), a black divider, and the timeline on the right, scrolling
// vertically together. While the schedule loads, shimmering placeholders; a
// failed load offers "Retry" (over the old tree when there is one).

#include "modules/schedule/FetchApiProvider.h"
#include "ui/tree/AnimatedTreeView.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::schedule {

class GanttTimeline;
class RowActions;
class TreeTile;

class DragAndDropTreeView : public QWidget {
    Q_OBJECT
public:
    DragAndDropTreeView(FetchApiProvider *fetch, HomeProvider *home, QWidget *parent = nullptr);

    static constexpr int treeWidth = 400;

    ui::AnimatedTreeView *tree() const { return m_tree; }
    GanttTimeline *timeline() const { return m_timeline; }
    TreeTile *rows() const { return m_tile; }
    RowActions *rowActions() const { return m_actions; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *addButton() const { return m_add; }
    QString title() const;
    enum class Face { Loading, Chart, Failed };
    Face face() const;
    QWidget *failureBar() const { return m_failureBar; }

    // The taps of the tree rows and the bars.
    void leafTap(Node *node);
    void parentTap(Node *node);
    void barTap(Node *node);

Q_SIGNALS:
    void openDrawerRequested();

private:
    void refresh();
    void selectAndJump(Node *node);
    void updateContentWidth();

    QPointer<FetchApiProvider> m_fetch;
    QPointer<HomeProvider> m_home;
    QStackedWidget *m_faces = nullptr;
    ui::AnimatedTreeView *m_tree = nullptr;
    TreeTile *m_tile = nullptr;
    GanttTimeline *m_timeline = nullptr;
    RowActions *m_actions = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_add = nullptr;
    QWidget *m_failurePage = nullptr;
    ui::AppText *m_failureText = nullptr;
    QWidget *m_failureBar = nullptr;
    QLabel *m_failureBarText = nullptr;
};

// The holder of the chart on the schedule screen, with the rows' indent guide
// (lines in the outline colour).
class ExamplesView : public QWidget {
    Q_OBJECT
public:
    ExamplesView(FetchApiProvider *fetch, HomeProvider *home, QWidget *parent = nullptr);
    DragAndDropTreeView *chart() const { return m_chart; }

private:
    DragAndDropTreeView *m_chart;
};

namespace TreeIndentGuideScope {
// The schedule's guide: indent 40, lines 2 wide in the outline colour.
ui::ConnectingLinesGuide guide();
QColor outlineColor();
void apply(ui::AnimatedTreeView *tree);
} // namespace TreeIndentGuideScope

} // namespace orvane::schedule
