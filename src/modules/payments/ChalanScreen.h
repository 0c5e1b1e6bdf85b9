#pragma once

#include "core/NotificationArgs.h"
#include "modules/payments/ChallanGrnRecords.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class CardScroller;
}

namespace orvane::payments {

// The challan reports of one purchase order: a thumbnail, the remark and the
// date of each; a tap on the report opens it. Two callers: the order list's
// "View Challan" (project and tower names, "No Record Found" when empty) and
// the vendor history's "VIEW CHALLAN" (viewChallanList: the project's
// reports of the order, both dates required, Retry after a failed fetch).
class ChalanScreen : public QWidget {
    Q_OBJECT
public:
    ChalanScreen(const QString &projectName, const QString &towerName, const QString &orderId, QWidget *parent = nullptr);
    static ChalanScreen *viewChallanList(const QString &projectId, const QString &projectName, const QString &orderId);

    QString title() const;
    const QList<ChallanReportList> &rows() const { return m_rows; }
    // Whether a report's thumbnail is the PDF picture, and its date as shown.
    static bool showsPdfPicture(const ChallanReportList &r);
    static QString dateText(const ChallanReportList &r);

    void fetchChallanList();
    void openReport(int row);

    bool failureShown() const { return m_failureShown; }
    // The reports' rows (cards only for the rows in view).
    ui::CardScroller *list() const { return m_list; }

private:
    ChalanScreen(bool history, const QString &projectId, const QString &projectName, const QString &towerName, const QString &orderId);
    void rebuildRows();
    void showFailure(const QString &detail);

    QString m_projectName;
    QString m_towerName;
    QString m_orderId;
    QString m_projectId;
    bool m_history = false; // opened from the vendor history
    bool m_failureShown = false;
    bool m_loaded = false; // the history's first answer has come
    QList<ChallanReportList> m_rows;
    QStackedWidget *m_body = nullptr;
    QVBoxLayout *m_stateLayout = nullptr; // the progress indicator or the failure
    ui::CardScroller *m_list = nullptr;
    ui::AppText *m_empty = nullptr;

};

} // namespace orvane::payments
