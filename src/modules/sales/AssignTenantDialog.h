#pragma once

// The assign-tenant dialog of a rehab flat without a tenant: a tenant from
// the inventory's tenant list, the flat's number of parkings and that many
// parking slots from the podiums, sent with ws-set-rehab-tenent. Its state
// (chosen tenant, search text, chosen slots) lives in the inventory screen.

#include "modules/sales/FlatStatusRecords.h"
#include "ui/ChoiceDialog.h"
#include "ui/ParkingPlacePicker.h"
#include "ui/SalesDialog.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::ui {
class FloatTextInputField;
}

namespace orvane::sales {

class AvailableInventory;

class AssignTenantDialog : public QWidget {
    Q_OBJECT
public:
    // Fills the fields from the flat and the podiums, then opens the dialog.
    static AssignTenantDialog *open(AvailableInventory *inventory, const flatstatus::FlatDetail &flat);

    ui::SalesDialog *dialog() const { return m_dialog; }
    QLineEdit *tenantField() const;
    QLineEdit *countField() const;
    QLineEdit *parkingField() const;
    QString tenantError() const;
    QString parkingError() const;
    QString serverMessage() const;

    // The tenant chooser, and what a tap on one of its rows does.
    void chooseTenantModal();
    ui::ChoiceDialog *tenantChooser() const { return m_tenantChooser; }
    bool chooseTenant(const flatstatus::TenentList &tenant);
    // The parking chooser (only with a parking count), its slot taps and "OK".
    void openParkingChooser();
    ui::SalesDialog *parkingDialog() const { return m_parkingDialog; }
    ui::ParkingPlacePicker *picker() const { return m_picker; }
    bool pressParkingOk();
    bool showsShortNotice() const;
    // "Submit": validation, then the request.
    void submit();
    void setRehabTenent();

private:
    AssignTenantDialog(AvailableInventory *inventory, const flatstatus::FlatDetail &flat);
    void onSlotTapped(int podium, int slot);
    void showChosenParking();
    int parkingCount() const;

    QPointer<AvailableInventory> m_inventory;
    QString m_flatId;
    QString m_flatName;
    QPointer<ui::SalesDialog> m_dialog;
    ui::FloatTextInputField *m_tenant = nullptr;
    ui::FloatTextInputField *m_count = nullptr;
    ui::FloatTextInputField *m_parking = nullptr;
    QLabel *m_tenantError = nullptr;
    QLabel *m_parkingError = nullptr;
    QLabel *m_server = nullptr;
    QPushButton *m_submit = nullptr;
    QPointer<ui::SalesDialog> m_parkingDialog;
    QPointer<ui::ParkingPlacePicker> m_picker;
    QList<PodiumList> m_pickerPodiums; // the podiums the picker shows
    QPointer<QWidget> m_shortNotice;
    QPointer<ui::ChoiceDialog> m_tenantChooser;
};

} // namespace orvane::sales
