#pragma once

// The twin order cards of the project overview: POModuleScreen
// ("PURCHASES") and WorkOrderScreen ("CONTRACTS"). Five figure rows, the
// latest orders, and "View More" to account management
// (accounts::AccountManagementArgs) or the contracts list
// (contracts::ContractorsArgs, every category and developer), with the origin
// "Project". They fetch nothing.

#include "core/NotificationArgs.h"
#include "modules/budget/OverviewRecords.h"
#include "ui/OverviewCard.h"
#include "ui/ScreenRegistry.h"

#include <QStringList>

namespace orvane::budget::overview {

class OrderModuleCard : public ui::OverviewCard {
    Q_OBJECT
public:
    enum class Kind { Purchase, WorkOrder };
    struct Values {
        std::optional<QString> total_open_po;
        std::optional<QString> total_issued_po;
        std::optional<QString> total_due;   // payment due (purchases) or the module's total due
        std::optional<QString> total_paid;  // from the payment-due answer
        std::optional<QString> balance;
        QList<LastUpdate> last_update;
    };
    OrderModuleCard(Kind kind, const Values &values, const ProjectContext &context, int windowWidth,
                    QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The five rows: label and value text.
    const QList<QStringList> &rows() const { return m_rows; }
    QStringList orderLines() const { return m_lines; }
    // What "View More" opens.
    ui::ScreenDoor viewMoreDoor() const;

private:
    void openOrders();
    Kind m_kind;
    ProjectContext m_context;
    QList<QStringList> m_rows;
    QStringList m_lines;
};

class POModuleScreen : public OrderModuleCard {
    Q_OBJECT
public:
    POModuleScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent = nullptr)
        : OrderModuleCard(Kind::Purchase, values, context, windowWidth, parent)
    {
    }
};

class WorkOrderScreen : public OrderModuleCard {
    Q_OBJECT
public:
    WorkOrderScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent = nullptr)
        : OrderModuleCard(Kind::WorkOrder, values, context, windowWidth, parent)
    {
    }
};

} // namespace orvane::budget::overview
