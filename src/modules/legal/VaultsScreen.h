#pragma once

// The project vault, a page of the side menu ("Project Vault"): the user's
// land-acquisition projects ("MY PROJECTS", each opening its document
// categories) and the plot-payment requests ("PAYMENTS", split into
// "Pending/Hold" and "Approved/Rejected"), which are approved, held or
// declined from a dialog. No project context: requests name the user only.
// Every tab tap fetches under the loading dialog.

#include "modules/legal/VaultRecords.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace orvane::ui {
class AppText;
class CardScroller;
}

namespace orvane::legal {

class ApprovePaymentDialog;

class VaultsScreen : public QWidget {
    Q_OBJECT
public:
    explicit VaultsScreen(QWidget *parent = nullptr);

    enum class Body { Projects, NoProjects, Payments, Failed };
    Body body() const;
    bool projectsTab() const { return m_projectsTab; }
    bool pendingTab() const { return m_pending; }
    const QList<acquisitionlist::AcquisitionListElement> &acquisitions() const { return m_acquisitions; }
    const QList<PlotPayemntList> &payments() const { return m_payments; }
    // The rows that exist now, for the records in view (and a few below), in
    // order: the payment entries, and the acquisitions' "View" buttons.
    QList<QWidget *> paymentEntries() const;
    QList<QPushButton *> viewButtons() const;
    ui::CardScroller *projectsList() const { return m_projectsList; }
    ui::CardScroller *paymentsList() const { return m_paymentsList; }

    // What a person does.
    void tapProjects();
    void tapPayments();
    void tapPending();
    void tapApproved();
    void openAcquisition(int index);
    ApprovePaymentDialog *openApproval(int index);
    void openDocument(int index);
    void retry();

    static const QString opAcquisitions, opPayments, opChangeStatus;

private:
    void buildUi();
    void getAcquisitionList();
    void getPlotPaymentList();
    void showFailure(const QString &text);
    void rebuildAcquisitions();
    void rebuildPayments();
    void refreshTabs();
    void submitApprovePayment(const QPointer<ApprovePaymentDialog> &dialog, const PlotPayemntList &payment, const QString &status);

    bool m_projectsTab = true;
    bool m_pending = true;
    QList<acquisitionlist::AcquisitionListElement> m_acquisitions;
    QList<PlotPayemntList> m_payments;

    QPushButton *m_projectsButton = nullptr;
    QPushButton *m_paymentsButton = nullptr;
    QWidget *m_subTabs = nullptr;
    QPushButton *m_pendingButton = nullptr;
    QPushButton *m_approvedButton = nullptr;
    QStackedWidget *m_stack = nullptr;
    ui::CardScroller *m_projectsList = nullptr;
    ui::CardScroller *m_paymentsList = nullptr;
    ui::AppText *m_failureText = nullptr;
};

} // namespace orvane::legal
