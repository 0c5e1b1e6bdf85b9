#pragma once

#include "modules/excavation/ExcavationRecords.h"

#include <QDate>
#include <QMap>
#include <QList>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane::ui {
class FloatTextInputField;
class PickedFilesStrip;
} // namespace orvane::ui

namespace orvane::excavation {

// The form that records one vehicle entry of a slab: a truck trip (vehicle
// type id exactly "3": vehicle number, truck size, CUM loaded, royalty type)
// or a hired vehicle's shift (any other id: shift from and to, shift
// required, hiring charges). Both carry the royalty challan number, challan
// files, the slabs concerned, the date and a remark.
//
// The lists are the log's own: the slab picker marks the log's slab entries,
// so a choice is still marked when the form is opened again. Only the rows on
// screen are checked; the hidden group's values are still sent. SUBMIT sends
// "ws-excavation-add" once (disabled while it runs); "Vehicle Added
// Successfully." and its "Okay" close the form. A refusal shows the server's
// message and keeps every value.
class AddVehicle : public QWidget {
    Q_OBJECT
public:
    enum class Field {
        VehicleType,
        VehicleNumber,
        TruckSize,
        CumLoaded,
        RoyaltyType,
        ShiftFromDate,
        ShiftFromTime,
        ShiftToDate,
        ShiftToTime,
        ShiftRequired,
        HiringCharges,
        ChallanNo,
        ExcavationFrom,
        Date,
    };

    AddVehicle(const QString &projectId, const QString &projectName, const QString &slabId, const QString &slabNo,
               const QString &towerId, const QString &towerName, std::shared_ptr<QList<TruckSize>> truckSizes,
               std::shared_ptr<QList<TruckSize>> royaltyTypes, std::shared_ptr<QList<TruckSize>> vehicleTypes,
               std::shared_ptr<QList<SlabDetail>> slabDetails = {}, QWidget *parent = nullptr);

    ui::FloatTextInputField *field(Field f) const { return m_fields.value(f); }
    QPlainTextEdit *remarkField() const { return m_remark; }
    ui::PickedFilesStrip *files() const { return m_files; }
    QPushButton *submitButton() const { return m_submit; }
    QString vehicleTypeId() const { return m_vehicleTypeId; }
    QString truckSizeId() const { return m_truckSizeId; }
    QString royaltyTypeId() const { return m_royaltyTypeId; }
    // The trip rows are shown (vehicle type id "3"), else the shift rows.
    bool showsTripGroup() const;
    const std::shared_ptr<QList<SlabDetail>> &slabs() const { return m_slabs; }
    // The validation messages shown now, top to bottom.
    QStringList shownErrors() const;

    // What the rows' taps open.
    void openVehicleTypePicker();
    void openTruckSizePicker();
    void openTypePicker();
    void openSlabPicker();
    void pickExcavationDate();
    void pickShiftDate(bool from);
    void pickShiftTime(bool from);
    // SUBMIT: checks the shown rows, then sends.
    void submit();

    // The days the pickers offer.
    static QDate firstExcavationDay(const QDateTime &now = QDateTime::currentDateTime());
    static QDate lastExcavationDay() { return QDate(2030, 1, 1); }
    static QDate firstShiftDay() { return QDate(2000, 1, 1); }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    ui::FloatTextInputField *addField(Field f, const QString &hint, bool readOnly, QWidget *parent);
    QWidget *row(const QString &label, const QList<Field> &fields, QWidget *parent, QLabel **labelOut = nullptr);
    void applyGroup();
    void addVehicle();
    void setVehicleType(const TruckSize &entry, bool fromPicker);

    QString m_projectId, m_projectName, m_slabId, m_slabNo, m_towerId, m_towerName;
    std::shared_ptr<QList<TruckSize>> m_truckSizes;
    std::shared_ptr<QList<TruckSize>> m_royaltyTypes;
    std::shared_ptr<QList<TruckSize>> m_vehicleTypes;
    std::shared_ptr<QList<SlabDetail>> m_slabs;

    QString m_vehicleTypeId, m_truckSizeId, m_royaltyTypeId;
    std::optional<QDate> m_excavationDate, m_shiftFromDate, m_shiftToDate;
    QTime m_shiftFromTime, m_shiftToTime;

    QMap<Field, ui::FloatTextInputField *> m_fields;
    QMap<Field, QLabel *> m_errors;
    QList<QWidget *> m_tripRows;
    QList<QWidget *> m_shiftRows;
    QLabel *m_fromLabel = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace orvane::excavation
