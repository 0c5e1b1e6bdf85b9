#pragma once

// The challan files of one purchase order: the ones uploaded so far (with
// their remarks and dates, opened on a tap) and the upload of one more file
// with a remark.

#include "modules/purchase/ChallanRecords.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class PickedFilesStrip;
}

namespace orvane::purchase {

class UploadChallanofPo : public QWidget {
    Q_OBJECT
public:
    UploadChallanofPo(const QString &projectId, const QString &projectName, const QString &orderId, QWidget *parent = nullptr);

    QString title() const;
    bool isLoaded() const { return m_loaded; }
    const QList<ChallanReportList> &reports() const { return m_reports; }
    QStringList pickedFiles() const;
    QString remark() const { return m_remarkText; }
    ui::PickedFilesStrip *filesStrip() const { return m_files; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QPushButton *submitButton() const { return m_submit; }
    // The report rows, in list order (object name "challanReportRow").
    QList<QWidget *> reportRows() const { return m_rows; }
    // The address a stored report opens from.
    static QUrl reportUrl(const QString &fileName);

    void wsGetPoChallanOrderList();
    void submitPressed();
    void submitUploadChallan();
    void openReport(int index);

Q_SIGNALS:
    void reportsShown();

private:
    void rebuildReports();
    void leave();

    QString m_projectId;
    QString m_projectName;
    QString m_orderId;
    bool m_loaded = false;
    bool m_uploaded = false;
    QList<ChallanReportList> m_reports;
    QString m_remarkText;

    QStackedLayout *m_stack = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QVBoxLayout *m_reportsLayout = nullptr;
    QList<QWidget *> m_rows;
    QPushButton *m_submit = nullptr;
};

} // namespace orvane::purchase
