#pragma once

// The allotment of a new flat to a rehab tenant ("TENANT DETAILS"): fetched
// with "ws-get-rehab-tenent", the linked areas and amounts recomputed while
// typing (AllotmentArithmetic), the parking slots chosen from the opener's
// podiums (TenantParking), saved with "ws-set-rehab-tenent" after a
// confirmation, or handed on to the tenant payment terms by "PROCEED".
// An answer without a tenant or a flat fills nothing and leaves "UPDATE" and
// "PROCEED" inert; a save succeeds only with error_code "0" (else the
// server's message shows); an amount that must be a number and is not marks
// its field instead of being sent.

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "modules/sales/FlatListRecords.h"
#include "modules/tenants/AllotmentArithmetic.h"
#include "modules/tenants/RehabTenantRecords.h"
#include "modules/tenants/Tenants.h"
#include "modules/tenants/TenantParking.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
}

namespace orvane::tenants {

class TenantDetail : public QWidget {
    Q_OBJECT
public:
    using Args = TenantDetailArgs;
    TenantDetail(const ProjectContext &context, const Args &args, QWidget *parent = nullptr);

    QString title() const;
    bool isFilled() const { return m_filled; }
    // The inputs by label ("FOC (%)", "Purchased Area", ...).
    QLineEdit *input(const QString &label) const { return m_inputs.value(label); }
    QCheckBox *stampBox() const { return m_stamp; }
    QCheckBox *tdsBox() const { return m_tds; }
    QString totalAvailableText() const;
    QString errorOf(const QString &label) const;
    const parking::Selection &selection() const { return m_selection; }
    QString gstValueText() const;
    QString stampValueText() const;
    QString tdsValueText() const;

    void update();  // "UPDATE": checks, then the confirmation
    void proceed(); // "PROCEED": checks, then the payment terms
    void openParking();
    void openInfo();
    // The 24 fields of the save, in order.
    FormFields saveFields() const;
    // A tap on a slot of the parking popup (also what the popup's rows do).
    parking::TapResult tapSlot(const sales::ParkingSlot &slot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void getRehabTenent();
    void fill(const GetRehabTenantResponse &r);
    void updateRehabTenent();
    bool checkFields();
    void edited(const QString &label);
    AllotmentFields fieldTexts() const;
    void writeFields(const AllotmentFields &f);
    void redraw();
    void showError(const QString &label, const QString &message);
    std::optional<QString> stampDutyAmount() const;
    double existingArea() const;
    // `sharedRow`: the input joins that row (added to the page with its first input).
    QLineEdit *addInput(QVBoxLayout *lay, const QString &label, const QString &hint, QWidget *parent,
                        QHBoxLayout *sharedRow = nullptr);

    ProjectContext m_context;
    Args m_args;
    bool m_filled = false;
    std::optional<TenentDetail> m_tenant;
    std::optional<FlatDetail> m_flat;
    std::optional<QString> m_stampper = QStringLiteral("0");
    std::optional<QString> m_tdsper = QStringLiteral("0");
    std::optional<QString> m_gstRate = QStringLiteral("0");
    double m_gstValue = 0;
    double m_tdsValue = 0;
    double m_totalAvailable = 0;
    parking::Selection m_selection;

    QWidget *m_rows = nullptr;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, QLabel *> m_errors;
    QHash<QString, QLineEdit *> m_readOnly;
    QPlainTextEdit *m_remark = nullptr;
    QLineEdit *m_selectParking = nullptr;
    QCheckBox *m_stamp = nullptr;
    QCheckBox *m_tds = nullptr;
    ui::AppText *m_available = nullptr;
    ui::AppText *m_gstShown = nullptr;
    ui::AppText *m_stampShown = nullptr;
    ui::AppText *m_tdsLabel = nullptr;
    ui::AppText *m_tdsShown = nullptr;
    QLineEdit *m_balanceCopy = nullptr;
    QPushButton *m_updateButton = nullptr;
    QPushButton *m_proceedButton = nullptr;
};

} // namespace orvane::tenants

