#pragma once

// One contract (work order): header figures, the bill-of-quantities lines in
// their item groups with contracted and certified amounts, the summary with
// debits, GST, TDS and retention, and the money totals. A line opens its
// certification page, "Total Paid" the payments. Reached by the route
// "/myContractsDetailViewScreen" with a NotificationArgs (project_id,
// project_name, response.towar_id, response.wo_order_no, response.wo_order_id).

#include "ContractRecords.h"
#include "ContractRules.h"
#include "core/NotificationArgs.h"

#include <QWidget>

class QVBoxLayout;

namespace orvane::ui {
class ViewerTitleBar;
}

namespace orvane::contracts {

class LoadStack;

class MyContractsDetailView : public QWidget {
    Q_OBJECT
public:
    explicit MyContractsDetailView(const NotificationArgs &args, QWidget *parent = nullptr);

    LoadStack *body() const { return m_stack; }
    const QList<QList<details::ContractorDetail>> &groups() const { return m_groups; }
    const DetailFigures &figures() const { return m_figures; }
    bool percentageOrder() const;
    // The group rows on screen, in order, and a group's line rows (shown when open).
    QList<QWidget *> groupRows() const { return m_groupRows; }
    bool isOpen(int group) const;
    bool summaryExpanded() const { return m_expanded; }
    QStringList summaryTexts() const; // the summary's visible lines, top to bottom
    QStringList headerTexts() const;
    QString costText() const;

    void fetch();
    void tapGroup(int group);
    void tapLine(int group, int line);
    void toggleSummary();
    void openDebits();
    void openPayments();

Q_SIGNALS:
    void answered();

private:
    void show();
    QWidget *makeSummary(QWidget *parent);
    void openCertification(const details::ContractorDetail &line);

    NotificationArgs m_args;
    details::ResponseGetWorkOrderDetails m_answer;
    QList<QList<details::ContractorDetail>> m_groups;
    DetailFigures m_figures;
    bool m_expanded = false;
    QList<bool> m_open;

    ui::ViewerTitleBar *m_bar = nullptr;
    LoadStack *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QList<QWidget *> m_groupRows;
    QList<QList<QWidget *>> m_lineRows;
    QWidget *m_summary = nullptr;
    QWidget *m_summaryMore = nullptr;
    QList<QWidget *> m_summaryLines;
};

} // namespace orvane::contracts
