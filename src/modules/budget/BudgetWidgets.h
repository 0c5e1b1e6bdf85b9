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

class QLabel;
class QPushButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::budget {

// "SKYLINE HEIGHTS - TOWER A"; the project name alone (in capitals) when the tower name is empty.
QString projectTowerCaption(const QString &projectName, const QString &towerName);

// A read-only date field: the chosen date in `pattern` (or the hint), a
// calendar icon at the right; a tap opens the date picker between `first` and
// `last`. The picker opens on the date held (or today) unless
// openOnToday is set. A confirmed date that differs from the one held is kept
// and shown; a cancelled picker, or the same date again, changes nothing.
class DateField : public QFrame {
    Q_OBJECT
public:
    struct Options {
        QString hint;
        QString pattern = QStringLiteral("yyyy/M/d");
        QDate first = QDate(2000, 1, 1);
        QDate last = QDate(2101, 1, 1);
        bool lastIsToday = false; // the latest day is today (taken when the picker opens)
        bool openOnToday = false; // the picker always opens on today
    };
    explicit DateField(const Options &options, QWidget *parent = nullptr);

    std::optional<QDate> date() const { return m_date; }
    // Sets or clears the date (no signal).
    void setDate(const std::optional<QDate> &date);
    // The shown text: the date in the pattern, or empty while none is held.
    QString text() const;
    QString hint() const { return m_options.hint; }
    // Opens the picker, as a tap does.
    void openPicker();

Q_SIGNALS:
    void dateChosen(const QDate &date);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void refresh();
    Options m_options;
    std::optional<QDate> m_date;
    ui::AppText *m_text = nullptr;
    bool m_pickerOpen = false;
};

// The filter row of the budget screen (and of the project overview): "Filter",
// the from and to fields, "Submit" (black) and "Reset" (outlined). The row
// only reports the presses; the screen decides what they do.
class DateRangeFilter : public QWidget {
    Q_OBJECT
public:
    // `pattern` is how a chosen date is written into its field ("yyyy/M/d", "dd-MM-yyyy").
    explicit DateRangeFilter(const QString &pattern = QStringLiteral("yyyy/M/d"), QWidget *parent = nullptr);

    std::optional<QDate> fromDate() const;
    std::optional<QDate> toDate() const;
    QString fromText() const;
    QString toText() const;
    // Empties both fields (and forgets both dates).
    void clear();

    DateField *fromField() const { return m_from; }
    DateField *toField() const { return m_to; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *resetButton() const { return m_reset; }

Q_SIGNALS:
    void submitClicked();
    void resetClicked();

private:
    DateField *m_from;
    DateField *m_to;
    QPushButton *m_submit;
    QPushButton *m_reset;
};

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
