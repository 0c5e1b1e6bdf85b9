#pragma once

// The interior inventory of a tower: for each interior work type, how much one
// flat of each flat type needs. One line per work type (frozen name column),
// per flat type the quantity per flat, its flat count and the total for all
// flats; every cell of every line is saved at once. "Add/Edit Work Type"
// opens the interior work types, after which the matrix is loaded again.

#include "core/NotificationArgs.h"
#include "modules/finishing/FinishingRecords.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orvane::finishing {

class InventoryQuantification : public QWidget {
    Q_OBJECT
public:
    explicit InventoryQuantification(const ProjectContext &context, QWidget *parent = nullptr);

    const QList<HeaderList> &headers() const { return m_headers; }
    const QList<BodyList> &rows() const { return m_rows; }
    QString leftHeading() const { return m_leftHeading; }
    QLineEdit *searchField() const { return m_search; }
    // The rows the search shows (indexes into rows()).
    QList<int> filteredProjects() const;
    // The input of cell `cell` of row `row` (null while that row is not shown).
    QLineEdit *cellInput(int row, int cell) const;
    QString cellTotal(int row, int cell) const;
    // What the save would send: every cell of every row.
    QList<DetailTemp> saveList() const;

    void getFinishingInteriorQuantification(std::function<void()> finished = {});
    void save();

private:
    void rebuild();
    void typed(int row, int cell, const QString &text);
    void setFinishingInteriorQuantification(const QList<DetailTemp> &list);
    void openWorkTypes();

    ProjectContext m_context;
    QList<HeaderList> m_headers;
    QList<BodyList> m_rows;
    QList<QStringList> m_inputs; // the typed text of every cell
    QString m_leftHeading;
    quint64 m_generation = 0;

    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_matrixLayout = nullptr;
    QWidget *m_matrix = nullptr;
    QLabel *m_empty = nullptr;
    QHash<QPair<int, int>, QLineEdit *> m_cellInputs;
    QHash<QPair<int, int>, QLabel *> m_cellTotals;
};

} // namespace orvane::finishing
