#pragma once

// "Select Work Order": the project's work orders (searched on the server from
// the third character on); a tap links one to the activity in the drawer.

#include "modules/schedule/ScheduleWidgets.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace orvane::schedule {

class ScheduleView;
class WorkOrderLine;
struct WorkOrderList;

class WorkOrderPicker : public ScheduleDialog {
    Q_OBJECT
public:
    static WorkOrderPicker *open(ScheduleView *screen);

    QLineEdit *searchField() const { return m_search; }
    // The entries shown now (number, then company and skill).
    QStringList shownLines() const;
    bool showsNoRecord() const;
    // A tap on the shown entry `index`.
    bool tapEntry(int index);
    void rebuild();

private:
    explicit WorkOrderPicker(ScheduleView *screen);
    void link(const WorkOrderList &order);
    QList<WorkOrderLine *> lines() const;
    void closeAndReload();

    QPointer<ScheduleView> m_screen;
    QLineEdit *m_search = nullptr;
    QScrollArea *m_area = nullptr;
    QWidget *m_listHost = nullptr;
    QVBoxLayout *m_list = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace orvane::schedule
