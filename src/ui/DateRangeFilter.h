#pragma once

#include <QDate>
#include <QFrame>
#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

namespace orvane::ui {

class AppText;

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

    // The date the field shows (none while it is empty).
    std::optional<QDate> date() const { return m_shown ? m_date : std::nullopt; }
    // Sets or clears the date (no signal).
    void setDate(const std::optional<QDate> &date);
    // Empties the field but keeps its date as the picker's starting date; a
    // date picked then is shown, also the same one again.
    void emptyKeepingDate();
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
    std::optional<QDate> m_date; // the date last chosen
    bool m_shown = false;        // whether the field shows it
    AppText *m_text = nullptr;
    bool m_pickerOpen = false;
};

// A filter row of two dates (the budget screen, the project overview, the requested orders): "Filter",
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
    // Empties both fields; the dates last chosen stay as the pickers' starting dates.
    void emptyFields();

    DateField *fromField() const { return m_from; }
    DateField *toField() const { return m_to; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *resetButton() const { return m_reset; }

    // Wide enough for the whole filter on one line.
    QSize sizeHint() const override;

Q_SIGNALS:
    void submitClicked();
    void resetClicked();

private:
    DateField *m_from;
    DateField *m_to;
    QPushButton *m_submit;
    QPushButton *m_reset;
};

} // namespace orvane::ui
