#pragma once

#include "SalesLeadRecords.h"
#include "core/NotificationArgs.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::leads {

// One sales lead: its card, the follow-up form (interest, status, revisit
// date, assignee, remark, notify date) and the follow-up history. The lead's
// edit_flag "1" offers the pickers, "UPDATE" and "PROCEED FOR BOOKING"; a
// list answer with mask_contact "2" masks the phone and e-mail and hides
// "Edit" and the PDF. The follow-up values live in the LeadSession (shared
// with the lead form); closing the page empties the ones of this lead.
//
// Opens: the lead form (edit mode), the lead's PDF, booking::BookaSaleFormArgs
// (mode "BookNewSale", the buyer's name, e-mail, phone, the lead's id and broker). A successful update shows "Successfully updated a lead details"
// while this page is the one on show; its "CLOSE" closes this page too. An
// answer that comes after the page was closed or covered shows nothing, and
// the message goes when the page goes.
class SalesLeadDeatilsPage : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        SalesLead lead;
        QString projectId;
        QString towarId;
        QString projectName;
        QString towarName;
        std::optional<QString> clientAccess;
        QList<AreaRangeList> interests;                    // the list page's interest choices
        std::optional<ResponseGetAllSalesLead> listAnswer; // only its mask_contact is read
    };

    explicit SalesLeadDeatilsPage(const Arguments &args, QWidget *parent = nullptr);
    ~SalesLeadDeatilsPage() override;

    const Arguments &arguments() const { return m_args; }
    QString title() const;
    bool canEdit() const;
    bool masked() const;

    QLineEdit *interestField() const { return m_interest; }
    QLineEdit *statusField() const { return m_status; }
    QLineEdit *revisitField() const { return m_revisit; }
    QLineEdit *assignField() const { return m_assign; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QCheckBox *notifyBox() const { return m_notifyBox; }
    QLineEdit *notifyField() const { return m_notify; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *bookingButton() const { return m_booking; }
    QPushButton *editButton() const { return m_edit; }
    QToolButton *downloadButton() const { return m_download; }
    // The messages under the fields ("" when the rule holds).
    QString interestError() const;
    QString remarkError() const;
    QString notifyError() const;
    QStringList historyLabels() const;
    QWidget *historyBlock(int index) const;

    // What a person does.
    void openInterest();
    void openStatus();
    void openAssignee();
    void pickRevisitDate();
    void pickNotifyDate();
    void setRevisitDate(const QDate &day);
    void setNotifyDate(const QDate &day);
    void setNotifyOn(bool on);
    void update();
    void proceedForBooking();
    void edit();
    void openPdf();
    void mailTo();

private:
    void buildCard(QWidget *parent, QVBoxLayout *into);
    void buildForm(QWidget *parent, QVBoxLayout *into);
    void buildHistory(QWidget *parent, QVBoxLayout *into);
    void loadReferenceLists();
    void setStartValues();
    bool validate();
    void sendUpdate();
    void openChoice(const QString &title, const QList<AreaRangeList> &choices, QString *heldId, QLineEdit *field);
    QString contact(const std::optional<QString> &value) const;
    ProjectContext context(bool towerName) const;

    Arguments m_args;
    ui::TitleBar *m_title = nullptr;
    QPushButton *m_edit = nullptr;
    QToolButton *m_download = nullptr;
    QLineEdit *m_interest = nullptr;
    QLineEdit *m_status = nullptr;
    QLineEdit *m_revisit = nullptr;
    QLineEdit *m_assign = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QCheckBox *m_notifyBox = nullptr;
    QLineEdit *m_notify = nullptr;
    QLabel *m_interestError = nullptr;
    QLabel *m_remarkError = nullptr;
    QLabel *m_notifyError = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_booking = nullptr;
    QList<QWidget *> m_history;
    // The success message of the last update, while it is open.
    QPointer<QWidget> m_updatedAlert;
};

} // namespace orvane::leads
