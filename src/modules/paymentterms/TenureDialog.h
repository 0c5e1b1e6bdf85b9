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

class QLabel;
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
    QLineEdit *incrementField(int year) const { return m_fields.value(year); }
    QStringList rowLabels() const;
    QString startText() const;
    QString endText() const;
    ui::SalesDialog *dialog() const { return m_dialog; }

    // What taps do.
    void setStartDate(const QDate &date);
    void pickStartDate();
    void chooseUnit(const QString &unit);
    void save();
    void cancel();

private:
    TenureDialog(const QString &selectedTenure, const std::optional<QDate> &startDate, const QMap<int, QString> &increments,
                 const QString &durationUnit, OnSave onSave);
    void refresh();

    int m_years = 1;
    std::optional<QDate> m_start;
    QString m_unit;
    OnSave m_onSave;
    QMap<int, QLineEdit *> m_fields;
    QMap<int, QLabel *> m_labels;
    QLabel *m_startLabel = nullptr;
    QLabel *m_endLabel = nullptr;
    QPushButton *m_monthly = nullptr;
    QPushButton *m_yearly = nullptr;
    QPointer<ui::SalesDialog> m_dialog;
};

} // namespace orvane::paymentterms
