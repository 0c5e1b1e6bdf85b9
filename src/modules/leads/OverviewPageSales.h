#pragma once

#include "LeadDashboardRecords.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::leads {

class ActiveSalesExecutive;
class BudgetCol;
class LeadFollowUpCol;
class LostReasonLead;
class PotentialCleint;
class SourceCol;

// "Lead Overview" of a project or tower on a dark page: a from-to date filter
// and six panels from "ws-salesLeadDashbord" (tower_id, no login_type), asked
// once after the first frame and again by "Submit" and "Reset", behind the
// dark loading dialog. A failed answer keeps what shows.
class OverviewPageSales : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        QString projectId;
        QString towerId;
        QString projectName;
        QString towerName;
    };
    explicit OverviewPageSales(const Arguments &args, QWidget *parent = nullptr);

    QString title() const;
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *toField() const { return m_to; }
    const QList<ui::ChartData> &sharePoints() const { return m_shares; }
    LeadFollowUpCol *leadsPanel() const { return m_leads; }
    PotentialCleint *potentialPanel() const { return m_potential; }
    ActiveSalesExecutive *activePanel() const { return m_active; }
    SourceCol *sourcesPanel() const { return m_sources; }
    BudgetCol *budgetPanel() const { return m_budget; }
    LostReasonLead *reasonsPanel() const { return m_reasons; }

    void getAllLeadOverview();
    void pickFromDate();
    void pickToDate();
    void setFromDate(const QDate &day);
    void setToDate(const QDate &day);
    void submit();
    void reset();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void take(const ResSalesLeadDashbordResponse &answer);

    Arguments m_args;
    std::optional<QDate> m_fromPicked;
    std::optional<QDate> m_toPicked;
    QList<ui::ChartData> m_shares;
    ui::TitleBar *m_title = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    LeadFollowUpCol *m_leads = nullptr;
    PotentialCleint *m_potential = nullptr;
    ActiveSalesExecutive *m_active = nullptr;
    SourceCol *m_sources = nullptr;
    BudgetCol *m_budget = nullptr;
    LostReasonLead *m_reasons = nullptr;
    QList<QWidget *> m_columns;
};

} // namespace orvane::leads
