#pragma once

// "Add Custom Unit": one field for a new unit of the grade. Empty text gives
// "(Custom Unit Cannot Be Empty)", a name the grade already has (compared in
// lower case, not trimmed) "(Unit Already Exist)". A tap outside does not
// close it; "CANCEL" does, "ADD UNIT" closes it with a valid name.

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;

namespace orvane::workorders {

class CustomUnitDialog : public QDialog {
    Q_OBJECT
public:
    using OnAdd = std::function<void(const QString &name)>;
    static CustomUnitDialog *open(QWidget *context, const QStringList &existingUnits, OnAdd onAdd);

    // The error for a name, empty when it may be added.
    static QString errorFor(const QString &name, const QStringList &existingUnits);

    QLineEdit *field() const { return m_field; }
    QString errorText() const;
    bool press(const QString &caption);

public Q_SLOTS:
    void reject() override {}

private:
    CustomUnitDialog(QWidget *window, const QStringList &existingUnits, OnAdd onAdd);
    void add();

    QStringList m_units;
    OnAdd m_onAdd;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace orvane::workorders
