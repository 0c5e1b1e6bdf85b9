#pragma once

// The purchase-order request form: one card per material row (type,
// description, brand, what it is for, date, quantity with unit, unit price
// and total), the documents to attach, a remark, "ADD MORE REQUEST" and
// "PREVIEW PURCHASE ORDER", which checks the rows and opens the preview.
// Opened from the project hub (with the vendor invitation link) and from a
// slab's supplies page (with the slab and a preselected type for row 0).

#include "core/NotificationArgs.h"
#include "modules/purchase/Purchase.h"
#include "modules/purchase/PurchaseRecords.h"
#include "ui/ChoiceDialog.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class PickedFilesStrip;
struct RoadFailure;
} // namespace orvane::ui

namespace orvane::purchase {

class PurchaseDialog;
class PurchaseRowCard;

class RequestPurchaseOrderView : public QWidget {
    Q_OBJECT
public:
    // A type chosen beforehand for row 0 (the slab supplies page).
    using Preselection = PurchasePreselection;
    explicit RequestPurchaseOrderView(const ProjectContext &context, std::optional<Preselection> preselection = {},
                                      QWidget *parent = nullptr);
    ~RequestPurchaseOrderView() override;

    enum class Body { Loading, Failed, Form };
    Body body() const;
    QString title() const;
    const ProjectContext &context() const { return m_context; }

    // ---- the form's state ----
    const QList<POformDataArrayList> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    PurchaseRowCard *card(int index) const { return m_cards.value(index); }
    int rowCounter() const { return m_rowCounter; }
    const QList<FinishingTypeList> &types() const { return m_types; }
    const QList<SlabDetail> &slabs() const { return m_slabs; }
    QList<int> shownSlabs() const { return m_shownSlabs; }
    // Indices into slabs() of the slabs chosen as Requirement For.
    QList<int> selectedSlabs() const { return m_selected; }
    QList<SlabDetail> selectedSlabRecords() const;
    QString commonRequirementFor() const { return m_commonRequirementFor; }
    // The label of every row's date field: "dd MMM yyyy", empty before a pick.
    QString commonRequirementDate() const;
    QString currentTypeId() const { return m_currentTypeId; }
    QString lastChosenTypeId() const { return m_lastTypeId; }
    const QList<FinishingUnit> &currentUnits() const { return m_units; }
    QString currentUnitId() const { return m_currentUnitId; }
    QString customUnitText() const { return m_customUnitText; }
    QString remark() const;
    QStringList pickedFiles() const;
    ui::PickedFilesStrip *filesStrip() const { return m_files; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QPushButton *previewButton() const { return m_previewButton; }
    QPushButton *addMoreButton() const { return m_addMore; }
    QPushButton *inviteButton() const { return m_invite; }

    // ---- requests ----
    void fetchDefaultPurchaseOrderCreate();
    // The units and known descriptions of a type, for row `index`. Only the
    // answer to the newest of these requests applies; `done` runs when that
    // request has ended (answered, failed or superseded: `applied` says).
    void fetchGradeDescription(int index = 0, const QString &selectedRequirementTypeIds = {},
                               std::function<void(bool applied)> done = {});
    void submitAddCustomRequirementType(int index, const QString &name);
    void submitAddCustomUnit();

    // ---- what the controls do ----
    void addMoreRequest();
    void removeRow(int index);
    void addAsPrevious(int index);
    void previewPurchaseOrder();
    // The preview has closed: leaves when the request was submitted.
    void checkNavigation();
    void backToScreen();
    bool inviteVendor();
    // The typed Requirement For of a row.
    void typeRequirementFor(int index, const QString &text);
    // The slab choice's text into every row (and the common text).
    void updateRequirementFor(const QString &text, int index);
    void chooseType(int index, int typeIndex);
    void chooseSlab(int index, int slabIndex);
    void chooseUnit(int index, int unitIndex);
    void setRequirementDate(const QDate &date);
    void typeQuantity(int index, const QString &text);
    void typeUnitPrice(int index, const QString &text);
    void typeDescription(int index, const QString &text);
    void pickSuggestion(int index, const QString &text);
    void typeBrand(int index, const QString &text);

    // ---- dialogs ----
    ui::ChoiceDialog *openRequirementType(int index);
    ui::ChoiceDialog *openSelectSlab(int index);
    // Asks for the type's units first; the dialog opens when they are known.
    void openUnitType(int index);
    ui::ChoiceDialog *unitDialog() const { return m_unitDialog; }
    void openRequirementDate(int index);
    PurchaseDialog *openCustomType(int index);
    PurchaseDialog *openCustomUnit();
    // Suggestions for the description of row `index` (after a lookup).
    void lookUpDescriptions(int index);

Q_SIGNALS:
    // The default list arrived and the form is drawn.
    void loaded();
    void gradeDescriptionApplied(int index);

private:
    void buildForm();
    void showFailure(const ui::RoadFailure &failure);
    void applyDefaultList(const ResponsePurchaseDefaultOrderRequest &answer);
    void preselect();
    void applyGradeDescription(const QString &rowId, const ResponseGradeDescription &answer);
    PurchaseRowCard *addCard(const POformDataArrayList &row);
    void wireCard(PurchaseRowCard *card);
    int indexOfCard(const PurchaseRowCard *card) const;
    int indexOfRow(const QString &rowId) const;
    void showRow(int index);
    void updateTotal(int index);
    void clearTypeDependents(int index);
    void chooseUnitFrom(const QList<FinishingUnit> &units, int index, int unitIndex);
    void addCustomUnitLater();

    ProjectContext m_context;
    std::optional<Preselection> m_preselection;

    QList<POformDataArrayList> m_rows;
    QList<PurchaseRowCard *> m_cards;
    int m_rowCounter = 0;
    bool m_loaded = false;
    QList<FinishingTypeList> m_types;
    QList<SlabDetail> m_slabs;
    QList<int> m_shownSlabs;
    QString m_slabSearch;
    QList<int> m_selected;
    QString m_customTypeAllowed;
    std::optional<int> m_preselectedType;
    QString m_currentTypeId;
    QString m_lastTypeId;
    QList<FinishingUnit> m_units;
    QString m_currentUnitId;
    // The name of the type's default unit each row's unit field shows (by row
    // id) while the row's own unit name is still empty.
    QHash<QString, QString> m_defaultUnitShown;
    QList<SimilarDescription> m_descriptions;
    std::optional<QDate> m_commonDate;
    QString m_commonRequirementFor;
    QString m_customTypeText;
    QString m_customUnitText;
    quint64 m_gradeRequest = 0;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_failurePage = nullptr;
    QWidget *m_formPage = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_addMore = nullptr;
    QPushButton *m_invite = nullptr;
    QPointer<ui::ChoiceDialog> m_unitDialog;
};

} // namespace orvane::purchase
