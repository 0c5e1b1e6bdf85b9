#pragma once

// The cards of the challan list of one order: a recorded challan (read-only
// rows) and the entry card of a new one, with its two buttons under it.

#include "modules/purchase/ChallanRecords.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::purchase {

class PickerField;

class ChallanCard : public QFrame {
    Q_OBJECT
public:
    explicit ChallanCard(QWidget *parent = nullptr);
    explicit ChallanCard(const ChalanDetail &challan, QWidget *parent = nullptr);
    // Shows another challan (the card of a list is reused for the rows in view).
    void setChallan(const ChalanDetail &challan);
    // The value a row shows, by its label ("Grade", "Stock Out" ...).
    QString valueOf(const QString &label) const;
    // "(Edited By- name)", or empty when there is none.
    QString editedLine() const;

private:
    QHash<QString, QWidget *> m_values;
    QLabel *m_edited = nullptr;
    ui::AppText *m_unit = nullptr;
};

class ChallanEntryCard : public QFrame {
    Q_OBJECT
public:
    explicit ChallanEntryCard(QWidget *parent = nullptr);

    PickerField *gradeField() const { return m_grade; }
    QLineEdit *quantityField() const { return m_quantity; }
    ui::AppText *remainingText() const { return m_remaining; }
    QLineEdit *vehicleField() const { return m_vehicle; }
    QPushButton *sameVehicleChip() const { return m_sameVehicle; }
    QLineEdit *challanNoField() const { return m_challanNo; }
    QPushButton *sameChallanChip() const { return m_sameChallan; }
    PickerField *deliveryDateField() const { return m_date; }
    PickerField *stockOutField() const { return m_stockOut; }
    PickerField *handoverField() const { return m_handover; }
    PickerField *workOrderField() const { return m_workOrder; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QPushButton *uploadButton() const { return m_upload; }
    QPushButton *addMoreButton() const { return m_addMore; }

    // Greys "Same Challan" when challan numbers must stay unique.
    void setSameChallanActive(bool active);

private:
    PickerField *m_grade = nullptr;
    QLineEdit *m_quantity = nullptr;
    ui::AppText *m_remaining = nullptr;
    QLineEdit *m_vehicle = nullptr;
    QPushButton *m_sameVehicle = nullptr;
    QLineEdit *m_challanNo = nullptr;
    QPushButton *m_sameChallan = nullptr;
    PickerField *m_date = nullptr;
    PickerField *m_stockOut = nullptr;
    PickerField *m_handover = nullptr;
    PickerField *m_workOrder = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_addMore = nullptr;
};

} // namespace orvane::purchase
