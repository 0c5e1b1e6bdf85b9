#pragma once

// "Set Tenure Details" of a lease: the start date (the end date follows by
// the tenure), an increment per year after the first, and the unit
// ("Monthly" or "Yearly"). It edits copies and hands them back on "Save"
// only; "Cancel" or a tap outside leaves the lease as it was.

#include <QDate>
#include <QMap>
#include "ui/SalesDialog.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QScrollArea;
class QLineEdit;
class QPushButton;


namespace orvane::paymentterms {

class TenureDialog : public QWidget {
    Q_OBJECT
public:
    using OnSave = std::function<void(const QDate &start, const QMap<int, QString> &increments, const QString &unit)>;

    // Opens the dialog over `context`'s window.
    static TenureDialog *open(QWidget *context, const QString &selectedTenure, const std::optional<QDate> &startDate,
                              const QMap<int, QString> &increments, const QString &durationUnit, OnSave onSave);

    std::optional<QDate> startDate() const { return m_start; }
    std::optional<QDate> endDate() const;
    QString unit() const { return m_unit; }
    // A year's field (made when it was not yet; null outside 2..tenure).
    QLineEdit *incrementField(int year);
    // The rows' labels, "2nd Year" to the tenure's.
    QStringList rowLabels() const;
    // How many increment rows are made so far (a screenful past the one in view).
    int rowsMade() const { return int(m_fields.size()); }
    QString startText() const;
    QString endText() const;
    ui::SalesDialog *dialog() const { return m_dialog; }

    // What taps do.
    void setStartDate(const QDate &date);
    void pickStartDate();
    void chooseUnit(const QString &unit);
    void save();
    void cancel();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    TenureDialog(const QString &selectedTenure, const std::optional<QDate> &startDate, const QMap<int, QString> &increments,
                 const QString &durationUnit, OnSave onSave);
    void refresh();
    void makeRows(int upToYear);
    static QString rowLabel(int year);
    static constexpr int kRowsAhead = 40;

    int m_years = 1;
    std::optional<QDate> m_start;
    QString m_unit;
    OnSave m_onSave;
    QMap<int, QString> m_increments; // as given
    int m_made = 1;                   // the rows of years 2..m_made are made
    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_rows = nullptr;
    QMap<int, QLineEdit *> m_fields;
    QMap<int, QLabel *> m_labels;
    QLabel *m_startLabel = nullptr;
    QLabel *m_endLabel = nullptr;
    QPushButton *m_monthly = nullptr;
    QPushButton *m_yearly = nullptr;
    QPointer<ui::SalesDialog> m_dialog;
};

} // namespace orvane::paymentterms
