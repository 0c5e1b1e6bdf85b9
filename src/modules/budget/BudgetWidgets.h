#pragma once

// Pieces the budget screens share: the title of a project (and tower), the
// tappable date field, the from/to filter row, the table of lines and the
// bottom bars of label-over-amount cells.

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <optional>

#include "ui/DateRangeFilter.h"

class QLabel;
class QPushButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::budget {

// "SKYLINE HEIGHTS - TOWER A"; the project name alone (in capitals) when the tower name is empty.
QString projectTowerCaption(const QString &projectName, const QString &towerName);

// The date field and the from-to filter row live in the UI kit.
using DateField = ui::DateField;
using DateRangeFilter = ui::DateRangeFilter;

// A read-only table of lines: header in black, one row per line, every cell
// plain text (a server text is never markup). Columns keep their alignment and
// colour; the table is at least as wide as its viewport and scrolls both ways.
class LinesTable : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        QColor color = Qt::black;
        int minWidth = 120;
    };
    explicit LinesTable(const QList<Column> &columns, QWidget *parent = nullptr);
    void setLines(const QList<QStringList> &lines);
    QString cell(int row, int column) const;
    QStringList line(int row) const;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fitColumns();
    QList<Column> m_columns;
};

// One cell of a bottom bar: a label above an amount, centred.
struct BarCell {
    QString label;
    QString amount;
    QColor color = Qt::black;
};

// A bar of equal cells, each with a black line on its right, a black line
// along its top. `dark` paints it black with white texts.
class CellBar : public QFrame {
    Q_OBJECT
public:
    explicit CellBar(int height, int fontSize, QWidget *parent = nullptr);
    void setCells(const QList<BarCell> &cells);
    QList<BarCell> cells() const { return m_cells; }

private:
    QList<BarCell> m_cells;
    int m_fontSize;
};

// A frame that reports a left click (press and release inside it); clicks on
// the buttons inside it stay theirs.
class TapPanel : public QFrame {
    Q_OBJECT
public:
    explicit TapPanel(QWidget *parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_pressed = false;
};

// "No Data Found" and its kin: a grey centred text.
ui::AppText *emptyText(const QString &text, QWidget *parent);
// A black (or grey) rule `height` high.
QFrame *rule(QWidget *parent, const QColor &color = Qt::black, int height = 1);
// The same standing up, `width` wide.
QFrame *standingRule(QWidget *parent, const QColor &color = Qt::black, int width = 1);

} // namespace orvane::budget
