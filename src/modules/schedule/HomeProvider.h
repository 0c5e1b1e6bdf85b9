#pragma once

// The schedule screen's view state: the Gantt zoom and the activity open in
// the drawer with the drawer's dates, completed percentage, check status and
// chosen work order. Owned by the schedule screen (each opening starts fresh).

#include "modules/schedule/Node.h"
#include "modules/schedule/ScheduleRecords.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QWidget;

namespace orvane::schedule {

class FetchApiProvider;

class HomeProvider : public QObject {
    Q_OBJECT
public:
    explicit HomeProvider(QObject *parent = nullptr);

    // Members (the drawer's field texts stand for its text controllers).
    QString percentageController;
    std::optional<QString> selectedName;
    QString zoomMode = QStringLiteral("DAYS");
    std::shared_ptr<PmsStructure> selectedItem;
    Node *selectedNode = nullptr;
    QString drawerStartController;
    QString drawerEndController;
    double workCompletePercentage = 0.0;
    std::optional<QDate> selectedStartDateDrawer;
    std::optional<QDate> selectedEndDateDrawer;
    QString workOrderController;
    std::optional<WorkOrderList> workOrderListSelected;
    int checkboxValue = 1;

    void setZoomMode(const QString &mode);
    // Loads the drawer for an activity. `arena` keeps the node alive while selected.
    void setSelectedStartDateDrawer(std::shared_ptr<NodeArena> arena, Node *node, std::shared_ptr<PmsStructure> item,
                                    const QString &name, const QDate &end, const QDate &start);
    void clearData();
    void updateCheckboxValue(int value);
    void setWorkOrderListSelected(const std::optional<WorkOrderList> &order);
    void setWorkCompletePercentageValue(double fraction);
    void setPercentageText(const QString &text);
    void setWorkOrderText(const QString &text);

    // The date pickers of drawer row k (non-blocking): the dialog opens over
    // `context`; a chosen day changes the rows of `fetch` and both notify.
    void selectStartDateDrawer(QWidget *context, FetchApiProvider *fetch, int k, const QDate &endAsOpened,
                               const QDate &firstAllowed);
    void selectEndDateDrawer(QWidget *context, FetchApiProvider *fetch, int k, const QDate &lastAllowed,
                             const QDate &startGiven);

    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<NodeArena> m_selectedArena;
};

} // namespace orvane::schedule
