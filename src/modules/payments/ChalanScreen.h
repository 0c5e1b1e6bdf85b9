#pragma once

#include "core/NotificationArgs.h"
#include "modules/payments/ChallanGrnRecords.h"

#include <QWidget>

class QVBoxLayout;

namespace orvane::payments {

// The challan reports of one purchase order: a thumbnail, the remark and the
// date of each; a tap on the thumbnail opens the report.
class ChalanScreen : public QWidget {
    Q_OBJECT
public:
    ChalanScreen(const QString &projectName, const QString &towerName, const QString &orderId, QWidget *parent = nullptr);

    QString title() const;
    const QList<ChallanReportList> &rows() const { return m_rows; }
    // Whether a report's thumbnail is the PDF picture, and its date as shown.
    static bool showsPdfPicture(const ChallanReportList &r);
    static QString dateText(const ChallanReportList &r);

    void fetchChallanList();
    void openReport(int row);

private:
    void rebuildRows();

    QString m_projectName;
    QString m_towerName;
    QString m_orderId;
    QList<ChallanReportList> m_rows;
    QVBoxLayout *m_rowsLayout = nullptr;
};

} // namespace orvane::payments
