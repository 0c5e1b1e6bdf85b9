#pragma once

#include "LeadFormRecords.h"
#include "LeadSession.h"
#include "SalesLeadRecords.h"
#include "core/FormFields.h"

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace orvane::ui {
class ChoiceDialog;
class TitleBar;
} // namespace orvane::ui

namespace orvane::leads {

class LeadCodeDialog;
class LeadCustomDialog;
struct LeadFormMessages;

// The form of one sales lead, new ("ADD LEAD") or corrected ("EDIT LEAD"):
// owner and funding type, name, phone (checked for duplicates at ten digits,
// verified by a code), alternate phones, e-mail (verified by a code), the
// requirement or a flat, the pickers of the reference lists (some with "ADD
// CUSTOM"), city and residential area with suggestions, the dates, and in edit
// mode the bank details. "SAVE" checks every rule at once and posts the 48
// fields of "ws-sales-lead-add"; "Lead Added Successfully" with "OKAY" closes
// the form (and in edit mode the details under it: the form closes with the
// result "leave-details").
//
// The form works on the very reference lists of its opener (the list page's
// or the details page's set in the LeadSession), so a custom value it adds is
// offered by later forms too.
class AddSalesLeadPage : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        QString projectId;
        QString projectName;
        QString towarId;
        QString towarName;
        QString clientAccess;
        std::optional<SalesLead> dataEdit;
        bool dataEditBool = true;          // true: a new lead
        LeadReferenceLists *lists = nullptr; // the opener's set (LeadSession)
    };

    explicit AddSalesLeadPage(const Arguments &args, QWidget *parent = nullptr);
    ~AddSalesLeadPage() override;

    bool addMode() const { return m_args.dataEditBool; }
    QString title() const;
    QString heading() const;

    // Fields, for tests.
    QLineEdit *field(const QString &name) const;        // by object name ("leadFullName", "leadPhone"...)
    QPlainTextEdit *remarkField() const { return m_remark; }
    QCheckBox *notifyBox() const { return m_notifyBox; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *phoneVerifyButton() const { return m_phoneVerify; }
    QPushButton *emailVerifyButton() const { return m_emailVerify; }
    QList<QLineEdit *> alternateFields() const;
    QListWidget *citySuggestionList() const { return m_cityList; }
    QListWidget *areaSuggestionList() const { return m_areaList; }
    bool rowShown(const QString &name) const; // "lostReason", "cp", "revisit", "assign", "remark", "notify", "bank"
    QStringList messages() const;              // the rule messages shown, in screen order
    QString duplicateNotice() const { return m_duplicateNotice; }
    QString phoneVerified() const { return m_phoneVerified; }
    QString emailVerified() const { return m_emailVerified; }
    QString ownerType() const { return m_ownerType; }
    QString fundingType() const { return m_fundingType; }
    QString choice(const QString &requestKey) const; // the chosen id sent under that key
    const QList<AlternatePhone> &alternatePhones() const { return m_alternate; }
    const QList<RegionList> &regions() const { return m_regions; }

    // What a person does.
    void setOwnerType(const QString &text);
    void setFundingType(const QString &text);
    void openPicker(const QString &name); // by the field's object name
    void addAlternatePhone();
    void removeAlternatePhone(int index);
    void verifyPhone();
    void verifyEmail();
    void pickCity(int suggestion);
    void pickArea(int suggestion);
    void tapElsewhere();
    void setCreatedDate(const QDate &day);
    void setNotifyDate(const QDate &day);
    void setRevisitDate(const QDate &day);
    void save();
    void openClientForm();
    void goBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Picker;
    void build();
    QWidget *row(const QString &label, bool required, QWidget *input, const QString &name = {});
    QLineEdit *picker(const QString &objectName, const QString &hint);
    QLineEdit *typed(const QString &objectName, const QString &hint, bool digits = false);
    QWidget *withRule(QWidget *input, const QString &ruleName);
    void prefill();
    void rebuildAlternates();
    void updateConditionalRows();
    void updateVerifyControls();
    void updateSuggestions();
    void onPhoneChanged(const QString &text);
    void onEmailChanged(const QString &text);
    void checkDuplicatePhone(const QString &number);
    void openCodeDialog(bool phone);
    // Asks the server to send the code (`again`: the dialog's Resend).
    void requestCode(bool phone, const QString &contact, bool again);
    void checkCode(bool phone, const QString &contact, const QString &code, QPointer<LeadCodeDialog> dialog);
    void openCustom(const QString &picker);
    void addOtherLead(const QString &typeId, const QString &entry, QPointer<LeadCustomDialog> dialog);
    void getRegionList(const QString &locationId);
    void showRules(const LeadFormMessages &m);
    void addNewSalesLead();
    FormFields leadFields() const;
    bool hasUser() const;
    LeadReferenceLists &lists() const;
    LeadReferenceLists &detailsLists() const;
    void pickDate(const QDate &first, const QDate &last, const std::optional<QDate> &held, std::function<void(const QDate &)> set);

    Arguments m_args;
    LeadReferenceLists m_ownLists; // when no set is handed over

    // ---- the state ----
    QString m_ownerType = QStringLiteral("End Buyer");
    QString m_fundingType = QStringLiteral("Self Funding");
    QList<AlternatePhone> m_alternate;
    QString m_phoneVerified = QStringLiteral("0");
    QString m_emailVerified = QStringLiteral("0");
    QString m_duplicateNotice;
    QMap<QString, QString> m_ids; // request key -> chosen id
    QString m_requirementChoice;
    bool m_notifyOn = false;
    QString m_cityFilter;
    bool m_cityShown = false;
    bool m_areaShown = false;
    QList<RegionList> m_regions;
    std::optional<QDate> m_createdPicked;
    std::optional<QDate> m_notifyPicked;
    QString m_customEntry;      // lost reason and carpet area share it
    QString m_requirementEntry; // the requirement's own

    // ---- widgets ----
    ui::TitleBar *m_title = nullptr;
    QWidget *m_body = nullptr;
    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, QLabel *> m_rules;
    QMap<QString, QWidget *> m_rows;
    QList<QWidget *> m_labels;
    QList<QRadioButton *> m_ownerTiles;
    QList<QRadioButton *> m_fundingTiles;
    QWidget *m_alternateBox = nullptr;
    QLabel *m_noticeLabel = nullptr;
    QPushButton *m_phoneVerify = nullptr;
    QLabel *m_phoneCheck = nullptr;
    QPushButton *m_emailVerify = nullptr;
    QLabel *m_emailCheck = nullptr;
    QListWidget *m_cityList = nullptr;
    QListWidget *m_areaList = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QCheckBox *m_notifyBox = nullptr;
    QPushButton *m_save = nullptr;
    QPointer<LeadCodeDialog> m_codeDialog;
};

} // namespace orvane::leads
