#pragma once

#include "core/NotificationArgs.h"
#include "modules/payments/PaymentRecords.h"

#include "ui/OverlayDialog.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class HeaderBar;
}

namespace orvane::ui {
class CardScroller;
class ChoiceDialog;
class SearchDebounce;
class TapFrame;
}

namespace orvane::payments {

// "Approve Payment": what is paid to whom, and DECLINE, HOLD and (on the
// requested list) APPROVE. Only its buttons and its close icon close it.
class PaymentActionDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    static PaymentActionDialog *open(QWidget *context, const QString &message, bool approve,
                                     std::function<void(const QString &code)> onChoice);
    QString message() const { return m_message; }
    QStringList buttonTexts() const { return m_buttons; }
    // Presses a button ("DECLINE", "HOLD", "APPROVE" or "close"), as a click would.
    bool press(const QString &caption);

public Q_SLOTS:
    // Escape does nothing: only the buttons and the close icon close it.
    void reject() override {}

protected:
    void windowChanged() override { place(); }

private:
    PaymentActionDialog(QWidget *window, const QString &message, bool approve, std::function<void(const QString &)> onChoice);
    void place();
    QString m_message;
    QStringList m_buttons;
    QWidget *m_card = nullptr;
    std::function<void(const QString &)> m_onChoice;
};

// "Loading": a spinner over the screen while a payment's change is on its
// way. Neither Escape nor a tap outside closes it; the change's answer does.
class PaymentLoadingDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    static PaymentLoadingDialog *open(QWidget *context);
    // Closes and deletes it (safe on a dialog already closing).
    void finish();

public Q_SLOTS:
    void reject() override {}

protected:
    void windowChanged() override { place(); }

private:
    explicit PaymentLoadingDialog(QWidget *window);
    void place();
    QWidget *m_card = nullptr;
    bool m_done = false;
};

// The payment requests of a project (or of all projects), requested or
// approved: search, the rows with their document and invoice, the action
// dialog that approves, holds or declines a request, and a sort by company.
class PaymentRequestedView : public QWidget {
    Q_OBJECT
public:
    enum class Sort { Latest, CompanyAZ };

    PaymentRequestedView(const ProjectContext &context, const QString &status, QWidget *parent = nullptr);

    QString title() const;
    bool requestedList() const { return m_status == QLatin1String("Requested"); }
    bool loaded() const { return m_loaded; }
    const QList<PoWoPayment> &rows() const { return m_rows; }
    Sort sort() const { return m_sort; }
    QLineEdit *searchField() const { return m_search; }
    ui::SearchDebounce *searchDebounce() const { return m_debounce; }
    ui::HeaderBar *header() const { return m_header; }
    bool failureShown() const;
    // The requests' rows (cards only for the rows in view).
    ui::CardScroller *list() const { return m_list; }

    // The texts of a row, "label: value", top to bottom, and its buttons.
    static QList<QPair<QString, QString>> rowLines(const PoWoPayment &p, bool requestedList);
    static QStringList rowButtons(const PoWoPayment &p);
    static QString actionMessage(const PoWoPayment &p);
    static QString resultMessage(const QString &code);
    // Company A-Z: character-code order of vender_name, a missing name as "".
    static void sortByCompany(QList<PoWoPayment> &rows);

    void fetchProjectPaymentRequest();
    void openActions(int row);
    void submitApprovePayment(const QString &code, const QString &paymentVenderId);
    void selectFilterModal();
    void chooseSort(Sort sort);
    void viewDoc(int row);
    void viewInvoice(int row);

private:
    void rebuildRows();
    void fillRow(ui::TapFrame *row, int index);

    ProjectContext m_context;
    QString m_status;
    bool m_loaded = false;
    QList<PoWoPayment> m_rows;
    Sort m_sort = Sort::Latest;
    quint64 m_fetch = 0;

    ui::HeaderBar *m_header = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_failurePage = nullptr;
    QWidget *m_listPage = nullptr;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::CardScroller *m_list = nullptr;
    QWidget *m_empty = nullptr;
};

} // namespace orvane::payments
