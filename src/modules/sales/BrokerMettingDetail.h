#pragma once

// The meeting log of one channel partner, newest update at the top
// ("3rd Update", "2nd Update", "1st Update"), and the form that records a
// new one. Opened with BrokerMeetingsArgs (Sales.h).

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "modules/sales/BrokerRecords.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QLabel;
class QVBoxLayout;

namespace orvane::sales {

class BrokerMettingDetail : public QWidget {
    Q_OBJECT
public:
    BrokerMettingDetail(const ProjectContext &context, const QString &brokerId, QWidget *parent = nullptr);

    const QList<BrokerMeetingList> &meetings() const { return m_meetings; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QPushButton *submitButton() const { return m_submit; }
    // The labels of the log from the top ("3rd Update", ...).
    QStringList logLabels() const;
    QString refusal() const;

    void getAllbrokerMeetingList();
    void addbrokerMeetingAdd();

private:
    FormFields idFields() const;
    void rebuild();

    ProjectContext m_context;
    QString m_brokerId;
    QList<BrokerMeetingList> m_meetings;
    QPlainTextEdit *m_remark = nullptr;
    QPushButton *m_submit = nullptr;
    QLabel *m_refusal = nullptr;
    QWidget *m_logHost = nullptr;
    QVBoxLayout *m_logLayout = nullptr;
    QStringList m_labels;
};

} // namespace orvane::sales
