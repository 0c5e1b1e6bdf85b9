#pragma once

#include "core/NotificationArgs.h"
#include "modules/budget/BudgetRecords.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;
class QVBoxLayout;

namespace orvane::ui { class CardScroller; }

namespace orvane::budget {

class CellBar;
class TapPanel;

// The budget of a project (or tower) by category: raw materials bought through
// purchase orders, or contracts placed as work orders. The bottom bar shows
// the breakdown rows of the budget group that opened it. A row, or "ALL",
// opens the category page with what the categories hold.
class BudgetCategories : public QWidget {
    Q_OBJECT
public:
    enum class Kind { RawMaterial, Contract };

    // One category as the screens show it: its name, its amounts in column
    // order, and (on the category page) every field it holds as label and text.
    struct Row {
        QString name;
        QStringList amounts;
        QList<QPair<QString, QString>> details;
    };

    BudgetCategories(Kind kind, const ProjectContext &context, const QList<ArrBudgetCost> &breakdown,
                     QWidget *parent = nullptr);

    void fetchProjectBudgetCategories();

    Kind kind() const { return m_kind; }
    QString heading() const;
    QStringList columnTitles() const;
    const QList<BudgetGroupDatum> &categories() const { return m_categories; }
    const QList<BudgetWoGroupDatum> &woCategories() const { return m_woCategories; }
    const QList<Row> &rows() const;
    // The rows of the categories in view, in order.
    QList<TapPanel *> rowWidgets() const;
    ui::CardScroller *list() const { return m_list; }
    QPushButton *allButton() const { return m_all; }
    CellBar *bottomBar() const { return m_bar; }
    // Opens the category page of one row, or of every category (-1, "ALL").
    void openCategory(int row);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void rebuildRows();
    Row rowOf(int index, bool details) const;
    static Row rowOfCategory(Kind kind, const QList<BudgetGroupDatum> &categories, const QList<BudgetWoGroupDatum> &woCategories,
                             int index, bool details);
    int categoryCount() const;
    void fitColumns();
    void fitCells(const QList<QWidget *> &cells) const;
    QList<double> columnShares() const;
    QWidget *makeRow(const QString &name, const QStringList &amounts, bool header, QList<QWidget *> &cells, QWidget *parent);

    Kind m_kind;
    ProjectContext m_context;
    QList<ArrBudgetCost> m_breakdown;
    QList<BudgetGroupDatum> m_categories;
    QList<BudgetWoGroupDatum> m_woCategories;
    mutable QList<Row> m_rows; // made from the categories when asked
    mutable bool m_rowsStale = false;

    ui::CardScroller *m_list = nullptr;
    QList<QWidget *> m_headerCells;
    QPushButton *m_all = nullptr;
    CellBar *m_bar = nullptr;
};

// The page a category row (or "ALL") opens: one card per category with every
// field it holds, cards made only for the categories in view.
class CategoryDetailPage : public QWidget {
    Q_OBJECT
public:
    // `count` categories, each made (with every field) by `rowAt` when its
    // card comes into view.
    using RowAt = std::function<BudgetCategories::Row(int index)>;
    CategoryDetailPage(const QString &projectName, const QString &heading, int count, RowAt rowAt, QWidget *parent = nullptr);
    QString heading() const { return m_heading; }
    // Every category's row, made when asked.
    const QList<BudgetCategories::Row> &rows() const;
    // Null when there is no category.
    ui::CardScroller *list() const { return m_list; }

private:
    QString m_heading;
    int m_count = 0;
    RowAt m_rowAt;
    mutable QList<BudgetCategories::Row> m_rows;
    mutable bool m_rowsMade = false;
    ui::CardScroller *m_list = nullptr;
};

} // namespace orvane::budget
