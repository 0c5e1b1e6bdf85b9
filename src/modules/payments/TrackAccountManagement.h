#pragma once

#include "core/NotificationArgs.h"
#include "modules/payments/PaymentRecords.h"

#include <QWidget>

class QPushButton;
class QStackedLayout;

namespace orvane::ui {
class CardScroller;
class HeaderBar;
}

namespace orvane::payments {

// How many purchase orders (or work orders) each employee has been assigned
// and how many are pending; "View" opens that employee's list.
class TrackAccountManagement : public QWidget {
    Q_OBJECT
public:
    explicit TrackAccountManagement(const ProjectContext &context, QWidget *parent = nullptr);

    QString title() const;
    bool poTab() const { return m_po; }
    const QList<TrackList> &rows() const { return m_rows; }
    // Which tab the rows on screen belong to.
    bool rowsArePo() const { return m_rowsPo; }
    bool failureShown() const;
    ui::HeaderBar *header() const { return m_header; }
    // The employees' rows (cards only for the rows in view).
    ui::CardScroller *list() const { return m_list; }

    void chooseTab(bool po);
    void getTrackAssign();
    void view(int row);

private:
    void rebuildRows();

    ProjectContext m_context;
    bool m_po = true;
    bool m_rowsPo = true;
    QList<TrackList> m_rows;
    quint64 m_fetch = 0;

    ui::HeaderBar *m_header = nullptr;
    QPushButton *m_poButton = nullptr;
    QPushButton *m_woButton = nullptr;
    QStackedLayout *m_stack = nullptr;
    ui::CardScroller *m_list = nullptr;
    QWidget *m_failure = nullptr;
};

} // namespace orvane::payments
