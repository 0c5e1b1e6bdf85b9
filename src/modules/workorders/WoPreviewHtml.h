#pragma once

// One work order's PDF, with the approval step its status allows:
// "Requested" can be assigned to an employee (ASSIGN TO, inert while the
// server's work_user_track is "0"); "Assigned", when the server says the user
// may authorise it, can be issued (SIGN WORK ORDER DIGITALLY) or rejected
// with a remark (REJECT WORK ORDER); "Issued" and "project" can be read,
// zoomed and opened outside the program. A successful step closes the page.

#include "WoListRecords.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace orvane::ui {
class ChoiceDialog;
class PreviewPane;
class ViewerTitleBar;
}

namespace orvane::workorders {


class WoPreviewHtml : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString projectId;
        std::optional<QString> towarId; // sent as "" when absent
        QString projectName;
        QString woOrderId;
        QString woOrderNo;
        QString status; // "Requested", "Assigned", "Issued", "project", ...
        std::optional<ArrWoDoc> woDoc;
    };

    explicit WoPreviewHtml(Args args, QWidget *parent = nullptr);
    ~WoPreviewHtml() override;

    const Args &args() const { return m_args; }
    QString pdfAddress() const { return m_pdfAddress; }
    QString authorizeFlag() const { return m_authorizeFlag; }
    QString workUserTrack() const { return m_workUserTrack; }
    const QList<AssingToList> &assignees() const { return m_assignees; }
    QString selectedAssignee() const { return m_assignTo; }
    QString remark() const { return m_remark; }
    ui::PreviewPane *frame() const { return m_frame; }
    ui::ViewerTitleBar *titleBar() const { return m_bar; }
    // The bottom bar's buttons (none, ASSIGN TO, or REJECT / SIGN).
    QList<QPushButton *> actionButtons() const;
    bool hasDownload() const { return m_download != nullptr; }

    void wsworkorderpreview();
    ui::ChoiceDialog *chooseAssignToModal();
    void updateConfirmationModal();
    void issueWorkOrder();
    void rejectWorkOrder();
    // The download icon: the PDF's address to the system (http/https only).
    bool launchUrl();

private:
    void rebuildActions();
    QList<int> filteredAssignTo(const QString &search) const;
    void setWoAssignTo();
    void wsWorkOrderSignDigitally();
    void wsWorkOrderReject();
    void leave();
    QString towar() const { return m_args.towarId.value_or(QString()); }

    Args m_args;
    QString m_pdfAddress;
    QList<AssingToList> m_assignees;
    QString m_workUserTrack;
    QString m_authorizeFlag = QStringLiteral("0");
    QString m_assignTo;
    QString m_remark;
    bool m_overlay = false;
    ui::ViewerTitleBar *m_bar = nullptr;
    QWidget *m_download = nullptr;
    ui::PreviewPane *m_frame = nullptr;
    QWidget *m_actions = nullptr;
    QHBoxLayout *m_actionsLayout = nullptr;
};

} // namespace orvane::workorders
