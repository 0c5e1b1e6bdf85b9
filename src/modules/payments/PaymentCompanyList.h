#pragma once

// One vendor's history in a project (or one tower) up to a chosen date: its
// purchase orders with dues and status, the payments made to it, its last
// price per grade and four totals. The status filter, the grade filter and the
// search work on the answer; a row opens the order's preview, its invoices or
// its challans, and "Total Paid" the payments shown.

#include "core/NotificationArgs.h"
#include "modules/payments/VendorHistoryRecords.h"

#include <QDate>
#include <QWidget>

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class CardScroller;
class ChoiceDialog;
class TapFrame;
} // namespace orvane::ui

namespace orvane::payments {

class PaymentCompanyList : public QWidget {
    Q_OBJECT
public:
    PaymentCompanyList(const ProjectContext &context, const QString &vendorId, const QString &vendorName, QWidget *parent = nullptr);

    QString title() const;
    bool loaded() const { return m_loaded; }
    QDate tillDate() const { return m_tillDate; }
    QString tillDateText() const;
    QString statusChoice() const { return m_status; }
    QString gradeChoiceId() const { return m_gradeId; }
    QString gradeLineText() const;
    const QList<history::PaymentHistory> &shownRows() const { return m_shown; }
    const QList<history::VenderGrade> &lastPrices() const { return m_prices; }
    // Total invoice, total paid, balance, overdue as shown.
    QStringList totalsShown() const;
    QLineEdit *searchField() const { return m_search; }
    bool failureShown() const;
    // The rows shown (cards only for the rows in view).
    ui::CardScroller *list() const { return m_list; }

    void wsPaymentHistoryDuelist();
    void filterSearchResults(const QString &text);
    void setTillDate(const QDate &date);
    ui::ChoiceDialog *openStatusDialog();
    ui::ChoiceDialog *openGradeDialog();
    void openInfo();
    void openDatePicker();
    void openRow(int shownRow);
    void openInvoices(int shownRow);
    void openChallans(int shownRow);
    void openTotalPaid();

private:
    enum class Choice { Status, Grade };
    void applyChoice();
    void rebuildRows();
    void rebuildHeader();
    void showTotals();
    void fillRow(ui::TapFrame *row, const history::PaymentHistory &r, int index);

    ProjectContext m_context;
    QString m_vendorId;
    QString m_vendorName;
    QDate m_tillDate;
    QString m_status = QStringLiteral("All");
    QString m_gradeId = QStringLiteral("0");
    QString m_gradeName = QStringLiteral("All Grades");
    Choice m_lastChoice = Choice::Status;
    bool m_loaded = false;
    quint64 m_ticket = 0;
    QStringList m_totals{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QList<history::PaymentHistory> m_all;
    QList<history::PaymentHistory> m_base;
    QList<history::PaymentHistory> m_shown;
    QList<history::VenderGrade> m_prices;
    QList<history::SearchDatum> m_gradeOptions;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_failure = nullptr;
    ui::AppText *m_failureText = nullptr;
    ui::AppText *m_vendorLine = nullptr;
    ui::AppText *m_dateLine = nullptr;
    ui::AppText *m_gradeLine = nullptr;
    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_pricesLayout = nullptr;
    ui::CardScroller *m_list = nullptr;
    QList<ui::AppText *> m_totalTexts;
};

} // namespace orvane::payments
