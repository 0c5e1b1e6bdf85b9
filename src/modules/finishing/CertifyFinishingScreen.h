#pragma once

// The certification of one finishing item: an exterior work type of the tower
// (finishing type "1", floor "0") or one interior entry of a unit (type "2").
// It shows the estimated quantity (total, certified, remaining), a form that
// certifies a further quantity (contractor, quantity, unit, remark and
// documents) and the past certifications, each of which can be opened again
// ("Edit/View") and changed.

#include "core/NotificationArgs.h"
#include "modules/finishing/FinishingRecords.h"

#include <QList>
#include <QWidget>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane::ui {
class PickedFilesStrip;
}

namespace orvane::finishing {

struct CertifyFinishingArgs {
    ProjectContext context;
    QString finishingType; // "1" exterior, "2" interior
    QString finishingId;
    QString floorId;       // "0" for an exterior item
    QString floorLabel;    // shown for interior items only
    QString materialLabel;
    double totalQuantity = 0;
    double certifiedQuantity = 0;
};

class CertifyFinishingScreen : public QWidget {
    Q_OBJECT
public:
    explicit CertifyFinishingScreen(CertifyFinishingArgs args, QWidget *parent = nullptr);

    const CertifyFinishingArgs &args() const { return m_args; }
    double certifiedQuantity() const { return m_args.certifiedQuantity; }
    double remainingQuantity() const { return m_args.totalQuantity - m_args.certifiedQuantity; }
    const QList<FinishingConsumeDetail> &history() const { return m_history; }
    const QList<CompanyDetail> &contractors() const { return m_contractors; }
    const QList<FinishingUnit> &units() const { return m_units; }
    QString selectedContractorId() const { return m_contractorId; }
    QString selectedUnitId() const { return m_unitId; }
    bool isEditing() const { return m_editing.has_value(); }

    QLineEdit *contractorField() const { return m_contractor; }
    QLineEdit *quantityField() const { return m_quantity; }
    QLineEdit *unitField() const { return m_unit; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    ui::PickedFilesStrip *filesStrip() const { return m_files; }
    QPushButton *certifyButton() const { return m_certify; }
    // The message under a field ("" when it passed): 0 contractor, 1 quantity, 2 unit.
    QString fieldError(int field) const;
    // The stored documents of the entry being edited, as shown (object name "storedDocument").
    QList<QWidget *> storedTiles() const;

    // `loaded` runs once the lists have come (not when the reload failed).
    void getFinishingList(bool isfromUpdate = false, std::function<void()> loaded = {});
    void selectContractorModal();
    void selectUnitModal();
    // "CERTIFY": the checks, the limit, then the upload.
    void certifyPressed();
    // "Edit/View" of a past certification.
    void editEntry(int index);
    void deleteDocument(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildSummary();
    void rebuildHistory();
    void rebuildStored();
    bool runChecks();
    void exceedValueModal(double limit);
    void setFinishing();
    void certificationAccepted(double quantity);

    CertifyFinishingArgs m_args;
    std::optional<FinishingConsumeDetail> m_editing;
    QList<CompanyDetail> m_contractors;
    QList<FinishingUnit> m_units;
    QList<FinishingConsumeDetail> m_history;
    QString m_contractorId = QStringLiteral("-");
    QString m_unitId = QStringLiteral("-");

    QLabel *m_total = nullptr;
    QLabel *m_certified = nullptr;
    QLabel *m_remaining = nullptr;
    QLineEdit *m_contractor = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_unit = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QList<QLabel *> m_errors;
    ui::PickedFilesStrip *m_files = nullptr;
    QWidget *m_storedRow = nullptr;
    QHBoxLayout *m_storedLayout = nullptr;
    QPushButton *m_certify = nullptr;
    QGridLayout *m_historyGrid = nullptr;
    QWidget *m_historyHost = nullptr;
};

} // namespace orvane::finishing
