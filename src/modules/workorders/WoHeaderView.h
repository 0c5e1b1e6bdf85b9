#pragma once

// The header of a work-order request: the type (a consultant type or a
// required skill) and the company, what it is required for, the estimated
// completion date, GST, a note and attached quotes; the percentage header
// also asks a B.U. or a quantity and a rate. Three configured screens of one
// class, each loading the defaults of ws-get-default-wo-create:
//
// | | RequestWorkOrderConsultant | QuantityWoView | QuantityWoConsultantView |
// |---|---|---|---|
// | path, party | percentage, either | quantity, contractor | quantity, consultant |
// | answer model | create | quantity | create |
// | a new type | clears the company | keeps the company | keeps the company |
// | before a type | no company to pick | the answer's company_list | the answer's company_list |
// | type picker opens | with entries | always | with entries |
// | units of the grade | - | passed on | an empty list |
// | back from the next step | return check | return check and a new fetch | return check |
// | NEXT checks | type, company, requirement, B.U./quantity, rate | type, company, requirement, date | same |

#include "WizardScreen.h"
#include "WoDefaults.h"
#include "WoPicker.h"

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;

namespace orvane::ui {
class PickedFilesStrip;
}

namespace orvane::workorders {

class TapField;

// A grade as both answer models give it.
struct WoGrade {
    QString name;
    std::optional<QString> id;
    QList<PickEntry> companies;
    QList<GradeUnit> units;
};

class WoHeaderView : public WizardScreen {
    Q_OBJECT
public:
    enum class Kind { Percentage, QuantityContractor, QuantityConsultant };
    Kind kind() const { return m_kind; }
    bool isLoaded() const { return m_loaded; }

    TapField *typeField() const { return m_typeField; }
    TapField *companyField() const { return m_companyField; }
    QLineEdit *requirementField() const { return m_requirement; }
    TapField *dateField() const { return m_dateField; }
    QLineEdit *buField() const { return m_bu; }
    QLineEdit *quantityField() const { return m_quantity; }
    QLineEdit *rateField() const { return m_rate; }
    QPlainTextEdit *noteField() const { return m_note; }
    QCheckBox *gstBox() const { return m_gst; }
    ui::PickedFilesStrip *files() const { return m_files; }
    QPushButton *nextButton() const { return m_next; }

    QString chosenTypeId() const { return m_typeMarker; }
    std::optional<QString> selectedGradeId() const { return m_selectedGradeId; }
    QString chosenCompanyName() const { return m_companyName; }
    std::optional<QString> chosenCompanyId() const { return m_companyId; }
    QString completionDate() const { return m_completionDate; }
    QString gstStatus() const { return m_gstStatus; }
    QList<GradeUnit> gradeUnits() const { return m_units; }
    QList<PickEntry> shownTypes() const { return m_shownTypes; }
    QList<PickEntry> shownCompanies() const { return m_shownCompanies; }

    void fetchDefaultWorkOrderCreate();
    void openTypePicker();
    void openCompanyPicker();
    void openDatePicker();
    void setCompletionDate(const QDate &date);
    void invite();
    void next();

protected:
    WoHeaderView(Kind kind, WizardContext ctx, const QString &objectName, QWidget *parent);
    void onNextClosed() override;

private:
    void buildForm(QWidget *form);
    void applyGrades(const QList<WoGrade> &grades, const QList<PickEntry> &topCompanies);
    void chooseType(const PickEntry &e);
    void chooseCompany(const PickEntry &e);
    QList<PickEntry> typeEntries() const;
    void showFailure();
    bool check(bool ok, const QString &message);

    Kind m_kind;
    bool m_loaded = false;
    bool m_fetching = false;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_failurePage = nullptr;
    QWidget *m_formPage = nullptr;

    QList<WoGrade> m_grades;
    QList<PickEntry> m_shownTypes;
    QList<PickEntry> m_companyBase;
    QList<PickEntry> m_shownCompanies;
    QList<GradeUnit> m_units;
    QString m_typeMarker;
    std::optional<QString> m_selectedGradeId;
    QString m_companyName;
    std::optional<QString> m_companyId;
    QString m_completionDate;
    QString m_gstStatus = QStringLiteral("0");

    TapField *m_typeField = nullptr;
    TapField *m_companyField = nullptr;
    QLineEdit *m_requirement = nullptr;
    TapField *m_dateField = nullptr;
    QLineEdit *m_bu = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_rate = nullptr;
    QCheckBox *m_gst = nullptr;
    QPlainTextEdit *m_note = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QPushButton *m_next = nullptr;
};

// The percentage path's header, for either party.
class RequestWorkOrderConsultant : public WoHeaderView {
    Q_OBJECT
public:
    explicit RequestWorkOrderConsultant(const WizardContext &ctx, QWidget *parent = nullptr);
};

// The quantity path's header for a contractor.
class QuantityWoView : public WoHeaderView {
    Q_OBJECT
public:
    explicit QuantityWoView(const WizardContext &ctx, QWidget *parent = nullptr);
};

// The quantity path's header for a consultant.
class QuantityWoConsultantView : public WoHeaderView {
    Q_OBJECT
public:
    explicit QuantityWoConsultantView(const WizardContext &ctx, QWidget *parent = nullptr);
};

} // namespace orvane::workorders
