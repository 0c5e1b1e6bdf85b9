#pragma once

// The rows and bars of the channel-partner screens: a labelled row (a label
// cell 200 wide with an optional grey subtitle under the label, a dash, the
// value, an optional grey note and a bordered button at its end) and a bar of
// three amount cells.

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::sales {

class TwoTextRow : public QWidget {
    Q_OBJECT
public:
    explicit TwoTextRow(const QString &label, const QString &subTitle = {}, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void setValue(const QString &value, const QColor &colour = Qt::black);
    // The grey text 10 px after the value ("(Bal. : ...)"), hidden when empty.
    void setNote(const QString &note);
    // A bordered button at the end of the row ("Documents", "Payment").
    QPushButton *addButton(const QString &caption);
    // Any widget at the end of the row (the meeting icon).
    void addTrailing(QWidget *w);
    QString value() const;
    QString note() const;

private:
    ui::AppText *m_label;
    ui::AppText *m_value;
    ui::AppText *m_note;
};

// Three equal cells with a line on top and between them, a label over an amount.
class AmountBar : public QWidget {
    Q_OBJECT
public:
    explicit AmountBar(QWidget *parent = nullptr);
    void setCell(int index, const QString &label, const QString &amount, const QColor &amountColour = Qt::black,
                 bool highlighted = false);
    QString amount(int index) const;
    bool isHighlighted(int index) const;

private:
    QWidget *m_cells[3] = {};
    ui::AppText *m_labels[3] = {};
    ui::AppText *m_amounts[3] = {};
};

} // namespace orvane::sales
