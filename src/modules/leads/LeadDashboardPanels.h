#pragma once

// The six panels of the lead dashboard. Each is a black, light-bordered box
// with a title row; the dashboard hands them its data after every good answer
// (setData) and they only show it.

#include "LeadDashboardRecords.h"

#include <QFrame>
#include <QList>
#include <optional>

class QGridLayout;
class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace orvane::ui {
class ChartView;
}

namespace orvane::leads {

// The black box with its title row.
class LeadPanel : public QFrame {
    Q_OBJECT
public:
    LeadPanel(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    QVBoxLayout *content() const { return m_content; }

private:
    QString m_title;
    QVBoxLayout *m_content;
};

// A 10 px bar filled in green over a grey track; a later value moves the fill
// there linearly over two seconds, the first one shows at once.
class LeadShareBar : public QWidget {
    Q_OBJECT
public:
    explicit LeadShareBar(QWidget *parent = nullptr);
    static constexpr int moveMs = 2000;
    void setFraction(double fraction);
    double fraction() const { return m_target; }
    double shownFraction() const { return m_shown; }
    QSize sizeHint() const override { return {200, 10}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_target = 0;
    double m_shown = 0;
    bool m_set = false;
    QVariantAnimation *m_move = nullptr;
};

// "Leads" (doughnut and totals, conversion rate) over "Follow-Up / Interest".
class LeadFollowUpCol : public QWidget {
    Q_OBJECT
public:
    explicit LeadFollowUpCol(QWidget *parent = nullptr);
    void setData(const std::optional<LeadModule> &totals, const std::optional<FollowUp> &followUp,
                 const QList<ui::ChartData> &shares);
    ui::ChartView *doughnut() const { return m_chart; }
    // "Total:", "Successfull:", "Canclelled:", "Conversion Rate:", then the six counters.
    QStringList values() const;

private:
    LeadPanel *m_leads;
    QWidget *m_chartHost;
    ui::ChartView *m_chart = nullptr;
    QList<QLabel *> m_values;
};

// The first ten potential clients: number, name, requirement, budget.
class PotentialCleint : public LeadPanel {
    Q_OBJECT
public:
    explicit PotentialCleint(QWidget *parent = nullptr);
    void setData(const QList<Potential> &clients);
    QList<QStringList> rows() const { return m_rows; }

private:
    QWidget *m_table;
    QList<QStringList> m_rows;
};

// The first five sales executives over the first four channel partners.
class ActiveSalesExecutive : public QWidget {
    Q_OBJECT
public:
    explicit ActiveSalesExecutive(QWidget *parent = nullptr);
    void setData(const QList<Active> &executives, const QList<Active> &partners);
    QList<QStringList> executiveRows() const { return m_executiveRows; }
    QList<QStringList> partnerRows() const { return m_partnerRows; }

private:
    LeadPanel *m_executives;
    LeadPanel *m_partners;
    QWidget *m_executiveTable;
    QWidget *m_partnerTable;
    QList<QStringList> m_executiveRows;
    QList<QStringList> m_partnerRows;
};

// Sources or lost reasons: a name, a share bar and "percent%" per entry, all entries.
class SourceCol : public LeadPanel {
    Q_OBJECT
public:
    explicit SourceCol(const QString &title = QStringLiteral("Sources (Top 5)"), QWidget *parent = nullptr);
    void setData(const QList<GetLeadSource> &entries);
    int rowCount() const { return int(m_bars.size()); }
    LeadShareBar *bar(int row) const { return m_bars.value(row); }
    QStringList names() const;
    QStringList percentTexts() const;

protected:
    bool m_elideNames = false;

private:
    QGridLayout *m_grid;
    QList<QLabel *> m_names;
    QList<LeadShareBar *> m_bars;
    QList<QLabel *> m_percents;
};

class LostReasonLead : public SourceCol {
    Q_OBJECT
public:
    explicit LostReasonLead(QWidget *parent = nullptr);
};

// The budget bands as blue columns over a fixed 0 to 40 axis.
class BudgetCol : public LeadPanel {
    Q_OBJECT
public:
    explicit BudgetCol(QWidget *parent = nullptr);
    void setData(const QList<Budget> &bands);
    ui::ChartView *chart() const { return m_chart; }

private:
    QWidget *m_host;
    ui::ChartView *m_chart = nullptr;
};

} // namespace orvane::leads
