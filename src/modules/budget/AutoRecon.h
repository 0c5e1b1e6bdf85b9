#pragma once

#include "ui/DateRangeFilter.h"
#include "core/NotificationArgs.h"
#include "modules/budget/ReconRecords.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::budget {

using DateField = ui::DateField;
class LinesTable;
class TapPanel;

// Bank reconciliation ("AUTO RECO") of a project or tower: the bank entries of
// a range for one bank or all banks, the balances as per the company books and
// as per the bank, and the server's report of the same selection.
class AutoRecon : public QWidget {
    Q_OBJECT
public:
    explicit AutoRecon(const ProjectContext &context, QWidget *parent = nullptr);

    // Loads banks, entries, totals and range for the current selection. A newer
    // load supersedes one still running: the older answer is dropped.
    void getCaseFlowList();
    // Asks for the report of the current selection and opens its address.
    void downloadCaseFlowList();
    // Shows the bank dialog: "ALL BANKS" and one line per bank, the current
    // choice marked; a tap chooses and closes it, "Close" closes it without
    // change, a tap outside does not close it. Choosing does not reload.
    void selectBankModal();

    // "5-3-2024"; "-" without a date.
    static QString formatDate(const std::optional<QDate> &date);
    // "2024-03-05"; empty without a date.
    static QString formatApiDate(const std::optional<QDate> &date);

    bool loading() const { return m_loading; }
    const QList<BankDetail> &banks() const { return m_banks; }
    const QList<CaseflowList> &entries() const { return m_entries; }
    const std::optional<QString> &companyBooksTotal() const { return m_companyTotal; }
    const std::optional<QString> &notReflectedTotal() const { return m_notReflected; }
    const std::optional<QString> &selectedBankId() const { return m_bankId; }
    const std::optional<QString> &selectedBankName() const { return m_bankName; }
    std::optional<QDate> startDate() const;
    std::optional<QDate> endDate() const;
    // Chooses a bank of the dialog's list (-1: all banks), as a tap on its row does.
    void chooseBank(int index);

    QString title() const;
    QString bankBoxText() const;
    DateField *startField() const { return m_start; }
    DateField *endField() const { return m_end; }
    QPushButton *applyButton() const { return m_apply; }
    QToolButton *downloadButton() const { return m_download; }
    LinesTable *table() const { return m_table; }
    bool showsNoData() const;
    // The three balance lines: label and amount.
    QList<QStringList> balanceLines() const;

    // One table row of an entry, in column order.
    static QStringList entryCells(const CaseflowList &entry);
    // A bank's row in the dialog: "<name> (<account number>)".
    static QString bankLabel(const BankDetail &bank);

private:
    void refresh();

    ProjectContext m_context;
    QList<BankDetail> m_banks;
    QList<CaseflowList> m_entries;
    std::optional<QString> m_companyTotal;
    std::optional<QString> m_notReflected;
    std::optional<QString> m_bankId;
    std::optional<QString> m_bankName;
    bool m_loading = false;
    quint64 m_loadSerial = 0;

    TapPanel *m_bankBox = nullptr;
    ui::AppText *m_bankText = nullptr;
    DateField *m_start = nullptr;
    DateField *m_end = nullptr;
    QPushButton *m_apply = nullptr;
    QToolButton *m_download = nullptr;
    QStackedWidget *m_list = nullptr;
    LinesTable *m_table = nullptr;
    QWidget *m_noData = nullptr;
    QWidget *m_spinner = nullptr;
    QList<ui::AppText *> m_balanceAmounts;
};

} // namespace orvane::budget
