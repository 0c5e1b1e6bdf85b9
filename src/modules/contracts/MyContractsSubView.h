#pragma once

// The work orders of one contractor or consultant company within a category
// and grade, page by page, with a server search by name and the company's
// money totals. A card opens the contract detail; its buttons the
// work-order document, the bill of quantities and the invoices.

#include "ContractRecords.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace orvane::ui {
class PagedCardList;
struct PageTicket;
class SearchDebounce;
class ViewerTitleBar;
}

namespace orvane::contracts {

class ContractCard;

struct CompanyArgs {
    QString projectId; // empty: every project (cards then pass their own)
    QString towerId;
    QString projectName;
    QString companyId;
    QString gradeId;
    QString companyType; // "consultant" for the consultant wording
    QString companyName;
    QString categoryId;
    QString developerId;
};

class MyContractsSubView : public QWidget {
    Q_OBJECT
public:
    explicit MyContractsSubView(const CompanyArgs &args, QWidget *parent = nullptr);

    QString title() const;
    ui::ViewerTitleBar *titleBar() const { return m_bar; }
    QLineEdit *searchField() const { return m_search; }
    ui::PagedCardList *list() const { return m_list; }
    ui::SearchDebounce *searchTimer() const { return m_debounce; }
    QList<company::ContractList> contracts() const;
    ContractCard *cardOf(int row) const;
    QWidget *totals() const { return m_totals; }
    double costToComplete() const { return m_cost; }

    void openCard(int row);
    void viewWo(int row);
    void viewBoq(int row);
    void viewInvoice(int row);

Q_SIGNALS:
    void answered();

private:
    void fetchPage(const ui::PageTicket &ticket);
    void rebuildTotals();
    void projectOf(const company::ContractList &row, QString &id, QString &name) const;

    CompanyArgs m_args;
    company::TotalBar m_totalsData;
    double m_cost = 0;

    ui::ViewerTitleBar *m_bar = nullptr;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::PagedCardList *m_list = nullptr;
    QWidget *m_totals = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace orvane::contracts
