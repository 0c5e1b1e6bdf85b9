#pragma once

// Certification of one bill-of-quantities line: the line's total and
// certified figures, its certification history, and a form that certifies a
// further amount with a remark and fact sheets (PDF or pictures).

#include "ContractRecords.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace orvane::ui {
class PickedFilesStrip;
}

namespace orvane::contracts {

class LoadStack;

struct CertifyArgs {
    QString projectId;
    QString towerId;
    QString projectName;
    QString woOrderNo;
    QString lineId; // the line's trans_id
    QString woType; // "0" percentage, "1" quantity (anything else certifies nothing)
    details::ContractorDetail line;
};

class WorkOrderQuantification : public QWidget {
    Q_OBJECT
public:
    explicit WorkOrderQuantification(const CertifyArgs &args, QWidget *parent = nullptr);

    LoadStack *body() const { return m_stack; }
    QLineEdit *certifyField() const { return m_certify; }
    QLineEdit *remarkField() const { return m_remark; }
    QPushButton *submitButton() const { return m_submit; }
    ui::PickedFilesStrip *files() const { return m_files; }
    double certifiedTotal() const { return m_certified; }
    QString progressText() const;
    const QList<certify::QuatificationList> &history() const { return m_history; }
    QList<QWidget *> historyRows() const { return m_historyRows; }

    void fetch();
    void submit();
    void viewDocs(int entry);

Q_SIGNALS:
    void answered();
    void submitted(); // the upload's answer has come (either way)

private:
    void show();
    void upload();

    CertifyArgs m_args;
    QList<certify::QuatificationList> m_history;
    double m_certified = 0;

    LoadStack *m_stack = nullptr;
    QWidget *m_page = nullptr;
    QLineEdit *m_certify = nullptr;
    QLineEdit *m_remark = nullptr;
    QPushButton *m_submit = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QWidget *m_progress = nullptr;
    QList<QWidget *> m_historyRows;
};

} // namespace orvane::contracts
