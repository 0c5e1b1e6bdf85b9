#pragma once

// The page of one issued purchase order: its header and quantities, the
// challans recorded so far, the entry card of one more challan, and the
// bottom bar that marks the order partially delivered or completes it.

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "modules/purchase/ChallanRules.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class CardScroller;
class ChoiceDialog;
} // namespace orvane::ui

namespace orvane::purchase {

class ChallanCard;
class ChallanEntryCard;
class PurchaseDialog;

class SuppliesPoDetails : public QWidget {
    Q_OBJECT
public:
    SuppliesPoDetails(const ProjectContext &context, const RccBookingHistory &order, QWidget *parent = nullptr);

    const ProjectContext &context() const { return m_context; }
    const RccBookingHistory &order() const { return m_order; }
    QString title() const;
    bool isLoaded() const { return m_loaded; }
    QString poQuantityText() const { return m_poQuantity; }
    QString deliveredText() const { return m_delivered; }
    QString gradesText() const { return m_grades; }
    const QList<ChalanDetail> &challans() const { return m_challans; }
    const QList<GradeDetail> &grades() const { return m_gradeList; }
    const QList<ContractorList> &contractors() const { return m_contractors; }
    const QList<WoList> &workOrders() const { return m_workOrders; }
    QString completeFlag() const { return m_completeFlag; }
    QString sopChallanFlag() const { return m_sopFlag; }
    const ChallanEntry &entry() const { return m_entry; }
    QString completionRemark() const { return m_completionRemark; }
    ChallanEntryCard *entryCard() const { return m_entryCard; }
    // The cards of the challans in view, in order.
    QList<ChallanCard *> challanCards() const;
    // The card of one challan, scrolled into view.
    ChallanCard *challanCard(int row);
    // Scrolls to the end, where the entry card of one more challan is.
    void showEntryCard();
    QPushButton *partialButton() const { return m_partial; }
    QPushButton *completeButton() const { return m_complete; }
    ui::CardScroller *scrollArea() const { return m_list; }

    void fetchtPurchaseOrderChallanByOrder();
    void fetchWorkOrderNoWithContractor();
    // The pickers of the entry card (null when their list is empty).
    ui::ChoiceDialog *openGradePicker();
    ui::ChoiceDialog *openContractorPicker(const QString &consumeType);
    ui::ChoiceDialog *openWorkOrderPicker();
    void chooseGrade(int index);
    void chooseContractor(const QString &consumeType, int index);
    void chooseWorkOrder(int index);
    void sameVehicle();
    void sameChallan();
    void openDeliveryDate();
    void setDeliveryDate(const QDate &date);
    // "UPDATE & ADD MORE", "ORDER COMPLETE", "PARTIALLY DELIVERED".
    void updateAndAddMore();
    void orderComplete();
    void partiallyDelivered();
    void submitPurchaseOrderAddMore();
    void submitPurchaseOrderComplete();
    void webserviceForSendNotification();
    PurchaseDialog *openOrderDetails();
    void viewPo();
    void uploadChallan();

Q_SIGNALS:
    void challansChanged();

private:
    void applyLoad(const ResponseGetPoChallanByOrder &answer);
    void rebuildList();
    void showEntry();
    void refreshBar();
    void leave();
    void showMessage(const QString &title, const QString &message, std::function<void()> onClose = {});
    void wireEntry();
    FormFields orderFields(ChallanOperation operation) const;

    ProjectContext m_context;
    RccBookingHistory m_order;
    bool m_loaded = false;
    QString m_poQuantity;
    QString m_delivered;
    QString m_grades;
    QList<ChalanDetail> m_challans;
    QList<GradeDetail> m_gradeList;
    QList<ContractorList> m_contractors;
    QList<WoList> m_workOrders;
    QString m_completeFlag = QStringLiteral("0");
    QString m_sopFlag;
    ChallanEntry m_entry;
    QString m_completionRemark;
    quint64 m_woRequest = 0;

    QStackedLayout *m_stack = nullptr;
    ui::CardScroller *m_list = nullptr;
    ChallanEntryCard *m_entryCard = nullptr;
    QPushButton *m_partial = nullptr;
    QPushButton *m_complete = nullptr;
};

} // namespace orvane::purchase
