#pragma once

// The details of one requested purchase order, opened from the "Verified"
// list: the order's header, one card per material row, the stored and newly
// picked documents, the remarks and the approval actions. An order whose
// approval status is "0" (or unknown) is edited and approved ("OK TO ORDER")
// or rejected ("REJECT PO"); an approved one ("1", "2") is locked and offers
// "ASSIGN TO" and "GET VENDOR QUOTE". The check toggle and "VIEW PO" work in
// both. Nothing is returned to the opener, which reloads its list.

#include "core/AssingToList.h"
#include "core/NotificationArgs.h"
#include "modules/accounts/PoDetailsRecords.h"
#include "modules/accounts/PoListRecords.h"
#include "modules/purchase/PurchaseRecords.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace orvane::ui {
class ChoiceDialog;
class MessageAlert;
class OverlayDialog;
class PickedFilesStrip;
} // namespace orvane::ui

namespace orvane::ui {
class HeaderBar;
}

namespace orvane::accounts {

using HeaderBar = ui::HeaderBar;
class PoItemCard;
class VendorQuoteDialog;

class PoDetails : public QWidget {
    Q_OBJECT
public:
    PoDetails(const ProjectContext &context, const RccBookingHistory &order, QWidget *parent = nullptr);

    QString title() const;
    bool locked() const { return m_locked; }
    bool loaded() const { return m_loaded; }
    bool checked() const { return m_checked; }
    const QList<purchase::POformDataArrayList> &rows() const { return m_rows; }
    QStringList unitChoices() const { return m_units; }
    QList<purchase::SlabDetail> selectedSlabs() const;
    QString requirementDateText() const { return m_requirementDate; }
    QString requirementTypeText(int row) const { return m_typeTexts.value(row); }
    QString remarks() const { return m_remarks; }
    QString creditLimit() const { return m_creditLimit; }
    QList<requisition::VenderList> vendors() const { return m_vendors; }
    QStringList chosenVendors() const { return m_chosenVendors; }
    // The first of the upload row: it opens the open-file dialog.
    QPushButton *uploadButton() const { return m_uploadButton; }
    QList<AssingToList> assignees() const { return m_assignees; }
    QString purchaseUserTrack() const { return m_purchaseUserTrack; }
    QList<PoItemCard *> cards() const { return m_cards; }
    QPushButton *bottomButton(const QString &caption) const;
    QPushButton *viewPoButton() const { return m_viewPo; }
    QPushButton *checkToggle() const { return m_checkToggle; }
    QPushButton *addMoreButton() const { return m_addMore; }
    QPlainTextEdit *remarksField() const { return m_remarksField; }
    ui::PickedFilesStrip *pickedFiles() const { return m_picked; }
    // The stored documents' tiles shown: one name per tile, in order.
    QStringList storedDocumentTiles() const { return m_storedTiles; }

    // What a user does on the screen (tests drive these like taps).
    ui::ChoiceDialog *openRequirementType(int row);
    ui::OverlayDialog *openCustomType(int row);
    ui::ChoiceDialog *openSelectSlab(int row);
    ui::ChoiceDialog *openUnitType(int row);
    void clearUnit(int row);
    void openRequirementDate(int row);
    void setRequirementDate(const QDate &date);
    void addMore();
    void removeRow(int row);
    void okToOrder();
    void rejectPo();
    void toggleCheck();
    ui::ChoiceDialog *assignTo();
    VendorQuoteDialog *getVendorQuote();
    void viewPo();

private:
    void fetchDefaultPurchaseOrderCreate();
    void fetchPurchaseOrderRequistion();
    void fetchGradeDescription();
    void submitAddCustomRequirementType(int rowKey, const QString &name);
    void sendApproval();
    void sendRejection();
    void sendVerification(bool check);
    void sendAssignment();
    void sendVendorQuote();

    void buildBody();
    void buildCards();
    void connectCard(PoItemCard *card, int key);
    void refreshCard(int row);
    void refreshBottomBar();
    QWidget *buildUploadSection(QWidget *parent);
    int rowOfKey(int key) const;
    void chooseSlab(int slabIndex);
    void updateRequirementFor(const QString &text);
    void editNumber(int key, bool quantity, const QString &typed);
    bool duplicateShown();
    void closeScreen();
    // The success message of a decision; the screen closes however it is closed.
    void showDecided(const QString &message, const QString &title);

    ProjectContext m_context;
    RccBookingHistory m_order;
    bool m_locked = false;
    bool m_loaded = false;
    bool m_checked = false;
    bool m_closing = false;

    QList<purchase::POformDataArrayList> m_rows;
    QStringList m_typeTexts;  // each row's requirement-type field
    QList<int> m_rowKeys;     // a key per row that survives removals
    int m_nextKey = 0;
    QList<purchase::FinishingTypeList> m_types;
    QString m_selectedTypeId;
    QString m_gradeId;
    QList<purchase::SlabDetail> m_slabs;
    QList<int> m_selectedSlabs; // indices into m_slabs, in marking order
    QList<int> m_shownSlabs;
    QString m_slabSearch;
    QStringList m_units;
    QList<purchase::FinishingUnit> m_finishingUnits;
    QString m_requirementDate;
    QString m_remarks;
    QString m_creditLimit = QStringLiteral("0");
    QList<AssingToList> m_assignees;
    QString m_purchaseUserTrack;
    // The order's requisition has answered: its assignees and purchase-user
    // track stand, whichever of the two opening answers comes last.
    bool m_requisitionAnswered = false;
    QString m_assigneeId;
    QList<requisition::VenderList> m_vendors;
    QStringList m_chosenVendors;
    QPushButton *m_uploadButton = nullptr;
    QStringList m_storedTiles;

    HeaderBar *m_header = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QList<PoItemCard *> m_cards;
    QPushButton *m_viewPo = nullptr;
    QPushButton *m_checkToggle = nullptr;
    QPushButton *m_addMore = nullptr;
    QPlainTextEdit *m_remarksField = nullptr;
    ui::PickedFilesStrip *m_picked = nullptr;
    QWidget *m_bottom = nullptr;
    QList<QPushButton *> m_bottomButtons;
};

} // namespace orvane::accounts
